"""Draws every picture of the game into assets/ (single pictures and sprite sheets)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from vantrel_art import sheets  # noqa: E402


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    only = sys.argv[2:] or None
    sheets.build_all(os.path.abspath(root), only)


if __name__ == "__main__":
    main()

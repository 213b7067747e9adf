#!/usr/bin/env python3
"""Draws the desktop window's icon: the tooth mascot saying 'aah' on a round sky-blue badge, in the house
look. Writes assets/desktop/icon.png (128 x 128, RGBA), which the desktop launcher gives its window."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from vantrel_art import faces  # noqa: E402
from vantrel_art import paint  # noqa: E402

SIZE = 128


def draw():
    canvas = paint.Canvas(SIZE, SIZE)
    ctx = canvas.ctx
    centre = SIZE / 2
    # The badge, then the mascot filling most of it.
    paint.candy(ctx, lambda c: paint.circle(c, centre, centre, SIZE * 0.46), "sky", lw=SIZE * 0.04, gloss_alpha=0.35)
    faces.tooth_mascot(ctx, centre, centre + SIZE * 0.02, SIZE * 0.62)
    return canvas.image()


def main():
    out = os.path.normpath(os.path.join(HERE, "..", "assets", "desktop", "icon.png"))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    draw().save(out, optimize=True)
    print("wrote", out)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the desktop icon: the tooth mascot saying 'aah' on a round sky-blue badge, in the house look.
Writes assets/desktop/icon.png (128 x 128, RGBA), which the desktop launcher gives its window, and the
same drawing at every size of the hicolor icon theme (16 to 512) under platform/desktop/install/icons,
which the desktop installation puts in the menu's icon theme."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from vantrel_art import faces  # noqa: E402
from vantrel_art import paint  # noqa: E402

SIZE = 128
# The hicolor theme's sizes (tools/check-assets checks that each is there at its size).
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
APP_ID = "org.vantrel.Vantrel"


def draw(size=SIZE):
    canvas = paint.Canvas(size, size)
    ctx = canvas.ctx
    centre = size / 2
    # The badge, then the mascot filling most of it.
    paint.candy(ctx, lambda c: paint.circle(c, centre, centre, size * 0.46), "sky", lw=size * 0.04, gloss_alpha=0.35)
    faces.tooth_mascot(ctx, centre, centre + size * 0.02, size * 0.62)
    return canvas.image()


def save(picture, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    picture.save(out, optimize=True)
    print("wrote", out)


def main():
    save(draw(), os.path.normpath(os.path.join(HERE, "..", "assets", "desktop", "icon.png")))
    theme = os.path.normpath(os.path.join(HERE, "..", "platform", "desktop", "install", "icons", "hicolor"))
    for size in THEME_SIZES:
        save(draw(size), os.path.join(theme, "%dx%d" % (size, size), "apps", APP_ID + ".png"))


if __name__ == "__main__":
    main()

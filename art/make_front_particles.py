#!/usr/bin/env python3
"""Writes the particle emitters of the title sparkle (particles/logo_sparkle.plist, the home page) and of
the arrow hint (particles/effect_start_tishi.plist, the sparkle that circles the game menu's arrows), in
the common emitter property-list format with their picture embedded (base64 of gzip-packed PNG bytes).

The picture is a soft golden glow with a white four-point twinkle, drawn with the art pipeline's
helpers (vantrel_art.paint). The emitter throws a short burst of twinkles in every direction that
spin, drift down a little, turn from white to gold and fade: a sparkle, then nothing (0.4 s of
emission, particles live about 0.8 s). The arrow hint's emitter never stops: a thin stream of small
twinkles that stay where they were born (free particles), so that the moving emitter leaves a short
glittering trail round the arrow, each twinkle fading within half a second. Run with the Debian Python (python3-cairo, python3-pil).
"""

import base64
import gzip
import io
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vantrel_art import paint  # noqa: E402

ASSETS = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
SIZE = 64


def twinkle_picture():
    canvas = paint.Canvas(SIZE, SIZE)
    ctx = canvas.ctx
    c = SIZE / 2
    glow = cairo.RadialGradient(c, c, 0, c, c, c)
    glow.add_color_stop_rgba(0.0, 1.0, 0.95, 0.70, 0.85)
    glow.add_color_stop_rgba(0.35, 1.0, 0.84, 0.25, 0.35)
    glow.add_color_stop_rgba(1.0, 1.0, 0.84, 0.25, 0.0)
    ctx.set_source(glow)
    ctx.paint()
    paint.sparkle(ctx, c, c, c * 0.92, "white", 1.0)
    return canvas.image()


def embedded(picture):
    png = io.BytesIO()
    picture.save(png, "PNG", optimize=True)
    # mtime 0 keeps the packed bytes, and so the file, the same on every run.
    packed = gzip.compress(png.getvalue(), compresslevel=9, mtime=0)
    return base64.b64encode(packed).decode("ascii")


def plist(fields):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key in sorted(fields):
        value = fields[key]
        lines.append("    <key>%s</key>" % key)
        if isinstance(value, str):
            lines.append("    <string>%s</string>" % value)
        elif isinstance(value, int):
            lines.append("    <integer>%d</integer>" % value)
        else:
            lines.append("    <real>%s</real>" % repr(float(value)))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def logo_sparkle():
    colour = {}
    for part, (r, g, b, a) in (("startColor", (1.0, 1.0, 1.0, 1.0)), ("finishColor", (1.0, 0.80, 0.25, 0.0))):
        for channel, value in zip(("Red", "Green", "Blue", "Alpha"), (r, g, b, a)):
            colour[part + channel] = value
            colour[part + "Variance" + channel] = 0.0
    colour["startColorVarianceBlue"] = 0.2
    return dict(
        colour,
        maxParticles=18,
        duration=0.4,
        emitterType=0,
        positionType=1,
        particleLifespan=0.8,
        particleLifespanVariance=0.25,
        # Measured from the x axis: 90 +- 180 is every direction.
        angle=90.0,
        angleVariance=180.0,
        speed=70.0,
        speedVariance=30.0,
        gravityx=0.0,
        gravityy=-60.0,
        radialAcceleration=0.0,
        radialAccelVariance=0.0,
        tangentialAcceleration=0.0,
        tangentialAccelVariance=0.0,
        sourcePositionx=0.0,
        sourcePositiony=0.0,
        sourcePositionVariancex=10.0,
        sourcePositionVariancey=10.0,
        startParticleSize=40.0,
        startParticleSizeVariance=14.0,
        finishParticleSize=10.0,
        finishParticleSizeVariance=4.0,
        rotationStart=0.0,
        rotationStartVariance=45.0,
        rotationEnd=180.0,
        rotationEndVariance=90.0,
        # Source alpha, destination one: the twinkles add light to what is under them.
        blendFuncSource=770,
        blendFuncDestination=1,
        textureImageData=embedded(twinkle_picture()),
    )


def arrow_hint_sparkle():
    """A trail of twinkles: every particle stays where it was born and fades while it shrinks."""
    fields = logo_sparkle()
    fields.update(
        maxParticles=30,
        duration=-1.0,
        # Free particles: born where the circling emitter is, they stay there.
        positionType=0,
        particleLifespan=0.5,
        particleLifespanVariance=0.15,
        speed=12.0,
        speedVariance=8.0,
        gravityx=0.0,
        gravityy=0.0,
        sourcePositionVariancex=4.0,
        sourcePositionVariancey=4.0,
        startParticleSize=30.0,
        startParticleSizeVariance=8.0,
        finishParticleSize=6.0,
        finishParticleSizeVariance=2.0,
    )
    return fields


def write(name, fields):
    path = os.path.join(ASSETS, "particles", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(plist(fields))
    print("wrote particles/" + name)


def main():
    write("logo_sparkle.plist", logo_sparkle())
    write("effect_start_tishi.plist", arrow_hint_sparkle())


if __name__ == "__main__":
    main()

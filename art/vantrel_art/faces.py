"""Faces and the mascot: eyes, cheeks and the wide-open mouth with its tongue.

Every character of the game shares these pieces so that the patients, the mascot and later the
ailments look like one family. Sizes are given by one scale s (about the width of the face).
"""

import math

from . import paint as P

INK = (0.16, 0.10, 0.22)


def eyes(ctx, cx, cy, s, style="open", look=(0.0, 0.0), spacing=0.36):
    """Two eyes centred on (cx, cy); style "open", "happy" (closed arcs) or "wink"."""
    for side in (-1, 1):
        ex = cx + side * spacing * s
        if style == "happy" or (style == "wink" and side == 1):
            closed_eye(ctx, ex, cy, s)
            continue
        eye_white(ctx, ex, cy, s)
        pupil(ctx, ex + look[0] * 0.04 * s, cy + 0.02 * s + look[1] * 0.04 * s, s)


def eye_white(ctx, ex, ey, s):
    P.flat(ctx, lambda c: P.ellipse(c, ex, ey, 0.13 * s, 0.16 * s), "white", lw=0.018 * s, outline=INK)


def pupil(ctx, px, py, s):
    """The dark pupil with its two glints; it sits 0.02 s below the eye white's centre when looking ahead."""
    P.flat(ctx, lambda c: P.ellipse(c, px, py, 0.095 * s, 0.12 * s), INK)
    P.flat(ctx, lambda c: P.circle(c, px - 0.035 * s, py - 0.045 * s, 0.038 * s), "white")
    P.flat(ctx, lambda c: P.circle(c, px + 0.035 * s, py + 0.04 * s, 0.017 * s), "white")


def closed_eye(ctx, ex, ey, s):
    """A happy closed eye: an arch."""
    ctx.save()
    ctx.new_path()
    ctx.arc(ex, ey + 0.05 * s, 0.11 * s, math.pi * 1.1, math.pi * 1.9)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(0.055 * s)
    ctx.stroke()
    ctx.restore()


def brows(ctx, cx, cy, s, colour, spacing=0.36, lift=0.0):
    ctx.save()
    ctx.set_source_rgb(*P.rgb(colour))
    ctx.set_line_width(0.045 * s)
    for side in (-1, 1):
        ex = cx + side * spacing * s
        ctx.new_path()
        ctx.move_to(ex - 0.1 * s, cy - lift * s + 0.02 * s * side * 0)
        ctx.curve_to(ex - 0.04 * s, cy - 0.05 * s - lift * s, ex + 0.04 * s, cy - 0.05 * s - lift * s, ex + 0.1 * s, cy - lift * s)
        ctx.stroke()
    ctx.restore()


def cheeks(ctx, cx, cy, s, spacing=0.55, colour=(1.0, 0.45, 0.55), alpha=0.45):
    for side in (-1, 1):
        ctx.save()
        ctx.new_path()
        P.ellipse(ctx, cx + side * spacing * s, cy, 0.12 * s, 0.075 * s)
        ctx.set_source_rgba(*colour, alpha)
        ctx.fill()
        ctx.restore()


def open_mouth(ctx, cx, cy, s, w=0.56, h=0.46, teeth=True, tongue_colour="tongue"):
    """A wide 'say aah' mouth: flat-topped, round-bottomed, with upper teeth and a pink tongue."""
    mw, mh = w * s, h * s
    top = cy - mh * 0.35

    def shape(c):
        c.new_sub_path()
        c.move_to(cx - mw / 2, top)
        c.curve_to(cx - mw / 2, top + mh * 1.05, cx + mw / 2, top + mh * 1.05, cx + mw / 2, top)
        c.curve_to(cx + mw * 0.2, top - mh * 0.08, cx - mw * 0.2, top - mh * 0.08, cx - mw / 2, top)
        c.close_path()

    P.flat(ctx, shape, "mouth", lw=0.03 * s, outline=(0.38, 0.05, 0.12))
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    # The throat is darker at the back.
    ctx.set_source(P.radial(cx, top + mh * 0.3, mw * 0.35, (0.35, 0.04, 0.12), P.PALETTE["mouth"]))
    ctx.paint()
    # The tongue fills the lower half and carries a soft middle groove and a highlight.
    tc = P.rgb(tongue_colour)
    P.candy(ctx, lambda c: P.ellipse(c, cx, top + mh * 0.74, mw * 0.34, mh * 0.3), tc, lw=0.012 * s, outline=P.darker(tc, 0.35), shade=False, gloss_alpha=0.55)
    ctx.set_source_rgba(*P.darker(tc, 0.35), 0.7)
    ctx.set_line_width(0.02 * s)
    ctx.new_path()
    ctx.move_to(cx, top + mh * 0.5)
    ctx.line_to(cx, top + mh * 0.64)
    ctx.stroke()
    if teeth:
        ctx.new_path()
        P.rounded_rect(ctx, cx - mw * 0.36, top - mh * 0.1, mw * 0.72, mh * 0.2, mh * 0.07)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        ctx.set_source_rgba(0.75, 0.8, 0.9, 1)
        ctx.set_line_width(0.01 * s)
        for i in (-1, 0, 1):
            ctx.new_path()
            ctx.move_to(cx + i * mw * 0.18, top - mh * 0.02)
            ctx.line_to(cx + i * mw * 0.18, top + mh * 0.09)
            ctx.stroke()
    ctx.restore()


def smile(ctx, cx, cy, s, w=0.4):
    ctx.save()
    ctx.new_path()
    ctx.arc(cx, cy - w * 0.35 * s, w * 0.5 * s, math.pi * 0.2, math.pi * 0.8)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(0.05 * s)
    ctx.stroke()
    ctx.restore()


def tooth_path(cx, cy, s):
    """A molar-like tooth outline around (cx, cy), s tall: a round crown and two short roots."""

    def path(c):
        w = s * 0.86
        top = cy - s / 2
        c.new_sub_path()
        c.move_to(cx, top + s * 0.1)
        c.curve_to(cx + w * 0.18, top - s * 0.02, cx + w * 0.5, top - s * 0.02, cx + w * 0.5, top + s * 0.3)
        c.curve_to(cx + w * 0.5, top + s * 0.55, cx + w * 0.42, top + s * 0.65, cx + w * 0.36, top + s * 0.9)
        c.curve_to(cx + w * 0.33, top + s * 1.02, cx + w * 0.16, top + s * 1.02, cx + w * 0.13, top + s * 0.9)
        c.curve_to(cx + w * 0.1, top + s * 0.76, cx + w * 0.05, top + s * 0.7, cx, top + s * 0.7)
        c.curve_to(cx - w * 0.05, top + s * 0.7, cx - w * 0.1, top + s * 0.76, cx - w * 0.13, top + s * 0.9)
        c.curve_to(cx - w * 0.16, top + s * 1.02, cx - w * 0.33, top + s * 1.02, cx - w * 0.36, top + s * 0.9)
        c.curve_to(cx - w * 0.42, top + s * 0.65, cx - w * 0.5, top + s * 0.55, cx - w * 0.5, top + s * 0.3)
        c.curve_to(cx - w * 0.5, top - s * 0.02, cx - w * 0.18, top - s * 0.02, cx, top + s * 0.1)
        c.close_path()

    return path


TOOTH_WHITE = (0.97, 0.99, 1.0)
TOOTH_LINE = (0.30, 0.45, 0.75)


def tooth_mascot(ctx, cx, cy, s, mood="open"):
    """The game's mascot: a shiny tooth with a big happy face, saying 'aah'."""
    P.soft_shadow(ctx, cx, cy + s * 0.52, s * 0.42, s * 0.07, 0.3)
    P.candy(ctx, tooth_path(cx, cy, s), TOOTH_WHITE, lw=s * 0.035, outline=TOOTH_LINE, gloss_alpha=0.9)
    # A bluish shade on the right side gives the tooth its round body.
    ctx.save()
    ctx.new_path()
    tooth_path(cx, cy, s)(ctx)
    ctx.clip()
    ctx.set_source(P.radial(cx - s * 0.15, cy - s * 0.2, s * 0.75, (1, 1, 1), (0.72, 0.82, 0.98), 0.0, 0.55))
    ctx.paint()
    ctx.restore()
    fy = cy - s * 0.12
    eyes(ctx, cx, fy - s * 0.04, s * 0.7, style="happy" if mood == "happy" else "open", spacing=0.3)
    cheeks(ctx, cx, fy + s * 0.1, s * 0.7, spacing=0.5)
    open_mouth(ctx, cx, fy + s * 0.2, s * 0.7, w=0.42, h=0.36, teeth=False)
    P.sparkle(ctx, cx - s * 0.25, cy - s * 0.32, s * 0.07)

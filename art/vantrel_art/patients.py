"""The six patients as bust portraits for the selection carousel, each with the mouth open wide.

Every patient is drawn on a round coloured medallion. The plain look is the carousel picture; the
chosen look shows the same patient beaming (happy eyes) inside a golden ring with twinkles and a
green tick, so the swap when the player taps reads as "yes, this one!".
"""

import math

import cairo

from . import faces as F
from . import paint as P
from . import ui as U

W, H = 336, 420
CX, CY, R = 168, 190, 108

# name, skin, outline shade of the skin, medallion colour, shirt colour
PATIENTS = [
    ("boy", (1.0, 0.80, 0.64), None, "sky", "blue"),
    ("girl", (0.80, 0.55, 0.38), None, "pink", "pink"),
    ("bear", (0.74, 0.50, 0.30), None, "mint", "green"),
    ("kitten", (1.0, 0.66, 0.30), None, "lilac", "purple"),
    ("dino", (0.50, 0.84, 0.40), None, "yellow", "orange"),
    ("bunny", (0.99, 0.96, 0.98), (0.62, 0.50, 0.78), "coral", "sky"),
]

NAMES = [
    "Max, a boy with brown hair and a blue shirt",
    "Zoe, a girl with two dark hair puffs, a pink bow and a pink shirt",
    "Bruno, a brown bear cub in green",
    "Luna, an orange tabby kitten in purple",
    "Rex, a green dinosaur with orange spikes in orange",
    "Coco, a white bunny with a daisy in sky blue",
]


def _line(skin, given):
    return given if given is not None else P.darker(skin, 0.55)


def _medallion(ctx, colour, chosen):
    if chosen:
        ctx.save()
        ctx.translate(CX, CY + 20)
        for i in range(16):
            ctx.rotate(math.pi / 8)
            ctx.new_path()
            ctx.move_to(0, 0)
            ctx.line_to(168, -22)
            ctx.line_to(168, 22)
            ctx.close_path()
            ctx.set_source(P.radial(0, 0, 168, (1, 0.95, 0.5), (1, 0.9, 0.4), 0.9, 0.0))
            ctx.fill()
        ctx.restore()
        P.candy(ctx, lambda c: P.circle(c, CX, CY + 20, 150), "yellow", lw=5, outline=P.darker("orange", 0.4))
    P.candy(ctx, lambda c: P.circle(c, CX, CY + 20, 138 if chosen else 150), P.lighter(colour, 0.35), lw=5, outline=P.darker(colour, 0.35), gloss_alpha=0.35)
    # Dots on the medallion, like wallpaper.
    ctx.save()
    ctx.new_path()
    P.circle(ctx, CX, CY + 20, 130)
    ctx.clip()
    for i in range(-3, 4):
        for j in range(-3, 4):
            x, y = CX + i * 48 + (24 if j % 2 else 0), CY + 20 + j * 44
            P.flat(ctx, lambda c, x=x, y=y: P.circle(c, x, y, 7), "white", 0.35)
    ctx.restore()


def _body(ctx, shirt):
    def shape(c):
        P.blob(c, [(CX - 132, H - 16), (CX - 140, H - 70), (CX - 95, H - 112), (CX - 35, H - 122), (CX + 35, H - 122), (CX + 95, H - 112), (CX + 140, H - 70),
                   (CX + 132, H - 16), (CX + 60, H - 7), (CX - 60, H - 7)], tension=0.55)

    ctx.save()
    ctx.new_path()
    P.rounded_rect(ctx, 0, 0, W, H - 4, 0)
    ctx.clip()
    P.candy(ctx, shape, shirt, lw=5)
    # Round white collar and a little star badge.
    P.candy(ctx, lambda c: P.ellipse(c, CX, H - 118, 62, 24), "white", lw=4, outline=P.darker(shirt, 0.5), gloss=False)
    P.candy(ctx, lambda c: P.blob(c, P.star_points(CX + 70, H - 56, 20, 9), 0.2), "yellow", lw=3)
    ctx.restore()


def _neck(ctx, skin, line):
    P.candy(ctx, lambda c: P.rounded_rect(c, CX - 34, CY + R - 30, 68, 60, 22), P.darker(skin, 0.1), lw=4, outline=line, gloss=False)


def _head(ctx, skin, line, rx=1.0, ry=1.0):
    P.candy(ctx, lambda c: P.ellipse(c, CX, CY, R * 1.04 * rx, R * ry), skin, lw=5, outline=line, gloss_alpha=0.4)


FACE = 200  # the face scale s of faces.py for every patient
EYE_Y = -0.18  # eye height, in head radii from the head's centre
EYE_SPACING = 0.34  # half the distance between the eyes, in face scales
MOUTH_Y = {"bear": 0.56}  # mouth height in head radii; 0.5 unless listed


def _face(ctx, look, line, eye_y=EYE_Y, mouth_y=0.5, cheek_colour=(1.0, 0.42, 0.5), cheek_alpha=0.5, teeth=True, mouth_w=0.56):
    """Eyes, cheeks and the open mouth; look "plain", "chosen" (beaming) or "head" (cheeks only, for
    the play figure, whose eyes and mouth are separate parts)."""
    F.cheeks(ctx, CX, CY + 0.22 * R, FACE, spacing=0.42, colour=cheek_colour, alpha=cheek_alpha)
    if look == "head":
        return
    F.eyes(ctx, CX, CY + eye_y * R, FACE, style="happy" if look == "chosen" else "open", spacing=EYE_SPACING)
    F.open_mouth(ctx, CX, CY + mouth_y * R, FACE, w=mouth_w, h=0.46, teeth=teeth)


def _ears_round(ctx, skin, line, inner, y=-0.05, spread=1.0, r=0.24):
    for side in (-1, 1):
        x = CX + side * R * spread
        P.candy(ctx, lambda c, x=x: P.circle(c, x, CY + y * R, R * r), skin, lw=5, outline=line, gloss=False)
        P.flat(ctx, lambda c, x=x: P.circle(c, x, CY + y * R, R * r * 0.55), inner)


# ---- the six --------------------------------------------------------------------------------------


def boy(ctx, skin, line, look):
    _ears_round(ctx, skin, line, P.darker(skin, 0.15), y=0.05)
    _head(ctx, skin, line)
    hair = (0.55, 0.32, 0.16)
    P.candy(ctx, lambda c: P.blob(c, [(CX - R * 1.06, CY - R * 0.05), (CX - R * 0.98, CY - R * 0.62), (CX - R * 0.6, CY - R * 1.02), (CX - R * 0.15, CY - R * 1.12),
                                       (CX + R * 0.05, CY - R * 1.36), (CX + R * 0.3, CY - R * 1.1), (CX + R * 0.75, CY - R * 0.98), (CX + R * 1.05, CY - R * 0.55),
                                       (CX + R * 1.07, CY - R * 0.05), (CX + R * 0.82, CY - R * 0.5), (CX + R * 0.45, CY - R * 0.62), (CX + R * 0.1, CY - R * 0.5),
                                       (CX - R * 0.3, CY - R * 0.66), (CX - R * 0.75, CY - R * 0.5)], 0.45), hair, lw=5, gloss_alpha=0.5)
    _face(ctx, look, line)


def girl(ctx, skin, line, look):
    hair = (0.28, 0.16, 0.14)
    for side in (-1, 1):
        P.candy(ctx, lambda c, side=side: P.circle(c, CX + side * R * 0.98, CY - R * 0.72, R * 0.44), hair, lw=5, gloss_alpha=0.35)
    _head(ctx, skin, line)
    P.candy(ctx, lambda c: P.blob(c, [(CX - R * 1.05, CY - R * 0.0), (CX - R * 0.95, CY - R * 0.7), (CX - R * 0.4, CY - R * 1.08), (CX + R * 0.4, CY - R * 1.08),
                                       (CX + R * 0.95, CY - R * 0.7), (CX + R * 1.05, CY - R * 0.0), (CX + R * 0.85, CY - R * 0.45), (CX + R * 0.35, CY - R * 0.58),
                                       (CX, CY - R * 0.42), (CX - R * 0.35, CY - R * 0.58), (CX - R * 0.85, CY - R * 0.45)], 0.45), hair, lw=5, gloss_alpha=0.35)
    # A pink bow on the right puff.
    bx, by = CX + R * 0.78, CY - R * 1.02
    for side in (-1, 1):
        P.candy(ctx, lambda c, side=side: P.blob(c, [(bx, by), (bx + side * 34, by - 22), (bx + side * 38, by + 18)], 0.35), "pink", lw=4)
    P.candy(ctx, lambda c: P.circle(c, bx, by, 11), "pink", lw=4)
    _face(ctx, look, line, cheek_colour=(1.0, 0.38, 0.45), cheek_alpha=0.55)


def bear(ctx, skin, line, look):
    for side in (-1, 1):
        x, y = CX + side * R * 0.78, CY - R * 0.78
        P.candy(ctx, lambda c, x=x, y=y: P.circle(c, x, y, R * 0.34), skin, lw=5, outline=line, gloss=False)
        P.flat(ctx, lambda c, x=x, y=y: P.circle(c, x, y, R * 0.19), (0.96, 0.74, 0.6))
    _head(ctx, skin, line, rx=1.02)
    P.candy(ctx, lambda c: P.ellipse(c, CX, CY + R * 0.42, R * 0.6, R * 0.5), (0.97, 0.84, 0.68), lw=3, outline=line, gloss=False, shade=False)
    _face(ctx, look, line, mouth_y=MOUTH_Y["bear"], mouth_w=0.5)
    P.candy(ctx, lambda c: P.ellipse(c, CX, CY + R * 0.06, R * 0.17, R * 0.11), (0.3, 0.18, 0.14), lw=2, gloss_alpha=0.7)


def kitten(ctx, skin, line, look):
    for side in (-1, 1):
        outer = [(CX + side * R * 0.98, CY - R * 0.3), (CX + side * R * 0.82, CY - R * 1.28), (CX + side * R * 0.22, CY - R * 0.88)]
        inner = [(CX + side * R * 0.84, CY - R * 0.5), (CX + side * R * 0.76, CY - R * 1.06), (CX + side * R * 0.4, CY - R * 0.84)]
        P.candy(ctx, lambda c, o=outer: P.blob(c, o, 0.25), skin, lw=5, outline=line, gloss=False)
        P.flat(ctx, lambda c, i=inner: P.blob(c, i, 0.25), "rose")
    _head(ctx, skin, line, rx=1.05, ry=0.96)
    # Tabby stripes on the forehead.
    ctx.save()
    ctx.set_source_rgb(*P.darker(skin, 0.3))
    ctx.set_line_width(9)
    for dx, top in ((-0.22, -0.9), (0.0, -0.95), (0.22, -0.9)):
        ctx.move_to(CX + dx * R, CY + top * R)
        ctx.line_to(CX + dx * R * 0.8, CY + (top + 0.25) * R)
        ctx.stroke()
    ctx.restore()
    _face(ctx, look, line)
    P.candy(ctx, lambda c: P.blob(c, [(CX - 13, CY + R * 0.04), (CX + 13, CY + R * 0.04), (CX, CY + R * 0.16)], 0.3), "pink", lw=2)
    ctx.save()
    ctx.set_source_rgb(*line)
    ctx.set_line_width(3.5)
    for side in (-1, 1):
        for k in (-1, 0, 1):
            ctx.move_to(CX + side * R * 0.62, CY + R * (0.3 + k * 0.1))
            ctx.line_to(CX + side * R * 1.12, CY + R * (0.26 + k * 0.2))
    ctx.stroke()
    ctx.restore()


def dino(ctx, skin, line, look):
    spikes = [(-0.55, -0.86), (-0.1, -1.04), (0.38, -0.98), (0.8, -0.7)]
    for sx, sy in spikes:
        x, y = CX + sx * R, CY + sy * R
        ang = math.atan2(sy, sx)
        tip = (x + math.cos(ang) * R * 0.38, y + math.sin(ang) * R * 0.38)
        side = (-math.sin(ang) * R * 0.2, math.cos(ang) * R * 0.2)
        P.candy(ctx, lambda c, x=x, y=y, tip=tip, side=side: P.blob(c, [(x + side[0], y + side[1]), tip, (x - side[0], y - side[1])], 0.3), "orange", lw=4)
    _head(ctx, skin, line, rx=1.04, ry=1.04)
    for sx, sy, sr in ((-0.6, -0.55, 0.1), (-0.4, -0.75, 0.06), (0.62, -0.5, 0.08), (0.75, 0.1, 0.07)):
        P.flat(ctx, lambda c, sx=sx, sy=sy, sr=sr: P.circle(c, CX + sx * R, CY + sy * R, sr * R), P.lighter(skin, 0.35))
    _face(ctx, look, line, cheek_colour=(1.0, 0.5, 0.4))
    for side in (-1, 1):
        P.flat(ctx, lambda c, side=side: P.ellipse(c, CX + side * 14, CY + R * 0.1, 5, 3.5), line)


def bunny(ctx, skin, line, look):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(CX + side * R * 0.42, CY - R * 1.08)
        ctx.rotate(side * 0.18)
        P.candy(ctx, lambda c: P.ellipse(c, 0, 0, R * 0.26, R * 0.6), skin, lw=5, outline=line, gloss=False)
        P.flat(ctx, lambda c: P.ellipse(c, 0, R * 0.05, R * 0.13, R * 0.42), "rose")
        ctx.restore()
    _head(ctx, skin, line)
    _face(ctx, look, line, cheek_colour=(1.0, 0.45, 0.6), cheek_alpha=0.6)
    P.candy(ctx, lambda c: P.ellipse(c, CX, CY + R * 0.1, 12, 8), "pink", lw=2)
    # A little daisy behind one ear.
    for i in range(6):
        a = i * math.pi / 3
        P.flat(ctx, lambda c, a=a: P.circle(c, CX - R * 0.72 + math.cos(a) * 12, CY - R * 0.8 + math.sin(a) * 12, 8), "white", lw=2, outline=line)
    P.flat(ctx, lambda c: P.circle(c, CX - R * 0.72, CY - R * 0.8, 8), "yellow", lw=2, outline=P.darker("orange", 0.4))


DRAW = {"boy": boy, "girl": girl, "bear": bear, "kitten": kitten, "dino": dino, "bunny": bunny}


def portrait(index, chosen):
    kind, skin, given_line, medallion, shirt = PATIENTS[index]
    line = _line(skin, given_line)
    cv = P.Canvas(W, H)
    ctx = cv.ctx
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    _medallion(ctx, medallion, chosen)
    _neck(ctx, skin, line)
    _body(ctx, shirt)
    DRAW[kind](ctx, skin, line, "chosen" if chosen else "plain")
    if chosen:
        for sx, sy, sr in ((40, 60, 18), (300, 110, 14), (36, 250, 12), (292, 300, 10)):
            P.sparkle(ctx, sx, sy, sr, "yellow")
            P.sparkle(ctx, sx, sy, sr * 0.5, "white")
        # A green tick badge at the top right.
        P.flat(ctx, lambda c: P.circle(c, 282, 52, 34), P.darker("green", 0.35))
        P.candy(ctx, lambda c: P.circle(c, 282, 48, 33), "green", lw=4)
        U.draw_icon(ctx, "check", 282, 48, 20, "green")
    return cv.image()

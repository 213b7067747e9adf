"""The tongue, the throat and the ailments that sit on them, and the small effect pictures of play.

Germs get faces (cheeky, never scary); sores and patches are soft, rounded and not gory, so that
treating them feels like tidying up rather than surgery.
"""

import math

import cairo
import numpy as np

from . import faces as F
from . import figures
from . import paint as P
from . import title as T

TONGUE = (1.0, 0.55, 0.60)
TONGUE_LINE = (0.78, 0.26, 0.36)


def _cv(w, h):
    cv = P.Canvas(w, h)
    cv.ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    return cv, cv.ctx


def _wobbly(cx, cy, rx, ry, n, amp, seed, phase=0.0):
    rng = np.random.default_rng(seed)
    pts = []
    for i in range(n):
        a = phase + i * 2 * math.pi / n
        k = 1 + amp * float(rng.uniform(-1, 1))
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return pts


# ---- tongue and throat --------------------------------------------------------------------------


def tongue_down(w=440, h=380):
    """The lower tongue, stuck out and seen from above: a broad rounded tip at the bottom."""
    cv, ctx = _cv(w, h)
    cx = w / 2

    def shape(c):
        c.new_sub_path()
        c.move_to(w * 0.2, 24)
        c.curve_to(w * 0.4, 16, w * 0.6, 16, w * 0.8, 24)
        c.curve_to(w * 0.9, 27, w * 0.95, h * 0.12, w * 0.96, h * 0.24)
        c.curve_to(w * 0.98, h * 0.5, w * 0.92, h * 0.75, w * 0.76, h * 0.88)
        c.curve_to(w * 0.62, h - 8, w * 0.38, h - 8, w * 0.24, h * 0.88)
        c.curve_to(w * 0.08, h * 0.75, w * 0.02, h * 0.5, w * 0.04, h * 0.24)
        c.curve_to(w * 0.05, h * 0.12, w * 0.1, 27, w * 0.2, 24)
        c.close_path()

    P.candy(ctx, shape, TONGUE, lw=6, outline=TONGUE_LINE, gloss_alpha=0.35, shade=False)
    ctx.save()
    ctx.new_path()
    shape(ctx)
    ctx.clip()
    rng = np.random.default_rng(5)
    for _ in range(90):
        x, y = float(rng.uniform(20, w - 20)), float(rng.uniform(30, h - 30))
        P.flat(ctx, lambda c, x=x, y=y: P.circle(c, x, y, float(rng.uniform(2, 4))), P.lighter(TONGUE, 0.35), 0.55)
    ctx.restore()
    ctx.save()
    ctx.set_source_rgba(*TONGUE_LINE, 0.6)
    ctx.set_line_width(7)
    ctx.move_to(cx, 40)
    ctx.curve_to(cx - 6, h * 0.35, cx + 6, h * 0.55, cx, h * 0.7)
    ctx.stroke()
    ctx.restore()
    return cv.image()


def tongue_up(w=440, h=320):
    """The tongue lifted: its smooth underside with two soft veins and the middle fold."""
    cv, ctx = _cv(w, h)
    cx = w / 2
    under = (1.0, 0.62, 0.68)

    def shape(c):
        c.new_sub_path()
        c.move_to(w * 0.08, h - 26)
        c.curve_to(w * 0.02, h * 0.5, w * 0.2, 14, w * 0.5, 12)
        c.curve_to(w * 0.8, 14, w * 0.98, h * 0.5, w * 0.92, h - 26)
        c.curve_to(w * 0.7, h - 8, w * 0.3, h - 8, w * 0.08, h - 26)
        c.close_path()

    P.candy(ctx, shape, under, lw=6, outline=TONGUE_LINE, gloss_alpha=0.3, shade=False)
    ctx.save()
    ctx.set_source_rgba(0.55, 0.45, 0.85, 0.45)
    ctx.set_line_width(8)
    for side in (-1, 1):
        ctx.move_to(cx + side * 30, h - 30)
        ctx.curve_to(cx + side * 60, h * 0.6, cx + side * 40, h * 0.35, cx + side * 70, h * 0.15)
        ctx.stroke()
    ctx.set_source_rgba(*TONGUE_LINE, 0.7)
    ctx.set_line_width(6)
    ctx.move_to(cx, h - 26)
    ctx.line_to(cx, h * 0.55)
    ctx.stroke()
    ctx.restore()
    return cv.image()


def hole_bg(w=420, h=420):
    """Inside the mouth: the dark throat with the little uvula hanging at the top."""
    cv, ctx = _cv(w, h)
    cx, cy = w / 2, h / 2
    P.candy(ctx, lambda c: P.ellipse(c, cx, cy, w / 2 - 8, h / 2 - 8), (0.85, 0.30, 0.40), lw=6, outline=(0.5, 0.1, 0.2), gloss=False)
    ctx.set_source(P.radial(cx, cy + 30, w * 0.42, (0.30, 0.03, 0.10), (0.75, 0.22, 0.32), 1.0, 1.0))
    P.ellipse(ctx, cx, cy + 10, w * 0.4, h * 0.38)
    ctx.fill()
    P.candy(ctx, lambda c: P.blob(c, [(cx - 26, 24), (cx + 26, 24), (cx + 18, 90), (cx, 112), (cx - 18, 90)], 0.5), TONGUE, lw=4, outline=TONGUE_LINE)
    return cv.image()


# ---- germs ----------------------------------------------------------------------------------------


def germ(kind, s=130):
    cv, ctx = _cv(s, s)
    cx, cy, r = s / 2, s / 2 + 4, s * 0.32
    if kind == 1:
        colour = "lime"
        for i in range(10):
            a = i * math.pi / 5
            P.candy(ctx, lambda c, a=a: P.circle(c, cx + math.cos(a) * r * 1.15, cy + math.sin(a) * r * 1.15, r * 0.2), "green", lw=3, gloss=False)
        P.candy(ctx, lambda c: P.blob(c, _wobbly(cx, cy, r, r, 12, 0.08, 11), 0.6), colour, lw=5)
        F.eyes(ctx, cx, cy - r * 0.15, r * 1.6, spacing=0.3)
        F.brows(ctx, cx, cy - r * 0.55, r * 1.6, F.INK, spacing=0.3, lift=0.0)
        F.smile(ctx, cx, cy + r * 0.55, r * 1.5, w=0.5)
    elif kind == 2:
        colour = "purple"
        for i in range(7):
            a = math.pi * 0.15 + i * math.pi * 0.7 / 6
            ctx.save()
            ctx.set_source_rgb(*P.darker(colour, 0.5))
            ctx.set_line_width(9)
            ctx.move_to(cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8)
            ctx.curve_to(cx + math.cos(a) * r * 1.3, cy + math.sin(a) * r * 1.1, cx + math.cos(a + 0.3) * r * 1.3, cy + math.sin(a + 0.3) * r * 1.4, cx + math.cos(a + 0.2) * r * 1.5, cy + math.sin(a + 0.2) * r * 1.5)
            ctx.stroke_preserve()
            ctx.set_source_rgb(*P.rgb(colour))
            ctx.set_line_width(5)
            ctx.stroke()
            ctx.restore()
        P.candy(ctx, lambda c: P.ellipse(c, cx, cy - r * 0.1, r * 1.05, r * 0.95), colour, lw=5)
        P.flat(ctx, lambda c: P.ellipse(c, cx, cy - r * 0.25, r * 0.42, r * 0.45), "white", lw=3, outline=F.INK)
        P.flat(ctx, lambda c: P.circle(c, cx + r * 0.05, cy - r * 0.2, r * 0.24), F.INK)
        P.flat(ctx, lambda c: P.circle(c, cx - r * 0.05, cy - r * 0.3, r * 0.08), "white")
        F.smile(ctx, cx, cy + r * 0.55, r * 1.2, w=0.45)
    else:
        colour = "orange"
        for side in (-1, 1):
            P.candy(ctx, lambda c, side=side: P.blob(c, [(cx + side * r * 0.35, cy - r * 0.7), (cx + side * r * 0.85, cy - r * 1.45), (cx + side * r * 0.85, cy - r * 0.55)], 0.3), "yellow", lw=3)
        P.candy(ctx, lambda c: P.blob(c, _wobbly(cx, cy, r * 1.05, r, 9, 0.1, 13), 0.6), colour, lw=5)
        for dx, dy in ((-0.55, 0.35), (0.6, 0.2), (0.1, -0.6)):
            P.flat(ctx, lambda c, dx=dx, dy=dy: P.circle(c, cx + dx * r, cy + dy * r, r * 0.12), P.darker(colour, 0.2), 0.8)
        F.eyes(ctx, cx, cy - r * 0.1, r * 1.5, style="wink", spacing=0.3)
        F.open_mouth(ctx, cx, cy + r * 0.5, r * 1.5, w=0.4, h=0.3, teeth=False)
    return cv.image()


def bad_breath(w=220, h=160):
    """A puff of bad breath: a green cloud wrinkling its nose."""
    cv, ctx = _cv(w, h)
    cx, cy = w / 2, h / 2 + 6
    colour = (0.66, 0.86, 0.42)

    def shape(c):
        for dx, dy, rr in ((-0.6, 0.1, 0.42), (-0.2, -0.25, 0.5), (0.3, -0.2, 0.46), (0.65, 0.12, 0.38), (0.0, 0.2, 0.5)):
            P.circle(c, cx + dx * w * 0.4, cy + dy * h * 0.5, rr * h * 0.5)

    P.candy(ctx, shape, colour, lw=5, outline=(0.35, 0.55, 0.2), gloss_alpha=0.4)
    F.eyes(ctx, cx, cy - 6, 90, style="happy", spacing=0.36)
    ctx.save()
    ctx.set_source_rgb(*F.INK)
    ctx.set_line_width(4)
    ctx.move_to(cx - 16, cy + 22)
    for i in range(1, 5):
        ctx.line_to(cx - 16 + i * 8, cy + 22 + (5 if i % 2 else 0))
    ctx.stroke()
    ctx.restore()
    for i, (dx, dy) in enumerate(((-0.35, -0.42), (0.0, -0.5), (0.35, -0.42))):
        ctx.save()
        ctx.set_source_rgba(0.45, 0.65, 0.25, 0.8)
        ctx.set_line_width(4)
        x, y = cx + dx * w, cy + dy * h
        ctx.move_to(x, y + 10)
        ctx.curve_to(x - 8, y + 2, x + 8, y - 4, x, y - 12)
        ctx.stroke()
        ctx.restore()
    return cv.image()


# ---- marks on the tongue ---------------------------------------------------------------------------


def coating(w=300, h=220):
    """A furry whitish-yellow coating: translucent, with soft speckles."""
    cv, ctx = _cv(w, h)
    pts = _wobbly(w / 2, h / 2, w * 0.44, h * 0.42, 14, 0.09, 21)
    P.flat(ctx, lambda c: P.blob(c, pts, 0.6), (1.0, 0.95, 0.75), 0.85, lw=3, outline=(0.9, 0.8, 0.5))
    rng = np.random.default_rng(22)
    ctx.save()
    ctx.new_path()
    P.blob(ctx, pts, 0.6)
    ctx.clip()
    for _ in range(120):
        x, y = float(rng.uniform(0, w)), float(rng.uniform(0, h))
        P.flat(ctx, lambda c, x=x, y=y: P.circle(c, x, y, float(rng.uniform(2, 5))), (0.95, 0.85, 0.55), 0.6)
    ctx.restore()
    return cv.image()


def blister(variant, s=90):
    cv, ctx = _cv(s, s)
    r = s * (0.36 if variant == 1 else 0.3)
    cx, cy = s / 2, s / 2 + 4
    P.soft_shadow(ctx, cx, cy + r * 0.7, r * 1.1, r * 0.3, 0.3)
    ctx.new_path()
    P.circle(ctx, cx, cy, r)
    ctx.set_source(P.radial(cx - r * 0.3, cy - r * 0.35, r * 1.3, (1, 1, 1), (1.0, 0.78, 0.82), 0.95, 0.9))
    ctx.fill_preserve()
    ctx.set_source_rgb(*TONGUE_LINE)
    ctx.set_line_width(4)
    ctx.stroke()
    P.flat(ctx, lambda c: P.ellipse(c, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.18), "white")
    if variant == 2:
        P.flat(ctx, lambda c: P.circle(c, cx + r * 0.9, cy - r * 0.8, r * 0.35), (1, 0.9, 0.92), lw=3, outline=TONGUE_LINE)
    return cv.image()


def crack(variant, w=150, h=110):
    """A crack in the tongue: a jagged dark groove with a lighter, swollen rim."""
    cv, ctx = _cv(w, h)
    rng = np.random.default_rng(40 + variant)
    n = 6 + variant % 3
    angle = [0.0, 0.5, -0.4, 1.3, -0.9][variant - 1]
    length = w * 0.8
    pts = []
    for i in range(n):
        t = i / (n - 1) - 0.5
        off = (18 if i % 2 else -18) * float(rng.uniform(0.5, 1.0))
        x = w / 2 + math.cos(angle) * t * length * 0.9 - math.sin(angle) * off * 0.5
        y = h / 2 + math.sin(angle) * t * length * 0.6 + math.cos(angle) * off * 0.5
        pts.append((x, y))
    ctx.save()
    for width, colour, alpha in ((18, (1.0, 0.72, 0.76), 0.9), (9, (0.72, 0.18, 0.30), 1.0), (3, (0.45, 0.06, 0.15), 1.0)):
        ctx.new_path()
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgba(*colour, alpha)
        ctx.set_line_width(width)
        ctx.stroke()
    if variant in (2, 4):
        mid = pts[len(pts) // 2]
        ctx.move_to(*mid)
        ctx.line_to(mid[0] + 20, mid[1] - 24)
        ctx.set_source_rgb(0.72, 0.18, 0.30)
        ctx.set_line_width(6)
        ctx.stroke()
    ctx.restore()
    return cv.image()


def residue(variant):
    if variant == 1:
        # A bit of broccoli.
        cv, ctx = _cv(100, 100)
        P.candy(ctx, lambda c: P.rounded_rect(c, 40, 50, 20, 42, 8), (0.62, 0.85, 0.45), lw=4, outline=(0.25, 0.45, 0.15))
        P.candy(ctx, lambda c: (P.circle(c, 32, 42, 20), P.circle(c, 52, 30, 24), P.circle(c, 70, 46, 19), P.circle(c, 50, 52, 18)), "green", lw=4, outline=(0.15, 0.4, 0.15))
        return cv.image()
    if variant == 2:
        # A cracker crumb.
        cv, ctx = _cv(100, 100)
        ctx.save()
        ctx.translate(50, 52)
        ctx.rotate(0.3)
        P.candy(ctx, lambda c: P.rounded_rect(c, -32, -30, 64, 60, 10), (0.98, 0.78, 0.42), lw=4, outline=(0.65, 0.42, 0.18))
        for dx, dy in ((-14, -12), (14, -12), (0, 4), (-14, 18), (14, 18)):
            P.flat(ctx, lambda c, dx=dx, dy=dy: P.circle(c, dx, dy, 4), (0.75, 0.5, 0.22))
        ctx.restore()
        return cv.image()
    # A curl of noodle.
    cv, ctx = _cv(110, 90)
    ctx.save()
    ctx.new_path()
    ctx.move_to(14, 60)
    ctx.curve_to(30, 10, 60, 90, 74, 40)
    ctx.curve_to(82, 16, 100, 30, 96, 52)
    for width, colour in ((16, (0.8, 0.62, 0.3)), (10, (1.0, 0.9, 0.6))):
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.restore()
    return cv.image()


def water(w=140, h=90):
    """A little pool of saliva, clear and shiny."""
    cv, ctx = _cv(w, h)
    pts = _wobbly(w / 2, h / 2, w * 0.42, h * 0.36, 10, 0.1, 61)
    ctx.new_path()
    P.blob(ctx, pts, 0.6)
    ctx.set_source(P.radial(w * 0.4, h * 0.4, w * 0.5, (0.9, 0.97, 1.0), (0.55, 0.8, 1.0), 0.85, 0.7))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.3, 0.55, 0.9, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()
    P.flat(ctx, lambda c: P.ellipse(c, w * 0.36, h * 0.36, 16, 7), "white", 0.9)
    P.flat(ctx, lambda c: P.circle(c, w * 0.62, h * 0.62, 5), "white", 0.9)
    return cv.image()


def white_patch(variant, w=130, h=100):
    cv, ctx = _cv(w, h)
    pts = _wobbly(w / 2, h / 2, w * 0.4, h * 0.38, 9 + variant, 0.15, 70 + variant)
    ctx.new_path()
    P.blob(ctx, pts, 0.55)
    ctx.set_source(P.radial(w / 2, h / 2, w * 0.45, (1, 1, 1), (0.97, 0.93, 0.95), 0.95, 0.85))
    ctx.fill_preserve()
    ctx.set_source_rgba(0.85, 0.7, 0.78, 1)
    ctx.set_line_width(3)
    ctx.stroke()
    for dx, dy in ((-0.15, -0.1), (0.18, 0.12), (0.0, 0.2)):
        P.flat(ctx, lambda c, dx=dx, dy=dy: P.circle(c, w / 2 + dx * w, h / 2 + dy * h, 6), (0.95, 0.85, 0.9), 0.9)
    return cv.image()


def wound(variant, w=130, h=100):
    """A small cut: a puffy pink swelling with a red line across."""
    cv, ctx = _cv(w, h)
    angle = 0.35 if variant == 1 else -0.5
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(angle)
    P.flat(ctx, lambda c: P.ellipse(c, 0, 0, w * 0.42, h * 0.3), (1.0, 0.45, 0.5), 0.55)
    P.candy(ctx, lambda c: P.blob(c, [(-w * 0.34, 0), (0, -7), (w * 0.34, 0), (0, 7)], 0.4), (0.85, 0.12, 0.25), lw=3, outline=(0.55, 0.05, 0.15), gloss=False)
    ctx.restore()
    return cv.image()


def ulcer(variant, s=90):
    """A mouth ulcer: a creamy-yellow centre in a red ring."""
    cv, ctx = _cv(s, s)
    r = s * (0.36 if variant == 1 else 0.3)
    cx, cy = s / 2, s / 2
    P.flat(ctx, lambda c: P.circle(c, cx, cy, r * 1.15), (1.0, 0.35, 0.4), 0.6)
    P.candy(ctx, lambda c: P.blob(c, _wobbly(cx, cy, r * 0.8, r * 0.75, 8, 0.08, 80 + variant), 0.6), (1.0, 0.93, 0.62), lw=4, outline=(0.85, 0.25, 0.3), gloss_alpha=0.6)
    return cv.image()


def cyst(variant, s=100):
    """A round bump: a glossy raised dome."""
    cv, ctx = _cv(s, s)
    r = s * (0.36 if variant == 1 else 0.3)
    cx, cy = s / 2, s / 2 + 4
    P.soft_shadow(ctx, cx, cy + r * 0.8, r * 1.2, r * 0.3, 0.35)
    P.candy(ctx, lambda c: P.circle(c, cx, cy, r), (0.95, 0.45, 0.62), lw=4, outline=(0.65, 0.2, 0.35), gloss_alpha=0.8)
    return cv.image()


# ---- effects --------------------------------------------------------------------------------------


def sparkle():
    """The yellow four-point twinkle with a white heart."""
    cv, ctx = _cv(64, 64)
    P.sparkle(ctx, 32, 32, 30, "yellow")
    P.sparkle(ctx, 32, 32, 16, "white")
    return cv.image()


def fx_frames():
    out = {}
    out["fx_sparkle.png"] = sparkle()
    cv, ctx = _cv(80, 80)
    P.candy(ctx, lambda c: P.blob(c, P.star_points(40, 42, 36, 17), 0.2), "yellow", lw=4, outline=P.darker("orange", 0.45))
    out["fx_star.png"] = cv.image()
    cv, ctx = _cv(80, 72)
    P.candy(ctx, lambda c: P.blob(c, [(40, 22), (58, 8), (74, 24), (66, 46), (40, 66), (14, 46), (6, 24), (22, 8)], 0.55), "pink", lw=4)
    out["fx_heart.png"] = cv.image()
    cv, ctx = _cv(64, 64)
    T.bubble(ctx, 32, 32, 26, 0.9)
    out["fx_bubble.png"] = cv.image()
    cv, ctx = _cv(48, 64)
    P.candy(ctx, lambda c: P.blob(c, [(24, 4), (40, 36), (24, 58), (8, 36)], 0.5), "sky", lw=3)
    out["fx_drop.png"] = cv.image()
    cv, ctx = _cv(128, 128)
    ctx.set_source(P.radial(64, 64, 64, (1, 1, 0.9), (1, 0.95, 0.6), 0.95, 0.0))
    ctx.paint()
    out["fx_glow.png"] = cv.image()
    cv, ctx = _cv(96, 80)
    P.candy(ctx, lambda c: (P.circle(c, 30, 46, 22), P.circle(c, 50, 32, 26), P.circle(c, 70, 48, 20)), "white", lw=3, outline=(0.7, 0.78, 0.9), gloss=False)
    out["fx_puff.png"] = cv.image()
    return out


def game_animation_frames():
    return {"game_tongue_down.png": tongue_down(), "game_tongue_up.png": tongue_up(), "game_hole_bg.png": hole_bg(), **fx_frames(), **figures.figure_frames()}


def monster_frames_0():
    return {
        "monster_bacteria1.png": germ(1),
        "monster_bacteria2.png": germ(2),
        "monster_bacteria3.png": germ(3),
        "monster_bad_breath.png": bad_breath(),
        "monster_coating.png": coating(),
        "monster_water.png": water(),
        "monster_blister1.png": blister(1),
        "monster_blister2.png": blister(2),
        "monster_residue1.png": residue(1),
        "monster_residue2.png": residue(2),
        "monster_residue3.png": residue(3),
    }


def monster_frames_1():
    frames = {"monster_crack%d.png" % i: crack(i) for i in range(1, 6)}
    for i in (1, 2):
        frames["monster_white_patch%d.png" % i] = white_patch(i)
        frames["monster_wound%d.png" % i] = wound(i)
        frames["monster_ulcer%d.png" % i] = ulcer(i)
        frames["monster_cyst%d.png" % i] = cyst(i)
    return frames

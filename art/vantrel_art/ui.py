"""Buttons, icons, panels and ribbons of the screens, all in the candy look of paint.py.

A round button is a glossy disc on a darker rim (it seems to stand up from the screen) with a white
icon; a pill button carries a short word. Icons are drawn in a unit box and scaled, white with a
soft outline in the button's deep shade, so they read on any of the palette colours.
"""

import math

import cairo

from . import faces as F
from . import paint as P

# ---- icons (drawn into the box centred on (cx, cy) with half-size r) ------------------------------


def icon_play(ctx, cx, cy, r):
    P.blob(ctx, [(cx - r * 0.45, cy - r * 0.7), (cx + r * 0.75, cy), (cx - r * 0.45, cy + r * 0.7)], tension=0.12)


def icon_note(ctx, cx, cy, r):
    ctx.new_sub_path()
    P.ellipse(ctx, cx - r * 0.45, cy + r * 0.5, r * 0.3, r * 0.24)
    P.ellipse(ctx, cx + r * 0.45, cy + r * 0.32, r * 0.3, r * 0.24)
    P.rounded_rect(ctx, cx - r * 0.24, cy - r * 0.62, r * 0.14, r * 1.1, r * 0.05)
    P.rounded_rect(ctx, cx + r * 0.66, cy - r * 0.8, r * 0.14, r * 1.1, r * 0.05)
    P.polygon(ctx, [(cx - r * 0.24, cy - r * 0.62), (cx + r * 0.8, cy - r * 0.8), (cx + r * 0.8, cy - r * 0.5), (cx - r * 0.24, cy - r * 0.32)])


def icon_star(ctx, cx, cy, r):
    P.blob(ctx, P.star_points(cx, cy + r * 0.05, r * 0.9, r * 0.42), tension=0.18)


def icon_share(ctx, cx, cy, r):
    pts = [(cx + r * 0.5, cy - r * 0.55), (cx - r * 0.5, cy), (cx + r * 0.5, cy + r * 0.55)]
    for x, y in pts:
        P.circle(ctx, x, y, r * 0.27)
    for (x0, y0), (x1, y1) in ((pts[0], pts[1]), (pts[1], pts[2])):
        ang = math.atan2(y1 - y0, x1 - x0)
        dx, dy = -math.sin(ang) * r * 0.08, math.cos(ang) * r * 0.08
        P.polygon(ctx, [(x0 + dx, y0 + dy), (x1 + dx, y1 + dy), (x1 - dx, y1 - dy), (x0 - dx, y0 - dy)])


def icon_home(ctx, cx, cy, r):
    P.blob(ctx, [(cx, cy - r * 0.8), (cx + r * 0.85, cy - r * 0.02), (cx + r * 0.6, cy - r * 0.02), (cx + r * 0.6, cy + r * 0.75),
                 (cx - r * 0.6, cy + r * 0.75), (cx - r * 0.6, cy - r * 0.02), (cx - r * 0.85, cy - r * 0.02)], tension=0.05)


def icon_close(ctx, cx, cy, r):
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        P.rounded_rect(ctx, -r * 0.8, -r * 0.17, r * 1.6, r * 0.34, r * 0.17)
        ctx.restore()


def icon_check(ctx, cx, cy, r):
    P.blob(ctx, [(cx - r * 0.8, cy), (cx - r * 0.5, cy - r * 0.3), (cx - r * 0.2, cy + r * 0.05), (cx + r * 0.5, cy - r * 0.7),
                 (cx + r * 0.8, cy - r * 0.4), (cx - r * 0.2, cy + r * 0.65)], tension=0.08)


def icon_menu(ctx, cx, cy, r):
    for dy in (-0.5, 0, 0.5):
        P.rounded_rect(ctx, cx - r * 0.7, cy + dy * r - r * 0.14, r * 1.4, r * 0.28, r * 0.14)


def icon_camera(ctx, cx, cy, r):
    P.rounded_rect(ctx, cx - r * 0.85, cy - r * 0.45, r * 1.7, r * 1.1, r * 0.25)
    P.rounded_rect(ctx, cx - r * 0.35, cy - r * 0.7, r * 0.7, r * 0.35, r * 0.1)


def icon_camera_lens(ctx, cx, cy, r, colour):
    P.flat(ctx, lambda c: P.circle(c, cx, cy + r * 0.08, r * 0.36), colour)
    P.flat(ctx, lambda c: P.circle(c, cx, cy + r * 0.08, r * 0.2), "white")


def icon_arrow_right(ctx, cx, cy, r):
    P.blob(ctx, [(cx - r * 0.75, cy - r * 0.25), (cx + r * 0.05, cy - r * 0.25), (cx + r * 0.05, cy - r * 0.7), (cx + r * 0.85, cy),
                 (cx + r * 0.05, cy + r * 0.7), (cx + r * 0.05, cy + r * 0.25), (cx - r * 0.75, cy + r * 0.25)], tension=0.04)


def icon_lock(ctx, cx, cy, r):
    P.rounded_rect(ctx, cx - r * 0.65, cy - r * 0.1, r * 1.3, r * 0.95, r * 0.2)
    ctx.new_sub_path()
    ctx.arc(cx, cy - r * 0.15, r * 0.45, math.pi, 0)
    ctx.arc_negative(cx, cy - r * 0.15, r * 0.25, 0, math.pi)
    ctx.close_path()


def icon_gift(ctx, cx, cy, r):
    P.rounded_rect(ctx, cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 0.35, r * 0.08)
    P.rounded_rect(ctx, cx - r * 0.62, cy + r * 0.12, r * 1.24, r * 0.7, r * 0.1)
    P.ellipse(ctx, cx - r * 0.3, cy - r * 0.45, r * 0.3, r * 0.18)
    P.ellipse(ctx, cx + r * 0.3, cy - r * 0.45, r * 0.3, r * 0.18)


def icon_more(ctx, cx, cy, r):
    for dx in (-0.55, 0, 0.55):
        P.circle(ctx, cx + dx * r, cy, r * 0.2)


def icon_brush(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 4)
    P.rounded_rect(ctx, -r * 0.14, -r * 0.95, r * 0.28, r * 1.05, r * 0.12)
    P.blob(ctx, [(-r * 0.24, r * 0.15), (r * 0.24, r * 0.15), (r * 0.2, r * 0.6), (0, r * 0.95), (-r * 0.2, r * 0.6)], tension=0.4)
    ctx.restore()


def icon_eraser(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 5)
    P.rounded_rect(ctx, -r * 0.75, -r * 0.38, r * 1.5, r * 0.76, r * 0.2)
    ctx.restore()


def icon_replay(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy + r * 0.05, r * 0.72, math.pi * 0.05, math.pi * 1.55)
    ctx.arc_negative(cx, cy + r * 0.05, r * 0.42, math.pi * 1.55, math.pi * 0.05)
    ctx.close_path()
    P.polygon(ctx, [(cx - r * 0.05, cy - r * 0.95), (cx + r * 0.5, cy - r * 0.5), (cx - r * 0.05, cy - r * 0.08)])


def icon_mail(ctx, cx, cy, r):
    P.rounded_rect(ctx, cx - r * 0.85, cy - r * 0.6, r * 1.7, r * 1.2, r * 0.18)


def icon_picture(ctx, cx, cy, r):
    P.rounded_rect(ctx, cx - r * 0.85, cy - r * 0.65, r * 1.7, r * 1.3, r * 0.18)


def icon_up(ctx, cx, cy, r):
    P.blob(ctx, [(cx - r * 0.25, cy + r * 0.75), (cx - r * 0.25, cy - r * 0.05), (cx - r * 0.7, cy - r * 0.05), (cx, cy - r * 0.85),
                 (cx + r * 0.7, cy - r * 0.05), (cx + r * 0.25, cy - r * 0.05), (cx + r * 0.25, cy + r * 0.75)], tension=0.04)


def icon_down(ctx, cx, cy, r):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, -1)
    icon_up(ctx, 0, 0, r)
    ctx.restore()


def _mail_details(ctx, cx, cy, r, colour):
    ctx.save()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(r * 0.12)
    ctx.move_to(cx - r * 0.72, cy - r * 0.45)
    ctx.line_to(cx, cy + r * 0.1)
    ctx.line_to(cx + r * 0.72, cy - r * 0.45)
    ctx.stroke()
    ctx.restore()


def _picture_details(ctx, cx, cy, r, colour):
    P.flat(ctx, lambda c: P.polygon(c, [(cx - r * 0.65, cy + r * 0.48), (cx - r * 0.2, cy - r * 0.1), (cx + r * 0.1, cy + r * 0.2), (cx + r * 0.35, cy - r * 0.05), (cx + r * 0.65, cy + r * 0.48)]), colour)
    P.flat(ctx, lambda c: P.circle(c, cx + r * 0.38, cy - r * 0.32, r * 0.14), "yellow")


ICONS = {
    "play": icon_play,
    "note": icon_note,
    "star": icon_star,
    "share": icon_share,
    "home": icon_home,
    "close": icon_close,
    "check": icon_check,
    "menu": icon_menu,
    "camera": icon_camera,
    "next": icon_arrow_right,
    "lock": icon_lock,
    "gift": icon_gift,
    "more": icon_more,
    "brush": icon_brush,
    "eraser": icon_eraser,
    "replay": icon_replay,
    "mail": icon_mail,
    "picture": icon_picture,
    "up": icon_up,
    "down": icon_down,
}


def draw_icon(ctx, name, cx, cy, r, colour, fill="white"):
    """The icon in white with a rim in the button's deep colour and a small drop shadow."""
    deep = P.darker(colour, 0.6)

    def shape(c):
        ICONS[name](c, cx, cy, r)

    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.new_path()
    ctx.translate(0, r * 0.08)
    shape(ctx)
    ctx.set_source_rgba(*deep, 0.45)
    ctx.set_line_width(r * 0.16)
    ctx.stroke_preserve()
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.new_path()
    shape(ctx)
    ctx.set_source_rgb(*deep)
    ctx.set_line_width(r * 0.16)
    ctx.stroke_preserve()
    ctx.set_source(P.vertical_gradient(cy - r, cy + r, P.rgb(fill), P.mix(fill, colour, 0.15)))
    ctx.fill()
    ctx.restore()
    if name == "camera":
        icon_camera_lens(ctx, cx, cy, r, deep)
    elif name == "mail":
        _mail_details(ctx, cx, cy, r, deep)
    elif name == "picture":
        _picture_details(ctx, cx, cy, r, P.mix(colour, "green", 0.5))


# ---- buttons -------------------------------------------------------------------------------------


def round_button(icon, colour, size=120, strike=False, icon_scale=0.5):
    """A glossy round button standing on its darker rim, with a white icon; strike draws a no-entry bar."""
    cv = P.Canvas(size, size)
    ctx = cv.ctx
    r = size / 2 - 5
    cx, cy = size / 2, size / 2 - 3
    P.flat(ctx, lambda c: P.circle(c, cx, cy + 6, r - 1), P.darker(colour, 0.35))
    P.candy(ctx, lambda c: P.circle(c, cx, cy, r - 3), colour, lw=4, gloss_alpha=0.6)
    draw_icon(ctx, icon, cx, cy, r * icon_scale, colour)
    if strike:
        ctx.save()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(cx - r * 0.5, cy - r * 0.5)
        ctx.line_to(cx + r * 0.5, cy + r * 0.5)
        ctx.set_source_rgb(*P.darker("red", 0.5))
        ctx.set_line_width(r * 0.26)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*P.rgb("red"))
        ctx.set_line_width(r * 0.15)
        ctx.stroke()
        ctx.restore()
    return cv.image()


def pill_button(label, colour, w=200, h=86, icon=None, font_size=None):
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    rr = (h - 14) / 2
    P.flat(ctx, lambda c: P.rounded_rect(c, 5, 11, w - 10, h - 16, rr), P.darker(colour, 0.35))
    P.candy(ctx, lambda c: P.rounded_rect(c, 5, 5, w - 10, h - 16, rr), colour, lw=4, gloss_alpha=0.6)
    fs = font_size or h * 0.42
    tx = w / 2
    if icon:
        ext = P.text_extents(ctx, label, P.FONT_LABEL, fs, bold=True)
        gap = h * 0.12
        ir = h * 0.2
        total = ir * 2 + gap + ext.width
        ix = w / 2 - total / 2 + ir
        draw_icon(ctx, icon, ix, h / 2 - 4, ir, colour)
        tx = ix + ir + gap + ext.width / 2
    P.outlined_text(ctx, label, tx, h / 2 - 4, P.FONT_LABEL, fs, "white", outline=P.darker(colour, 0.6), lw=3, bold=True, shadow=False)
    return cv.image()


def big_play_button(size=230):
    """The home page's start button: a big green disc with a play triangle, ringed in yellow."""
    cv = P.Canvas(size, size)
    ctx = cv.ctx
    cx, cy = size / 2, size / 2 - 4
    r = size / 2 - 8
    P.flat(ctx, lambda c: P.circle(c, cx, cy + 8, r), P.darker("orange", 0.4))
    P.candy(ctx, lambda c: P.circle(c, cx, cy, r), "yellow", lw=5, outline=P.darker("orange", 0.45))
    P.flat(ctx, lambda c: P.circle(c, cx, cy + 5, r * 0.8), P.darker("green", 0.4))
    P.candy(ctx, lambda c: P.circle(c, cx, cy, r * 0.8), "green", lw=4, gloss_alpha=0.65)
    draw_icon(ctx, "play", cx + r * 0.06, cy, r * 0.48, "green")
    return cv.image()


def carousel_arrow(direction, size=(110, 130), colour="orange"):
    w, h = size
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    cx, cy = w / 2, h / 2

    def shape(c):
        pts = [(w * 0.82, h * 0.12), (w * 0.86, h * 0.88), (w * 0.12, h * 0.5)]
        if direction == "right":
            pts = [(w - x, y) for x, y in pts]
        P.blob(c, pts, tension=0.22)

    ctx.save()
    ctx.translate(0, 6)
    P.flat(ctx, shape, P.darker(colour, 0.35))
    ctx.restore()
    P.candy(ctx, shape, colour, lw=5, gloss_alpha=0.7)
    P.sparkle(ctx, cx + (-8 if direction == "left" else 8), cy - h * 0.12, 8)
    return cv.image()


# ---- panels and ribbons -----------------------------------------------------------------------


def message_panel(w=540, h=400, colour="sky"):
    """The message box: a cream card in a thick candy frame, with a little mascot on top."""
    cv = P.Canvas(w, h + 60)
    ctx = cv.ctx
    top = 60
    P.soft_shadow(ctx, w / 2, top + h - 6, w * 0.48, 18, 0.3)
    P.candy(ctx, lambda c: P.rounded_rect(c, 8, top, w - 16, h - 14, 44), colour, lw=5, gloss_alpha=0.5)
    P.flat(ctx, lambda c: P.rounded_rect(c, 28, top + 22, w - 56, h - 62, 30), P.darker(colour, 0.25))
    ctx.save()
    ctx.new_path()
    P.rounded_rect(ctx, 28, top + 20, w - 56, h - 62, 30)
    ctx.set_source(P.vertical_gradient(top + 20, top + h - 40, (1, 1, 1), (1.0, 0.96, 0.88)))
    ctx.fill()
    ctx.restore()
    # Polka dots in the frame.
    for i in range(9):
        x = 40 + i * (w - 80) / 8
        P.flat(ctx, lambda c, x=x: P.circle(c, x, top + h - 30, 5), "white", 0.55)
    F.tooth_mascot(ctx, w / 2, top + 8, 100)
    for sx, sy, sr in ((w / 2 - 80, top - 20, 10), (w / 2 + 75, top - 5, 13)):
        P.sparkle(ctx, sx, sy, sr, "yellow")
    return cv.image()


def ribbon(text, w=520, h=120, colour="pink", font_size=50):
    """A banner with folded ends carrying a title word."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    band_h = h * 0.62
    y0 = (h - band_h) / 2 - 4
    tail = w * 0.12
    deep = P.darker(colour, 0.3)
    for side in (-1, 1):
        x_out = 4 if side < 0 else w - 4
        x_in = tail * 1.4 if side < 0 else w - tail * 1.4
        pts = [(x_out, y0 + 18), (x_in, y0 + 18), (x_in, y0 + band_h + 18), (x_out, y0 + band_h + 18), (x_out + side * -tail * 0.45, y0 + 18 + band_h / 2)]
        P.candy(ctx, lambda c, pts=pts: P.polygon(c, pts), deep, lw=4, gloss=False)
    P.candy(ctx, lambda c: P.rounded_rect(c, tail, y0, w - 2 * tail, band_h, 18), colour, lw=5, gloss_alpha=0.6)
    P.outlined_text(ctx, text, w / 2, y0 + band_h / 2, P.FONT_LABEL, font_size, "white", outline=P.darker(colour, 0.6), lw=4, bold=True, shadow=False)
    return cv.image()


def glow_mask(size=440):
    """A soft golden halo with rays, laid behind the patient in the middle of the carousel."""
    cv = P.Canvas(size, size)
    ctx = cv.ctx
    c = size / 2
    ctx.save()
    ctx.translate(c, c)
    for i in range(16):
        ctx.rotate(math.pi / 8)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.line_to(c, -c * 0.13)
        ctx.line_to(c, c * 0.13)
        ctx.close_path()
        ctx.set_source(P.radial(0, 0, c, (1, 1, 0.8), (1, 0.95, 0.6), 0.55, 0.0))
        ctx.fill()
    ctx.restore()
    ctx.set_source(P.radial(c, c, c * 0.8, (1, 1, 0.9), (1, 0.9, 0.5), 0.9, 0.0))
    ctx.paint()
    return cv.image()

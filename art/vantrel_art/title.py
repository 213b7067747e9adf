"""The game's name as a playful title, and the logo and loading pictures built around it."""

import math

import cairo

from . import faces as F
from . import paint as P

LETTER_COLOURS = ["red", "orange", "yellow", "green", "sky", "purple", "pink"]

# The plain sky colour the logo fades into at its edges; the loading background uses the same
# colour behind the logo so that the JPEG's rectangle does not show.
LOGO_EDGE = (0.55, 0.83, 1.0)


def title(ctx, text, cx, cy, size, white_rim=None, lw=None, wave=0.06):
    """Letters in turn of the rainbow, each bobbing and tilting a little, ringed white then deep."""
    lw = size * 0.06 if lw is None else lw
    white_rim = size * 0.09 if white_rim is None else white_rim
    ctx.save()
    ctx.select_font_face(P.FONT_TITLE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    advances = [ctx.text_extents(ch).x_advance for ch in text]
    total = sum(advances)
    whole = ctx.text_extents(text)
    x = cx - total / 2
    base = cy - whole.height / 2 - whole.y_bearing
    placed = []
    for i, ch in enumerate(text):
        dy = math.sin(i * 1.3) * size * wave
        rot = math.sin(i * 0.9 + 0.5) * 0.08
        placed.append((ch, x, base + dy, rot))
        x += advances[i]

    def letter_path(ch, lx, ly, rot):
        ext = ctx.text_extents(ch)
        ccx = lx + ext.x_bearing + ext.width / 2
        ccy = ly + ext.y_bearing + ext.height / 2
        ctx.translate(ccx, ccy)
        ctx.rotate(rot)
        ctx.translate(-ccx, -ccy)
        ctx.move_to(lx, ly)
        ctx.text_path(ch)

    # 1. A soft shadow and the white rim around the whole word, so the letters read as one sticker.
    for offset, colour, alpha, width in ((size * 0.06, (0.1, 0.2, 0.45), 0.35, lw + white_rim), (0, (1, 1, 1), 1.0, lw + white_rim)):
        ctx.new_path()
        for ch, lx, ly, rot in placed:
            ctx.save()
            ctx.translate(0, offset)
            letter_path(ch, lx, ly, rot)
            ctx.restore()
        ctx.set_source_rgba(*colour, alpha)
        ctx.set_line_width(width * 2)
        ctx.stroke_preserve()
        ctx.fill()
    # 2. Each letter in its colour with its own deep outline, gradient and gloss.
    for i, (ch, lx, ly, rot) in enumerate(placed):
        colour = P.rgb(LETTER_COLOURS[i % len(LETTER_COLOURS)])
        ctx.save()
        ctx.new_path()
        letter_path(ch, lx, ly, rot)
        path = ctx.copy_path()
        ctx.restore()

        def draw(c, path=path):
            c.append_path(path)

        P.candy(ctx, draw, colour, lw=lw, gloss_alpha=0.6)
    ctx.restore()


def logo(w=480, h=360):
    cv = P.Canvas(w, h, background=LOGO_EDGE)
    ctx = cv.ctx
    # A warm glow in the middle, fading to the plain edge colour well before the edges.
    ctx.set_source(P.radial(w / 2, h * 0.45, h * 0.45, (1.0, 0.98, 0.85), LOGO_EDGE, 1.0, 0.0))
    ctx.paint()
    # Sun rays behind the mascot.
    ctx.save()
    ctx.translate(w / 2, h * 0.36)
    for i in range(12):
        ctx.rotate(math.pi / 6)
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.line_to(h * 0.33, -h * 0.06)
        ctx.line_to(h * 0.33, h * 0.06)
        ctx.close_path()
        ctx.set_source(P.radial(0, 0, h * 0.33, (1, 1, 1), (1, 1, 1), 0.5, 0.0))
        ctx.fill()
    ctx.restore()
    # Bubbles and twinkles around.
    for bx, by, br in ((0.12, 0.2, 14), (0.86, 0.16, 18), (0.9, 0.45, 9), (0.08, 0.5, 10), (0.76, 0.08, 7), (0.22, 0.06, 8)):
        bubble(ctx, bx * w, by * h, br)
    for sx, sy, sr in ((0.27, 0.2, 12), (0.74, 0.3, 15), (0.64, 0.06, 9), (0.36, 0.06, 7)):
        P.sparkle(ctx, sx * w, sy * h, sr, "white")
    F.tooth_mascot(ctx, w / 2, h * 0.34, h * 0.42)
    title(ctx, "Vantrel", w / 2, h * 0.77, h * 0.3)
    return cv.image().convert("RGB")


def bubble(ctx, x, y, r, alpha=0.7):
    ctx.save()
    ctx.new_path()
    P.circle(ctx, x, y, r)
    ctx.set_source(P.radial(x - r * 0.3, y - r * 0.3, r * 1.3, (1, 1, 1), (0.7, 0.9, 1.0), alpha * 0.3, alpha * 0.6))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.set_line_width(max(1.5, r * 0.12))
    ctx.stroke()
    P.flat(ctx, lambda c: P.ellipse(c, x - r * 0.38, y - r * 0.38, r * 0.25, r * 0.16), "white", alpha)
    ctx.restore()


def loading_words(w=300, h=90):
    """The word 'Loading' for the loading screen; the three dots follow it as their own pictures."""
    cv = P.Canvas(w, h)
    P.outlined_text(cv.ctx, "Loading", w / 2, h / 2, P.FONT_LABEL, 54, "white", outline=(0.18, 0.4, 0.78), lw=6, bold=True)
    return cv.image()


def loading_dot(d=28):
    cv = P.Canvas(d, d)
    P.candy(cv.ctx, lambda c: P.circle(c, d / 2, d / 2 - 1, d / 2 - 4), "yellow", lw=3, outline=(0.18, 0.4, 0.78))
    return cv.image()


def loading_view(w=640, h=1136):
    """Full-screen loading background: plain sky in the middle, clouds above and a smiling row below."""
    cv = P.Canvas(w, h, background=LOGO_EDGE)
    ctx = cv.ctx
    ctx.set_source(P.vertical_gradient(0, h * 0.3, (0.36, 0.70, 0.98), LOGO_EDGE))
    ctx.rectangle(0, 0, w, h * 0.3)
    ctx.fill()
    clouds(ctx, w, 0.0, h)
    # Rolling hills at the bottom.
    hills(ctx, w, h)
    for bx, by, br in ((0.1, 0.28, 16), (0.88, 0.25, 22), (0.82, 0.36, 10), (0.16, 0.82, 12), (0.9, 0.78, 14), (0.06, 0.7, 9)):
        bubble(ctx, bx * w, by * h, br)
    for sx, sy, sr in ((0.3, 0.2, 14), (0.7, 0.27, 12), (0.5, 0.12, 10), (0.8, 0.72, 12), (0.2, 0.74, 10)):
        P.sparkle(ctx, sx * w, sy * h, sr)
    return cv.image().convert("RGB")


def clouds(ctx, w, y0, h):
    for cx, cy, s in ((0.18, 0.08, 1.0), (0.72, 0.05, 1.3), (0.95, 0.16, 0.8), (0.42, 0.17, 0.7)):
        cloud(ctx, cx * w, y0 + cy * h, 60 * s)


def cloud(ctx, cx, cy, r):
    def shape(c):
        for dx, dy, rr in ((-1.0, 0.2, 0.6), (-0.4, -0.2, 0.8), (0.4, -0.1, 0.75), (1.0, 0.25, 0.55), (0.0, 0.3, 0.7)):
            P.circle(c, cx + dx * r, cy + dy * r, rr * r)

    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    P.soft_shadow(ctx, cx, cy + r * 0.8, r * 1.5, r * 0.25, 0.12)
    ctx.new_path()
    shape(ctx)
    ctx.set_source_rgb(0.85, 0.93, 1.0)
    ctx.set_line_width(r * 0.16)
    ctx.stroke_preserve()
    ctx.set_source(P.vertical_gradient(cy - r, cy + r, (1, 1, 1), (0.9, 0.95, 1.0)))
    ctx.fill()
    ctx.restore()


def hills(ctx, w, h):
    for base, colour, amp, phase in ((0.86, "mint", 26, 0.0), (0.91, "green", 20, 1.8)):
        y = h * base

        def shape(c, y=y, amp=amp, phase=phase):
            c.new_sub_path()
            c.move_to(-10, h + 10)
            c.line_to(-10, y)
            steps = 32
            for i in range(steps + 1):
                x = -10 + (w + 20) * i / steps
                c.line_to(x, y + amp * math.sin(x / w * math.pi * 2.5 + phase))
            c.line_to(w + 10, h + 10)
            c.close_path()

        P.candy(ctx, shape, colour, lw=4, gloss=False)

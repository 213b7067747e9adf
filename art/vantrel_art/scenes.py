"""Full-screen backgrounds (640 x 1136, so that taller screens are covered) and the home title."""

import math

import cairo

from . import faces as F
from . import paint as P
from . import title as T

W, H = 640, 1136


def sunburst(ctx, cx, cy, r, n=18, colour=(1, 1, 1), alpha=0.22):
    ctx.save()
    ctx.translate(cx, cy)
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        ctx.new_path()
        ctx.move_to(0, 0)
        ctx.arc(0, 0, r, a0, a1)
        ctx.close_path()
        ctx.set_source(P.radial(0, 0, r, colour, colour, alpha, 0.0))
        ctx.fill()
    ctx.restore()


def flower(ctx, x, y, r, colour):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        P.candy(ctx, lambda c, a=a: P.circle(c, x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.48), colour, lw=2, gloss=False, shade=False)
    P.candy(ctx, lambda c: P.circle(c, x, y, r * 0.42), "yellow", lw=2, gloss=False)


def toothbrush(ctx, x, y, length, angle, colour):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    wdt = length * 0.11
    P.candy(ctx, lambda c: P.rounded_rect(c, -wdt / 2, 0, wdt, length, wdt / 2), colour, lw=4)
    # The bristles: three tufts in white and mint.
    for i, col in enumerate(("white", "mint", "white", "mint")):
        P.candy(ctx, lambda c, i=i: P.rounded_rect(c, wdt * 0.5, length * 0.03 + i * wdt * 0.55, wdt * 0.9, wdt * 0.45, wdt * 0.2), col, lw=2.5, gloss=False)
    ctx.restore()


def toothpaste(ctx, x, y, s, angle, colour):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    P.candy(ctx, lambda c: P.blob(c, [(-s * 0.35, -s), (s * 0.35, -s), (s * 0.28, s * 0.55), (s * 0.12, s * 0.75), (-s * 0.12, s * 0.75), (-s * 0.28, s * 0.55)], 0.25), "white", lw=4, outline=(0.3, 0.45, 0.75))
    P.candy(ctx, lambda c: P.rounded_rect(c, -s * 0.36, -s * 1.05, s * 0.72, s * 0.2, s * 0.06), colour, lw=3)
    P.candy(ctx, lambda c: P.rounded_rect(c, -s * 0.13, s * 0.7, s * 0.26, s * 0.25, s * 0.06), colour, lw=3)
    P.candy(ctx, lambda c: P.rounded_rect(c, -s * 0.24, -s * 0.45, s * 0.48, s * 0.5, s * 0.1), colour, lw=2.5, gloss=False)
    P.sparkle(ctx, 0, -s * 0.2, s * 0.12)
    ctx.restore()


def home_bg():
    cv = P.Canvas(W, H)
    ctx = cv.ctx
    ctx.set_source(P.vertical_gradient(0, H * 0.8, (0.30, 0.64, 0.98), (0.68, 0.90, 1.0)))
    ctx.paint()
    sunburst(ctx, W / 2, H * 0.26, H * 0.75, n=20, alpha=0.25)
    T.clouds(ctx, W, H * 0.0, H)
    for bx, by, br in ((0.08, 0.42, 18), (0.92, 0.4, 24), (0.85, 0.52, 12), (0.14, 0.56, 10), (0.6, 0.6, 9), (0.35, 0.63, 13)):
        T.bubble(ctx, bx * W, by * H, br)
    # Hills, with flowers, a giant toothbrush and a tube of paste standing in the grass.
    toothbrush(ctx, W * 0.1, H * 0.66, 300, -0.25, "pink")
    toothpaste(ctx, W * 0.88, H * 0.74, 90, 0.18, "sky")
    for base, colour, amp, phase in ((0.8, "mint", 30, 0.4), (0.87, "green", 24, 2.2)):
        y = H * base

        def shape(c, y=y, amp=amp, phase=phase):
            c.new_sub_path()
            c.move_to(-10, H + 10)
            c.line_to(-10, y)
            for i in range(41):
                x = -10 + (W + 20) * i / 40
                c.line_to(x, y + amp * math.sin(x / W * math.pi * 2 + phase))
            c.line_to(W + 10, H + 10)
            c.close_path()

        P.candy(ctx, shape, colour, lw=4, gloss=False)
    for fx, fy, fr, col in ((0.07, 0.9, 16, "pink"), (0.22, 0.95, 13, "white"), (0.78, 0.93, 15, "purple"), (0.93, 0.89, 12, "coral"), (0.5, 0.97, 12, "sky"), (0.62, 0.86, 10, "pink"), (0.36, 0.88, 11, "yellow")):
        flower(ctx, fx * W, fy * H, fr, col)
    for sx, sy, sr in ((0.2, 0.3, 14), (0.82, 0.28, 12), (0.5, 0.07, 10), (0.64, 0.5, 9), (0.3, 0.5, 8)):
        P.sparkle(ctx, sx * W, sy * H, sr)
    return cv.image().convert("RGB")


def home_title():
    """The home page's title: the game's name large, with the tooth mascot hopping above it."""
    w, h = 600, 330
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    F.tooth_mascot(ctx, w / 2, 92, 150)
    T.title(ctx, "Vantrel", w / 2, 245, 140)
    for sx, sy, sr in ((w * 0.2, 60, 14), (w * 0.8, 40, 18), (w * 0.72, 130, 10), (w * 0.3, 140, 9)):
        P.sparkle(ctx, sx, sy, sr, "yellow")
    return cv.image()


def select_bg():
    """Patient selection: a cheerful waiting room with a striped wall, a window and a soft floor."""
    cv = P.Canvas(W, H)
    ctx = cv.ctx
    # Wall: lilac with wide soft stripes and polka dots.
    ctx.set_source(P.vertical_gradient(0, H * 0.72, (0.80, 0.70, 1.0), (0.93, 0.86, 1.0)))
    ctx.paint()
    for i in range(9):
        ctx.rectangle(i * 80, 0, 40, H * 0.72)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()
    for row in range(12):
        for col in range(9):
            x = col * 80 + (40 if row % 2 else 0) + 20
            y = 40 + row * 70
            if y < H * 0.7:
                P.flat(ctx, lambda c, x=x, y=y: P.circle(c, x, y, 6), "white", 0.35)
    # A round window with sky and a cloud, top centre.
    wx, wy, wr = W / 2, H * 0.14, 105
    P.candy(ctx, lambda c: P.circle(c, wx, wy, wr + 16), "yellow", lw=5, outline=P.darker("orange", 0.45))
    ctx.save()
    ctx.new_path()
    P.circle(ctx, wx, wy, wr)
    ctx.clip()
    ctx.set_source(P.vertical_gradient(wy - wr, wy + wr, (0.35, 0.7, 1.0), (0.7, 0.92, 1.0)))
    ctx.paint()
    P.flat(ctx, lambda c: P.circle(c, wx + 45, wy - 40, 30), (1.0, 0.9, 0.35))
    T.cloud(ctx, wx - 30, wy + 25, 32)
    ctx.restore()
    ctx.save()
    ctx.set_source_rgb(*P.darker("orange", 0.45))
    ctx.set_line_width(10)
    ctx.move_to(wx - wr, wy)
    ctx.line_to(wx + wr, wy)
    ctx.move_to(wx, wy - wr)
    ctx.line_to(wx, wy + wr)
    ctx.stroke()
    ctx.restore()
    # Picture frames on the wall: a tooth and a star.
    frame(ctx, W * 0.14, H * 0.2, 70, "mint", lambda c, x, y, s: F.tooth_mascot(c, x, y, s * 0.8))
    frame(ctx, W * 0.86, H * 0.2, 70, "pink", lambda c, x, y, s: P.candy(c, lambda cc: P.blob(cc, P.star_points(x, y + 3, s * 0.45, s * 0.22), 0.2), "yellow", lw=3))
    # Floor: warm boards with a round rug.
    fy = H * 0.72
    ctx.rectangle(0, fy, W, H - fy)
    ctx.set_source(P.vertical_gradient(fy, H, (1.0, 0.80, 0.55), (0.95, 0.66, 0.42)))
    ctx.fill()
    ctx.set_source_rgba(*P.darker("orange", 0.3), 0.35)
    ctx.set_line_width(3)
    for i in range(1, 6):
        y = fy + i * (H - fy) / 6
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    ctx.stroke()
    P.candy(ctx, lambda c: P.rounded_rect(c, -20, fy - 14, W + 40, 24, 10), "purple", lw=3, gloss=False)
    P.candy(ctx, lambda c: P.ellipse(c, W / 2, H * 0.86, W * 0.44, 70), "teal", lw=5, gloss=False)
    P.flat(ctx, lambda c: P.ellipse(c, W / 2, H * 0.86, W * 0.34, 50), P.lighter("teal", 0.3))
    P.flat(ctx, lambda c: P.ellipse(c, W / 2, H * 0.86, W * 0.22, 30), P.lighter("teal", 0.55))
    return cv.image().convert("RGB")


def frame(ctx, x, y, s, colour, draw):
    P.candy(ctx, lambda c: P.rounded_rect(c, x - s / 2, y - s / 2, s, s, 14), colour, lw=4)
    P.flat(ctx, lambda c: P.rounded_rect(c, x - s / 2 + 9, y - s / 2 + 9, s - 18, s - 18, 8), (1, 1, 1))
    draw(ctx, x, y, s * 0.7)


def curtain(ctx, x0, x1, top, bottom, colour):
    """A gathered curtain between x0 and x1, with rounded folds and a tie-back."""
    n = 4
    width = (x1 - x0) / n
    for i in range(n):
        xa = x0 + i * width
        P.candy(ctx, lambda c, xa=xa: P.rounded_rect(c, xa, top - 20, width + 6, bottom - top + 20, width / 2), colour, lw=4, gloss_alpha=0.45)
    P.candy(ctx, lambda c: P.rounded_rect(c, x0 - 4, top + (bottom - top) * 0.55, x1 - x0 + 8, 22, 11), "yellow", lw=4, outline=P.darker("orange", 0.45))


def game_bg():
    """The treatment room: a tiled mint wall, curtains either side and a warm floor."""
    cv = P.Canvas(W, H)
    ctx = cv.ctx
    ctx.set_source(P.vertical_gradient(0, H * 0.75, (0.55, 0.88, 0.82), (0.82, 0.97, 0.92)))
    ctx.paint()
    for row in range(16):
        for col in range(8):
            x, y = col * 80 + 6, row * 80 + 6
            if y < H * 0.75:
                P.flat(ctx, lambda c, x=x, y=y: P.rounded_rect(c, x, y, 68, 68, 16), "white", 0.22)
    sunburst(ctx, W / 2, H * 0.42, H * 0.55, n=16, alpha=0.25)
    curtain(ctx, -10, 120, 0, H * 0.75, "pink")
    curtain(ctx, W - 120, W + 10, 0, H * 0.75, "pink")
    P.candy(ctx, lambda c: P.rounded_rect(c, -20, -20, W + 40, 56, 20), "purple", lw=4, gloss_alpha=0.5)
    for i in range(8):
        x = 40 + i * 80
        P.flat(ctx, lambda c, x=x: P.circle(c, x, 18, 7), "yellow", 0.9)
    fy = H * 0.75
    ctx.rectangle(0, fy, W, H - fy)
    ctx.set_source(P.vertical_gradient(fy, H, (1.0, 0.80, 0.55), (0.95, 0.66, 0.42)))
    ctx.fill()
    ctx.set_source_rgba(*P.darker("orange", 0.3), 0.35)
    ctx.set_line_width(3)
    for i in range(1, 6):
        y = fy + i * (H - fy) / 6
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    ctx.stroke()
    P.candy(ctx, lambda c: P.rounded_rect(c, -20, fy - 14, W + 40, 24, 10), "teal", lw=3, gloss=False)
    for sx, sy, sr in ((0.3, 0.12, 12), (0.7, 0.16, 10), (0.5, 0.3, 8)):
        P.sparkle(ctx, sx * W, sy * H, sr)
    return cv.image().convert("RGB")


def title_word():
    cv = P.Canvas(560, 190)
    T.title(cv.ctx, "Vantrel", 280, 95, 140)
    return cv.image()


def mascot():
    cv = P.Canvas(170, 180)
    F.tooth_mascot(cv.ctx, 85, 88, 150)
    return cv.image()


def start_shine(size=260):
    cv = P.Canvas(size, size)
    ctx = cv.ctx
    c = size / 2
    g = cairo.RadialGradient(c, c, c * 0.55, c, c, c)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.0)
    g.add_color_stop_rgba(0.35, 1, 0.95, 0.6, 0.9)
    g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0.0)
    ctx.set_source(g)
    ctx.paint()
    for i in range(8):
        a = i * math.pi / 4
        P.sparkle(ctx, c + math.cos(a) * c * 0.82, c + math.sin(a) * c * 0.82, 12 if i % 2 else 8)
    return cv.image()

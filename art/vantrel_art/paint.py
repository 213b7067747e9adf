"""Drawing helpers shared by every picture: canvases, colours, outlined candy shapes, text.

Everything is drawn with cairo into ARGB surfaces and handed on as PIL images, so that the
packer and the JPEG writer never see cairo. The house look lives here: a shape is filled with a
soft vertical gradient, gets a glossy highlight, and is ringed by a thick outline in a darker
shade of its own colour (never black).
"""

import math

import cairo
from PIL import Image

# The palette: saturated, cheerful colours. Shapes take one of these as their base colour.
PALETTE = {
    "red": (0.95, 0.30, 0.33),
    "coral": (1.00, 0.48, 0.42),
    "orange": (1.00, 0.62, 0.20),
    "yellow": (1.00, 0.84, 0.25),
    "lime": (0.62, 0.86, 0.25),
    "green": (0.30, 0.78, 0.42),
    "mint": (0.40, 0.88, 0.74),
    "teal": (0.18, 0.72, 0.78),
    "sky": (0.38, 0.74, 1.00),
    "blue": (0.25, 0.52, 0.95),
    "purple": (0.60, 0.42, 0.92),
    "lilac": (0.78, 0.62, 0.98),
    "pink": (1.00, 0.52, 0.72),
    "rose": (1.00, 0.70, 0.80),
    "cream": (1.00, 0.96, 0.86),
    "white": (1.00, 1.00, 1.00),
    "brown": (0.62, 0.40, 0.24),
    "tongue": (1.00, 0.50, 0.56),
    "mouth": (0.55, 0.10, 0.20),
}

FONT_TITLE = "Leckerli One"
FONT_LABEL = "Quicksand"


def rgb(name_or_tuple):
    if isinstance(name_or_tuple, str):
        return PALETTE[name_or_tuple]
    return name_or_tuple


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.45):
    # Darken towards a deep version of the same hue rather than grey, so outlines stay colourful.
    c = rgb(c)
    deep = tuple(v * 0.35 for v in c)
    return mix(c, deep, min(1.0, t * 1.6))


def outline_of(c):
    return darker(c, 0.5)


class Canvas:
    """A transparent cairo surface of w x h pixels with a context ready to draw on."""

    def __init__(self, w, h, background=None):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        if background is not None:
            self.ctx.set_source_rgb(*rgb(background))
            self.ctx.paint()

    def image(self):
        """The picture as a PIL RGBA image (cairo keeps premultiplied BGRA)."""
        self.surface.flush()
        data = bytes(self.surface.get_data())
        im = Image.frombuffer("RGBA", (self.w, self.h), data, "raw", "BGRa", self.surface.get_stride(), 1)
        return im.copy()


# ---- paths -------------------------------------------------------------------------------------


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ellipse(ctx, cx, cy, r, r)


def blob(ctx, points, tension=0.5):
    """A closed smooth curve through the points (Catmull-Rom turned into Bezier segments)."""
    n = len(points)
    ctx.new_sub_path()
    ctx.move_to(*points[0])
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polygon(ctx, pts):
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


# ---- filling -----------------------------------------------------------------------------------


def vertical_gradient(y0, y1, top, bottom, mid=None):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *rgb(top))
    if mid is not None:
        g.add_color_stop_rgb(0.5, *rgb(mid))
    g.add_color_stop_rgb(1, *rgb(bottom))
    return g


def radial(cx, cy, r, inner, outer, inner_alpha=1.0, outer_alpha=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb(inner), inner_alpha)
    g.add_color_stop_rgba(1, *rgb(outer), outer_alpha)
    return g


def candy(ctx, path, base, lw=6, outline=None, gloss=True, shade=True, gloss_alpha=0.45):
    """Fills the path drawn by path(ctx) in the house look: outline, gradient, gloss highlight."""
    base = rgb(base)
    outline = outline_of(base) if outline is None else rgb(outline)
    ctx.save()
    ctx.new_path()
    path(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    # 1. The outline: a stroke twice as wide as wanted, half of which the fill then covers.
    if lw > 0:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(lw * 2)
        ctx.stroke_preserve()
    # 2. The body: light at the top, the base colour in the middle, a touch darker at the bottom.
    ctx.set_source(vertical_gradient(y0, y1, lighter(base, 0.38), darker(base, 0.12) if shade else base, base))
    ctx.fill_preserve()
    ctx.clip()
    # 3. A soft shadow along the lower edge and a glossy highlight near the top.
    if shade:
        h = y1 - y0
        w = x1 - x0
        ctx.set_source_rgba(*darker(base, 0.35), 0.22)
        ellipse(ctx, (x0 + x1) / 2, y1 + h * 0.25, w * 0.75, h * 0.45)
        ctx.fill()
    if gloss:
        w, h = x1 - x0, y1 - y0
        g = cairo.LinearGradient(0, y0, 0, y0 + h * 0.45)
        g.add_color_stop_rgba(0, 1, 1, 1, gloss_alpha)
        g.add_color_stop_rgba(1, 1, 1, 1, 0.0)
        ctx.set_source(g)
        ellipse(ctx, x0 + w * 0.45, y0 + h * 0.2, w * 0.4, h * 0.2)
        ctx.fill()
    ctx.restore()


def flat(ctx, path, colour, alpha=1.0, lw=0, outline=None):
    ctx.save()
    ctx.new_path()
    path(ctx)
    if lw > 0:
        ctx.set_source_rgb(*rgb(outline or outline_of(colour)))
        ctx.set_line_width(lw * 2)
        ctx.stroke_preserve()
    ctx.set_source_rgba(*rgb(colour), alpha)
    ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, r, colour="white", alpha=0.95):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        rr = r if i % 2 == 0 else r * 0.28
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    ctx.save()
    ctx.new_path()
    blob(ctx, pts, tension=0.15)
    ctx.set_source_rgba(*rgb(colour), alpha)
    ctx.fill()
    ctx.restore()


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.25):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.1, 0.1, 0.3, alpha)
    g.add_color_stop_rgba(1, 0.1, 0.1, 0.3, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


# ---- text --------------------------------------------------------------------------------------


def text_extents(ctx, text, font, size, bold=False):
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(text)


def outlined_text(ctx, text, cx, cy, font, size, fill, outline=None, lw=6, bold=False, gradient=True, shadow=True):
    """Text centred on (cx, cy) with a thick rounded outline, a gradient fill and a drop shadow."""
    ext = text_extents(ctx, text, font, size, bold)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    fill = rgb(fill)
    outline = outline_of(fill) if outline is None else rgb(outline)
    ctx.save()
    if shadow:
        ctx.new_path()
        ctx.move_to(x, y + lw * 0.9)
        ctx.text_path(text)
        ctx.set_source_rgba(*darker(outline, 0.4), 0.45)
        ctx.set_line_width(lw * 2)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(lw * 2)
    ctx.stroke_preserve()
    if gradient:
        ctx.set_source(vertical_gradient(y + ext.y_bearing, y + ext.y_bearing + ext.height, lighter(fill, 0.45), fill))
    else:
        ctx.set_source_rgb(*fill)
    ctx.fill()
    ctx.restore()
    return ext

"""Pictures of the in-game overlays: the menu frame, level complete, drawing, snapshot and extras."""

import math

import cairo

from . import faces as F
from . import paint as P
from . import scenes
from . import title as T
from . import ui as U


def menu_frame_frames():
    size = 96
    return {
        "menu_btn_menu.png": U.round_button("menu", "orange", size=size),
        "menu_btn_close.png": U.round_button("close", "red", size=size),
        "menu_btn_home.png": U.round_button("home", "sky", size=size),
        "menu_btn_sound_on.png": U.round_button("note", "purple", size=size),
        "menu_btn_sound_off.png": U.round_button("note", (0.62, 0.6, 0.78), size=size, strike=True),
        "menu_btn_camera.png": U.round_button("camera", "teal", size=size),
        "menu_btn_next.png": U.round_button("next", "green", size=size),
    }


def card(w=520, h=440, colour="yellow"):
    """The level-complete card: a sunny panel with the mascot cheering at the bottom corner."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    P.soft_shadow(ctx, w / 2, h - 10, w * 0.46, 16, 0.3)
    P.candy(ctx, lambda c: P.rounded_rect(c, 8, 8, w - 16, h - 20, 48), colour, lw=5, outline=P.darker("orange", 0.45), gloss_alpha=0.5)
    P.flat(ctx, lambda c: P.rounded_rect(c, 30, 30, w - 60, h - 64, 34), (1.0, 0.98, 0.9))
    for i in range(10):
        x = 48 + i * (w - 96) / 9
        P.flat(ctx, lambda c, x=x: P.circle(c, x, h - 22, 5), "white", 0.7)
    # The upper half stays free for the title and the words; stars flank the cheering mascot below, clear
    # of the two round buttons the layout puts along the bottom edge.
    for sx, sy, big in ((0.22, 0.62, 40), (0.78, 0.62, 40)):
        P.candy(ctx, lambda c, sx=sx, sy=sy, big=big: P.blob(c, P.star_points(w * sx, h * sy, big, big * 0.48), 0.2), "yellow", lw=4, outline=P.darker("orange", 0.45), gloss_alpha=0.8)
    F.tooth_mascot(ctx, w * 0.5, h * 0.64, 120, mood="happy")
    return cv.image()


def rays(size=560):
    """The turning shadow behind the card: soft golden rays."""
    cv = P.Canvas(size, size)
    scenes.sunburst(cv.ctx, size / 2, size / 2, size / 2, n=14, colour=(1, 0.92, 0.5), alpha=0.8)
    return cv.image()


def words(text, w=420, h=90, colour="pink", size=52):
    cv = P.Canvas(w, h)
    P.outlined_text(cv.ctx, text, w / 2, h / 2, P.FONT_LABEL, size, "white", outline=P.darker(colour, 0.5), lw=5, bold=True)
    return cv.image()


def level_complete_frames():
    return {
        "pass_card.png": card(),
        "pass_title.png": U.ribbon("Well done!", w=500, colour="pink", font_size=50),
        "pass_words.png": words("All better!", colour="purple", size=44),
        "pass_shadow.png": rays(),
        "pass_btn_reset.png": U.round_button("replay", "green", size=120),
        "pass_btn_photograph.png": U.round_button("camera", "sky", size=120),
    }


def toggle(icon, colour, on):
    """A drawing-tool toggle: bright and raised when chosen, pale when not."""
    return U.round_button(icon, colour if on else P.mix(colour, (0.85, 0.85, 0.9), 0.65), size=100)


def draw_panel(w=130, h=430, colour="lilac"):
    """The upright panel that carries the drawing tools."""
    cv = P.Canvas(w, h)
    P.candy(cv.ctx, lambda c: P.rounded_rect(c, 6, 6, w - 12, h - 12, 50), colour, lw=5, gloss_alpha=0.5)
    P.flat(cv.ctx, lambda c: P.rounded_rect(c, 20, 20, w - 40, h - 40, 38), P.lighter(colour, 0.5))
    return cv.image()


def photo_frame(w=384, h=620):
    """The snapshot's frame: a polaroid-like card with a candy border and a twinkle.

    The game stretches the frame by 1066 / 960 upright; its window (w - 68) x (h - 150) then has the
    screen's shape, so the photo fills it without being squashed."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    P.soft_shadow(ctx, w / 2, h - 10, w * 0.46, 16, 0.3)
    P.candy(ctx, lambda c: P.rounded_rect(c, 8, 8, w - 16, h - 20, 30), "white", lw=5, outline=P.darker("sky", 0.5), gloss=False)
    ctx.save()
    ctx.new_path()
    P.rounded_rect(ctx, 34, 34, w - 68, h - 150, 16)
    # The window is cut clear, so the photo below shows through.
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.new_path()
    P.rounded_rect(ctx, 34, 34, w - 68, h - 150, 16)
    ctx.set_source_rgb(*P.darker("sky", 0.5))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.restore()
    for k, col in enumerate(("red", "orange", "yellow", "green", "sky", "purple")):
        P.candy(ctx, lambda c, k=k: P.circle(c, w / 2 - 125 + k * 50, h - 62, 14), col, lw=3)
    return cv.image()


def drawing_and_snapshot_frames():
    return {
        "draw_brush_on.png": toggle("brush", "pink", True),
        "draw_brush_off.png": toggle("brush", "pink", False),
        "draw_eraser_on.png": toggle("eraser", "sky", True),
        "draw_eraser_off.png": toggle("eraser", "sky", False),
        "draw_tongue_up.png": U.round_button("up", "coral", size=100),
        "draw_tongue_down.png": U.round_button("down", "coral", size=100),
        "draw_btn_back.png": U.round_button("close", "orange", size=100),
        "draw_menu_bg.png": draw_menu_burst(),
        "draw_panel.png": draw_panel(),
        "snap_frame.png": photo_frame(),
        "snap_btn_close.png": U.round_button("close", "red", size=100),
        "snap_btn_email.png": U.round_button("mail", "sky", size=110),
        "snap_btn_photo.png": U.round_button("picture", "green", size=110),
    }


def ad_frames():
    return {
        "ad_btn_more.png": U.round_button("more", "pink", size=96),
        "ad_gift.png": gift(),
    }


def gift(s=110):
    cv = P.Canvas(s, s)
    ctx = cv.ctx
    P.candy(ctx, lambda c: P.rounded_rect(c, 16, 46, s - 32, s - 56, 12), "red", lw=4)
    P.candy(ctx, lambda c: P.rounded_rect(c, 10, 34, s - 20, 22, 8), "red", lw=4)
    P.candy(ctx, lambda c: P.rounded_rect(c, s / 2 - 9, 34, 18, s - 44, 4), "yellow", lw=3, gloss=False)
    for side in (-1, 1):
        P.candy(ctx, lambda c, side=side: P.blob(c, [(s / 2, 34), (s / 2 + side * 30, 10), (s / 2 + side * 34, 30)], 0.4), "yellow", lw=3)
    P.sparkle(ctx, s - 18, 18, 10, "yellow")
    return cv.image()


def draw_menu_burst(size=170):
    """Behind the drawing button: a rainbow ring of rounded petals; it turns half a circle at a time,
    so it is drawn with a symmetry of two."""
    cv = P.Canvas(size, size)
    ctx = cv.ctx
    c = size / 2
    colours = ["red", "orange", "yellow", "green", "sky", "purple"]
    for i in range(12):
        a = i * math.pi / 6
        P.candy(ctx, lambda cc, a=a: P.circle(cc, c + math.cos(a) * c * 0.7, c + math.sin(a) * c * 0.7, c * 0.24), colours[i % 6], lw=3, gloss_alpha=0.6)
    P.flat(ctx, lambda cc: P.circle(cc, c, c, c * 0.62), "white", 0.9)
    return cv.image()


def brush_stamp(d=80):
    """The paint brush's stamp: a mid-grey disc with a soft rim. The board tints it with the paint colour,
    so a stroke comes out in a deeper shade of that colour: the palest colours the brush picks still show on
    the pink tongue, its coating and the cheeks."""
    cv = P.Canvas(d, d)
    ctx = cv.ctx
    g = cairo.RadialGradient(d / 2, d / 2, 0, d / 2, d / 2, d / 2 - 1)
    grey = 0.66
    g.add_color_stop_rgba(0, grey, grey, grey, 1)
    g.add_color_stop_rgba(0.8, grey, grey, grey, 1)
    g.add_color_stop_rgba(1, grey, grey, grey, 0)
    ctx.set_source(g)
    ctx.paint()
    return cv.image()


def eraser_stamp(d=48):
    """The eraser's stamp: a solid round disc."""
    cv = P.Canvas(d, d)
    P.flat(cv.ctx, lambda c: P.circle(c, d / 2, d / 2, d / 2 - 1), "white")
    return cv.image()


def watermark(w=220, h=150):
    """The game's mark for the corner of a saved photo: mascot and title on a soft white badge."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    P.flat(ctx, lambda c: P.rounded_rect(c, 4, 4, w - 8, h - 8, 30), "white", 0.75)
    F.tooth_mascot(ctx, w / 2, 52, 72)
    T.title(ctx, "Vantrel", w / 2, h - 36, 50)
    return cv.image()


def dark_mask(w=640, h=1136):
    """The darkening laid over the inside of the mouth; a soft vignette, darkest at the edges."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    ctx.set_source(P.radial(w / 2, h / 2, h * 0.6, (0.05, 0.04, 0.15), (0.03, 0.02, 0.1), 0.72, 0.88))
    ctx.paint()
    return cv.image()

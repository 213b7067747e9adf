"""The doctor's tools, drawn upright with the working end at the top, as toy-like candy objects."""

import math

import cairo

from . import paint as P
from . import ui as U


def _canvas(w, h):
    cv = P.Canvas(w, h)
    cv.ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    return cv, cv.ctx


def _label(ctx, cx, cy, w, h, colour, mark="cross"):
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - w / 2, cy - h / 2, w, h, 10), "white", lw=3, outline=P.darker(colour, 0.5), gloss=False)
    if mark == "cross":
        s = min(w, h) * 0.3
        P.flat(ctx, lambda c: P.rounded_rect(c, cx - s / 3, cy - s, s * 2 / 3, s * 2, 3), colour)
        P.flat(ctx, lambda c: P.rounded_rect(c, cx - s, cy - s / 3, s * 2, s * 2 / 3, 3), colour)
    elif mark == "drop":
        s = min(w, h) * 0.32
        P.flat(ctx, lambda c: P.blob(c, [(cx, cy - s * 1.2), (cx + s * 0.8, cy + s * 0.3), (cx, cy + s), (cx - s * 0.8, cy + s * 0.3)], 0.45), colour)
    elif mark == "star":
        P.flat(ctx, lambda c: P.blob(c, P.star_points(cx, cy, min(w, h) * 0.32, min(w, h) * 0.15), 0.2), colour)


def bottle(colour, cap="white", mark="cross", w=120, h=180):
    """A round medicine bottle with a screw cap."""
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.soft_shadow(ctx, cx, h - 10, w * 0.4, 8)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 24, 30, 48, 30, 8), P.darker(colour, 0.1), lw=4)
    P.candy(ctx, lambda c: P.rounded_rect(c, 12, 52, w - 24, h - 66, 30), colour, lw=5, gloss_alpha=0.7)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 28, 10, 56, 30, 10), cap, lw=4, outline=P.darker(colour, 0.5))
    _label(ctx, cx, h * 0.62, w - 50, 50, colour, mark)
    return cv.image()


def spray_bottle(colour, mark="cross", mist=False, w=160, h=190):
    """A pump spray: bottle, trigger head and nozzle pointing up-left."""
    cv, ctx = _canvas(w, h)
    cx = w / 2 + 16
    P.soft_shadow(ctx, cx, h - 10, w * 0.36, 8)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 40, 70, 80, h - 84, 26), colour, lw=5, gloss_alpha=0.7)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 18, 50, 36, 28, 6), "white", lw=4, outline=P.darker(colour, 0.5))
    P.candy(ctx, lambda c: P.blob(c, [(cx - 26, 22), (cx + 24, 14), (cx + 30, 48), (cx - 20, 56), (cx - 44, 40)], 0.35), P.darker(colour, 0.15), lw=4)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 62, 24, 26, 16, 6), "white", lw=3, outline=P.darker(colour, 0.5), gloss=False)
    _label(ctx, cx, h * 0.66, 56, 50, colour, mark)
    if mist:
        for i, (dx, dy, r) in enumerate(((-76, 22, 7), (-84, 36, 5), (-72, 8, 5), (-90, 18, 4))):
            P.flat(ctx, lambda c, dx=dx, dy=dy, r=r: P.circle(c, cx + dx + 10, dy + 8, r), "white", 0.85, lw=1.5, outline=P.darker("sky", 0.3))
    return cv.image()


def water_sprayer(w=170, h=230):
    """The dental water gun: a chunky handle and a long nozzle with a blue drop at its tip."""
    cv, ctx = _canvas(w, h)
    ctx.save()
    ctx.translate(w / 2 - 6, h / 2 + 14)
    ctx.rotate(-0.35)
    P.candy(ctx, lambda c: P.rounded_rect(c, -9, -92, 18, 70, 8), (0.85, 0.9, 0.98), lw=4, outline=(0.35, 0.45, 0.7))
    P.candy(ctx, lambda c: P.rounded_rect(c, -26, -30, 52, 110, 24), "sky", lw=5, gloss_alpha=0.7)
    P.candy(ctx, lambda c: P.rounded_rect(c, -16, 0, 32, 14, 7), "yellow", lw=3)
    P.candy(ctx, lambda c: P.rounded_rect(c, -16, 24, 32, 14, 7), "yellow", lw=3)
    P.candy(ctx, lambda c: P.blob(c, [(0, -118), (9, -100), (0, -92), (-9, -100)], 0.5), "blue", lw=3)
    ctx.restore()
    return cv.image()


def water_sucker(w=150, h=200):
    """The suction tube: a bent mint tube ending in a round mouthpiece."""
    cv, ctx = _canvas(w, h)
    ctx.save()
    path = lambda c: (c.move_to(40, h - 14), c.curve_to(40, 80, 60, 40, 110, 30))
    for width, colour in ((34, P.darker("mint", 0.5)), (26, "mint")):
        ctx.new_path()
        path(ctx)
        ctx.set_source_rgb(*P.rgb(colour))
        ctx.set_line_width(width)
        ctx.stroke()
    ctx.new_path()
    path(ctx)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(6)
    ctx.translate(-6, 0)
    ctx.stroke()
    ctx.restore()
    P.candy(ctx, lambda c: P.ellipse(c, 116, 28, 22, 16), "teal", lw=4)
    P.flat(ctx, lambda c: P.ellipse(c, 118, 27, 10, 7), P.darker("teal", 0.6))
    P.candy(ctx, lambda c: P.rounded_rect(c, 22, h - 48, 36, 34, 10), "purple", lw=4)
    return cv.image()


def squeeze_bulb(w=130, h=190):
    """The all-purpose sucker: a red rubber bulb with a clear tip."""
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.soft_shadow(ctx, cx, h - 8, w * 0.38, 8)
    P.candy(ctx, lambda c: P.blob(c, [(cx - 10, 40), (cx + 10, 40), (cx + 12, 90), (cx - 12, 90)], 0.1), (0.85, 0.95, 1.0), lw=4, outline=(0.35, 0.5, 0.75))
    P.candy(ctx, lambda c: P.ellipse(c, cx, 18, 8, 16), (0.85, 0.95, 1.0), lw=3, outline=(0.35, 0.5, 0.75))
    P.candy(ctx, lambda c: P.ellipse(c, cx, h - 52, 48, 44), "red", lw=5, gloss_alpha=0.75)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 18, 84, 36, 22, 8), P.darker("red", 0.15), lw=4)
    return cv.image()


def syringe(w=110, h=210):
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 3, 4, 6, 40, 3), (0.8, 0.85, 0.92), lw=2.5, outline=(0.35, 0.4, 0.55), gloss=False)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 28, 40, 56, 110, 12), (0.88, 0.96, 1.0), lw=4, outline=(0.3, 0.45, 0.72), gloss_alpha=0.8)
    P.flat(ctx, lambda c: P.rounded_rect(c, cx - 22, 80, 44, 64, 8), "lime", 0.85)
    ctx.save()
    ctx.set_source_rgb(0.3, 0.45, 0.72)
    ctx.set_line_width(3)
    for i in range(5):
        y = 56 + i * 18
        ctx.move_to(cx + 8, y)
        ctx.line_to(cx + 22, y)
    ctx.stroke()
    ctx.restore()
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 44, 148, 88, 14, 7), "sky", lw=4)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 9, 160, 18, 26, 4), "sky", lw=3, gloss=False)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 30, 184, 60, 18, 9), "blue", lw=4)
    return cv.image()


def dropper(w=90, h=200):
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.candy(ctx, lambda c: P.blob(c, [(cx - 14, 80), (cx + 14, 80), (cx + 10, 160), (cx, 184), (cx - 10, 160)], 0.25), (0.88, 0.96, 1.0), lw=4, outline=(0.3, 0.45, 0.72), gloss_alpha=0.8)
    P.flat(ctx, lambda c: P.blob(c, [(cx - 9, 130), (cx + 9, 130), (cx + 6, 160), (cx, 176), (cx - 6, 160)], 0.3), "orange", 0.85)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 22, 64, 44, 20, 8), "purple", lw=4)
    P.candy(ctx, lambda c: P.ellipse(c, cx, 36, 26, 34), "pink", lw=4, gloss_alpha=0.7)
    return cv.image()


def ointment_tube(colour="orange", w=110, h=200):
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 12, 8, 24, 30, 6), "white", lw=4, outline=P.darker(colour, 0.5))
    P.candy(ctx, lambda c: P.blob(c, [(cx - 20, 36), (cx + 20, 36), (cx + 38, 70), (cx + 40, h - 26), (cx - 40, h - 26), (cx - 38, 70)], 0.15), "white", lw=5, outline=P.darker(colour, 0.5), gloss_alpha=0.8)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 42, h - 30, 84, 18, 5), colour, lw=4, gloss=False)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 34, 86, 68, 62, 12), colour, lw=3, gloss=False)
    P.flat(ctx, lambda c: P.blob(c, P.star_points(cx, 117, 22, 10), 0.2), "white")
    return cv.image()


def cream_pot(colour="pink", w=140, h=130):
    """The ulcer medicine: a little round pot of soothing cream."""
    cv, ctx = _canvas(w, h)
    cx = w / 2
    P.soft_shadow(ctx, cx, h - 8, w * 0.42, 8)
    P.candy(ctx, lambda c: P.rounded_rect(c, 14, 50, w - 28, h - 62, 22), colour, lw=5, gloss_alpha=0.6)
    P.candy(ctx, lambda c: P.ellipse(c, cx, 50, w / 2 - 14, 20), "white", lw=4, outline=P.darker(colour, 0.5), gloss=False)
    P.candy(ctx, lambda c: P.blob(c, [(cx - 28, 48), (cx - 6, 26), (cx + 6, 12), (cx + 12, 32), (cx + 30, 46)], 0.5), (1, 0.97, 0.92), lw=3, outline=P.darker(colour, 0.4), gloss=False)
    _label(ctx, cx, h - 38, 60, 34, colour, "drop")
    return cv.image()


def laser_pen(w=100, h=210):
    cv, ctx = _canvas(w, h)
    cx = w / 2
    ctx.set_source(P.radial(cx, 22, 30, (1, 0.4, 0.5), (1, 0.4, 0.5), 0.8, 0.0))
    ctx.paint()
    P.candy(ctx, lambda c: P.blob(c, [(cx, 8), (cx + 14, 22), (cx, 36), (cx - 14, 22)], 0.4), (1.0, 0.35, 0.45), lw=3)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 14, 34, 28, 30, 6), (0.8, 0.85, 0.95), lw=4, outline=(0.3, 0.35, 0.55))
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 22, 60, 44, 140, 20), "purple", lw=5, gloss_alpha=0.7)
    P.candy(ctx, lambda c: P.circle(c, cx, 100, 10), "red", lw=3)
    P.candy(ctx, lambda c: P.rounded_rect(c, cx - 22, 150, 44, 14, 4), "yellow", lw=3, gloss=False)
    return cv.image()


def endoscope(colour, w=150, h=210):
    """The endoscope: a camera head on a curly cable with a grip."""
    cv, ctx = _canvas(w, h)
    ctx.save()
    ctx.new_path()
    ctx.move_to(w / 2, h - 60)
    for i in range(1, 40):
        t = i / 39
        ctx.line_to(w / 2 + math.sin(t * math.pi * 3) * 22, h - 60 - t * 110)
    for width, col in ((16, P.darker(colour, 0.5)), (10, P.lighter(colour, 0.2))):
        ctx.set_source_rgb(*P.rgb(col))
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()
    ctx.restore()
    P.candy(ctx, lambda c: P.rounded_rect(c, w / 2 - 20, 8, 40, 46, 16), (0.85, 0.88, 0.95), lw=4, outline=(0.3, 0.35, 0.55))
    P.flat(ctx, lambda c: P.circle(c, w / 2, 24, 11), (0.15, 0.2, 0.35))
    P.flat(ctx, lambda c: P.circle(c, w / 2 - 3, 21, 4), "white")
    P.candy(ctx, lambda c: P.rounded_rect(c, w / 2 - 28, h - 70, 56, 62, 20), colour, lw=5, gloss_alpha=0.7)
    P.candy(ctx, lambda c: P.circle(c, w / 2, h - 40, 9), "yellow", lw=3)
    return cv.image()


def magnifier(w=200, h=200):
    """The magnifier over the throat: a golden rim around clear glass, its short handle at the lower right.

    The game cuts its clear circle (radius 0.48 of the width) around the picture's centre, so the lens is
    centred and the rim covers the circle's edge; inside the rim the glass is clear but for a faint tint
    at its edge and a gleam, so the child sees the throat through it."""
    cv, ctx = _canvas(w, h)
    cx, cy = w / 2, h / 2
    rim_out, rim_in, lw = w * 0.47, w * 0.4, 4
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-math.pi / 4)
    P.candy(ctx, lambda c: P.rounded_rect(c, -12, rim_out - 6, 24, w * 0.64 - rim_out, 11), "orange", lw=lw)
    P.candy(ctx, lambda c: P.rounded_rect(c, -15, rim_out - 4, 30, 12, 5), P.darker("orange", 0.2), lw=3, gloss=False)
    ctx.restore()
    glass = cairo.RadialGradient(cx, cy, 0, cx, cy, rim_in)
    glass.add_color_stop_rgba(0.0, 0.6, 0.85, 1.0, 0.0)
    glass.add_color_stop_rgba(0.7, 0.6, 0.85, 1.0, 0.0)
    glass.add_color_stop_rgba(1.0, 0.6, 0.85, 1.0, 0.3)
    ctx.save()
    ctx.new_path()
    P.circle(ctx, cx, cy, rim_in)
    ctx.set_source(glass)
    ctx.fill()
    ctx.restore()

    def ring(c):
        c.new_sub_path()
        c.arc(cx, cy, rim_out, 0, 2 * math.pi)
        c.new_sub_path()
        c.arc_negative(cx, cy, rim_in, 2 * math.pi, 0)

    P.candy(ctx, ring, "yellow", lw=lw, outline=P.darker("orange", 0.45), gloss_alpha=0.6)
    # The gleam on the glass, well away from the middle of the view.
    ctx.save()
    ctx.new_path()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(7)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.arc(cx, cy, rim_in - 12, math.pi * 1.08, math.pi * 1.38)
    ctx.stroke()
    ctx.restore()
    P.sparkle(ctx, cx + rim_in * 0.62, cy + rim_in * 0.62, 8)
    return cv.image()


def lamp(on, w=150, h=150):
    """The examination lamp, dark or shining."""
    cv, ctx = _canvas(w, h)
    cx, cy = w / 2, h / 2 - 6
    if on:
        ctx.set_source(P.radial(cx, cy, w / 2, (1, 1, 0.7), (1, 0.95, 0.5), 0.95, 0.0))
        ctx.paint()
    P.candy(ctx, lambda c: P.circle(c, cx, cy, 46), "sky" if on else (0.55, 0.6, 0.75), lw=5)
    P.candy(ctx, lambda c: P.circle(c, cx, cy, 32), (1.0, 0.95, 0.55) if on else (0.8, 0.82, 0.9), lw=4, outline=P.darker("orange" if on else (0.5, 0.5, 0.6), 0.4), gloss_alpha=0.8)
    if on:
        for i in range(8):
            a = i * math.pi / 4
            ctx.save()
            ctx.set_source_rgb(1, 0.85, 0.3)
            ctx.set_line_width(6)
            ctx.move_to(cx + math.cos(a) * 54, cy + math.sin(a) * 54)
            ctx.line_to(cx + math.cos(a) * 66, cy + math.sin(a) * 66)
            ctx.stroke()
            ctx.restore()
    return cv.image()


def item_frames():
    return {
        "item_water_sprayer.png": water_sprayer(),
        "item_water_sucker.png": water_sucker(),
        "item_coating_lotion.png": bottle("purple", mark="drop"),
        "item_spray_pot.png": spray_bottle("orange", mark="star"),
        "item_universal_sucker.png": squeeze_bulb(),
        "item_lotion.png": bottle("green", cap="yellow", mark="cross"),
        "item_mist_spray.png": spray_bottle("sky", mark="drop", mist=True),
        "item_syringe.png": syringe(),
        "item_ulcer_medicine.png": cream_pot(),
        "item_dropper.png": dropper(),
        "item_ointment.png": ointment_tube(),
        "item_laser.png": laser_pen(),
        "item_disinfectant_spray.png": spray_bottle("teal", mark="cross"),
        "item_endoscope_free.png": endoscope("green"),
        "item_endoscope_pay.png": endoscope("pink"),
        "item_magnifier.png": magnifier(),
    }


def lamp_frames():
    return {"game_light_on.png": lamp(True), "game_light_off.png": lamp(False)}


def tray(w=620, h=170, colour="sky"):
    """The tool tray along the bottom of the game screen."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    P.candy(ctx, lambda c: P.rounded_rect(c, 6, 16, w - 12, h - 24, 40), colour, lw=5, gloss_alpha=0.5)
    P.flat(ctx, lambda c: P.rounded_rect(c, 24, 34, w - 48, h - 62, 28), P.lighter(colour, 0.55))
    for i in range(12):
        x = 44 + i * (w - 88) / 11
        P.flat(ctx, lambda c, x=x: P.circle(c, x, h - 18, 4), "white", 0.6)
    return cv.image()


def tip_bubble(w=240, h=136):
    """A speech bubble for a tool's tip text."""
    cv = P.Canvas(w, h)
    draw_tip_bubble(cv.ctx, w, h)
    return cv.image()


def draw_tip_bubble(ctx, w, h):
    """The tip bubble filling a w x h picture, its tail at the lower left."""
    x0, y0, x1, y1, r = 8, 8, w - 8, h - 32, 34

    def bubble(c):
        c.new_sub_path()
        c.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
        c.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
        # The tail leaves the bottom edge and points down-left at the tool.
        c.line_to(w * 0.45, y1)
        c.curve_to(w * 0.38, y1 + 10, w * 0.28, h - 8, w * 0.22, h - 6)
        c.curve_to(w * 0.27, h - 16, w * 0.3, y1 + 6, w * 0.28, y1)
        c.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
        c.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
        c.close_path()

    P.candy(ctx, bubble, "white", lw=5, outline=P.darker("sky", 0.5), gloss=False)


def pointing_hand(w=124, h=96):
    """The hint's hand in the tips' look (white, outlined in dark sky), its finger pointing left; the
    fingertip touches the middle of the left edge, where the game anchors the hand."""
    cv, ctx = _canvas(w, h)
    out = P.darker("sky", 0.5)
    cy = h / 2
    # The fist, the thumb over it and the curled fingers under the pointing one.
    P.candy(ctx, lambda c: P.rounded_rect(c, 52, cy - 16, 60, 52, 22), "white", lw=4, outline=out, gloss=False)
    for i in range(3):
        y = cy + 2 + i * 11
        P.candy(ctx, lambda c, y=y: P.rounded_rect(c, 40 + i * 3, y, 30, 14, 7), "white", lw=3, outline=out, gloss=False)
    P.candy(ctx, lambda c: P.rounded_rect(c, 6, cy - 10, 70, 20, 10), "white", lw=4, outline=out, gloss=False)
    P.candy(ctx, lambda c: P.blob(c, [(62, cy - 14), (84, cy - 28), (96, cy - 22), (86, cy - 8)], 0.5), "white", lw=3, outline=out, gloss=False)
    # The cuff.
    P.candy(ctx, lambda c: P.rounded_rect(c, 104, cy - 20, 16, 58, 6), "sky", lw=3, outline=out, gloss=False)
    return cv.image()


def complete_badge(s=44):
    """The round green tick a tool wears once all its ailments are cured ("completeTag")."""
    cv = P.Canvas(s, s)
    ctx = cv.ctx
    P.candy(ctx, lambda c: P.circle(c, s / 2, s / 2, s / 2 - 4), "green", lw=3, gloss_alpha=0.6)
    U.draw_icon(ctx, "check", s / 2, s / 2 + 1, s * 0.3, "green")
    return cv.image()


def tip_words(text, w=240, h=136):
    """A tool's tip: the tip bubble with the words inside, two lines at most, dark blue."""
    cv = P.Canvas(w, h)
    ctx = cv.ctx
    draw_tip_bubble(ctx, w, h)
    # The bubble's body, without its outline and tail.
    inner_w, body_top, body_bottom = w - 44, 14, h - 38
    words = text.split()
    lines = [text]
    if P.text_extents(ctx, text, P.FONT_LABEL, 28, bold=True).width > inner_w:
        # Break where the two lines come out most even.
        best = min(range(1, len(words)), key=lambda i: abs(len(" ".join(words[:i])) - len(" ".join(words[i:]))))
        lines = [" ".join(words[:best]), " ".join(words[best:])]
    size = 28
    while size > 14 and (max(P.text_extents(ctx, l, P.FONT_LABEL, size, bold=True).width for l in lines) > inner_w
                         or size * 1.2 * len(lines) > body_bottom - body_top):
        size -= 1
    step = size * 1.2
    top = (body_top + body_bottom) / 2 - step * (len(lines) - 1) / 2
    for n, line in enumerate(lines):
        P.outlined_text(ctx, line, w / 2, top + n * step, P.FONT_LABEL, size, P.darker("sky", 0.55), outline="white",
                        lw=3, bold=True, gradient=False, shadow=False)
    return cv.image()


def tip_frames():
    from . import play
    return {"game_tip_%d.png" % (t["type"] + 1): tip_words(t["tip"]) for t in play.TOOLS}


def game_menu_frames():
    return {
        "game_complete_tag.png": complete_badge(),
        **tip_frames(),
        "game_item_bg.png": tray(),
        "game_tips.png": tip_bubble(),
        "game_hint_hand.png": pointing_hand(),
        "game_arrow_left.png": U.carousel_arrow("left", size=(90, 100), colour="green"),
        "game_arrow_right.png": U.carousel_arrow("right", size=(90, 100), colour="green"),
        "game_btn_draw_menu.png": U.round_button("brush", "pink", size=110),
        "game_btn_camera.png": U.round_button("camera", "sky", size=110),
        **lamp_frames(),
    }

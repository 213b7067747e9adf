"""The patients as parts for the animated figure of play: head, body, eyes, pupils and mouths.

The parts are the portraits' own drawing split up, so the figure in play and the picture in the
carousel are the same character. Each head is cropped to what it covers; `anchors()` gives, for each
patient, where the eyes, the mouth and the neck lie relative to the head frame's centre (x to the
right, y up, in points), which is where the figure's bones put the other parts.
"""

import cairo

from . import faces as F
from . import paint as P
from . import patients as PT


def _crop(image):
    box = image.getbbox()
    return image.crop(box), box


def _render(draw):
    cv = P.Canvas(PT.W, PT.H)
    cv.ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    draw(cv.ctx)
    return cv.image()


def head(index):
    kind, skin, given_line, _, _ = PT.PATIENTS[index]
    line = PT._line(skin, given_line)
    return _crop(_render(lambda ctx: PT.DRAW[kind](ctx, skin, line, "head")))


def body(index):
    _, skin, given_line, _, shirt = PT.PATIENTS[index]
    line = PT._line(skin, given_line)

    def draw(ctx):
        PT._neck(ctx, skin, line)
        PT._body(ctx, shirt)

    return _crop(_render(draw))


# The open mouth's frame is centred this far above the point the portrait draws the mouth at.
MOUTH_DROP = 6


def _part(w, h, draw):
    cv = P.Canvas(w, h)
    draw(cv.ctx, w / 2, h / 2)
    return cv.image()


# The farthest the game moves a pupil from the middle of its eye, in points (x, y): the finger moved
# across the whole visible width, or height.
PUPIL_TRAVEL = (10, 3)
# The figure's eyes are the portraits' eyes drawn a little bigger, with smaller pupils, so that a pupil
# looking that far still lies on the white instead of on the outline or past it.
EYE_SCALE = 1.1
PUPIL_SCALE = 0.85


def shared_parts():
    s = PT.FACE
    e, p = s * EYE_SCALE, s * PUPIL_SCALE
    return {
        "figure_eye_white.png": _part(66, 80, lambda c, x, y: F.eye_white(c, x, y, e)),
        "figure_pupil.png": _part(40, 48, lambda c, x, y: F.pupil(c, x, y, p)),
        "figure_eye_closed.png": _part(66, 44, lambda c, x, y: F.closed_eye(c, x, y - 0.05 * e + 6, e)),
        "figure_mouth_open.png": _part(124, 100, lambda c, x, y: F.open_mouth(c, x, y + MOUTH_DROP, s, w=0.56, h=0.46)),
        "figure_mouth_smile.png": _part(100, 44, lambda c, x, y: F.smile(c, x, y - 4, s, w=0.4)),
    }


def pupil_off_white(parts):
    """How many of the pupil's pixels leave the white fill of its eye at the worst corner of its travel
    (0 when the pupil can look anywhere the game sends it)."""
    white = parts["figure_eye_white.png"].convert("RGBA")
    cover = parts["figure_pupil.png"].getchannel("A")
    (W, H), (w, h) = white.size, cover.size

    def on_fill(x, y):
        if not (0 <= x < W and 0 <= y < H):
            return False
        r, g, b, a = white.getpixel((x, y))
        return a > 250 and r + g + b > 600

    worst = 0
    for dx in (-PUPIL_TRAVEL[0], PUPIL_TRAVEL[0]):
        for dy in (-PUPIL_TRAVEL[1], PUPIL_TRAVEL[1]):
            off = 0
            for y in range(h):
                for x in range(w):
                    # The picture's y grows downwards; the figure's upwards.
                    if cover.getpixel((x, y)) > 128 and not on_fill(round((W - w) / 2 + x + dx),
                                                                      round((H - h) / 2 + y - dy)):
                        off += 1
            worst = max(worst, off)
    return worst


def anchors(index):
    """Where the parts' frame centres go, as offsets from the head frame's centre (x right, y up):
    both eye whites, the pupil relative to its eye white, the mouth frames and the body frame."""
    kind = PT.PATIENTS[index][0]
    _, box = head(index)
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2

    def rel(x, y):
        return (round(x - cx, 1), round(cy - y, 1))

    eye_y = PT.CY + PT.EYE_Y * PT.R
    mouth_y = PT.CY + PT.MOUTH_Y.get(kind, 0.5) * PT.R
    _, body_box = body(index)
    return {
        "eye_left": rel(PT.CX - PT.EYE_SPACING * PT.FACE, eye_y),
        "eye_right": rel(PT.CX + PT.EYE_SPACING * PT.FACE, eye_y),
        "pupil": (0.0, -0.02 * PT.FACE),
        "mouth": rel(PT.CX, mouth_y - MOUTH_DROP),
        "body_centre": rel((body_box[0] + body_box[2]) / 2, (body_box[1] + body_box[3]) / 2),
    }


def figure_frames():
    frames = dict(shared_parts())
    for i in range(len(PT.PATIENTS)):
        frames["figure_%d_head.png" % (i + 1)] = head(i)[0]
        frames["figure_%d_body.png" % (i + 1)] = body(i)[0]
    return frames

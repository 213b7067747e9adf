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


def shared_parts():
    s = PT.FACE
    return {
        "figure_eye_white.png": _part(60, 72, lambda c, x, y: F.eye_white(c, x, y, s)),
        "figure_pupil.png": _part(44, 52, lambda c, x, y: F.pupil(c, x, y, s)),
        "figure_eye_closed.png": _part(60, 40, lambda c, x, y: F.closed_eye(c, x, y - 0.05 * s + 6, s)),
        "figure_mouth_open.png": _part(124, 100, lambda c, x, y: F.open_mouth(c, x, y + MOUTH_DROP, s, w=0.56, h=0.46)),
        "figure_mouth_smile.png": _part(100, 44, lambda c, x, y: F.smile(c, x, y - 4, s, w=0.4)),
    }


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

#!/usr/bin/env python3
"""Writes the animated patient figures, ani/RoleAnimation/RoleAnimation.json: one skeleton per patient,
"role_1" to "role_6", built from the figure parts of the GameAnimation0 sheet and placed with the
part offsets the figure drawing gives (vantrel_art.figures.anchors).

Bones: "figure" (the whole patient, at the head's centre), "body" behind it, "head", the eye whites
"eyeWhiteLeft"/"eyeWhiteRight" (open white or closed eye), the pupils "eyeLeft"/"eyeRight" at the
centre of their whites (the game moves these two to follow the finger, up to figures.PUPIL_TRAVEL; the
build stops if a pupil would leave its white there; z 1 keeps them over the white when the white's
display is swapped and put back) and "mouth" (smile or open).

Movements, the same names in every skeleton:
- "ani_normal_01": smiling, mouth shut, breathing (loops; shown before the lamp is on);
- "ani_normal_02": the mouth opens wide, "aah" (ends: the game then shows the tongue);
- "ani_open_idle": mouth open, breathing (loops; the normal expression during treatment);
- "ani_blink": one blink with the mouth open (ends);
- "ani_react_01": a surprised wobble of the head (ends); "ani_react_02": a happy hop (ends);
- "ani_photo_01" to "ani_photo_03": photo poses, a head tilt, a wink and a bounce (each ends).
Every movement but the two loops ends at the open-mouth rest pose, so the figure can go back to idle.
Run with the Debian Python (python3-cairo, python3-pil), from anywhere.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from vantrel_art import figures  # noqa: E402

ASSETS = os.path.abspath(os.path.join(HERE, "..", "assets"))
SHUT, OPEN = 0, 1  # mouth displays
WHITE, CLOSED = 0, 1  # eye displays


def r3(v):
    return round(v, 3)


def keys(frames, step, pose):
    marks = list(range(0, frames - 1, step)) + [frames - 1]
    out = []
    for f in marks:
        k = {"frame": f}
        k.update({n: r3(v) for n, v in pose(f).items()})
        out.append(k)
    return out


def breathe(frames, body_y):
    """Head bob and body swell over one loop."""
    def head(f):
        return {"y": 3 * (0.5 - 0.5 * math.cos(2 * math.pi * f / frames))}

    def body(f):
        s = 0.5 - 0.5 * math.cos(2 * math.pi * f / frames)
        return {"y": body_y, "scaleX": 1 + 0.015 * s, "scaleY": 1 + 0.025 * s}

    return {"head": keys(frames, 10, head), "body": keys(frames, 10, body)}


def mouth(display):
    return [{"frame": 0, "display": display, "tween": False}]


def eyes_closed_between(start, end):
    """Both eyes shut from `start` to `end` (pupils hidden meanwhile)."""
    white = [{"frame": 0, "display": WHITE, "tween": False}, {"frame": start, "display": CLOSED, "tween": False},
             {"frame": end, "display": WHITE, "tween": False}]
    pupil = [{"frame": 0, "display": 0, "tween": False}, {"frame": start, "display": -1, "tween": False},
             {"frame": end, "display": 0, "tween": False}]
    return {"eyeWhiteLeft": white, "eyeWhiteRight": white, "eyeLeft": pupil, "eyeRight": pupil}


def movement(name, frames, bones, loop=False):
    return {"name": name, "frames": frames, "frameRate": 60, "loop": loop, "bones": bones}


def armature(index):
    a = figures.anchors(index)
    n = index + 1
    body_y = a["body_centre"][1]
    bones = [
        {"name": "figure"},
        {"name": "body", "parent": "figure", "y": body_y, "z": -1, "displays": ["figure_%d_body.png" % n]},
        {"name": "head", "parent": "figure", "displays": ["figure_%d_head.png" % n]},
        {"name": "eyeWhiteLeft", "parent": "head", "x": a["eye_left"][0], "y": a["eye_left"][1], "z": 1,
         "displays": ["figure_eye_white.png", "figure_eye_closed.png"]},
        {"name": "eyeWhiteRight", "parent": "head", "x": a["eye_right"][0], "y": a["eye_right"][1], "z": 1,
         "displays": ["figure_eye_white.png", "figure_eye_closed.png"]},
        {"name": "eyeLeft", "parent": "eyeWhiteLeft", "z": 1, "displays": ["figure_pupil.png"]},
        {"name": "eyeRight", "parent": "eyeWhiteRight", "z": 1, "displays": ["figure_pupil.png"]},
        {"name": "mouth", "parent": "head", "x": a["mouth"][0], "y": a["mouth"][1], "z": 1,
         "displays": ["figure_mouth_smile.png", "figure_mouth_open.png"]},
    ]
    moves = []
    idle = dict(breathe(120, body_y), mouth=mouth(SHUT))
    moves.append(movement("ani_normal_01", 120, idle, loop=True))
    # The mouth springs open: shut, then open from small to a little too big and back.
    opening = {
        "mouth": [
            {"frame": 0, "display": SHUT, "scaleX": 1, "scaleY": 1},
            {"frame": 8, "display": OPEN, "scaleX": 0.6, "scaleY": 0.5},
            {"frame": 20, "scaleX": 1.1, "scaleY": 1.15},
            {"frame": 29, "scaleX": 1, "scaleY": 1},
        ],
        "head": [{"frame": 0, "y": 0}, {"frame": 10, "y": 6}, {"frame": 29, "y": 0}],
    }
    moves.append(movement("ani_normal_02", 30, opening))
    moves.append(movement("ani_open_idle", 120, dict(breathe(120, body_y), mouth=mouth(OPEN)), loop=True))
    blink = dict(eyes_closed_between(4, 14), mouth=mouth(OPEN))
    moves.append(movement("ani_blink", 18, blink))
    wobble = {
        "head": keys(40, 4, lambda f: {"rotation": 8 * math.sin(4 * math.pi * f / 39) * (1 - f / 39)}),
        "mouth": mouth(OPEN),
    }
    moves.append(movement("ani_react_01", 40, wobble))
    hop = {
        "figure": keys(40, 4, lambda f: {"y": 24 * math.sin(math.pi * f / 39)}),
        "mouth": mouth(OPEN),
    }
    hop.update(eyes_closed_between(8, 32))
    hop["mouth"] = mouth(OPEN)
    moves.append(movement("ani_react_02", 40, hop))
    tilt = {
        "head": keys(90, 6, lambda f: {"rotation": -10 * math.sin(math.pi * f / 89)}),
        "mouth": mouth(OPEN),
    }
    moves.append(movement("ani_photo_01", 90, tilt))
    wink = {
        "head": keys(90, 6, lambda f: {"rotation": 8 * math.sin(math.pi * f / 89)}),
        "eyeWhiteRight": [{"frame": 0, "display": WHITE, "tween": False}, {"frame": 20, "display": CLOSED, "tween": False},
                          {"frame": 70, "display": WHITE, "tween": False}],
        "eyeRight": [{"frame": 0, "display": 0, "tween": False}, {"frame": 20, "display": -1, "tween": False},
                     {"frame": 70, "display": 0, "tween": False}],
        "mouth": mouth(OPEN),
    }
    moves.append(movement("ani_photo_02", 90, wink))
    bounce = {
        "figure": keys(90, 5, lambda f: {"y": 14 * abs(math.sin(3 * math.pi * f / 89)),
                                         "scaleX": 1 + 0.03 * math.sin(6 * math.pi * f / 89),
                                         "scaleY": 1 - 0.03 * math.sin(6 * math.pi * f / 89)}),
        "mouth": mouth(OPEN),
    }
    moves.append(movement("ani_photo_03", 90, bounce))
    return {"name": "role_%d" % n, "bones": bones, "movements": moves}


# Animation table rows: per patient n, ids 100 n + 1 ... 100 n + 7, one per expression in the order
# normal, close eye, reaction 1, reaction 2, photo 1, photo 2, photo 3.
EXPRESSIONS = ["ani_open_idle", "ani_blink", "ani_react_01", "ani_react_02", "ani_photo_01", "ani_photo_02",
               "ani_photo_03"]


# Prints the animation table rows of the figures as well, for data/ani.json.
def main():
    off = figures.pupil_off_white(figures.shared_parts())
    if off:
        sys.exit("make_patient_animations: %d pixels of a pupil leave its eye white at %s points of travel" %
                 (off, figures.PUPIL_TRAVEL))
    path = os.path.join(ASSETS, "ani", "RoleAnimation", "RoleAnimation.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    document = {"format": "vantrel-skeleton", "version": 1, "armatures": [armature(i) for i in range(6)]}
    with open(path, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, separators=(",", ": "))
        out.write("\n")
    print("wrote ani/RoleAnimation/RoleAnimation.json")
    for n in range(1, 7):
        for k, name in enumerate(EXPRESSIONS, 1):
            print('  {"AniID": %d, "Name": "patient %d %s", "AniFilePath": "ani/RoleAnimation/RoleAnimation.json", '
                  '"AniFileName": "role_%d", "AniName": "%s"},' % (100 * n + k, n, name[4:].replace("_", " "), n, name))


if __name__ == "__main__":
    main()

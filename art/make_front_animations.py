#!/usr/bin/env python3
"""Writes the skeletal animations of the front screens (home page and patient selection) as
vantrel-skeleton JSON files under assets/ani/, from the frames already in the sheets:

- ani/HomeAnimation/HomeAnimation.json
  - skeleton "home_start", movement "start_glow": the golden ring around the start button turns slowly
    and breathes, while twinkles pop up at its rim (loops, 3 s);
  - skeleton "home_title", movement "title_bob": the tooth mascot bobs and rocks over the rainbow
    lettering, which swells gently, with twinkles around them (loops, 2 s).
- ani/ChooseAnimation/ChooseAnimation.json
  - skeleton "choose_effect", movement "choose_burst": a golden flash behind the chosen patient and a
    ring of stars and hearts bursting outwards, spinning and fading (1 s, ends invisible);
    movement "choose_flash": the flash alone, quickly (0.2 s, ends invisible).

Curves are sampled into key frames every few frames, so that the engine's linear tweens between
them look eased. Standard library only; the same script always writes the same files.
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(os.path.join(HERE, "..", "assets"))


def rounded(v):
    return round(v, 3)


def sampled(frames, step, pose, last=None):
    """Key frames at 0, step, 2 step, ... and the last frame, each the dictionary pose(frame)."""
    last = frames - 1 if last is None else last
    marks = list(range(0, last, step)) + [last]
    keys = []
    for f in marks:
        key = {"frame": f}
        key.update({k: rounded(v) for k, v in pose(f).items()})
        keys.append(key)
    return keys


def wave(f, period, phase=0.0):
    """0 at the start of a period, 1 in its middle: a smooth up and down."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * (f / period + phase))


def pop(start, grow, shrink, peak=1.0, turn=60.0):
    """A twinkle that grows from nothing at `start`, peaks after `grow` frames and is gone `shrink`
    frames later, turning as it goes; hidden (scale 0) before and after."""
    keys = [{"frame": 0, "scaleX": 0, "scaleY": 0, "opacity": 0}] if start > 0 else []
    keys += [
        {"frame": start, "scaleX": 0, "scaleY": 0, "rotation": 0, "opacity": 255},
        {"frame": start + grow, "scaleX": peak, "scaleY": peak, "rotation": rounded(turn * 0.5), "opacity": 255},
        {"frame": start + grow + shrink, "scaleX": 0, "scaleY": 0, "rotation": turn, "opacity": 0},
    ]
    return keys


def home_start():
    frames = 180
    twinkles = [
        ("twinkle_a", 92, 88, 0, 1.0),
        ("twinkle_b", -104, -64, 45, 0.8),
        ("twinkle_c", -86, 96, 90, 0.9),
        ("twinkle_d", 108, -58, 135, 0.7),
    ]
    bones = [{"name": "shine", "displays": ["home_btn_start_shine.png"]}]
    bones += [
        {"name": n, "x": x, "y": y, "z": 1, "scaleX": 0, "scaleY": 0, "displays": ["home_twinkle.png"]}
        for n, x, y, _, _ in twinkles
    ]
    # The ring's twinkles repeat every quarter turn, so a quarter turn per pass loops without a jump.
    shine = sampled(
        frames,
        10,
        lambda f: {
            "rotation": 90.0 * f / frames,
            "scaleX": 1.0 + 0.07 * wave(f, frames / 2),
            "scaleY": 1.0 + 0.07 * wave(f, frames / 2),
            "opacity": 255 - 95 * wave(f, frames / 2, 0.5),
        },
    )
    movement = {
        "name": "start_glow",
        "frames": frames,
        "frameRate": 60,
        "loop": True,
        "bones": {"shine": shine},
    }
    for n, _, _, start, peak in twinkles:
        movement["bones"][n] = pop(start, 14, 22, peak)
    return {"name": "home_start", "bones": bones, "movements": [movement]}


def home_title():
    frames = 120
    # Bone places: the lettering's centre lies 190 below the skeleton's origin, the mascot's 25 below.
    word_y, mascot_y, x = -190, -25, -7
    twinkles = [
        ("twinkle_1", -262, -118, 5, 0.9),
        ("twinkle_2", 250, -262, 40, 0.8),
        ("twinkle_3", 118, 52, 70, 0.7),
        ("twinkle_4", -150, 10, 85, 0.6),
    ]
    bones = [
        {"name": "title"},
        {"name": "mascot", "parent": "title", "x": x, "y": mascot_y, "z": -1, "displays": ["home_mascot.png"]},
        {"name": "word", "parent": "title", "x": x, "y": word_y, "displays": ["home_title_word.png"]},
    ]
    bones += [
        {"name": n, "parent": "title", "x": tx, "y": ty, "z": 1, "scaleX": 0, "scaleY": 0,
         "displays": ["home_twinkle.png"]}
        for n, tx, ty, _, _ in twinkles
    ]
    mascot = sampled(
        frames,
        6,
        lambda f: {
            "y": mascot_y + 16 * wave(f, frames),
            "rotation": 5 * math.sin(2 * math.pi * f / frames),
            # A small squash at the bottom of the bob, a stretch at the top.
            "scaleX": 1.0 - 0.03 * (wave(f, frames) - 0.5),
            "scaleY": 1.0 + 0.05 * (wave(f, frames) - 0.5),
        },
    )
    word = sampled(
        frames,
        6,
        lambda f: {
            "y": word_y + 4 * wave(f, frames, 0.25),
            "scaleX": 1.0 + 0.03 * wave(f, frames, 0.25),
            "scaleY": 1.0 + 0.03 * wave(f, frames, 0.25),
        },
    )
    movement = {
        "name": "title_bob",
        "frames": frames,
        "frameRate": 60,
        "loop": True,
        "bones": {"mascot": mascot, "word": word},
    }
    for n, _, _, start, peak in twinkles:
        movement["bones"][n] = pop(start, 12, 18, peak)
    return {"name": "home_title", "bones": bones, "movements": [movement]}


def choose_effect():
    burst_frames, flash_frames = 60, 12
    pieces = 10
    radius = 240
    bones = [{"name": "glow", "scaleX": 0, "scaleY": 0, "opacity": 0, "displays": ["fx_glow.png"]}]
    for i in range(pieces):
        picture = "fx_star.png" if i % 2 == 0 else "fx_heart.png"
        bones.append({"name": "piece_%d" % i, "z": 1, "scaleX": 0, "scaleY": 0, "displays": [picture]})

    def glow(peak_scale, grow, end):
        return [
            {"frame": 0, "scaleX": 0.5, "scaleY": 0.5, "opacity": 0},
            {"frame": grow, "scaleX": peak_scale * 0.7, "scaleY": peak_scale * 0.7, "opacity": 230},
            {"frame": end, "scaleX": peak_scale, "scaleY": peak_scale, "opacity": 0},
        ]

    burst = {"name": "choose_burst", "frames": burst_frames, "frameRate": 60, "loop": False, "bones": {}}
    burst["bones"]["glow"] = glow(4.0, 12, burst_frames - 1)
    for i in range(pieces):
        angle = 2 * math.pi * i / pieces + math.pi / 2
        spin = 200 if i % 2 == 0 else -140

        def piece(f, angle=angle, spin=spin):
            t = f / (burst_frames - 1)
            out = 1 - (1 - t) ** 3  # fast out, slowing down: an ease-out cube
            return {
                "x": radius * out * math.cos(angle),
                "y": radius * out * math.sin(angle),
                "rotation": spin * out,
                "scaleX": 0.3 + 0.6 * math.sin(math.pi * min(1.0, t * 1.4) / 2),
                "scaleY": 0.3 + 0.6 * math.sin(math.pi * min(1.0, t * 1.4) / 2),
                "opacity": 255 if t < 0.55 else 255 * (1 - t) / 0.45,
            }

        burst["bones"]["piece_%d" % i] = sampled(burst_frames, 4, piece)
    flash = {"name": "choose_flash", "frames": flash_frames, "frameRate": 60, "loop": False,
             "bones": {"glow": glow(2.0, 4, flash_frames - 1)}}
    return {"name": "choose_effect", "bones": bones, "movements": [burst, flash]}


def write(path, armatures):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    document = {"format": "vantrel-skeleton", "version": 1, "armatures": armatures}
    with open(full, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, separators=(",", ": "))
        out.write("\n")
    print("wrote", path)


def main():
    write("ani/HomeAnimation/HomeAnimation.json", [home_start(), home_title()])
    write("ani/ChooseAnimation/ChooseAnimation.json", [choose_effect()])


if __name__ == "__main__":
    main()

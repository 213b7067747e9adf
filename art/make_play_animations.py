#!/usr/bin/env python3
"""Writes the treatment play's skeletal animations, its tables and the pictures of its layouts, all from
vantrel_art.play (the ailments and tools):

- ani/MonsterAnimation/MonsterAnimation.json: skeleton "monster_<t>" per animated ailment t, with the
  movements it needs: "appear" (grows in; ends with the frame event "monster_trigger_end"), "action"
  (loops while it moves), "hit" (one part per hit it takes: every part but the last ends with
  "monster_hit_each", the last with "monster_hit_end"). A held-hit ailment that appears has its hit
  movement made of the appear movement's poses backwards, frame for frame.
- ani/ItemAnimation/ItemAnimation.json: skeleton "item_<i>" per tool, with "touch" (picked up), "use"
  (works), "trigger" (settles onto an ailment, for tools that park) and "release" (put back). A tool
  that shows the ailment it picks up has a bone "Layer30" at its tip.
- ani/GameAnimation/GameAnimation.json: skeleton "cure_effect", movement "cure_sparkle" (the burst of
  stars where an ailment was cured); skeleton "page_celebration", movement "page_done" (a fountain of
  stars, hearts and sparkles rising from the bottom edge when every tool of a page is done);
  skeleton "draw_menu", movement "draw_menu_open" (a ring of hearts and stars that pops out round the
  middle of the screen as the drawing menu opens); skeleton "glass_hint", movement "glass_hint_pulse"
  (a looping glow that breathes in the magnifier while two sparkles circle its rim: drag me).
- data/monster.json and data/item.json (every row), and the rows of these files in data/ani.json
  (the other rows of that table are kept as they are).
- ui/game_content.json and ui/game_menu.json: the pictures, sizes and positions of the ailments, the
  tongues, the throat and the tools, and the tools' completion badges (the other widgets are kept).

Standard library only; the same sources always write the same files.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from vantrel_art import play  # noqa: E402

ASSETS = os.path.abspath(os.path.join(HERE, "..", "assets"))
FPS = 30
FRAME_SIZES = {}


def r3(v):
    return round(v, 3)


def key(frame, **pose):
    out = {"frame": frame}
    out.update({k: r3(v) if isinstance(v, float) else v for k, v in pose.items()})
    return out


def sampled(first, last, step, pose):
    marks = list(range(first, last, step)) + [last]
    return [key(f, **pose(f)) for f in marks]


def ease_out(t):
    return 1 - (1 - t) ** 3


def burst_bones(prefix, count, picture, z=1):
    return [{"name": "%s%d" % (prefix, n), "parent": "body", "z": z, "scaleX": 0, "scaleY": 0,
             "opacity": 0, "displays": [picture]} for n in range(count)]


def burst_keys(start, length, count, radius, spin=90.0, peak=0.6):
    """Little pieces flying out from the body's centre between `start` and `start + length`."""
    out = {}
    for n in range(count):
        angle = 2 * math.pi * n / count + 0.4

        def pose(f, angle=angle):
            t = min(1.0, max(0.0, (f - start) / float(length)))
            s = peak * math.sin(math.pi * t)
            return {"x": radius * ease_out(t) * math.cos(angle), "y": radius * ease_out(t) * math.sin(angle),
                    "rotation": spin * t, "scaleX": s, "scaleY": s, "opacity": 255.0 * math.sin(math.pi * t)}

        keys = [key(0, scaleX=0, scaleY=0, opacity=0)] if start > 0 else []
        keys += sampled(start, start + length, 3, pose)
        out["%s%d" % ("fx", n)] = keys
    return out


# --- Ailments --------------------------------------------------------------------------------------

FX_OF_KIND = {"cloud": "fx_puff.png", "scrub": "fx_bubble.png", "pop": "fx_drop.png", "heal": "fx_sparkle.png",
              "gulp": "fx_sparkle.png", "rinse": "fx_drop.png", "puddle": "fx_bubble.png", "fade": "fx_sparkle.png",
              "drain": "fx_drop.png", "germ": "fx_star.png", "soft": "fx_sparkle.png"}


def appear_pose(kind, t):
    """Pose of the body at t (0 to 1) of its appearance."""
    if kind == "puddle":
        # The spit spreads out flat first, then rounds up.
        return {"scaleX": 0.3 + 0.7 * t, "scaleY": 0.25 + 0.75 * t * t, "opacity": 120 + 135 * t}
    if kind == "germ":
        s = ease_out(t) * (1 + 0.15 * math.sin(math.pi * t))
        return {"scaleX": s, "scaleY": s, "rotation": 360 * (1 - ease_out(t)), "opacity": 255 * min(1, 2 * t)}
    s = ease_out(t)
    return {"scaleX": s, "scaleY": s, "opacity": 255 * min(1.0, 1.5 * t)}


def appear_movement(a):
    frames = 41 if a["kind"] == "puddle" else 24
    body = sampled(0, frames - 1, 2, lambda f: appear_pose(a["kind"], f / float(frames - 1)))
    fx = burst_keys(frames // 2, frames // 2 - 1, 4, 50, peak=0.5)
    return {"name": "appear", "frames": frames, "frameRate": FPS, "loop": False, "bones": dict(body=body, **fx),
            "events": [{"frame": frames - 1, "bone": "body", "name": "monster_trigger_end"}]}


def action_movement(a):
    kind = a["kind"]
    frames = 30
    if kind == "germ":
        pose = lambda f: {"scaleX": 1 + 0.08 * math.sin(2 * math.pi * f / frames),
                          "scaleY": 1 - 0.08 * math.sin(2 * math.pi * f / frames),
                          "rotation": 8 * math.sin(4 * math.pi * f / frames)}
    elif kind == "pop":
        pose = lambda f: {"scaleX": 1 + 0.04 * math.sin(2 * math.pi * f / frames),
                          "scaleY": 1 + 0.04 * math.sin(2 * math.pi * f / frames + 0.6)}
    else:
        pose = lambda f: {"rotation": 6 * math.sin(2 * math.pi * f / frames),
                          "scaleY": 1 + 0.03 * math.sin(4 * math.pi * f / frames)}
    bones = {"body": sampled(0, frames - 1, 3, pose)}
    if kind == "pop":
        # A glint runs over the blister.
        bones["fx0"] = [key(0, x=-14, y=14, scaleX=0, scaleY=0, opacity=0), key(10, x=-14, y=14, scaleX=0.4, scaleY=0.4, opacity=255),
                        key(20, x=-14, y=14, scaleX=0, scaleY=0, opacity=0), key(frames - 1, scaleX=0, scaleY=0, opacity=0)]
    return {"name": "action", "frames": frames, "frameRate": FPS, "loop": True, "bones": bones}


def hit_part_pose(kind, part, parts, t):
    """Body pose at t (0 to 1) of hit part `part` (0 based) of `parts`: a wobble, then a step smaller
    and fainter; the last part ends invisible."""
    before = part / float(parts)
    after = (part + 1) / float(parts)
    level = before + (after - before) * ease_out(t)
    wobble = math.sin(math.pi * t) * 0.12
    if kind == "cloud":
        s = 1 + 0.6 * level
        return {"scaleX": s + wobble, "scaleY": s - wobble, "opacity": 255 * (1 - level)}
    if kind == "germ":
        s = 1 - 0.7 * level
        return {"scaleX": s + wobble, "scaleY": s - wobble, "rotation": 25 * math.sin(3 * math.pi * t),
                "opacity": 255 * (1 - level)}
    if kind == "gulp":
        s = 1 - 0.9 * level
        return {"scaleX": s, "scaleY": s, "y": 20 * level, "opacity": 255 * (1 - level)}
    if kind == "rinse":
        return {"x": 60 * level, "y": -30 * level, "rotation": 40 * level, "opacity": 255 * (1 - level)}
    s = 1 - 0.45 * level
    return {"scaleX": s + wobble, "scaleY": s - wobble * 0.5, "opacity": 255 * (1 - level)}


def hit_movement(a):
    parts = max(1, a["hits"])
    length = 60 if play.CONTINUOUS in a["flags"] else 18
    frames = parts * length
    body, events = [], []
    for part in range(parts):
        first, last = part * length, (part + 1) * length - 1
        body += sampled(first, last, 3, lambda f, first=first, last=last, part=part:
                        hit_part_pose(a["kind"], part, parts, (f - first) / float(last - first)))
        events.append({"frame": last, "bone": "body",
                       "name": "monster_hit_end" if part == parts - 1 else "monster_hit_each"})
    bones = {"body": body}
    bones.update(burst_keys(frames - length, length - 1, 4, 60))
    return {"name": "hit", "frames": frames, "frameRate": FPS, "loop": False, "bones": bones, "events": events}


def reversed_movement(movement, name, event):
    """The same poses played backwards, frame for frame (the mirror of frame f is frames - 1 - f)."""
    frames = movement["frames"]
    bones = {}
    for bone, keys in movement["bones"].items():
        out = []
        for k in reversed(keys):
            mirrored = dict(k)
            mirrored["frame"] = frames - 1 - k["frame"]
            out.append(mirrored)
        bones[bone] = out
    return {"name": name, "frames": frames, "frameRate": movement["frameRate"], "loop": False, "bones": bones,
            "events": [{"frame": frames - 1, "bone": "body", "name": event}]}


def ailment_armature(a):
    bones = [{"name": "body", "displays": [a["frame"]]}] + burst_bones("fx", 4, FX_OF_KIND[a["kind"]])
    movements = []
    appear = appear_movement(a) if "appear" in a["anims"] else None
    if appear:
        movements.append(appear)
    if "action" in a["anims"]:
        movements.append(action_movement(a))
    if "hit" in a["anims"]:
        if appear and play.CONTINUOUS in a["flags"]:
            movements.append(reversed_movement(appear, "hit", "monster_hit_end"))
        else:
            movements.append(hit_movement(a))
    return {"name": "monster_%d" % a["type"], "bones": bones, "movements": movements}


# --- Tools -----------------------------------------------------------------------------------------

FX_OF_LOOK = {"spray": "fx_puff.png", "jet": "fx_drop.png", "slurp": "fx_bubble.png", "pour": "fx_bubble.png", "suck": "fx_bubble.png",
              "inject": "fx_drop.png", "dab": "fx_sparkle.png", "drip": "fx_drop.png", "zap": "fx_sparkle.png",
              "peek": "fx_sparkle.png", "squirt": "fx_drop.png"}
# What leaves the working end while a tool works: most tools give off three little pieces; sprays a cone
# of mist and the water sprayer a jet of drops, five pieces each, further and bigger.
STREAMS = {"spray": (5, 95, 1.1), "jet": (5, 110, 0.9)}


def tip_of(t):
    """The middle of the tool's working rectangle, from the picture's centre, unscaled."""
    w, h = FRAME_SIZES[t["frame"]]
    x, y, tw, th = t["trigger"]
    return x + tw / 2.0 - w / 2.0, y + th / 2.0 - h / 2.0


def tool_armature(t):
    s = play.TOOL_SCALE
    tx, ty = tip_of(t)
    bones = [{"name": "tool", "scaleX": s, "scaleY": s, "displays": [t["frame"]]}]
    pieces, reach, peak = STREAMS.get(t["look"], (3, 70, 0.8))
    bones += [{"name": "fx%d" % n, "parent": "tool", "x": r3(tx), "y": r3(ty), "z": 1, "scaleX": 0, "scaleY": 0,
               "opacity": 0, "displays": [FX_OF_LOOK[t["look"]]]} for n in range(pieces)]
    carries = 11 in t["events"]
    if carries:
        # Shows the ailment the tool picked up; the game puts that picture in as its display.
        bones.append({"name": "Layer30", "parent": "tool", "x": r3(tx), "y": r3(ty + 10), "z": 2, "scaleX": 0,
                      "scaleY": 0, "displays": ["fx_bubble.png"], "display": -1})
    rest = {"scaleX": s, "scaleY": s, "rotation": 0}
    lifted = {"scaleX": s * 1.12, "scaleY": s * 1.12, "rotation": -6}
    movements = []
    if "touch" in t["anims"]:
        movements.append({"name": "touch", "frames": 12, "frameRate": FPS, "loop": False, "bones": {
            "tool": [key(0, **rest), key(6, scaleX=s * 1.18, scaleY=s * 1.18, rotation=-8), key(11, **lifted)]}})
    if "use" in t["anims"]:
        frames = 18
        bones_keys = {"tool": [key(0, **lifted), key(5, scaleX=s * 1.2, scaleY=s * 1.04, rotation=-4),
                               key(10, scaleX=s * 1.06, scaleY=s * 1.18, rotation=-8), key(frames - 1, **lifted)]}
        spread = -1 if t["look"] == "drip" else 1

        for n in range(pieces):
            if t["look"] == "jet":
                # Straight up out of the nozzle, one drop after another.
                angle = math.radians(90 + (n - pieces // 2) * 6)
            else:
                fan = 70 / (pieces - 1) if pieces > 3 else 35
                angle = math.radians(90 * spread + (n - pieces // 2) * fan + (70 if t["look"] == "spray" else 0))

            def pose(f, angle=angle, n=n):
                p = min(1.0, max(0.0, (f - 2 * n * 3 / pieces) / 12.0))
                size = peak * math.sin(math.pi * p)
                return {"x": tx + reach * ease_out(p) * math.cos(angle),
                        "y": ty + reach * ease_out(p) * math.sin(angle),
                        "scaleX": size, "scaleY": size, "opacity": 255 * math.sin(math.pi * p)}

            bones_keys["fx%d" % n] = sampled(0, frames - 1, 2, pose)
        if carries:
            bones_keys["Layer30"] = [key(0, x=tx, y=ty + 60, scaleX=0.9, scaleY=0.9, opacity=0),
                                     key(4, x=tx, y=ty + 50, scaleX=0.9, scaleY=0.9, opacity=255),
                                     key(frames - 1, x=tx, y=ty + 10, scaleX=0.55, scaleY=0.55, opacity=255)]
        movements.append({"name": "use", "frames": frames, "frameRate": FPS, "loop": False, "bones": bones_keys})
    if "trigger" in t["anims"]:
        movements.append({"name": "trigger", "frames": 10, "frameRate": FPS, "loop": False, "bones": {
            "tool": [key(0, **lifted), key(5, scaleX=s * 1.08, scaleY=s * 1.08, rotation=-14), key(9, **lifted)]}})
    if "release" in t["anims"]:
        release = {"tool": [key(0, **lifted), key(5, scaleX=s * 0.94, scaleY=s * 0.94, rotation=3), key(9, **rest)]}
        release.update({"fx%d" % n: [key(0, scaleX=0, scaleY=0, opacity=0)] for n in range(pieces)})
        if carries:
            release["Layer30"] = [key(0, scaleX=0.55, scaleY=0.55, opacity=255), key(6, scaleX=0, scaleY=0, opacity=0)]
        movements.append({"name": "release", "frames": 10, "frameRate": FPS, "loop": False, "bones": release})
    return {"name": "item_%d" % t["type"], "bones": bones, "movements": movements}


# --- The cure effect -------------------------------------------------------------------------------

def cure_effect():
    frames, pieces = 36, 8
    bones = [{"name": "glow", "scaleX": 0, "scaleY": 0, "opacity": 0, "displays": ["fx_glow.png"]}]
    bones += [{"name": "star%d" % n, "z": 1, "scaleX": 0, "scaleY": 0, "opacity": 0,
               "displays": ["fx_star.png" if n % 2 == 0 else "fx_sparkle.png"]} for n in range(pieces)]
    keys = {"glow": [key(0, scaleX=0.3, scaleY=0.3, opacity=0), key(6, scaleX=1.3, scaleY=1.3, opacity=230),
                     key(frames - 1, scaleX=1.8, scaleY=1.8, opacity=0)]}
    for n in range(pieces):
        angle = 2 * math.pi * n / pieces + math.pi / 8

        def pose(f, angle=angle, n=n):
            t = f / float(frames - 1)
            size = (0.7 if n % 2 == 0 else 0.9) * math.sin(math.pi * min(1.0, t * 1.3))
            return {"x": 110 * ease_out(t) * math.cos(angle), "y": 110 * ease_out(t) * math.sin(angle),
                    "rotation": 180 * t, "scaleX": size, "scaleY": size, "opacity": 255 if t < 0.6 else 255 * (1 - t) / 0.4}

        keys["star%d" % n] = sampled(0, frames - 1, 3, pose)
    return {"name": "cure_effect", "bones": bones,
            "movements": [{"name": "cure_sparkle", "frames": frames, "frameRate": 60, "loop": False, "bones": keys}]}


def page_celebration():
    """Pieces shot up from the bottom edge in a fan, slowing and falling back a little as they fade."""
    frames, pieces = 72, 14
    pictures = ("fx_star.png", "fx_heart.png", "fx_sparkle.png")
    bones = [{"name": "glow", "scaleX": 0, "scaleY": 0, "opacity": 0, "displays": ["fx_glow.png"]}]
    bones += [{"name": "piece%d" % n, "z": 1, "scaleX": 0, "scaleY": 0, "opacity": 0,
               "displays": [pictures[n % len(pictures)]]} for n in range(pieces)]
    keys = {"glow": [key(0, y=20, scaleX=0.5, scaleY=0.3, opacity=0), key(8, y=40, scaleX=3.2, scaleY=1.6, opacity=220),
                     key(frames - 1, y=60, scaleX=4.0, scaleY=2.0, opacity=0)]}
    for n in range(pieces):
        # Fanned between 35 and 145 degrees, the middle ones highest.
        angle = math.radians(35 + 110 * n / float(pieces - 1))
        reach = 330 + 140 * math.sin(math.pi * n / float(pieces - 1))
        start = (n * 5) % 12

        def pose(f, angle=angle, reach=reach, start=start, n=n):
            t = min(1.0, max(0.0, (f - start) / float(frames - 1 - start)))
            rise = ease_out(t)
            size = (0.8 if n % 3 else 1.0) * min(1.0, 4 * t) * (1.0 - 0.3 * t)
            return {"x": reach * 0.55 * rise * math.cos(angle), "y": reach * rise * math.sin(angle) - 60 * t * t,
                    "rotation": 240 * t * (1 if n % 2 else -1), "scaleX": size, "scaleY": size,
                    "opacity": 255 if t < 0.65 else 255 * (1 - t) / 0.35}

        out = [key(0, scaleX=0, scaleY=0, opacity=0)] if start > 0 else []
        out += sampled(start, frames - 1, 3, pose)
        keys["piece%d" % n] = out
    return {"name": "page_celebration", "bones": bones,
            "movements": [{"name": "page_done", "frames": frames, "frameRate": 60, "loop": False, "bones": keys}]}


def draw_menu_effect():
    """A ring of hearts and stars popping out round the centre, turning once, then fading."""
    frames, pieces = 60, 10
    bones = [{"name": "glow", "scaleX": 0, "scaleY": 0, "opacity": 0, "displays": ["fx_glow.png"]}]
    bones += [{"name": "piece%d" % n, "z": 1, "scaleX": 0, "scaleY": 0, "opacity": 0,
               "displays": ["fx_heart.png" if n % 2 == 0 else "fx_star.png"]} for n in range(pieces)]
    keys = {"glow": [key(0, scaleX=0.4, scaleY=0.4, opacity=0), key(10, scaleX=2.4, scaleY=2.4, opacity=200),
                     key(frames - 1, scaleX=3.0, scaleY=3.0, opacity=0)]}
    for n in range(pieces):
        base = 2 * math.pi * n / pieces

        def pose(f, base=base):
            t = f / float(frames - 1)
            angle = base + math.pi * 0.5 * ease_out(t)
            radius = 170 * ease_out(min(1.0, 1.6 * t))
            size = 0.9 * math.sin(math.pi * min(1.0, 1.2 * t)) if t < 0.84 else 0.0
            return {"x": radius * math.cos(angle), "y": radius * math.sin(angle), "rotation": 90 * t,
                    "scaleX": size, "scaleY": size, "opacity": 255 if t < 0.6 else 255 * (1 - t) / 0.4}

        keys["piece%d" % n] = sampled(0, frames - 1, 3, pose)
    return {"name": "draw_menu", "bones": bones,
            "movements": [{"name": "draw_menu_open", "frames": frames, "frameRate": 60, "loop": False, "bones": keys}]}


def glass_hint():
    """A glow breathing in the lens and two sparkles going round its rim, for ever."""
    frames, rim = 60, 88
    bones = [{"name": "glow", "scaleX": 1, "scaleY": 1, "opacity": 0, "displays": ["fx_glow.png"]},
             {"name": "spark0", "z": 1, "displays": ["fx_sparkle.png"]},
             {"name": "spark1", "z": 1, "displays": ["fx_sparkle.png"]}]
    keys = {"glow": sampled(0, frames - 1, 3, lambda f: {
        "scaleX": 1.1 + 0.25 * math.sin(2 * math.pi * f / frames), "scaleY": 1.1 + 0.25 * math.sin(2 * math.pi * f / frames),
        "opacity": 120 + 90 * math.sin(2 * math.pi * f / frames)})}
    for n in range(2):
        def pose(f, n=n):
            angle = -2 * math.pi * f / float(frames - 1) + math.pi * n
            twinkle = 0.55 + 0.25 * math.sin(4 * math.pi * f / frames + n)
            return {"x": rim * math.cos(angle), "y": rim * math.sin(angle), "rotation": 180.0 * f / (frames - 1),
                    "scaleX": twinkle, "scaleY": twinkle, "opacity": 255}

        keys["spark%d" % n] = sampled(0, frames - 1, 3, pose)
    return {"name": "glass_hint", "bones": bones,
            "movements": [{"name": "glass_hint_pulse", "frames": frames, "frameRate": 60, "loop": True, "bones": keys}]}


# --- Tables ----------------------------------------------------------------------------------------

MONSTER_FILE = "ani/MonsterAnimation/MonsterAnimation.json"
ITEM_FILE = "ani/ItemAnimation/ItemAnimation.json"
GAME_FILE = "ani/GameAnimation/GameAnimation.json"


def list_text(values):
    return "{%s}" % ",".join(("%g" % v) if isinstance(v, float) else str(v) for v in values)


def monster_row(a):
    motion = a["motion"]
    if motion is None:
        process, parms = 0, []
    elif motion[0] == "line":
        _, pa, pb, sa, sb, r0, r1, seconds = motion
        process, parms = 1, [0, pa[0], pa[1], pb[0], pb[1], sa[0], sa[1], sb[0], sb[1], r0, r1, seconds]
    else:
        _, centre, radius, start, seconds = motion
        process, parms = 2, [0, centre[0], centre[1], radius, start, seconds]
    # Slots appear, idle, action, hit; the idle slot is never played.
    ani = [play.ailment_ani_id(a["type"], m) if m in a["anims"] else 0 for m in ("appear", "action", "hit")]
    ani.insert(1, 0)
    hit = [a["hits"], a["timing"]] + ([a["link"]] if a["link"] else [])
    return {"ClassID": a["type"] + 1, "Name": a["name"], "ActionProcessID": process,
            "ActionProcessParm": list_text(parms), "HandleEvents": list_text(a["flags"]), "AniID": list_text(ani),
            "HitProcessParm": list_text(hit)}


# Where a tool's tip bubble shows (laid out for 640 x 960, kept at its distance from the top): left of the
# lamp on the outer pages, clear of it; at the right in the throat, where the way out (the left arrow)
# comes up at the left.
TIPS_POS = {play.ITEMS_IN: "{512,860}"}
OUTER_TIPS_POS = "{128,860}"


def item_row(t):
    ani = [play.tool_ani_id(t["type"], m) if m in t["anims"] else 0 for m in ("touch", "use", "trigger", "release")]
    config = t["config"] if t["config"] else t["pos"]
    return {"ClassID": t["type"] + 1, "Name": t["name"], "Target": list_text(t["targets"]),
            "HandleEvents": list_text(t["events"]), "SoundID": list_text(t["sounds"]), "AniID": list_text(ani),
            "Tips": "game_tip_%d.png" % (t["type"] + 1), "TipsPos": TIPS_POS.get(t["parent"], OUTER_TIPS_POS),
            "Trigger": list_text(t["trigger"]), "MoveRange": "{0,0,0,0}",
            "ConfigPos": list_text(config), "RoleAniType": t["role"], "HitProcessID": t["process"],
            "HitProcessParm": "{0,0}" if t["process"] == 7 else "{}"}


def ani_rows():
    rows = [{"AniID": play.PAGE_CELEBRATION_ID, "Name": "page done fountain", "AniFilePath": GAME_FILE,
             "AniFileName": "page_celebration", "AniName": "page_done"},
            {"AniID": play.DRAW_MENU_ID, "Name": "drawing menu ring", "AniFilePath": GAME_FILE,
             "AniFileName": "draw_menu", "AniName": "draw_menu_open"},
            {"AniID": play.GLASS_HINT_ID, "Name": "magnifier hint", "AniFilePath": GAME_FILE,
             "AniFileName": "glass_hint", "AniName": "glass_hint_pulse"},
            {"AniID": play.CURE_EFFECT_ID, "Name": "cure sparkle", "AniFilePath": GAME_FILE,
             "AniFileName": "cure_effect", "AniName": "cure_sparkle"}]
    for a in play.AILMENTS:
        for m in ("appear", "action", "hit"):
            if m in a["anims"]:
                rows.append({"AniID": play.ailment_ani_id(a["type"], m), "Name": "%s %s" % (a["name"], m),
                             "AniFilePath": MONSTER_FILE, "AniFileName": "monster_%d" % a["type"], "AniName": m})
    for t in play.TOOLS:
        for m in ("touch", "use", "trigger", "release"):
            if m in t["anims"]:
                rows.append({"AniID": play.tool_ani_id(t["type"], m), "Name": "%s %s" % (t["name"], m),
                             "AniFilePath": ITEM_FILE, "AniFileName": "item_%d" % t["type"], "AniName": m})
    return rows


def write_rows(path, rows):
    with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")
    print("wrote", path)


def merge_ani_rows():
    path = os.path.join(ASSETS, "data/ani.json")
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    ours = ani_rows()
    ids = {r["AniID"] for r in ours}
    ours_files = (MONSTER_FILE, ITEM_FILE, GAME_FILE)
    kept = [r for r in rows if r.get("AniID") not in ids and r.get("AniFilePath") not in ours_files]
    write_rows("data/ani.json", kept + ours)


# --- Layouts ---------------------------------------------------------------------------------------

def find(widget, name):
    for child in widget.get("children", []):
        if child.get("name") == name:
            return child
    raise KeyError(name)


def picture(widget, frame, position):
    widget["image"] = {"frame": frame}
    widget["position"] = [r3(v) for v in position]
    widget["size"] = list(FRAME_SIZES[frame])


def layout_content():
    path = os.path.join(ASSETS, "ui/game_content.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    root = doc["root"]
    out = find(root, "Panel_monster_out")
    inner = find(root, "Panel_monster_in")
    down = find(out, "Image_tongue_down")
    up = find(out, "Image_tongue_up")
    picture(down, "game_tongue_down.png", play.TONGUE_DOWN["position"])
    picture(up, "game_tongue_up.png", play.TONGUE_UP["position"])
    down_panel, up_panel = find(down, "Panel_down_monster"), find(up, "Panel_up_monster")
    down_panel["size"], up_panel["size"] = list(play.TONGUE_DOWN["size"]), list(play.TONGUE_UP["size"])
    picture(find(inner, "Image_hole_bg"), "game_hole_bg.png", play.HOLE["position"])
    parents = {play.OUT: out, play.DOWN: down_panel, play.UP: up_panel, play.IN: inner}
    for a in play.AILMENTS:
        if a["type"] == 31:
            continue
        widget = find(parents[a["parent"]], a["picture"])
        picture(widget, a["frame"], a["pos"])
        # The coating lies under everything else on the lower tongue.
        if a["type"] == 1:
            widget["zOrder"] = -1
    write_layout("ui/game_content.json", doc)


def layout_background():
    path = os.path.join(ASSETS, "ui/game_background.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    find(doc["root"], "Image_bg")["image"] = {"file": "game/game_bg.jpg"}
    write_layout("ui/game_background.json", doc)


def layout_menu():
    path = os.path.join(ASSETS, "ui/game_menu.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    root = doc["root"]
    parents = {play.ROOT: root, play.ITEMS_OUT: find(root, "Panel_items_out"),
               play.ITEMS_IN: find(root, "Panel_items_in")}
    for t in play.TOOLS:
        widget = find(parents[t["parent"]], t["picture"])
        picture(widget, t["frame"], t["pos"])
        widget["scale"] = [play.TOOL_SCALE, play.TOOL_SCALE]
        w, h = FRAME_SIZES[t["frame"]]
        badge = find(widget, "completeTag")
        picture(badge, "game_complete_tag.png", [w - 24, 30])
    # The rest of the game menu's pictures.
    frames = {"Image_item_bg": "game_item_bg.png", "Image_light_off": "game_light_off.png",
              "Image_light_on": "game_light_on.png", "Image_tips": "game_tips.png",
              "Image_toushijing": "item_magnifier.png", "Image_draw_menu_bg": "draw_menu_bg.png",
              "Image_change_tongue_down": "draw_tongue_down.png", "Image_change_tongue_up": "draw_tongue_up.png"}
    buttons = {"Button_arrow_left": "game_arrow_left.png", "Button_arrow_right": "game_arrow_right.png",
               "Button_draw_menu": "game_btn_draw_menu.png", "Button_camera": "game_btn_camera.png"}
    for name, frame in frames.items():
        widget = find(root, name)
        picture(widget, frame, widget["position"])
    for name, frame in buttons.items():
        widget = find(root, name)
        widget["normal"] = {"frame": frame}
        widget["size"] = list(FRAME_SIZES[frame])
    # The drawing tools: an upright panel at the right, back at the top, then the brush and the eraser.
    draw = find(root, "Panel_draw_menu")
    panel = find(draw, "Image_di")
    picture(panel, "draw_panel.png", [572, 640])
    for name, frame, y in (("Image_brush_on", "draw_brush_on.png", 215), ("Image_brush_off", "draw_brush_off.png", 215),
                           ("Image_eraser_on", "draw_eraser_on.png", 95), ("Image_eraser_off", "draw_eraser_off.png", 95)):
        picture(find(panel, name), frame, [65, y])
    back = find(panel, "Button_back")
    back["normal"] = {"frame": "draw_btn_back.png"}
    back["size"] = list(FRAME_SIZES["draw_btn_back.png"])
    back["position"] = [65, 350]
    # The darkness of the throat is the clipped mask alone, open inside the magnifier; "Image_mask" stays
    # without a picture, or it would darken the magnifier's circle too.
    find(root, "Image_mask").pop("image", None)
    find(find(root, "Panel_clip"), "Image_bg_mask")["image"] = {"file": "game/dark_mask.png"}
    write_layout("ui/game_menu.json", doc)


def write_layout(path, doc):
    with open(os.path.join(ASSETS, path), "w", encoding="utf-8") as out:
        json.dump(doc, out, indent=1, ensure_ascii=False)
        out.write("\n")
    print("wrote", path)


def read_frame_sizes():
    import plistlib
    for sheet in ("ani/GameAnimation/GameAnimation0.plist", "ani/ItemAnimation/ItemAnimation0.plist",
                  "ani/MonsterAnimation/MonsterAnimation0.plist", "ani/MonsterAnimation/MonsterAnimation1.plist",
                  "ui/ui_sheet_4.plist", "ui/ui_sheet_6.plist"):
        with open(os.path.join(ASSETS, sheet), "rb") as f:
            frames = plistlib.load(f)["frames"]
        for name, info in frames.items():
            w, h = info["sourceSize"].strip("{}").split(",")
            FRAME_SIZES[name] = (int(w), int(h))


def write_skeleton(path, armatures):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump({"format": "vantrel-skeleton", "version": 1, "armatures": armatures}, out, indent=1,
                  separators=(",", ": "))
        out.write("\n")
    print("wrote", path)


def main():
    read_frame_sizes()
    write_skeleton(MONSTER_FILE, [ailment_armature(a) for a in play.AILMENTS if a["anims"]])
    write_skeleton(ITEM_FILE, [tool_armature(t) for t in play.TOOLS])
    write_skeleton(GAME_FILE, [cure_effect(), page_celebration(), draw_menu_effect(), glass_hint()])
    write_rows("data/monster.json", [monster_row(a) for a in play.AILMENTS])
    write_rows("data/item.json", [item_row(t) for t in play.TOOLS])
    merge_ani_rows()
    layout_background()
    layout_content()
    layout_menu()


if __name__ == "__main__":
    main()

"""The treatment content in one place: the 32 ailments and the 17 tools, where their pictures sit in the
game content and game menu layouts, how they move, how many hits they take, which tools treat them and
which animation rows they play. `make_play_animations.py` turns this into the skeletal files, the
ailment, tool and animation rows and the pictures of layouts 5, 6 and 7, so that the ids, names and
positions can never disagree.

Coordinates are the engine's: x to the right, y up, in points; a picture's position is its centre in its
parent. Animation row ids: ailment t uses 1000 + 10 t + k (k = 0 appear, 2 action, 3 hit), tool i uses
2000 + 10 i + k (k = 0 touch, 1 use, 2 trigger, 3 release); 300 is the cure effect.
"""

# Behaviour flags of an ailment row ("HandleEvents").
HIDDEN = 6  # waits to be revealed by a linked ailment
NO_COUNT = 7  # every finished hit sends it away without using up a hit
CONTINUOUS = 8  # a held hit: pauses when the tool stops, resumes or reverses on the next one

# Where the ailment pictures live (parent, picture name, frame).
OUT, DOWN, UP, IN = "Panel_monster_out", "Panel_down_monster", "Panel_up_monster", "Panel_monster_in"

# Pages on which the player sees an ailment's panel, in the order the game reaches them.
PAGE_OF_PANEL = {OUT: ("outer1", "outer2"), DOWN: ("outer1", "outer2"), UP: ("outer3",), IN: ("inner",)}

# The tongues hang from the patient's open mouth (the figure's head is at (320, 660), its mouth 65 below):
# lower tongue picture 440 x 380 at (320, 410), upper tongue 440 x 320 at (320, 440); the throat
# (inside of the mouth) 420 x 420 at (320, 560) in a full-screen panel.
TONGUE_DOWN = {"position": [320, 410], "size": [440, 380]}
TONGUE_UP = {"position": [320, 440], "size": [440, 320]}
HOLE = {"position": [320, 560], "size": [420, 420]}


def ailment(t, name, picture, frame, parent, pos, hits=1, timing=0, link=None, flags=(), motion=None,
            anims=("hit",), kind="soft"):
    """One ailment. motion: None (still), ("line", a, b, scale_a, scale_b, rot_a, rot_b, seconds) or
    ("circle", centre, radius, start_angle, seconds); anims: the movements it has, of "appear",
    "action", "hit" (none: no skeletal node at all); kind picks the look of its movements."""
    return {"type": t, "name": name, "picture": picture, "frame": frame, "parent": parent, "pos": pos,
            "hits": hits, "timing": timing, "link": link, "flags": tuple(flags), "motion": motion,
            "anims": tuple(anims), "kind": kind}


def _line(pos, dx, dy, seconds, scale=(1.0, 1.0), rot=(0, 0)):
    a = [pos[0] - dx, pos[1] - dy]
    b = [pos[0] + dx, pos[1] + dy]
    return ("line", a, b, (1.0, 1.0), scale, rot[0], rot[1], seconds)


AILMENTS = [
    # Outside the mouth: the smelly cloud drifts to and fro beside the face; sprayed, it puffs away.
    ailment(0, "bad breath", "Image_kouqi", "monster_bad_breath.png", OUT, [500, 620],
            timing=1, motion=_line([500, 620], 25, 6, 2.5), kind="cloud"),
    # Lower tongue (outer pages 1 and 2).
    ailment(1, "tongue coating", "Image_shetai", "monster_coating.png", DOWN, [220, 205],
            timing=1, link=5, flags=(CONTINUOUS,), kind="scrub"),
    ailment(2, "blister", "Image_pao1", "monster_blister1.png", DOWN, [92, 262], hits=2,
            motion=_line([92, 262], 0, 2, 0.8, scale=(1.06, 1.06)), anims=("action", "hit"), kind="pop"),
    ailment(3, "twin blister", "Image_pao2", "monster_blister2.png", DOWN, [352, 150], hits=2,
            motion=_line([352, 150], 0, 2, 0.7, scale=(1.06, 1.06)), anims=("action", "hit"), kind="pop"),
    ailment(4, "crack under the coating", "Image_liewen1", "monster_crack1.png", DOWN, [220, 215], hits=2,
            timing=1, flags=(HIDDEN,), anims=("appear", "hit"), kind="heal"),
    ailment(5, "crack", "Image_liewen2", "monster_crack2.png", DOWN, [118, 140], timing=1, kind="heal"),
    ailment(6, "tilted crack", "Image_liewen3", "monster_crack3.png", DOWN, [318, 268], hits=2, timing=1,
            kind="heal"),
    ailment(7, "steep crack", "Image_liewen4", "monster_crack4.png", DOWN, [236, 76], timing=1, kind="heal"),
    ailment(8, "short crack", "Image_liewen5", "monster_crack5.png", DOWN, [338, 56], kind="heal"),
    ailment(9, "bit of broccoli", "Image_canzha1", "monster_residue1.png", DOWN, [84, 112],
            motion=_line([84, 112], 2, 0, 0.6), anims=("action", "hit"), kind="gulp"),
    # The crumb has no animation at all: rinsed, it is gone at once and the puddle it leaves shows up.
    ailment(10, "cracker crumb", "Image_canzha2", "monster_residue2.png", DOWN, [376, 300], link=13,
            anims=()),
    # Rinsing the noodle never counts: it washes off, and any later rinse over its place washes again.
    ailment(11, "noodle", "Image_canzha3", "monster_residue3.png", DOWN, [196, 318], timing=1,
            flags=(NO_COUNT,), kind="rinse"),
    # The puddle spreads out when it appears and the sucker drinks it up along the same frames backwards.
    ailment(12, "puddle of spit", "Image_shui", "monster_water.png", DOWN, [270, 150], timing=1,
            flags=(HIDDEN, CONTINUOUS), anims=("appear", "hit"), kind="puddle"),
    # Upper tongue (outer page 3).
    ailment(13, "white patch", "Image_baiban1", "monster_white_patch1.png", UP, [112, 212], hits=2,
            timing=1, kind="fade"),
    ailment(14, "second white patch", "Image_baiban2", "monster_white_patch2.png", UP, [330, 220], hits=2,
            timing=1, kind="fade"),
    ailment(15, "cut", "Image_shangkou1", "monster_wound1.png", UP, [150, 92], timing=1, kind="heal"),
    ailment(16, "second cut", "Image_shangkou2", "monster_wound2.png", UP, [300, 84], timing=1, kind="heal"),
    ailment(17, "mouth ulcer", "Image_kuiyang1", "monster_ulcer1.png", UP, [220, 250], kind="heal"),
    ailment(18, "small ulcer", "Image_kuiyang2", "monster_ulcer2.png", UP, [66, 110], kind="heal"),
    ailment(19, "cyst", "Image_nangzhong1", "monster_cyst1.png", UP, [380, 130], hits=3, timing=1,
            kind="drain"),
    ailment(20, "small cyst", "Image_nangzhong2", "monster_cyst2.png", UP, [226, 150], hits=2, timing=1,
            kind="drain"),
    # Inside the mouth (inner page), in the full-screen inner panel.
    ailment(21, "broccoli in the cheek", "Image_canzha1", "monster_residue1.png", IN, [222, 452],
            motion=_line([222, 452], 2, 0, 0.6), anims=("action", "hit"), kind="gulp"),
    ailment(22, "crumb in the cheek", "Image_canzha2", "monster_residue2.png", IN, [424, 470], link=31,
            motion=_line([424, 470], 0, 2, 0.7), anims=("action", "hit"), kind="gulp"),
    ailment(23, "noodle in the cheek", "Image_canzha3", "monster_residue3.png", IN, [320, 388],
            motion=_line([320, 388], 2, 0, 0.5), anims=("action", "hit"), kind="gulp"),
    ailment(24, "cyst in the cheek", "Image_nangzhong1", "monster_cyst1.png", IN, [196, 652], hits=2,
            timing=1, kind="drain"),
    ailment(25, "small cyst in the cheek", "Image_nangzhong2", "monster_cyst2.png", IN, [448, 650],
            timing=1, kind="drain"),
    ailment(26, "cut in the cheek", "Image_shangkou1", "monster_wound1.png", IN, [250, 740], timing=1,
            kind="heal"),
    ailment(27, "second cut in the cheek", "Image_shangkou2", "monster_wound2.png", IN, [396, 744],
            kind="heal"),
    # Germs: two run in circles (clockwise and anticlockwise), the third hides under the crumb and then
    # runs along a line, turning about at each end.
    ailment(28, "green germ", "Image_xijun1", "monster_bacteria1.png", IN, [250, 560], hits=2, timing=1,
            motion=("circle", [250, 560], 60, 0, 4.0), anims=("action", "hit"), kind="germ"),
    ailment(29, "purple germ", "Image_xijun2", "monster_bacteria2.png", IN, [400, 580], hits=2, timing=1,
            motion=("circle", [400, 580], 50, -90, 5.0), anims=("action", "hit"), kind="germ"),
    ailment(30, "orange germ", "Image_xijun3", "monster_bacteria3.png", IN, [320, 470], timing=1,
            flags=(HIDDEN,), motion=("line", [230, 470], [410, 470], (1.0, 1.0), (1.0, 1.0), 0, 180, 2.0),
            anims=("appear", "action", "hit"), kind="germ"),
    # The lifted tongue itself: what the endoscope looks for. Nothing hits it.
    ailment(31, "the lifted tongue", "Image_tongue_up", "game_tongue_up.png", OUT, TONGUE_UP["position"],
            anims=()),
]

# Tool behaviour lists ("HandleEvents"), named after the way the tool is used.
CONTACT_HOME = (5, 8)  # works on touching an ailment, then slides back to the tray
CONTACT_HOLD = (5, 9)  # works on touching, stays in the hand for the next ailment
TAP = (4, 10)  # parks on the ailment; each tap on the tool is one hit until it is cured
SHAKE = (4, 16, 10)  # parks; a shake of the device or a tap works it
CARRY = (5, 6, 15, 8, 11, 13, 14, 17)  # picks the ailment up, carries it off when let go


def tool(i, name, picture, frame, parent, pos, config, targets, events, sounds, trigger, tip, role=2,
         process=0, anims=("touch", "use", "release"), look="squirt"):
    return {"type": i, "name": name, "picture": picture, "frame": frame, "parent": parent, "pos": pos,
            "config": config, "targets": targets, "events": tuple(events), "sounds": sounds,
            "trigger": trigger, "tip": tip, "role": role, "process": process, "anims": tuple(anims),
            "look": look}


ROOT, ITEMS_OUT, ITEMS_IN = "root", "Panel_items_out", "Panel_items_in"
# Tray pictures are shown at 80 %; their animations carry the same scale on their root bone.
TOOL_SCALE = 0.8
# Tools in the two panels are laid out for 640 x 960 and moved onto the design area by the game, so
# their y is 18 (20 once fitted); the outer panel rests at y 80 with one page of 640 per tray page.
PANEL_Y = 18

# Sound ids: 4 catch, 5 click, 7 drop, 10 injection, 13 laser, 16 pull, 19 shower1, 20 shower2,
# 21 unguent, 22 wash1, 23 wash2, 24 tool picked up, 27 tablet.
TOOLS = [
    tool(0, "water sprayer", "Image_penshuiqi", "item_water_sprayer.png", ROOT, [78, 100], [78, -200],
         [11, 12], CONTACT_HOLD, [19, -1, -1], [10, 170, 70, 60], "Rinse the food bits away!",
         anims=("touch", "use", "release"), look="jet"),
    tool(1, "water sucker", "Image_xishuiqi", "item_water_sucker.png", ROOT, [562, 100], [562, -200],
         [13], CONTACT_HOLD, [24, -1, -1], [85, 150, 60, 50], "Slurp up the spit!",
         anims=("touch", "release"), look="slurp"),
    tool(2, "coating lotion", "Image_baitaiyaoshui", "item_coating_lotion.png", ITEMS_OUT, [206, PANEL_Y],
         None, [2], CONTACT_HOLD, [24, 22, -1], [20, 120, 80, 60], "Scrub off the coating!",
         look="pour"),
    tool(3, "spray pot", "Image_penhu", "item_spray_pot.png", ITEMS_OUT, [322, PANEL_Y], None, [1],
         CONTACT_HOME, [24, 20, -1], [0, 140, 60, 50], "Spray the stinky breath!", look="spray"),
    tool(4, "universal sucker", "Image_wannengxi", "item_universal_sucker.png", ITEMS_OUT, [438, PANEL_Y],
         None, [10], CARRY, [24, 4, 16], [40, 150, 50, 40], "Suck up the broccoli and drop it!",
         role=3, process=7, anims=("touch", "use", "trigger", "release"), look="suck"),
    tool(5, "lotion", "Image_yaoshui", "item_lotion.png", ITEMS_OUT, [640 + 250, PANEL_Y], None,
         [5, 6, 7, 8, 9], TAP, [24, 22, 5], [20, 120, 80, 60], "Tap to dab lotion on the cracks!",
         anims=("touch", "use", "trigger", "release"), look="pour"),
    tool(6, "mist spray", "Image_penwu", "item_mist_spray.png", ITEMS_OUT, [640 + 390, PANEL_Y], None,
         [3, 4], SHAKE, [24, 19, 5], [0, 140, 60, 50], "Shake or tap to mist the blisters!",
         anims=("touch", "use", "trigger", "release"), look="spray"),
    tool(7, "syringe", "Image_zhentong", "item_syringe.png", ITEMS_OUT,
         [1280 + 110, PANEL_Y], None, [20, 21], TAP, [24, 10, 5], [35, 170, 40, 40],
         "Tap to drain the bumps!", role=3, anims=("touch", "use", "trigger", "release"), look="inject"),
    tool(8, "ulcer medicine", "Image_kuiyang", "item_ulcer_medicine.png", ITEMS_OUT, [1280 + 250, PANEL_Y],
         None, [18, 19], CONTACT_HOME, [24, 21, -1], [20, 60, 100, 70], "Cream on the sore spots!",
         look="dab"),
    tool(9, "dropper", "Image_diguan", "item_dropper.png", ITEMS_OUT, [1280 + 390, PANEL_Y], None,
         [14, 15], TAP + (14,), [24, 7, 5], [25, 0, 40, 40], "Tap for drops on the white patches!",
         anims=("touch", "use", "trigger", "release"), look="drip"),
    tool(10, "ointment", "Image_yaogao", "item_ointment.png", ITEMS_OUT, [1280 + 530, PANEL_Y], None,
         [16, 17], CONTACT_HOLD, [24, 21, -1], [30, 160, 50, 40], "Ointment on the cuts!", look="dab"),
    tool(11, "laser", "Image_jiguang", "item_laser.png", ITEMS_IN, [110, 90], None, [25, 26],
         CONTACT_HOLD, [24, 13, -1], [30, 170, 40, 40], "Zap the bumps with the laser!", role=3,
         look="zap"),
    tool(12, "ointment", "Image_yaogao", "item_ointment.png", ITEMS_IN, [250, 90], None, [27, 28],
         CONTACT_HOME, [24, 21, -1], [30, 160, 50, 40], "Ointment on the cuts!", look="dab"),
    tool(13, "disinfectant spray", "Image_shajunpenhu", "item_disinfectant_spray.png", ITEMS_IN, [390, 90],
         None, [29, 30, 31], CONTACT_HOLD, [24, 20, -1], [0, 140, 60, 50], "Spray the germs away!",
         look="spray"),
    tool(14, "universal sucker", "Image_wannengxi", "item_universal_sucker.png", ITEMS_IN, [530, 90], None,
         [22, 23, 24], CARRY, [24, 4, 16], [40, 150, 50, 40], "Suck out the food bits!", role=3, process=7,
         anims=("touch", "use", "trigger", "release"), look="suck"),
    tool(15, "endoscope", "Image_neikuijing_free", "item_endoscope_free.png", ROOT, [200, 100], [200, -220],
         [32], (), [24, -1, -1], [45, 160, 60, 50], "Guide the camera to the tongue!", role=0,
         process=-1, anims=("touch", "release"), look="peek"),
    tool(16, "second endoscope", "Image_neikuijing_pay", "item_endoscope_pay.png", ROOT, [440, 100],
         [440, 100], [32], (), [24, -1, -1], [45, 160, 60, 50], "Guide the camera to the tongue!", role=0,
         process=-1, anims=("touch", "release"), look="peek"),
]

# Tools offered besides a page's menu list: the water sprayer and sucker sit beside the tray on the two
# first outer pages; the endoscopes are the endoscope stage's.
ROOT_TOOLS = {"outer1": (0, 1), "outer2": (0, 1), "endoscope": (15, 16)}

CURE_EFFECT_ID = 300
# The game menu's own animations: a page's tools all done, the drawing menu opening, the magnifier's hint.
PAGE_CELEBRATION_ID = 4
DRAW_MENU_ID = 5
GLASS_HINT_ID = 70


def ailment_ani_id(t, movement):
    return 1000 + 10 * t + {"appear": 0, "action": 2, "hit": 3}[movement]


def tool_ani_id(i, movement):
    return 2000 + 10 * i + {"touch": 0, "use": 1, "trigger": 2, "release": 3}[movement]

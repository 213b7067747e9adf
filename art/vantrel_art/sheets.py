"""Which picture goes where: the single pictures and the contents of every sprite sheet."""

import os

from . import mouth
from . import overlays
from . import packer
from . import patients
from . import scenes
from . import title
from . import tools
from . import ui


def save_jpeg(image, path, quality=90):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, "JPEG", quality=quality, optimize=True)


def single_pictures():
    """{asset path: (maker, kind)}: pictures loaded by file name rather than from a sheet."""
    return {
        "logo.jpg": (title.logo, "jpg"),
        "ui/bg640x1136/loading/loading_view.png": (title.loading_view, "png"),
        "ui/loading/loading.png": (title.loading_words, "png"),
        "ui/loading/dot.png": (title.loading_dot, "png"),
        "ui/bg640x1136/home/home_bg.jpg": (scenes.home_bg, "jpg"),
        "ui/bg640x1136/select/select_bg.jpg": (scenes.select_bg, "jpg"),
        "ui/bg640x1136/game/game_bg.jpg": (scenes.game_bg, "jpg"),
        "ui/bg640x1136/game/dark_mask.png": (overlays.dark_mask, "png"),
        "ui/pen/brush.png": (overlays.brush_stamp, "png"),
        "ui/pen/clean_brush.png": (overlays.eraser_stamp, "png"),
        "ui/snapshot/logo.png": (overlays.watermark, "png"),
    }


def ui_sheet_1():
    """Home page and the message box, plus the round home button other screens share."""
    return {
        "home_title.png": scenes.home_title(),
        "home_title_word.png": scenes.title_word(),
        "home_mascot.png": scenes.mascot(),
        "home_btn_start.png": ui.big_play_button(),
        "home_btn_start_shine.png": scenes.start_shine(),
        # The twinkles of the start glow and the title, in the home page's own sheet so that the page
        # draws from one texture.
        "home_twinkle.png": mouth.sparkle(),
        "home_btn_share.png": ui.round_button("share", "sky"),
        "home_btn_rate.png": ui.round_button("star", "orange"),
        "home_btn_music_on.png": ui.round_button("note", "purple"),
        "home_btn_music_off.png": ui.round_button("note", (0.62, 0.6, 0.78), strike=True),
        "home_btn_parent.png": ui.round_button("lock", "teal", size=96),
        "btn_home.png": ui.round_button("home", "orange", size=110),
        "msg_panel.png": ui.message_panel(),
        "msg_btn_ok.png": ui.pill_button("OK", "green", icon="check"),
        "msg_btn_yes.png": ui.pill_button("Yes", "green", icon="check"),
        "msg_btn_no.png": ui.pill_button("No", "red", icon="close"),
    }


def ui_sheet_2():
    """Patient selection."""
    return {
        "select_title.png": ui.ribbon("Who needs help?", w=560, font_size=44),
        "select_arrow_left.png": ui.carousel_arrow("left"),
        "select_arrow_right.png": ui.carousel_arrow("right"),
        "select_mask.png": ui.glow_mask(),
        "select_btn_choose.png": ui.pill_button("Choose", "green", w=240, icon="check"),
    }


def role():
    """The six patients: role_<n>_check.png in the carousel, role_<n>_uncheck.png once chosen."""
    frames = {}
    for i in range(6):
        frames["role_%d_check.png" % (i + 1)] = patients.portrait(i, False)
        frames["role_%d_uncheck.png" % (i + 1)] = patients.portrait(i, True)
    return frames


SHEETS = {
    "ani/GameAnimation/GameAnimation0.plist": mouth.game_animation_frames,
    "ani/ItemAnimation/ItemAnimation0.plist": tools.item_frames,
    "ani/MonsterAnimation/MonsterAnimation0.plist": mouth.monster_frames_0,
    "ani/MonsterAnimation/MonsterAnimation1.plist": mouth.monster_frames_1,
    "ui/ad.plist": overlays.ad_frames,
    "ui/role.plist": role,
    "ui/ui_sheet_1.plist": ui_sheet_1,
    "ui/ui_sheet_2.plist": ui_sheet_2,
    "ui/ui_sheet_3.plist": overlays.menu_frame_frames,
    "ui/ui_sheet_4.plist": tools.game_menu_frames,
    "ui/ui_sheet_5.plist": overlays.level_complete_frames,
    "ui/ui_sheet_6.plist": overlays.drawing_and_snapshot_frames,
}


def build_all(root, only=None):
    for path, (maker, kind) in single_pictures().items():
        if only and not any(o in path for o in only):
            continue
        image = maker()
        out = os.path.join(root, path)
        if kind == "jpg":
            save_jpeg(image, out)
        else:
            packer.save_png(image, out)
        print("picture", path, "%dx%d" % image.size)
    for plist, frames_maker in SHEETS.items():
        if only and not any(o in plist for o in only):
            continue
        frames = frames_maker()
        size = packer.pack(frames, os.path.join(root, plist))
        print("sheet", plist, "%dx%d" % size, "%d frames" % len(frames))

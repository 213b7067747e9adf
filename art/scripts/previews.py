"""Composes screen previews at 640 x 1066 from the generated assets, to judge the pictures together.

The previews are for people only and are not shipped; positions mirror how the screens place the
pictures (backgrounds centred, widgets fitted from a 640 x 960 layout).
"""

import os
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(os.path.join(HERE, "..", "..", "assets"))
OUT = os.path.abspath(os.path.join(HERE, "..", "previews"))
W, H = 640, 1066
_frames = {}


def picture(name):
    for base in ("", "ui/bg640x1136", "ani", "ui", "data"):
        path = os.path.join(ASSETS, base, name)
        if os.path.exists(path):
            return Image.open(path).convert("RGBA")
    if not _frames:
        load_sheets()
    return _frames[name]


def load_sheets():
    for folder, _, files in os.walk(ASSETS):
        for f in files:
            if not f.endswith(".plist"):
                continue
            text = open(os.path.join(folder, f), encoding="utf-8").read()
            if "<key>maxParticles</key>" in text:
                continue  # a particle emitter, not a sheet
            sheet = Image.open(os.path.join(folder, f[:-6] + ".png")).convert("RGBA")
            for name, x, y, w, h in re.findall(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}", text):
                x, y, w, h = map(int, (x, y, w, h))
                _frames[name] = sheet.crop((x, y, x + w, y + h))


def put(screen, name, cx, cy, scale=1.0, tint=None, alpha=1.0):
    """Places a picture centred on (cx, cy) in design coordinates (origin bottom left)."""
    im = picture(name)
    if scale != 1.0:
        im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
    if tint is not None:
        r, g, b, a = im.split()
        r, g, b = (c.point(lambda v, t=t: v * t // 255) for c, t in zip((r, g, b), tint))
        im = Image.merge("RGBA", (r, g, b, a))
    if alpha != 1.0:
        im.putalpha(im.getchannel("A").point(lambda v: int(v * alpha)))
    screen.alpha_composite(im, (int(cx - im.width / 2), int(H - cy - im.height / 2)))


def background(name):
    im = picture(name)
    screen = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    screen.alpha_composite(im, (0, (H - im.height) // 2))
    return screen


def loading():
    s = background("loading/loading_view.png")
    put(s, "logo.jpg", 320, 533)
    put(s, "loading/loading.png", 300, 533 - 230)
    for i in range(3):
        put(s, "loading/dot.png", 455 + i * 30, 533 - 240)
    return s


def home():
    s = background("home/home_bg.jpg")
    put(s, "home_title.png", 327, 1066 - 215)
    put(s, "home_btn_start.png", 320, 330)
    put(s, "home_btn_share.png", 110, 110)
    put(s, "home_btn_rate.png", 530, 110)
    put(s, "home_btn_music_on.png", 570, 1000)
    return s


def select():
    s = background("select/select_bg.jpg")
    put(s, "btn_home.png", 70, 1000)
    put(s, "select_title.png", 320, 820)
    put(s, "select_mask.png", 320, 500)
    put(s, "role_6_check.png", 70, 480, 0.7, tint=(128, 128, 128))
    put(s, "role_2_check.png", 570, 480, 0.7, tint=(128, 128, 128))
    put(s, "role_1_check.png", 320, 500)
    put(s, "select_arrow_left.png", 60, 250)
    put(s, "select_arrow_right.png", 580, 250)
    put(s, "select_btn_choose.png", 320, 220)
    return s


def chosen():
    s = background("select/select_bg.jpg")
    put(s, "btn_home.png", 70, 1000)
    put(s, "select_title.png", 320, 820)
    put(s, "select_mask.png", 320, 500)
    put(s, "role_4_uncheck.png", 320, 500)
    return s


def message():
    s = home()
    dim = Image.new("RGBA", (W, H), (20, 20, 60, 110))
    s.alpha_composite(dim)
    put(s, "msg_panel.png", 320, 560)
    put(s, "msg_btn_yes.png", 215, 440)
    put(s, "msg_btn_no.png", 425, 440)
    text_on(s, "Are you sure to start over?\nAll changes will be lost.", 320, 590)
    return s


def text_on(screen, text, cx, cy):
    from PIL import ImageDraw, ImageFont

    font = ImageFont.truetype(os.path.join(ASSETS, "fonts", "Quicksand-Bold.ttf"), 30)
    d = ImageDraw.Draw(screen)
    d.multiline_text((cx, H - cy), text, font=font, fill=(70, 60, 110, 255), anchor="mm", align="center", spacing=10)


def game():
    s = background("game/game_bg.jpg")
    put(s, "role_3_check.png", 320, 800, 1.0)
    put(s, "game_tongue_down.png", 320, 520)
    put(s, "monster_coating.png", 300, 560, 0.7)
    put(s, "monster_bacteria1.png", 230, 600)
    put(s, "monster_bacteria3.png", 420, 470)
    put(s, "monster_crack2.png", 330, 430)
    put(s, "monster_blister1.png", 420, 600)
    put(s, "monster_ulcer1.png", 220, 470)
    put(s, "monster_residue1.png", 330, 650)
    put(s, "monster_bad_breath.png", 480, 760, 0.8)
    put(s, "game_light_on.png", 80, 980)
    put(s, "menu_btn_menu.png", 570, 990)
    put(s, "game_item_bg.png", 320, 110)
    for i, n in enumerate(("item_spray_pot.png", "item_dropper.png", "item_syringe.png", "item_ointment.png")):
        put(s, n, 125 + i * 130, 130, 0.65)
    put(s, "game_arrow_left.png", 30, 250, 0.8)
    put(s, "game_arrow_right.png", 610, 250, 0.8)
    put(s, "item_water_sprayer.png", 560, 420, 0.8)
    return s


def complete():
    s = game()
    s.alpha_composite(Image.new("RGBA", (W, H), (20, 20, 60, 120)))
    put(s, "pass_shadow.png", 320, 573)
    put(s, "pass_card.png", 320, 553)
    put(s, "pass_title.png", 320, 770)
    put(s, "pass_words.png", 320, 660)
    put(s, "pass_btn_reset.png", 230, 380)
    put(s, "pass_btn_photograph.png", 410, 380)
    return s


PREVIEWS = {"game": game, "complete": complete, "loading": loading, "home": home, "select": select, "chosen": chosen, "message": message}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sys.argv[1:] or list(PREVIEWS)
    for n in names:
        PREVIEWS[n]().convert("RGB").save(os.path.join(OUT, n + ".png"))
        print("preview", n)


if __name__ == "__main__":
    main()

"""Which picture goes where: the single pictures and the contents of every sprite sheet."""

import os

from . import packer
from . import title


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
    }


SHEETS = {}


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

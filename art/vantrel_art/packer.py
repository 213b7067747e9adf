"""The sprite packer: named frames into one sheet picture plus a property-list description.

Frames are placed with the max-rects method (best short side fit), with a transparent gap between
frames so that filtering never bleeds a neighbour in, on the sheet of fewest pixels among every width
that holds them (sides need not be powers of two: the engine clamps at the edges and never mipmaps). Frames are never rotated and never trimmed, so every frame's offset is {0,0} and
its source rectangle is the whole frame. The order of placement depends only on the frames'
sizes and names, so the same frames always give the same sheet, byte for byte.

The description is the common sprite-packer property list, format 2:
  frames/<name>: frame "{{x,y},{w,h}}", offset "{0,0}", rotated false,
                 sourceColorRect "{{0,0},{w,h}}", sourceSize "{w,h}"
  metadata: format 2, textureFileName (beside the .plist), size "{W,H}"
"""

import os
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2
MAX_SIDE = 2048
# Sheet sides are multiples of this (GLES 2 takes any side with clamped edges and no mipmaps, which is
# how the engine samples every picture; a multiple of 4 keeps rows aligned for uploads).
SIDE_STEP = 4


class _MaxRects:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short = min(fw - w, fh - h)
                long_ = max(fw - w, fh - h)
                key = (short, long_, fy, fx)
                if best is None or key < best[0]:
                    best = (key, (fx, fy, w, h))
        if best is None:
            return None
        placed = best[1]
        self._split(placed)
        return placed[0], placed[1]

    def _split(self, used):
        ux, uy, uw, uh = used
        result = []
        for fx, fy, fw, fh in self.free:
            if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
                result.append((fx, fy, fw, fh))
                continue
            if ux > fx:
                result.append((fx, fy, ux - fx, fh))
            if ux + uw < fx + fw:
                result.append((ux + uw, fy, fx + fw - ux - uw, fh))
            if uy > fy:
                result.append((fx, fy, fw, uy - fy))
            if uy + uh < fy + fh:
                result.append((fx, uy + uh, fw, fy + fh - uy - uh))
        # Drop free rectangles contained in another one.
        pruned = []
        for i, a in enumerate(result):
            contained = False
            for j, b in enumerate(result):
                if i != j and b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]:
                    if a != b or j < i:
                        contained = True
                        break
            if not contained:
                pruned.append(a)
        self.free = pruned


def _place(frames, order, width):
    """Places the frames in the given order on a sheet `width` wide; (positions, height) or None."""
    bins = _MaxRects(width, MAX_SIDE)
    placed = {}
    height = 0
    for n in order:
        w, h = frames[n].width + PADDING, frames[n].height + PADDING
        spot = bins.insert(w, h)
        if spot is None:
            return None
        placed[n] = spot
        height = max(height, spot[1] + h)
    return placed, height


def layout(frames):
    """Positions {name: (x, y)} and the sheet size for {name: PIL image}: of every sheet width from the
    widest frame to MAX_SIDE (in steps of SIDE_STEP), the one whose sheet has the fewest pixels."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    widest = max(frames[n].width for n in order) + PADDING
    best = None
    for width in range(_round_up(widest), MAX_SIDE + 1, SIDE_STEP):
        result = _place(frames, order, width)
        if result is None:
            continue
        placed, height = result
        height = _round_up(height)
        if height > MAX_SIDE:
            continue
        key = (width * height, max(width, height), width)
        if best is None or key < best[0]:
            best = (key, placed, (width, height))
    if best is None:
        raise ValueError("frames do not fit on a %dx%d sheet" % (MAX_SIDE, MAX_SIDE))
    return best[1], best[2]


def _round_up(side):
    return (side + SIDE_STEP - 1) // SIDE_STEP * SIDE_STEP


def _plist(frames, placed, size, texture_name):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name in sorted(frames):
        x, y = placed[name]
        w, h = frames[name].size
        out += [
            "        <key>%s</key>" % escape(name),
            "        <dict>",
            "            <key>frame</key>",
            "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "            <key>offset</key>",
            "            <string>{0,0}</string>",
            "            <key>rotated</key>",
            "            <false/>",
            "            <key>sourceColorRect</key>",
            "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
            "            <key>sourceSize</key>",
            "            <string>{%d,%d}</string>" % (w, h),
            "        </dict>",
        ]
    out += [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>size</key>",
        "        <string>{%d,%d}</string>" % size,
        "        <key>textureFileName</key>",
        "        <string>%s</string>" % escape(texture_name),
        "    </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(out)


def pack(frames, plist_path):
    """Writes <plist_path> and the sheet picture beside it (same name, .png); returns the size."""
    placed, size = layout(frames)
    sheet = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y) in placed.items():
        sheet.paste(frames[name], (x, y))
    os.makedirs(os.path.dirname(plist_path), exist_ok=True)
    png_path = os.path.splitext(plist_path)[0] + ".png"
    save_png(sheet, png_path)
    with open(plist_path, "w", encoding="utf-8") as f:
        f.write(_plist(frames, placed, size, os.path.basename(png_path)))
    return size


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Colour values under fully transparent pixels carry no picture; zeroing them keeps files small.
    if image.mode == "RGBA":
        alpha = image.getchannel("A")
        clear = Image.new("RGBA", image.size, (0, 0, 0, 0))
        image = Image.composite(image, clear, alpha.point(lambda a: 255 if a else 0))
    image.save(path, "PNG", optimize=True)

"""Checks every sprite sheet under assets/: the property list parses, has format 2, names its picture,
and every frame lies inside that picture. Prints one line per sheet; exits 1 on the first fault."""

import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image


def read_dict(node):
    out, key = {}, None
    for child in node:
        if child.tag == "key":
            key = child.text
        else:
            out[key] = read_dict(child) if child.tag == "dict" else (child.text if child.tag != "false" and child.tag != "true" else child.tag == "true")
    return out


def check(plist):
    """(frame count, picture size) of a sheet; None for a particle emitter, which is a property list too."""
    root = ET.parse(plist).getroot()
    sheet = read_dict(root.find("dict"))
    if "maxParticles" in sheet:
        return None
    meta = sheet["metadata"]
    assert meta["format"] == "2", "format is not 2"
    picture = os.path.join(os.path.dirname(plist), meta["textureFileName"])
    size = Image.open(picture).size
    assert meta["size"] == "{%d,%d}" % size, "size %s differs from the picture's %s" % (meta["size"], size)
    frames = sheet["frames"]
    assert frames, "no frames"
    for name, f in frames.items():
        x, y, w, h = map(int, re.findall(r"-?\d+", f["frame"]))
        assert f["offset"] == "{0,0}" and f["rotated"] is False, name
        assert f["sourceSize"] == "{%d,%d}" % (w, h) and f["sourceColorRect"] == "{{0,0},{%d,%d}}" % (w, h), name
        assert w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1], "%s lies outside the picture" % name
    return len(frames), size


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    for folder, _, files in sorted(os.walk(root)):
        # Particle emitters are property lists too, but not sheets.
        if os.path.relpath(folder, root).split(os.sep)[0] == "particles":
            continue
        for f in sorted(files):
            if f.endswith(".plist"):
                path = os.path.join(folder, f)
                try:
                    result = check(path)
                except (AssertionError, KeyError, ET.ParseError, OSError) as e:
                    print("%s: %s" % (os.path.relpath(path, root), e))
                    sys.exit(1)
                if result is None:
                    continue
                n, size = result
                print("ok %s: %d frames on %dx%d" % (os.path.relpath(path, root), n, size[0], size[1]))


if __name__ == "__main__":
    main()

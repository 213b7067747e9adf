"""Writes art/MANIFEST.md: every generated file under assets/ and every frame of every sheet, with what
it shows or sounds like. Exits 1 when a generated file or frame has no description."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from vantrel_art import figures  # noqa: E402
from vantrel_art import manifest  # noqa: E402
from vantrel_art import patients  # noqa: E402
from vantrel_art import sheets  # noqa: E402
from vantrel_art import sounds  # noqa: E402


def frames_of(plist):
    text = open(plist, encoding="utf-8").read()
    found = re.findall(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{\d+,\d+\},\{(\d+),(\d+)\}\}", text)
    size = re.search(r"<key>size</key>\s*<string>\{(\d+),(\d+)\}", text).groups()
    return found, size


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
    frames_text = dict(manifest.FRAMES)
    frames_text.update(manifest.patient_frames(patients.NAMES))
    frames_text.update(manifest.play_frames())
    missing = []
    out = ["# Generated assets", "", "Written by `art/build` (`art/scripts/manifest.py`) from `art/vantrel_art/manifest.py`; do not edit by hand.",
           "Paths are under `assets/`; the name in quotes is the one the game resolves through its search paths",
           "(`ui/bg640x1136`, `ani`, `ui`, `data`).", "", "## Pictures loaded by file name", "", "| file | what it shows |", "|---|---|"]
    for path in sheets.single_pictures():
        if path not in manifest.FILES:
            missing.append(path)
        out.append("| `%s` | %s |" % (path, manifest.FILES.get(path, "")))
    out += ["", "## Sounds", "", "Under `sound/android/`. Effects are OGG Vorbis (quality 3, mono, 22.05 kHz), numbered by sound id.", "",
            "| file | what it sounds like |", "|---|---|", "| `bg.mp3` | 0 %s |" % manifest.FILES["sound/android/bg.mp3"]]
    for name, _ in sounds.EFFECTS:
        if name not in manifest.SOUNDS:
            missing.append(name)
        out.append("| `%s` | %s |" % (name, manifest.SOUNDS.get(name, "")))
    out += ["", "## Sprite sheets", "", "Each sheet is a property list (format 2) with its picture of the same name beside it. Frame names are",
            "unique across all sheets, since the engine's sheet library holds them in one table.", ""]
    for plist in sheets.SHEETS:
        found, size = frames_of(os.path.join(root, plist))
        out += ["### `%s` (%s × %s)" % (plist, size[0], size[1]), "", manifest.SHEETS.get(plist, ""), "", "| frame | size | what it shows |", "|---|---|---|"]
        if plist not in manifest.SHEETS:
            missing.append(plist)
        for name, w, h in sorted(found):
            if name not in frames_text:
                missing.append(name)
            out.append("| `%s` | %s × %s | %s |" % (name, w, h, frames_text.get(name, "")))
        out.append("")
    out += ["## Patient figure parts", "",
            "The parts of `GameAnimation0` rebuild each patient as in the carousel. Offsets of each part's frame",
            "centre from the head frame's centre, in points, x to the right and y up; the pupil's offset is from",
            "its eye white (looking straight ahead; the figure moves the pupils from there).", "",
            "| patient | left eye | right eye | pupil | mouth | body |", "|---|---|---|---|---|---|"]
    for i in range(len(patients.PATIENTS)):
        a = figures.anchors(i)
        out.append("| %d | %s | %s | %s | %s | %s |" % (i + 1, *("(%g, %g)" % a[k] for k in ("eye_left", "eye_right", "pupil", "mouth", "body_centre"))))
    out.append("")
    if missing:
        print("manifest: no description for " + ", ".join(missing))
        sys.exit(1)
    with open(os.path.join(HERE, "..", "MANIFEST.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip() + "\n")
    print("manifest: art/MANIFEST.md")


if __name__ == "__main__":
    main()

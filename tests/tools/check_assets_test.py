#!/usr/bin/env python3
"""Tests of tools/check-assets and of tools/asset-names.txt.

The checker runs on a scratch copy of the shipped tree (assets/, Classes/, platform/desktop/ and the names
list): unchanged it passes; with one fault planted it fails with a line naming that fault. The names test
greps the game's code for names and ids it passes to the skeleton API and the tables (bones, movements,
frame events compared in callbacks, animation, particle and patient rows) and fails on any that
tools/asset-names.txt lacks, since the checker knows those names only from that list.
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(ROOT, "tools", "check-assets")
NAMES = os.path.join("tools", "asset-names.txt")
TREE = ("assets", "Classes", os.path.join("platform", "desktop"))


# --- Faults planted in the copy ---------------------------------------------------------------------

def edit_json(root, relative, change):
    path = os.path.join(root, "assets", relative)
    with open(path, encoding="utf-8") as f:
        value = json.load(f)
    value = change(value) or value
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1)


def widgets(widget):
    yield widget
    for child in widget.get("children", []):
        yield from widgets(child)


def named(layout, name):
    return next(w for w in widgets(layout["root"]) if w.get("name") == name)


def rename_widget(layout_file, name, new_name):
    return lambda root: edit_json(root, layout_file, lambda l: named(l, name).update(name=new_name))


def set_class(layout_file, name, cls):
    return lambda root: edit_json(root, layout_file, lambda l: named(l, name).update({"class": cls}))


def move_to_root(layout_file, name):
    def change(layout):
        moved = named(layout, name)
        for widget in widgets(layout["root"]):
            if moved in widget.get("children", []):
                widget["children"].remove(moved)
        layout["root"]["children"].append(moved)
    return lambda root: edit_json(root, layout_file, change)


def drop_row(table, key, row_id):
    return lambda root: edit_json(root, "data/%s.json" % table, lambda rows: [r for r in rows if r.get(key) != row_id])


def unregister_sheet(sheet):
    def plant(root):
        path = os.path.join(root, "Classes", "PSScene", "PSLogo", "PSLoadingStep.h")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        assert '"%s"' % sheet in text
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace('"%s", ' % sheet, "").replace(', "%s"' % sheet, "").replace('"%s"' % sheet, ""))
    return plant


def skeleton_files(root):
    return sorted(os.path.relpath(p, os.path.join(root, "assets"))
                  for p in glob.glob(os.path.join(root, "assets", "ani", "*", "*.json")))


def figure_file(root):
    """The skeletal file of the first patient's figure (its normal expression's animation row)."""
    with open(os.path.join(root, "assets", "data", "role.json"), encoding="utf-8") as f:
        normal = int(json.load(f)[0]["Ani"].strip("{}").split(",")[0])
    with open(os.path.join(root, "assets", "data", "ani.json"), encoding="utf-8") as f:
        row = next(r for r in json.load(f) if r["AniID"] == normal)
    return row["AniFilePath"]


def cut_file(relative, keep):
    def plant(root):
        path = os.path.join(root, "assets", relative)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[:keep])
    return plant


def append_to_file(relative, data):
    def plant(root):
        with open(os.path.join(root, "assets", relative), "ab") as f:
            f.write(data)
    return plant


def replace_in_asset(relative, text, replacement):
    def plant(root):
        path = os.path.join(root, "assets", relative)
        with open(path, encoding="utf-8") as f:
            content = f.read()
        assert text in content
        with open(path, "w", encoding="utf-8") as f:
            f.write(content.replace(text, replacement))
    return plant


def rename_in_skeletons(what, name, files=skeleton_files):
    """Renames every bone, movement or frame event called name in the chosen skeletal files."""
    def change(value):
        for armature in value.get("armatures", []):
            items = armature.get("bones", []) if what == "bone" else armature.get("movements", [])
            if what == "event":
                items = [e for m in armature.get("movements", []) for e in m.get("events", [])]
            for item in items:
                if item.get("name") == name:
                    item["name"] = name + "_renamed"

    def plant(root):
        chosen = files(root)
        for relative in chosen if isinstance(chosen, list) else [chosen]:
            edit_json(root, relative, change)
    return plant


def menu_icon(size):
    return os.path.join("platform", "desktop", "install", "icons", "hicolor", "%dx%d" % (size, size), "apps",
                        "org.vantrel.Vantrel.png")


def replace_file(relative, source):
    """Puts a copy of another file of the tree (or nothing, for None) where relative was."""
    def plant(root):
        os.remove(os.path.join(root, relative))
        if source:
            shutil.copy(os.path.join(root, source), os.path.join(root, relative))
    return plant


# One fault per case, and the start of the line that must name it.
FAULTS = [
    ("a size of the menu entry's icon missing", replace_file(menu_icon(48), None),
     "missing: " + menu_icon(48)),
    ("the menu entry's icon of one size drawn at another", replace_file(menu_icon(64), menu_icon(32)),
     "malformed: %s is 32x32, not 64x64" % menu_icon(64)),
    ("a widget missing from its own layout but present in another",
     rename_widget("ui/logo.json", "ImageView_bg", "ImageView_elsewhere"),
     "missing: widget ImageView_bg in ui/logo.json (looked up at Classes/PSScene/PSLogo/PSLogoScreen.cpp:"),
    ("a widget of the wrong class",
     set_class("ui/home_page.json", "Button_share", "ImageWidget"),
     "malformed: widget Button_share in ui/home_page.json is of class ImageWidget; the code at "
     "Classes/PSScene/PSMenu/PSHomePageScreen.cpp:"),
    ("a widget under the wrong parent",
     move_to_root("ui/message_box.json", "Label_text"),
     "misplaced: widget Label_text in ui/message_box.json is not under ImageView_bg"),
    ("a panel the code looks up as a panel made a picture",
     set_class("ui/game_content.json", "Panel_monster_in", "ImageWidget"),
     "malformed: widget Panel_monster_in in ui/game_content.json is of class ImageWidget"),
    ("a tool picture, found through the tool table, made a panel",
     set_class("ui/game_menu.json", "Image_jiguang", "Panel"),
     "malformed: picture Image_jiguang of tool 11 in layout 7 is of class Panel"),
    ("animation row 1 removed", drop_row("ani", "AniID", 1), "missing: animation row 1 "),
    ("animation row 9 removed", drop_row("ani", "AniID", 9), "missing: animation row 9 "),
    ("particle row 9 removed", drop_row("particle", "ID", 9), "missing: particle row 9 "),
    ("a patient row removed", drop_row("role", "ID", 4), "missing: patient row 4 "),
    ("a frame only in a sheet that loading never registers", unregister_sheet("ui/ui_sheet_6.plist"),
     "missing: frame draw_menu_bg.png (named by ui/game_menu.json widget Image_draw_menu_bg) is only in "
     "ui/ui_sheet_6.plist, which loading never registers"),
    ("the bone a tool shows its catch on renamed", rename_in_skeletons("bone", "Layer30"),
     "missing: bone Layer30 "),
    ("a pupil bone of a patient's figure renamed", rename_in_skeletons("bone", "eyeLeft", figure_file),
     "missing: bone eyeLeft in "),
    ("the movement a figure opens its mouth with renamed",
     rename_in_skeletons("movement", "ani_normal_02", figure_file), "missing: movement ani_normal_02 in "),
    ("the drawing board's fragment shader writing no colour",
     replace_in_asset("Shaders/GraphicsBoard_Color.fsh", "gl_FragColor =", "vec4 unused ="),
     "malformed: Shaders/GraphicsBoard_Color.fsh: shader that never writes gl_FragColor"),
    ("a frame event the ailments count hits by renamed", rename_in_skeletons("event", "monster_hit_each"),
     "missing: event monster_hit_each "),
    ("a prepared block file cut short", cut_file("ui/ui_sheet_1.s3tc.ktx", 5000),
     "malformed: ui/ui_sheet_1.s3tc.ktx: "),
    ("a picture changed after its blocks were made", append_to_file("ui/bg640x1136/game/dark_mask.png", b"\0"),
     "stale: ui/bg640x1136/game/dark_mask.s3tc.ktx was made from another picture"),
    ("a prepared block file whose picture is gone",
     lambda root: os.remove(os.path.join(root, "assets", "logo.jpg")), "malformed: logo.astc.ktx: no picture"),
]


def copy_tree(scratch):
    for part in TREE:
        shutil.copytree(os.path.join(ROOT, part), os.path.join(scratch, part))
    os.makedirs(os.path.join(scratch, "tools"))
    shutil.copy(os.path.join(ROOT, NAMES), os.path.join(scratch, NAMES))


def run_checker(root):
    return subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)


class CheckerTest(unittest.TestCase):
    def test_shipped_tree_passes(self):
        with tempfile.TemporaryDirectory() as scratch:
            copy_tree(scratch)
            run = run_checker(scratch)
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_each_planted_fault_fails_with_a_line_naming_it(self):
        for title, plant, expected in FAULTS:
            with self.subTest(title), tempfile.TemporaryDirectory() as scratch:
                copy_tree(scratch)
                plant(scratch)
                run = run_checker(scratch)
                self.assertEqual(run.returncode, 1, run.stdout)
                lines = [line.strip() for line in run.stdout.splitlines()]
                self.assertTrue(any(line.startswith(expected) for line in lines),
                                "no line starting %r in:\n%s" % (expected, run.stdout))


# --- Names fixed in the code ------------------------------------------------------------------------

# What the code passes to the skeleton API or compares in its callbacks, and the list kinds that cover it.
NAME_USES = [
    (re.compile(r'\bgetBone\(\s*"([^"]+)"'), ("bone", "figure-bone")),
    (re.compile(r'\b(?:play|playAnimationByName|PlayAnimation)\(\s*(?:[^,"()]+,\s*)?"([^"]+)"'),
     ("movement", "figure-movement", "figure-ending-movement")),
    (re.compile(r'\bmovement\w*\s*==\s*"([^"]+)"'), ("movement", "figure-movement", "figure-ending-movement")),
    (re.compile(r'"([^"]+)"\s*==\s*movement\w*\b'), ("movement", "figure-movement", "figure-ending-movement")),
    (re.compile(r'\bevent\w*\s*==\s*"([^"]+)"'), ("event",)),
    (re.compile(r'"([^"]+)"\s*==\s*event\w*\b'), ("event",)),
]
# Table rows the code asks for through a named constant.
ID_USES = [
    (re.compile(r"\b(?:AddAnimation|AddAnimationAndPlay)\(\s*(k\w+)\s*,"), "ani-row"),
    (re.compile(r"\bPlayAnimation\(\s*[^,()]+,\s*(k\w+)\s*\)"), "ani-row"),
    (re.compile(r"\bAddParticle\(\s*(?:static_cast<EParticleType>\()?\s*(k\w+)"), "particle-row"),
]
CONSTANT = re.compile(r"\bconstexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;")
ROLE_COUNT = re.compile(r"\bkGameRoleTypeCount\s*=\s*(\d+)\s*;")


def code_sources(root):
    for part in ("Classes", os.path.join("platform", "desktop")):
        for folder, _, files in os.walk(os.path.join(root, part)):
            for file in sorted(files):
                if file.endswith((".cpp", ".h")):
                    path = os.path.join(folder, file)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = "\n".join(line for line in f.read().splitlines()
                                         if not line.lstrip().startswith("//"))
                    yield os.path.relpath(path, root), text


def listed_names(path):
    out = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, _, name = line.split("#", 1)[0].strip().partition(" ")
            if kind:
                out.add((kind, name.strip()))
    return out


def fixed_uses(root):
    """Every (kinds that cover it, name, where) the code fixes."""
    sources = list(code_sources(root))
    constants = {}
    for _, text in sources:
        constants.update(CONSTANT.findall(text))
    uses = []
    for where, text in sources:
        for pattern, kinds in NAME_USES:
            uses += [(kinds, name, where) for name in pattern.findall(text)]
        for pattern, kind in ID_USES:
            for constant in pattern.findall(text):
                value = constants.get(constant)
                if value is None:
                    uses.append(((kind,), "?" + constant, where))
                    continue
                # A particle type names the row one past it: type 8 is row 9.
                row = int(value) + 1 if kind == "particle-row" else int(value)
                uses.append(((kind,), str(row), where))
        for count in ROLE_COUNT.findall(text):
            uses += [(("role-row",), str(n), where) for n in range(1, int(count) + 1)]
    return uses


def unlisted(root, names_file):
    listed = listed_names(names_file)
    return sorted({"%s %s (%s)" % (kinds[0], name, where)
                   for kinds, name, where in fixed_uses(root) if not any((k, name) in listed for k in kinds)})


class FixedNamesTest(unittest.TestCase):
    def test_every_name_and_row_the_code_fixes_is_listed(self):
        found = {name for _, name, _ in fixed_uses(ROOT)}
        # The grep must see the names the figure, the tools and the ailments are known to use.
        self.assertLessEqual({"eyeLeft", "Layer30", "ani_normal_01", "monster_hit_end", "9", "300"}, found)
        self.assertEqual(unlisted(ROOT, os.path.join(ROOT, NAMES)), [])

    def test_a_name_the_list_lacks_is_reported(self):
        code = ('constexpr int kFlash = 77;\n'
                'void Use(Skeleton* node) {\n'
                '    node->getBone("nose");\n'
                '    player->play("wave", -1, -1);\n'
                '    if (event == "drip") {}\n'
                '    AddAnimation(kFlash, parent, Vec2::ZERO);\n'
                '    // node->getBone("commented_out");\n'
                '}\n'
                'inline constexpr int kGameRoleTypeCount = 2;\n')
        with tempfile.TemporaryDirectory() as scratch:
            os.makedirs(os.path.join(scratch, "Classes"))
            with open(os.path.join(scratch, "Classes", "Use.cpp"), "w", encoding="utf-8") as f:
                f.write(code)
            names = os.path.join(scratch, "names.txt")
            with open(names, "w", encoding="utf-8") as f:
                f.write("bone wave\nmovement nose\nrole-row 1\n")
            self.assertEqual(unlisted(scratch, names), [
                "ani-row 77 (Classes/Use.cpp)", "bone nose (Classes/Use.cpp)", "event drip (Classes/Use.cpp)",
                "movement wave (Classes/Use.cpp)", "role-row 2 (Classes/Use.cpp)"])


if __name__ == "__main__":
    unittest.main(verbosity=2)

#!/usr/bin/env python3
"""Makes the Debian package of a built tree and checks it as a player's machine would see it.

    check_package.py BUILD_DIR

In a scratch folder: cpack -G DEB; the package's dependencies name the shared libraries the game links
(SDL2 among them); unpacked with dpkg -x, the game is stripped, `vantrel --version` answers from there,
the assets are where the game looks first from usr/bin (usr/share/vantrel/assets) and the first headless frames
are drawn from there; the menu entry and the metainfo pass desktop-file-validate
and appstreamcli; every hicolor size of the icon is a PNG of that size; the manual page renders and
explains every switch that --help explains. Exits 1 with every fault found."""

import glob
import os
import re
import struct
import subprocess
import sys
import tempfile

APP_ID = "org.vantrel.Vantrel"
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
faults = []


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def expect(condition, text):
    if not condition:
        faults.append(text)
    return condition


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="vantrel-package-") as scratch:
        # 1. The package.
        made = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B",
                    os.path.join(scratch, "out")])
        packages = glob.glob(os.path.join(scratch, "out", "vantrel_*.deb"))
        if not expect(made.returncode == 0 and len(packages) == 1, "cpack made no package:\n" + made.stdout + made.stderr):
            return report()
        deb = packages[0]
        depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
        expect(re.search(r"\blibsdl2-2\.0-0\b", depends), "the package does not depend on SDL2: " + depends)
        expect(re.search(r"\blibc6\b", depends), "the package's dependencies were not read from its libraries: " + depends)

        # 2. Unpacked as dpkg would install it.
        root = os.path.join(scratch, "root")
        expect(run(["dpkg", "-x", deb, root]).returncode == 0, "dpkg -x failed")
        game = os.path.join(root, "usr", "bin", "vantrel")
        if not expect(os.access(game, os.X_OK), "no usr/bin/vantrel in the package"):
            return report()
        sections = run(["readelf", "-S", game]).stdout
        expect(".debug_info" not in sections and ".symtab" not in sections, "the packaged game is not stripped")

        version = run([game, "--version"], cwd="/")
        expect(version.returncode == 0 and re.fullmatch(r"vantrel \d+\.\d+\.\d+\n", version.stdout),
               "vantrel --version: %r %r" % (version.stdout, version.stderr))
        expect(os.path.isfile(os.path.join(root, "usr", "share", "vantrel", "assets", "data", "config.json")),
               "no usr/share/vantrel/assets/data/config.json in the package")
        data = os.path.join(scratch, "data")
        shot = os.path.join(scratch, "frame.png")
        env = dict(os.environ, HOME=scratch, XDG_DATA_HOME=data, SDL_AUDIODRIVER="dummy")
        frame = run([game, "--headless", "--frames", "2", "--screenshot", shot, "--data-dir", data, "--trace"],
                    cwd=scratch, env=env)
        expect(frame.returncode == 0 and png_size(shot), "one headless frame from the package failed:\n" + frame.stderr)
        expect("screen logo" in frame.stdout, "the packaged game showed no logo:\n" + frame.stdout + frame.stderr)

        # 3. Menu entry, metainfo, icons, manual page.
        desktop = os.path.join(root, "usr", "share", "applications", APP_ID + ".desktop")
        checked = run(["desktop-file-validate", desktop])
        expect(checked.returncode == 0 and not checked.stdout.strip(), "desktop-file-validate: " + checked.stdout + checked.stderr)
        metainfo = os.path.join(root, "usr", "share", "metainfo", APP_ID + ".metainfo.xml")
        checked = run(["appstreamcli", "validate", "--no-net", metainfo])
        expect(checked.returncode == 0, "appstreamcli validate: " + checked.stdout + checked.stderr)
        for size in ICON_SIZES:
            icon = os.path.join(root, "usr", "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
            expect(os.path.isfile(icon) and png_size(icon) == (size, size), "icon %dx%d missing or of another size" % (size, size))
        page = os.path.join(root, "usr", "share", "man", "man6", "vantrel.6")
        rendered = run(["man", "-l", page], env=dict(os.environ, MANWIDTH="200", MAN_KEEP_FORMATTING=""))
        lint = run(["groff", "-man", "-ww", "-z", page])
        expect(rendered.returncode == 0 and not lint.stderr, "vantrel.6 does not render cleanly: " + lint.stderr)
        helped = run([game, "--help"]).stdout
        text = re.sub(r".\x08", "", rendered.stdout).replace("\u2010", "-").replace("\u2212", "-")
        for switch in sorted(set(re.findall(r"^  (?:-h, )?(--[a-z-]+)", helped, re.M))):
            expect(re.search(r"^\s+(?:-h, )?" + re.escape(switch) + r"\b", text, re.M),
                   "vantrel.6 does not explain %s, which --help does" % switch)
    return report()


def report():
    if faults:
        print("check_package: %d fault(s):" % len(faults))
        for text in faults:
            print("  " + text)
        return 1
    print("check_package: the package installs, runs and describes itself")
    return 0


if __name__ == "__main__":
    sys.exit(main())

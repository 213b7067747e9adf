"""Synthesises every sound of the game into assets/sound/android/: OGG effects and the MP3 tune."""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from vantrel_art import sounds  # noqa: E402
from vantrel_art import synth  # noqa: E402


def encode_ogg(wav, out, serial):
    # A fixed stream serial keeps the file the same from build to build.
    subprocess.run(["oggenc", "--quiet", "-q", "3", "--serial", str(serial), "-o", out, wav], check=True)


def encode_mp3(wav, out):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", wav, out], check=True)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    only = sys.argv[2:] or None
    folder = os.path.join(os.path.abspath(root), "sound", "android")
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for serial, (name, maker) in enumerate(sounds.EFFECTS, start=1):
            if only and name not in only:
                continue
            x = synth.finish(maker()) * sounds.GAIN.get(name, 1.0)
            wav = os.path.join(tmp, name + ".wav")
            synth.write_wav(wav, x)
            encode_ogg(wav, os.path.join(folder, name), serial)
            print("sound", name, "%.2f s" % (len(x) / synth.RATE))
        if not only or "bg.mp3" in only:
            x = synth.finish(sounds.music(), peak=0.7, fade=0.0)
            wav = os.path.join(tmp, "bg.wav")
            synth.write_wav(wav, x)
            encode_mp3(wav, os.path.join(folder, "bg.mp3"))
            print("sound bg.mp3 %.2f s" % (len(x) / synth.RATE))


if __name__ == "__main__":
    main()

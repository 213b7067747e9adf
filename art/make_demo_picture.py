#!/usr/bin/env python3
"""Draws the picture the desktop launcher's stand-in application shows: a smiling cartoon tooth on a
round mint badge. Writes assets/demo/smile.png (256 x 256, RGBA) with the standard library only."""

import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4  # supersampling per axis, for smooth edges


def inside_rounded_tooth(x, y):
    # The crown: a rounded rectangle; the roots: two rounded lobes below it.
    cx, top, bottom, half = 128.0, 62.0, 150.0, 54.0
    r = 30.0
    if top <= y <= bottom and cx - half <= x <= cx + half:
        dx = max(abs(x - cx) - (half - r), 0.0)
        dy = max(top + r - y, 0.0)
        return dx * dx + dy * dy <= r * r
    for lobe in (cx - 27.0, cx + 27.0):
        if bottom - 10 <= y <= 196.0 and abs(x - lobe) <= 24.0:
            if y <= 176.0:
                return True
            return (x - lobe) ** 2 + (y - 176.0) ** 2 <= 24.0 ** 2
    return False


def colour_at(x, y):
    """Straight RGBA of one sample."""
    badge = math.hypot(x - 128.0, y - 128.0)
    if badge > 120.0:
        return (0, 0, 0, 0)
    colour = (120, 214, 190, 255) if badge <= 112.0 else (60, 150, 130, 255)
    if inside_rounded_tooth(x, y):
        colour = (255, 252, 240, 255)
        # Eyes.
        for ex in (108.0, 148.0):
            if math.hypot(x - ex, y - 98.0) <= 7.0:
                colour = (50, 40, 60, 255)
        # Cheeks.
        for ex in (94.0, 162.0):
            if math.hypot(x - ex, y - 118.0) <= 8.0:
                colour = (255, 170, 180, 255)
        # The smile: a thick arc under the eyes.
        d = math.hypot(x - 128.0, y - 108.0)
        if 20.0 <= d <= 26.0 and y > 116.0:
            colour = (200, 60, 90, 255)
    return colour


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type 0 for the row
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (SAMPLES * SAMPLES)
            if acc[3]:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "demo", "smile.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, render()))
    print("wrote", os.path.normpath(out))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the QiuQiu table pictures that are plain shapes: the special-hand badges
"cardtype_N" and the pool label background "pool_bg", into the table's atlas folder.

    python3 tools/content/qiuqiu_table_pictures.py [content-dir]

Only the standard library: pixels are drawn here and written as RGBA PNG files."""
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(width, height, radius, fill, border, border_width):
    px = [0] * (width * height * 4)
    for y in range(height):
        for x in range(width):
            # Distance outside the rounded rectangle's inner core.
            dx = max(radius - x, 0, x - (width - 1 - radius))
            dy = max(radius - y, 0, y - (height - 1 - radius))
            d = (dx * dx + dy * dy) ** 0.5
            if d > radius:
                continue
            colour = border if d > radius - border_width or min(x, y, width - 1 - x, height - 1 - y) < border_width else fill
            px[(y * width + x) * 4:(y * width + x) * 4 + 4] = colour
    return px


def dot(px, width, cx, cy, r, colour):
    for y in range(int(cy - r), int(cy + r) + 1):
        for x in range(int(cx - r), int(cx + r) + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and 0 <= x < width and 0 <= y * width < len(px) // 4:
                px[(y * width + x) * 4:(y * width + x) * 4 + 4] = colour


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(content, "Assets", "GameData", "QiuQiu", "Texture", "Load")
    # The pool label: dark, a thin gold rim, so its pale amount reads on the felt.
    write_png(os.path.join(folder, "pool_bg.png"), 200, 60,
              rounded_box(200, 60, 14, [18, 24, 44, 230], [214, 170, 70, 255], 3))
    # A special hand: a gold badge, its kind told by the number of red stones across it.
    for kind in range(2, 8):
        w, h = 180, 72
        px = rounded_box(w, h, 18, [236, 188, 60, 255], [120, 64, 10, 255], 5)
        stones = kind
        gap = (w - 40) / max(stones - 1, 1)
        for i in range(stones):
            cx = 20 + i * gap if stones > 1 else w / 2
            dot(px, w, cx, h / 2, 9, [150, 20, 24, 255])
        write_png(os.path.join(folder, "cardtype_%d.png" % kind), w, h, px)


if __name__ == "__main__":
    main()

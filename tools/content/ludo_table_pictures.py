#!/usr/bin/env python3
"""Draws the Ludo table pictures that are plain shapes: the board picture with one colour per
quadrant, where each colour's yard is (Red bottom left, Green top left, Yellow top right, Blue
bottom right, so a turned board shows which colour is at the bottom), the weather prop marks
"prop_5".."prop_7" of the table atlas, and the table's small marks (no entry, hit, start
countdown ring).

    python3 tools/content/ludo_table_pictures.py [content-dir]

Only the standard library: pixels are drawn here and written by the QiuQiu script's PNG writer."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from qiuqiu_table_pictures import write_png  # noqa: E402


def picture(size, shade):
    """shade(x, y) -> (r, g, b, a) with x, y in -1..1, y up."""
    px = []
    for row in range(size):
        for col in range(size):
            x = (col + 0.5) / size * 2 - 1
            y = 1 - (row + 0.5) / size * 2
            px.extend(shade(x, y))
    return px


RED = (220, 40, 40, 255)
GREEN = (40, 170, 60, 255)
YELLOW = (235, 200, 30, 255)
BLUE = (40, 90, 220, 255)


def board(x, y):
    # A light cross between the quadrants.
    if abs(x) < 0.03 or abs(y) < 0.03:
        return (250, 250, 245, 255)
    if y < 0:
        return RED if x < 0 else BLUE
    return GREEN if x < 0 else YELLOW


def disc(fill, ring=None, inner=0.0):
    def shade(x, y):
        r = math.hypot(x, y)
        if r > 1 or r < inner:
            return (0, 0, 0, 0)
        if ring and r > 0.8:
            return ring
        return fill
    return shade


def no_entry(x, y):
    r = math.hypot(x, y)
    if r > 1:
        return (0, 0, 0, 0)
    if r > 0.78 or abs(x - y) < 0.16:
        return (200, 20, 20, 255)
    return (255, 255, 255, 200)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    table = os.path.join(content, "Assets/GameData/Ludo/Texture/LudoTable")
    atlas = os.path.join(content, "Assets/GameData/Ludo/Texture/Ludo")
    os.makedirs(table, exist_ok=True)
    write_png(os.path.join(table, "board.png"), 256, 256, picture(256, board))
    write_png(os.path.join(table, "noentry.png"), 64, 64, picture(64, no_entry))
    write_png(os.path.join(table, "hit.png"), 64, 64, picture(64, disc((255, 120, 0, 255), (120, 40, 0, 255))))
    write_png(os.path.join(table, "countdown_ring.png"), 128, 128,
              picture(128, lambda x, y: (255, 255, 255, 255) if 0.8 < math.hypot(x, y) <= 1 and x > -0.2 else (0, 0, 0, 0)))
    # Weather props: luck dice, rocket, flare.
    for kind, colour in ((5, (150, 60, 200, 255)), (6, (255, 140, 0, 255)), (7, (0, 200, 200, 255))):
        write_png(os.path.join(atlas, "prop_%d.png" % kind), 66, 66, picture(66, disc(colour, (255, 255, 255, 255))))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the segment content: the six tier emblems (Prefabs/Segment/Segment_1..6, plain
rectangles in the tier's colour; tier 1 is 600 x 400, the others 100 x 100) and the hall window's
segment badge (HallSegment on SegmentHallSegment: the emblem box, the lock, the place and the
bottom note). Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import STRETCH, img, node, rt, text

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
# Tier colours, also read back by the tests from the screen.
TIERS = {1: ((0.55, 0.36, 0.20, 1), (600, 400)), 2: ((0.75, 0.78, 0.82, 1), (100, 100)),
         3: ((0.95, 0.77, 0.20, 1), (100, 100)), 4: ((0.35, 0.85, 0.80, 1), (100, 100)),
         5: ((0.45, 0.60, 1.00, 1), (100, 100)), 6: ((0.85, 0.25, 0.85, 1), (100, 100))}


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(obj, indent=1) + "\n")


def emblems():
    for tier, (colour, size) in TIERS.items():
        write(HALL + "Prefabs/Segment/Segment_%d.prefab" % tier,
              node("Segment_%d" % tier, [rt(size=size), img(colour, ray=False)]))


def find(n, name):
    if n.get("name") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def badge():
    path = HALL + "Prefabs/Window/HallWindow.prefab"
    with open(path) as f:
        hall = json.load(f)
    seg = find(hall, "SegmentHallSegment")
    seg["components"] = [c for c in seg["components"] if c["type"] != "HallSegment"] + [
        {"type": "HallSegment", "RootBtnObj": "RootButton", "Root": "Root", "lockObj": "Lock",
         "SegmentRank": "SegmentRank", "RankNum": "SegmentRank/RankNum", "SegmentBot": "SegmentBot",
         "BotText": "SegmentBot/BotText"}]
    keep = [c for c in seg.get("children", []) if c["name"] not in ("Root", "Lock", "SegmentRank", "SegmentBot")]
    seg["children"] = keep + [
        node("Root", [rt(size=(132, 117), pos=(0, 95)), {"type": "SetSegmentIcon"}]),
        node("Lock", [rt(size=(48, 48), pos=(80, 95)), img((0.2, 0.2, 0.2, 1), ray=False)], active=False),
        node("SegmentRank", [rt(size=(200, 40), pos=(0, 5))], [
            node("RankNum", [STRETCH, text("", 28, WHITE)])]),
        node("SegmentBot", [rt(size=(220, 40), pos=(0, 5))], [
            node("BotText", [STRETCH, text("", 24, WHITE)])], active=False),
    ]
    write(path, hall)


if __name__ == "__main__":
    emblems()
    badge()

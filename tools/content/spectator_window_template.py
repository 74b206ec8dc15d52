#!/usr/bin/env python3
"""Writes the spectators window's template (Window/SpectatorWindow.prefab): the background the
player cards are placed by, the grid of watchers with its item, the empty mark and the close
button. Run by hand from the repository root; the output is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from template_json import STRETCH, img, node, rt, text, window_root  # noqa: E402

OUT = "content/Assets/GameData/GameHall/Prefabs/Window/SpectatorWindow.prefab"

WHITE = (1, 1, 1, 1)
MID = (0.5, 0.5)


def item():
    return node("Item", [rt((0, 1), (0, 1), (180, 200), (0, 0), (0, 1)), {"type": "LoopGridViewItem"},
                         {"type": "SpectatorItem"}, img((0.22, 0.24, 0.32, 1), False)], [
        node("Head", [rt((0.5, 1), (0.5, 1), (120, 120), (0, -14), (0.5, 1)), img((0.55, 0.62, 0.8, 1)),
                      {"type": "Button"}, {"type": "HeadCtrl"}]),
        node("Frame", [rt((0.5, 1), (0.5, 1), (130, 130), (0, -9), (0.5, 1)), img((0, 0, 0, 0), False),
                       {"type": "HeadFrameCtrl"}]),
        node("proName", [rt((0, 0), (1, 0), (-10, 44), (0, 12), (0.5, 0)),
                         text("", 26, WHITE, "MiddleCenter", kind="Trelm_EmojiTextPro")]),
    ])


def window():
    content = node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [item()])
    port = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    grid = node("WatcherGrid", [rt((0, 0), (1, 1), (-40, -140), (0, -40)), img((0.12, 0.13, 0.18, 1)),
                                {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"},
                                {"type": "LoopGridView", "columns": 4, "itemSize": [180, 200], "itemPadding": [20, 20]}],
                [port])
    none = node("NoneTrans", [rt(MID, MID, (500, 80), (0, -40), MID)], [
        node("NoneLabel", [STRETCH, text("No spectators", 32, (0.7, 0.72, 0.8, 1), kind="TextPro")])], False)
    close = node("CloseButton", [rt((1, 1), (1, 1), (80, 80), (-10, -10), (1, 1)), img((0.85, 0.25, 0.25, 1)),
                                 {"type": "Button"}], [node("CloseLabel", [STRETCH, text("X", 30, WHITE, kind="TextPro")])])
    title = node("Title", [rt((0, 1), (1, 1), (0, 80), (0, -10), (0.5, 1)), text("Spectators", 36, WHITE, kind="TextPro")])
    bg = node("BgTrans", [rt(MID, MID, (860, 640), (-300, 0), MID), img((0.16, 0.17, 0.24, 1))],
              [title, grid, none, close])
    data = {"type": "SpectatorWindowDataComponent", "CloseButton": "UIContent/Panel/BgTrans/CloseButton",
            "BgTrans": "UIContent/Panel/BgTrans", "WatcherGrid": "UIContent/Panel/BgTrans/WatcherGrid",
            "NoneTrans": "UIContent/Panel/BgTrans/NoneTrans"}
    return window_root("SpectatorWindow", 170, data, node("Panel", [STRETCH], [bg]))


def main():
    with open(OUT, "w") as f:
        json.dump(window(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()

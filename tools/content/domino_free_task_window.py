#!/usr/bin/env python3
"""Writes the Domino free-task window: three task cards (each a task button carrying its card,
with the texts "mode", "des" and "gold"), the close button and the change button, the content's
entry clips, and regenerates the window configuration. Run by hand from the repository root;
the output is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from profile_windows_content import window_config  # noqa: E402
from template_json import STRETCH, img, node, rt, text, window_root  # noqa: E402

WINDOW = "content/Assets/GameData/Domino/Prefabs/Window/DominoFreeTaskWindow.prefab"
WHITE = (1, 1, 1, 1)
GOLD = (1, 0.84, 0.2, 1)
# The cards' faces, one per difficulty, and the mode each names.
CARDS = [("Easy", (0.16, 0.55, 0.32, 1)), ("Normal", (0.18, 0.38, 0.72, 1)), ("Hard", (0.56, 0.2, 0.62, 1))]
PANEL = "UIContent/Panel/"


def card(index):
    mode, face = CARDS[index]
    return node("task%dButton" % index, [rt(size=(380, 460), pos=(-420 + 420 * index, 10)), img(face), {"type": "Button"},
                                          {"type": "FreeTaskItem"}], [
        node("mode", [rt(size=(340, 60), pos=(0, 170)), text(mode, 36, WHITE)]),
        node("des", [rt(size=(340, 200), pos=(0, 20)), text("", 30, WHITE)]),
        node("coin", [rt(size=(48, 48), pos=(-110, -160)), img(GOLD, ray=False)]),
        node("gold", [rt(size=(220, 60), pos=(40, -160)), text("", 34, GOLD, "MiddleLeft")]),
    ])


def window():
    panel = node("Panel", [rt(size=(1400, 760)), img((0.1, 0.12, 0.2, 0.96))], [
        node("TitleText", [rt(size=(800, 70), pos=(0, 320)), text("Free mode: pick a task", 40, WHITE)]),
        card(0), card(1), card(2),
        node("CloseButton", [rt(size=(80, 80), pos=(640, 320)), img((0.8, 0.2, 0.2, 1)), {"type": "Button"}],
             [node("CloseButtonText", [STRETCH, text("X", 40, WHITE)])]),
        node("ChangeRoomButton", [rt(size=(340, 90), pos=(0, -320)), img((0.95, 0.6, 0.15, 1)), {"type": "Button"}],
             [node("ChangeRoomTextPro", [STRETCH, text("Other tasks", 34, WHITE)])]),
    ])
    data = {"type": "DominoFreeTaskWindowDataComponent", "CloseButton": PANEL + "CloseButton",
            "task0Button": PANEL + "task0Button", "task1Button": PANEL + "task1Button",
            "task2Button": PANEL + "task2Button", "ChangeRoomButton": PANEL + "ChangeRoomButton",
            "ChangeRoomTextPro": PANEL + "ChangeRoomButton/ChangeRoomTextPro"}
    record = window_root("DominoFreeTaskWindow", 150, data, panel)
    content = record["children"][1]
    # The entry clip plays when the window opens, the shorter one when new tasks arrive.
    content["components"].append({"type": "Animation", "clips": [{"name": "room_chuxian", "length": 0.5},
                                                                {"name": "room_chuxian_1", "length": 0.3}]})
    return record


def main():
    with open(WINDOW, "w") as f:
        f.write(json.dumps(window(), indent=1, ensure_ascii=False) + "\n")
    window_config()


if __name__ == "__main__":
    main()

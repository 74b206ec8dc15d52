#!/usr/bin/env python3
"""Gives the Domino table template's free-task bar its parts (the body "FreeTask" with the
description, the reward, the refresh button and the bubble; the "UIMask"; the bar's animator) and
writes the refresh button's two pictures into the Domino atlas folder. Edits the template in place
and leaves a bar that already has its parts as it is. Run by hand from the repository root; the
output is committed."""
import json

from template_json import img, node, png, rt, text  # noqa: E402

TABLE = "content/Assets/GameData/Domino/Prefabs/Window/UIDomino.prefab"
ATLAS = "content/Assets/GameData/Domino/Texture/plov/"
WHITE = (1, 1, 1, 1)


def find(n, name):
    if n["name"] == name:
        return n
    for c in n.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def parts():
    refresh = node("refresh", [rt(size=(56, 56), pos=(250, 0)), img(WHITE), {"type": "Button"}, {"type": "CanvasGroup"}])
    bubble = node("bubble", [rt(size=(260, 70), pos=(250, 64)), img((1, 0.95, 0.8, 1)), {"type": "Button"}],
                  [node("bubbleText", [rt((0, 0), (1, 1)), text("Swap the task after this game", 20, (0.2, 0.1, 0, 1))])],
                  active=False)
    body = node("FreeTask", [rt(size=(600, 60)), img((0.15, 0.15, 0.3, 0.9), ray=False), {"type": "CanvasGroup"}], [
        node("taskDes", [rt(size=(380, 50), pos=(-80, 0)), text("", 24, WHITE, "MiddleLeft")]),
        node("num", [rt(size=(120, 50), pos=(160, 0)), text("", 24, (1, 0.85, 0.2, 1))]),
        refresh,
        bubble,
    ])
    mask = node("UIMask", [rt((0, 0), (1, 1), (4000, 4000)), img((0, 0, 0, 1), ray=False), {"type": "CanvasGroup"}])
    return [mask, body]


def main():
    with open(TABLE) as f:
        record = json.load(f)
    bar = find(record, "FreeTaskBar")
    if not find(bar, "FreeTask"):
        # The bar's own picture moves to its body.
        bar["components"] = [c for c in bar["components"] if c.get("type") != "Image"]
        bar["components"].append({"type": "Animator", "enabled": True})
        bar["children"] = parts() + bar.get("children", [])
        with open(TABLE, "w") as f:
            f.write(json.dumps(record, indent=1, ensure_ascii=False) + "\n")
    png(ATLAS + "btn_domino_reflesh_nol.png", 56, 56, lambda x, y: (70, 140, 230, 255))
    png(ATLAS + "btn_domino_reflesh_sel.png", 56, 56, lambda x, y: (240, 170, 40, 255))


if __name__ == "__main__":
    main()

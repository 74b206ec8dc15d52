#!/usr/bin/env python3
"""Adds the operations ticket entrance (GameOperationHandle with its bubble and gain text) to the
operations button of the Domino, QiuQiu and Ludo table templates. Edits the templates in place and
leaves an entrance that already has it as it is. Run by hand from the repository root; the output
is committed."""
import json

from template_json import img, node, rt, text  # noqa: E402

GAME = "content/Assets/GameData/"
TABLES = [
    (GAME + "Domino/Prefabs/Window/UIDomino.prefab", "EventOperations", 10021),
    (GAME + "QiuQiu/Prefabs/Window/UIQiuQiu.prefab", "m_EventOperations", 10023),
    (GAME + "Ludo/Prefabs/Window/UILudo.prefab", "EventOperations", 10019),
]
WHITE = (1, 1, 1, 1)


def holder():
    # The bubble hangs below the button; its height follows the text (the handle sets it).
    tips_text = node("Tips", [rt((0.5, 1), (0.5, 1), (320, 40), (0, -28), (0.5, 1)),
                              text("", 24, (0.15, 0.1, 0.05, 1), "UpperCenter"),
                              {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    bubble = node("TipsRoot", [rt((0.5, 1), (0.5, 1), (360, 100), (0, -70), (0.5, 1)), img((1, 0.95, 0.8, 1)),
                               {"type": "Button"}], [tips_text], active=False)
    gain = node("Exp", [rt(size=(120, 44), pos=(0, 64)), text("", 30, (0.3, 0.95, 0.3, 1))], active=False)
    return node("ChildRoot", [rt(size=(0, 0))], [bubble, gain], active=False)


def find(n, name):
    if n["name"] == name:
        return n
    for c in n.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def main():
    for path, button, game in TABLES:
        with open(path) as f:
            record = json.load(f)
        entrance = find(record, button)
        if any(c.get("type") == "GameOperationHandle" for c in entrance["components"]):
            continue
        entrance["components"].append({"type": "GameOperationHandle", "game": game, "childRoot": "ChildRoot"})
        entrance.setdefault("children", []).append(holder())
        with open(path, "w") as f:
            f.write(json.dumps(record, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()

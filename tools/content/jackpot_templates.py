#!/usr/bin/env python3
"""Writes the table jackpot's templates: the Domino and QiuQiu panels, the flying shell and RP
token, the rules window, and the jackpot element of the two table windows. Run by hand from the
repository root; its output is committed."""
import json
import os

ROOT = "content/Assets/GameData"
JACKPOT = ROOT + "/GameHall/Prefabs/Jackpot"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


def image(color, raycast=False):
    return {"type": "Image", "color": list(color), "raycastTarget": raycast}


def text(value, size, color=(1, 1, 1, 1), align="MiddleCenter"):
    return {"type": "TextPro", "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


SHELL = (0.62, 0.3, 0.92, 1)
RP = (0.92, 0.22, 0.3, 1)
ROWS = [50, 0, -50]


def task_slots():
    names = [node("name%d" % i, [rect((190, 40), (-45, y)), text("", 24, align="MiddleLeft")]) for i, y in enumerate(ROWS)]
    nums = [node("num%d" % i, [rect((100, 40), (150, y)), text("", 26, (1, 0.92, 0.6, 1), "MiddleLeft")])
            for i, y in enumerate(ROWS)]
    shells = [node("shell%d" % i, [rect((34, 34), (75, y)), image(SHELL)]) for i, y in enumerate(ROWS)]
    rps = [node("rp%d" % i, [rect((34, 34), (75, y)), image(RP)], active=False) for i, y in enumerate(ROWS)]
    return node("Tasks", [stretch()], [
        node("Names", [stretch()], names),
        node("Nums", [stretch()], nums),
        node("ShellIcons", [stretch()], shells),
        node("RpIcons", [stretch()], rps),
    ])


def button(name, pos, label):
    return node(name, [rect((44, 44), pos), image((0.95, 0.8, 0.3, 1), True), {"type": "ButtonPro"}],
                [node("Label", [stretch(), text(label, 28, (0.2, 0.1, 0.3, 1))])])


def base_paths():
    return {"Name": "Tasks/Names", "Num": "Tasks/Nums", "TaskIcon": "Tasks/ShellIcons", "TRpIcon": "Tasks/RpIcons",
            "ShellPar": "ShellPar", "JackIcon": "JackIcon"}


def domino_panel():
    item = {"type": "DominoJackpotItem", **base_paths(), "Explain": "Explain", "Btn": "Btn", "PaoBtn": "Explain/PaoBtn"}
    return node("Jackpot_DominoWorld", [stretch(), image((0.2, 0.08, 0.32, 0.92)), item], [
        node("JackIcon", [rect((70, 70), (-180, 0)), image((1, 0.8, 0.2, 1))]),
        task_slots(),
        button("Btn", (196, 76), "?"),
        node("Explain", [rect((300, 90), (0, -150)), image((0.1, 0.05, 0.15, 0.95))],
             [node("Text", [stretch(), text("Finish tasks to win purple shells", 22)]), button("PaoBtn", (140, 35), "x")],
             active=False),
        node("ShellPar", [stretch()]),
    ])


def qiuqiu_panel():
    digits = [node("d%d" % i, [rect((26, 40), (110 - 28 * i, 75)), text("0", 30, (1, 0.92, 0.6, 1))]) for i in range(6)]
    incoming = [node("d%d" % i, [rect((26, 40), (110 - 28 * i, 35)), text("", 30, (1, 0.92, 0.6, 1))], active=False)
                for i in range(6)]
    item = {"type": "QQJackpotItem", **base_paths(), "QQTitle": "QQTitle", "ShellIcon": "ShellIcon", "RpIcon": "RpIcon",
            "BetsNum": "Bets/Num", "BetsText": "Bets/Text", "TopExplain": "TopExplain",
            "TopExplainTxt": "TopExplain/Text", "BotExplain": "BotExplain", "TopBtn": "TopBtn", "BotBtn": "BotBtn",
            "TopPaoBtn": "TopExplain/PaoBtn", "BotPaoBtn": "BotExplain/PaoBtn"}
    return node("Jackpot_QiuQiuWorld", [stretch(), image((0.12, 0.1, 0.3, 0.92)), item], [
        node("JackIcon", [rect((70, 70), (-180, 0)), image((1, 0.8, 0.2, 1))]),
        node("QQTitle", [rect((160, 36), (-40, 80)), text("Jackpot", 24, align="MiddleLeft")]),
        node("ShellIcon", [rect((30, 30), (-180, 60)), image(SHELL)]),
        node("RpIcon", [rect((30, 30), (-180, 60)), image(RP)], active=False),
        node("Bets", [stretch()], [node("Num", [stretch()], digits), node("Text", [stretch()], incoming)]),
        task_slots(),
        button("TopBtn", (196, 76), "?"),
        button("BotBtn", (196, -76), "?"),
        node("TopExplain", [rect((300, 90), (0, 150)), image((0.1, 0.05, 0.15, 0.95))],
             [node("Text", [stretch(), text("", 22)]), button("PaoBtn", (140, 35), "x")], active=False),
        node("BotExplain", [rect((300, 90), (0, -150)), image((0.1, 0.05, 0.15, 0.95))],
             [node("Text", [stretch(), text("Finish tasks to win RP", 22)]), button("PaoBtn", (140, 35), "x")],
             active=False),
        node("ShellPar", [stretch()]),
    ])


def token(name, color):
    return node(name, [rect((40, 40)), image(color)], [node("Mark", [rect((16, 16)), image((1, 1, 1, 0.85))])])


def rule_window():
    data = {"type": "JackpotRuleWindowDataComponent", "titleTextPro": "UIContent/Panel/TitleText",
            "CloseButton": "UIContent/Panel/CloseButton", "ContentScrollRect": "UIContent/Panel/ContentScrollRect",
            "ContentTrans": "UIContent/Panel/ContentScrollRect/Viewport/ContentTrans"}
    return node("JackpotRuleWindow", [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 132},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1},
        {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, data], [
        node("UIMask", [stretch(), image((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
        node("UIContent", [stretch()], [
            node("Panel", [rect((1000, 760)), image((0.16, 0.12, 0.28, 1))], [
                node("TitleText", [rect((800, 80), (0, 320)), text("", 48)]),
                node("ContentScrollRect", [rect((880, 560), (0, -40)), image((0.1, 0.08, 0.18, 1)),
                                           {"type": "ScrollRect", "horizontal": False, "vertical": True}], [
                    node("Viewport", [stretch(), {"type": "ScrollRectViewport"}], [
                        node("ContentTrans", [rect((806, 560), (0, 0), (0.5, 1), (0.5, 1)), {"type": "ScrollRectContent"}]),
                    ]),
                ]),
                node("CloseButton", [rect((80, 80), (460, 340)), image((0.8, 0.3, 0.3, 1), True), {"type": "Button"}],
                     [node("CloseButtonText", [stretch(), text("X", 40)])]),
            ]),
        ]),
    ])


def rule_page(name, caption):
    return node(name, [rect((806, 560), (0, 0), (0.5, 1), (0.5, 1)), image((0.35, 0.25, 0.5, 1))],
                [node("Caption", [stretch(), text(caption, 32)])])


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def add_ctrl(window_path, pos, target):
    with open(window_path) as f:
        w = json.load(f)
    content = next(c for c in w["children"] if c["name"] == "UIContent")
    content["children"] = [c for c in content["children"] if c.get("name") != "Jackpot"]
    ctrl = node("Jackpot", [rect((440, 200), pos), {"type": "JackpotCtrl", "TargetPos": target}])
    # Above the seats, so the shells fly over them; below the menus and the championship node.
    after = max(i for i, c in enumerate(content["children"]) if c.get("name") in ("3", "ShellBg", "Players"))
    content["children"].insert(after + 1, ctrl)
    write(window_path, w)


def main():
    write(JACKPOT + "/Jackpot_DominoWorld.prefab", domino_panel())
    write(JACKPOT + "/Jackpot_QiuQiuWorld.prefab", qiuqiu_panel())
    write(JACKPOT + "/Shell.prefab", token("Shell", SHELL))
    write(JACKPOT + "/Rp.prefab", token("Rp", RP))
    write(ROOT + "/GameHall/Prefabs/Window/JackpotRuleWindow.prefab", rule_window())
    write(ROOT + "/HotAsset/RuleModule/40007/400071_EN.prefab", rule_page("400071_EN", "Jackpot rules"))
    write(ROOT + "/HotAsset/RuleModule/40007/400071_IN.prefab", rule_page("400071_IN", "Aturan jackpot"))
    add_ctrl(ROOT + "/Domino/Prefabs/Window/UIDomino.prefab", (600, 350), "UIContent/0/player/shell")
    add_ctrl(ROOT + "/QiuQiu/Prefabs/Window/UIQiuQiu.prefab", (-600, 350), "UIContent/ShellBg")


if __name__ == "__main__":
    main()

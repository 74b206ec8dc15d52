#!/usr/bin/env python3
"""Writes the activity root's content: the root window template (Prefabs/Window/EventRootWindow.prefab)
with its tab column, the two tab templates (Prefabs/Event/local.prefab for built-in events and
html.prefab for web pages), the tab atlas (Texture/EventRoot/: one plate per activity kind, named by
the kind's number, each a colour of its own) and the refresh tip (Prefabs/Window/ReFreshTaskTipWindow.prefab).
Run by hand from the repository root; the output is committed."""
import json
import os
import struct
import zlib

from template_json import node  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
ATLAS = "Assets/GameData/GameHall/Texture/EventRoot/"

# The plate colour of each kind (RGB); the tests find the tabs by them.
KINDS = {1: (220, 60, 60), 2: (60, 170, 70), 3: (60, 90, 210), 5: (230, 180, 40), 6: (150, 60, 190),
         7: (40, 190, 190), 8: (240, 120, 30), 9: (120, 120, 120), 11: (200, 80, 150), 12: (90, 60, 30),
         13: (30, 120, 90), 14: (60, 60, 150)}


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


STRETCH = rt((0, 0), (1, 1))


def img(color, ray=True, sprite=None):
    c = {"type": "Image", "color": list(color)}
    if sprite:
        c["sprite"] = sprite
    if not ray:
        c["raycastTarget"] = False
    return c


def text(value, size, color, align="MiddleCenter"):
    return {"type": "TextPro", "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}


def tab(name, html):
    # The toggle's plate is the kind's picture; "Checkmark" is the selected look (a bright frame),
    # "other" the unselected shade; "name" is the small title, "nameBig" the selected one.
    children = [
        node("other", [STRETCH, img((0, 0, 0, 0.45), ray=False)]),
        node("Checkmark", [rt((0, 0), (1, 1), (16, 16)), img((1, 0.95, 0.55, 0.35), ray=False),
                           {"type": "ToggleGraphic"}]),
        node("name", [rt((0, 0), (1, 1), (-20, -10)), text("", 26, WHITE)]),
        node("nameBig", [rt((0, 0), (1, 1), (-20, -10)), text("", 30, WHITE)], active=False),
        node("RedDot", [rt((1, 1), (1, 1), (36, 36), (-18, -18)), img((0.9, 0.1, 0.1, 1), ray=False)], active=False),
    ]
    if html:
        children.append(node("Effect", [rt(size=(0, 0)), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 0}]))
    kinds = [22] if html else [21]
    return {"name": name, "components": [
        rt(size=(340, 120)), img(WHITE), {"type": "DToggle", "isOn": False},
        {"type": "RedDotItem", "Go_RedDot": "RedDot", "redDotTypes": kinds}], "children": children}


def root_window():
    tab_list = node("TabList", [rt((0, 0.5), (0, 0.5), (380, 860), (230, -40)),
                                {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                 "movementType": "Clamped", "inertia": False}], [
        node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [
            node("TogParTrans", [rt((0, 1), (1, 1), (0, 1300), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"},
                                 {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False},
                                 {"type": "ToggleGroup"}]),
        ]),
    ])
    panel = node("Panel", [STRETCH, img((0.13, 0.10, 0.22, 1))], [
        node("TabBg", [rt((0, 0), (0, 1), (420, 0), (210, 0)), img((0.08, 0.06, 0.14, 1), ray=False)]),
        tab_list,
        node("TipsObj", [rt(size=(600, 80), pos=(200, 0)), text("", 32, WHITE)], active=False),
        node("CloseButton", [rt((1, 1), (1, 1), (110, 110), (-70, -70)), img((0.80, 0.25, 0.25, 1)),
                             {"type": "Button"}, {"type": "Canvas", "overrideSorting": True, "sortingOrder": 102},
                             {"type": "GraphicRaycaster"}],
             [node("CloseTextPro", [STRETCH, text("X", 56, WHITE)])]),
    ])
    p = "UIContent/Panel/"
    return {
        "name": "EventRootWindow",
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "EventRootWindowDataComponent", "barScrollbar": p + "TabList",
             "TogParTrans": p + "TabList/Viewport/TogParTrans", "CloseButton": p + "CloseButton",
             "TipsObj": p + "TipsObj"},
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [panel]),
        ],
    }


def refresh_tip():
    panel = node("Panel", [rt(size=(900, 560)), img((0.95, 0.92, 0.85, 1))], [
        node("TitleTextPro", [rt(size=(800, 80), pos=(0, 200)), text("", 44, (0.35, 0.2, 0.05, 1))]),
        node("ConentTextPro", [rt(size=(800, 180), pos=(0, 50)), text("", 34, (0.2, 0.15, 0.1, 1))]),
        node("CountTextPro", [rt(size=(300, 70), pos=(0, -80)), text("", 40, (0.1, 0.3, 0.7, 1))]),
        node("SureButton", [rt(size=(280, 100), pos=(170, -200)), img((0.25, 0.65, 0.3, 1)), {"type": "Button"}],
             [node("SureText", [STRETCH, text("OK", 40, WHITE)])]),
        node("CancelButton", [rt(size=(280, 100), pos=(-170, -200)), img((0.7, 0.3, 0.25, 1)), {"type": "Button"}],
             [node("CancelText", [STRETCH, text("X", 40, WHITE)])]),
    ])
    p = "UIContent/Panel/"
    return {
        "name": "ReFreshTaskTipWindow",
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 300},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "ReFreshTaskTipWindowDataComponent", "TitleTextPro": p + "TitleTextPro",
             "ConentTextPro": p + "ConentTextPro", "CountTextPro": p + "CountTextPro",
             "SureButton": p + "SureButton", "CancelButton": p + "CancelButton"},
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [panel]),
        ],
    }


def png(path, w, h, pixel):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def main():
    atlas = HALL + "Texture/EventRoot/"
    os.makedirs(atlas, exist_ok=True)
    with open(atlas + "EventRoot.spriteatlas", "w") as f:
        json.dump({"packables": [ATLAS], "padding": 2}, f, indent=1)
        f.write("\n")
    for kind, (r, g, b) in KINDS.items():
        png(atlas + "%d.png" % kind, 170, 60, lambda x, y, c=(r, g, b): c + (255,))
    write(HALL + "Prefabs/Window/EventRootWindow.prefab", root_window())
    write(HALL + "Prefabs/Event/local.prefab", tab("local", False))
    write(HALL + "Prefabs/Event/html.prefab", tab("html", True))
    write(HALL + "Prefabs/Window/ReFreshTaskTipWindow.prefab", refresh_tip())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the shop window's content: the window template (Prefabs/Window/ShopWindow.prefab) with
its banner carousel, the two goods item templates (Prefabs/DynamicItem/GoldItem.prefab,
DiamondItem.prefab), the shop atlas (Texture/Shop/: tab caption plates with language suffixes 1
(English) and 2 (Indonesian), pack icons icn_shop_gold1..6 and icn_shop_diamond1..6, each pack a
size larger than the one before) and the shop's tap sound (Sounds/click_shop.mp3). Run by hand
from the repository root, then write the captions onto the plates with the sprite labeller
(build/default/tools/sprite_label, see LABELS below); the output is committed."""
import json
import math
import os
import shutil
import struct
import zlib

from template_json import node  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"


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


ATLAS = "Assets/GameData/GameHall/Texture/Shop/"
WHITE = (1, 1, 1, 1)


def tab(name, caption, pos):
    return node(name, [rt(size=(300, 130), pos=pos), img((0.30, 0.22, 0.42, 1)), {"type": "Toggle", "isOn": False}], [
        node("Checkmark", [STRETCH, img((0.95, 0.62, 0.16, 1), ray=False), {"type": "ToggleGraphic"}]),
        node(caption, [rt(size=(240, 80)), img(WHITE, ray=False, sprite=ATLAS + caption_default(caption) + ".png")]),
    ])


def caption_default(caption):
    return "tab_shop_koin_nol2" if caption.startswith("Gold") else "tab_shop_berlian_nol2"


def grid(name, active):
    return node(name, [rt(size=(1360, 560), pos=(160, -170)),
                       {"type": "GridLayoutGroup", "cellSize": [300, 260], "spacing": [40, 40],
                        "constraint": "FixedColumnCount", "constraintCount": 4, "childAlignment": "UpperLeft"}],
                active=active)


def carousel():
    banner = node("Image", [rt((0, 0.5), (0, 0.5), (1360, 300), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"},
                            {"type": "RawImage", "color": [1, 1, 1, 1]}, {"type": "Button"},
                            {"type": "ShopActivity"}])
    content = node("Content", [rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), {"type": "ScrollRectContent"}], [banner])
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    lst = node("List", [STRETCH, img((0.16, 0.10, 0.24, 1)),
                        {"type": "ScrollRect", "horizontal": True, "vertical": False, "inertia": False,
                         "movementType": "Unrestricted"},
                        {"type": "LoopListView2", "arrangeType": "LeftToRight"}], [viewport])
    default = node("Default", [STRETCH, img(WHITE, ray=False, sprite=ATLAS + "banner_default.png")], active=False)
    return node("RectShopActivitys", [rt(size=(1360, 300), pos=(160, 330)),
                                      {"type": "ShopActivitys", "loopListView": "List", "defaultObj": "Default"}],
                [lst, default])


def window():
    panel = node("Panel", [STRETCH, img((0.22, 0.14, 0.32, 1))], [
        carousel(),
        tab("GoldToggle", "GoldISwitchImage", (-780, 120)),
        tab("DiamonsToggle", "DiamonSwitchTextImage", (-780, -50)),
        grid("GoldsRootTrans", True),
        grid("DiamondRootTrans", False),
        node("CloseButton", [rt(size=(110, 110), pos=(880, 460)), img((0.80, 0.25, 0.25, 1)), {"type": "Button"}],
             [node("CloseTextPro", [STRETCH, text("X", 56, WHITE)])]),
    ])
    p = "UIContent/Panel/"
    return {
        "name": "ShopWindow",
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 160},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "ShopWindowDataComponent", "CloseButton": p + "CloseButton", "GoldToggle": p + "GoldToggle",
             "DiamonsToggle": p + "DiamonsToggle", "GoldISwitchImage": p + "GoldToggle/GoldISwitchImage",
             "DiamonSwitchTextImage": p + "DiamonsToggle/DiamonSwitchTextImage",
             "GoldsRootTrans": p + "GoldsRootTrans", "DiamondRootTrans": p + "DiamondRootTrans",
             "RectShopActivitys": p + "RectShopActivitys"},
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [panel]),
        ],
    }


def item(kind, bg):
    return {"name": kind, "components": [
        rt(size=(300, 260)), img(bg), {"type": "Button"},
        {"type": kind, "button": "", "iconImage": "Icon", "numText": "NumText"}],
        "children": [
            node("Icon", [rt(size=(100, 100), pos=(0, 40)), img(WHITE, ray=False)]),
            node("NumText", [rt((0, 0), (1, 0), (0, 60), (0, 40), (0.5, 0.5)), text("0", 36, (0.2, 0.12, 0.05, 1))]),
        ]}


# ---- pictures ----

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


def coin(size):
    r = size / 2.0

    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 4:
            return (176, 112, 16, 255)
        return (250, 196, 40, 255)
    return px


def diamond(size):
    r = size / 2.0

    def px(x, y):
        d = abs(x + 0.5 - r) + abs(y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 5:
            return (20, 90, 200, 255)
        return (90, 190, 250, 255)
    return px


def caption(fill):
    return lambda x, y: fill


# The caption of each plate: sprite_label <plate> <plate> <text> 34 <r> <g> <b>
LABELS = {"koin_sel": ("COINS", "KOIN", (90, 50, 0)), "koin_nol": ("COINS", "KOIN", (230, 220, 200)),
          "berlian_sel": ("DIAMONDS", "BERLIAN", (10, 50, 90)), "berlian_nol": ("DIAMONDS", "BERLIAN", (200, 220, 235))}


def main():
    shop = HALL + "Texture/Shop/"
    os.makedirs(shop, exist_ok=True)
    with open(shop + "Shop.spriteatlas", "w") as f:
        json.dump({"packables": ["Assets/GameData/GameHall/Texture/Shop/"], "padding": 2}, f, indent=1)
        f.write("\n")
    for i in range(1, 7):
        png(shop + "icn_shop_gold%d.png" % i, 80 + 16 * i, 80 + 16 * i, coin(80 + 16 * i))
        png(shop + "icn_shop_diamond%d.png" % i, 80 + 16 * i, 80 + 16 * i, diamond(80 + 16 * i))
    colours = {"koin_sel": (250, 200, 60, 255), "koin_nol": (120, 100, 70, 255),
               "berlian_sel": (80, 200, 250, 255), "berlian_nol": (60, 90, 120, 255)}
    for name, fill in colours.items():
        for lang in (1, 2):
            png(shop + "tab_shop_%s%d.png" % (name, lang), 240, 80, caption(fill))
    png(shop + "banner_default.png", 272, 60, lambda x, y: (200, 90, 150, 255) if (x // 34 + y // 30) % 2 else
        (150, 60, 120, 255))

    with open(HALL + "Prefabs/Window/ShopWindow.prefab", "w") as f:
        json.dump(window(), f, indent=1)
        f.write("\n")
    with open(HALL + "Prefabs/DynamicItem/GoldItem.prefab", "w") as f:
        json.dump(item("GoldItem", (0.99, 0.93, 0.78, 1)), f, indent=1)
        f.write("\n")
    with open(HALL + "Prefabs/DynamicItem/DiamondItem.prefab", "w") as f:
        json.dump(item("DiamondItem", (0.84, 0.93, 0.99, 1)), f, indent=1)
        f.write("\n")

    # The shop's tap sound is the window click's recording.
    shutil.copyfile("content/Assets/GameData/Sounds/click.mp3", HALL + "Sounds/click_shop.mp3")


if __name__ == "__main__":
    main()
    for name, (english, indonesian, colour) in LABELS.items():
        for lang, text in ((1, english), (2, indonesian)):
            plate = HALL + "Texture/Shop/tab_shop_%s%d.png" % (name, lang)
            print("build/default/tools/sprite_label %s %s %s 34 %d %d %d" % ((plate, plate, text) + colour))

#!/usr/bin/env python3
"""Adds the seat heads' children and their "LudoHead" component to the table window's heads
("UIContent/UILudo/Game/Heads/0".."3" of Ludo/Prefabs/Window/UILudo.prefab; the table keeps its
own "golden" and "Dice" there), writes the Ludo side windows' templates, and the plain-shape
pictures they show (colour frames, backgrounds, gold rings, crowns). Run by hand from the
repository root; the output is committed. Only the standard library."""
import json
import os
import struct
import zlib

from template_json import node  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
WINDOWS = os.path.join(ROOT, "Assets", "GameData", "Ludo", "Prefabs", "Window")
LOAD = os.path.join(ROOT, "Assets", "GameData", "Ludo", "Texture", "LudoLoad")
LUDO = os.path.join(ROOT, "Assets", "GameData", "Ludo", "Texture", "Ludo")


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def ring(size, width, colour):
    px = [0] * (size * size * 4)
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if c - width <= d <= c:
                px[(y * size + x) * 4:(y * size + x) * 4 + 4] = colour
    return px


def disc(size, colour):
    px = [0] * (size * size * 4)
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            if ((x - c) ** 2 + (y - c) ** 2) ** 0.5 <= c:
                px[(y * size + x) * 4:(y * size + x) * 4 + 4] = colour
    return px


def crown(w, h, colour):
    px = [0] * (w * h * 4)
    for y in range(h):
        for x in range(w):
            # Three points on a band.
            band = y > h * 0.6
            tooth = any(abs(x - cx) < (h - y) * 0.35 for cx in (w * 0.15, w * 0.5, w * 0.85)) and y > h * 0.1
            if band or tooth:
                px[(y * w + x) * 4:(y * w + x) * 4 + 4] = colour
    return px


COLOURS = {"red": [220, 50, 50, 255], "green": [40, 180, 70, 255], "yellow": [240, 200, 30, 255],
           "blue": [40, 110, 230, 255]}
SHORT = {"red": "r", "green": "g", "yellow": "y", "blue": "b"}


def pictures():
    for name, c in COLOURS.items():
        write_png(os.path.join(LOAD, "ludo_haedframe_%s.png" % name), 64, 64, ring(64, 8, c))
        write_png(os.path.join(LOAD, "ludo-board-%s.png" % name), 64, 64, disc(64, [c[0] // 2, c[1] // 2, c[2] // 2, 255]))
        write_png(os.path.join(LOAD, "ludo_gd_%s.png" % SHORT[name]), 64, 64, ring(64, 4, [250, 210, 60, 255]))
    write_png(os.path.join(LUDO, "crown_3.png"), 64, 40, crown(64, 40, [250, 200, 40, 255]))
    write_png(os.path.join(LUDO, "crown_4.png"), 64, 40, crown(64, 40, [200, 200, 215, 255]))


def rt(size=(0, 0), pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


STRETCH = rt(amin=(0, 0), amax=(1, 1))


def img(colour, ray=False, **extra):
    c = {"type": "Image", "color": list(colour), "raycastTarget": ray}
    c.update(extra)
    return c


def text(value, size, colour=(1, 1, 1, 1), kind="TextPro", align="MiddleCenter"):
    return {"type": kind, "text": value, "fontSize": size, "color": list(colour), "alignment": align,
            "raycastTarget": False}


def label(name, value, size, r, colour=(1, 1, 1, 1), kind="TextPro"):
    return node(name, [r, text(value, size, colour, kind)])


def button(name, r, colour, caption="", size=28, children=None, active=True):
    kids = ([label("Label", caption, size, STRETCH)] if caption else []) + (children or [])
    return node(name, [r, img(colour, True), {"type": "Button"}], kids, active)


def bubble_clips():
    return {"type": "Animation", "clips": [{"name": "qipao", "length": 0.25}, {"name": "qipao_out", "length": 0.25}]}


def head():
    frame_children = [
        node("Count", [rt((132, 132)), img((1, 1, 1, 0.85), imageType="Filled",
                                           sprite="Assets/GameData/Common/Texture/Battle/mask_domino_time.png")],
             [label("[TextPro]textPro", "", 40, rt((80, 60)))], active=False),
        node("Robot", [rt((48, 48), (44, -44)), img((0.3, 0.3, 0.35, 0.9))], active=False),
    ]
    mask = node("HeadMask", [rt((120, 120)), img((0, 0, 0, 0), True), {"type": "Button"}], [
        node("HeadImage", [rt((110, 110)), img((0.62, 0.66, 0.78, 1)), {"type": "HeadCtrl"}]),
        node("Frame", [rt((124, 124)), img((1, 1, 1, 1)), {"type": "HeadFrameCtrl"}], frame_children),
        node("Left", [rt((110, 40), (0, -30)), img((0.1, 0.1, 0.1, 0.8))],
             [label("Text", "Left", 24, STRETCH)], active=False),
        node("chatoff", [rt((32, 32), (-46, 46)), img((0.85, 0.2, 0.2, 1))], active=False),
    ])
    voice = node("Voice", [rt((44, 44), (62, 40)), {"type": "Toggle", "isOn": True}], [
        node("Off", [rt((44, 44)), img((1, 1, 1, 1), True)], [
            node("On", [rt((40, 40)), img((1, 1, 1, 1), True,
                                          sprite="Assets/GameData/Common/Texture/Battle/ludo_button_mike_default.png")])]),
        node("Valve", [rt((44, 44))], [
            node("huan", [rt((44, 44)), {"type": "ParticleSystem", "loop": True, "playOnAwake": False, "duration": 0.5,
                                          "startLifetime": 0.5}])]),
    ])
    avatar = node("Head", [rt((140, 140))], [
        node("Sel", [rt((150, 150)), img((1, 1, 0.6, 0.5))], active=False),
        node("Bg", [rt((136, 136)), img((1, 1, 1, 1))]),
        mask,
        voice,
        node("GroupImage", [rt((36, 36), (-60, -50)), img((1, 1, 1, 1))], active=False),
        node("money", [rt((130, 30), (0, -120))], [label("Coin", "", 24, STRETCH, (1, 0.85, 0.3, 1))]),
        node("Name", [rt((160, 32), (0, -88)), text("", 26, kind="Trelm_EmojiTextPro")]),
        button("Kick", rt((36, 36), (62, -40)), (0.9, 0.3, 0.2, 1), "x", 24, active=False),
        node("Gold", [rt((64, 40), (0, 82))], [node("Crown", [rt((64, 40)), img((1, 1, 1, 1))], active=False)],
             active=False),
    ])
    root = node("Root", [rt((140, 140)), {"type": "Animation", "clips": [{"name": "turn", "length": 0.3}]}], [avatar])
    chat = node("Chat", [rt((300, 120), (0, 140))], [
        node("Msg", [rt((300, 110)), {"type": "AutoDestory", "ani": ""}, bubble_clips()], [
            node("Image", [rt((300, 110)), img((1, 1, 1, 0.95))], [
                node("Text", [rt((280, 100)), text("", 37, (0.15, 0.15, 0.2, 1), kind="Trelm_EmojiTextPro")])])],
             active=False),
        node("Emoji", [rt((120, 120)), {"type": "EmojiBubble"}], [node("BG", [STRETCH, img((1, 1, 1, 0.9))])],
             active=False),
    ])
    refresh = button("Refresh", rt((84, 84), (-130, 10)), (0.25, 0.55, 0.95, 1), children=[
        node("Image", [rt((84, 30), (0, -56))], [label("Text", "", 24, STRETCH)]),
        node("Count", [rt((90, 90)), img((1, 1, 1, 0.8), imageType="Filled",
                                         sprite="Assets/GameData/Common/Texture/Battle/mask_domino_time.png")],
             active=False),
        node("RefreshGrey", [rt((84, 84)), img((0.2, 0.2, 0.2, 0.7))], active=False),
    ])
    exp = node("Exp", [rt((160, 40), (0, 100))], [
        node("Exp", [rt((160, 40)), text("", 30, (0.5, 1, 0.5, 1)),
                     {"type": "Animation", "clips": [{"name": "exp", "length": 1.0}]}], active=False)])
    return [
        node("Host", [rt((40, 40), (-60, 60)), img((0.95, 0.75, 0.2, 1))], active=False),
        node("Ready", [rt((60, 30), (0, 90)), img((0.2, 0.8, 0.3, 1))], active=False),
        root, chat, refresh, exp,
    ]


def find(n, path):
    for part in path.split("/"):
        n = next((c for c in n.get("children", []) if c["name"] == part), None)
        if n is None:
            return None
    return n


def patch_table():
    path = os.path.join(WINDOWS, "UILudo.prefab")
    with open(path) as f:
        table = json.load(f)
    heads = find(table, "UIContent/UILudo/Game/Heads")
    for seat in range(4):
        h = find(heads, str(seat))
        if not any(c["type"] == "LudoHead" for c in h["components"]):
            h["components"].append({"type": "LudoHead"})
        kept = [c for c in h.get("children", []) if c["name"] in ("golden", "Dice")]
        # The own seat alone re-throws; seats 0 and 2 show experience.
        mine = [c for c in head() if not (c["name"] == "Refresh" and seat != 0) and
                not (c["name"] == "Exp" and seat not in (0, 2))]
        h["children"] = kept + mine
    with open(path, "w") as f:
        json.dump(table, f, indent=1, ensure_ascii=False)
        f.write("\n")


def window(name, order, binding, content, anim=True):
    comps = [rt(amin=(0, 0), amax=(1, 1)),
             {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
             {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
              "matchWidthOrHeight": 1},
             {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, binding]
    return node(name, comps, [
        node("UIMask", [rt(amin=(0, 0), amax=(1, 1)), img((0, 0, 0, 0.6), True), {"type": "CanvasGroup"}]),
        node("UIContent", [rt(amin=(0, 0), amax=(1, 1))], content),
    ])


def skeleton(name, r, colour):
    return node(name, [r, img(colour), {"type": "SkeletonGraphic", "animations": [
        {"name": "start", "duration": 0.5}, {"name": "loop", "duration": 1.0, "loop": True}]}])


def result_row(i, y):
    stay = node("Stay", [rt((1200, 110))], [
        node("Rank", [rt((60, 60), (-540, 0)), img((0.95, 0.75, 0.2, 1))], [label("Text", str(i + 1), 30, STRETCH)]),
        node("headBg", [rt((96, 96), (-420, 0)), img((1, 1, 1, 1)), {"type": "HeadFrameCtrl"}]),
        node("Head", [rt((86, 86), (-420, 0)), img((0.62, 0.66, 0.78, 1)), {"type": "HeadCtrl"}]),
        node("proName", [rt((300, 50), (-200, 0)), text("", 34, kind="Trelm_EmojiTextPro", align="MiddleLeft")]),
        node("Kill", [rt((120, 50), (80, 0)), img((0.8, 0.3, 0.3, 1))], [label("Text", "0", 30, STRETCH)]),
        node("BeKill", [rt((120, 50), (230, 0)), img((0.3, 0.3, 0.8, 1))], [label("Text", "0", 30, STRETCH)]),
        node("WinMoney", [rt((220, 50), (440, 0)), img((0.2, 0.2, 0.25, 1))],
             [label("Text", "", 32, STRETCH, (1, 0.85, 0.3, 1))]),
    ])
    return node(str(i), [rt((1200, 110), (0, y))], [
        node("IsMe", [rt((1220, 118)), img((0.3, 0.8, 0.4, 0.35))], active=False),
        stay,
        node("Leave", [rt((1200, 110)), img((0.25, 0.25, 0.28, 0.9))], [label("Text", "Left", 32, STRETCH)],
             active=False),
    ])


def result_window(name, colour):
    binding = {"type": name + "DataComponent", "BgSkeletonGraphic": "UIContent/Bg",
               "TitleSkeletonGraphic": "UIContent/Title", "InfosTrans": "UIContent/Infos", "BtnsTrans": "UIContent/Btns",
               "BackButton": "UIContent/Btns/Back", "PlayAgainButton": "UIContent/Btns/PlayAgain"}
    content = [
        skeleton("Bg", rt((1400, 860)), (0.1, 0.12, 0.2, 0.95)),
        skeleton("Title", rt((600, 120), (0, 350)), colour),
        node("Infos", [rt((1200, 520), (0, 40))], [result_row(i, 195 - i * 130) for i in range(4)]),
        node("Btns", [rt((900, 110), (0, -320))], [
            button("Back", rt((360, 100), (-220, 0)), (0.35, 0.4, 0.5, 1), "Back", 36),
            button("PlayAgain", rt((360, 100), (220, 0)), (0.2, 0.65, 0.3, 1), "Again", 36),
        ]),
    ]
    return window(name, 200, binding, content)


def mvp_window():
    binding = {"type": "LDMVPWindowDataComponent", "CloseButton": "UIContent/Panel/Close",
               "win1Text": "UIContent/Panel/Win1/Text", "win2Trans": "UIContent/Panel/Win2",
               "win2Text": "UIContent/Panel/Win2/Text", "RectTrans": "UIContent/Panel/Rect",
               "GreenImage": "UIContent/Panel/Green", "YellowImage": "UIContent/Panel/Yellow"}
    colours = [(0.86, 0.2, 0.2, 1), (0.16, 0.7, 0.27, 1), (0.94, 0.78, 0.12, 1), (0.16, 0.43, 0.9, 1)]
    cells = []
    for i, c in enumerate(colours):
        cells.append(node(str(i), [rt((1000, 100), (0, 150 - i * 110)), img(c)], [
            node("Name", [rt((300, 60), (-320, 0)), text("", 32, kind="Trelm_EmojiTextPro")]),
            label("Kill", "0", 34, rt((120, 60), (0, 0))),
            label("BeKill", "0", 34, rt((120, 60), (160, 0))),
            label("Six", "0", 34, rt((120, 60), (320, 0))),
        ], active=False))
    panel = node("Panel", [rt((1200, 800)), img((0.1, 0.12, 0.2, 0.97), True)], [
        node("Win1", [rt((300, 70), (-200, 320)), img((0.95, 0.75, 0.2, 1))], [label("Text", "", 34, STRETCH)]),
        node("Win2", [rt((300, 70), (200, 320)), img((0.75, 0.75, 0.8, 1))], [label("Text", "", 34, STRETCH)]),
        node("Rect", [rt((1000, 460), (0, -20))], cells),
        node("Green", [rt((10, 10), (-590, -390))]),
        node("Yellow", [rt((10, 10), (590, -390))]),
        button("Close", rt((80, 80), (560, 360)), (0.8, 0.25, 0.25, 1), "X", 40),
    ])
    return window("LDMVPWindow", 210, binding, [panel])


def setting_window():
    entries = [
        node("Exit", [rt((320, 90), (0, 150))], [button("Btn", rt((320, 90)), (0.75, 0.3, 0.25, 1), "Exit", 34)]),
        node("Rules", [rt((320, 90), (0, 50))], [button("Btn", rt((320, 90)), (0.3, 0.45, 0.75, 1), "Rules", 34)]),
        button("SoundOn", rt((320, 90), (0, -50)), (0.2, 0.65, 0.3, 1), "Sound on", 34),
        button("SoundOff", rt((320, 90), (0, -50)), (0.4, 0.4, 0.45, 1), "Sound off", 34, active=False),
    ]
    content = [
        node("Btns", [rt((360, 400), (-700, 200)), img((0.1, 0.12, 0.2, 0.95), True)],
             [node("Rect", [rt((360, 400))], entries)]),
        button("Close", rt((80, 80), (-480, 380)), (0.8, 0.25, 0.25, 1), "X", 40),
    ]
    return window("UILDSetting", 220, {"type": "CanvasGroup"}, content)


def step_select():
    opts = [button(str(i), rt((120, 90), (-140 + i * 140, 0)), (1, 1, 1, 1), children=[
        label("Text", "", 44, STRETCH, (0.1, 0.1, 0.1, 1))]) for i in range(3)]
    return node("StepSelect", [rt(amin=(0, 0), amax=(1, 1)), img((0, 0, 0, 0), True), {"type": "Button"},
                               {"type": "StepSelectCtrl"}], [
        node("Obj", [rt()], [
            node("Big", [rt((456, 130)), img((1, 1, 1, 1))], [node("Opts", [rt((456, 130))], opts)]),
            node("Fix", [rt((40, 30))], [node("Image", [rt((40, 30), (0, -70)), img((1, 1, 1, 1))])]),
        ]),
    ])


def toggle(name, r, caption, on, grouped=True):
    t = {"type": "Toggle", "isOn": on}
    if grouped:
        t["grouped"] = True
    return node(name, [r, img((0.25, 0.28, 0.36, 1), True), t], [
        node("Check", [rt((r["sizeDelta"][0] - 12, r["sizeDelta"][1] - 12)), img((0.2, 0.65, 0.3, 1)),
                       {"type": "ToggleGraphic"}]),
        label("Label", caption, 34, STRETCH),
    ])


def select_window():
    p = "UIContent/Panel/"
    binding = {"type": "LudoSelectWindowDataComponent", "CloseButton": p + "Close",
               "_2PToggle": p + "Players/_2P", "_4PToggle": p + "Players/_4P",
               "ClassicToggle": p + "Types/Classic", "QuickToggle": p + "Types/Quick",
               "IsMagicToggle": p + "Magic", "ModQusButton": p + "ModQus", "MagQusButton": p + "MagQus",
               "BetsRootChooseBet": p + "BetsRoot", "StartButton": p + "Start"}
    bets = node("BetsRoot", [rt((560, 110), (0, -120)), {"type": "ChooseBet", "m_add": "m_add", "m_reduce": "m_reduce",
                                                           "m_gold": "m_gold"}], [
        button("m_reduce", rt((110, 110), (-225, 0)), (0.85, 0.6, 0.2, 1), "-", 64),
        label("m_gold", "", 56, rt((320, 110))),
        button("m_add", rt((110, 110), (225, 0)), (0.85, 0.6, 0.2, 1), "+", 64),
    ])
    panel = node("Panel", [rt((1100, 760)), img((0.13, 0.2, 0.3, 1), True)], [
        label("Title", "Ludo", 64, rt((800, 100), (0, 310))),
        node("Players", [rt((700, 100), (0, 190)), {"type": "ToggleGroup"}], [
            toggle("_2P", rt((300, 90), (-170, 0)), "2P", True), toggle("_4P", rt((300, 90), (170, 0)), "4P", False)]),
        node("Types", [rt((700, 100), (0, 80)), {"type": "ToggleGroup"}], [
            toggle("Classic", rt((300, 90), (-170, 0)), "Classic", True),
            toggle("Quick", rt((300, 90), (170, 0)), "Quick", False)]),
        button("ModQus", rt((70, 70), (420, 80)), (0.4, 0.5, 0.7, 1), "?", 40),
        toggle("Magic", rt((300, 90), (0, -20)), "Props", False, grouped=False),
        button("MagQus", rt((70, 70), (250, -20)), (0.4, 0.5, 0.7, 1), "?", 40),
        bets,
        button("Start", rt((400, 110), (0, -280)), (0.2, 0.65, 0.3, 1), "Start", 52),
        button("Close", rt((90, 90), (500, 320)), (0.8, 0.25, 0.25, 1), "X", 44),
    ])
    w = window("LudoSelectWindow", 150, binding, [panel])
    w["children"][0]["components"].append({"type": "Button"})
    return w


def write(name, obj):
    with open(os.path.join(WINDOWS, name + ".prefab"), "w") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(WINDOWS, exist_ok=True)
    pictures()
    patch_table()
    write("LDWinWindow", result_window("LDWinWindow", (0.95, 0.75, 0.2, 1)))
    write("LDLossWindow", result_window("LDLossWindow", (0.55, 0.6, 0.7, 1)))
    write("LDMVPWindow", mvp_window())
    write("UILDSetting", setting_window())
    write("LudoSelectWindow", select_window())
    with open(os.path.join(ROOT, "Assets", "GameData", "Ludo", "Prefabs", "DynamicItem", "StepSelect.prefab"), "w") as f:
        json.dump(step_select(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()

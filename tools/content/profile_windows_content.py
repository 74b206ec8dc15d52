#!/usr/bin/env python3
"""Writes the profile windows' content: the player card template (Window/GamePlayerInfoWindow.prefab)
with the three games' board sprites (QiuQiu Texture/Load, Domino Texture/plov, Ludo Texture/Ludo),
and a business-card theme (SkinSystem/Theme/2302: background object, coin box and line pictures)
with a left and a right sticker (SkinSystem/StickerLeft/2601, StickerRight/2701). Run by hand from
the repository root; the output is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from template_json import STRETCH, img, node, png, rt, text, window_root  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WINDOWS = HALL + "Prefabs/Window/"
SKIN = HALL + "SkinSystem/"
WHITE = (1, 1, 1, 1)
MID = (0.5, 0.5)
CLEAR = (0, 0, 0, 0)

# Board art per game: (folder, base, base down, coin box, line) and the colours they are drawn in.
BOARDS = [
    ("content/Assets/GameData/QiuQiu/Texture/Load/", "persion_qq_board", "personal_qq_bot", "personal_qq_coin",
     "qiuqiu_img_line", (246, 226, 196), (222, 186, 140), (252, 240, 222), (150, 90, 40)),
    ("content/Assets/GameData/Domino/Texture/plov/", "bg_domino_tanchuan", "personal_domino_board1",
     "personal_domino_board2", "domino_img_line", (206, 236, 240), (150, 200, 210), (236, 250, 252), (40, 100, 120)),
    ("content/Assets/GameData/Ludo/Texture/Ludo/", "bg_ludo_tanchuan", "ludo_board_personal", "ludo_board_personal2",
     "ludo_img_line", (250, 240, 200), (226, 206, 140), (255, 250, 228), (130, 110, 50)),
]


def solid(path, w, h, rgb, border=None):
    def pixel(x, y):
        if border and (x < 3 or y < 3 or x >= w - 3 or y >= h - 3):
            return (*border, 255)
        return (*rgb, 255)
    png(path, w, h, pixel)


def board_pictures():
    for folder, base, down, coin, line, c_base, c_down, c_coin, c_line in BOARDS:
        os.makedirs(folder, exist_ok=True)
        solid(folder + base + ".png", 64, 32, c_base)
        solid(folder + down + ".png", 64, 16, c_down)
        solid(folder + coin + ".png", 44, 20, c_coin)
        solid(folder + line + ".png", 64, 4, c_line)


def label(name, pos, size, value, font, align="MiddleLeft", kind="TextPro", active=True):
    return node(name, [rt(MID, MID, size, pos, MID), text(value, font, (0.3, 0.3, 0.3, 1), align, kind=kind)],
                active=active)


def button(name, pos, size, colour, caption, active=True):
    return node(name, [rt(MID, MID, size, pos, MID), img(colour), {"type": "Button"}],
                [node(name + "Label", [STRETCH, text(caption, 22, WHITE, kind="TextPro")])], active)


def card():
    base = node("BaseRootTrans", [STRETCH], [
        node("BaseMapImage", [STRETCH, img(WHITE, False)]),
        node("BaseMapDownImage", [rt((0, 0), (1, 0), (0, 90), (0, 0), (0.5, 0)), img(WHITE, False)]),
    ])
    skin = node("SkinRootTrans", [STRETCH])
    head = node("HeadHeadCtrl", [rt(MID, MID, (140, 140), (-220, 40), MID), img(WHITE, False), {"type": "HeadCtrl"}])
    frame = node("UserHeadFrameCtrl", [rt(MID, MID, (160, 160), (-220, 40), MID), img(CLEAR, False),
                                       {"type": "HeadFrameCtrl"}])
    mute_mark = node("MuteImageObj", [rt(MID, MID, (40, 40), (-170, -10), MID), img((0.85, 0.2, 0.2, 1), False)],
                     active=False)
    level = label("LevelTextPro", (-220, -60), (140, 34), "0", 24, "MiddleCenter")
    name_row = node("NmaeAndGenderRootRectTrans", [rt(MID, MID, (420, 50), (60, 115), MID),
                                                   {"type": "HorizontalLayoutGroup", "spacing": 8,
                                                    "childAlignment": "MiddleLeft", "childControlWidth": False,
                                                    "childControlHeight": False, "childForceExpandWidth": False,
                                                    "childForceExpandHeight": False}], [
        node("NameTrelm_EmojiTextPro", [rt(MID, MID, (300, 46), (0, 0), MID),
                                        text(" ", 30, (0.3, 0.3, 0.3, 1), "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        node("GenderImage", [rt(MID, MID, (36, 36), (0, 0), MID), img(WHITE, False)]),
    ])
    gold = node("GoldBaseMapImage", [rt(MID, MID, (220, 50), (0, 0), MID), img(WHITE, False)], [
        node("GoldImageImage", [rt((0, 0.5), (0, 0.5), (40, 40), (25, 0), MID), img(WHITE, False)]),
        node("GoldText", [rt(MID, MID, (150, 44), (20, 0), MID), text("0", 24, (0.3, 0.3, 0.3, 1), "MiddleLeft",
                                                                    kind="Text")]),
        node("GoldButton", [STRETCH, img(CLEAR), {"type": "Button"}]),
    ])
    diamond = node("DiamondRootObj", [rt(MID, MID, (200, 50), (230, 0), MID)], [
        node("DiamondBaseMapImage", [STRETCH, img(WHITE, False)]),
        node("DiamondIcon", [rt((0, 0.5), (0, 0.5), (36, 36), (24, 0), MID),
                             img(WHITE, False, "Assets/GameData/GameHall/Texture/Common/icn_common_diamond.png")]),
        node("DiamondText", [rt(MID, MID, (130, 44), (20, 0), MID), text("0", 24, (0.3, 0.3, 0.3, 1), "MiddleLeft",
                                                                       kind="Text")]),
        node("DiamondButton", [STRETCH, img(CLEAR), {"type": "Button"}]),
    ], active=False)
    line = node("SplitlineImage", [rt(MID, MID, (460, 4), (90, -38), MID), img(WHITE, False)])
    rates = node("WinRateRootObj", [rt(MID, MID, (460, 60), (90, -75), MID)], [
        label("GmaeNumberTextPro", (-170, 0), (110, 40), "Games", 22),
        node("GameNumberText", [rt(MID, MID, (90, 40), (-70, 0), MID),
                                text("0", 24, (0.3, 0.3, 0.3, 1), "MiddleLeft", kind="Text")]),
        label("WinNumberTextPro", (50, 0), (110, 40), "Win rate", 22),
        node("WinRateText", [rt(MID, MID, (100, 40), (160, 0), MID),
                             text("0", 24, (0.3, 0.3, 0.3, 1), "MiddleLeft", kind="Text")]),
    ])
    signature = node("SignatureTrelm_EmojiTextPro", [rt(MID, MID, (460, 60), (90, -75), MID),
                                                     text("", 22, (0.3, 0.3, 0.3, 1), "MiddleLeft",
                                                          kind="Trelm_EmojiTextPro")])
    segment = node("SegmentRoot", [rt(MID, MID, (0, 0), (250, -220), MID)], [
        node("SegmentImage", [rt(MID, MID, (56, 56), (-130, 96.6), MID), img(WHITE, False)], active=False),
        node("SegmentNameImage", [rt(MID, MID, (110, 36), (-94, 96.6), (0, 0.5)), img(WHITE, False)], active=False),
        node("StartRootObj", [rt(MID, MID, (70, 36), (40, 96.6), MID)], [
            node("StarIcon", [rt((0, 0.5), (0, 0.5), (28, 28), (14, 0), MID), img((0.98, 0.8, 0.2, 1), False)]),
            node("StartText", [rt(MID, MID, (40, 34), (14, 0), MID), text("0", 22, (0.3, 0.3, 0.3, 1), kind="Text")]),
        ], active=False),
    ])
    mute = button("MuteButton", (-220, -115), (130, 46), (0.3, 0.55, 0.35, 1), "Mute", False)
    unmute = button("UnMuteButton", (-220, -115), (130, 46), (0.7, 0.3, 0.3, 1), "Unmute", False)
    actions = node("ActionsRoot", [rt((0, 0), (0, 0), (0, 0), (0, 0), (0, 0))], [
        button("AddFirendButton", (236.1, 217.5), (90, 46), (0.2, 0.6, 0.3, 1), "+", False),
        node("AlreadAddFirendObj", [rt(MID, MID, (90, 46), (236.1, 217.5), MID), img((0.6, 0.6, 0.6, 1), False)],
             active=False),
    ])
    stickers = [
        node("LeftStickerTrans", [rt((0, 1), (0, 1), (0, 0), (30, -30), MID)]),
        node("RightStickerTrans", [rt((1, 1), (1, 1), (0, 0), (-30, -30), MID)]),
        node("PendantTrans", [rt((1, 0), (1, 0), (0, 0), (-60, 60), MID)]),
    ]
    return node("InfoRootRectTrans", [rt(MID, MID, (648, 320), (0, 0), MID), img(CLEAR)],
                [skin, base, head, frame, mute_mark, level, name_row, gold, diamond, line, rates, signature, segment,
                 mute, unmute, actions] + stickers)


def player_card():
    close = node("CloseButton", [STRETCH, img(CLEAR), {"type": "Button"}, {"type": "TouchIgnore"}])
    panel = node("Panel", [STRETCH], [close, card()])
    p = "UIContent/Panel/InfoRootRectTrans/"
    fields = {
        "CloseButton": "UIContent/Panel/CloseButton", "InfoRootRectTrans": "UIContent/Panel/InfoRootRectTrans",
        "BaseRootTrans": p + "BaseRootTrans", "BaseMapImage": p + "BaseRootTrans/BaseMapImage",
        "BaseMapDownImage": p + "BaseRootTrans/BaseMapDownImage", "SkinRootTrans": p + "SkinRootTrans",
        "SplitlineImage": p + "SplitlineImage", "HeadHeadCtrl": p + "HeadHeadCtrl", "MuteImageObj": p + "MuteImageObj",
        "UserHeadFrameCtrl": p + "UserHeadFrameCtrl", "LevelTextPro": p + "LevelTextPro",
        "NmaeAndGenderRootRectTrans": p + "NmaeAndGenderRootRectTrans",
        "GenderImage": p + "NmaeAndGenderRootRectTrans/GenderImage",
        "NameTrelm_EmojiTextPro": p + "NmaeAndGenderRootRectTrans/NameTrelm_EmojiTextPro",
        "GoldBaseMapImage": p + "GoldBaseMapImage", "GoldImageImage": p + "GoldBaseMapImage/GoldImageImage",
        "GoldText": p + "GoldBaseMapImage/GoldText", "GoldButton": p + "GoldBaseMapImage/GoldButton",
        "DiamondRootObj": p + "DiamondRootObj", "DiamondBaseMapImage": p + "DiamondRootObj/DiamondBaseMapImage",
        "DiamondText": p + "DiamondRootObj/DiamondText", "DiamondButton": p + "DiamondRootObj/DiamondButton",
        "AddFirendButton": p + "ActionsRoot/AddFirendButton", "AlreadAddFirendObj": p + "ActionsRoot/AlreadAddFirendObj",
        "MuteButton": p + "MuteButton", "UnMuteButton": p + "UnMuteButton", "WinRateRootObj": p + "WinRateRootObj",
        "GmaeNumberTextPro": p + "WinRateRootObj/GmaeNumberTextPro",
        "GameNumberText": p + "WinRateRootObj/GameNumberText",
        "WinNumberTextPro": p + "WinRateRootObj/WinNumberTextPro", "WinRateText": p + "WinRateRootObj/WinRateText",
        "LeftStickerTrans": p + "LeftStickerTrans", "RightStickerTrans": p + "RightStickerTrans",
        "PendantTrans": p + "PendantTrans", "SegmentImage": p + "SegmentRoot/SegmentImage",
        "SegmentNameImage": p + "SegmentRoot/SegmentNameImage", "StartRootObj": p + "SegmentRoot/StartRootObj",
        "StartText": p + "SegmentRoot/StartRootObj/StartText",
        "SignatureTrelm_EmojiTextPro": p + "SignatureTrelm_EmojiTextPro",
    }
    data = {"type": "GamePlayerInfoWindowDataComponent", **fields}
    root = window_root("GamePlayerInfoWindow", 200, data, panel)
    # The card pops up over the table: no dark mask.
    root["children"][0]["components"][1]["color"] = [0, 0, 0, 0]
    return root


def theme_content():
    folder = SKIN + "Theme/2302/"
    os.makedirs(folder, exist_ok=True)
    solid(folder + "2302_bg.png", 324, 160, (40, 70, 140), border=(250, 210, 60))
    solid(folder + "2302_Box.png", 44, 20, (20, 40, 90))
    solid(folder + "2302_Line.png", 64, 4, (250, 210, 60))
    bg = node("2302_GameUserBG", [STRETCH, img(WHITE, False, "Assets/GameData/GameHall/SkinSystem/Theme/2302/2302_bg.png")])
    write(folder + "2302_GameUserBG.prefab", bg)
    for side, item, colour in (("StickerLeft", 2601, (230, 80, 160)), ("StickerRight", 2701, (80, 220, 120))):
        folder = SKIN + "%s/%d/" % (side, item)
        os.makedirs(folder, exist_ok=True)
        solid(folder + "%d_pic.png" % item, 24, 24, colour)
        write(folder + "%d.prefab" % item,
              node(str(item), [rt(MID, MID, (70, 70), (0, 0), MID),
                               img(WHITE, False, "Assets/GameData/GameHall/SkinSystem/%s/%d/%d_pic.png" % (side, item, item))]))


def write(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def window_config():
    """The window configuration as WindowCofnig::GeneratorWindowData writes it: every template file
    below each root's Window/ folder, in path order."""
    path = HALL + "Data/CfgData/WindowConfig.asset"
    with open(path) as f:
        cfg = json.load(f)
    entries = []
    for root in cfg["windowRootArr"]:
        folder = "content/" + root + "Window/"
        files = []
        for d, _, names in os.walk(folder):
            files += [os.path.join(d, n) for n in names if not n.endswith(".meta")]
        for file in sorted(files):
            rel = os.path.relpath(file, folder).replace(os.sep, "/")
            entries.append({"path": root + "Window/" + rel, "name": os.path.splitext(os.path.basename(file))[0]})
    cfg["windowDataList"] = entries
    with open(path, "w") as f:
        f.write(json.dumps(cfg, indent=2, ensure_ascii=False) + "\n")


def main():
    board_pictures()
    write(WINDOWS + "GamePlayerInfoWindow.prefab", player_card())
    theme_content()
    window_config()


if __name__ == "__main__":
    main()

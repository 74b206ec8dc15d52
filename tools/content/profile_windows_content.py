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


def user_info_pictures():
    folder = HALL + "Texture/UserInfo/"
    os.makedirs(folder, exist_ok=True)
    with open(folder + "Userinfo.spriteatlas", "w") as f:
        json.dump({"packables": ["Assets/GameData/GameHall/Texture/UserInfo/"], "padding": 2}, f, indent=1)
        f.write("\n")
    for name, rgb in (("League -_", (120, 90, 200)), ("Rank -_", (200, 90, 120)), ("Current", (60, 160, 90)),
                      ("Saat ini", (60, 120, 160)), ("Highest", (210, 160, 40)), ("Tertinggi", (160, 110, 40))):
        solid(folder + name + ".png", 40, 16, rgb)


def user_info_theme():
    folder = SKIN + "Theme/2302/"
    theme = node("2302", [STRETCH, img(WHITE, False, "Assets/GameData/GameHall/SkinSystem/Theme/2302/2302_bg.png")], [
        node("Title", [rt(MID, MID, (400, 60), (0, 460), MID), text("Title", 30, WHITE, kind="TextPro")]),
        node("LocalizationTitle", [rt(MID, MID, (400, 60), (0, 460), MID), text("Profile", 30, WHITE, kind="TextPro")],
             active=False),
        node("HeadBG", [rt(MID, MID, (240, 240), (-300, 250), MID), img((0.2, 0.3, 0.6, 1), False)], active=False),
        node("Close", [rt((1, 1), (1, 1), (80, 80), (-20, -20), (1, 1)), img((0.9, 0.3, 0.3, 1)), {"type": "Button"}]),
    ])
    write(folder + "2302.prefab", theme)


def user_info_window():
    dark = (0.25, 0.25, 0.3, 1)
    fields = {}

    def at(name, path):
        fields[name] = "UIContent/Panel/" + path
        return name

    def lbl(name, path, pos, size, value="0", font=26, kind="Text", active=True):
        at(name, path + name)
        return node(name, [rt(MID, MID, size, pos, MID), text(value, font, dark, "MiddleLeft", kind=kind)], active=active)

    def btn(name, path, pos, size, colour, caption, active=True):
        at(name, path + name)
        return button(name, pos, size, colour, caption, active)

    b = "BaseMapTrans/"
    info = "BaseMapTrans/InfoBoxImage/"
    own = info + "UserInfoRootObj/"
    assets = info + "AssetsRootObj/"
    friend = info + "FriendsrInfoRootObj/"
    lvl = info + "LevelObj/"
    seg = info + "SegmentRoot/"
    rates = info + "RatesRoot/"
    helpp = info + "HelpRootObj/"
    at("SkinRootTrans", "SkinRootTrans")
    at("NoneBGObj", "NoneBGObj")
    at("BaseMapTrans", "BaseMapTrans")
    at("InfoBoxImage", "BaseMapTrans/InfoBoxImage")
    at("CloseButton", "CloseButton")
    at("PendantTrans", "PendantTrans")
    at("StickerLeftRootTrans", "StickerLeftRootTrans")
    at("StickeRightRootTrans", "StickeRightRootTrans")
    at("UserInfoRootObj", own[:-1])
    at("AssetsRootObj", assets[:-1])
    at("FriendsrInfoRootObj", friend[:-1])
    at("LevelObj", lvl[:-1])
    at("HelpRootObj", helpp[:-1])
    at("HeadButton", info + "HeadButton")
    at("HeadFrameHeadFrameCtrl", info + "HeadFrameHeadFrameCtrl")
    at("GenderImage", info + "GenderImage")
    at("UserExpSliderImage", own + "ExpBar/UserExpSliderImage")
    at("MaxExpSliderImage", helpp + "MaxExpBar/MaxExpSliderImage")
    at("SegmentTItleRootRectTrans", seg + "SegmentTItleRootRectTrans")
    at("SegmentNameImage", seg + "SegmentTItleRootRectTrans/SegmentNameImage")
    at("SegmentTypeImage", seg + "SegmentTItleRootRectTrans/SegmentTypeImage")
    at("SegmentStartsObj", seg + "SegmentStartsObj")
    at("NoLeagueObj", seg + "NoLeagueObj")
    at("SegmentStripObj", seg + "SegmentStripObj")
    at("SegmentIconRootObj", seg + "SegmentStripObj/SegmentIconRootObj")
    at("PageViewportImage", seg + "SegmentStripObj/PageViewportImage")
    at("IDText", info + "IDText")
    at("AlreadAddFriendObj", info + "AlreadAddFriendObj")
    fill = lambda n, c: node(n, [STRETCH, {"type": "Image", "color": list(c), "raycastTarget": False,
                                          "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}])
    box = node("InfoBoxImage", [rt(MID, MID, (1500, 800), (0, -60), MID), img((0.93, 0.92, 0.88, 1), False)], [
        node("HeadButton", [rt(MID, MID, (220, 220), (-560, 200), MID), img(WHITE), {"type": "Button"},
                            {"type": "HeadCtrl"}]),
        node("HeadFrameHeadFrameCtrl", [rt(MID, MID, (250, 250), (-560, 200), MID), img(CLEAR, False),
                                        {"type": "HeadFrameCtrl"}]),
        node("NickNameTrelm_EmojiTextPro", [rt(MID, MID, (500, 60), (-150, 300), MID),
                                            text(" ", 40, dark, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        node("GenderImage", [rt(MID, MID, (40, 40), (150, 300), MID), img(WHITE, False)]),
        node("IDText", [rt(MID, MID, (300, 44), (-150, 240), MID), text("0", 26, dark, "MiddleLeft", kind="Text"),
                        {"type": "Button"}]),
        btn("CopyIDButton", info, (40, 240), (90, 44), (0.4, 0.5, 0.7, 1), "Copy"),
        lbl("LevelTextPro", info, (-560, 60), (160, 44), "0", 28),
        node("SignatureTrelm_EmojiTextPro", [rt(MID, MID, (800, 60), (-50, 160), MID),
                                             text("", 26, dark, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        btn("ModfiySignatureButton", info, (420, 160), (60, 50), (0.5, 0.5, 0.5, 1), "S"),
        btn("EditorButton", info, (560, 300), (120, 50), (0.3, 0.5, 0.8, 1), "Edit"),
        node("UserInfoRootObj", [rt(MID, MID, (0, 0), (0, 0), MID)], [
            node("ExpBar", [rt(MID, MID, (500, 30), (-150, 90), MID), img((0.7, 0.7, 0.7, 1), False)],
                 [fill("UserExpSliderImage", (0.3, 0.7, 0.3, 1))]),
            lbl("ExpRateText", own, (200, 90), (200, 40), "0/0", 24),
            btn("HelpButton", own, (340, 90), (50, 50), (0.8, 0.6, 0.2, 1), "?"),
            btn("HeadModifyImageButton", own, (-480, 110), (50, 50), (0.3, 0.6, 0.9, 1), "+"),
        ]),
        node("AssetsRootObj", [rt(MID, MID, (0, 0), (0, 0), MID)], [
            lbl("GoldTextPro", assets, (-150, 20), (300, 44), "0", 28),
            lbl("DiamondTextPro", assets, (250, 20), (300, 44), "0", 28),
        ]),
        node("FriendsrInfoRootObj", [rt(MID, MID, (0, 0), (0, 0), MID)], [
            lbl("FriendsGoldTextPro", friend, (-150, 20), (300, 44), "0", 28),
            lbl("FriendLevelText", friend, (250, 20), (200, 44), "0", 28),
        ], active=False),
        node("LevelObj", [rt(MID, MID, (0, 0), (0, 0), MID)], [lbl("FirendsLevelTextPro", lvl, (-560, 20), (160, 44))],
             active=False),
        btn("AddFriendButton", info, (560, 220), (160, 60), (0.2, 0.6, 0.3, 1), "Add", False),
        node("AlreadAddFriendObj", [rt(MID, MID, (160, 60), (560, 220), MID), img((0.6, 0.6, 0.6, 1), False)],
             active=False),
        btn("DeleteFriendButton", info, (560, 140), (160, 60), (0.7, 0.3, 0.3, 1), "Delete", False),
        btn("MessageButton", info, (560, 60), (160, 60), (0.3, 0.5, 0.8, 1), "Message", False),
        node("SegmentRoot", [rt(MID, MID, (0, 0), (-400, -200), MID)], [
            node("SegmentTItleRootRectTrans", [rt(MID, MID, (300, 50), (0, 150), MID),
                                               {"type": "HorizontalLayoutGroup", "spacing": 8,
                                                "childAlignment": "MiddleCenter", "childControlWidth": False,
                                                "childControlHeight": False, "childForceExpandWidth": False,
                                                "childForceExpandHeight": False}], [
                node("SegmentTypeImage", [rt(MID, MID, (80, 32), (0, 0), MID), img(WHITE, False)]),
                node("SegmentNameImage", [rt(MID, MID, (80, 32), (0, 0), MID), img(WHITE, False)]),
            ]),
            lbl("SegmentTypeText", seg, (0, 110), (200, 36), "", 24),
            node("SegmentStripObj", [rt(MID, MID, (313.5846, 220), (0, -20), MID)], [
                node("PageViewportImage", [STRETCH, img((0.85, 0.85, 0.9, 1))]),
                node("SegmentIconRootObj", [rt(MID, MID, (200, 200), (0, 0), MID)]),
            ], active=False),
            node("SegmentStartsObj", [rt(MID, MID, (100, 40), (0, -150), MID)], [
                lbl("LeagueStartsNumText", seg + "SegmentStartsObj/", (0, 0), (100, 40), "0", 24)], active=False),
            node("NoLeagueObj", [rt(MID, MID, (200, 40), (0, -20), MID), img((0.6, 0.6, 0.6, 1), False)], active=False),
            btn("NextSementButton", seg, (190, -20), (50, 80), (0.4, 0.4, 0.6, 1), ">", False),
            btn("LastSementButton", seg, (-190, -20), (50, 80), (0.4, 0.4, 0.6, 1), "<", False),
            lbl("SeamentNameText", seg, (0, -190), (300, 40), "", 24, active=False),
        ]),
        node("RatesRoot", [rt(MID, MID, (0, 0), (200, -200), MID)], [
            lbl("LudoWinRateText", rates, (-150, 100), (260, 40), "0 of 0", 24),
            lbl("LudoKillWinText", rates, (150, 100), (200, 40), "0", 24),
            lbl("DominoWinRateText", rates, (-150, 40), (260, 40), "0 of 0", 24),
            lbl("DominoMaxWinText", rates, (150, 40), (200, 40), "0%", 24),
            lbl("QiuQiuWinRateText", rates, (-150, -20), (260, 40), "0 of 0", 24),
            lbl("QiuQiuMaxWinText", rates, (150, -20), (200, 40), "0%", 24),
        ]),
        node("HelpRootObj", [rt(MID, MID, (700, 300), (0, 0), MID), img((0.15, 0.15, 0.2, 0.95))], [
            lbl("MaxExpTipsText", helpp, (0, 80), (600, 44), "", 24),
            node("MaxExpBar", [rt(MID, MID, (500, 30), (0, 0), MID), img((0.4, 0.4, 0.4, 1), False)],
                 [fill("MaxExpSliderImage", (0.9, 0.7, 0.2, 1))]),
            lbl("MaxExpRateText", helpp, (0, -60), (400, 44), "", 24),
            btn("HelpCloseButton", helpp, (320, 120), (50, 50), (0.8, 0.3, 0.3, 1), "X"),
        ], active=False),
    ])
    fields["NickNameTrelm_EmojiTextPro"] = "UIContent/Panel/" + info + "NickNameTrelm_EmojiTextPro"
    fields["SignatureTrelm_EmojiTextPro"] = "UIContent/Panel/" + info + "SignatureTrelm_EmojiTextPro"
    panel = node("Panel", [STRETCH], [
        node("SkinRootTrans", [STRETCH]),
        node("NoneBGObj", [rt(MID, MID, (1600, 1000), (0, 0), MID), img((0.35, 0.3, 0.45, 1))]),
        node("BaseMapTrans", [rt(MID, MID, (1600, 1000), (0, 0), MID)], [box]),
        node("CloseButton", [rt(MID, MID, (80, 80), (740, 440), MID), img((0.85, 0.25, 0.25, 1)), {"type": "Button"}]),
        node("PendantTrans", [rt(MID, MID, (0, 0), (700, -420), MID)]),
        node("StickerLeftRootTrans", [rt(MID, MID, (0, 0), (-760, 460), MID)]),
        node("StickeRightRootTrans", [rt(MID, MID, (0, 0), (760, 460), MID)]),
    ])
    data = {"type": "UserInfoWindowDataComponent", **fields}
    return window_root("UserInfoWindow", 150, data, panel)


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
    user_info_pictures()
    user_info_theme()
    write(WINDOWS + "UserInfoWindow.prefab", user_info_window())
    window_config()


if __name__ == "__main__":
    main()

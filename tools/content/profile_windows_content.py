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
    # The full player card's gender pictures come from the atlas of the same folder named "UserInfo".
    with open(folder + "UserInfo.spriteatlas", "w") as f:
        json.dump({"packables": ["Assets/GameData/GameHall/Texture/UserInfo/"], "padding": 2}, f, indent=1)
        f.write("\n")
    for name, rgb in (("Male", (60, 110, 220)), ("Female", (220, 80, 150)), ("None", (150, 150, 150)),
                      ("Unknow", (120, 120, 90))):
        solid(folder + name + ".png", 24, 24, rgb)
    for name, rgb in (("League -_", (120, 90, 200)), ("Rank -_", (200, 90, 120)), ("Current", (60, 160, 90)),
                      ("Saat ini", (60, 120, 160)), ("Highest", (210, 160, 40)), ("Tertinggi", (160, 110, 40))):
        solid(folder + name + ".png", 40, 16, rgb)


def user_info_theme():
    folder = SKIN + "Theme/2302/"
    # The ring the theme draws around the card's head.
    def ring(x, y):
        d = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
        return (250, 210, 60, 255) if 27 <= d <= 31.5 else (0, 0, 0, 0)
    png(folder + "2302_HeadBG.png", 64, 64, ring)
    theme = node("2302", [STRETCH, img(WHITE, False, "Assets/GameData/GameHall/SkinSystem/Theme/2302/2302_bg.png")], [
        node("Title", [rt(MID, MID, (400, 60), (0, 460), MID), text("Title", 30, WHITE, kind="TextPro")]),
        node("LocalizationTitle", [rt(MID, MID, (400, 60), (0, 460), MID), text("Profile", 30, WHITE, kind="TextPro")],
             active=False),
        node("HeadBG", [rt(MID, MID, (244, 244), (-560, 140), MID),
                        img(WHITE, False, "Assets/GameData/GameHall/SkinSystem/Theme/2302/2302_HeadBG.png")],
             active=False),
        node("Close", [rt((1, 1), (1, 1), (80, 80), (-20, -20), (1, 1)), img((0.9, 0.3, 0.3, 1)), {"type": "Button"}]),
    ])
    write(folder + "2302.prefab", theme)


# One page of the segment strip is as wide as its viewport, so a page snapped to the viewport's
# left edge fills it.
STRIP_PAGE = 313.5846


def segment_strip():
    """The two-page segment strip: a horizontal recycled list whose viewport is the image that
    catches the swipes; its page template "ItemPrefab1" holds the emblem box as its first child."""
    page = node("ItemPrefab1", [rt((0, 0), (0, 1), (STRIP_PAGE, 0), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"}], [
        node("SegmentIcon", [rt(MID, MID, (200, 200), (0, 0), MID)]),
    ])
    # The content hangs from the viewport's top-left corner (its local origin).
    content = node("Content", [rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 1)), {"type": "ScrollRectContent"}], [page])
    viewport = node("PageViewportImage", [rt((0, 0), (1, 1), (0, 0), (0, 0), (0, 1)), img((0.85, 0.85, 0.9, 1)),
                                          {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    return node("PageLoopListView2", [rt(MID, MID, (STRIP_PAGE, 220), (0, -20), MID),
                                      {"type": "ScrollRect", "horizontal": True, "vertical": False,
                                       "movementType": "Clamped"},
                                      {"type": "LoopListView2", "arrangeType": "LeftToRight"}], [viewport], active=False)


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
    at("PageLoopListView2", seg + "PageLoopListView2")
    at("PageViewportImage", seg + "PageLoopListView2/PageViewportImage")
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
            segment_strip(),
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


def emoji_input(name, size, pos, limit):
    return node(name, [rt(MID, MID, size, pos, MID), img(WHITE), {"type": "InputField", "characterLimit": limit},
                       {"type": "Trelm_EmojiInputFiledPro"}], [
        node("Placeholder", [STRETCH, text("", 28, (0.55, 0.57, 0.62, 1), "MiddleLeft", kind="TextPro"),
                             {"type": "InputFieldPlaceholder"}]),
        node("Text", [STRETCH, text("", 28, (0, 0, 0, 0), "MiddleLeft", kind="TextPro"), {"type": "InputFieldText"}]),
        node("EmojiInputConent", [STRETCH], [node("Viewport", [STRETCH], [
            node("Text", [rt((0, 0), (1, 1), (-20, 0), (0, 0), MID),
                          text("", 28, (0.12, 0.13, 0.18, 1), "MiddleLeft", kind="Trelm_EmojiTextPro")])])]),
    ])


def edit_dialog(window, parts):
    """An edit dialog: close, save and the disabled-looking save, with the parts it names:
    "name", "signature" (the save-all inputs), "content" (one input with its counter), "gender"."""
    p = "UIContent/Panel/Box/"
    fields = {"CloseButton": p + "CloseButton", "SureButton": p + "SureButton", "NoSureButton": p + "NoSureButton",
              "SureTextPro": p + "SureButton/SureTextPro"}
    kids = [
        button("CloseButton", (380, 250), (70, 70), (0.85, 0.25, 0.25, 1), "X"),
        # The gender picker's save is always offered; the others start without one.
        node("SureButton", [rt(MID, MID, (240, 80), (0, -230), MID), img((0.2, 0.6, 0.3, 1)), {"type": "Button"}],
             [node("SureTextPro", [STRETCH, text("Save", 28, WHITE, kind="TextPro")])], active=parts[0] == "gender"),
    ]
    if parts[0] != "gender":
        kids.append(button("NoSureButton", (0, -230), (240, 80), (0.5, 0.5, 0.5, 1), "Save"))
    else:
        del fields["NoSureButton"]
    if "name" in parts:
        kids += [emoji_input("NameTrelm_EmojiInputFiledPro", (500, 70), (-40, 150), 0),
                 node("NameCharCountText", [rt(MID, MID, (140, 40), (310, 150), MID),
                                            text("0 / 16", 24, (0.3, 0.3, 0.3, 1), kind="Text")])]
        fields["NameTrelm_EmojiInputFiledPro"] = p + "NameTrelm_EmojiInputFiledPro"
        fields["NameCharCountText"] = p + "NameCharCountText"
    if "signature" in parts:
        kids += [emoji_input("SigntureTrelm_EmojiInputFiledPro", (500, 120), (-40, -100), 0),
                 node("SigntureCharCountText", [rt(MID, MID, (140, 40), (310, -100), MID),
                                                text("0 / 160", 24, (0.3, 0.3, 0.3, 1), kind="Text")])]
        fields["SigntureTrelm_EmojiInputFiledPro"] = p + "SigntureTrelm_EmojiInputFiledPro"
        fields["SigntureCharCountText"] = p + "SigntureCharCountText"
    if "content" in parts:
        kids += [emoji_input("ContentTrelm_EmojiInputFiledPro", (600, 120), (0, 60), 0),
                 node("CharCountText", [rt(MID, MID, (160, 40), (240, -30), MID),
                                        text("0", 24, (0.3, 0.3, 0.3, 1), kind="Text")])]
        fields["ContentTrelm_EmojiInputFiledPro"] = p + "ContentTrelm_EmojiInputFiledPro"
        fields["CharCountText"] = p + "CharCountText"
    if "gender" in parts:
        for i, (name, colour) in enumerate((("MaleToggle", (0.3, 0.5, 0.9, 1)), ("FemaleToggle", (0.9, 0.4, 0.6, 1)),
                                            ("UnknowToggle", (0.6, 0.6, 0.6, 1)))):
            kids.append(node(name, [rt(MID, MID, (120, 70), (-160 + i * 160, 40), MID), img(colour),
                                    {"type": "Toggle", "isOn": False}], [
                node("Checkmark", [rt(MID, MID, (30, 30), (40, 20), MID), img((1, 0.9, 0.2, 1), False),
                                   {"type": "ToggleGraphic"}])]))
            fields[name] = p + name
    box = node("Box", [rt(MID, MID, (900, 600), (0, 0), MID), img((0.95, 0.94, 0.9, 1))], kids)
    data = {"type": window + "DataComponent", **fields}
    return window_root(window, 180, data, node("Panel", [STRETCH], [box]))


def head_window():
    def cell(i):
        return node("Item%d" % i, [rt((0, 0.5), (0, 0.5), (180, 180), (110 + i * 200, 0), MID), img((0.85, 0.85, 0.9, 1)),
                                   {"type": "Button"}, {"type": "HeadItem"}], [
            node("HeadIcon", [rt(MID, MID, (150, 150), (0, 0), MID), img(WHITE, False)]),
            node("SelectEffect", [rt(MID, MID, (176, 176), (0, 0), MID), img((1, 0.8, 0.1, 0.45), False)], active=False),
            node("SelectTag", [rt((1, 1), (1, 1), (40, 40), (-10, -10), (1, 1)), img((0.2, 0.75, 0.3, 1), False)],
                 active=False),
        ])
    row = node("RowPrefab", [rt((0, 1), (1, 1), (0, 200), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                             {"type": "HeadItemRow"}], [cell(i) for i in range(4)])
    content = node("ContentTrans", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    lst = node("ScrollViewRootLoopListView2", [rt(MID, MID, (820, 620), (0, -120), MID), img((0.2, 0.2, 0.26, 1)),
                                               {"type": "RectMask2D"},
                                               {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                                "movementType": "Clamped"},
                                               {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [content])
    p = "UIContent/Panel/Box/"
    box = node("Box", [rt(MID, MID, (900, 960), (0, 0), MID), img((0.3, 0.3, 0.38, 1))], [
        node("HeadImagePro", [rt(MID, MID, (180, 180), (0, 320), MID), img(WHITE, False), {"type": "HeadCtrl"}]),
        node("UserHeadFrameCtrl", [rt(MID, MID, (200, 200), (0, 320), MID), img(CLEAR, False), {"type": "HeadFrameCtrl"}]),
        button("CloseButton", (400, 430), (70, 70), (0.85, 0.25, 0.25, 1), "X"),
        lst,
    ])
    data = {"type": "HeadWindowDataComponent", "CloseButton": p + "CloseButton",
            "ScrollViewRootLoopListView2": p + "ScrollViewRootLoopListView2",
            "ContentTrans": p + "ScrollViewRootLoopListView2/ContentTrans", "HeadImagePro": p + "HeadImagePro",
            "UserHeadFrameCtrl": p + "UserHeadFrameCtrl"}
    return window_root("HeadWindow", 190, data, node("Panel", [STRETCH], [box]))


def player_info_window():
    dark = (0.25, 0.25, 0.3, 1)
    p = "UIContent/Panel/Box/"
    fields = {}

    def lbl(name, pos, value="0", kind="Text"):
        fields[name] = p + name
        return node(name, [rt(MID, MID, (320, 44), pos, MID), text(value, 26, dark, "MiddleLeft", kind=kind)])

    def btn(name, pos, colour, caption, active=True):
        fields[name] = p + name
        return button(name, pos, (160, 60), colour, caption, active)

    kids = [
        node("HeadImagePro", [rt(MID, MID, (180, 180), (-300, 220), MID), img(WHITE, False)]),
        node("headHeadFrameCtrl", [rt(MID, MID, (200, 200), (-300, 220), MID), img(CLEAR, False),
                                   {"type": "HeadFrameCtrl"}]),
        lbl("NickNameTrelm_EmojiTextPro", (0, 280), " ", "Trelm_EmojiTextPro"),
        node("GenderImage", [rt(MID, MID, (36, 36), (200, 280), MID), img(WHITE, False)]),
        lbl("GenderTextPro", (300, 280), ""),
        lbl("IDText", (0, 220)), btn("CopyIDButton", (250, 220), (0.4, 0.5, 0.7, 1), "Copy"),
        lbl("LevelTextPro", (0, 160)), lbl("GoldTextPro", (0, 100)), lbl("DiamondTextPro", (250, 100)),
        lbl("SignatureTrelm_EmojiTextPro", (0, 40), "", "Trelm_EmojiTextPro"),
        lbl("LudoWinRateText", (-200, -40)), lbl("LudoKillWinText", (150, -40)),
        lbl("DominoWinRateText", (-200, -100)), lbl("DominoMaxWinText", (150, -100)),
        lbl("QiuQiuWinRateText", (-200, -160)), lbl("QiuQiuMaxWinText", (150, -160)),
        btn("CloseButton", (380, 300), (0.85, 0.25, 0.25, 1), "X"),
        btn("AddFriendButton", (-150, -250), (0.2, 0.6, 0.3, 1), "Add", False),
        btn("DeleteFriendButton", (150, -250), (0.7, 0.3, 0.3, 1), "Delete", False),
        node("AlreadAddFriendObj", [rt(MID, MID, (160, 60), (-150, -250), MID), img((0.6, 0.6, 0.6, 1), False)],
             active=False),
    ]
    fields["HeadImagePro"] = p + "HeadImagePro"
    fields["headHeadFrameCtrl"] = p + "headHeadFrameCtrl"
    fields["GenderImage"] = p + "GenderImage"
    fields["AlreadAddFriendObj"] = p + "AlreadAddFriendObj"
    box = node("Box", [rt(MID, MID, (900, 700), (0, 0), MID), img((0.95, 0.94, 0.9, 1))], kids)
    data = {"type": "PlayerInfoWindowDataComponent", **fields}
    return window_root("PlayerInfoWindow", 175, data, node("Panel", [STRETCH], [box]))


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
    write(WINDOWS + "ModifyUserinfoWindow.prefab", edit_dialog("ModifyUserinfoWindow", ["name", "signature", "gender"]))
    write(WINDOWS + "SignatureModifyWindow.prefab", edit_dialog("SignatureModifyWindow", ["content"]))
    write(WINDOWS + "NameModifyWindow.prefab", edit_dialog("NameModifyWindow", ["content"]))
    # The gender picker's template also carries a name input, a counter and a signature input it
    # does not use.
    write(WINDOWS + "HeadWindow.prefab", head_window())
    write(WINDOWS + "PlayerInfoWindow.prefab", player_info_window())
    write(WINDOWS + "GenderModifyWindow.prefab", edit_dialog("GenderModifyWindow", ["gender", "name", "signature"]))
    window_config()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the skin window's content: the window templates (Prefabs/Window/SkinWindow.prefab with
its tabs, sub-tabs, "RowPrefab" grid row and preview panel; BuyWindow, ShellGuideWindow,
SkinHelpWindow, SkinExhibitionWindow), the price choice (Prefabs/DynamicItem/SkinBuyButtonItem),
the default skins (Prefabs/DefaultSkin/2100, 2200, 2301), the tags 3 in the skin module, item
icons of head frames 1003-1007, and the pictures of the common atlases (coin, diamond, close,
pop-up board; CommonTwo shells). Run by hand from the repository root; the output is committed."""
import json
import math
import os

from shop_window_content import png, rt, STRETCH, img, text  # noqa: E402
from template_json import node  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
DARK = (0.12, 0.08, 0.18, 1)


def button(name, size, pos, colour, label=None, active=True, extra=None):
    children = [node(name + "Label", [STRETCH, text(label, 30, WHITE)])] if label else []
    comps = [rt(size=size, pos=pos), img(colour), {"type": "Button"}] + (extra or [])
    return node(name, comps, children, active=active)


def label(name, size, pos, value, fsize=28, colour=WHITE, align="MiddleCenter", active=True):
    return node(name, [rt(size=size, pos=pos), text(value, fsize, colour, align)], active=active)


def image(name, size, pos, colour=WHITE, active=True, sprite=None, ray=False):
    return node(name, [rt(size=size, pos=pos), img(colour, ray=ray, sprite=sprite)], active=active)


def frame(name, size, colour, thick=8, active=False):
    w, h = size
    bars = [image("T", (w, thick), (0, (h - thick) / 2), colour), image("B", (w, thick), (0, -(h - thick) / 2), colour),
            image("L", (thick, h), (-(w - thick) / 2, 0), colour), image("R", (thick, h), ((w - thick) / 2, 0), colour)]
    return node(name, [rt(size=size)], bars, active=active)


def window_root(name, data, children, order=160):
    return {
        "name": name,
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            data,
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], children),
        ],
    }


TAB_NAMES = ["Exchange", "Frames", "Heads", "Cards", "Emoji", "Bubbles"]
SUB_NAMES = ["Theme", "Pendant", "Left", "Right"]


def tab(i):
    return node("Tab%d" % i, [rt(size=(230, 118), pos=(0, 360 - 132 * i)), img((0.30, 0.22, 0.42, 1)), {"type": "Button"},
                              {"type": "SkinTabItem", "mButton": "", "selectObj": "Select", "noSelectObj": "NoSelect",
                               "redDotObj": "RedDot"}], [
        image("NoSelect", (230, 118), (0, 0), (0.30, 0.22, 0.42, 1)),
        image("Select", (230, 118), (0, 0), (0.95, 0.62, 0.16, 1), active=False),
        label("Label", (220, 60), (0, 0), TAB_NAMES[i], 30),
        image("RedDot", (26, 26), (100, 45), (0.90, 0.10, 0.10, 1), active=False),
    ])


def sub_tab(i):
    return node("Sub%d" % i, [rt(size=(210, 64), pos=(-345 + 230 * i, 0)), img((0.26, 0.20, 0.36, 1)), {"type": "Button"},
                              {"type": "SkinSubTabelItem", "onObj": "On", "offObj": "Off", "redDotObj": "RedDot",
                               "button": ""}], [
        image("Off", (210, 64), (0, 0), (0.26, 0.20, 0.36, 1)),
        image("On", (210, 64), (0, 0), (0.40, 0.75, 0.95, 1), active=False),
        label("Label", (200, 50), (0, 0), SUB_NAMES[i], 26),
        image("RedDot", (22, 22), (92, 22), (0.90, 0.10, 0.10, 1), active=False),
    ])


def cell(i):
    fields = {"type": "SkinItem", "button": "", "skinRootTrans": "SkinRoot", "loadingObj": "Loading",
              "redDotObj": "RedDot", "nameText": "Title/Name", "emojiIcon": "", "skinTagRoot": "TagRoot",
              "selectObj": "Select", "lockObj": "Lock", "useTagObj": "UseTag", "selloutObj": "SellOut",
              "timeLimitObj": "TimeLimit", "cobaObj": "Coba", "icon": "Icon", "qualityTitle": "Title",
              "qualityImage": "Quality", "timeLimitText": "TimeLimit/Text"}
    return node("Item%d" % i, [rt(size=(280, 290), pos=(-300 + 300 * i, 0)), img((0, 0, 0, 0)), {"type": "Button"}, fields], [
        node("Quality", [STRETCH, img(WHITE, ray=False, sprite="Assets/GameData/GameHall/Texture/SkinShop/banzi-lan.png")]),
        node("SkinRoot", [rt(size=(210, 210), pos=(0, 30))]),
        image("Icon", (210, 210), (0, 40), active=False),
        node("Title", [rt((0, 0), (1, 0), (-16, 56), (0, 38)),
                       img(WHITE, ray=False, sprite="Assets/GameData/GameHall/Texture/SkinShop/banzi-lan-1.png")],
             [node("Name", [STRETCH, text("", 26, WHITE)])]),
        image("Lock", (48, 48), (-106, 105), (0.15, 0.15, 0.18, 1), active=False),
        image("UseTag", (48, 48), (106, -60), (0.15, 0.80, 0.30, 1), active=False),
        image("SellOut", (200, 50), (0, 40), (0.3, 0.3, 0.3, 0.9), active=False),
        node("TimeLimit", [rt(size=(160, 36), pos=(0, 70)), img((0.2, 0.5, 0.9, 1), ray=False)],
             [node("Text", [STRETCH, text("", 22, WHITE)])], active=False),
        image("Coba", (48, 30), (-106, -60), (0.95, 0.55, 0.10, 1), active=False),
        image("RedDot", (24, 24), (124, 129), (0.90, 0.10, 0.10, 1), active=False),
        image("Loading", (80, 80), (0, 40), (0.6, 0.6, 0.6, 1), active=False),
        node("TagRoot", [rt(size=(64, 32), pos=(90, 110))]),
        frame("Select", (280, 290), (1.0, 0.90, 0.20, 1)),
    ])


def grid():
    row = node("RowPrefab", [rt((0, 1), (1, 1), (0, 300), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                             {"type": "SkinItemRow", "item0": "Item0", "item1": "Item1", "item2": "Item2"}],
               [cell(0), cell(1), cell(2)])
    content = node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    return node("SkinScrollView", [rt(size=(904.0825, 697.2437), pos=(-120.9, -12.5)), img((0.16, 0.10, 0.24, 1)),
                                   {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False,
                                    "movementType": "Elastic"},
                                   {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [viewport])


def preview():
    p = "UIContent/Panel/SkinInfoRootTrans/"
    info = node("SkinInfoRootTrans", [rt(size=(560, 860), pos=(640, -40)), img((0.20, 0.14, 0.30, 1), ray=False)], [
        image("PedestalTrans", (420, 60), (0, -90), (0.35, 0.28, 0.45, 1)),
        node("SkinShowRootTrans", [rt(size=(544.7, 400), pos=(0, 180))]),
        node("EmojiShowRootTrans", [rt(size=(400, 400), pos=(0, 180))], active=False),
        node("IconImage", [rt(size=(544.7, 309.1), pos=(0, 180)), img(WHITE)], active=False),
        node("SubSkinObj", [rt(size=(544.7, 309.1), pos=(0, 180))], [
            image("SkinTitleImage", (300, 60), (0, 120), active=False),
            image("CloseImage", (48, 48), (240, 120), active=False),
            image("SkinPendantImage", (90, 90), (-200, -100), active=False),
            image("SkinStickerLeftImage", (90, 90), (-230, 110), active=False),
            image("SkinStickerRightImage", (90, 90), (230, -110), active=False),
            button("ThemeButton", (10, 10), (-260, -150), (0, 0, 0, 0)),
            button("PendantButton", (10, 10), (-240, -150), (0, 0, 0, 0)),
            button("StickerleftButton", (10, 10), (-220, -150), (0, 0, 0, 0)),
            button("StickerRightButton", (10, 10), (-200, -150), (0, 0, 0, 0)),
        ]),
        image("HeadHeadCtrl", (180, 180), (0, 180), active=False),
        image("DefautHeadFrameHeadFrameCtrl", (200, 200), (0, 180), active=False),
        label("KorvelDominoTextObj", (300, 50), (0, 180), "Korvel Domino", 24, active=False),
        label("EmojiNameTextPro", (520, 50), (0, -150), "", 34),
        label("EmojiDesTextPro", (520, 80), (0, -205), "", 22, (0.85, 0.80, 0.90, 1)),
        node("ButtonRootTrans", [rt(size=(520, 90), pos=(0, -320)),
                                 {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                  "childForceExpandWidth": False, "childForceExpandHeight": False,
                                  "childControlWidth": False, "childControlHeight": False}]),
        button("UseButton", (240, 80), (0, -320), (0.15, 0.70, 0.35, 1), "Use", active=False),
        node("UseingObj", [rt(size=(240, 80), pos=(0, -320)), img((0.45, 0.45, 0.50, 1))], [label("UseingLabel", (240, 80), (0, 0), "In use", 30)], active=False),
        node("CobaRootObj", [rt(size=(520, 120), pos=(0, -250))], [
            button("CobaButton", (240, 80), (0, -70), (0.95, 0.55, 0.10, 1), "Try", active=False),
            label("CobaCountDownTextPro", (400, 40), (0, 0), "", 24),
        ], active=False),
        node("CobaTimeRootObj", [rt(size=(520, 40), pos=(0, -250))], [label("CobaTimeTextPro", (400, 40), (0, 0), "", 24)],
             active=False),
        node("ExItemRootObj", [rt(size=(520, 120), pos=(0, -240))], [
            label("ExItemCountRateText", (500, 36), (0, 40), "", 22, active=False),
            label("ExItemDesText", (500, 36), (0, 40), "", 22),
            image("ExIconImage", (48, 48), (-150, 0), active=False),
            node("ExPrice", [rt(size=(400, 40), pos=(0, 0))], [label("ExPriceText", (400, 40), (0, 0), "", 26)], active=False),
        ], active=False),
        node("AlreadyHaveObj", [rt(size=(240, 80), pos=(0, -320)), img((0.45, 0.45, 0.50, 1))], [label("HaveLabel", (240, 80), (0, 0), "Owned", 30)], active=False),
        button("curExcLimitButton", (240, 80), (0, -320), (0.5, 0.5, 0.5, 1), "Limit", active=False),
        button("MaxExLimitButton", (240, 80), (0, -320), (0.3, 0.3, 0.3, 1), "Sold out", active=False),
        button("GoUseButton", (240, 80), (0, -320), (0.20, 0.55, 0.90, 1), "Go use", active=False),
    ], active=False)
    return info, p


def skin_window():
    panel = "UIContent/Panel/"
    info, p = preview()

    def cur(name, pos, colour):
        return node(name, [rt(size=(240, 64), pos=pos), img((0.10, 0.06, 0.16, 1)), {"type": "Button"}], [
            image("Icon", (48, 48), (-90, 0), colour), label("Text", (170, 50), (25, 0), "0", 28)])
    currencies = node("CurrencyRootTrans", [rt(size=(1100, 80), pos=(230, 490))], [
        cur("GoldButton", (-390, 0), (0.98, 0.77, 0.16, 1)), cur("DiamondButton", (-130, 0), (0.35, 0.75, 0.98, 1)),
        node("BlueShell", [rt(size=(240, 64), pos=(130, 0)), img((0.10, 0.06, 0.16, 1))], [
            image("Icon", (48, 48), (-90, 0), (0.25, 0.45, 0.95, 1)), label("Text", (170, 50), (25, 0), "0", 28)]),
        cur("PurpleShellButton", (390, 0), (0.65, 0.30, 0.90, 1)),
    ])
    children = [
        node("TablesRootTrans", [rt(size=(230, 800), pos=(-790, -40))], [tab(i) for i in range(6)]),
        node("BusinessCardObj", [rt(size=(904, 70), pos=(-120.9, 320))], [
            node("SkinSubTabelRootTrans", [rt(size=(904, 70))], [sub_tab(i) for i in range(4)])], active=False),
        node("ExTitleRootObj", [rt(size=(904, 50), pos=(-120.9, 330))],
             [node("Layout", [rt(size=(904, 50)), {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter"}],
                   [label("ExTimeText", (904, 50), (0, 0), "", 28)])], active=False),
        grid(),
        info,
        image("LoadingObj", (160, 160), (640, 140), (0.6, 0.6, 0.6, 1), active=False),
        currencies,
        button("HelpButton", (80, 80), (760, 490), (0.30, 0.55, 0.85, 1), "?"),
        button("CloseButton", (100, 100), (880, 490), (0.80, 0.25, 0.25, 1), "X"),
    ]
    data = {"type": "SkinWindowDataComponent",
            "TablesRootTrans": panel + "TablesRootTrans",
            "SkinSubTabelRootTrans": panel + "BusinessCardObj/SkinSubTabelRootTrans",
            "BusinessCardObj": panel + "BusinessCardObj",
            "SkinScrollViewLoopListView2": panel + "SkinScrollView",
            "SkinItemContentTrans": panel + "SkinScrollView/Viewport/Content",
            "ExTitleRootObj": panel + "ExTitleRootObj",
            "ExTimeText": panel + "ExTitleRootObj/Layout/ExTimeText",
            "SkinInfoRootTrans": panel + "SkinInfoRootTrans",
            "LoadingObj": panel + "LoadingObj",
            "PedestalTrans": p + "PedestalTrans",
            "SkinShowRootTrans": p + "SkinShowRootTrans",
            "EmojiShowRootTrans": p + "EmojiShowRootTrans",
            "IconImage": p + "IconImage",
            "SubSkinObj": p + "SubSkinObj",
            "SkinPendantImage": p + "SubSkinObj/SkinPendantImage",
            "SkinStickerLeftImage": p + "SubSkinObj/SkinStickerLeftImage",
            "SkinStickerRightImage": p + "SubSkinObj/SkinStickerRightImage",
            "SkinTitleImage": p + "SubSkinObj/SkinTitleImage",
            "CloseImage": p + "SubSkinObj/CloseImage",
            "ThemeButton": p + "SubSkinObj/ThemeButton",
            "PendantButton": p + "SubSkinObj/PendantButton",
            "StickerleftButton": p + "SubSkinObj/StickerleftButton",
            "StickerRightButton": p + "SubSkinObj/StickerRightButton",
            "HeadHeadCtrl": p + "HeadHeadCtrl",
            "DefautHeadFrameHeadFrameCtrl": p + "DefautHeadFrameHeadFrameCtrl",
            "KorvelDominoTextObj": p + "KorvelDominoTextObj",
            "EmojiNameTextPro": p + "EmojiNameTextPro",
            "EmojiDesTextPro": p + "EmojiDesTextPro",
            "ButtonRootTrans": p + "ButtonRootTrans",
            "UseButton": p + "UseButton",
            "UseingObj": p + "UseingObj",
            "CobaRootObj": p + "CobaRootObj",
            "CobaButton": p + "CobaRootObj/CobaButton",
            "CobaCountDownTextPro": p + "CobaRootObj/CobaCountDownTextPro",
            "CobaTimeRootObj": p + "CobaTimeRootObj",
            "CobaTimeTextPro": p + "CobaTimeRootObj/CobaTimeTextPro",
            "ExItemRootObj": p + "ExItemRootObj",
            "ExItemCountRateText": p + "ExItemRootObj/ExItemCountRateText",
            "ExItemDesText": p + "ExItemRootObj/ExItemDesText",
            "ExIconImage": p + "ExItemRootObj/ExIconImage",
            "ExPriceText": p + "ExItemRootObj/ExPrice/ExPriceText",
            "AlreadyHaveObj": p + "AlreadyHaveObj",
            "curExcLimitButton": p + "curExcLimitButton",
            "MaxExLimitButton": p + "MaxExLimitButton",
            "GoUseButton": p + "GoUseButton",
            "CurrencyRootTrans": panel + "CurrencyRootTrans",
            "GoldButton": panel + "CurrencyRootTrans/GoldButton",
            "GoldTextPro": panel + "CurrencyRootTrans/GoldButton/Text",
            "DiamondButton": panel + "CurrencyRootTrans/DiamondButton",
            "DiamondTextPro": panel + "CurrencyRootTrans/DiamondButton/Text",
            "PurpleShellButton": panel + "CurrencyRootTrans/PurpleShellButton",
            "PurpleShellTextPro": panel + "CurrencyRootTrans/PurpleShellButton/Text",
            "BlueShellTextPro": panel + "CurrencyRootTrans/BlueShell/Text",
            "CloseButton": panel + "CloseButton",
            "HelpButton": panel + "HelpButton"}
    return window_root("SkinWindow", data, [node("Panel", [STRETCH, img(DARK)], children)], order=100)


def buy_window():
    p = "UIContent/Panel/"
    children = [
        node("Board", [rt(size=(640, 560)), img((0.93, 0.90, 0.96, 1))]),
        image("BaseFrameImage", (300, 300), (0, 95.55), sprite="Assets/GameData/GameHall/Texture/SkinShop/banzi-lan.png"),
        image("ItemIconImage", (236, 203), (0, 95.55)),
        node("SpineRootTrans", [rt(size=(236, 203), pos=(0, 95.55))], active=False),
        node("NameBGImage", [rt(size=(300, 56), pos=(0, -80)),
                             img(WHITE, ray=False, sprite="Assets/GameData/GameHall/Texture/SkinShop/banzi-lan-1.png")],
             [node("NameTextPro", [STRETCH, text("", 28, WHITE)])]),
        image("CurrencyImage", (48, 48), (-70, -150)),
        label("PriceTextPro", (200, 50), (40, -150), "0", 32, (0.2, 0.1, 0.3, 1)),
        node("CancelButton", [rt(size=(220, 80), pos=(-130, -230)), img((0.55, 0.55, 0.60, 1)), {"type": "Button"}],
             [node("CancelTextPro", [STRETCH, text("Cancel", 30, WHITE)])]),
        node("BuyButton", [rt(size=(220, 80), pos=(130, -230)), img((0.15, 0.70, 0.35, 1)), {"type": "Button"}],
             [node("SureTextPro", [STRETCH, text("Buy", 30, WHITE)])]),
    ]
    data = {"type": "BuyWindowDataComponent"}
    for name, path in (("BaseFrameImage", "BaseFrameImage"), ("ItemIconImage", "ItemIconImage"), ("NameBGImage", "NameBGImage"),
                       ("NameTextPro", "NameBGImage/NameTextPro"), ("SpineRootTrans", "SpineRootTrans"),
                       ("CancelButton", "CancelButton"), ("CancelTextPro", "CancelButton/CancelTextPro"),
                       ("BuyButton", "BuyButton"), ("SureTextPro", "BuyButton/SureTextPro"),
                       ("CurrencyImage", "CurrencyImage"), ("PriceTextPro", "PriceTextPro")):
        data[name] = p + path
    return window_root("BuyWindow", data, [node("Panel", [STRETCH], children)], order=120)


def shell_guide():
    p = "UIContent/Panel/"
    children = [
        node("Board", [rt(size=(720, 460)), img((0.30, 0.16, 0.44, 1))]),
        image("Shell", (96, 96), (0, 130), sprite="Assets/GameData/GameHall/Texture/CommonTwo/zibeike.png"),
        label("Tip", (660, 60), (0, 40), "Purple shells come from the pass and the ranks", 26),
        button("BattlePassButton", (260, 90), (-150, -100), (0.95, 0.62, 0.16, 1), "Pass"),
        button("GoTaskButton", (260, 90), (150, -100), (0.20, 0.55, 0.90, 1), "Ranks"),
        button("CloseButton", (70, 70), (330, 200), (0.80, 0.25, 0.25, 1), "X"),
    ]
    data = {"type": "ShellGuideWindowDataComponent", "CloseButton": p + "CloseButton",
            "BattlePassButton": p + "BattlePassButton", "GoTaskButton": p + "GoTaskButton"}
    return window_root("ShellGuideWindow", data, [node("Panel", [STRETCH], children)], order=130)


def help_window():
    p = "UIContent/Panel/"
    children = [
        node("Board", [rt(size=(900, 600)), img((0.93, 0.90, 0.96, 1))]),
        label("Text", (820, 420), (0, 20), "Buy decorations with gold, diamonds or shells, wear them from the preview, "
              "and exchange purple shells for goods while the exchange shop is open.", 30, (0.2, 0.1, 0.3, 1), "UpperLeft"),
        button("CloseButton", (70, 70), (420, 270), (0.80, 0.25, 0.25, 1), "X"),
    ]
    return window_root("SkinHelpWindow", {"type": "SkinHelpWindowDataComponent", "CloseButton": p + "CloseButton"},
                       [node("Panel", [STRETCH], children)], order=130)


def exhibition_window():
    p = "UIContent/Panel/"
    children = [
        node("ThemeExhibitionRootObj", [rt(size=(1100, 620))], [
            node("ThemeExhibitionRootTrans", [rt(size=(1100, 620))]),
            node("DefaultThemeRootObj", [rt(size=(1100, 620)), img((0.96, 0.93, 0.86, 1))], [
                image("BGMapImage", (1100, 620), (0, 0), (0.96, 0.93, 0.86, 1)),
                image("InfoBoxImage", (1000, 480), (0, -30), (0.90, 0.86, 0.78, 1)),
                image("BgTitleImage", (400, 70), (0, 270), (0.80, 0.70, 0.55, 1)),
                image("CloseImage", (60, 60), (510, 270)),
                image("TitleImage", (300, 50), (0, 270), active=False),
            ], active=False),
        ]),
        node("StickerLFRootTrans", [rt(size=(120, 120), pos=(-480, 240))]),
        node("StickerRTRootTrans", [rt(size=(120, 120), pos=(480, -240))]),
        node("PendantRootTrans", [rt(size=(120, 120), pos=(-400, -200))]),
        button("CloseButton", (80, 80), (600, 330), (0.80, 0.25, 0.25, 1), "X"),
    ]
    data = {"type": "SkinExhibitionWindowDataComponent",
            "ThemeExhibitionRootObj": p + "ThemeExhibitionRootObj", "CloseButton": p + "CloseButton",
            "ThemeExhibitionRootTrans": p + "ThemeExhibitionRootObj/ThemeExhibitionRootTrans",
            "DefaultThemeRootObj": p + "ThemeExhibitionRootObj/DefaultThemeRootObj",
            "BGMapImage": p + "ThemeExhibitionRootObj/DefaultThemeRootObj/BGMapImage",
            "BgTitleImage": p + "ThemeExhibitionRootObj/DefaultThemeRootObj/BgTitleImage",
            "CloseImage": p + "ThemeExhibitionRootObj/DefaultThemeRootObj/CloseImage",
            "InfoBoxImage": p + "ThemeExhibitionRootObj/DefaultThemeRootObj/InfoBoxImage",
            "TitleImage": p + "ThemeExhibitionRootObj/DefaultThemeRootObj/TitleImage",
            "StickerLFRootTrans": p + "StickerLFRootTrans", "StickerRTRootTrans": p + "StickerRTRootTrans",
            "PendantRootTrans": p + "PendantRootTrans"}
    return window_root("SkinExhibitionWindow", data, [node("Panel", [STRETCH], children)], order=130)


def buy_item():
    return {"name": "SkinBuyButtonItem", "components": [
        rt(size=(200, 80)), img((0.95, 0.62, 0.16, 1)), {"type": "Button"},
        {"type": "SkinBuyItem", "button": "", "originPriceText": "Origin/Text", "disCountPriceText": "Discount/Text",
         "disCountTrans": "Discount", "originPriceTrans": "Origin", "icon": "Origin/Icon", "icon2": "Discount/Icon"}],
        "children": [
            node("Origin", [rt(size=(200, 40))], [image("Icon", (36, 36), (-60, 0)),
                                                 label("Text", (120, 40), (20, 0), "0", 28, (0.2, 0.1, 0.0, 1))]),
            node("Discount", [rt(size=(200, 30), pos=(0, 22))], [
                image("Icon", (24, 24), (-60, 0)), label("Text", (120, 30), (20, 0), "0", 20, (0.4, 0.3, 0.2, 1)),
                image("Strike", (110, 3), (20, 0), (0.8, 0.1, 0.1, 1))], active=False),
        ]}


def emoji_cell(i):
    fields = {"type": "EmojiSkinItem", "button": "", "skinRootTrans": "", "loadingObj": "Loading", "redDotObj": "RedDot",
              "nameText": "", "emojiIcon": "Icon", "skinTagRoot": "TagRoot", "qualityImage": "", "selectObj": "Select",
              "lockObj": "Lock", "usedTagObj": "Used", "cobaObj": "Coba"}
    return node("Emoji%d" % i, [rt(size=(170, 170), pos=(-185 + 185 * i, 0)),
                                img(WHITE, sprite="Assets/GameData/GameHall/Texture/SkinShop/banzi-lan.png"),
                                {"type": "Button"}, fields], [
        image("Icon", (120, 120), (0, 0), active=False),
        image("Loading", (60, 60), (0, 0), (0.6, 0.6, 0.6, 1), active=False),
        image("Lock", (36, 36), (-62, 62), (0.15, 0.15, 0.18, 1), active=False),
        image("Used", (36, 36), (62, -62), (0.15, 0.80, 0.30, 1), active=False),
        image("Coba", (36, 24), (-62, -62), (0.95, 0.55, 0.10, 1), active=False),
        image("RedDot", (20, 20), (75, 75), (0.90, 0.10, 0.10, 1), active=False),
        node("TagRoot", [rt(size=(48, 24), pos=(55, 65))]),
        frame("Select", (170, 170), (1.0, 0.90, 0.20, 1), thick=6),
    ])


def slot(i):
    fields = {"type": "EmojiCfgItem", "skinRootTrans": "", "loadingObj": "Loading", "redDotObj": "", "nameText": "",
              "emojiIcon": "Icon", "skinTagRoot": "", "replaceBtnObj": "Replace", "addBtnObj": "Add",
              "selectObj": "Select", "deleteBtnObj": "Delete"}
    x, y = (-75 + 150 * (i % 2), 255 - 170 * (i // 2))
    return node("Slot%d" % i, [rt(size=(140, 150), pos=(x, y)), img((0.26, 0.20, 0.36, 1), ray=False), fields], [
        image("Icon", (100, 100), (0, 10), active=False),
        image("Loading", (50, 50), (0, 10), (0.6, 0.6, 0.6, 1), active=False),
        button("Add", (60, 60), (0, 10), (0.15, 0.70, 0.35, 1), "+", active=False),
        button("Replace", (120, 36), (0, -52), (0.20, 0.55, 0.90, 1), "Swap", active=False),
        button("Delete", (36, 36), (52, 55), (0.80, 0.25, 0.25, 1), "x", active=False),
        frame("Select", (140, 150), (1.0, 0.90, 0.20, 1), thick=5),
    ])


def emoji_window():
    p = "UIContent/Panel/"
    row = node("RowPrefab", [rt((0, 1), (1, 1), (0, 185), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                             {"type": "SkinItemRow", "emoji0": "Emoji0", "emoji1": "Emoji1", "emoji2": "Emoji2"}],
               [emoji_cell(0), emoji_cell(1), emoji_cell(2)])
    content = node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    grid_ = node("ScrollView", [rt(size=(570, 697), pos=(-290, -12.5)), img((0.16, 0.10, 0.24, 1)),
                                {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False,
                                 "movementType": "Elastic"},
                                {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [viewport])
    right = node("RightRootTrans", [rt(size=(320, 697), pos=(160, -12.5)), img((0.20, 0.14, 0.30, 1), ray=False)],
                 [slot(i) for i in range(8)])
    data = {"type": "EmojiSkinWindowDataComponent", "ScrollViewRootLoopListView2": p + "ScrollView",
            "SkinItemContentTrans": p + "ScrollView/Viewport/Content", "RightRootTrans": p + "RightRootTrans"}
    root = window_root("EmojiSkinWindow", data, [node("Panel", [STRETCH], [grid_, right])], order=110)
    root["children"][0] = node("UIMask", [STRETCH, img((0, 0, 0, 0), ray=False), {"type": "CanvasGroup"}])
    return root


def default_skin(id_, children, size):
    return {"name": str(id_), "components": [rt(size=size)], "children": children}


# ---- pictures ----

def disc(size, fill, rim, rimw=4):
    r = size / 2.0

    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        return rim if d > r - rimw else fill
    return px


def ring(size, colour, width):
    r = size / 2.0

    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        return colour if r - width <= d <= r else (0, 0, 0, 0)
    return px


def rhomb(size, fill, rim):
    r = size / 2.0

    def px(x, y):
        d = abs(x + 0.5 - r) + abs(y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        return rim if d > r - 4 else fill
    return px


def cross(size, fill):
    def px(x, y):
        on = abs(x - y) < 5 or abs(x + y - size) < 5
        return (255, 255, 255, 255) if on and 8 < x < size - 8 else fill
    return px


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


FRAME_COLOURS = {1001: (240, 190, 40, 255), 1003: (230, 60, 60, 255), 1004: (60, 200, 90, 255), 1005: (60, 120, 230, 255),
                 1006: (230, 140, 40, 255), 1007: (190, 70, 210, 255)}


def pic(path, w, h, pixel):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    png(path, w, h, pixel)


def main():
    common = HALL + "Texture/Common/"
    pic(common + "icn_common_coin.png", 48, 48, disc(48, (250, 196, 40, 255), (176, 112, 16, 255)))
    pic(common + "icn_common_diamond.png", 48, 48, rhomb(48, (90, 190, 250, 255), (20, 90, 200, 255)))
    pic(common + "btn_common_close.png", 48, 48, cross(48, (200, 50, 50, 255)))
    pic(common + "bg_common_tanchuan_short.png", 64, 48, lambda x, y: (236, 226, 206, 255))
    two = HALL + "Texture/CommonTwo/"
    os.makedirs(two, exist_ok=True)
    write_json(two + "_commontwo.spriteatlas", {"packables": ["Assets/GameData/GameHall/Texture/CommonTwo/"], "padding": 2})
    pic(two + "zibeike.png", 48, 48, disc(48, (170, 80, 230, 255), (110, 40, 160, 255)))
    pic(two + "lanbeike.png", 48, 48, disc(48, (70, 120, 240, 255), (30, 60, 160, 255)))
    icons = HALL + "SkinSystem/ItemIcon/"
    for id_, colour in FRAME_COLOURS.items():
        pic(icons + "%d.png" % id_, 96, 96, ring(96, colour, 14))
    pic(HALL + "SkinSystem/Tag/3/tag_hot.png", 64, 32, lambda x, y: (240, 90, 30, 255))
    write_json(HALL + "SkinSystem/Tag/3/3.prefab", {"name": "3", "components": [
        rt(size=(64, 32)), {"type": "Image", "sprite": "Assets/GameData/GameHall/SkinSystem/Tag/3/tag_hot.png",
                            "raycastTarget": False}]})

    defaults = HALL + "Prefabs/DefaultSkin/"
    pic(defaults + "2100/frame_2100.png", 128, 128, ring(128, (200, 200, 210, 255), 12))
    write_json(defaults + "2100/2100.prefab", default_skin(2100, [
        node("Frame", [rt(size=(240, 240)), img(WHITE, ray=False, sprite="Assets/GameData/GameHall/Prefabs/DefaultSkin/2100/frame_2100.png")])],
        (240, 240)))
    pic(defaults + "2200/head_2200.png", 128, 128, disc(128, (210, 180, 150, 255), (150, 120, 90, 255)))
    write_json(defaults + "2200/2200.prefab", default_skin(2200, [
        node("Head", [rt(size=(200, 200)), img(WHITE, ray=False, sprite="Assets/GameData/GameHall/Prefabs/DefaultSkin/2200/head_2200.png")])],
        (200, 200)))
    write_json(defaults + "2301/2301.prefab", default_skin(2301, [
        node("Card", [rt(size=(540, 300)), img((0.96, 0.93, 0.86, 1), ray=False)]),
        node("Box", [rt(size=(480, 200), pos=(0, -20)), img((0.90, 0.86, 0.78, 1), ray=False)]),
    ], (540, 300)))

    star = HALL + "SkinSystem/Pendant/2502/"
    pic(star + "2502_star.png", 96, 96, rhomb(96, (250, 220, 90, 255), (200, 150, 30, 255)))
    pic(icons + "2502.png", 96, 96, rhomb(96, (250, 220, 90, 255), (200, 150, 30, 255)))
    write_json(star + "2502.prefab", {"name": "2502", "components": [
        rt(size=(120, 120)), {"type": "Image", "sprite": "Assets/GameData/GameHall/SkinSystem/Pendant/2502/2502_star.png",
                              "raycastTarget": False}]})
    # A theme with its close and title pictures, a pendant and two stickers as pictures (the
    # preview's card parts), a bubble with its preview template, and the looping tag 2.
    theme = HALL + "SkinSystem/Theme/2302/"
    pic(theme + "2302.png", 136, 77, lambda x, y: (40, 110, 170, 255) if 6 <= x < 130 and 6 <= y < 71 else (20, 50, 90, 255))
    pic(theme + "2302_Close.png", 48, 48, cross(48, (30, 80, 140, 255)))
    pic(theme + "2302_Title.png", 150, 30, lambda x, y: (240, 200, 80, 255))
    pic(icons + "2302.png", 96, 96, lambda x, y: (40, 110, 170, 255))
    pic(HALL + "SkinSystem/Pendant/2501/2501.png", 90, 90, disc(90, (240, 240, 250, 255), (150, 150, 170, 255)))
    pic(HALL + "SkinSystem/StickerLeft/2601/2601.png", 90, 90, rhomb(90, (90, 220, 120, 255), (30, 140, 60, 255)))
    pic(HALL + "SkinSystem/StickerRight/2701/2701.png", 90, 90, rhomb(90, (240, 110, 180, 255), (160, 40, 110, 255)))
    pic(icons + "2803.png", 96, 96, lambda x, y: (120, 200, 240, 255))
    pic(HALL + "SkinSystem/Bubble/2803/bubble_2803.png", 64, 32, lambda x, y: (120, 200, 240, 255))
    write_json(HALL + "SkinSystem/Bubble/2803/2803.prefab", {"name": "2803", "components": [
        rt(size=(120, 60)), {"type": "Image", "sprite": "Assets/GameData/GameHall/SkinSystem/Bubble/2803/bubble_2803.png",
                             "raycastTarget": False}]})
    pic(HALL + "SkinSystem/Tag/2/tag_sale.png", 64, 32, lambda x, y: (230, 40, 120, 255))
    write_json(HALL + "SkinSystem/Tag/2/2.prefab", {"name": "2", "components": [rt(size=(64, 32))], "children": [
        node("Shine", [rt(size=(64, 32)), {"type": "Image", "sprite": "Assets/GameData/GameHall/SkinSystem/Tag/2/tag_sale.png",
                                           "raycastTarget": False},
                       {"type": "SkeletonGraphic", "animations": [{"name": "shine", "duration": 3.0}],
                        "startingAnimation": "shine", "startingLoop": True}])]})
    write_json(HALL + "Prefabs/Window/SkinWindow.prefab", skin_window())
    write_json(HALL + "Prefabs/Window/BuyWindow.prefab", buy_window())
    write_json(HALL + "Prefabs/Window/ShellGuideWindow.prefab", shell_guide())
    write_json(HALL + "Prefabs/Window/SkinHelpWindow.prefab", help_window())
    write_json(HALL + "Prefabs/Window/EmojiSkinWindow.prefab", emoji_window())
    faces = {30011: (250, 200, 60, 255), 30012: (120, 220, 120, 255), 30013: (240, 120, 160, 255),
             30014: (120, 170, 250, 255), 30015: (250, 150, 60, 255)}
    for id_, colour in faces.items():
        pic(HALL + "SkinSystem/QuickEmoji/%d/%d.png" % (id_, id_), 96, 96, disc(96, colour, (90, 60, 30, 255), 5))
    write_json(HALL + "Prefabs/Window/SkinExhibitionWindow.prefab", exhibition_window())
    write_json(HALL + "Prefabs/DynamicItem/SkinBuyButtonItem.prefab", buy_item())


if __name__ == "__main__":
    main()

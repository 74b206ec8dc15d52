#!/usr/bin/env python3
"""Writes the rank windows' content: the rank window (Prefabs/Window/RankWindow.prefab, with its
three tabs, season buttons, the list view's templates "LoadingItemUp", "ItemPrefab" and
"LoadingItemDown" and the own row), the two reward-table windows and their row templates
(Prefabs/DynamicItem/RankGloablRewardItem.prefab, RankExpRewardItem.prefab), the rules page
window, and the sprites the rows name: the medals Ranking1..3 in the Common atlas, the segment
emblems SegmentIcon1..6 and name plates SegmentName0..6 in SegmentIcons (kept where they exist), a
few item pictures in Items. Run by hand from the repository root; the output is committed."""
import json
import math
import os

from template_json import node  # noqa: E402
# The shop's generator holds the template and picture helpers (rectangles, images, labels, PNGs).
from shop_window_content import STRETCH, img, png, rt, text  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
DARK = (0.16, 0.12, 0.24, 1)
GOLD_TEXT = (0.98, 0.83, 0.30, 1)


def label(name, value, size, color, pos, width=300, height=60, align="MiddleCenter", pivot=(0.5, 0.5), active=True):
    return node(name, [rt(size=(width, height), pos=pos, pivot=pivot), text(value, size, color, align)], active=active)


def button(name, pos, size, color, caption=None, caption_size=32, active=True, children=None):
    kids = list(children or [])
    if caption is not None:
        kids.append(node("Text", [STRETCH, text(caption, caption_size, WHITE)]))
    return node(name, [rt(size=size, pos=pos), img(color), {"type": "Button"}], kids, active=active)


def window_root(name, order, data):
    return [rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, data]


def window(name, order, data, panel_children):
    return {"name": name, "components": window_root(name, order, data), "children": [
        node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
        node("UIContent", [STRETCH], [node("Panel", [STRETCH], panel_children)]),
    ]}


# ---- a rank row (list row and own row share it; the own row sits in window coordinates) ----

def row_children(off):
    ox, oy = off

    def at(x, y):
        return (x + ox, y + oy)
    slots = [node("Slot%d" % i, [rt(size=(110, 110), pos=(i * 120, 0))], [
        node("Icon", [rt(size=(80, 80), pos=(0, 10)), img(WHITE, ray=False)]),
        node("Count", [rt(size=(110, 30), pos=(0, -42)), text("0", 24, WHITE)])], active=False) for i in range(3)]
    return [
        node("Select", [rt(size=(1460, 126), pos=at(0, 0)), img((0.95, 0.62, 0.16, 0.55), ray=False)], active=False),
        node("RankImage", [rt(size=(80, 80), pos=at(-640, 0)), img(WHITE, ray=False)], active=False),
        label("RankText", "0", 40, WHITE, at(-640, 0), 160, 60),
        node("Head", [rt(size=(96, 96), pos=at(-470, 0)), img((0.62, 0.7, 0.86, 1)), {"type": "Button"},
                      {"type": "HeadCtrl"}]),
        node("Frame", [rt(size=(112, 112), pos=at(-470, 0)), img((1, 1, 1, 0), ray=False), {"type": "HeadFrameCtrl"}]),
        node("SegmentImage", [rt(size=(64, 64), pos=at(-260, 16)), img(WHITE, ray=False)], active=False),
        node("SegmentNameImage", [rt(size=(120, 36), pos=at(-165, -22.9)), img(WHITE, ray=False)], active=False),
        node("StarsImage", [rt(size=(36, 36), pos=at(-60, -30)), img((0.98, 0.83, 0.2, 1), ray=False)], active=False),
        label("StarText", "0", 28, WHITE, at(0, -30), 60, 40, active=False),
        node("NameText", [rt(size=(220, 50), pos=at(169.08, 23.84), pivot=(0, 0.5)), text("", 34, WHITE, "MiddleLeft")]),
        node("GoldRoot", [rt(size=(300, 80), pos=at(560, 0))], [
            node("GoldBox", [rt(size=(44, 44), pos=(-110, 0)), img((0.98, 0.75, 0.15, 1), ray=False)]),
            label("GoldText", "0", 34, GOLD_TEXT, (30, 0), 220, 60)]),
        node("ExpRoot", [rt(size=(240, 80), pos=at(180, -30))], [label("ExpText", "0", 30, WHITE, (0, 0), 240, 60)],
             active=False),
        node("RewardRoot", [rt(size=(360, 120), pos=at(520, 0))], [node("Slots", [rt(size=(360, 120), pos=(-120, 0))],
                                                                         slots)], active=False),
    ]


def row_binding(extra=None):
    b = {"headCtrl": "Head", "headFrameCtrl": "Frame", "headButton": "Head", "selectObj": "Select",
         "rankImage": "RankImage", "rankText": "RankText", "segmentImage": "SegmentImage",
         "segmentNameImage": "SegmentNameImage", "startsImage": "StarsImage", "startText": "StarText",
         "nameText": "NameText", "goldRoot": "GoldRoot", "goldText": "GoldRoot/GoldText", "goldBoxRoot": "GoldRoot/GoldBox",
         "expRoot": "ExpRoot", "expText": "ExpRoot/ExpText", "rewardRoot": "RewardRoot",
         "rewardTransArr": "RewardRoot/Slots"}
    b.update(extra or {})
    return dict({"type": "RankItem"}, **b)


def list_row():
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), img((0.26, 0.20, 0.38, 1), ray=False),
                               {"type": "LoopListViewItem2"}, row_binding()], row_children((0, 0)))


OWN = (181.52, -400.84)


def own_row():
    ox, oy = OWN
    kids = [node("Bar", [rt(size=(1460, 130), pos=OWN), img((0.34, 0.22, 0.50, 1), ray=False)])] + row_children(OWN) + [
        node("TopRoot", [rt(size=(200, 50), pos=(ox + 180, oy + 30))], [label("TopNumText", "", 28, WHITE, (0, 0), 200, 50)],
             active=False),
        button("ExpGift", (ox + 695, oy), (70, 70), (0.85, 0.35, 0.55, 1), "E", 30, active=False),
        button("GlobalGift", (ox + 695, oy), (70, 70), (0.85, 0.35, 0.55, 1), "G", 30, active=False),
        button("JumpButton", (ox - 700, oy + 44), (60, 40), (0.3, 0.55, 0.85, 1), "^", 26),
    ]
    own = {"topRoot": "TopRoot", "topNumText": "TopRoot/TopNumText", "expRankgiftBagObj": "ExpGift",
           "globalgfitBagObj": "GlobalGift", "jumpButton": "JumpButton"}
    return node("SlefInfoRankItem", [STRETCH, row_binding(own)], kids)


def loading_item(name):
    return node(name, [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"}], [
        node("Root", [rt((0, 0), (1, 1))], [
            node("Arrow", [rt(size=(40, 40), pos=(-160, 0)), img((0.9, 0.9, 0.9, 1), ray=False)]),
            node("Waiting", [rt(size=(40, 40), pos=(-160, 0)), img((0.6, 0.8, 1, 1), ray=False)]),
            label("Text", "", 30, WHITE, (40, 0), 400, 60)], active=False)])


def tab(name, caption, y):
    return node(name, [rt(size=(300, 120), pos=(0, y)), img((0, 0, 0, 0)), {"type": "Button"},
                       {"type": "RankTabelItem", "mButton": "", "selectObj": "Select", "noSelectObj": "NoSelect",
                        "redDotObj": "RedDot"}], [
        node("NoSelect", [STRETCH, img((0.30, 0.22, 0.42, 1), ray=False)], [
            node("Text", [STRETCH, text(caption, 34, (0.8, 0.78, 0.86, 1))])]),
        node("Select", [STRETCH, img((0.95, 0.62, 0.16, 1), ray=False)], [node("Text", [STRETCH, text(caption, 34, DARK)])],
             active=False),
        node("RedDot", [rt(size=(24, 24), pos=(135, 45)), img((0.9, 0.1, 0.1, 1), ray=False)], active=False),
    ])


def period_button(name, caption, x):
    return node(name, [rt(size=(200, 60), pos=(x, 0)), img((0.30, 0.22, 0.42, 1)), {"type": "Button"}], [
        node("Text", [STRETCH, text(caption, 28, WHITE),
                      {"type": "FontColorChange", "m_normalColor": [1, 0.85, 0.3, 1], "m_changedColor": [0.7, 0.7, 0.75, 1]}])])


def rank_window():
    lst = node("LoopListView", [rt(size=(1460, 650), pos=(OWN[0], 5)), img((0.20, 0.15, 0.30, 1)), {"type": "RectMask2D"},
                                {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Elastic"},
                                {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}],
             [loading_item("LoadingItemUp"), list_row(), loading_item("LoadingItemDown")])])
    p = "UIContent/Panel/"
    data = {"type": "RankWindowDataComponent"}
    for field, path in {
            "CloseButton": "CloseButton", "HelpButton": "HelpButton", "HelpBubbleObj": "HelpBubbleObj",
            "HelpCloseButton": "HelpBubbleObj/HelpCloseButton", "NewUserRankHelpButton": "NewUserRankHelpButton",
            "ThisPeriodButton": "PageButtonRootObj/ThisPeriodButton", "LastPeriodButton": "PageButtonRootObj/LastPeriodButton",
            "ThisPeriodFontColorChange": "PageButtonRootObj/ThisPeriodButton/Text",
            "LastPeriodFontColorChange": "PageButtonRootObj/LastPeriodButton/Text",
            "PageButtonRootObj": "PageButtonRootObj", "TabelRootTrans": "TabelRootTrans", "LoopListView": "LoopListView",
            "SlefInfoRankItem": "SlefInfoRankItem", "RnakTimeTrans": "RnakTimeTrans",
            "RankTimeTextPro": "RnakTimeTrans/RankTimeTextPro", "NewStartIDTextPro": "NewStartIDTextPro",
            "EarningObj": "EarningObj", "ExpObj": "ExpObj", "RewardingObj": "RewardingObj", "NoRankObj": "NoRankObj",
            "NoLevelObj": "NoLevelObj", "UnLockRankText": "NoLevelObj/UnLockRankText", "LockObj": "LockObj"}.items():
        data[field] = p + path
    children = [
        node("Bg", [STRETCH, img((0.22, 0.14, 0.32, 1))]),
        label("Title", "Ranking", 52, WHITE, (0, 490), 600, 80),
        button("CloseButton", (880, 480), (100, 100), (0.80, 0.25, 0.25, 1), "X", 50),
        button("HelpButton", (760, 480), (80, 80), (0.3, 0.55, 0.85, 1), "?", 44),
        node("TabelRootTrans", [rt(size=(300, 400), pos=(-760, 150))],
             [tab("ExpTab", "New stars", 130), tab("GlobalTab", "Global", 0), tab("FriendTab", "Friends", -130)]),
        node("PageButtonRootObj", [rt(size=(420, 60), pos=(-330, 420))],
             [period_button("ThisPeriodButton", "This season", -105), period_button("LastPeriodButton", "Last season", 105)]),
        node("RnakTimeTrans", [rt(size=(700, 60), pos=(530, 420))],
             [label("RankTimeTextPro", "", 30, WHITE, (0, 0), 700, 60, "MiddleRight")]),
        label("NewStartIDTextPro", "", 30, WHITE, (-330, 420), 420, 60, active=False),
        button("NewUserRankHelpButton", (-80, 420), (60, 60), (0.3, 0.55, 0.85, 1), "i", 32, active=False),
        node("EarningObj", [rt(size=(1460, 40), pos=(OWN[0], 355))], [label("Text", "Earnings", 28, (0.8, 0.78, 0.86, 1),
                                                                          (560, 0), 300, 40)]),
        node("ExpObj", [rt(size=(1460, 40), pos=(OWN[0], 355))], [label("Text", "Experience", 28, (0.8, 0.78, 0.86, 1),
                                                                      (180, 0), 300, 40)], active=False),
        node("RewardingObj", [rt(size=(1460, 40), pos=(OWN[0], 355))], [label("Text", "Rewards", 28, (0.8, 0.78, 0.86, 1),
                                                                            (520, 0), 300, 40)], active=False),
        lst,
        node("NoRankObj", [rt(size=(700, 120), pos=(OWN[0], 5))], [label("Text", "No ranking yet", 40, WHITE, (0, 0), 700,
                                                                         120)], active=False),
        node("NoLevelObj", [rt(size=(900, 120), pos=(OWN[0], 5))], [label("UnLockRankText", "", 40, WHITE, (0, 0), 900,
                                                                          120)], active=False),
        node("LockObj", [rt(size=(60, 60), pos=(-760, -200))], active=False),
        own_row(),
        node("HelpBubbleObj", [rt(size=(600, 240), pos=(-200, 250)), img((0.1, 0.1, 0.15, 0.95))], [
            label("Text", "New players rank by experience", 28, WHITE, (0, 20), 560, 120),
            button("HelpCloseButton", (260, 90), (50, 50), (0.80, 0.25, 0.25, 1), "x", 26)], active=False),
    ]
    return window("RankWindow", 150, data, children)


# ---- reward tables ----

def reward_window(name, title):
    p = "UIContent/Panel/"
    data = {"type": name + "DataComponent", "CloseButton": p + "Bg/CloseButton", "ContentTrans": p + "Bg/Scroll/Viewport/ContentTrans"}
    scroll = node("Scroll", [rt(size=(900, 560), pos=(0, -40)), {"type": "ScrollRect", "horizontal": False, "vertical": True}], [
        node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [
            node("ContentTrans", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"},
                                  {"type": "VerticalLayoutGroup", "spacing": 10, "childControlHeight": False,
                                   "childForceExpandHeight": False},
                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])])
    bg = node("Bg", [rt(size=(1000, 760)), img((0.22, 0.14, 0.32, 1))], [
        label("Title", title, 44, WHITE, (0, 330), 700, 70),
        button("CloseButton", (450, 330), (80, 80), (0.80, 0.25, 0.25, 1), "X", 40),
        scroll])
    return window(name, 160, data, [bg])


def global_reward_row():
    return {"name": "RankGloablRewardItem", "components": [
        rt(size=(880, 120)), img((0.30, 0.22, 0.42, 1), ray=False),
        {"type": "RankGloablRewardItem", "skinRoot": "SkinRoot", "rankIcon": "RankIcon", "rankNum": "RankNum",
         "goodNum": "GoodNum"}], "children": [
        node("RankIcon", [rt(size=(80, 80), pos=(-340, 0)), img(WHITE, ray=False)], active=False),
        label("RankNum", "", 36, WHITE, (-300, 0), 240, 60, active=False),
        node("SkinRoot", [rt(size=(100, 100), pos=(80, 0))]),
        label("GoodNum", "", 34, GOLD_TEXT, (300, 0), 240, 60, active=False)]}


def exp_reward_row():
    return {"name": "RankExpRewardItem", "components": [
        rt(size=(880, 120)), img((0.30, 0.22, 0.42, 1), ray=False),
        {"type": "RankExpRewardItem", "skinRoot": "SkinRoot", "topText": "TopText", "goodNum": "GoodNum"}], "children": [
        label("TopText", "", 36, WHITE, (-300, 0), 240, 60),
        node("SkinRoot", [rt(size=(100, 100), pos=(80, 0))]),
        label("GoodNum", "", 34, GOLD_TEXT, (300, 0), 240, 60, active=False)]}


def rule_window():
    p = "UIContent/Panel/"
    data = {"type": "RankRuleWindowDataComponent", "CloseButton": p + "Bg/CloseButton", "webView": p + "Bg/WebView"}
    bg = node("Bg", [STRETCH, img((1, 1, 1, 1))], [
        button("CloseButton", (-60, -50), (80, 80), (0.85, 0.3, 0.3, 1), "X", 30),
        node("WebView", [rt((0, 0), (1, 1), (0, -120), (0, -60)), {"type": "WebView"}])])
    bg["children"][0]["components"][0].update({"anchorMin": [1, 1], "anchorMax": [1, 1]})
    return window("RankRuleWindow", 165, data, [bg])


# ---- pictures ----

def disc(size, rim, fill):
    r = size / 2.0

    def px(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return (0, 0, 0, 0)
        return rim if d > r - 6 else fill
    return px


def plate(fill):
    return lambda x, y: fill if 2 <= y < 34 else (0, 0, 0, 0)


MEDALS = {1: ((176, 112, 16, 255), (250, 200, 40, 255)), 2: ((110, 110, 120, 255), (200, 205, 215, 255)),
          3: ((120, 60, 20, 255), (205, 127, 50, 255))}
SEGMENTS = {1: (150, 110, 80, 255), 2: (190, 195, 205, 255), 3: (240, 190, 40, 255), 4: (120, 220, 210, 255),
            5: (120, 170, 255, 255), 6: (230, 80, 200, 255)}


def main():
    common = HALL + "Texture/Common/"
    for n, (rim, fill) in MEDALS.items():
        png(common + "Ranking%d.png" % n, 80, 80, disc(80, rim, fill))
    seg = HALL + "Texture/SegmentIcon/"
    for n, colour in SEGMENTS.items():
        if not os.path.exists(seg + "SegmentIcon%d.png" % n):
            png(seg + "SegmentIcon%d.png" % n, 64, 64, disc(64, (40, 30, 60, 255), colour))
        if not os.path.exists(seg + "SegmentName%d.png" % n):
            png(seg + "SegmentName%d.png" % n, 120, 36, plate(colour))
    if not os.path.exists(seg + "SegmentName0.png"):
        png(seg + "SegmentName0.png", 120, 36, plate((90, 90, 100, 255)))
    items = HALL + "Texture/Items/"
    png(items + "1.png", 80, 80, disc(80, (176, 112, 16, 255), (250, 196, 40, 255)))
    png(items + "2.png", 80, 80, disc(80, (20, 90, 200, 255), (90, 190, 250, 255)))

    outputs = {"Prefabs/Window/RankWindow.prefab": rank_window(),
               "Prefabs/Window/RankGlobalRewardWindow.prefab": reward_window("RankGlobalRewardWindow", "Global rewards"),
               "Prefabs/Window/RankExpRewardWindow.prefab": reward_window("RankExpRewardWindow", "New star rewards"),
               "Prefabs/Window/RankRuleWindow.prefab": rule_window(),
               "Prefabs/DynamicItem/RankGloablRewardItem.prefab": global_reward_row(),
               "Prefabs/DynamicItem/RankExpRewardItem.prefab": exp_reward_row()}
    for path, doc in outputs.items():
        with open(HALL + path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()

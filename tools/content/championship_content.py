#!/usr/bin/env python3
"""Writes the championship content: the five window templates (Prefabs/Window/ChampionshipWindow,
ChampDetailsWindow, ChampExchangeWindow, ChampRewardWindow, ChampWinnerInfoWindow.prefab) and the
championship atlas (Texture/Championship/_Championship: a cell plate per category, daily blue,
weekly purple, real-item gold). Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import img, node, png, rt, text  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
ATLAS_DIR = HALL + "Texture/Championship/"
ATLAS = "Assets/GameData/GameHall/Texture/Championship/"
WHITE = (1, 1, 1, 1)
DARK = (0.12, 0.08, 0.16, 1)
GOLD = (0.96, 0.78, 0.18, 1)
SILVER = (0.78, 0.80, 0.84, 1)
BRONZE = (0.72, 0.45, 0.20, 1)
PLATES = ["champ_cell_daily", "champ_cell_week", "champ_cell_real"]
PLATE_COLOURS = [(40, 110, 210, 255), (130, 60, 190, 255), (215, 160, 30, 255)]
# Title colours of the three categories.
TITLE_COLOURS = [[1, 1, 1, 1], [1, 0.9, 1, 1], [0.25, 0.15, 0.0, 1]]


STRETCH = rt((0, 0), (1, 1))


def label(name, value, size, color, rect, align="MiddleCenter", extra=None):
    return node(name, [rect, text(value, size, color, align)] + (extra or []))


def button(name, caption, rect, colour, size=36, extra=None):
    return node(name, [rect, img(colour), {"type": "Button"}] + (extra or []),
                [label("Label", caption, size, WHITE, STRETCH)] if caption else None)


def toggle(name, caption, rect, on=False):
    return node(name, [rect, img((0.30, 0.22, 0.42, 1)), {"type": "Toggle", "isOn": on}], [
        node("Checkmark", [STRETCH, img((0.95, 0.62, 0.16, 1), ray=False), {"type": "ToggleGraphic"}]),
        label("Label", caption, 34, WHITE, STRETCH),
    ])


def scroll_list(name, rect, arrange, items, extra=None, horizontal=False, bg=None):
    content = node("Content", [rt((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)) if not horizontal else
                               rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), {"type": "ScrollRectContent"}], items)
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    comps = [rect]
    if bg:
        comps.append(img(bg))
    comps += [{"type": "ScrollRect", "horizontal": horizontal, "vertical": not horizontal, "inertia": False,
               "movementType": "Unrestricted" if horizontal else "Clamped"},
              {"type": "LoopListView2", "arrangeType": arrange}] + (extra or [])
    return node(name, comps, [viewport])


def window_root(name, data_type, fields, order=150):
    return [rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"},
            dict({"type": data_type}, **fields)]


def window(name, data_type, fields, panel_children, order=150, panel_colour=(0.20, 0.12, 0.30, 1)):
    return {"name": name, "components": window_root(name, data_type, fields, order), "children": [
        node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
        node("UIContent", [STRETCH], [node("Panel", [STRETCH, img(panel_colour)], panel_children)]),
    ]}


def reward_strip(rect):
    cell = node("Cell", [rt((0, 0.5), (0, 0.5), (110, 110), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"},
                         img((0.35, 0.25, 0.45, 1), ray=False)], [
        node("Img", [rt(size=(80, 80), pos=(0, 10)), img(WHITE, ray=False)]),
        node("Root", [rt(size=(80, 80), pos=(0, 10))]),
        label("Txt", "0", 26, WHITE, rt((0, 0), (1, 0), (0, 34), (0, 17))),
    ])
    return scroll_list("Rewards", rect, "LeftToRight", [cell], extra=[{"type": "RewardsComp"}], horizontal=True)


def medals():
    return node("rank", [rt((0, 0.5), (0, 0.5), (120, 120), (80, 0))], [
        node("1", [rt(size=(96, 96)), img(GOLD, ray=False)], active=False),
        node("2", [rt(size=(96, 96)), img(SILVER, ray=False)], active=False),
        node("3", [rt(size=(96, 96)), img(BRONZE, ray=False)], active=False),
        label("Txt", "", 40, WHITE, STRETCH),
    ])


# ---- the list window ----

def champ_cell():
    return node("Item", [rt((0, 0.5), (0, 0.5), (440, 620), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"},
                         img(WHITE, sprite=ATLAS + PLATES[0] + ".png"), {"type": "ImgSkin", "Nameds": PLATES},
                         {"type": "Button"}, {"type": "ChampCell"}], [
        label("Title", "", 44, WHITE, rt((0, 1), (1, 1), (-20, 70), (0, -50)),
              extra=[{"type": "TextSkin", "Texts": TITLE_COLOURS}, {"type": "ChampFontSkin"}]),
        node("Gift", [rt(size=(160, 160), pos=(0, 110)), {"type": "RawImage", "color": [1, 1, 1, 1]}]),
        node("Win", [rt(size=(360, 70), pos=(0, -40))], [
            node("Img", [rt((0, 0.5), (0, 0.5), (56, 56), (40, 0)), img(GOLD, ray=False)]),
            label("Num", "", 40, WHITE, rt((0, 0), (1, 1), (-80, 0), (40, 0))),
        ]),
        label("Tip", "", 36, WHITE, rt((0, 0), (1, 0), (-20, 56), (0, 150))),
        label("Time", "", 36, WHITE, rt((0, 0), (1, 0), (-20, 56), (0, 90))),
        node("Reg", [rt((1, 1), (1, 1), (130, 56), (-70, -120)), img((0.15, 0.70, 0.30, 1), ray=False)],
             [label("Text", "IN", 34, WHITE, STRETCH)], active=False),
    ])


def champ_tip():
    return node("Cell", [rt((0, 0.5), (0, 0.5), (1200, 90), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"},
                         text("", 40, WHITE), {"type": "ChampTip"}])


def list_window():
    p = "UIContent/Panel/"
    fields = {"CloseButton": p + "CloseButton", "DiamondText": p + "Diamond/DiamondText",
              "DiamondAddButton": p + "Diamond/DiamondAddButton", "GoldText": p + "Gold/GoldText",
              "GoldAddButton": p + "Gold/GoldAddButton", "RuleButtonPro": p + "RuleButtonPro", "GiftButton": p + "GiftButton",
              "RectLoopListView2": p + "Rect", "TipsChampTips": p + "Tips"}
    gold = node("Gold", [rt(size=(380, 80), pos=(-560, 470)), img((0.10, 0.06, 0.14, 1))], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (60, 60), (40, 0)), img(GOLD, ray=False)]),
        label("GoldText", "0", 38, WHITE, rt((0, 0), (1, 1), (-160, 0), (0, 0))),
        button("GoldAddButton", "+", rt((1, 0.5), (1, 0.5), (70, 70), (-40, 0)), (0.2, 0.6, 0.25, 1), 48),
    ])
    diamond = node("Diamond", [rt(size=(380, 80), pos=(-140, 470)), img((0.10, 0.06, 0.14, 1))], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (60, 60), (40, 0)), img((0.35, 0.75, 0.98, 1), ray=False)]),
        label("DiamondText", "0", 38, WHITE, rt((0, 0), (1, 1), (-160, 0), (0, 0))),
        button("DiamondAddButton", "+", rt((1, 0.5), (1, 0.5), (70, 70), (-40, 0)), (0.2, 0.6, 0.25, 1), 48),
    ])
    tips = scroll_list("Tips", rt(size=(1200, 90), pos=(0, 360)), "LeftToRight", [champ_tip()],
                       extra=[{"type": "ChampTips"}], horizontal=True, bg=(0.10, 0.06, 0.14, 1))
    cells = scroll_list("Rect", rt(size=(1400, 640), pos=(0, -110)), "LeftToRight", [champ_cell()], horizontal=True)
    return window("ChampionshipWindow", "ChampionshipWindowDataComponent", fields, [
        gold, diamond,
        button("RuleButtonPro", "?", rt(size=(90, 90), pos=(560, 470)), (0.3, 0.4, 0.7, 1), 48),
        button("GiftButton", "GIFT", rt(size=(160, 90), pos=(700, 470)), (0.75, 0.3, 0.45, 1)),
        button("CloseButton", "X", rt(size=(100, 100), pos=(880, 470)), (0.80, 0.25, 0.25, 1), 52),
        tips, cells,
    ])


# ---- the details window ----

def rewards_row():
    return node("Item", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         img((0.28, 0.18, 0.38, 1), ray=False), {"type": "RewardsCell"}], [
        medals(), reward_strip(rt((0, 0.5), (1, 0.5), (-220, 120), (100, 0)))])


def rank_row(name="Item", item=True):
    comps = [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1))]
    if item:
        comps.append({"type": "LoopListViewItem2"})
    comps += [img((0.28, 0.18, 0.38, 1), ray=False), {"type": "RankCell"}]
    return node(name, comps, [
        medals(),
        node("Head", [rt((0, 0.5), (0, 0.5), (100, 100), (220, 0)), img((0.6, 0.6, 0.6, 1), ray=False)]),
        node("HeadFrame", [rt((0, 0.5), (0, 0.5), (120, 120), (220, 0)), img((1, 1, 1, 0), ray=False)]),
        label("Name", "", 36, WHITE, rt((0, 0.5), (0, 0.5), (300, 60), (440, 0)), "MiddleLeft"),
        label("score", "", 36, GOLD, rt((0, 0.5), (0, 0.5), (160, 60), (680, 0))),
        reward_strip(rt((1, 0.5), (1, 0.5), (360, 120), (-190, 0))),
    ])


def history_row():
    return node("Item", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         img((0.28, 0.18, 0.38, 1), ray=False), {"type": "HistroyCell"}], [
        label("time", "", 32, WHITE, rt((0, 0.5), (0, 0.5), (420, 60), (230, 0))),
        label("rank", "", 40, GOLD, rt((0, 0.5), (0, 0.5), (120, 60), (520, 0))),
        reward_strip(rt((1, 0.5), (1, 0.5), (520, 120), (-270, 0))),
    ])


PAGE = rt(size=(1300, 700), pos=(150, 0))


def details_window():
    p = "UIContent/Panel/"
    fields = {"CloseButton": p + "CloseButton", "TitleText": p + "TitleText", "GiftsChampRewardsComp": p + "Gifts",
              "RuleTrans": p + "Rule", "RuleText": p + "Rule/RuleText", "HistoryChampHistoryComp": p + "History",
              "RankChampRankComp": p + "Rank", "CompChampBtnControl": p + "Comp", "GiftsToggle": p + "Tabs/GiftsToggle",
              "RuleToggle": p + "Tabs/RuleToggle", "HistoryToggle": p + "Tabs/HistoryToggle",
              "RankToggle": p + "Tabs/RankToggle"}
    tabs = node("Tabs", [rt(size=(280, 520), pos=(-780, 100))], [
        toggle("GiftsToggle", "Rewards", rt(size=(260, 110), pos=(0, 195)), True),
        toggle("RuleToggle", "Rules", rt(size=(260, 110), pos=(0, 65))),
        toggle("HistoryToggle", "History", rt(size=(260, 110), pos=(0, -65))),
        toggle("RankToggle", "Ranking", rt(size=(260, 110), pos=(0, -195))),
    ])
    gifts = node("Gifts", [PAGE, {"type": "ChampRewardsComp"}], [
        scroll_list("Rect", STRETCH, "TopToBottom", [rewards_row()])])
    rule = node("Rule", [PAGE], [label("RuleText", "", 34, WHITE, STRETCH, "UpperLeft")], active=False)
    history = node("History", [PAGE, {"type": "ChampHistoryComp"}], [
        node("Bg", [STRETCH, img((0.16, 0.10, 0.22, 1), ray=False)]),
        scroll_list("Rect", STRETCH, "TopToBottom", [history_row()]),
        label("None", "No results yet", 40, WHITE, STRETCH),
    ], active=False)
    rank = node("Rank", [PAGE, {"type": "ChampRankComp"}], [
        scroll_list("Rect", rt((0, 0), (1, 1), (0, -150), (0, 75)), "TopToBottom", [rank_row()]),
        node("MyRank", [rt((0, 0), (1, 0), (0, 140), (0, 70)), img((0.45, 0.30, 0.10, 1), ray=False)],
             [rank_row("Cell", False)]),
    ], active=False)
    comp = node("Comp", [rt(size=(1300, 150), pos=(150, -440)), {"type": "ChampBtnControl"}], [
        node("Tip", [rt((0, 0.5), (0, 0.5), (600, 140), (310, 0))], [
            label("Tip", "", 38, WHITE, rt((0, 0.5), (1, 1), (0, 0), (0, 0)), "MiddleLeft"),
            label("Time", "", 38, GOLD, rt((0, 0), (1, 0.5), (0, 0), (0, 0)), "MiddleLeft"),
        ]),
        node("Mask", [rt((1, 0.5), (1, 0.5), (360, 120), (-200, 0)), img((0.4, 0.4, 0.4, 1))],
             [label("Label", "Closed", 40, WHITE, STRETCH)], active=False),
        button("Start", "Start", rt((1, 0.5), (1, 0.5), (360, 120), (-200, 0)), (0.85, 0.45, 0.10, 1), 44),
        node("Apply", [rt((1, 0.5), (1, 0.5), (360, 120), (-200, 0))], [
            button("Btn", "", STRETCH, (0.20, 0.62, 0.28, 1)),
            label("Caption", "Apply", 40, WHITE, rt((0, 0.5), (0.5, 1), (0, 0), (0, 0))),
            node("Cost", [rt((0.5, 0), (1, 1), (0, 0), (0, 0))], [label("Num", "", 40, WHITE, STRETCH)]),
        ]),
        button("Cancel", "Cancel", rt((1, 0.5), (1, 0.5), (360, 120), (-200, 0)), (0.70, 0.20, 0.25, 1), 44),
    ])
    return window("ChampDetailsWindow", "ChampDetailsWindowDataComponent", fields, [
        label("TitleText", "", 52, WHITE, rt(size=(1200, 90), pos=(0, 470))),
        button("CloseButton", "X", rt(size=(100, 100), pos=(880, 470)), (0.80, 0.25, 0.25, 1), 52),
        tabs, gifts, rule, history, rank, comp,
    ], order=160)


# ---- the exchange windows ----

def goods_cell():
    return node("Item", [rt((0, 1), (0, 1), (300, 360), (0, 0), (0, 1)), {"type": "LoopGridViewItem"},
                         img((0.28, 0.18, 0.38, 1)), {"type": "GoodsCell"}], [
        label("title", "", 34, WHITE, rt((0, 1), (1, 1), (0, 60), (0, -30))),
        node("Img", [rt(size=(160, 160), pos=(0, 30)), img(WHITE, ray=False)]),
        label("Cnt", "0", 34, GOLD, rt((0, 0), (1, 0), (0, 50), (0, 110))),
        button("Btn", "Get", rt((0, 0), (1, 0), (-40, 70), (0, 45)), (0.2, 0.6, 0.25, 1)),
        node("mask", [rt((0, 0), (1, 0), (-40, 70), (0, 45)), img((0.4, 0.4, 0.4, 1), ray=False)], active=False),
    ])


def record_row():
    more = node("More", [rt((0, 0), (1, 0), (0, 300), (0, -150))], [
        label("name", "", 30, WHITE, rt((0, 1), (1, 1), (0, 40), (0, -20))),
        label("desc", "", 26, WHITE, rt((0, 1), (1, 1), (0, 40), (0, -60))),
        node("myName", [rt((0, 1), (1, 1), (0, 40), (0, -100))], [label("Text", "", 26, WHITE, STRETCH)]),
        node("myPhone", [rt((0, 1), (1, 1), (0, 40), (0, -140))], [label("Text", "", 26, WHITE, STRETCH)]),
        node("myMail", [rt((0, 1), (1, 1), (0, 40), (0, -180))], [label("Text", "", 26, WHITE, STRETCH)]),
        node("myAddress", [rt((0, 1), (1, 1), (0, 40), (0, -220))], [label("Text", "", 26, WHITE, STRETCH)]),
    ], active=False)
    return node("Item", [rt((0, 1), (1, 1), (0, 110), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         {"type": "RecordCell"}], [
        node("Base", [STRETCH, img((0.28, 0.18, 0.38, 1))], [
            label("time", "", 30, WHITE, rt((0, 0.5), (0, 0.5), (400, 60), (220, 0))),
            label("tittle", "", 34, WHITE, rt((0.5, 0.5), (0.5, 0.5), (500, 60), (0, 0))),
            button("Btn", "More", rt((1, 0.5), (1, 0.5), (160, 80), (-100, 0)), (0.3, 0.4, 0.7, 1), 30),
        ]), more])


def exchange_window():
    p = "UIContent/Panel/"
    fields = {"CloseButton": p + "CloseButton", "RewardsToggle": p + "RewardsToggle", "RecordToggle": p + "RecordToggle",
              "RewardsChampRewardsComp": p + "Goods", "RecordChampRecordComp": p + "Records"}
    grid = node("Rect", [STRETCH, {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False},
                         {"type": "LoopGridView", "columns": 4, "itemSize": [300, 360], "itemPadding": [20, 20]}], [
        node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [
            node("Content", [rt((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)), {"type": "ScrollRectContent"}], [goods_cell()])])])
    return window("ChampExchangeWindow", "ChampExchangeWindowDataComponent", fields, [
        toggle("RewardsToggle", "Prizes", rt(size=(260, 100), pos=(-600, 430)), True),
        toggle("RecordToggle", "Records", rt(size=(260, 100), pos=(-320, 430))),
        button("CloseButton", "X", rt(size=(100, 100), pos=(880, 470)), (0.80, 0.25, 0.25, 1), 52),
        node("Goods", [rt(size=(1320, 760), pos=(0, -60)), {"type": "ChampGoodsComp"}], [grid]),
        node("Records", [rt(size=(1320, 760), pos=(0, -60)), {"type": "ChampRecordComp"}], [
            scroll_list("Rect", STRETCH, "TopToBottom", [record_row()])], active=False),
    ], order=170)


def reward_window():
    p = "UIContent/Panel/Card/"
    fields = {"CloseButton": p + "CloseButton", "IconImage": p + "IconImage", "NameText": p + "NameText",
              "DescText": p + "DescText", "CountText": p + "CountText", "SendBtnButtonPro": p + "SendBtnButtonPro",
              "maskObj": p + "maskObj"}
    card = node("Card", [rt(size=(900, 700)), img((0.22, 0.14, 0.32, 1))], [
        node("IconImage", [rt(size=(240, 240), pos=(0, 150)), img(WHITE, ray=False)]),
        label("NameText", "", 44, WHITE, rt(size=(800, 70), pos=(0, -20))),
        label("DescText", "", 32, WHITE, rt(size=(800, 120), pos=(0, -120))),
        label("CountText", "", 36, GOLD, rt(size=(400, 60), pos=(0, -200))),
        button("SendBtnButtonPro", "Send", rt(size=(300, 100), pos=(0, -290)), (0.2, 0.6, 0.25, 1), 40),
        node("maskObj", [rt(size=(300, 100), pos=(0, -290)), img((0.4, 0.4, 0.4, 1), ray=False)], active=False),
        button("CloseButton", "X", rt(size=(90, 90), pos=(410, 310)), (0.80, 0.25, 0.25, 1), 48),
    ])
    return window("ChampRewardWindow", "ChampRewardWindowDataComponent", fields, [card], order=180,
                  panel_colour=(0, 0, 0, 0))


def winner_window():
    p = "UIContent/Panel/Card/"
    fields = {"CloseButton": p + "CloseButton", "NameText": p + "Name/NameText", "PhoneInput": p + "PhoneInput",
              "CountryButton": p + "CountryButton", "AreacodeTextPro": p + "CountryButton/AreacodeTextPro",
              "CountryImage": p + "CountryButton/CountryImage", "EmailText": p + "Email/EmailText",
              "AdressText": p + "Adress/AdressText", "SendBtnButtonPro": p + "SendBtnButtonPro"}

    def field(name, child, y):
        return node(name, [rt(size=(700, 80), pos=(60, y)), img((0.1, 0.06, 0.14, 1))],
                    [label(child, "", 34, WHITE, STRETCH, "MiddleLeft")])
    phone = node("PhoneInput", [rt(size=(520, 80), pos=(150, 90)), img((0.1, 0.06, 0.14, 1)), {"type": "InputField"}], [
        node("Text", [STRETCH, text("", 34, WHITE, "MiddleLeft"), {"type": "InputFieldText"}]),
        node("Placeholder", [STRETCH, text("Phone", 34, (0.6, 0.6, 0.6, 1), "MiddleLeft"),
                             {"type": "InputFieldPlaceholder"}]),
    ])
    country = node("CountryButton", [rt(size=(170, 80), pos=(-300, 90)), img((0.3, 0.4, 0.7, 1)), {"type": "Button"}], [
        node("CountryImage", [rt((0, 0.5), (0, 0.5), (50, 36), (35, 0)), img(WHITE, ray=False)]),
        label("AreacodeTextPro", "+62", 32, WHITE, rt((0, 0), (1, 1), (-60, 0), (30, 0))),
    ])
    card = node("Card", [rt(size=(1000, 760)), img((0.22, 0.14, 0.32, 1))], [
        field("Name", "NameText", 220), phone, country, field("Email", "EmailText", -40),
        field("Adress", "AdressText", -170),
        button("SendBtnButtonPro", "Send", rt(size=(300, 100), pos=(0, -300)), (0.2, 0.6, 0.25, 1), 40),
        button("CloseButton", "X", rt(size=(90, 90), pos=(460, 330)), (0.80, 0.25, 0.25, 1), 48),
    ])
    return window("ChampWinnerInfoWindow", "ChampWinnerInfoWindowDataComponent", fields, [card], order=190,
                  panel_colour=(0, 0, 0, 0))


def plate(colour):
    border = tuple(max(0, c - 70) for c in colour[:3]) + (255,)

    def px(x, y):
        return border if x < 6 or y < 6 or x >= 58 or y >= 82 else colour
    return px


def write(path, record):
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(ATLAS_DIR, exist_ok=True)
    write(ATLAS_DIR + "_Championship.spriteatlas", {"packables": [ATLAS], "padding": 2})
    for name, colour in zip(PLATES, PLATE_COLOURS):
        png(ATLAS_DIR + name + ".png", 64, 88, plate(colour))
    w = HALL + "Prefabs/Window/"
    write(w + "ChampionshipWindow.prefab", list_window())
    write(w + "ChampDetailsWindow.prefab", details_window())
    write(w + "ChampExchangeWindow.prefab", exchange_window())
    write(w + "ChampRewardWindow.prefab", reward_window())
    write(w + "ChampWinnerInfoWindow.prefab", winner_window())


if __name__ == "__main__":
    main()

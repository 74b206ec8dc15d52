#!/usr/bin/env python3
"""Writes the content of the championship at the table: the display the Domino table loads on its
championship node (Prefabs/Championship/ChampionshipGame), the start banner
(Prefabs/DynamicItem/ChampNotification), the seven windows (matching, result with its six rows,
round ranking, notifications, award, rules, the championship dialog) and the Ludo score sprites
"Settle_{n}" / "Settle_{n}_{true|false}" of the friend-room atlas. Run by hand from the repository
root; the output is committed."""
import json
import os

from template_json import img, node, png, rt, text  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
DARK = (0.10, 0.06, 0.14, 1)
GOLD = (0.96, 0.78, 0.18, 1)
PANEL = (0.20, 0.12, 0.30, 1)
STRETCH = rt((0, 0), (1, 1))


def label(name, value, size, color, rect, align="MiddleCenter", kind="TextPro"):
    return node(name, [rect, text(value, size, color, align, kind)])


def button(name, caption, rect, colour, size=40, caption_name="Label"):
    return node(name, [rect, img(colour), {"type": "Button"}],
                [label(caption_name, caption, size, WHITE, STRETCH)] if caption is not None else None)


def window(name, data_type, fields, children, order=200, panel_rect=None, panel_colour=PANEL):
    return {"name": name, "components": [
        rt((0, 0), (1, 1)),
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1},
        {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}] + ([dict({"type": data_type}, **fields)] if data_type else []),
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [node("Panel", [panel_rect or STRETCH, img(panel_colour)], children)]),
        ]}


def vlist(name, rect, items, bg=None, horizontal=False):
    content = node("Content", [rt((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)) if not horizontal else
                               rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), {"type": "ScrollRectContent"}], items)
    comps = [rect]
    if bg:
        comps.append(img(bg))
    comps += [{"type": "RectMask2D"},
              {"type": "ScrollRect", "horizontal": horizontal, "vertical": not horizontal, "inertia": False,
               "movementType": "Clamped"},
              {"type": "LoopListView2", "arrangeType": "LeftToRight" if horizontal else "TopToBottom"}]
    return node(name, comps, [content])


# ---- the display on the table's championship node ----

def display():
    top = "TopLeft/leftTopBar"
    fields = {"gameInfoBtn": top + "/gameInfoBtn", "roundInfo": "roundInfo", "startRank": top + "/startRank",
              "endTime": top + "/endTime", "leftTopBar": top, "roundTxt": "roundInfo/roundTxt",
              "scoreTxt": "roundInfo/scoreTxt", "rankTxt": "roundInfo/rankTxt"}
    # The bar rests at its holder's origin and drops in from 200 above it.
    bar = node("leftTopBar", [rt(size=(460, 150)), img((0.30, 0.12, 0.45, 0.95), ray=False)], [
        label("rankLabel", "RANK", 30, GOLD, rt((0, 1), (0, 1), (140, 50), (80, -35))),
        label("startRank", "", 56, WHITE, rt((0, 0), (0, 1), (160, -50), (80, -25))),
        label("endTime", "00:00:00", 40, WHITE, rt((0, 0.5), (0, 0.5), (240, 70), (300, -20))),
        button("gameInfoBtn", "i", rt((1, 1), (1, 1), (56, 56), (-34, -34)), (0.85, 0.55, 0.10, 1), 36),
    ], active=False)
    banner = node("roundInfo", [rt((0, 1), (0, 1), (900, 300), (0, 0)), img((0.45, 0.16, 0.60, 0.95), ray=False),
                                {"type": "CanvasGroup", "alpha": 0}], [
        label("roundTxt", "", 72, GOLD, rt((0, 1), (1, 1), (0, 110), (0, -70))),
        label("scoreTxt", "", 48, WHITE, rt((0, 0), (0.5, 0), (0, 100), (0, 80))),
        label("rankTxt", "", 48, WHITE, rt((0.5, 0), (1, 0), (0, 100), (0, 80))),
    ], active=False)
    return {"name": "ChampionshipGame",
            "components": [rt((0, 0), (1, 1), pivot=(0, 1)), dict({"type": "ChampionshipGameItem"}, **fields)],
            "children": [node("TopLeft", [rt((0, 1), (0, 1), (0, 0), (500, -110))], [bar]), banner]}


# ---- the start banner ----

def banner():
    fields = {"title": "title", "startTime": "startTime", "goTxt": "goTxt", "closeBtn": "closeBtn", "joinBtn": "joinBtn"}
    return {"name": "ChampNotification",
            "components": [rt((0.5, 1), (0.5, 1), (1100, 180), (0, 200), (0.5, 1)), img((0.25, 0.10, 0.40, 0.97)),
                           dict({"type": "ChampNotification"}, **fields)],
            "children": [
                label("title", "", 44, GOLD, rt((0, 1), (0, 1), (600, 70), (330, -45)), "MiddleLeft"),
                label("startTime", "00:00:00", 44, WHITE, rt((0, 0), (0, 0), (360, 70), (210, 50)), "MiddleLeft"),
                button("joinBtn", None, rt((1, 0.5), (1, 0.5), (220, 100), (-260, 0)), (0.20, 0.62, 0.28, 1)),
                label("goTxt", "GO", 40, WHITE, rt((1, 0.5), (1, 0.5), (220, 100), (-260, 0))),
                button("closeBtn", "X", rt((1, 1), (1, 1), (70, 70), (-45, -45)), (0.80, 0.25, 0.25, 1), 40),
            ]}


# ---- windows ----

def match_window():
    return window("ChampionshipMatchWindow", "ChampionshipMatchWindowDataComponent",
                  {"textProTextPro": "UIContent/Panel/textProTextPro"},
                  [label("textProTextPro", "", 48, WHITE, STRETCH)], order=210, panel_rect=rt(size=(900, 300)))


def base_row(name, kind, own):
    fields = {"SelfBg": "SelfBg", "Head": "Head", "HeadFrame": "HeadFrame", "Name": "group/Name", "group": "group",
              "SegmentIcon": "group/SegmentIcon", "SegmentName": "SegmentName", "Host": "Host", "WinIcon": "WinIcon"}
    fields.update(own)
    return name, fields, [
        node("SelfBg", [STRETCH, img((0.55, 0.40, 0.10, 1), ray=False)], active=False),
        node("Head", [rt((0, 0.5), (0, 0.5), (90, 90), (70, 0)), img((0.6, 0.6, 0.6, 1), ray=False)]),
        node("HeadFrame", [rt((0, 0.5), (0, 0.5), (104, 104), (70, 0)), img((1, 1, 1, 0), ray=False)]),
        node("Host", [rt((0, 0.5), (0, 0.5), (40, 40), (30, 35)), img((0.9, 0.3, 0.3, 1), ray=False)], active=False),
        node("group", [rt((0, 0.5), (0, 0.5), (300, 60), (290, 0)),
                       {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleLeft"}], [
            node("SegmentIcon", [rt(size=(50, 50)), img(WHITE, ray=False)], active=False),
            node("Name", [rt(size=(240, 60)), text("", 34, WHITE, "MiddleLeft", "Trelm_EmojiTextPro")]),
        ]),
        node("SegmentName", [rt((0, 0.5), (0, 0.5), (120, 36), (290, -40)), img((1, 1, 1, 0), ray=False)]),
        node("WinIcon", [rt((1, 0.5), (1, 0.5), (70, 70), (-45, 0)), img(GOLD, ray=False)], active=False),
    ]


def row(name, kind, cells):
    own = {c[0]: c[0] for c in cells}
    _, fields, children = base_row(name, kind, own)
    for cname, x, is_image in cells:
        if is_image:
            children.append(node(cname, [rt((0, 0.5), (0, 0.5), (80, 60), (x, 0)), img(WHITE, ray=False)]))
        else:
            children.append(label(cname, "", 36, WHITE, rt((0, 0.5), (0, 0.5), (150, 60), (x, 0))))
    return node(name, [rt((0, 1), (1, 1), (0, 120), (0, 0), (0.5, 1)), img((0.28, 0.18, 0.38, 1), ray=False),
                       {"type": "LoopListViewItem2"}, dict({"type": kind}, **fields)], children)


def result_rows():
    domino = [("WinCount", 560, False), ("LewatOther", 720, False), ("BeLewated", 880, False), ("Num", 1060, False)]
    ludo = [("FinshCount", 560, False), ("KillCount", 720, False), ("BeKilled", 880, False), ("Num", 1060, True)]
    rows = []
    for game, kind, cells in (("DOMINO", "ChampionshipDominoSettleItem", domino),
                              ("LUDO", "ChampionshipLudoSettleItem", ludo),
                              ("QiuQiu", "ChampionshipQiuQiuSettleItem", [])):
        for result in ("Win", "Lose"):
            rows.append(row(game + "_" + result, kind, cells))
    return rows


def result_window():
    p = "UIContent/Panel/"
    fields = {k: p + v for k, v in {
        "WinSkinObj": "WinSkinObj", "DominoWinObj": "WinSkinObj/DominoWinObj", "LudoWinObj": "WinSkinObj/LudoWinObj",
        "QiuQiuWinObj": "WinSkinObj/QiuQiuWinObj", "LoseSkinObj": "LoseSkinObj",
        "DominoLoseObj": "LoseSkinObj/DominoLoseObj", "LudoLoseObj": "LoseSkinObj/LudoLoseObj",
        "QiuQiuLoseObj": "LoseSkinObj/QiuQiuLoseObj", "btwinObj": "btwinObj", "btLoseObj": "btLoseObj",
        "LoopLoopListView2": "LoopLoopListView2", "BtnsObj": "BtnsObj", "ExitButton": "BtnsObj/ExitButton",
        "ContinueButton": "BtnsObj/ContinueButton", "CloseTextPro": "BtnsObj/ContinueButton/CloseTextPro",
        "MatchText": "MatchText"}.items()}

    def skin(name, colour, title):
        return node(name, [rt((0, 1), (1, 1), (0, 130), (0, -65)), img(colour, ray=False)], [
            label(g + title + "Obj", g.upper() + " " + title.upper(), 60, WHITE, STRETCH) for g in ("Domino", "Ludo", "QiuQiu")])
    btns = node("BtnsObj", [rt((0, 0), (1, 0), (0, 130), (0, 80))], [
        button("ExitButton", "Exit", rt(size=(340, 110), pos=(-220, 0)), (0.70, 0.20, 0.25, 1), 44),
        button("ContinueButton", "", rt(size=(420, 110), pos=(220, 0)), (0.20, 0.62, 0.28, 1), 40, "CloseTextPro"),
    ])
    return window("ChampionshipResultWindow", "ChampionshipResultWindowDataComponent", fields, [
        skin("WinSkinObj", (0.75, 0.55, 0.10, 1), "Win"), skin("LoseSkinObj", (0.25, 0.35, 0.55, 1), "Lose"),
        node("btwinObj", [rt((0, 0), (1, 0), (0, 10), (0, 160)), img(GOLD, ray=False)], active=False),
        node("btLoseObj", [rt((0, 0), (1, 0), (0, 10), (0, 160)), img((0.3, 0.5, 0.8, 1), ray=False)], active=False),
        vlist("LoopLoopListView2", rt((0, 0), (1, 1), (-60, -330), (0, 15)), result_rows(), bg=DARK),
        btns,
        label("MatchText", "", 44, WHITE, rt((0, 0), (1, 0), (0, 130), (0, 80))),
    ], order=220, panel_rect=rt(size=(1300, 900)))


def rank_item(name, item=True):
    fields = {"otherBg": "otherBg", "rankOrder": "rankOrder", "headCtrl": "headCtrl", "headFrameCtrl": "headFrameCtrl",
              "nickName": "nickName", "ticket": "ticket", "Poin": "Poin", "rewardType": "rewardType",
              "rewardNum": "rewardNum"}
    comps = [rt((0, 1), (1, 1), (0, 100), (0, 0), (0.5, 1)), img((0.28, 0.18, 0.38, 1), ray=False)]
    if item:
        comps.append({"type": "LoopListViewItem2"})
    comps.append(dict({"type": "ChampionshipGameRankItem"}, **fields))
    return node(name, comps, [
        node("otherBg", [STRETCH, img((0.36, 0.24, 0.48, 1), ray=False)], active=False),
        label("rankOrder", "--", 40, GOLD, rt((0, 0.5), (0, 0.5), (120, 60), (70, 0))),
        node("headCtrl", [rt((0, 0.5), (0, 0.5), (80, 80), (190, 0)), img((0.6, 0.6, 0.6, 1), ray=False)]),
        node("headFrameCtrl", [rt((0, 0.5), (0, 0.5), (90, 90), (190, 0)), img((1, 1, 1, 0), ray=False)]),
        label("nickName", "", 34, WHITE, rt((0, 0.5), (0, 0.5), (300, 60), (400, 0)), "MiddleLeft", "Trelm_EmojiTextPro"),
        node("ticket", [rt((0, 0.5), (0, 0.5), (50, 50), (600, 0)), img(GOLD, ray=False)]),
        label("Poin", "0", 36, WHITE, rt((0, 0.5), (0, 0.5), (140, 60), (700, 0))),
        node("rewardType", [rt((1, 0.5), (1, 0.5), (50, 50), (-160, 0)), img(WHITE, ray=False)]),
        label("rewardNum", "", 32, WHITE, rt((1, 0.5), (1, 0.5), (120, 60), (-70, 0))),
    ])


def rank_window():
    p = "UIContent/Panel/"
    fields = {"Top1ChampionshipGameRankItem": p + "Tops/Top1", "Top2ChampionshipGameRankItem": p + "Tops/Top2",
              "Top3ChampionshipGameRankItem": p + "Tops/Top3", "CloseButton": p + "CloseButton",
              "LoopLoopListView2": p + "LoopLoopListView2", "MyRankItemChampionshipGameRankItem": p + "MyRank"}
    tops = node("Tops", [rt((0, 1), (1, 1), (0, 300), (0, -160))], [
        node("Top1", [rt((0.5, 1), (0.5, 1), (330, 100), (0, -60))], [rank_item("Item", False)]),
        node("Top2", [rt((0.5, 1), (0.5, 1), (330, 100), (-360, -170))], [rank_item("Item", False)]),
        node("Top3", [rt((0.5, 1), (0.5, 1), (330, 100), (360, -170))], [rank_item("Item", False)]),
    ])
    my = rank_item("MyRank", False)
    my["components"][0] = rt((0, 0), (1, 0), (0, 100), (0, 60))
    for top in tops["children"]:
        inner = top["children"][0]
        top["components"].append(inner["components"][-1])
        top["children"] = inner["children"]
        top["components"].insert(1, img((0.28, 0.18, 0.38, 1), ray=False))
    return window("ChampionshipGameRankWindow", "ChampionshipGameRankWindowDataComponent", fields, [
        label("Title", "RANKING", 52, GOLD, rt((0, 1), (1, 1), (0, 80), (0, -40))),
        button("CloseButton", "X", rt((1, 1), (1, 1), (90, 90), (-50, -50)), (0.80, 0.25, 0.25, 1), 48),
        tops,
        vlist("LoopLoopListView2", rt((0, 0), (1, 1), (-40, -440), (0, -90)), [rank_item("RankItem")], bg=DARK),
        my,
    ], order=230, panel_rect=rt(size=(1200, 1000)))


def notification_window():
    return window("ChampionshipNotificationWindow", None, {}, [],
                  order=300, panel_colour=(0, 0, 0, 0))


def award_item():
    fields = {"img": "img", "num": "num", "root": "root"}
    return node("Item", [rt((0, 0.5), (0, 0.5), (180, 200), (0, 0), (0, 0.5)), img((0.35, 0.25, 0.45, 1), ray=False),
                         {"type": "LoopListViewItem2"}, dict({"type": "ChampAwardGoodItem"}, **fields)], [
        node("img", [rt(size=(120, 120), pos=(0, 20)), img(WHITE, ray=False)]),
        node("root", [rt(size=(120, 120), pos=(0, 20))], active=False),
        label("num", "0", 34, WHITE, rt((0, 0), (1, 0), (0, 50), (0, 30))),
    ])


def award_window():
    p = "UIContent/Panel/"
    fields = {"RankTextPro": p + "RankTextPro", "DesTextPro": p + "DesTextPro", "TopObj": p + "TopObj",
              "NormalObj": p + "NormalObj", "BottomBgObj": p + "BottomBgObj",
              "RewardLoopListView2": p + "RwdRect/RewardLoopListView2", "RwdRect": p + "RwdRect",
              "OKBtnButton": p + "OKBtnButton"}
    strip = vlist("RewardLoopListView2", STRETCH, [award_item()], horizontal=True)
    strip["components"][-1]["itemPadding"] = 20
    return window("ChampGameAwardWindow", "ChampGameAwardWindowDataComponent", fields, [
        node("TopObj", [rt((0, 1), (1, 1), (0, 160), (0, -90)), img(GOLD, ray=False)],
             [label("Label", "CONGRATULATIONS", 60, DARK, STRETCH)]),
        node("NormalObj", [rt((0, 1), (1, 1), (0, 160), (0, -90)), img((0.4, 0.4, 0.5, 1), ray=False)],
             [label("Label", "THANK YOU", 60, WHITE, STRETCH)], active=False),
        label("RankTextPro", "", 90, WHITE, rt(size=(600, 120), pos=(0, 170))),
        label("DesTextPro", "Daily championship", 34, WHITE, rt(size=(900, 60), pos=(0, 80))),
        node("BottomBgObj", [rt(size=(1200, 260), pos=(0, -110)), img(DARK, ray=False)]),
        node("RwdRect", [rt(size=(1000, 220), pos=(0, -110))], [strip]),
        button("OKBtnButton", "OK", rt(size=(320, 110), pos=(0, -340)), (0.20, 0.62, 0.28, 1), 44),
    ], order=240, panel_rect=rt(size=(1300, 820)))


def rule_window():
    p = "UIContent/Panel/"
    fields = {"titleTextPro": p + "titleTextPro", "CloseButton": p + "CloseButton",
              "ContentScrollRect": p + "ContentScrollRect", "ContentTrans": p + "ContentScrollRect/ContentTrans"}
    return window("ChampGameRuleWindow", "ChampGameRuleWindowDataComponent", fields, [
        label("titleTextPro", "", 48, GOLD, rt((0, 1), (1, 1), (0, 90), (0, -50))),
        button("CloseButton", "X", rt((1, 1), (1, 1), (90, 90), (-50, -50)), (0.80, 0.25, 0.25, 1), 48),
        node("ContentScrollRect", [rt((0, 0), (1, 1), (-60, -140), (0, -50)), {"type": "RectMask2D"},
                                   {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False}],
             [node("ContentTrans", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))])]),
    ], order=250, panel_rect=rt(size=(1300, 900)))


def select_window():
    p = "UIContent/Panel/"
    fields = {"TitleTextPro": p + "TitleTextPro", "CancelButton": p + "CancelButton",
              "CancelTextPro": p + "CancelButton/CancelTextPro", "SureButton": p + "SureButton",
              "SureTextPro": p + "SureButton/SureTextPro", "ConentTextPro": p + "ConentTextPro"}
    return window("SelectChampWindow", "SelectChampWindowDataComponent", fields, [
        node("Ribbon", [rt((0, 1), (1, 1), (0, 110), (0, -55)), img((0.85, 0.55, 0.10, 1), ray=False)]),
        label("TitleTextPro", "", 46, WHITE, rt((0, 1), (1, 1), (0, 110), (0, -55))),
        label("ConentTextPro", "", 38, WHITE, rt((0, 0), (1, 1), (-80, -300), (0, 20))),
        button("SureButton", "", rt(size=(340, 110), pos=(190, -200)), (0.20, 0.62, 0.28, 1), 40, "SureTextPro"),
        button("CancelButton", "", rt(size=(340, 110), pos=(-190, -200)), (0.70, 0.20, 0.25, 1), 40, "CancelTextPro"),
    ], order=400, panel_rect=rt(size=(1000, 560)), panel_colour=(0.30, 0.12, 0.45, 1))


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def digit_sprite(colour):
    def px(x, y):
        return colour if 4 <= x < 44 and 4 <= y < 44 else (0, 0, 0, 0)
    return px


def main():
    write(HALL + "Prefabs/Championship/ChampionshipGame.prefab", display())
    write(HALL + "Prefabs/DynamicItem/ChampNotification.prefab", banner())
    w = HALL + "Prefabs/Window/"
    for make in (match_window, result_window, rank_window, notification_window, award_window, rule_window,
                 select_window):
        record = make()
        write(w + record["name"] + ".prefab", record)
    atlas = HALL + "Texture/FriendRoom/"
    for n in range(3):
        png(atlas + "Settle_%d.png" % n, 48, 48, digit_sprite((60 + 60 * n, 120, 200, 255)))
    for n in (3, 4):
        png(atlas + "Settle_%d_true.png" % n, 64, 48, digit_sprite((230, 190, 30, 255)))
        png(atlas + "Settle_%d_false.png" % n, 56, 48, digit_sprite((120, 120, 140, 255)))


if __name__ == "__main__":
    main()

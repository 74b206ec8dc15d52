#!/usr/bin/env python3
"""Writes the content of the sign-in events, the daily tasks and the event reward pop-up: the window
templates (Prefabs/Window/EventRewardWindow.prefab, EventDailySignWindow.prefab,
EventThirtySignWindow.prefab, EventDailyTaskWindow.prefab) and the three page atlases
(Texture/EventDailySign/, Texture/EventThirtySign/, Texture/EventDailyTask/: one flat colour per
sprite, so screenshots tell the sprites apart by their pixels). Run by hand from the repository
root; the output is committed."""
import json
import os

from template_json import STRETCH, img, node, png, rt, text, window_root  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
BROWN = (0.35, 0.2, 0.05, 1)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def button(name, size, pos, color, label_name, label, extra=None):
    comps = [rt(size=size, pos=pos), img(color), {"type": "Button"}]
    return node(name, comps + (extra or []), [node(label_name, [STRETCH, text(label, 34, WHITE)])])


def horizontal_list(name, size, pos, item):
    return node(name, [rt(size=size, pos=pos), {"type": "RectMask2D"},
                       {"type": "ScrollRect", "horizontal": True, "vertical": False, "movementType": "Clamped"},
                       {"type": "LoopListView2", "arrangeType": "LeftToRight"}], [
        node("Content", [rt((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)), {"type": "ScrollRectContent"}], [item]),
    ])


def reward_window():
    # One reward: a plate, the icon's root and the count below it.
    item = node("Item", [rt((0, 0.5), (0, 0.5), (180, 170), (0, 0), (0, 0.5)), {"type": "LoopListViewItem2"},
                         {"type": "EventRewardWindowItem", "root": "root", "num": "num"}], [
        node("plate", [rt(size=(160, 160)), img((0.98, 0.86, 0.55, 1), ray=False)]),
        node("root", [rt(size=(100, 100), pos=(0, 18))]),
        node("num", [rt(size=(170, 44), pos=(0, -56)), text("", 30, BROWN)]),
    ])
    panel = node("Panel", [rt(size=(1200, 780)), img((0.95, 0.92, 0.85, 1))], [
        node("huodeTrans", [rt(size=(700, 90), pos=(0, 330)), img((0.85, 0.45, 0.1, 1), ray=False)],
             [node("huodeText", [STRETCH, text("Rewards", 44, WHITE)])]),
        horizontal_list("topLoopList", (1000, 170), (0, 170), item),
        horizontal_list("buttomLoopList", (1000, 170), (0, -50), item),
        node("ExplainText", [rt(size=(1000, 60), pos=(0, -180)), text("", 30, BROWN)]),
        button("oKBtn", (280, 96), (-170, -300), (0.25, 0.65, 0.3, 1), "okText", "OK"),
        button("goBtn", (280, 96), (170, -300), (0.2, 0.45, 0.85, 1), "goText", "Go"),
    ])
    p = "UIContent/Panel/"
    return window_root("EventRewardWindow", 320, {
        "type": "EventRewardWindowDataComponent", "huodeTrans": p + "huodeTrans",
        "topLoopListLoopListView2": p + "topLoopList", "buttomLoopListLoopListView2": p + "buttomLoopList",
        "ExplainText": p + "ExplainText", "oKBtnButton": p + "oKBtn", "okText": p + "oKBtn/okText",
        "goBtnButton": p + "goBtn", "goText": p + "goBtn/goText"}, panel)


# The sprites of each page atlas and their colours (RGB); the tests find the looks by them.
DAILY_SIGN = {"bg_qiriqiandao_putong": (200, 170, 120), "bg_qiriqiandao_kelingqu": (255, 140, 30),
              "bg_qiriqiandao_Day7": (150, 110, 200), "bg_qiriqiandao_Day7_kelingqu": (255, 80, 160)}
THIRTY_SIGN = {"bg_30riqiandao_kelingqu": (255, 140, 30), "bg_30riqiandao_buqian": (70, 160, 230),
               "bg_30riqiandao_bukelingqu": (190, 180, 160)}
DAILY_TASK = {"bg_meirirenwu_kelingqu": (255, 190, 40), "bg_meirirenwu_bukelingqu": (150, 150, 160)}
SIGNED_MARK = (0.16, 0.7, 0.31, 1)
GLOW = (1, 0.95, 0.3, 0.55)


def atlas(folder, name, sprites):
    path = HALL + "Texture/" + folder + "/"
    os.makedirs(path, exist_ok=True)
    with open(path + name + ".spriteatlas", "w") as f:
        json.dump({"packables": ["Assets/GameData/GameHall/Texture/" + folder + "/"], "padding": 2}, f, indent=1)
        f.write("\n")
    for sprite, (r, g, b) in sprites.items():
        png(path + sprite + ".png", 64, 64, lambda x, y, c=(r, g, b): c + (255,))


def sign_slot(day, size, pos):
    """A day slot: the plate (the click target), the glow, the day, the amount (day 7: a second one
    below it), the signed mark."""
    number = [rt(size=(size[0] - 20, 44), pos=(0, -20)), text("", 32, WHITE)]
    second = [node("TextNumber", [rt(size=(size[0] - 20, 44), pos=(0, -46)), text("", 32, WHITE)])] if day == 7 else None
    w, h = size
    return node("Day%d" % day, [rt(size=size, pos=pos),
                                {"type": "SignInItem", "imageBg": "bg", "textDay": "textDay", "textNumber": "textNumber",
                                 "alreadySignIn": "alreadySignIn", "signEffect": "signEffect"}], [
        node("signEffect", [rt(size=(w + 24, h + 24)), img(GLOW, ray=False)], active=False),
        node("bg", [STRETCH, img(WHITE, sprite="Assets/GameData/GameHall/Texture/EventDailySign/bg_qiriqiandao_putong.png")]),
        node("textDay", [rt(size=(w - 20, 44), pos=(0, h / 2 - 30)), text("", 30, (0.67, 0.4, 0.16, 1))]),
        node("textNumber", number, second),
        node("alreadySignIn", [rt(size=(80, 80), pos=(w / 2 - 44, -h / 2 + 44)), img(SIGNED_MARK, ray=False)],
             active=False),
    ])


def daily_sign_window():
    slots = [sign_slot(d, (230, 250), (-375 + (d - 1) * 250, 150)) for d in range(1, 5)]
    slots += [sign_slot(d, (230, 250), (-375 + (d - 5) * 250, -130)) for d in range(5, 7)]
    slots.append(sign_slot(7, (480, 250), (250, -130)))
    panel = node("Panel", [rt(size=(1100, 820), pos=(200, -20)), img((0.99, 0.95, 0.86, 1))], [
        node("SignInParTrans", [rt(size=(1040, 560), pos=(0, 40))], slots),
        button("LanjutButtonPro", (360, 100), (0, -340), (0.25, 0.65, 0.3, 1), "LanjutText", "Continue"),
        node("SignReceivedObj", [rt(size=(360, 100), pos=(0, -340)), img((0.55, 0.55, 0.55, 1), ray=False)],
             [node("ReceivedText", [STRETCH, text("Received", 34, WHITE)])], active=False),
    ])
    p = "UIContent/Panel/"
    return window_root("EventDailySignWindow", 110, {
        "type": "EventDailySignWindowDataComponent", "SignInParTrans": p + "SignInParTrans",
        "LanjutButtonPro": p + "LanjutButtonPro", "SignReceivedObj": p + "SignReceivedObj"}, panel)


BAR_FILL = (0.2, 0.75, 0.35, 1)
TASK_FILL = (0.95, 0.55, 0.1, 1)


def reward_cell(name, pos):
    """A reward cell of a task row: the item icon and its count."""
    return node(name, [rt(size=(90, 90), pos=pos), {"type": "EventRewardItemBase", "image_reward": "icon",
                                                    "text_number": "count"}], [
        node("icon", [rt(size=(64, 64), pos=(0, 10)), img(WHITE, ray=False)]),
        node("count", [rt(size=(90, 30), pos=(0, -32)), text("", 24, BROWN)]),
    ])


def task_row():
    track = node("track", [rt((0, 0.5), (0, 0.5), (454, 22), (20, -30), (0, 0.5)), img((0.85, 0.8, 0.7, 1), ray=False)], [
        node("fill", [rt((0, 0.5), (0, 0.5), (0, 22), (0, 0), (0, 0.5)), img(TASK_FILL, ray=False)]),
    ])
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                               {"type": "DailyTaskItem", "text_describe": "describe", "text_progress": "progress",
                                "image_progress": "track/fill", "mask": "mask", "collectBtn": "collectBtn",
                                "goBtn": "goBtn", "refreshBtn": "refreshBtn", "rewardItemList": "rewards"}], [
        node("plate", [rt((0, 0), (1, 1), (-10, -10)), img((1, 0.98, 0.92, 1), ray=False)]),
        node("describe", [rt((0, 0.5), (0, 0.5), (480, 40), (20, 25), (0, 0.5)), text("", 28, BROWN, align="MiddleLeft")]),
        track,
        node("progress", [rt((0, 0.5), (0, 0.5), (100, 30), (476, -30), (0, 0.5)), text("", 24, BROWN)]),
        node("rewards", [rt(size=(270, 100), pos=(200, 0))],
             [reward_cell("cell%d" % i, (-90 + 90 * i, 0)) for i in range(3)]),
        button("goBtn", (120, 70), (375, 0), (0.2, 0.45, 0.85, 1), "goText", "Go"),
        button("collectBtn", (120, 70), (375, 0), (0.25, 0.65, 0.3, 1), "collectText", "Get"),
        button("refreshBtn", (60, 70), (475, 0), (0.55, 0.35, 0.8, 1), "refreshText", "R"),
        node("mask", [rt((0, 0), (1, 1), (-10, -10)), img((0.3, 0.3, 0.3, 0.55), ray=False)], active=False),
    ])


def milestone(i, x):
    return node("Milestone%d" % i, [rt((0, 0.5), (0, 0.5), (120, 130), (x, 0)),
                                    {"type": "DailyTaskExpRewardItem", "image_reward": "icon", "text_number": "count",
                                     "collectRewardBtn": "collect", "text_exp": "points", "imageProcess": "reached",
                                     "image_rewardBg": "bg", "expEffect": "effect", "mask": "mask"}], [
        node("effect", [rt(size=(140, 150)), img(GLOW, ray=False)], active=False),
        node("bg", [STRETCH, img(WHITE, ray=False,
                                 sprite="Assets/GameData/GameHall/Texture/EventDailyTask/bg_meirirenwu_bukelingqu.png")]),
        node("icon", [rt(size=(64, 64), pos=(0, 20)), img(WHITE, ray=False)]),
        node("count", [rt(size=(110, 28), pos=(0, -22)), text("", 22, BROWN)]),
        node("points", [rt(size=(110, 28), pos=(0, -80)), text("", 24, BROWN)]),
        node("reached", [rt(size=(30, 30), pos=(0, -110)), img(BAR_FILL, ray=False)], active=False),
        node("collect", [STRETCH, img((1, 1, 1, 0)), {"type": "Button"}], active=False),
        node("mask", [STRETCH, img((0.2, 0.2, 0.2, 0.6), ray=False)], active=False),
    ])


def daily_task_window():
    bar_left = -520
    bar = node("Bar", [rt(size=(1040, 200), pos=(0, 280))], [
        node("TextProcess", [rt((0, 0.5), (0, 0.5), (120, 40), (0, 60), (0, 0.5)), text("", 32, BROWN)]),
        node("ExpTrack", [rt((0, 0.5), (0, 0.5), (1032, 26), (0, 20), (0, 0.5)), img((0.8, 0.75, 0.65, 1), ray=False)], [
            node("ExpImageProcess", [rt((0, 0.5), (0, 0.5), (0, 26), (0, 0), (0, 0.5)), img(BAR_FILL, ray=False)]),
        ]),
        node("ActivityRewardList", [rt((0, 0.5), (0, 0.5), (1032, 130), (0, -60), (0, 0.5))],
             [milestone(i + 1, x - 60) for i, x in enumerate((252, 512, 772, 1032))]),
    ])
    lst = node("ScrollViewRoot", [rt(size=(1040, 420), pos=(0, -60)), {"type": "RectMask2D"},
                                  {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"},
                                  {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [task_row()]),
    ])
    help_panel = node("HelpContent", [rt(size=(900, 600)), img((0.15, 0.12, 0.1, 0.95))], [
        node("Content", [rt(size=(820, 480), pos=(0, 20)), {"type": "VerticalLayoutGroup", "spacing": 12,
                                                             "childControlWidth": True, "childControlHeight": False}], [
            node("ExpDescribe", [rt(size=(820, 140)), text("", 26, WHITE, align="UpperLeft")]),
            node("RefreshTip", [rt(size=(820, 140)), text("", 26, WHITE, align="UpperLeft")]),
            node("ReplaceTip", [rt(size=(820, 140)), text("", 26, WHITE, align="UpperLeft")]),
        ]),
        button("CloseHelpBtn", (90, 90), (400, 250), (0.8, 0.25, 0.25, 1), "CloseText", "X"),
    ], active=False)
    panel = node("Panel", [rt(size=(1100, 820), pos=(200, -20)), img((0.99, 0.95, 0.86, 1))], [
        bar, lst,
        node("TextTaskTip", [rt(size=(200, 50), pos=(-420, -330)), text("", 30, BROWN)]),
        node("UnCollect", [rt(size=(300, 90), pos=(0, -330)), img((0.6, 0.6, 0.6, 1), ray=False)],
             [node("UnCollectText", [STRETCH, text("Nothing to collect", 26, WHITE)])]),
        button("ButtonProCollect", (300, 90), (0, -330), (0.25, 0.65, 0.3, 1), "CollectAllText", "Collect all"),
        button("HelpBtn", (80, 80), (480, -330), (0.4, 0.4, 0.7, 1), "HelpText", "?"),
        help_panel,
    ])
    p = "UIContent/Panel/"
    return window_root("EventDailyTaskWindow", 110, {
        "type": "EventDailyTaskWindowDataComponent", "ScrollViewRootLoopListView2": p + "ScrollViewRoot",
        "TextProcessTextPro": p + "Bar/TextProcess", "ExpImageProcessRectTrans": p + "Bar/ExpTrack/ExpImageProcess",
        "ActivityRewardListParTrans": p + "Bar/ActivityRewardList", "TextTaskTipText": p + "TextTaskTip",
        "UnCollectObj": p + "UnCollect", "ButtonProCollectButtonPro": p + "ButtonProCollect", "HelpBtnButton": p + "HelpBtn",
        "CloseHelpBtnButton": p + "HelpContent/CloseHelpBtn", "HelpContentObj": p + "HelpContent",
        "ExpDescribeTextPro": p + "HelpContent/Content/ExpDescribe", "RefreshTipTextPro": p + "HelpContent/Content/RefreshTip",
        "ReplaceTipTextPro": p + "HelpContent/Content/ReplaceTip", "ContentRectTrans": p + "HelpContent/Content"}, panel)


def thirty_day(i):
    return node("Day%d" % i, [rt((0, 0.5), (0, 0.5), (150, 140), (85 + 165 * i, 0)),
                              {"type": "EventThirtyItem", "bg": "bg", "dayText": "dayText", "root": "root",
                               "number": "number", "mask": "mask", "complete": "complete", "effect": "effect"}], [
        node("effect", [rt(size=(170, 160)), img(GLOW, ray=False)], active=False),
        node("bg", [STRETCH, img(WHITE, sprite="Assets/GameData/GameHall/Texture/EventThirtySign/bg_30riqiandao_bukelingqu.png")]),
        node("dayText", [rt(size=(140, 34), pos=(0, 50)), text("", 24, (0.67, 0.4, 0.16, 1))]),
        node("root", [rt(size=(100, 100), pos=(0, 0))]),
        node("number", [rt(size=(140, 30), pos=(0, -52)), text("", 22, BROWN)]),
        node("mask", [STRETCH, img((0.2, 0.2, 0.2, 0.5), ray=False)], active=False),
        node("complete", [rt(size=(60, 60), pos=(40, -30)), img(SIGNED_MARK, ray=False)], active=False),
    ])


def thirty_sign_window():
    row = node("ItemPrefab", [rt((0, 1), (1, 1), (0, 150), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                              {"type": "EventThirtyRoot"}], [thirty_day(i) for i in range(6)])
    lst = node("ScrollViewRoot", [rt(size=(1000, 600), pos=(-20, 20)), {"type": "RectMask2D"},
                                  {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"},
                                  {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row]),
    ])
    intro = node("GoodsIntroButton", [rt(size=(360, 90)), img((0.1, 0.1, 0.1, 0.9)), {"type": "Button"},
                                      {"type": "SetVisibleTime", "time": 2.0}],
                 [node("GoodsIntroText", [STRETCH, text("", 24, WHITE)])], active=False)
    panel = node("Panel", [rt(size=(1100, 820), pos=(200, -20)), img((0.99, 0.95, 0.86, 1))], [
        lst,
        node("TipsText", [rt(size=(500, 50), pos=(-250, -330)), text("", 28, BROWN)]),
        node("Reward31Root", [rt(size=(260, 60), pos=(200, -330)), {"type": "HorizontalLayoutGroup", "spacing": 8,
                                                                     "childControlWidth": False, "childControlHeight": False}], [
            node("Reward31Label", [rt(size=(120, 50)), text("Day 31", 26, BROWN)]),
            node("Reward31Count", [rt(size=(120, 50)), text("", 28, BROWN)]),
        ]),
        button("JumpTo31Button", (120, 70), (440, -330), (0.2, 0.45, 0.85, 1), "JumpText", "31"),
        intro,
    ])
    p = "UIContent/Panel/"
    return window_root("EventThirtySignWindow", 110, {
        "type": "EventThirtySignWindowDataComponent", "ScrollViewRootLoopListView2": p + "ScrollViewRoot",
        "GoodsIntroButton": p + "GoodsIntroButton", "GoodsIntroText": p + "GoodsIntroButton/GoodsIntroText",
        "TipsText": p + "TipsText", "Reward31RootTrans": p + "Reward31Root", "Reward31CountText": p + "Reward31Root/Reward31Count",
        "JumpTo31Button": p + "JumpTo31Button"}, panel)


def main():
    atlas("EventDailySign", "EventDailySign", DAILY_SIGN)
    atlas("EventThirtySign", "EventThirtySign", THIRTY_SIGN)
    atlas("EventDailyTask", "EventDailyTask", DAILY_TASK)
    write(HALL + "Prefabs/Window/EventRewardWindow.prefab", reward_window())
    write(HALL + "Prefabs/Window/EventDailySignWindow.prefab", daily_sign_window())
    write(HALL + "Prefabs/Window/EventDailyTaskWindow.prefab", daily_task_window())
    write(HALL + "Prefabs/Window/EventThirtySignWindow.prefab", thirty_sign_window())


if __name__ == "__main__":
    main()

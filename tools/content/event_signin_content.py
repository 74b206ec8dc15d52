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
SIGNED_MARK = (40, 180, 80, 1)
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


def main():
    atlas("EventDailySign", "EventDailySign", DAILY_SIGN)
    atlas("EventThirtySign", "EventThirtySign", THIRTY_SIGN)
    atlas("EventDailyTask", "EventDailyTask", DAILY_TASK)
    write(HALL + "Prefabs/Window/EventRewardWindow.prefab", reward_window())
    write(HALL + "Prefabs/Window/EventDailySignWindow.prefab", daily_sign_window())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the content of the seven-day task, seven-reward and level-reward pages and the
game-task page of the activity root: their window templates (Prefabs/Window/EventSevenDayWindow,
EventSevenRewardWindow, EventLevelRewardWindow, EventGameTaskWindow), the day atlas
(Texture/EventSevenDay/: aCollect, aNormal, bCollect, bNormal, each a colour of its own) and the
game-task pictures (Texture/BG/RPeng.jpg, RPind.jpg: PNG data, which the decoder reads by its header). The pages sit right of the root's tab column, above
the root (order 101) and under its close button; their own mask is clear.
Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import STRETCH, node, png, rt, text, window_root  # noqa: E402
from template_json import img as plain_img  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
DARK = (0.2, 0.15, 0.3, 1)

# Sprite colours (RGB); the tests find the states by them.
SPRITES = {"aCollect": (250, 200, 90), "aNormal": (200, 190, 240), "bCollect": (255, 240, 200),
           "bNormal": (235, 230, 250)}
PICTURES = {"RPeng": (40, 150, 230), "RPind": (230, 60, 90)}


def img(color, ray=True, kind=None):
    c = plain_img(color, ray)
    if kind:
        c["imageType"] = kind
    return c


def button(name, size, pos, color, children=None, active=True):
    return node(name, [rt(size=size, pos=pos), img(color), {"type": "Button"}], children, active=active)


def page(name, data_component, children):
    panel = node("Panel", [rt((0, 0), (1, 1), (-460, -60), (220, -10)), img((0.16, 0.12, 0.28, 1))], children)
    w = window_root(name, 101, data_component, panel)
    # The root's mask dims the hall; the page's own stays clear.
    w["children"][0]["components"][1]["color"] = [0, 0, 0, 0]
    return w


def reward_side(side, x):
    """One reward button with its icon root, count and intro bubble (a button with "Image")."""
    cap = side.capitalize()
    return button(side + "Btn", (130, 130), (x, 5), (0.95, 0.93, 1, 1), [
        node(side + "Root", [rt(size=(100, 100))]),
        node(side + "Num", [rt((0.5, 0), (0.5, 0), (160, 40), (0, -10)), text("", 26, DARK)]),
        node(side + "Goods", [rt(size=(360, 110), pos=(0, 140)), img((0.1, 0.1, 0.15, 0.92)), {"type": "Button"}], [
            node("Image", [rt(size=(30, 30), pos=(0, -68)), img((0.1, 0.1, 0.15, 0.92), ray=False)]),
            node(side + "GoodIntro", [rt((0, 0), (1, 1), (-20, -10)), text("", 26, WHITE)]),
        ], active=False),
    ])


def seven_reward_item():
    children = [
        node("itemBg", [STRETCH, img(WHITE, ray=False)]),
        node("dayText", [rt((0, 0.5), (0, 0.5), (200, 60), (110, 0)), text("", 32, DARK)]),
        node("describeBg", [rt(size=(520, 120), pos=(-230, 0)), img(WHITE, ray=False)], [
            node("describeText", [rt(size=(500, 50), pos=(-1.39, 18.53)), text("", 28, DARK)]),
            node("completeText", [rt(size=(300, 40), pos=(0, -30)), text("", 26, DARK)]),
        ]),
        reward_side("left", 130),
        reward_side("right", 290),
        node("mask", [STRETCH, img((0.05, 0.03, 0.1, 0.55), ray=False)], active=False),
        node("completeImage", [rt((1, 0.5), (1, 0.5), (90, 90), (-140, 0)), img((0.3, 0.8, 0.4, 1), ray=False)],
             active=False),
        node("lockIcon", [rt((1, 0.5), (1, 0.5), (60, 70), (-140, 0)), img((0.55, 0.55, 0.6, 1), ray=False)],
             active=False),
        node("completeEffect", [rt((1, 0.5), (1, 0.5), (240, 120), (-140, 0)), img((1, 0.9, 0.4, 0.35), ray=False)],
             active=False),
        node("collectBtn", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.25, 0.7, 0.3, 1)), {"type": "Button"}],
             [node("collectText", [STRETCH, text("Collect", 30, WHITE)])], active=False),
        node("goBtn", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.3, 0.45, 0.85, 1)), {"type": "Button"}],
             [node("goText", [STRETCH, text("Go", 30, WHITE)])], active=False),
        node("lockBtn", [rt((1, 0.5), (1, 0.5), (220, 130), (-140, 0)), img((1, 1, 1, 0)), {"type": "Button"}],
             active=False),
    ]
    fields = {f: f for f in ["itemBg", "dayText", "describeBg", "mask", "completeImage", "lockIcon", "completeEffect",
                             "collectBtn", "goBtn", "lockBtn"]}
    fields.update({"describeText": "describeBg/describeText", "completeText": "describeBg/completeText"})
    for side in ("left", "right"):
        fields.update({side + "Btn": side + "Btn", side + "Root": side + "Btn/" + side + "Root",
                       side + "Num": side + "Btn/" + side + "Num", side + "Goods": side + "Btn/" + side + "Goods",
                       side + "GoodIntro": side + "Btn/" + side + "Goods/" + side + "GoodIntro"})
    item = dict({"type": "EventSevenRewardItem"}, **fields)
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 150), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"}, item],
                children)


def seven_reward_window():
    # A clear picture over the list's area: a drag anywhere on it, between the rows' pictures too.
    lst = node("SevenRewardLoopListView2", [rt((0, 0), (1, 1), (-40, -140), (0, -50)), img((0, 0, 0, 0)),
                                            {"type": "RectMask2D"},
                                            {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                             "movementType": "Clamped"},
                                            {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}],
             [seven_reward_item()]),
    ])
    children = [
        node("TextTimeTextPro", [rt((0.5, 1), (0.5, 1), (900, 60), (0, -45)), text("", 32, (1, 0.92, 0.5, 1))]),
        lst,
    ]
    p = "UIContent/Panel/"
    return page("EventSevenRewardWindow", {"type": "EventSevenRewardWindowDataComponent",
                                           "TextTimeTextPro": p + "TextTimeTextPro",
                                           "SevenRewardLoopListView2": p + "SevenRewardLoopListView2"}, children)


def reward_cell(name, x):
    """A small reward cell of the task and level rows: the item's icon and its count."""
    return node(name, [rt(size=(110, 110), pos=(x, 0)), img((0.95, 0.93, 1, 1), ray=False),
                       {"type": "EventRewardItemBase", "image_reward": "image_reward", "text_number": "text_number"}], [
        node("image_reward", [rt(size=(80, 80), pos=(0, 10)), img(WHITE, ray=False)]),
        node("text_number", [rt((0.5, 0), (0.5, 0), (120, 36), (0, 14)), text("", 24, DARK)]),
    ])


def task_row(name, y):
    fields = {"type": "SevenDayTaskItem", "text_describe": "text_describe", "text_progress": "text_progress",
              "image_progress": "progressBg/image_progress", "mask": "mask", "collectBtn": "collectBtn",
              "goBtn": "goBtn", "rewardItemList": "rewardItemList"}
    return node(name, [rt((0, 1), (1, 1), (-40, 220), (0, y), (0.5, 1)), img((0.93, 0.9, 1, 1), ray=False), fields], [
        node("text_describe", [rt((0, 1), (0, 1), (700, 60), (380, -50)), text("", 30, DARK, "MiddleLeft")]),
        node("progressBg", [rt((0, 0), (0, 0), (460, 30), (260, 60)), img((0.7, 0.68, 0.8, 1), ray=False)], [
            node("image_progress", [STRETCH, img((0.35, 0.75, 0.35, 1), ray=False, kind="Filled")]),
        ]),
        node("text_progress", [rt((0, 0), (0, 0), (140, 40), (570, 60)), text("", 26, DARK)]),
        node("rewardItemList", [rt((1, 0.5), (1, 0.5), (360, 120), (-480, 0))],
             [reward_cell("reward%d" % i, -120 + 120 * i) for i in range(3)]),
        node("goBtn", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.3, 0.45, 0.85, 1)), {"type": "Button"}],
             [node("goText", [STRETCH, text("Go", 30, WHITE)])], active=False),
        node("collectBtn", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.25, 0.7, 0.3, 1)),
                            {"type": "Button"}], [node("collectText", [STRETCH, text("Collect", 30, WHITE)])],
             active=False),
        node("mask", [STRETCH, img((0.05, 0.03, 0.1, 0.55), ray=False)], active=False),
    ])


def day_toggle(i):
    return node("Day%d" % (i + 1), [rt(size=(190, 110)), img(WHITE), {"type": "Toggle", "grouped": True}], [
        node("Name", [STRETCH, text("", 30, DARK)]),
        node("On", [STRETCH, img((1, 0.8, 0.3, 1), ray=False), {"type": "ToggleGraphic"}],
             [node("Name", [STRETCH, text("", 32, WHITE)])], active=False),
        node("Mask", [STRETCH, img((0.3, 0.3, 0.35, 1)), {"type": "Button"}],
             [node("Name", [STRETCH, text("", 30, (0.8, 0.8, 0.85, 1))])], active=False),
    ])


def seven_day_window():
    toggles = node("TogParTrans", [rt((0.5, 1), (0.5, 1), (1400, 110), (0, -160)),
                                   {"type": "ToggleGroup", "allowSwitchOff": False},
                                   {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                    "childControlWidth": False, "childControlHeight": False,
                                    "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [day_toggle(i) for i in range(7)])
    tasks = node("TaskParTrans", [rt((0, 0), (1, 1), (-60, -300), (0, -130))],
                 [task_row("Task1", 0), task_row("Task2", -240)])
    tip = node("HelpTipObj", [STRETCH], [
        node("CloseTipButton", [STRETCH, img((0, 0, 0, 0.3)), {"type": "Button"}]),
        node("Image", [rt(size=(300, 620), pos=(0, 0)), img((0.1, 0.08, 0.16, 0.95), ray=False)]),
        node("TextProTip", [rt(size=(560, 240)), text("Finish each day's tasks for rewards.", 30, WHITE)]),
    ], active=False)
    children = [
        node("TextTimeTextPro", [rt((0.5, 1), (0.5, 1), (900, 60), (0, -50)), text("", 32, WHITE)]),
        node("Btn_HelpButton", [rt((1, 1), (1, 1), (80, 80), (-190, -50)), img((0.3, 0.3, 0.8, 1)), {"type": "Button"}],
             [node("HelpText", [STRETCH, text("?", 44, WHITE)])]),
        toggles, tasks, tip,
    ]
    p = "UIContent/Panel/"
    return page("EventSevenDayWindow", {"type": "EventSevenDayWindowDataComponent", "TogParTrans": p + "TogParTrans",
                                        "TaskParTrans": p + "TaskParTrans", "TextTimeTextPro": p + "TextTimeTextPro",
                                        "HelpTipObj": p + "HelpTipObj", "Btn_HelpButton": p + "Btn_HelpButton",
                                        "CloseTipButton": p + "HelpTipObj/CloseTipButton"}, children)


def level_row():
    fields = {"type": "EventLevelRewardItem", "text_describe": "text_describe", "text_level": "levelBg/text_level",
              "mask": "mask", "collectBtn": "collectBtn", "unCollect": "unCollect", "rewardItemList": "rewardItemList"}
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 160), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                               img((0.93, 0.9, 1, 1), ray=False), fields], [
        node("levelBg", [rt((0, 0.5), (0, 0.5), (120, 120), (80, 0)), img((0.45, 0.3, 0.7, 1), ray=False)],
             [node("text_level", [STRETCH, text("", 44, WHITE)])]),
        node("text_describe", [rt((0, 0.5), (0, 0.5), (500, 60), (420, 0)), text("", 30, DARK, "MiddleLeft")]),
        node("rewardItemList", [rt((1, 0.5), (1, 0.5), (360, 120), (-480, 0))],
             [reward_cell("reward%d" % i, -120 + 120 * i) for i in range(3)]),
        node("collectBtn", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.25, 0.7, 0.3, 1)),
                            {"type": "Button"}], [node("collectText", [STRETCH, text("Collect", 30, WHITE)])],
             active=False),
        node("unCollect", [rt((1, 0.5), (1, 0.5), (200, 90), (-140, 0)), img((0.55, 0.55, 0.6, 1), ray=False)],
             [node("unCollectText", [STRETCH, text("Not yet", 30, WHITE)])], active=False),
        node("mask", [STRETCH, img((0.05, 0.03, 0.1, 0.55), ray=False)], active=False),
    ])


def level_reward_window():
    lst = node("ScrollViewRootLoopListView2", [rt((0, 0), (1, 1), (-40, -60)), img((0, 0, 0, 0)), {"type": "RectMask2D"},
                                               {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                                "movementType": "Clamped"},
                                               {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [level_row()]),
    ])
    return page("EventLevelRewardWindow", {"type": "EventLevelRewardWindowDataComponent",
                                           "ScrollViewRootLoopListView2": "UIContent/Panel/ScrollViewRootLoopListView2"},
                [lst])


def game_task_window():
    children = [
        node("goButtonPro", [rt((0, 0), (1, 1), (-80, -80)), {"type": "RawImage", "color": [1, 1, 1, 1]},
                             {"type": "Button"}]),
    ]
    return page("EventGameTaskWindow", {"type": "EventGameTaskWindowDataComponent",
                                        "goButtonPro": "UIContent/Panel/goButtonPro"}, children)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def main():
    atlas = HALL + "Texture/EventSevenDay/"
    os.makedirs(atlas, exist_ok=True)
    with open(atlas + "EventSevenDay.spriteatlas", "w") as f:
        json.dump({"packables": ["Assets/GameData/GameHall/Texture/EventSevenDay/"], "padding": 2}, f, indent=1)
        f.write("\n")
    for name, c in SPRITES.items():
        png(atlas + name + ".png", 64, 32, lambda x, y, c=c: c + (255,))
    # Textures load under ".jpg"; the decoder reads the picture by its header, so PNG data serves.
    for name, c in PICTURES.items():
        png(HALL + "Texture/BG/" + name + ".jpg", 96, 54, lambda x, y, c=c: c + (255,))
    write(HALL + "Prefabs/Window/EventSevenRewardWindow.prefab", seven_reward_window())
    write(HALL + "Prefabs/Window/EventGameTaskWindow.prefab", game_task_window())
    write(HALL + "Prefabs/Window/EventSevenDayWindow.prefab", seven_day_window())
    write(HALL + "Prefabs/Window/EventLevelRewardWindow.prefab", level_reward_window())


if __name__ == "__main__":
    main()

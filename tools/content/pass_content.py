#!/usr/bin/env python3
"""Writes the season pass's content: the pass window's shell (Prefabs/Window/PassWindow.prefab), the rules window (Prefabs/Window/PassRuleWindow.prefab),
the hall's default season skin (Prefabs/DefaultSkin/20000/20000.prefab) with every element the
window binds, and a themed skin 20003 shipped with the pass module
(HotAsset/PassModule/20003/20003.prefab). Each skin part has a colour of its own so the tests
find it by pixels. Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import node  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
PASS = "content/Assets/GameData/HotAsset/PassModule/"
WHITE = (1, 1, 1, 1)


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


STRETCH = rt((0, 0), (1, 1))


def img(color, ray=True, kind=None):
    c = {"type": "Image", "color": list(color)}
    if kind:
        c["imageType"] = kind
    if not ray:
        c["raycastTarget"] = False
    return c


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "TextPro", "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}


def button(name, size, pos, color, children=None, amin=(0.5, 0.5), amax=(0.5, 0.5), active=True):
    return node(name, [rt(amin, amax, size, pos), img(color), {"type": "Button"}], children, active)


def label(name, value, size=36):
    return node(name, [STRETCH, text(value, size)])


def ps(name, size=(10, 10), pos=(0, 0)):
    """A particle system of an effect (played by the row, never on its own)."""
    return node(name, [rt(size=size, pos=pos), {"type": "ParticleSystem", "loop": True, "playOnAwake": False,
                                                 "duration": 2.0}])


def half(prefix, y, color):
    """One half of a level row: its button with the icon, the animated root, the head cover, the
    amount, the received cover and the loading mark."""
    return button(prefix + "Btn", (160, 200), (0, y), color, [
        node(prefix + "HeadCover", [rt(size=(10, 10)), img((1, 0.9, 0.4, 1), ray=False)], active=False),
        node(prefix + "Icon", [rt(size=(10, 10), pos=(0, 15)), img(WHITE, ray=False)], active=False),
        node(prefix + "Root", [rt(size=(10, 10), pos=(0, 15))], active=False),
        node(prefix + "Num", [rt((0, 0), (1, 0), (0, 40), (0, 22)), text("", 26)]),
        node(prefix + "Cover", [STRETCH, img((0, 0, 0, 0.55), ray=False)], active=False),
        node(prefix + "Loading", [rt(size=(60, 60), pos=(0, 15)), img((0.6, 0.6, 0.6, 1), ray=False)], active=False),
    ])


LEVEL_FIELDS = ["FreeBtn", "FreeIcon", "FreeRoot", "FreeHeadCover", "FreeNum", "FreeCover", "FreeLoading", "LevelNum",
                "PayBtn", "PayIcon", "PayRoot", "PayHeadCover", "PayNum", "PayCover", "PayLoading", "UnLevelBg",
                "LockLine", "LockIcon", "FreeEffect", "FreeEdge", "PayEffect", "PayStar", "PaySweep", "PayEdge",
                "LockEffect", "DinGuang"]


def level_paths():
    under = {"FreeIcon": "FreeBtn/", "FreeRoot": "FreeBtn/", "FreeHeadCover": "FreeBtn/", "FreeNum": "FreeBtn/",
             "FreeCover": "FreeBtn/", "FreeLoading": "FreeBtn/", "PayIcon": "PayBtn/", "PayRoot": "PayBtn/",
             "PayHeadCover": "PayBtn/", "PayNum": "PayBtn/", "PayCover": "PayBtn/", "PayLoading": "PayBtn/",
             "FreeEdge": "FreeEffect/", "PayStar": "PayEffect/", "PaySweep": "PayEffect/", "PayEdge": "PayEffect/"}
    return {f: under.get(f, "") + f for f in LEVEL_FIELDS}


def list_item(name, size, comps, children):
    return node(name, [rt((0, 1), (0, 1), size, (0, 0), (0, 1)), {"type": "LoopListViewItem2"}] + comps, children)


def level_rows():
    """The level list's templates: the header before level 1, a level row and the box row."""
    header = list_item("IconItem", (180, 560), [img((0.35, 0.2, 0.5, 1), ray=False)], [
        node("Free", [rt(size=(160, 60), pos=(0, 110)), text("Free", 30)]),
        node("Paid", [rt(size=(160, 60), pos=(0, -150)), text("Paid", 30, (1, 0.85, 0.3, 1))]),
    ])
    item = list_item("Item", (180, 560), [img((0.15, 0.12, 0.25, 1), ray=False), dict({"type": "PassLevelItem"}, **level_paths())], [
        node("DinGuang", [rt(size=(170, 220), pos=(0, -150)), img((1, 0.85, 0.3, 0.35), ray=False)]),
        node("FreeEffect", [rt(size=(176, 216), pos=(0, 110)), img((0.3, 1, 0.4, 1), ray=False)], [ps("FreeEdge")],
             active=False),
        node("PayEffect", [rt(size=(176, 216), pos=(0, -150)), img((1, 0.6, 0.1, 1), ray=False)],
             [ps("PayStar"), ps("PaySweep"), ps("PayEdge")], active=False),
        half("Free", 110, (0.25, 0.45, 0.75, 1)),
        half("Pay", -150, (0.7, 0.45, 0.15, 1)),
        node("LevelNum", [rt(size=(120, 50), pos=(0, -20)), text("", 34)]),
        node("UnLevelBg", [STRETCH, img((0.05, 0.05, 0.05, 0.6), ray=False)], active=False),
        node("LockLine", [rt((0, 0), (0, 1), (8, 0), (0, 0)), img((1, 0.2, 0.6, 1), ray=False)], active=False),
        node("LockIcon", [rt(size=(40, 40), pos=(60, -90)), img((0.5, 0.5, 0.5, 1), ray=False)], active=False),
        node("LockEffect", [rt(size=(60, 60), pos=(60, -90)), {"type": "Animator"}], active=False),
    ])
    box = list_item("Box", (240, 560), [img((0.3, 0.22, 0.05, 1), ray=False),
                                        {"type": "PassBoxItem", "BoxNum": "BoxBtn/BoxNum", "UnLevelBg": "UnLevelBg",
                                         "BoxBtn": "BoxBtn", "BoxEffect": "BoxEffect"}], [
        node("BoxEffect", [rt(size=(230, 230)), img((1, 0.9, 0.2, 1), ray=False)], active=False),
        button("BoxBtn", (200, 200), (0, 0), (0.85, 0.65, 0.1, 1), [
            node("BoxNum", [rt((0, 0), (1, 0), (0, 50), (0, -40)), text("", 32)]),
        ]),
        node("UnLevelBg", [STRETCH, img((0.05, 0.05, 0.05, 0.6), ray=False)], active=False),
    ])
    return [header, item, box]


def task_row(name, conditions):
    """A task row: one or two conditions, each with its text and its bar (coloured and grey), the
    reward icon with its amount, the go and get buttons, the received cover and the cycle times."""
    h = 150 if conditions == 1 else 210
    fields = {"type": "PassTaskItem", "Icon": "Reward/Icon", "Root": "Reward/Root", "HeadCover": "Reward/HeadCover",
              "Loading": "Reward/Loading", "ExpNum": "Reward/ExpNum", "GoBtn": "GoBtn", "GetBtn": "GetBtn",
              "Cover": "Cover", "Times": "Times", "TimeNum": "Times/TimeNum"}
    rows = []
    for j in range(conditions):
        y = h / 2 - 45 - 60 * j
        fields["Cnt%d" % j] = "Cnt%d" % j
        fields["Slider_%d" % j] = "Slider_%d" % j
        fields["text_progress%d" % j] = "Slider_%d/Text" % j
        fields["image_progress%d" % j] = "Slider_%d/Fill" % j
        fields["grey_progress%d" % j] = "Slider_%d/Grey" % j
        rows.append(node("Cnt%d" % j, [rt((0, 0.5), (0, 0.5), (420, 40), (380, y)), text("", 26, align="MiddleLeft")]))
        rows.append(node("Slider_%d" % j, [rt((0, 0.5), (0, 0.5), (300, 24), (760, y)), img((0.2, 0.2, 0.25, 1), ray=False)], [
            node("Fill", [STRETCH, img((0.2, 0.85, 0.35, 1), ray=False, kind="Filled")]),
            node("Grey", [STRETCH, img((0.55, 0.55, 0.55, 1), ray=False, kind="Filled")], active=False),
            node("Text", [STRETCH, text("", 20)]),
        ]))
    reward = node("Reward", [rt((0, 0.5), (0, 0.5), (120, 120), (90, 0)), img((0.25, 0.2, 0.35, 1), ray=False)], [
        node("HeadCover", [rt(size=(10, 10)), img((1, 0.9, 0.4, 1), ray=False)], active=False),
        node("Icon", [rt(size=(10, 10)), img(WHITE, ray=False)], active=False),
        node("Root", [rt(size=(10, 10))], active=False),
        node("Loading", [rt(size=(60, 60)), img((0.6, 0.6, 0.6, 1), ray=False)], active=False),
        node("ExpNum", [rt((0, 0), (1, 0), (0, 30), (0, 10)), text("", 22)]),
    ])
    return list_item(name, (0, h), [img((0.18, 0.16, 0.3, 1), ray=False), fields], [
        reward] + rows + [
        button("GoBtn", (170, 70), (-110, 0), (0.25, 0.55, 0.9, 1), [label("GoText", "Go", 30)], amin=(1, 0.5),
               amax=(1, 0.5), active=False),
        button("GetBtn", (170, 70), (-110, 0), (0.2, 0.75, 0.3, 1), [label("GetText", "Get", 30)], amin=(1, 0.5),
               amax=(1, 0.5), active=False),
        node("Times", [rt((1, 0.5), (1, 0.5), (170, 70), (-110, 0)), img((0.4, 0.3, 0.6, 1), ray=False)],
             [node("TimeNum", [STRETCH, text("", 30)])], active=False),
        node("Cover", [STRETCH, img((0, 0, 0, 0.55), ray=False)], active=False),
    ])


def task_rows():
    weekly = list_item("Weekly", (0, 70), [img((0.1, 0.35, 0.6, 1), ray=False)], [label("Title", "Weekly tasks", 32)])
    cycle = list_item("Cycle", (0, 70), [img((0.45, 0.2, 0.55, 1), ray=False)], [label("Title", "Daily tasks", 32)])
    for r in (weekly, cycle):
        r["components"][0]["anchorMax"] = [1, 1]
    one, two = task_row("OneItem", 1), task_row("TwoItem", 2)
    for r in (one, two):
        r["components"][0]["anchorMax"] = [1, 1]
    return [weekly, cycle, one, two]


def scroll_list(name, rect, color, horizontal, rows, extra=None, viewport_button=False):
    content = node("Content", [rt((0, 1), (0, 1) if horizontal else (1, 1), (0, 0), (0, 0), (0, 1)),
                               {"type": "ScrollRectContent"}], rows)
    vp_comps = [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}]
    if viewport_button:
        vp_comps = [STRETCH, img((0, 0, 0, 0)), {"type": "Button"}, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}]
    viewport = node("[Button]Viewport" if viewport_button else "Viewport", vp_comps, [content])
    return node(name, rect + [img(color),
                              {"type": "ScrollRect", "horizontal": horizontal, "vertical": not horizontal,
                               "inertia": False, "movementType": "Clamped"},
                              {"type": "LoopListView2", "arrangeType": "LeftToRight" if horizontal else "TopToBottom"}],
                (extra or []) + [viewport])


def skin(name, base, accent):
    """A season skin: `base` is the background colour, `accent` the colour of the top bar."""
    tabs = node("Togs", [rt((0, 1), (0, 1), (300, 260), (200, -330))], [
        button("[Button]Reward", (280, 110), (0, 60), (0.85, 0.55, 0.15, 1), [
            node("[GameObject]RewardCheck", [STRETCH, img((1, 0.85, 0.3, 1), ray=False)], active=False),
            label("[TextPro]RwdLabel", "Rewards"),
            node("[GameObject]RewardRed", [rt((1, 1), (1, 1), (34, 34), (-14, -14)), img((0.9, 0.1, 0.1, 1), ray=False)],
                 active=False),
        ]),
        button("[Button]Task", (280, 110), (0, -70), (0.25, 0.55, 0.85, 1), [
            node("[GameObject]TaskCheck", [STRETCH, img((0.4, 0.75, 1, 1), ray=False)], active=False),
            label("[TextPro]TaskLabel", "Tasks"),
            node("[GameObject]TaskRed", [rt((1, 1), (1, 1), (34, 34), (-14, -14)), img((0.9, 0.1, 0.1, 1), ray=False)],
                 active=False),
        ]),
    ])
    top = node("TopCnt", [rt((0, 1), (1, 1), (0, 170), (0, -95))], [
        node("LevelBg", [rt((0, 0.5), (0, 0.5), (900, 140), (820, 0)), img(accent, ray=False)], [
            node("[Image]Slider", [rt((0, 0.5), (0, 0.5), (600, 40), (450, -30)), img((0.2, 0.9, 0.3, 1), ray=False,
                                                                                        kind="Filled")]),
            node("[TextPro]SpeedNum", [rt((0, 0.5), (0, 0.5), (600, 50), (450, 30)), text("", 34)]),
            node("Level", [rt((0, 0.5), (0, 0.5), (130, 130), (75, 0)), img((0.35, 0.2, 0.5, 1), ray=False)], [
                node("[TextPro]LevelNum", [STRETCH, text("", 56)]),
            ]),
        ]),
        node("Upgrade", [rt((1, 0.5), (1, 0.5), (360, 140), (-420, 0))], [
            node("[GameObject]GetPay", [STRETCH, img((0.95, 0.8, 0.2, 1), ray=False)], active=False),
            node("[GameObject]Ticket", [STRETCH, img((0.5, 0.5, 0.55, 1), ray=False)], active=False),
            node("[GameObject]SaoGuang", [rt(size=(40, 140)), img((1, 1, 1, 0.5), ray=False)], active=False),
        ]),
    ])
    rewards = scroll_list("[LoopListView2]Reward", [rt((0, 0), (1, 1), (-420, -420), (160, -60))], (0, 0, 0, 0.25), True,
                          level_rows(),
                          [node("[GameObject]BgEffect", [rt(size=(10, 10)), img((1, 1, 1, 0), ray=False)], active=False)],
                          viewport_button=True)
    task = node("[GameObject]Task", [rt((0, 0), (1, 1), (-420, -260), (160, -60)), img((0.1, 0.1, 0.2, 0.4))], [
        button("[Button]Week", (200, 70), (-150, 330), (0.4, 0.4, 0.6, 1), [
            node("[GameObject]WeekCircle", [rt(size=(20, 20)), img(WHITE, ray=False)]),
            node("[GameObject]WeCheck", [STRETCH, img((0.6, 0.6, 0.9, 1), ray=False)], active=False),
            label("[TextPro]WeekLabel", "Weekly", 28),
            node("[GameObject]WeekRed", [rt((1, 1), (1, 1), (24, 24)), img((0.9, 0.1, 0.1, 1), ray=False)], active=False),
        ]),
        button("[Button]Daily", (200, 70), (150, 330), (0.4, 0.4, 0.6, 1), [
            node("[GameObject]DailyCircle", [rt(size=(20, 20)), img(WHITE, ray=False)]),
            node("[GameObject]DaCheck", [STRETCH, img((0.6, 0.6, 0.9, 1), ray=False)], active=False),
            label("[TextPro]DayLabel", "Daily", 28),
            node("[GameObject]DayRed", [rt((1, 1), (1, 1), (24, 24)), img((0.9, 0.1, 0.1, 1), ray=False)], active=False),
        ]),
        scroll_list("[LoopListView2]Task", [rt((0, 0), (1, 1), (-40, -140), (0, -50))], (0, 0, 0, 0.2), False, task_rows()),
    ], active=False)
    bubble = node("[RectTransform]ItemExplain", [rt(size=(520, 160), pos=(0, 0))], [
        node("[RectTransform]ItemPao", [rt(size=(480, 110)), img((0.1, 0.1, 0.1, 0.9), ray=False)], [
            node("[TextPro]ItemPaoCnt", [STRETCH, text("", 30)]),
        ]),
        node("[Transform]ItemPaoArrow", [rt(size=(30, 30), pos=(0, -70)), img((0.1, 0.1, 0.1, 0.9), ray=False)]),
    ], active=False)
    content = node("UIContent", [STRETCH], [
        button("[Button]Close", (110, 110), (-70, -70), (0.8, 0.2, 0.2, 1), [label("CloseText", "X", 56)],
               amin=(1, 1), amax=(1, 1)),
        node("[RectTransform]TopTime", [rt((0.5, 1), (0.5, 1), (700, 70), (0, -215))], [
            node("[TextPro]Time", [STRETCH, text("", 34)]),
        ]),
        button("[Button]Explain", (90, 90), (-200, -70), (0.3, 0.3, 0.8, 1), [label("ExplainText", "?", 50)],
               amin=(1, 1), amax=(1, 1)),
        # A glow over the rules button: clicks pass through it to the button.
        node("[GameObject]ExplainGlow", [rt((1, 1), (1, 1), (120, 120), (-200, -70)), img((1, 1, 1, 0.15)),
                                         {"type": "PassMouseEvent"}]),
        tabs, top, rewards, task, bubble,
        button("[Button]RightPao", (420, 120), (-300, 260), (1, 1, 0.85, 1),
               [node("[TextPro]RightPaoCnt", [STRETCH, text("Unlock the paid track for more", 28, (0.3, 0.2, 0.1, 1))])],
               amin=(1, 0.5), amax=(1, 0.5), active=False),
        node("[GameObject]Arrow", [rt((1, 0.5), (1, 0.5), (40, 40), (-300, 180)), img((1, 1, 0.85, 1), ray=False)],
             active=False),
        button("[Button]OneKeyBtn", (300, 100), (-200, 80), (0.2, 0.75, 0.3, 1), [label("OneKeyText", "Claim all")],
               amin=(1, 0), amax=(1, 0), active=False),
        button("[Button]OneKeyGrey", (300, 100), (-200, 80), (0.45, 0.45, 0.45, 1), [label("OneKeyGreyText", "Claim all")],
               amin=(1, 0), amax=(1, 0), active=False),
    ])
    return node(name, [STRETCH], [
        button("[Button]BaseMap", (0, 0), (0, 0), base, amin=(0, 0), amax=(1, 1)),
        content,
    ])


def shell(name, order, content, extra=None):
    """A window template: a camera canvas scaled from 1920 x 1080, its mask and "UIContent"."""
    return {
        "name": name,
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
        ] + (extra or []),
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], content),
        ],
    }


def window():
    return shell("PassWindow", 100, None)


def rule_window():
    panel = node("Panel", [rt(size=(1100, 760)), img((0.96, 0.93, 0.86, 1))], [
        node("Title", [rt((0.5, 1), (0.5, 1), (900, 90), (0, -70)), text("Season pass rules", 48, (0.35, 0.2, 0.05, 1))]),
        node("Rules", [rt(size=(980, 520), pos=(0, -40)),
                       text("Earn pass experience with weekly and daily tasks to rise in level.\n"
                            "Every level gives a free reward; the paid track adds another.\n"
                            "After the season ends, level rewards can still be claimed until it closes.",
                            32, (0.2, 0.15, 0.1, 1), "UpperLeft")]),
        button("CloseButton", (100, 100), (-60, -60), (0.8, 0.25, 0.25, 1), [label("CloseText", "X", 50)],
               amin=(1, 1), amax=(1, 1)),
    ])
    return shell("PassRuleWindow", 200, [panel],
                 [{"type": "PassRuleWindowDataComponent", "CloseButton": "UIContent/Panel/CloseButton"}])


def buy_body(name, base):
    """The paid track's body of a season: the big slot and four small ones, close and buy."""
    def slot(slot_name, size, pos):
        return node(slot_name, [rt(size=size, pos=pos), img((0.25, 0.2, 0.35, 1), ray=False),
                                {"type": "PassPayItem", "Icon": "Icon", "Root": "Root", "HeadCover": "HeadCover",
                                 "Loading": "Loading", "ItemName": "ItemName", "AddNum": "AddNum"}], [
            node("HeadCover", [rt(size=(10, 10)), img((1, 0.9, 0.4, 1), ray=False)], active=False),
            node("Icon", [rt(size=(10, 10)), img(WHITE, ray=False)], active=False),
            node("Root", [rt(size=(10, 10))], active=False),
            node("Loading", [rt(size=(60, 60)), img((0.6, 0.6, 0.6, 1), ray=False)], active=False),
            node("ItemName", [rt((0, 0), (1, 0), (0, 40), (0, -24)), text("", 26)]),
            node("AddNum", [rt((1, 1), (1, 1), (120, 80), (-50, -30)), dict(text("", 60, (1, 0.9, 0.3, 1)), richText=True)],
                 active=False),
        ])
    center = node("Center", [rt(size=(1300, 600))], [
        slot("LeftBig", (340, 360), (-420, 0)),
        slot("Item_1", (200, 180), (-60, 110)), slot("Item_2", (200, 180), (200, 110)),
        slot("Item_3", (200, 180), (-60, -130)), slot("Item_4", (200, 180), (200, -130)),
    ])
    return node(name, [STRETCH, img(base)], [
        center,
        button("[Button]Close", (100, 100), (-70, -70), (0.8, 0.2, 0.2, 1), [label("CloseText", "X", 50)],
               amin=(1, 1), amax=(1, 1)),
        button("[Button]BuyBtn", (360, 110), (0, 110), (0.2, 0.75, 0.3, 1), [node("BuyNum", [STRETCH, text("", 40)])],
               amin=(0.5, 0), amax=(0.5, 0)),
    ])


def reward_window():
    def reward_list(name, y):
        cell = node("Item", [rt((0, 1), (0, 1), (170, 190), (0, 0), (0, 1)), {"type": "LoopListViewItem2"},
                             img((0.25, 0.2, 0.35, 1), ray=False),
                             {"type": "PassGetItems", "Icon": "Icon", "Root": "Root", "HeadCover": "HeadCover",
                              "Loading": "Loading", "Num": "Num"}], [
            node("HeadCover", [rt(size=(10, 10), pos=(0, 15)), img((1, 0.9, 0.4, 1), ray=False)], active=False),
            node("Icon", [rt(size=(10, 10), pos=(0, 15)), img(WHITE, ray=False)], active=False),
            node("Root", [rt(size=(10, 10), pos=(0, 15))], active=False),
            node("Loading", [rt(size=(60, 60), pos=(0, 15)), img((0.6, 0.6, 0.6, 1), ray=False)], active=False),
            node("Num", [rt((0, 0), (1, 0), (0, 36), (0, 20)), text("", 26)]),
        ])
        content = node("Content", [rt((0, 1), (0, 1), (0, 0), (0, 0), (0, 1)), {"type": "ScrollRectContent"}], [cell])
        viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
        return node(name, [rt(size=(1040, 200), pos=(0, y)), img((0.1, 0.08, 0.16, 1))], [
            node(name.replace("Rect", "Loop"), [STRETCH, {"type": "ScrollRect", "horizontal": True, "vertical": False,
                                                           "inertia": False, "movementType": "Clamped"},
                                                {"type": "LoopListView2", "arrangeType": "LeftToRight"}], [viewport])])
    panel = node("Panel", [rt(size=(1200, 820)), img((0.2, 0.14, 0.3, 1))], [
        node("huode", [rt((0.5, 1), (0.5, 1), (600, 90), (0, -60)), img((0.95, 0.75, 0.2, 1), ray=False)],
             [label("Title", "Rewards obtained", 40)], active=False),
        reward_list("RewardRect", 150),
        node("ExplainTextPro", [rt(size=(1040, 60), pos=(0, 10)), text("Unlock the paid track to get these too", 30)]),
        reward_list("BuyRect", -140),
        button("OKBtnButton", (260, 90), (-180, 60), (0.3, 0.5, 0.85, 1), [label("OKText", "OK")], amin=(0.5, 0), amax=(0.5, 0)),
        button("BuyBtnButton", (260, 90), (180, 60), (0.2, 0.75, 0.3, 1), [label("BuyText", "Unlock")], amin=(0.5, 0),
               amax=(0.5, 0)),
    ])
    p = "UIContent/Panel/"
    return shell("PassRewardWindow", 200, [panel], [
        {"type": "PassRewardWindowDataComponent", "RewardLoop": p + "RewardRect/RewardLoop", "RewardRect": p + "RewardRect",
         "ExplainTextPro": p + "ExplainTextPro", "BuyLoop": p + "BuyRect/BuyLoop", "BuyRect": p + "BuyRect",
         "OKBtnButton": p + "OKBtnButton", "BuyBtnButton": p + "BuyBtnButton", "huode": p + "huode"}])


def upgrade_window():
    return shell("UpgradePassWindow", 200, None)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def main():
    write(HALL + "Prefabs/Window/PassWindow.prefab", window())
    write(HALL + "Prefabs/Window/PassRuleWindow.prefab", rule_window())
    write(HALL + "Prefabs/DefaultSkin/20000/20000.prefab", skin("20000", (0.22, 0.12, 0.35, 1), (0.45, 0.25, 0.6, 1)))
    write(PASS + "20003/20003.prefab", skin("20003", (0.05, 0.3, 0.3, 1), (0.1, 0.55, 0.5, 1)))
    write(HALL + "Prefabs/Window/PassRewardWindow.prefab", reward_window())
    write(HALL + "Prefabs/Window/UpgradePassWindow.prefab", upgrade_window())
    write(HALL + "Prefabs/DefaultSkin/20000/20000_Buy.prefab", buy_body("20000_Buy", (0.22, 0.12, 0.35, 1)))
    write(PASS + "20003/20003_Buy.prefab", buy_body("20003_Buy", (0.05, 0.3, 0.3, 1)))


if __name__ == "__main__":
    main()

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
    rewards = node("[LoopListView2]Reward", [rt((0, 0), (1, 1), (-420, -420), (160, -60)), img((0, 0, 0, 0.25))], [
        node("[GameObject]BgEffect", [rt(size=(10, 10)), img((1, 1, 1, 0), ray=False)], active=False),
        button("[Button]Viewport", (0, 0), (0, 0), (0, 0, 0, 0), amin=(0, 0), amax=(1, 1)),
    ])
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
        node("[LoopListView2]Task", [rt((0, 0), (1, 1), (-40, -140), (0, -50))]),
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


def window():
    return {
        "name": "PassWindow",
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH]),
        ],
    }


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
    return {
        "name": "PassRuleWindow",
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 200},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            {"type": "PassRuleWindowDataComponent", "CloseButton": "UIContent/Panel/CloseButton"},
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [panel]),
        ],
    }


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


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the message page's nested template (DynamicItem/MsgPage.prefab): the session list,
the system-message view and the private chat view with their item templates. Run by hand from
the repository root; the output is committed."""
import json
import os

from template_json import STRETCH, img, node, rt, text  # noqa: E402

OUT = "content/Assets/GameData/GameHall/Prefabs/DynamicItem/MsgPage.prefab"

WHITE = (1, 1, 1, 1)
DARK = (0.12, 0.13, 0.18, 1)
LIGHT = (0.93, 0.94, 0.96, 1)


def label(name, value, size=28, color=WHITE, align="MiddleCenter", kind="TextPro"):
    return node(name, [STRETCH, text(value, size, color, align, kind)])


def button(name, r, color, caption, active=True, children=None):
    kids = [label(name + "Label", caption)] + (children or [])
    return node(name, [r, img(color), {"type": "Button"}], kids, active)


def scroll_list(name, r, bg, items, extra=None):
    cont = node("Cont", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], items)
    port = node("Port", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [cont])
    comps = [r, img(bg), {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"},
             {"type": "LoopListView2", "arrangeType": "TopToBottom"}]
    return node(name, comps, [port] + (extra or []))


def head_parts(side):
    a = (0, 1) if side == "left" else (1, 1)
    x = 20 if side == "left" else -20
    return [
        node("head", [rt(a, a, (90, 90), (x, -20), a), img((0.55, 0.62, 0.8, 1)), {"type": "Button"},
                      {"type": "HeadCtrl"}]),
        node("Fram", [rt(a, a, (96, 96), (x - (3 if side == "left" else -3), -17), a), img((0, 0, 0, 0), False),
                      {"type": "HeadFrameCtrl"}]),
    ]


def session_row():
    private = node("private", [STRETCH], [
        node("head", [rt((0, 0.5), (0, 0.5), (96, 96), (20, 0), (0, 0.5)), img((0.55, 0.62, 0.8, 1)),
                      {"type": "HeadCtrl"}]),
        node("Fram", [rt((0, 0.5), (0, 0.5), (100, 100), (18, 0), (0, 0.5)), img((0, 0, 0, 0), False),
                      {"type": "HeadFrameCtrl"}]),
        node("Name", [rt((0, 0.5), (0, 0.5), (250, 50), (135, 0), (0, 0.5)),
                      text("", 30, WHITE, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        button("DelBtn", rt((1, 0.5), (1, 0.5), (100, 70), (-15, 0), (1, 0.5)), (0.85, 0.25, 0.25, 1), "Del"),
    ])
    system = node("system", [STRETCH], [label("SystemLabel", "System", 30, (1, 0.85, 0.4, 1))])
    return node("Item", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         {"type": "MsgListItem"}, img((0.2, 0.22, 0.3, 1)), {"type": "Button"}], [
        node("Select", [STRETCH, img((0.35, 0.45, 0.75, 1), False)]),
        system,
        private,
        node("Red", [rt((1, 1), (1, 1), (24, 24), (-8, -8), (1, 1)), img((0.95, 0.1, 0.1, 1), False)]),
        node("Line", [rt((0, 0), (1, 0), (-40, 3), (0, 0), (0.5, 0)), img((0.4, 0.42, 0.5, 1), False)]),
    ])


def system_item():
    bubble = node("Image", [rt((0, 1), (0, 1), (300, 90), (40, -50), (0, 1)), img(LIGHT, False)])
    box = node("Bg", [rt((0, 0), (0, 0), (580, 290), (0, -20), (0, 1)), img((0.3, 0.3, 0.3, 1)), {"type": "Button"}], [
        node("Mask", [STRETCH, {"type": "RectMask2D"}], [node("Icon", [STRETCH, {"type": "RawImage"}])])])
    msg = node("ProMsg", [rt((0, 1), (0, 1), (580, 40), (62.5, -72.5), (0, 1)),
                          text("", 30, DARK, "UpperLeft", kind="Trelm_EmojiTextPro")], [box])
    return node("Item", [rt((0, 1), (1, 1), (0, 200), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         {"type": "SysMsgItem"}], [
        node("time", [rt((0.5, 1), (0.5, 1), (400, 36), (0, -8), (0.5, 1)),
                      text("", 24, (0.7, 0.72, 0.8, 1), "MiddleCenter", kind="TextPro")]),
        bubble, msg])


def room_card(side):
    a = (0, 1) if side == "left" else (1, 1)
    x = 130 if side == "left" else -130
    row = lambda name, y, title: node(name, [rt((0, 1), (0, 1), (300, 44), (30, y), (0, 1)),
                                            text(title, 28, DARK, "MiddleLeft", kind="TextPro")], [
        node("Tex", [rt((1, 0.5), (1, 0.5), (300, 44), (10, 0), (0, 0.5)), text("", 28, DARK, "MiddleLeft", kind="TextPro")])])
    cont = node("Cont", [STRETCH], [
        node("Desc", [rt((0, 1), (1, 1), (-60, 60), (0, -20), (0.5, 1)), text("", 30, DARK, "MiddleLeft", kind="TextPro")]),
        node("RMId", [rt((0, 1), (0, 1), (300, 44), (30, -90), (0, 1)), text("Room", 28, DARK, "MiddleLeft", kind="TextPro")], [
            node("Tex", [rt((1, 0.5), (1, 0.5), (300, 44), (10, 0), (0, 0.5)), text("", 28, DARK, "MiddleLeft", kind="TextPro")])]),
        row("Num", -145, ""),
        row("Pay", -200, ""),
        node("MinCoin", [rt((0, 1), (0, 1), (300, 44), (30, -255), (0, 1)), text("Min", 28, DARK, "MiddleLeft", kind="TextPro")], [
            node("Tex", [rt((1, 0.5), (1, 0.5), (300, 44), (10, 0), (0, 0.5)), text("", 28, DARK, "MiddleLeft", kind="TextPro")])]),
    ])
    mark = lambda name, color, caption: node(name, [rt((1, 1), (1, 1), (150, 60), (-20, -90), (1, 1)), img(color, False)],
                                            [label(name + "Label", caption, 26)], False)
    return node("PrivateRM", [rt(a, a, (700, 468), (x, -20), a), img((0.98, 0.93, 0.8, 1), False),
                              {"type": "MsgPrivateRoom"}], [
        cont,
        mark("Accept", (0.2, 0.6, 0.3, 1), "Accepted"),
        mark("Refuse", (0.5, 0.5, 0.5, 1), "Refused"),
        mark("Expire", (0.35, 0.35, 0.35, 1), "Expired"),
        node("Ludo", [rt((1, 1), (1, 1), (70, 70), (-20, -15), (1, 1)), img((0.2, 0.5, 0.9, 1), False)], active=False),
        node("Domino", [rt((1, 1), (1, 1), (70, 70), (-20, -15), (1, 1)), img((0.9, 0.4, 0.1, 1), False)], active=False),
        button("AccBtn", rt((0, 0), (0, 0), (260, 80), (60, 20), (0, 0)), (0.2, 0.65, 0.3, 1), "Accept", False),
        button("RefBtn", rt((1, 0), (1, 0), (260, 80), (-60, 20), (1, 0)), (0.75, 0.3, 0.3, 1), "Refuse", False),
    ], False)


def share_card(side):
    a = (0, 1) if side == "left" else (1, 1)
    x = 152.5 if side == "left" else -152.5
    return node("Share", [rt(a, a, (500, 400), (x, -42.5), a), img((0, 0, 0, 0)), {"type": "Button"}, {"type": "MsgShare"}], [
        node("Img", [rt((0, 1), (0, 1), (500, 280), (0, 0), (0, 1)), {"type": "RawImage"}]),
        node("Desc", [rt((0, 0), (1, 0), (0, 50), (0, 0), (0.5, 0)), text("", 28, DARK, "UpperLeft", kind="TextPro")]),
    ], False)


def chat_item(name, side):
    a = (0, 1) if side == "left" else (1, 1)
    s = 1 if side == "left" else -1
    bubble_color = LIGHT if side == "left" else (0.62, 0.86, 0.6, 1)
    bad_anchor = (1, 0.5) if side == "left" else (0, 0.5)
    bad_pivot = (0, 0.5) if side == "left" else (1, 0.5)
    bubble = node("Image", [rt(a, a, (300, 85), (s * 130, -20), a), img(bubble_color, False)], [
        node("Bad", [rt(bad_anchor, bad_anchor, (56, 56), (s * 16, 0), bad_pivot), img((0.9, 0.15, 0.15, 1)),
                     {"type": "Button"}], [label("BadLabel", "!", 36)], False)])
    return node(name, [rt((0, 1), (1, 1), (0, 200), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                       {"type": "ChatMsgItem"}, {"type": "BubbleCtrl"}], [
        node("time", [rt((0.5, 1), (0.5, 1), (400, 34), (0, 16), (0.5, 0)),
                      text("", 24, (0.7, 0.72, 0.8, 1), "MiddleCenter", kind="TextPro")]),
        *head_parts(side),
        bubble,
        node("Skin", [rt(a, a, (300, 85), (s * 130, -20), a)]),
        node("Arrow", [STRETCH]),
        node("ProMsg", [rt(a, a, (580, 40), (s * 152.5, -42.5), a),
                        text("", 30, DARK, "UpperLeft", kind="Trelm_EmojiTextPro")]),
        node("Emoji", [rt(a, a, (138, 128), (s * 130, -20), a), {"type": "EmojiChat"}],
             [node("Img", [STRETCH, {"type": "SkeletonGraphic", "skeletonData": "Spine/emoji"}]),
              node("Root", [STRETCH])], False),
        room_card(side),
        share_card(side),
    ])


def input_field():
    return node("ProInput", [rt((0, 0.5), (0, 0.5), (760, 84), (20, 0), (0, 0.5)), img(WHITE),
                             {"type": "InputField", "characterLimit": 200}, {"type": "Trelm_EmojiInputFiledPro"}], [
        node("Placeholder", [STRETCH, text("", 30, (0.55, 0.57, 0.62, 1), "MiddleLeft", kind="TextPro"), {"type": "InputFieldPlaceholder"}]),
        node("Text", [STRETCH, text("", 30, (0, 0, 0, 0), "MiddleLeft", kind="TextPro"), {"type": "InputFieldText"}]),
        node("EmojiInputConent", [STRETCH], [node("Viewport", [STRETCH], [
            node("Text", [rt((0, 0), (1, 1), (-20, 0), (0, 0), (0.5, 0.5)),
                          text("", 30, DARK, "MiddleLeft", kind="Trelm_EmojiTextPro")])])]),
    ])


def chat_view():
    base = node("Base", [rt((0, 0), (1, 0), (0, 110), (0, 0), (0.5, 0)), img((0.18, 0.2, 0.27, 1))], [
        input_field(),
        button("EmojiBtn", rt((0, 0.5), (0, 0.5), (84, 84), (800, 0), (0, 0.5)), (0.95, 0.75, 0.2, 1), ":)"),
        button("BattleBtn", rt((0, 0.5), (0, 0.5), (84, 84), (900, 0), (0, 0.5)), (0.3, 0.55, 0.95, 1), "VS"),
        button("ShareBtn", rt((0, 0.5), (0, 0.5), (84, 84), (1000, 0), (0, 0.5)), (0.5, 0.4, 0.8, 1), "S"),
        button("Send", rt((1, 0.5), (1, 0.5), (180, 84), (-20, 0), (1, 0.5)), (0.2, 0.7, 0.35, 1), "Send"),
        node("Mask", [rt((1, 0.5), (1, 0.5), (180, 84), (-20, 0), (1, 0.5)), img((0.45, 0.47, 0.52, 1))],
             [label("MaskLabel", "Send", 28, (0.75, 0.76, 0.8, 1))]),
    ])
    return node("Chat", [rt((0, 0), (1, 1), (-580, -40), (270, 0)), {"type": "ChatMsgComp"}, img((0.1, 0.11, 0.16, 1))], [
        node("Name", [rt((0, 1), (1, 1), (-40, 60), (0, -5), (0.5, 1)),
                      text("", 34, WHITE, "MiddleCenter", kind="Trelm_EmojiTextPro")]),
        scroll_list("Rect", rt((0, 0), (1, 1), (0, -180), (0, 45)), (0.1, 0.11, 0.16, 1),
                    [chat_item("Item", "left"), chat_item("Item_me", "right")]),
        button("NewMsgBtn", rt((0.5, 0), (0.5, 0), (260, 64), (0, 125), (0.5, 0)), (0.95, 0.55, 0.15, 1), "New",
               False),
        base,
    ], False)


def system_view():
    return node("System", [rt((0, 0), (1, 1), (-580, -40), (270, 0)), {"type": "SysMsgComp"}, img((0.1, 0.11, 0.16, 1))], [
        scroll_list("Rect", rt((0, 0), (1, 1), (0, -120), (0, 60)), (0.1, 0.11, 0.16, 1), [system_item()],
                    [button("Del", rt((1, 1), (1, 1), (140, 64), (-10, -10), (1, 1)), (0.85, 0.25, 0.25, 1), "Clear")]),
        button("CusSer", rt((0, 0), (0, 0), (260, 84), (20, 18), (0, 0)), (0.3, 0.55, 0.95, 1), "Service"),
        node("None", [rt((0.5, 0.5), (0.5, 0.5), (500, 120), (0, 0)), img((0, 0, 0, 0), False)],
             [label("NoneLabel", "None", 40, (0.7, 0.72, 0.8, 1))], False),
    ])


def page():
    return node("MsgPage", [STRETCH, {"type": "MsgComp"}], [
        scroll_list("List", rt((0, 0), (0, 1), (520, -40), (20, 0), (0, 0.5)), (0.15, 0.16, 0.22, 1), [session_row()]),
        system_view(),
        chat_view(),
    ])


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        json.dump(page(), f, indent=1)
        f.write("\n")

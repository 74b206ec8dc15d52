#!/usr/bin/env python3
"""Writes the invite-new page of the activity root (Prefabs/Window/EventDrawNewWindow.prefab):
the two side tabs with their marks and red dots, the accept side (code input and confirm, the
reward before binding, the bound note and the accepted steps list) and the invite side (own
code with its copy background, invited count, copy, share and records buttons, the steps
list). Both lists take rows "Item" of two steps "Item_0"/"Item_1", each with three reward
slots. The page sits right of the root's tab column, above the root (order 101); its own mask
is clear. The records pop-up and the share card are written beside it. Run by hand from the repository root; the output is committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from template_json import STRETCH, img, node, rt, text, window_root  # noqa: E402

WINDOWS = "content/Assets/GameData/GameHall/Prefabs/Window/"
WHITE = (1, 1, 1, 1)
DARK = (0.18, 0.12, 0.3, 1)
P = "UIContent/Panel/"

# Colours the tests find the states by.
TAB_ON = (0.96, 0.72, 0.2, 1)
TAB_OFF = (0.45, 0.4, 0.6, 1)
GET = (0.25, 0.75, 0.35, 1)
GREY = (0.55, 0.55, 0.58, 1)
COVER = (0.1, 0.1, 0.1, 0.55)


def button(name, size, pos, color, children=None, active=True, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return node(name, [rt(amin, amax, size, pos), img(color), {"type": "Button"}], children, active=active)


def label(name, value, size, color=WHITE, rect=None, align="MiddleCenter"):
    return node(name, [rect or STRETCH, text(value, size, color, align)])


def reward(name, box, pos):
    """A reward icon (the season pass's parts) with its amount under it."""
    return node(name, [rt(size=(box, box), pos=pos), img((0.95, 0.93, 1, 1), ray=False),
                       {"type": "DrawNewReward", "Icon": "Icon", "Root": "Root", "HeadCover": "HeadCover",
                        "Loading": "Loading", "Num": "Num"}], [
        node("HeadCover", [rt(size=(10, 10)), img((1, 0.9, 0.4, 1), ray=False)], active=False),
        node("Icon", [rt(size=(10, 10)), img(WHITE, ray=False)], active=False),
        node("Root", [rt(size=(10, 10))], active=False),
        node("Loading", [rt(size=(30, 30)), img((0.6, 0.6, 0.6, 1), ray=False)], active=False),
        label("Num", "", 20, DARK, rt((0.5, 0), (0.5, 0), (120, 30), (0, -18))),
    ])


def step(name, x):
    binding = {"type": "DrawNewItem", "cnt": "cnt", "GetBtn": "GetBtn", "GreyBtn": "GreyBtn", "Cover": "Cover"}
    for i in range(3):
        binding["rewards%d" % i] = "Rewards/Reward_%d" % i
    return node(name, [rt((0, 1), (0, 1), (560, 190), (x, -100)), img((0.93, 0.9, 0.98, 1), ray=False), binding], [
        label("cnt", "", 26, DARK, rt((0, 1), (1, 1), (-30, 50), (0, -30))),
        node("Rewards", [rt(size=(300, 90), pos=(-90, -10))],
             [reward("Reward_%d" % i, 70, (-100 + 100 * i, 0)) for i in range(3)]),
        button("GetBtn", (150, 60), (190, -40), GET, [label("GetLabel", "Claim", 26)], active=False),
        button("GreyBtn", (150, 60), (190, -40), GREY, [label("GreyLabel", "Claim", 26)], active=False),
        node("Cover", [STRETCH, img(COVER, ray=False)], [label("CoverLabel", "Claimed", 30)], active=False),
    ])


def steps_list(name, rect):
    row = node("Item", [rt((0, 1), (1, 1), (0, 200), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"}],
               [step("Item_0", 290), step("Item_1", 870)])
    content = node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    return node(name, [rect, img((0, 0, 0, 0.2)),
                       {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False,
                        "movementType": "Clamped"},
                       {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [viewport])


def tab(prefix, label_text, x):
    return button(prefix + "Button", (300, 90), (x, 330), TAB_OFF, [
        node("Choice" + prefix + "Obj", [STRETCH, img(TAB_ON, ray=False)], active=False),
        node("Circle" + prefix + "Obj", [rt((0, 0.5), (0, 0.5), (24, 24), (30, 0)), img(WHITE, ray=False)]),
        label(prefix + "Label", label_text, 32),
        node(prefix + "RedObj", [rt((1, 1), (1, 1), (28, 28), (-10, -10)), img((0.9, 0.1, 0.1, 1), ray=False)],
             active=False),
    ])


def accept_side():
    code_input = node("CodeInput", [rt(size=(520, 80), pos=(0, 40)), img((1, 1, 1, 1)), {"type": "InputField"}], [
        node("Text", [STRETCH, text("", 34, DARK, "MiddleLeft"), {"type": "InputFieldText"}]),
        node("Placeholder", [STRETCH, text("Inviter's code", 34, (0.6, 0.6, 0.6, 1), "MiddleLeft"),
                             {"type": "InputFieldPlaceholder"}]),
    ])
    inputs = node("InputObj", [rt(size=(1180, 560), pos=(0, -60))], [
        reward("DrawNewReward", 200, (0, 200)),
        code_input,
        button("ConfirmButton", (260, 80), (0, -90), GET, [label("ConfirmLabel", "Confirm", 32)]),
    ])
    accepted = node("AcceptedObj", [rt(size=(1180, 560), pos=(0, -60))], [
        label("BindedTextPro", "", 28, WHITE, rt((0.5, 1), (0.5, 1), (1000, 50), (0, -20))),
        steps_list("AcceptedLoopListView2", rt((0, 0), (1, 1), (0, -70), (0, -35))),
    ], active=False)
    return node("AcceptObj", [rt(size=(1180, 620), pos=(0, -40))], [inputs, accepted], active=False)


def invite_side():
    my_code = node("MyCode", [rt(size=(560, 90), pos=(-300, 230))], [
        label("MyCodeLabel", "My code", 28, WHITE, rt((0, 0.5), (0, 0.5), (160, 60), (80, 0))),
        button("NumBg", (340, 80), (90, 0), (0.3, 0.22, 0.45, 1), [label("NumTextPro", "", 36)]),
    ])
    return node("Invite", [rt(size=(1180, 620), pos=(0, -40))], [
        my_code,
        label("TargetTextPro", "", 28, WHITE, rt(size=(500, 50), pos=(300, 230))),
        button("CopyButton", (180, 70), (-120, 160), (0.35, 0.55, 0.9, 1), [label("CopyLabel", "Copy", 28)]),
        button("ShareButton", (180, 70), (80, 160), (0.35, 0.55, 0.9, 1), [label("ShareLabel", "Share", 28)]),
        button("RecordButton", (180, 70), (280, 160), (0.35, 0.55, 0.9, 1), [label("RecordLabel", "Records", 28)]),
        steps_list("InvitesLoopListView2", rt((0, 0), (1, 1), (0, -260), (0, -130))),
    ])


def window():
    panel = node("Panel", [rt((0, 0), (1, 1), (-460, -60), (220, -10)), img((0.16, 0.12, 0.28, 1))], [
        tab("Invite", "Invite", -170),
        tab("Accept", "Accept", 170),
        button("ExplainButton", (70, 70), (560, 330), (0.3, 0.3, 0.5, 1), [label("ExplainLabel", "?", 36)]),
        accept_side(),
        invite_side(),
    ])
    data = {"type": "EventDrawNewWindowDataComponent",
            "ExplainButton": P + "ExplainButton", "InviteButton": P + "InviteButton",
            "CircleInviteObj": P + "InviteButton/CircleInviteObj", "ChoiceInviteObj": P + "InviteButton/ChoiceInviteObj",
            "InviteRedObj": P + "InviteButton/InviteRedObj", "AcceptButton": P + "AcceptButton",
            "CircleAcceptObj": P + "AcceptButton/CircleAcceptObj", "ChoiceAcceptObj": P + "AcceptButton/ChoiceAcceptObj",
            "AcceptRedObj": P + "AcceptButton/AcceptRedObj", "AcceptObj": P + "AcceptObj",
            "InputObj": P + "AcceptObj/InputObj", "DrawNewReward": P + "AcceptObj/InputObj/DrawNewReward",
            "CodeInput": P + "AcceptObj/InputObj/CodeInput", "ConfirmButton": P + "AcceptObj/InputObj/ConfirmButton",
            "AcceptedObj": P + "AcceptObj/AcceptedObj", "BindedTextPro": P + "AcceptObj/AcceptedObj/BindedTextPro",
            "AcceptedLoopListView2": P + "AcceptObj/AcceptedObj/AcceptedLoopListView2",
            "InviteObj": P + "Invite", "NumTextPro": P + "Invite/MyCode/NumBg/NumTextPro",
            "CopyButton": P + "Invite/CopyButton", "ShareButton": P + "Invite/ShareButton",
            "TargetTextPro": P + "Invite/TargetTextPro", "RecordButton": P + "Invite/RecordButton",
            "InvitesLoopListView2": P + "Invite/InvitesLoopListView2"}
    w = window_root("EventDrawNewWindow", 101, data, panel)
    # The root's mask dims the hall; the page's own stays clear.
    w["children"][0]["components"][1]["color"] = [0, 0, 0, 0]
    return w


def record_window():
    """The records pop-up: column titles, the list of binders (rows "Item"), the empty note."""
    row = node("Item", [rt((0, 1), (1, 1), (0, 110), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                        img((0.93, 0.9, 0.98, 1), ray=False),
                        {"type": "DrawNewRecordItem", "Head": "Head", "HeadFrame": "HeadFrame", "Name": "Name",
                         "ID": "ID", "Level": "Level", "Time": "Time"}], [
        node("Head", [rt((0, 0.5), (0, 0.5), (90, 90), (70, 0)), img((0.55, 0.62, 0.8, 1)), {"type": "HeadCtrl"}]),
        node("HeadFrame", [rt((0, 0.5), (0, 0.5), (100, 100), (70, 0)), img((0, 0, 0, 0), ray=False),
                           {"type": "HeadFrameCtrl"}]),
        node("Name", [rt((0, 0.5), (0, 0.5), (300, 44), (290, 18)),
                      text("", 30, DARK, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        label("ID", "", 24, DARK, rt((0, 0.5), (0, 0.5), (300, 36), (290, -24)), "MiddleLeft"),
        label("Level", "", 30, DARK, rt((0.5, 0.5), (0.5, 0.5), (160, 50), (100, 0))),
        label("Time", "", 30, DARK, rt((1, 0.5), (1, 0.5), (260, 50), (-160, 0))),
    ])
    content = node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    viewport = node("Viewport", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [content])
    records = node("RecordList", [rt(size=(1000, 520), pos=(0, -60)), img((0, 0, 0, 0.2)),
                                  {"type": "ScrollRect", "horizontal": False, "vertical": True, "inertia": False,
                                   "movementType": "Clamped"},
                                  {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [viewport])
    titles = node("Titles", [rt(size=(1000, 60), pos=(0, 230))], [
        label("PlayerTitle", "Player", 30, WHITE, rt((0, 0.5), (0, 0.5), (300, 50), (200, 0))),
        label("LevelTitle", "Level", 30, WHITE, rt((0.5, 0.5), (0.5, 0.5), (160, 50), (100, 0))),
        label("TimeTitle", "Date", 30, WHITE, rt((1, 0.5), (1, 0.5), (260, 50), (-160, 0))),
    ])
    panel = node("Panel", [rt(size=(1100, 760)), img((0.22, 0.16, 0.34, 1))], [
        label("Title", "Invite records", 40, WHITE, rt((0.5, 1), (0.5, 1), (600, 70), (0, -45))),
        titles,
        records,
        label("NoMsgObj", "Nobody has used your code yet", 32, (0.75, 0.72, 0.85, 1), rt(size=(800, 80), pos=(0, -40))),
        button("CloseButton", (80, 80), (-10, -10), (0.85, 0.25, 0.25, 1), [label("CloseLabel", "X", 36)],
               amin=(1, 1), amax=(1, 1)),
    ])
    data = {"type": "DrawNewRecordWindowDataComponent", "CloseButton": P + "CloseButton", "NoMsgObj": P + "NoMsgObj",
            "TitleObj": P + "Titles", "RecordLoopListView2": P + "RecordList"}
    return window_root("DrawNewRecordWindow", 160, data, panel)


# The share card's own colour, and its band behind the code: the tests find the card by them.
CARD = (0.98, 0.86, 0.42, 1)
CODE_BAND = (0.42, 0.2, 0.62, 1)


def share_window():
    """The share card: the card itself (head, frame, name with id, the own code) is what gets
    captured; the save and three share buttons sit under it, outside the captured area."""
    card = node("BaseMapImage", [rt(size=(900, 600), pos=(0, 90)), img(CARD, ray=False)], [
        label("CardTitle", "Join me and play!", 40, DARK, rt((0.5, 1), (0.5, 1), (800, 70), (0, -50))),
        node("HeadHeadCtrl", [rt((0, 0.5), (0, 0.5), (160, 160), (170, 60)), img((0.55, 0.62, 0.8, 1)),
                              {"type": "HeadCtrl"}]),
        node("HeadFrameHeadFrameCtrl", [rt((0, 0.5), (0, 0.5), (180, 180), (170, 60)), img((0, 0, 0, 0), ray=False),
                                        {"type": "HeadFrameCtrl"}]),
        node("NameTrelm_EmojiTextPro", [rt((0, 0.5), (0, 0.5), (520, 120), (560, 60)),
                                        text("", 36, DARK, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        node("CodeBand", [rt((0.5, 0), (0.5, 0), (760, 150), (0, 120)), img(CODE_BAND, ray=False)], [
            label("CodeLabel", "Invitation code", 28, WHITE, rt((0.5, 1), (0.5, 1), (700, 44), (0, -28))),
            label("CodeNumTextPro", "", 60, WHITE, rt((0.5, 0), (0.5, 0), (700, 80), (0, 48))),
        ]),
    ])
    buttons = [button(name, (200, 90), (x, -330), color, [label(name + "Label", caption, 28)])
               for name, x, color, caption in (("DownButton", -345, (0.3, 0.6, 0.9, 1), "Save"),
                                               ("FBMsgButton", -115, (0.2, 0.4, 0.85, 1), "Messenger"),
                                               ("WhatsappButton", 115, (0.2, 0.7, 0.35, 1), "WhatsApp"),
                                               ("ShareButton", 345, (0.85, 0.5, 0.2, 1), "Share"))]
    panel = node("Panel", [rt(size=(1000, 880)), img((0, 0, 0, 0), ray=False)], [
        node("KuangObj", [rt(size=(940, 640), pos=(0, 90)), img((0.7, 0.45, 0.15, 1), ray=False)]),
        card,
        *buttons,
        button("CloseButton", (80, 80), (-10, -10), (0.85, 0.25, 0.25, 1), [label("CloseLabel", "X", 36)],
               amin=(1, 1), amax=(1, 1)),
    ])
    c = P + "BaseMapImage/"
    data = {"type": "DrawNewShareWindowDataComponent", "KuangObj": P + "KuangObj", "BaseMapImage": P + "BaseMapImage",
            "CloseButton": P + "CloseButton", "HeadHeadCtrl": c + "HeadHeadCtrl",
            "HeadFrameHeadFrameCtrl": c + "HeadFrameHeadFrameCtrl", "NameTrelm_EmojiTextPro": c + "NameTrelm_EmojiTextPro",
            "CodeNumTextPro": c + "CodeBand/CodeNumTextPro", "DownButton": P + "DownButton",
            "FBMsgButton": P + "FBMsgButton", "WhatsappButton": P + "WhatsappButton", "ShareButton": P + "ShareButton"}
    # Under the dialog (150) and the permission window (160) that saving may open over it.
    return window_root("DrawNewShareWindow", 140, data, panel)


def main():
    for name, make in (("EventDrawNewWindow", window), ("DrawNewRecordWindow", record_window),
                       ("DrawNewShareWindow", share_window)):
        with open(WINDOWS + name + ".prefab", "w") as f:
            json.dump(make(), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the social window's template (Window/TemanWindow.prefab): the page toggles, the friend
page with its list of friend rows, the recent page with its rows, the message page (the nested
MsgPage template) and the mail page (mail_page_template.py). Run by hand from the repository root; the output is
committed."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from template_json import STRETCH, img, node, rt, text  # noqa: E402
from mail_page_template import mail_page  # noqa: E402

OUT = "content/Assets/GameData/GameHall/Prefabs/Window/TemanWindow.prefab"

WHITE = (1, 1, 1, 1)
GOLD = (1, 0.85, 0.35, 1)
MID = (0.5, 0.5)


def label(name, value, size=28, color=WHITE, align="MiddleCenter"):
    return node(name, [STRETCH, text(value, size, color, align, kind="TextPro")])


def button(name, r, color, caption):
    return node(name, [r, img(color), {"type": "Button"}], [label(name + "Label", caption)])


def toggle(name, x, caption):
    return node(name, [rt((0, 1), (0, 1), (220, 80), (x, -10), (0, 1)), img((0.25, 0.28, 0.38, 1)),
                       {"type": "Toggle", "isOn": False, "grouped": True}], [
        node("On", [STRETCH, img((0.3, 0.55, 0.95, 1), False), {"type": "ToggleGraphic"}]),
        label(name + "Label", caption)])


def player_parts(sex_x, sex_y):
    """The parts every player row shares; the sex icon sits at (sex_x, sex_y) from the row's
    right edge, as the rows place it."""
    return [
        node("image_Head", [rt((0, 0.5), (0, 0.5), (96, 96), (20, 0), (0, 0.5)), img((0.55, 0.62, 0.8, 1)),
                            {"type": "Button"}, {"type": "HeadCtrl"}]),
        node("headFrame", [rt((0, 0.5), (0, 0.5), (104, 104), (16, 0), (0, 0.5)), img((0, 0, 0, 0), False),
                           {"type": "HeadFrameCtrl"}]),
        node("text_name", [rt((0, 0.5), (0, 0.5), (300, 44), (135, 22), (0, 0.5)),
                           text("", 30, WHITE, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        node("object_levelBg", [rt((0, 0.5), (0, 0.5), (110, 36), (135, -24), (0, 0.5)), img((0.2, 0.45, 0.3, 1), False)], [
            node("text_level", [STRETCH, text("", 24, WHITE, "MiddleCenter", kind="TextPro")])]),
        node("image_sex", [rt((1, 0.5), (1, 0.5), (40, 40), (sex_x, sex_y), MID), img(WHITE, False)]),
        node("image_segment", [rt((0, 0.5), (0, 0.5), (64, 64), (470, 0), (0, 0.5)), img(WHITE, False)], [
            node("text_segment", [rt((0.5, 0), (0.5, 0), (64, 28), (0, -6), (0.5, 0)),
                                  text("", 22, GOLD, "MiddleCenter", kind="TextPro")])], False),
    ]


def friend_row():
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                               {"type": "FriendListItem"}, img((0.2, 0.22, 0.3, 1), False)], player_parts(-426.2, 40) + [
        node("object_canHide", [rt((1, 0.5), (1, 0.5), (180, 44), (-230, 22), MID)], [
            node("text_coin", [STRETCH, text("", 26, GOLD, "MiddleLeft", kind="TextPro")])]),
        node("object_fb", [rt((0, 1), (0, 1), (36, 36), (88, -10), (0, 1)), img((0.23, 0.35, 0.6, 1), False)],
             [label("FbLabel", "f", 26)], False),
        node("btn_chat", [rt((1, 0.5), (1, 0.5), (120, 70), (-20, 0), (1, 0.5)), img((0.2, 0.65, 0.35, 1)),
                          {"type": "Button"}], [label("ChatLabel", "Chat", 26)]),
        node("object_viewBtn", [rt((1, 0.5), (1, 0.5), (120, 70), (-150, 0), (1, 0.5)), img((0.95, 0.55, 0.15, 1)),
                                {"type": "Button"}], [label("ViewLabel", "Watch", 26)], False),
        node("object_mask", [STRETCH, img((0, 0, 0, 0.55), False)], active=False),
    ])


def recent_row():
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                               {"type": "RecentListItem"}, img((0.2, 0.22, 0.3, 1), False)], player_parts(-420, 40) + [
        node("btn_add", [rt((1, 0.5), (1, 0.5), (140, 70), (-20, 0), (1, 0.5)), img((0.3, 0.55, 0.95, 1)),
                         {"type": "Button"}], [label("AddLabel", "Add", 26),
                                               node("joinMask", [STRETCH, img((0.45, 0.47, 0.52, 1), False)],
                                                    [label("SentLabel", "Sent", 26)], False)]),
    ])


def scroll_list(name, r, row):
    cont = node("Cont", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])
    port = node("Port", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [cont])
    return node(name, [r, img((0.12, 0.13, 0.18, 1)),
                       {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"},
                       {"type": "LoopListView2", "arrangeType": "TopToBottom", "itemPadding": 8}], [port])


def tip(name, caption):
    return node(name, [rt(MID, MID, (600, 80), (0, 0), MID)], [label(name + "Label", caption, 32, (0.7, 0.72, 0.8, 1))],
                False)


def friend_page():
    return node("FriendFormObj", [rt((0, 0), (1, 1), (-40, -120), (0, -50))], [
        scroll_list("FriendList", rt((0, 0), (1, 1), (0, -90), (0, -45)), friend_row()),
        tip("FriendTipObj", "No friends yet"),
        node("TextFriendCountText", [rt((0, 1), (0, 1), (220, 60), (10, -10), (0, 1)),
                                     text("", 30, WHITE, "MiddleLeft", kind="TextPro")]),
        button("AddButtonPro", rt((1, 1), (1, 1), (180, 64), (-420, -8), (1, 1)), (0.3, 0.55, 0.95, 1), "Add"),
        button("RequestButtonPro", rt((1, 1), (1, 1), (180, 64), (-220, -8), (1, 1)), (0.55, 0.4, 0.8, 1), "Requests"),
        button("InviteButtonPro", rt((1, 1), (1, 1), (180, 64), (-20, -8), (1, 1)), (0.23, 0.35, 0.6, 1), "Invite"),
    ], False)


def recent_page():
    return node("RecentFormObj", [rt((0, 0), (1, 1), (-40, -120), (0, -50))], [
        scroll_list("RecentList", rt((0, 0), (1, 1), (0, -20), (0, -10)), recent_row()),
        tip("RecentTipObj", "Nobody played with you yet"),
    ], False)


def window():
    tabs = node("Tabs", [rt((0, 1), (1, 1), (0, 100), (0, 0), (0.5, 1)), {"type": "ToggleGroup", "allowSwitchOff": True}], [
        toggle("FriendDToggle", 20, "Friends"),
        toggle("MsgDToggle", 260, "Messages"),
        toggle("RecentDToggle", 500, "Recent"),
        toggle("MailDToggle", 740, "Mail"),
    ])
    msg = {"name": "MsgPage", "template": "Assets/GameData/GameHall/Prefabs/DynamicItem/MsgPage.prefab",
           "components": []}
    mail = mail_page()
    bg = node("Bg", [rt(MID, MID, (1800, 1000), (0, 0), MID), img((0.16, 0.17, 0.24, 1))], [
        tabs,
        friend_page(),
        recent_page(),
        node("MsgHolder", [rt((0, 0), (1, 1), (-40, -120), (0, -50))], [msg]),
        mail,
        button("CloseButton", rt((1, 1), (1, 1), (80, 80), (-10, -10), (1, 1)), (0.85, 0.25, 0.25, 1), "X"),
    ])
    root_comps = [
        STRETCH,
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 150},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1},
        {"type": "CanvasGroup"},
        {"type": "GraphicRaycaster"},
        {"type": "TemanWindowDataComponent",
         "FriendDToggle": "UIContent/Panel/Bg/Tabs/FriendDToggle",
         "MsgDToggle": "UIContent/Panel/Bg/Tabs/MsgDToggle",
         "RecentDToggle": "UIContent/Panel/Bg/Tabs/RecentDToggle",
         "MailDToggle": "UIContent/Panel/Bg/Tabs/MailDToggle",
         "CloseButton": "UIContent/Panel/Bg/CloseButton",
         "FriendFormObj": "UIContent/Panel/Bg/FriendFormObj",
         "FriendList": "UIContent/Panel/Bg/FriendFormObj/FriendList",
         "FriendTipObj": "UIContent/Panel/Bg/FriendFormObj/FriendTipObj",
         "TextFriendCountText": "UIContent/Panel/Bg/FriendFormObj/TextFriendCountText",
         "AddButtonPro": "UIContent/Panel/Bg/FriendFormObj/AddButtonPro",
         "RequestButtonPro": "UIContent/Panel/Bg/FriendFormObj/RequestButtonPro",
         "InviteButtonPro": "UIContent/Panel/Bg/FriendFormObj/InviteButtonPro",
         "RecentFormObj": "UIContent/Panel/Bg/RecentFormObj",
         "RecentList": "UIContent/Panel/Bg/RecentFormObj/RecentList",
         "RecentTipObj": "UIContent/Panel/Bg/RecentFormObj/RecentTipObj",
         "MsgMsgComp": "UIContent/Panel/Bg/MsgHolder/MsgPage",
         "MailMailComp": "UIContent/Panel/Bg/MailMailComp"},
    ]
    return node("TemanWindow", root_comps, [
        node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
        node("UIContent", [STRETCH], [node("Panel", [STRETCH], [bg])]),
    ])


def window_root(name, data, children):
    comps = [
        STRETCH,
        {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 160},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1},
        {"type": "CanvasGroup"},
        {"type": "GraphicRaycaster"},
        data,
    ]
    return node(name, comps, [
        node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
        node("UIContent", [STRETCH], [node("Panel", [STRETCH], children)]),
    ])


def add_friend_window():
    field = node("InputInfoInput", [rt(MID, MID, (700, 90), (0, 40), MID), img(WHITE),
                                    {"type": "InputField", "characterLimit": 20}], [
        node("Placeholder", [STRETCH, text("Player number", 32, (0.55, 0.57, 0.62, 1), "MiddleLeft", kind="TextPro"),
                             {"type": "InputFieldPlaceholder"}]),
        node("Text", [STRETCH, text("", 32, (0.1, 0.1, 0.12, 1), "MiddleLeft", kind="TextPro"), {"type": "InputFieldText"}]),
    ])
    send = node("SendBtnButtonPro", [rt(MID, MID, (300, 90), (0, -110), MID), img((0.2, 0.65, 0.35, 1)),
                                     {"type": "Button"}], [label("SendLabel", "Send")])
    mask = node("maskObj", [rt(MID, MID, (300, 90), (0, -110), MID), img((0.45, 0.47, 0.52, 1))],
                [label("MaskLabel", "Send", 28, (0.75, 0.76, 0.8, 1))])
    bg = node("Bg", [rt(MID, MID, (900, 500), (0, 0), MID), img((0.16, 0.17, 0.24, 1))], [
        label("Title", "Add a friend", 36), field, send, mask,
        button("CloseButton", rt((1, 1), (1, 1), (80, 80), (-10, -10), (1, 1)), (0.85, 0.25, 0.25, 1), "X")])
    bg["children"][0]["components"][0] = rt((0, 1), (1, 1), (0, 80), (0, -10), (0.5, 1))
    data = {"type": "AddFriendWindowDataComponent", "CloseButton": "UIContent/Panel/Bg/CloseButton",
            "InputInfoInput": "UIContent/Panel/Bg/InputInfoInput", "SendBtnButtonPro": "UIContent/Panel/Bg/SendBtnButtonPro",
            "maskObj": "UIContent/Panel/Bg/maskObj"}
    return window_root("AddFriendWindow", data, [bg])


def request_row():
    return node("ItemPrefab", [rt((0, 1), (1, 1), (0, 130), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                               {"type": "FriendRequestListItem"}, img((0.2, 0.22, 0.3, 1), False)], player_parts(-310, 0) + [
        button("agreeButton", rt((1, 0.5), (1, 0.5), (140, 70), (-170, 0), (1, 0.5)), (0.2, 0.65, 0.35, 1), "Agree"),
        button("rejectButton", rt((1, 0.5), (1, 0.5), (140, 70), (-20, 0), (1, 0.5)), (0.75, 0.3, 0.3, 1), "Refuse"),
    ])


def request_window():
    bg = node("Bg", [rt(MID, MID, (1200, 800), (0, 0), MID), img((0.16, 0.17, 0.24, 1))], [
        node("BaseMaskImage", [rt((0, 0), (1, 1), (-40, -120), (0, -40)), img((0.12, 0.13, 0.18, 1))], [
            scroll_list("RequestList", STRETCH, request_row())], False),
        tip("RequestTipObj", "No friend requests"),
        button("CloseButton", rt((1, 1), (1, 1), (80, 80), (-10, -10), (1, 1)), (0.85, 0.25, 0.25, 1), "X"),
    ])
    data = {"type": "FriendRequestWindowDataComponent", "BaseMaskImage": "UIContent/Panel/Bg/BaseMaskImage",
            "RequestList": "UIContent/Panel/Bg/BaseMaskImage/RequestList",
            "RequestTipObj": "UIContent/Panel/Bg/RequestTipObj", "CloseButton": "UIContent/Panel/Bg/CloseButton"}
    return window_root("FriendRequestWindow", data, [bg])


def main():
    folder = os.path.dirname(OUT)
    for name, tree in (("TemanWindow", window()), ("AddFriendWindow", add_friend_window()),
                       ("FriendRequestWindow", request_window())):
        with open(os.path.join(folder, name + ".prefab"), "w") as f:
            json.dump(tree, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()

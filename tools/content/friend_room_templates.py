#!/usr/bin/env python3
"""Writes the friend-room templates: the panel over the game tables
(GameHall/Prefabs/FriendRoom/FriendRoom.prefab) with its atlas of start icons
(GameHall/Texture/FriendRoom/_friendroom), the rule-update, accept, rules and invite windows
(GameHall/Prefabs/Window/), and puts the "FriendRoomCtrl" node last under "UIContent" of the
Domino, QiuQiu and Ludo table windows. Run by hand from the repository root; the output is
committed. Only the standard library."""
import json
import os

from ludo_windows_template import write_png  # noqa: E402
from template_json import node  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
HALL = os.path.join(ROOT, "Assets", "GameData", "GameHall")
WINDOWS = os.path.join(HALL, "Prefabs", "Window")
PANEL_DIR = os.path.join(HALL, "Prefabs", "FriendRoom")
ATLAS_DIR = os.path.join(HALL, "Texture", "FriendRoom")
TABLES = [
    os.path.join(ROOT, "Assets", "GameData", "Domino", "Prefabs", "Window", "UIDomino.prefab"),
    os.path.join(ROOT, "Assets", "GameData", "QiuQiu", "Prefabs", "Window", "UIQiuQiu.prefab"),
    os.path.join(ROOT, "Assets", "GameData", "Ludo", "Prefabs", "Window", "UILudo.prefab"),
]

DARK = [0.12, 0.13, 0.2, 1]
WHITE = [1, 1, 1, 1]


def rect(size, pos=(0, 0), pivot=(0.5, 0.5), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}


def image(colour, raycast=False):
    c = {"type": "Image", "color": colour}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, colour=DARK, align="MiddleCenter", kind="TextPro"):
    return {"type": kind, "text": value, "fontSize": size, "color": colour, "alignment": align, "raycastTarget": False}


def label(name, value, size, colour=DARK, align="MiddleCenter", dims=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    if dims == (0, 0):
        return node(name, [stretch(), text(value, size, colour, align)])
    return node(name, [rect(dims, pos, pivot), text(value, size, colour, align)])


def button(name, dims, pos, colour, caption, active=True, children=None):
    kids = [label(name + "Text", caption, 30, WHITE)] + (children or [])
    return node(name, [rect(dims, pos), image(colour, True), {"type": "Button"}], kids, active)


def window_root(name, data_component, content):
    comps = [stretch(), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": 220},
             {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
              "matchWidthOrHeight": 1}, {"type": "CanvasGroup"}, {"type": "GraphicRaycaster"}, data_component]
    return node(name, comps, [node("UIMask", [stretch(), image([0, 0, 0, 0.6], True), {"type": "CanvasGroup"}]),
                              node("UIContent", [stretch()], content)])


def scroll(name, dims, pos, content_name, colour=(1, 1, 1, 1), extra=None, content_children=None):
    comps = [rect(dims, pos), image(list(colour)), {"type": "RectMask2D"},
             {"type": "ScrollRect", "horizontal": False, "vertical": True, "movementType": "Clamped"}]
    if extra:
        comps.append(extra)
    content = node(content_name, [rect((dims[0], 0), (0, 0), (0.5, 1), (0.5, 1), (0.5, 1)), {"type": "ScrollRectContent"}],
                   content_children)
    return node(name, comps, [content])


def rule_entry(name, with_copy):
    """A rule entry: label, value on its background, and (in the panel) the copy button."""
    left = dict(amin=(0, 0.5), amax=(0, 0.5))
    kids = [node("NameTxt", [rect((160, 60), (10, 0), (0, 0.5), **left), text("", 26, WHITE, "MiddleLeft")]),
            node("ValueBg", [rect((180, 60), (175, 0), (0, 0.5), **left), image([0.96, 0.92, 0.8, 1])],
                 [label("value", "", 28, DARK)])]
    if with_copy:
        kids.append(node("Copy", [rect((50, 50), (365, 0), (0, 0.5), **left), image([0.95, 0.55, 0.1, 1], True),
                                  {"type": "Button"}], [label("CopyText", "C", 30, WHITE)]))
    return node(name, [rect((420, 80), (0, 0), (0, 0.5)), image([0.28, 0.32, 0.45, 1])], kids)


def panel():
    top_item = node("topItem", [rect((307, 50), (0, 0), (0, 1)), image([0, 0, 0, 0.55])], [
        node("Item", [rect((307, 50), (0, 0), (0, 0.5), (0, 0.5), (0, 0.5)),
                      {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleLeft",
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            label("NameTxt", "", 26, WHITE, "MiddleLeft", (120, 44), (0, 0), (0, 0.5)),
            node("Icon", [rect((32, 32)), image([0.3, 0.6, 0.95, 1])]),
            label("value", "", 26, [1, 0.85, 0.3, 1], "MiddleLeft", (140, 44), (0, 0), (0, 0.5)),
        ])])
    left_top = node("LeftTop", [rect((320, 120), (-900, 520), (0, 1)),
                                {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": "UpperLeft",
                                 "childControlWidth": False, "childControlHeight": False,
                                 "childForceExpandWidth": False, "childForceExpandHeight": False}], [top_item])
    start_icon = node("StartIcon", [rect((44, 44), (-90, 0)), image(WHITE)])
    ready_icon = node("ReadyIcon", [rect((44, 44), (-90, 0)), image(WHITE)])
    coast = node("Coast", [rect((260, 60), (-250, -115)),
                           {"type": "HorizontalLayoutGroup", "spacing": -12, "childAlignment": "MiddleCenter",
                            "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        node("CoastIcon", [rect((40, 40)), image([0.3, 0.6, 0.95, 1])]),
        label("CoastValue", "", 28, WHITE, "MiddleCenter", (200, 50)),
    ])
    bottom = node("Bottom", [rect((1400, 120), (0, -287))], [
        button("Invite", (240, 100), (-450, 0), [0.55, 0.3, 0.8, 1], "Invite"),
        button("Ready", (240, 100), (-150, 0), [0.2, 0.45, 0.9, 1], "Ready", children=[ready_icon]),
        button("Cancel", (240, 100), (-150, 0), [0.85, 0.25, 0.25, 1], "Cancel", active=False),
        button("Start", (240, 100), (150, 0), [0.2, 0.7, 0.3, 1], "Start", active=False, children=[start_icon]),
        button("StartGrey", (240, 100), (150, 0), [0.55, 0.55, 0.55, 1], "Start", active=False),
        button("EditorBtn", (240, 100), (450, 0), [0.9, 0.7, 0.15, 1], "Rules", active=False),
    ])
    center_bg = node("CenterBg", [rect((1000, 300), (0, 300)), image([0.1, 0.12, 0.2, 0.85])], [
        coast,
        button("Editor", (120, 50), (250, -115), [0.9, 0.7, 0.15, 1], "Edit", active=False),
        button("EditorGrey", (120, 50), (250, -115), [0.55, 0.55, 0.55, 1], "Edit", active=False),
    ])
    rules = scroll("Scroll", (1000, 220), (0, 320), "Center", (0, 0, 0, 0))
    can_hide = node("CanHide", [stretch()], [center_bg, rules, bottom])
    templates = node("Templates", [rect((0, 0))], [rule_entry("Tag", True)], active=True)
    refs = {"type": "FriendRoomItem", "CenterBg": "CanHide/CenterBg", "Scroll": "CanHide/Scroll",
            "Tag": "Templates/Tag", "Center": "CanHide/Scroll/Center", "Coast": "CanHide/CenterBg/Coast",
            "CoastIcon": "CanHide/CenterBg/Coast/CoastIcon", "CoastValue": "CanHide/CenterBg/Coast/CoastValue",
            "Editor": "CanHide/CenterBg/Editor", "EditorGrey": "CanHide/CenterBg/EditorGrey",
            "EditorBtn": "CanHide/Bottom/EditorBtn", "Invite": "CanHide/Bottom/Invite",
            "Ready": "CanHide/Bottom/Ready", "Start": "CanHide/Bottom/Start", "Cancel": "CanHide/Bottom/Cancel",
            "StartGrey": "CanHide/Bottom/StartGrey", "topItem": "LeftTop/topItem", "ItemGroup": "LeftTop/topItem/Item",
            "LeftTop": "LeftTop", "Bottom": "CanHide/Bottom", "CanHide": "CanHide",
            "StartIcon": "CanHide/Bottom/Start/StartIcon", "ReadyIcon": "CanHide/Bottom/Ready/ReadyIcon",
            "EditorTime": "CanHide/CenterBg/Editor", "Explain": "CanHide/CenterBg"}
    return node("FriendRoom", [stretch(), refs], [templates, left_top, can_hide])


def option_templates():
    """The option-row element templates, as the create page has them."""
    with open(os.path.join(WINDOWS, "CreateRoomWindow.prefab")) as f:
        create = json.load(f)

    def find(n, name):
        if n["name"] == name:
            return n
        for c in n.get("children", []):
            r = find(c, name)
            if r:
                return r
        return None

    return find(create, "Templates")


def update_rule_window():
    templates = option_templates()
    refs = {"type": "UpdateRuleWindowDataComponent"}
    for t in templates["children"]:
        refs[t["name"]] = "UIContent/Panel/Templates/" + t["name"]
    refs.update({"CenterTrans": "UIContent/Panel/ScrollView/CenterTrans", "scrollRect": "UIContent/Panel/ScrollView",
                 "CreateRoomButton": "UIContent/Panel/CreateRoomButton", "GreyCreateButton": "UIContent/Panel/GreyCreateButton",
                 "CloseBtnButton": "UIContent/Panel/CloseBtnButton"})
    sv = scroll("ScrollView", (1300, 560), (0, 40), "CenterTrans")
    sv["children"][0]["components"][0]["sizeDelta"] = [1200, 0]
    content = [node("Panel", [rect((1500, 860)), image([0.93, 0.92, 0.88, 1], True)], [
        label("Title", "Rules", 40, DARK, "MiddleCenter", (600, 70), (0, 380)),
        button("CloseBtnButton", (80, 80), (700, 380), [0.8, 0.3, 0.3, 1], "X"),
        sv,
        button("CreateRoomButton", (360, 100), (0, -340), [0.2, 0.65, 0.35, 1], "Confirm"),
        button("GreyCreateButton", (360, 100), (0, -340), [0.55, 0.55, 0.55, 1], "Confirm", active=False),
        templates,
    ])]
    return window_root("UpdateRuleWindow", refs, content)


def update_accept_window():
    refs = {"type": "UpdateAcceptWindowDataComponent", "ItemTrans": "UIContent/Panel/ItemTrans",
            "ScrollViewScrollRect": "UIContent/Panel/ScrollView", "CenterTrans": "UIContent/Panel/ScrollView/CenterTrans",
            "AcceptButton": "UIContent/Panel/AcceptButton", "CancelButton": "UIContent/Panel/CancelButton",
            "CntTextPro": "UIContent/Panel/CntTextPro"}
    content = [node("Panel", [rect((1100, 700)), image([0.93, 0.92, 0.88, 1], True)], [
        label("CntTextPro", "", 32, DARK, "MiddleCenter", (800, 60), (0, 290)),
        scroll("ScrollView", (1000, 400), (0, 40), "CenterTrans"),
        button("AcceptButton", (300, 100), (200, -260), [0.2, 0.65, 0.35, 1], "Accept"),
        button("CancelButton", (300, 100), (-200, -260), [0.85, 0.25, 0.25, 1], "Cancel"),
        rule_entry("ItemTrans", False),
    ])]
    return window_root("UpdateAcceptWindow", refs, content)


def rule_window():
    refs = {"type": "FriendRoomRuleWindowDataComponent", "titleTextPro": "UIContent/Panel/titleTextPro",
            "CloseButton": "UIContent/Panel/CloseButton", "ContentScrollRect": "UIContent/Panel/ContentScrollRect",
            "ContentTrans": "UIContent/Panel/ContentScrollRect/ContentTrans"}
    content = [node("Panel", [rect((1300, 860)), image([0.93, 0.92, 0.88, 1], True)], [
        label("titleTextPro", "", 40, DARK, "MiddleCenter", (900, 70), (0, 380)),
        button("CloseButton", (80, 80), (600, 380), [0.8, 0.3, 0.3, 1], "X"),
        scroll("ContentScrollRect", (1200, 700), (0, -40), "ContentTrans", (0.98, 0.97, 0.94, 1)),
    ])]
    return window_root("FriendRoomRuleWindow", refs, content)


def invite_item():
    refs = {"type": "InvitesItem", "Head": "Head", "HeadFrame": "HeadFrame", "Name": "HorGroup/Name",
            "SegmentIcon": "HorGroup/SegmentIcon", "SegmentName": "SegmentName", "GreyBtn": "GreyBtn",
            "inviteBtn": "inviteBtn", "HorGroup": "HorGroup"}
    return node("Item", [rect((900, 110), (0, 0), (0.5, 1), (0.5, 1), (0.5, 1)), image([0.98, 0.95, 0.86, 1]),
                         {"type": "LoopListViewItem2"}, refs], [
        node("Head", [rect((86, 86), (-390, 0)), image([0.55, 0.6, 0.7, 1])]),
        node("HeadFrame", [rect((96, 96), (-390, 0)), image([0.9, 0.75, 0.3, 0.5])]),
        node("HorGroup", [rect((420, 60), (-330, 0), (0, 0.5)),
                          {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleLeft",
                           "childControlWidth": False, "childControlHeight": False,
                           "childForceExpandWidth": False, "childForceExpandHeight": False}], [
            node("SegmentIcon", [rect((50, 50)), image(WHITE)], active=False),
            node("Name", [rect((300, 50), (0, 0), (0, 0.5)), text("", 30, DARK, "MiddleLeft", "Trelm_EmojiTextPro")]),
        ]),
        node("SegmentName", [rect((120, 40), (180, 0)), image(WHITE)]),
        button("GreyBtn", (200, 80), (330, 0), [0.55, 0.55, 0.55, 1], "Invited", active=False),
        button("inviteBtn", (200, 80), (330, 0), [0.2, 0.65, 0.35, 1], "Invite"),
    ])


def invites_window():
    refs = {"type": "InvitesWindowDataComponent", "NoMsgObj": "UIContent/Panel/NoMsgObj",
            "FriendsLoopListView2": "UIContent/Panel/FriendsLoopListView2",
            "FbBtnButton": "UIContent/Panel/FbBtnButton", "WsBtnButton": "UIContent/Panel/WsBtnButton",
            "ShareBtnButton": "UIContent/Panel/ShareBtnButton", "ChatBtnButton": "UIContent/Panel/ChatBtnButton",
            "CloseBtnButton": "UIContent/Panel/CloseBtnButton"}
    lst = scroll("FriendsLoopListView2", (960, 560), (0, 60), "Content", (0.85, 0.86, 0.9, 1),
                 {"type": "LoopListView2", "arrangeType": "TopToBottom"}, [invite_item()])
    content = [node("Panel", [rect((1100, 900)), image([0.93, 0.92, 0.88, 1], True)], [
        label("Title", "Invite", 40, DARK, "MiddleCenter", (600, 70), (0, 400)),
        button("CloseBtnButton", (80, 80), (500, 400), [0.8, 0.3, 0.3, 1], "X"),
        label("NoMsgObj", "No friend online", 34, [0.4, 0.4, 0.45, 1], "MiddleCenter", (600, 80), (0, 60)),
        lst,
        button("FbBtnButton", (220, 100), (-375, -330), [0.25, 0.4, 0.85, 1], "Messenger"),
        button("WsBtnButton", (220, 100), (-125, -330), [0.15, 0.7, 0.35, 1], "WhatsApp"),
        button("ShareBtnButton", (220, 100), (125, -330), [0.5, 0.5, 0.6, 1], "Share"),
        button("ChatBtnButton", (220, 100), (375, -330), [0.9, 0.55, 0.15, 1], "World"),
    ])]
    return window_root("InvitesWindow", refs, content)


def start_icon(size, colour):
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            # A right-pointing triangle.
            if x >= size * 0.2 and abs(y - size / 2) <= (size * 0.8 - x) * 0.6:
                px[(y * size + x) * 4:(y * size + x) * 4 + 4] = colour
    return px


def rule_page(name, colour, caption):
    """A picture page of the friend-room rules: a coloured sheet with its caption."""
    return node(name, [rect((1000, 600), (0, 0), (0.5, 1), (0.5, 1), (0.5, 1)), image(colour)],
                [label("Caption", caption, 40, WHITE)])


def add_ctrl(path):
    with open(path) as f:
        raw = f.read()
    d = json.loads(raw)
    content = next(c for c in d["children"] if c["name"] == "UIContent")
    kids = [c for c in content.get("children", []) if c["name"] != "FriendRoomCtrl"]
    kids.append(node("FriendRoomCtrl", [stretch(), {"type": "FriendRoomCtrl"}]))
    content["children"] = kids
    write(path, d, raw.endswith("\n"))


def write(path, d, newline=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(d, indent=1, ensure_ascii=False) + ("\n" if newline else ""))


def main():
    write(os.path.join(PANEL_DIR, "FriendRoom.prefab"), panel())
    os.makedirs(ATLAS_DIR, exist_ok=True)
    write_png(os.path.join(ATLAS_DIR, "icn_haoyoufang_kaishiyouxi.png"), 48, 48, start_icon(48, [255, 255, 255, 255]))
    write_png(os.path.join(ATLAS_DIR, "icn_haoyoufang_kaishiyouxi_ludo.png"), 48, 48, start_icon(48, [255, 220, 60, 255]))
    with open(os.path.join(ATLAS_DIR, "_friendroom.spriteatlas"), "w") as f:
        f.write(json.dumps({"packables": ["Assets/GameData/GameHall/Texture/FriendRoom/"], "padding": 2}))
    for name, make in (("UpdateRuleWindow", update_rule_window), ("UpdateAcceptWindow", update_accept_window),
                       ("FriendRoomRuleWindow", rule_window), ("InvitesWindow", invites_window)):
        write(os.path.join(WINDOWS, name + ".prefab"), make())
    pages = os.path.join(ROOT, "Assets", "GameData", "HotAsset", "RuleModule", "40004")
    write(os.path.join(pages, "400042_EN.prefab"), rule_page("400042_EN", [0.2, 0.35, 0.7, 1], "Room costs"))
    write(os.path.join(pages, "400042_IN.prefab"), rule_page("400042_IN", [0.7, 0.3, 0.2, 1], "Biaya kamar"))
    for t in TABLES:
        add_ctrl(t)


if __name__ == "__main__":
    main()

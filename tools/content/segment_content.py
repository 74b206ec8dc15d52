#!/usr/bin/env python3
"""Writes the segment content: the six tier emblems (Prefabs/Segment/Segment_1..6, plain
rectangles in the tier's colour; tier 1 is 600 x 400, the others 100 x 100) and the hall window's
segment badge (HallSegment on SegmentHallSegment: the emblem box, the lock, the place and the
bottom note); the share card (SegmentShareWindow) with its tier name pictures and QR codes in the
atlas SegmentLoad/_segmentload. Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import STRETCH, img, node, png, rt, text
from rank_windows_content import button, label, window  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
DARK = (0.16, 0.12, 0.24, 1)
# Tier colours, also read back by the tests from the screen.
TIERS = {1: ((0.55, 0.36, 0.20, 1), (600, 400)), 2: ((0.75, 0.78, 0.82, 1), (100, 100)),
         3: ((0.95, 0.77, 0.20, 1), (100, 100)), 4: ((0.35, 0.85, 0.80, 1), (100, 100)),
         5: ((0.45, 0.60, 1.00, 1), (100, 100)), 6: ((0.85, 0.25, 0.85, 1), (100, 100))}


def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(obj, indent=1) + "\n")


def emblems():
    for tier, (colour, size) in TIERS.items():
        write(HALL + "Prefabs/Segment/Segment_%d.prefab" % tier,
              node("Segment_%d" % tier, [rt(size=size), img(colour, ray=False)]))


def find(n, name):
    if n.get("name") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def badge():
    path = HALL + "Prefabs/Window/HallWindow.prefab"
    with open(path) as f:
        hall = json.load(f)
    seg = find(hall, "SegmentHallSegment")
    seg["components"] = [c for c in seg["components"] if c["type"] != "HallSegment"] + [
        {"type": "HallSegment", "RootBtnObj": "RootButton", "Root": "Root", "lockObj": "Lock",
         "SegmentRank": "SegmentRank", "RankNum": "SegmentRank/RankNum", "SegmentBot": "SegmentBot",
         "BotText": "SegmentBot/BotText"}]
    keep = [c for c in seg.get("children", []) if c["name"] not in ("Root", "Lock", "SegmentRank", "SegmentBot")]
    seg["children"] = keep + [
        node("Root", [rt(size=(132, 117), pos=(0, 95)), {"type": "SetSegmentIcon"}]),
        node("Lock", [rt(size=(48, 48), pos=(80, 95)), img((0.2, 0.2, 0.2, 1), ray=False)], active=False),
        node("SegmentRank", [rt(size=(200, 40), pos=(0, 5))], [
            node("RankNum", [STRETCH, text("", 28, WHITE)])]),
        node("SegmentBot", [rt(size=(220, 40), pos=(0, 5))], [
            node("BotText", [STRETCH, text("", 24, WHITE)])], active=False),
    ]
    write(path, hall)


MEDALS = [(0.98, 0.78, 0.16, 1), (0.78, 0.80, 0.84, 1), (0.80, 0.50, 0.20, 1)]


def segment_row(name, size, pos, extra_comps):
    kids = [node("Bg", [STRETCH, img((0.26, 0.20, 0.38, 1), ray=False)]),
            node("ItemButton", [STRETCH, img((0, 0, 0, 0)), {"type": "Button"}])]
    kids += [node("Rank_%d" % (i + 1), [rt(size=(70, 70), pos=(-560, 0)), img(MEDALS[i], ray=False)], active=False)
             for i in range(3)]
    kids += [label("Rank", "", 36, WHITE, (-560, 0), 140, 60),
             node("Head", [rt(size=(90, 90), pos=(-400, 0)), img((0.62, 0.7, 0.86, 1), ray=False), {"type": "HeadCtrl"}]),
             node("HeadFrame", [rt(size=(104, 104), pos=(-400, 0)), img((1, 1, 1, 0), ray=False), {"type": "HeadFrameCtrl"}]),
             label("Name", "", 32, WHITE, (-80, 0), 420, 60, "MiddleLeft"),
             label("CoinNum", "", 32, (0.98, 0.83, 0.30, 1), (420, 0), 240, 60)]
    comps = [rt(*size) if len(size) == 5 else rt(size=size, pos=pos), img((0, 0, 0, 0), ray=False)] + extra_comps + [
        {"type": "SegmentItem", "item": "ItemButton", "Rank_1": "Rank_1", "Rank_2": "Rank_2", "Rank_3": "Rank_3", "Rank": "Rank",
         "Head": "Head", "HeadFrame": "HeadFrame", "Name": "Name", "CoinNum": "CoinNum"}]
    return node(name, comps, kids)


def segment_window():
    row = segment_row("Item", ((0, 1), (1, 1), (0, 110), (0, 0), (0.5, 1)), None, [{"type": "LoopListViewItem2"}])
    tip = node("Update", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                          {"type": "LoopUpdateItem", "Root": "Root", "Text": "Root/Text", "Arrow": "Root/Arrow",
                           "Loading": "Root/Loading"}], [
        node("Root", [STRETCH], [
            node("Arrow", [rt(size=(40, 40), pos=(-160, 0)), img((0.9, 0.9, 0.9, 1), ray=False)]),
            node("Loading", [rt(size=(40, 40), pos=(-160, 0)), img((0.6, 0.8, 1, 1), ray=False)]),
            label("Text", "", 30, WHITE, (40, 0), 400, 60)], active=False)])
    lst = node("RankLoopListView2", [rt(size=(1300, 600), pos=(250, 10)), img((0.20, 0.15, 0.30, 1)), {"type": "RectMask2D"},
                                     {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                      "movementType": "Elastic"},
                                     {"type": "LoopListView2", "arrangeType": "TopToBottom"},
                                     {"type": "LoopListUpdateTip", "mLoadingTipItemHeight": 100}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row, tip])])
    own = segment_row("SelfSegmentItem", (1300, 110), (250, -370), [])
    own["children"][0]["components"][1] = img((0.34, 0.22, 0.50, 1), ray=False)
    left = node("Left", [rt(size=(520, 900), pos=(-680, 0))], [
        node("Title", [rt(size=(420, 80), pos=(0, 380)), {"type": "HorizontalLayoutGroup", "spacing": -80,
                                                           "childForceExpandWidth": False}], [
            label("LevelNameTextPro", "", 44, WHITE, (0, 0), 300, 80)]),
        node("RootSetSegmentIcon", [rt(size=(500, 500), pos=(0, 80)), {"type": "SetSegmentIcon"}]),
        node("StartBgObj", [rt(size=(160, 60), pos=(0, -200)), img((0.98, 0.83, 0.2, 1), ray=False)], [
            label("StartNumTextPro", "0", 32, DARK, (0, 0), 160, 60)], active=False),
        label("TimeTextPro", "", 30, WHITE, (0, -270), 500, 50),
        button("QuickButton", (0, -360), (320, 80), (0.2, 0.62, 0.35, 1), None, children=[
            node("DominoObj", [rt(size=(60, 60), pos=(-110, 0)), img((0.9, 0.9, 0.9, 1), ray=False)], active=False),
            node("QiuQiuObj", [rt(size=(60, 60), pos=(-110, 0)), img((0.9, 0.5, 0.5, 1), ray=False)], active=False),
            node("LudoObj", [rt(size=(60, 60), pos=(-110, 0)), img((0.5, 0.6, 0.9, 1), ray=False)], active=False)]),
    ])
    panel = [node("Bg", [STRETCH, img((0.12, 0.10, 0.20, 1), ray=False)]), left, lst, own,
             button("CloseButton", (880, 470), (80, 80), (0.8, 0.3, 0.3, 1), "X"),
             button("ExplainButton", (780, 470), (80, 80), (0.3, 0.5, 0.8, 1), "?"),
             button("RewardButton", (250, 400), (200, 70), (0.55, 0.35, 0.75, 1), "Rewards", 28),
             button("RecordButton", (480, 400), (200, 70), (0.55, 0.35, 0.75, 1), "Records", 28),
             button("ShareButton", (710, 400), (200, 70), (0.55, 0.35, 0.75, 1), "Share", 28)]
    p = "UIContent/Panel/"
    data = {"type": "SegmentWindowDataComponent"}
    for field, path in {"CloseButton": "CloseButton", "ExplainButton": "ExplainButton", "RewardButton": "RewardButton",
                        "RecordButton": "RecordButton", "ShareButton": "ShareButton", "QuickButton": "Left/QuickButton",
                        "DominoObj": "Left/QuickButton/DominoObj", "QiuQiuObj": "Left/QuickButton/QiuQiuObj",
                        "LudoObj": "Left/QuickButton/LudoObj", "TimeTextPro": "Left/TimeTextPro",
                        "LevelNameTextPro": "Left/Title/LevelNameTextPro", "Title": "Left/Title",
                        "RootSetSegmentIcon": "Left/RootSetSegmentIcon", "StartBgObj": "Left/StartBgObj",
                        "StartNumTextPro": "Left/StartBgObj/StartNumTextPro", "RankLoopListView2": "RankLoopListView2",
                        "LoopListUpdateTip": "RankLoopListView2", "SelfSegmentItem": "SelfSegmentItem"}.items():
        data[field] = p + path
    write(HALL + "Prefabs/Window/SegmentWindow.prefab", window("SegmentWindow", 120, data, panel))


def record_window():
    row = node("Item", [rt((0, 1), (1, 1), (0, 120), (0, 0), (0.5, 1)), img((0.26, 0.20, 0.38, 1), ray=False),
                        {"type": "LoopListViewItem2"},
                        {"type": "SegmentRecItem", "Root": "Root", "Rank": "Rank", "Time": "Time", "StarNum": "Star/StarNum",
                         "Star": "Star"}], [
        node("Root", [rt(size=(100, 100), pos=(-380, 0)), {"type": "SetSegmentIcon"}]),
        label("Rank", "", 32, WHITE, (-180, 0), 200, 60),
        label("Time", "", 28, WHITE, (130, 0), 400, 60),
        node("Star", [rt(size=(90, 50), pos=(400, 0)), img((0.98, 0.83, 0.2, 1), ray=False)], [
            label("StarNum", "", 28, DARK, (0, 0), 90, 50)], active=False)])
    lst = node("RecordLoopListView2", [rt(size=(1000, 640), pos=(0, -20)), img((0.20, 0.15, 0.30, 1)),
                                       {"type": "RectMask2D"},
                                       {"type": "ScrollRect", "horizontal": False, "vertical": True,
                                        "movementType": "Elastic"},
                                       {"type": "LoopListView2", "arrangeType": "TopToBottom"}], [
        node("Content", [rt((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), {"type": "ScrollRectContent"}], [row])])
    panel = [node("Bg", [rt(size=(1100, 820)), img((0.12, 0.10, 0.20, 1), ray=False)]), lst,
             node("NoMsgObj", [rt(size=(600, 80), pos=(0, 0))], [label("Text", "No records", 34, WHITE, (0, 0), 600, 80)],
                  active=False),
             button("CloseButton", (500, 370), (80, 80), (0.8, 0.3, 0.3, 1), "X")]
    p = "UIContent/Panel/"
    data = {"type": "SegmentRecWindowDataComponent", "RecordLoopListView2": p + "RecordLoopListView2",
            "CloseButton": p + "CloseButton", "NoMsgObj": p + "NoMsgObj"}
    write(HALL + "Prefabs/Window/SegmentRecWindow.prefab", window("SegmentRecWindow", 130, data, panel))


def web_window():
    """The segment list page window: the rank rules page's template under its own name."""
    with open(HALL + "Prefabs/Window/RankRuleWindow.prefab") as f:
        page = json.load(f)
    page["name"] = "SegmentWebWindow"
    write(HALL + "Prefabs/Window/SegmentWebWindow.prefab", page)


LOAD = HALL + "Texture/SegmentLoad/"
LOAD_ASSET = "Assets/GameData/GameHall/Texture/SegmentLoad/"
# The QR codes' corner marks, also read back by the tests: red for Indonesian, blue for English.
QR = {"QRCode_In": (200, 30, 30), "QRCode_En": (30, 60, 200)}
CARD = (0.93, 0.90, 0.80, 1)


def rgb(colour):
    return tuple(int(round(c * 255)) for c in colour[:3])


def load_pictures():
    """The tier name pictures Segment_1..6 (the tier's colour with two dark bars for letters) and
    the two QR codes (a fixed module pattern with coloured corner marks), in one atlas."""
    os.makedirs(LOAD, exist_ok=True)
    with open(LOAD + "_segmentload.spriteatlas", "w") as f:
        f.write(json.dumps({"packables": [LOAD_ASSET], "padding": 2}) + "\n")
    for tier, (colour, _) in TIERS.items():
        c = rgb(colour)
        dark = (40, 30, 60)

        def name_px(x, y, c=c, dark=dark, tier=tier):
            letters = 28 <= y < 44 and (x // 24) % 2 == 1 and 48 <= x < 48 + 24 * (2 * tier + 1)
            return (*(dark if letters else c), 255)
        png(LOAD + "Segment_%d.png" % tier, 360, 72, name_px)
    for name, mark in QR.items():
        seed = sum(map(ord, name))

        def qr_px(x, y, mark=mark, seed=seed):
            mx, my = x // 10, y // 10
            corner = (mx < 4 and my < 4) or (mx >= 11 and my < 4) or (mx < 4 and my >= 11)
            if corner:
                inner = 1 <= mx % 11 <= 2 and 1 <= my % 11 <= 2
                return (*(mark if not inner else (255, 255, 255)), 255)
            on = ((mx * 7 + my * 13 + seed) * 2654435761 >> 7) % 3 == 0
            return (*((20, 20, 20) if on else (255, 255, 255)), 255)
        png(LOAD + name + ".png", 150, 150, qr_px)


def share_window():
    card_kids = [
        node("KuangObj", [rt((0, 1), (1, 1), (0, 24), (0, 0), (0.5, 1)), img((0.55, 0.35, 0.75, 1), ray=False)]),
        node("RootSetSegmentIcon", [rt(size=(500, 500), pos=(0, 160)), {"type": "SetSegmentIcon"}]),
        node("StartBgObj", [rt(size=(140, 56), pos=(280, 380)), img((0.98, 0.83, 0.2, 1), ray=False)], [
            label("StartNumTextPro", "0", 32, DARK, (0, 0), 140, 56)], active=False),
        node("IconTxtImage", [rt(size=(360, 72), pos=(0, -130)), img(WHITE, ray=False)], active=False),
        node("RankBgObj", [rt(size=(300, 60), pos=(0, -210)), img((0.26, 0.20, 0.38, 1), ray=False)], [
            label("RankNumTextPro", "", 34, WHITE, (0, 0), 300, 60)], active=False),
        node("HeadHeadCtrl", [rt(size=(110, 110), pos=(-280, -340)), img((0.62, 0.7, 0.86, 1), ray=False),
                              {"type": "HeadCtrl"}]),
        node("HeadFrameHeadFrameCtrl", [rt(size=(126, 126), pos=(-280, -340)), img((1, 1, 1, 0), ray=False),
                                        {"type": "HeadFrameCtrl"}]),
        node("NameTextPro", [rt(size=(330, 110), pos=(-40, -340)),
                             text("", 30, DARK, "MiddleLeft", kind="Trelm_EmojiTextPro")]),
        node("QRCodeObj", [rt(size=(150, 150), pos=(280, -340)),
                           img(WHITE, ray=False, sprite=LOAD_ASSET + "QRCode_In.png")], active=False),
        node("QRCodeEngObj", [rt(size=(150, 150), pos=(280, -340)),
                              img(WHITE, ray=False, sprite=LOAD_ASSET + "QRCode_En.png")], active=False),
    ]
    card = node("BaseMapImage", [rt(size=(760, 900), pos=(-160, 0)), img(CARD, ray=False)], card_kids)
    panel = [card,
             button("CloseButton", (880, 470), (80, 80), (0.8, 0.3, 0.3, 1), "X"),
             button("DownButton", (560, 240), (300, 90), (0.2, 0.62, 0.35, 1), "Save", 30),
             button("FaceBookButton", (560, 80), (300, 90), (0.23, 0.35, 0.6, 1), "Facebook", 30),
             button("WhatsappButton", (560, -80), (300, 90), (0.15, 0.7, 0.4, 1), "WhatsApp", 30),
             button("ShareButton", (560, -240), (300, 90), (0.55, 0.35, 0.75, 1), "Share", 30)]
    p = "UIContent/Panel/"
    c = p + "BaseMapImage/"
    data = {"type": "SegmentShareWindowDataComponent"}
    for field, path in {"BaseMapImage": "BaseMapImage", "CloseButton": "CloseButton", "DownButton": "DownButton",
                        "FaceBookButton": "FaceBookButton", "WhatsappButton": "WhatsappButton",
                        "ShareButton": "ShareButton"}.items():
        data[field] = p + path
    for field in ("KuangObj", "RootSetSegmentIcon", "StartBgObj", "IconTxtImage", "RankBgObj", "HeadHeadCtrl",
                  "HeadFrameHeadFrameCtrl", "NameTextPro", "QRCodeObj", "QRCodeEngObj"):
        data[field] = c + field
    data["StartNumTextPro"] = c + "StartBgObj/StartNumTextPro"
    data["RankNumTextPro"] = c + "RankBgObj/RankNumTextPro"
    write(HALL + "Prefabs/Window/SegmentShareWindow.prefab", window("SegmentShareWindow", 140, data, panel))


if __name__ == "__main__":
    emblems()
    badge()
    segment_window()
    record_window()
    web_window()
    load_pictures()
    share_window()

#!/usr/bin/env python3
"""Writes the web-page and operations windows: the notice window and the notice web view
(Prefabs/Event/webView.prefab), the operations page window, the operations picture tab, the
operations introduction pop-up, the Facebook page tab and the web store window
(Prefabs/Window/*.prefab). Run by hand from the repository root; the output is committed."""
import json
import os

from template_json import STRETCH, img, node, rt, text, window_root  # noqa: E402

HALL = "content/Assets/GameData/GameHall/"
WHITE = (1, 1, 1, 1)
P = "UIContent/Panel/"


def button(name, size, pos, color, label, extra=None):
    comps = [rt(size=size, pos=pos), img(color), {"type": "Button"}] + (extra or [])
    return node(name, comps, [node(name + "Text", [STRETCH, text(label, 40, WHITE)])])


def web_view(name, size=(0, 0), stretch=True):
    return node(name, [STRETCH if stretch else rt(size=size), {"type": "WebView"}])


def loading(name):
    return node(name, [rt(size=(300, 80)), text("...", 48, WHITE)])


def notice_window():
    panel = node("Panel", [STRETCH], [
        node("viewPosRectTrans", [rt((0, 0), (1, 1), (-460, -60), (210, 0))]),
        node("viewRootTrans", [STRETCH]),
    ])
    return window_root("EventNoticeWindow", 90, {
        "type": "EventNoticeWindowDataComponent", "viewPosRectTrans": P + "viewPosRectTrans",
        "viewRootTrans": P + "viewRootTrans"}, panel)


def operations_window():
    panel = node("Panel", [STRETCH, img((0.1, 0.1, 0.12, 1))], [
        web_view("webView"),
        loading("loadingObj"),
        node("TipsObj", [rt(size=(900, 100)), text("", 36, WHITE)], active=False),
        button("closeButtonPro", (110, 110), (860, 440), (0.8, 0.25, 0.25, 1), "X"),
    ])
    return window_root("EventOperationsWindow", 400, {
        "type": "EventOperationsWindowDataComponent", "webView": P + "webView", "loadingObj": P + "loadingObj",
        "closeButtonPro": P + "closeButtonPro", "TipsObj": P + "TipsObj"}, panel)


def operations_tab():
    panel = node("Panel", [rt((0, 0), (1, 1), (-440, -60), (210, 0))], [
        node("eventContentRawImage", [rt(size=(1200, 800)), {"type": "RawImage", "color": list(WHITE)}], active=False),
        node("TipsObj", [rt(size=(900, 100)), text("", 40, WHITE)], active=False),
        button("goButton", (320, 110), (0, -420), (0.25, 0.65, 0.3, 1), "GO"),
    ])
    return window_root("EventOperationsIntroduceWindow", 110, {
        "type": "EventOperationsIntroduceWindowDataComponent", "eventContentRawImage": P + "eventContentRawImage",
        "goButton": P + "goButton", "TipsObj": P + "TipsObj"}, panel)


def introduce_popup():
    panel = node("Panel", [rt(size=(1400, 900))], [
        loading("loadingObj"),
        node("eventContentRawImage", [rt(size=(1200, 800)), {"type": "RawImage", "color": list(WHITE)}], active=False),
        button("goButton", (320, 110), (0, -380), (0.25, 0.65, 0.3, 1), "GO"),
        node("closeButton", [rt(size=(100, 100), pos=(620, 400)), {"type": "RawImage", "color": list(WHITE)},
                             {"type": "Button"}]),
        button("ClosePageButton", (100, 100), (640, 420), (0.8, 0.25, 0.25, 1), "X"),
    ])
    return window_root("OperationsIntroduceWindow", 320, {
        "type": "OperationsIntroduceWindowDataComponent", "eventContentRawImage": P + "eventContentRawImage",
        "goButton": P + "goButton", "closeButton": P + "closeButton", "loadingObj": P + "loadingObj",
        "ClosePageButton": P + "ClosePageButton"}, panel)


def facebook_tab():
    panel = node("Panel", [rt((0, 0), (1, 1), (-440, -60), (210, 0)), img((0.23, 0.35, 0.6, 1))], [
        button("goButtonPro", (360, 120), (0, -300), (0.25, 0.45, 0.85, 1), "f"),
    ])
    return window_root("EventFBHomePageWindow", 110, {
        "type": "EventFBHomePageWindowDataComponent", "goButtonPro": P + "goButtonPro"}, panel)


def store_window():
    panel = node("Panel", [STRETCH, img((0.1, 0.08, 0.16, 1))], [
        web_view("WebRect"),
        node("LoadingRootObj", [rt(size=(600, 120))], [node("TipsText", [STRETCH, text("", 40, WHITE)])]),
        button("CloseButton", (110, 110), (860, 440), (0.8, 0.25, 0.25, 1), "X"),
    ])
    return window_root("H5RPStoreWindow", 400, {
        "type": "H5RPStoreWindowDataComponent", "LoadingRootObj": P + "LoadingRootObj",
        "TipsText": P + "LoadingRootObj/TipsText", "WebRect": P + "WebRect", "CloseButton": P + "CloseButton"}, panel)


def write(path, record):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(record, f, indent=1)
        f.write("\n")


def main():
    write(HALL + "Prefabs/Event/webView.prefab", web_view("webView"))
    w = HALL + "Prefabs/Window/"
    write(w + "EventNoticeWindow.prefab", notice_window())
    write(w + "EventOperationsWindow.prefab", operations_window())
    write(w + "EventOperationsIntroduceWindow.prefab", operations_tab())
    write(w + "OperationsIntroduceWindow.prefab", introduce_popup())
    write(w + "EventFBHomePageWindow.prefab", facebook_tab())
    write(w + "H5RPStoreWindow.prefab", store_window())


if __name__ == "__main__":
    main()

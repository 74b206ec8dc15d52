"""The social window's mail page (the "MailMailComp" place): the list of mail rows, the selected
mail's details with its attachment cells, the receive-all and delete-all buttons and the empty
mark. Imported by teman_window_template.py."""
from template_json import STRETCH, img, node, rt, text

WHITE = (1, 1, 1, 1)
GREY = (0.7, 0.72, 0.8, 1)
# The remaining-days text: normal, and the highlight for a mail about to expire.
REMAIN_NORMAL = (0.55, 0.85, 0.55, 1)
REMAIN_HIGH = (1, 0.3, 0.25, 1)
MID = (0.5, 0.5)


def label(name, value, r, size=26, color=WHITE, align="MiddleLeft"):
    return node(name, [r, text(value, size, color, align, kind="TextPro")])


def button(name, r, color, caption):
    return node(name, [r, img(color), {"type": "Button"}],
                [node(name + "Label", [STRETCH, text(caption, 28, WHITE, "MiddleCenter", kind="TextPro")])])


def scroll(name, r, row, horizontal=False, bg=(0.1, 0.11, 0.15, 1)):
    cont = node("Cont", [rt((0, 1), (1, 1) if not horizontal else (0, 1), (0, 0) if not horizontal else (0, 130),
                           (0, 0), (0.5, 1) if not horizontal else (0, 1)), {"type": "ScrollRectContent"}], [row])
    port = node("Port", [STRETCH, {"type": "RectMask2D"}, {"type": "ScrollRectViewport"}], [cont])
    return node(name, [r, img(bg), {"type": "ScrollRect", "horizontal": horizontal, "vertical": not horizontal,
                                    "movementType": "Clamped"},
                       {"type": "LoopListView2", "arrangeType": "LeftToRight" if horizontal else "TopToBottom",
                        "itemPadding": 8}], [port])


def remain(r, size=24):
    return node("Remain", [r, text("", size, REMAIN_NORMAL, "MiddleRight", kind="TextPro"),
                           {"type": "FontColorSwap", "m_normalColor": list(REMAIN_NORMAL), "m_highColor": list(REMAIN_HIGH)}])


def mail_row():
    return node("Item", [rt((0, 1), (1, 1), (0, 110), (0, 0), (0.5, 1)), {"type": "LoopListViewItem2"},
                         {"type": "MailListItem"}, img((0.2, 0.22, 0.3, 1)), {"type": "Button"}], [
        # The selection frame lies under the row's marks and texts.
        node("Select", [STRETCH, img((0.22, 0.36, 0.62, 1), False)], active=False),
        node("NotRead", [rt((0, 0.5), (0, 0.5), (64, 48), (16, 0), (0, 0.5)), img((0.95, 0.75, 0.2, 1), False)]),
        node("Read", [rt((0, 0.5), (0, 0.5), (64, 48), (16, 0), (0, 0.5)), img((0.55, 0.57, 0.62, 1), False)], active=False),
        node("Attach", [rt((0, 0.5), (0, 0.5), (24, 24), (64, -18), (0, 0.5)), img((0.3, 0.8, 0.95, 1), False)]),
        label("Title", "", rt((0, 1), (1, 1), (-120, 50), (100, -6), (0, 1)), 28),
        label("Time", "", rt((0, 0), (0, 0), (200, 40), (100, 6), (0, 0)), 22, GREY),
        remain(rt((1, 0), (1, 0), (160, 40), (-14, 6), (1, 0))),
        node("Mask", [STRETCH, img((0, 0, 0, 0.45), False)], active=False),
    ])


def attach_cell():
    return node("Item", [rt((0, 1), (0, 1), (120, 120), (0, 0), (0, 1)), {"type": "LoopListViewItem2"},
                         {"type": "ItemComp"}, img((0.25, 0.27, 0.35, 1), False)], [
        node("Icon", [rt(MID, MID, (76, 76), (0, 18), MID), img(WHITE, False)]),
        node("Root", [rt(MID, MID, (76, 76), (0, 18), MID)], active=False),
        node("Num", [rt((0, 0), (1, 0), (0, 34), (0, 2), (0.5, 0)), text("", 24, WHITE, "MiddleCenter", kind="TextPro")]),
        node("Get", [STRETCH, img((0, 0, 0, 0.55), False)], active=False),
    ])


def detail():
    cont = node("Cont", [rt((0, 1), (1, 1), (0, 470), (0, 0), (0.5, 1))], [
        label("Cont", "", rt((0, 1), (1, 1), (-20, 300), (0, -10), (0.5, 1)), 26, WHITE, "UpperLeft"),
        scroll("Items", rt((0, 0), (1, 0), (-20, 140), (0, 10), (0.5, 0)), attach_cell(), True,
               (0.14, 0.15, 0.2, 1)),
    ])
    return node("Detail", [rt((0, 0), (1, 1), (-720, -100), (350, -10), MID), img((0.16, 0.17, 0.24, 1)),
                           {"type": "MailInfoComp"}], [
        label("Title", "", rt((0, 1), (1, 1), (-40, 56), (0, -10), (0.5, 1)), 32, WHITE, "MiddleCenter"),
        node("txt", [rt((0, 1), (0, 1), (400, 40), (20, -70), (0, 1))], [
            label("peng", "", STRETCH, 24, GREY)]),
        label("Time", "", rt((1, 1), (1, 1), (220, 40), (-20, -70), (1, 1)), 24, GREY, "MiddleRight"),
        label("Remain", "", rt((1, 1), (1, 1), (220, 40), (-20, -110), (1, 1)), 24, REMAIN_NORMAL, "MiddleRight"),
        node("View", [rt((0, 0), (1, 1), (-40, -260), (0, 20)), {"type": "RectMask2D"}], [cont]),
        button("Get", rt((0.5, 0), (0.5, 0), (240, 70), (0, 20), (0.5, 0)), (0.2, 0.65, 0.35, 1), "Get"),
        button("Delete", rt((0.5, 0), (0.5, 0), (240, 70), (0, 20), (0.5, 0)), (0.75, 0.3, 0.3, 1), "Delete"),
    ])


def mail_page():
    has = node("Has", [STRETCH], [
        label("MailCountTips", "", rt((0, 1), (0, 1), (500, 50), (20, -10), (0, 1)), 26, GREY),
        scroll("Rect", rt((0, 0), (0, 1), (640, -170), (20, 10), (0, 0.5)), mail_row()),
        detail(),
        button("ReadAll", rt((0, 0), (0, 0), (300, 70), (170, 20), (0.5, 0)), (0.95, 0.55, 0.15, 1), "Receive all"),
        button("DeleteAll", rt((0, 0), (0, 0), (300, 70), (490, 20), (0.5, 0)), (0.75, 0.3, 0.3, 1), "Delete all"),
    ], False)
    none = node("None", [rt(MID, MID, (600, 80), (0, 0), MID)],
                [node("NoneLabel", [STRETCH, text("No mail", 32, GREY, "MiddleCenter", kind="TextPro")])], False)
    return node("MailMailComp", [rt((0, 0), (1, 1), (-40, -120), (0, -50)), img((0.12, 0.13, 0.18, 1)),
                                 {"type": "MailComp"}], [has, none], active=False)

"""Pieces shared by the content generators that write window templates as JSON."""


def node(name, comps, children=None, active=True):
    """A template node: its name, components, children, and whether it starts active."""
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def rt(amin=(0, 0), amax=(1, 1), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    """A RectTransform by anchors, size, position and pivot."""
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


def img(color, ray=True):
    """An Image of one colour; `ray` False lets taps through."""
    c = {"type": "Image", "color": list(color)}
    if not ray:
        c["raycastTarget"] = False
    return c


def text(kind, value, size, color, align="MiddleLeft"):
    """A label of a text kind (TextPro, Trelm_EmojiTextPro) that takes no taps."""
    return {"type": kind, "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}

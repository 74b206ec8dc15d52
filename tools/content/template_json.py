"""Pieces shared by the content generators that write window templates as JSON."""


def node(name, comps, children=None, active=True):
    """A template node: its name, components, children, and whether it starts active."""
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=(0.5, 0.5)):
    """A RectTransform component."""
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
            "anchoredPosition": list(pos), "pivot": list(pivot)}


STRETCH = rt((0, 0), (1, 1))


def img(color, ray=True, sprite=None):
    """An Image component of a colour, optionally a sprite, optionally not hit by clicks."""
    c = {"type": "Image", "color": list(color)}
    if sprite:
        c["sprite"] = sprite
    if not ray:
        c["raycastTarget"] = False
    return c


def text(value, size, color, align="MiddleCenter", kind="TextPro"):
    """A label of a text kind (TextPro, Trelm_EmojiTextPro) that clicks pass through."""
    return {"type": kind, "text": value, "fontSize": size, "color": list(color), "alignment": align,
            "raycastTarget": False}


def png(path, w, h, pixel):
    """Writes an RGBA PNG whose pixel (x, y) (top row first) is pixel(x, y)."""
    import struct
    import zlib
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def window_root(name, order, data_component, panel):
    """A window template: the root canvas at `order`, its data component, the mask and the content."""
    return {
        "name": name,
        "components": [
            rt((0, 0), (1, 1)),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100, "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicRaycaster"},
            data_component,
        ],
        "children": [
            node("UIMask", [STRETCH, img((0, 0, 0, 0.6)), {"type": "CanvasGroup"}]),
            node("UIContent", [STRETCH], [panel]),
        ],
    }

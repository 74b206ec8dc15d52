"""Pieces shared by the content generators that write window templates as JSON."""


def node(name, comps, children=None, active=True):
    """A template node: its name, components, children, and whether it starts active."""
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n

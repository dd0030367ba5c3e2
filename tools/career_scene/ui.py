"""Small builders for UI objects in scene data (1920x1080 reference canvas)."""

UI = "UI"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
                  "sizeDelta": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, r, comps=(), children=(), active=True, tag=None):
    o = {"name": name, "layer": UI, "components": [r] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def image(sprite="panel", color="#FFFFFF", raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sprite in ("panel", "button", "pill", "panel_outline", "panel_shadow"):
        c["imageType"] = "Sliced"
    c.update(kw)
    return c


def text(t, size=40, color="#FFFFFF", align="MiddleCenter", bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "raycastTarget": False}


def label(name, t, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 60), fs=40, color="#FFFFFF", align="MiddleCenter",
          bold=True, active=True):
    return node(name, rect(anchor, pos, size), [text(t, fs, color, align, bold)], active=active)


def action(target, component, method, arg=None):
    a = {"target": target, "component": component, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


def button(name, caption, anchor, pos, size, color, actions, icon=None, fs=44, text_color="#FFFFFF", sprite="button"):
    kids = []
    w, h = size
    if icon and caption:
        kids.append(node("Icon", rect((0, 0.5), (h * 0.55, 4), (h * 0.55, h * 0.55)),
                         [image(icon, text_color, preserveAspect=True)]))
        kids.append(node("Label", rect((0.5, 0.5), (h * 0.25, 4), (w - h * 0.6, h)), [text(caption, fs, text_color)]))
    elif icon:
        kids.append(node("Icon", rect((0.5, 0.5), (0, 4), (h * 0.56, h * 0.56)),
                         [image(icon, text_color, preserveAspect=True)]))
    else:
        kids.append(node("Label", rect((0.5, 0.5), (0, 4), (w, h)), [text(caption, fs, text_color)]))
    return node(name, rect(anchor, pos, size),
                [image(sprite, color, raycast=True), {"type": "Button", "onClick": list(actions)}], kids)


def dim(name="Dim", alpha="A0"):
    return node(name, rect(stretch=True), [image("white", "#0A0F1A" + alpha, raycast=True)])


def panel(name, size, pos=(0, 0), color="#F4F6FB", children=()):
    """A rounded panel and its soft shadow: two sibling nodes (shadow first, drawn behind)."""
    w, h = size
    shadow = node(name + "Shadow", rect((0.5, 0.5), (pos[0], pos[1] - 12), (w + 70, h + 70)),
                  [image("panel_shadow", "#FFFFFF")])
    return [shadow, node(name, rect((0.5, 0.5), pos, size), [image("panel", color, raycast=True)], children)]


def star_row(name, anchor, pos, star, gap, owner_path, comps=()):
    """Three star images and a StarCont; owner_path is this row's own path (for the image refs)."""
    kids = []
    for i in range(3):
        kids.append(node("Star%d" % (i + 1), rect((0.5, 0.5), ((i - 1) * gap, 0), (star, star)),
                         [image("star_empty", "#FFC83D", preserveAspect=True)]))
    sc = {"type": "StarCont", "starFull": "star_full", "starEmpty": "star_empty",
          "star1Image": owner_path + "/Star1", "star2Image": owner_path + "/Star2", "star3Image": owner_path + "/Star3"}
    return node(name, rect(anchor, pos, (gap * 2 + star, star)), [sc] + list(comps), kids)

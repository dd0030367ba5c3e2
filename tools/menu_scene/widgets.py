"""The menu's palette and UI building blocks: rect transforms, images, texts, buttons, panels,
bars and the click actions that call the menu controller."""

NAVY = "#0E1630E6"
NAVY_SOLID = "#121B38"
PANEL = "#16224AEE"
PANEL_LIGHT = "#22306A"
ORANGE = "#FF7A1A"
YELLOW = "#FFC928"
GREEN = "#2DBE60"
RED = "#E53935"
BLUE = "#1E88E5"
PURPLE = "#8E44CC"
TEAL = "#12A89A"
WHITE = "#FFFFFF"
INK = "#1B1B1B"
GREY = "#8A93B8"
SHADE = "#000000A8"

MENU = "MenuController"  # the object carrying MainMenuScript


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(margin=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-2 * margin, -2 * margin]}


def image(sprite="panel", color=WHITE, sliced=True, ray=False, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": ray}
    if sliced:
        c["imageType"] = "Sliced"
    c.update(extra)
    return c


def text(s, size=40, color=WHITE, align="MiddleCenter", bold=True, **extra):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": "Overflow", "raycastTarget": False, "bold": bold}
    c.update(extra)
    return c


def act(component, method, arg=None, target=MENU):
    a = {"target": target, "component": component, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


def menu(method, arg=None):
    return act("MainMenuScript", method, arg)


def obj(name, comps=None, children=None, active=True, **kw):
    o = {"name": name, "layer": "UI"}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(kw)
    return o


def label(s, size=44, color=WHITE, name="Label", margin=0, align="MiddleCenter", **extra):
    return obj(name, [stretch(margin), text(s, size, color, align, **extra)])


def icon(sprite, size=72, pos=(0, 0), color=WHITE, name="Icon", amin=(0.5, 0.5)):
    return obj(name, [rt(pos, (size, size), amin), image(sprite, color, sliced=False)])


def button(name, pos, size, color, caption=None, actions=(), amin=(0.5, 0.5), cap_size=44,
           cap_color=WHITE, icon_sprite=None, icon_size=80, icon_pos=None, children=(), active=True,
           sprite="button", pivot=(0.5, 0.5)):
    kids = []
    if icon_sprite:
        ip = icon_pos if icon_pos is not None else ((-size[0] / 2 + icon_size * 0.5 + 28, 4) if caption else (0, 4))
        kids.append(icon(icon_sprite, icon_size, ip, cap_color))
    if caption:
        margin = (icon_size + 30) if icon_sprite and icon_pos is None else 0
        kids.append(obj("Label", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "sizeDelta": [-margin, 0], "anchoredPosition": [margin / 2, 4]},
                                  text(caption, cap_size, cap_color)]))
    kids.extend(children)
    return obj(name, [rt(pos, size, amin, pivot=pivot), image(sprite, color, ray=True),
                      {"type": "Button", "onClick": list(actions)}], kids, active=active)


def round_button(name, pos, color, sprite, actions, size=132, amin=(0.5, 0.5), caption=None, active=True):
    kids = [icon(sprite, int(size * 0.58), (0, 0))]
    if caption:
        kids.append(obj("Caption", [rt((0, -size / 2 - 26), (240, 44)), text(caption, 30, WHITE)]))
    return obj(name, [rt(pos, (size, size), amin), image("circle", color, sliced=False, ray=True),
                      {"type": "Button", "onClick": list(actions)}], kids, active=active)


def panel_box(name, pos, size, children=(), color=PANEL, amin=(0.5, 0.5), active=True, title=None,
              title_color=YELLOW):
    kids = [obj("Shadow", [rt((0, -10), (size[0] + 60, size[1] + 60)), image("panel_shadow", "#000000B0")])]
    body = [obj("Body", [stretch(), image("panel", color)])]
    if title:
        body.append(obj("Title", [rt((0, -20), (0, 90), (0, 1), (1, 1), (0.5, 1)), text(title, 60, title_color)]))
    return obj(name, [rt(pos, size, amin)], kids + body + list(children), active=active)


def screen(name, children, active=False):
    return obj(name, [stretch()], children, active=active)


def bar(name, pos, size, color, fill=0.5, amin=(0.5, 0.5), caption=None):
    kids = [obj("Back", [stretch(), image("pill", "#00000070")]),
            obj("Fill", [stretch(6), image("pill", color, sliced=False, imageType="Filled", fillMethod="Horizontal",
                                           fillAmount=fill)])]
    if caption:
        kids.append(obj("Caption", [rt((-size[0] / 2 - 16, 0), (300, 48), pivot=(1, 0.5)),
                                    text(caption, 32, WHITE, "MiddleRight")]))
    return obj(name, [rt(pos, size, amin)], kids)


def stars_row(name, pos, size=54, gap=60):
    imgs = [obj("Star%d" % (i + 1), [rt(((i - 1) * gap, 0), (size, size)), image("star_empty", YELLOW, sliced=False)])
            for i in range(3)]
    comp = {"type": "StarCont", "starFull": "star_full", "starEmpty": "star_empty",
            "star1Image": None, "star2Image": None, "star3Image": None}
    return obj(name, [rt(pos, (gap * 3, size)), comp], imgs)


def fix_star_refs(o, path):
    """Points each StarCont at its own three images (paths are only known once placed)."""
    for c in o.get("components", []):
        if c.get("type") == "StarCont":
            for i in range(3):
                c["star%dImage" % (i + 1)] = path + "/Star%d" % (i + 1)
    for ch in o.get("children", []):
        fix_star_refs(ch, path + "/" + ch["name"])

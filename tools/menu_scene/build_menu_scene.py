#!/usr/bin/env python3
"""Writes assets/scenes/01_menu.json, the main menu scene.

The menu is several hundred objects of repetitive layout (buttons, tiles, bars); writing them by
hand invites mistakes, so they are built here and the result is committed. Edit this file and
run it from the repository root:

    python3 tools/menu_scene/build_menu_scene.py

Layout units are the 1920x1080 reference canvas; the canvas expands on wider screens, and the
header and the bottom rows are anchored to the screen edges.
"""
import json
import os

# --- palette -------------------------------------------------------------------------------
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


# --- header --------------------------------------------------------------------------------
def header():
    left = obj("Profile", [rt((28, -24), (660, 150), (0, 1), pivot=(0, 1))], [
        obj("Back", [stretch(), image("panel", NAVY)]),
        obj("PictureFrame", [rt((86, 0), (126, 126), (0, 0.5)), image("circle", YELLOW, sliced=False)], [
            obj("Picture", [rt((0, 0), (112, 112)), image("ui/avatars/1.png", WHITE, sliced=False)])]),
        obj("Name", [rt((172, 28), (460, 56), (0, 0.5), pivot=(0, 0.5)), text("VEX", 44, WHITE, "MiddleLeft")]),
        obj("ProgressCaption", [rt((172, -26), (200, 40), (0, 0.5), pivot=(0, 0.5)),
                                text("PROGRESS", 28, GREY, "MiddleLeft")]),
        obj("ProgressBar", [rt((370, -26), (200, 30), (0, 0.5), pivot=(0, 0.5))], [
            obj("Back", [stretch(), image("pill", "#00000080")]),
            obj("Fill", [stretch(4), image("pill", GREEN, sliced=False, imageType="Filled",
                                            fillMethod="Horizontal", fillAmount=0.1)])]),
        obj("ProgressText", [rt((584, -26), (80, 40), (0, 0.5), pivot=(0, 0.5)), text("1", 32, WHITE, "MiddleLeft")]),
    ])
    cash = obj("Cash", [rt((-330, -24), (430, 120), (1, 1), pivot=(1, 1))], [
        obj("Back", [stretch(), image("pill", NAVY)]),
        icon("icon/coin", 84, (66, 0), YELLOW, amin=(0, 0.5)),
        obj("Amount", [rt((126, 2), (250, 70), (0, 0.5), pivot=(0, 0.5)), text("5000", 52, YELLOW, "MiddleLeft")]),
        button("FreeCash", (-10, 0), (120, 120), GREEN, None, [menu("FreeCash")], amin=(1, 0.5), sprite="circle",
               pivot=(1, 0.5), icon_sprite="icon/plus", icon_size=70),
    ])
    settings = round_button("SettingsButton", (-154, -84), BLUE, "icon/gear",
                            [act("CashHeaderController", "OpenSettingsPanel", target="Canvas/Header")],
                            size=124, amin=(1, 1))
    home = round_button("HomeButton", (-290 + 136 + 64, -84), ORANGE, "icon/home",
                        [act("CashHeaderController", "BackToMainPanel", target="Canvas/Header")],
                        size=124, amin=(1, 1))
    home["components"][0]["anchoredPosition"] = [-90, -84]
    settings["components"][0]["anchoredPosition"] = [-236, -84]
    return obj("Header", [stretch(),
                          {"type": "HeaderController", "PPImage": "Canvas/Header/Profile/PictureFrame/Picture",
                           "PPName": "Canvas/Header/Profile/Name",
                           "ProgressionText": "Canvas/Header/Profile/ProgressText",
                           "ProgressBar": "Canvas/Header/Profile/ProgressBar/Fill",
                           "ProfileImages": ["ui/avatars/%d.png" % i for i in range(1, 7)]},
                          {"type": "CashHeaderController", "CashText": "Canvas/Header/Cash/Amount"}],
               [left, cash, settings, home])


# --- title screen --------------------------------------------------------------------------
def play_screen():
    logo = obj("Logo", [rt((80, 250), (900, 300), (0, 0.5), pivot=(0, 0.5))], [
        obj("Shadow", [rt((8, -8), (900, 170), (0, 0.62), pivot=(0, 0.5)),
                       text("NITRO RIDGE", 128, "#00000080", "MiddleLeft")]),
        obj("Title", [rt((0, 0), (900, 170), (0, 0.62), pivot=(0, 0.5)), text("NITRO RIDGE", 128, WHITE, "MiddleLeft")]),
        obj("Tag", [rt((6, 0), (700, 70), (0, 0.12), pivot=(0, 0.5)), image("pill", ORANGE)], [
            label("STUNT BIKE CHAMPIONSHIP", 40, WHITE)]),
    ])
    play = button("PlayButton", (-100, 160), (560, 190), GREEN, "PLAY", [menu("playScreenOptions", 1)],
                  amin=(1, 0), pivot=(1, 0), cap_size=80, icon_sprite="icon/play", icon_size=110)
    garage = button("GarageButton", (-400, 380), (300, 140), BLUE, "GARAGE", [menu("MainMenuScreenOptions", 2)],
                    amin=(1, 0), pivot=(0.5, 0), cap_size=44)
    riders = button("RidersButton", (-100 - 560 + 150 + 410, 380), (250, 140), PURPLE, "RIDERS",
                    [menu("MainMenuScreenOptions", 4)], amin=(1, 0), pivot=(1, 0), cap_size=44)
    garage["components"][0]["anchoredPosition"] = [-360, 380]
    garage["components"][0]["pivot"] = [1, 0]
    riders["components"][0]["anchoredPosition"] = [-100, 380]
    y = 120
    step = 215
    smalls = [
        round_button("SettingsButton", (110, y), BLUE, "icon/gear", [menu("playScreenOptions", 2)],
                     amin=(0, 0), caption="SETTINGS"),
        round_button("RateButton", (110 + 1 * step, y), YELLOW, "icon/star", [menu("RateUs")], amin=(0, 0), caption="RATE US"),
        round_button("MoreGamesButton", (110 + 2 * step, y), TEAL, "icon/arrow_right", [menu("playScreenOptions", 3)],
                     amin=(0, 0), caption="MORE GAMES"),
        round_button("ShareButton", (110 + 3 * step, y), PURPLE, "icon/plus", [menu("playScreenOptions", 4)], amin=(0, 0),
                     caption="SHARE"),
        round_button("CommunityButton", (110 + 4 * step, y), "#3B5BDB", "icon/home", [menu("playScreenOptions", 5)],
                     amin=(0, 0), caption="FOLLOW"),
        round_button("QuitButton", (110 + 5 * step, y), RED, "icon/close", [menu("OpenExitPanel")], amin=(0, 0), caption="QUIT"),
    ]
    for s in smalls:
        s["components"][0]["anchoredPosition"][1] = 150
    return screen("PlayScreen", [logo, play, garage, riders] + smalls, active=True)


# --- settings ------------------------------------------------------------------------------
def settings_screen():
    def switch(name, y, caption, sprite_on, sprite_off, option, on_name, off_name):
        return obj(name, [rt((0, y), (900, 150))], [
            obj("Caption", [rt((60, 0), (400, 80), (0, 0.5), pivot=(0, 0.5)), text(caption, 52, WHITE, "MiddleLeft")]),
            obj("Toggle", [rt((-60, 0), (300, 130), (1, 0.5), pivot=(1, 0.5)), image("pill", PANEL_LIGHT, ray=True),
                           {"type": "Button", "onClick": [menu("settingsScreenOptions", option)]}], [
                obj(on_name, [stretch(), image("pill", GREEN)], [
                    icon(sprite_on, 80, (-70, 0)), obj("Text", [rt((50, 2), (150, 80)), text("ON", 48, WHITE)])]),
                obj(off_name, [stretch(), image("pill", "#5A607A")], [
                    icon(sprite_off, 80, (70, 0)), obj("Text", [rt((-50, 2), (150, 80)), text("OFF", 48, WHITE)])],
                    active=False),
            ]),
        ])
    sens = obj("Sensitivity", [rt((0, -200), (900, 150)),
                               {"type": "SensitivitySlider", "slider": "Canvas/SettingsScreen/Box/Sensitivity/Slider"}], [
        obj("Caption", [rt((60, 30), (500, 70), (0, 0.5), pivot=(0, 0.5)), text("TILT SENSITIVITY", 44, WHITE, "MiddleLeft")]),
        obj("Slider", [rt((0, -40), (780, 60)),
                       {"type": "Slider", "minValue": 0.01, "maxValue": 0.1, "value": 0.03,
                        "fillRect": "Canvas/SettingsScreen/Box/Sensitivity/Slider/FillArea/Fill",
                        "handleRect": "Canvas/SettingsScreen/Box/Sensitivity/Slider/HandleArea/Handle",
                        "onValueChanged": [act("SensitivitySlider", "ChangeSensitivity",
                                               target="Canvas/SettingsScreen/Box/Sensitivity")]}], [
            obj("Track", [stretch(), image("pill", "#00000080", ray=True)]),
            obj("FillArea", [stretch(8)], [obj("Fill", [stretch(), image("pill", ORANGE)])]),
            obj("HandleArea", [stretch(0)], [obj("Handle", [rt((0, 0), (96, 96)), image("knob", WHITE, sliced=False)])]),
        ]),
    ])
    box = panel_box("Box", (0, 0), (1100, 700), title="SETTINGS", children=[
        switch("Sound", 140, "SOUND", "icon/sound_on", "icon/sound_off", 1, "SoundOn", "SoundOff"),
        switch("Music", -30, "MUSIC", "icon/music", "icon/music", 2, "MusicOn", "MusicOff"),
        sens,
    ])
    back = button("BackButton", (-560, -380), (300, 130), ORANGE, "BACK", [menu("settingsScreenOptions", 0)],
                  icon_sprite="icon/arrow_left", icon_size=64)
    back["components"][0]["anchoredPosition"] = [0, -445]
    return screen("SettingsScreen", [obj("Shade", [stretch(), image("white", "#00000060")]), box, back])


# --- mode picker ---------------------------------------------------------------------------
MODES = [
    # name, caption, colour, ModeIndex, ModeNumber, levels, option, art
    ("Career", "CAREER", ORANGE, 1, 1, 20, 1, "ui/loading/career.png", "20 STUNT LEVELS"),
    ("FunMode", "FUN MODE", YELLOW, 2, 2, 10, 1, "ui/loading/funmode.png", "STUNT COURSES"),
    ("EndlessHighway", "ENDLESS HIGHWAY", BLUE, 4, 4, 0, 2, "ui/loading/highway.png", "BEAT YOUR SCORE"),
    ("Race", "RACE", PURPLE, 1, 5, 0, 3, "ui/loading/race.png", "ONE ON ONE"),
]


def mode_screen():
    cards = []
    w, h, gap = 400, 560, 34
    x0 = -(w * 4 + gap * 3) / 2 + w / 2
    for i, (name, cap, col, mindex, mnum, levels, option, art, sub) in enumerate(MODES):
        path = "Canvas/ModeSelectionScreen/Cards/%s" % name
        vis = path + "/Visuals"
        kids = [
            obj("Ring", [rt((0, 0), (w + 36, h + 36)), image("panel_outline", YELLOW)], active=False),
            obj("Visuals", [stretch(), {"type": "RectMask"}], [
                obj("Frame", [stretch(), image("panel", col)]),
                obj("Art", [rt((0, -16), (w - 32, 300), (0.5, 1), pivot=(0.5, 1)),
                            image(art, WHITE, sliced=False, preserveAspect=False)]),
                obj("Caption", [rt((0, 150), (w, 80), (0.5, 0)), text(cap, 46 if len(cap) < 10 else 38, WHITE)]),
                obj("Sub", [rt((0, 96), (w, 50), (0.5, 0)), text(sub, 30, "#FFFFFFDD")]),
                obj("Shine", [rt((-450, 0), (50, h - 40)), image("white", "#FFFFFF30", sliced=False),
                              {"type": "ShinyEffect", "travel": w - 60}]),
            ]),
        ]
        if levels:
            kids.append(obj("Progress", [rt((0, 44), (w - 60, 44), (0.5, 0))], [
                obj("Back", [stretch(), image("pill", "#00000070")]),
                obj("Fill", [stretch(5), image("pill", GREEN, sliced=False, imageType="Filled",
                                               fillMethod="Horizontal", fillAmount=0)]),
                obj("Percent", [stretch(), text("0%", 30, WHITE)]),
            ]))
        kids.append(obj("Lock", [stretch()], [
            obj("Cover", [rt((0, -16), (w - 32, 300), (0.5, 1), pivot=(0.5, 1)), image("white", "#0B1020D0",
                                                                                       sliced=False)], [
                icon("icon/lock", 130, (0, 10))]),
            obj("Hint", [rt((0, 44), (w - 24, 48), (0.5, 0)), image("pill", "#000000A0")], [
                label("CLEAR CAREER LEVELS" if mindex == 2 else "CLEAR FUN MODE", 28, "#FFFFFFDD")]),
        ], active=False))
        check = {"type": "ModeButtonCheck", "ModeIndex": mindex, "ModeNumber": mnum,
                 "TotalLevels": float(levels or 1), "ModeLock": path + "/Lock", "ModeButton": path,
                 "SelectionRing": path + "/Ring", "ModeButtonParent": vis,
                 "shinyeffect": vis + "/Shine"}
        if levels:
            check.update({"ProgressBar": path + "/Progress", "ProgressBarFiller": path + "/Progress/Fill",
                          "ProgressPercentage": path + "/Progress/Percent"})
        cards.append(obj(name, [rt((x0 + i * (w + gap), -20), (w, h)), image("white", "#00000001", ray=True),
                                {"type": "Button", "transition": "None",
                                 "onClick": [act("ModeButtonCheck", "SetModeNumber", target=path),
                                             menu("modeSelectionScreenOptions", option)]}, check], kids))
    title = obj("Title", [rt((0, 345), (1200, 100)), text("CHOOSE A MODE", 68, WHITE)])
    back = button("BackButton", (0, -420), (300, 130), ORANGE, "BACK", [menu("modeSelectionScreenOptions", 0)],
                  icon_sprite="icon/arrow_left", icon_size=64)
    return screen("ModeSelectionScreen", [obj("Shade", [stretch(), image("white", "#00000050")]), title,
                                          obj("Cards", [stretch()], cards), back])


# --- level panel ---------------------------------------------------------------------------
def level_tile(name, index, mode, x, y, size, color, path):
    fun = mode == "FunMode"
    tile = obj(name, [rt((x, y), (size, size)), image("button", color, ray=True, imageType="Filled",
                                                     fillMethod="Vertical", fillOrigin=0, fillAmount=1),
                      {"type": "Button", "onClick": []},
                      {"type": "levelObject", "levelMode": mode, "levelIndex": index, "mainMenuScript": MENU,
                       "disabledOverlay": path + "/Lock", "starCont": path + "/Stars",
                       "ButtonImage": path, "LevelText": path + "/Number", "HasVehicleSelection": not fun}], [
        obj("Number", [rt((0, 26), (size, 120)), text(str(index + 1), 96, WHITE)]),
        stars_row("Stars", (0, -size / 2 + 46), 50, 56),
        obj("Lock", [stretch(), image("button", "#0B1020B8")], [
            obj("Badge", [rt((-18, -18), (84, 84), (1, 1), pivot=(1, 1)), image("circle", "#0B1020", sliced=False)], [
                icon("icon/lock", 56, (0, 0))])], active=False),
    ])
    fix_star_refs(tile, path)
    return tile


def level_screen(career_levels=20, fun_levels=10):
    base = "Canvas/LevelSelectionScreen"
    # Career: pages of five tiles on a strip that snaps page by page.
    pages = []
    page_w = 1500
    tile = 250
    strip = base + "/CareerModeLevels/Viewport/Strip"
    colors = [ORANGE, "#F4511E", RED, "#D81B60", PURPLE, BLUE]
    for p in range((career_levels + 4) // 5):
        ppath = strip + "/Page%d" % (p + 1)
        tiles = []
        for k in range(5):
            i = p * 5 + k
            if i >= career_levels:
                break
            tiles.append(level_tile("Level%d" % (i + 1), i, "Career", (k - 2) * (tile + 44), 0, tile,
                                    colors[p % len(colors)], ppath + "/Level%d" % (i + 1)))
        pages.append(obj("Page%d" % (p + 1), [rt((p * page_w, 0), (page_w, 360), (0, 0.5), pivot=(0.5, 0.5)),
                                              {"type": "Button", "transition": "None"}], tiles))
    n_pages = len(pages)
    page_dots = [button("Dot%d" % (k + 1), ((k - (n_pages - 1) / 2) * 150, -250), (130, 120), PANEL_LIGHT,
                        str(k + 1), [act("ScrollRectSnap", "GoToButton", k + 1, target=base + "/CareerModeLevels")],
                        cap_size=40, sprite="pill") for k in range(n_pages)]
    career = obj("CareerModeLevels", [stretch(),
                                      {"type": "ScrollRectSnap", "panel": strip, "center": base + "/CareerModeLevels/Center",
                                       "bttn": [strip + "/Page%d" % (k + 1) for k in range(n_pages)],
                                       "pageWidth": page_w}], [
        obj("Center", [rt((0, 40), (10, 10))]),
        obj("Viewport", [rt((0, 40), (page_w, 400)), image("white", "#00000001", sliced=False, ray=True),
                         {"type": "ScrollRect", "content": strip, "horizontal": True, "vertical": False,
                          "movementType": "Unrestricted", "inertia": False},
                         {"type": "EventTrigger",
                          "beginDrag": [act("ScrollRectSnap", "StartDrag", target=base + "/CareerModeLevels")],
                          "endDrag": [act("ScrollRectSnap", "EndDrag", target=base + "/CareerModeLevels")]}], [
            obj("Strip", [rt((0, 0), (page_w * n_pages, 400), (0.5, 0.5), pivot=(0, 0.5))], pages)]),
        round_button("PrevPage", (-840, 40), PANEL_LIGHT, "icon/arrow_left",
                     [act("ScrollRectSnap", "MoveLeft", target=base + "/CareerModeLevels"), menu("buttonClick")], size=124),
        round_button("NextPage", (840, 40), PANEL_LIGHT, "icon/arrow_right",
                     [act("ScrollRectSnap", "MoveRight", target=base + "/CareerModeLevels"), menu("buttonClick")], size=124),
    ] + page_dots)
    # Fun mode: a grid of stunt courses that scrolls up and down.
    fun_tiles = []
    cols = 5
    rows = (fun_levels + cols - 1) // cols
    content = base + "/FunModeLevels/Viewport/Content"
    for i in range(fun_levels):
        r, c = divmod(i, cols)
        fun_tiles.append(level_tile("Course%d" % (i + 1), i, "FunMode", (c - 2) * 290, -150 - r * 290, 250,
                                    [YELLOW, "#FFA000", GREEN, TEAL][r % 4], content + "/Course%d" % (i + 1)))
    for t in fun_tiles:
        t["components"][0]["anchorMin"] = [0.5, 1]
        t["components"][0]["anchorMax"] = [0.5, 1]
    fun = obj("FunModeLevels", [stretch()], [
        obj("Viewport", [rt((0, -10), (1500, 620)), image("white", "#00000001", sliced=False, ray=True),
                         {"type": "ScrollRect", "content": content, "horizontal": False, "vertical": True,
                          "movementType": "Elastic"}], [
            obj("Content", [rt((0, 0), (1500, max(620, rows * 290 + 20)), (0.5, 1), pivot=(0.5, 1))], fun_tiles)]),
    ], active=False)
    title = obj("Title", [rt((0, 290), (1200, 100)), text("SELECT LEVEL", 64, YELLOW)])
    back = button("BackButton", (0, -430), (300, 130), ORANGE, "BACK", [menu("levelScreenOption", 0)],
                  icon_sprite="icon/arrow_left", icon_size=64)
    box = obj("Board", [rt((0, -20), (1780, 700))], [
        obj("Shadow", [rt((0, -10), (1840, 780)), image("panel_shadow", "#000000B0")]),
        obj("Body", [stretch(), image("panel", PANEL)])])
    return screen("LevelSelectionScreen", [obj("Shade", [stretch(), image("white", "#00000050")]), box, title,
                                           career, fun, back])


# --- race entry ----------------------------------------------------------------------------
def race_screen():
    box = panel_box("Box", (0, -30), (1100, 640), title="RACE", title_color=WHITE, color="#3A1F6BEE", children=[
        obj("Art", [rt((0, 40), (980, 300)), image("ui/loading/race.png", WHITE, sliced=False)]),
        obj("Text", [rt((0, -150), (1000, 70)), text("BEAT THE RIVAL RIDER TO THE FINISH", 40, WHITE)]),
        button("StartButton", (0, -250), (520, 140), GREEN, "CHOOSE BIKE", [menu("MultiplayerScreenOptions", 1)],
               icon_sprite="icon/arrow_right", icon_size=70, cap_size=48),
    ])
    back = button("BackButton", (0, -440), (300, 130), ORANGE, "BACK", [menu("MultiplayerScreenOptions", 0)],
                  icon_sprite="icon/arrow_left", icon_size=64)
    return screen("MultiplayerScreen", [obj("Shade", [stretch(), image("white", "#00000050")]), box, back])


# --- garage and rider picker ---------------------------------------------------------------
def stat(name, y, caption, color, path):
    return obj(name, [rt((0, y), (520, 70))], [
        obj("Caption", [rt((20, 0), (220, 60), (0, 0.5), pivot=(0, 0.5)), text(caption, 32, WHITE, "MiddleLeft")]),
        obj("Back", [rt((-20, 0), (270, 34), (1, 0.5), pivot=(1, 0.5)), image("pill", "#00000080")]),
        obj("Fill", [rt((-24, 0), (262, 26), (1, 0.5), pivot=(1, 0.5)),
                     image("pill", color, sliced=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0.5)]),
    ])


def info_card(base, name_text, stats, price_name):
    return obj("Info", [rt((60, 80), (560, 560), (0, 0.5), pivot=(0, 0.5))], [
        obj("Shadow", [rt((0, -10), (620, 620)), image("panel_shadow", "#000000B0")]),
        obj("Body", [stretch(), image("panel", NAVY)]),
        obj("Name", [rt((0, -30), (540, 90), (0.5, 1), pivot=(0.5, 1)), text(name_text, 54, YELLOW)]),
        stat(stats[0][0], 110, stats[0][1], ORANGE, base),
        stat(stats[1][0], 20, stats[1][1], GREEN, base),
        stat(stats[2][0], -70, stats[2][1], BLUE, base),
        obj(price_name, [rt((0, -190), (420, 100)), image("pill", "#00000080")], [
            icon("icon/coin", 70, (-150, 0), YELLOW),
            obj("Price", [rt((40, 2), (300, 80)), text("0", 52, YELLOW)]),
        ]),
    ])


def garage_screen():
    base = "Canvas/VehicleSelectionScreen"
    info = info_card(base, "BIKE", [("Power", "POWER"), ("Grip", "GRIP"), ("Acceleration", "ACCEL")], "PricePanel")
    buy = button("BuyButton", (-100, 160), (460, 170), YELLOW, "BUY", [act("VehicleSelection", "BuyThisBike",
                                                                           target=base)],
                 amin=(1, 0), pivot=(1, 0), cap_color=INK, icon_sprite="icon/coin", icon_size=90, cap_size=64)
    play = button("ConfirmButton", (-100, 160), (460, 170), GREEN, "RIDE", [menu("carSelectionOptions", 1)],
                  amin=(1, 0), pivot=(1, 0), icon_sprite="icon/check", icon_size=90, cap_size=64)
    lock = obj("BikeLock", [rt((330, 170), (150, 150))], [
        obj("Badge", [stretch(), image("circle", "#0B1020D0", sliced=False)]), icon("icon/lock", 96, (0, 4), YELLOW)])
    paints = round_button("PaintWheel", (-680, 245), PURPLE, "icon/restart",
                          [act("PaintWheel", "RotateWheelPin", target=base + "/PaintWheel"), menu("buttonClick")],
                          size=140, amin=(1, 0), caption="PAINT")
    paints["components"].append({"type": "PaintWheel", "WheelPin": base + "/PaintWheel/Icon", "menuScript": MENU,
                                 "PinAngles": [i * 45.0 for i in range(8)]})
    prev = round_button("PrevBike", (-300, 0), PANEL_LIGHT, "icon/arrow_left",
                        [act("VehicleSelection", "PreviousBike", target=base), menu("carSelectionOptions", 3)],
                        size=132, amin=(0.5, 0.5))
    nxt = round_button("NextBike", (700, 0), PANEL_LIGHT, "icon/arrow_right",
                       [act("VehicleSelection", "NextBike", target=base), menu("carSelectionOptions", 2)],
                       size=132, amin=(0.5, 0.5))
    back = button("BackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("carSelectionOptions", 0)],
                  amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64)
    race_back = button("RaceBackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("carSelectionOptions", 5)],
                       amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64, active=False)
    title = obj("Title", [rt((0, -200), (900, 100), (0.5, 1)), text("GARAGE", 72, WHITE)])
    part_icons = ["icon/gear", "icon/restart", "icon/play", "icon/star", "icon/check"]
    groups = []
    for i in range(N_BIKES):
        row = []
        for k in range(1, 6):
            row.append(obj("Slot%d" % k, [rt(((k - 3) * 96, 0), (84, 84))], [
                obj("Empty", [stretch(), image("circle", "#00000070", sliced=False)], [
                    icon(part_icons[k - 1], 44, (0, 0), "#FFFFFF50")]),
                obj("Full", [stretch(), image("circle", ORANGE, sliced=False)], [
                    icon(part_icons[k - 1], 48, (0, 0), WHITE)], active=False),
            ]))
        groups.append(obj("Bike%d" % i, [stretch()], row, active=False))
    parts = obj("Parts", [rt((0, 215), (560, 110), (0, 0), pivot=(0, 0))], [
        obj("Caption", [rt((0, 62), (500, 44)), text("BIKE PARTS", 30, GREY)])] + groups)
    parts["components"][0]["anchoredPosition"] = [60, 205]
    garage = {"type": "VehicleSelection", "allGameBikeDetails": "Catalogues",
              "bikeMenus": ["Showroom/Bikes/Bike%d" % i for i in range(N_BIKES)],
              "smoothOrbitCam": "RotatingCam", "playButton": base + "/ConfirmButton",
              "paints": base + "/PaintWheel", "BuyButton": base + "/BuyButton", "BikeLock": base + "/BikeLock",
              "BikePricePanel": base + "/Info/PricePanel", "BikePrice": base + "/Info/PricePanel/Price",
              "BikeName": base + "/Info/Name", "BikeLowCashText": "Canvas/LowCashPanel/Box/Message",
              "PowerText": base + "/Info/Power/Fill", "GripText": base + "/Info/Grip/Fill",
              "AccelarationText": base + "/Info/Acceleration/Fill",
              "partSlotGroups": [base + "/Parts/Bike%d" % i for i in range(N_BIKES)]}
    return obj("VehicleSelectionScreen", [stretch(), garage],
               [title, info, parts, lock, prev, nxt, paints, buy, play, back, race_back], active=False)


def rider_screen():
    base = "Canvas/CharacterSelectionScreen"
    info = info_card(base, "RIDER", [("Skills", "SKILL"), ("Health", "HEALTH"), ("Stunts", "STUNTS")], "PricePanel")
    buy = button("BuyButton", (-100, 160), (460, 170), YELLOW, "BUY",
                 [act("BikerCharactersSelection", "BuyThisCharacter", target=base)],
                 amin=(1, 0), pivot=(1, 0), cap_color=INK, icon_sprite="icon/coin", icon_size=90, cap_size=64)
    nxt = button("NextButton", (-100, 160), (460, 170), GREEN, "NEXT", [menu("CharacterSelectionOptions", 1)],
                 amin=(1, 0), pivot=(1, 0), icon_sprite="icon/arrow_right", icon_size=90, cap_size=64)
    lock = obj("LockImage", [rt((330, 170), (150, 150))], [
        obj("Badge", [stretch(), image("circle", "#0B1020D0", sliced=False)]), icon("icon/lock", 96, (0, 4), YELLOW)])
    prev = round_button("PrevRider", (-300, 0), PANEL_LIGHT, "icon/arrow_left",
                        [act("BikerCharactersSelection", "PreviousBike", target=base), menu("buttonClick")], size=132)
    nx = round_button("NextRider", (700, 0), PANEL_LIGHT, "icon/arrow_right",
                      [act("BikerCharactersSelection", "NextBike", target=base), menu("buttonClick")], size=132)
    back = button("BackButton", (60, 60), (300, 130), ORANGE, "BACK", [menu("CharacterSelectionOptions", 0)],
                  amin=(0, 0), pivot=(0, 0), icon_sprite="icon/arrow_left", icon_size=64)
    title = obj("Title", [rt((0, -200), (900, 100), (0.5, 1)), text("CHOOSE RIDER", 72, WHITE)])
    picker = {"type": "BikerCharactersSelection", "allGameCharacters": "Catalogues",
              "BikersList": [{"BikerCharacterGO": "Riders/Rider%d" % i, "BikerVirtualCam": "Riders/Cam%d" % i,
                              "BikerPosition": "Riders/Spot%d" % i} for i in range(N_RIDERS)],
              "Skills": base + "/Info/Skills/Fill", "Health": base + "/Info/Health/Fill",
              "Stunts": base + "/Info/Stunts/Fill", "Name": base + "/Info/Name",
              "Price": base + "/Info/PricePanel/Price", "LowCashText": "Canvas/LowCashPanel/Box/Message",
              "PricePanel": base + "/Info/PricePanel", "BuyButton": base + "/BuyButton",
              "NextButton": base + "/NextButton", "LockImage": base + "/LockImage"}
    return obj("CharacterSelectionScreen", [stretch(), picker], [title, info, lock, prev, nx, buy, nxt, back],
               active=False)


# --- profile -------------------------------------------------------------------------------
def profile_panel():
    base = "Canvas/PlayerProfilePanel"
    pics = []
    for i in range(6):
        pics.append(obj("Picture%d" % (i + 1), [rt(((i - 2.5) * 170, -10), (150, 150)),
                                                image("circle", PANEL_LIGHT, sliced=False, ray=True),
                                                {"type": "Button", "onClick": [
                                                    act("ProfilePictureChooser", "Choose", i + 1,
                                                        target=base + "/Box/Pictures")]}],
                        [obj("Image", [rt((0, 0), (132, 132)), image("ui/avatars/%d.png" % (i + 1), WHITE, sliced=False)])]))
    ring = obj("Ring", [stretch(-10), image("ring", YELLOW, sliced=False)], active=False)
    pictures = obj("Pictures", [rt((0, -20), (1100, 170)),
                                {"type": "ProfilePictureChooser", "menu": MENU, "ring": base + "/Box/Pictures/Ring",
                                 "pictures": [base + "/Box/Pictures/Picture%d" % (i + 1) for i in range(6)]}],
                   pics + [ring])
    field = obj("NameField", [rt((0, 170), (800, 120)), image("pill", WHITE, ray=True),
                              {"type": "InputField", "text": "", "characterLimit": 12, "contentType": "Name",
                               "textComponent": base + "/Box/NameField/Text",
                               "placeholder": base + "/Box/NameField/Placeholder"}], [
        obj("Placeholder", [stretch(30), text("ENTER YOUR NAME", 44, "#8A8FA8", bold=False)]),
        obj("Text", [stretch(30), text("", 48, INK)]),
    ])
    box = panel_box("Box", (0, 0), (1300, 800), title="YOUR PROFILE", children=[
        obj("NameCaption", [rt((0, 270), (800, 60)), text("NAME", 34, GREY)]),
        field,
        obj("PictureCaption", [rt((0, 90), (800, 60)), text("PICK A PICTURE", 34, GREY)]),
        pictures,
        button("SaveButton", (0, -280), (460, 150), GREEN, "SAVE",
               [menu("SavePlayerProfile"), act("MenuPanel", "Hide", target=base)],
               icon_sprite="icon/check", icon_size=80, cap_size=60),
    ])
    return obj("PlayerProfilePanel", [stretch(), {"type": "MenuPanel"}],
               [obj("Shade", [stretch(), image("white", "#000000A0", ray=True)]), box], active=False)


# --- pop-ups -------------------------------------------------------------------------------
def popup(name, title, message, buttons, color=PANEL, title_color=YELLOW, size=(1000, 560), msg_name="Message"):
    box = panel_box("Box", (0, 0), size, title=title, title_color=title_color, color=color, children=[
        obj(msg_name, [rt((0, 30), (size[0] - 80, 200)), text(message, 44, WHITE, lineSpacing=1.1,
                                                                horizontalOverflow="Wrap")])] + buttons)
    return obj(name, [stretch(), {"type": "MenuPanel"}],
               [obj("Shade", [stretch(), image("white", SHADE, ray=True)]), box], active=False)


def toast(name, message, color):
    return obj(name, [rt((0, 230), (900, 140), (0.5, 0)), image("pill", color)], [label(message, 44, WHITE)],
               active=False)


def popups():
    exit_panel = popup("ExitPanel", "QUIT?", "DO YOU REALLY WANT TO LEAVE THE RIDGE?", [
        button("YesButton", (-210, -170), (360, 140), RED, "QUIT", [menu("playScreenOptions", 0)]),
        button("NoButton", (210, -170), (360, 140), GREEN, "STAY", [menu("CloseExitPanel")]),
    ])
    low_cash = popup("LowCashPanel", "NOT ENOUGH CASH", "YOU DO NOT HAVE ENOUGH CASH TO BUY THIS BIKE", [
        button("FreeCashButton", (-230, -170), (420, 140), GREEN, "FREE CASH",
               [menu("CloseLowCashPanel"), act("MenuPanel", "Show", target="Canvas/AdCashPanel")],
               icon_sprite="icon/coin", icon_size=70),
        button("CloseButton", (230, -170), (360, 140), ORANGE, "OK", [menu("CloseLowCashPanel")]),
    ], title_color=RED)
    ad_cash = popup("AdCashPanel", "FREE CASH", "WATCH A SHORT VIDEO AND GET 3000 CASH", [
        button("WatchButton", (-230, -170), (420, 140), GREEN, "WATCH", [menu("FreeCash"),
                                                                         act("MenuPanel", "Hide",
                                                                             target="Canvas/AdCashPanel")],
               icon_sprite="icon/play", icon_size=70),
        button("CloseButton", (230, -170), (360, 140), ORANGE, "LATER", [menu("NetworkBackButton")]),
    ])
    message = obj("DisplayMessage", [rt((0, 330), (900, 110), (0.5, 0)), image("pill", GREEN)],
                  [label("BIKE UNLOCKED!", 44, WHITE)], active=False)
    return [exit_panel, low_cash, ad_cash, message,
            toast("NoInternet", "NO INTERNET CONNECTION", RED),
            toast("RewardFailed", "THE VIDEO DID NOT FINISH: NO REWARD", RED),
            toast("RewardUnavailable", "NO VIDEO AVAILABLE RIGHT NOW", "#C77700")]


# --- 3D ------------------------------------------------------------------------------------
N_BIKES = 8
N_RIDERS = 6

BIKE_NAMES = ["RIDGE RUNNER", "STREET FURY", "IRON CRUISER", "CAFE ROCKET", "MOTO SLASH", "LONG HORN",
              "INTERCEPTOR", "NEON PHANTOM"]
# Bikes 1 to 4 are also assembled from career parts; 5 to 7 only come from the shop.
BIKE_PRICES = [0, 20000, 30000, 40000, 50000, 75000, 120000, 200000]
RIDER_NAMES = ["VEX", "KAI", "ROSA", "DASH", "NOVA", "TITAN"]
RIDER_PRICES = [0, 0, 0, 25000, 40000, 65000]
PAINTS = ["#E53935", "#FF7A1A", "#FFC928", "#2DBE60", "#12A89A", "#1E88E5", "#8E44CC", "#F4F4F4"]


def display_bike(name, pos, rot=(0, 0, 0), active=True, extra_comps=None, rider=None, look=0):
    """A bike template placed as a still model: no physics, no control, no engine sound. With
    `rider`, that rider template sits on it (the template's own rider is switched off)."""
    o = {"name": "Bike" if rider is not None else name, "template": "bikes/bike%d" % look,
         "overrides": [
             {"path": ".", "component": "Rigidbody", "fields": {"isKinematic": True}},
             {"path": ".", "component": "BikeControl", "fields": {"enabled": False}},
             {"path": ".", "component": "BikeGUI", "fields": {"enabled": False}},
             {"path": "Sounds", "active": False},
         ]}
    if extra_comps:
        o["overrides"].append({"path": ".", "add": extra_comps})
    if rider is None:
        o.update({"position": list(pos), "rotation": list(rot)})
        o["overrides"].append({"path": "MainBody/Rider", "active": False})
        if not active:
            o["active"] = False
        return o
    o["overrides"].append({"path": "MainBody/Rider", "active": False})
    seat = {"name": "Rider", "template": "riders/rider%d" % rider, "position": [0, -0.9, -0.7],
            "overrides": [{"path": ".", "component": "BikeAnimation", "fields": {"enabled": False}}]}
    g = {"name": name, "position": list(pos), "rotation": list(rot), "children": [o, seat]}
    if not active:
        g["active"] = False
    return g


def lit(mesh, color=None):
    m = dict(mesh)
    if color:
        m["color"] = color
    return [{"type": "MeshFilter", "mesh": m}, {"type": "MeshRenderer", "materials": [{"name": "Ground"}]}]


def stand(name, pos, top="#2A3350", ring=ORANGE, radius=2.2):
    return {"name": name, "position": list(pos), "children": [
        {"name": "Base", "position": [0, 0.12, 0],
         "components": lit({"shape": "cylinder", "radius": radius, "height": 0.24, "segments": 40, "color": top})},
        {"name": "Rim", "position": [0, 0.2, 0],
         "components": lit({"shape": "torus", "radius": radius, "tube": 0.06, "segments": 48, "sides": 8,
                            "color": ring})},
        {"name": "Collider", "position": [0, 0.12, 0], "components": [{"type": "BoxCollider",
                                                                      "size": [radius * 2, 0.24, radius * 2]}]},
    ]}


def scenery():
    objs = [
        {"name": "Environment", "components": [{
            "type": "RenderEnvironment", "fog": True, "fogMode": "Linear", "fogStartDistance": 40,
            "fogEndDistance": 170, "fogColor": "#F6C89A", "ambientSkyColor": [0.55, 0.5, 0.62],
            "ambientGroundColor": [0.35, 0.27, 0.22], "shadowDistance": 30, "sun": "Sun",
            "skybox": {"name": "Menu sky", "shader": "Sky",
                       "colors": {"_TopColor": "#3B4FA8", "_HorizonColor": "#FFB37A", "_BottomColor": "#6B4A3A"},
                       "floats": {"_Exponent": 0.7, "_SunSize": 3.5}}}]},
        {"name": "Sun", "rotation": [22, -120, 0], "components": [
            {"type": "Light", "kind": "Directional", "color": "#FFD9B0", "intensity": 1.15, "shadows": "Soft",
             "shadowStrength": 0.6}]},
        {"name": "Fill", "position": [4, 4, -4], "components": [
            {"type": "Light", "kind": "Point", "color": "#7FB2FF", "intensity": 1.2, "range": 14}]},
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components":
            lit({"shape": "box", "size": [400, 1, 400]}, "#C98A55") + [{"type": "BoxCollider", "size": [400, 1, 400]}]},
        {"name": "Track", "position": [0, 0.01, 30], "components":
            lit({"shape": "box", "size": [12, 0.02, 160]}, "#5B4B45")},
    ]
    # Low-poly ridges round the plaza, warm in the evening light.
    ridges = []
    import math
    for i in range(18):
        a = i / 18.0 * 2 * math.pi
        r = 70 + (i % 3) * 18
        h = 14 + (i * 7 % 5) * 6
        ridges.append({"name": "Ridge%d" % i, "position": [round(math.sin(a) * r, 2), h * 0.35, round(math.cos(a) * r, 2)],
                       "rotation": [0, round(math.degrees(a) + 45, 1), 0],
                       "components": lit({"shape": "wedge", "size": [34, h, 24]},
                                         ["#B5653A", "#9C4F2E", "#C77A45"][i % 3])})
    objs.append({"name": "Ridges", "children": ridges})
    # Ramps and barrels on the plaza.
    props = [
        {"name": "RampA", "position": [-7.5, 0, 6], "rotation": [0, 200, 0],
         "components": lit({"shape": "wedge", "size": [4, 1.6, 5]}, "#F5B841")},
        {"name": "RampB", "position": [8.5, 0, 9], "rotation": [0, 150, 0],
         "components": lit({"shape": "wedge", "size": [4, 2.2, 6]}, "#E8792B")},
        {"name": "Barrel1", "position": [-5, 0.6, -3.5], "components": lit({"shape": "cylinder", "radius": 0.45,
                                                                              "height": 1.2, "segments": 14}, RED)},
        {"name": "Barrel2", "position": [-5.9, 0.6, -2.6], "components": lit({"shape": "cylinder", "radius": 0.45,
                                                                                "height": 1.2, "segments": 14},
                                                                               "#1565C0")},
        {"name": "Barrel3", "position": [6, 0.6, -4], "components": lit({"shape": "cylinder", "radius": 0.45,
                                                                           "height": 1.2, "segments": 14}, YELLOW)},
        {"name": "FlagPole", "position": [3.5, 2.5, 4.5], "components": lit({"shape": "cylinder", "radius": 0.06,
                                                                               "height": 5, "segments": 8}, "#DDDDDD")},
        {"name": "Flag", "position": [4.3, 4.5, 4.5], "components": lit({"shape": "box", "size": [1.6, 0.9, 0.05]},
                                                                         ORANGE)},
    ]
    objs.append({"name": "Props", "children": props})
    return objs


def showcase():
    bikes = [display_bike("Bike%d" % i, (0, 0.9 + 0.24, 0), (0, 70, 0), active=(i == 0), look=i)
             for i in range(N_BIKES)]
    # The riders sit where a bike's rider sits: MainBody's origin, 0.9 m below and 0.7 m behind the root.
    seat = {"name": "Seat", "position": [0, 0.9 + 0.24, 0], "rotation": [0, 70, 0], "children": [
        {"name": "Rider%d" % i, "template": "riders/rider%d" % i, "position": [0, -0.9, -0.7], "active": i == 0,
         "overrides": [{"path": ".", "component": "BikeAnimation", "fields": {"enabled": False}}]}
        for i in range(N_RIDERS)]}
    return {"name": "Showcase", "children": [stand("Stand", (0, 0, 0)),
                                             {"name": "Target", "position": [0, 1.45, 0]}] + bikes + [seat]}


def showroom():
    bikes = []
    for i in range(N_BIKES):
        slots = "Canvas/VehicleSelectionScreen/Parts/Bike%d/Slot%d/"
        menu_comp = {"type": "BikeMenu", "IndexNum": i, "vehicleSelection": "Canvas/VehicleSelectionScreen"}
        for k in range(1, 6):
            menu_comp["part%d_Empty" % k] = slots % (i, k) + "Empty"
            menu_comp["part%d_Full" % k] = slots % (i, k) + "Full"
        bikes.append(display_bike("Bike%d" % i, (0, 0.9 + 0.24, 0), (0, 70, 0), active=False,
                                  extra_comps=[menu_comp], look=i))
    return {"name": "Showroom", "children": [{"name": "Bikes", "children": bikes}]}


def riders():
    kids = []
    for i in range(N_RIDERS):
        x = 30 + i * 8
        kids.append(stand("Stand%d" % i, (x, 0, 0), ring=[ORANGE, YELLOW, GREEN, BLUE, PURPLE, RED][i]))
        kids.append(display_bike("Rider%d" % i, (x, 0.9 + 0.24, 0), (0, 70, 0), active=False, rider=i))
        kids.append({"name": "Spot%d" % i, "position": [x, 0.9 + 0.24, 0], "rotation": [0, 70, 0]})
        kids.append({"name": "Cam%d" % i, "position": [x + 3.3, 2.1, -4.9], "rotation": [9, -36, 0], "active": False,
                     "components": [{"type": "VirtualCamera", "priority": 10,
                                     "lens": {"fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 400}}]})
    # Stands stand at their riders' places; the picker moves each rider onto its stand.
    for k in kids:
        if k["name"].startswith("Stand"):
            k["position"][1] = 0
    return {"name": "Riders", "children": kids}


def cameras():
    rotating = {"name": "RotatingCam", "tag": "MainCamera", "position": [5.2, 2.4, -5.5], "rotation": [12, -40, 0],
                "components": [
                    {"type": "Camera", "fieldOfView": 42, "nearClipPlane": 0.1, "farClipPlane": 400},
                    {"type": "AudioListener"},
                    {"type": "SmoothOrbitCam", "target": "Showcase/Target", "distance": 5.6, "distanceMin": 4,
                     "distanceMax": 10, "yMinLimit": 2, "yMaxLimit": 40, "xMinLimit": 0, "xMaxLimit": 0,
                     "xSpeed": 6, "ySpeed": 4, "smoothTime": 2, "EnableGroundHovering": False,
                     "enableAutomaticOrbiting": True, "orbitingSpeed": 0.12, "UiBlocksInteraction": True,
                     "InputSelection": "AUTOMATIC"}]}
    brain = {"name": "VirtualCamBrain", "tag": "MainCamera", "active": False, "position": [32, 2, -5],
             "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 400},
                            {"type": "AudioListener"},
                            {"type": "CameraBrain", "defaultBlend": {"time": 0.6}}]}
    return [rotating, brain]


def catalogues():
    return {"name": "Catalogues", "components": [
        {"type": "AllGameBikeDetails", "BikePrices": BIKE_PRICES, "BikeNames": BIKE_NAMES,
         "Power": [0.45, 0.8, 0.6, 0.7, 0.55, 0.75, 0.85, 1.0],
         "Grip": [0.6, 0.7, 0.45, 0.65, 0.8, 0.5, 0.75, 0.9],
         "Acceleration": [0.5, 0.75, 0.4, 0.7, 0.8, 0.55, 0.8, 1.0]},
        {"type": "AllGameCharacters", "CharacterPrices": RIDER_PRICES, "CharacterNames": RIDER_NAMES,
         "isLocked": [0, 0, 0, 1, 1, 1],
         "Skills": [0.5, 0.6, 0.55, 0.75, 0.8, 0.95], "Health": [0.6, 0.5, 0.65, 0.7, 0.85, 0.9],
         "Stunts": [0.55, 0.65, 0.5, 0.8, 0.75, 1.0]}]}


def controller():
    c = "Canvas"
    return {"name": MENU, "components": [
        {"type": "MainMenuScript",
         "playScreenCanvas": c + "/PlayScreen", "settingsScreenCanvas": c + "/SettingsScreen",
         "ModeSelectionCanvas": c + "/ModeSelectionScreen", "levelScreenCanvas": c + "/LevelSelectionScreen",
         "vehicleSelectionCanvas": c + "/VehicleSelectionScreen", "BikerCharacterPanel": c + "/CharacterSelectionScreen",
         "PlayerProfilePanel": c + "/PlayerProfilePanel", "MultiplayerScreen": c + "/MultiplayerScreen",
         "CareerModeLevels": c + "/LevelSelectionScreen/CareerModeLevels",
         "FunModeLevels": c + "/LevelSelectionScreen/FunModeLevels",
         "adCashCanvas": c + "/AdCashPanel", "exitPanel": c + "/ExitPanel", "LowCashPanel": c + "/LowCashPanel",
         "displayMessageText": c + "/DisplayMessage", "noInternetConnection": c + "/NoInternet",
         "rewardFailedCanvas": c + "/RewardFailed", "rewardUnavailibleCanvas": c + "/RewardUnavailable",
         "MultiplayerBackButton": c + "/VehicleSelectionScreen/RaceBackButton",
         "CharacterSelectionBackButton": c + "/VehicleSelectionScreen/BackButton",
         "musicOn": c + "/SettingsScreen/Box/Music/Toggle/MusicOn",
         "musicOff": c + "/SettingsScreen/Box/Music/Toggle/MusicOff",
         "soundOn": c + "/SettingsScreen/Box/Sound/Toggle/SoundOn",
         "soundOff": c + "/SettingsScreen/Box/Sound/Toggle/SoundOff",
         "click": {"synth": "click", "frequency": 1500, "seconds": 0.04},
         "bgMusic": {"synth": "music", "style": "menu", "bars": 16, "bpm": 104, "seed": 7},
         "clickSource": "Audio/Click", "musicSource": "Audio/Music",
         "vehicles": ["Showroom/Bikes/Bike%d" % i for i in range(N_BIKES)],
         "vehicleNames": BIKE_NAMES, "vehicleNameText": c + "/VehicleSelectionScreen/Info/Name",
         "BikeColors": PAINTS,
         "RotatingCam": "RotatingCam", "VirtualCamBrain": "VirtualCamBrain",
         "PlayerNameInputField": c + "/PlayerProfilePanel/Box/NameField"},
        {"type": "MenuBackdrop", "menu": MENU, "showcaseRoot": "Showcase",
         "showcaseBikes": ["Showcase/Bike%d" % i for i in range(N_BIKES)],
         "showcaseRiders": ["Showcase/Seat/Rider%d" % i for i in range(N_RIDERS)], "orbitCam": "RotatingCam",
         "showcaseTarget": "Showcase/Target"},
        {"type": "MenuKeyNavigation", "menu": MENU, "root": "Canvas", "focusRing": "Canvas/FocusRing",
         "modalPanels": [c + "/ExitPanel", c + "/LowCashPanel", c + "/AdCashPanel"],
         "modalCloseButtons": [c + "/ExitPanel/Box/NoButton", c + "/LowCashPanel/Box/CloseButton",
                               c + "/AdCashPanel/Box/CloseButton"]},
    ]}


def audio():
    return {"name": "Audio", "children": [
        {"name": "Click", "components": [{"type": "AudioSource", "playOnAwake": False, "volume": 0.8}]},
        {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True, "volume": 0.5}]},
    ]}


def fix_paths(o, path):
    """Popup boxes sit one level deeper (panel/Box/Box); give references the real paths."""
    return o


def build():
    canvas = obj("Canvas", [{"type": "Canvas", "screenMatchMode": "Expand"}], [
        play_screen(), settings_screen(), mode_screen(), level_screen(), race_screen(), garage_screen(),
        rider_screen(), header(), profile_panel()] + popups() + [
        obj("FocusRing", [rt((0, 0), (100, 100)), image("panel_outline", YELLOW)], active=False)])
    scene = {"name": "Main menu",
             "comment": "Built by tools/menu_scene/build_menu_scene.py; edit that and run it again.",
             "objects": scenery() + [showcase(), showroom(), riders(), catalogues()] + cameras() +
                        [audio(), controller(), canvas]}
    return scene


def check_popup_paths(scene):
    """Every "Canvas/..." path written above must name an object."""
    names = set()

    def walk(o, p):
        names.add(p)
        for ch in o.get("children", []):
            walk(ch, p + "/" + ch["name"])
    for o in scene["objects"]:
        walk(o, o["name"])
    bad = []

    def refs(v):
        if isinstance(v, str) and (v.startswith("Canvas") or v.startswith(MENU) or v.startswith("Showcase") or
                                   v.startswith("Showroom") or v.startswith("Riders")):
            if v not in names:
                bad.append(v)
        elif isinstance(v, dict):
            for k, x in v.items():
                if k not in ("name", "text"):
                    refs(x)
        elif isinstance(v, list):
            for x in v:
                refs(x)
    for o in scene["objects"]:
        refs(o)
    return bad


if __name__ == "__main__":
    scene = build()
    bad = check_popup_paths(scene)
    if bad:
        raise SystemExit("unresolved paths:\n  " + "\n  ".join(sorted(set(bad))))
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out = os.path.join(root, "assets", "scenes", "01_menu.json")
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(out))

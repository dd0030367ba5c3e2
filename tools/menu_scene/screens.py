"""The header and the menu's own screens: title, settings, mode picker, level panel, race entry."""

from widgets import (BLUE, GREEN, GREY, INK, MENU, NAVY, ORANGE, PANEL, PANEL_LIGHT, PURPLE, RED, TEAL, WHITE,
    YELLOW, act, button, fix_star_refs, icon, image, label, menu, obj, panel_box, round_button, rt, screen,
    stars_row, stretch, text)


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
    # Wide enough for six digits between the coin and the free-cash button.
    cash = obj("Cash", [rt((-330, -24), (500, 120), (1, 1), pivot=(1, 1))], [
        obj("Back", [stretch(), image("pill", NAVY)]),
        icon("icon/coin", 84, (66, 0), YELLOW, amin=(0, 0.5)),
        obj("Amount", [rt((126, 2), (240, 70), (0, 0.5), pivot=(0, 0.5)), text("5000", 52, YELLOW, "MiddleLeft")]),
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
                # The caption keeps clear of the frame's edges: a long one is set smaller to fit.
                obj("Caption", [rt((0, 150), (w - 56, 80), (0.5, 0)),
                                text(cap, 46, WHITE, bestFit=True, minSize=28, maxSize=46)]),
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
            # The hint keeps clear of its pill's rounded ends: a long one is set smaller to fit.
            obj("Hint", [rt((0, 44), (w - 24, 48), (0.5, 0)), image("pill", "#000000A0")], [
                obj("Label", [rt((0, 0), (w - 24 - 56, 48)),
                              text("CLEAR CAREER LEVELS" if mindex == 2 else "CLEAR FUN MODE", 28, "#FFFFFFDD",
                                   bestFit=True, minSize=20, maxSize=28)])]),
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
    # The page shown is marked: its button lights up in the strip's accent colour.
    page_dots = [button("Dot%d" % (k + 1), ((k - (n_pages - 1) / 2) * 150, -250), (130, 120), PANEL_LIGHT,
                        str(k + 1), [act("ScrollRectSnap", "GoToButton", k + 1, target=base + "/CareerModeLevels")],
                        cap_size=40, sprite="pill", children=[
                            obj("Current", [stretch(-6), image("pill", YELLOW)],
                                [label(str(k + 1), 46, INK, margin=6)], active=False)])
                 for k in range(n_pages)]
    career = obj("CareerModeLevels", [stretch(),
                                      {"type": "ScrollRectSnap", "panel": strip, "center": base + "/CareerModeLevels/Center",
                                       "bttn": [strip + "/Page%d" % (k + 1) for k in range(n_pages)],
                                       "currentPageMarks": [base + "/CareerModeLevels/Dot%d/Current" % (k + 1)
                                                            for k in range(n_pages)],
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

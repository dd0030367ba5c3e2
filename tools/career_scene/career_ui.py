"""The career scene's canvas: the riding HUD, the countdown, the objective banner and the
pause, level-clear (with the first-clear reward and new-bike panels), game-over, loading and
status dialogues. Paths in it start at "Canvas"; the controller's references to them are in
make_career.scene()."""
import json
import os

from career_common import ASIDE, BLUE, GC, GCS, GREEN, HUD_BACK, INK, MUTED, ORANGE, RED, ROOT
from ui import action, button, dim, image, label, node, panel, rect, star_row, text


def fit(w, h):
    """A dialogue shrinks on windows whose canvas is shorter or narrower than the w x h it needs
    (its window, ribbon and shadow), and only then: its buttons stay as large as they can."""
    return {"type": "DialogueFit", "area": [w, h]}


def hud_from_test_ground():
    """The riding HUD of the test ground (speedometer, bars, controls), wired to this scene."""
    d = json.load(open(os.path.join(ROOT, "assets/scenes/test-ground.json")))
    canvas = next(o for o in d["objects"] if o["name"] == "Canvas")
    safe = next(o for o in canvas["children"] if o["name"] == "SafeArea")
    s = json.dumps(safe["children"])
    s = s.replace('"target": "HUD", "component": "BikeSceneHud", "method": "SelectControls"',
                  '"target": "GameController", "component": "GameControllerScript", "method": "ChangeGameControls"')
    s = s.replace('"Canvas/SafeArea/', '"Canvas/Gameplay/')
    out = json.loads(s)
    for c in out:
        if c["name"] == "TopBar":
            # The career scene has its own pause button, wired to its controller.
            c["children"] = [b for b in c["children"] if b["name"] != "PauseButton"]
            for b in c["children"]:
                if b["name"] == "ViewButton":
                    # Under the pause button: the level panel takes the top centre.
                    b["components"][0]["anchoredPosition"] = [90, -235]
        if c["name"] == "ShiftBarBack":
            # The POWER caption sits left of its bar, over the scenery: give it a pill of its own.
            at = next(k for k in c["children"] if k["name"] == "Label")["components"][0]["anchoredPosition"]
            c["children"].insert(0, node("LabelBack", rect((0, 0.5), at, (132, 44)), [image("pill", HUD_BACK)]))
    return out, [c for c in safe["components"] if c["type"] != "RectTransform"]


def gameplay_hud():
    base = "Canvas/Gameplay"
    kids, safe = hud_from_test_ground()
    kids.insert(0, button("PauseButton", None, (0, 1), (80, -70), (140, 140), HUD_BACK,
                          [action(GC, GCS, "pauseGame")], icon="icon/pause", sprite="circle"))
    # Level, timer and stars, top centre.
    top = node("TopPanel", rect((0.5, 1), (0, -75), (640, 150)), [image("panel", HUD_BACK)], [
        label("LevelLabel", "LEVEL", (0, 0.5), (88, 24), (150, 40), 28, "#FFFFFFB0"),
        label("LevelNumber", "1", (0, 0.5), (88, -22), (150, 64), 56),
        node("Divider1", rect((0, 0.5), (176, 0), (4, 100)), [image("white", "#FFFFFF30")]),
        label("TimeLabel", "TIME", (0.5, 0.5), (-32, 24), (180, 40), 28, "#FFFFFFB0"),
        label("Timer", "0", (0.5, 0.5), (-32, -22), (180, 64), 60),
        node("Divider2", rect((1, 0.5), (-236, 0), (4, 100)), [image("white", "#FFFFFF30")]),
        star_row("Stars", (1, 0.5), (-118, 0), 60, 68, base + "/TopPanel/Stars",
                 [{"type": "TweenAnimation", "kind": "Scale", "from": 1.25, "to": 1.0, "duration": 0.5,
                   "ease": "OutBack", "autoPlay": False}]),
    ])
    score = node("ScorePanel", rect((0.5, 1), (0, -195), (360, 80)), [image("pill", HUD_BACK)], [
        node("Coin", rect((0, 0.5), (50, 0), (56, 56)), [image("icon/coin", "#FFC83D", preserveAspect=True)]),
        label("Score", "0", (0.5, 0.5), (25, 0), (260, 70), 48),
    ])
    popups = [
        node("AirbornePoints", rect((0, 0.5), (40, 190), (620, 80), pivot=(0, 0.5)), [image("pill", HUD_BACK)],
             [node("Text", rect((0.5, 0.5), (0, 0), (580, 76)), [text("AIRBORNE : 0", 44, "#FFFFFF")])],
             active=False),
        node("SpeedPoints", rect((0, 0.5), (40, 95), (620, 80), pivot=(0, 0.5)), [image("pill", HUD_BACK)],
             [node("Text", rect((0.5, 0.5), (0, 0), (580, 76)), [text("HIGH SPEED : 0", 44, "#FFFFFF")])],
             active=False),
    ]
    # Under the score pill, clear of the top panel.
    cp = node("CheckPointImage", rect((0.5, 0.5), (0, 215), (600, 120)),
              [image("pill", "#2BB673E0"),
               {"type": "TweenAnimation", "kind": "Scale", "from": 0.6, "to": 1.0, "duration": 0.35,
                "ease": "OutBack", "autoPlay": False}],
              [node("Label", rect((0.5, 0.5), (0, 4), (580, 110)), [text("CHECKPOINT!", 60)])], active=False)
    return node("Gameplay", rect(stretch=True), safe, [top, score] + popups + [cp] + kids, active=False)


def countdown_canvas():
    nums = []
    for i, t in enumerate(["3", "2", "1", "GO!"]):
        colour = GREEN if t == "GO!" else ORANGE
        nums.append(node("N" + t.strip("!"), rect((0.5, 0.5), (0, 170), (340, 340)),
                         [image("circle", colour + "E6"),
                          {"type": "TweenAnimation", "kind": "Scale", "from": 1.6, "to": 1.0, "duration": 0.35,
                           "ease": "OutBack"}],
                         [node("Label", rect((0.5, 0.5), (0, 8), (340, 260)),
                               [text(t, 180 if len(t) == 1 else 120, "#FFFFFF")])], active=False))
    return node("Countdown", rect(stretch=True), [], nums, active=False)


def objective_dialogue():
    return node("Objective", rect(stretch=True), [], [
        node("Banner", rect((0.5, 1), (0, -110), (1100, 150)), [image("panel", HUD_BACK)], [
            label("Title", "REACH THE FINISH", (0.5, 0.5), (0, 28), (1000, 70), 56),
            label("Hint", "Ride through every checkpoint. Faster means more stars!", (0.5, 0.5), (0, -36),
                  (1060, 50), 32, "#FFFFFFC0", bold=False),
        ]),
    ])


def slider(name, pos, on_change, icon):
    path = "Canvas/Pause/Window/" + name
    return node(name, rect((0.5, 0.5), pos, (640, 120)),
                [image("white", "#FFFFFF00", raycast=True),
                 {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": path + "/FillArea/Fill",
                  "handleRect": path + "/HandleArea/Handle", "targetGraphic": path + "/HandleArea/Handle",
                  "onValueChanged": [action(GC, GCS, on_change)]}],
                [node("Icon", rect((0, 0.5), (-40, 0), (72, 72)), [image(icon, INK, preserveAspect=True)]),
                 node("Track", rect((0.5, 0.5), (30, 0), (540, 28)), [image("pill", "#DDE3EE")]),
                 node("FillArea", rect((0.5, 0.5), (30, 0), (540, 28)), [], [
                     node("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                   "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, [image("pill", ORANGE)])]),
                 node("HandleArea", rect((0.5, 0.5), (30, 0), (540, 120)), [], [
                     node("Handle", rect((0.5, 0.5), (0, 0), (96, 96)), [image("knob", "#FFFFFF", raycast=True)])])])


def pause_dialogue():
    w = panel("Window", (980, 820), children=[
        label("Title", "PAUSED", (0.5, 1), (0, -80), (800, 100), 80, INK),
        # The icon sits left of the slider's track: shifted right, icon and track centre on the window.
        slider("SoundSlider", (40, 185), "ChangeSoundVolume", "icon/sound_on"),
        slider("MusicSlider", (40, 55), "ChangeMusicVolume", "icon/music"),
        button("Resume", "RESUME", (0.5, 0), (0, 290), (780, 140), GREEN, [action(GC, GCS, "pauseElements", 2)],
               icon="icon/play", fs=56),
        button("Restart", "RESTART", (0.5, 0), (-200, 120), (380, 130), BLUE,
               [action(GC, GCS, "pauseElements", 1)], icon="icon/restart", fs=40),
        button("Menu", "MENU", (0.5, 0), (200, 120), (380, 130), ORANGE, [action(GC, GCS, "pauseElements", 0)],
               icon="icon/home", fs=40),
    ])
    return node("Pause", rect(stretch=True), [fit(1100, 940)], [dim()] + w, active=False)


def clear_backdrop():
    """Behind the level-clear window: the level darkened to a soft backdrop, a warm glow and slow
    light rays turning behind the stars, whatever the camera was left looking at."""
    rays = [node("Ray%d" % i, rect((0.5, 0.5), (0, 0), (3400, 130)), [image("white", "#FFE7A014")])
            for i in range(6)]
    for i, r in enumerate(rays):
        r["rotation"] = [0, 0, i * 30]
    return node("Backdrop", rect(stretch=True), [], [
        dim("Dim", "E4"),
        # A warm glow fading out from behind the stars: discs stacked faint over one another.
        node("Glow", rect((0.5, 0.5), (0, 120), (10, 10)), [], [
            node("Disc%d" % i, rect((0.5, 0.5), (0, 0), (d, d)), [image("circle", "#FFC83D0C")])
            for i, d in enumerate((1500, 1260, 1040, 840, 660))]),
        node("Rays", rect((0.5, 0.5), (0, 120), (10, 10)),
             [{"type": "TweenAnimation", "kind": "LocalRotate", "from": [0, 0, 0], "to": [0, 0, 30],
               "duration": 6.0, "ease": "Linear", "loops": -1, "loopType": "Restart", "unscaledTime": True}],
             rays),
    ])


def level_clear_dialogue():
    base = "Canvas/LevelClear/Window"
    stats = []
    for i, (name, cap) in enumerate([("Airborne", "AIRBORNE"), ("Speed", "SPEED"), ("Total", "TOTAL")]):
        y = 75 - i * 65
        big = name == "Total"
        stats.append(label(name + "Label", cap, (0.5, 0.5), (-150, y), (360, 70), 44 if big else 38,
                           INK if big else MUTED, "MiddleLeft"))
        stats.append(node(name + "Coin", rect((0.5, 0.5), (110, y), (52, 52)),
                          [image("icon/coin", "#FFB21F", preserveAspect=True)]))
        stats.append(label(name + "Score", "0", (0.5, 0.5), (250, y), (220, 70), 48 if big else 40, INK,
                           "MiddleRight"))
    clear_panel = node("LevelClearPanel", rect(stretch=True), [], stats + [
        button("Menu", None, (0.5, 0), (-330, 110), (150, 150), ORANGE, [action(GC, GCS, "levelClearMenu", 0)],
               icon="icon/home", sprite="circle"),
        button("Next", "NEXT", (0.5, 0), (60, 110), (500, 150), GREEN, [action(GC, GCS, "levelClearMenu", 1)],
               icon="icon/arrow_right", fs=60),
        button("Bonus", "BONUS", (0.5, 0), (-330, 110), (1, 1), "#FFFFFF00", []),
    ], active=False)
    # The bonus-video button sits beside the stats panel.
    clear_panel["children"].pop()
    clear_panel["children"].append(
        button("Bonus", "BONUS VIDEO", (0.5, 0.5), (0, -168), (520, 136), "#8E44D8",
               [action(GC, GCS, "RewardVideo")], icon="icon/play", fs=36))
    fun_panel = node("FunModeUnlockedPanel", rect(stretch=True), [], [
        label("Title", "FUN MODE UNLOCKED!", (0.5, 0.5), (0, 60), (860, 90), 60, "#8E44D8"),
        label("Text", "Short stunt courses with flips and power-ups.", (0.5, 0.5), (0, -20), (860, 60), 34, MUTED,
              bold=False),
        button("Play", "PLAY NOW", (0.5, 0), (-190, 110), (420, 140), GREEN, [action(GC, GCS, "OpenFunMode")],
               icon="icon/play", fs=48),
        button("Later", "LATER", (0.5, 0), (220, 110), (340, 140), BLUE, [action(GC, GCS, "CheckForFunMode")],
               fs=48),
    ], active=False)
    w = panel("Window", (1040, 860), children=[
        node("Ribbon", rect((0.5, 1), (0, 0), (760, 150)), [image("pill", GREEN)],
             [label("Title", "LEVEL CLEARED!", (0.5, 0.5), (0, 4), (740, 120), 70)]),
        star_row("Stars", (0.5, 1), (0, -235), 150, 180, base + "/Stars",
                 [{"type": "TweenAnimation", "kind": "Scale", "from": 0.4, "to": 1.0, "duration": 0.5,
                   "ease": "OutBack"}]),
        clear_panel, fun_panel,
    ])
    normal = node("Normal", rect(stretch=True), [], [clear_backdrop()])
    return node("LevelClear", rect(stretch=True), [fit(1920, 1040)], [normal, reward_panel()] + w + [new_bike_panel()],
                active=False)


# The reward panel's showroom frame, in canvas units from the screen's left edge and middle.
HOLE_X0, HOLE_X1, HOLE_H = 60, 800, 500


def span(name, amin, amax, pos, size, comps=(), children=()):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    return node(name, r, comps, children)


def reward_panel():
    """The first-clear reward: the bike being built turns in a showroom seen through a frame on
    the left (a second camera draws into it), with the part just earned above it and the bike's
    completion and the next level's part below; the level-clear window moves to the right."""
    dim_c = "#0A0F1AA0"
    cx = (HOLE_X0 + HOLE_X1) / 2
    w = HOLE_X1 - HOLE_X0
    h2 = HOLE_H / 2
    # The panel is the reference 1920 x 1080 in the middle of the dialogue, so on a wide window
    # the showroom and the moved window stay together in the middle; the dim round the frame
    # reaches far past the panel's edges to cover the whole window.
    far = 4000
    dims = [
        node("DimLeft", rect((0, 0.5), (HOLE_X0, 0), (far, far), pivot=(1, 0.5)),
             [image("white", dim_c, raycast=True)]),
        node("DimRight", rect((0, 0.5), (HOLE_X1, 0), (far, far), pivot=(0, 0.5)),
             [image("white", dim_c, raycast=True)]),
        node("DimTop", rect((0, 0.5), (cx, h2), (w, far), pivot=(0.5, 0)), [image("white", dim_c, raycast=True)]),
        node("DimBottom", rect((0, 0.5), (cx, -h2), (w, far), pivot=(0.5, 1)), [image("white", dim_c, raycast=True)]),
    ]
    border = []
    for nm, pos, size in [("Top", (0, h2), (w + 12, 12)), ("Bottom", (0, -h2), (w + 12, 12)),
                          ("Left", (-w / 2, 0), (12, HOLE_H + 12)), ("Right", (w / 2, 0), (12, HOLE_H + 12))]:
        border.append(node("Edge" + nm, rect((0.5, 0.5), pos, size), [image("white", ORANGE)]))
    frame = node("Frame", rect((0, 0.5), (cx, 0), (w, HOLE_H)), [], border + [
        node("Tag", rect((0, 1), (6, -6), (250, 50), pivot=(0, 1)), [image("white", ORANGE)],
             [label("Text", "SHOWROOM", (0.5, 0.5), (0, 2), (240, 46), 28)])])
    earned = node("Earned", rect((0, 0.5), (cx, h2 + 150), (w, 240)), [], [
        label("Title", "NEW PART!", (0.5, 1), (0, -40), (w, 80), 64, "#FFC83D"),
        node("Badge", rect((0.5, 0.5), (-200, -40), (120, 120)), [image("circle", ORANGE)], [
            node("Picture", rect((0.5, 0.5), (0, 0), (88, 88)),
                 [image("ui/parts/wheels.png", "#FFFFFF", preserveAspect=True)])]),
        label("PartName", "Wheels", (0.5, 0.5), (90, -40), (420, 100), 72, "#FFFFFF", "MiddleLeft"),
    ])
    progress = node("Progress", rect((0, 0.5), (cx, -h2 - 150), (w, 250)), [], [
        label("Caption", "BIKE BUILT", (0.5, 1), (-160, -36), (360, 50), 34, "#FFFFFFC0", "MiddleLeft"),
        label("Percent", "20%", (0.5, 1), (260, -36), (200, 60), 48, "#FFC83D", "MiddleRight"),
        node("Bar", rect((0.5, 1), (0, -100), (w - 40, 40)), [image("pill", "#FFFFFF30")], [
            span("Fill", (0, 0), (1, 1), (0, 0), (0, 0),
                 [dict(image("white", GREEN), imageType="Filled", fillMethod="Horizontal", fillAmount=0.2)])]),
        label("NextCaption", "NEXT LEVEL:", (0.5, 1), (-170, -180), (300, 60), 36, "#FFFFFFC0", "MiddleRight"),
        node("NextBadge", rect((0.5, 1), (40, -180), (72, 72)), [image("circle", BLUE)], [
            node("Picture", rect((0.5, 0.5), (0, 0), (52, 52)),
                 [image("ui/parts/drivetrain.png", "#FFFFFF", preserveAspect=True)])]),
        label("NextName", "Drivetrain", (0.5, 1), (230, -180), (300, 60), 44, "#FFFFFF", "MiddleLeft"),
    ])
    return node("Reward", rect((0.5, 0.5), (0, 0), (1920, 1080)), [], dims + [frame, earned, progress], active=False)


def new_bike_panel():
    base = "Canvas/LevelClear/NewBike/Window"
    w = panel("Window", (1040, 860), pos=(ASIDE, 0), children=[
        node("Ribbon", rect((0.5, 1), (0, 0), (760, 150)), [image("pill", "#8E44D8")],
             [label("Title", "NEW BIKE!", (0.5, 0.5), (0, 4), (740, 120), 76)]),
        label("Name", "STREET FURY", (0.5, 0.5), (0, 170), (960, 110), 84, INK),
        label("Text", "All five parts are fitted.", (0.5, 0.5), (0, 60), (900, 60), 40, MUTED, bold=False),
        label("Text2", "Ride it from the garage!", (0.5, 0.5), (0, 0), (900, 60), 40, MUTED, bold=False),
        node("Stars", rect((0.5, 0.5), (0, -110), (360, 90)), [], [
            node("S%d" % i, rect((0.5, 0.5), ((i - 1) * 110, 0), (90, 90)),
                 [image("star_full", "#FFC83D", preserveAspect=True)]) for i in range(3)]),
        button("Ok", "AWESOME!", (0.5, 0), (0, 110), (520, 150), GREEN,
               [action("RewardShowroom/Turntable", "LevelClearFirstTime", "CloseNewVehiclePanel")],
               icon="icon/check", fs=56),
    ])
    _ = base
    return node("NewBike", rect(stretch=True), [], w, active=False)


def game_over_dialogue():
    w = panel("Window", (900, 620), children=[
        node("Ribbon", rect((0.5, 1), (0, 0), (680, 150)), [image("pill", RED)],
             [label("Title", "LEVEL FAILED", (0.5, 0.5), (0, 4), (660, 120), 70)]),
        label("Text", "Don't give up - try it again!", (0.5, 0.5), (0, 60), (800, 70), 44, MUTED, bold=False),
        button("Retry", "RETRY", (0.5, 0), (80, 110), (460, 150), GREEN, [action(GC, GCS, "gameOverMenu", 1)],
               icon="icon/restart", fs=56),
        button("Menu", None, (0.5, 0), (-270, 110), (150, 150), ORANGE, [action(GC, GCS, "gameOverMenu", 0)],
               icon="icon/home", sprite="circle"),
    ])
    return node("GameOver", rect(stretch=True), [fit(1000, 800)], [dim()] + w, active=False)


def loading_dialogue():
    return node("Loading", rect(stretch=True), [], [
        dim("Dim", "E0"), label("Text", "LOADING...", (0.5, 0.5), (0, 0), (800, 120), 72)], active=False)


def all_levels_completed():
    w = panel("Window", (1000, 640), children=[
        node("Ribbon", rect((0.5, 1), (0, 0), (800, 150)), [image("pill", "#FFB21F")],
             [label("Title", "ALL LEVELS COMPLETED!", (0.5, 0.5), (0, 4), (780, 120), 60)]),
        label("Text", "You have cleared every career level.", (0.5, 0.5), (0, 70), (900, 60), 40, MUTED,
              bold=False),
        label("Text2", "Try fun mode or beat your stars!", (0.5, 0.5), (0, 10), (900, 60), 40, MUTED, bold=False),
        button("Menu", "MENU", (0.5, 0), (0, 110), (460, 150), GREEN, [action(GC, GCS, "GoToMenu")],
               icon="icon/home", fs=56),
    ])
    return node("AllLevelsCompleted", rect(stretch=True), [fit(1100, 820)], [dim()] + w, active=False)


def status_panel(name, title, body, colour):
    w = panel("Window", (860, 480), children=[
        node("Ribbon", rect((0.5, 1), (0, 0), (640, 130)), [image("pill", colour)],
             [label("Title", title, (0.5, 0.5), (0, 4), (620, 110), 52)]),
        label("Text", body, (0.5, 0.5), (0, 30), (780, 60), 36, MUTED, bold=False),
        button("Ok", "OK", (0.5, 0), (0, 100), (360, 150), GREEN, [action(GC, GCS, "OffInternetStatus")], fs=52),
    ])
    return node(name, rect(stretch=True), [fit(1000, 620)], [dim()] + w, active=False)


def canvas():
    kids = [
        gameplay_hud(),
        objective_dialogue(),
        countdown_canvas(),
        pause_dialogue(),
        level_clear_dialogue(),
        game_over_dialogue(),
        loading_dialogue(),
        all_levels_completed(),
        status_panel("NoInternet", "NO INTERNET", "Connect to the internet to watch a video.", RED),
        status_panel("RewardFailed", "VIDEO FAILED", "The video did not finish. Please try again.", RED),
        status_panel("RewardUnavailable", "NO VIDEO", "No video is available right now.", ORANGE),
        status_panel("RewardGranted", "REWARD GRANTED", "Thanks for watching!", GREEN),
        node("Cover", rect(stretch=True), [image("white", "#16213E", raycast=True)], active=False),
    ]
    return {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": kids}



#!/usr/bin/env python3
"""Writes the endless highway's data: the highway bike and its eight paint variants, the road
segment templates of the three scenery themes, and scene 4 (04_highway.json).

Run from the project root after changing this file or bikes/bike0.json:
    python3 tools/highway/make_highway.py
The files it writes are committed; edit this script rather than the files.
"""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
SEGMENT = 150.0  # m, the length of every road segment
TRIGGER_AT = 20.0  # m into a segment: where its entry trigger starts
TRIGGER_GAP = 4.0  # m between one trigger's end and the next one's start (longer than the bike)
THEMES = ["desert", "forest", "city"]  # InfinteModeTracksType 0, 1, 2
LANES = [-6.0, -2.0, 2.0, 6.0]  # lane centres across the road (z), m
ROAD_EDGE = 8.0  # m, the edge lines
BARRIER = 10.0  # m, the barriers


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


# --- the highway bike -----------------------------------------------------------------------

def highway_bike():
    with open(os.path.join(ASSETS, "templates", "bikes", "bike0.json")) as f:
        b = json.load(f)
    b["name"] = "HighwayBike"
    b["comment"] = ("The endless highway's bike, made from bikes/bike0 by tools/highway/make_highway.py: "
                    "the endless driving model and HUD, no rider (the scene seats the selected one).")
    comps = []
    for c in b["components"]:
        c = copy.deepcopy(c)
        if c["type"] == "BikeControl":
            c["type"] = "BikeControlInfiniteMode"
            c.pop("IsCareerModeControl", None)
            c.pop("InFlip", None)
            # Lanes are 4 m wide: at full steering the bike crosses one in about 0.7 s.
            c["SideMovement"] = 2.2
            c["SidewaysMove"] = 3.0
            c["movespeed"] = 1.2
            c.get("bikeSetting", {}).pop("bikerMan", None)
        if c["type"] == "BikeGUI":
            c = {"type": "BikeGUIInfiniteMode"}
        comps.append(c)
    b["components"] = comps
    # The controller seats the selected rider (with the endless rider component) on MainBody.
    body = find(b, "MainBody")
    body["children"] = [c for c in body["children"] if c.get("name") != "Rider"]
    # The overtake volume: 7 m across (a car in the next lane passes through it), clear of the
    # road below; it also feels the road-edge volumes beyond the barriers.
    b["children"].append({"name": "OvertakeTrigger", "layer": "Triggers", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.1, 0], "size": [7.0, 1.5, 2.4]},
        {"type": "OvertakeController", "bikeControl": "."}]})
    ctl = next(c for c in b["components"] if c["type"] == "BikeControlInfiniteMode")
    ctl["OC"] = "OvertakeTrigger"
    write("templates/highway/HighwayBike.json", b)
    return b


PAINTS = [  # (paint, trim, power) per bike number
    ("#E63B2E", "#FFC83D", 120), ("#2E7BE6", "#F2F4F7", 124), ("#2EBF5B", "#1E2430", 128),
    ("#FF8A1F", "#1E2430", 132), ("#9B4DFF", "#FFC83D", 136), ("#F2F4F7", "#E63B2E", 140),
    ("#1E2430", "#3DDC84", 145), ("#FFD23D", "#1E2430", 150),
]
PAINTED = ["MainBody/Tank", "MainBody/Steer/Fairing", "MainBody/Tail", "MainBody/SidePanelL", "MainBody/SidePanelR"]


def bike_variants(base):
    setting = base_setting(base)
    # The nitro's drive keeps the career bike's ratio to the engine's at every power.
    nitro = setting.get("shiftPower", 150.0) / setting.get("bikePower", 120.0)
    for n, (paint, trim, power) in enumerate(PAINTS):
        tuned = dict(setting, bikePower=power, shiftPower=round(power * nitro, 1))
        overrides = [{"path": ".", "component": "BikeControlInfiniteMode", "fields": {"bikeSetting": tuned}}]
        for path in PAINTED:
            o = base
            for part in path.split("/"):
                o = next(c for c in o["children"] if c["name"] == part)
            mf = next(c for c in o["components"] if c["type"] == "MeshFilter")
            mesh = dict(mf["mesh"], color=paint)
            overrides.append({"path": path, "component": "MeshFilter", "fields": {"mesh": mesh}})
        top = find(base, "TankTop")
        if top:
            mf = next(c for c in top["components"] if c["type"] == "MeshFilter")
            overrides.append({"path": "MainBody/TankTop", "component": "MeshFilter",
                              "fields": {"mesh": dict(mf["mesh"], color=trim)}})
        write("templates/highway/bike%d.json" % n, {
            "comment": "Highway bike number %d: the highway bike in its own paint and power." % n,
            "template": "highway/HighwayBike", "name": "HighwayBike%d" % n, "overrides": overrides})


def base_setting(base):
    c = next(c for c in base["components"] if c["type"] == "BikeControlInfiniteMode")
    return copy.deepcopy(c.get("bikeSetting", {}))


# --- traffic ---------------------------------------------------------------------------------

def traffic_templates():
    """The traffic car templates (tools/highway/make_cars.py writes them): every kind in every paint."""
    import make_cars
    names = []
    for kind in make_cars.KINDS:
        name = kind().name
        paints = make_cars.FLEET[name]
        names.append("cars/" + name.lower())
        names += ["cars/%s_%s" % (name.lower(), p) for p in paints[1:]]
    return names


# --- road segments --------------------------------------------------------------------------

# Traffic of a segment: (metres in, lane) of each spawn point. The road is busiest in the city.
TRAFFIC = {
    "desert": [(40, 1), (66, 3), (92, 0), (118, 2), (140, 1)],
    "forest": [(38, 2), (62, 0), (86, 3), (110, 1), (134, 2)],
    "city": [(34, 1), (54, 3), (74, 0), (94, 2), (114, 1), (136, 3)],
}

# Traffic of the first segment at the start of the ride: (metres ahead of the rider, lane, car,
# speed it sets off at in m/s, or None for its own). In view from the first frame. The bike
# starts from rest and is slower than any car at its own speed for its first 5 s, so the opening
# cars are traffic just getting going as well: they set off at 9 to 13 m/s and pick up
# (OPENING_PICKUP) towards their own speed. A rider keeping to the lane it starts in passes the
# van beside it about 2 s into the ride and the saloon and hatchback behind it within 8 s; the
# lorries in the outer lanes come over into the middle ones and are met on the way.
OPENING_TRAFFIC = [(14, 1, "cars/van_yellow", 9.0), (26, 3, "cars/lorry_red", 12.0), (32, 1, "cars/saloon_blue", 10.0),
                   (48, 1, "cars/hatchback_teal", 11.0), (64, 0, "cars/lorry_blue", 13.0)]
OPENING_PICKUP = 2.0  # m/s² back up to a car's own speed (traffic slowed by its probes: 3)


def opening_cars():
    """The template of each opening car: the car itself, or the car setting off slowly."""
    names = []
    for i, (_, _, car, start) in enumerate(OPENING_TRAFFIC):
        if start is None:
            names.append(car)
            continue
        write("templates/highway/opening%d.json" % i, {
            "comment": "An opening car of the highway (tools/highway/make_highway.py): %s setting off at %g m/s."
                       % (car, start),
            "template": car, "name": car.split("/")[1].split("_")[0].capitalize(),
            "overrides": [{"path": ".", "component": "TrafficCarMovement",
                           "fields": {"speed": start, "recoverRate": OPENING_PICKUP}}]})
        names.append("highway/opening%d" % i)
    return names


def car_for(theme, i):
    cars = traffic_templates()
    return cars[(i * 5 + theme * 3) % len(cars)]


def segment(theme, next_theme=None):
    name = THEMES[theme] + ("-transition" if next_theme is not None else "-road")
    spawns = []
    for i, (u, lane) in enumerate(TRAFFIC[THEMES[theme]]):
        spawns.append({"name": "Spawn%d" % i, "position": [-u, 0.0, LANES[lane]], "rotation": [0, -90, 0]})
    cars = [car_for(theme, i) for i in range(len(spawns))]
    # Invisible volumes beyond the barriers: the bike's overtake volume touching one steers it
    # back (tagged by side; the rider's crash probes ignore this layer).
    edges = [{"name": "RoadEdge" + side, "tag": side + "TrackSideColliders", "layer": "TrackGenerationTriggers",
              "position": [-SEGMENT / 2, 1.0, z],
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [SEGMENT, 2.0, 2.4]}]}
             for side, z in (("Right", BARRIER + 2.0), ("Left", -(BARRIER + 2.0)))]
    data = {
        "name": name,
        "comment": "One %g m stretch of the highway (road along -X from the origin): scenery built by "
                   "HighwaySegmentDressing; its entry trigger runs from %g m in to %g m into the next segment; "
                   "the next segment attaches at SpawnLocation."
                   % (SEGMENT, TRIGGER_AT, TRIGGER_AT - TRIGGER_GAP),
        "components": [{"type": "HighwaySegmentDressing", "theme": theme,
                        "nextTheme": -1 if next_theme is None else next_theme, "length": SEGMENT}],
        "children": [
            {"name": "EntryTrigger", "layer": "TrackGenerationTriggers",
             "position": [-(TRIGGER_AT + (SEGMENT - TRIGGER_GAP) / 2), 2.5, 0],
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [SEGMENT - TRIGGER_GAP, 5.0, 2 * BARRIER]},
                 {"type": "TransitionTriggerController", "ParentObject": ".",
                  "SpawnLocation": "SpawnLocation",
                  "Spawners": ["TrafficSpawns/" + s["name"] for s in spawns], "Cars": cars}]},
            {"name": "SpawnLocation", "position": [-SEGMENT, 0, 0]},
            {"name": "TrafficSpawns", "children": spawns},
        ] + edges,
    }
    write("templates/highway/%s.json" % name, data)
    return "highway/" + name


# --- scene 4 --------------------------------------------------------------------------------

def rect(amin, amax, pos, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def node(name, comps, children=None, active=True, tag=None):
    n = {"name": name, "layer": "UI", "components": comps}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    return n


def image(sprite, color, raycast=False, **kw):
    i = {"type": "Image", "sprite": sprite, "color": color}
    if sprite in ("panel", "pill", "panel_outline"):
        i["imageType"] = "Sliced"  # rounded corners stay round at any size
    if not raycast:
        i["raycastTarget"] = False
    i.update(kw)
    return i


def text(t, size, color="#FFFFFF", align="MiddleCenter", bold=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "raycastTarget": False}


def label(name, t, size, pos=(0, 0), box=(300, 60), color="#FFFFFF", anchor=(0.5, 0.5), align="MiddleCenter"):
    return node(name, [rect(list(anchor), list(anchor), list(pos), list(box)), text(t, size, color, align)])


def full(name, comps, children=None, active=True):
    return node(name, [rect([0, 0], [1, 1], [0, 0], [0, 0])] + comps, children, active)


def call(target, component, method, arg=None):
    a = {"target": target, "component": component, "method": method}
    if arg is not None:
        a["arg"] = arg
    return a


CTL = "GameController"
CAM = "Main Camera"


def ctl(method, arg=None):
    return call(CTL, "InfiniteModeGameController", method, arg)


def cam(method, arg=None):
    return call(CAM, "BikeCameraInifiniteMode", method, arg)


def button(name, anchor, pos, size, sprite, color, children, on_click=None, on_press=None, on_release=None,
           keys=None, active=True):
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    comps = [rect(anchor, anchor, pos, size), image(sprite, color, raycast=True), b]
    if keys:
        comps.append({"type": "ControlKeys", "keys": keys})
    return node(name, comps, children, active)


def pill_button(name, anchor, pos, size, color, caption, on_click, icon=None, keys=None, caption_size=40):
    kids = []
    if icon:
        kids.append(node("Icon", [rect([0, 0.5], [0, 0.5], [size[1] * 0.55, 0], [size[1] * 0.55, size[1] * 0.55]),
                                  image(icon, "#FFFFFF", preserveAspect=True)]))
        kids.append(node("Label", [rect([0.5, 0.5], [0.5, 0.5], [size[1] * 0.25, 0], [size[0] - size[1], size[1]]),
                                   text(caption, caption_size)]))
    else:
        kids.append(node("Label", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], size), text(caption, caption_size)]))
    return button(name, anchor, pos, size, "pill", color, kids, on_click=on_click, keys=keys)


def slider(name, pos, value_path, on_change, icon, caption):
    base = "GameCanvas/PauseMenu/Card/" + name
    return node(name, [rect([0.5, 0.5], [0.5, 0.5], pos, [760, 152]), image("white", "#FFFFFF00", raycast=True),
                       {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1,
                        "fillRect": base + "/FillArea/Fill", "handleRect": base + "/HandleArea/Handle",
                        "targetGraphic": base + "/HandleArea/Handle", "onValueChanged": on_change}], [
        node("Icon", [rect([0, 0.5], [0, 0.5], [-70, 0], [80, 80]), image(icon, "#FFFFFF", preserveAspect=True)]),
        node("Caption", [rect([0, 0.5], [0, 0.5], [-70, 62], [200, 40]), text(caption, 28, "#FFFFFFB0")]),
        node("Track", [rect([0, 0.5], [1, 0.5], [0, 0], [-60, 30]), image("pill", "#FFFFFF30", imageType="Sliced")]),
        node("FillArea", [rect([0, 0.5], [1, 0.5], [0, 0], [-60, 30])], [
            node("Fill", [rect([0, 0], [1, 1], [0, 0], [0, 0]), image("pill", "#FFB22E", imageType="Sliced")])]),
        node("HandleArea", [rect([0, 0], [1, 1], [0, 0], [-60, 0])], [
            node("Handle", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [96, 96]), image("knob", "#FFFFFF", raycast=True)])]),
    ])


def punch(target, delay=0.0):
    # A lost life pops out before it goes. The tween starts from its own `from` as soon as it
    # is made, so `from` is the icon's resting size.
    return {"type": "TweenAnimation", "target": target, "kind": "Scale", "from": 1.0, "to": 1.5, "duration": 0.5,
            "delay": delay, "ease": "OutBack", "autoPlay": False}


RIM = "#FFFFFF66"  # the light edge of the dark HUD backings: they stay visible over the night city


def rim(round_shape=False):
    """A light outline over the whole of its parent: a ring for round backings, else a panel edge."""
    sprite = "ring" if round_shape else "panel_outline"
    img = image(sprite, RIM)
    if round_shape:
        img.pop("imageType", None)
    return node("Rim", [rect([0, 0], [1, 1], [0, 0], [0, 0]), img])


def hud():
    # Score strip, top centre.
    score = node("ScorePanel", [rect([0.5, 1], [0.5, 1], [0, -86], [580, 136]), image("panel", "#0D1420C0")], [
        rim(),
        label("ScoreLabel", "SCORE", 30, (-145, 34), (280, 44), "#FFFFFFB0"),
        node("HighScoreText", [rect([0.5, 0.5], [0.5, 0.5], [-145, -18], [280, 80]), text("0", 64)]),
        node("Divider", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [4, 96]), image("white", "#FFFFFF30")]),
        label("BeatLabel", "TO BEAT", 30, (145, 34), (280, 44), "#FFC83DD0"),
        node("PreviousScoreText", [rect([0.5, 0.5], [0.5, 0.5], [145, -18], [280, 80]), text("0", 64, "#FFC83D")]),
    ])
    badge = node("HighScoreObject", [rect([0.5, 1], [0.5, 1], [0, -206], [420, 80]), image("pill", "#FFC83D"),
                                     {"type": "TweenAnimation", "kind": "Scale", "from": 0.85, "to": 1.05,
                                      "duration": 0.45, "loops": -1, "loopType": "Yoyo", "ease": "InOutSine"}],
                 [label("Label", "NEW BEST!", 40, (0, 0), (420, 80), "#1E2430")], active=False)
    lives = [node("Life%d" % i, [rect([0, 1], [0, 1], [90 + 112 * i, -90], [100, 100]), image("circle", "#0D1420C0"),
                                 punch("GameCanvas/GameplayMenu/Lives/Life%d/Helmet" % i)], [
        rim(True),
        node("Helmet", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [80, 80]), image("circle", "#FF4D3D")], [
            node("Visor", [rect([0.5, 0.5], [0.5, 0.5], [8, 6], [52, 24]), image("pill", "#1E2430")]),
            node("Stripe", [rect([0.5, 0.5], [0.5, 0.5], [0, 28], [12, 22]), image("pill", "#FFFFFF")])])])
             for i in range(3)]
    lives_group = full("Lives", [], lives)
    speedo = node("Speedometer", [rect([1, 1], [1, 1], [-200, -200], [380, 380]), image("circle", "#0D1420B0")], [
        rim(True),
        # The printed tachometer face (ticks, numbers, red zone), as on the career bike's dial.
        node("Face", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [358, 358]), image("circle", "#141C28"),
                      {"type": "TachometerDial"}]),
        node("NeedlePivot", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [14, 150], [0.5, 0]), image("pill", "#FF5A36"),
                             {"type": "Needle"}], tag="Needle"),
        node("Cap", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [40, 40]), image("circle", "#E8E8E8")]),
        node("SpeedText", [rect([0.5, 0.5], [0.5, 0.5], [16, -46], [200, 76]), text("0", 64, align="MiddleRight"),
                           {"type": "KM_H"}], tag="SpeedText"),
        label("Unit", "KM/H", 28, (52, -98), (120, 36), "#FFFFFFB0", align="MiddleRight"),
        node("GearBack", [rect([0.5, 0.5], [0.5, 0.5], [0, 64], [80, 80]), image("circle", "#FFFFFF26")]),
        node("GearText", [rect([0.5, 0.5], [0.5, 0.5], [0, 64], [80, 80]), text("N", 52), {"type": "Gear"}],
             tag="GearText"),
    ])
    shift = node("ShiftBarBack", [rect([1, 1], [1, 1], [-230, -412], [420, 56]), image("panel", "#0D1420C8")], [
        rim(),
        label("Label", "SHIFT", 28, (64, 0), (120, 40), "#FFFFFFD8", anchor=(0, 0.5)),
        node("ShiftBar", [rect([0.5, 0.5], [0.5, 0.5], [56, 0], [270, 26]), image("pill", "#FFB22E"), {"type": "Bar"}],
             tag="Bar")])
    boost_gauge = node("BoostBack", [rect([1, 1], [1, 1], [-230, -476], [420, 56]), image("panel", "#0D1420C8")], [
        rim(),
        label("Label", "BOOST", 28, (64, 0), (120, 40), "#FFFFFFD8", anchor=(0, 0.5)),
        node("BoostFill", [rect([0.5, 0.5], [0.5, 0.5], [56, 0], [270, 30]),
                           image("pill", "#3DB6FF", fillMethod="Horizontal", fillAmount=1, imageType="Filled")])])
    boost_flame = node("BoostFlame", [rect([1, 0], [1, 0], [-190, 410], [230, 230]), image("ring", "#7FD8FF"),
                                      {"type": "TweenAnimation", "kind": "Scale", "from": 1.0, "to": 1.18,
                                       "duration": 0.25, "loops": -1, "loopType": "Yoyo", "autoPlay": False}],
                       active=False)
    boost = button("Boost", [1, 0], [-190, 410], [200, 200], "circle", "#1F7FD0D0", [
        node("Icon", [rect([0.5, 0.5], [0.5, 0.5], [0, 12], [90, 90]), image("icon/arrow_up", "#FFFFFF",
                                                                             preserveAspect=True)]),
        node("Icon2", [rect([0.5, 0.5], [0.5, 0.5], [0, -20], [90, 90]), image("icon/arrow_up", "#FFFFFFB0",
                                                                               preserveAspect=True)]),
        label("Label", "BOOST", 28, (0, 24), (200, 40), anchor=(0.5, 0))],
        on_press=[cam("AddBoost", True)], on_release=[cam("AddBoost", False)], keys=["LeftShift", "Space"])
    brake = button("Brake", [1, 0], [-190, 180], [220, 220], "circle", "#D8432AD0", [
        node("Icon", [rect([0.5, 0.5], [0.5, 0.5], [0, 10], [100, 100]), image("icon/arrow_down", "#FFFFFF",
                                                                               preserveAspect=True)]),
        label("Label", "BRAKE", 28, (0, 26), (200, 40), anchor=(0.5, 0))],
        on_press=[cam("BikeAccelBack", -1.0)], on_release=[cam("BikeAccelBack", 0.0)], keys=["DownArrow", "S"])
    touch = full("TouchControlHUD", [], [
        button("Left", [0, 0], [170, 180], [220, 220], "circle", "#0D1420A0", [
            rim(True),
            node("Icon", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [110, 110]), image("icon/arrow_left", "#FFFFFF",
                                                                                  preserveAspect=True)])],
            on_press=[cam("LeftSteerButtonPressing", True), cam("BikeSteer", -1.0)],
            on_release=[cam("LeftSteerButtonPressing", False), cam("BikeSteer", 0.0)], keys=["LeftArrow", "A"]),
        button("Right", [0, 0], [420, 180], [220, 220], "circle", "#0D1420A0", [
            rim(True),
            node("Icon", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [110, 110]), image("icon/arrow_right", "#FFFFFF",
                                                                                  preserveAspect=True)])],
            on_press=[cam("RightSteerButtonPressing", True), cam("BikeSteer", 1.0)],
            on_release=[cam("RightSteerButtonPressing", False), cam("BikeSteer", 0.0)], keys=["RightArrow", "D"]),
    ])
    tilt = full("TiltControlHUD", [], [
        node("TiltHint", [rect([0, 0], [0, 0], [290, 160], [460, 110]), image("pill", "#0D1420B0")],
             [rim(), label("Label", "TILT TO STEER", 36, (0, 0), (460, 110))])], active=False)
    switch = full("ControlSwitch", [], [
        # 9 mm on a 20:9 phone is about 150 px of this height-scaled canvas.
        button("TouchButton", [0, 1], [146, -240], [200, 152], "pill", "#0D1420B0", [
            rim(),
            node("ButtonSelectionImage", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [200, 152]),
                                          image("panel_outline", "#FFC83D")]),
            label("Label", "TOUCH", 32, (0, 0), (200, 152))], on_click=[ctl("ChangeGameControls", 2)]),
        button("TiltButton", [0, 1], [362, -240], [200, 152], "pill", "#0D1420B0", [
            rim(),
            node("TitlSelectionImage", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [200, 152]),
                                        image("panel_outline", "#FFC83D")], active=False),
            label("Label", "TILT", 32, (0, 0), (200, 152))], on_click=[ctl("ChangeGameControls", 3)]),
    ])
    pause = button("PauseButton", [0, 1], [554, -240], [152, 152], "circle", "#0D1420C0", [
        rim(True),
        node("Icon", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [64, 64]), image("icon/pause", "#FFFFFF",
                                                                            preserveAspect=True)])],
        on_click=[ctl("PauseGame")], keys=["Escape", "P"])
    # Pops in for every car passed (OvertakeController restarts its tween); "Count" shows x2, x3 ...
    # for the cars passed while it stays up.
    overtake = node("OverTakeObject", [rect([0.5, 0.5], [0.5, 0.5], [0, 190], [560, 110]), image("pill", "#3DDC84"),
                                       {"type": "TweenAnimation", "kind": "Scale", "from": 0.6, "to": 1.0,
                                        "duration": 0.3, "ease": "OutBack"}],
                    [label("Label", "OVERTAKE!", 56, (0, 0), (560, 110), "#1E2430"),
                     node("CountBack", [rect([1, 0.5], [1, 0.5], [10, 38], [120, 72]), image("pill", "#FFC83D")], [
                         node("Count", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [120, 72]), text("x2", 44, "#1E2430")])],
                         active=False)],
                    active=False)
    speedo["scale"] = 0.86  # 327 px across: room for both gauges above the boost button
    gameplay = full("GameplayMenu", [{"type": "SafeArea", "margin": 24}], [score, badge, lives_group, speedo, shift, boost_gauge, boost_flame, boost,
                                         brake, touch, tilt, switch, pause, overtake])

    crash = full("CrashPanel", [image("white", "#40000050")], [
        node("Banner", [rect([0.5, 0.5], [0.5, 0.5], [0, 300], [760, 170]), image("panel", "#E63B2EE8"),
                        {"type": "TweenAnimation", "kind": "Scale", "from": 0.4, "to": 1.0, "duration": 0.35,
                         "ease": "OutBack", "unscaledTime": True}], [
            label("Title", "CRASHED!", 84, (0, 14), (760, 110)),
            label("Sub", "Back on the road in a moment", 32, (0, -52), (760, 50), "#FFFFFFD0")])], active=False)

    failed = full("LevelFailedMenu", [], [
        full("Shade", [image("white", "#0D1420C8"),
                       {"type": "TweenAnimation", "kind": "Fade", "from": 0.0, "to": 0.78, "duration": 0.5,
                        "unscaledTime": True, "autoPlay": False}]),
        # Opaque: the crash banner stays up under the fail screen and showed through its text.
        node("RightPanel", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [900, 760]), image("panel", "#1E2A44"),
                            {"type": "TweenAnimation", "kind": "AnchorPos", "from": [0, -900], "to": [0, 0],
                             "duration": 0.6, "ease": "OutBack", "unscaledTime": True, "autoPlay": False}], [
            label("Title", "RUN OVER", 80, (0, 300), (860, 110), "#FFC83D"),
            label("ScoreLabel", "YOUR SCORE", 32, (0, 200), (600, 50), "#FFFFFFB0"),
            node("HighScorePanelText", [rect([0.5, 0.5], [0.5, 0.5], [0, 120], [600, 120]), text("0", 110)]),
            label("Note", "The next run has this score to beat", 30, (0, 40), (860, 50), "#FFFFFFB0"),
            # Buttons 152 px high: 9 mm on a 20:9 phone.
            pill_button("RewardAdButton", [0.5, 0.5], [0, -80], [560, 152], "#3DDC84", "REVIVE (AD)",
                        [ctl("RewardVideo")], icon="icon/play"),
            # In the revive's place once it has been used in this run.
            node("ReviveUsed", [rect([0.5, 0.5], [0.5, 0.5], [0, -80], [560, 110]), image("pill", "#FFFFFF14")],
                 [label("Label", "Revive used this run", 34, (0, 0), (560, 110), "#FFFFFFB0")], active=False),
            pill_button("Restart", [0.5, 0.5], [-160, -260], [300, 152], "#FF8A1F", "RETRY", [ctl("RestartGame")],
                        icon="icon/restart", caption_size=36),
            pill_button("Home", [0.5, 0.5], [160, -260], [300, 152], "#2E7BE6", "HOME", [ctl("GoToHome")],
                        icon="icon/home", caption_size=36),
        ]),
    ], active=False)

    pause_menu = full("PauseMenu", [image("white", "#0D1420B8")], [
        # Sliders and buttons 152 px high: 9 mm on a 20:9 phone.
        node("Card", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [1000, 900]), image("panel", "#1E2A44F4")], [
            label("Title", "PAUSED", 84, (0, 345), (900, 110), "#FFC83D"),
            slider("Sound_Slider", [60, 170], None, [ctl("ChangeSoundVolume")], "icon/sound_on", "SOUND"),
            slider("Music_Slider", [60, 0], None, [ctl("ChangeMusicVolume")], "icon/music", "MUSIC"),
            pill_button("Resume", [0.5, 0.5], [0, -172], [520, 152], "#3DDC84", "RESUME", [ctl("ResumeGame")],
                        icon="icon/play", keys=["Return"]),
            pill_button("Restart", [0.5, 0.5], [-190, -340], [360, 152], "#FF8A1F", "RESTART", [ctl("RestartGame")],
                        icon="icon/restart", caption_size=34),
            pill_button("Home", [0.5, 0.5], [190, -340], [360, 152], "#2E7BE6", "HOME", [ctl("GoToHome")],
                        icon="icon/home", caption_size=34),
        ])], active=False)

    # Scaled by height: the right-hand column (dial, gauges, boost, brake) fits every shape, and
    # wider screens get more room in the middle.
    # The canvas is shown when the ride starts (and stays up): this moment populates the first
    # two segments.
    ride_start = node("RideStart", [
        {"type": "TweenAnimation", "kind": "Scale", "from": 1, "to": 1, "duration": 0.01,
         "onComplete": [call("GameLevel/Road%d/EntryTrigger" % i, "TransitionTriggerController", "SpawnTrafficCars")
                        for i in range(2)]}])
    return {"name": "GameCanvas", "layer": "UI", "active": False,
            "components": [{"type": "Canvas", "matchWidthOrHeight": 1.0}],
            "children": [gameplay, crash, failed, pause_menu, ride_start]}


def cut_scene(start_x):
    # A drone flight over the start of the road; keyed moments call the cut-scene operations.
    csc = "CutScene"

    def key(name, at, method):
        return {"name": name, "components": [
            {"type": "TweenAnimation", "target": "CutScene/Keys", "kind": "Scale", "from": 1, "to": 1,
             "duration": 0.01, "delay": at, "onComplete": [call(csc, "InfiniteCutSceneControl", method)]}]}

    canvas = {"name": "CutSceneCanvas", "layer": "UI",
              "components": [{"type": "Canvas", "sortingOrder": 5, "matchWidthOrHeight": 1.0}],
              "children": [
                  node("Title", [rect([0.5, 0.5], [0.5, 0.5], [0, 280], [1400, 190]), image("panel", "#0D1420B8"),
                                 {"type": "TweenAnimation", "kind": "Scale", "from": 0.6, "to": 1.0,
                                  "duration": 0.8, "ease": "OutBack", "unscaledTime": True}],
                       [node("Text", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [1400, 190]),
                                      text("ENDLESS HIGHWAY", 108, "#FFC83D")])]),
                  node("Strap", [rect([0.5, 0.5], [0.5, 0.5], [0, 130], [1100, 76]), image("pill", "#E63B2EE0")],
                       [label("Label", "Weave through the lanes. Boost. Beat your last run.", 34, (0, 0), (1100, 70))]),
                  # Clear of a wide phone's cut-out and rounded corners.
                  button("CutSceneSkipButton", [1, 0], [-260, 130], [300, 152], "pill", "#0D1420C8", [
                      node("Label", [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [300, 152]), text("SKIP", 44)])],
                      on_click=[call(csc, "InfiniteCutSceneControl", "SkipCutSceneCinematics")],
                      keys=["Return", "Escape"]),
              ]}
    return {
        "name": csc, "active": False,
        "components": [{"type": "InfiniteCutSceneControl", "SmokeParticle": "CutScene/Smoke1",
                        "SmokeParticle2": "CutScene/Smoke2", "MPPSingleton": "Main Camera"}],
        "children": [
            {"name": "CutCamera", "position": [start_x - 160, 40, -70], "rotation": [16, 55, 0],
             "components": [
                 {"type": "Camera", "fieldOfView": 58, "nearClipPlane": 0.3, "farClipPlane": 900, "depth": 1},
                 {"type": "TweenPath", "duration": 6.5, "ease": "InOutSine", "relative": False,
                  "pathType": "CatmullRom", "orientToPath": False,
                  "waypoints": [[start_x - 110, 26, -40], [start_x - 60, 10, -16], [start_x - 12, 3.2, -4],
                                [start_x + 10, 3.4, 0.8]]},
                 {"type": "TweenAnimation", "kind": "Rotate", "from": [16, 55, 0], "to": [10, -90, 0],
                  "duration": 6.5, "ease": "InOutSine"}]},
            {"name": "Smoke1", "position": [start_x - 2, 0.3, 0.3],
             "components": [smoke()]},
            {"name": "Smoke2", "position": [start_x - 2, 0.3, 1.3],
             "components": [smoke()]},
            {"name": "Keys", "children": [
                key("Smoke", 1.0, "PlaySmoke"), key("SlowIn", 4.6, "ActivateSlowMotion"),
                key("SlowOut", 4.75, "DeactivateSlowMotion"), key("SmokeOff", 5.6, "StopSmoke"),
                key("Post", 0.1, "EnablePostProcessing"), key("End", 6.6, "EndCutsceneCinematics")]},
            canvas,
        ]}


def smoke():
    return {"type": "ParticleSystem", "main": {"startLifetime": 2.2, "startSpeed": 2.5, "startSize": 1.4,
                                               "startColor": [0.92, 0.92, 0.95, 0.7], "gravityModifier": -0.05,
                                               "maxParticles": 200, "playOnAwake": False,
                                               "simulationSpace": "World"},
            "emission": {"rateOverTime": 40}, "shape": {"shapeType": "Cone", "angle": 35, "radius": 0.4},
            "lifetime": {"endColor": [1, 1, 1, 0], "endSize": 3.0}}


def ads():
    """The ad component, as scene 0 has it: the one from scene 0 is kept across scene loads and
    this copy then goes; riding scene 4 directly, this one serves the revive's rewarded ad."""
    return {"name": "AdsCallerManager", "components": [
        # No banners: nothing on the highway asks the top one away while riding, and it would
        # sit over the speedometer (the medium rectangle loads only with it).
        {"type": "AdsCallerManager", "UseBanner": False, "Use2ndBannerBool": True}]}


def scene(themes):
    start_x = -30.0
    bikes = ["highway/bike%d" % n for n in range(len(PAINTS))]
    controller = {
        "type": "InfiniteModeGameController",
        "CutSceneObject": "CutScene", "PauseMenu": "GameCanvas/PauseMenu",
        "LevelFailedMenu": "GameCanvas/LevelFailedMenu", "GameplayMenu": "GameCanvas/GameplayMenu",
        "BikeCamera": "Main Camera", "GameCanvas": "GameCanvas", "GameLevel": "GameLevel",
        "CutSceneSkipButton": "CutScene/CutSceneCanvas/CutSceneSkipButton",
        "RewardAdButton": "GameCanvas/LevelFailedMenu/RightPanel/RewardAdButton",
        "RewardAdLabel": "GameCanvas/LevelFailedMenu/RightPanel/RewardAdButton/Label",
        "ReviveUsedNote": "GameCanvas/LevelFailedMenu/RightPanel/ReviveUsed",
        "CrashPanel": "GameCanvas/CrashPanel", "HighScoreObject": "GameCanvas/GameplayMenu/HighScoreObject",
        "OverTakeObject": "GameCanvas/GameplayMenu/OverTakeObject",
        "ButtonSelectionImage": "GameCanvas/GameplayMenu/ControlSwitch/TouchButton/ButtonSelectionImage",
        "TitlSelectionImage": "GameCanvas/GameplayMenu/ControlSwitch/TiltButton/TitlSelectionImage",
        "TouchControlHUD": "GameCanvas/GameplayMenu/TouchControlHUD",
        "TiltControlHUD": "GameCanvas/GameplayMenu/TiltControlHUD",
        "HighScorePanelText": "GameCanvas/LevelFailedMenu/RightPanel/HighScorePanelText",
        "HighScoreText": "GameCanvas/GameplayMenu/ScorePanel/HighScoreText",
        "PreviousScoreText": "GameCanvas/GameplayMenu/ScorePanel/PreviousScoreText",
        "gear": "GameCanvas/GameplayMenu/Speedometer/GearText",
        "speed": "GameCanvas/GameplayMenu/Speedometer/SpeedText",
        "needle": "GameCanvas/GameplayMenu/Speedometer/NeedlePivot",
        "bar": "GameCanvas/GameplayMenu/ShiftBarBack/ShiftBar",
        "BikeCam": "Main Camera",
        "LevelFailedBG": "GameCanvas/LevelFailedMenu/Shade",
        "LevelFailedRightPanel": "GameCanvas/LevelFailedMenu/RightPanel",
        "BikeLifeAnimator": ["GameCanvas/GameplayMenu/Lives/Life%d" % i for i in range(3)],
        "PlayerLives": ["GameCanvas/GameplayMenu/Lives/Life%d/Helmet" % i for i in range(3)],
        "MainGameAudioSource": "GameController",
        "LevelFailedSound": {"synth": "jingle", "kind": "lose"},
        "AllGamePlayMusicSources": ["Music"],
        "Sound_Slider": "GameCanvas/PauseMenu/Card/Sound_Slider",
        "Music_Slider": "GameCanvas/PauseMenu/Card/Music_Slider",
        "BikeTemplates": bikes, "PlayerStart": "PlayerStart",
        "RiderTemplates": ["riders/rider%d" % n for n in range(6)],
        # 1.5 s of game time in the crash's slow motion is 5 s on the clock: long enough to
        # watch the fall, short enough not to make a player wait (5 s of game time is 17 s).
        "RiderRestTime": 1.5,
    }
    objects = [
        {"name": "Environment", "components": [
            {"type": "RenderEnvironment", "fog": True, "fogMode": "ExponentialSquared", "fogDensity": 0.01,
             "fogColor": "#EED9B0", "sun": "Sun", "shadowDistance": 90,
             "skybox": {"name": "Highway sky", "shader": "Sky",
                        "colors": {"_TopColor": "#2F7FE0", "_HorizonColor": "#F6E0B5", "_BottomColor": "#E2BD86"},
                        "floats": {"_Exponent": 0.55, "_SunSize": 2.5}}}]},
        {"name": "Sun", "rotation": [50, 40, 0], "components": [
            {"type": "Light", "kind": "Directional", "color": "#FFF0D6", "intensity": 1.2, "shadows": "Soft",
             "shadowStrength": 0.6}]},
        {"name": "ProceduralTrackGenerator", "components": [
            {"type": "ProceduralRoadGenerator", "CurrentRoadObject": "GameLevel/Road0",
             "RoadTransitionObjects": [{"RoadObject": r, "TransitionObject": t} for r, t in themes]},
            {"type": "HighwayThemeSky", "Generator": "ProceduralTrackGenerator", "Sun": "Sun"},
            {"type": "HighwayWorldRebase", "segmentLength": SEGMENT}]},
        # The first two segments are populated when the ride starts (RideStart in the HUD), not
        # while the intro plays: cars made at load are far down the road by the time the rider
        # sets off, and the rider would then see no traffic for the first 15 s. The opening's
        # cars are placed closer in a lane than traffic is let in elsewhere (laneRoom).
        {"name": "GameLevel", "children": [
            {"name": "Road0", "template": themes[0][0], "overrides": [
                {"path": "EntryTrigger", "component": "TransitionTriggerController",
                 "fields": {"FirstTrack": True, "Cars": opening_cars(), "laneRoom": 0.0}}]
             + [{"path": "TrafficSpawns/Spawn%d" % i, "position": [start_x - ahead, 0.0, LANES[lane]]}
                for i, (ahead, lane, _, _) in enumerate(OPENING_TRAFFIC)]},
            {"name": "Road1", "template": themes[0][0], "position": [-SEGMENT, 0, 0], "overrides": [
                {"path": "EntryTrigger", "component": "TransitionTriggerController", "fields": {"FirstTrack": True}}]},
        ]},
        {"name": "PlayerStart", "position": [start_x, 0.92, 0.8], "rotation": [0, -90, 0]},
        # The far plane stands where the fog is already opaque (about 1e-4 of the scene left at
        # 300 m): traffic beyond it counts as out of view and goes, so a slow column ahead of a
        # rider who cannot get by does not keep every car it ever gathered.
        {"name": "Main Camera", "tag": "MainCamera", "active": False, "position": [start_x + 6, 3.4, 0.8],
         "rotation": [14, -90, 0], "components": [
             {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 320},
             {"type": "AudioListener"},
             {"type": "PostProcessing", "enabled": False, "bloom": True, "threshold": 0.9, "intensity": 0.7},
             {"type": "InfiniteBoostControl", "fastMobileBloom": "Main Camera", "speed": 0.4, "cruiseSpeed": 0.4,
              "boostSpeed": 0.0},
             {"type": "BikeCameraInifiniteMode", "smooth": 0.25, "distance": 5.2, "height": 1.3, "Angle": 12,
              "RefillTime": 1.5, "NitroFillerImage": "GameCanvas/GameplayMenu/BoostBack/BoostFill",
              "BoostAnimator": "GameCanvas/GameplayMenu/BoostFlame", "BoostSound": "Main Camera/BoostSound"}],
         "children": [{"name": "BoostSound", "components": [
             {"type": "AudioSource", "clip": {"synth": "noise", "name": "boost", "seconds": 1.0, "lowpass": 1600,
                                             "highpass": 120, "loop": True},
              "loop": True, "volume": 0.6, "playOnAwake": False}]}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": {"synth": "music", "style": "highway", "bars": 16, "seed": 4},
             "loop": True, "volume": 0.6, "playOnAwake": True}]},
        cut_scene(start_x),
        hud(),
        {"name": "GameController", "tag": "GameController", "components": [
            {"type": "AudioSource", "playOnAwake": False}, controller]},
        ads(),
    ]
    write("scenes/04_highway.json", {"name": "Endless highway", "objects": objects})


def main():
    base = highway_bike()
    bike_variants(base)
    themes = []
    for i in range(len(THEMES)):
        themes.append((segment(i), segment(i, (i + 1) % len(THEMES))))
    scene(themes)


if __name__ == "__main__":
    main()

"""The 3D side of the menu: the backdrop scenery, the showcase and showroom bikes, the seated
riders and the cameras."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from environment import environment  # noqa: E402
from widgets import BLUE, GREEN, ORANGE, PURPLE, RED, YELLOW  # noqa: E402
from catalogue import N_BIKES, N_RIDERS, PART_BIKES  # noqa: E402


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
        environment("Menu sky", "#3B4FA8", "#FFB37A", "#6B4A3A", exponent=0.7, sun_size=3.5, fog="#F6C89A",
                    fog_start=40, fog_end=170, ambient_sky=[0.55, 0.5, 0.62], ambient_ground=[0.35, 0.27, 0.22],
                    shadow_distance=30),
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
        for k in range(1, 6 if i in PART_BIKES else 1):
            menu_comp["part%d_Empty" % k] = slots % (i, k) + "Empty"
            menu_comp["part%d_Full" % k] = slots % (i, k) + "Full"
        bikes.append(display_bike("Bike%d" % i, (0, 0.9 + 0.24, 0), (0, 70, 0), active=False,
                                  extra_comps=[menu_comp], look=i))
    # The garage's own stand: the showcase (and its stand) is hidden while the garage shows.
    return {"name": "Showroom", "children": [stand("Stand", (0, 0, 0)), {"name": "Bikes", "children": bikes}]}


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

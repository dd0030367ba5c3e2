#!/usr/bin/env python3
"""Writes the career scene (assets/scenes/02_career.json), its player templates
(assets/templates/career/playerN.json) and the hand-made career levels
(assets/templates/careerlevels/*.json). Run from the repository root after changing it:

    python3 tools/career_scene/make_career.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from environment import environment  # noqa: E402
from career_common import ASIDE, GC, GCS, ORANGE, PARTS, ROOT  # noqa: E402
from career_ui import canvas  # noqa: E402
from ui import action  # noqa: E402


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


# ---------------------------------------------------------------- player templates

N_RIDERS = 6


# The glider's sail, by bike number.
GLIDER_COLOURS = ["#E63B2E", "#2E8BE6", "#2BB673", "#FFB21F", "#8E44D8", "#F2F2F2", "#FF5FA2", "#1E2430"]
SAIL_STRIPE = "#FFFFFF"
GLIDER_FRAME = "#2B2F3A"


def prop_mesh(name, pos, mesh, rot=None, active=True):
    o = mesh_obj(name, pos, mesh, rot=rot, material="Prop")
    if not active:
        o["active"] = False
    return o


def guide_arrow():
    """The guide arrow's model: a flat arrow (a triangular head on a shaft), its tip raised
    towards the sky so the chase camera, a little above and behind it, sees its face and not
    its edge."""
    head = {"shape": "sweep", "profile": [[-0.42, 0], [0.42, 0], [0, 0.55]],
            "path": [[0, -0.07, 0], [0, 0.07, 0]], "ups": [[0, 0, 1], [0, 0, 1]],
            "colors": ["#FFD23D", "#FFD23D", "#FFD23D"]}
    shaft = {"shape": "box", "size": [0.24, 0.14, 0.42], "color": "#FF8A1F"}
    mesh = {"shape": "parts", "parts": [{"mesh": head, "position": [0, 0, 0.05]},
                                        {"mesh": shaft, "position": [0, 0, -0.16]}]}
    return mesh_obj("Model", [0, 0, 0], mesh, rot=[-35, 0, 0], material="Prop")


def glider_rider(k):
    """Rider k hanging face down under the keel, hands on the control bar: the bike rider's
    template with its animation off and its limbs turned into the prone pose."""
    bones = [(".", None), ("Hips/ThighL", [110, 4, 0]), ("Hips/ThighR", [110, -4, 0]),
             ("Hips/ThighL/ShinL", [-85, 0, 0]), ("Hips/ThighR/ShinR", [-85, 0, 0]),
             ("Hips/Spine/Head", [-45, 0, 0]),
             ("Hips/Spine/UpperArmL", [-38, 0, -8]), ("Hips/Spine/UpperArmR", [-38, 0, 8])]
    # The rider's animation component stays on: with no bike to ride it keeps the ragdoll off
    # (a switched-off one would leave the ragdoll as its start made it, and the rider would fall
    # out of the harness).
    overrides = [{"path": ".", "component": "Animator", "fields": {"enabled": False}}]
    # The hanging rider is a still model: its ragdoll bodies, joints and colliders stay off.
    rider = json.load(open(os.path.join(ROOT, "assets/templates/riders/rider%d.json" % k)))

    def walk(o, path):
        for c in o.get("components", []):
            if c["type"] in ("Rigidbody", "CharacterJoint", "BoxCollider", "CapsuleCollider", "SphereCollider"):
                overrides.append({"path": path or ".", "component": c["type"], "fields": {"enabled": False}})
        for ch in o.get("children", []):
            walk(ch, (path + "/" if path else "") + ch["name"])
    walk(rider, "")
    for path, rot in bones:
        if rot:
            overrides.append({"path": path, "rotation": rot})
    return {"name": "Rider%d" % k, "template": "riders/rider%d" % k, "active": False,
            "position": [0, -1.6, -1.75], "rotation": [58, 0, 0], "overrides": overrides}


def glider_body(n):
    """The glider of player n: a low-poly delta wing in the bike's colour over a keel, with the
    A-frame control bar the rider hangs from. Three thrusters fly it (see GliderController)."""
    colour = GLIDER_COLOURS[n]
    base = "Glider"
    sail = []
    S = 0.7  # the wing's scale: the chase camera sits 8 m behind a glider
    sweep = 29.0
    half = 4.9 * S  # leading edge of each half, from the nose to the tip
    nose_z = 1.5 * S
    c, sn = math.cos(math.radians(sweep)), math.sin(math.radians(sweep))
    for side in (-1, 1):
        nm = "L" if side < 0 else "R"
        # Each half of the delta: a thin slab swept back from the nose, its tip a little raised.
        le = (side * half / 2 * c, nose_z - half / 2 * sn)  # middle of the leading edge
        back = (-side * sn, -c)                              # across the half, towards its trailing edge
        chord = 1.9 * S
        centre = (le[0] + back[0] * chord / 2, le[1] + back[1] * chord / 2)
        rot = [0, side * sweep, side * 4]
        sail.append(prop_mesh("Sail" + nm, [centre[0], 0.12, centre[1]],
                              {"shape": "box", "size": [half, 0.05, chord], "color": colour}, rot=rot))
        stripe = (le[0] + back[0] * 0.3 * S, le[1] + back[1] * 0.3 * S)
        sail.append(prop_mesh("Stripe" + nm, [stripe[0], 0.16, stripe[1]],
                              {"shape": "box", "size": [half * 0.94, 0.04, 0.3 * S], "color": SAIL_STRIPE}, rot=rot))
        tip = (side * half * c, nose_z - half * sn)
        sail.append(prop_mesh("Tip" + nm, [tip[0] + back[0] * chord / 2, 0.12 + side * 0 + 0.17, tip[1] + back[1] * chord / 2],
                              {"shape": "box", "size": [0.14, 0.34, chord * 1.05], "color": GLIDER_FRAME},
                              rot=[0, side * sweep, 0]))
        sail.append(prop_mesh("LeadingEdge" + nm, [le[0], 0.14, le[1]],
                              {"shape": "cylinder", "radius": 0.06, "height": half, "segments": 8,
                               "color": GLIDER_FRAME}, rot=[0, side * sweep, 90]))
        sail.append(prop_mesh("Upright" + nm, [side * 0.42, -0.85, 0.05],
                              {"shape": "cylinder", "radius": 0.04, "height": 1.8, "segments": 6,
                               "color": "#C9CED8"}, rot=[0, 0, side * 13]))
    sail += [
        prop_mesh("Keel", [0, 0.1, nose_z - 2.1 * S], {"shape": "cylinder", "radius": 0.06, "height": 4.2 * S,
                                                      "segments": 8, "color": GLIDER_FRAME}, rot=[90, 0, 0]),
        prop_mesh("Nose", [0, 0.12, nose_z], {"shape": "sphere", "radius": 0.14, "segments": 8, "rings": 5,
                                              "color": colour}),
        prop_mesh("ControlBar", [0, -1.72, 0.05], {"shape": "cylinder", "radius": 0.045, "height": 1.35,
                                                   "segments": 6, "color": "#C9CED8"}, rot=[0, 0, 90]),
        prop_mesh("Strap", [0, -0.55, -0.55], {"shape": "box", "size": [0.05, 1.0, 0.05], "color": "#1B1F2A"}),
        prop_mesh("Fin", [0, 0.4, nose_z - 4.0 * S], {"shape": "wedge", "size": [0.07, 0.5, 0.8], "color": colour}),
    ]
    riders = [glider_rider(k) for k in range(N_RIDERS)]
    wing = {"name": "Wing", "components": [
        {"type": "TweenAnimation", "kind": "Scale", "from": [0.05, 1, 0.35], "to": [1, 1, 1], "duration": 1.1,
         "ease": "OutBack", "autoPlay": False}], "children": sail}
    body = {"name": "Body", "children": [wing, {"name": "Riders", "children": riders}]}
    thrusters = [
        # Sideways at the nose, pointing left: right steering (power −3 × input) pushes the
        # nose right and the glider turns.
        {"name": "SideThrust", "position": [0, 0, 1.5], "rotation": [0, 0, 90],
         "components": [{"type": "ThrustEngine", "boundObject": base, "currentPowerPercentage": 1.5}]},
        # Straight up at the nose: climb with throttle, dive with the brake.
        {"name": "PitchThrust", "position": [0, 0, 1.5],
         "components": [{"type": "ThrustEngine", "boundObject": base, "currentPowerPercentage": 0.6}]},
        # Up and forward at the centre: holds the glider up and flies it along.
        {"name": "LiftThrust", "position": [0, 0, 0], "rotation": [65.7, 0, 0],
         "components": [{"type": "ThrustEngine", "boundObject": base, "currentPowerPercentage": 2.3}]},
    ]
    # The transformation's burst: sparks thrown out round the glider and a soft flash, carried
    # along with it (the chase camera must not fly into sparks left behind in the air).
    burst = {"name": "ShapeShift", "active": False, "components": [
        {"type": "ParticleSystem", "additive": True,
         "main": {"startLifetime": 0.9, "startSpeed": 4.5, "startSize": 0.38, "startColor": [0.55, 0.9, 1, 0.8],
                  "maxParticles": 300, "gravityModifier": 0},
         "emission": {"rateOverTime": 50, "bursts": [{"time": 0, "count": 140}, {"time": 0.25, "count": 70}]},
         "shape": {"shapeType": "Sphere", "radius": 1.0},
         "lifetime": {"endColor": [1, 0.8, 0.3, 0], "endSize": 0.1}}],
        "children": [{"name": "Flash", "components": [
            {"type": "ParticleSystem", "additive": True,
             "main": {"startLifetime": 0.6, "startSpeed": 0.6, "startSize": 1.6, "startColor": [1, 1, 1, 0.35],
                      "maxParticles": 30},
             "emission": {"rateOverTime": 12, "bursts": [{"time": 0, "count": 10}]},
             "shape": {"shapeType": "Sphere", "radius": 1.2},
             "lifetime": {"endColor": [0.6, 0.9, 1, 0], "endSize": 3.2}}]}]}
    views = [{"name": "View1", "position": [0, 3.5, -11], "rotation": [14, 0, 0]},
             {"name": "View2", "position": [0, -0.9, 1.3], "rotation": [8, 0, 0]},
             {"name": "View3", "position": [9, 1, -2], "rotation": [4, -75, 0]}]
    return {
        "name": base, "layer": "Glider",
        "components": [
            {"type": "Rigidbody", "mass": 1, "drag": 0.8, "angularDrag": 3, "isKinematic": True,
             "constraints": 80, "maxAngularVelocity": 3},
            {"type": "BoxCollider", "size": [6, 0.6, 2.5], "enabled": False},
            {"type": "FollowTarget", "target": "Bike"},
            {"type": "GliderController", "horizontalThrust": base + "/SideThrust",
             "lateralThrust": base + "/PitchThrust", "verticalThrust": base + "/LiftThrust",
             "body": base + "/Body", "gliderBody": base + "/Body/Wing", "bikeBody": "Bike",
             "sideWaysTilt": 28, "lateralTilt": 12, "damping": 70, "verticalDamping": 1.0,
             "followTarget": base, "ShapShiftEffect": base + "/ShapeShift"},
            {"type": "GliderCamSet", "View1": base + "/Views/View1", "View2": base + "/Views/View2",
             "View3": base + "/Views/View3"},
        ],
        "children": [body] + thrusters + [burst, {"name": "Views", "children": views}],
    }


def player_template(n):
    """Bike n with a seat for every rider: the bike's own rider is slot 0 and riders 1 to 5 sit
    beside it, all switched off; the career controller switches on the selected one. The paint
    is the stored garage colour, which the bike's BikePaintJob applies at start."""
    riders = ["Bike/MainBody/Rider"] + ["Bike/MainBody/Rider%d" % k for k in range(1, N_RIDERS)]
    overrides = [
        # The seat carries the trigger that stunt zones look for.
        {"path": "MainBody/Seat", "tag": "PlayerTrigger"},
        {"path": "MainBody/Seat", "add": [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.6, 0.8]}]},
        {"path": "MainBody/Rider", "active": False},
        {"path": "MainBody", "children": [{"name": "Rider%d" % k, "template": "riders/rider%d" % k, "active": False}
                                          for k in range(1, N_RIDERS)]},
    ]
    return {
        "name": "Player%d" % n,
        "comment": "Career player for bike %d with its six rider seats. Written by tools/career_scene/make_career.py." % n,
        "components": [
            {"type": "PlayerCharacterContol", "bikeControl": "Bike", "BikeCharacters": riders,
             "CharactersAnimators": riders,
             "GliderCharacters": ["Glider/Body/Riders/Rider%d" % k for k in range(N_RIDERS)]},
            {"type": "BikeGliderPair", "bike": "Bike", "glider": "Glider"},
            {"type": "CameraSetPlayer", "PlayerBiker": "Bike/MainBody/Rider", "View1": "Bike/View1",
             "View3": "Bike/View3"},
        ],
        "children": [{"name": "Bike", "template": "bikes/bike%d" % n, "overrides": overrides}, glider_body(n)],
    }


SHOWROOM_PARTS = {
    "wheels": ["MainBody/AxleBack/Wheel_B", "MainBody/Steer/AxleFront/Wheel_F"],
    "drivetrain": ["MainBody/Engine", "MainBody/Cylinders", "MainBody/Exhaust", "MainBody/ExhaustL"],
    "springs": ["MainBody/Steer/ForkUpL", "MainBody/Steer/ForkUpR", "MainBody/Steer/AxleFront/ForkLowL",
                "MainBody/Steer/AxleFront/ForkLowR", "MainBody/AxleBack/SwingArmL", "MainBody/AxleBack/SwingArmR"],
    "handle": ["MainBody/Steer/Handlebar", "MainBody/Steer/Headlight"],
    "body": ["MainBody/Tank", "MainBody/TankTop", "MainBody/Seat", "MainBody/Tail", "MainBody/SidePanelL",
             "MainBody/SidePanelR", "MainBody/Steer/Fairing", "MainBody/Steer/AxleFront/Mudguard",
             "MainBody/BrakeLight"],
}


def showroom_template(n):
    """Bike n on the reward showroom's turntable: a still model whose parts show as they are
    earned (the frame is always there)."""
    comp = {"type": "ShowroomBike"}
    for part, paths in SHOWROOM_PARTS.items():
        comp[part] = ["Bike/" + q for q in paths]
    still = [{"path": ".", "component": "Rigidbody", "fields": {"isKinematic": True}},
             {"path": ".", "component": "BikeControl", "fields": {"enabled": False}},
             {"path": ".", "component": "BikeGUI", "fields": {"enabled": False}},
             {"path": "Sounds", "active": False}, {"path": "MainBody/Rider", "active": False}]
    for fx in ["FlameR", "FlameL", "Exhaust1", "Exhaust2", "Shock1", "Shock2"]:
        still.append({"path": "MainBody/" + fx, "active": False})
    return {"name": "Showroom%d" % n,
            "comment": "Bike %d on the career reward showroom, built part by part." % n,
            "components": [comp],
            "children": [{"name": "Bike", "template": "bikes/bike%d" % n, "position": [0, 0.9, 0],
                          "overrides": still}]}


def reward_showroom():
    """The stand the reward panel's camera looks at, far from every level: a turntable under
    studio lights; the showroom bike of the level's run of five is created on it."""
    base = "RewardShowroom"
    lc = {"type": "LevelClearFirstTime",
          "vehicleParts": ["ui/parts/%s.png" % p for p in PARTS],
          "vehiclePartsImage": "Canvas/LevelClear/Reward/Earned/Badge/Picture",
          "vehiclePartsText": "Canvas/LevelClear/Reward/Earned/PartName",
          "progressPercentText": "Canvas/LevelClear/Reward/Progress/Percent",
          "progressFill": "Canvas/LevelClear/Reward/Progress/Bar/Fill",
          "vehiclePartsNewLevel": "Canvas/LevelClear/Reward/Progress/NextBadge/Picture",
          "vehiclePartsNewLevelTMP": "Canvas/LevelClear/Reward/Progress/NextName",
          "bikeTemplate": ["career/showroom%d" % n for n in range(1, 5)],
          "bikeCam": base + "/BikeCam", "PartsCam": base + "/PartsCam", "smoothOrbitCam": base + "/PartsCam",
          "levelClearNormal": "Canvas/LevelClear/Normal", "levelClearNew": "Canvas/LevelClear/Reward",
          "newVehiclePanel": "Canvas/LevelClear/NewBike", "newVehicleButton": "Canvas/LevelClear/NewBike/Window/Ok",
          "newVehicleName": "Canvas/LevelClear/NewBike/Window/Name",
          "bikeNames": ["RIDGE RUNNER", "STREET FURY", "IRON CRUISER", "CAFE ROCKET", "MOTO SLASH"],
          "DummyBike": base + "/Turntable/Cover",
          "moveAside": ["Canvas/LevelClear/WindowShadow", "Canvas/LevelClear/Window"], "asideOffset": [ASIDE, 0]}
    orbit = {"type": "SmoothOrbitCam", "target": base + "/Target", "distance": 4.4, "enableZooming": False,
             "EnableGroundHovering": False, "InputSelection": "MOUSE", "yMinLimit": 4, "yMaxLimit": 40,
             "xMinLimit": 0, "xMaxLimit": 0, "smoothTime": 3, "enableAutomaticOrbiting": False}
    cam = {"type": "Camera", "depth": 10, "clearFlags": "SolidColor", "backgroundColor": "#22314F",
           "fieldOfView": 34, "nearClipPlane": 0.2, "farClipPlane": 60}
    return {"name": base, "position": [-5000, 0, -5000], "children": [
        mesh_obj("Floor", [0, -0.1, 0], {"shape": "cylinder", "radius": 9, "height": 0.2, "segments": 48,
                                         "color": "#1C243A"}, material="Prop"),
        mesh_obj("Base", [0, 0.15, 0], {"shape": "cylinder", "radius": 2.5, "height": 0.3, "segments": 48,
                                        "color": "#2A3452"}, material="Prop"),
        mesh_obj("Rim", [0, 0.28, 0], {"shape": "torus", "radius": 2.5, "tube": 0.07, "segments": 48, "sides": 8,
                                       "color": ORANGE}, material="Prop"),
        {"name": "Turntable", "position": [0, 0.3, 0],
         "components": [{"type": "Turntable", "degreesPerSecond": 24}, lc],
         "children": [mesh_obj("Cover", [0, 0.75, 0], {"shape": "capsule", "radius": 0.55, "height": 2.1,
                                                       "color": "#5B6784"}, rot=[90, 0, 0], material="Prop")]},
        {"name": "Target", "position": [0, 0.95, 0]},
        {"name": "KeyLight", "position": [3, 4.5, -3], "components": [
            {"type": "Light", "kind": "Point", "color": "#FFE6C8", "intensity": 1.8, "range": 16}]},
        {"name": "RimLight", "position": [-3.5, 3, 3.5], "components": [
            {"type": "Light", "kind": "Point", "color": "#7FB2FF", "intensity": 1.4, "range": 14}]},
        {"name": "PartsCam", "active": False, "position": [4, 2, -4], "rotation": [12, 315, 0],
         "components": [cam, orbit, {"type": "ViewportFromRect", "frame": "Canvas/LevelClear/Reward/Frame"}]},
        {"name": "BikeCam", "active": False, "position": [0, 2.2, -6.5], "rotation": [10, 0, 0],
         "components": [dict(cam, fieldOfView=40),
                        {"type": "ViewportFromRect", "frame": "Canvas/LevelClear/Reward/Frame"}]},
    ]}


# ---------------------------------------------------------------- level geometry

ROAD = "#5B6270"
ROAD_EDGE = "#E8E8E8"
RAMP = "#F5B841"
GRASS = "#7DBE5E"


def mesh_obj(name, pos, mesh, rot=None, tag=None, layer=None, collider=None, material="Ground", children=None):
    o = {"name": name, "position": [round(v, 4) for v in pos],
         "components": [{"type": "MeshFilter", "mesh": mesh},
                        {"type": "MeshRenderer", "materials": [{"name": material}]}]}
    if rot:
        o["rotation"] = [round(v, 4) for v in rot]
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if collider:
        o["components"].append(collider)
    if children:
        o["children"] = children
    return o


def slab(name, x, y, z, length, width, up_deg=0.0, yaw=0.0, color=ROAD, tag="Asphalt", thick=0.5):
    """A driveable deck whose top surface starts at (x, y, z) and runs `length` m ahead, rising up_deg."""
    a = math.radians(up_deg)
    yw = math.radians(yaw)
    fwd = (math.sin(yw) * math.cos(a), math.sin(a), math.cos(yw) * math.cos(a))
    upv = (-math.sin(yw) * math.sin(a), math.cos(a), -math.cos(yw) * math.sin(a))
    c = [x + fwd[0] * length / 2 - upv[0] * thick / 2, y + fwd[1] * length / 2 - upv[1] * thick / 2,
         z + fwd[2] * length / 2 - upv[2] * thick / 2]
    size = [width, thick, length]
    return mesh_obj(name, c, {"shape": "box", "size": size, "color": color}, rot=[-up_deg, yaw, 0], tag=tag,
                    layer="Ground", collider={"type": "BoxCollider", "size": size})


def road(prefix, x, z0, z1, width=12, yaw=0.0, tile=100.0):
    """Straight road from z0 to z1 along the heading, in tiles (long single boxes miss wheel rays)."""
    out = []
    n = max(1, int(math.ceil((z1 - z0) / tile)))
    seg = (z1 - z0) / n
    yw = math.radians(yaw)
    for i in range(n):
        d = i * seg
        out.append(slab("%s%d" % (prefix, i), x + math.sin(yw) * d, 0, z0 + math.cos(yw) * d, seg + 0.02, width,
                        yaw=yaw))
        # White edge lines.
        for side in (-1, 1):
            ex = x + math.sin(yw) * (d + seg / 2) + math.cos(yw) * side * (width / 2 - 0.4)
            ez = z0 + math.cos(yw) * (d + seg / 2) - math.sin(yw) * side * (width / 2 - 0.4)
            out.append(mesh_obj("%s%dEdge%d" % (prefix, i, (side + 1) // 2), [ex, 0.01, ez],
                                {"shape": "box", "size": [0.3, 0.02, seg], "color": ROAD_EDGE}, rot=[0, yaw, 0]))
    return out


def arch(name, x, z, width, colour, height=6.0, yaw=0.0):
    yw = math.radians(yaw)
    kids = []
    for side in (-1, 1):
        kids.append(mesh_obj("Post%d" % ((side + 1) // 2), [side * width / 2, height / 2, 0],
                             {"shape": "box", "size": [0.6, height, 0.6], "color": "#2B2F3A"}, material="Prop"))
    kids.append(mesh_obj("Beam", [0, height, 0], {"shape": "box", "size": [width + 0.6, 1.2, 0.5], "color": colour},
                         material="Prop"))
    return {"name": name, "position": [x, 0, z], "rotation": [0, yaw, 0], "children": kids}


def checkpoint(name, x, z, width=12, yaw=0.0, chain="Elements/Checkpoints"):
    o = {"name": name, "tag": "Checkpoint", "layer": "Triggers", "position": [x, 3, z], "rotation": [0, yaw, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 2, 8, 2]},
                        {"type": "enterCheckpoint", "CPSoundEffect": chain + "/" + name + "/Sound"}],
         "children": [arch("Arch", 0, 0, width + 1, "#3DB6FF"),
                      {"name": "Sound", "active": False,
                       "components": [{"type": "AudioSource", "clip": {"synth": "jingle", "kind": "checkpoint"},
                                       "playOnAwake": True, "spatialBlend": 0}]}]}
    o["children"][0]["position"] = [0, -3, 0]
    return o


def finish(name, x, z, width=12, yaw=0.0, outro_path=None):
    return {"name": name, "tag": "Finish", "layer": "Triggers", "position": [x, 3, z], "rotation": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 2, 8, 2]},
                           {"type": "FinalDestination", "FinishOutroCinematicsObject": outro_path}],
            "children": [dict(arch("Arch", 0, 0, width + 1, "#FFC83D", 7.0), position=[0, -3, 0]),
                         {"name": "Outro", "active": False,
                          "components": [{"type": "CareerSequence", "steps": [
                              {"at": 1.2, "actions": [action(outro_path.rsplit("/Outro", 1)[0], "FinalDestination",
                                                             "EndTheFinishCinematics")]}]}]}]}


def star(name, x, y, z):
    return {"name": name, "template": "career/powerup-star", "position": [x, y, z]}


def tree(name, x, z):
    return {"name": name, "template": "testground/tree", "position": [x, -12, z]}


def trees(prefix, x, z0, z1, step, offset):
    out = []
    i = 0
    z = z0
    while z < z1:
        side = 1 if i % 2 == 0 else -1
        out.append(tree("%s%d" % (prefix, i), x + side * (offset + (i * 7) % 9), z))
        z += step
        i += 1
    return out


def reset_volume():
    return {"name": "FallReset", "layer": "Triggers", "position": [0, -13, 300],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1600, 4, 1600]},
                           {"type": "IsGrounded"}]}


def grass(x, z, size):
    return mesh_obj("Grass", [x, -12.3, z], {"shape": "box", "size": [size[0], 0.5, size[1]], "color": GRASS})


def level_template(name, comment, elements, own_stars=None, intro=None):
    lvl = {"type": "Level", "instantiationPoint": "StartPoint", "levelElements": "Elements"}
    if own_stars:
        lvl.update({"Star3Time": own_stars[0], "Star2Time": own_stars[1], "Star1Time": own_stars[2]})
    kids = [{"name": "StartPoint", "position": [0, 0.92, 0], "components": [{"type": "InstantiationPoint"}]},
            {"name": "Elements", "children": elements}]
    if intro:
        lvl.update({"HasIntroCutScene": True, "IntroCutSceneElements": "IntroCutScene"})
        kids.append(intro)
    return {"name": name, "comment": comment, "components": [lvl], "children": kids}


def level_flat():
    e = road("Road", 0, -30, 430)
    e.append(grass(0, 200, (400, 700)))
    e.append({"name": "Checkpoints", "components": [{"type": "Checkpoints", "counter": 0}],
              "children": [checkpoint("CP1", 0, 140), checkpoint("CP2", 0, 280)]})
    e.append(finish("Finish", 0, 400, outro_path="Elements/Finish/Outro"))
    e += [star("Star1", 0, 1.2, 80), star("Star2", 2, 1.2, 210)]
    e += trees("Tree", 0, 0, 420, 24, 14)
    e.append(reset_volume())
    return level_template("Level_Flat", "Short and flat: two checkpoints and the finish.", e, own_stars=(25, 35, 50))


def level_ramps():
    e = road("Road", 0, -30, 380, width=8)
    e.append(grass(0, 260, (400, 800)))
    # Kicker jumps onto the flat road: air time without a gap to fall through.
    e.append(slab("Kicker1", 0, 0, 100, 12, 8, up_deg=12, color=RAMP))
    e.append({"name": "StuntZone", "layer": "Triggers", "position": [0, 4, 125],
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [14, 8, 16]},
                             {"type": "StuntTriggerController", "DelayTimer": 0.4,
                              "stuntsTriggerHolder": "Elements/StuntZone"},
                             {"type": "StuntsTriggerHolder"}]})
    e.append(slab("Kicker2", 0, 0, 200, 10, 8, up_deg=16, color=RAMP))
    e.append({"name": "Flip", "layer": "Triggers", "position": [0, 5.5, 216],
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [12, 6, 4]},
                             {"type": "FlipTrig", "flipsCounts": 1, "speedOfFlips": 1.0}]})
    # The loop: in at the origin of its mesh heading +Z, out 8 m to the right; the road carries on there.
    e.append(mesh_obj("Loop", [0, 0, 380], {"shape": "loop", "radius": 8, "width": 7, "thickness": 0.4, "shift": 8,
                                            "segments": 40},
                      tag="Asphalt", layer="Ground", collider={"type": "MeshCollider"}))
    e += road("Exit", 8, 380, 560, width=10)
    e.append({"name": "Checkpoints", "components": [{"type": "Checkpoints", "counter": 0}],
              "children": [checkpoint("CP1", 0, 170, width=8), checkpoint("CP2", 0, 300, width=8),
                           checkpoint("CP3", 8, 430, width=10)]})
    e.append(finish("Finish", 8, 530, width=10, outro_path="Elements/Finish/Outro"))
    e += [star("Star1", 0, 4.5, 120)]
    e += trees("Tree", 0, 0, 360, 30, 16)
    e.append(reset_volume())
    return level_template("Level_Ramps", "Kicker jumps, a slow-motion stunt zone, a flip trigger and a loop.", e,
                          own_stars=(35, 50, 70))


def level_intro():
    e = road("Road", 0, -30, 200)
    e += road("Bend", 0, 190, 430, yaw=25)
    e.append(grass(60, 220, (500, 700)))
    bx, bz = math.sin(math.radians(25)), math.cos(math.radians(25))
    e.append({"name": "Checkpoints", "components": [{"type": "Checkpoints", "counter": 0}],
              "children": [checkpoint("CP1", 0, 150), checkpoint("CP2", bx * 110, 190 + bz * 110, yaw=25)]})
    e.append(finish("Finish", bx * 220, 190 + bz * 220, yaw=25, outro_path="Elements/Finish/Outro"))
    e.append(slab("Kicker", 0, 0, 60, 10, 8, up_deg=10, color=RAMP))
    e += trees("Tree", 0, 0, 180, 22, 15)
    e.append(reset_volume())
    intro = {"name": "IntroCutScene", "active": False,
             "components": [{"type": "InitiateGameplay"},
                            {"type": "CareerSequence", "steps": [
                                {"at": 4.5, "actions": [action("IntroCutScene", "InitiateGameplay",
                                                               "StartTheGamePlay")]}]}],
             "children": [{"name": "IntroCam", "position": [30, 40, 320], "rotation": [30, 200, 0],
                           "components": [{"type": "Camera", "depth": 5, "fieldOfView": 55, "farClipPlane": 900},
                                          {"type": "TweenAnimation", "kind": "Move", "to": [6, 4, -12],
                                           "duration": 4.4, "ease": "InOutSine"},
                                          {"type": "TweenAnimation", "kind": "Rotate", "to": [10, 0, 0],
                                           "duration": 4.4, "ease": "InOutSine"}]}]}
    return level_template("Level_Intro", "A flyover introduces the level; then a bend to the finish.", e,
                          own_stars=(30, 40, 55), intro=intro)


def powerup_star():
    return {"name": "PowerUpStar", "comment": "A power-up star: riding through it charges the bike.",
            "components": [{"type": "ParticleSystem", "additive": True,
                            "main": {"startLifetime": 0.8, "startSpeed": 1.2, "startSize": 0.25,
                                     "startColor": "#FFE27A", "maxParticles": 60},
                            "emission": {"rateOverTime": 30}, "shape": {"shapeType": "Sphere", "radius": 0.6}}],
            "children": [
                mesh_obj("Core", [0, 0, 0], {"shape": "sphere", "radius": 0.55, "segments": 10, "rings": 6,
                                             "color": "#FFD23D"}, material="Prop"),
                {"name": "Trigger", "tag": "CollectableStar", "layer": "Triggers",
                 "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 1.4}]}]}


# ---------------------------------------------------------------- the scene

# Every career level, in play order (list index = level number in the save store). They all sit
# at the origin: only the open level's elements are switched on, and each brings its own sky,
# fog and sun.
LEVELS = ["levels/career/level%02d" % n for n in range(20)]


def scene():
    cv = "Canvas"
    g = cv + "/Gameplay"
    hud_ref = {
        "NitroFiller": g + "/Pedals/NitroFill",
        "PowerUpImage": g + "/PowerUpImage",
        "ButtonSelectionImage": g + "/TopBar/TouchButton/ButtonSelectionImage",
        "TitlSelectionImage": g + "/TopBar/TiltButton/TitlSelectionImage",
        "TouchControlHUD": g + "/TouchControlHUD",
        "TiltControlHUD": g + "/TiltControlHUD",
    }
    gcs = {
        "type": GCS, "Star3Time": 30, "Star2Time": 45, "Star1Time": 60,
        "truckArray": ["career/player%d" % n for n in range(8)],
        "instPoint": "Spawn", "cameraObj": "Main Camera",
        "scorePointsManager": GC, "starCont": cv + "/LevelClear/Window/Stars",
        "starGameplay": g + "/TopPanel/Stars",
        "gameScoreDisplay": g + "/ScorePanel/Score", "timeOfGamePlay": g + "/TopPanel/Timer",
        "totalScoreText": cv + "/LevelClear/Window/LevelClearPanel/TotalScore",
        "airborneScoreText": cv + "/LevelClear/Window/LevelClearPanel/AirborneScore",
        "speedScoreText": cv + "/LevelClear/Window/LevelClearPanel/SpeedScore",
        "LevelNumberText": g + "/TopPanel/LevelNumber",
        "objectiveDialogue": cv + "/Objective", "gameplayDialogue": g, "pauseDialogue": cv + "/Pause",
        "levelClearDialogue": cv + "/LevelClear", "gameOverDialogue": cv + "/GameOver",
        "loadingDialogue": cv + "/Loading", "AllLevelsCompletedPanel": cv + "/AllLevelsCompleted",
        "FunModeUnlockedPanel": cv + "/LevelClear/Window/FunModeUnlockedPanel",
        "LevelClearPanel": cv + "/LevelClear/Window/LevelClearPanel", "beforeENVPanel": cv + "/Cover",
        "noInternetConnection": cv + "/NoInternet", "rewardFailedCanvas": cv + "/RewardFailed",
        "rewardUnavailibleCanvas": cv + "/RewardUnavailable", "grantedcanvass": cv + "/RewardGranted",
        "FirstTimeLevelClear": "RewardShowroom/Turntable",
        "CheckPointImage": g + "/CheckPointImage", "SpeedoMeter": g + "/Speedometer",
        "ScoringPanel": g + "/ScorePanel", "ShiftButton": g + "/ShiftBarBack",
        "AllGamePlayMusicSources": ["Main Camera"], "winningSound": {"synth": "jingle", "kind": "win"},
        "tempClip": {"synth": "music", "style": "career"},
        "Sound_Slider": cv + "/Pause/Window/SoundSlider", "Music_Slider": cv + "/Pause/Window/MusicSlider",
        "mobilePostProcessing": None,
        "speed": g + "/Speedometer/SpeedText", "gear": g + "/Speedometer/GearText",
        "needle": g + "/Speedometer/NeedlePivot", "bar": g + "/ShiftBarBack/ShiftBar",
    }
    gcs.update(hud_ref)
    spm = {"type": "ScorePointsManager", "AllowAirtime": True, "AllowSpeed": True,
           "highSpeedPointsGO": g + "/SpeedPoints", "airbornePointsGO": g + "/AirbornePoints",
           "highSpeedText": g + "/SpeedPoints/Text", "airborneText": g + "/AirbornePoints/Text",
           "SpeedFast": "#FFFFFF", "SpeedSupFast": "#3DB6FF", "SpeedBlistFast": "#FF5A36"}
    lc = {"type": "LevelController", "instPoint": "Spawn", "gameController": GC,
          "allLevels": ["Levels/Level%d" % (i + 1) for i in range(len(LEVELS))]}
    levels = {"name": "Levels", "children": [
        {"name": "Level%d" % (i + 1), "template": t, "position": [0, 0, 0]} for i, t in enumerate(LEVELS)]}
    countdown = [
        {"at": 0.0, "show": [cv + "/Countdown/N3"], "actions": [action("Main Camera/CountdownBeep", "AudioSource",
                                                                        "Play")]},
        {"at": 1.0, "hide": [cv + "/Countdown/N3"], "show": [cv + "/Countdown/N2"],
         "actions": [action("Main Camera/CountdownBeep", "AudioSource", "Play")]},
        {"at": 2.0, "hide": [cv + "/Countdown/N2"], "show": [cv + "/Countdown/N1"],
         "actions": [action("Main Camera/CountdownBeep", "AudioSource", "Play")]},
        {"at": 3.0, "hide": [cv + "/Countdown/N1"], "show": [cv + "/Countdown/NGO"],
         "actions": [action("Main Camera/GoBeep", "AudioSource", "Play"),
                     action("StartIntro", "StartIntroCinematicsHandler", "FinishStartCinematicScene"),
                     action(GC, GCS, "PlayMusic")]},
        {"at": 3.8, "hide": [cv + "/Countdown/NGO"]},
    ]
    objs = [
        environment("Career sky", "#2E7BDB", "#D6E9F5", "#A3B99C", exponent=0.6, sun_size=2.5, fog="#D6E9F5",
                    fog_start=160, fog_end=700, ambient_sky=[0.46, 0.52, 0.6], ambient_ground=[0.32, 0.3, 0.26],
                    shadow_distance=80),
        # Off: the open level's own sun lights the scene (two suns would light it twice).
        {"name": "Sun", "active": False, "rotation": [48, -40, 0], "components": [
            {"type": "Light", "kind": "Directional", "color": "#FFF2DC", "intensity": 1.05, "shadows": "Soft",
             "shadowStrength": 0.65}]},
        {"name": GC, "tag": "GameController", "components": [gcs, spm, lc, {"type": "carReset"}]},
        {"name": "StartIntro", "components": [{
            "type": "StartIntroCinematicsHandler", "CinematicSceneElements": "Spawn/StartGantry",
            "CountdownCanvas": cv + "/Countdown", "GameplayCanvas": g, "StartIntroSequence": "StartIntro/Sequence",
            "gameControllerScript": GC}],
         "children": [{"name": "Sequence", "active": False,
                       "components": [{"type": "CareerSequence", "steps": countdown}]}]},
        {"name": "Spawn", "position": [0, 0.92, 0], "children": [
            dict(arch("StartGantry", 0, 6, 13, "#E63B2E", 6.5), active=False, position=[0, -0.92, 6])]},
        levels,
        reward_showroom(),
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.5, -6], "rotation": [20, 0, 0],
         "components": [
             {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 900},
             {"type": "AudioListener"},
             {"type": "AudioSource", "loop": True, "volume": 1, "spatialBlend": 0},
             {"type": "BikeCamera", "smooth": 0.1, "distance": 5, "height": 1.2, "Angle": 14,
              "lineOfSightMask": 512, "HighSpeedParticles": "Main Camera/SpeedLines"}],
         "children": [
             {"name": "Arrow", "position": [0, 0.75, 3.2], "components": [{"type": "lookAtDest"}], "children": [
                 guide_arrow()]},
             {"name": "CountdownBeep", "components": [
                 {"type": "AudioSource", "clip": {"synth": "jingle", "kind": "countdown"}, "spatialBlend": 0}]},
             {"name": "GoBeep", "components": [
                 {"type": "AudioSource", "clip": {"synth": "jingle", "kind": "go"}, "spatialBlend": 0}]},
             {"name": "SpeedLines", "active": False, "position": [0, 0, 9], "rotation": [0, 180, 0],
              "components": [{"type": "ParticleSystem", "additive": True,
                              "main": {"startLifetime": 0.4, "startSpeed": 28, "startSize": 0.06,
                                       "startColor": [1, 1, 1, 0.6], "maxParticles": 200},
                              "emission": {"rateOverTime": 120},
                              "shape": {"shapeType": "Cone", "angle": 38, "radius": 2.5},
                              "lifetime": {"endColor": [1, 1, 1, 0], "endSize": 0.5}}]}]},
        canvas(),
    ]
    return {"name": "Career",
            "comment": "Career mode: every level of the list, closed until the level controller opens the "
                       "selected one. Written by tools/career_scene/make_career.py.",
            "objects": objs}


def main():
    for n in range(8):
        write("assets/templates/career/player%d.json" % n, player_template(n))
    write("assets/templates/career/powerup-star.json", powerup_star())
    for n in range(1, 5):
        write("assets/templates/career/showroom%d.json" % n, showroom_template(n))
    write("assets/templates/careerlevels/flat.json", level_flat())
    write("assets/templates/careerlevels/ramps.json", level_ramps())
    write("assets/templates/careerlevels/intro.json", level_intro())
    write("assets/scenes/02_career.json", scene())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes assets/templates/bikes/bike1.json .. bike7.json: the other seven bikes as looks over
bikes/bike0 (same frame, wheels, rider seat and driving parts; reshaped and recoloured body,
tank, seat, fork, exhausts and lamps). Run from the repository root:

    python3 tools/bikes/make_bike_looks.py

Painted parts get the shared "BikePaint" material, whose colour the garage's paint wheel sets
(and BikePaintJob applies in play); their vertex colour is white so the paint shows as chosen.
Coordinates are MainBody's: metres, origin at the rear tyre's contact, +z towards the front.
"""
import json
import os

PAINT = {"name": "BikePaint", "shader": "Lit", "color": [0.9, 0.23, 0.18], "colors": {"_CandyColor": [1, 0.3, 0.24]}}
LIT = {"name": "BikeLit"}
WHITE = "#FFFFFF"
CHROME = "#D5DAE2"
BLACK = "#1C1D22"
DARK = "#2B2D33"


def glow(name, rgb):
    # The lamp's own colour under its glow, so it reads as that colour and not as white.
    top = max(rgb)
    return {"name": name, "shader": "Lit", "color": [c / top for c in rgb], "emission": rgb}


# Parts bike 0 paints; a look that gives one of them a colour of its own takes it off the paint.
PAINTED_IN_BIKE0 = {"MainBody/Tank", "MainBody/TankTop", "MainBody/Tail", "MainBody/SidePanelL", "MainBody/SidePanelR",
                    "MainBody/Steer/Fairing", "MainBody/Steer/AxleFront/Mudguard"}


def part(path, mesh=None, pos=None, rot=None, scale=None, material=None, active=None):
    out = []
    if mesh is not None and material is None and path in PAINTED_IN_BIKE0:
        material = LIT
    if mesh is not None:
        out.append({"path": path, "component": "MeshFilter", "fields": {"mesh": mesh}})
    if material is not None:
        out.append({"path": path, "component": "MeshRenderer", "fields": {"materials": [material]}})
    pose = {}
    if pos is not None:
        pose["position"] = pos
    if rot is not None:
        pose["rotation"] = rot
    if scale is not None:
        pose["scale"] = scale
    if pose:
        out.append(dict({"path": path}, **pose))
    if active is not None:
        out.append({"path": path, "active": active})
    return out


def box(size, color=WHITE):
    return {"shape": "box", "size": size, "color": color}


def wedge(size, color=WHITE):
    return {"shape": "wedge", "size": size, "color": color}


def cyl(r, h, color=WHITE, seg=10):
    return {"shape": "cylinder", "radius": r, "height": h, "segments": seg, "color": color}


def sphere(r, color=WHITE):
    return {"shape": "sphere", "radius": r, "segments": 12, "rings": 8, "color": color}


M = "MainBody/"
STEER = M + "Steer/"
FRONT = STEER + "AxleFront/"
WHEELS = [M + "AxleBack/Wheel_B/", FRONT + "Wheel_F/"]


def painted(path, mesh, **kw):
    return part(path, mesh, material=PAINT, **kw)


def wheels(tyre_tube=0.05, rim_color=CHROME, cast=False, hub_color=CHROME, tyre_color="#1C1C1E", rim_glow=None):
    out = []
    for w in WHEELS:
        out += part(w + "Tyre", {"shape": "torus", "radius": 0.36 - tyre_tube, "tube": tyre_tube, "segments": 22,
                                 "sides": 6, "color": tyre_color})
        rim = {"shape": "torus", "radius": 0.36 - 2 * tyre_tube - 0.01, "tube": 0.02 if cast else 0.014,
               "segments": 22, "sides": 4, "color": rim_color}
        out += part(w + "Rim", rim, material=rim_glow)
        if cast:
            # Cast wheels: five broad spokes instead of eight wires.
            for k in range(1, 9):
                out += part(w + "Spoke%d" % k, active=k <= 5)
            for k in range(1, 6):
                out += part(w + "Spoke%d" % k, {"shape": "box", "size": [0.03, 0.2, 0.05], "color": rim_color})
        out += part(w + "Hub", cyl(0.07 if cast else 0.055, 0.17, hub_color))
    return out


# Engine character: the three engine notes' fundamentals as a share of bike 0's (idle 40 Hz,
# low 55 Hz, high 85 Hz), from a deep slow twin (below 1) to a high-revving four (above 1).
ENGINE = {1: 1.35, 2: 0.7, 3: 0.9, 4: 1.15, 5: 0.62, 6: 0.85, 7: 1.6}


def engine(k):
    out = []
    for obj, note, hz in (("IdleEngine", "idle", 40), ("LowEngine", "low", 55), ("HighEngine", "high", 85)):
        out.append({"path": "Sounds/" + obj, "component": "AudioSource",
                    "fields": {"clip": {"synth": "engine", "note": note, "frequency": round(hz * k, 1)}}})
    return out


def ride(mass, power, shift_power, gears, top, grip, side, steer, turn, shift_up, shift_down=None, idle=None):
    """One bike's row of TUNING as the rigid body's mass and BikeControl's bikeSetting fields."""
    fields = {"mass": mass, "bikePower": power, "shiftPower": shift_power, "gears": gears,
              "LimitForwardSpeed": top, "stiffness": grip, "sideGrip": side, "maxSteerAngle": steer,
              "maxTurn": turn, "shiftUpRPM": shift_up, "shiftDownRPM": shift_down, "idleRPM": idle}
    return {k: v for k, v in fields.items() if v is not None}


# How each bike rides: BikeControl's tuning over bike 0's (bike 0 keeps the defaults of its own
# template, docs/bike.md). `mass` is the rigid body's, kg; `gears` index 0 is reverse; the top gear
# and LimitForwardSpeed set the top speed, bikePower and the low gears the pull (shiftPower, the
# torque factor under nitro, is 2.5 x bikePower on every bike: a burn is a surge a rider feels), stiffness the
# tyre grip (sideGrip the share of it held in a turn), maxSteerAngle and maxTurn how quickly the
# bike turns in and leans; shiftUpRPM and idleRPM also shape the engine note's rise. The garage's stat fills are measured from these
# (tests/menu/BikeStatsTest.cpp).
TUNING = {
    # Sport bike: light, revs high, tall top gear.
    1: ride(1400, 150, 375, [-10, 9, 6.2, 4.6, 3.3, 2.35], top=240, grip=2.2, side=0.59, steer=19, turn=2.2,
            shift_up=4400),
    # Cruiser: heavy and lazy, early shifts, little grip, slow to turn in and lean.
    2: ride(1800, 130, 325, [-10, 8.5, 5.6, 4.2, 3.0, 2.55], top=205, grip=1.6, side=0.58, steer=16, turn=1.8,
            shift_up=3400, shift_down=1300, idle=600),
    # Cafe racer: light, the tallest gearing of the road bikes, a little less grip than the sport bike.
    3: ride(1450, 150, 375, [-10, 9, 6.1, 4.5, 3.2, 2.3], top=245, grip=2.1, side=0.61, steer=19, turn=2.2,
            shift_up=4200),
    # Supermoto: short gearing, sticky road tyres, quick steering; a modest top speed.
    4: ride(1350, 200, 500, [-10, 10, 6.8, 5.0, 3.6, 2.7], top=218, grip=2.6, side=0.54, steer=21, turn=2.3,
            shift_up=4500),
    # Chopper: the heaviest, a big engine with long legs, low grip, a raked fork that turns slowly.
    5: ride(1900, 200, 500, [-10, 8.5, 5.6, 4.2, 3.0, 2.25], top=240, grip=1.7, side=0.6, steer=15, turn=1.6,
            shift_up=3300, shift_down=1200, idle=550),
    # Police bike: strong and stable, long top gear.
    6: ride(1550, 220, 550, [-10, 9, 6.2, 4.6, 3.2, 2.15], top=255, grip=2.4, side=0.56, steer=19, turn=2.2,
            shift_up=4200),
    # Futuristic: the most power, the longest top gear and the most grip.
    7: ride(1400, 300, 750, [-10, 9, 6.2, 4.6, 3.2, 2.0], top=280, grip=3.0, side=0.5, steer=20, turn=2.25,
            shift_up=4600),
}


def tuning(n):
    t = dict(TUNING[n])
    mass = t.pop("mass")
    return [{"path": ".", "component": "Rigidbody", "fields": {"mass": mass}},
            {"path": ".", "component": "BikeControl", "fields": {"bikeSetting": t}}]


def bike(name, overrides, n):
    return {"name": name, "comment": "Made by tools/bikes/make_bike_looks.py from bikes/bike0.",
            "template": "bikes/bike0", "overrides": overrides + engine(ENGINE[n]) + tuning(n)}


def paint_bike0():
    """Bike 0 keeps its shape; its body parts take the paint."""
    return (painted(M + "Tank", box([0.4, 0.26, 0.5])) + painted(M + "TankTop", wedge([0.34, 0.08, 0.5])) +
            painted(M + "Tail", wedge([0.3, 0.16, 0.42])) + painted(M + "SidePanelL", box([0.04, 0.2, 0.46])) +
            painted(M + "SidePanelR", box([0.04, 0.2, 0.46])) + painted(STEER + "Fairing", wedge([0.36, 0.34, 0.3])) +
            painted(FRONT + "Mudguard", box([0.14, 0.04, 0.5])))


LOOKS = {}

# 1: sport bike. Full fairing to the front wheel, low clip-ons, raised tail, cast wheels.
LOOKS[1] = ("Bike1", painted(STEER + "Fairing", wedge([0.5, 0.5, 0.62]), pos=[0, 0.98, 0.0], rot=[0, 180, 0]) +
            painted(M + "SidePanelL", box([0.04, 0.34, 0.7]), pos=[-0.2, 0.78, 0.78]) +
            painted(M + "SidePanelR", box([0.04, 0.34, 0.7]), pos=[0.2, 0.78, 0.78]) +
            painted(M + "Tank", box([0.42, 0.24, 0.46]), pos=[0, 1.1, 0.86], rot=[-10, 0, 0]) +
            painted(M + "TankTop", wedge([0.36, 0.1, 0.46])) +
            painted(M + "Tail", wedge([0.3, 0.24, 0.5]), pos=[0, 1.14, 0.14], rot=[-8, 180, 0]) +
            part(M + "Seat", box([0.28, 0.08, 0.4], BLACK), pos=[0, 1.06, 0.46]) +
            part(STEER + "Handlebar", cyl(0.022, 0.5, DARK), pos=[0, 1.1, -0.2]) +
            part(STEER + "Headlight", box([0.26, 0.1, 0.06], "#FFF6C8"), pos=[0, 1.0, 0.3]) +
            part(FRONT + "Mudguard", box([0.14, 0.04, 0.36], DARK)) +
            part(M + "Exhaust", cyl(0.07, 0.34, CHROME), pos=[0.16, 0.62, 0.05], rot=[70, 0, 0]) +
            part(M + "ExhaustL", active=False) +
            wheels(0.06, "#2B2D33", cast=True, hub_color="#FFB300"))

# 2: cruiser. Long and low: teardrop tank, wide high bars, deep fenders, twin long chrome pipes.
LOOKS[2] = ("Bike2", painted(M + "Tank", sphere(0.26), pos=[0, 1.05, 0.9], scale=[0.85, 0.6, 1.25]) +
            part(M + "TankTop", box([0.1, 0.03, 0.36], CHROME), pos=[0, 1.2, 0.9]) +
            painted(M + "Tail", wedge([0.34, 0.14, 0.6]), pos=[0, 0.82, -0.08], rot=[0, 180, 0]) +
            part(M + "Seat", box([0.36, 0.12, 0.5], "#5A3A22"), pos=[0, 0.92, 0.4]) +
            part(M + "Engine", box([0.38, 0.34, 0.42], "#3A3C44")) +
            part(M + "Cylinders", box([0.46, 0.28, 0.28], CHROME), pos=[0, 0.78, 0.84], rot=[-35, 0, 0]) +
            part(M + "SidePanelL", box([0.05, 0.16, 0.3], CHROME), pos=[-0.19, 0.78, 0.44]) +
            part(M + "SidePanelR", box([0.05, 0.16, 0.3], CHROME), pos=[0.19, 0.78, 0.44]) +
            part(STEER + "Handlebar", cyl(0.024, 0.9, CHROME), pos=[0, 1.22, -0.3]) +
            part(STEER + "IKRightHand", pos=[0.38, 1.22, -0.3]) + part(STEER + "IKLeftHand", pos=[-0.38, 1.22, -0.3]) +
            part(STEER + "Fairing", active=False) +
            part(STEER + "Headlight", cyl(0.11, 0.1, "#FFF6C8", 14), pos=[0, 1.02, 0.06], rot=[90, 0, 0]) +
            painted(FRONT + "Mudguard", box([0.18, 0.06, 0.6]), pos=[0, 0.4, 0.0]) +
            part(M + "Exhaust", cyl(0.05, 1.2, CHROME), pos=[0.2, 0.42, 0.3], rot=[90, 0, 0]) +
            part(M + "ExhaustL", cyl(0.05, 1.2, CHROME), pos=[0.2, 0.56, 0.38], rot=[88, 0, 0]) +
            wheels(0.07, CHROME))

# 3: cafe racer. Long flat tank, humped single seat, clip-ons, round lamp, wire wheels.
LOOKS[3] = ("Bike3", painted(M + "Tank", box([0.34, 0.22, 0.66]), pos=[0, 1.12, 0.88], rot=[-4, 0, 0]) +
            part(M + "TankTop", box([0.08, 0.02, 0.6], "#F2E6C9"), pos=[0, 1.24, 0.88]) +
            painted(M + "Tail", wedge([0.3, 0.2, 0.3]), pos=[0, 1.1, 0.12], rot=[0, 180, 0]) +
            part(M + "Seat", box([0.26, 0.08, 0.4], "#6B3B24"), pos=[0, 1.02, 0.44]) +
            part(M + "SidePanelL", active=False) + part(M + "SidePanelR", active=False) +
            part(STEER + "Fairing", active=False) +
            part(STEER + "Handlebar", cyl(0.02, 0.56, DARK), pos=[0, 1.1, -0.22]) +
            part(STEER + "Headlight", cyl(0.1, 0.12, "#FFF6C8", 14), pos=[0, 1.02, 0.04], rot=[90, 0, 0]) +
            painted(FRONT + "Mudguard", box([0.12, 0.03, 0.34])) +
            part(M + "Exhaust", cyl(0.045, 0.9, CHROME), pos=[0.18, 0.5, 0.36], rot=[84, 0, 0]) +
            part(M + "ExhaustL", cyl(0.045, 0.9, CHROME), pos=[-0.18, 0.5, 0.36], rot=[84, 0, 0]) +
            wheels(0.045, CHROME))

# 4: supermoto. Dirt frame on fat road tyres, tall plastics, front number plate, yellow and black.
LOOKS[4] = ("Bike4", paint_bike0() +
            painted(STEER + "Fairing", box([0.3, 0.26, 0.04]), pos=[0, 1.08, 0.04], rot=[-20, 0, 0]) +
            part(STEER + "Headlight", box([0.14, 0.1, 0.06], "#FFF6C8"), pos=[0, 1.02, 0.08]) +
            part(M + "Seat", box([0.28, 0.1, 0.7], BLACK), pos=[0, 1.1, 0.42], rot=[-4, 0, 0]) +
            painted(M + "Tail", wedge([0.26, 0.12, 0.5]), pos=[0, 1.12, 0.06], rot=[0, 180, 0]) +
            part(M + "Exhaust", cyl(0.06, 0.7, "#3A3C44"), pos=[0.17, 0.86, 0.2], rot=[78, 0, 0]) +
            part(M + "ExhaustL", active=False) +
            wheels(0.075, DARK, cast=True, hub_color=DARK))

# 5: chopper. Raked long fork, ape-hanger bars, peanut tank, low seat and a sissy bar.
LOOKS[5] = ("Bike5", painted(M + "Tank", sphere(0.2), pos=[0, 1.12, 0.92], scale=[0.8, 0.65, 1.3]) +
            part(M + "TankTop", active=False) +
            part(M + "Seat", box([0.3, 0.1, 0.4], BLACK), pos=[0, 0.88, 0.4]) +
            part(M + "Tail", cyl(0.02, 0.45, CHROME), pos=[0, 1.08, 0.1]) +
            part(M + "SidePanelL", active=False) + part(M + "SidePanelR", active=False) +
            part(M + "Cylinders", box([0.5, 0.34, 0.3], CHROME), pos=[0, 0.78, 0.82], rot=[-45, 0, 0]) +
            part(STEER + "Fairing", active=False) +
            part(STEER + "ForkUpL", cyl(0.032, 0.8, CHROME), pos=[-0.11, 0.98, 0.0], rot=[-38, 0, 0]) +
            part(STEER + "ForkUpR", cyl(0.032, 0.8, CHROME), pos=[0.11, 0.98, 0.0], rot=[-38, 0, 0]) +
            part(STEER + "Handlebar", cyl(0.022, 0.8, CHROME), pos=[0, 1.34, -0.27]) +
            part(STEER + "IKRightHand", pos=[0.34, 1.34, -0.27]) + part(STEER + "IKLeftHand", pos=[-0.34, 1.34, -0.27]) +
            part(STEER + "Headlight", sphere(0.1, "#FFF6C8"), pos=[0, 1.06, 0.16]) +
            painted(FRONT + "Mudguard", box([0.12, 0.03, 0.3])) +
            part(M + "Exhaust", cyl(0.05, 1.1, CHROME), pos=[0.2, 0.62, 0.3], rot=[80, 0, 0]) +
            part(M + "ExhaustL", cyl(0.05, 1.1, CHROME), pos=[-0.2, 0.62, 0.3], rot=[80, 0, 0]) +
            wheels(0.05, CHROME))

# 6: police bike. Big fairing with screen, panniers, blue and red lamps at the back.
LOOKS[6] = ("Bike6", painted(STEER + "Fairing", wedge([0.62, 0.5, 0.46]), pos=[0, 1.02, -0.06], rot=[0, 180, 0]) +
            part(STEER + "Headlight", box([0.3, 0.1, 0.06], "#FFF6C8"), pos=[0, 0.96, 0.22]) +
            part(STEER + "Handlebar", cyl(0.022, 0.7, DARK), pos=[0, 1.2, -0.28]) +
            painted(M + "Tank", box([0.46, 0.3, 0.5])) + part(M + "TankTop", wedge([0.4, 0.08, 0.5], BLACK)) +
            part(M + "Tail", box([0.42, 0.3, 0.3], WHITE), pos=[0, 1.16, -0.04]) +
            part(M + "SidePanelL", box([0.16, 0.34, 0.48], WHITE), pos=[-0.3, 0.82, 0.12]) +
            part(M + "SidePanelR", box([0.16, 0.34, 0.48], WHITE), pos=[0.3, 0.82, 0.12]) +
            part(M + "Cylinders", box([0.14, 0.08, 0.08]), pos=[-0.14, 1.36, -0.1], rot=[0, 0, 0],
                 material=glow("PoliceBlue", [0.1, 0.35, 1.6])) +
            part(M + "ExhaustL", box([0.14, 0.08, 0.08]), pos=[0.14, 1.36, -0.1], rot=[0, 0, 0],
                 material=glow("PoliceRed", [1.6, 0.1, 0.08])) +
            part(M + "Seat", box([0.34, 0.12, 0.56], BLACK)) +
            part(FRONT + "Mudguard", box([0.16, 0.05, 0.5], WHITE)) +
            wheels(0.06, DARK, cast=True, hub_color=CHROME))

# 7: futuristic. Angular wedge body, glowing strips, dark wheels with lit rims.
CYAN = [0.1, 1.2, 1.4]
LOOKS[7] = ("Bike7", painted(M + "Tank", wedge([0.44, 0.3, 0.8]), pos=[0, 1.08, 0.86], rot=[0, 0, 0]) +
            # The strip runs up the wedge's slope (0.3 over 0.8 m, rising to the front).
            part(M + "TankTop", box([0.05, 0.02, 0.78]), pos=[0, 1.095, 0.86], rot=[-20.6, 0, 0],
                 material=glow("NeonStrip", CYAN)) +
            painted(M + "Tail", wedge([0.34, 0.22, 0.6]), pos=[0, 1.1, 0.1], rot=[-6, 180, 0]) +
            painted(M + "SidePanelL", wedge([0.05, 0.36, 0.9]), pos=[-0.2, 0.76, 0.62], rot=[0, 180, 0]) +
            painted(M + "SidePanelR", wedge([0.05, 0.36, 0.9]), pos=[0.2, 0.76, 0.62], rot=[0, 180, 0]) +
            part(M + "Engine", box([0.34, 0.3, 0.5], "#1A1B22")) +
            part(M + "Cylinders", box([0.42, 0.04, 0.04]), pos=[0, 0.66, 1.0], material=glow("NeonStrip", CYAN)) +
            painted(STEER + "Fairing", wedge([0.46, 0.3, 0.5]), pos=[0, 1.02, 0.02], rot=[0, 180, 0]) +
            part(STEER + "Headlight", box([0.3, 0.04, 0.05]), pos=[0, 0.96, 0.26], material=glow("NeonStrip", CYAN)) +
            part(M + "Seat", box([0.28, 0.08, 0.46], "#101116")) +
            part(M + "Exhaust", box([0.1, 0.08, 0.3]), pos=[0, 0.98, -0.14], material=glow("NeonStrip", CYAN)) +
            part(M + "ExhaustL", active=False) +
            part(FRONT + "Mudguard", wedge([0.14, 0.06, 0.44], "#1A1B22")) +
            wheels(0.06, WHITE, cast=True, hub_color="#1A1B22", tyre_color="#101116", rim_glow=glow("NeonRim", CYAN)))


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    out_dir = os.path.join(root, "assets", "templates", "bikes")
    for n, (name, overrides) in sorted(LOOKS.items()):
        path = os.path.join(out_dir, "bike%d.json" % n)
        with open(path, "w") as f:
            json.dump(bike(name, overrides, n), f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the six rider templates (assets/templates/riders/rider0..5.json).

Every rider is the same rig: a pelvis, a spine, a head and two arms and legs of two bones,
seated on the career bike (the rider's root sits at the bike's MainBody origin, the rear tyre's
contact point; +Z forward, +Y up, metres). Bones carry kinematic rigid bodies and character
joints for the crash ragdoll; each bone's meshes and colliders sit on child objects so the bone
itself is the joint pivot. Looks differ in suit colours, helmet design and body size (scaled
about the pelvis; hands and feet still reach the grips and pegs through IK).

Run: python3 tools/riders/make_riders.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets", "templates", "riders")

# Joint positions of the seated pose at size 1, in the rider's root frame.
HIPS = (0.0, 1.13, 0.40)
SPINE = (0.0, 1.19, 0.38)
NECK = (0.0, 1.63, 0.73)
SHOULDER = (0.19, 1.57, 0.69)
GRIP = (0.31, 1.20, 1.14)       # hand goal: the right grip (mirrored for the left)
HIP_JOINT = (0.11, 1.10, 0.42)
KNEE = (0.20, 1.04, 0.86)
ANKLE = (0.21, 0.66, 0.68)      # foot goal: above the right peg
UPPER_ARM = 0.32
FORE_ARM = 0.32

LOOKS = [
    # suit, accent, helmet, stripe, visor, size, stripes, name
    dict(suit="#2E6FD8", accent="#F4F5F7", helmet="#FFC83D", stripe="#1E1F24", visor="#17202C", size=1.00, stripes=1, fin=False),
    dict(suit="#E23B2E", accent="#1F2126", helmet="#F4F5F7", stripe="#E23B2E", visor="#1B2A44", size=1.06, stripes=2, fin=False),
    dict(suit="#2FA84F", accent="#17181C", helmet="#39C15E", stripe="#F4F5F7", visor="#102418", size=0.94, stripes=1, fin=True),
    dict(suit="#7A3FC4", accent="#FFD23F", helmet="#C9CED6", stripe="#7A3FC4", visor="#2A1B3C", size=1.00, stripes=2, fin=True),
    dict(suit="#1F2126", accent="#A6E22E", helmet="#1F2126", stripe="#A6E22E", visor="#C98A1B", size=1.10, stripes=1, fin=False),
    dict(suit="#FF7A1A", accent="#1B2F5C", helmet="#FF7A1A", stripe="#1B2F5C", visor="#0F1B33", size=0.97, stripes=0, fin=True),
]

SKIN_DARK = "#23252B"   # gloves and boots


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def mul(a, k):
    return tuple(x * k for x in a)


def length(a):
    return math.sqrt(sum(x * x for x in a))


def norm(a):
    n = length(a)
    return mul(a, 1.0 / n)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def mirror(p):
    return (-p[0], p[1], p[2])


def r(v):
    return [round(x, 4) for x in v]


def euler_up_to(d):
    """Euler angles (roll Z, then pitch X, then yaw Y) that turn +Y onto direction d."""
    d = norm(d)
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1]))))
    yaw = math.degrees(math.atan2(d[0], d[2])) if abs(d[0]) + abs(d[2]) > 1e-6 else 0.0
    return [round(pitch, 3), round(yaw, 3), 0.0]


def elbow(shoulder, grip, out):
    """The elbow of an arm reaching the grip, bent towards `out`."""
    to = sub(grip, shoulder)
    c = length(to)
    a, b = UPPER_ARM, FORE_ARM
    c = min(c, a + b - 1e-4)
    dirv = norm(to)
    bend = sub(out, mul(dirv, dot(out, dirv)))
    bend = norm(bend)
    cos_a = (a * a + c * c - b * b) / (2 * a * c)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    return add(shoulder, add(mul(dirv, a * cos_a), mul(bend, a * sin_a)))


def part(shape, color, pos=(0, 0, 0), rot=None, **dims):
    """One piece of a bone's merged mesh, placed in the bone's frame."""
    m = {"shape": shape, "color": color}
    m.update(dims)
    p = {"mesh": m, "position": r(pos)}
    if rot:
        p["rotation"] = rot
    return p


def capsule_part(a, b, radius, color):
    """A capsule piece from local point a to local point b, and its length with the caps."""
    d = sub(b, a)
    h = length(d) + 2 * radius
    return part("capsule", color, pos=mul(add(a, b), 0.5), rot=euler_up_to(d), radius=round(radius, 4),
                height=round(h, 4), segments=8), h


def capsule_collider(name, a, b, radius):
    """A child object carrying a capsule collider from a to b (colliders cannot turn on their own)."""
    d = sub(b, a)
    h = length(d) + 2 * radius
    return {"name": name, "position": r(mul(add(a, b), 0.5)), "rotation": euler_up_to(d), "layer": "Ragdoll",
            "components": [{"type": "CapsuleCollider", "radius": round(radius, 4), "height": round(h, 4),
                            "direction": 1, "enabled": False}]}


def bone(name, pos, mass, joint_to=None, twist_axis=None, swing=(40, 40), twist=(-20, 20), parts=None,
         colliders=None, children=None, body=True):
    """A bone: the joint pivot, with its merged mesh, its rigid body and its joint to the parent."""
    o = {"name": name, "position": r(pos), "layer": "Ragdoll", "components": []}
    if parts:
        o["components"] += [{"type": "MeshFilter", "mesh": {"shape": "parts", "parts": parts}},
                            {"type": "MeshRenderer", "materials": [{"name": "BikeLit"}]}]
    if body:
        o["components"].append({"type": "Rigidbody", "mass": mass, "isKinematic": True, "drag": 0.05,
                                "angularDrag": 0.5, "maxAngularVelocity": 20})
    for c in colliders or []:
        c = dict(c)
        c["enabled"] = False
        o["components"].append(c)
    if joint_to:
        axis = norm(twist_axis)
        side = (1.0, 0.0, 0.0)
        side = norm(sub(side, mul(axis, dot(side, axis))))
        o["components"].append({
            "type": "CharacterJoint", "connectedBody": joint_to, "axis": r(axis), "swingAxis": r(side),
            "lowTwistLimit": {"limit": twist[0]}, "highTwistLimit": {"limit": twist[1]},
            "swing1Limit": {"limit": swing[0]}, "swing2Limit": {"limit": swing[1]}})
    o["children"] = children or []
    return o


def build(index, look):
    s = look["size"]

    def sc(p):  # scale about the pelvis
        return add(HIPS, mul(sub(p, HIPS), s))

    suit, accent, dark = look["suit"], look["accent"], SKIN_DARK
    hips, spine, neck = sc(HIPS), sc(SPINE), sc(NECK)
    limbs = {}
    for side, m in (("R", lambda p: p), ("L", mirror)):
        sh, hj, kn = sc(m(SHOULDER)), sc(m(HIP_JOINT)), sc(m(KNEE))
        grip, ankle = m(GRIP), m(ANKLE)
        out = m((1.0, -0.6, -0.3))
        # The seated pose reaches the grip and peg as near as this body allows.
        if length(sub(grip, sh)) > (UPPER_ARM + FORE_ARM) * s:
            grip = add(sh, mul(norm(sub(grip, sh)), (UPPER_ARM + FORE_ARM) * s * 0.995))
        el = elbow(sh, grip, out)
        el = add(sh, mul(norm(sub(el, sh)), UPPER_ARM * s))
        hand = add(el, mul(norm(sub(grip, el)), FORE_ARM * s))
        thigh_len, shin_len = length(sub(KNEE, HIP_JOINT)) * s, length(sub(ANKLE, KNEE)) * s
        kn = add(hj, mul(norm(sub(kn, hj)), thigh_len))
        foot = add(kn, mul(norm(sub(ankle, kn)), shin_len))
        limbs[side] = dict(sh=sh, el=el, hand=hand, hj=hj, kn=kn, foot=foot)

    def arm(side):
        L = limbs[side]
        up, fore = sub(L["el"], L["sh"]), sub(L["hand"], L["el"])
        hand = bone("Hand" + side, fore, 0, body=False, parts=[
            part("box", dark, pos=mul(norm(fore), 0.02), rot=euler_up_to(fore), size=r(mul((0.085, 0.11, 0.075), s)))])
        fp, _ = capsule_part((0, 0, 0), fore, 0.052 * s, suit)
        lower = bone("LowerArm" + side, up, 1.6, f"Hips/Spine/UpperArm{side}", twist_axis=fore, swing=(60, 20),
                     twist=(-10, 10),
                     parts=[fp, part("cylinder", accent, pos=mul(fore, 0.78), rot=euler_up_to(fore),
                                     radius=round(0.058 * s, 4), height=round(0.07 * s, 4), segments=8)],
                     children=[capsule_collider("ForearmCollider" + side, (0, 0, 0), fore, 0.052 * s), hand])
        upp, _ = capsule_part((0, 0, 0), up, 0.06 * s, suit)
        upper = bone("UpperArm" + side, sub(L["sh"], spine), 2.4, "Hips/Spine", twist_axis=up, swing=(70, 50),
                     twist=(-30, 30),
                     parts=[upp, part("sphere", accent, radius=round(0.078 * s, 4), segments=8, rings=6)],
                     children=[capsule_collider("UpperArmCollider" + side, (0, 0, 0), up, 0.06 * s), lower])
        return upper

    def leg(side):
        L = limbs[side]
        th, sh = sub(L["kn"], L["hj"]), sub(L["foot"], L["kn"])
        boot_c, boot_size = mul((0, -0.035, 0.055), s), mul((0.11, 0.1, 0.25), s)
        foot = bone("Foot" + side, sh, 0, body=False,
                    parts=[part("box", dark, pos=boot_c, size=r(boot_size)),
                           part("box", accent, pos=mul((0, -0.02, 0.17), s), size=r(mul((0.1, 0.06, 0.04), s)))],
                    colliders=[{"type": "BoxCollider", "center": r(boot_c), "size": r(boot_size)}])
        shp, _ = capsule_part((0, 0, 0), sh, 0.062 * s, suit)
        shin = bone("Shin" + side, th, 4.0, f"Hips/Thigh{side}", twist_axis=sh, swing=(60, 10), twist=(-10, 10),
                    parts=[shp, part("sphere", accent, radius=round(0.07 * s, 4), segments=8, rings=6)],
                    children=[capsule_collider("ShinCollider" + side, (0, 0, 0), sh, 0.062 * s), foot])
        thp, _ = capsule_part((0, 0, 0), th, 0.085 * s, suit)
        thigh = bone("Thigh" + side, sub(L["hj"], hips), 8.0, "Hips", twist_axis=th, swing=(70, 35), twist=(-20, 20),
                     parts=[thp], children=[capsule_collider("ThighCollider" + side, (0, 0, 0), th, 0.085 * s), shin])
        return thigh

    # Helmet: shell, visor, chin bar, stripes down the middle, an optional fin at the back.
    hr = 0.155 * s
    hc = mul((0, 0.12, 0.04), s)
    head_parts = [
        part("cylinder", dark, pos=mul((0, 0.03, 0), s), radius=round(0.05 * s, 4), height=round(0.08 * s, 4),
             segments=8),
        part("sphere", look["helmet"], pos=hc, radius=round(hr, 4), segments=12, rings=8),
        part("box", look["visor"], pos=add(hc, mul((0, 0.0, 0.125), s)), rot=[-8, 0, 0],
             size=r(mul((0.22, 0.085, 0.07), s))),
        part("box", look["helmet"], pos=add(hc, mul((0, -0.085, 0.1), s)), rot=[20, 0, 0],
             size=r(mul((0.17, 0.06, 0.08), s))),
    ]
    for k in range(look["stripes"]):
        x = 0.0 if look["stripes"] == 1 else (-0.035 if k == 0 else 0.035)
        head_parts.append(part("box", look["stripe"], pos=add(hc, mul((x, 0.118, -0.01), s)), rot=[-12, 0, 0],
                               size=r(mul((0.035, 0.05, 0.26), s))))
    if look["fin"]:
        head_parts.append(part("wedge", look["stripe"], pos=add(hc, mul((0, 0.1, -0.12), s)),
                               size=r(mul((0.03, 0.06, 0.12), s))))
    head = bone("Head", sub(neck, spine), 4.5, "Hips/Spine", twist_axis=(0, 1, 0.2), swing=(35, 25), twist=(-30, 30),
                parts=head_parts, colliders=[{"type": "SphereCollider", "center": r(hc), "radius": round(hr, 4)}])

    sp = sub(neck, spine)
    torso, _ = capsule_part((0, 0.05 * s, 0), mul(sp, 0.86), 0.165 * s, look["suit"])
    spine_bone = bone("Spine", sub(spine, hips), 22.0, "Hips", twist_axis=sp, swing=(30, 20), twist=(-20, 20), parts=[
        torso,
        part("box", accent, pos=add(mul(sp, 0.55), mul((0, 0.0, 0.14), s)), rot=euler_up_to(sp),
             size=r(mul((0.2, 0.26, 0.05), s))),
        part("box", accent, pos=add(mul(sp, 0.5), mul((0, 0.03, -0.15), s)), rot=euler_up_to(sp),
             size=r(mul((0.22, 0.2, 0.04), s)))],
        children=[capsule_collider("TorsoCollider", (0, 0.05 * s, 0), mul(sp, 0.86), 0.165 * s), head, arm("L"),
                  arm("R")])

    hips_bone = bone("Hips", hips, 12.0, None, parts=[
        part("box", accent, size=r(mul((0.33, 0.17, 0.28), s))),
        part("box", dark, pos=mul((0, 0.07, 0), s), size=r(mul((0.345, 0.04, 0.29), s)))],
        colliders=[{"type": "BoxCollider", "size": r(mul((0.33, 0.17, 0.28), s))}],
        children=[spine_bone, leg("L"), leg("R")])

    root = {
        "name": f"Rider{index}",
        "comment": "Generated by tools/riders/make_riders.py; edit the looks there.",
        "layer": "Ragdoll",
        "components": [
            {"type": "Animator", "controller": "rider/controller",
             "limbs": {"leftFoot": "Hips/ThighL/ShinL/FootL", "rightFoot": "Hips/ThighR/ShinR/FootR",
                       "leftHand": "Hips/Spine/UpperArmL/LowerArmL/HandL",
                       "rightHand": "Hips/Spine/UpperArmR/LowerArmR/HandR"}},
            {"type": "BikeAnimation", "ikActive": True, "RestTime": 5.0, "player": "."},
        ],
        "children": [hips_bone],
    }
    return root


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, look in enumerate(LOOKS):
        with open(os.path.join(OUT, f"rider{i}.json"), "w") as f:
            json.dump(build(i, look), f, indent=1)
            f.write("\n")
    print(f"wrote {len(LOOKS)} riders to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()

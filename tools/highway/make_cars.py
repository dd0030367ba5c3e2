#!/usr/bin/env python3
"""Writes the highway's traffic cars: assets/templates/cars/<kind>.json (one template per car
kind, in its first paint) and <kind>_<paint>.json (the same car in another paint, as overrides),
and the preview scene assets/scenes/car-preview.json. Run from the project root:

    python3 tools/highway/make_cars.py

Car frame: metres, origin on the road under the middle of the car, +Z forward, +X right.
Every car has:
  Body        the painted shell (white vertex colours under the "CarPaint" material, so a paint
              variant only swaps the material)
  Glass       windscreen, side and rear windows
  Trim        bumpers, grille, plates, mirror glass, arch liners, lamp lenses
  Wheels      tyres, rims and hubs
  TailLamps   the red lenses, faintly lit (they show at night without the brake)
  LeftIndicator, RightIndicator   amber lamps front and back, off (inactive) until blinked
  BrakeLights bright red over the tail lamps, lit while the car slows (TrafficCarLights)
  Headlights  lit lamps and the light they throw on the road, on at night (TrafficCarLights)
  LeftRaycastPoint, RightRaycastPoint   origins of the side probes, just outside the body
and on the root the tag "TrafficCar", a box collider round the body and a kinematic body.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bikes"))
sys.path.insert(0, HERE)
from make_bike_looks import box, cyl, glow  # noqa: E402
from make_highway import LANES, write  # noqa: E402

WHITE = "#FFFFFF"
GLASS_TINT = "#1B2733"
PLASTIC = "#24272D"
DARK = "#121316"
CHROME = "#C9CED6"
RIM = "#B7BDC6"
TYRE = "#1A1A1C"
PLATE_FRONT = "#F2F2EE"
PLATE_REAR = "#F5C518"
HEAD_LENS = "#DDE6EE"
AMBER_LENS = "#C87A1A"

GLASS = {"name": "CarGlass", "color": WHITE, "colors": {"_CandyColor": "#7FA6C8"}}
TRIM = {"name": "CarTrim"}
TAIL = {"name": "CarTailLamp", "color": [0.75, 0.08, 0.06], "emission": [0.35, 0.02, 0.01]}
AMBER_GLOW = glow("CarIndicatorLit", [2.4, 1.2, 0.15])
BRAKE_GLOW = glow("CarBrakeLit", [3.2, 0.14, 0.08])
# Dimmer than the brake lights, so a car braking at night reads as one.
TAIL_GLOW = glow("CarTailLit", [0.5, 0.03, 0.02])
HEAD_GLOW = glow("CarHeadlightLit", [2.4, 2.3, 2.0])
# The light a car throws on the road: a flat quad under the built-in soft disc ("particle"), so
# the pool fades from its middle to nothing at its rim instead of ending in a hard line.
BEAM = {"name": "CarHeadlightPool", "shader": "Unlit", "transparent": True, "texture": "particle",
        "color": [1.0, 0.94, 0.78, 0.42]}
# The red the tail lamps throw on the road behind the car at night.
TAIL_POOL = {"name": "CarTailPool", "shader": "Unlit", "transparent": True, "texture": "particle",
             "color": [1.0, 0.12, 0.08, 0.2]}

# Traffic speed of each kind (m/s). The spread is small: a column slowed by its probes (to half)
# breaks up within seconds instead of holding a wall across the road, and a car that catches one
# slower than itself closes only slowly.
TRAFFIC_SPEED = {"Hatchback": 26.0, "Saloon": 27.0, "Estate": 25.0, "Pickup": 24.0, "Van": 23.0, "Lorry": 22.0}

# name: (paint, candy highlight)
PAINTS = {
    "red": ("#D7263D", "#FF6B7F"), "blue": ("#1F5FBF", "#5AA0FF"), "white": ("#EEF0F2", "#FFFFFF"),
    "silver": ("#A9B0B8", "#E4E9EE"), "yellow": ("#F2B705", "#FFE27A"), "green": ("#2E8B57", "#6FD39A"),
    "orange": ("#F26B1D", "#FFB07A"), "black": ("#23262B", "#5A6270"), "teal": ("#138A8A", "#5FD6D0"),
}


def paint(name):
    color, candy = PAINTS[name]
    return {"name": "CarPaint", "color": color, "colors": {"_CandyColor": candy}}


# --- mesh helpers ---------------------------------------------------------------------------

def slab(profile, x0, x1, color=WHITE):
    """A side-view outline [(z, y), ...] extruded across the car from x0 to x1."""
    return {"shape": "sweep", "profile": [[round(z, 4), round(y, 4)] for z, y in profile],
            "path": [[round(x1, 4), 0, 0], [round(x0, 4), 0, 0]], "colors": [color]}


def at(mesh, pos, rot=None):
    p = {"mesh": mesh, "position": [round(v, 4) for v in pos]}
    if rot:
        p["rotation"] = rot
    return p


def parts(items):
    return {"shape": "parts", "parts": items}


def mirrored(mesh, x, y, z, rot=None):
    return [at(mesh, [-x, y, z], rot), at(mesh, [x, y, z], rot)]


def z_at(poly, y, front=True):
    """The front-most (or rear-most) z of an outline at height y."""
    best = None
    n = len(poly)
    for i in range(n):
        (z0, y0), (z1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 - y) * (y1 - y) > 0 or y0 == y1:
            continue
        z = z0 + (z1 - z0) * (y - y0) / (y1 - y0)
        if best is None or (z > best if front else z < best):
            best = z
    return best


def inset(poly, d):
    """A convex outline moved inwards by d (counter-clockwise or not)."""
    area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly)))
    s = 1.0 if area > 0 else -1.0
    lines = []
    n = len(poly)
    for i in range(n):
        (z0, y0), (z1, y1) = poly[i], poly[(i + 1) % n]
        dz, dy = z1 - z0, y1 - y0
        ln = (dz * dz + dy * dy) ** 0.5
        nz, ny = -dy / ln * s, dz / ln * s  # inward normal
        lines.append(((z0 + nz * d, y0 + ny * d), (dz, dy)))
    out = []
    for i in range(n):
        (p, r), (q, t) = lines[i - 1], lines[i]
        den = r[0] * t[1] - r[1] * t[0]
        if abs(den) < 1e-9:
            out.append(q)
            continue
        k = ((q[0] - p[0]) * t[1] - (q[1] - p[1]) * t[0]) / den
        out.append((p[0] + r[0] * k, p[1] + r[1] * k))
    return out


def clip(poly, zmin, zmax):
    """The part of a convex outline between two heights of z."""
    def cut(pts, keep, edge):
        out = []
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            ka, kb = keep(a), keep(b)
            if ka:
                out.append(a)
            if ka != kb:
                k = (edge - a[0]) / (b[0] - a[0])
                out.append((edge, a[1] + (b[1] - a[1]) * k))
        return out
    pts = cut(poly, lambda p: p[0] >= zmin, zmin)
    return cut(pts, lambda p: p[0] <= zmax, zmax) if pts else pts


def pane(a, b, width, out=0.012, thick=0.012, trim=0.05):
    """A window pane along the outline edge a -> b, just outside it, across `width`."""
    dz, dy = b[0] - a[0], b[1] - a[1]
    ln = (dz * dz + dy * dy) ** 0.5
    uz, uy = dz / ln, dy / ln
    a = (a[0] + uz * trim, a[1] + uy * trim)
    b = (b[0] - uz * trim, b[1] - uy * trim)
    # outward: for the windscreen (rising towards the rear) and the rear window alike, away
    # from the cabin's middle; the caller orders a -> b so that this normal points out.
    nz, ny = uy, -uz
    p0 = (a[0] + nz * (out - thick), a[1] + ny * (out - thick))
    p1 = (b[0] + nz * (out - thick), b[1] + ny * (out - thick))
    p2 = (b[0] + nz * out, b[1] + ny * out)
    p3 = (a[0] + nz * out, a[1] + ny * out)
    return slab([p0, p1, p2, p3], -width / 2, width / 2, GLASS_TINT)


def side_panes(cabin, half_width, ranges, d=0.07):
    out = []
    win = inset(cabin, d)
    for z0, z1 in ranges:
        poly = clip(win, z0, z1)
        if len(poly) >= 3:
            for sx in (-1, 1):
                x = sx * (half_width + 0.004)
                out.append(slab(poly, min(x, x + sx * 0.012), max(x, x + sx * 0.012), GLASS_TINT))
    return out


def wheel_set(spots, radius, width, dual=()):
    """Tyres, rims and hubs at (x, z) spots, axles along X."""
    items = []
    for x, z in spots:
        for dx in ([0.0, -width * 1.05] if (x, z) in dual else [0.0]):
            cx = x + (dx if x > 0 else -dx)
            items.append(at(cyl(radius, width, TYRE, 14), [cx, radius, z], [0, 0, 90]))
            items.append(at(cyl(radius * 0.62, width + 0.02, RIM, 10), [cx, radius, z], [0, 0, 90]))
            items.append(at(cyl(radius * 0.22, width + 0.04, PLASTIC, 8), [cx, radius, z], [0, 0, 90]))
    return parts(items)


def arch(radius, z, half_width, y_base):
    """A dark half-octagon behind a wheel, on both sides: the wheel arch."""
    import math
    pts = [(z + math.cos(math.pi * k / 6) * radius, y_base + math.sin(math.pi * k / 6) * radius) for k in range(7)]
    return [slab(pts, half_width - 0.002, half_width + 0.006, DARK),
            slab(pts, -half_width - 0.006, -half_width + 0.002, DARK)]


def mesh_obj(name, mesh, material, shadows=True, active=True, pos=None, scale=None):
    o = {"name": name, "components": [
        {"type": "MeshFilter", "mesh": mesh},
        dict({"type": "MeshRenderer", "materials": [material]}, **({} if shadows else {"shadowCastingMode": "Off"}))]}
    if not active:
        o["active"] = False
    if pos:
        o["position"] = pos
    if scale:
        o["scale"] = scale
    return o


# --- one car --------------------------------------------------------------------------------

class Car:
    """What a kind of car is made of. Heights and lengths in metres, car frame."""

    def __init__(self, name, length, width, lower, cabin, cabin_width, wheel_radius, axles, side_ranges,
                 head_y, tail_y, plate_y=(0.45, 0.55), extra_body=(), extra_trim=(), extra_glass=(),
                 dual=(), rear_window=True, third_brake=True, tail_size=(0.32, 0.16), head_size=(0.36, 0.13),
                 cargo=None, seams=(), rear_panes=()):
        self.name, self.L, self.W = name, length, width
        self.lower, self.cabin, self.Wc = lower, cabin, cabin_width
        self.R, self.axles, self.side_ranges = wheel_radius, axles, side_ranges
        self.head_y, self.tail_y, self.plate_y = head_y, tail_y, plate_y
        self.extra_body, self.extra_trim, self.extra_glass = list(extra_body), list(extra_trim), list(extra_glass)
        self.dual, self.rear_window, self.third_brake = dual, rear_window, third_brake
        self.tail_size, self.head_size = tail_size, head_size
        self.cargo = cargo
        self.seams, self.rear_panes = list(seams), list(rear_panes)

    def front(self, y):
        z = z_at(self.lower, y, True)
        return z if z is not None else z_at(self.cabin, y, True)

    def rear(self, y):
        z = z_at(self.lower, y, False)
        return z if z is not None else z_at(self.cabin, y, False)

    def belt_at(self, z):
        """The top of the lower body at z."""
        best = None
        n = len(self.lower)
        for i in range(n):
            (z0, y0), (z1, y1) = self.lower[i], self.lower[(i + 1) % n]
            if (z0 - z) * (z1 - z) > 0 or z0 == z1:
                continue
            y = y0 + (y1 - y0) * (z - z0) / (z1 - z0)
            best = y if best is None else max(best, y)
        return best

    def height(self):
        return max(y for _, y in self.cabin + self.lower + ([(0, self.cargo[1])] if self.cargo else []))

    def build(self, paint_name):
        W, hw = self.W, self.W / 2
        body = [slab(self.lower, -hw, hw), slab(self.cabin, -self.Wc / 2, self.Wc / 2)] + self.extra_body
        # Mirrors on the doors at the foot of the windscreen.
        mz, my = self.cabin[0][0] - 0.12, self.cabin[0][1] + 0.08
        mx = self.Wc / 2 + 0.1
        body += [at(box([0.16, 0.12, 0.09]), p["position"]) for p in mirrored(None, mx, my, mz)]
        trim = []
        # Door seams down the sides and a dark sill between the wheels.
        y_low = min(y for _, y in self.lower)
        for z in self.seams:
            top = self.belt_at(z)
            if top is None:
                continue
            for sx in (-1, 1):
                trim.append(at(box([0.01, top - y_low - 0.06, 0.014], DARK), [sx * (hw + 0.002), (top + y_low) / 2, z]))
        front_axle, rear_axle = max(self.axles), min(self.axles)
        sill = front_axle - rear_axle - 2 * self.R - 0.3
        if sill > 0.2:
            for sx in (-1, 1):
                trim.append(at(box([0.03, 0.08, sill], PLASTIC), [sx * (hw + 0.005), y_low + 0.05,
                                                                 (front_axle + rear_axle) / 2]))
        glass_parts = [pane(self.cabin[0], self.cabin[1], self.Wc - 0.1)]
        if self.rear_window:
            glass_parts.append(pane(self.cabin[-2], self.cabin[-1], self.Wc - 0.1))
        glass_parts += side_panes(self.cabin, self.Wc / 2, self.side_ranges) + self.extra_glass
        for x, y, w, h in self.rear_panes:
            z = self.rear(y)
            glass_parts.append(at(box([w, h, 0.02], GLASS_TINT), [x, y, z - 0.006]))

        zf, zr = self.front(0.42), self.rear(0.42)
        # Bumpers, grille, plates, lenses.
        trim += [at(box([W + 0.03, 0.2, 0.16], PLASTIC), [0, 0.4, zf - 0.05]),
                 at(box([W + 0.03, 0.2, 0.16], PLASTIC), [0, 0.4, zr + 0.05])]
        gz = self.front(self.head_y)
        trim.append(at(box([W - 0.9, 0.16, 0.04], DARK), [0, self.head_y - 0.02, gz + 0.005]))
        trim.append(at(box([0.52, 0.12, 0.02], PLATE_FRONT), [0, self.plate_y[0], zf + 0.035]))
        trim.append(at(box([0.5, 0.03, 0.005], PLASTIC), [0, self.plate_y[0], zf + 0.047]))
        tz = self.rear(self.plate_y[1])
        trim.append(at(box([0.52, 0.12, 0.02], PLATE_REAR), [0, self.plate_y[1], tz - 0.012]))
        trim.append(at(box([0.5, 0.03, 0.005], PLASTIC), [0, self.plate_y[1], tz - 0.024]))
        hx = hw - 0.1 - self.head_size[0] / 2
        for p in mirrored(box([self.head_size[0], self.head_size[1], 0.04], HEAD_LENS), hx, self.head_y, gz):
            trim.append(p)
        ix = hw - 0.07
        for p in mirrored(box([0.1, self.head_size[1] * 0.8, 0.04], AMBER_LENS), ix, self.head_y, gz - 0.01):
            trim.append(p)
        rz = self.rear(self.tail_y)
        tx = hw - 0.06 - self.tail_size[0] / 2
        for p in mirrored(box([0.1, self.tail_size[1] * 0.55, 0.04], AMBER_LENS), tx - self.tail_size[0] / 2 - 0.05,
                          self.tail_y, rz):
            trim.append(p)
        mirror_glass = [at(box([0.12, 0.09, 0.01], GLASS_TINT), [s * mx, my, mz - 0.05]) for s in (-1, 1)]
        trim += mirror_glass + self.extra_trim
        for z in self.axles:
            trim += arch(self.R + 0.07, z, hw, self.R)
        spots = [(s * (hw - 0.12), z) for z in self.axles for s in (-1, 1)]
        wheels = wheel_set(spots, self.R, 0.22 if self.R < 0.4 else 0.28, dual=[(s * (hw - 0.12), z)
                                                                                 for z in self.dual for s in (-1, 1)])
        tails = parts(mirrored(box([self.tail_size[0], self.tail_size[1], 0.04], WHITE), tx, self.tail_y, rz))

        # Lamps that light.
        def lit_side(sx):
            return parts([at(box([0.12, self.head_size[1] * 0.9, 0.05]), [sx * ix, self.head_y, gz]),
                          at(box([0.12, self.tail_size[1] * 0.65, 0.05]),
                             [sx * (tx - self.tail_size[0] / 2 - 0.05), self.tail_y, rz]),
                          at(box([0.03, 0.05, 0.12]), [sx * (hw + 0.012), 0.72, self.front(0.72) - 0.55])])
        brake = [at(box([self.tail_size[0] + 0.02, self.tail_size[1] + 0.02, 0.05]), [s * tx, self.tail_y, rz])
                 for s in (-1, 1)]
        if self.third_brake and self.rear_window:
            # The high stop lamp, on the rear window just under the roof.
            (z0, y0), (z1, y1) = self.cabin[-2], self.cabin[-1]
            k = 0.1 / ((z1 - z0) ** 2 + (y1 - y0) ** 2) ** 0.5
            brake.append(at(box([0.42, 0.05, 0.04]), [0, y0 + (y1 - y0) * k, z0 + (z1 - z0) * k - 0.02]))
        heads = parts(mirrored(box([self.head_size[0] + 0.02, self.head_size[1] + 0.02, 0.05]), hx, self.head_y, gz))
        pool = {"shape": "plane", "size": [2.0, 2.0], "color": WHITE}
        # At night the tail lamps burn as well (the brake lights are brighter still).
        tail_glow = parts(mirrored(box([self.tail_size[0] + 0.01, self.tail_size[1] + 0.01, 0.045]), tx, self.tail_y,
                                   rz))

        H = self.height()
        root = {
            "name": self.name, "tag": "TrafficCar", "layer": "Traffic",
            "comment": "A traffic car, made by tools/highway/make_cars.py; edit the script, not this file.",
            "components": [
                {"type": "BoxCollider", "center": [0, round((0.12 + H) / 2, 3), 0],
                 "size": [round(W + 0.02, 3), round(H - 0.12, 3), round(self.L, 3)]},
                {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
                {"type": "TrafficCarLights", "BrakeLights": "BrakeLights", "Headlights": "Headlights"},
                {"type": "TrafficCarMovement", "speed": TRAFFIC_SPEED[self.name],
                 "CarOriginalSpeed": TRAFFIC_SPEED[self.name],
                 "LeftRaycastPoint": "LeftRaycastPoint", "RightRaycastPoint": "RightRaycastPoint",
                 "LeftIndicator": "LeftIndicator", "RightIndicator": "RightIndicator"},
            ],
            "children": [
                mesh_obj("Body", parts([at(m, [0, 0, 0]) if "shape" in m else m for m in body]), paint(paint_name)),
                mesh_obj("Glass", parts([at(m, [0, 0, 0]) if "shape" in m else m for m in glass_parts]), GLASS),
                mesh_obj("Trim", parts([at(m, [0, 0, 0]) if "shape" in m else m for m in trim]), TRIM),
                mesh_obj("Wheels", wheels, TRIM),
                mesh_obj("TailLamps", tails, TAIL, shadows=False),
                mesh_obj("LeftIndicator", lit_side(-1), AMBER_GLOW, shadows=False, active=False),
                mesh_obj("RightIndicator", lit_side(1), AMBER_GLOW, shadows=False, active=False),
                mesh_obj("BrakeLights", parts(brake), BRAKE_GLOW, shadows=False, active=False),
                {"name": "Headlights", "active": False, "children": [
                    mesh_obj("Lamps", heads, HEAD_GLOW, shadows=False),
                    mesh_obj("TailGlow", tail_glow, TAIL_GLOW, shadows=False),
                    mesh_obj("Pool", pool, BEAM, shadows=False, pos=[0, 0.03, round(self.L / 2 + 5.0, 3)],
                             scale=[1.7, 1, 5.0]),
                    # A brighter core nearer the lamps: the light falls off down the road.
                    mesh_obj("PoolCore", pool, BEAM, shadows=False, pos=[0, 0.035, round(self.L / 2 + 3.2, 3)],
                             scale=[1.2, 1, 3.0]),
                    mesh_obj("TailPool", pool, TAIL_POOL, shadows=False, pos=[0, 0.03, round(-self.L / 2 - 0.6, 3)],
                             scale=[round(hw + 0.4, 3), 1, 1.2]),
                ]},
                {"name": "LeftRaycastPoint", "position": [round(-hw - 0.15, 3), 0.7, 0]},
                {"name": "RightRaycastPoint", "position": [round(hw + 0.15, 3), 0.7, 0]},
            ],
        }
        for lamp in root["children"]:
            if lamp["name"] in ("LeftIndicator", "RightIndicator"):
                lamp["components"].append({"type": "CarIndicator"})
        if self.cargo:
            root["children"].insert(3, mesh_obj("Cargo", self.cargo[0], TRIM))
        return root


def rounded_nose(z, y_low, y_high, r=0.08):
    return [(z, y_low), (z, y_high - r), (z - r, y_high)]


def hatchback():
    L, W = 3.95, 1.76
    lower = [(-1.96, 0.9), (-1.975, 0.34), (-1.9, 0.27), (1.9, 0.27), (1.975, 0.36), (1.975, 0.66), (1.9, 0.78),
             (0.82, 0.93), (-1.7, 0.95)]
    cabin = [(0.9, 0.9), (0.05, 1.44), (-1.2, 1.46), (-1.82, 0.92)]
    return Car("Hatchback", L, W, lower, cabin, W - 0.16, 0.31, [1.3, -1.22], [(-0.7, 0.95), (-1.7, -0.76)],
               head_y=0.7, tail_y=0.8, tail_size=(0.3, 0.2), seams=[0.92, -0.73])


def saloon():
    L, W = 4.6, 1.8
    lower = [(-2.3, 0.84), (-2.3, 0.36), (-2.22, 0.27), (2.2, 0.27), (2.3, 0.36), (2.3, 0.64), (2.2, 0.76),
             (0.95, 0.9), (-1.3, 0.95), (-2.22, 0.92)]
    cabin = [(1.05, 0.88), (0.25, 1.4), (-0.85, 1.42), (-1.55, 0.93)]
    return Car("Saloon", L, W, lower, cabin, W - 0.18, 0.32, [1.42, -1.33], [(-0.18, 1.0), (-1.45, -0.24)],
               head_y=0.68, tail_y=0.8, tail_size=(0.42, 0.15), seams=[1.02, -0.21, -1.4])


def estate():
    L, W = 4.75, 1.82
    lower = [(-2.37, 0.95), (-2.375, 0.36), (-2.3, 0.27), (2.28, 0.27), (2.375, 0.37), (2.375, 0.66), (2.28, 0.78),
             (1.02, 0.92), (-2.3, 0.96)]
    cabin = [(1.12, 0.9), (0.3, 1.47), (-2.05, 1.49), (-2.3, 0.94)]
    return Car("Estate", L, W, lower, cabin, W - 0.16, 0.32, [1.46, -1.36], [(-0.12, 1.05), (-1.3, -0.18),
                                                                               (-2.2, -1.38)],
               head_y=0.7, tail_y=0.84, tail_size=(0.24, 0.26), seams=[1.1, -0.15, -1.32])


def pickup():
    L, W = 5.3, 1.95
    y0 = 0.42
    # Lower body runs full length; the bed is its rear half with walls round a dark floor.
    # The cab's front half and the bed under the load floor; walls round the bed.
    front = [(0.0, y0), (2.58, y0), (2.65, y0 + 0.1), (2.65, 0.9), (2.55, 1.04), (1.35, 1.14), (0.0, 1.16)]
    bed = [(-2.65, y0 + 0.06), (-2.58, y0), (0.02, y0), (0.02, 0.82), (-2.65, 0.82)]
    cabin = [(1.4, 1.1), (0.75, 1.76), (-0.55, 1.78), (-0.62, 1.12)]
    hw = W / 2
    wall = [(-2.65, 0.8), (0.0, 0.8), (0.0, 1.14), (-2.65, 1.14)]
    body = [slab(bed, -hw, hw), slab(wall, -hw, -hw + 0.07), slab(wall, hw - 0.07, hw),
            slab([(-2.65, 0.8), (-2.58, 0.8), (-2.58, 1.14), (-2.65, 1.14)], -hw, hw)]
    trim = [at(box([W - 0.16, 0.02, 2.5], "#2F3238"), [0, 0.83, -1.34])]
    car = Car("Pickup", L, W, front, cabin, W - 0.14, 0.38, [1.7, -1.6], [(-0.5, 0.62)],
              head_y=0.88, tail_y=0.98, plate_y=(0.6, 0.62), extra_body=body, extra_trim=trim,
              third_brake=False, tail_size=(0.16, 0.3), seams=[1.38, 0.4])
    car.rear = lambda y: -2.65
    return car


def van():
    L, W = 5.0, 1.98
    lower = [(-2.5, 1.15), (-2.5, 0.36), (-2.42, 0.3), (2.42, 0.3), (2.5, 0.4), (2.5, 0.86), (2.38, 1.0),
             (1.72, 1.18), (-2.5, 1.2)]
    cabin = [(1.82, 1.12), (1.05, 2.2), (-2.44, 2.24), (-2.5, 1.14)]
    return Car("Van", L, W, lower, cabin, W - 0.06, 0.34, [1.62, -1.62], [(0.4, 1.7)],
               head_y=0.84, tail_y=0.9, plate_y=(0.5, 0.55), rear_window=False, tail_size=(0.14, 0.42),
               seams=[1.75, 0.38, -2.0], rear_panes=[(-0.44, 1.78, 0.7, 0.52), (0.44, 1.78, 0.7, 0.52)],
               extra_trim=[at(box([0.014, 1.0, 0.02], DARK), [0, 1.4, -2.505])])


def lorry():
    L, W = 7.4, 2.4
    y0 = 0.5
    # The cab at the front; the cargo box behind it is white whatever the cab's paint.
    lower = [(2.3, y0), (3.7, y0), (3.7, 1.5), (2.3, 1.5)]
    cabin = [(3.68, 1.45), (3.45, 2.75), (2.32, 2.85), (2.3, 1.45)]
    chassis = at(box([1.6, 0.28, 7.1], DARK), [0, 0.62, -0.05])
    cargo_box = parts([at(slab([(-3.7, 0.92), (2.1, 0.92), (2.1, 3.35), (-3.7, 3.35)], -1.2, 1.2, "#E9ECEF"), [0, 0, 0]),
                       at(box([2.42, 0.1, 5.82], "#C3C8CE"), [0, 3.36, -0.8]),
                       at(box([2.42, 0.2, 5.82], "#2B63B5"), [0, 1.05, -0.8]),
                       at(box([0.04, 2.3, 0.04], "#9BA1A8"), [0, 2.1, -3.72])])
    trim = [chassis, at(box([2.36, 0.34, 0.2], PLASTIC), [0, 0.52, 3.62]),
            at(box([2.2, 0.16, 0.1], "#2F3238"), [0, 0.55, -3.68])]
    car = Car("Lorry", L, W, lower, cabin, W - 0.04, 0.5, [2.9, -1.8], [(2.4, 3.3)],
              head_y=0.82, tail_y=0.78, plate_y=(0.9, 0.6), extra_trim=trim, dual=[-1.8], rear_window=False,
              tail_size=(0.36, 0.2), head_size=(0.34, 0.16), cargo=(cargo_box, 3.36))
    car.front = lambda y: 3.7
    car.rear = lambda y: -3.72
    return car


KINDS = [hatchback, saloon, estate, pickup, van, lorry]
# Paints per kind: the first is the template's own, the rest are variants.
FLEET = {
    "Hatchback": ["red", "yellow", "teal"], "Saloon": ["silver", "blue", "black"], "Estate": ["blue", "green", "white"],
    "Pickup": ["orange", "black", "red"], "Van": ["white", "silver", "yellow"], "Lorry": ["white", "red", "blue"],
}


def templates():
    names = []
    for kind in KINDS:
        car = kind()
        key = car.name.lower()
        paints = FLEET[car.name]
        write("templates/cars/%s.json" % key, car.build(paints[0]))
        names.append("cars/" + key)
        for p in paints[1:]:
            write("templates/cars/%s_%s.json" % (key, p), {
                "comment": "The %s in %s paint, made by tools/highway/make_cars.py." % (car.name.lower(), p),
                "template": "cars/" + key, "name": car.name,
                "overrides": [{"path": "Body", "component": "MeshRenderer", "fields": {"materials": [paint(p)]}}]})
            names.append("cars/%s_%s" % (key, p))
    return names


def preview_scene(names):
    bases = ["cars/" + k().name.lower() for k in KINDS]
    write("scenes/car-preview.json", {
        "name": "Car preview",
        "comment": "The traffic cars on a stretch of highway, made by tools/highway/make_cars.py. "
                   "NR_PREVIEW_THEME=0..2 picks the scenery (2 is night), NR_PREVIEW_CAR=N frames one car "
                   "(index into Cars) and NR_PREVIEW_VIEW=rear|side|front|chase the angle; "
                   "NR_PREVIEW_LIGHTS=brake|left|right lights those lamps.",
        "objects": [
            {"name": "Sun", "rotation": [50, 40, 0], "components": [
                {"type": "Light", "kind": "Directional", "color": "#FFF0D6", "intensity": 1.2, "shadows": "Soft",
                 "shadowStrength": 0.6}]},
            {"name": "Environment", "components": [
                {"type": "RenderEnvironment", "fog": True, "fogMode": "ExponentialSquared", "fogDensity": 0.01,
                 "fogColor": "#EED9B0", "sun": "Sun", "shadowDistance": 90}]},
            {"name": "ProceduralTrackGenerator", "components": [
                {"type": "ProceduralRoadGenerator"},
                {"type": "HighwayThemeSky", "Generator": "ProceduralTrackGenerator", "Sun": "Sun"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [10, 3.4, 0.8], "rotation": [14, -90, 0],
             "components": [
                 {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 700},
                 {"type": "PostProcessing", "bloom": True, "threshold": 0.9, "intensity": 0.7}]},
            {"name": "Preview", "components": [
                {"type": "TrafficCarPreview", "Cars": bases, "Camera": "Main Camera",
                 "Generator": "ProceduralTrackGenerator", "Lanes": LANES}]},
        ]})


def main():
    names = templates()
    preview_scene(names)
    print("wrote %d car templates and scenes/car-preview.json" % len(names))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Paints the five bike-part pictures of the career reward panel (assets/ui/parts/*.png):
white shapes on transparency, tinted by the panel. Run from the repository root:

    python3 tools/career_scene/part_icons.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZE = 128
SS = 4  # samples per pixel side


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def segment(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def f(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (w / 2) ** 2
    return f


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def wheels():
    shapes = [ring(64, 64, 38, 54), ring(64, 64, 14, 20), disc(64, 64, 6)]
    for i in range(8):
        a = i * math.pi / 4
        shapes.append(segment(64 + 18 * math.cos(a), 64 + 18 * math.sin(a), 64 + 40 * math.cos(a),
                              64 + 40 * math.sin(a), 4))
    return shapes


def drivetrain():
    # A sprocket with a chain run back to a small one.
    shapes = [ring(46, 72, 16, 30), disc(46, 72, 7), ring(100, 72, 7, 14)]
    for i in range(12):
        a = i * math.pi / 6
        shapes.append(segment(46 + 28 * math.cos(a), 72 + 28 * math.sin(a), 46 + 37 * math.cos(a),
                              72 + 37 * math.sin(a), 9))
    shapes += [segment(46, 36, 100, 56, 6), segment(46, 108, 100, 88, 6)]
    return shapes


def springs():
    shapes = [box(44, 10, 84, 20), box(44, 108, 84, 118)]
    n = 6
    for i in range(n):
        y0 = 22 + i * 84 / n
        y1 = y0 + 84 / n
        shapes.append(segment(40, y0, 88, (y0 + y1) / 2, 8))
        shapes.append(segment(88, (y0 + y1) / 2, 40, y1, 8))
    return shapes


def handle():
    return [segment(14, 58, 40, 48, 10), segment(40, 48, 88, 48, 10), segment(88, 48, 114, 58, 10),
            box(6, 52, 26, 70), box(102, 52, 122, 70), box(58, 48, 70, 92), disc(64, 98, 12)]


def body():
    # Tank, seat and tail of a bike, side on.
    return [segment(22, 62, 62, 52, 22), disc(70, 60, 16), segment(74, 66, 112, 60, 10),
            segment(18, 72, 20, 88, 8), box(60, 70, 100, 80), segment(98, 60, 118, 44, 8)]


def paint(shapes):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            hits = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    if any(s(x, y) for s in shapes):
                        hits += 1
            a = int(round(255 * hits / (SS * SS)))
            row += bytes([255, 255, 255, a])
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, raw):
    def chunk(tag, data):
        c = tag + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = os.path.join(ROOT, "assets/ui/parts")
    os.makedirs(out, exist_ok=True)
    for name, shapes in [("wheels", wheels()), ("drivetrain", drivetrain()), ("springs", springs()),
                         ("handle", handle()), ("body", body())]:
        png(os.path.join(out, name + ".png"), paint(shapes))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the measuring bars' icons as 32x32 PNGs into this folder (python3 only, no libraries).

Each icon is a few strokes, dots and filled shapes, drawn 4x supersampled for smooth edges."""
import math
import os
import struct
import zlib

SIZE, SS = 32, 4
INK = (32, 48, 96)
RED = (200, 40, 40)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside(px, py, poly):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


class Icon:
    def __init__(self):
        self.shapes = []

    def line(self, points, width=2.5, colour=INK):
        self.shapes.append(("line", points, width, colour))

    def dot(self, x, y, r=3.0, colour=RED):
        self.shapes.append(("dot", (x, y), r, colour))

    def fill(self, poly, colour=INK):
        self.shapes.append(("fill", poly, 0, colour))

    def covers(self, shape, x, y):
        kind, geo, width, _ = shape
        if kind == "dot":
            return math.hypot(x - geo[0], y - geo[1]) <= width
        if kind == "fill":
            return inside(x, y, geo)
        return any(seg_dist(x, y, *geo[i], *geo[i + 1]) <= width / 2 for i in range(len(geo) - 1))

    def png(self, path):
        rows = []
        for y in range(SIZE):
            row = bytearray([0])
            for x in range(SIZE):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                        for shape in reversed(self.shapes):
                            if self.covers(shape, px, py):
                                c = shape[3]
                                acc = [acc[0] + c[0], acc[1] + c[1], acc[2] + c[2], acc[3] + 255]
                                break
                n = SS * SS
                alpha = acc[3] / n
                cov = acc[3] / 255 or 1
                row += bytes([int(acc[0] / cov), int(acc[1] / cov), int(acc[2] / cov), int(alpha)])
            rows.append(bytes(row))
        raw = zlib.compress(b"".join(rows), 9)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def menu():
    i = Icon()
    for y in (9, 16, 23):
        i.line([(7, y), (25, y)], 3)
    return i


def straight():
    i = Icon()
    i.line([(6, 25), (26, 7)])
    i.dot(6, 25)
    i.dot(26, 7)
    return i


def smooth():
    i = Icon()
    pts = [(4 + t, 16 - 9 * math.sin(t / 24 * 2 * math.pi)) for t in range(0, 25)]
    i.line(pts)
    i.dot(4, 16)
    i.dot(28, 16)
    return i


def arc():
    i = Icon()
    pts = [(16 + 11 * math.cos(a), 22 - 11 * math.sin(a)) for a in [math.pi * k / 24 for k in range(25)]]
    i.line(pts)
    for a in (0, math.pi / 2, math.pi):
        i.dot(16 + 11 * math.cos(a), 22 - 11 * math.sin(a))
    return i


def arrow(right):
    i = Icon()
    s = 1 if right else -1
    c = 16
    i.line([(c - 9 * s, 16), (c + 5 * s, 16)], 3.5)
    i.fill([(c + 10 * s, 16), (c + 2 * s, 8), (c + 2 * s, 24)])
    return i


def star():
    i = Icon()
    pts = []
    for k in range(10):
        r = 12 if k % 2 == 0 else 5
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((16 + r * math.cos(a), 17 + r * math.sin(a)))
    i.fill(pts, (220, 150, 20))
    return i


def pencil():
    i = Icon()
    i.fill([(8, 24), (21, 11), (25, 15), (12, 28)], (230, 170, 40))
    i.fill([(21, 11), (24, 8), (28, 12), (25, 15)], RED)
    i.fill([(8, 24), (12, 28), (5, 29)], INK)
    i.line([(4, 14), (14, 6)], 2, INK)
    i.dot(4, 14, 2.5)
    return i


def submenu():
    i = Icon()
    for x in (7, 18):
        for y in (7, 18):
            i.fill([(x, y), (x + 8, y), (x + 8, y + 8), (x, y + 8)])
    return i


def inverse():
    i = Icon()
    i.line([(7, 24), (25, 8)], 2)
    i.fill([(7, 24), (14, 22), (10, 18)])
    i.fill([(25, 8), (18, 10), (22, 14)])
    i.dot(5, 26, 2.5)
    i.dot(27, 6, 2.5)
    return i


def offset():
    i = Icon()
    i.line([(4, 24), (28, 24)], 2.5)
    i.line([(16, 24), (16, 10)], 1.5, RED)
    i.dot(16, 8, 3)
    return i


def pattern():
    i = Icon()
    for x in (8, 16, 24):
        for y in (8, 16, 24):
            i.dot(x, y, 2.5, INK if (x + y) % 16 else RED)
    return i


ICONS = {598: menu, 2922: menu, 392: straight, 387: smooth, 389: arc, 723: lambda: arrow(True),
         724: lambda: arrow(False), 2800: star, 2941: pencil, 2915: submenu, 2923: inverse, 2927: offset,
         2942: pattern}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ICONS.items():
        draw().png(os.path.join(here, f"{number}.png"))

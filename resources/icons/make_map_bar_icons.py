#!/usr/bin/env python3
"""Draws the 32x32 button icons of the map's tool bars as PNG files beside this script.

Plain Python (zlib and struct only): shapes are filled on a 4x grid and averaged down, so edges
are smoothed. Run it again after changing a drawing; the PNGs are what the program loads."""
import math
import os
import struct
import zlib

SIZE = 32
SS = 4
N = SIZE * SS


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def fill(self, inside, colour):
        for y in range(N):
            fy = (y + 0.5) / SS
            row = self.px[y]
            for x in range(N):
                if inside((x + 0.5) / SS, fy):
                    row[x] = colour

    def circle(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, w, colour):
        self.fill(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= w / 2, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)

    def line(self, x0, y0, x1, y1, w, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2

        self.fill(inside, colour)

    def polyline(self, points, w, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], w, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c

        self.fill(inside, colour)

    def save(self, path):
        raw = b""
        for y in range(SIZE):
            raw += b"\0"
            for x in range(SIZE):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3] / (SS * SS)
                if acc[3]:
                    r, g, b = (int(round(v / acc[3])) for v in acc[:3])
                else:
                    r = g = b = 0
                raw += bytes((r, g, b, int(round(alpha))))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


BLUE = (30, 90, 180, 255)
DARK = (40, 40, 50, 255)
GREEN = (40, 160, 60, 255)
RED = (200, 40, 40, 255)
GREY = (150, 150, 150, 255)
LIGHT = (210, 210, 215, 255)
WHITE = (255, 255, 255, 255)
ORANGE = (230, 140, 20, 255)


def check(c, colour):
    c.circle(16, 16, 14, colour)
    c.polyline([(9, 16.5), (14, 21.5), (23, 11)], 3.5, WHITE)


def cross(c, colour):
    c.circle(16, 16, 14, colour)
    c.line(10.5, 10.5, 21.5, 21.5, 3.5, WHITE)
    c.line(21.5, 10.5, 10.5, 21.5, 3.5, WHITE)


def point_list(c):
    for y in (8, 16, 24):
        c.circle(7, y, 2.5, BLUE)
        c.line(12, y, 27, y, 3, DARK)


def new_point(c):
    c.ring(13, 19, 7, 2.5, BLUE)
    c.circle(13, 19, 2, BLUE)
    c.line(25, 3, 25, 13, 3, GREEN)
    c.line(20, 8, 30, 8, 3, GREEN)


def chevron(c, right):
    pts = [(11, 6), (21, 16), (11, 26)] if right else [(21, 6), (11, 16), (21, 26)]
    c.polyline(pts, 4.5, BLUE)


def menu(c):
    for y in (6, 14, 22):
        for x in (6, 14, 22):
            c.rect(x, y, x + 5, y + 5, BLUE)


def readout(c, fill):
    c.rect(4, 7, 28, 25, DARK if fill is None else fill)
    c.rect(6, 9, 26, 23, WHITE if fill is None else LIGHT)
    for y in (12.5, 16, 19.5):
        c.line(9, y, 23, y, 1.8, DARK if fill is None else fill)


def standard_view(c):
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        x0 = 16 - 11 * sx
        y0 = 16 - 11 * sy
        c.polyline([(x0, y0 + 7 * sy), (x0, y0), (x0 + 7 * sx, y0)], 3, BLUE)
    c.circle(16, 16, 3, DARK)


def magnifier(c, cx=13, cy=13, r=8):
    c.ring(cx, cy, r, 3, DARK)
    c.line(cx + r * 0.75, cy + r * 0.75, cx + r * 1.9, cy + r * 1.9, 4, DARK)


def zoom(c):
    magnifier(c)
    c.line(9, 13, 17, 13, 2.5, BLUE)
    c.line(13, 9, 13, 17, 2.5, BLUE)


def zoom_box(c):
    for x in range(3, 29, 6):
        c.line(x, 3, min(x + 3, 29), 3, 2, BLUE)
        c.line(x, 29, min(x + 3, 29), 29, 2, BLUE)
    for y in range(3, 29, 6):
        c.line(3, y, 3, min(y + 3, 29), 2, BLUE)
        c.line(29, y, 29, min(y + 3, 29), 2, BLUE)
    magnifier(c, 14, 14, 6)


def pan(c):
    c.line(16, 4, 16, 28, 3, DARK)
    c.line(4, 16, 28, 16, 3, DARK)
    for pts in (((16, 2), (11, 8), (21, 8)), ((16, 30), (11, 24), (21, 24)), ((2, 16), (8, 11), (8, 21)),
                ((30, 16), (24, 11), (24, 21))):
        c.polygon(list(pts), BLUE)


def previous_view(c):
    arc = [(16 + 10 * math.cos(a), 17 + 10 * math.sin(a)) for a in [math.radians(d) for d in range(200, 400, 10)]]
    c.polyline(arc, 3, BLUE)
    c.polygon([(2, 15), (12, 13), (7, 22)], BLUE)


def grey(c):
    c.circle(16, 16, 13, GREY)
    c.fill(lambda x, y: (x - 16) ** 2 + (y - 16) ** 2 <= 169 and x < 16, DARK)
    c.ring(16, 16, 13, 2, DARK)


def cube(c):
    front = [(5, 11), (21, 11), (21, 27), (5, 27), (5, 11)]
    back = [(11, 5), (27, 5), (27, 21), (11, 21), (11, 5)]
    c.polyline(back, 2, GREY)
    for a, b in zip(front[:4], back[:4]):
        c.line(a[0], a[1], b[0], b[1], 2, GREY)
    c.polyline(front, 2.5, BLUE)


def gear(c):
    for k in range(8):
        a = math.radians(k * 45)
        c.line(16 + 8 * math.cos(a), 16 + 8 * math.sin(a), 16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 4.5, DARK)
    c.circle(16, 16, 10, DARK)
    c.circle(16, 16, 4, WHITE)


def question(c, colour):
    c.circle(16, 16, 14, colour)
    arc = [(16 + 5 * math.cos(a), 11 + 5 * math.sin(a)) for a in [math.radians(d) for d in range(180, 451, 15)]]
    c.polyline(arc + [(16, 19)], 3.2, WHITE)
    c.circle(16, 24, 2, WHITE)


def orbit(c):
    arc = [(16 + 12 * math.cos(a), 16 + 6 * math.sin(a)) for a in [math.radians(d) for d in range(20, 330, 10)]]
    c.polyline(arc, 2.5, BLUE)
    c.polygon([(29, 12), (24, 20), (31, 20)], BLUE)
    c.circle(16, 16, 4, DARK)


def grid(c):
    for v in (5, 12, 19, 26):
        c.line(v, 5, v, 26, 2, DARK)
        c.line(5, v, 26, v, 2, DARK)
    c.circle(26, 26, 5, ORANGE)
    c.circle(26, 26, 2, WHITE)


def target(c):
    c.ring(16, 16, 10, 2.5, RED)
    c.line(16, 2, 16, 11, 2.5, DARK)
    c.line(16, 21, 16, 30, 2.5, DARK)
    c.line(2, 16, 11, 16, 2.5, DARK)
    c.line(21, 16, 30, 16, 2.5, DARK)
    c.circle(16, 16, 2, RED)


ICONS = {
    394: point_list,
    3055: new_point,
    559: lambda c: check(c, GREEN),
    3219: lambda c: check(c, GREY),
    593: lambda c: cross(c, RED),
    2653: lambda c: chevron(c, True),
    516: lambda c: chevron(c, False),
    35653: menu,
    424: lambda c: readout(c, None),
    3116: lambda c: readout(c, BLUE),
    3217: lambda c: readout(c, GREY),
    690: standard_view,
    683: zoom,
    689: zoom_box,
    402: pan,
    2799: previous_view,
    692: grey,
    716: cube,
    3033: gear,
    592: lambda c: question(c, BLUE),
    3220: lambda c: question(c, GREY),
    691: orbit,
    589: grid,
    633: target,
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ICONS.items():
        canvas = Canvas()
        draw(canvas)
        canvas.save(os.path.join(here, "%d.png" % number))

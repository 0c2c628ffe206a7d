#!/usr/bin/env python3
"""Draws the launcher's pictures (python3 only, no libraries): the splash pictures ../images/144.png
(320x240, landscape) and ../images/145.png (240x320, portrait) and the icon 128.png into this folder,
each an 8-bit palette PNG.

The launcher writes its version line in white over the sky of the splash, at (144, 61) on a landscape
screen and at (80, 56) or (80, 66) on a portrait one, in screen pixels whatever the picture's scale;
the sky is kept clear where that line falls on the screens the picture is scaled to."""
import math
import os
import struct
import zlib

from make_bar_icons import inside, seg_dist

SS = 3  # samples per pixel along each side

SKY_TOP = (8, 24, 52)
SKY_LOW = (30, 78, 112)
HILL_FAR = (24, 58, 66)
HILL_NEAR = (14, 36, 40)
NAME = (236, 242, 248)
ORANGE = (242, 150, 48)
STEEL = (196, 206, 216)
DARK = (40, 48, 58)
RAY = (150, 220, 236)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0)] * (width * SS) for _ in range(height * SS)]

    def sky(self, horizon):
        for sy in range(self.h * SS):
            t = min(1.0, sy / SS / horizon)
            c = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))
            self.px[sy] = [c] * (self.w * SS)

    def paint(self, box, covers, colour, alpha=1.0):
        x0, y0, x1, y1 = box
        for sy in range(max(0, int(y0 * SS)), min(self.h * SS, int(math.ceil(y1 * SS)))):
            y = (sy + 0.5) / SS
            row = self.px[sy]
            for sx in range(max(0, int(x0 * SS)), min(self.w * SS, int(math.ceil(x1 * SS)))):
                if covers((sx + 0.5) / SS, y):
                    row[sx] = colour if alpha >= 1 else tuple(
                        int(o + (n - o) * alpha) for o, n in zip(row[sx], colour))

    def polygon(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.paint((min(xs), min(ys), max(xs), max(ys)), lambda x, y: inside(x, y, points), colour)

    def stroke(self, points, width, colour, alpha=1.0):
        r = width / 2
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            box = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)
            self.paint(box, lambda x, y, a=(ax, ay, bx, by): seg_dist(x, y, *a) <= r, colour, alpha)

    def disc(self, cx, cy, r, colour):
        self.paint((cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) <= r, colour)

    def pixels(self):
        out = []
        n = SS * SS
        for y in range(self.h):
            row = []
            for x in range(self.w):
                acc = [0, 0, 0]
                for sy in range(y * SS, y * SS + SS):
                    for c in self.px[sy][x * SS:x * SS + SS]:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                row.append(tuple(v // n for v in acc))
            out.append(row)
        return out


def arc(cx, cy, rx, ry, start, end, steps=24):
    return [(cx + rx * math.cos(a), cy + ry * math.sin(a))
            for a in [start + (end - start) * k / steps for k in range(steps + 1)]]


# Stroke letters, in units of the cap height with y growing downwards from the cap line.
GLYPHS = {
    "Q": (0.86, lambda: [arc(0.42, 0.5, 0.42, 0.5, 0, 2 * math.pi, 40), [(0.56, 0.74), (0.88, 1.04)]]),
    "o": (0.64, lambda: [arc(0.3, 0.66, 0.28, 0.34, 0, 2 * math.pi, 32)]),
    "v": (0.62, lambda: [[(0.02, 0.32), (0.31, 1.0), (0.6, 0.32)]]),
    "a": (0.62, lambda: [arc(0.28, 0.68, 0.26, 0.32, 0, 2 * math.pi, 32), [(0.54, 0.34), (0.54, 1.0)]]),
    "l": (0.22, lambda: [[(0.08, 0.0), (0.08, 1.0)]]),
    "e": (0.62, lambda: [[(0.04, 0.66), (0.56, 0.66)] + arc(0.3, 0.66, 0.26, 0.33, 0, -2 * math.pi + 0.75, 32)]),
}


def glyph_u():
    # Down the left stem, round the bottom and up, and the right stem.
    bowl = [(0.04, 0.32), (0.04, 0.72)] + arc(0.29, 0.72, 0.25, 0.28, math.pi, 0, 16) + [(0.54, 0.32)]
    return [bowl, [(0.54, 0.32), (0.54, 1.0)]]


GLYPHS["u"] = (0.62, glyph_u)


def word(canvas, text, x, y, height, weight, colour, accent=None):
    """Draws text with its cap line at y; the Q's tail takes the accent colour."""
    for ch in text:
        advance, strokes = GLYPHS[ch]
        for i, line in enumerate(strokes()):
            pts = [(x + px * height, y + py * height) for px, py in line]
            tail = ch == "Q" and i == 1
            canvas.stroke(pts, weight, accent if tail and accent else colour)
        x += (advance + 0.16) * height


def target(canvas, cx, cy, r, weight):
    """The logo: a sighting circle with its cross hairs and an orange centre."""
    canvas.stroke(arc(cx, cy, r, r, 0, 2 * math.pi, 40), weight, NAME)
    for dx, dy in ((1, 0), (0, 1)):
        canvas.stroke([(cx - dx * r * 1.35, cy - dy * r * 1.35), (cx - dx * r * 0.45, cy - dy * r * 0.45)], weight, NAME)
        canvas.stroke([(cx + dx * r * 0.45, cy + dy * r * 0.45), (cx + dx * r * 1.35, cy + dy * r * 1.35)], weight, NAME)
    canvas.disc(cx, cy, r * 0.28, ORANGE)


def hills(canvas, base, far, near):
    w, h = canvas.w, canvas.h
    canvas.polygon([(0, h)] + [(x, base - far(x)) for x in range(0, w + 1, 4)] + [(w, h)], HILL_FAR)
    canvas.polygon([(0, h)] + [(x, base + 14 - near(x)) for x in range(0, w + 1, 4)] + [(w, h)], HILL_NEAR)


def instrument(canvas, x, ground, s):
    """A total station on its tripod, standing on the ground at x; s scales it."""
    head = ground - 92 * s
    for dx in (-30, 0, 30):
        canvas.stroke([(x, head + 10 * s), (x + dx * s, ground)], 3.2 * s, STEEL)
    canvas.polygon([(x - 14 * s, head + 6 * s), (x + 14 * s, head + 6 * s), (x + 10 * s, head + 12 * s),
                    (x - 10 * s, head + 12 * s)], DARK)
    canvas.polygon([(x - 9 * s, head - 20 * s), (x + 9 * s, head - 20 * s), (x + 11 * s, head + 6 * s),
                    (x - 11 * s, head + 6 * s)], ORANGE)
    canvas.polygon([(x - 5 * s, head - 16 * s), (x + 5 * s, head - 16 * s), (x + 5 * s, head - 4 * s),
                    (x - 5 * s, head - 4 * s)], DARK)
    scope = head - 26 * s
    canvas.stroke([(x - 8 * s, scope + 2 * s), (x + 12 * s, scope - 2 * s)], 7 * s, STEEL)
    return (x + 12 * s, scope - 2 * s)


def prism_pole(canvas, x, ground, s):
    top = ground - 70 * s
    canvas.stroke([(x, top), (x, ground)], 2.6 * s, STEEL)
    canvas.disc(x, top, 6 * s, ORANGE)
    canvas.disc(x, top, 2.6 * s, NAME)
    return (x, top)


def ray(canvas, a, b, s):
    steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) / (7 * s))
    for k in range(0, steps, 2):
        p = (a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
        q = (a[0] + (b[0] - a[0]) * (k + 1) / steps, a[1] + (b[1] - a[1]) * (k + 1) / steps)
        canvas.stroke([p, q], 1.6 * s, RAY, 0.8)


def splash(width, height, horizon, far, near, name, scope, prism):
    """name: the logo's and the name's top left corner and the name's cap height; scope and prism:
    where the instrument and the pole stand (x, ground) and their scale."""
    c = Canvas(width, height)
    c.sky(horizon)
    hills(c, horizon + 10, far, near)
    (x, y, cap) = name
    target(c, x - 13, y + cap / 2, 6.5, 1.6)
    word(c, "Quovale", x, y, cap, cap * 0.15, NAME, ORANGE)
    ray(c, instrument(c, *scope), prism_pole(c, *prism), scope[2])
    return c


# The name and the logo stand above the place where the version line falls when the picture is
# doubled or stretched (y 24 and y 22); the sky below them stays clear to y 80 for the line at the
# picture's own size, at (144, 61) on a landscape screen and (80, 56) on a portrait one.
def landscape():
    return splash(320, 240, 180, lambda x: 22 * math.sin(x / 70) + 10 * math.sin(x / 23 + 1),
                  lambda x: 12 * math.sin(x / 45 + 2), (144, 4, 16), (62, 222, 1.05), (268, 206, 0.9))


def portrait():
    return splash(240, 320, 248, lambda x: 20 * math.sin(x / 55 + 0.5) + 8 * math.sin(x / 19),
                  lambda x: 10 * math.sin(x / 37 + 1), (80, 3, 15), (70, 300, 1.25), (196, 282, 1.0))


def icon():
    c = Canvas(128, 128)
    for sy in range(128 * SS):
        t = sy / SS / 128
        c.px[sy] = [tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))] * (128 * SS)
    target(c, 64, 60, 34, 7.0)
    c.stroke([(20, 112), (108, 112)], 6, ORANGE)
    return c


def palette_of(pixels):
    """Up to 256 colours by median cut of the colours used, weighted by how often."""
    counts = {}
    for row in pixels:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    boxes = [list(counts.items())]
    while len(boxes) < 256:
        boxes.sort(key=lambda b: max(max(c[0][k] for c in b) - min(c[0][k] for c in b) for k in range(3)))
        box = boxes.pop()
        spread = [max(c[0][k] for c in box) - min(c[0][k] for c in box) for k in range(3)]
        if max(spread) == 0:
            boxes.append(box)
            break
        k = spread.index(max(spread))
        box.sort(key=lambda c: c[0][k])
        total, half, cut = sum(n for _, n in box), 0, 0
        for cut, (_, n) in enumerate(box):
            half += n
            if half * 2 >= total:
                break
        cut = min(max(cut, 0), len(box) - 2) + 1
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(round(sum(c[k] * n for c, n in box) / total) for k in range(3)))
    return palette


def write_png(canvas, path):
    pixels = canvas.pixels()
    palette = palette_of(pixels)
    nearest = {}

    def index(p):
        if p not in nearest:
            nearest[p] = min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(p, palette[i])))
        return nearest[p]

    raw = b"".join(b"\x00" + bytes(index(p) for p in row) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(landscape(), os.path.join(here, "..", "images", "144.png"))
    write_png(portrait(), os.path.join(here, "..", "images", "145.png"))
    write_png(icon(), os.path.join(here, "128.png"))

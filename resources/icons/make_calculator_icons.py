#!/usr/bin/env python3
"""Draws the coordinate calculator's button icons as 32x32 PNGs into this folder (python3 only, no
libraries): convert system 1 into system 2 (down) and back (up), and the information on a system."""
import os

from make_bar_icons import INK, RED, Icon


def convert(down):
    i = Icon()
    s = 1 if down else -1
    i.line([(16, 16 - 10 * s), (16, 16 + 4 * s)], 3.5)
    i.fill([(16, 16 + 11 * s), (8, 16 + 3 * s), (24, 16 + 3 * s)])
    i.dot(16, 16 - 11 * s, 3.0, RED)
    return i


def information():
    i = Icon()
    i.dot(16, 16, 12.0, INK)
    i.dot(16, 9, 2.2, (255, 255, 255))
    i.line([(16, 14), (16, 24)], 3.5, (255, 255, 255))
    return i


ICONS = {1151: lambda: convert(True), 1157: lambda: convert(False), 1158: information, 1159: information}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ICONS.items():
        draw().png(os.path.join(here, f"{number}.png"))

#!/usr/bin/env python3
"""Draws the background layer manager's tree icons as 32x32 PNGs into this folder (python3 only, no
libraries): a check box hidden, shown and partly shown, and a folder for the roots."""
import os

from make_bar_icons import INK, Icon

GREY = (150, 150, 150)
GREEN = (30, 140, 60)
GOLD = (210, 160, 40)
BOX = [(5, 5), (27, 5), (27, 27), (5, 27), (5, 5)]


def box():
    i = Icon()
    i.line(BOX, 2.5, INK)
    return i


def shown():
    i = box()
    i.line([(9, 16), (14, 22), (24, 9)], 4.0, GREEN)
    return i


def partly():
    i = box()
    i.fill([(10, 10), (22, 10), (22, 22), (10, 22)], GREEN)
    return i


def folder():
    i = Icon()
    i.fill([(3, 9), (12, 9), (15, 12), (29, 12), (29, 27), (3, 27)], GOLD)
    i.line([(3, 9), (12, 9), (15, 12), (29, 12), (29, 27), (3, 27), (3, 9)], 1.5, INK)
    return i


ICONS = {2843: box, 2841: shown, 2842: partly, 2844: folder}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ICONS.items():
        draw().png(os.path.join(here, f"{number}.png"))

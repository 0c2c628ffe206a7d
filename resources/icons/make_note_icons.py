#!/usr/bin/env python3
"""Draws the point notes dialog's icons as 32x32 PNGs into this folder (python3 only, no libraries):
record, stop, play, delete and the two photo icons, each with a grey disabled twin."""
import os

from make_bar_icons import INK, RED, Icon

GREY = (150, 150, 150)


def record(colour):
    i = Icon()
    i.dot(16, 16, 9.0, colour)
    return i


def stop(colour):
    i = Icon()
    i.fill([(8, 8), (24, 8), (24, 24), (8, 24)], colour)
    return i


def play(colour):
    i = Icon()
    i.fill([(9, 6), (26, 16), (9, 26)], colour)
    return i


def delete(colour):
    i = Icon()
    i.line([(8, 8), (24, 24)], 4.0, colour)
    i.line([(24, 8), (8, 24)], 4.0, colour)
    return i


def camera(colour):
    i = Icon()
    i.line([(4, 10), (28, 10), (28, 26), (4, 26), (4, 10)], 2.5, colour)
    i.fill([(11, 10), (13, 6), (19, 6), (21, 10)], colour)
    i.dot(16, 18, 5.0, colour)
    return i


def picture(colour):
    i = Icon()
    i.line([(4, 6), (28, 6), (28, 26), (4, 26), (4, 6)], 2.5, colour)
    i.fill([(6, 24), (13, 14), (19, 21), (22, 17), (26, 24)], colour)
    i.dot(21, 11, 2.5, colour)
    return i


ICONS = {646: lambda: record(RED), 3290: lambda: record(GREY), 647: lambda: stop(INK),
         3291: lambda: stop(GREY), 645: lambda: play(INK), 3289: lambda: play(GREY),
         695: lambda: delete(RED), 3259: lambda: delete(GREY), 3519: lambda: camera(INK),
         3521: lambda: camera(GREY), 3520: lambda: picture(INK), 3522: lambda: picture(GREY)}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for number, draw in ICONS.items():
        draw().png(os.path.join(here, f"{number}.png"))

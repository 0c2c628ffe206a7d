#!/usr/bin/env python3
"""Writes the satellites the field day's GNSS rover reports (tests/data/e2e/day-sky.nmea): one
epoch of NMEA 0183 4.11 sentences that the rover sends every second, a GSA under each
constellation's own talker with its system id and a GSV series for GPS, GLONASS, Galileo and
BeiDou. The constellations share satellite numbers, so that a satellite marked used in the wrong
constellation shows."""
import sys
from functools import reduce

# Talker, NMEA 4.11 system id, satellites in view as (number, elevation, azimuth, signal level)
# and the numbers used. Galileo and BeiDou numbers stay below 33: gpsd reads larger ones as SBAS.
CONSTELLATIONS = [
    ("GP", 1, [(2, 63, 41, 47), (5, 48, 287, 45), (7, 22, 112, 40), (13, 71, 190, 48), (15, 9, 330, 33),
               (20, 35, 60, 43), (24, 17, 242, 38), (29, 54, 150, 46)], [2, 5, 7, 13, 20, 24]),
    ("GL", 2, [(65, 58, 20, 44), (66, 31, 95, 41), (72, 12, 205, 35), (73, 44, 270, 42), (80, 6, 330, 30)],
     [65, 66, 73]),
    ("GA", 3, [(2, 40, 300, 44), (5, 26, 160, 39), (11, 67, 80, 47), (24, 15, 10, 36), (30, 52, 230, 45),
               (27, 8, 120, 31)], [2, 11, 24, 30]),
    ("GB", 4, [(5, 33, 140, 42), (7, 61, 250, 46), (13, 19, 35, 37), (21, 47, 310, 44), (30, 11, 175, 33)],
     [5, 13, 21]),
]


def sentence(body):
    return "$%s*%02X" % (body, reduce(lambda a, c: a ^ ord(c), body, 0))


def epoch():
    lines = []
    for talker, system, _, used in CONSTELLATIONS:
        slots = ["%02d" % n for n in used] + [""] * (12 - len(used))
        lines.append(sentence(f"{talker}GSA,A,3,{','.join(slots)},1.4,0.8,1.1,{system}"))
    for talker, _, satellites, _ in CONSTELLATIONS:
        messages = (len(satellites) + 3) // 4
        for m in range(messages):
            body = f"{talker}GSV,{messages},{m + 1},{len(satellites):02d}"
            for number, elevation, azimuth, level in satellites[4 * m:4 * m + 4]:
                body += f",{number:02d},{elevation:02d},{azimuth:03d},{level:02d}"
            lines.append(sentence(body))
    return lines


def main():
    sys.stdout.write("".join(line + "\r\n" for line in epoch()))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the prisms the field day's instrument sees (tests/data/e2e/day-prisms.txt): for each
set-up its backsight and then its foresights, as circle reading and zenith angle in degrees and
slope distance in metres, from the grid coordinates (US survey feet) of the stations and targets.
Instrument height 5 ft on the known-point set-ups, none on the resection's, target height 0; the
circle reads 0 on each set-up's backsight (on point 1 for the resection)."""
import math
import sys

FOOT = 1200.0 / 3937.0
HI = 5.0

P1 = (1850000.0, 6450000.0, 100.0)
# Point 2 lies due north of point 1, so that the backsight azimuth is 0 and the raw file's angles
# right are azimuths too, as readers of the raw file that leave the backsight out take them.
P2 = (1850500.0, 6450000.0, 102.0)
EP = [(1850100.0 + 0.002 * (e - 200) ** 2, 6450000.0 + e, 99.0 + e / 100.0) for e in range(40, 361, 40)]
FENCE = [(1849850.0 + 10 * i, 6450050.0 + 60 * i, 97.5 + 0.4 * i) for i in range(6)]
GND = [(1850050.0, 6449900.0, 98.2), (1850180.0, 6450120.0, 101.4), (1849930.0, 6450260.0, 99.1),
       (1850240.0, 6450300.0, 100.6), (1849980.0, 6450400.0, 98.8)]
SIDESHOTS = EP + FENCE + GND
TRAVERSE = (1850150.0, 6450250.0, 100.5)
RESECTION = (1849900.0, 6450150.0, 104.0)
# Where the prism stands when the staked points are measured: beside point 20, and on the line
# from 1 to 2 at 250 ft, 10 ft right.
STAKED_POINT = (1849930.03, 6450259.98, 99.12)
STAKED_LINE = (1850250.0, 6450010.0, 101.0)
# The alignment the day makes from point 1 to point 2 (north, starting at station 0), staked at
# station 150, 20 ft left.
ALIGNMENT_STATION = 150.0
ALIGNMENT_OFFSET = -20.0
STAKED_ALIGNMENT = (1850150.02, 6449979.97, 100.75)


def azimuth(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360.0


def prism(station, backsight, target, hi=HI):
    hd = math.hypot(target[0] - station[0], target[1] - station[1])
    dz = target[2] - station[2] - hi
    hz = (azimuth(station, target) - azimuth(station, backsight)) % 360.0
    zenith = 90.0 - math.degrees(math.atan2(dz, hd))
    return hz, zenith, math.hypot(hd, dz) * FOOT


def main():
    rows = [("backsight 2 from 1", prism(P1, P2, P2))]
    rows += [(f"sideshot {i + 3}", prism(P1, P2, t)) for i, t in enumerate(SIDESHOTS)]
    rows.append((f"traverse point {len(SIDESHOTS) + 3}", prism(P1, P2, TRAVERSE)))
    rows.append(("backsight 1 from the traverse point", prism(TRAVERSE, P1, P1)))
    rows += [(f"resection on {name}", prism(RESECTION, P1, p, 0.0))
             for name, p in (("1", P1), ("2", P2), ("the traverse point", TRAVERSE))]
    rows.append(("staked point 20", prism(RESECTION, P1, STAKED_POINT, 0.0)))
    rows.append(("staked line 1-2", prism(RESECTION, P1, STAKED_LINE, 0.0)))
    rows.append(("staked alignment 1-2", prism(RESECTION, P1, STAKED_ALIGNMENT, 0.0)))
    out = sys.stdout
    out.write("# circle reading (deg) zenith (deg) slope distance (m): written by tests/e2e/make_prisms.py\n")
    for label, (hz, zenith, slope) in rows:
        out.write(f"{hz:.6f} {zenith:.6f} {slope:.4f}  # {label}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the positions the field day's GNSS rover stands on (tests/data/e2e/day-gnss.txt), one a
line as latitude and longitude in degrees and ellipsoidal height in metres, in the order the day
stores them: the four control points (1, 2, the traverse point 23 and the resection station 24,
whose grid coordinates the total-station half of the day gave) and then the ten GNSS points. The
grid coordinates (California zone 5, US survey feet) become geographic ones with cs2cs, each
moved by SHIFT first: the rover's datum sits that far from the project's, so that its control
points come out SHIFT away from the total station's and the site calibration on them has to take
it away again from the ten GNSS points measured after it."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_prisms  # noqa: E402

FOOT = 1200.0 / 3937.0
GRID_CRS = "EPSG:2229"
GEOGRAPHIC_CRS = "EPSG:4269"
# North, east and elevation in US survey feet.
SHIFT = (1.5, -0.8, -3.0)

CONTROL = [("1", make_prisms.P1), ("2", make_prisms.P2), ("23", make_prisms.TRAVERSE),
           ("24", make_prisms.RESECTION)]
# (north, east, elevation) in US survey feet.
GNSS = [(1850020.0 + 45.0 * i, 6450420.0 + 30.0 * (i % 3), 100.2 + 0.35 * i) for i in range(10)]


def shifted(point):
    return tuple(v + d for v, d in zip(point, SHIFT))


def geographic(points):
    points = [shifted(p) for p in points]
    grid = "\n".join(f"{e} {n}" for n, e, _ in points) + "\n"
    out = subprocess.run(["cs2cs", "-f", "%.10f", GRID_CRS, GEOGRAPHIC_CRS], input=grid,
                         capture_output=True, text=True, check=True)
    rows = [line.split()[:2] for line in out.stdout.splitlines()]
    return [(float(lat), float(lon), z * FOOT) for (lat, lon), (_, _, z) in zip(rows, points)]


def main():
    labels = [f"control point {name}" for name, _ in CONTROL] + [f"GNSS point {i + 1}" for i in range(len(GNSS))]
    positions = geographic([p for _, p in CONTROL] + GNSS)
    out = sys.stdout
    out.write("# latitude (deg) longitude (deg) ellipsoidal height (m): written by tests/e2e/make_gnss.py\n")
    for label, (lat, lon, h) in zip(labels, positions):
        out.write(f"{lat:.10f} {lon:.10f} {h:.4f}  # {label}\n")


if __name__ == "__main__":
    main()

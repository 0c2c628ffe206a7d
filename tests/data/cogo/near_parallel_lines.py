#!/usr/bin/env python3
"""Where two nearly parallel lines meet, for the intersection tests.

Line 1 runs north through (0, 0); line 2 through (d, 0) with azimuth v (degrees clockwise from
north). Line 2's points are (d + s sin v, s cos v); it reaches easting 0 at s = -d / sin v, so the
lines meet at (0, -d / tan v), south of both points whichever way either line is given.
"""
import math

V = 3e-5  # degrees: within 5e-5 of parallel
for d in (10.0, 100.0):
    north = -d / math.tan(math.radians(V))
    print(f"d = {d:g}: meet at (0, {north!r}), {abs(north):.6g} from the first point")

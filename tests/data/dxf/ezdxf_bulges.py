# Writes two-vertex polylines whose one segment bulges, with chords in every direction and the
# bulges of half, quarter and three-quarter turns both ways, and where ezdxf's bulge_to_arc puts
# each arc, for the reader tests:
#   ezdxf_bulges.py out.dxf expected.txt
# Each line of expected.txt is "layer x y x y x y": the start, middle and end of the arc,
# counterclockwise.
import math
import sys

import ezdxf
from ezdxf.math import Vec2, bulge_to_arc

path, expected_path = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2000")
msp = doc.modelspace()
expected = []
start = Vec2(1234.5, -567.25)
n = 0
for direction in (0, 37, 90, 143, 180, 217, 270, 323):
    end = start + Vec2.from_deg_angle(direction, 7.3)
    for bulge in (1, -1, 0.5, -0.5, 2, -2):
        layer = "B%d" % n
        n += 1
        msp.add_lwpolyline([(start.x, start.y, 0, 0, bulge), (end.x, end.y, 0, 0, 0)], format="xyseb",
                           dxfattribs={"layer": layer})
        centre, first, last, radius = bulge_to_arc(start, end, bulge)
        if last < first:
            last += 2 * math.pi
        points = [centre + Vec2.from_angle(angle, radius) for angle in (first, (first + last) / 2, last)]
        expected.append(layer + "".join(" %.9f %.9f" % (p.x, p.y) for p in points))

doc.saveas(path)
with open(expected_path, "w") as out:
    out.write("\n".join(expected) + "\n")

# Writes texts and block inserts in planes whose extrusion is not the z axis, and where ezdxf puts
# them in world coordinates, for the reader tests:
#   ezdxf_planes.py out.dxf expected.txt
# Each line of expected.txt is "text x y z" for a text's insertion point, or "line x y z x y z" for
# a line of an inserted block, both in world coordinates, in the order they were added.
import sys

import ezdxf
from ezdxf.math import OCS, Vec3

path, expected_path = sys.argv[1], sys.argv[2]
doc = ezdxf.new("R2000")
doc.layers.add("PLANES")
msp = doc.modelspace()
expected = []

# A steep plane, and one near the z axis, where the arbitrary-axis rule takes its other branch.
for extrusion, insert in [((0.3, -0.5, 0.8), (12, 7, 3)), ((0.01, 0.005, 1), (-4, 9, 2))]:
    normal = Vec3(extrusion).normalize()
    msp.add_text("A", dxfattribs={"layer": "PLANES", "insert": insert, "extrusion": normal, "rotation": 30})
    expected.append("text %.9f %.9f %.9f" % tuple(OCS(normal).to_wcs(insert)))

mark = doc.blocks.new("MARK")
mark.add_line((0, 0, 0), (2, 0, 0))
mark.add_line((0, 0, 0), (0, 1, 0.5))
placements = [
    ((0.2, 0.6, 0.77), (5, -3, 2), 35, (2, 1.5, 0.5)),
    ((0, 0, -1), (20, 10, 1), 120, (1, 3, 1)),
    ((1, 0, 0), (1, 2, 3), 0, (1, 1, 1)),
]
for extrusion, insert, rotation, (sx, sy, sz) in placements:
    ref = msp.add_blockref("MARK", insert, dxfattribs={
        "layer": "PLANES", "extrusion": Vec3(extrusion).normalize(), "rotation": rotation,
        "xscale": sx, "yscale": sy, "zscale": sz})
    for line in ref.virtual_entities():
        expected.append("line %.9f %.9f %.9f %.9f %.9f %.9f" % (tuple(line.dxf.start) + tuple(line.dxf.end)))

doc.saveas(path)
with open(expected_path, "w") as out:
    out.write("\n".join(expected) + "\n")

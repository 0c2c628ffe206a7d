# Writes a drawing with every entity kind the map reads, for the reader tests:
#   ezdxf_drawing.py R12|R2000 out.dxf
import sys

import ezdxf

version, path = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
doc.layers.add("WALLS", color=1)
doc.layers.add("FROZEN", color=2).freeze()
doc.layers.add("OFF", color=3).off()
doc.layers.add("TEXTS", color=4)
msp = doc.modelspace()

msp.add_line((0, 0, 1), (10, 0, 2), dxfattribs={"layer": "WALLS"})
msp.add_point((5, 5, 3), dxfattribs={"layer": "WALLS"})
msp.add_circle((20, 0), 2, dxfattribs={"layer": "WALLS"})
msp.add_arc((30, 0), 3, 0, 90, dxfattribs={"layer": "WALLS"})
# Mirrored object coordinates: centre (40, 0) in the OCS lies at (-40, 0) in the world.
msp.add_arc((40, 0), 3, 0, 90, dxfattribs={"layer": "WALLS", "extrusion": (0, 0, -1)})
msp.add_text("%%c50", dxfattribs={"layer": "TEXTS", "insert": (1, 2)})
msp.add_line((0, 10), (5, 10), dxfattribs={"layer": "FROZEN"})
msp.add_line((0, 20), (5, 20), dxfattribs={"layer": "OFF"})
# A half circle from (50, 0) to (60, 0) as a bulge, at elevation 4.
if version == "R12":
    msp.add_polyline2d([(50, 0, 0, 0, 1), (60, 0)], format="xyseb", dxfattribs={"layer": "WALLS", "elevation": (0, 0, 4)})
else:
    msp.add_lwpolyline([(50, 0, 0, 0, 1), (60, 0, 0, 0, 0)], format="xyseb", dxfattribs={"layer": "WALLS", "elevation": 4})
    msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5, dxfattribs={"layer": "WALLS"})
msp.add_polyline3d([(0, 30, 1), (5, 30, 2), (5, 35, 3)], dxfattribs={"layer": "WALLS"})

inner = doc.blocks.new("INNER")
inner.add_line((0, 0), (1, 0))
outer = doc.blocks.new("OUTER")
outer.add_blockref("INNER", (2, 0))
outer.add_circle((0, 0), 1)
msp.add_blockref("OUTER", (100, 100), dxfattribs={"layer": "WALLS", "xscale": 2, "yscale": 2, "rotation": 90})
doc.saveas(path)

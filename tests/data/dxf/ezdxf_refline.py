# Writes a curb line for the reference-line stakeout tests: a 3D polyline on layer CURB along
# x 110 from y 0 to y 200, climbing from 10 to 30:   ezdxf_refline.py out.dxf
import sys

import ezdxf

doc = ezdxf.new("R2000")
doc.layers.add("CURB", color=1)
doc.modelspace().add_polyline3d([(110, 0, 10), (110, 100, 20), (110, 200, 30)], dxfattribs={"layer": "CURB"})
doc.saveas(sys.argv[1])

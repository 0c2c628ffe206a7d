#!/usr/bin/env python3
"""Writes the user coordinate-system file fixtures of the geodesy tests.

Layout: u32 version 1, a 0xFF layout mark (absent in the earlier layout), then records of a system
part (824 bytes), a datum part (412 bytes; 400 in the earlier layout, whose last 12 bytes after
the method are skipped) and an ellipsoid part (232 bytes), little-endian.
Run from this folder: python3 make_csmap.py
"""
import struct


def text(value, width):
    data = value.encode("latin-1") if isinstance(value, str) else value
    assert len(data) <= width
    return data + b"\0" * (width - len(data))


def system(key, datum, ellipsoid, projection, group="UDS", unit="METER", params=(0, 0, 0),
           origin=(0, 0), false_origin=(0, 0), scale=1.0, desc="", source="User-Defined", quadrant=1):
    out = text(key, 48) + text(datum, 48) + text(ellipsoid, 48) + text(projection, 48)
    out += text(group, 24) + text("", 24) + text("", 48) + text(unit, 16) + text("", 8)
    out += struct.pack("<24d", *(list(params) + [0.0] * (24 - len(params))))
    out += struct.pack("<5d", origin[0], origin[1], false_origin[0], false_origin[1], scale)
    out += struct.pack("<3d", 0.0, 1.0, 0.0)  # unit, map and computed scale
    out += b"\0" * (16 + 32)
    out += struct.pack("<8d", -359.0, -90.0, 359.0, 90.0, 0, 0, 0, 0)
    out += text(desc, 64) + text(source, 64)
    out += struct.pack("<h", quadrant) + b"\0" * (4 + 2 + 8)
    assert len(out) == 824
    return out


def datum(key, ellipsoid, method, shifts=(0,) * 7, rotation_point=(0, 0, 0), name="", earlier=False):
    out = text(key, 48) + text(ellipsoid, 48) + text("", 24) + text("", 24) + text("", 48) + text("", 8)
    out += struct.pack("<7d", *shifts)
    out += text(name, 64) + text("User-Defined", 64)
    out += struct.pack("<hh", 0, method)
    out += b"\x07\0" * 6 if earlier else struct.pack("<3d", *rotation_point)
    assert len(out) == (400 if earlier else 412)
    return out


def ellipsoid(key, a, b, name=""):
    f = (a - b) / a
    out = text(key, 48) + b"\0" * 8 + struct.pack("<4d", a, b, f, (f * (2 - f)) ** 0.5)
    out += text(name, 64) + text("User-Defined", 64) + b"\0" * 16
    assert len(out) == 232
    return out


def record(key, projection, method, earlier=False, **kw):
    shifts = kw.pop("shifts", (0,) * 7)
    rotation_point = kw.pop("rotation_point", (0, 0, 0))
    datum_key = kw.pop("datum_key", key)
    ellipsoid_key = kw.pop("ellipsoid_key", key)
    axes = kw.pop("axes", (6378388.0, 6378388.0 * (1 - 1 / 297.0)))
    return (system(key, datum_key, ellipsoid_key, projection, **kw)
            + datum(datum_key, ellipsoid_key, method, shifts, rotation_point, "Fixture datum", earlier)
            + ellipsoid(ellipsoid_key, *axes, name="Fixture ellipsoid"))


CURRENT = struct.pack("<I", 1) + b"\xff"
EARLIER = struct.pack("<I", 1)

tm = dict(params=(9.0,), origin=(0, 0), false_origin=(500000.0, 0.0), scale=0.9996, desc="Fixture TM")
lcc = dict(params=(45.0, 47.0), origin=(10.0, 44.0), false_origin=(600000.0, 200000.0), desc="Fixture LCC")
seven = (-87.0, -98.0, -121.0, 0.5, -0.3, 0.8, 1.2)
badekas = (10.0, -5.0, 3.0, 1.0, 2.0, -1.5, 0.7)
point = (4200000.0, 800000.0, 4700000.0)

with open("current.csmap", "wb") as f:
    f.write(CURRENT + record("FIXTM:", "TM", 9, shifts=seven, **tm)
            + record("FIXLCC:", "LM2SP", 29, shifts=badekas, rotation_point=point, **lcc))

with open("earlier.csmap", "wb") as f:
    f.write(EARLIER + record("FIXTM:", "TM", 9, earlier=True, shifts=seven, **tm)
            + record("FIXLCC:", "LM2SP", 3, earlier=True, shifts=badekas, **lcc))

# Every record but the good one and the truncated last must be refused.
unterminated = record("FIXTM:", "TM", 9, **tm)
unterminated = b"UNTERMINATED:" + b"A" * 35 + unterminated[48:]
with open("hostile.csmap", "wb") as f:
    f.write(CURRENT
            + record("LLHOST:", "TM", 9, group="LL", **tm)           # not the user group
            + record("NOCOLON", "TM", 9, **tm)                       # user key without ':'
            + unterminated                                           # key fills its field
            + record("OTHER:", "TM", 9, datum_key="WGS84", **tm)     # another datum
            + record("BADZONE:", "UTM", 0, params=(61.0, 1.0))        # fails the check
            + record("GOOD:", "TM", 11, shifts=(1.0, 2.0, 3.0, 0, 0, 0, 0), **tm)
            + record("CUT:", "TM", 9, **tm)[:700])                   # truncated

# A user system the tests make the project's own.
with open("project.csmap", "wb") as f:
    f.write(CURRENT + record("PROJECT:", "TM", 11, shifts=(50.0, 0, 0, 0, 0, 0, 0), **tm))

# Keys of distributed definitions, to make dictionary updates fail.
with open("distributed.csmap", "wb") as f:
    f.write(CURRENT + record("WGS84", "LL", 0, unit="DEGREE")
            + record("ONE:", "LL", 0, unit="DEGREE", ellipsoid_key="GRS1980"))

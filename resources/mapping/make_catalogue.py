#!/usr/bin/env python3
"""Writes the coordinate system catalogue (Catalogue, beside this script) from the tables below.
Each system's useful range is the area of use that PROJ's database gives its EPSG code, read
through projinfo (proj-bin); run again after changing the tables."""
import math
import re
import subprocess
from pathlib import Path

GROUPS = [
    ("LL", "Latitude/longitude systems"),
    ("UTM84", "UTM zones on WGS84"),
    ("UTM83", "UTM zones on NAD83"),
    ("CANADA_GNSS", "Canada, NAD83(CSRS), for GNSS"),
    ("STPHARN_GNSS", "US State Plane on NAD83(HARN), for GNSS"),
    ("EUROPE", "Europe"),
    ("USFEET", "US State Plane in US survey feet"),
]

# key, PROJ database code, the database's name, semi-major axis (metres) and either the inverse
# flattening or, where the database defines the ellipsoid by it, the semi-minor axis (metres). The
# axes and name are written out so that the program's start reads no database for them.
ELLIPSOIDS = [
    ("WGS84", "EPSG:7030", "WGS 84", 6378137, ("rf", 298.257223563)),
    ("GRS1980", "EPSG:7019", "GRS 1980", 6378137, ("rf", 298.257222101)),
    ("CLRK66", "EPSG:7008", "Clarke 1866", 6378206.4, ("b", 6356583.8)),
    ("INTNL", "EPSG:7022", "International 1924", 6378388, ("rf", 297)),
    ("BESSEL", "EPSG:7004", "Bessel 1841", 6377397.155, ("rf", 299.1528128)),
    ("AIRY30", "EPSG:7001", "Airy 1830", 6377563.396, ("rf", 299.3249646)),
]

# key, ellipsoid, PROJ database code, transformation method (0 none, 9 seven parameters), the
# database's name
DATUMS = [
    ("WGS84", "WGS84", "EPSG:6326", 0, "World Geodetic System 1984"),
    ("NAD83", "GRS1980", "EPSG:6269", 9, "North American Datum 1983"),
    ("NAD83CSRS", "GRS1980", "EPSG:6140", 9, "NAD83 Canadian Spatial Reference System"),
    ("HARN", "GRS1980", "EPSG:6152", 9, "NAD83 (High Accuracy Reference Network)"),
    ("ETRS89", "GRS1980", "EPSG:6258", 9, "European Terrestrial Reference System 1989"),
    ("RGF93", "GRS1980", "EPSG:6171", 9, "Reseau Geodesique Francais 1993 v1"),
]


def axes(a, second):
    """The axes, flattening and eccentricity as PROJ and the library compute them."""
    kind, value = second
    b = a * (1 - 1 / value) if kind == "rf" else value
    flat = 1.0 - b / a
    return a, b, flat, math.sqrt(flat * (2.0 - flat))


def area(code):
    text = subprocess.run(["projinfo", "-o", "WKT2:2019", "-q", code], capture_output=True, text=True).stdout
    m = re.search(r"BBOX\[([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\]", text)
    if not m:
        raise SystemExit(f"no area of use for {code}")
    s, w, n, e = (float(v) for v in m.groups())
    return w, s, e, n


def systems():
    yield ("LL84", "LL", "WGS84", "DEGREE", "LL", "EPSG:4326", "WGS84 latitude/longitude", ())
    yield ("LL83", "LL", "NAD83", "DEGREE", "LL", "EPSG:4269", "NAD83 latitude/longitude", ())
    yield ("LLCSRS", "LL", "NAD83CSRS", "DEGREE", "LL", "EPSG:4617", "NAD83(CSRS) latitude/longitude", ())
    yield ("LLETRS89", "LL", "ETRS89", "DEGREE", "LL", "EPSG:4258", "ETRS89 latitude/longitude", ())
    for zone in range(1, 61):
        yield (f"UTM84-{zone}N", "UTM84", "WGS84", "METER", "UTM", f"EPSG:{32600 + zone}",
               f"UTM zone {zone} north, WGS84, Meter", (zone, 1))
        yield (f"UTM84-{zone}S", "UTM84", "WGS84", "METER", "UTM", f"EPSG:{32700 + zone}",
               f"UTM zone {zone} south, WGS84, Meter", (zone, -1))
    for zone in range(1, 24):
        yield (f"UTM83-{zone}", "UTM83", "NAD83", "METER", "UTM", f"EPSG:{26900 + zone}",
               f"UTM zone {zone} north, NAD83, Meter", (zone, 1))
    csrs = {7: 3154, 8: 3155, 9: 3156, 10: 3157, 11: 2955, 12: 2956, 13: 2957, 14: 3158, 15: 3159,
            16: 3160, 17: 2958, 18: 2959, 19: 2960, 20: 2961, 21: 2962, 22: 3761}
    for zone, code in csrs.items():
        yield (f"UTMCSRS-{zone}", "CANADA_GNSS", "NAD83CSRS", "METER", "UTM", f"EPSG:{code}",
               f"UTM zone {zone} north, NAD83(CSRS), Meter", (zone, 1))
    harn = [("CA1", 2766), ("CA2", 2767), ("CA3", 2768), ("CA4", 2769), ("CA5", 2770), ("CA6", 2771),
            ("CO-N", 2772), ("CO-C", 2773), ("CO-S", 2774), ("CT", 2775), ("DE", 2776), ("FL-E", 2777)]
    for name, code in harn:
        yield (f"{name}HP", "STPHARN_GNSS", "HARN", "METER", "LM2SP", f"EPSG:{code}",
               f"State Plane {name}, NAD83(HARN), Meter", ())
    yield ("LAMBERT93", "EUROPE", "RGF93", "METER", "LM2SP", "EPSG:2154", "Lambert-93, RGF93, Meter", ())
    yield ("ETRS89-UTM32", "EUROPE", "ETRS89", "METER", "UTM", "EPSG:25832",
           "UTM zone 32 north, ETRS89, Meter", (32, 1))
    yield ("CA-V-F", "USFEET", "NAD83", "FOOT", "LM2SP", "EPSG:2229", "California zone 5, NAD83, US Foot", ())
    yield ("CA-VI-F", "USFEET", "NAD83", "FOOT", "LM2SP", "EPSG:2230", "California zone 6, NAD83, US Foot", ())


def main():
    out = [
        "Catalogue 1",
        "# The distributed coordinate systems, datums and ellipsoids, written by make_catalogue.py.",
        "# Systems carry their EPSG code (proj=) and the area of use of PROJ's database as their",
        "# useful range; ellipsoids carry their axes and datums their names as PROJ's database gives them.",
        "#",
        "# CANADA_GNSS holds the UTM zones on NAD83(CSRS), the datum Canadian GNSS corrections",
        "#   are given in: its systems pair with the geographic system LLCSRS, so a GNSS position",
        "#   is projected as it comes, without a shift from WGS84.",
        "# STPHARN_GNSS holds US State Plane zones on NAD83(HARN) in metres; they pair with LL84",
        "#   like every other system.",
    ]
    for key, descr in GROUPS:
        out += ["", f"[GROUP {key}]", f"descr={descr}"]
    for key, code, name, a, second in ELLIPSOIDS:
        e_rad, p_rad, flat, ecent = axes(a, second)
        out += ["", f"[ELLIPSOID {key}]", "group=DISTRIBUTED", f"name={name}", f"e_rad={e_rad!r}",
                f"p_rad={p_rad!r}", f"flat={flat!r}", f"ecent={ecent!r}", f"proj={code}"]
    for key, ellipsoid, code, method, name in DATUMS:
        out += ["", f"[DATUM {key}]", f"ell_knm={ellipsoid}", "group=DISTRIBUTED", f"name={name}",
                f"source={code}"]
        if method:
            out.append(f"to84_via={method}")
    for key, group, datum, unit, projection, code, descr, params in systems():
        w, s, e, n = area(code)
        ellipsoid = next(d[1] for d in DATUMS if d[0] == datum)
        out += ["", f"[SYSTEM {key}]", f"dat_knm={datum}", f"elp_knm={ellipsoid}", f"prj_knm={projection}",
                f"group={group}", f"unit={unit}", f"desc_nm={descr}", f"source={code}"]
        if params:
            out += [f"prj_prm1={params[0]}", f"prj_prm2={params[1]}"]
        out += [f"lng_min={w:g}", f"lat_min={s:g}", f"lng_max={e:g}", f"lat_max={n:g}", f"proj={code}"]
    Path(__file__).with_name("Catalogue").write_text("\n".join(out) + "\n")


main()

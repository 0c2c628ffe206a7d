#!/usr/bin/env python3
"""Checks the files a surveyor's day left in its project folder with tools that are not ours.

  check_day.py points PROJECT            the point table holds the occupied point of the day
  check_day.py day PROJECT BEFORE_KILL DAY
                                         every file of the whole day, and that the project after
                                         the kill holds every point and raw record it held before;
                                         DAY is the test's folder of the day with what the program
                                         sent up to the NTRIP caster (ntrip-sent.txt) and the
                                         corrections the rover was relayed (corrections.rtcm3)

The point table is read with ogrinfo (GDAL) and is the reference: the raw file (RW5) and the
SDR33 export are read with Total Open Station, the LandXML export and the alignment in the
project's LandXML file with xmllint and lxml (with the stake on it against its profile there, as
the raw file records it and the results report showed it), the volume of the points' surface against a plane
(the COGO history) against scipy's triangulation of the point table, the DXF
with ezdxf (whose audit must pass), the KML with ogrinfo against cs2cs's conversion of the grid
coordinates, the shapefiles with ogrinfo, the ASCII export with Python's csv module, the reports
with xmllint's HTML parser and the calibration's localization file with lxml; gpsd's gpsdecode
reads the NMEA sentences sent to the caster and RTKLIB's convbin the corrections relayed to the
rover; gpsd's daemon reads the rover's satellite sentences (tests/data/e2e/day-sky.nmea) for the
satellites in view and used of each constellation that the program's satellite list showed (the
texts of its screen, DAY/headless/gnss-satellites.txt). Every check prints one line; the exit code is the number of failed checks. A tool that scripts/setup installs and that is missing fails its check.
"""
import csv
import importlib.util
import math
import json
import os
import pty
import re
import shutil
import socket
import subprocess
import sys
import time
import tty

FOOT = 1200.0 / 3937.0  # metres in a US survey foot
MM_IN_FEET = 0.001 / FOOT
LANDXML_NS = "http://www.landxml.org/schema/LandXML-1.2"
# The day's projected system (California zone 5, NAD83, US survey feet) and its geographic one.
GRID_CRS = "EPSG:2229"
GEOGRAPHIC_CRS = "EPSG:4269"
# The rover's positions are given with ten decimals of a degree and millimetres of height.
GNSS_TOLERANCE_FT = 0.01

failures = 0


def check(ok, what):
    global failures
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures += 1
    return ok


def tool(name):
    path = shutil.which(name)
    check(path is not None, f"{name} is installed")
    return path


def run(args):
    return subprocess.run(args, capture_output=True, text=True, check=False)


def ogr_features(path, layer_args=()):
    """The features ogrinfo reads from a file: a list of dicts of field texts, with the geometry's
    numbers under "geometry" when there is one."""
    out = run(["ogrinfo", "-q", "-al", *layer_args, str(path)])
    features, current = [], None
    for line in out.stdout.splitlines():
        if line.startswith("OGRFeature("):
            current = {}
            features.append(current)
            continue
        if current is None:
            continue
        field = re.match(r"\s+(\w+) \([\w ]+\) = (.*)$", line)
        if field:
            current[field.group(1)] = None if field.group(2) == "(null)" else field.group(2)
            continue
        geometry = re.match(r"\s+(POINT|LINESTRING)[ Z]*\s*\((.*)\)", line)
        if geometry:
            current["kind"] = geometry.group(1)
            current["geometry"] = [tuple(float(v) for v in p.split()) for p in geometry.group(2).split(",")]
    return features, out.returncode


def point_table(folder):
    features, code = ogr_features(os.path.join(folder, "Day.dbf"))
    table = {}
    for f in features:
        table[f["NAME"]] = (float(f["NORTH"]), float(f["EAST"]), float(f["ELEVATION"]), f.get("CODE") or "")
    return table, code


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def generator(name):
    here = os.path.dirname(os.path.abspath(__file__))
    spec = importlib.util.spec_from_file_location(name, os.path.join(here, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def gnss_design():
    """Where the GNSS points are stored, by their ids (after the resection's station), from the
    rover's position file generator: the four control points measured before the calibration lie
    the rover's datum shift away from the total station's, the ten GNSS points measured after it
    where the rover stood."""
    gnss = generator("make_gnss")
    first = len(generator("make_prisms").SIDESHOTS) + 5
    spots = [gnss.shifted(p) for _, p in gnss.CONTROL] + gnss.GNSS
    return {str(first + i): p for i, p in enumerate(spots)}


def design():
    """The positions the day measures, from the instrument's prism file generator and the GNSS
    rover's position file generator."""
    prisms = generator("make_prisms")
    points = {"1": prisms.P1, "2": prisms.P2}
    for i, p in enumerate(prisms.SIDESHOTS):
        points[str(i + 3)] = p
    n = len(prisms.SIDESHOTS) + 3
    points[str(n)] = prisms.TRAVERSE
    points[str(n + 1)] = prisms.RESECTION
    gnss = gnss_design()
    points.update(gnss)
    n += 2 + len(gnss)
    points[str(n)] = prisms.STAKED_POINT
    points[str(n + 1)] = prisms.STAKED_LINE
    points[str(n + 2)] = prisms.STAKED_ALIGNMENT
    return points


def check_table(table):
    expected = design()
    check(sorted(table, key=int) == sorted(expected, key=int),
          f"the point table holds the day's {len(expected)} points (it holds {len(table)})")
    gnss = gnss_design()
    far = [k for k in expected if k in table and k not in gnss and not near(table[k][:3], expected[k], 0.005)]
    check(not far, "every point measured by the total station lies within 0.005 ft of where its prism stood" +
          (f" (not {', '.join(far)})" if far else ""))
    worst = max((max(abs(a - b) for a, b in zip(table[k][:3], p)) for k, p in gnss.items() if k in table),
                default=math.inf)
    check(worst <= GNSS_TOLERANCE_FT, f"every GNSS point lies within {GNSS_TOLERANCE_FT} ft of where the rover "
          f"stood, the calibration applied to those measured after it (worst {worst:.4f} ft)")
    codes = [table[k][3] for k in sorted(table, key=int)]
    check(codes[2:11] == ["EP"] * 9 and codes[11:17] == ["FENCE"] * 6 and codes[17:22] == ["GND"] * 5,
          "the sideshots carry their codes EP, FENCE and GND")


def check_kill(folder, kept, table):
    before, _ = point_table(kept)
    check(before == table, f"after the SIGKILL the point table holds every one of the {len(before)} points")
    with open(os.path.join(kept, "Day.raw"), encoding="utf-8-sig") as f:
        old = f.read().splitlines()
    with open(os.path.join(folder, "Day.raw"), encoding="utf-8-sig") as f:
        new = f.read().splitlines()
    check(new[:len(old)] == old, f"after the SIGKILL the raw file starts with every one of its {len(old)} records")


def tops_rw5(folder, table):
    """Total Open Station's RW5 reader takes a subset of the records (OC, BK, LS, SS, SP as its
    documentation says) and wants the station's OC before the LS that sets its heights, whereas the
    raw file writes the set-up's LS first; it also takes the angles right as azimuths, which they
    are on a set-up whose backsight azimuth is 0 (the day's first). Its points are compared with the
    point table; those measured on other set-ups are not among them."""
    from totalopenstation.formats import carlson_rw5
    with open(os.path.join(folder, "Day.raw"), encoding="utf-8-sig") as f:
        records = f.read().splitlines()
    ordered, pending, station = [], None, None
    for record in records:
        code = record.split(",")[0]
        if code == "LS":
            pending = record
            continue
        if code == "OC":
            station = record.split(",")[1][2:]
        if code not in ("JB", "MO", "SP", "OC", "BK", "SS"):
            continue
        if code == "SS" and station != "1":
            continue
        ordered.append(record)
        if code in ("BK", "SS") and pending:
            ordered.insert(len(ordered) - (0 if code == "BK" else 1), pending)
            pending = None
    points = [p for p in carlson_rw5.FormatParser("\n".join(ordered)).points if p.desc == "PT"]
    names = sorted({p.point_name for p in points}, key=int)
    check(len(names) >= 23, f"Total Open Station reads {len(names)} points from the RW5 raw file")
    far = [p.point_name for p in points
           if p.point_name not in table or not near((p.geometry.y, p.geometry.x, p.geometry.z),
                                                    table[p.point_name][:3], MM_IN_FEET)]
    check(not far, "every RW5 point Total Open Station reads lies within 1 mm of the point table" +
          (f" (not {', '.join(far)})" if far else ""))


def tops_sdr33(folder, table):
    """Total Open Station's SDR33 reader takes the fixed columns of the 08 coordinate records but
    only those derived as "TP"; the export writes its stored points as "08NM", so its own column
    reader is given every 08 record."""
    from totalopenstation.formats import sokkia_sdr33
    with open(os.path.join(folder, "Day.sdr"), encoding="utf-8-sig") as f:
        lines = f.read().splitlines()
    check(lines[0].startswith("00NMSDR33"), "the SDR33 export starts with its header record")
    parser = sokkia_sdr33.FormatParser("\n".join(lines))
    points = [parser.get_point(line) for line in lines if line.startswith("08")]
    check(len(points) >= 2, f"Total Open Station reads {len(points)} points from the SDR33 export")
    far = [str(p.id) for p in points
           if str(p.id) not in table or not near((p.geometry.y, p.geometry.x, p.geometry.z),
                                                 table[str(p.id)][:3], MM_IN_FEET)]
    check(not far, "every SDR33 point lies within 1 mm of the point table" + (f" (not {', '.join(far)})" if far else ""))
    observations = [line for line in lines if line.startswith("09F1") or line.startswith("09F2")]
    check(len(observations) == 21, f"the SDR33 export holds the 21 sideshots ({len(observations)})")


def landxml(folder, table):
    path = os.path.join(folder, "Day-export.xml")
    if tool("xmllint"):
        out = run(["xmllint", "--noout", path])
        check(out.returncode == 0, "xmllint reads the LandXML export " + out.stderr.strip())
        out = run(["xmllint", "--xpath", f"count(//*[namespace-uri()='{LANDXML_NS}' and local-name()='CgPoint'])",
                   path])
        check(out.stdout.strip() == str(len(table)), f"xmllint finds {out.stdout.strip()} LandXML 1.2 CgPoints")
    from lxml import etree
    root = etree.parse(path).getroot()
    check(root.tag == "{%s}LandXML" % LANDXML_NS and root.get("version") == "1.2",
          "lxml reads a LandXML 1.2 document")
    check(root.find("{%s}Units/{%s}Imperial" % (LANDXML_NS, LANDXML_NS)) is not None and
          root.find(".//{%s}Imperial" % LANDXML_NS).get("linearUnit") == "USSurveyFoot",
          "the LandXML units are US survey feet")
    points = {}
    for p in root.iter("{%s}CgPoint" % LANDXML_NS):
        points[p.get("name")] = tuple(float(v) for v in p.text.split())
    far = [k for k in table if k not in points or not near(points[k], table[k][:3], 0.0001)]
    check(not far, "lxml reads every point of the table from the LandXML export" +
          (f" (not {', '.join(far)})" if far else ""))


def alignment(folder, table):
    """The alignment the day made from point 1 to point 2, read with xmllint and lxml from the
    project's own LandXML file (the design editors save it there; the LandXML export writes the
    points and linework only, and no file holds the surface of the project's points), and the
    point staked on it at the station and offset the day typed."""
    path = os.path.join(folder, "Day_User.xml")
    if tool("xmllint"):
        out = run(["xmllint", "--xpath", f"count(//*[namespace-uri()='{LANDXML_NS}' and local-name()='Alignment'])",
                   path])
        check(out.stdout.strip() == "1", f"xmllint finds {out.stdout.strip()} LandXML 1.2 alignment in the project file")
    from lxml import etree
    prisms = generator("make_prisms")
    ns = {"x": LANDXML_NS}
    alignments = etree.parse(path).getroot().findall("x:Alignments/x:Alignment", ns)
    if not check(len(alignments) == 1, f"lxml reads one alignment from the project's LandXML file ({len(alignments)})"):
        return
    chain = [c.text.split() for c in alignments[0].findall("x:CoordGeom/x:Chain", ns)]
    if not check(chain == [["1", "2"]], f"the alignment is the point chain 1, 2 ({chain})"):
        return
    (n0, e0), (n1, e1) = table["1"][:2], table["2"][:2]
    length = math.hypot(n1 - n0, e1 - e0)
    check(abs(float(alignments[0].get("length")) - length) <= 0.001,
          f"the alignment is {alignments[0].get('length')} ft long, as far as point 2 lies from point 1")
    staked = next(k for k, p in design().items() if p == prisms.STAKED_ALIGNMENT)
    if not check(staked in table, f"the point staked on the alignment is stored as {staked}"):
        return
    n, e = table[staked][:2]
    along = ((n - n0) * (n1 - n0) + (e - e0) * (e1 - e0)) / length
    # Right of the direction of increasing stations is positive.
    right = ((e - e0) * (n1 - n0) - (n - n0) * (e1 - e0)) / length
    station = float(alignments[0].get("staStart", "0")) + along
    check(abs(station - prisms.ALIGNMENT_STATION) <= 0.05 and abs(right - prisms.ALIGNMENT_OFFSET) <= 0.05,
          f"the staked point lies at station {station:.3f}, offset {right:.3f} "
          f"(staked {prisms.ALIGNMENT_STATION}, {prisms.ALIGNMENT_OFFSET}, within 0.05 ft)")


def profile_elevation(pvis, station):
    """The elevation of a profile of PVIs alone (straight grades between them) at a station, or
    None off its ends."""
    for (s0, z0), (s1, z1) in zip(pvis, pvis[1:]):
        if s0 <= station <= s1 and s1 > s0:
            return z0 + (z1 - z0) * (station - s0) / (s1 - s0)
    return None


def alignment_cut_fill(folder, table, day):
    """The point staked on the alignment against the alignment's profile as the project's LandXML
    file defines it: the design elevation the raw file records with the stake (its CF record), the
    cut/fill recorded (the staked elevation less it, and its SD record's design less staked) and
    the cut/fill the results report showed (the headless run's texts of that screen), all at the
    profile's elevation of the staked station."""
    from lxml import etree
    prisms = generator("make_prisms")
    ns = {"x": LANDXML_NS}
    root = etree.parse(os.path.join(folder, "Day_User.xml")).getroot()
    profiles = root.findall("x:Alignments/x:Alignment/x:Profile/x:ProfAlign", ns)
    if not check(len(profiles) == 1, f"lxml reads one profile of the alignment ({len(profiles)})"):
        return
    elements = list(profiles[0])
    pvis = [tuple(float(v) for v in e.text.split()) for e in elements
            if etree.QName(e).localname == "PVI"]
    if not check(len(pvis) == len(elements) >= 2, f"the profile is {len(pvis)} PVIs and no curves"):
        return
    design_z = profile_elevation(pvis, prisms.ALIGNMENT_STATION)
    if not check(design_z is not None, f"the profile {pvis} holds station {prisms.ALIGNMENT_STATION}"):
        return
    staked = next(k for k, p in design().items() if p == prisms.STAKED_ALIGNMENT)
    if staked not in table:
        return
    staked_z = table[staked][2]
    with open(os.path.join(folder, "Day.raw"), encoding="utf-8-sig") as f:
        records = f.read().splitlines()
    at = [i for i, r in enumerate(records) if r.startswith("CF,ST%.3f," % prisms.ALIGNMENT_STATION)]
    if not check(len(at) == 1, f"the raw file holds one cut/fill record at station {prisms.ALIGNMENT_STATION}"):
        return
    cf = dict((field[:2], field[2:]) for field in records[at[0]].split(",")[1:])
    deltas = next((r for r in records[at[0]:] if r.startswith("SD,")), "")
    lift = re.search(r",LD(-?[\d.]+)", deltas)
    check(abs(float(cf["GD"]) - design_z) <= 0.0005 and abs(float(cf["EL"]) - staked_z) <= 0.0005,
          f"the stake records the design elevation {cf['GD']} (the profile's {design_z:.4f} ft) and the "
          f"staked {cf['EL']} (the point table's {staked_z:.4f})")
    check(lift is not None and abs(float(lift.group(1)) - (design_z - staked_z)) <= 0.0005,
          f"the stake records the design less the staked elevation {lift.group(1) if lift else None} "
          f"({design_z - staked_z:.3f} ft)")
    path = os.path.join(day, "headless", "alignment-stake-results.txt")
    shown = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            shown = f.read()
    # The report says how far the staked point lies above the design (a cut) or below it (a fill).
    said = re.search(r"^(?:text -?\d+: )?(Cut|Fill)\s+(-?[\d.]+)", shown, re.M)
    word = "Cut" if staked_z > design_z else "Fill"
    # Within half the last digit the report writes.
    rounding = 0.5 * 10.0 ** -len(said.group(2).partition(".")[2]) + 1e-9 if said else 0.0
    check(said is not None and said.group(1) == word and
          abs(float(said.group(2)) - abs(staked_z - design_z)) <= rounding,
          f"the results report shows {said.group(0) if said else None!r} "
          f"({word} {abs(staked_z - design_z):.3f} ft from the profile)")


def volume_figures(folder):
    """The last volume against a plane in the COGO history: the plane's elevation, cut, fill, the
    outline length and the plan area, as numbers."""
    path = os.path.join(folder, "CogoCalcs.txt")
    if not check(os.path.exists(path), "the volume report is in the COGO history"):
        return None
    with open(path, encoding="utf-8-sig") as f:
        text = f.read()
    blocks = text.split("Surface: ")
    figures = None
    for block in blocks[1:]:
        values = {}
        for key in ("Against elevation", "Cut", "Fill", "Outline length", "Plan area"):
            found = re.search(r"^%s: (-?[\d.]+)" % key, block, re.M)
            if found:
                values[key] = float(found.group(1))
        if len(values) == 5:
            figures = values
    check(figures is not None, "the COGO history holds a volume against a plane")
    return figures


def triangle_volumes(h, area):
    """Cut and fill of a flat triangle over a plane, with its corners' heights above it."""
    net = area * sum(h) / 3.0
    if min(h) >= 0:
        return net, 0.0
    if max(h) <= 0:
        return 0.0, -net
    above = [v for v in h if v > 0]
    # The corner alone on its side of the plane cuts off a smaller triangle with it.
    lone = above[0] if len(above) == 1 else min(h)
    others = list(h)
    others.remove(lone)
    part = area * abs(lone) ** 3 / (3.0 * (lone - others[0]) * (lone - others[1]))
    return (part, part - net) if len(above) == 1 else (net + part, part)


def surface_volume(folder, table):
    """The volume of the surface the day's points make against the plane the day typed, computed
    here from a Delaunay triangulation (scipy) of the point table, whose linework segments must be
    edges of it so that the program's breaklines change nothing."""
    figures = volume_figures(folder)
    if not figures:
        return
    import numpy
    from scipy.spatial import ConvexHull, Delaunay
    names = sorted(table, key=int)
    xy = numpy.array([(table[k][1], table[k][0]) for k in names])
    origin = xy.mean(axis=0)
    tin = Delaunay(xy - origin)
    edges = {tuple(sorted((int(a), int(b)))) for t in tin.simplices for a, b in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0]))}
    codes = [table[k][3] for k in names]
    linework = [(i, i + 1) for i in range(len(names) - 1)
                if codes[i] == codes[i + 1] and codes[i] in ("EP", "FENCE")]
    check(all(tuple(sorted(s)) in edges for s in linework),
          f"the {len(linework)} linework segments are edges of the Delaunay triangulation")
    plane = figures["Against elevation"]
    cut = fill = area = 0.0
    for t in tin.simplices:
        p = xy[t] - origin
        a = abs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1])) / 2.0
        c, f = triangle_volumes([table[names[i]][2] - plane for i in t], a)
        cut, fill, area = cut + c, fill + f, area + a
    hull = ConvexHull(xy - origin)
    perimeter = sum(math.dist(hull.points[hull.vertices[i]], hull.points[hull.vertices[i - 1]])
                    for i in range(len(hull.vertices)))
    check(abs(figures["Cut"] - cut) <= 0.05 + 1e-6 * cut and abs(figures["Fill"] - fill) <= 0.05 + 1e-6 * fill,
          f"the volume against {plane} ft is cut {figures['Cut']}, fill {figures['Fill']} cu ft "
          f"(scipy's triangulation: {cut:.2f}, {fill:.2f})")
    check(abs(figures["Plan area"] - area) <= 0.0005 + 1e-9 * area and
          abs(figures["Outline length"] - perimeter) <= 0.006,
          f"the plan area {figures['Plan area']} sq ft and outline {figures['Outline length']} ft are the hull's "
          f"({area:.3f}, {perimeter:.3f})")


def dxf(folder, table):
    import ezdxf
    doc = ezdxf.readfile(os.path.join(folder, "Day.dxf"))
    auditor = doc.audit()
    check(not auditor.has_errors, f"ezdxf's audit passes the DXF ({len(auditor.errors)} errors)")
    space = doc.modelspace()
    points = [e for e in space if e.dxftype() == "POINT"]
    check(len(points) == len(table), f"the DXF holds a POINT for each of the {len(table)} points ({len(points)})")
    positions = [tuple(e.dxf.location) for e in points]
    missing = [k for k, (n, e, z, _) in table.items()
               if not any(near(p, (e, n, z), 0.0001) for p in positions)]
    check(not missing, "every point of the table is a DXF POINT at its east, north and elevation" +
          (f" (not {', '.join(missing)})" if missing else ""))
    ids = sorted(e.dxf.text for e in space if e.dxftype() == "TEXT" and e.dxf.text in table)
    check(ids == sorted(table), "each point's id is written beside it")
    drawn = [e for e in space if e.dxftype() in ("POLYLINE", "LWPOLYLINE", "LINE")]
    contours = [e for e in drawn if e.dxf.layer == "CONTOUR"]
    check(contours, f"the contours of the surfaces shown are written ({len(contours)} polylines)")
    lines = [e for e in drawn if e.dxf.layer != "CONTOUR"]
    vertices = sorted(len(list(e.points())) if e.dxftype() == "LWPOLYLINE" else
                      len(list(e.vertices)) if e.dxftype() == "POLYLINE" else 2 for e in lines)
    check(vertices[-2:] == [6, 9] if len(vertices) >= 2 else False,
          f"the linework is drawn: the FENCE line of 6 and the EP line of 9 points ({vertices})")


def kml(folder, table):
    """The KML holds longitude and latitude with six decimals, as its format says; the position
    must lie within 0.01 m of cs2cs's conversion beyond that rounding."""
    features, code = ogr_features(os.path.join(folder, "Day.kml"))
    check(code == 0 and len(features) == len(table), f"ogrinfo reads {len(features)} KML placemarks")
    if not tool("cs2cs"):
        return
    names = [f["Name"] for f in features]
    grid = "\n".join(f"{table[n][1]} {table[n][0]}" for n in names if n in table)
    out = subprocess.run(["cs2cs", "-f", "%.10f", GRID_CRS, GEOGRAPHIC_CRS], input=grid + "\n",
                         capture_output=True, text=True, check=False)
    converted = [tuple(float(v) for v in line.split()[:2]) for line in out.stdout.splitlines()]
    check(len(converted) == len(names), "cs2cs converts the grid coordinates")
    worst = 0.0
    for f, (lat, lon) in zip(features, converted):
        klon, klat, kz = f["geometry"][0]
        north_m = max(abs(klat - lat) - 0.5e-6, 0.0) * 111320.0
        east_m = max(abs(klon - lon) - 0.5e-6, 0.0) * 111320.0 * math.cos(math.radians(lat))
        worst = max(worst, math.hypot(north_m, east_m))
        height = table[f["Name"]][2] * FOOT
        worst = max(worst, abs(kz - height) - 0.5e-6)
    check(worst <= 0.01, f"every KML position lies within 0.01 m of cs2cs's conversion (worst {worst:.4f} m)")


def shapefiles(folder, table):
    points, code = ogr_features(os.path.join(folder, "Shapefile Export", "Day.shp"))
    check(code == 0 and len(points) == len(table), f"ogrinfo reads {len(points)} points from the shapefile")
    # Each attribute the shapefile carries is the point table's field of the same name.
    table_fields = {f["NAME"]: f for f in ogr_features(os.path.join(folder, "Day.dbf"))[0]}
    wrong = []
    for f in points:
        name = f.get("NAME")
        row = table_fields.get(name)
        if row is None:
            wrong.append(str(name))
            continue
        n, e, z, _ = table[name]
        fields = {k: v for k, v in f.items() if k not in ("kind", "geometry")}
        if any(row.get(k) != v for k, v in fields.items()) or not near(f["geometry"][0], (e, n, z), 1e-6):
            wrong.append(name)
    check(not wrong, "every shapefile point lies at its table position with the table's attributes" +
          (f" (not {', '.join(wrong)})" if wrong else ""))
    carried = sorted(k for k in points[0] if k not in ("kind", "geometry")) if points else []
    check({"NAME", "CODE"} <= set(carried), f"the shapefile carries the point attributes {', '.join(carried)}")
    figures, code = ogr_features(os.path.join(folder, "Shapefile Export", "Day_figures.shp"))
    lengths = sorted(len(f.get("geometry", [])) for f in figures)
    check(code == 0 and lengths == [6, 9], f"ogrinfo reads the FENCE and EP lines from the figure shapefile ({lengths})")


def ascii_export(folder, table):
    with open(os.path.join(folder, "Day.txt"), newline="", encoding="utf-8-sig") as f:
        rows = [r for r in csv.reader(f) if r]
    check(len(rows) == len(table), f"Python's csv module reads {len(rows)} rows from the ASCII export")
    wrong = [r[0] for r in rows if r[0] not in table or not near([float(v) for v in r[1:4]], table[r[0]][:3], 0.0005)]
    check(not wrong, "every ASCII row is its point's id, north, east and elevation" +
          (f" (not {', '.join(wrong)})" if wrong else ""))
    # The format sorts by point id as text (1, 10, 2), as the export's sort keys compare.
    ids = [r[0] for r in rows]
    check(ids == sorted(ids, key=str.lower), "the ASCII export is sorted by point id")


def reports(folder, table):
    for name in ("Day-gnss.html", "Day-average.html"):
        path = os.path.join(folder, name)
        if tool("xmllint"):
            out = run(["xmllint", "--html", "--noout", path])
            check(os.path.getsize(path) > 0 and out.returncode == 0, f"xmllint reads the report {name}")
    with open(os.path.join(folder, "Day.fbk"), encoding="utf-8-sig", errors="replace") as f:
        fieldbook = f.read()
    listed = [k for k in table if re.search(r"\b%s\b" % re.escape(k), fieldbook)]
    check(len(listed) >= 24, f"the field book names the day's points ({len(listed)} of {len(table)})")


def gnss_records(folder):
    """The raw file's GNSS points: each store record ("GS") with the statistics note and the
    epoch record ("EP") written before it."""
    with open(os.path.join(folder, "Day.raw"), encoding="utf-8-sig") as f:
        records = f.read().splitlines()
    out, note, epoch = [], "", ""
    for record in records:
        if record.startswith("--GNSS Statistics RT:"):
            note = record
        elif record.startswith("EP,"):
            epoch = record
        elif record.startswith("GS,"):
            out.append((record, note, epoch))
    return out


def calibration(folder, table):
    """The localization file lxml reads holds the four control pairs: each control point's grid
    coordinates (metres, east as X) and the rover's position on it. Its format has two top-level
    elements (the control points, then the calibration's settings), so each is read on its own."""
    from lxml import etree
    gnss = generator("make_gnss")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "e2e", "day-gnss.txt")) as f:
        spots = [tuple(float(v) for v in line.split()[:3]) for line in f if line.strip() and line[0] != "#"]
    with open(os.path.join(folder, "Day.loc"), "rb") as f:
        text = f.read()
    body = re.sub(rb"^\s*<\?xml[^>]*\?>", b"", text)
    root = etree.fromstring(b"<file>" + body + b"</file>")
    check([e.tag for e in root] == ["carlson_xml", "Pellarin"] and
          root.find("Pellarin/Local_Transformation_Settings") is not None and
          root.find("Pellarin/Local_Transformation_Settings").get("Method") == "2",
          "lxml reads the localization file's control points and its similarity settings")
    pairs = {}
    for record in root.iter("record"):
        values = {v.get("name"): v.get("value") for v in record.findall("value")}
        if "Local_X" in values:
            pairs[record.get("id")] = values
    names = [name for name, _ in gnss.CONTROL]
    check(sorted(pairs) == sorted(names), f"lxml reads the calibration's control pairs {sorted(pairs)}")
    wrong = []
    for (name, _), spot in zip(gnss.CONTROL, spots):
        pair, row = pairs.get(name), table.get(name)
        if pair is None or row is None:
            continue
        local = (float(pair["Local_Y"]), float(pair["Local_X"]), float(pair["Local_Z"]))
        measured = (float(pair["Lat"]), float(pair["Lon"]), float(pair["Ellipsoid_Elv"]))
        if not near(local, tuple(v * FOOT for v in row[:3]), 0.001) or not near(measured[:2], spot[:2], 1e-8) \
                or abs(measured[2] - spot[2]) > 0.001:
            wrong.append(name)
    check(not wrong, "each control pair holds the point's grid coordinates and the rover's position on it" +
          (f" (not {', '.join(wrong)})" if wrong else ""))


def gnss(folder, table, day):
    stored = gnss_records(folder)
    expected = gnss_design()
    ids = [re.search(r"PN([^,]*)", r).group(1) for r, _, _ in stored]
    check(ids == sorted(expected, key=int), f"the raw file holds a GNSS store record for each GNSS point ({ids})")
    unfixed = [i for i, (_, note, _) in zip(ids, stored) if "Solution=RTK Fixed," not in note]
    check(not unfixed, "every GNSS point was stored fixed with corrections, after the caster's restart too" +
          (f" (not {', '.join(unfixed)})" if unfixed else ""))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "e2e", "day-gnss.txt")) as f:
        spots = [tuple(float(v) for v in line.split()[:3]) for line in f if line.strip() and line[0] != "#"]
    far = []
    for i, (_, _, epoch) in zip(ids, stored):
        lat = re.search(r"LA([-\d.]+)", epoch)
        lon = re.search(r"LN([-\d.]+)", epoch)
        spot = spots[int(i) - int(min(expected, key=int))]
        if not lat or not lon or abs(float(lat.group(1)) - spot[0]) > 1e-8 or abs(float(lon.group(1)) - spot[1]) > 1e-8:
            far.append(i)
    check(not far, "each GNSS epoch record holds the rover's latitude and longitude" +
          (f" (not {', '.join(far)})" if far else ""))
    with open(os.path.join(folder, "Day-gnss.html"), encoding="utf-8-sig", errors="replace") as f:
        report = f.read()
    missing = [k for k in expected if not re.search(r"\b%s\b" % re.escape(k), report)]
    check(not missing, "the GNSS report names every GNSS point" + (f" (not {', '.join(missing)})" if missing else ""))
    with open(os.path.join(day, "ntrip-sent.txt"), encoding="latin-1") as f:
        sent = f.read()
    requests = sent.count("GET /DAY ")
    check(requests >= 4, f"the program asked the caster for its stream again after each restart ({requests} requests)")
    sentences = re.findall(r"\$[A-Z]{2}GGA[^\r\n]*", sent)
    if tool("gpsdecode"):
        out = subprocess.run(["gpsdecode", "-D", "5"], input="\r\n".join(sentences) + "\r\n",
                             capture_output=True, text=True, check=False)
        decoded = re.findall(r"<= GPS: (\$\S+)", out.stderr)
        bad = [line for line in out.stderr.splitlines() if "bad checksum" in line or "unknown" in line.lower()]
        check(sentences and out.returncode == 0 and decoded == sentences and not bad,
              f"gpsdecode reads every one of the {len(sentences)} GGA sentences sent to the caster")
    if tool("convbin"):
        corrections = os.path.join(day, "corrections.rtcm3")
        size = os.path.getsize(corrections) if os.path.exists(corrections) else 0
        out = run(["convbin", "-r", "rtcm3", "-tr", "2026/12/28", "12:00:00", "-d", day, "-o",
                   os.path.join(day, "corrections.obs"), corrections])
        obs = ""
        if os.path.exists(os.path.join(day, "corrections.obs")):
            with open(os.path.join(day, "corrections.obs")) as f:
                obs = f.read()
        # The caster loops its recording and the relay joins it anywhere, so convbin keeps only
        # the epochs that move forward in time: at least one, from the recording's station.
        epochs = sum(1 for line in obs.splitlines() if line.startswith("> "))
        station = re.search(r"^\s*(\S+)\s+(\S+)\s+(\S+)\s+APPROX POSITION XYZ", obs, re.M)
        arp = generator("make_rtcm").ARP
        at_station = station is not None and near([float(v) for v in station.groups()], arp, 0.001)
        check(out.returncode == 0 and size > 0 and epochs >= 1 and at_station,
              f"convbin decodes the {size} bytes of corrections relayed to the rover ({epochs} epochs, "
              f"station {station.groups() if station else None})")


# gpsd's constellations by its gnssid, named as the program's satellite list names them.
GPSD_SYSTEMS = {0: "GPS", 1: "SBAS", 2: "Galileo", 3: "BDS", 5: "QZSS", 6: "GLONASS"}
# The satellite list's icon of a used satellite (12 is the unused one's).
USED_ICON = "13"


def gpsd_sky(sentences):
    """gpsd's last SKY report for the sentences, sent three times a second apart as the rover
    sends them: its daemon on a pty and a port of its own, read with gpspipe -w."""
    daemon = next((p for p in ("/usr/sbin/gpsd", shutil.which("gpsd")) if p and os.access(p, os.X_OK)), None)
    if not check(daemon is not None, "gpsd is installed") or not tool("gpspipe"):
        return None
    master, slave = pty.openpty()
    tty.setraw(slave)
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    gpsd = subprocess.Popen([daemon, "-N", "-n", "-b", "-S", str(port), os.ttyname(slave)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pipe = None
    try:
        for _ in range(100):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)) == 0:
                    break
            time.sleep(0.05)
        pipe = subprocess.Popen(["gpspipe", "-w", f"localhost:{port}"], stdout=subprocess.PIPE, text=True)
        time.sleep(1.0)
        for _ in range(3):
            os.write(master, sentences)
            time.sleep(1.0)
        time.sleep(1.0)
    finally:
        if pipe:
            pipe.terminate()
        gpsd.terminate()
        gpsd.wait()
        os.close(master)
        os.close(slave)
    sky = None
    for line in pipe.communicate()[0].splitlines() if pipe else []:
        report = json.loads(line) if line.startswith("{") else {}
        if report.get("class") == "SKY" and report.get("satellites"):
            sky = report
    return sky


def listed_satellites(path):
    """The satellites of the program's list (the texts of its screen): by constellation name,
    the set of (number, used)."""
    listed = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("grid "):
                continue
            cells = line.rstrip("\n").split(": ", 1)[1].split("\t")
            number = re.match(r"(\d+)(?: #(\d+))?$", cells[0])
            if not number or len(cells) < 2:
                continue  # the header row
            listed.setdefault(cells[1], set()).add((int(number.group(1)), number.group(2) == USED_ICON))
    return listed


def satellites(day):
    """The satellites in view and used of each constellation in the program's list are gpsd's."""
    sky_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "e2e", "day-sky.nmea")
    with open(sky_file, "rb") as f:
        sky = gpsd_sky(f.read())
    if not check(sky is not None, "gpsd reads the rover's satellite sentences"):
        return
    expected = {}
    for s in sky["satellites"]:
        system = GPSD_SYSTEMS.get(s["gnssid"], str(s["gnssid"]))
        number = s["PRN"] if system == "GLONASS" else s["svid"]
        expected.setdefault(system, set()).add((number, bool(s["used"])))
    texts = os.path.join(day, "headless", "gnss-satellites.txt")
    listed = listed_satellites(texts) if os.path.exists(texts) else {}
    counts = ", ".join(f"{name} {len(sats)} in view, {sum(u for _, u in sats)} used"
                       for name, sats in sorted(expected.items()))
    check(len(expected) == 4 and listed == expected,
          f"the program's satellite list holds gpsd's satellites of each constellation ({counts})" +
          ("" if listed == expected else f"; the list: {sorted((k, sorted(v)) for k, v in listed.items())}"))


def main(argv):
    for name in ("ogrinfo",):
        if not tool(name):
            return 1
    if len(argv) >= 2 and argv[0] == "points":
        table, code = point_table(argv[1])
        check(code == 0 and table.get("1", ())[:3] == (1850000.0, 6450000.0, 100.0),
              "ogrinfo reads the occupied point 1 from the point table")
        return failures
    if len(argv) < 4 or argv[0] != "day":
        print(__doc__)
        return 2
    folder, kept, day = argv[1], argv[2], argv[3]
    table, code = point_table(folder)
    check(code == 0, "ogrinfo reads the point table")
    check_table(table)
    check_kill(folder, kept, table)
    for step in (tops_rw5, tops_sdr33, landxml, alignment, alignment_cut_fill, surface_volume, dxf, kml, shapefiles,
                 ascii_export, reports, calibration, gnss, satellites):
        try:
            if step in (gnss, alignment_cut_fill):
                step(folder, table, day)
            elif step == satellites:
                satellites(day)
            else:
                step(folder, table)
        except Exception as error:  # a reader that cannot read the file fails its check
            check(False, f"{step.__name__}: {type(error).__name__}: {error}")
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Writes DemoNMEA.txt beside this script: the GNSS demo's recording of a rover walking among the
demo project's points, as an NMEA 0183 (4.11) receiver sends it once a second (ZDA, GGA, GSA, GSV,
GST, RMC, VTG; each epoch headed by its ZDA). The walk is laid out in the project's grid (the demo
project's coordinate system, a transverse Mercator near 48.1 N 11.5 E) and converted to WGS84 latitude and longitude
with PROJ's cs2cs. It holds RTK fixed epochs, a stretch of RTK float, an outage without a position
and autonomous epochs.

  make-demo-nmea.py           writes the file
  make-demo-nmea.py --check   has gpsd's gpsdecode read the file: every sentence must be decoded
"""
import math
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUTPUT = HERE / "DemoNMEA.txt"
# The demo project's system "QVDEMO:" of the demo's mapping folder, as PROJ writes it.
GRID = "+proj=tmerc +lat_0=48.1 +lon_0=11.5 +k=1 +x_0=5000 +y_0=10000 +datum=WGS84 +units=m"
SEPARATION = 47.5   # geoid above the ellipsoid, metres, as the receiver reports it
START = (12, 0, 0)   # UTC of the first epoch
DATE = (27, 12, 2026)

# Easting, northing, elevation of the demo points 1 to 6, visited in this order and back to 1.
POINTS = [(5000.0, 10000.0, 100.0), (5050.0, 10020.0, 100.4), (5080.0, 10070.0, 101.8),
          (5020.0, 10060.0, 101.2), (5110.0, 10040.0, 100.9), (5100.0, 9990.0, 99.6),
          (5000.0, 10000.0, 100.0)]
SPEED = 2.0          # metres per second along the walk
# The epochs' qualities by stretch: (epochs, GGA quality); 0 an outage.
STRETCHES = [(40, 4), (15, 5), (6, 0), (8, 1), (10, 5), (61, 4)]
SATELLITES = [(2, 62, 45, 48), (5, 40, 110, 44), (12, 25, 300, 38), (15, 71, 200, 50),
              (18, 33, 60, 41), (21, 14, 250, 32), (24, 55, 150, 46), (25, 20, 10, 36),
              (29, 48, 330, 45), (31, 10, 90, 30)]


def checksum(body):
    value = 0
    for ch in body:
        value ^= ord(ch)
    return "$%s*%02X\r\n" % (body, value)


def walk():
    """One grid position (e, n, z) and course per second along the points."""
    positions = []
    for (e0, n0, z0), (e1, n1, z1) in zip(POINTS, POINTS[1:]):
        length = math.hypot(e1 - e0, n1 - n0)
        course = math.degrees(math.atan2(e1 - e0, n1 - n0)) % 360
        steps = max(1, int(length / SPEED))
        for i in range(steps):
            t = i / steps
            positions.append((e0 + t * (e1 - e0), n0 + t * (n1 - n0), z0 + t * (z1 - z0), course))
    return positions


def to_wgs84(positions):
    text = "".join("%.4f %.4f %.4f\n" % p[:3] for p in positions)
    out = subprocess.run(["cs2cs", "-f", "%.10f"] + GRID.split() + ["+to", "+proj=longlat", "+datum=WGS84"], input=text, capture_output=True,
                         text=True, check=True).stdout
    # Longitude first, as PROJ writes geographic coordinates.
    rows = [[float(v) for v in line.split()[:3]] for line in out.splitlines()]
    return [(lat, lon, height) for lon, lat, height in rows]


def nmea_angle(value, degree_digits, hemispheres):
    hemisphere = hemispheres[0] if value >= 0 else hemispheres[1]
    value = abs(value)
    degrees = int(value)
    minutes = (value - degrees) * 60
    return "%0*d%010.7f" % (degree_digits, degrees, minutes), hemisphere


def epoch(second, lat, lon, height, course, quality):
    h, m, s = START
    total = h * 3600 + m * 60 + s + second
    time = "%02d%02d%02d.00" % (total // 3600, total // 60 % 60, total % 60)
    day, month, year = DATE
    date = "%02d%02d%02d" % (day, month, year % 100)
    fixed = quality != 0
    used = [sat[0] for sat in SATELLITES[:9 if quality in (4, 5) else 7]] if fixed else []
    knots = SPEED / 0.514444 if fixed else 0.0
    sd = {4: (0.008, 0.010, 0.015), 5: (0.12, 0.15, 0.25), 1: (1.8, 2.1, 3.5)}.get(quality, (0, 0, 0))
    # The replay paces the file by its ZDA sentences, each heading its epoch.
    lines = ["GNZDA,%s,%02d,%02d,%04d,00,00" % (time, day, month, year)]
    if fixed:
        la, ns = nmea_angle(lat, 2, "NS")
        lo, ew = nmea_angle(lon, 3, "EW")
        age, station = ("1.0", "0012") if quality in (4, 5) else ("", "")
        lines.append("GNGGA,%s,%s,%s,%s,%s,%d,%02d,0.9,%.3f,M,%.1f,M,%s,%s" %
                     (time, la, ns, lo, ew, quality, len(used), height - SEPARATION, SEPARATION, age, station))
    else:
        lines.append("GNGGA,%s,,,,,0,00,99.9,,M,,M,," % time)
    ids = ",".join("%02d" % prn for prn in used) + "," * (12 - len(used))
    dops = "1.6,0.9,1.3" if fixed else "99.9,99.9,99.9"
    lines.append("GNGSA,A,%d,%s,%s,1" % (3 if fixed else 1, ids, dops))
    pages = [SATELLITES[i:i + 4] for i in range(0, len(SATELLITES), 4)]
    for n, page in enumerate(pages, 1):
        fields = ",".join("%02d,%02d,%03d,%02d" % sat for sat in page)
        lines.append("GPGSV,%d,%d,%02d,%s,1" % (len(pages), n, len(SATELLITES), fields))
    if fixed:
        lines.append("GNGST,%s,0.5,%.3f,%.3f,0.0,%.3f,%.3f,%.3f" % ((time,) + sd[:2] + sd))
        mode = {4: "R", 5: "F", 1: "A"}[quality]
        lines.append("GNRMC,%s,A,%s,%s,%s,%s,%.2f,%.1f,%s,,,%s,V" % (time, la, ns, lo, ew, knots, course, date, mode))
        lines.append("GNVTG,%.1f,T,,M,%.2f,N,%.2f,K,%s" % (course, knots, SPEED * 3.6, mode))
    else:
        lines.append("GNRMC,%s,V,,,,,,,%s,,,N,V" % (time, date))
        lines.append("GNVTG,,T,,M,,N,,K,N")
    return "".join(checksum(line) for line in lines)


def write():
    path = walk()
    geodetic = to_wgs84(path)
    qualities = [q for count, q in STRETCHES for _ in range(count)]
    text = []
    for second, quality in enumerate(qualities):
        e, n, z, course = path[second % len(path)]
        lat, lon, height = geodetic[second % len(path)]
        text.append(epoch(second, lat, lon, z, course, quality))
    OUTPUT.write_text("".join(text), newline="")
    print("%s: %d epochs" % (OUTPUT, len(qualities)))


def check():
    sentences = OUTPUT.read_text().splitlines()
    run = subprocess.run(["gpsdecode", "-D", "5"], input="\r\n".join(sentences) + "\r\n",
                         capture_output=True, text=True)
    decoded = re.findall(r"<= GPS: (\$\S+)", run.stderr)
    problems = [line for line in run.stderr.splitlines() if "bad checksum" in line or "unknown" in line.lower()]
    if run.returncode != 0 or decoded != sentences or problems:
        print("gpsdecode read %d of %d sentences; %s" % (len(decoded), len(sentences), problems[:3]))
        return 1
    print("gpsdecode read all %d sentences" % len(sentences))
    return 0


if __name__ == "__main__":
    sys.exit(check() if "--check" in sys.argv else write())

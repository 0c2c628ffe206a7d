#!/usr/bin/env python3
"""Writes AntennaCatalogueRows.cpp: the 210 rows of the antenna catalogue and the antenna-type
list, from two public calibration tables and the rows written out below.

Sources (installed by Debian's rtklib package, see scripts/setup):
  /usr/share/rtklib/ngs_abs.pcv          the NGS absolute antenna calibration table
                                         (ant_info.003): an 80-column header line per antenna
                                         (code, radome, description, source, number of
                                         calibrations, date) and the north, east and up offsets
                                         of L1 and L2 in millimetres;
  /usr/share/rtklib/igs20P2131_wocov.snx the IGS weekly SINEX solution of GPS week 2131: its
                                         block SITE/GPS_PHASE_CENTER gives L1 and L2 up, north
                                         and east offsets in metres for the antenna types of
                                         the network (model IGS14_2132).

Not run by the build: run it again when a source or a written-out row changes.

    program/gnss/make-antenna-rows.py > program/gnss/AntennaCatalogueRows.cpp

The catalogue: ids 100 to 311 without 285 and 286. The ids the drivers and the model table
depend on are written out below (the user-defined antenna, the antennas whose phase-centre
values the receiver reports, and the antennas with their own mount points). The other ids take,
in id order, the antennas of the NGS table without a radome, leaving out the makes of reference
network antennas (its header line as the NGS line, its L1 and L2 up offsets), then the antenna
types that only the SINEX file holds (its L1 and L2 up offsets, a blank NGS line), until the
ids run out; the script names the rows that did not fit. Every such row has one mount point,
the antenna reference point itself: the sources give no other measuring points.

The antenna-type list (the published table has 858 rows: 103 satellite antennas, then 755
receiver antennas): the sources hold 280 receiver antenna types and no satellite antenna, so
the list holds one satellite row and three receiver rows written out below with their values
from the IGS exchange table (two of the three are not in the sources), then every receiver type
of the two files, 282 receiver rows in type order, the SINEX value where both files have a type.
The other 102 satellite rows and 473 receiver types are missing; a type that is not in the list
is reported as not found.
"""

import sys

NGS_PATH = "/usr/share/rtklib/ngs_abs.pcv"
SINEX_PATH = "/usr/share/rtklib/igs20P2131_wocov.snx"
LINE_WIDTH = 80

ARP = ("Bottom of antenna mount", 0.0, 0.0)
APS3_MOUNTS = [ARP, ("Bottom of grey cap", -60.6, 89.0)]
APS3_LINE = "APSAPS-3        NONE Integrated GPS L1/L2+L2C, GLO L1/L2 ante IGS (  5) 11/05/18"

# The rows written out: id, name, L1, L2 (mm), user-defined, values from the receiver, NGS line,
# mount points (name, ARP vertical, ARP horizontal in mm).
WRITTEN = [
    (100, "User Defined", 0.0, 0.0, 1, 0, "USER_DEFINED", [("", 0.0, 0.0)]),
    (101, "Altus APS-3", 90.6, 81.2, 0, 1, APS3_LINE, APS3_MOUNTS),
    (102, "Altus APS3G", 0.0, 0.0, 0, 1, "", [ARP]),
    (103, "Altus APS-3 Rev 2", 0.0, 0.0, 0, 1, "", APS3_MOUNTS),
    (104, "Kelmir 0001", 0.0, 0.0, 0, 1, "", [ARP]),
    (185, "Kelmir 0002", 0.0, 0.0, 0, 1, "", [ARP]),
    (187, "T300", 0.0, 0.0, 0, 0, "", [ARP]),
    (192, "Kelmir 0004", 0.0, 0.0, 0, 1, "", [ARP]),
    (193, "Kelmir 0010", 0.0, 0.0, 0, 1, "", [ARP]),
    # The relative calibration of the APS-3 as the NGS published it.
    (194, "Altus APS-3 (REL)", 113.5, 94.1, 0, 0, APS3_LINE.replace(" IGS (", " NGS ("), APS3_MOUNTS),
    (195, "Altus APS-3 (ABS)", 90.6, 81.2, 0, 0, APS3_LINE, APS3_MOUNTS),
    (196, "Altus APS-NR2", 0.0, 0.0, 0, 1, "", [ARP]),
    (201, "SP80 (UHF)", 60.4, 67.6, 0, 0, "",
     [ARP, ("With 25cm base pole extension", 250.0, 0.0), ("With 15cm base pole extension", 150.0, 0.0),
      ("Slant measurement height mark", -30.0, 98.6)]),
    (217, "Kelmir 0020", 0.0, 0.0, 0, 1, "", [ARP]),
    (229, "Orsolet 0002", 0.0, 0.0, 0, 1, "", [ARP]),
    (244, "GS16", 0.0, 0.0, 0, 1, "", [ARP]),
    (245, "GS16L", 0.0, 0.0, 0, 1, "", [ARP]),
    (246, "GS15", 0.0, 0.0, 0, 1, "", [ARP]),
    (247, "GS14", 0.0, 0.0, 0, 1, "", [ARP]),
    (248, "GS10", 0.0, 0.0, 0, 1, "", [ARP]),
    (249, "GS07", 0.0, 0.0, 0, 1, "", [ARP]),
    (250, "Lendric 0002", 0.0, 0.0, 0, 1, "", [ARP]),
    (251, "Lendric 0008", 0.0, 0.0, 0, 1, "", [ARP]),
    (252, "Lendric 0020", 0.0, 0.0, 0, 1, "", [ARP]),
    (253, "Lendric 0040", 0.0, 0.0, 0, 1, "", [ARP]),
    (254, "GS18", 0.0, 0.0, 0, 1, "", [ARP, ("Tripod height hook", 0.0, 0.0)]),
    (273, "Orsolet 0001", 0.0, 0.0, 0, 1, "", [ARP]),
    (311, "", 0.0, 0.0, 0, 1, "", [ARP, ("Measuring plate (SLICE)", 0.0, 1200.0)]),
]

# Antenna-type rows of the IGS exchange table that the sources lack or round, first frequency up in mm.
TYPE_EXAMPLES = {
    "LEIAS10         NONE": 58.32,
    "NOV702GG        NONE": 66.65,
    "TRM59800.00     NONE": 89.51,
}
SATELLITE_ROWS = [("BLOCK IIA", 2319.5)]

CATALOGUE_IDS = [i for i in range(100, 312) if i not in (285, 286)]
# Makes of the NGS table whose antennas serve reference networks rather than field receivers.
NETWORK_MAKES = ("AER", "AOA", "DGR", "GUT", "JNS", "JPL", "MAC", "MAG", "MPL", "NAV", "NGS", "SEN", "SMI")


def antenna_type(code_and_radome):
    """The 20-character type: a blank radome is written "NONE", as the exchange tables do."""
    code, radome = code_and_radome[:16], code_and_radome[16:20].strip()
    return code.ljust(16) + (radome or "NONE").ljust(4)


def read_ngs(path):
    """(header line, L1 up, L2 up) of every antenna, in file order, without the "NONE" entry."""
    lines = open(path, encoding="ascii").read().split("\n")
    rows = []
    for n, line in enumerate(lines):
        if len(line) < LINE_WIDTH or line[62:65] not in ("NGS", "IGS") or line[66] != "(":
            continue
        if line[:20].strip() == "NONE":
            continue
        l1_up = float(lines[n + 1].split()[2])
        l2_up = float(lines[n + 4].split()[2])
        rows.append((line[:LINE_WIDTH], l1_up, l2_up))
    return rows


def read_sinex(path):
    """(type, L1 up, L2 up) in millimetres of the block SITE/GPS_PHASE_CENTER, in file order."""
    rows, inside = [], False
    for line in open(path, encoding="ascii"):
        if line.startswith("+SITE/GPS_PHASE_CENTER"):
            inside = True
        elif line.startswith("-SITE/GPS_PHASE_CENTER"):
            break
        elif inside and line.startswith(" "):
            fields = line[27:].split()
            rows.append((antenna_type(line[1:21]), round(float(fields[0]) * 1000, 1),
                         round(float(fields[3]) * 1000, 1)))
    return rows


def display_name(type_text):
    code, radome = type_text[:16].strip(), type_text[16:20].strip()
    return code if radome in ("", "NONE") else code + " " + radome


def catalogue(ngs, sinex):
    written = {row[0]: row for row in WRITTEN}
    ngs_types = {antenna_type(line[:20]) for line, _, _ in ngs}
    field = [r for r in ngs if antenna_type(r[0][:20]).endswith("NONE") and not r[0].startswith(NETWORK_MAKES)]
    filled = [(display_name(line[:20]), l1, l2, 0, 0, line, [ARP]) for line, l1, l2 in field]
    filled += [(display_name(t), l1, l2, 0, 0, "", [ARP]) for t, l1, l2 in sinex if t not in ngs_types]
    free = [i for i in CATALOGUE_IDS if i not in written]
    if len(filled) < len(free):
        sys.exit(f"{len(filled)} rows from the sources for {len(free)} free ids")
    for left in filled[len(free):]:
        print(f"no id left for {left[0]}", file=sys.stderr)
    rows = dict(written)
    rows.update({i: (i,) + row for i, row in zip(free, filled)})
    return [rows[i] for i in CATALOGUE_IDS]


def type_list(ngs, sinex):
    offsets = {antenna_type(line[:20]): l1 for line, l1, _ in ngs}
    offsets.update({t: l1 for t, l1, _ in sinex})
    offsets.update(TYPE_EXAMPLES)
    receivers = sorted(offsets.items())
    return [(name.ljust(20), value) for name, value in SATELLITE_ROWS] + receivers


def literal(text):
    return 'L"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def number(value):
    return f"{value:.2f}".rstrip("0").rstrip(".") if value != int(value) else f"{int(value)}.0"


def write(rows, types):
    out = sys.stdout
    out.write("// Written by make-antenna-rows.py from the NGS absolute calibration table ngs_abs.pcv and\n")
    out.write("// the IGS SINEX file igs20P2131_wocov.snx; do not edit, change the script and run it again.\n")
    out.write('#include "program/gnss/AntennaCatalogueRows.h"\n\nnamespace {\n\n// clang-format off\n')
    out.write("constexpr AntennaRow kRows[] = {\n")
    for ident, name, l1, l2, user, receiver, line, mounts in rows:
        points = ", ".join(f"{{{literal(m[0])}, {number(m[1])}, {number(m[2])}}}" for m in mounts)
        out.write(f"    {{{ident}, {literal(name)}, {number(l1)}, {number(l2)}, {user}, {receiver}, "
                  f"{literal(line.rstrip())}, {{{{{points}}}}}}},\n")
    out.write("};\n\nconstexpr AntennaTypeRow kTypes[] = {\n")
    for name, value in types:
        out.write(f"    {{{literal(name)}, {number(value)}}},\n")
    out.write("};\n// clang-format on\n\n} // namespace\n\n")
    out.write("std::span<const AntennaRow> AntennaCatalogueRows() {\n    return kRows;\n}\n\n")
    out.write("std::span<const AntennaTypeRow> AntennaTypeRows() {\n    return kTypes;\n}\n")


def main():
    ngs, sinex = read_ngs(NGS_PATH), read_sinex(SINEX_PATH)
    write(catalogue(ngs, sinex), type_list(ngs, sinex))


if __name__ == "__main__":
    main()

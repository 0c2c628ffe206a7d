#!/usr/bin/env python3
"""Writes the correction stream the field day's caster serves (tests/data/e2e/day.rtcm3): a base
station near the day's project as RTCM 3 messages, from their published layouts: 1005 (the
station's antenna reference point in ECEF) and 1004 (GPS L1/L2 observations), one pair an epoch
for ten epochs a second apart, each framed with its length and CRC-24Q.

  make_rtcm.py            writes the stream to standard output
  make_rtcm.py --check F  fails unless F is the stream this script writes and RTKLIB's convbin
                          decodes from it the station position and the observations of every epoch
"""
import os
import subprocess
import sys
import tempfile

STATION_ID = 2229
# About 2 km north of the project's points (34.09 N, 118.35 W, 60 m), in metres (ITRF).
ARP = (-2510907.1810, -4653527.4717, 3554752.1605)
# Day 2026-12-28, 12:00 GPS time: Monday, 1 day and 12 h into the week.
TOW_MS = (1 * 86400 + 12 * 3600) * 1000
EPOCHS = 10
SPEED_OF_LIGHT = 299792458.0
AMBIGUITY = 299792.458
# (satellite, L1 pseudorange in m, L1 carrier-to-noise in dB-Hz)
SATELLITES = [(5, 21100345.2, 45.0), (12, 22345678.9, 42.5), (18, 20876543.1, 47.25),
              (21, 23456789.4, 40.0), (25, 21987654.3, 44.0), (29, 22765432.8, 41.75)]


class Bits:
    def __init__(self):
        self.value = 0
        self.count = 0

    def put(self, width, v):
        v &= (1 << width) - 1
        self.value = (self.value << width) | v
        self.count += width

    def bytes(self):
        pad = (-self.count) % 8
        return (self.value << pad).to_bytes((self.count + pad) // 8, "big")


def crc24q(data):
    crc = 0
    for b in data:
        crc ^= b << 16
        for _ in range(8):
            crc <<= 1
            if crc & 0x1000000:
                crc ^= 0x1864CFB
    return crc & 0xFFFFFF


def frame(payload):
    head = bytes([0xD3, (len(payload) >> 8) & 0x03, len(payload) & 0xFF]) + payload
    return head + crc24q(head).to_bytes(3, "big")


def message_1005():
    b = Bits()
    b.put(12, 1005)
    b.put(12, STATION_ID)
    b.put(6, 0)  # ITRF realisation year
    b.put(1, 1)  # GPS
    b.put(1, 0)  # GLONASS
    b.put(1, 0)  # Galileo
    b.put(1, 0)  # a physical reference station
    b.put(38, round(ARP[0] / 0.0001))
    b.put(1, 0)  # single receiver oscillator
    b.put(1, 0)  # reserved
    b.put(38, round(ARP[1] / 0.0001))
    b.put(2, 0)  # quarter cycle indicator
    b.put(38, round(ARP[2] / 0.0001))
    return b.bytes()


def message_1004(epoch):
    b = Bits()
    b.put(12, 1004)
    b.put(12, STATION_ID)
    b.put(30, TOW_MS + epoch * 1000)
    b.put(1, 0)  # no further GNSS message of this epoch
    b.put(5, len(SATELLITES))
    b.put(1, 0)  # divergence-free smoothing
    b.put(3, 0)  # smoothing interval
    for prn, pseudorange, cnr in SATELLITES:
        rho = pseudorange + epoch * 120.0
        modulus = int(rho // AMBIGUITY)
        l1 = rho - modulus * AMBIGUITY
        b.put(6, prn)
        b.put(1, 0)  # C/A code
        b.put(24, round(l1 / 0.02))
        b.put(20, round(0.3 / 0.0005))  # L1 phase range minus pseudorange
        b.put(7, 127)  # lock time
        b.put(8, modulus)
        b.put(8, round(cnr / 0.25))
        b.put(2, 0)  # L2 C/A code
        b.put(14, round(1.2 / 0.02))  # L2 minus L1 pseudorange
        b.put(20, round(1.5 / 0.0005))  # L2 phase range minus L1 pseudorange
        b.put(7, 127)
        b.put(8, round((cnr - 6.0) / 0.25))
    return b.bytes()


def stream():
    out = b""
    for epoch in range(EPOCHS):
        out += frame(message_1005()) + frame(message_1004(epoch))
    return out


def check(path):
    with tempfile.TemporaryDirectory() as folder:
        obs = os.path.join(folder, "day.obs")
        run = subprocess.run(["convbin", "-r", "rtcm3", "-tr", "2026/12/28", "12:00:00", "-v", "3.04",
                              "-o", obs, path], capture_output=True, text=True, check=False)
        text = open(obs).read() if os.path.exists(obs) else ""
    epochs = sum(1 for line in text.splitlines() if line.startswith("> "))
    position = next((line for line in text.splitlines() if "APPROX POSITION XYZ" in line), "")
    xyz = [float(v) for v in position.split()[:3]] if position else []
    ok = run.returncode == 0 and epochs == EPOCHS and xyz and \
        all(abs(a - b) < 0.001 for a, b in zip(xyz, ARP))
    print(f"convbin: exit {run.returncode}, {epochs} epochs, station {xyz}")
    with open(path, "rb") as f:
        current = f.read() == stream()
    if not current:
        print(f"{path} is not what make_rtcm.py writes")
    return 0 if ok and current else 1


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    sys.stdout.buffer.write(stream())

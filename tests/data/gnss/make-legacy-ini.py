#!/usr/bin/env python3
"""Writes the old program INI files with GNSS profile groups that the profile import tests read.

Run from this folder: python3 make-legacy-ini.py
"""
import configparser


def write(name, groups):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str  # keys keep their case
    for group, keys in groups.items():
        ini[group] = {key: str(value) for key, value in keys.items()}
    with open(name, "w", encoding="latin-1") as out:
        ini.write(out, space_around_delimiters=False)


# Two rovers and a group after a gap. The first has every limit but PDOP and the auto-recording
# distance and moves a caster and a network server; the second lacks the model, a real-time flag,
# the caster's position flag and the modem antenna, moves a caster and uses a remembered device.
ROVER_1 = {
    "GNSSProfile": "Rover one", "GNSSModel": -2146303999, "GNSSMode": 4, "GNSSPort": 1,
    "Port": 3, "Baud": 115200, "Parity": 0, "DataBits": 8, "StopBits": 1, "Flow": 0,
    "AntModel": 187, "AntModelOffset": 1, "AntHeight": 1.8, "AntUser0OffsetDesc": "Hook",
    "ReferenceDesc": "Any base", "ReferenceID": 7,
    "ReferenceLatitude": 47.5, "ReferenceLongitude": 8.25, "ReferenceHeight": 400.0,
    "CorrectionMode": 1024, "CorrectionPort": 2, "CorrectionBaud": 38400, "CorrectionMsg": 2,
    "MobileAntennaExt": "YES", "MobileATInit1": "AT&F", "InternetAPN": "apn.example",
    "InternetUsername": "", "GSMAPN": "gsm.example", "GSMUsername": "gsmuser", "GSMPassword": "gsmpass",
    "NTRIPIPAddress": "caster.example.org", "NTRIPPort": 2101, "NTRIPUsername": "surveyor",
    "NTRIPPassword": "secret", "NTRIPCasterMountpoint": "MOUNT1", "NTRIPCasterNMEA": "ON",
    "NetworkIPAddress": "10.0.0.5", "NetworkPort": 50000, "NetworkUsername": "net", "NetworkNMEA": "OKAY!",
    "RawLoggingActive": "TRUE", "AutoRecordMode": "NO", "Tolerance": 2,
    "Tolerance1Desc": "Float", "Tolerance1RealTime": "YES", "Tolerance1Observations": 10,
    "Tolerance1StdDevHorz": 0.05, "Tolerance1PPTime6SV": 0, "Tolerance3AutoStore": "TRUE",
    "LBandDatumRefYear": 2010, "LBandDatumTransX": 0.5, "Omnistar03": 12,
}
ROVER_2 = {
    "GNSSProfile": "Rover two", "GNSSMode": 4, "Port": -1, "Baud": 9600,
    "BluetoothUserName": "Rover", "BluetoothName": "stale", "BluetoothAddress": "0x0012F3A4B5C6",
    "BluetoothPIN": "0000",
    "NTRIPIPAddress": "caster2.example.org", "NTRIPPort": 2102, "NTRIPUsername": "other",
    "Tolerance2Desc": "Fixed", "Tolerance2PPTime6SV": 3,
}
LATE = {"GNSSProfile": "After the gap", "GNSSMode": 4}

write("two-rovers.ini", {
    "SETTINGS": {"ViewDebug": 0},
    "INSTRUMENT": {"Type": 4, "GNSSProfileRov": 2, "GNSSProfileRef": 0},
    "GNSS01": ROVER_1, "GNSS02": ROVER_2, "GNSS04": LATE,
})
# The same rovers with a saved-servers group of their own: no server is moved.
write("with-servers.ini", {
    "INSTRUMENT": {"Type": 4},
    "GNSS CORRECTION SERVERS": {"Count": 0},
    "GNSS01": ROVER_1, "GNSS02": ROVER_2,
})
# A reference station with a caster (moves nothing) and the old demo profile.
write("reference-and-demo.ini", {
    "INSTRUMENT": {"Type": 16, "GNSSProfileDem": 2, "GNSSProfileRef": 1},
    "GNSS01": {"GNSSProfile": "Base", "GNSSMode": 16, "GNSSModel": 0,
               "NTRIPIPAddress": "caster.example.org"},
    "GNSS02": {"GNSSProfile": "Demo", "GNSSMode": 32, "GNSSModel": 4194305},
})
# Profile groups without the instrument group: nothing is imported.
write("no-instrument.ini", {"GNSS01": LATE})

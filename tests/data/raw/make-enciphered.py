#!/usr/bin/python3
# Builds enciphered.rae, the enciphered raw file fixture, with an independent Blowfish
# (Debian python3-pycryptodome): per record a 2-byte little-endian length and the record's low
# bytes padded with '~' to a multiple of 8, in ECB blocks under the default key.
from Cryptodome.Cipher import Blowfish
import struct

records = ["DP,PN12345678", "DP,PN12345678901", "DP,PN\u0141"]
cipher = Blowfish.new(b"Varnolet", Blowfish.MODE_ECB)
out = b""
for text in records:
    data = bytes(ord(c) & 0xFF for c in text)
    data += b"~" * (-len(data) % 8)
    block = cipher.encrypt(data)
    out += struct.pack("<H", len(block)) + block
open("enciphered.rae", "wb").write(out)

/*
 * Turns plain structs of field values into the bytes of RTCM 3 messages. A test fills a Datum,
 * Grid or Projection, passes it to the matching body function and wraps the result with frame(),
 * which adds the header and the checksum. The body functions write through a BitWriter, so the
 * order of their calls is the layout of the message. The number in the struct picks the optional
 * fields and step sizes. Nothing checks ranges: a value too wide for its field loses its high
 * bits.
 */
#pragma once
// Builds RTCM 3 frames for tests from the field tables of RTCM 10403.x, independently of the
// decoder: a bit writer, a bitwise CRC-24Q on the public polynomial 0x1864CFB and writers for the
// transformation messages 1021 to 1027 taking raw field values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rtcmtest {

class BitWriter {
public:
    // Writes the low width bits, highest first, and starts a new zero byte whenever the last one
    // is full. Unwritten bits at the end therefore stay 0: put(5, 3) on an empty writer gives
    // 0xA0. Negative values come out in two's complement, so -1 in 3 bits is 111.
    void put(std::int64_t value, int width) {
        const auto u = static_cast<std::uint64_t>(value);
        for (int i = width - 1; i >= 0; --i) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            if ((u >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (bits_ % 8));
            ++bits_;
        }
    }
    // The length goes into 5 bits, which limits a string to 31 characters.
    void text(const std::string& s) {
        put(static_cast<std::int64_t>(s.size()), 5);
        for (unsigned char c : s)
            put(c, 8);
    }
    // Scaled value rounded to its step.
    void scaled(double value, double step, int width, double offset = 0) {
        // Rounding matters because the quotient can fall just below a whole number: 0.3 / 0.1
        // gives 2.9999999999999996, which truncation would turn into 2.
        put(std::llround((value - offset) / step), width);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bits_ = 0;
};

inline std::uint32_t crc24q(const std::vector<std::uint8_t>& data) {
    std::uint32_t crc = 0;
    for (std::uint8_t byte : data) {
        crc ^= static_cast<std::uint32_t>(byte) << 16;
        for (int i = 0; i < 8; ++i) {
            crc <<= 1;
            // Bit 24 is the one just shifted out of the 24-bit register. The polynomial has that
            // bit set too, so the XOR also clears it.
            if (crc & 0x1000000) crc ^= 0x1864CFB;
        }
    }
    return crc & 0xFFFFFF;
}

// The body length takes 10 bits, so a body may have up to 1023 bytes. A body of 300 bytes (0x12C)
// gives 0x01 and 0x2C in the two length bytes.
inline std::vector<std::uint8_t> frame(const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> f(3 + body.size());
    f[0] = 0xD3;
    f[1] = static_cast<std::uint8_t>((body.size() >> 8) & 0x03);
    f[2] = static_cast<std::uint8_t>(body.size() & 0xFF);
    std::copy(body.begin(), body.end(), f.begin() + 3);
    // The checksum covers the three header bytes and the body, so it is taken before its own bytes
    // are appended, highest byte first.
    const std::uint32_t crc = crc24q(f);
    f.push_back(static_cast<std::uint8_t>(crc >> 16));
    f.push_back(static_cast<std::uint8_t>(crc >> 8));
    f.push_back(static_cast<std::uint8_t>(crc));
    return f;
}

struct Datum {
    int number = 1021;
    std::string source = "WGS84", target = "LOCAL";
    int systemId = 1, utilized = 0, plate = 0, indicator = 0, heightIndicator = 0;
    double validityLat = 0, validityLon = 0, extentLat = 0, extentLon = 0; // arc-seconds
    double dX = 0, dY = 0, dZ = 0, r1 = 0, r2 = 0, r3 = 0, dS = 0, xP = 0, yP = 0, zP = 0;
    double sourceA = 6378137.0, sourceB = 6356752.314, targetA = 6378137.0, targetB = 6356752.314;
    int hQuality = 0, vQuality = 0;
};

inline std::vector<std::uint8_t> datumBody(const Datum& d) {
    BitWriter w;
    w.put(d.number, 12);
    w.text(d.source);
    w.text(d.target);
    w.put(d.systemId, 8);
    w.put(d.utilized, 10);
    w.put(d.plate, 5);
    w.put(d.indicator, 4);
    w.put(d.heightIndicator, 2);
    w.scaled(d.validityLat, 2, 19);
    w.scaled(d.validityLon, 2, 20);
    w.scaled(d.extentLat, 2, 14);
    w.scaled(d.extentLon, 2, 14);
    w.scaled(d.dX, 0.001, 23);
    w.scaled(d.dY, 0.001, 23);
    w.scaled(d.dZ, 0.001, 23);
    w.scaled(d.r1, 0.00002, 32);
    w.scaled(d.r2, 0.00002, 32);
    w.scaled(d.r3, 0.00002, 32);
    w.scaled(d.dS, 0.00001, 25);
    // The rotation point is the one difference between the two datum layouts; with another number
    // xP, yP and zP are ignored.
    if (d.number == 1022) {
        w.scaled(d.xP, 0.001, 35);
        w.scaled(d.yP, 0.001, 35);
        w.scaled(d.zP, 0.001, 35);
    }
    // The axes are sent as the excess over a fixed length. 6378137.0 becomes 8137.0 m, or 8137000
    // steps, which fits 24 bits; an axis below the offset would go negative.
    w.scaled(d.sourceA, 0.001, 24, 6370000);
    w.scaled(d.sourceB, 0.001, 25, 6350000);
    w.scaled(d.targetA, 0.001, 24, 6370000);
    w.scaled(d.targetB, 0.001, 25, 6350000);
    w.put(d.hQuality, 3);
    w.put(d.vQuality, 3);
    return w.bytes();
}

struct Grid {
    int number = 1023;
    int systemId = 1, horizontal = 1, vertical = 1;
    double originNorth = 0, originEast = 0, spacingNorth = 0, spacingEast = 0;
    double meanNorth = 0, meanEast = 0, meanHeight = 0;
    double north[16] = {}, east[16] = {}, height[16] = {};
    int hMethod = 0, vMethod = 0, hQuality = 0, vQuality = 0, last = 0;
};

inline std::vector<std::uint8_t> gridBody(const Grid& g) {
    // Any number other than 1023 takes the second layout, with its coarser origin steps and wider
    // origin and mean fields.
    const bool ellipsoidal = g.number == 1023;
    BitWriter w;
    w.put(g.number, 12);
    w.put(g.systemId, 8);
    w.put(g.horizontal, 1);
    w.put(g.vertical, 1);
    if (ellipsoidal) {
        w.scaled(g.originNorth, 0.5, 21);
        w.scaled(g.originEast, 0.5, 22);
        w.scaled(g.spacingNorth, 0.5, 12);
        w.scaled(g.spacingEast, 0.5, 12);
        w.scaled(g.meanNorth, 0.001, 8);
        w.scaled(g.meanEast, 0.001, 8);
    } else {
        w.scaled(g.originNorth, 10, 25);
        w.scaled(g.originEast, 10, 26);
        w.scaled(g.spacingNorth, 10, 12);
        w.scaled(g.spacingEast, 10, 12);
        w.scaled(g.meanNorth, 0.01, 10);
        w.scaled(g.meanEast, 0.01, 10);
    }
    w.scaled(g.meanHeight, 0.01, 15);
    // This step is for north and east; heights keep 0.001 in both layouts. Nine signed bits reach
    // 255 steps upwards, so the largest positive shift is 0.00765 or 0.255.
    const double step = ellipsoidal ? 0.00003 : 0.001;
    // The nodes are interleaved: north, east and height of one node come before those of the next.
    for (int i = 0; i < 16; ++i) {
        w.scaled(g.north[i], step, 9);
        w.scaled(g.east[i], step, 9);
        w.scaled(g.height[i], 0.001, 9);
    }
    w.put(g.hMethod, 2);
    w.put(g.vMethod, 2);
    w.put(g.hQuality, 3);
    w.put(g.vQuality, 3);
    w.put(g.last, 6);
    return w.bytes();
}

struct Projection {
    int number = 1025;
    int systemId = 1, type = 1, rectification = 0;
    double lat = 0, lon = 0, parallel1 = 0, parallel2 = 0, azimuth = 0, skew = 0;
    double scale = 1.0; // ratio
    double easting = 0, northing = 0;
};

inline std::vector<std::uint8_t> projectionBody(const Projection& p) {
    // At this step 34 signed bits reach about 94.5 and 35 bits about 189, enough for a latitude
    // and a longitude in degrees.
    constexpr double angle = 0.000000011;
    BitWriter w;
    w.put(p.number, 12);
    w.put(p.systemId, 8);
    w.put(p.type, 6);
    if (p.number == 1027) w.put(p.rectification, 1);
    w.scaled(p.lat, angle, 34);
    w.scaled(p.lon, angle, 35);
    if (p.number == 1026) {
        w.scaled(p.parallel1, angle, 34);
        w.scaled(p.parallel2, angle, 34);
    }
    if (p.number == 1027) {
        w.scaled(p.azimuth, angle, 35);
        w.scaled(p.skew, angle, 26);
    }
    // A ratio of 1.0 is 0.007 above the offset and is sent as 700000000. Message 1026 carries two
    // parallels in place of a scale.
    if (p.number != 1026) w.scaled(p.scale, 0.00000000001, 30, 0.993);
    w.scaled(p.easting, 0.001, 36);
    w.scaled(p.northing, 0.001, 35);
    return w.bytes();
}

} // namespace rtcmtest

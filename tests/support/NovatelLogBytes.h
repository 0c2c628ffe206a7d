#pragma once
// Byte fixtures of NovAtel-style binary logs as the OEM "Commands and Logs" reference lays them
// out: the 28-byte header (sync 0xAA 0x44 0x12, header length, message id, message length, GPS
// week, milliseconds of the week), the message and a CRC-32 (reflected polynomial 0xEDB88320,
// initial value 0) computed here bit by bit, apart from the code under test. Messages BESTPOS
// (42), BESTVEL (99), PSRDOP (174), REFSTATION (175), the source table (318) and the satellite,
// sensor-status and tilt messages (911, 10, 12) of the boards that add them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace NovatelLogBytes {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

template <class T> void put(Bytes& b, std::size_t at, T value) {
    if (b.size() < at + sizeof value) b.resize(at + sizeof value);
    std::memcpy(b.data() + at, &value, sizeof value);
}

inline Bytes frame(int id, const Bytes& message, int week = 2100, std::uint32_t ms = 345600000) {
    Bytes f(28 + message.size(), 0);
    f[0] = 0xAA;
    f[1] = 0x44;
    f[2] = 0x12;
    f[3] = 28;
    put(f, 4, std::uint16_t(id));
    put(f, 8, std::uint16_t(message.size()));
    put(f, 14, std::uint16_t(week));
    put(f, 16, ms);
    std::copy(message.begin(), message.end(), f.begin() + 28);
    put(f, f.size(), crc32(f.data(), f.size()));
    return f;
}

struct BestPos {
    std::uint32_t status = 0, type = 50;
    double latitude = 47.5, longitude = 8.25, height = 420.0;
    float sdLatitude = 0.01f, sdLongitude = 0.012f, sdHeight = 0.02f;
    float age = 1.0f;
    std::uint8_t used = 12;
};

inline Bytes bestPos(const BestPos& p) {
    Bytes m(72, 0);
    put(m, 0, p.status);
    put(m, 4, p.type);
    put(m, 8, p.latitude);
    put(m, 16, p.longitude);
    put(m, 24, p.height);
    put(m, 40, p.sdLatitude);
    put(m, 44, p.sdLongitude);
    put(m, 48, p.sdHeight);
    put(m, 56, p.age);
    m[64] = p.used + 2; // tracked
    m[65] = p.used;
    return m;
}

inline Bytes bestVel(double speed, double track) {
    Bytes m(44, 0);
    put(m, 16, speed);
    put(m, 24, track);
    return m;
}

inline Bytes psrDop(float pdop, float hdop) {
    Bytes m(16, 0);
    put(m, 4, pdop);
    put(m, 8, hdop);
    return m;
}

inline Bytes refStation(double x, double y, double z, std::uint32_t type, const char id[8]) {
    Bytes m(44, 0);
    put(m, 4, x);
    put(m, 12, y);
    put(m, 20, z);
    put(m, 32, type);
    std::memcpy(m.data() + 36, id, 8);
    return m;
}

struct Satellite {
    std::uint8_t prn;
    std::uint16_t azimuth;
    std::uint8_t elevation;
    std::uint8_t snr;
};

// Records of 8 bytes (flags 0), 12 (flags 2) or 16 (flags 6).
inline Bytes satellites(const std::vector<Satellite>& list, std::uint8_t power, std::uint8_t flags = 0) {
    const std::size_t size = 8 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 4 : 0);
    Bytes m(6 + list.size() * size, 0);
    m[0] = std::uint8_t(list.size());
    m[4] = power;
    m[5] = flags;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t at = 6 + i * size;
        m[at] = list[i].prn;
        put(m, at + 1, list[i].azimuth);
        m[at + 3] = list[i].elevation;
        m[at + 5] = list[i].snr;
    }
    return m;
}

inline Bytes sensorStatus(std::int8_t compass, std::int8_t level, int year1, int month1, int day1, int year2,
                          int month2, int day2, std::uint8_t calibrate = 0) {
    Bytes m(24, 0);
    m[0] = std::uint8_t(compass);
    m[1] = std::uint8_t(level);
    m[2] = calibrate;
    put(m, 12, std::uint16_t(year1));
    m[14] = std::uint8_t(month1);
    m[15] = std::uint8_t(day1);
    put(m, 8, std::uint16_t(year2));
    m[10] = std::uint8_t(month2);
    m[11] = std::uint8_t(day2);
    return m;
}

inline Bytes tilt(std::uint8_t valid, double heading, double tilt2, double tilt1, double field) {
    Bytes m(80, 0);
    m[0] = valid;
    put(m, 48, heading);
    put(m, 56, tilt2);
    put(m, 64, tilt1);
    put(m, 72, field);
    return m;
}

inline Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

inline std::string str(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace NovatelLogBytes

#pragma once
// SBF blocks as the receiver streams them, from the layouts of the maker's public reference
// guide: the header (sync "$@", CRC-16, ID, length) around bodies that the builders below fill at
// the guide's offsets (counted from the first sync byte). Do-not-use values as the guide gives.
#include "program/gnss/drivers/SbfBlock.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace SbfBytes {

constexpr float kNoFloat = -2e10f;

// A body of n bytes after the 8-byte header, written at block offsets.
class Body {
public:
    explicit Body(std::size_t blockLength) : bytes_(blockLength > 8 ? blockLength - 8 : 0, '\0') {}
    template <class T> Body& at(std::size_t offset, T value) {
        if (offset >= 8 && offset - 8 + sizeof value <= bytes_.size())
            std::memcpy(bytes_.data() + offset - 8, &value, sizeof value);
        return *this;
    }
    Body& text(std::size_t offset, const std::string& s) {
        for (std::size_t i = 0; i < s.size() && offset - 8 + i < bytes_.size(); ++i)
            bytes_[offset - 8 + i] = s[i];
        return *this;
    }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

inline std::string block(std::uint16_t id, const Body& body) {
    return SbfBlock::Build(id, body.str());
}

struct Pvt {
    std::uint8_t mode = 4;           // RTK fixed
    std::uint32_t towMs = 345600000; // ms
    std::uint16_t week = 2100;
    double latitude = 47.5, longitude = 8.25, height = 450.0; // degrees, metres
    float vn = 0.3f, ve = 0.4f, course = 53.0f;
    std::uint16_t age = 120; // 0.01 s
    std::uint16_t ppp = 0;
};

inline std::string pvtGeodetic(const Pvt& p = {}) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    return block(4007, Body(96)
                           .at(8, p.towMs)
                           .at(12, p.week)
                           .at(14, p.mode)
                           .at(16, p.latitude * rad)
                           .at(24, p.longitude * rad)
                           .at(32, p.height)
                           .at(44, p.vn)
                           .at(48, p.ve)
                           .at(56, p.course)
                           .at(78, p.age)
                           .at(86, p.ppp));
}

// Positions no receiver reports, each with what is wrong with it.
struct UnreportablePvt {
    const char* what;
    Pvt pvt;
};
inline std::vector<UnreportablePvt> unreportablePvts() {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<UnreportablePvt> cases(5);
    cases[0] = {"beyond a pole", {}};
    cases[0].pvt.latitude = 95;
    cases[1] = {"a longitude of many turns", {}};
    cases[1].pvt.longitude = 1e300;
    cases[2] = {"an infinite longitude", {}};
    cases[2].pvt.longitude = -inf;
    cases[3] = {"a latitude that is no number", {}};
    cases[3].pvt.latitude = std::numeric_limits<double>::quiet_NaN();
    cases[4] = {"an infinite height", {}};
    cases[4].pvt.height = inf;
    return cases;
}

inline std::string posCart(double dx, double dy, double dz, std::uint8_t used = 14) {
    Body b(100);
    b.at(40, dx).at(48, dy).at(56, dz);
    for (int k = 0; k < 6; ++k)
        b.at(64 + 4 * std::size_t(k), float(0.0001 * (k + 1)));
    return block(
        4044, b.at(88, std::uint16_t(180)).at(90, std::uint16_t(90)).at(92, std::uint16_t(150)).at(98, used));
}

inline std::string posCovGeodetic(float latitude, float longitude, float height) {
    return block(5906, Body(56).at(16, latitude).at(20, longitude).at(24, height));
}

struct Channel {
    std::uint8_t svid;
    std::uint16_t azimuth;   // degrees, bits 0-8
    std::int8_t elevation;   // degrees
    std::uint8_t antenna;    // 0 main
    std::uint16_t pvtStatus; // eight 2-bit fields, 2 used
};

// Satellite sub-blocks of 12 bytes, each with one channel-state sub-block of 8 bytes.
inline std::string channelStatus(const std::vector<Channel>& channels) {
    constexpr std::size_t kSat = 12, kState = 8;
    Body b(20 + channels.size() * (kSat + kState));
    b.at(14, std::uint8_t(channels.size())).at(15, std::uint8_t(kSat)).at(16, std::uint8_t(kState));
    std::size_t at = 20;
    for (const Channel& c : channels) {
        b.at(at, c.svid).at(at + 4, c.azimuth).at(at + 8, c.elevation).at(at + 9, std::uint8_t(1));
        b.at(at + kSat, c.antenna).at(at + kSat + 4, c.pvtStatus);
        at += kSat + kState;
    }
    return block(4013, b);
}

inline std::string endOfPvt() {
    return block(5921, Body(20));
}

inline std::string receiverStatus(std::uint32_t upTimeSeconds) {
    return block(4014, Body(32).at(16, upTimeSeconds));
}

inline std::string receiverSetup(const std::string& name, const std::string& firmware,
                                 const std::string& serial) {
    return block(5902, Body(260).text(176, name).text(196, firmware).text(156, serial));
}

inline std::string baseStation(std::uint16_t station, std::uint8_t source, double x, double y, double z) {
    return block(5949, Body(44).at(14, station).at(17, source).at(20, x).at(28, y).at(36, z));
}

struct Input {
    std::uint8_t type;
    std::uint32_t count;
};

inline std::string inputLink(const std::vector<Input>& inputs) {
    constexpr std::size_t kSize = 20;
    Body b(16 + inputs.size() * kSize);
    b.at(14, std::uint8_t(inputs.size())).at(15, std::uint8_t(kSize));
    for (std::size_t i = 0; i < inputs.size(); ++i)
        b.at(16 + i * kSize + 1, inputs[i].type).at(16 + i * kSize + 16, inputs[i].count);
    return block(4090, b);
}

inline std::string asciiIn(const std::string& text) {
    return block(4075, Body(80 + text.size() + 1).at(18, std::uint16_t(text.size())).text(80, text));
}

inline std::string lbandTracker(std::uint32_t frequency, std::uint16_t baud, float offset, std::uint16_t cn0,
                                std::uint8_t state, std::uint16_t lockSeconds) {
    return block(4201, Body(40)
                           .at(14, std::uint8_t(1))
                           .at(16, frequency)
                           .at(20, baud)
                           .at(24, offset)
                           .at(28, cn0)
                           .at(34, state)
                           .at(36, lockSeconds));
}

inline std::string lbandDecoder(std::uint8_t state, std::uint8_t access, std::int8_t year, std::int8_t month,
                                std::int8_t day, const std::string& id) {
    return block(4202,
                 Body(68).at(16, state).at(17, access).at(44, year).at(45, month).at(46, day).text(48, id));
}

// Modem state (4 connected, 254 error) and error code at the guide's offsets 36 and 37.
inline std::string cellularStatus(std::uint8_t state, std::uint8_t error) {
    return block(4055, Body(40).at(36, state).at(37, error));
}

struct Battery {
    std::uint8_t charge; // percent, 255 not available
    std::uint8_t status; // bit 0 present, bit 2 in use
};

// Sub-blocks of 4 bytes from offset 20.
inline std::string batteryStatus(const std::vector<Battery>& batteries) {
    constexpr std::size_t kSize = 4;
    Body b(20 + batteries.size() * kSize);
    b.at(14, std::uint8_t(batteries.size())).at(15, std::uint8_t(kSize));
    for (std::size_t i = 0; i < batteries.size(); ++i)
        b.at(20 + i * kSize, batteries[i].charge).at(20 + i * kSize + 1, batteries[i].status);
    return block(4083, b);
}

} // namespace SbfBytes

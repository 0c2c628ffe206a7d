#include "program/gnss/drivers/G2NovatelLog.h"

#include "program/gnss/framework/G2Codec.h"

#include <cstring>

namespace {

constexpr int kLittle = 0;
constexpr std::size_t kBestPositionLength = 66;
constexpr std::size_t kBestVelocityLength = 44;
constexpr std::size_t kDopLength = 12;
constexpr std::size_t kReferenceLength = 44;

} // namespace

G2NovatelLog::Scan G2NovatelLog::Inspect(const std::uint8_t* bytes, std::size_t available,
                                         std::size_t maxFrame, Header& header) {
    if (available == 0) return Scan::More;
    if (bytes[0] != kSync1) return Scan::NotSync;
    if (available < 2) return Scan::More;
    if (bytes[1] != kSync2) return Scan::NotSync;
    if (available < 3) return Scan::More;
    if (bytes[2] != kSync3) return Scan::BadThird;
    if (available < 4) return Scan::More;
    const std::size_t h = bytes[3];
    if (h < kMinHeader) return Scan::BadFrame;
    if (available < 10) return Scan::More;
    const std::size_t l = G2Codec::GetUInt16(bytes, available, 8, kLittle);
    if (h + l + kCrcBytes > maxFrame) return Scan::BadFrame;
    if (available < h + l + kCrcBytes) return Scan::More;
    const std::uint32_t crc = G2Codec::GetUInt32(bytes, available, h + l, kLittle);
    if (G2Codec::CalcCRC32(h + l, bytes) != crc) return Scan::BadFrame;
    header.id = G2Codec::GetUInt16(bytes, available, 4, kLittle);
    header.week = G2Codec::GetUInt16(bytes, available, 14, kLittle);
    header.seconds = G2Codec::GetUInt32(bytes, available, 16, kLittle) * 0.001;
    header.headerLength = h;
    header.messageLength = l;
    return Scan::Frame;
}

int G2NovatelLog::DecodeBestPosition(const std::uint8_t* m, std::size_t length, BestPosition& out) {
    if (length < kBestPositionLength) return 0;
    out.status = G2Codec::GetUInt32(m, length, 0, kLittle);
    out.type = G2Codec::GetUInt32(m, length, 4, kLittle);
    out.latitude = G2Codec::ReadDouble(m, length, 8, kLittle);
    out.longitude = G2Codec::ReadDouble(m, length, 16, kLittle);
    out.height = G2Codec::ReadDouble(m, length, 24, kLittle);
    out.sdLatitude = G2Codec::ReadFloat(m, length, 40, kLittle);
    out.sdLongitude = G2Codec::ReadFloat(m, length, 44, kLittle);
    out.sdHeight = G2Codec::ReadFloat(m, length, 48, kLittle);
    out.age = G2Codec::ReadFloat(m, length, 56, kLittle);
    out.used = m[65];
    return 1;
}

int G2NovatelLog::DecodeBestVelocity(const std::uint8_t* m, std::size_t length, double& speed,
                                     double& track) {
    if (length < kBestVelocityLength) return 0;
    speed = G2Codec::ReadDouble(m, length, 16, kLittle);
    track = G2Codec::ReadDouble(m, length, 24, kLittle);
    return 1;
}

int G2NovatelLog::DecodePseudorangeDop(const std::uint8_t* m, std::size_t length, double& pdop,
                                       double& hdop) {
    if (length < kDopLength) return 0;
    pdop = G2Codec::ReadFloat(m, length, 4, kLittle);
    hdop = G2Codec::ReadFloat(m, length, 8, kLittle);
    return 1;
}

int G2NovatelLog::DecodeReferenceStation(const std::uint8_t* m, std::size_t length, ReferenceStation& out) {
    if (length < kReferenceLength) return 0;
    out.x = G2Codec::ReadDouble(m, length, 4, kLittle);
    out.y = G2Codec::ReadDouble(m, length, 12, kLittle);
    out.z = G2Codec::ReadDouble(m, length, 20, kLittle);
    out.type = G2Codec::GetUInt32(m, length, 32, kLittle);
    std::memcpy(out.id, m + 36, 8);
    out.id[8] = 0;
    return 1;
}

int G2NovatelLog::DecodeSatelliteHeader(const std::uint8_t* m, std::size_t length, int& count, int& power,
                                        int& flags) {
    if (length < kSatelliteRecordsAt) return 0;
    const int n = m[0];
    const int f = m[5];
    if (kSatelliteRecordsAt + std::size_t(n) * SatelliteRecordSize(f) > length) return 0;
    count = n;
    power = m[4];
    flags = f;
    return 1;
}

G2NovatelLog::SatelliteRecord G2NovatelLog::DecodeSatellite(const std::uint8_t* m, std::size_t length,
                                                            int flags, int i) {
    const std::size_t at = kSatelliteRecordsAt + std::size_t(i) * SatelliteRecordSize(flags);
    SatelliteRecord r;
    r.prn = G2Codec::GetByte(m, length, at);
    r.azimuth = G2Codec::GetUInt16(m, length, at + 1, kLittle);
    r.elevation = G2Codec::GetByte(m, length, at + 3);
    r.snr = G2Codec::GetByte(m, length, at + 5);
    return r;
}

/*
 * Recognises binary log frames in a byte buffer and turns their messages into plain values or into
 * the driver's snapshot. Inspect comes first: it checks sync, lengths and CRC and fills the
 * header, whose lengths tell the caller where the message lies. The Decode methods return raw
 * fields, while the Apply methods check a message and write it into the snapshot records. Nothing
 * is kept between calls, so week, seconds and antenna height come in as arguments.
 */
#include "program/gnss/drivers/G2NovatelLog.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2Data.h"
#include "program/gnssdata/G2FixServices.h"
#include "shared-library/computation/IntegerOf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The byte-order argument of the G2Codec readers.
constexpr int kLittle = 0;
// Shortest message each decoder accepts. The last byte read from a best position is at offset 65,
// hence 66.
constexpr std::size_t kBestPositionLength = 66;
constexpr std::size_t kBestVelocityLength = 44;
constexpr std::size_t kDopLength = 12;
constexpr std::size_t kReferenceLength = 44;
constexpr std::size_t kBaselineLength = 44;
// A visibility message is 16 bytes plus 40 for each satellite, so two satellites take 96 bytes.
constexpr std::size_t kVisibilityEntries = 16, kVisibilityEntry = 40;
constexpr std::size_t kUsedEntries = 4, kUsedEntry = 16;
constexpr std::size_t kStationInfoLength = 79;
constexpr std::size_t kSatelliteFieldsLength = 6;

// load copies bytes without swapping them, so a big-endian build has to stop here.
static_assert(std::endian::native == std::endian::little, "the logs are little-endian");

// A little-endian value at an offset the caller has checked lies inside the bytes.
template <class T> T load(const std::uint8_t* m, std::size_t at) {
    T value;
    // Copied instead of cast, because a field can start at an address not aligned for T.
    std::memcpy(&value, m + at, sizeof(T));
    return value;
}

// A value that is not finite reads as 0, as the codec's readers give it.
template <class T> double finiteOrZero(T value) {
    return std::isfinite(value) ? double(value) : 0.0;
}

// Reads that must all lie inside the message and be finite, as the codec's little-endian readers
// read them; inline here, since a log is read field by field on every epoch.
class Fields {
public:
    Fields(const std::uint8_t* m, std::size_t length) : m_(m), length_(length) {}
    double Double(std::size_t at) { return finite(read<double>(at)); }
    double Float(std::size_t at) { return finite(read<float>(at)); }
    std::uint32_t U32(std::size_t at) { return read<std::uint32_t>(at); }
    bool Good() const { return ok_; }

private:
    template <class T> T read(std::size_t at) {
        // The order matters: at <= length_ is tested first, so that length_ - at can't wrap
        // around. With 44 bytes, a double at 40 fails because 8 is more than the 4 left.
        const bool inside = m_ && at <= length_ && sizeof(T) <= length_ - at;
        // Once false, ok_ stays false, so one Good() after a run of reads answers for them all.
        ok_ = ok_ && inside;
        return inside ? load<T>(m_, at) : T{};
    }
    // A value that is not finite reads as 0 and marks the fields bad.
    template <class T> double finite(T value) {
        const bool ok = std::isfinite(value);
        ok_ = ok_ && ok;
        return ok ? double(value) : 0.0;
    }

    const std::uint8_t* m_;
    std::size_t length_;
    bool ok_ = true;
};

// A text of up to size characters at an offset, ending at a zero byte.
CString blockText(const std::uint8_t* m, std::size_t at, std::size_t size) {
    // Reads up to m[at + size - 1] without a check, so the caller must have tested the length. A
    // text that fills its field needs no zero byte.
    std::string text;
    for (std::size_t i = 0; i < size && m[at + i] != 0; ++i)
        text += char(m[at + i]);
    return CString(text.c_str());
}

} // namespace

// Tests each sync byte as soon as it is there, so wrong bytes are rejected without waiting for a
// whole frame. The header is written only for Frame; the other results leave it as it was.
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
    // The message length sits in bytes 8 and 9, so ten bytes are needed before it can be read.
    if (available < 10) return Scan::More;
    const std::size_t l = load<std::uint16_t>(bytes, 8);
    // Tested before waiting for the rest: a garbled length could otherwise hold the scan at More
    // for bytes that never come. With H = 28 and L = 72 the frame takes 104 bytes.
    if (h + l + kCrcBytes > maxFrame) return Scan::BadFrame;
    if (available < h + l + kCrcBytes) return Scan::More;
    // From here every read lies inside the frame: the header holds at least kMinHeader bytes.
    if (G2Codec::CalcCRC32(h + l, bytes) != load<std::uint32_t>(bytes, h + l)) return Scan::BadFrame;
    header.id = load<std::uint16_t>(bytes, 4);
    header.week = load<std::uint16_t>(bytes, 14);
    // Milliseconds to seconds: 345600500 becomes 345600.5.
    header.seconds = load<std::uint32_t>(bytes, 16) * 0.001;
    header.headerLength = h;
    header.messageLength = l;
    return Scan::Frame;
}

// A speed or track that is not finite becomes 0 and the message still counts, whereas the Apply
// methods refuse such a message.
int G2NovatelLog::DecodeBestVelocity(const std::uint8_t* m, std::size_t length, double& speed,
                                     double& track) {
    if (length < kBestVelocityLength) return 0;
    speed = finiteOrZero(load<double>(m, 16));
    track = finiteOrZero(load<double>(m, 24));
    return 1;
}

int G2NovatelLog::DecodePseudorangeDop(const std::uint8_t* m, std::size_t length, double& pdop,
                                       double& hdop) {
    if (length < kDopLength) return 0;
    pdop = finiteOrZero(load<float>(m, 4));
    hdop = finiteOrZero(load<float>(m, 8));
    return 1;
}

int G2NovatelLog::DecodeReferenceStation(const std::uint8_t* m, std::size_t length, ReferenceStation& out) {
    if (length < kReferenceLength) return 0;
    out.x = G2Codec::ReadDouble(m, length, 4, kLittle);
    out.y = G2Codec::ReadDouble(m, length, 12, kLittle);
    out.z = G2Codec::ReadDouble(m, length, 20, kLittle);
    out.type = G2Codec::GetUInt32(m, length, 32, kLittle);
    // The id fills bytes 36 to 43 and need not end in a zero, so the ninth character closes it.
    std::memcpy(out.id, m + 36, 8);
    out.id[8] = 0;
    return 1;
}

int G2NovatelLog::DecodeSatelliteHeader(const std::uint8_t* m, std::size_t length, int& count, int& power,
                                        int& flags) {
    if (length < kSatelliteRecordsAt) return 0;
    const int n = m[0];
    const int f = m[5];
    // The flags set the record size, so they are read before this test. Ten records with flags 6
    // take 16 bytes each and need 6 + 160 = 166 bytes.
    if (kSatelliteRecordsAt + std::size_t(n) * SatelliteRecordSize(f) > length) return 0;
    count = n;
    power = m[4];
    flags = f;
    return 1;
}

// Takes the flags from DecodeSatelliteHeader, since they set the distance between records: with
// flags 2 it is 12 bytes, and record 3 starts at 6 + 36 = 42. A record that would run past the
// message comes back as zeros.
G2NovatelLog::SatelliteRecord G2NovatelLog::DecodeSatellite(const std::uint8_t* m, std::size_t length,
                                                            int flags, int i) {
    const std::size_t at = kSatelliteRecordsAt + std::size_t(i) * SatelliteRecordSize(flags);
    SatelliteRecord r;
    if (at + kSatelliteFieldsLength > length) return r; // the header's count keeps records inside
    r.prn = m[at];
    r.azimuth = load<std::uint16_t>(m, at + 1);
    r.elevation = m[at + 3];
    r.snr = m[at + 5];
    return r;
}

// A type not listed keeps current, so the snapshot holds on to its last solution type.
int G2NovatelLog::SolutionOfType(std::uint32_t type, int current) {
    switch (type) {
    case 1:
    case 16:
        return G2Solution::kAutonomous;
    case 17:
        return G2Solution::kCodeDifferential;
    case 18:
        return G2Solution::kSbas;
    case 20:
        return 512;
    case 32:
    case 33:
    case 34:
        return G2Solution::kFloat;
    case 48:
    case 49:
    case 50:
        return G2Solution::kFixed;
    case 64:
    case 65:
        return 1024;
    default:
        return current;
    }
}

int G2NovatelLog::ConstellationOfSystem(std::uint32_t system) {
    switch (system) {
    case 0:
        return G2Constellation::kGps;
    case 1:
        return G2Constellation::kGlonass;
    case 2:
        return G2Constellation::kSbas;
    case 5:
        return G2Constellation::kGalileo;
    case 6:
        return G2Constellation::kBeiDou;
    case 7:
        return G2Constellation::kQzss;
    default:
        return G2Constellation::kUnknown;
    }
}

int G2NovatelLog::ApplyBestPosition(const std::uint8_t* m, std::size_t length, int week, double seconds,
                                    double antennaHeight, G2Data& data, std::uint32_t alsoSolved) {
    // Also covers m[65], which is read below without going through Fields.
    if (length < kBestPositionLength) return 0;
    // Each field read once, checked as it is decoded.
    Fields f(m, length);
    BestPosition log;
    log.status = f.U32(0);
    log.type = f.U32(4);
    log.latitude = f.Double(8);
    log.longitude = f.Double(16);
    log.height = f.Double(24);
    log.sdLatitude = f.Float(40);
    log.sdLongitude = f.Float(44);
    log.sdHeight = f.Float(48);
    log.age = f.Float(56);
    log.used = m[65];
    if (!f.Good()) return 0;
    // The last refusal; the snapshot is first written after it. Longitudes counted to 180 either
    // way or from 0 to 360 both pass.
    if (std::fabs(log.latitude) > 90 || std::fabs(log.longitude) > 360) return 0;
    G2DataPosition& position = data.position;
    // The fraction of the second is dropped: 345600.5 is stored as 345600.
    position.SetDateTime(G2Codec::GPSTimeToDateTime(week, std::uint32_t(seconds)),
                         G2DataPosition::kSystemGps);
    // With alsoSolved left at 0 the third test repeats the first and admits no further status.
    const bool solved = log.status == 0 || log.status == 13 || log.status == alsoSolved;
    position.solutionType = solved ? SolutionOfType(log.type, position.solutionType) : G2Solution::kNone;
    position.geodetic.latitude = log.latitude;
    position.geodetic.longitude = log.longitude;
    // From the phase centre down to the point: 105.0 less an antenna height of 2.0 gives 103.0.
    position.geodetic.height = log.height - antennaHeight;
    position.antennaHeight = antennaHeight;
    position.antennaHeightKind = 1;
    position.geodetic.sdNorth = log.sdLatitude;
    position.geodetic.sdEast = log.sdLongitude;
    position.geodetic.sdVertical = log.sdHeight;
    // An age of 0 is stored as -1, so it can be told from a measured age.
    data.correction.age = log.age == 0 ? -1.0 : log.age;
    data.satellites.satellitesUsed = log.used;
    // Comes after the type was set and overrides it: with 3 satellites even a fixed type ends as
    // kNone, though the coordinates stay stored.
    if (log.used < 4) position.solutionType = G2Solution::kNone;
    return 1;
}

int G2NovatelLog::ApplyDop(const std::uint8_t* m, std::size_t length, double noDop,
                           G2DataSatelliteList& list) {
    Fields f(m, length);
    const double pdop = f.Float(4), hdop = f.Float(8);
    if (!f.Good()) return 0;
    // An exact comparison with a float widened to double, so noDop must be a number a float holds
    // exactly. 9999.0 can match, 99.9 can't.
    if (pdop == noDop) {
        list.pdop = list.hdop = list.vdop = 0;
        return 1;
    }
    // The vertical part is what remains of the PDOP: 2.0 and 1.2 give the root of 4.0 - 1.44,
    // which is 1.6.
    list.pdop = pdop;
    list.hdop = hdop;
    // An HDOP above the PDOP (a receiver's rounding) gives 0, not a NaN.
    list.vdop = std::sqrt(std::max(0.0, pdop * pdop - hdop * hdop));
    return 1;
}

int G2NovatelLog::ApplyBaseline(const std::uint8_t* m, std::size_t length, G2Data& data) {
    if (length < kBaselineLength) return 0;
    Fields f(m, length);
    const double b[3] = {f.Double(8), f.Double(16), f.Double(24)};
    const double sd[3] = {f.Float(32), f.Float(36), f.Float(40)};
    if (!f.Good()) return 0;
    G2DataPosition& position = data.position;
    std::copy(b, b + 3, position.baseline);
    // Clears the whole matrix first, so no off-diagonal value of an earlier message remains.
    std::fill(position.baselineCovariance, position.baselineCovariance + 9, 0.0);
    // Steps along the diagonal of the 3 x 3 matrix, indexes 0, 4 and 8, squaring each deviation:
    // 0.02 m becomes 0.0004.
    for (int i = 0; i < 3; ++i)
        position.baselineCovariance[i * 4] = sd[i] * sd[i];
    data.correction.SetBaseline(b[0], b[1], b[2]);
    return 1;
}

int G2NovatelLog::ApplyVisibility(const std::uint8_t* m, std::size_t length, G2DataSatelliteList& list) {
    Fields f(m, length);
    const std::uint32_t system = f.U32(0);
    const std::uint32_t count = f.U32(12);
    // Good() proves at least 16 bytes, so the subtraction can't wrap, and dividing avoids an
    // overflow of count times 40. A length of 96 admits two entries.
    if (!f.Good() || count > (length - kVisibilityEntries) / kVisibilityEntry) return 0;
    const int constellation = ConstellationOfSystem(system);
    // Marked before the loop and removed after it, so satellites of this system that the message
    // no longer reports drop out while other systems stay.
    list.MarkStale(constellation);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kVisibilityEntries + i * kVisibilityEntry;
        G2DataSatellite s;
        s.constellation = constellation;
        // For GLONASS only the low two bytes of the four-byte field are the number.
        s.prn = constellation == G2Constellation::kGlonass ? G2Codec::GetUInt16(m, length, at, kLittle)
                                                           : int(G2Codec::GetUInt32(m, length, at, kLittle));
        const double elevation = f.Double(at + 8), azimuth = f.Double(at + 16);
        if (!f.Good()) break;
        // Angles no int holds belong to no satellite in view.
        const std::optional<int> wholeElevation = IntegerOf<int>(elevation),
                                 wholeAzimuth = IntegerOf<int>(azimuth);
        // A skipped satellite isn't added again, so one below the horizon goes with the stale
        // ones.
        if (elevation < 0 || !wholeElevation || !wholeAzimuth) continue;
        s.elevation = *wholeElevation;
        s.azimuth = *wholeAzimuth;
        list.AddSatellite(s, 1);
    }
    list.RemoveStale();
    return 1;
}

int G2NovatelLog::ApplySatellitesUsed(const std::uint8_t* m, std::size_t length, G2DataSatelliteList& list) {
    Fields f(m, length);
    const std::uint32_t count = f.U32(0);
    // As in ApplyVisibility, Good() first proves the four count bytes are there before they are
    // subtracted.
    if (!f.Good() || count > (length - kUsedEntries) / kUsedEntry) return 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kUsedEntries + i * kUsedEntry;
        const int constellation = ConstellationOfSystem(G2Codec::GetUInt32(m, length, at, kLittle));
        const int prn = constellation == G2Constellation::kGlonass
                            ? G2Codec::GetUInt16(m, length, at + 4, kLittle)
                            : int(G2Codec::GetUInt32(m, length, at + 4, kLittle));
        const std::uint32_t status = G2Codec::GetUInt32(m, length, at + 8, kLittle);
        // Status 0 alone means used. Satellites the message doesn't name are not touched here.
        list.SetUsed(prn, status == 0 ? 1 : 0, constellation);
    }
    return 1;
}

int G2NovatelLog::ApplyStationInfo(const std::uint8_t* m, std::size_t length, G2DataCorrection& correction) {
    if (length < kStationInfoLength) return 0;
    Fields f(m, length);
    const double latitude = f.Double(0), longitude = f.Double(8), height = f.Double(16);
    const std::uint32_t type = f.U32(36);
    if (!f.Good()) return 0;
    correction.referencePosition.latitude = latitude;
    correction.referencePosition.longitude = longitude;
    correction.referencePosition.height = height;
    // The id takes bytes 40 to 44 and the antenna name 47 to 78, which is why the message must
    // have 79 bytes.
    correction.stationId = blockText(m, 40, 5);
    correction.referenceAntenna = blockText(m, 47, 32);
    static constexpr const wchar_t* kFormats[] = {L"None", L"RTCM", L"RTCA", L"CMR", L"RTCMv3"};
    // A type of 5 or more keeps the format already stored, unlike ApplyReferenceStation, which
    // writes "Unknown".
    if (type < std::size(kFormats)) correction.format = kFormats[type];
    return 1;
}

int G2NovatelLog::ApplyReferenceStation(const std::uint8_t* m, std::size_t length,
                                        G2DataCorrection& correction) {
    ReferenceStation log;
    Fields f(m, length);
    // Read for the check alone: DecodeReferenceStation doesn't report a coordinate that is not
    // finite, so f does.
    f.Double(4), f.Double(12), f.Double(20);
    if (!f.Good() || DecodeReferenceStation(m, length, log) != 1) return 0;
    if (log.type == 0) {
        correction.Clear();
        return 1;
    }
    // Without an engine the stored reference position stays as it is, but the id and format are
    // still updated.
    if (CGPSPosition* engine = G2FixServices::Current().GetEngine()) {
        G2DataPosGeod& r = correction.referencePosition;
        engine->XyzToGeodetic(log.x, log.y, log.z, &r.latitude, &r.longitude, &r.height);
    }
    correction.stationId = CString(log.id);
    static constexpr const wchar_t* kFormats[] = {L"", L"RTCM2", L"RTCA", L"CMR", L"RTCM3"};
    correction.format = log.type < std::size(kFormats) ? kFormats[log.type] : L"Unknown";
    return 1;
}

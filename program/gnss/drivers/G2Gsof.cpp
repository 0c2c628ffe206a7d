// GSOF records into the snapshot, bounds-checked field by field.
#include "program/gnss/drivers/G2Gsof.h"

#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2Data.h"
#include "shared-library/computation/AngleConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kBig = 1;

// One record's bytes from its type byte; reads outside give 0 and mark the record bad.
class Record {
public:
    // Offsets passed to the readers count from the type byte: 0 is the type, 1 the length, so the
    // record's data starts at 2.
    Record(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    double Double(std::size_t at) { return finite(G2Codec::ReadDouble(bytes_, size_, at, kBig, &read_)); }
    double Float(std::size_t at) { return finite(G2Codec::ReadFloat(bytes_, size_, at, kBig, &read_)); }
    std::uint32_t U32(std::size_t at) { return held(G2Codec::ReadUInt32(bytes_, size_, at, kBig, &read_)); }
    std::uint16_t U16(std::size_t at) { return held(G2Codec::ReadUInt16(bytes_, size_, at, kBig, &read_)); }
    std::int16_t I16(std::size_t at) { return held(G2Codec::ReadInt16(bytes_, size_, at, kBig, &read_)); }
    int Byte(std::size_t at) { return held(G2Codec::ReadUInt8(bytes_, size_, at, &read_)); }
    bool Good() const { return ok_; }
    // A latitude and longitude in degrees that no receiver reports make the record bad.
    void Geodetic(double latitude, double longitude) {
        ok_ = ok_ && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 360;
    }
    std::size_t Size() const { return size_; }

private:
    // Each read says through read_ whether it lay inside; one miss marks the record bad.
    template <class T> T held(T value) {
        // The read is the argument, so it has finished and set read_ before this body runs. Once
        // false, ok_ stays false, which lets a handler read several fields and test Good() once.
        ok_ = ok_ && read_;
        return value;
    }
    double finite(double value) {
        ok_ = ok_ && read_ && std::isfinite(value);
        return value;
    }
    const std::uint8_t* bytes_;
    std::size_t size_;
    bool ok_ = true;
    bool read_ = false;
};

// All fields are read before the first write, so a short record leaves the snapshot as it was. The
// solution type stored here also decides whether dop() takes a later record 9.
void positionTime(Record& r, G2Data& data) {
    const std::uint32_t ms = r.U32(2);
    const int week = r.I16(6);
    const int used = std::int8_t(r.Byte(8));
    const int flags = r.Byte(9);
    const int fixKind = r.Byte(10);
    if (!r.Good()) return;
    G2DataPosition& position = data.position;
    // Integer division drops the part of a second: 345600250 ms gives second 345600 of the week.
    position.SetDateTime(G2Codec::GPSTimeToDateTime(week, ms / 1000), G2DataPosition::kSystemGps);
    data.satellites.satellitesUsed = used;
    position.solutionType = G2Gsof::SolutionOfFlags(flags, fixKind);
    if (position.solutionType == G2Solution::kNone) data.ResetFix();
}

// True means a position was stored, and Decode then calls onPosition. A bad record returns false
// and so triggers no callback.
bool latLonHeight(Record& r, G2Data& data, double antenna) {
    const double latitude = r.Double(2) * angles::kDegreesPerRadian;
    const double longitude = r.Double(10) * angles::kDegreesPerRadian;
    const double height = r.Double(18);
    r.Geodetic(latitude, longitude);
    if (!r.Good()) return false;
    G2DataPosition& position = data.position;
    position.geodetic.latitude = latitude;
    position.geodetic.longitude = longitude;
    // The received height is that of the phase centre: 102.0 m with an antenna height of 1.8 m is
    // stored as 100.2 m.
    position.geodetic.height = height - antenna;
    position.antennaHeight = antenna;
    position.antennaHeightKind = 1;
    position.tilt.compensationApplied = 0;
    return true;
}

void vectorToBase(Record& r, G2Data& data) {
    const double dx = r.Double(2), dy = r.Double(10), dz = r.Double(18);
    if (!r.Good()) return;
    double* b = data.position.baseline;
    b[0] = dx;
    b[1] = dy;
    b[2] = dz;
    data.correction.SetBaseline(dx, dy, dz);
}

void velocity(Record& r, G2Data& data) {
    const double speed = r.Float(3);
    const double course = r.Float(7) * angles::kDegreesPerRadian;
    if (!r.Good()) return;
    data.position.speed = speed;
    data.position.course = course;
}

void dop(Record& r, G2Data& data) {
    // Without a solution the DOP values are left as they are. Nothing has been read at this point,
    // so the record is not counted as dropped.
    if (data.position.solutionType == G2Solution::kNone) return;
    const double pdop = r.Float(2), hdop = r.Float(6), vdop = r.Float(10);
    if (!r.Good()) return;
    data.satellites.pdop = pdop;
    data.satellites.hdop = hdop;
    data.satellites.vdop = vdop;
}

void covariance(Record& r, G2Data& data) {
    const double xx = r.Float(6), xy = r.Float(10), xz = r.Float(14);
    const double yy = r.Float(18), yz = r.Float(22), zz = r.Float(26);
    if (!r.Good()) return;
    // The record carries the six distinct terms of a symmetric matrix. They are mirrored into
    // nine, row by row, so xy lands at indices 1 and 3.
    const double c[9] = {xx, xy, xz, xy, yy, yz, xz, yz, zz};
    std::copy(c, c + 9, data.position.baselineCovariance);
}

void sigmas(Record& r, G2Data& data) {
    // East comes before north in the record, and the float at 14, between north and up, is not
    // read.
    const double east = r.Float(6), north = r.Float(10), up = r.Float(18);
    if (!r.Good()) return;
    G2DataPosGeod& g = data.position.geodetic;
    g.sdNorth = north;
    g.sdEast = east;
    g.sdVertical = up;
}

// Entries of 10 bytes from `at`; those past the record are not read.
void satellites(Record& r, G2Data& data, std::size_t countAt, std::size_t at, bool removeFirst,
                const std::uint8_t* bytes) {
    const int count = r.Byte(countAt);
    if (!r.Good()) return;
    G2DataSatelliteList& list = data.satellites;
    if (removeFirst) list.RemoveSatellites(G2Constellation::kAll);
    for (int i = 0; i < count; ++i, at += G2Gsof::kSatelliteEntry) {
        // The entry bytes below are read directly, not through Record, so this test is their
        // bound. With count 3, first entry at 3 and n = 21, the size is 23: entries at 3 and 13
        // fit, the one at 23 ends the loop, and the two already added stay.
        if (at + G2Gsof::kSatelliteEntry > r.Size()) return;
        const std::uint8_t* e = bytes + at;
        G2DataSatellite s;
        s.prn = e[0];
        s.constellation = G2Gsof::ConstellationOfSystem(e[1]);
        s.used = (e[2] & 0x40) ? 1 : 0;
        s.elevation = std::int8_t(e[4]);
        s.azimuth = std::int16_t((e[5] << 8) | e[6]);
        s.snr[0] = e[7] * 0.25;
        list.AddSatellite(s, 0);
    }
}

void receivedBase(Record& r, G2Data& data) {
    const int flags = r.Byte(2);
    if (!r.Good()) return;
    G2DataCorrection& correction = data.correction;
    // With bit 3 clear the stored correction data is cleared and the record still counts as good,
    // even if it ends right after the flags byte.
    if (!(flags & 8)) {
        correction.Clear();
        return;
    }
    const int id = r.U16(11);
    const double latitude = r.Double(13) * angles::kDegreesPerRadian;
    const double longitude = r.Double(21) * angles::kDegreesPerRadian;
    const double height = r.Double(29);
    r.Geodetic(latitude, longitude);
    if (!r.Good()) return;
    correction.stationId.Format(L"%d", id);
    correction.referencePosition.latitude = latitude;
    correction.referencePosition.longitude = longitude;
    correction.referencePosition.height = height;
}

} // namespace

int G2Gsof::ConstellationOfSystem(int system) {
    switch (system) {
    case 0:
        return G2Constellation::kGps;
    case 1:
        return G2Constellation::kSbas;
    case 2:
        return G2Constellation::kGlonass;
    case 3:
        return G2Constellation::kGalileo;
    case 5:
        return G2Constellation::kBeiDou;
    default:
        return G2Constellation::kUnknown;
    }
}

// Bit 0 of flags decides first; the low three bits of fixKind then choose the type. Flags 1 with
// fixKind 11 gives 11 & 7 = 3, a float solution. The values without a case, 0, 2, 5 and 6, count
// as autonomous.
int G2Gsof::SolutionOfFlags(int flags, int fixKind) {
    if (!(flags & 1)) return G2Solution::kNone;
    switch (fixKind & 7) {
    case 1:
        return G2Solution::kCodeDifferential;
    case 3:
        return G2Solution::kFloat;
    case 7:
        return G2Solution::kFixed;
    case 4:
        return G2Solution::kSbas;
    default:
        return G2Solution::kAutonomous;
    }
}

unsigned G2Gsof::Decode(const std::uint8_t* records, std::size_t length, G2Data& data, double antennaHeight,
                        const std::function<void()>& onPosition) {
    unsigned dropped = 0;
    for (std::size_t at = 0; at + 2 <= length;) {
        const int type = records[at];
        const std::size_t n = records[at + 1];
        // With an unusable length the start of the next record is unknown, so the rest of the
        // message is abandoned and counted as one drop.
        if (at + 2 + n > length) return dropped + 1; // the declared length runs past the data
        Record r(records + at, n + 2);
        switch (type) {
        case 1:
            positionTime(r, data);
            break;
        case 2:
            // The callback runs at once, so records later in the message are not yet in the
            // snapshot when it looks. onPosition is tested first because calling an empty
            // std::function throws.
            if (latLonHeight(r, data, antennaHeight) && onPosition) onPosition();
            break;
        case 6:
            vectorToBase(r, data);
            break;
        case 8:
            velocity(r, data);
            break;
        case 9:
            dop(r, data);
            break;
        case 11:
            covariance(r, data);
            break;
        case 12:
            sigmas(r, data);
            break;
        case 34:
            satellites(r, data, 2, 3, true, records + at);
            break;
        case 48:
            // The high four bits of the second data byte hold the page number: 0x12 clears the
            // list before adding, 0x22 appends to it. The test n >= 2 keeps the read of at + 3
            // inside the record.
            satellites(r, data, 4, 5, n >= 2 && (records[at + 3] >> 4) == 1, records + at);
            break;
        case 35:
            receivedBase(r, data);
            break;
        default:
            break;
        }
        if (!r.Good()) ++dropped;
        // n leaves out the type and length bytes. Adding them moves at forward by at least 2, so
        // the loop ends even when n is 0.
        at += n + 2;
    }
    return dropped;
}

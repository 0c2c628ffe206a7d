/*
 * Decodes SBF blocks from fixed byte offsets into the G2 data records. Take picks the reader by
 * block number and passes on the caller's Reading where the generations differ. The readers that
 * can answer 0 do so before writing anything, so a dropped block leaves the records as they were.
 * The two L-band readers share the service status: the decoder overwrites it, while the tracker
 * fills it just when it is empty.
 */
#include "program/gnss/drivers/AltusSbfBlocks.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/drivers/SbfBlock.h"
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/G2FixServices.h"
#include "shared-library/computation/AngleConstants.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

// The L-band status while no decoder block has come.
constexpr unsigned kTextLBandTracking = 26745;

const wchar_t* formatName(int kind) {
    switch (kind) {
    case 0:
    case 2:
        return L"RTCM2";
    case 4:
        return L"CMR";
    case 8:
        return L"RTCM3";
    case 9:
        return L"RTCMV";
    case 10:
        return L"CMR+";
    default:
        return L"Unknown";
    }
}

} // namespace

// Both ends of a range count and the first match wins. A range of 38 to 61 with offset 37 would
// turn id 40 into number 3.
void AltusSbfBlocks::Satellite(int id, std::span<const SatelliteRange> ranges, int& number,
                               int& constellation) {
    for (const SatelliteRange& r : ranges) {
        if (id < r.first || id > r.last) continue;
        number = id - r.offset;
        constellation = r.constellation;
        return;
    }
    number = 0;
    constellation = G2Constellation::kUnknown;
}

int AltusSbfBlocks::SatVisibility(const SbfBlock& b, G2DataSatelliteList& list) {
    // The block states its own sub-block size and the loop steps by it, so longer sub-blocks still
    // line up. At least 6 bytes are needed because the elevation is read from bytes 4 and 5.
    const std::size_t count = b.U8(14), size = b.U8(15);
    if (b.Fits(16, count, size) != 1 || (count > 0 && size < 6)) return 0;
    list.RemoveSatellites(G2Constellation::kAll);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 16 + i * size;
        G2DataSatellite s;
        s.prn = b.U8(at);
        // Angles arrive in hundredths of a degree and the fraction is dropped: 23456 becomes 234.
        s.azimuth = b.U16(at + 2) / 100;
        s.elevation = b.I16(at + 4) / 100;
        s.constellation = G2Constellation::kUnknown;
        list.AddSatellite(s, 0);
    }
    return 1;
}

// Satellite sub-blocks are followed by their own state sub-blocks, so their spacing varies: with
// first 12, second 8 and two states, the next satellite starts 28 bytes on. The first walk checks,
// the second repeats the same steps and fills the list; both must advance alike.
int AltusSbfBlocks::ChannelStatus(const SbfBlock& b, std::span<const SatelliteRange> ranges,
                                  G2DataSatelliteList& list) {
    const std::size_t count = b.U8(14), first = b.U8(15), second = b.U8(16);
    // Every satellite and state sub-block must lie inside the block before any is taken.
    std::size_t at = 20;
    for (std::size_t i = 0; i < count; ++i) {
        // Byte 9 of the satellite sub-block holds its state count, hence the minimum of 10 before
        // it is read. A state needs 6 bytes for its PVT word at offset 4.
        if (first < 10 || b.Fits(at, 1, first) != 1) return 0;
        const std::size_t states = b.U8(at + 9);
        if (b.Fits(at + first, states, second) != 1 || (states > 0 && second < 6)) return 0;
        at += first + states * second;
    }
    list.RemoveSatellites(G2Constellation::kAll);
    at = 20;
    for (std::size_t i = 0; i < count; ++i) {
        G2DataSatellite s;
        Satellite(b.U8(at), ranges, s.prn, s.constellation);
        // The low nine bits carry the azimuth and can reach 511, so values from 360 up are turned
        // away before the satellite is added.
        s.azimuth = b.U16(at + 4) & 0x1FF;
        s.elevation = b.I8(at + 8);
        const std::size_t states = b.U8(at + 9);
        const std::size_t state = at + first;
        // The first state sub-block alone decides. A satellite without states passes as antenna 0
        // and counts as not used.
        const int antenna = states > 0 ? b.U8(state) : 0;
        const std::uint16_t pvt = states > 0 ? b.U16(state + 4) : 0;
        // The PVT word holds eight two-bit fields, and a 2 in one of them marks the satellite as
        // used. 0x0008 has 2 in the second field and counts; 0x000C has 3 there and does not.
        for (int k = 0; k < 8; ++k)
            if ((pvt >> (2 * k) & 3) == 2) s.used = 1;
        if (antenna == 0 && s.elevation >= 0 && s.azimuth < 360) list.AddSatellite(s, 0);
        at += first + states * second;
    }
    return 1;
}

int AltusSbfBlocks::PosCart(const SbfBlock& b, bool zeroUnusable, G2DataPosition& fix,
                            G2DataCorrection& correction, G2DataSatelliteList& list) {
    // The last byte read is the satellite count at offset 98.
    if (b.Length() < 99) return 0;
    // Places the block's order in a 3 by 3 matrix kept row by row: the fifth value, xz, goes to
    // cell 2. Cells 3, 6 and 7 are not written.
    static constexpr int kCells[6] = {0, 4, 8, 1, 2, 5}; // xx yy zz xy xz yz
    const double x = b.F64(40);
    // X stands for the whole vector: when it is do-not-use, the baseline and covariance are
    // cleared so that an earlier one does not linger. The DOPs below are taken either way.
    if (SbfBlock::IsDoNotUse(x)) {
        for (double& c : fix.baseline)
            c = 0;
        for (int cell : kCells)
            fix.baselineCovariance[cell] = 0;
        correction.ClearBaseline();
    } else {
        fix.baseline[0] = x;
        fix.baseline[1] = b.F64(48);
        fix.baseline[2] = b.F64(56);
        for (int k = 0; k < 6; ++k) {
            const double c = b.F32(64 + 4 * std::size_t(k));
            fix.baselineCovariance[kCells[k]] = zeroUnusable && SbfBlock::IsDoNotUse(c) ? 0 : c;
        }
        correction.SetBaseline(fix.baseline[0], fix.baseline[1], fix.baseline[2]);
    }
    list.pdop = b.U16(88) * 0.01;
    list.hdop = b.U16(90) * 0.01;
    list.vdop = b.U16(92) * 0.01;
    const int used = b.U8(98);
    list.satellitesUsed = used == SbfBlock::kNoU8 ? 0 : used;
    return 1;
}

// The answer -1 differs from 0 so that a caller can go on to handle blocks of its own.
// identityTexts must have room for three texts.
int AltusSbfBlocks::Take(const SbfBlock& b, const Reading& reading, G2Data& working, CString* identityTexts) {
    switch (b.Number()) {
    case kSatVisibility:
        return SatVisibility(b, working.satellites);
    case kChannelStatus:
        return ChannelStatus(b, reading.satellites, working.satellites);
    case kPosCart:
        return PosCart(b, reading.zeroUnusableCovariance, working.position, working.correction,
                       working.satellites);
    case kInputLink:
        return InputLink(b, working.correction);
    case kLBandTrackerStatus:
        return LBandTracker(b, working.lband, G2Base::Text(kTextLBandTracking));
    case kLBAS1DecoderStatus:
        return LBandDecoder(b, working.lband, reading.decoderFirst);
    case kReceiverSetup:
        ReceiverSetup(b, identityTexts);
        return 1;
    case kPosCovGeodetic:
        return PosCovGeodetic(b, working.position.geodetic);
    case kBaseStation:
        return BaseStation(b, working.correction);
    default:
        return -1;
    }
}

int AltusSbfBlocks::SolutionType(int mode) {
    // Bit 0x80 rules out a solution whatever the type says: 0x84 gives none, while 0x04 gives
    // fixed. Bits 4 to 6 are ignored.
    if (mode & 0x80) return G2Solution::kNone;
    switch (mode & 0x0F) {
    case 1:
    case 3:
        return G2Solution::kAutonomous;
    case 2:
        return G2Solution::kCodeDifferential;
    case 4:
        return G2Solution::kFixed;
    case 5:
        return G2Solution::kFloat;
    case 6:
        return G2Solution::kSbas;
    case 9:
        return 1024;
    case 10:
        return 512;
    default:
        return G2Solution::kNone;
    }
}

bool AltusSbfBlocks::Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// A NaN fails both comparisons and an infinity exceeds the limits, so just the height, which has
// no limit here, needs the Finite test.
bool AltusSbfBlocks::Reportable(double latitude, double longitude, double height) {
    return Finite({height}) && std::fabs(latitude) <= angles::kPi / 2 &&
           std::fabs(longitude) <= 2 * angles::kPi;
}

int AltusSbfBlocks::InputLink(const SbfBlock& b, G2DataCorrection& correction) {
    const std::size_t count = b.U8(14), size = b.U8(15);
    if (b.Fits(16, count, size) != 1 || (count > 0 && size < 20)) return 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 16 + i * size;
        const int type = b.U8(at + 1);
        // If several entries have a type from 96 to 99, the counter of the last one stands.
        if (type >= 96 && type <= 99) correction.messagesReceived = b.U32(at + 16);
    }
    return 1;
}

int AltusSbfBlocks::LBandTracker(const SbfBlock& b, G2DataLBandInfo& l, const CString& trackingText) {
    // A block without tracker entries counts as taken and changes nothing.
    if (b.U8(14) == 0) return 1;
    if (b.Length() < 38) return 0;
    l.frequency = b.U32(16);
    l.dataRate = b.U16(20);
    const double offset = b.F32(24);
    // With no usable offset the nominal frequency is shown as the tracked one.
    l.trackedFrequency = SbfBlock::IsDoNotUse(offset) ? l.frequency : l.frequency + offset;
    l.signalToNoise = b.U16(28) * 0.01;
    static constexpr const wchar_t* kStates[] = {L"Idle", L"Searching", L"Frame Searching", L"Locked"};
    const int state = b.U8(34);
    l.trackingState = state < 4 ? kStates[state] : L"Error";
    l.lockTime = b.U16(36);
    if (l.serviceStatus.IsEmpty()) l.serviceStatus = trackingText;
    return 1;
}

int AltusSbfBlocks::LBandDecoder(const SbfBlock& b, G2DataLBandInfo& l, bool decoderFirst) {
    if (b.Length() < 68) return 0;
    static constexpr const wchar_t* kStates[] = {L"No signal", L"Searching", L"Locked"};
    const int state = b.U8(16);
    const CString decoder = state < 3 ? kStates[state] : L"Error";
    const CString access = b.U8(17) == 1 ? L"Access enabled" : L"Access disabled";
    l.serviceStatus = decoderFirst ? decoder + L" - " + access : access + L" - " + decoder;
    const int year = b.I8(44), month = b.I8(45), day = b.I8(46);
    // 1 January 2000 stays as the end date when a part is marked absent or the parts form no valid
    // date, such as month 13. The year is sent as an offset from 2000, so 24 means 2024.
    COleDateTime end(2000, 1, 1, 0, 0, 0);
    if (year != SbfBlock::kNoI8 && month != SbfBlock::kNoI8 && day != SbfBlock::kNoI8) {
        COleDateTime date(2000 + year, month, day, 0, 0, 0);
        if (date.GetStatus() == COleDateTime::valid) end = date;
    }
    l.accessEnd = end;
    l.serviceText = CString(b.Text(48, 20));
    return 1;
}

// The slots do not follow the block's order: the text at offset 156 goes last.
void AltusSbfBlocks::ReceiverSetup(const SbfBlock& b, CString* identityTexts) {
    identityTexts[0] = CString(b.Text(176, 20));
    identityTexts[1] = CString(b.Text(196, 20));
    identityTexts[2] = CString(b.Text(156, 20));
}

int AltusSbfBlocks::PosCovGeodetic(const SbfBlock& b, G2DataPosGeod& g) {
    if (b.Length() < 28) return 0;
    // An absent or negative variance gives 0, which keeps NaN from the square root out of the
    // record. A variance of 0.0004 gives 0.02 m.
    auto deviation = [](double variance) {
        return SbfBlock::IsDoNotUse(variance) || variance < 0 ? 0.0 : std::sqrt(variance);
    };
    g.sdNorth = deviation(b.F32(16));
    g.sdEast = deviation(b.F32(20));
    g.sdVertical = deviation(b.F32(24));
    return 1;
}

int AltusSbfBlocks::BaseStation(const SbfBlock& b, G2DataCorrection& c) {
    if (b.Length() < 44) return 0;
    c.stationId = CString(std::to_wstring(b.U16(14)));
    c.format = formatName(b.U8(17));
    const double x = b.F64(20), y = b.F64(28), z = b.F64(36);
    G2DataPosGeod& r = c.referencePosition;
    // All zeros, a value that is not finite or a do-not-use X means no reference position. The
    // block still counts as taken, with its station id and format kept.
    if ((x == 0 && y == 0 && z == 0) || !Finite({x, y, z}) || SbfBlock::IsDoNotUse(x)) {
        r.latitude = r.longitude = r.height = 0;
        return 1;
    }
    // Without an engine the previous reference position stays.
    if (CGPSPosition* engine = G2FixServices::Current().GetEngine())
        engine->XyzToGeodetic(x, y, z, &r.latitude, &r.longitude, &r.height);
    return 1;
}

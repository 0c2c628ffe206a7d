#include "program/geodesy/CRTCMDecoder.h"

namespace {

constexpr double kAngle = 0.000000011; // degrees per step of the projection angles
constexpr int kNodes = 16;

double scaled(CRTCMBitReader& r, int width, bool isSigned, double scale, double offset = 0) {
    return static_cast<double>(r.ReadBits(width, isSigned)) * scale + offset;
}

int integer(CRTCMBitReader& r, int width) {
    return static_cast<int>(r.ReadBits(width));
}

// The utilized-message field: bit 0 names 1023 ... bit 4 names 1027; bits 5 to 9 are unassigned.
int utilizedMask(std::int64_t field) {
    return static_cast<int>((field & 0x1F) << 2);
}

double scaleRatio(CRTCMBitReader& r) {
    return 0.993 + static_cast<double>(r.ReadBits(30)) * 0.00000000001;
}

CRTCMDatumValues readDatum(CRTCMBitReader& r, bool rotationPoint) {
    CRTCMDatumValues v;
    v.sourceName = r.ReadText(integer(r, 5));
    v.targetName = r.ReadText(integer(r, 5));
    v.systemId = integer(r, 8);
    v.utilizedMask = utilizedMask(r.ReadBits(10));
    v.plateNumber = integer(r, 5);
    v.computationIndicator = integer(r, 4);
    v.heightIndicator = integer(r, 2);
    v.validityLatitude = scaled(r, 19, true, 2);
    v.validityLongitude = scaled(r, 20, true, 2);
    v.validityExtentLatitude = scaled(r, 14, false, 2);
    v.validityExtentLongitude = scaled(r, 14, false, 2);
    v.dX = scaled(r, 23, true, 0.001);
    v.dY = scaled(r, 23, true, 0.001);
    v.dZ = scaled(r, 23, true, 0.001);
    v.r1 = scaled(r, 32, true, 0.00002);
    v.r2 = scaled(r, 32, true, 0.00002);
    v.r3 = scaled(r, 32, true, 0.00002);
    v.dS = scaled(r, 25, true, 0.00001);
    if (rotationPoint) {
        v.xP = scaled(r, 35, true, 0.001);
        v.yP = scaled(r, 35, true, 0.001);
        v.zP = scaled(r, 35, true, 0.001);
    }
    v.sourceA = scaled(r, 24, false, 0.001, 6370000);
    v.sourceB = scaled(r, 25, false, 0.001, 6350000);
    v.targetA = scaled(r, 24, false, 0.001, 6370000);
    v.targetB = scaled(r, 25, false, 0.001, 6350000);
    v.horizontalQuality = integer(r, 3);
    v.verticalQuality = integer(r, 3);
    return v;
}

CRTCMGridValues readGrid(CRTCMBitReader& r, bool ellipsoidal) {
    CRTCMGridValues v;
    v.systemId = integer(r, 8);
    v.horizontalShift = integer(r, 1);
    v.verticalShift = integer(r, 1);
    if (ellipsoidal) {
        v.originNorth = scaled(r, 21, true, 0.5);
        v.originEast = scaled(r, 22, true, 0.5);
        v.spacingNorth = scaled(r, 12, false, 0.5);
        v.spacingEast = scaled(r, 12, false, 0.5);
        v.meanNorth = scaled(r, 8, true, 0.001);
        v.meanEast = scaled(r, 8, true, 0.001);
    } else {
        v.originNorth = scaled(r, 25, true, 10);
        v.originEast = scaled(r, 26, false, 10);
        v.spacingNorth = scaled(r, 12, false, 10);
        v.spacingEast = scaled(r, 12, false, 10);
        v.meanNorth = scaled(r, 10, true, 0.01);
        v.meanEast = scaled(r, 10, true, 0.01);
    }
    v.meanHeight = scaled(r, 15, true, 0.01);
    const double horizontal = ellipsoidal ? 0.00003 : 0.001;
    for (int i = 0; i < kNodes; ++i) {
        v.north.push_back(scaled(r, 9, true, horizontal));
        v.east.push_back(scaled(r, 9, true, horizontal));
        v.height.push_back(scaled(r, 9, true, 0.001));
    }
    v.horizontalMethod = integer(r, 2);
    v.verticalMethod = integer(r, 2);
    v.horizontalQuality = integer(r, 3);
    v.verticalQuality = integer(r, 3);
    v.finalField = integer(r, 6);
    return v;
}

CRTCMProjectionValues readTransverse(CRTCMBitReader& r) {
    CRTCMProjectionValues v;
    v.systemId = integer(r, 8);
    v.projectionType = integer(r, 6);
    v.originLatitude = scaled(r, 34, true, kAngle);
    v.originLongitude = scaled(r, 35, true, kAngle);
    v.scale = scaleRatio(r);
    v.falseEasting = scaled(r, 36, false, 0.001);
    v.falseNorthing = scaled(r, 35, true, 0.001);
    return v;
}

CRTCMProjectionValues readLambert(CRTCMBitReader& r) {
    CRTCMProjectionValues v;
    v.systemId = integer(r, 8);
    v.projectionType = integer(r, 6);
    v.originLatitude = scaled(r, 34, true, kAngle);
    v.originLongitude = scaled(r, 35, true, kAngle);
    v.firstParallel = scaled(r, 34, true, kAngle);
    v.secondParallel = scaled(r, 34, true, kAngle);
    v.falseEasting = scaled(r, 36, false, 0.001);
    v.falseNorthing = scaled(r, 35, true, 0.001);
    return v;
}

CRTCMProjectionValues readOblique(CRTCMBitReader& r) {
    CRTCMProjectionValues v;
    v.systemId = integer(r, 8);
    v.projectionType = integer(r, 6);
    v.rectificationFlag = integer(r, 1);
    v.originLatitude = scaled(r, 34, true, kAngle);
    v.originLongitude = scaled(r, 35, true, kAngle);
    v.azimuth = scaled(r, 35, false, kAngle);
    v.skewDifference = scaled(r, 26, true, kAngle);
    v.scale = scaleRatio(r) * 1000000.0;
    v.falseEasting = scaled(r, 36, false, 0.001);
    v.falseNorthing = scaled(r, 35, true, 0.001);
    return v;
}

// Hands decoded values to their object; the usable bit follows the object's validity, so a
// replacement the program cannot use also stops the type from being applied.
template <class Message, class Values>
CRTCMDecoder::Result store(const CRTCMBitReader& r, Message& message, const Values& values, unsigned bit,
                           unsigned& usable) {
    if (r.Overrun()) return CRTCMDecoder::Result::Refused;
    if (message.Set(values))
        usable |= bit;
    else
        usable &= ~bit;
    return CRTCMDecoder::Result::Stored;
}

} // namespace

CRTCMDecoder::Result CRTCMDecoder::Decode(int messageNumber, CRTCMBitReader& r, CRTCMMessageSet& m) {
    using Set = CRTCMMessageSet;
    switch (messageNumber) {
    case 1021:
        return store(r, m.m1021, readDatum(r, false), Set::k1021, m.usable);
    case 1022:
        return store(r, m.m1022, readDatum(r, true), Set::k1022, m.usable);
    case 1023:
        return store(r, m.m1023, readGrid(r, true), Set::k1023, m.usable);
    case 1024:
        return store(r, m.m1024, readGrid(r, false), Set::k1024, m.usable);
    case 1025:
        return store(r, m.m1025, readTransverse(r), Set::k1025, m.usable);
    case 1026:
        return store(r, m.m1026, readLambert(r), Set::k1026, m.usable);
    case 1027:
        return store(r, m.m1027, readOblique(r), Set::k1027, m.usable);
    default:
        return Result::Ignored;
    }
}

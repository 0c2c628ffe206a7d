#pragma once
// One consistent set of the broadcast transformation messages 1021 to 1027 with the bits of the
// usable ones. The store publishes each new set whole and never changes it afterwards, so a
// conversion holding a set keeps valid objects while newer messages arrive.
#include "program/geodesy/CRTCMDatumShift.h"
#include "program/geodesy/CRTCMProjection.h"
#include "program/geodesy/CRTCMResidualGrid.h"

struct CRTCMMessageSet {
    static constexpr unsigned k1021 = 0x01;
    static constexpr unsigned k1022 = 0x02;
    static constexpr unsigned k1023 = 0x04;
    static constexpr unsigned k1024 = 0x08;
    static constexpr unsigned k1025 = 0x10;
    static constexpr unsigned k1026 = 0x20;
    static constexpr unsigned k1027 = 0x40;

    unsigned usable = 0;
    CRTCM1021 m1021;
    CRTCM1022 m1022;
    CRTCM1023 m1023;
    CRTCM1024 m1024;
    CRTCM1025 m1025;
    CRTCM1026 m1026;
    CRTCM1027 m1027;

    bool Held(unsigned bit) const { return (usable & bit) != 0; }
    // The datum message that applies: 1021 while its bit is set, else 1022, else none.
    const CRTCMDatumShift* Datum() const;
    const CRTCMProjection* Projection() const;
};

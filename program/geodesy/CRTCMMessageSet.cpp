#include "program/geodesy/CRTCMMessageSet.h"

const CRTCMDatumShift* CRTCMMessageSet::Datum() const {
    if (Held(k1021)) return &m1021;
    if (Held(k1022)) return &m1022;
    return nullptr;
}

const CRTCMProjection* CRTCMMessageSet::Projection() const {
    if (Held(k1025)) return &m1025;
    if (Held(k1026)) return &m1026;
    if (Held(k1027)) return &m1027;
    return nullptr;
}

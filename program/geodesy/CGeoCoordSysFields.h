#pragma once
// The datum and ellipsoid fields of a definition by parameter code, shared by the builder and the
// parameter lists of CGeoCoordSys.
#include "outside/plmap/CsMap.h"

namespace geocs {

inline constexpr int kFirstDatumCode = 106; // shift X; 107, 108 shift Y, Z; 109 to 111 rotations
inline constexpr int kDatumScaleCode = 112;
inline constexpr int kFirstFurtherLength = 115;
inline constexpr int kLastDatumCode = 117; // 115 to 117 the further lengths of method 29
inline constexpr int kEquatorialRadiusCode = 204;
inline constexpr int kPolarRadiusCode = 205;
inline constexpr int kFlatteningCode = 206;

// Null for a code that names no datum field (113, 114 and any outside 106 to 117).
inline double* DatumField(cs_Dtdef_& d, int code) {
    double* const fields[] = {&d.delta_X, &d.delta_Y, &d.delta_Z, &d.rot_X,   &d.rot_Y,   &d.rot_Z,
                              &d.bwscale, nullptr,    nullptr,    &d.rotpt_X, &d.rotpt_Y, &d.rotpt_Z};
    return code >= kFirstDatumCode && code <= kLastDatumCode ? fields[code - kFirstDatumCode] : nullptr;
}

inline double* EllipsoidField(cs_Eldef_& e, int code) {
    switch (code) {
    case kEquatorialRadiusCode:
        return &e.e_rad;
    case kPolarRadiusCode:
        return &e.p_rad;
    case kFlatteningCode:
        return &e.flat;
    default:
        return nullptr;
    }
}

} // namespace geocs

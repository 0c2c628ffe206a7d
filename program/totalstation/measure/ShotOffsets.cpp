/*
 * Splits a shot into its horizontal and vertical parts, adds the offsets to them and rebuilds
 * circle, zenith and slope distance from the sums, working from a copy of the incoming shot.
 */
#include "program/totalstation/measure/ShotOffsets.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>

namespace {
constexpr double kNoDistance = 1e-9;
} // namespace

int ApplyShotOffsets(Shot& shot, double forward, double right, double up) {
    const Shot raw = shot;
    const double h = hdist(&raw) + forward;
    const double horizontal = std::hypot(h, right);
    const double v = vdist(&raw) + up;
    const double slope = std::hypot(v, horizontal);
    if (horizontal < kNoDistance || slope < kNoDistance) return 0;
    // atan2 keeps the quadrant of a point behind the instrument (h below zero).
    shot.hzCircle = normang(raw.hzCircle + std::atan2(right, h) * angles::kCogoDegreesPerRadian);
    shot.slopeDist = slope;
    shot.zenith = std::acos(v / slope) * angles::kCogoDegreesPerRadian;
    // acos gives only 0 to 180, so a zenith read beyond 180 is mirrored back: 100 becomes 260.
    if (raw.zenith > 180) shot.zenith = 360 - shot.zenith;
    return 1;
}

/*
 * Tests the parameters of a calibration and its control pairs against fixed limits. The similarity
 * check yields a text naming the first parameter that fails, and its yes-or-no form just asks
 * whether that text is empty; the other checks answer directly.
 */
#include "program/calibration/CalibrationLimits.h"
#include "platform/framework/FormatArg.h"

#include "program/calibration/CCtrlPnt.h"
#include "program/calibration/CTransHelmert.h"
#include "program/calibration/CTransScale.h"
#include "program/calibration/CTransSimilarity.h"

#include <cmath>
#include <initializer_list>

namespace calibration {

namespace {

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Both ends are included. A NaN fails both comparisons and an infinity fails one, so values tested
// here need no separate finite check.
bool inRange(double v, double low, double high) {
    return v >= low && v <= high;
}

} // namespace

CString SimilarityOutOfRange(const CTransSimilarity& s) {
    if (!finite({s.OriginX, s.OriginY, s.TransX, s.TransY, s.TransZ}))
        return L"a shift or origin that is not a number";
    if (!inRange(s.Scale, kMinScale, kMaxScale))
        return FormatText(L"a scale of %.10f (a calibration takes %.1f to %.1f)", s.Scale, kMinScale,
                          kMaxScale);
    if (!inRange(s.Rotation, -kMaxRotation, kMaxRotation))
        return FormatText(L"a rotation of %.6f\u00b0 (a calibration takes %.0f\u00b0 either way)", s.Rotation,
                          kMaxRotation);
    for (double slope : {s.SlopeX, s.SlopeY})
        if (!inRange(slope, -kMaxSlope, kMaxSlope))
            return FormatText(L"a slope of %.6f (a calibration takes %.1f either way)", slope, kMaxSlope);
    return CString();
}

bool SimilarityInRange(const CTransSimilarity& similarity) {
    return SimilarityOutOfRange(similarity).IsEmpty();
}

// This scale is a deviation around 0, unlike the similarity's factor around 1: 0.01 passes, while
// 1.0 is refused.
bool HelmertInRange(const CTransHelmert& h) {
    for (double t : {h.Tx, h.Ty, h.Tz})
        if (!inRange(t, -kMaxHelmertShift, kMaxHelmertShift)) return false;
    for (double r : {h.Rx, h.Ry, h.Rz})
        if (!inRange(r, -kMaxHelmertRotation, kMaxHelmertRotation)) return false;
    return inRange(h.Scale, -kMaxHelmertScale, kMaxHelmertScale);
}

bool ScaleModelInRange(const CTransScale& s) {
    return inRange(s.ScaleGrid, kMinScale, kMaxScale) && inRange(s.ScaleElev, kMinScale, kMaxScale) &&
           inRange(s.Latitude, -90, 90) && inRange(s.Longitude, -180, 180) && finite({s.Height});
}

// With SourceIsGrid at 1 the degree limits are skipped, so a Lat of 500000 passes; otherwise it
// fails the limit of 90. The finite test applies in both cases.
bool ControlPairInRange(const CCtrlPnt& p) {
    if (!finite({p.Lon, p.Lat, p.Ellipsoid_Elv, p.Local_X, p.Local_Y, p.Local_Z})) return false;
    return p.SourceIsGrid == 1 || (inRange(p.Lat, -90, 90) && inRange(p.Lon, -180, 180));
}

} // namespace calibration

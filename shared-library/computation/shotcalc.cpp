/*
 * Works out the circle reading, zenith and slope distance that would sight a given point, the
 * counterpart of calc_pt, which goes from a shot to coordinates.
 */
#include "shared-library/computation/shotcalc.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

void shotcalc_shotToPnt(Shot* out, double backsightCircle, double backsightAzimuth, const Pnt* station,
                        double instHgt, double targetHgt, const Pnt* target) {
    if (!out || !station || !target) return;
    out->hzCircle = normang(backsightCircle + difazm(backsightAzimuth, azm(station, target)));
    const double d = dist(station, target, cogo_scaleFactor());
    out->zenith = 90.0;
    out->slopeDist = d;
    if (defined(station->elev) && defined(target->elev) && d > 0.0001) {
        // Height from the instrument axis to the target mark, not from ground to ground. With v =
        // 3 and d = 4 the zenith is 53.13 and the slope distance 5.
        const double v = target->elev - station->elev + targetHgt - instHgt;
        out->zenith = 90.0 - std::atan(v / d) / angles::kCogoRadiansPerDegree;
        out->slopeDist = d / std::sin(out->zenith * angles::kCogoRadiansPerDegree);
    }
    out->targetHgt = targetHgt;
}

/*
 * Converts between a position along and beside a line and coordinates, by way of an azimuth and a
 * distance from the first point. No state is kept, so calls are independent.
 */
#include "shared-library/computation/stacalcLine.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"

#include <cmath>

void stacalc_lineXYZ(double along, double offset, const Pnt* from, const Pnt* to, Pnt* out) {
    if (!from || !to || !out) return;
    double az = azm(from, to);
    // atan covers only half a turn, so points behind the start use the reversed line. Along -10
    // and offset 5 on a northward line give azimuth 153.43, still on the right.
    if (along < 0.0) az += 180.0;
    double angle;
    if (along != 0.0) {
        const double radians = std::atan(offset / along);
        angle = r2d(&radians);
    } else {
        angle = offset > 0.0 ? 90.0 : -90.0;
    }
    const double azimuth = az + angle;
    const double distance = std::sqrt(along * along + offset * offset);
    trav(from, &azimuth, &distance, out);
}

void stacalc_lineDistOff(const Pnt* from, const Pnt* to, const Pnt* point, double* along, double* offset) {
    if (!from || !to || !point) return;
    const double delta = (azm(from, point) - azm(from, to)) * angles::kCogoRadiansPerDegree;
    const double length = dist(from, point, cogo_scaleFactor());
    if (along) *along = length * std::cos(delta);
    if (offset) *offset = length * std::sin(delta);
}

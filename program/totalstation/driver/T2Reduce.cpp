// An observation and a station set-up to coordinates, with earth curvature and refraction, the
// project scale factor and the heights; and the inverse, the angles that point to a point.
#include "program/totalstation/driver/T2.h"

#include "program/measure/COrientate.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "shared-library/computation/Shot.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/computation/cogoProject.h"
#include "shared-library/computation/tscalc.h"

#include <cmath>
#include <optional>

namespace {

// Unit codes: the first two are for ConvertLength, the next two for ConvertAng.
constexpr int kMetres = 1;
constexpr int kProjectUnit = 0;
constexpr int kDegrees = 6;
constexpr int kRadians = 11;
constexpr double kEarthRadiusMetres = 6370000.0;
// With a refraction coefficient of 0.14: 2 - k for the distance, 1 - k for the height.
constexpr double kCurvatureLessRefraction = 1.86;
constexpr double kHeightCurvatureLessRefraction = 0.86;

bool set(double value) {
    return value != UNDEFINED_VALUE;
}

} // namespace

// Works on a copy, so a set-up given by the caller is used as it stands and never changed.
// Otherwise the one in force gets a fresh orientation and the driver's instrument height in
// project units; without one the result is empty.
std::optional<COrientate> T2::setupOrDefault(const COrientate* given) {
    if (given) return *given;
    COrientate setup;
    if (CT2Services::Current().GetSetupInForce(setup) != 1) return std::nullopt;
    setup.UpdateOrientation();
    setup.m_instrumentHeight =
        CT2Services::Current().GetSurveyUtility().ConvertLength(m_instrumentHeight, kMetres, kProjectUnit);
    setup.m_orientationSet = setup.m_backsightObserved = setup.m_heightSet = 1;
    return setup;
}

// Tests the set-up in force as it is stored, without the flags that setupOrDefault sets. Two model
// codes pass 0 to IsComplete in place of 1.
int T2::IsOriented() {
    COrientate setup;
    if (CT2Services::Current().GetSetupInForce(setup) != 1) return 0;
    const bool disto = T2CodeAmong(GetCurrentProfile()->GetModelCode(), {0x20000004, 0x20000008});
    return setup.IsComplete(disto ? 0 : 1);
}

// The last point and the last observation are kept only after a successful reduction. Without a
// given set-up, the one in force is used.
int T2::ReduceObservation(const Shot& shot, Pnt* out, int keepAsLast, const COrientate* given) {
    if (!out) return 0;
    std::optional<COrientate> setup = setupOrDefault(given);
    if (!setup || ReduceOnSetup(shot, *setup, out) != 1) return 0;
    {
        // The block releases the lock before the services are called.
        std::lock_guard hold(m_lastPointLock);
        m_lastPoint = *out;
    }
    if (keepAsLast == 1) CT2Services::Current().KeepLastObservation(shot, *out);
    return 1;
}

// The slope distance and target height must already be in project units, since only the angles are
// converted here.
int T2::ReduceOnSetup(const Shot& shot, COrientate setup, Pnt* out) {
    if (!out || setup.IsComplete(1) != 1 || !set(shot.slopeDist)) return 0;
    const Pnt* station = setup.GetStationPnt();
    if (!station) return 0;
    CSurveyUtility& utility = CT2Services::Current().GetSurveyUtility();
    const double z = utility.ConvertAng(shot.zenith, kDegrees, kRadians);
    const double s = shot.slopeDist;
    double h = std::sin(z) * s;
    double v = std::cos(z) * s;
    if (utility.GetRefractionCurvature(0)) {
        // The radius is brought into the unit of s, so the corrections come out in it too. With s
        // = 1000 m and a zenith angle of 90 degrees, v grows by 0.86 * 1000000 / 12740000, about
        // 0.068 m, while h stays the same because the cosine is 0.
        const double twoR = 2.0 * utility.ConvertLength(kEarthRadiusMetres, kMetres, kProjectUnit);
        h -= kCurvatureLessRefraction * s * s * std::sin(z) * std::cos(z) / twoR;
        v += kHeightCurvatureLessRefraction * s * s * std::sin(z) * std::sin(z) / twoR;
    }
    const double azimuth = utility.ApplyDirectionConvention(setup.GetOrientationCorrection() + shot.hzCircle);
    const double a = utility.ConvertAng(azimuth, kDegrees, kRadians);
    const double k = utility.GetScale(0);
    // The scale factor applies to the horizontal distance only, not to the height difference. An
    // azimuth of 90 degrees puts the whole distance into east.
    out->east = station->east + k * std::sin(a) * h;
    out->north = station->north + k * std::cos(a) * h;
    // Station 100, instrument height 1.5, v 2 and target height 1.8 give 101.7. Without a station
    // elevation, the caller's elev is left untouched.
    if (set(station->elev)) out->elev = station->elev + setup.m_instrumentHeight + v - shot.targetHgt;
    return 1;
}

// Fills in only the horizontal and zenith angles; the other members of the shot keep their values.
// Unlike the reduction, it needs the elevations of both the point and the station.
int T2::ComputeShotToPoint(const Pnt& point, Shot* shot, const COrientate* given) {
    if (!shot || !set(point.east) || !set(point.north) || !set(point.elev)) return 0;
    std::optional<COrientate> setup = setupOrDefault(given);
    if (!setup || setup->IsComplete(1) != 1) return 0;
    const Pnt* station = setup->GetStationPnt();
    if (!station || !set(station->elev)) return 0;
    CSurveyUtility& utility = CT2Services::Current().GetSurveyUtility();
    shot->hzCircle = azm(station, &point);
    const double d = dist(station, &point, cogo_scaleFactor());
    const double foresight = utility.ConvertLength(GetTargetHeight(kForesight), kMetres, kProjectUnit);
    // The height from the instrument's axis to the target, the reverse of the sum in
    // ReduceOnSetup: 105 - 100 + 1.8 - 1.5 = 5.3.
    const double dz = point.elev - station->elev + foresight - setup->m_instrumentHeight;
    double slope = 0;
    double zenith = 0;
    tscalc_zenithAndSlopeFromHV(&slope, &zenith, d, dz);
    shot->zenith = zenith;
    return 1;
}

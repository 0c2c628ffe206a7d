// The time-dependent similarity transformation between the correction service's global frame and
// the surveyor's regional frame, in the coordinate-frame rotation convention.
#include "program/gnss/framework/G2Base.h"
#include "program/gnssdata/structProfileG2.h"
#include "shared-library/computation/AngleConstants.h"

#include <chrono>
#include <cmath>

namespace {

constexpr double kMm = 0.001;
constexpr double kArcSecond = angles::kPi / 648000.0;
constexpr double kMas = kArcSecond / 1000.0;
constexpr double kPpb = 1e-9;
constexpr double kDaysOfYear = 365.0;

struct ModeSet {
    int mode;
    G2FrameParameters set;
};

// Published transformations from the International Terrestrial Reference Frame to NAD83, GDA94 and
// ETRF2000, the last carried forward to 2010.0.
const ModeSet kBuiltInSets[] = {
    {3,
     {1997.0,
      {995.6 * kMm, -1901.3 * kMm, -521.4 * kMm},
      {0.7 * kMm, -0.7 * kMm, 0.5 * kMm},
      {25.915 * kMas, 9.426 * kMas, 11.599 * kMas},
      {0.067 * kMas, -0.757 * kMas, -0.051 * kMas},
      0.615 * kPpb,
      -0.182 * kPpb}},
    {4,
     {1994.0,
      {-45.91 * kMm, -29.85 * kMm, -20.37 * kMm},
      {-4.66 * kMm, 3.55 * kMm, 11.24 * kMm},
      {-1.6705 * kMas, 0.4594 * kMas, 1.9356 * kMas},
      {1.7454 * kMas, 1.4868 * kMas, 1.2240 * kMas},
      7.07 * kPpb,
      0.249 * kPpb}},
    {5,
     {2000.0,
      {52.1 * kMm, 49.3 * kMm, -58.5 * kMm},
      {0.1 * kMm, 0.1 * kMm, -1.8 * kMm},
      {-0.891 * kMas, -5.390 * kMas, 8.712 * kMas},
      {-0.081 * kMas, -0.490 * kMas, 0.792 * kMas},
      1.34 * kPpb,
      0.08 * kPpb}},
    {7,
     {2010.0,
      {53.1 * kMm, 50.3 * kMm, -76.5 * kMm},
      {0.1 * kMm, 0.1 * kMm, -1.8 * kMm},
      {-1.701 * kMas, -10.290 * kMas, 16.632 * kMas},
      {-0.081 * kMas, -0.490 * kMas, 0.792 * kMas},
      2.14 * kPpb,
      0.08 * kPpb}},
};

} // namespace

const G2FrameParameters* G2Base::BuiltInFrameSet(int mode) {
    for (const ModeSet& entry : kBuiltInSets)
        if (entry.mode == mode) return &entry.set;
    return nullptr;
}

std::optional<G2FrameParameters> G2Base::FrameSet(const structDatumTransformation& datum) {
    if (datum.mode == kDatumUser) return UserFrameSet(datum);
    if (const G2FrameParameters* builtIn = BuiltInFrameSet(datum.mode)) return *builtIn;
    return std::nullopt;
}

G2FrameParameters G2Base::UserFrameSet(const structDatumTransformation& d) {
    G2FrameParameters p;
    p.referenceEpoch = d.refYear;
    p.translation = {d.x, d.y, d.z};
    p.translationRate = {d.xRate * kMm, d.yRate * kMm, d.zRate * kMm};
    p.rotation = {d.rx * kArcSecond, d.ry * kArcSecond, d.rz * kArcSecond};
    p.rotationRate = {d.rxRate * kArcSecond, d.ryRate * kArcSecond, d.rzRate * kArcSecond};
    p.scale = d.scale * kPpb;
    p.scaleRate = d.scaleRate * kPpb;
    return p;
}

structDatumTransformation G2Base::ProfileDatum(const G2FrameParameters& p) {
    structDatumTransformation d;
    d.refYear = int(std::lround(p.referenceEpoch));
    d.x = p.translation[0], d.y = p.translation[1], d.z = p.translation[2];
    d.xRate = p.translationRate[0] / kMm, d.yRate = p.translationRate[1] / kMm,
    d.zRate = p.translationRate[2] / kMm;
    d.rx = p.rotation[0] / kArcSecond, d.ry = p.rotation[1] / kArcSecond, d.rz = p.rotation[2] / kArcSecond;
    d.rxRate = p.rotationRate[0] / kArcSecond, d.ryRate = p.rotationRate[1] / kArcSecond,
    d.rzRate = p.rotationRate[2] / kArcSecond;
    d.scale = p.scale / kPpb;
    d.scaleRate = p.scaleRate / kPpb;
    return d;
}

double G2Base::ObservationEpoch(int year, int dayOfYear) {
    return year + dayOfYear / kDaysOfYear;
}

double G2Base::CurrentObservationEpoch() {
    using namespace std::chrono;
    const sys_days today = floor<days>(system_clock::now());
    const year_month_day date{today};
    const sys_days newYear{date.year() / January / 1};
    return ObservationEpoch(int(date.year()), int((today - newYear).count()) + 1);
}

void G2Base::TransformFrame(const G2FrameParameters& p, int inverse, double epoch, double& x, double& y,
                            double& z) {
    const double dt = epoch - p.referenceEpoch;
    // The approximate inverse of the published convention: every parameter changes sign.
    const double sign = inverse == 1 ? -1.0 : 1.0;
    const auto at = [&](double value, double rate) { return sign * (value + rate * dt); };
    const double tx = at(p.translation[0], p.translationRate[0]);
    const double ty = at(p.translation[1], p.translationRate[1]);
    const double tz = at(p.translation[2], p.translationRate[2]);
    const double rx = at(p.rotation[0], p.rotationRate[0]);
    const double ry = at(p.rotation[1], p.rotationRate[1]);
    const double rz = at(p.rotation[2], p.rotationRate[2]);
    const double s = 1.0 + at(p.scale, p.scaleRate);
    const double x0 = x, y0 = y, z0 = z;
    x = s * (x0 + rz * y0 - ry * z0) + tx;
    y = s * (-rz * x0 + y0 + rx * z0) + ty;
    z = s * (ry * x0 - rx * y0 + z0) + tz;
}

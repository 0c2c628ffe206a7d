/*
 * Holds one fix and turns raw receiver and sensor readings into it: time to GPS time, tilt angles
 * to a limit flag, magnetic to corrected heading, antenna position to pole tip. The steps build on
 * each other through shared fields. SetCompassHeading reads the solution type, fix time and
 * position for the declination model, and ApplyTiltCompensation needs the antenna height and the
 * flags left by SetTiltAngles and SetCompassHeading, so it comes last. Leap seconds, instrument
 * type, declination and geodetic offsets come from the current G2FixServices.
 */
#include "program/gnssdata/G2DataPosition.h"

#include "program/gnssdata/G2FixServices.h"
#include "shared-library/computation/AngleConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kGnssRover = 4;
// acos(cos X cos Y) loses the last bits: a tilt of exactly the maximum must reach it.
constexpr double kTiltLimitTolerance = 1e-9; // degrees

struct BitText {
    int bit;
    const wchar_t* text;
};

// Highest priority first.
constexpr BitText kWarningTexts[] = {
    {8, L"Calibrate"},
    {16, L"Invalid"},
    {4, L"Magnetic\r\nInterference"},
    {2, L"Declination\r\nExpired"},
    {1, L"Unknown\r\nWarning"},
};
// Row order decides, not the bit's value: with 64 and 256 both set, the shake text is shown.
constexpr BitText kErrorTexts[] = {
    {64, L"Init IMU:\r\nShake"}, {256, L"Rotate\r\n90\u00B0"},      {128, L"Init IMU:\r\nStatic"},
    {32, L"Tilt Too\r\nLarge"},  {16, L"Invalid\r\nGNSS"},          {8, L"Invalid"},
    {4, L"Initialize\r\nIMU"},   {2, L"Declination\r\nCalc Error"}, {1, L"Unknown\r\nError"},
};

// Returns the text of the first row whose bit is set, or an empty text when no listed bit is.
// Warning bits 10 (8 and 2) give "Calibrate".
template <std::size_t N> CString bitText(const BitText (&table)[N], int bits, int singleLine) {
    for (const BitText& entry : table) {
        if (!(bits & entry.bit)) continue;
        CString text(entry.text);
        if (singleLine == 1) text.Replace(L"\r\n", L" ");
        return text;
    }
    return CString();
}

double normalisedDegrees(double angle) {
    while (angle < 0)
        angle += 360;
    // Must follow the loop above: a tiny negative angle plus 360 can round to exactly 360, which
    // becomes 0 here.
    while (angle >= 360)
        angle -= 360;
    return angle;
}

} // namespace

const COleDateTime& G2DataPosition::NoTime() {
    // Built on first use, so default member initialisers can rely on it even while global objects
    // are being constructed.
    static const COleDateTime none(1980, 1, 6, 0, 0, 0);
    return none;
}

void G2DataPosition::Reset(int keepTilt) {
    geodetic.Clear();
    grid.Clear();
    fixTime = NoTime();
    timeState = kTimeNone;
    speed = course = -99.0;
    antennaHeight = 0;
    antennaHeightKind = 1;
    solutionType = G2Solution::kNone;
    receiverSolutionCode = -1;
    std::fill(std::begin(baseline), std::end(baseline), 0.0);
    std::fill(std::begin(baselineCovariance), std::end(baselineCovariance), 0.0);
    if (keepTilt) return;
    // A fresh Tilt has its beyond-limit flag at 1, so the pole counts as too tilted until
    // SetTiltAngles stores a valid reading.
    tilt = Tilt();
    compensated = Compensated();
}

void G2DataPosition::CopyFrom(const G2DataPosition& source, int keepTilt) {
    // Without this return a self-copy would go on to erase its own compensated position.
    if (&source == this) return;
    // Every field the copy takes is overwritten: what Reset followed by the copy leaves, without
    // clearing first.
    fixTime = source.fixTime;
    timeState = source.timeState;
    geodetic = source.geodetic;
    grid = source.grid;
    antennaHeight = source.antennaHeight;
    antennaHeightKind = source.antennaHeightKind;
    speed = source.speed;
    course = source.course;
    solutionType = source.solutionType;
    receiverSolutionCode = source.receiverSolutionCode;
    std::copy(std::begin(source.baseline), std::end(source.baseline), baseline);
    std::copy(std::begin(source.baselineCovariance), std::end(source.baselineCovariance), baselineCovariance);
    if (keepTilt) return;
    tilt = source.tilt;
    compensated = Compensated();
}

void G2DataPosition::SetDateTime(COleDateTime dateTime, int timeSystem) {
    const bool known = timeSystem == kSystemUtc || timeSystem == kSystemGps;
    if (dateTime.GetStatus() != COleDateTime::valid || !known) {
        fixTime = NoTime();
        timeState = kTimeNone;
        return;
    }
    // With 18 leap seconds, 12:00:00 UTC is stored as 12:00:18 GPS. GPS input is taken unchanged.
    if (timeSystem == kSystemUtc)
        dateTime += COleDateTimeSpan(0, 0, 0, G2FixServices::Current().GetLeapSeconds());
    fixTime = dateTime;
    timeState = kTimeGps;
}

CString G2DataPosition::GetTimeSystemText(int bracketed) const {
    CString text;
    if (timeState == kTimeUtc) text = L"UTC";
    if (timeState == kTimeGps) text = L"GPS";
    if (bracketed == 1 && !text.IsEmpty()) text = L"(" + text + L")";
    return text;
}

void G2DataPosition::SetTiltAngles(int valid, double tiltX, double tiltY, int checkLimit,
                                   double maximumTilt) {
    // An unusable reading zeroes the angles and blocks compensation, but leaves both limit fields
    // as they were.
    if (valid != 1 || !std::isfinite(tiltX) || !std::isfinite(tiltY)) {
        tilt.tiltX = tilt.tiltY = 0;
        tilt.compensationAvailable = 0;
        return;
    }
    tilt.tiltX = tiltX;
    tilt.tiltY = tiltY;
    tilt.tiltLimitCheck = checkLimit;
    // GetTiltAngle reads the stored angles, so they are assigned first. A tilt equal to the
    // maximum counts as beyond it; the flag does not itself switch compensation off.
    tilt.tiltBeyondLimit = checkLimit == 1 && GetTiltAngle() >= maximumTilt - kTiltLimitTolerance ? 1 : 0;
    tilt.compensationAvailable = G2FixServices::Current().GetInstrumentType() == kGnssRover ? 1 : 0;
}

double G2DataPosition::GetTiltAngle() const {
    const double c =
        std::cos(tilt.tiltX * angles::kRadiansPerDegree) * std::cos(tilt.tiltY * angles::kRadiansPerDegree);
    // Rounding could push the cosine past 1, for which acos gives NaN; hence the clamp. Tilts of 3
    // and 4 degrees combine to just under 5.
    return std::acos(std::clamp(c, -1.0, 1.0)) / angles::kRadiansPerDegree;
}

double G2DataPosition::GetTiltDirection() const {
    // atan2 gives -180 to 180, so the difference lies between 180 and 540 and one subtraction
    // suffices. X 1, Y 0 gives 270; X -1, Y 0 gives 450, then 90.
    double direction = 360 - std::atan2(tilt.tiltX, tilt.tiltY) / angles::kRadiansPerDegree;
    if (direction >= 360) direction -= 360;
    return direction;
}

void G2DataPosition::SetCompensatedPosition(double latitude, double longitude, double height) {
    compensated = {latitude, longitude, height, 1};
}

void G2DataPosition::SetCompassHeading(double magneticHeading) {
    const auto clearDeclinationBits = [this] {
        tilt.sensorWarnings &= ~kWarningDeclinationExpired;
        tilt.sensorErrors &= ~kErrorDeclination;
    };
    double heading = magneticHeading;
    int valid = 1;
    if (tilt.applyDeclination != 1) {
        clearDeclinationBits();
    } else if (tilt.declinationFromModel != 1) {
        clearDeclinationBits();
        heading = tilt.userDeclination + magneticHeading;
    } else if (solutionType < G2Solution::kAutonomous) {
        // Below autonomous there is no position to feed the model. The magnetic heading is still
        // stored, marked invalid, and the declination bits keep their earlier state.
        valid = 0;
    } else {
        double declination = 0;
        const int result = G2FixServices::Current().GetDeclination(
            fixTime.GetYear(), fixTime.GetMonth(), fixTime.GetDay(), geodetic.latitude, geodetic.longitude,
            geodetic.height, declination);
        if (result == G2FixServices::kDeclinationComputed && std::isfinite(declination)) {
            heading = declination + magneticHeading;
            clearDeclinationBits();
        } else {
            valid = 0;
            if (result == G2FixServices::kDeclinationOutsideModel)
                tilt.sensorWarnings |= kWarningDeclinationExpired;
            else
                tilt.sensorErrors |= kErrorDeclination;
        }
    }
    // A non-finite reading would loop the normalisation: it gives no usable heading.
    if (!std::isfinite(heading)) {
        heading = 0;
        valid = 0;
    }
    // A magnetic 355 with declination 12 sums to 367 and is stored as 7.
    tilt.heading = normalisedDegrees(heading);
    tilt.headingValid = valid;
}

void G2DataPosition::ApplyTiltCompensation(int enable, double heightOffset) {
    if (enable != 1 || tilt.compensationAvailable != 1 || tilt.headingValid != 1) {
        tilt.compensationApplied = 0;
        return;
    }
    // The receiver's own result replaces the fix outright, so antenna height and tilt angles play
    // no part here.
    if (compensated.present) {
        geodetic.latitude = compensated.latitude;
        geodetic.longitude = compensated.longitude;
        geodetic.height = compensated.height + heightOffset;
        tilt.compensationApplied = 1;
        return;
    }
    const double t = GetTiltAngle() * angles::kRadiansPerDegree;
    const double s = antennaHeight * std::sin(t);
    // The full antenna height was already subtracted, but a tilted pole spans less vertically, so
    // this difference is added back. For 2 m at 10 degrees, s is about 0.347 m and v about 0.030
    // m.
    const double v = antennaHeight * (1 - std::cos(t));
    double azimuth = GetTiltDirection() + tilt.heading;
    // Both terms are below 360, so one subtraction is enough.
    if (azimuth >= 360) azimuth -= 360;
    const double tip = (azimuth + 180) * angles::kRadiansPerDegree;
    double latitude = 0, longitude = 0, height = 0;
    // Results go to local variables, so a refused offset leaves the fix untouched. This branch
    // starts from the current position: run it once per fix, as a second call would shift it
    // again.
    if (!G2FixServices::Current().OffsetGeodetic(geodetic.latitude, geodetic.longitude, geodetic.height,
                                                 s * std::sin(tip), s * std::cos(tip), &latitude, &longitude,
                                                 &height)) {
        tilt.compensationApplied = 0;
        return;
    }
    geodetic.latitude = latitude;
    geodetic.longitude = longitude;
    geodetic.height += v;
    tilt.compensationApplied = 1;
}

CString G2DataPosition::GetSensorWarningText(int singleLine) const {
    return bitText(kWarningTexts, tilt.sensorWarnings, singleLine);
}

CString G2DataPosition::GetSensorErrorText(int singleLine) const {
    return bitText(kErrorTexts, tilt.sensorErrors, singleLine);
}

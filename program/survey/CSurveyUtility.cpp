/*
 * Converts lengths, angles, areas, volumes, temperatures and pressures between unit codes and
 * turns typed distances and directions into numbers. Conversions go through one base unit per
 * quantity, such as metres or decimal degrees, so a new code needs factors to and from that base
 * and not one for each pair of codes. The constructor sets the defaults, and a length, angle, area
 * or volume unit of 0 is replaced by the current setting before converting. Typed entries run
 * through a parse engine built on this object, and a failed one can raise a message box through
 * the current services.
 */
#include "program/survey/CSurveyUtility.h"

#include "program/survey/CParseEngine.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/cogo.h"

#include <cmath>

namespace {

constexpr UINT kTextDistance = 15594;
constexpr UINT kTextDirection = 15595;

constexpr double kFullCircleRadians = 6.2831853071796;

// To-metres and from-metres factors are separate constants, not one computed from the other.
struct LengthFactors {
    double toMetres;
    double fromMetres;
};

// The sixteenths codes 3 and 5 share the factors of 2 and 4, as they differ only in how the text
// is written. A code not listed gets 1, so it passes as metres and does not fail.
LengthFactors lengthFactors(int unit) {
    switch (unit) {
    case 2:
    case 3:
        return {0.3048, 3.280839895013123};
    case 4:
    case 5:
        return {0.3048006096012192, 3.2808333333333337};
    case 23:
        return {0.001, 1000.0};
    case 24:
        return {0.01, 100.0};
    case 25:
        return {0.02540005, 39.37000124015504};
    default:
        return {1.0, 1.0};
    }
}

struct AngleFactors {
    double toDegrees;
    double fromDegrees;
};

// Codes 6 to 10 and 22 take the default, so a value under 22 counts as decimal degrees here and
// not as packed digits. For gons, 100 * 0.9 gives 90 degrees, and 90 * 3600 gives 324000 seconds.
AngleFactors angleFactors(int unit) {
    switch (unit) {
    case 11:
        return {angles::kSurveyDegreesPerRadian, angles::kSurveyRadiansPerDegree};
    case 12:
        return {0.9, 1.1111111111111112};
    case 26:
        return {0.0002777777777777778, 3600.0};
    default:
        return {1.0, 1.0};
    }
}

constexpr double kSquareFeetPerAcre = 43560.0;
constexpr double kAcresPerSquareFoot = 2.295684113865932e-05;

double squared(double value) {
    return value * value;
}

double cubed(double value) {
    return value * value * value;
}

// The foot of the square-foot and acre codes: 15 and 16 international, 17 and 18 US.
int footOfArea(int unit) {
    return unit == 15 || unit == 16 ? 2 : 4;
}

// Areas convert their magnitude so that signed areas keep their sign.
double areaToSquareMetres(double area, int unit) {
    switch (unit) {
    case 14:
        return area * 10000.0;
    case 16:
    case 18:
        // Acres become square feet first and then share the foot conversion below: 1 acre is 43560
        // square feet, about 4046.86 square metres.
        area *= kSquareFeetPerAcre;
        [[fallthrough]];
    case 15:
    case 17:
        // The linear factor is applied to the side of a square of equal area: 100 square feet has
        // side 10, which is 3.048 m, giving 9.290304. A negative area would make the root NaN, so
        // callers pass a magnitude.
        return squared(std::sqrt(area) * lengthFactors(footOfArea(unit)).toMetres);
    default:
        return area;
    }
}

double areaFromSquareMetres(double area, int unit) {
    switch (unit) {
    case 14:
        return area * 0.0001;
    case 15:
    case 17:
        return squared(std::sqrt(area) * lengthFactors(footOfArea(unit)).fromMetres);
    case 16:
    case 18:
        return squared(std::sqrt(area) * lengthFactors(footOfArea(unit)).fromMetres) * kAcresPerSquareFoot;
    default:
        return area;
    }
}

int footOfVolume(int unit) {
    return unit == 20 ? 2 : 4;
}

double volumeToCubicMetres(double volume, int unit) {
    if (unit != 20 && unit != 21) return volume;
    // The linear factor is applied to the edge of a cube: 1000 cubic feet has edge 10, which is
    // 3.048 m, giving about 28.317 cubic metres.
    return cubed(std::cbrt(volume) * lengthFactors(footOfVolume(unit)).toMetres);
}

double volumeFromCubicMetres(double volume, int unit) {
    if (unit != 20 && unit != 21) return volume;
    return cubed(std::cbrt(volume) * lengthFactors(footOfVolume(unit)).fromMetres);
}

// A result of 0 marks a code with no full circle here, 22 and 26 among them; both normalising
// methods then leave the value as it is.
double fullCircle(int unit) {
    if (unit >= 6 && unit <= 10) return 360.0;
    if (unit == 11) return kFullCircleRadians;
    if (unit == 12) return 400.0;
    return 0.0;
}

} // namespace

CSurveyUtility::CSurveyUtility() {
    ResetSettings();
    SetCoordValue(0.0, 0.0, 0.0);
    text1_.Empty();
    text2_.Empty();
}

void CSurveyUtility::ResetSettings() {
    // Both settings sets get the same defaults. Area, volume, station and coordinate order stay
    // outside the loop because their setters take no set number.
    for (int which = 0; which <= 1; ++which) {
        SetUnitLen(1, which);
        SetUnitAng(8, which);
        SetDirection(0, which);
        SetPrecLen(3, which);
        SetPrecAng(0, which);
        SetScale(1.0, which);
        SetRefractionCurvature(0, which);
    }
    SetUnitArea(13);
    SetUnitVol(19);
    SetStation(1);
    SetCoordOrder(1);
}

// Sign and whole turns survive, as nothing is folded here: 450 degrees gives 500 gons.
double CSurveyUtility::ConvertAng(double value, int fromUnit, int toUnit) {
    return value * angleFactors(angleUnit(fromUnit)).toDegrees * angleFactors(angleUnit(toUnit)).fromDegrees;
}

double CSurveyUtility::ConvertLength(double value, int fromUnit, int toUnit) const {
    return value * lengthFactors(lengthUnit(fromUnit)).toMetres *
           lengthFactors(lengthUnit(toUnit)).fromMetres;
}

double CSurveyUtility::ConvertArea(double value, int fromUnit, int toUnit) const {
    const int from = fromUnit ? fromUnit : GetUnitArea();
    const int to = toUnit ? toUnit : GetUnitArea();
    const double magnitude = areaFromSquareMetres(areaToSquareMetres(std::fabs(value), from), to);
    // The sign goes back on last, so -100 square feet gives -9.290304 square metres.
    return std::signbit(value) ? -magnitude : magnitude;
}

double CSurveyUtility::ConvertVolume(double value, int fromUnit, int toUnit) const {
    const int from = fromUnit ? fromUnit : GetUnitVol();
    const int to = toUnit ? toUnit : GetUnitVol();
    const double magnitude = volumeFromCubicMetres(volumeToCubicMetres(std::fabs(value), from), to);
    return std::signbit(value) ? -magnitude : magnitude;
}

// Celsius is the base, and a code other than 1 or 2 counts as Celsius on either side. 212
// Fahrenheit gives 180 * 0.5556 = 100, then 373.15 kelvin.
double CSurveyUtility::ConvertTemperature(double value, int fromUnit, int toUnit) {
    double celsius = value;
    if (fromUnit == 1) celsius = (value - 32.0) * 0.5555555555555556;
    if (fromUnit == 2) celsius = value - 273.15;
    if (toUnit == 1) return celsius * 1.8 + 32.0;
    if (toUnit == 2) return celsius + 273.15;
    return celsius;
}

// Atmospheres are the base, and a code outside 0 to 2 means atmospheres. 1013.25 mbar gives 1,
// then 760 mmHg.
double CSurveyUtility::ConvertPressure(double value, int fromUnit, int toUnit) {
    double atmospheres = value;
    if (fromUnit == 0) atmospheres = value * 0.0009869232667160128;
    if (fromUnit == 1) atmospheres = value * 0.0013157894736842105;
    if (fromUnit == 2) atmospheres = value * 0.03342105245567867;
    if (toUnit == 0) return atmospheres * 1013.25;
    if (toUnit == 1) return atmospheres * 760.0;
    if (toUnit == 2) return atmospheres * 29.92126;
    return atmospheres;
}

double CSurveyUtility::NormalizeAngle(double value, int unit) {
    const double full = fullCircle(unit);
    // fmod, not repeated subtraction: a huge or infinite angle must not hang the caller.
    if (full == 0.0 || !std::isfinite(value)) return value;
    return foldAngle(value, full, 0.0);
}

double CSurveyUtility::NormalizeAngleSigned(double value, int unit) {
    const double angle = NormalizeAngle(value, unit);
    const double full = fullCircle(unit);
    // The comparison is strict so that exactly half a circle stays positive: 180 degrees stays
    // 180, while 270 becomes -90.
    return full != 0.0 && angle > full / 2.0 ? angle - full : angle;
}

double CSurveyUtility::ApplyDirectionConvention(double azimuth) const {
    // Direction 1 turns the azimuth by half a circle, so 270 becomes 450 and folds to 90. Under
    // other settings the azimuth comes back as given, not normalised.
    return GetDirection(0) == 1 ? NormalizeAngle(azimuth + 180.0, 6) : azimuth;
}

double CSurveyUtility::RoundToDecimals(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // At one decimal, 0.25 becomes floor(3.0) / 10 = 0.3, but -0.25 becomes floor(-2.0) / 10 =
    // -0.2.
    return std::floor(value * factor + 0.5) / factor;
}

bool CSurveyUtility::IsFiniteNumber(double value) {
    return std::isfinite(value);
}

double CSurveyUtility::ParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError,
                                    CString* error, int allowRange, int allowOperator) {
    double value = 0.0;
    return TryParseUnitLen(text, fromUnit, toUnit, showError, error, allowRange, allowOperator, &value)
               ? value
               : 0.0;
}

double CSurveyUtility::ParseUnitAng(const CString& text, int fromUnit, int toUnit, int showError,
                                    CString* error, int allowRange, int allowOperator, int noQuadrantDigits) {
    double value = 0.0;
    return TryParseUnitAng(text, fromUnit, toUnit, showError, error, allowRange, allowOperator,
                           noQuadrantDigits, &value)
               ? value
               : 0.0;
}

bool CSurveyUtility::TryParseUnitLen(const CString& text, int fromUnit, int toUnit, int showError,
                                     CString* error, int allowRange, int allowOperator, double* value) {
    // Emptied before parsing, so a successful entry leaves no old message behind. The error string
    // must not be the same object as the text, or the entry would be gone before it is read.
    if (error) error->Empty();
    CParseEngine engine(*this);
    CString message;
    double result = 0.0;
    if (!engine.ParseDistance(text, result, &message, fromUnit, toUnit, allowRange != 0,
                              allowOperator != 0)) {
        // An empty entry still fails and fills the error text, but shows no box.
        if (showError == 1 && !text.IsEmpty())
            CSurveyUtilityServices::Current().ShowMessage(CLoadStr(kTextDistance), message,
                                                          L"Distance_Recall.htm");
        if (error) *error = message;
        return false;
    }
    // Written only on success, so a caller's earlier value survives a failed entry.
    if (value) *value = result;
    return true;
}

bool CSurveyUtility::TryParseUnitAng(const CString& text, int fromUnit, int toUnit, int showError,
                                     CString* error, int allowRange, int allowOperator, int noQuadrantDigits,
                                     double* value) {
    // Unlike distances, the caller's error text keeps what it held when the entry reads.
    CParseEngine engine(*this);
    CString message;
    double result = 0.0;
    // Direction setting 2 is bearing mode, the same test that makes FormatUnitAng write quadrants,
    // so entry and display follow one setting.
    const bool bearings = GetDirection(0) == 2;
    if (!engine.ParseDirection(text, result, &message, fromUnit, toUnit, bearings, allowRange != 0,
                               allowOperator != 0, noQuadrantDigits != 0)) {
        if (showError == 1 && !text.IsEmpty())
            CSurveyUtilityServices::Current().ShowMessage(CLoadStr(kTextDirection), message,
                                                          L"Direction_and_Angle_Recall.htm");
        if (error) *error = message;
        return false;
    }
    if (value) *value = result;
    return true;
}

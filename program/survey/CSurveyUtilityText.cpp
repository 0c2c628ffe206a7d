// The texts of lengths, stations, angles, directions, areas and volumes.
#include "program/survey/CSurveyUtility.h"

#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Tolerance.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string>

namespace {

constexpr wchar_t kDegree = L'\u00b0';
constexpr wchar_t kInch = L'"';
constexpr double kMinute = 0.016666666666666666;
constexpr int kFullSeconds = 25;
// Beyond this many decimals a double has no digits left to show.
constexpr int kMaxDecimals = 400;

// printf's "%0*.*f" in the C locale (a width of 0 pads nothing), without its format parsing:
// these texts fill every grid cell and export field.
// Most values are a few digits with a few decimals: scaled by the decimals, such a value is
// written from its whole number when it lies clearly off a rounding half, which gives the
// correctly rounded digits of to_chars at a fraction of its cost. The scaling errs by less than
// 1e12 * 2^-53, far inside the margin kept from the half. Such a value is written at the end of
// out, its zeros after the sign up to width characters; false, with out as it was, for the others.
bool appendShortFixed(std::wstring& out, double value, int decimals, int width) {
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // "00" to "99": two digits written at a time halve the divisions.
    static constexpr auto kPairs = [] {
        std::array<wchar_t, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[size_t(2 * i)] = wchar_t(L'0' + i / 10);
            pairs[size_t(2 * i + 1)] = wchar_t(L'0' + i % 10);
        }
        return pairs;
    }();
    if (decimals < 0 || decimals > 9) return false;
    const double scaled = std::fabs(value) * kScale[decimals];
    if (!(scaled < 1e12)) return false;
    // Cut to a whole number, a value that is not negative is taken down to its floor; under 1e12
    // it is a signed conversion, one instruction.
    const auto whole = std::int64_t(scaled);
    const double fraction = scaled - double(whole);
    if (std::fabs(fraction - 0.5) < 1e-3) return false;
    const bool negative = std::signbit(value);
    std::uint64_t rest = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    // Written from the last digit back into room of its own (13 digits and a point at most), then
    // appended at once: the digits' places need not be known first, nor the text's room filled.
    wchar_t digits[16];
    wchar_t* const end = digits + std::size(digits);
    wchar_t* at = end;
    const auto pair = [&] {
        at -= 2;
        at[0] = kPairs[size_t(2 * (rest % 100))];
        at[1] = kPairs[size_t(2 * (rest % 100) + 1)];
        rest /= 100;
    };
    int left = decimals;
    for (; left >= 2; left -= 2)
        pair();
    if (left) {
        *--at = wchar_t(L'0' + rest % 10);
        rest /= 10;
    }
    if (decimals) *--at = L'.';
    // At least one digit before the point.
    while (rest >= 100)
        pair();
    if (rest >= 10)
        pair();
    else
        *--at = wchar_t(L'0' + rest);
    const int count = int(end - at);
    if (negative) out += L'-';
    if (const int zeros = width - count - (negative ? 1 : 0); zeros > 0) out.append(size_t(zeros), L'0');
    out.append(at, size_t(count));
    return true;
}

// The number's characters from first to end, zeros put after its sign up to width characters.
void appendPadded(std::wstring& out, const wchar_t* first, const wchar_t* end, int width) {
    const int length = int(end - first);
    if (*first == L'-') {
        out += L'-';
        ++first;
    }
    if (length < width) out.append(size_t(width - length), L'0');
    out.append(first, size_t(end - first));
}

void appendFixed(std::wstring& out, double value, int decimals, int width = 0) {
    if (appendShortFixed(out, value, decimals, width)) return;
    char digits[1024];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, kMaxDecimals));
    if (written.ec != std::errc()) {
        out += L'?';
        return;
    }
    const std::wstring wide(digits, written.ptr);
    appendPadded(out, wide.data(), wide.data() + wide.size(), width);
}

void appendInt(std::wstring& out, int value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* c = digits; c != end; ++c)
        out += wchar_t(*c);
}

std::wstring fixed(double value, int decimals) {
    std::wstring text;
    appendFixed(text, value, decimals);
    return text;
}

bool isBlankValue(double value) {
    return value == UNDEFINED_VALUE || !std::isfinite(value);
}

// A fraction in [0, 1) rounded as "%.*f" writes it and read back.
double roundedFraction(double rest, int decimals) {
    char digits[512];
    const auto written = std::to_chars(digits, digits + sizeof digits, rest, std::chars_format::fixed,
                                       std::min(decimals, 340));
    if (written.ec != std::errc()) return rest;
    double rounded = rest;
    std::from_chars(digits, written.ptr, rounded);
    return rounded;
}

bool within(double value, double target, double tolerance) {
    return std::fabs(value - target) < tolerance;
}

void carrySeconds(double& degrees, double& minutes, double& seconds) {
    if (seconds < 60.0) return;
    seconds = 0.0;
    if (++minutes < 60.0) return;
    minutes = 0.0;
    if (++degrees >= 360.0) degrees -= 360.0;
}

// Degrees, minutes and seconds for a precision index: 0 to 12 decimals of seconds, 20 to 24
// rounding steps of 0.2, 0.5, 2, 5 and 10 seconds, 25 full (nine decimals, trailing zeros
// dropped). The seconds are rounded with their carry before they are written, so 59.4" stays
// 59" and never shows as a whole minute or as "60".
std::wstring degreesMinutesSeconds(double value, int index) {
    double sign = 1.0;
    double deg = 0.0;
    double min = 0.0;
    double sec = 0.0;
    int decimals = index;
    if (index >= 20 && index <= 24) {
        static const double steps[] = {0.2, 0.5, 2.0, 5.0, 10.0};
        const double step = steps[index - 20];
        CSurveyUtility::SplitDms(value, -1, &sign, &deg, &min, &sec);
        // A rounding residue below zero must not write "-0".
        sec = std::floor(std::max(sec, 0.0) / step + 0.5) * step;
        carrySeconds(deg, min, sec);
        decimals = index <= 21 ? 1 : 0;
    } else {
        decimals = index == kFullSeconds ? 9 : index;
        CSurveyUtility::SplitDms(value, decimals, &sign, &deg, &min, &sec);
    }
    std::wstring text = sign < 0.0 ? L"-" : L"";
    appendFixed(text, deg, 0);
    text += kDegree;
    appendFixed(text, min, 0, 2);
    text += L'\'';
    appendFixed(text, sec, decimals, decimals == 0 ? 2 : decimals + 3);
    if (index == kFullSeconds) {
        text.erase(text.find_last_not_of(L'0') + 1);
        if (text.back() == L'.') text += L'0';
    }
    return text + kInch;
}

// For decimal units a precision above 6 means the usual 3; the sixteenths form has its own.
int clampLengthPrecision(int precision, int unit) {
    switch (unit) {
    case 1:
    case 2:
    case 4:
    case 23:
    case 24:
    case 25:
        return precision > 6 ? 3 : precision;
    case 3:
    case 5:
        return 16;
    default:
        return precision;
    }
}

// -0.0001 m at 3 decimals is "0.000m", not "-0.000m".
void removeMinusOfZero(std::wstring& text) {
    if (text.find(L'-') == std::wstring::npos) return;
    if (text.find_first_of(L"123456789") != std::wstring::npos) return;
    text.erase(std::remove(text.begin(), text.end(), L'-'), text.end());
}

std::wstring feetAndInches(double feetValue) {
    int sign = 1;
    int feet = 0;
    int inches = 0;
    int numerator = 0;
    int denominator = 16;
    CSurveyUtility::SplitFeetInches(feetValue, &sign, &feet, &inches, &numerator, &denominator);
    std::wstring text = sign < 0 ? L"-" : L"";
    appendInt(text, feet);
    text += L'\'';
    appendInt(text, inches);
    if (numerator != 0) {
        text += L' ';
        appendInt(text, numerator);
        text += L'/';
        appendInt(text, denominator);
    }
    return text + kInch;
}

} // namespace

CString CSurveyUtility::FormatDouble(double value, int decimals) {
    // A negative precision through "*" is no precision: printf's six decimals.
    return CString(fixed(value, decimals < 0 ? 6 : decimals));
}

void CSurveyUtility::AppendDouble(std::wstring& out, double value, int decimals) {
    appendFixed(out, value, decimals < 0 ? 6 : decimals);
}

CString CSurveyUtility::FormatUnitLen(double value, int station, int fromUnit, int toUnit, int precision) {
    if (isBlankValue(value)) return CString();
    const int from = lengthUnit(fromUnit);
    const int to = lengthUnit(toUnit);
    if (from != to) value = ConvertLength(value, from, to);
    if (precision < 0) precision = GetPrecLen(0);
    precision = clampLengthPrecision(clampLengthPrecision(precision, from), to);
    if (station == 1) {
        if (to == 3 || to == 5) precision = 2;
        if (GetStation() != 2) return formatStation(value, precision);
    }
    return formatLength(value, to, precision);
}

CString CSurveyUtility::formatStation(double value, int precision) const {
    const bool negative = value < -0.000001;
    std::wstring text = fixed(std::fabs(value), precision);
    const size_t point = std::min(text.find(L'.'), text.size());
    // 100 units a station put the '+' two places before the point, 1000 units three.
    const size_t places = GetStation() == 0 ? 2 : 3;
    const size_t leading = places + 1;
    const size_t zeros = point < leading ? leading - point : 0;
    text.insert(0, zeros, L'0');
    text.insert(point + zeros - places, 1, L'+');
    if (negative) text.insert(0, 1, L'-');
    return CString(std::move(text));
}

CString CSurveyUtility::formatLength(double value, int unit, int precision) const {
    std::wstring text;
    switch (unit) {
    case 1:
        text = fixed(value, precision) + L"m";
        break;
    case 2:
    case 4:
        text = fixed(value, precision) + L"'";
        break;
    case 23:
        text = fixed(value, precision) + L"mm";
        break;
    case 24:
        text = fixed(value, precision) + L"cm";
        break;
    case 25:
        text = fixed(value, precision) + kInch;
        break;
    case 3:
    case 5:
        text = feetAndInches(value);
        break;
    default:
        return CString();
    }
    removeMinusOfZero(text);
    return CString(std::move(text));
}

void CSurveyUtility::SplitFeetInches(double value, int* sign, int* feet, int* inches, int* numerator,
                                     int* denominator) {
    const int s = value < 0.0 ? -1 : 1;
    const double v = std::fabs(value);
    int wholeFeet = int(std::floor(v));
    int wholeInches = int(std::floor((v - wholeFeet) * 12.0));
    const double rest = (v - wholeFeet) * 12.0 - wholeInches;
    // The nearest sixteenth; a tie goes to the larger one.
    int sixteenths = 0;
    double best = 1.0;
    for (int n = 0; n <= 16; ++n) {
        const double distance = std::fabs(rest - n / 16.0);
        if (distance > best) continue;
        best = distance;
        sixteenths = n;
    }
    int below = 16;
    if (sixteenths == 16) {
        sixteenths = 0;
        if (++wholeInches >= 12) {
            wholeInches = 0;
            ++wholeFeet;
        }
    }
    while (sixteenths != 0 && sixteenths % 2 == 0) {
        sixteenths /= 2;
        below /= 2;
    }
    if (sign) *sign = s;
    if (feet) *feet = wholeFeet;
    if (inches) *inches = wholeInches;
    if (numerator) *numerator = sixteenths;
    if (denominator) *denominator = below;
}

CString CSurveyUtility::FormatUnitArea(double value, int fromUnit, int toUnit) {
    if (isBlankValue(value)) return CString();
    const int from = fromUnit ? fromUnit : GetUnitArea();
    const int to = toUnit ? toUnit : GetUnitArea();
    if (from != to) value = ConvertArea(value, from, to);
    switch (to) {
    case 13:
        return CString(fixed(value, 3) + L"m\u00b2");
    case 14:
        return CString(fixed(value, 3) + L"ha");
    case 15:
    case 17:
        return CString(fixed(value, 3) + L"SqFt");
    case 16:
    case 18:
        return CString(fixed(value, 3) + L"Acre");
    default:
        return CString();
    }
}

CString CSurveyUtility::FormatUnitVol(double value, int fromUnit, int toUnit) {
    if (isBlankValue(value)) return CString();
    const int from = fromUnit ? fromUnit : GetUnitVol();
    const int to = toUnit ? toUnit : GetUnitVol();
    if (from != to) value = ConvertVolume(value, from, to);
    switch (to) {
    case 19:
        return CString(fixed(value, 1) + L" m\u00b3");
    case 20:
        return CString(fixed(value, 1) + L" CubeFt(Intl)");
    case 21:
        return CString(fixed(value, 1) + L" CubeFt(US)");
    default:
        return CString();
    }
}

void CSurveyUtility::SplitDms(double value, int precision, double* sign, double* degrees, double* minutes,
                              double* seconds) {
    const double v = std::fabs(value);
    double deg = std::floor(v);
    double min = 0.0;
    double sec = 0.0;
    if (minutes && seconds) {
        min = std::floor((v - deg) * 60.0);
        const double s = ((v - deg) - min * kMinute) * 3600.0;
        const double whole = std::floor(s);
        const double rest = s - whole;
        if (precision < 0) {
            sec = whole + rest;
            if (within(deg, 359.0, 1e-12) && within(min, 59.0, 1e-12) && within(whole, 59.0, 1e-12) &&
                rest > 0.999999999999 - 1e-9)
                deg = min = sec = 0.0;
        } else if (const double rounded = roundedFraction(rest, precision); rounded == 1.0) {
            sec = whole + 1.0;
            if (sec >= 60.0) {
                sec = 0.0;
                min += 1.0;
            }
            if (min >= 60.0) {
                min = 0.0;
                deg += 1.0;
            }
        } else {
            sec = whole + rounded;
        }
    } else if (minutes) {
        const double m = (v - deg) * 60.0;
        const double whole = std::floor(m);
        const double rest = m - whole;
        if (precision < 0) {
            min = whole + rest;
        } else if (const double rounded = roundedFraction(rest, precision); rounded == 1.0) {
            min = whole + 1.0;
            if (min >= 60.0) {
                min = 0.0;
                deg += 1.0;
            }
        } else {
            min = whole + rounded;
        }
    } else {
        const double rest = v - deg;
        if (precision < 0) {
            deg = v;
        } else if (const double rounded = roundedFraction(rest, precision); rounded == 1.0) {
            deg += 1.0;
            if (deg >= 360.0) deg = 0.0;
        } else {
            deg += rounded;
        }
    }
    if (deg >= 360.0) deg -= 360.0;
    if (sign) *sign = value < 0.0 ? -1.0 : 1.0;
    if (degrees) *degrees = deg;
    if (minutes) *minutes = min;
    if (seconds) *seconds = sec;
}

CString CSurveyUtility::bearingQuadrant(double& value, int unit) {
    const double d = ConvertAng(value, unit, 6);
    UINT quadrant = 25056;
    double angle = 360.0 - d;
    if (d >= 0.0 && d < 90.0) {
        quadrant = 25053;
        angle = d;
    } else if (d >= 90.0 && d < 180.0) {
        quadrant = 25054;
        angle = 180.0 - d;
    } else if (d >= 180.0 && d < 270.0) {
        quadrant = 25055;
        angle = d - 180.0;
    }
    value = ConvertAng(angle, 6, unit);
    return CLoadStr(quadrant);
}

CString CSurveyUtility::FormatUnitAng(double value, int direction, int fromUnit, int toUnit, int precision) {
    if (isBlankValue(value)) return CString();
    const int to = angleUnit(toUnit);
    const int from = fromUnit ? fromUnit : 6;
    if (from != to) value = ConvertAng(value, from, to);
    const bool bearing = direction == 1 && GetDirection(0) == 2;
    CString quadrant;
    if (direction == 1) value = NormalizeAngle(value, to);
    if (bearing) quadrant = bearingQuadrant(value, to);
    if (precision < 0) precision = to == 9 || to == 10 ? 5 : GetPrecAng(0);
    const CString text = formatAngle(value, to, precision);
    if (!bearing || text.IsEmpty()) return text;
    return quadrant.Left(1) + text + quadrant.Right(1);
}

CString CSurveyUtility::formatAngle(double value, int unit, int precision) const {
    const int width = precision == 0 ? 2 : precision + 3;
    double sign = 1.0;
    double deg = 0.0;
    double min = 0.0;
    double sec = 0.0;
    std::wstring text;
    switch (unit) {
    case 6:
        SplitDms(value, precision, &sign, &deg, nullptr, nullptr);
        text = fixed(deg, precision) + kDegree;
        break;
    case 7:
        SplitDms(value, precision, &sign, &deg, &min, nullptr);
        text = fixed(deg, 0) + kDegree;
        appendFixed(text, min, precision, width);
        text += L'\'';
        break;
    case 8:
        return CString(degreesMinutesSeconds(value, MakePrecAngValid(8, precision)));
    case 9:
    case 10: {
        SplitDms(value, precision, &sign, &deg, &min, &sec);
        const bool positive = value >= 0.0;
        const UINT mark = unit == 9 ? (positive ? 25057 : 25058) : (positive ? 25059 : 25060);
        text = CLoadStr(mark).str() + fixed(deg, 0) + kDegree;
        appendFixed(text, min, 0, 2);
        text += L'\'';
        appendFixed(text, sec, precision, width);
        // Hemisphere marks carry the sign.
        return CString(text + kInch);
    }
    case 11:
        return CString(fixed(value, precision) + L"rad");
    case 12:
        return CString(fixed(value, precision) + L"gon");
    case 26:
        return CString(fixed(value, precision) + kInch);
    case 22:
        SplitDms(value, precision, &sign, &deg, &min, &sec);
        // DDD.MMSSss: the seconds' own point goes, the degrees' point stays.
        text = fixed(deg, 0) + L'_';
        appendFixed(text, min, 0, 2);
        appendFixed(text, sec, precision, width);
        text.erase(std::remove(text.begin(), text.end(), L'.'), text.end());
        std::replace(text.begin(), text.end(), L'_', L'.');
        break;
    default:
        return CString();
    }
    if (sign < 0.0) text.insert(0, 1, L'-');
    return CString(std::move(text));
}

double CSurveyUtility::Parse(const CString& text) {
    return LeadingNumber(text);
}

double CSurveyUtility::LeadingNumber(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    const CString number = trimmed.SpanIncluding(L"0123456789.-+");
    if (number.IsEmpty()) return 0.0;
    return std::wcstod(number.GetString(), nullptr);
}

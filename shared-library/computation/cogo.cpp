/*
 * Converts between points, azimuths, distances and angle texts. azm and dist work from a pair of
 * points, polarOffset and dcalc_trav go the other way, and trav adds the project's scale factor.
 * d2dms writes packed angle text and dms2d reads it, handing text with a degree sign to str2d;
 * ddms2d formats its number and passes it to dms2d. Missing input does not give the same answer
 * everywhere: azm and dist return 0, while the text readers return UNDEFINED_VALUE.
 */
#include "shared-library/computation/cogo.h"

#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/computation/PointUnits.h"
#include "shared-library/computation/cogoProject.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr wchar_t kDegreeSign = 176;

// A decimal number at the start of the text in the C locale, 0 when there is none.
double readNumber(std::wstring_view text) {
    std::string ascii;
    for (wchar_t c : text) {
        if (c > 127) break;
        ascii += char(c);
    }
    size_t first = ascii.find_first_not_of(" \t");
    if (first == std::string::npos) return 0.0;
    // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over here.
    if (ascii[first] == '+') ++first;
    double value = 0.0;
    std::from_chars(ascii.data() + first, ascii.data() + ascii.size(), value);
    return value;
}

// Brings a defined angle near [lo, lo + 360) before the exact loops, so huge values cost nothing.
double foldTurns(double angle) {
    return std::fabs(angle) >= 720.0 ? std::fmod(angle, 360.0) : angle;
}

int digitValue(std::wstring_view text, size_t i) {
    return i < text.size() ? int(text[i]) - int(L'0') : 0;
}

} // namespace

double r2d(const double* radians) {
    if (!radians) return UNDEFINED_VALUE;
    return *radians / angles::kSurveyPi * 180.0;
}

double rvrs_azm(const double* azimuth) {
    if (!azimuth) return UNDEFINED_VALUE;
    if (!defined(*azimuth)) return *azimuth;
    // An azimuth in [0, 360) stays in that range: 270 gives 90 and 180 gives 0.
    return *azimuth < 180.0 ? *azimuth + 180.0 : *azimuth - 180.0;
}

double normang(double angle) {
    return defined(angle) ? foldAngle(angle, 360.0, 0.0) : angle;
}

double foldAngle(double angle, double full, double tolerance) {
    // fmod is exact, so one step either way finishes; a tiny negative angle plus a full turn
    // rounds to the full turn itself, which the second step takes back to 0.
    angle = std::fmod(angle, full);
    if (angle < -tolerance) angle += full;
    // With full 360 and tolerance 0.001, 359.9995 is folded to -0.0005, while 359.5 stays.
    if (!(angle - full < -tolerance)) angle -= full;
    return angle;
}

void polarOffset(double azimuth, double distance, double* dE, double* dN) {
    const double radians = normang(azimuth) * angles::kCogoRadiansPerDegree;
    if (dE) *dE = std::sin(radians) * distance;
    if (dN) *dN = std::cos(radians) * distance;
}

double difazm(double a, double b) {
    if (!defined(a) || !defined(b)) return UNDEFINED_VALUE;
    double d = foldTurns(b - a);
    while (d < -180.0)
        d += 360.0;
    while (d > 180.0)
        d -= 360.0;
    // The loops let -180 through as well as 180, so values next to a half turn are all brought to
    // +180. From 350 to 10 the raw -340 becomes 20.
    return std::fabs(std::fabs(d) - 180.0) < 0.0001 ? 180.0 : d;
}

double azm(const Pnt* from, const Pnt* to) {
    if (!from || !to) return 0.0;
    const double dE = to->east - from->east;
    const double dN = to->north - from->north;
    double angle;
    if (dN == 0.0) {
        // Coinciding points give 0, the same as due north; cogoCalc_samePnts tells the two apart.
        if (dE == 0.0) return 0.0;
        angle = dE > 0.0 ? 90.0 : -90.0;
    } else {
        const double radians = std::atan(dE / dN);
        angle = r2d(&radians);
    }
    // atan covers only -90 to 90, so the signs of the offsets pick the quadrant. For dE -1 and dN
    // -1 it gives 45, which becomes 225; for dE -1 and dN 1 it gives -45, which becomes 315.
    if (dN < 0.0) return angle + 180.0;
    if (dE < 0.0) return angle + 360.0;
    return angle;
}

double dist(const Pnt* p1, const Pnt* p2, double scaleFactor) {
    if (!p1 || !p2) return 0.0;
    const double dE = p2->east - p1->east;
    const double dN = p2->north - p1->north;
    const double grid = std::sqrt(dE * dE + dN * dN);
    return grid / cogo_usableScale(scaleFactor);
}

double shrtang(const Pnt* back, const Pnt* at, const Pnt* ahead) {
    if (!back || !at || !ahead) return 0.0;
    if (cogoCalc_samePnts(back, at) == 1 || cogoCalc_samePnts(at, ahead) == 1) return UNDEFINED_VALUE;
    const double c = azm(at, ahead) - azm(at, back);
    // With the back direction at 350 and the ahead direction at 10, the difference -340 becomes
    // 20, a turn to the right.
    if (c <= -180.0) return c + 360.0;
    if (c >= 180.0) return c - 360.0;
    return c;
}

int dcalc_trav(const Pnt* from, double azimuth, double distance, Pnt* to, double scaleFactor) {
    if (!from || !to) return 0;
    // On a return of 0 the target point is left unchanged.
    if (!defined(azimuth) || !defined(distance)) return 0;
    double dE = 0.0;
    double dN = 0.0;
    polarOffset(azimuth, distance, &dE, &dN);
    const double scale = cogo_usableScale(scaleFactor);
    dN *= scale;
    dE *= scale;
    const double elev = from->elev;
    to->east = from->east + dE;
    to->north = from->north + dN;
    // A start point without an elevation leaves the target's own elevation in place.
    if (defined(elev)) to->elev = elev;
    return 1;
}

void trav(const Pnt* from, const double* azimuth, const double* distance, Pnt* to) {
    if (!to) return;
    if (azimuth && distance) {
        dcalc_trav(from, *azimuth, *distance, to, cogo_scaleFactor());
        return;
    }
    // Without an azimuth or distance the target is reset, but its cgPoint link has to outlive
    // InitPnt.
    CgPoint* keep = to->cgPoint;
    to->InitPnt();
    to->cgPoint = keep;
}

// Compare the result with 1 and not with 0, because the negative codes also count as true.
int cogoCalc_samePnts(const Pnt* p1, const Pnt* p2) {
    if (!p1 || !p2) return 0;
    if (!crds_xyDefined(p1)) return -1;
    if (!crds_xyDefined(p2)) return -2;
    return dist(p1, p2, cogo_scaleFactor()) < 0.00005 ? 1 : 0;
}

CString d2dms(double value, int decimals) {
    if (!defined(value)) return CString();
    if (decimals < 0) decimals = 0;
    // Dividing by the absolute value gives 1 or -1, and the added 0.1 keeps floor from slipping
    // one lower on a rounding error.
    const int sign = value != 0.0 ? int(std::floor(value / std::fabs(value) + 0.1)) : 0;
    const double v = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    int degrees = int(std::floor(v));
    const double minutesAll = (v - degrees) * 60.0;
    int minutes = int(std::floor(minutesAll));
    const double secondsAll = (minutesAll - minutes) * 60.0;
    int seconds = int(std::floor(secondsAll));
    double rest = (secondsAll - seconds) * scale + 0.0000001;

    // Rounding up is carried by hand so that 60 never shows as minutes or seconds. With no
    // decimals, 29.99999 splits into 29, 59 and 59.964, and the carry turns it into 30.0000.
    if (rest + 0.5 >= scale) {
        rest = 0.0;
        ++seconds;
    }
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++degrees;
    }
    if (degrees >= 360) degrees -= 360;

    CString text = sign < 0 ? L"-" : L"";
    if (decimals == 0) {
        text.AppendFormat(L"%d.%02d%02d", degrees, minutes, seconds);
        return text;
    }
    CString digits;
    // The width pads the further digits with blanks, which then become zeros: with two decimals a
    // rest of 5 prints as " 5" and ends as "05".
    digits.Format(L"%d.%02d%02d%*.0f", degrees, minutes, seconds, decimals, rest);
    digits.Replace(L' ', L'0');
    return text + digits;
}

double dms2d(const wchar_t* text) {
    if (!text) return UNDEFINED_VALUE;
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty()) return UNDEFINED_VALUE;
    if (trimmed.Find(kDegreeSign) >= 0) return str2d(text);

    const std::wstring_view t = trimmed.view();
    double sign = 1.0;
    double degrees = 0.0;
    std::wstring_view mmss;
    const size_t point = t.find(L'.');
    if (point == 0) {
        mmss = t.substr(1);
        mmss = mmss.substr(0, mmss.find(L'.'));
    } else {
        std::wstring_view whole = t.substr(0, point);
        // The sign is taken off separately because a degree part of 0 could not carry it:
        // "-0.3000" must give -0.5.
        if (!whole.empty() && whole.front() == L'-') {
            sign = -1.0;
            whole.remove_prefix(1);
        }
        if (!whole.empty()) degrees = readNumber(whole);
        if (point != std::wstring_view::npos) mmss = t.substr(point + 1);
    }

    double minutes = 0.0;
    double seconds = 0.0;
    // Digits are read by position and missing ones count as 0, so "12.3" means 30 minutes and
    // gives 12.5, and "12.3045" gives 12.5125. From the fifth digit on they are decimals of a
    // second.
    if (!mmss.empty()) minutes = digitValue(mmss, 0) * 10 + digitValue(mmss, 1);
    if (mmss.size() > 2) seconds = digitValue(mmss, 2) * 10 + digitValue(mmss, 3);
    if (mmss.size() > 4) seconds += readNumber(L"0." + std::wstring(mmss.substr(4)));
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

double str2d(const wchar_t* text) {
    if (!text) return UNDEFINED_VALUE;
    CString rest(text);
    rest.Trim();
    double sign = 1.0;
    // A leading minus has to go before the split, since the same character also separates fields.
    if (rest.GetAt(0) == L'-') {
        sign = -1.0;
        rest.Delete(0);
    }
    if (rest.IsEmpty()) return UNDEFINED_VALUE;

    const wchar_t separators[] = {kDegreeSign, L' ', L'^', L'\'', L'"', L'-', 0};
    double fields[3] = {0.0, 0.0, 0.0};
    int pos = 0;
    for (int i = 0; i < 3 && pos >= 0; ++i) {
        const CString field = rest.Tokenize(separators, pos);
        // The position turns negative when the text runs out, so fields that are not there stay 0;
        // "12 30" gives 12.5.
        if (pos >= 0) fields[i] = readNumber(field.view());
    }
    return sign * (fields[0] + fields[1] / 60.0 + fields[2] / 3600.0);
}

double ddms2d(double packed) {
    if (!defined(packed)) return packed;
    // Only whole degrees are folded, because the decimals hold minutes and seconds: 370.30 becomes
    // 10.30 and then 10.5.
    const double whole = std::trunc(packed);
    double w = normang(whole);
    // normang made the whole degrees positive, so a turn is taken off again to match the negative
    // decimals: -12.30 goes over 348 back to -12 and gives -12.5.
    if (packed < 0.0) w -= 360.0;
    // Ten decimals round away binary noise that could turn 30 minutes into 29 when the digits are
    // read.
    const CString text(FormatText(L"%.10lf", w + (packed - whole)));
    return dms2d(text);
}

CString dcalc_d2display(int extraDecimals, double distance) {
    if (!defined(distance)) return CString();
    const bool metres = crds_distUnits() == 2;
    // Metres get one decimal more than the other unit: with no extra decimals 12.5 shows as
    // 12.500m or 12.50'. A negative extraDecimals takes decimals away, down to none.
    const int decimals = 2 + extraDecimals + (metres ? 1 : 0);
    const wchar_t mark = metres ? L'm' : L'\'';
    if (decimals <= 0) return CString(FormatText(L"%.0lf%c", distance, mark));
    return CString(FormatText(L"%.*lf%c", decimals, distance, mark));
}

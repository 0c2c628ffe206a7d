/*
 * Turns a station value into text, split at a plus sign into whole stations and remaining units
 * or, in mode 2, as a plain decimal; an unknown mode uses the 100-unit form.
 */
#include "shared-library/computation/d2sta.h"

#include "shared-library/computation/Tolerance.h"

#include <cmath>

namespace {

struct StationForm {
    int perStation; // units per station
    int fraction;   // steps of the decimals per unit
    const wchar_t* format;
    const wchar_t* zero;
};

const StationForm kForms[2] = {
    {100, 100, L"%ld+%02d.%02d", L"0+00.00"},
    {1000, 1000, L"%ld+%03d.%03d", L"0+000.000"},
};

CString stationText(double station, const StationForm& form) {
    if (std::fabs(station) < 0.001) return form.zero;
    const bool negative = station < 0.0;
    const double v = std::fabs(station);
    long stations = long(std::floor(v / form.perStation));
    long units = long(std::floor(v)) - form.perStation * stations;
    const double step = 1.0 / form.fraction;
    // Rounding can fill a whole unit, hence the carry below: 199.996 in the 100-unit form gives
    // 100 hundredths, 99 units become 100, and the text is 2+00.00.
    long decimals = long((v - std::floor(v) + step / 2.0) / step);
    if (decimals > form.fraction - 1) {
        decimals = 0;
        ++units;
        if (units == form.perStation) {
            units = 0;
            ++stations;
        }
    }
    // The sign is written separately because the station count may be 0: -50 gives -0+50.00.
    CString text = negative ? L"-" : L"";
    text.AppendFormat(form.format, stations, int(units), int(decimals));
    return text;
}

} // namespace

CString d2sta(double station) {
    return d2sta(station, 0);
}

CString d2sta(double station, int mode) {
    if (!defined(station)) return CString();
    if (mode == 2) return CString(FormatText(L"%.3lf", std::fabs(station) < 0.001 ? 0.0 : station));
    return stationText(station, kForms[mode == 1 ? 1 : 0]);
}

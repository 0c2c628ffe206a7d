/*
 * Holds the two replaceable service objects of the measurement screens and the default formatting
 * and parsing behind them. Each Current reads an atomic pointer and falls back to a static default
 * object, so callers get a usable reference before anything is installed. The defaults convert no
 * units: numbers are formatted and parsed as they come.
 */
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/screens/CGnssStakeStepServices.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <cwchar>

namespace {

std::atomic<CGnssMeasureServices*> g_services{nullptr};
std::atomic<CGnssStakeStepServices*> g_stakeSteps{nullptr};

// A whole typed number: digits with an optional sign, point and exponent, and nothing after it.
int parseNumber(const CString& text, double& value) {
    const wchar_t* start = text.GetString();
    wchar_t* end = nullptr;
    const double read = std::wcstod(start, &end);
    // Empty text leaves end at start. The finite test turns away an overflow such as 1e999, and
    // the words inf and nan, which wcstod accepts. On each failure value keeps what the caller had
    // in it.
    if (end == start || !std::isfinite(read)) return 0;
    // Trailing spaces are let through: "12.5 " gives 12.5, while "12.5m" is refused.
    while (*end == L' ')
        ++end;
    if (*end != 0) return 0;
    value = read;
    return 1;
}

} // namespace

CGnssMeasureServices& CGnssMeasureServices::Current() {
    static CGnssMeasureServices defaults;
    CGnssMeasureServices* installed = g_services.load();
    return installed ? *installed : defaults;
}

// The pointer is stored without ownership, so an owner must install null or another object before
// destroying this one. References taken from Current earlier stay with the previous object.
void CGnssMeasureServices::Install(CGnssMeasureServices* services) {
    g_services.store(services);
}

CString CGnssMeasureServices::FormatLength(double metres) {
    return FormatText(L"%.3f", metres);
}

CString CGnssMeasureServices::FormatAngle(double degrees) {
    return FormatText(L"%.4f", degrees);
}

int CGnssMeasureServices::ParseAngle(const CString& text, double& degrees) {
    return parseNumber(text, degrees);
}

int CGnssMeasureServices::ParseLength(const CString& text, double& value) {
    return parseNumber(text, value);
}

CString CGnssMeasureServices::GetCoordLabel(int column) {
    static const wchar_t* const kLabels[] = {L"North", L"East", L"Elev"};
    return column >= 0 && column < 3 ? CString(kLabels[column]) : CString();
}

CString CGnssMeasureServices::GetCoordValue(int column, const Pnt& point) {
    const double values[] = {point.north, point.east, point.elev};
    // The column is tested first, so the array is never read out of range. An undefined coordinate
    // gives an empty text rather than its marker number.
    if (column < 0 || column > 2 || values[column] == UNDEFINED_VALUE) return CString();
    return FormatText(L"%.3f", values[column]);
}

// 14:05:09 becomes 140000 + 500 + 9 = 140509.
double CGnssMeasureServices::TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return -10101; // every part unreadable: -1 each
    return local.tm_hour * 10000.0 + local.tm_min * 100.0 + local.tm_sec;
}

CGnssStakeStepServices& CGnssStakeStepServices::Current() {
    static CGnssStakeStepServices defaults;
    CGnssStakeStepServices* installed = g_stakeSteps.load();
    return installed ? *installed : defaults;
}

void CGnssStakeStepServices::Install(CGnssStakeStepServices* steps) {
    g_stakeSteps.store(steps);
}

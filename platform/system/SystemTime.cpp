#include "platform/system/SystemTime.h"

#include "platform/system/LastError.h"

#include <cmath>
#include <ctime>

namespace pl::sys {

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year eras (146097 days)
// from March 1st so that the leap day ends each year.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yearOfEra = y - era * 400;
    std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t& y, int& m, int& d) {
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t dayOfEra = days - era * 146097;
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    d = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yearOfEra + era * 400 + (m <= 2);
}

} // namespace pl::sys

namespace {

using pl::sys::CivilFromDays;
using pl::sys::DaysFromCivil;
using pl::sys::IsLeap;

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t SecondsPerDay = 86400;
// 1601-01-01 to 1970-01-01.
constexpr std::int64_t EpochDifferenceSeconds = 11'644'473'600;
// 1899-12-30 is day -25569 of the Unix epoch.
constexpr std::int64_t OleEpochDays = -25569;
// 0100-01-01 and 9999-12-31 as OLE dates.
constexpr double OleMin = -657434.0;
constexpr double OleMax = 2958466.0;

int DaysInMonth(std::int64_t y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ValidFields(const SYSTEMTIME& t) {
    if (t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
    if (t.wDay > DaysInMonth(t.wYear, t.wMonth)) return false;
    return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

std::int64_t SecondOfDay(const SYSTEMTIME& t) {
    return t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

// days since 1970 and a second of the day into a record; false outside years 1601 to 30827.
bool FillSystemTime(std::int64_t days, std::int64_t secondOfDay, WORD milliseconds, SYSTEMTIME& t) {
    std::int64_t y;
    int m, d;
    CivilFromDays(days, y, m, d);
    if (y < 1 || y > 30827) return false;
    t.wYear = WORD(y);
    t.wMonth = WORD(m);
    t.wDay = WORD(d);
    t.wDayOfWeek = WORD(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    t.wHour = WORD(secondOfDay / 3600);
    t.wMinute = WORD(secondOfDay / 60 % 60);
    t.wSecond = WORD(secondOfDay % 60);
    t.wMilliseconds = milliseconds;
    return true;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The host zone's offset from UTC in seconds at the instant unixSeconds.
std::int64_t LocalOffsetAt(std::int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

} // namespace

namespace pl::sys {

std::int64_t FileTimeTicks(const FILETIME& time) {
    return std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FileTimeFromTicks(std::int64_t ticks) {
    FILETIME f;
    f.dwLowDateTime = DWORD(std::uint64_t(ticks) & 0xFFFFFFFF);
    f.dwHighDateTime = DWORD(std::uint64_t(ticks) >> 32);
    return f;
}

FILETIME UnixTimeToFileTime(std::int64_t seconds, std::int64_t nanoseconds) {
    return FileTimeFromTicks((seconds + EpochDifferenceSeconds) * TicksPerSecond + nanoseconds / 100);
}

std::int64_t FileTimeToUnixTime(const FILETIME& time) {
    return FloorDiv(FileTimeTicks(time), TicksPerSecond) - EpochDifferenceSeconds;
}

bool UnixTimeToSystemTime(std::int64_t seconds, SYSTEMTIME& time) {
    std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    return FillSystemTime(days, seconds - days * SecondsPerDay, 0, time);
}

bool SystemTimeToUnixTime(const SYSTEMTIME& time, std::int64_t& seconds) {
    if (!ValidFields(time)) return false;
    seconds = DaysFromCivil(time.wYear, time.wMonth, time.wDay) * SecondsPerDay + SecondOfDay(time);
    return true;
}

} // namespace pl::sys

using namespace pl::sys;

void GetSystemTime(LPSYSTEMTIME time) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    FileTimeToSystemTime(&now, time);
}

void GetLocalTime(LPSYSTEMTIME time) {
    FILETIME now, local;
    GetSystemTimeAsFileTime(&now);
    FileTimeToLocalFileTime(&now, &local);
    FileTimeToSystemTime(&local, time);
}

void GetSystemTimeAsFileTime(LPFILETIME time) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    *time = UnixTimeToFileTime(now.tv_sec, now.tv_nsec);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
    std::int64_t seconds;
    if (!systemTime || !fileTime || !SystemTimeToUnixTime(*systemTime, seconds))
        return Fail(ERROR_INVALID_PARAMETER);
    if (seconds < -EpochDifferenceSeconds) return Fail(ERROR_INVALID_PARAMETER);
    *fileTime = UnixTimeToFileTime(seconds, systemTime->wMilliseconds * 1'000'000LL);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    if (!fileTime || !systemTime) return Fail(ERROR_INVALID_PARAMETER);
    std::int64_t ticks = FileTimeTicks(*fileTime);
    if (ticks < 0) return Fail(ERROR_INVALID_PARAMETER);
    std::int64_t seconds = FloorDiv(ticks, TicksPerSecond) - EpochDifferenceSeconds;
    WORD ms = WORD(ticks % TicksPerSecond / 10'000);
    std::int64_t days = FloorDiv(seconds, SecondsPerDay);
    if (!FillSystemTime(days, seconds - days * SecondsPerDay, ms, *systemTime))
        return Fail(ERROR_INVALID_PARAMETER);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
    if (!utc || !local) return Fail(ERROR_INVALID_PARAMETER);
    std::int64_t offset = LocalOffsetAt(FileTimeToUnixTime(*utc));
    *local = FileTimeFromTicks(FileTimeTicks(*utc) + offset * TicksPerSecond);
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc) {
    if (!local || !utc) return Fail(ERROR_INVALID_PARAMETER);
    // The offset at the local time read as UTC, then corrected once for a change of offset.
    std::int64_t asUtc = FileTimeToUnixTime(*local);
    std::int64_t offset = LocalOffsetAt(asUtc - LocalOffsetAt(asUtc));
    *utc = FileTimeFromTicks(FileTimeTicks(*local) - offset * TicksPerSecond);
    return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
    std::uint64_t x = std::uint64_t(FileTimeTicks(*a));
    std::uint64_t y = std::uint64_t(FileTimeTicks(*b));
    return x < y ? -1 : (x > y ? 1 : 0);
}

INT SystemTimeToVariantTime(LPSYSTEMTIME systemTime, double* variantTime) {
    if (!systemTime || !variantTime) return FALSE;
    if (systemTime->wYear < 100 || systemTime->wYear > 9999) return FALSE;
    SYSTEMTIME t = *systemTime;
    t.wMilliseconds = 0;
    if (!ValidFields(t)) return FALSE;
    double days = double(DaysFromCivil(t.wYear, t.wMonth, t.wDay) - OleEpochDays);
    double fraction = double(SecondOfDay(t)) / double(SecondsPerDay);
    // Before 1899-12-30 the whole part counts days back while the fraction still counts forward.
    *variantTime = days >= 0 ? days + fraction : days - fraction;
    return TRUE;
}

INT VariantTimeToSystemTime(double variantTime, LPSYSTEMTIME systemTime) {
    if (!systemTime || !(variantTime >= OleMin && variantTime < OleMax)) return FALSE;
    double whole = std::trunc(variantTime);
    std::int64_t days = std::int64_t(whole) + OleEpochDays;
    std::int64_t seconds = std::llround(std::fabs(variantTime - whole) * double(SecondsPerDay));
    if (seconds == SecondsPerDay) {
        ++days;
        seconds = 0;
    }
    SYSTEMTIME t;
    if (!FillSystemTime(days, seconds, 0, t) || t.wYear > 9999) return FALSE;
    *systemTime = t;
    return TRUE;
}

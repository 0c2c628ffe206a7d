#pragma once
// The handheld's date-time records and their conversions: SYSTEMTIME, FILETIME (100 ns since
// 1601-01-01 UTC), the Unix time and the OLE Automation date (days since 1899-12-30, the
// fraction the time of day, e.g. 2026-12-26 12:00 = 46382.5).
#include "platform/system/Types.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;     // 1 to 12
    WORD wDayOfWeek = 0; // 0 is Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};
using LPFILETIME = FILETIME*;

using DATE = double;

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
// Both fail (FALSE, ERROR_INVALID_PARAMETER) on a field out of range or a time before 1601.
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
// Between UTC and the host's local time zone, with the offset in force at that time.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc);
// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);

// OLE Automation dates: years 100 to 9999; milliseconds are ignored one way and the result is
// rounded to the second the other way, as the handheld did. 0 on failure.
INT SystemTimeToVariantTime(LPSYSTEMTIME systemTime, double* variantTime);
INT VariantTimeToSystemTime(double variantTime, LPSYSTEMTIME systemTime);

namespace pl::sys {

// The proleptic Gregorian calendar; days are counted from 1970-01-01.
bool IsLeap(std::int64_t year);
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day);

std::int64_t FileTimeTicks(const FILETIME& time);
FILETIME FileTimeFromTicks(std::int64_t ticks);
// Seconds and nanoseconds since 1970-01-01 UTC.
FILETIME UnixTimeToFileTime(std::int64_t seconds, std::int64_t nanoseconds = 0);
// Whole seconds, rounded down.
std::int64_t FileTimeToUnixTime(const FILETIME& time);
bool UnixTimeToSystemTime(std::int64_t seconds, SYSTEMTIME& time);
bool SystemTimeToUnixTime(const SYSTEMTIME& time, std::int64_t& seconds);

} // namespace pl::sys

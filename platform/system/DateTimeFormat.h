#pragma once
// Dates and times as text, as the handheld's locale calls give them: from a picture such as
// "yyyy'-'MM'-'dd" or "hh':'mm':'ss" (text in single quotes is copied, '' is one quote), or in
// the user's own short or long date and time form (LC_TIME of the environment; the program's own
// locale stays "C"). A null date or time means now, in local time. The result counts the
// characters written with the terminating zero; a size of 0 asks for that count and writes
// nothing. 0 is a failure: ERROR_INVALID_PARAMETER for a bad record or flags,
// ERROR_INSUFFICIENT_BUFFER when the text does not fit.
#include "platform/system/SystemTime.h"
#include "platform/system/Types.h"

using LCID = DWORD;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
// Names of days and months in English whatever the environment says (files for other programs).
inline constexpr LCID LOCALE_INVARIANT = 0x007F;

inline constexpr DWORD DATE_SHORTDATE = 0x1;
inline constexpr DWORD DATE_LONGDATE = 0x2;

inline constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
inline constexpr DWORD TIME_NOSECONDS = 0x2;
inline constexpr DWORD TIME_NOTIMEMARKER = 0x4;
inline constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// Picture letters: d dd (day), ddd dddd (weekday name), M MM (month), MMM MMMM (month name),
// y yy yyyy (year). Flags are used only without a picture.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size);
// Picture letters: h hh (12-hour), H HH (24-hour), m mm, s ss, t tt (A/P, AM/PM). The flags apply
// to a picture too (24 hours turns h into H; no seconds drops s with the separator before it).
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int size);

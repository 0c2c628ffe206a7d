#include "platform/system/COleDateTime.h"

#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;
// 100-01-01 and 9999-12-31: every date from the first up to the start of the last day converts;
// only the edges (a last-day time rounding into the year 10000, NaN) need the conversion to say.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDay = 2958465.0;

bool systemTime(DATE date, SYSTEMTIME& time) {
    return VariantTimeToSystemTime(date, &time) != 0;
}

} // namespace

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0) {}

long long COleDateTimeSpan::wholeSeconds() const {
    return std::llround(m_span * kSecondsPerDay);
}

long COleDateTimeSpan::GetDays() const {
    return long(wholeSeconds() / 86400);
}

int COleDateTimeSpan::GetHours() const {
    return int(wholeSeconds() / 3600 % 24);
}

int COleDateTimeSpan::GetMinutes() const {
    return int(wholeSeconds() / 60 % 60);
}

int COleDateTimeSpan::GetSeconds() const {
    return int(wholeSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const {
    COleDateTimeSpan sum(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid) sum.m_status = invalid;
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const {
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const {
    COleDateTimeSpan negated(-m_span);
    negated.m_status = m_status;
    return negated;
}

COleDateTime::COleDateTime(DATE date) : m_dt(date) {
    // Receivers make one of these per fix: the full conversion only where it can fail.
    if (date >= kFirstDate && date < kLastDay) return;
    SYSTEMTIME check;
    if (!systemTime(date, check)) m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) {
    SYSTEMTIME copy = time;
    if (!SystemTimeToVariantTime(&copy, &m_dt)) m_status = invalid;
}

COleDateTime COleDateTime::GetCurrentTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return COleDateTime(now);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    m_dt = 0;
    m_status = invalid;
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return 0;
    SYSTEMTIME t;
    t.wYear = WORD(year);
    t.wMonth = WORD(month);
    t.wDay = WORD(day);
    t.wHour = WORD(hour);
    t.wMinute = WORD(minute);
    t.wSecond = WORD(second);
    if (!SystemTimeToVariantTime(&t, &m_dt)) return 0;
    m_status = valid;
    return 1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
    return m_status == valid && systemTime(m_dt, time);
}

int COleDateTime::GetYear() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wYear : -1;
}

int COleDateTime::GetMonth() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wMonth : -1;
}

int COleDateTime::GetDay() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wDay : -1;
}

int COleDateTime::GetHour() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wHour : -1;
}

int COleDateTime::GetMinute() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wMinute : -1;
}

int COleDateTime::GetSecond() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wSecond : -1;
}

int COleDateTime::GetDayOfWeek() const {
    SYSTEMTIME t;
    return GetAsSystemTime(t) ? t.wDayOfWeek + 1 : -1;
}

int COleDateTime::GetDayOfYear() const {
    SYSTEMTIME t;
    if (!GetAsSystemTime(t)) return -1;
    return int(pl::sys::DaysFromCivil(t.wYear, t.wMonth, t.wDay) - pl::sys::DaysFromCivil(t.wYear, 1, 1)) + 1;
}

double COleDateTime::continuous() const {
    const double whole = std::trunc(m_dt);
    return m_dt >= 0 ? m_dt : whole - (m_dt - whole);
}

COleDateTime COleDateTime::fromContinuous(double days) {
    const double whole = std::floor(days);
    const double fraction = days - whole;
    return COleDateTime(whole >= 0 ? days : whole - fraction);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        COleDateTime result;
        result.m_status = invalid;
        return result;
    }
    return fromContinuous(continuous() + span.GetTotalDays());
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
    COleDateTimeSpan span(continuous() - other.continuous());
    if (m_status != valid || other.m_status != valid) span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
    return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
    return continuous() < other.continuous();
}

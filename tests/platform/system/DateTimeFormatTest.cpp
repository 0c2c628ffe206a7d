// Dates and times from pictures and flags, the size protocol and the records refused.
#include "platform/system/DateTimeFormat.h"

#include "platform/system/LastError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
    SYSTEMTIME t;
    t.wYear = y, t.wMonth = mo, t.wDay = d, t.wHour = h, t.wMinute = mi, t.wSecond = s;
    return t;
}

std::wstring Date(const SYSTEMTIME& t, const wchar_t* picture, DWORD flags = 0) {
    wchar_t text[128];
    return GetDateFormat(LOCALE_USER_DEFAULT, flags, &t, picture, text, 128) ? text : L"<failed>";
}

std::wstring Time(const SYSTEMTIME& t, const wchar_t* picture, DWORD flags = 0) {
    wchar_t text[128];
    return GetTimeFormat(LOCALE_USER_DEFAULT, flags, &t, picture, text, 128) ? text : L"<failed>";
}

TEST(DateTimeFormat, PicturesGiveTheirFields) {
    const SYSTEMTIME t = Make(2024, 3, 5, 21, 7, 3);
    struct Case {
        const wchar_t* picture;
        const wchar_t* date;
    };
    for (const Case& c : {Case{L"yyyy'-'MM'-'dd", L"2024-03-05"}, Case{L"d/M/yy", L"5/3/24"},
                          Case{L"dd.MM.y", L"05.03.24"}, Case{L"ddd d MMM yyyy", L"Tue 5 Mar 2024"},
                          Case{L"dddd, MMMM dd", L"Tuesday, March 05"}, Case{L"'it''s' yyyy", L"it's 2024"}})
        EXPECT_EQ(Date(t, c.picture), c.date) << c.picture;
    for (const Case& c : {Case{L"hh':'mm':'ss", L"09:07:03"}, Case{L"HH':'mm':'ss", L"21:07:03"},
                          Case{L"h:m:s tt", L"9:7:3 PM"}, Case{L"H.mm t", L"21.07 P"}})
        EXPECT_EQ(Time(t, c.picture), c.date) << c.picture;
}

// Files for other programs name the month in English whatever the environment's language.
TEST(DateTimeFormat, TheInvariantLocaleNamesMonthsInEnglish) {
    const SYSTEMTIME t = Make(2026, 12, 7, 11, 42, 9);
    wchar_t text[32];
    ASSERT_TRUE(GetDateFormat(LOCALE_INVARIANT, 0, &t, L"dd-MMM-yy", text, 32));
    EXPECT_STREQ(text, L"07-Dec-26");
    ASSERT_TRUE(GetTimeFormat(LOCALE_INVARIANT, 0, &t, L"HH:mm", text, 32));
    EXPECT_STREQ(text, L"11:42");
}

TEST(DateTimeFormat, TimeFlagsChangeThePicture) {
    const SYSTEMTIME t = Make(2024, 3, 5, 0, 7, 3);
    EXPECT_EQ(Time(t, L"hh':'mm':'ss", TIME_FORCE24HOURFORMAT), L"00:07:03");
    EXPECT_EQ(Time(t, L"hh':'mm':'ss"), L"12:07:03");
    EXPECT_EQ(Time(t, L"hh':'mm':'ss tt", TIME_NOSECONDS), L"12:07 AM");
    EXPECT_EQ(Time(t, L"hh':'mm':'ss tt", TIME_NOTIMEMARKER), L"12:07:03");
    EXPECT_EQ(Time(t, L"tt hh':'mm", TIME_FORCE24HOURFORMAT), L"00:07");
    EXPECT_EQ(Time(t, L"HH':'mm':'ss", TIME_NOMINUTESORSECONDS), L"00");
}

TEST(DateTimeFormat, SizeZeroAsksAndShortBuffersFail) {
    const SYSTEMTIME t = Make(2024, 3, 5);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &t, L"yyyy'-'MM'-'dd", nullptr, 0), 11);
    wchar_t text[10];
    SetLastError(0);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &t, L"yyyy'-'MM'-'dd", text, 10), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(DateTimeFormat, RecordsOutOfRangeAndClashingFlagsAreRefused) {
    EXPECT_EQ(Date(Make(2024, 2, 30), L"yyyy"), L"<failed>");
    EXPECT_EQ(Date(Make(2024, 13, 1), L"yyyy"), L"<failed>");
    EXPECT_EQ(Time(Make(2024, 1, 1, 24, 0, 0), L"HH"), L"<failed>");
    EXPECT_EQ(Date(Make(2024, 1, 1), nullptr, DATE_SHORTDATE | DATE_LONGDATE), L"<failed>");
    EXPECT_EQ(Date(Make(2024, 1, 1), L"yyyy", DATE_SHORTDATE), L"<failed>");
}

TEST(DateTimeFormat, TheShortDateHoldsTheDayAndNowIsTheDefault) {
    const std::wstring shortDate = Date(Make(2024, 3, 5), nullptr, DATE_SHORTDATE);
    ASSERT_NE(shortDate, L"<failed>");
    EXPECT_NE(shortDate.find(L"05"), std::wstring::npos) << shortDate.size();
    wchar_t text[64];
    EXPECT_GT(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, 64), 1);
    EXPECT_GT(GetTimeFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 64), 1);
}

} // namespace

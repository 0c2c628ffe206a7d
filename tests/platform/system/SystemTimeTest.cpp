#include "platform/system/SystemTime.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
    SYSTEMTIME t;
    t.wYear = y;
    t.wMonth = mo;
    t.wDay = d;
    t.wHour = h;
    t.wMinute = mi;
    t.wSecond = s;
    t.wMilliseconds = ms;
    return t;
}

void ExpectSameTime(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    EXPECT_EQ(a.wYear, b.wYear);
    EXPECT_EQ(a.wMonth, b.wMonth);
    EXPECT_EQ(a.wDay, b.wDay);
    EXPECT_EQ(a.wHour, b.wHour);
    EXPECT_EQ(a.wMinute, b.wMinute);
    EXPECT_EQ(a.wSecond, b.wSecond);
}

} // namespace

TEST(SystemTimeTest, OleDatesOfKnownTimesRoundTrip) {
    struct Case {
        SYSTEMTIME time;
        double ole;
        WORD dayOfWeek;
    };
    const Case cases[] = {
        {Make(2026, 12, 26, 12), 46382.5, 6},
        {Make(1899, 12, 30), 0.0, 6},
        {Make(1899, 12, 29, 6), -1.25, 5}, // before the epoch the fraction still counts forward
        {Make(1970, 1, 1), 25569.0, 4},
        {Make(2000, 2, 29, 18), 36585.75, 2},
        {Make(1980, 1, 6), 29226.0, 0}, // the GPS epoch
        {Make(100, 1, 1), -657434.0, 5},
        {Make(9999, 12, 31, 23, 59, 59), 2958465.0 + 86399.0 / 86400.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ole);
        SYSTEMTIME in = c.time;
        double ole = -1e9;
        ASSERT_TRUE(SystemTimeToVariantTime(&in, &ole));
        EXPECT_NEAR(ole, c.ole, 1e-9);
        SYSTEMTIME out;
        ASSERT_TRUE(VariantTimeToSystemTime(c.ole, &out));
        ExpectSameTime(out, c.time);
        EXPECT_EQ(out.wDayOfWeek, c.dayOfWeek);
    }
}

TEST(SystemTimeTest, OleDatesRoundToTheSecondAndRefuseBadInput) {
    SYSTEMTIME out;
    // 12:00:00.6 rounds up to the next second; a hair before midnight rolls over the day.
    ASSERT_TRUE(VariantTimeToSystemTime(46382.5 + 0.6 / 86400.0, &out));
    ExpectSameTime(out, Make(2026, 12, 26, 12, 0, 1));
    ASSERT_TRUE(VariantTimeToSystemTime(46382.0 - 0.1 / 86400.0, &out));
    ExpectSameTime(out, Make(2026, 12, 26));
    EXPECT_FALSE(VariantTimeToSystemTime(3e6, &out));
    EXPECT_FALSE(VariantTimeToSystemTime(-7e5, &out));
    EXPECT_FALSE(VariantTimeToSystemTime(std::nan(""), &out));
    double ole;
    SYSTEMTIME bad = Make(2026, 2, 29);
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &ole));
    bad = Make(2026, 13, 1);
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &ole));
}

TEST(SystemTimeTest, FileTimeAndUnixTimeRoundTrip) {
    SYSTEMTIME in = Make(2026, 12, 26, 12, 34, 56, 789);
    FILETIME f;
    ASSERT_TRUE(SystemTimeToFileTime(&in, &f));
    std::int64_t unix = pl::sys::FileTimeToUnixTime(f);
    EXPECT_EQ(unix, 1798288496);
    SYSTEMTIME out;
    ASSERT_TRUE(FileTimeToSystemTime(&f, &out));
    ExpectSameTime(out, in);
    EXPECT_EQ(out.wMilliseconds, 789);
    // The Unix epoch in FILETIME ticks, a well-known constant.
    EXPECT_EQ(pl::sys::FileTimeTicks(pl::sys::UnixTimeToFileTime(0)), 116444736000000000LL);
    SYSTEMTIME fromUnix;
    ASSERT_TRUE(pl::sys::UnixTimeToSystemTime(unix, fromUnix));
    ExpectSameTime(fromUnix, in);
    std::int64_t back = 0;
    ASSERT_TRUE(pl::sys::SystemTimeToUnixTime(fromUnix, back));
    EXPECT_EQ(back, unix);
    ASSERT_TRUE(pl::sys::UnixTimeToSystemTime(-1, fromUnix));
    ExpectSameTime(fromUnix, Make(1969, 12, 31, 23, 59, 59));
    SYSTEMTIME before1601 = Make(1600, 12, 31);
    EXPECT_FALSE(SystemTimeToFileTime(&before1601, &f));
}

TEST(SystemTimeTest, LocalTimeFollowsTheHostZone) {
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    SYSTEMTIME winter = Make(2026, 1, 15, 12), summer = Make(2026, 7, 15, 12);
    for (auto [utcTime, localHour] : {std::pair{winter, 13}, std::pair{summer, 14}}) {
        FILETIME utc, local, back;
        ASSERT_TRUE(SystemTimeToFileTime(&utcTime, &utc));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        SYSTEMTIME shown;
        FileTimeToSystemTime(&local, &shown);
        EXPECT_EQ(shown.wHour, localHour);
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(CompareFileTime(&back, &utc), 0);
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(SystemTimeTest, NowIsConsistent) {
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    EXPECT_GE(utc.wYear, 2024);
    std::int64_t seconds = 0;
    ASSERT_TRUE(pl::sys::SystemTimeToUnixTime(utc, seconds));
    EXPECT_LE(std::llabs(seconds - std::int64_t(time(nullptr))), 2);
}

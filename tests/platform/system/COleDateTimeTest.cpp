// The date-time value over the OLE Automation date: validity, parts and the arithmetic with
// spans, across 1899-12-30 where the stored fraction runs the other way.
#include "platform/system/COleDateTime.h"
#include "platform/system/SystemTime.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(COleDateTimeTest, PartsAndValidity) {
    const COleDateTime t(2020, 4, 1, 13, 14, 15);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(t.GetYear(), 2020);
    EXPECT_EQ(t.GetMonth(), 4);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 14);
    EXPECT_EQ(t.GetSecond(), 15);
    EXPECT_EQ(t.GetDayOfWeek(), 4); // a Wednesday
    EXPECT_EQ(t.GetDayOfYear(), 92);
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDate(), 0.0);
    EXPECT_DOUBLE_EQ(COleDateTime(2026, 12, 26, 12, 0, 0).GetDate(), 46382.5);

    for (const COleDateTime& bad : {COleDateTime(2021, 2, 29, 0, 0, 0), COleDateTime(2021, 13, 1, 0, 0, 0),
                                    COleDateTime(99, 1, 1, 0, 0, 0), COleDateTime(2021, 1, 1, 24, 0, 0)}) {
        EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(bad.GetYear(), -1);
    }
    EXPECT_EQ(COleDateTime(1e9).GetStatus(), COleDateTime::invalid);
}

// A date is valid exactly when it converts, also at the edges of the range the quick check
// leaves to the conversion.
TEST(COleDateTimeTest, DateValidAsItsConversion) {
    const double last = 2958465.0, first = -657434.0;
    for (double date : {first - 1.0, first - 1e-9, first, first + 0.5, -1.5, 0.0, 46382.5, last - 1e-9, last,
                        last + 0.5, last + 0.999999, last + 0.9999999, last + 1.0, std::nan("")}) {
        SYSTEMTIME t;
        const bool converts = VariantTimeToSystemTime(date, &t) != 0;
        EXPECT_EQ(COleDateTime(date).GetStatus() == COleDateTime::valid, converts) << date;
    }
}

TEST(COleDateTimeTest, ArithmeticWithSpans) {
    const COleDateTime gps(1980, 1, 6, 0, 0, 0);
    EXPECT_EQ(gps + COleDateTimeSpan(2099 * 7 + 3.0), COleDateTime(2020, 4, 1, 0, 0, 0));
    EXPECT_EQ(COleDateTime(2020, 4, 1, 0, 0, 18) - COleDateTimeSpan(0, 0, 0, 18),
              COleDateTime(2020, 4, 1, 0, 0, 0));
    const COleDateTimeSpan span = COleDateTime(2020, 4, 2, 1, 2, 3) - COleDateTime(2020, 4, 1, 0, 0, 0);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 1);
    EXPECT_EQ(span.GetMinutes(), 2);
    EXPECT_EQ(span.GetSeconds(), 3);
    EXPECT_NEAR(span.GetTotalSeconds(), 90123, 1e-6);

    // Across the origin: 1899-12-29 18:00 plus 12 hours.
    const COleDateTime before(1899, 12, 29, 18, 0, 0);
    EXPECT_DOUBLE_EQ(before.GetDate(), -1.75);
    EXPECT_EQ(before + COleDateTimeSpan(0.5), COleDateTime(1899, 12, 30, 6, 0, 0));
    EXPECT_NEAR((COleDateTime(1899, 12, 30, 6, 0, 0) - before).GetTotalHours(), 12, 1e-9);
    EXPECT_LT(before, COleDateTime(1899, 12, 29, 19, 0, 0));

    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

} // namespace

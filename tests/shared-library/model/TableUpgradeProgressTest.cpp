/*
 * Checks the progress window of a table upgrade: its title and record text, the steps of its bar
 * and the texts sent to the trace. Each test builds a TableUpgradeProgress from a record total and
 * two string ids, then reads what it left in the window or in the fixture's app.
 */
#include "shared-library/model/TableUpgradeProgress.h"

#include "PointTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "shared-library/appbase/CLoadStr.h"

class TableUpgradeProgressTest : public PointTest {
protected:
    TestHarness harness;
};

TEST_F(TableUpgradeProgressTest, EachTableShowsItsOwnTexts) {
    const struct {
        UINT title, count;
        const wchar_t* text;
    } cases[] = {
        {16202, 27591, L"Copying 40 points to the current table format..."},
        {16203, 16204, L"Copying 40 figure nodes to the new table..."},
    };
    for (const auto& c : cases) {
        TableUpgradeProgress progress(40, c.title, c.count);
        EXPECT_EQ(progress.Window().GetTitle(), CString(CLoadStr(c.title)));
        EXPECT_EQ(progress.Window().GetText(), CString(c.text));
    }
}

TEST_F(TableUpgradeProgressTest, StepsInFivesOnceMoreThanFourPercentIsDone) {
    {
        TableUpgradeProgress progress(40, 16202, 27591);
        progress.Advance(1);
        EXPECT_EQ(progress.Window().GetPos(), 0) << "2 percent is not yet a step";
        progress.Advance(2);
        EXPECT_EQ(progress.Window().GetPos(), 5);
        // Each record is 2.5 percent, so every second call moves the bar by 5 and 20 moves reach
        // 100.
        for (long i = 3; i <= 40; ++i)
            progress.Advance(i);
        EXPECT_EQ(progress.Window().GetPos(), 100);
    }
    // Each record is a third of the total, yet a call moves the bar by a single step, so it ends
    // at 3 * 5 = 15.
    TableUpgradeProgress few(3, 16202, 27591);
    for (long i = 1; i <= 3; ++i)
        few.Advance(i);
    EXPECT_EQ(few.Window().GetPos(), 15) << "one step per record when each is more than 4 percent";
}

TEST_F(TableUpgradeProgressTest, TextsGoToTheTraceOnlyWithViewDebugging) {
    { TableUpgradeProgress quiet(7, 16203, 16204); }
    EXPECT_TRUE(app().traced.empty());
    app().viewDebug = 1;
    { TableUpgradeProgress traced(7, 16203, 16204); }
    EXPECT_EQ(app().traced, std::vector<CString>{CString(L"Copying 7 figure nodes to the new table...")});
}

// The offset intersection bar, headless: the crossing of two offset lines against an independent
// computation, the lines and markers drawn, empty and unknown inputs, reopening, picks and stores.
#include "program/totalstation/tools/COffsetX.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"

// Drives the offset intersection bar inside a real frame window and checks what it computes,
// draws, prompts and stores. Inputs go in as field texts followed by the matching focus handler,
// and results come back from the bar and from the call log of the shared tools double. That log
// grows through a test, so a test that expects a call to be absent clears it first. The bar lives
// in the frame and is destroyed before it, and the base fixture is set up first and torn down
// last.
class OffsetXTest : public TraverseToolsTest {
protected:
    void SetUp() override {
        TraverseToolsTest::SetUp();
        UseRecords({});
        replay.addPoint(L"P1", 1000, 1000, 100);
        replay.addPoint(L"P2", 1000, 1100, 100);
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&frame, COffsetX::kTemplate, CBRS_BOTTOM | WS_VISIBLE, COffsetX::kTemplate));
        frame.RecalcLayout();
        bar.Start();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        bar.DestroyWindow();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // Setting a text by code moves no focus, so the handler that reads the field is called by
    // hand. Its argument is the line number, 2 for the three fields of the second line and 1 for
    // the others.
    void enter(UINT field, const wchar_t* text) {
        bar.SetDlgItemText(int(field), text);
        const int line =
            field == COffsetX::kPoint2 || field == COffsetX::kDirection2 || field == COffsetX::kOffset2 ? 2
                                                                                                        : 1;
        if (field == COffsetX::kPoint1 || field == COffsetX::kPoint2) bar.OnKillFocusPoint(line);
        if (field == COffsetX::kDirection1 || field == COffsetX::kDirection2) bar.OnKillFocusDirection(line);
        if (field == COffsetX::kOffset1 || field == COffsetX::kOffset2) bar.OnKillFocusOffset(line);
    }
    // Line 1 north from P1, line 2 west from P2.
    void lines(const wchar_t* offset1, const wchar_t* offset2) {
        // The points are added northing first, so P2 lies at east 1100, north 1000. Every entry
        // runs its handler at once, so the crossing can exist only after the last field is in.
        enter(COffsetX::kPoint1, L"P1");
        enter(COffsetX::kDirection1, L"0");
        enter(COffsetX::kOffset1, offset1);
        enter(COffsetX::kPoint2, L"P2");
        enter(COffsetX::kDirection2, L"270");
        enter(COffsetX::kOffset2, offset2);
    }

    CFrameWnd frame;
    COffsetX bar;
};

TEST_F(OffsetXTest, CrossingOfTheShiftedLines) {
    tools.calls.clear();
    lines(L"5", L"10");
    // Five to the right of north is east; ten to the right of west is north.
    ASSERT_TRUE(bar.HasIntersection());
    EXPECT_NEAR(bar.GetIntersection().east, 1005.0, 1e-9);
    EXPECT_NEAR(bar.GetIntersection().north, 1010.0, 1e-9);
    EXPECT_FALSE(tools.Calls(L"line 5 1 1005.000 1000.000 1005.000 2000.000").empty()) << "line 1, 1000 long";
    EXPECT_FALSE(tools.Calls(L"line 5 1 1005.000 1000.000 1000.000 1000.000").empty())
        << "the shift back to P1";
    EXPECT_FALSE(tools.Calls(L"point 1443 2 1005.000 1010.000").empty());
    EXPECT_TRUE(bar.GetDlgItem(COffsetX::kStore)->IsWindowEnabled());

    tools.nextIds = {L"40"};
    bar.OnStore();
    ASSERT_EQ(Records("SP,").size(), 1u);
    EXPECT_EQ(Records("SP,")[0].rfind("SP,PN40,N 1010.0000,E 1005.0000", 0), 0u) << Records("SP,")[0];
    // The answer 0 stands for a cancelled store. The count stays at the one record written by the
    // first store.
    tools.storeAnswer = 0;
    bar.OnStore();
    EXPECT_EQ(Records("SP,").size(), 1u) << "a cancelled store writes nothing";
}

TEST_F(OffsetXTest, ZeroOffsetsCrossAtTheDirectionsThroughThePoints) {
    lines(L"0", L"0");
    ASSERT_TRUE(bar.HasIntersection());
    EXPECT_NEAR(bar.GetIntersection().east, 1000.0, 1e-9);
    EXPECT_NEAR(bar.GetIntersection().north, 1000.0, 1e-9);
}

TEST_F(OffsetXTest, AnEmptyOffsetDrawsNoLineAndNoCrossing) {
    tools.calls.clear();
    lines(L"", L"10");
    EXPECT_FALSE(bar.HasIntersection());
    EXPECT_TRUE(tools.Calls(L"line 5 1").empty());
    EXPECT_FALSE(tools.Calls(L"line 5 2").empty());
    EXPECT_FALSE(bar.GetDlgItem(COffsetX::kStore)->IsWindowEnabled());
}

TEST_F(OffsetXTest, AnUnknownIdEmptiesThePoint) {
    lines(L"5", L"10");
    // Cleared after the valid entry, so the calls looked for below can come only from the unknown
    // name.
    tools.calls.clear();
    enter(COffsetX::kPoint1, L"nowhere");
    EXPECT_EQ(bar.IsPointSet(1), 0);
    EXPECT_TRUE(TestHarness::Text(&bar, COffsetX::kPoint1).IsEmpty());
    EXPECT_TRUE(tools.Calls(L"point 521 0").empty()) << "no marker";
    EXPECT_TRUE(tools.Calls(L"line 5 1").empty()) << "no line";
    EXPECT_FALSE(bar.HasIntersection());
}

TEST_F(OffsetXTest, ReopeningRecomputesThePreviousInputs) {
    lines(L"5", L"10");
    bar.OnClose();
    EXPECT_FALSE(tools.Calls(L"end offset tool").empty());
    EXPECT_FALSE(tools.Calls(L"program menu").empty());
    // Closing drops the crossing but keeps the inputs, which is why Start can compute it again
    // without any new entry.
    EXPECT_FALSE(bar.HasIntersection());
    bar.Start();
    EXPECT_TRUE(bar.HasIntersection());
    EXPECT_EQ(TestHarness::Text(&bar, COffsetX::kPoint2), L"P2");
}

TEST_F(OffsetXTest, PicksAndACancelledPick) {
    lines(L"5", L"10");
    bar.OnPickPoint(2);
    ASSERT_TRUE(tools.pick);
    // The pick is answered later through the callback kept in the tools double; a null point is
    // the cancelled case, and it also removes the point that was there before.
    tools.pick(2383, nullptr);
    EXPECT_FALSE(tools.Calls(L"end selection").empty());
    EXPECT_EQ(bar.IsPointSet(2), 0) << "the line is left without a point";
    EXPECT_FALSE(bar.HasIntersection());
    bar.OnPickPoint(2);
    tools.pick(2382, replay.GetPoint(L"P2"));
    EXPECT_EQ(bar.IsPointSet(2), 1);
    EXPECT_TRUE(bar.HasIntersection());
}

// Lines of one direction, 0 and 180 degrees, never cross: the bar says so in the line
// intersection's words, and takes them back once the lines meet again.
TEST_F(OffsetXTest, ParallelLinesSayTheyDoNotCross) {
    enter(COffsetX::kPoint1, L"P1");
    enter(COffsetX::kDirection1, L"0");
    enter(COffsetX::kOffset1, L"5");
    enter(COffsetX::kPoint2, L"P2");
    enter(COffsetX::kDirection2, L"180");
    enter(COffsetX::kOffset2, L"10");
    EXPECT_FALSE(bar.HasIntersection());
    EXPECT_EQ(tools.prompt, L"The two lines are parallel: they do not cross.");
    enter(COffsetX::kDirection2, L"270");
    EXPECT_TRUE(bar.HasIntersection());
    EXPECT_TRUE(tools.prompt.IsEmpty());
}

/*
 * Drives the stake list dialog through its grid and its handlers, and checks three results
 * together: the order of the rows, the role and stake order written into the points, and the
 * switches held by the manager. The fixture hands its manager to the stake bar before a test and
 * withdraws it afterwards; in between a test adds points, opens the list, selects rows and calls a
 * handler directly. Answers to message boxes are set beforehand, and the boxes shown are read back
 * from a list. The picture tests build the same surroundings by hand, so that the dialog can run
 * at two screen sizes.
 */
#include "program/stakeout/CStakeListDlg.h"

#include "StakeTestSupport.h"
#include "program/stakeout/CStakeBar.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

namespace {

class StakeListDlgTest : public StakeTest {
protected:
    void SetUp() override {
        StakeTest::SetUp();
        useList();
        CStakeBar::SetManager(&stake);
        services.station = L"STN";
    }
    void TearDown() override {
        // The window goes first, while the manager and the points it lists still exist. The
        // pointer in CStakeBar is static and would otherwise outlive this test's manager.
        dlg.DestroyModeless();
        CStakeBar::SetManager(nullptr);
        StakeTest::TearDown();
    }
    void open() {
        dlg.ShowModeless(1);
        dlg.ShowList(nullptr, nullptr);
        // Lets the messages from showing and filling the window run out before a test reads the
        // grid.
        TestHarness::PumpUntilIdle();
    }
    std::vector<CString> ids() {
        std::vector<CString> all;
        // Row 0 is the header, so points start at row 1, the same numbering that select() and
        // SelectedRows() use. An empty list gives an empty vector.
        for (int row = 1; row < dlg.GetGrid().GetRowCount(); ++row)
            all.push_back(dlg.GetGrid().GetItemText(row, 0));
        return all;
    }
    void select(int row) { dlg.GetGrid().SetSelectedRange(row, 0, row, 3); }
    long order(const wchar_t* id) { return services.GetPoint(id)->GetStakeOrder(); }
    int enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), int(id))) ? 1 : 0; }

    CStakeListDlg dlg;
};

// The values given to add are id, two coordinates, role and stake order; role 2 is still to stake,
// 3 is staked and 0 is none.
TEST_F(StakeListDlgTest, SortByPathStartsAtTheSelectionAndTakesTheNearestThenTheEarlierOfATie) {
    // From B: A and C lie 10 away (A is listed first), elevations do not count; then D.
    add({{L"A", 0, 0, 2, 1}, {L"B", 10, 0, 2, 2}, {L"C", 20, 0, 2, 3}, {L"D", 45, 0, 2, 4}});
    services.GetPoint(L"C")->setElevation(-500);
    open();
    select(2);
    dlg.OnSortByPath();
    // After A, C is 20 away and D 45, so C comes next although it was passed over in the tie.
    EXPECT_EQ(ids(), (std::vector<CString>{L"B", L"A", L"C", L"D"}));
    EXPECT_EQ(order(L"D"), 4);
    EXPECT_EQ(stake.GetSortStakeListByPath(), 1);
    EXPECT_EQ(stake.GetSortStakeListById(), 0);
    // Opening the list again keeps the path, from the first row.
    dlg.ShowList(nullptr, nullptr);
    // B is now the first row, so starting there gives the same path as starting at the selection
    // did.
    EXPECT_EQ(ids(), (std::vector<CString>{L"B", L"A", L"C", L"D"}));
}

TEST_F(StakeListDlgTest, SortByIdRenumbersWithoutGapsAndKeepsTheSelectedPoint) {
    add({{L"10", 0, 0, 2, 7}, {L"9", 0, 0, 2, 3}, {L"B", 0, 0, 0, 0}, {L"A", 0, 0, 2, 12}});
    stake.SetSortStakeListById(0); // opens in stake order: 9, 10, A
    open();
    select(2); // "10"
    // Stake orders 3, 7 and 12 put "10" in row 2 before the sort. Plain text order would give 10,
    // 9, A; by length first, the one-character ids 9 and A come before it.
    dlg.OnSortById();
    // In the point table's order: shorter ids first, so numbers run numerically.
    EXPECT_EQ(ids(), (std::vector<CString>{L"9", L"A", L"10"}));
    EXPECT_EQ(order(L"9"), 1);
    EXPECT_EQ(order(L"A"), 2);
    EXPECT_EQ(order(L"10"), 3);
    // B has no stake order and is not listed, so renumbering must leave it at 0.
    EXPECT_EQ(order(L"B"), 0);
    // The selection follows the point, not the row: "10" moved from row 2 to row 3.
    EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{3}));
    EXPECT_EQ(stake.GetSortStakeListById(), 1);
}

TEST_F(StakeListDlgTest, AddingAndRemovingChangeRolesAndAPointAddedTwiceIsTold) {
    add({{L"NEW", 0, 0, 0, 0}, {L"DONE", 5, 0, 3, 0}, {L"OLD", 9, 0, 2, 1}});
    open();
    answerBox(1);
    // The pick arrives through a static function, without a dialog object, yet the rows of the
    // open dlg must change.
    CStakeListDlg::OnPointPicked(CStakeListDlg::kAccept, services.GetPoint(L"NEW"));
    CStakeListDlg::OnPointPicked(CStakeListDlg::kAccept, services.GetPoint(L"DONE"));
    CStakeListDlg::OnPointPicked(CStakeListDlg::kAccept, services.GetPoint(L"NEW"));
    EXPECT_EQ(ids(), (std::vector<CString>{L"OLD", L"NEW", L"DONE"}));
    EXPECT_EQ(services.GetPoint(L"NEW")->getRole(), 2);
    // Adding raises role 0 to 2 but must not turn a staked point back into one to stake.
    EXPECT_EQ(services.GetPoint(L"DONE")->getRole(), 3);
    // Three picks give one box: only the second pick of NEW is told, and it adds no second row.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, text(24775));
    // A pick that was not accepted adds nothing and tells nothing.
    add({{L"OTHER", 1, 1, 0, 0}});
    CStakeListDlg::OnPointPicked(0, services.GetPoint(L"OTHER"));
    EXPECT_EQ(order(L"OTHER"), 0);

    // Remove the two rows selected: the one to stake goes back to no role, the staked keeps 3.
    dlg.GetGrid().SetRowSelected(2, TRUE);
    dlg.GetGrid().SetRowSelected(3, TRUE);
    answerBox(1);
    dlg.OnRemove();
    EXPECT_EQ(ids(), (std::vector<CString>{L"OLD"}));
    EXPECT_EQ(services.GetPoint(L"NEW")->getRole(), 0);
    EXPECT_EQ(services.GetPoint(L"DONE")->getRole(), 3);
    // After Clear the next point starts again at 1.
    answerBox(1);
    dlg.OnClear();
    EXPECT_TRUE(ids().empty());
    CStakeListDlg::OnPointPicked(CStakeListDlg::kAccept, services.GetPoint(L"DONE"));
    EXPECT_EQ(order(L"DONE"), 1);
}

TEST_F(StakeListDlgTest, MovingByHandSwitchesBothSortsOffAndStopsAtTheEnds) {
    add({{L"A", 0, 0, 2, 1}, {L"B", 0, 0, 2, 2}, {L"C", 0, 0, 2, 3}});
    stake.SetSortStakeListById(1);
    open();
    select(1);
    EXPECT_EQ(enabled(CStakeListDlg::kUp), 0);
    // Called directly, the handler is not shielded by the disabled button and has to stop at the
    // first row itself. A move that changes nothing also leaves the sort switch on.
    dlg.OnMoveUp(); // the first row stays
    EXPECT_EQ(ids(), (std::vector<CString>{L"A", L"B", L"C"}));
    EXPECT_EQ(stake.GetSortStakeListById(), 1);
    select(2);
    dlg.OnMoveDown();
    EXPECT_EQ(ids(), (std::vector<CString>{L"A", L"C", L"B"}));
    // A sort left on would be applied again at the next opening and undo the hand-made order.
    EXPECT_EQ(stake.GetSortStakeListById(), 0);
    EXPECT_EQ(stake.GetSortStakeListByPath(), 0);
    // The selection travels with B from row 2 to row 3, now the last row, which is why Down is
    // disabled.
    EXPECT_EQ(dlg.SelectedRows(), (std::vector<int>{3}));
    EXPECT_EQ(enabled(CStakeListDlg::kDown), 0);
    // Turned on directly, so that the next move is seen to clear the path switch as well.
    stake.SetSortStakeListByPath(1);
    select(3);
    dlg.OnMoveUp();
    EXPECT_EQ(stake.GetSortStakeListByPath(), 0);
    // The hand-made order survives opening the list again.
    dlg.ShowList(nullptr, nullptr);
    EXPECT_EQ(ids(), (std::vector<CString>{L"A", L"B", L"C"}));
}

TEST_F(StakeListDlgTest, StakingSwitchesTheListOnAndAsksBeforeAStakedPoint) {
    add({{L"STN", 0, 0, 0, 0}, {L"P", 3, 4, 2, 1}, {L"S", 6, 8, 3, 2}});
    // A stake order is enough to be listed: the station becomes row 3 although its role is 0.
    services.GetPoint(L"STN")->SetStakeOrder(3);
    open();
    // The occupied station and several rows cannot be staked.
    select(3);
    dlg.UpdateButtons();
    EXPECT_EQ(enabled(CStakeListDlg::kStake), 0);
    dlg.GetGrid().SetSelectedRange(1, 0, 2, 3);
    dlg.UpdateButtons();
    EXPECT_EQ(enabled(CStakeListDlg::kStake), 0);

    select(2); // staked already: No stops it
    answerBox(0);
    dlg.OnStake();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, text(15501));
    EXPECT_NE(boxes[0].message.Find(L"S"), -1);
    EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()));

    select(1);
    EXPECT_EQ(stake.GetUseStkList(), 1);
    // The switch is already on at this point, so it is put back to 0 to show that staking P sets
    // it.
    stake.SetUseStkList(0);
    dlg.OnStake();
    EXPECT_EQ(stake.GetUseStkList(), 1);
    // P alone was started, so the refusal for S began nothing.
    EXPECT_EQ(services.started, (std::vector<std::string>{"point P"}));
    EXPECT_FALSE(::IsWindowVisible(dlg.GetSafeHwnd()));
}

TEST_F(StakeListDlgTest, WithoutAnInstrumentStakeOffersTheProfileAndTheListStays) {
    add({{L"P", 3, 4, 2, 1}});
    services.connected = 0;
    open();
    select(1);
    answerBox(1);
    dlg.OnStake();
    EXPECT_EQ(services.profileRuns, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, text(24887));
    // No stake began, so the list switch stays off and the dialog is not hidden as it is after a
    // started one.
    EXPECT_EQ(stake.GetUseStkList(), 0);
    EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()));
}

TEST_F(StakeListDlgTest, TheAreaCodeFilterMatchesWholeOrPartWithOrWithoutCase) {
    struct Case {
        const wchar_t *code, *filter;
        int whole, matchCase, passes;
    };
    // An empty filter passes even when the whole code must match. "EP" fails against "EP1" as a
    // whole but passes inside "XEP1" as a part, and an empty code fails any filter that has text.
    const Case cases[] = {
        {L"EP1", L"", 1, 1, 1},    {L"EP1", L"ep1", 1, 0, 1}, {L"EP1", L"ep1", 1, 1, 0},
        {L"EP1", L"EP", 1, 1, 0},  {L"XEP1", L"ep", 0, 0, 1}, {L"XEP1", L"ep", 0, 1, 0},
        {L"XEP1", L"EP", 0, 1, 1}, {L"", L"EP", 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStakeListDlg::MatchesCodeFilter(c.code, c.filter, c.whole, c.matchCase), c.passes)
            << CString(c.code).utf8() << " / " << CString(c.filter).utf8();
}

// The list as it opens on a sorted path, at both screens; answers the ids in the rows shown.
std::vector<CString> ShootList(int width, int height) {
    TestHarness harness(width, height);
    StakeTestApp app;
    CgPointsQV points{nullptr};
    StakingListQV list{&points};
    FakeStkServices services;
    services.points = &points;
    services.list = &list;
    StkServices::Install(&services);
    StkManager stake;
    CStakeBar::SetManager(&stake);
    const wchar_t* codes[] = {L"CL", L"EP", L"EP", L"TC", L"BC", L"MH", L"EP", L"CL"};
    // Since 5 and 8 share no factor, (i * 5) % 8 takes each value from 0 to 7 once: eastings run
    // 0, 35, 14, 49, 28, 7, 42, 21, so the order of ids is not the path.
    for (int i = 0; i < 8; ++i) {
        auto* point = new CgPoint();
        const CString id(std::to_wstring(100 + i).c_str());
        point->setName(id);
        point->setCode(codes[i]);
        point->setEasting(7.0 * ((i * 5) % 8));
        point->setNorthing(3.0 * (i % 3));
        points.GetPointMap().SetAt(id, point);
        list.AddPoint(point, nullptr);
    }
    std::vector<CString> ids;
    {
        // The inner block ends the dialog before the manager and services are withdrawn; ids is
        // declared outside it to survive.
        CStakeListDlg dlg;
        dlg.ShowModeless(1);
        dlg.ShowList(nullptr, nullptr);
        // Row 1 is 100, at the origin, which fixes where the path starts.
        dlg.GetGrid().SetSelectedRange(1, 0, 1, 3);
        dlg.OnSortByPath();
        // Forces a repaint, and the pump carries it out, so the picture shows the sorted rows.
        dlg.Invalidate();
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.Screen().SaveToPng(TestOutputPath(
            ("stake-list-dialog-" + std::to_string(width) + "x" + std::to_string(height) + ".png").c_str())));
        for (int row = 1; row < dlg.GetGrid().GetRowCount(); ++row)
            ids.push_back(dlg.GetGrid().GetItemText(row, 0));
        dlg.DestroyModeless();
    }
    // Both static pointers refer to locals of this function and must be cleared before it returns.
    CStakeBar::SetManager(nullptr);
    StkServices::Install(nullptr);
    return ids;
}

// From 100 at the origin, each next point is the nearest one left: 105 (7, 6), 102 (14, 6),
// 107 (21, 3), 104 (28, 3), 101 (35, 3), 106 (42, 0), 103 (49, 0).
const std::vector<CString> kPathOrder{L"100", L"105", L"102", L"107", L"104", L"101", L"106", L"103"};

// Plain tests without the fixture, because ShootList creates its own harness and application for
// the size asked. The path must be the same at both sizes.
TEST(StakeListDlgShot, Small) {
    EXPECT_EQ(ShootList(240, 320), kPathOrder);
}
TEST(StakeListDlgShot, Large) {
    EXPECT_EQ(ShootList(480, 640), kPathOrder);
}

} // namespace

/*
 * Puts a staking list through its work on a point collection: points enter it with an order and a
 * role, a grid shows them by order, and sorts, paths and row moves write new orders back. Tests
 * fill the collection with compact rows, then read results from the points as well as from the
 * grid, since both must agree. Dialog and station answers come from a service installed for the
 * whole process, so a test that installs one takes it out before its local object ends. The last
 * two tests draw the grid on a simulated screen and save a picture.
 */
#include "program/projectmodel/StakingListQV.h"

#include "platform/framework/TestHarness.h"
#include "platform/kits/CGridCtrl.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// An order of 0 means the point is not in the list. Role 2 marks a point still to stake and 3 one
// already staked.
struct PointRow {
    const wchar_t* id;
    double e, n;
    long order;
    int role;
};

// Stake orders and roles live in the project document's attribute table.
class StakeApp : public CQVBaseApp {
public:
    // No document template exists here: the address of doc is passed off as one, and the lookup
    // casts it back. The pointer must therefore never be used as a real template.
    StakeApp() {
        SetFirstDocumentLookup(
            [](CSingleDocTemplate* docTemplate) { return reinterpret_cast<CQVBaseDoc*>(docTemplate); });
        SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    // The body runs before doc is destroyed, so the global pointers are cleared while the document
    // still exists.
    ~StakeApp() override {
        SetProjectDocTemplate(nullptr);
        SetFirstDocumentLookup(nullptr);
    }
    CQVBaseDoc doc;
};

class StakingListQVTest : public ::testing::Test {
protected:
    // Writes order and role straight to the point, past the list's own AddPoint, so a test can
    // start from gaps in the numbering or from a point already staked.
    void add(const std::vector<PointRow>& rows) {
        for (const PointRow& row : rows) {
            auto* point = new CgPoint();
            point->setName(row.id);
            point->setEasting(row.e);
            point->setNorthing(row.n);
            point->setElevation(0);
            point->SetStakeOrder(row.order);
            point->setRole(row.role);
            points.GetPointMap().SetAt(row.id, point);
        }
    }
    CgPoint* point(const wchar_t* id) {
        CgPoint* found = nullptr;
        points.GetPointMap().Lookup(id, found, CgPointCollectionQV::kExact);
        return found;
    }
    // Carries nothing but the id, so the list has to find the point in the collection by it.
    static Pnt record(const wchar_t* id) {
        Pnt p;
        p.idTxt = id;
        return p;
    }
    // Row 0 holds the headings, so reading starts at row 1; a grid with headings alone gives an
    // empty vector.
    std::vector<CString> gridIds(const CGridCtrl& grid) const {
        std::vector<CString> ids;
        for (int row = 1; row < grid.GetRowCount(); ++row)
            ids.push_back(grid.GetItemText(row, StakingListQV::kColId));
        return ids;
    }
    // The result of point() is used without a null check, so the id must have been added before.
    long order(const wchar_t* id) { return point(id)->GetStakeOrder(); }

    // Declaration order matters: the document must exist before points take attributes, and list
    // holds the address of points. Destruction runs the other way, list first and app last.
    StakeApp app;
    CgPointsQV points{nullptr};
    StakingListQV list{&points};
};

TEST_F(StakingListQVTest, AddingGivesTheNextOrderAndTheStakeRoleOnce) {
    add({{L"1", 0, 0, 0, 0}, {L"2", 0, 0, 0, 3}});
    // The result tells whether the point was entered: 1 the first time, 0 when it is already
    // listed. An unknown id below gives 0 as well.
    EXPECT_EQ(list.AddPoint(point(L"1"), nullptr), 1);
    EXPECT_EQ(list.AddPoint(point(L"1"), nullptr), 0);
    EXPECT_EQ(list.AddPointById(record(L"2"), nullptr), 1);
    EXPECT_EQ(list.AddPointById(record(L"none"), nullptr), 0);
    EXPECT_EQ(order(L"1"), 1);
    EXPECT_EQ(order(L"2"), 2);
    EXPECT_EQ(point(L"1")->getRole(), StakingListQV::kRoleToStake);
    EXPECT_EQ(point(L"2")->getRole(), StakingListQV::kRoleStaked); // a staked point keeps its role
    EXPECT_EQ(list.GetPointCount(), 2);

    // Removal sets the order to 0 and takes back the role that adding gave. Clear does the same
    // for the orders but leaves a staked role alone, so the record of finished work survives.
    list.RemovePoint(point(L"1"));
    EXPECT_EQ(order(L"1"), 0);
    EXPECT_EQ(point(L"1")->getRole(), StakingListQV::kRoleNone);
    list.Clear();
    EXPECT_EQ(order(L"2"), 0);
    EXPECT_EQ(point(L"2")->getRole(), StakingListQV::kRoleStaked);
    EXPECT_EQ(list.GetNextStakeOrder(), 1);
}

TEST_F(StakingListQVTest, TheFindDialogsChoiceRefillsTheGrid) {
    struct Finder : CStakeListServices {
        // Plays the dialog: it adds the point to the list itself and reports one point chosen, so
        // the caller has nothing left to do but refill the grid.
        int ChoosePoints(int mode, int nextOrder, int& flag) override {
            asked = {mode, nextOrder};
            flag = 1;
            added->AddPoint(point, nullptr);
            return 1;
        }
        std::pair<int, int> asked;
        StakingListQV* added = nullptr;
        CgPoint* point = nullptr;
    } finder;
    add({{L"7", 0, 0, 0, 0}});
    finder.added = &list;
    finder.point = point(L"7");
    CStakeListServices::Install(&finder);
    // One row, which is the fixed heading row, four columns and no fixed column.
    CGridCtrl grid(1, 4, 1, 0);
    int flag = 0;
    list.AddFromFindDialog(&grid, flag);
    CStakeListServices::Install(nullptr);
    // The list was empty when the dialog was asked, so the next order handed over is 1.
    EXPECT_EQ(finder.asked, std::make_pair(StakingListQV::kFindPointSelection, 1));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"7"}));
    int untouched = 0;
    list.AddFromFindDialog(&grid, untouched); // no dialog: nothing chosen
    EXPECT_EQ(untouched, 0);
}

TEST_F(StakingListQVTest, TheGridRunsInStakeOrderAndSetsTheNextOrder) {
    add({{L"A", 0, 0, 3, 2}, {L"B", 0, 0, 1, 2}, {L"C", 0, 0, 0, 0}, {L"D", 0, 0, 12, 2}});
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    // C has order 0 and stays out; the others run 1, 3, 12. The next order is one past the
    // highest, 12 + 1 = 13, and does not fill the gaps.
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"B", L"A", L"D"}));
    EXPECT_EQ(grid.GetItemText(3, StakingListQV::kColOrder), CString(L"12"));
    EXPECT_EQ(list.GetNextStakeOrder(), 13);

    // A last argument of 0 moves the row down, 1 moves it up. The two rows trade their orders, 1
    // and 3, and nothing is renumbered: B ends with 3, not 2.
    list.SwapRows(&grid, 1, 0);
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"A", L"B", L"D"}));
    EXPECT_EQ(order(L"A"), 1);
    EXPECT_EQ(order(L"B"), 3);

    for (const wchar_t* id : {L"A", L"B", L"D"})
        list.RemovePoint(point(id));
    list.FillGrid(&grid);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(list.GetNextStakeOrder(), 1);
}

TEST_F(StakingListQVTest, SortingByIdRenumbersFromOne) {
    add({{L"B", 0, 0, 1, 2}, {L"C", 0, 0, 5, 2}, {L"A", 0, 0, 9, 2}});
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    list.SortById(&grid);
    // The orders 1, 5 and 9 close up to 1, 2 and 3, following the new row order.
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"A", L"B", L"C"}));
    EXPECT_EQ(order(L"A"), 1);
    EXPECT_EQ(order(L"C"), 3);
}

TEST_F(StakingListQVTest, SortingByIdPutsShorterIdsFirstThenTheirBytesAndKeepsTheSortedColumn) {
    // Shorter ids first, then by their bytes: "2" < "9" < "B" < "a" (0x32, 0x39, 0x42, 0x61).
    add({{L"10", 0, 0, 1, 2},
         {L"a", 0, 0, 2, 2},
         {L"9", 0, 0, 3, 2},
         {L"A10", 0, 0, 4, 2},
         {L"B", 0, 0, 5, 2},
         {L"2", 0, 0, 11, 2}});
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    // Orders compare as numbers: 11 comes last, where as text it would follow 1.
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"10", L"a", L"9", L"A10", L"B", L"2"}));
    EXPECT_EQ(grid.GetSortColumn(), StakingListQV::kColOrder);
    list.SortById(&grid);
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"2", L"9", L"B", L"a", L"10", L"A10"}));
    EXPECT_EQ(grid.GetSortColumn(), StakingListQV::kColId);
    EXPECT_EQ(grid.GetItemText(6, StakingListQV::kColOrder), CString(L"6"));
    EXPECT_EQ(order(L"10"), 5);
    // It was 12 before the sort, one past order 11; six rows numbered from 1 make it 7.
    EXPECT_EQ(list.GetNextStakeOrder(), 7);
}

TEST_F(StakingListQVTest, PathsTakeTheNearestAndTheFirstOfATie) {
    // From S, L and R lie 10 away; in row order L (order 2) comes before R (order 3).
    add({{L"S", 0, 0, 1, 2}, {L"L", -10, 0, 2, 2}, {L"R", 10, 0, 3, 2}, {L"F", 30, 0, 4, 2}});
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    list.SortByPathFromRow(&grid, 1);
    // After L the path goes on from L, not from S: R is 20 away and F 40.
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"S", L"L", L"R", L"F"}));

    // From F: R (20) then S (10), then L.
    list.SortByPathFromPoint(point(L"F"));
    EXPECT_EQ(order(L"F"), 1);
    EXPECT_EQ(order(L"R"), 2);
    EXPECT_EQ(order(L"S"), 3);
    EXPECT_EQ(order(L"L"), 4);
}

TEST_F(StakingListQVTest, APathThatReordersTheRowsShowsEachRowWithItsPointAndOrder) {
    // In stake order A (far east), B, C (near B) and N without coordinates; the path from B runs
    // C, then A, and reaches N never, which leaves the list.
    add({{L"A", 50, 0, 1, 2}, {L"B", 0, 0, 2, 2}, {L"C", 5, 0, 3, 2}, {L"N", std::nan(""), 0, 4, 2}});
    CGridCtrl grid(1, 4, 1, 0);
    list.FillGrid(&grid);
    ASSERT_EQ(gridIds(grid), (std::vector<CString>{L"A", L"B", L"C", L"N"}));
    // The row number names the starting point, here B. C is 5 away and A 50. NaN compares false
    // with every number, so N can never win as the nearest.
    EXPECT_EQ(list.SortByPathFromRow(&grid, 2), 1);
    EXPECT_EQ(gridIds(grid), (std::vector<CString>{L"B", L"C", L"A"}));
    for (int row = 1; row < grid.GetRowCount(); ++row) {
        // The point behind a row must move together with its text, or a later action on the row
        // would reach another point.
        CgPoint* shown = StakingListQV::RowPoint(grid, row);
        ASSERT_NE(shown, nullptr) << row;
        EXPECT_EQ(shown->getName(), grid.GetItemText(row, StakingListQV::kColId)) << row;
        EXPECT_EQ(shown->GetStakeOrder(), row) << row;
        EXPECT_EQ(grid.GetItemText(row, StakingListQV::kColOrder), CString(std::to_wstring(row).c_str()))
            << row;
    }
    // A point the path cannot reach ends as if removed: order 0 and no role.
    EXPECT_EQ(order(L"N"), 0);
    EXPECT_EQ(point(L"N")->getRole(), StakingListQV::kRoleNone);
    EXPECT_EQ(list.GetNextStakeOrder(), 4);
}

TEST_F(StakingListQVTest, NextAndPreviousWrapAndSkipStakedAndStationPoints) {
    struct StationIs : CStakeListServices {
        int IsStationPoint(const CString& id) override { return id == L"4"; }
        CString OccupiedPointId() override { return L"4"; }
    } station;
    CStakeListServices::Install(&station);
    // Point 5 has the role to stake but order 0, so it is outside the list and must not turn up as
    // a result, although it lies exactly on point 1.
    add({{L"1", 0, 0, 1, 2}, {L"2", 5, 0, 2, 3}, {L"3", 9, 0, 3, 2}, {L"4", 1, 0, 4, 2}, {L"5", 0, 0, 0, 2}});
    struct Case {
        const wchar_t* from;
        bool forward;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"1", true, L"3"},  {L"3", true, L"1"},  // wraps past the station point
        {L"1", false, L"3"}, {L"3", false, L"1"}, // staked point 2 is skipped
        {L"5", true, L"1"},                       // not in the list: the first one
    };
    for (const Case& c : cases) {
        Pnt result;
        const bool found =
            c.forward ? list.GetNext(record(c.from), result) : list.GetPrevious(record(c.from), result);
        EXPECT_TRUE(found) << c.from;
        EXPECT_EQ(result.idTxt, CString(c.expected)) << c.from << " " << c.forward;
    }
    // Northing comes first, then easting. At easting 1.2 point 4 is closest, 0.2 away, but
    // occupied, so point 1 wins. At easting 6 the staked point 2 is passed over for point 3.
    EXPECT_EQ(list.FindNearest(0, 1.2), point(L"1")); // 4 is the occupied point, 2 staked
    EXPECT_EQ(list.FindNearest(0, 6), point(L"3"));
    CStakeListServices::Install(nullptr);
}

TEST_F(StakingListQVTest, ALoneQualifyingPointIsItsOwnNextAndMarkingStakedEndsIt) {
    add({{L"1", 0, 0, 1, 2}, {L"2", 0, 0, 2, 3}});
    Pnt result;
    // The search wraps all the way round to its starting point, so a single point to stake is its
    // own successor. Once it is staked nothing qualifies and both directions fail.
    ASSERT_TRUE(list.GetNext(record(L"1"), result));
    EXPECT_EQ(result.idTxt, CString(L"1"));
    list.MarkStaked(record(L"1"));
    EXPECT_EQ(point(L"1")->getRole(), StakingListQV::kRoleStaked);
    EXPECT_FALSE(list.GetNext(record(L"1"), result));
    EXPECT_FALSE(list.GetPrevious(record(L"1"), result));
    EXPECT_EQ(list.FindNearest(0, 0), nullptr);
    EXPECT_EQ(list.GetStakeOrderOf(record(L"1")), 1); // still in the list
}

} // namespace

namespace {

class StakeListScreen : public CDialog {
public:
    // The host window has to exist before the grid can be created as its child. Row 0 is fixed for
    // the headings, so filled rows start at 1.
    bool Make(int width, int height) {
        if (!TestHarness::CreateHost(*this, RECT{0, 0, width, height}) ||
            !grid.Create(CRect(0, 0, width, height), this, 1001))
            return false;
        grid.SetColumnCount(4);
        grid.SetRowCount(1);
        grid.SetFixedRowCount(1);
        grid.SetSingleRowSelection(TRUE);
        const wchar_t* headings[] = {L"Point", L"Code", L"", L"Order"};
        for (int col = 0; col < 4; ++col)
            grid.SetItemText(0, col, headings[col]);
        return true;
    }
    CGridCtrl grid;
};

// A failed ASSERT leaves this helper but not the test that called it. The harness is made first
// and so outlives the screen.
void ShootStakeList(StakingListQV& list, CgPointsQV& points, int width, int height, const char* png) {
    TestHarness harness(width, height);
    StakeListScreen screen;
    ASSERT_TRUE(screen.Make(width, height));
    const wchar_t* codes[] = {L"CL", L"EP", L"EP", L"TC", L"BC", L"MH"};
    // Points 100 to 105 enter in turn and get orders 1 to 6, so row 3 shows 102.
    for (int i = 0; i < 6; ++i) {
        auto* point = new CgPoint();
        const CString id(std::to_wstring(100 + i).c_str());
        point->setName(id);
        point->setCode(codes[i]);
        point->setEasting(10.0 * i);
        point->setNorthing(5.0 * (i % 2));
        point->setElevation(50);
        points.GetPointMap().SetAt(id, point);
        list.AddPoint(point, nullptr);
    }
    list.FillGrid(&screen.grid);
    // Tap the third row, then move it up.
    CRect cell = screen.grid.GetCellRect(3, 0);
    CPoint p = cell.CenterPoint();
    screen.grid.ClientToScreen(&p);
    TestHarness::TapAt(p);
    TestHarness::AdvanceClock(1000);
    list.SwapRows(&screen.grid, 3, 1);
    EXPECT_EQ(screen.grid.GetItemText(2, StakingListQV::kColId), CString(L"102"));
    // The selection made by the tap has to follow the point from row 3 to row 2.
    EXPECT_TRUE(screen.grid.IsCellSelected(2, 0));
    screen.grid.Invalidate();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.Screen().SaveToPng(TestOutputPath(png)));
}

// The row moved up on the screen is the order stored: 102 is staked second, before 101.
TEST_F(StakingListQVTest, StakeListGridSmall) {
    ShootStakeList(list, points, 240, 320, "stake-list-240x320.png");
    EXPECT_EQ(list.GetStakeOrderOf(record(L"102")), 2);
    EXPECT_EQ(list.GetStakeOrderOf(record(L"101")), 3);
}
TEST_F(StakingListQVTest, StakeListGridLarge) {
    ShootStakeList(list, points, 480, 640, "stake-list-480x640.png");
    EXPECT_EQ(list.GetStakeOrderOf(record(L"102")), 2);
    EXPECT_EQ(list.GetStakeOrderOf(record(L"101")), 3);
}

} // namespace

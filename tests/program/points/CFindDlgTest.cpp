// The find dialog over a small project: each criterion and their combinations, the errors, the
// grid's rows picked out and the stake list's orders, and the typed criteria through the screen.
#include "PointToolsTestSupport.h"

#include "platform/framework/CDialog.h"
#include "platform/kits/CGridCtrl.h"
#include "program/points/CFindDlg.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CPntNames.h"
#include "shared-library/model/CCgPointDB.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <algorithm>
#include <functional>

namespace {

class GridHost : public CDialog {
public:
    // The grid is a child of this dialog, so the host window has to exist first; the && skips
    // grid.Create when the host could not be made.
    bool Make() { return TestHarness::CreateHost(*this) && grid.Create(CRect(0, 0, 240, 320), this, 1150); }
    CGridCtrl grid;
};

// Fills the store with sixteen points laid out so that each criterion can tell them apart: 1 to 12
// climb evenly in all three coordinates, A1 lies just below them, and 100 to 102 stand far off as
// a cluster for the radius. The expected lists in the tests depend on these numbers, so a changed
// or added point shifts them.
class FindTest : public PointToolsTest {
protected:
    void SetUp() override {
        PointToolsTest::SetUp();
        const wchar_t* codes[] = {L"", L"ab1", L"XAB", L"ab", L"AB", L"TREE"};
        // Point i gets easting 1000 + i, northing 5000 + 2i, elevation 100 + i and the code at i %
        // 6. Point 10, say, is at 1010, 5020, 110 with the code AB, while 6 and 12 fall on index 0
        // and have an empty code.
        for (int i = 1; i <= 12; ++i) {
            const CString id(std::to_wstring(i).c_str());
            add(id.GetString(), 1000 + i, 5000 + 2 * i, 100 + i, codes[i % 6]);
        }
        add(L"A1", 1000, 5000, 100);
        // Seen from 100, point 101 is 5.0005 away and 102 is 5.002 away. They sit on the two sides
        // of what a radius of 5 accepts: an excess of 0.0005 is forgiven, one of 0.002 is not.
        add(L"100", 2000, 6000, 50);
        add(L"101", 2005.0005, 6000, 50);
        add(L"102", 2000, 6005.002, 50);
    }
    // The names that match, in point-name order.
    std::vector<std::string> found(CFindDlg& find) {
        std::vector<CString> names;
        // Only the result of Matches counts here: a point refused with an error is left out just
        // like one that does not match, which is why the errors have a test of their own.
        CString error;
        store->GetPointGroup()->GetPointMap().ForEach([&](const CString& id, CgPoint* p) {
            if (find.Matches(*p, &error)) names.push_back(id);
        });
        // The order of the map is not relied on. CompareNames puts 9 before 10 and A1 before 100,
        // which a plain text sort would not.
        std::sort(names.begin(), names.end(),
                  [](const CString& a, const CString& b) { return CPntNames::CompareNames(a, b) < 0; });
        std::vector<std::string> utf8;
        for (const CString& n : names)
            utf8.push_back(n.utf8());
        return utf8;
    }
    using V = std::vector<std::string>;
};

TEST_F(FindTest, CriteriaAloneAndCombined) {
    struct Case {
        const char* name;
        std::function<void(CFindDlg&)> set;
        V expected;
    };
    const Case cases[] = {
        {"nothing filled in", [](CFindDlg&) {},
         V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "A1", "100", "101", "102"}},
        {"numeric range in name order", [](CFindDlg& f) { f.nameRange = L"1..10"; },
         V{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"names and ranges", [](CFindDlg& f) { f.nameRange = L"3, 11-12"; }, V{"3", "11", "12"}},
        {"range ignored under radius",
         [](CFindDlg& f) {
             // The range 1..2 would rule out both 100 and 101, so finding them shows that the
             // radius criterion replaces the range instead of narrowing it.
             f.nameRange = L"1..2";
             f.nameCriterion = CFindDlg::kByRadius;
             f.centreName = L"100";
             f.radiusText = L"5";
         },
         V{"100", "101"}},
        {"only a northing minimum", [](CFindDlg& f) { f.window.low[0] = 5020; },
         V{"10", "11", "12", "100", "101", "102"}},
        {"only an easting maximum", [](CFindDlg& f) { f.window.high[1] = 1002; }, V{"1", "2", "A1"}},
        {"only an elevation minimum, the bound itself matches", [](CFindDlg& f) { f.window.low[2] = 111; },
         V{"11", "12"}},
        {"code anywhere, any case", [](CFindDlg& f) { f.codeText = L"AB"; },
         V{"1", "2", "3", "4", "7", "8", "9", "10"}},
        {"whole code, any case",
         [](CFindDlg& f) {
             // Of the eight points found by AB anywhere, ab1 (1, 7) and XAB (2, 8) drop out
             // because the text must be the entire code; ab and AB stay while case is ignored.
             f.codeText = L"AB";
             f.wholeCode = 1;
         },
         V{"3", "4", "9", "10"}},
        {"whole code, matching case",
         [](CFindDlg& f) {
             f.codeText = L"AB";
             f.wholeCode = 1;
             f.matchCase = 1;
         },
         V{"4", "10"}},
        {"range, window and code together",
         [](CFindDlg& f) {
             f.nameRange = L"1..10";
             // All criteria must hold at once. An easting from 1003 takes 1 and 2 out of the range
             // 1..10, and lower-case ab then leaves 3 and 9 (ab) and 7 (ab1); 4, 8 and 10 have it
             // in capitals only.
             f.window.low[1] = 1003;
             f.codeText = L"ab";
             f.matchCase = 1;
         },
         V{"3", "7", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so no criterion is carried over from the one before.
        CFindDlg find;
        c.set(find);
        EXPECT_EQ(found(find), c.expected);
    }
}

TEST_F(FindTest, RadiusErrorsAreTold) {
    CFindDlg find;
    find.nameCriterion = CFindDlg::kByRadius;
    find.centreName = L"999";
    find.radiusText = L"5";
    CString error;
    EXPECT_EQ(find.Matches(*point(L"1"), &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(15509)));
    find.centreName = L"100";
    // The radius has to be above zero: 0 is refused even for the centre itself, whose distance is
    // 0.
    find.radiusText = L"0";
    error.Empty();
    EXPECT_EQ(find.Matches(*point(L"100"), &error), 0);
    EXPECT_EQ(error, CString(CLoadStr(15508)));
    // An undefined radius matches nothing, although both points exist.
    EXPECT_EQ(CFindDlg::IsWithinRadius(point(L"100"), point(L"101"), UNDEFINED_VALUE, &error), 0);
}

TEST_F(FindTest, GridSearchPicksMatchingRowsOnly) {
    GridHost host;
    ASSERT_TRUE(host.Make());
    CGridCtrl& grid = host.grid;
    store->GetPointGroup()->SetupGrid(&grid, 0, 0);
    // Selects row 1 before the search. Point 1 has the code ab1 and not TREE, so its row would
    // turn up among the picked ones if Search added to a selection instead of replacing it.
    grid.SetSelectedRange(1, 0, 1, 9);
    CFindDlg find;
    find.codeText = L"TREE";
    find.SetTarget(CFindDlg::kGrid, &grid, 0);
    EXPECT_EQ(find.Search(), 2);
    std::vector<std::string> picked;
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        EXPECT_FALSE(grid.IsCellSelected(r, 0)) << "the fixed name column stays unselected";
        if (grid.IsCellSelected(r, 1)) picked.push_back(grid.GetItemText(r, 0).utf8());
    }
    EXPECT_EQ(picked, (V{"5", "11"})) << "the earlier selection is dropped";
    // The range is the box around the selected cells, so it reaches from row 5 to row 11 (11 - 5 +
    // 1 = 7) although only two of those rows are selected.
    const CCellRange range = grid.GetSelectedCellRange();
    EXPECT_EQ(range.GetMaxRow() - range.GetMinRow() + 1, 7) << "rows 5 to 11 in name order";
}

// Whatever the grid's order, the rows picked are those whose points match, and the first of them
// is the one brought into view.
TEST_F(FindTest, GridSearchPicksTheMatchingRowsInEveryOrder) {
    GridHost host;
    ASSERT_TRUE(host.Make());
    CGridCtrl& grid = host.grid;
    CgPointsQV& group = *store->GetPointGroup();
    group.SetupGrid(&grid, 0, 0);
    CFindDlg find;
    find.codeText = L"ab";
    find.SetTarget(CFindDlg::kGrid, &grid, 0);
    // Taken from the store and not from the grid, so the list holds for every sort order below.
    const V matching = found(find);
    // The point of a row, as the grid paints it.
    const auto nameOfRow = [&](int row) {
        // The row goes through the group's present sort order to a record number, and the name is
        // read from that record. The expected rows therefore do not rest on the grid's own text.
        CgPoint point;
        if (group.GetTable().RelateGoto(group.SortedRecordNumber(row))) group.GetTable().RecGet(&point);
        return point.getName().utf8();
    };
    // Name descending, then the first value column up and down.
    for (const int column : {0, 1, 1}) {
        // The tap re-sorts the group, so the expected rows have to be gathered after it; rows
        // found under the previous order would point at other points.
        group.OnGridHeaderClick(&grid, 0, column);
        V expected;
        std::vector<int> rows;
        for (int r = 1; r < grid.GetRowCount(); ++r)
            if (const std::string name = nameOfRow(r);
                std::find(matching.begin(), matching.end(), name) != matching.end()) {
                expected.push_back(name);
                rows.push_back(r);
            }
        ASSERT_EQ(find.Search(), int(expected.size()));
        std::vector<int> picked;
        for (int r = 1; r < grid.GetRowCount(); ++r)
            if (grid.IsCellSelected(r, 1)) picked.push_back(r);
        EXPECT_EQ(picked, rows) << "after a tap on column " << column;
        EXPECT_TRUE(grid.IsCellVisible(rows.front(), 0));
        EXPECT_EQ(grid.GetItemText(rows.front(), 0).utf8(), expected.front());
    }
}

TEST_F(FindTest, StakeListOrdersNewMatchesAndKeepsStakedRoles) {
    point(L"3")->SetStakeOrder(1);
    // Point 9 is marked as staked but has no order yet, so the search has to give it one without
    // resetting the role.
    point(L"9")->setRole(StakingListQV::kRoleStaked);
    CFindDlg find;
    find.codeText = L"ab";
    find.wholeCode = 1;
    find.matchCase = 1;
    // The stake list needs no grid. The last argument is the order for the first new match: 3
    // keeps its 1, 9 gets 2, and the next free order becomes 3.
    find.SetTarget(CFindDlg::kStakeList, nullptr, 2);
    EXPECT_EQ(find.Search(), 1) << "point 3 has an order already";
    EXPECT_EQ(point(L"3")->GetStakeOrder(), 1);
    EXPECT_EQ(point(L"9")->GetStakeOrder(), 2);
    EXPECT_EQ(point(L"9")->getRole(), StakingListQV::kRoleStaked);
    EXPECT_EQ(find.GetNextStakeOrder(), 3);
}

// The typed criteria through the screen: a coordinate window from the fields, the count box,
// and the offer to clear them at the next opening.
// The find dialog for the point grid of a window, and the boxes it shows.
class FindOnGridTest : public FindTest {
protected:
    void SetUp() override {
        FindTest::SetUp();
        ASSERT_TRUE(host.Make());
        store->GetPointGroup()->SetupGrid(&host.grid, 0, 0);
        // The same dialog object serves each opening in a test, so criteria typed in one DoModal
        // are still there in the next.
        find.SetTarget(CFindDlg::kGrid, &host.grid, 0);
    }
    // The next box is recorded and answered with OK.
    void recordNextBox() {
        // Each call answers a single box, so a test calls it once for each box it expects, before
        // the DoModal that brings them up.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            boxes.push_back(static_cast<CPrompt&>(d).GetMessageText().utf8());
            d.EndDialog(1);
        });
    }
    // Declared before find, which holds the address of this grid, so that find is destroyed first.
    GridHost host;
    CFindDlg find;
    std::vector<std::string> boxes;
};

TEST_F(FindOnGridTest, TypedCriteriaThroughTheScreen) {
    // DoModal returns only when the dialog ends, so the typing and the OK are handed over
    // beforehand as a responder that runs inside it.
    ModalResponders::AnswerDialogOfClass<CFindDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CFindDlg::kTabButtons[1]);
        // Both bounds count: northings 5020, 5022 and 5024 are points 10, 11 and 12, hence the
        // three points in the count box.
        d.SetDlgItemText(CFindDlg::kFrom[0], L"5020");
        d.SetDlgItemText(CFindDlg::kTo[0], L"5024");
        static_cast<CFindDlg&>(d).OnOK();
    });
    recordNextBox();
    ASSERT_EQ(find.DoModal(), IDOK);
    EXPECT_EQ(boxes, (V{"3 points found."}));
    EXPECT_EQ(find.GetTab(), 1);
    EXPECT_EQ(find.IsCriteriaInUse(), 1);

    // Reopened: no keeps the criteria, and cancelling with an empty name range forgets them.
    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(0); });
    // The field still showing 5020 proves that the no kept the criteria. OnCancel is called
    // directly, as it is the step that forgets them.
    ModalResponders::AnswerDialogOfClass<CFindDlg>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&d, CFindDlg::kFrom[0]), L"5020");
        static_cast<CFindDlg&>(d).OnCancel();
    });
    EXPECT_EQ(find.DoModal(), IDCANCEL);
    EXPECT_EQ(find.IsCriteriaInUse(), 0);
}

// A limit typed as a text that is not a length stops the search with the reader's box, its field
// focused to try again; the limits are never taken as 0.
TEST_F(FindOnGridTest, AnUnreadableLimitIsRefusedBeforeTheSearch) {
    int focusAfterRefusal = 0;
    // Sends application message boxes through CPrompt, where recordNextBox can catch the reader's
    // one. The switch outlasts the dialog, so it is turned back after DoModal.
    CPrompt::InstallAsAppMessageBox(true);
    ModalResponders::AnswerDialogOfClass<CFindDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::Tap(&d, CFindDlg::kTabButtons[1]);
        d.SetDlgItemText(CFindDlg::kFrom[0], L"5020");
        d.SetDlgItemText(CFindDlg::kTo[0], L"50x4");
        static_cast<CFindDlg&>(d).OnOK();
        // Read between the two OnOK calls: the first leaves the dialog open with the focus on the
        // bad field, the second closes it.
        focusAfterRefusal = TestHarness::FocusId();
        d.SetDlgItemText(CFindDlg::kTo[0], L"5024");
        static_cast<CFindDlg&>(d).OnOK();
    });
    recordNextBox(); // the reader's
    recordNextBox(); // the count
    ASSERT_EQ(find.DoModal(), IDOK);
    CPrompt::InstallAsAppMessageBox(false);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("50x4"), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[1], "3 points found.");
    EXPECT_EQ(focusAfterRefusal, int(CFindDlg::kTo[0]));
}

class FindShotTest : public PointToolsTest {
protected:
    explicit FindShotTest(const Screen& screen) : screen(screen) {}
    Screen screen;
};
using FindShot = Shots<FindShotTest>;

TEST_P(FindShot, NamesAndCoordinatesTabs) {
    TestHarness shot(screen.width, screen.height, screen.dpi);
    // Scaling is set up once the harness has the screen's size and dpi, and before the dialog is
    // created, so that the pictures match the screen under test.
    app.GetHiDpi()->InitScaling();
    CFindDlg find;
    find.nameRange = L"1..10, 15";
    // A null grid will do because the dialog is ended with IDCANCEL and no search is started.
    find.SetTarget(CFindDlg::kGrid, nullptr, 0);
    std::vector<CString> names, coordinates;
    ModalResponders::AnswerDialogOfClass<CFindDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shot.SavePng(ShotPath("find-names", screen)));
        names = ShownTexts(d.GetSafeHwnd());
        TestHarness::Tap(&d, CFindDlg::kTabButtons[1]);
        // Lets the tab change settle before the picture and the texts are taken; otherwise they
        // could still show the name tab.
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(shot.SavePng(ShotPath("find-coordinates", screen)));
        coordinates = ShownTexts(d.GetSafeHwnd());
        d.EndDialog(IDCANCEL);
    });
    find.DoModal();
    EXPECT_TRUE(HasText(names, L"1..10, 15")) << "the name tab shows the range";
    EXPECT_FALSE(HasText(coordinates, L"1..10, 15")) << "the coordinate tab hides it";
}

INSTANTIATE_TEST_SUITE_P(Screens, FindShot, ::testing::ValuesIn(kScreens));

} // namespace

// Taps and rectangles on the map: what each pick mode can select, how hits become the project's
// points and what reaches the main frame, driven through the window's own messages.
#include "MapFixture.h"
#include "program/drawing/HSelectionSet.h"
#include "program/map/NDCOpSelectAperture.h"
#include "program/map/NDCOpSelectArea.h"
#include "program/map/NDCPickServices.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoint.h"

#include <memory>
#include <vector>

namespace {

// Drives the map's aperture and area pick operators with taps and drags and checks what they
// report. The fake services keep a record of the calls they get and supply the UI mode and the
// menu answer the operators ask for. The fixture passes the host window's mouse messages to the
// view, so a tap runs through the operator installed there and ends in the fake. The fixture's
// tests draw their points first, then install an operator and tap; deliveries pile up within a
// test, so later counts include earlier taps. The selectability table needs no window and calls
// its function directly.
class FakePicks : public NDCPickServices {
public:
    int UIMode() override { return uiMode; }
    void DeliverPickedPoint(PointType* point, plg::Key) override { delivered.push_back(point); }
    void DeliverAreaPickEnd() override { ++areaEnds; }
    void SetCurrentPoint(PointType* point) override { current = point; }
    void ActivateMapTool(const Pnt& at) override {
        ++mapTools;
        toolAt = at;
    }
    int ChooseFromMenu(const std::vector<CString>& rows, POINT) override {
        menus.push_back(rows);
        return choice;
    }
    int uiMode = 0;
    // Index among the points listed, not counting the heading row: 1 takes the point in the menu's
    // rows[2], and -1 stands for a dismissed menu.
    int choice = 1;
    std::vector<PointType*> delivered;
    PointType* current = nullptr;
    int areaEnds = 0;
    int mapTools = 0;
    Pnt toolAt;
    std::vector<std::vector<CString>> menus;
};

// East and north that belong to the scene's origin: a tap at scene position 20, -12 must come back
// as 1020, 1988.
constexpr double E0 = 1000, N0 = 2000;

class PickTest : public MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        NDCPickServices::Install(&picks);
        // One handler is registered per message, and each lambda copies its message number because
        // it runs long after the loop variable is gone.
        for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE})
            host.MapMessage(m, [this, m](WPARAM wp, LPARAM lp) { return view->OnWindowMessage(m, wp, lp); });
        // The points' segment is opened while the model's is open, so it becomes part of the
        // model. The two closes match the two opens, inner one first.
        plg::OpenSegmentByKey(model->GetModelKey());
        collection.setNDCkey(plg::OpenSegment("points"));
        plg::CloseSegment();
        plg::CloseSegment();
        // Looks straight down at a field 100 units wide and high, so offsets up to about 50 from
        // the origin are in view. The points and taps of these tests stay within that.
        view->SetCamera({0, 0, 1000}, {0, 0, 0}, 100, 100);
    }
    void TearDown() override {
        // The operator goes first, while the view and the fake it reports to are still in place.
        view->SetCurrentOperator(nullptr);
        NDCPickServices::Install(nullptr);
        app.Settings() = ProgramSettings{};
        MapTest::TearDown();
    }
    // Takes offsets from E0 and N0. The fixture owns the point, and the returned pointer stays
    // valid when the vector grows, because only the unique_ptrs move; tests rely on this to
    // compare it with what was delivered.
    CgPoint* Point(double e, double n, const wchar_t* name, const wchar_t* code) {
        auto p = std::make_unique<CgPoint>(&collection);
        p->setEasting(E0 + e), p->setNorthing(N0 + n), p->setElevation(10);
        p->setName(name);
        p->setCode(code);
        model->DrawStoredPoint(p.get());
        points.push_back(std::move(p));
        return points.back().get();
    }
    // Takes scene offsets, not project coordinates, and returns screen pixels for the harness.
    // Adding 0.5 before the cast rounds to the nearest pixel for values that are not negative.
    POINT ScreenOf(double e, double n) {
        plg::Point px;
        plg::ComputeCoordinates(view->GetSceneKey(), "world", {float(e), float(n), 0}, "local pixels", px);
        POINT p{int(px.x + 0.5f), int(px.y + 0.5f)};
        ::ClientToScreen(host.GetSafeHwnd(), &p);
        return p;
    }
    void Install(HBaseOperator* op) { view->SetCurrentOperator(op); }

    FakePicks picks;
    CgPoint collection;
    std::vector<std::unique_ptr<CgPoint>> points;
};

TEST(NDCOpSelectApertureTable, SelectabilityOfEachPickMode) {
    using V = std::vector<std::string>;
    struct Case {
        int mode, pointSelect, lineSelect;
        V options;
    };
    const Case cases[] = {
        {0, 1, 1, {"everything=off"}},
        {5, 1, 1, {"everything=off"}},
        {1, 1, 1, {"geometry=on"}},
        {1, 0, 1, {"geometry=on", "markers=off"}},
        {10, 0, 0, {"geometry=on", "markers=off", "lines=off"}},
        {9, 1, 0, {"geometry=on", "lines=off"}},
        {2, 0, 0, {"everything=off, markers=on"}},
        {3, 1, 1, {"everything=off, lines=on"}},
        {4, 1, 1, {"everything=off, markers=on, lines=on"}},
        {6, 1, 1, {"everything=off, markers=on"}},
        {7, 1, 1, {"everything=off, lines=on"}},
        {8, 1, 1, {"everything=off, markers=on, lines=on"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NDCOpSelectAperture::Selectability(c.mode, c.pointSelect, c.lineSelect), c.options)
            << c.mode;
}

TEST_F(PickTest, TapOnAPointDeliversItOrMakesItCurrentByUIMode) {
    CgPoint* p = Point(0, 0, L"P1", L"FENCE");
    Point(30, 30, L"P2", L"TREE");
    Install(new NDCOpSelectAperture(view, 2));
    TestHarness::TapAlone(ScreenOf(0, 0));
    ASSERT_EQ(picks.delivered.size(), 1u);
    EXPECT_EQ(picks.delivered[0], p);
    // A delivered hit must not stay selected.
    EXPECT_EQ(view->GetSelectionSet()->GetSize(), 0);
    picks.uiMode = 5;
    TestHarness::TapAlone(ScreenOf(0, 0));
    // Still one, so making a point current replaces delivery and does not add to it.
    EXPECT_EQ(picks.delivered.size(), 1u);
    EXPECT_EQ(picks.current, p);
}

TEST_F(PickTest, PointSelectOffLeavesMarkersUnpickable) {
    Point(0, 0, L"P1", L"");
    app.Settings().mapPointSelect = 0;
    Install(new NDCOpSelectAperture(view, 1));
    TestHarness::TapAlone(ScreenOf(0, 0));
    EXPECT_EQ(picks.current, nullptr);
    app.Settings().mapPointSelect = 1;
    // A new operator is installed after the setting changes, so the check does not depend on when
    // an operator reads it.
    Install(new NDCOpSelectAperture(view, 1));
    TestHarness::TapAlone(ScreenOf(0, 0));
    EXPECT_NE(picks.current, nullptr);
}

TEST_F(PickTest, TwoPointsUnderTheStylusOpenTheChoice) {
    Point(0, 0, L"P1", L"FENCE");
    // The two points are a thousandth of the view's width apart, and the tap goes between them so
    // that both are hit.
    CgPoint* second = Point(0.1, 0, L"P2", L"TREE");
    Install(new NDCOpSelectAperture(view, 2));
    TestHarness::TapAlone(ScreenOf(0.05, 0));
    ASSERT_EQ(picks.menus.size(), 1u);
    const std::vector<CString>& rows = picks.menus[0];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], CString(L"Multiple Points"));
    // Name, " : " and code; the code is the point's feature's.
    const CString p2 = CString(L"P2 : ") + second->getCode();
    EXPECT_TRUE(rows[1] == p2 || rows[2] == p2) << rows[1].utf8() << "|" << rows[2].utf8();
    const int chosen = rows[1] == p2 ? 0 : 1;
    picks.menus.clear();
    picks.choice = chosen;
    TestHarness::TapAlone(ScreenOf(0.05, 0));
    // The first tap already delivered one point through the default choice of 1.
    ASSERT_EQ(picks.delivered.size(), 2u);
    EXPECT_EQ(picks.delivered[1], second);
    // Dismissing the menu picks nothing.
    picks.choice = -1;
    TestHarness::TapAlone(ScreenOf(0.05, 0));
    EXPECT_EQ(picks.delivered.size(), 2u);
}

TEST_F(PickTest, TapOnEmptyMapOpensTheMapToolAtTheWorldPoint) {
    Point(0, 0, L"P1", L"");
    app.Settings().mapToolbar = 1;
    picks.uiMode = 3;
    Install(new NDCOpSelectAperture(view, 1));
    TestHarness::TapAlone(ScreenOf(20, -12));
    ASSERT_EQ(picks.mapTools, 1);
    // Half a unit of tolerance covers the rounding of the tap to a whole pixel.
    EXPECT_NEAR(picks.toolAt.east, E0 + 20, 0.5);
    EXPECT_NEAR(picks.toolAt.north, N0 - 12, 0.5);
    EXPECT_EQ(picks.current, nullptr);
    app.Settings().mapToolbar = 0;
    TestHarness::TapAlone(ScreenOf(20, -12));
    EXPECT_EQ(picks.mapTools, 1);
}

TEST_F(PickTest, AreaPickDeliversInsideOrAddsWithShift) {
    CgPoint* a = Point(0, 0, L"A", L"");
    CgPoint* b = Point(5, 5, L"B", L"");
    Point(40, 40, L"C", L"");
    Install(new NDCOpSelectArea(view, 6));
    auto drag = [&](POINT from, POINT to) {
        TestHarness::StylusDown(from);
        TestHarness::StylusMove(to);
        TestHarness::StylusUp(to);
    };
    // Opposite corners, upper left to lower right: A at 0, 0 and B at 5, 5 fall inside, C at 40,
    // 40 does not. Delivery order is left open.
    POINT from = ScreenOf(-3, 8), to = ScreenOf(8, -3);
    drag(from, to);
    ASSERT_EQ(picks.delivered.size(), 2u);
    EXPECT_TRUE((picks.delivered[0] == a && picks.delivered[1] == b) ||
                (picks.delivered[0] == b && picks.delivered[1] == a));
    EXPECT_EQ(picks.areaEnds, 1);
    // With shift the hits join the selection set and nothing is delivered.
    HEventInfo e(view);
    e.SetPoint(HEventType::LButtonDown, 0, 0, HEventInfo::kLeftButton);
    // The hand-built events carry client pixels, while ScreenOf gives screen pixels.
    POINT cf = from, ct = to;
    ::ScreenToClient(host.GetSafeHwnd(), &cf);
    ::ScreenToClient(host.GetSafeHwnd(), &ct);
    e.SetPoint(HEventType::LButtonDown, cf.x, cf.y, HEventInfo::kLeftButton | HEventInfo::kShift);
    view->HandleEvent(e);
    e.SetPoint(HEventType::LButtonDownAndMove, ct.x, ct.y, HEventInfo::kLeftButton | HEventInfo::kShift);
    view->HandleEvent(e);
    e.SetPoint(HEventType::LButtonUp, ct.x, ct.y, HEventInfo::kLeftButton | HEventInfo::kShift);
    EXPECT_EQ(view->HandleEvent(e), HBaseOperator::kDone);
    EXPECT_EQ(picks.delivered.size(), 2u);
    EXPECT_EQ(view->GetSelectionSet()->GetSize(), 2);
    // Without shift the previous selection is cleared first.
    drag(ScreenOf(35, 45), ScreenOf(45, 35));
    // One more, for C alone; if A and B were still selected and delivered again, the count would
    // be 5.
    EXPECT_EQ(picks.delivered.size(), 3u);
}

} // namespace

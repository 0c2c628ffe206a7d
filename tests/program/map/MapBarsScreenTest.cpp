// The map's tool bars on the handheld's screens in both orientations, over a small project: the
// point selection with a marked point, the line selection with an arc about a centre, and the 3D
// bar with the horizontal and vertical grids seen from the station.
#include "MapBarFixture.h"

namespace {

constexpr Screen kLandscape{320, 240, 96, "320x240"};

// The point test reads its result from the bar itself, so what the tool delivers can be dropped.
void ignore(int, CgPoint*) {}

class BarScreen : public MapBarTest, public ::testing::WithParamInterface<Screen> {
public:
    BarScreen() : MapBarTest(GetParam()) {}
    void SetUp() override {
        MapBarTest::SetUp();
        // 101 and 102 lie 40 apart on one northing; 103 is 20 east or west of them and 15 south,
        // so it is 25 from either end and can serve as the centre of an arc between them.
        a = &AddPoint(L"101", 1000, 5000, 100, &projectGroup);
        b = &AddPoint(L"102", 1040, 5000, 101, &projectGroup);
        c = &AddPoint(L"103", 1020, 4985, 100, &projectGroup);
        // The first point fixes the model's local origin.
        double e = 1000, n = 5000, z = 100;
        // Comes before the drawing, which is given as offsets from 1000, 5000, 100: point 102 at
        // 1040, 5000, 101 is marked at 40, 0, 1.
        model->ToLocal(e, n, z);
        plg::OpenSegmentByKey(model->GetModelKey());
        plg::SetColorByIndex("lines", 3);
        plg::SetColorByIndex("markers", 255);
        // The fifth corner repeats the first to close the outline, and the northern side is 3
        // higher than the southern.
        const plg::Point parcel[] = {{-10, -30, 0}, {60, -30, 0}, {60, 30, 3}, {-10, 30, 3}, {-10, -30, 0}};
        plg::InsertPolyline(parcel);
        for (const CgPoint* p : {a, b, c})
            plg::InsertMarker({float(p->getEasting() - 1000), float(p->getNorthing() - 5000),
                               float(p->getElevation() - 100)});
        plg::CloseSegment();
        view->SetViewMode(2);
        view->FitWorld();
    }
    // The screen's name keeps the pictures of different sizes apart, for example
    // map-bar-line-320x240.png.
    std::string Name(const char* what) {
        return std::string("map-bar-") + what + "-" + GetParam().name + ".png";
    }

    CgPoint* a = nullptr;
    CgPoint* b = nullptr;
    CgPoint* c = nullptr;
};

TEST_P(BarScreen, PointSelection) {
    frame->ActivateSelectPointTool(1, L"Choose the backsight", L"", &ignore, 1, nullptr, 0);
    TestHarness::PumpUntilIdle();
    frame->NotifyPointPicked(b, 0);
    UpdateButtons();
    Shoot(Name("point"));
    EXPECT_EQ(pointBar().GetSelectedPoint(), b);
}

TEST_P(BarScreen, LineSelection) {
    frame->ActivateSelectLineTool(1, nullptr, 0);
    TestHarness::PumpUntilIdle();
    CSelectLineToolbar& bar = lineBar();
    // Finds the entry by its item data, not its position. CB_SETCURSEL sends the parent no
    // CBN_SELCHANGE, so the bar learns of the choice from the command sent by hand.
    auto choose = [&](UINT list, int data) {
        HWND combo = ::GetDlgItem(bar.GetSafeHwnd(), int(list));
        for (int i = 0; i < int(::SendMessage(combo, CB_GETCOUNT, 0, 0)); ++i)
            if (int(::SendMessage(combo, CB_GETITEMDATA, WPARAM(i), 0)) == data)
                ::SendMessage(combo, CB_SETCURSEL, WPARAM(i), 0);
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(combo));
    };
    choose(CSelectLineToolbar::kKind, CSelectLineToolbar::kPoints);
    choose(CSelectLineToolbar::kSubKind, CSelectLineToolbar::kArcCentreClockwise);
    const std::pair<UINT, CgPoint*> picks[] = {
        {CSelectLineToolbar::kFirst, a}, {CSelectLineToolbar::kSecond, b}, {CSelectLineToolbar::kThird, c}};
    for (auto [field, point] : picks) {
        // The pick goes to the field that has the focus, so the focus change is pumped through
        // before the point is handed over.
        bar.GetDlgItem(int(field))->SetFocus();
        TestHarness::PumpUntilIdle();
        frame->NotifyPointPicked(point, 0);
        TestHarness::PumpUntilIdle();
    }
    UpdateButtons();
    Shoot(Name("line"));
    EXPECT_EQ(bar.IsPreviewDrawn(), 1);
}

TEST_P(BarScreen, GridsIn3D) {
    services.hasSetup = true;
    services.oriented = 1;
    a->getPnt(services.station);
    b->getPnt(services.backsight);
    // The page button swaps the halves of the view bar and has to come before the tap on k3D.
    TestHarness::Tap(&viewBar(), CViewControlDlg::kPage);
    TestHarness::Tap(&viewBar(), CViewControlDlg::k3D);
    ASSERT_EQ(frame->GetUIMode(), 14);
    UpdateButtons();
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kHorizontalGrid);
    TestHarness::Tap(&bar3D(), C3DCtrlBar::kVerticalGrid);
    view->SetProjMode(HBaseView::ProjPerspective);
    view->SetStandardView(4);
    view->OrbitStep(2, 6);
    UpdateButtons();
    Shoot(Name("3d-grids"));
    EXPECT_EQ(bar3D().GetSettings().IsHorizontalShown(), 1);
    EXPECT_EQ(bar3D().GetSettings().IsVerticalShown(), 1);
}

// Three tests on three screens give nine runs. The names become test name suffixes, so they must
// be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BarScreen, ::testing::Values(kQuarterVga, kLandscape, kVga),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The selected-area tool in the main frame over a small map: window and tap picks, duplicates,
// pick order, the markers, Done, Clear and Cancel; and its bar on the handheld's screens.
#include "../map/MapBarFixture.h"
#include "program/app/AppStakeLine.h"
#include "program/map/CMapFrameNeighbours.h"
#include "program/stakeout/CSTKSelectedAreaToolbar.h"

#include <string>

namespace {

// The frame's neighbours with the program's stakeout bars and the map's.
class AreaNeighbours : public CMapFrameNeighbours {
public:
    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override {
        if (auto bar = stakelinebars::Create(slot)) return bar;
        return CMapFrameNeighbours::CreateBar(slot);
    }
    int StartTool(MainFrameBar bar, const ToolStart& start) override {
        return stakelinebars::Start(bar, start) ? 1 : CMapFrameNeighbours::StartTool(bar, start);
    }
    void EndTool(MainFrameBar bar) override {
        if (!stakelinebars::End(bar)) CMapFrameNeighbours::EndTool(bar);
    }
};

struct Handed {
    int calls = 0;
    int code = 0;
    std::vector<Object*> objects;
};
Handed handed;

// As the stake list's callback does: take the list and end the tool.
void takeAndEnd(int code, const std::vector<Object*>& objects) {
    ++handed.calls;
    handed.code = code;
    handed.objects = objects;
    CMainFrame::Instance()->ActivateSelectedAreaTool(0, nullptr);
}

class AreaTest : public MapBarTest {
public:
    explicit AreaTest(Screen screen = kQuarterVga) : MapBarTest(screen) {}
    void SetUp() override {
        handed = Handed();
        MapBarTest::SetUp();
        a = &AddPoint(L"11", 1000, 5000, 100, &projectGroup);
        b = &AddPoint(L"12", 1020, 5000, 100, &projectGroup);
        c = &AddPoint(L"13", 1010, 5015, 100, &projectGroup);
        view->SetViewMode(2);
    }
    void TearDown() override { MapBarTest::TearDown(); }
    CFrameNeighbourServices& Neighbours() override { return neighbours; }
    CSTKSelectedAreaToolbar& bar() {
        return *dynamic_cast<CSTKSelectedAreaToolbar*>(frame->GetBar(MainFrameBar::SelectedArea));
    }
    void start() {
        frame->ActivateSelectedAreaTool(1, reinterpret_cast<void*>(&takeAndEnd));
        TestHarness::PumpUntilIdle();
    }
    // A tap on the bar's button, after the idle update that enables it.
    void tapBar(UINT id) {
        UpdateButtons();
        TestHarness::Tap(&bar(), int(id));
        TestHarness::PumpUntilIdle();
    }
    void pick(CgPoint* point) { frame->NotifyPointPicked(point, 0); }
    void pickEnded() { frame->NotifyNothingPicked(); }
    void choosePickMode(int index) {
        HWND combo = ::GetDlgItem(bar().GetSafeHwnd(), CSTKSelectedAreaToolbar::kPickMode);
        ::SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
        bar().SendMessage(WM_COMMAND, MAKEWPARAM(CSTKSelectedAreaToolbar::kPickMode, CBN_SELCHANGE),
                          LPARAM(combo));
    }
    // The markers standing in the map, in pick order.
    int markers() {
        int shown = 0;
        for (const CSTKSelectedArea::Item& item : bar().GetSelection()->Items())
            if (item.markerKey && plg::ShowKeyStatus(item.markerKey) == "valid") ++shown;
        return shown;
    }

    AreaNeighbours neighbours;
    CgPoint* a = nullptr;
    CgPoint* b = nullptr;
    CgPoint* c = nullptr;
};

} // namespace

TEST_F(AreaTest, AWindowPickMarksItsPointsTogetherAndDoneHandsThemOverInPickOrder) {
    start();
    EXPECT_EQ(frame->GetUIMode(), CSTKSelectedAreaToolbar::kUiMode);
    EXPECT_EQ(frame->GetToolState(), CSTKSelectedAreaToolbar::kWindowPick);
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourGrey);
    UpdateButtons();
    EXPECT_FALSE(Enabled(bar(), CSTKSelectedAreaToolbar::kDone)) << "nothing selected yet";
    EXPECT_FALSE(Enabled(bar(), CSTKSelectedAreaToolbar::kClear));

    pick(b);
    pick(a);
    pick(b);
    EXPECT_EQ(markers(), 0) << "a window pick waits for its end";
    pickEnded();
    EXPECT_EQ(markers(), 2);
    UpdateButtons();
    EXPECT_TRUE(Enabled(bar(), CSTKSelectedAreaToolbar::kDone));

    tapBar(CSTKSelectedAreaToolbar::kDone);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(handed.calls, 1);
    EXPECT_EQ(handed.code, CSTKSelectedAreaToolbar::kPicked);
    EXPECT_EQ(handed.objects, (std::vector<Object*>{b, a}));
    EXPECT_NE(frame->GetUIMode(), CSTKSelectedAreaToolbar::kUiMode);
    EXPECT_EQ(markers(), 0) << "ending the tool removes the markers";
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourNormal);
}

TEST_F(AreaTest, TapPicksMarkAtOnceAndAChangeOfModeKeepsTheSelection) {
    start();
    pick(c);
    pickEnded();
    choosePickMode(1);
    EXPECT_EQ(frame->GetToolState(), CSTKSelectedAreaToolbar::kTapPick);
    EXPECT_EQ(bar().GetSelection()->GetCount(), 1);
    pick(a);
    EXPECT_EQ(markers(), 2);
    pick(nullptr); // a tap beside every point adds nothing
    pick(a);
    EXPECT_EQ(bar().GetSelection()->GetCount(), 2);

    tapBar(CSTKSelectedAreaToolbar::kClear);
    EXPECT_EQ(bar().GetSelection()->GetCount(), 0);
    pick(b);
    tapBar(CSTKSelectedAreaToolbar::kDone);
    EXPECT_EQ(handed.objects, std::vector<Object*>{b});

    // The next start empties the selection.
    start();
    EXPECT_EQ(bar().GetSelection()->GetCount(), 0);
}

TEST_F(AreaTest, CancelHandsNothingOverAndRemovesTheMarkers) {
    const int before = frame->GetUIMode();
    start();
    choosePickMode(1);
    pick(a);
    pick(b);
    EXPECT_EQ(markers(), 2);
    tapBar(CSTKSelectedAreaToolbar::kCancel);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(handed.calls, 0);
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(frame->GetUIMode(), before);
    EXPECT_EQ(viewBar().GetColorMode(), CViewControlDlg::kColourNormal);
    // Done without a selection does nothing either.
    start();
    tapBar(CSTKSelectedAreaToolbar::kDone);
    EXPECT_EQ(handed.calls, 0);
}

TEST(SelectedAreaSet, AnOwningSetDeletesEachObjectOnce) {
    struct Counted : Object {
        explicit Counted(int& deleted) : Object(nullptr), deleted_(deleted) {}
        ~Counted() override { ++deleted_; }
        void toXml(FStream&) const override {}
        int& deleted_;
    };
    int deleted = 0;
    {
        CSTKSelectedArea owned(1);
        auto* same = new Counted(deleted);
        owned.Add(same, same, 0);
        owned.Add(new Counted(deleted), new Counted(deleted), 0);
        owned.Add(same, nullptr, 0); // held already
        EXPECT_EQ(owned.GetCount(), 2);
    }
    EXPECT_EQ(deleted, 3);
}

using AreaScreen = Shots<AreaTest>;

TEST_P(AreaScreen, TheBarWithMarkedPoints) {
    plg::OpenSegmentByKey(model->GetModelKey());
    for (const CgPoint* p : {a, b, c})
        plg::InsertMarker({float(p->getEasting() - 1000), float(p->getNorthing() - 5000), 0.0f});
    plg::CloseSegment();
    view->FitWorld();
    start();
    pick(a);
    pick(c);
    pickEnded();
    UpdateButtons();
    Shoot(ShotPath("selected-area", GetParam()).filename().string());
    CRect done, client;
    bar().GetDlgItem(CSTKSelectedAreaToolbar::kDone)->GetWindowRect(&done);
    bar().GetWindowRect(&client);
    EXPECT_LE(done.right, client.right) << "the buttons stay inside the bar";
}

INSTANTIATE_TEST_SUITE_P(Screens, AreaScreen, ::testing::ValuesIn(kScreens));

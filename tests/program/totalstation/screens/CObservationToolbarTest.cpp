// The observation bar on a headless screen, fed as its producers feed it: text sizes and their
// limits, stepping the ring with no enabled page, the level page, total-station values without a
// distance, stale and with a level warning, GNSS without a fix, the depth status, the stakeout
// pages, a family switch, updates from producer threads coalesced into one pending post, and
// screenshots.
#include "program/totalstation/screens/CObservationToolbar.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/RegisteredMessage.h"
#include "program/gnssdata/G2Data.h"
#include "program/measure/COrientate.h"
#include "program/totalstation/screens/CObservationSourceServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/measure/SetupTestSupport.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Stands in for the settings, the bar state and the echo sounder that the toolbar asks for. It
// registers itself on construction and withdraws with nullptr on destruction, so just one may live
// at a time. The fixture declares it before the bar, which therefore dies first, while its sources
// are still installed.
class FakeSources : public CObservationSourceServices {
public:
    FakeSources() { Install(this); }
    ~FakeSources() override { Install(nullptr); }
    int GetFontSize() override { return stored; }
    // Counts a write just when the value changes. Storing the same size again leaves the counter
    // alone, so a test can tell a corrected size from an accepted one.
    void SetFontSize(int points) override {
        if (points != stored) ++writes;
        stored = points;
    }
    int GetObservationState() override { return state; }
    // The new state is what GetObservationState returns from now on, and the history keeps the
    // order of the calls. Both are needed to see that a stakeout shows the bar and later restores
    // what was there.
    void ShowObservationBar(int show) override {
        state = show;
        shows.push_back(show);
    }
    int IsEchoSounderRunning() override { return sounder; }
    // Reports a valid depth on every call. Tests vary the status text alone, which the bar splits
    // into two values.
    int GetDepth(int, double* metres, int* valid, CString* status) override {
        *metres = 4.25;
        *valid = 1;
        *status = depthStatus;
        return 1;
    }
    int HasTiltSensor() override { return 1; }
    int IsBubbleEnabled() override { return 1; }

    // The stored size of 11 lies between the limits 9 and 18, so a test that does not care about
    // sizes starts without a correction.
    int stored = 11, writes = 0, state = 0, sounder = 0;
    std::vector<int> shows;
    // The blanks around both parts are deliberate: the depth page must show "Bottom" and "locked"
    // without them.
    CString depthStatus = L" Bottom , locked ";
};

CString text(UINT id) {
    return CString(CLoadStr(id));
}

class ObservationBarTest : public ::testing::Test {
public:
    // Turns the pixel width into units of 1/96 inch for the host rectangle. A screen 480 pixels
    // wide at 192 dpi gives 480 * 96 / 192 = 240. Multiplying first keeps the integer division
    // from losing the fraction early.
    explicit ObservationBarTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi), width_(screen.width * 96 / screen.dpi) {}

protected:
    // The resources are opened and the scaling is set before the bar is created from its dialog
    // template. A failed ASSERT here ends the set-up and the test body is not run, so no test
    // works on a bar without a window.
    void SetUp() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        services.driver = &driver;
        ASSERT_EQ(driver.SelectModel(0x10008, 1), 1);
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, width_, 200}));
        ASSERT_TRUE(bar.Create(&host, CObservationToolbar::kTemplate, CBRS_TOP | WS_VISIBLE,
                               CObservationToolbar::kTemplate));
        bar.ShowWindow(SW_SHOW);
    }
    // Destroying the host also destroys the bar's window, its child, while the fixture's members
    // are still alive.
    void TearDown() override { host.DestroyWindow(); }
    // Makes the bar take up the stored text size, then gives it the host's width and the height
    // its own layout asks for. The height depends on the text, so tests call this again after
    // changing sources.stored. Pumping at the end delivers posted updates before the test looks.
    void activate() {
        bar.Activate();
        CRect client;
        host.GetClientRect(&client);
        bar.MoveWindow(0, 0, client.Width(), bar.CalcFixedLayout(FALSE, TRUE).cy);
        TestHarness::PumpUntilIdle();
    }
    // Reads the bar's stored page, not the controls, so it needs no pumping. A missing page is
    // recorded as a failure and an untouched page returned, which lets the remaining checks run.
    CObservationPage page(int group, int id) {
        CObservationPage out;
        EXPECT_TRUE(bar.CopyPage(group, id, &out)) << group << "," << id;
        return out;
    }
    // Reads the control itself. After an update the messages must be pumped first, because the
    // controls follow by a posted message.
    CString shown(UINT id) { return TestHarness::Text(&bar, int(id)); }
    // Looks at the control's own style bit. IsWindowVisible would also demand that every parent is
    // visible, which says nothing about which controls the page chose.
    bool visible(UINT id) { return (bar.GetDlgItem(int(id))->GetStyle() & WS_VISIBLE) != 0; }
    // UNDEFINED_VALUE as the distance makes a shot with angles alone.
    static Shot shot(double hz, double z, double sd) {
        Shot s;
        s.InitShot(hz, z, sd, 0);
        return s;
    }
    // A set-up at (E 1000, N 5000) looking north.
    void orient() {
        points.Add(L"STN", 1000, 5000, 50);
        points.Add(L"BS", 1000, 5100, 52);
        services.setupInForce = SetupPoints::Setup(L"STN", L"BS", 0, 1.5);
    }

    // Members are destroyed in reverse order: the bar and its host go first, then the driver, the
    // sources and the services, and the harness last. Keep the windows below what they use.
    TestHarness harness;
    T2TestApp app;
    FakeT2Services services;
    FakeSources sources;
    SetupPoints points;
    T2 driver;
    CDialog host;
    CObservationToolbar bar;
    int width_;
};

TEST_F(ObservationBarTest, TextSizesAndTheirLimits) {
    // Sizes 18 and 9 are the limits themselves and stay unwritten. 5 is raised to 9 and 25 lowered
    // to 18, and each correction is stored back exactly once.
    struct Case {
        int stored, shown, written;
    } cases[] = {{18, 18, 0}, {9, 9, 0}, {5, 9, 1}, {25, 18, 1}};
    for (const Case& c : cases) {
        sources.stored = c.stored;
        // Assigning stored directly bypasses the counter, and clearing it here makes the count
        // belong to this case alone.
        sources.writes = 0;
        activate();
        EXPECT_EQ(bar.GetFontSize(), c.shown) << c.stored;
        EXPECT_EQ(sources.stored, c.shown);
        EXPECT_EQ(sources.writes, c.written);
    }
    sources.stored = 18;
    activate();
    EXPECT_EQ(bar.IsLargerEnabled(), 0);
    EXPECT_EQ(bar.IsSmallerEnabled(), 1);
    // The height at size 18, taken before the step down to 17, is what the smaller bar is compared
    // with.
    const int tall = bar.CalcFixedLayout(FALSE, TRUE).cy;
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kSmaller);
    EXPECT_EQ(bar.GetFontSize(), 17);
    EXPECT_LT(bar.CalcFixedLayout(FALSE, TRUE).cy, tall) << "the bar follows its text";
    sources.stored = 9;
    activate();
    EXPECT_EQ(bar.IsSmallerEnabled(), 0);
    // The command is sent straight to the bar although the button is disabled, so the handler has
    // to keep the lower limit of 9 itself.
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kSmaller);
    EXPECT_EQ(bar.GetFontSize(), 9);
}

TEST_F(ObservationBarTest, SteppingTheRing) {
    bar.SetInstrumentKind(CObservationToolbar::kGnss);
    activate();
    // (1,1) (1,2) (1,3) (1,4) (1,12) enabled, (2,14) (2,13) (2,11) not; L-band off here.
    bar.UpdateGnss(G2Data(), 0, 0);
    // Index 0 is current at the start. The steps reach 1, 2 and 3, then skip index 4, whose L-band
    // is off, and the disabled 5 to 7, so the fourth step wraps to 0 and the fifth gives 1.
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
        seen.push_back(bar.GetCurrentIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));

    sources.sounder = 1;
    bar.UpdateGnss(G2Data(), 1, 0); // the level page enabled with the sounder's
    // Index 4 is itself disabled. Stepping from it must still find the next enabled page, index 5,
    // which the running sounder has switched on.
    bar.SetCurrentIndex(4);
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    EXPECT_EQ(bar.GetCurrentIndex(), 5) << "depth";
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    EXPECT_EQ(bar.GetCurrentIndex(), 6) << "level";
    // The level page hides the value fields and shows its own control. The step back to index 0
    // must undo both, since the pages share one set of controls.
    EXPECT_FALSE(visible(CObservationToolbar::kValue1));
    EXPECT_TRUE(visible(CObservationToolbar::kLevelControl));
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    EXPECT_EQ(bar.GetCurrentIndex(), 0);
    EXPECT_TRUE(visible(CObservationToolbar::kValue1));
    EXPECT_FALSE(visible(CObservationToolbar::kLevelControl));
}

TEST_F(ObservationBarTest, WithoutAnEnabledPageSteppingGivesUpAtTheFirst) {
    activate();
    // No update has enabled a page yet, so the search for the next one finds nothing. It has to
    // end after going round instead of looping, and it settles on index 0 with the ordinary value
    // fields shown.
    bar.SetCurrentIndex(3);
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    EXPECT_EQ(bar.GetCurrentIndex(), 0);
    EXPECT_TRUE(visible(CObservationToolbar::kValue1));
}

TEST_F(ObservationBarTest, TotalStationValues) {
    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    activate();
    // Without a distance only the angles.
    bar.UpdateTotalStation(shot(90.5, 88.0, UNDEFINED_VALUE), shot(0, 0, UNDEFINED_VALUE), nullptr,
                           CString());
    CObservationPage angles = page(1, 1);
    // The two angles need no distance. The third value here and the ones checked on pages (1,2)
    // and (1,3) stay empty instead of showing a number made from an undefined distance.
    EXPECT_FALSE(angles.values[0].IsEmpty());
    EXPECT_FALSE(angles.values[1].IsEmpty());
    EXPECT_TRUE(angles.values[2].IsEmpty());
    EXPECT_TRUE(page(1, 2).values[1].IsEmpty());
    EXPECT_TRUE(page(1, 3).values[0].IsEmpty());
    EXPECT_EQ(angles.colours[0], 0u);

    // Stale: every value red behind the marker.
    bar.UpdateTotalStation(shot(90.5, 90.0, 10.0), shot(90.5, 90.0, 10.0), nullptr, L"!!! ");
    // Both pages hold three values, and the marker is four characters long with its blank, hence
    // Left(4).
    for (int id : {1, 2}) {
        const CObservationPage p = page(1, id);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(p.values[i].Left(4), CString(L"!!! ")) << id << " " << i;
            EXPECT_EQ(p.colours[i], CObservationToolbar::kRed);
        }
    }
    EXPECT_TRUE(page(1, 3).values[0].IsEmpty()) << "not oriented: no coordinates";

    // Oriented: the point in display order; the design stays "not set".
    orient();
    bar.UpdateTotalStation(shot(0.0, 90.0, 10.0), shot(0.0, 90.0, 10.0), nullptr, CString());
    const CObservationPage coords = page(1, 3);
    // From N 5000, a level shot of 10 at azimuth 0 gives 5000 + 10 = 5010, and north comes first
    // in the default order. Searching for the digits leaves the number of decimals open.
    EXPECT_NE(coords.values[0].Find(L"5010"), -1) << coords.values[0].utf8();
    bar.UpdateTotalStation(shot(0.0, 90.0, 10.0), shot(0.0, 90.0, 10.0), nullptr, L"!!! ");
    EXPECT_EQ(page(1, 3).values[2].Left(4), CString(L"!!! "));
    EXPECT_TRUE(page(2, 11).values[0].IsEmpty());

    // A message replaces the first value and the first coordinate, in red.
    const CString warning = text(15247);
    // The marker is empty this time, so the red comes from the message alone. The emptied second
    // value goes back to colour 0.
    bar.UpdateTotalStation(shot(0.0, 90.0, 10.0), shot(0.0, 90.0, 10.0), &warning, CString());
    EXPECT_EQ(page(1, 1).values[0], warning);
    EXPECT_TRUE(page(1, 1).values[1].IsEmpty());
    EXPECT_EQ(page(1, 1).colours[0], CObservationToolbar::kRed);
    EXPECT_EQ(page(1, 1).colours[1], 0u);
    EXPECT_EQ(page(1, 3).values[0], warning);
    // The update changed the stored pages at once, but the field on the screen follows only when
    // the posted message is handled.
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shown(CObservationToolbar::kValue1), warning);
}

TEST_F(ObservationBarTest, LevelWarningBeforeMeasuringReplacesTheValues) {
    driver.GetModel().checkLevelBeforeMeasure = 1;
    // Makes sure the driver really applies the check. Otherwise the tilt below would be ignored
    // and the test would fail for an unrelated reason.
    ASSERT_EQ(driver.UseLevelCheck(), 1);
    driver.GetValues().m_tiltX = 0.5;
    driver.GetValues().m_tiltY = 0.0;
    // No message is passed in: the bar raises the warning itself from the driver's tilt values.
    bar.UpdateTotalStation(shot(1.0, 90.0, 10.0), shot(1.0, 90.0, 10.0), nullptr, CString());
    EXPECT_EQ(page(1, 1).values[0], text(15247));
    // Once the tilt is back to zero, the next update must bring the angle back, so the warning may
    // not stick.
    driver.GetValues().m_tiltX = 0.0;
    bar.UpdateTotalStation(shot(1.0, 90.0, 10.0), shot(1.0, 90.0, 10.0), nullptr, CString());
    EXPECT_NE(page(1, 1).values[0], text(15247));
}

TEST_F(ObservationBarTest, GnssWithoutFixAndTheDepthStatus) {
    G2Data snapshot;
    // This solution type counts as no fix, so the pages that need a position show two message
    // texts and leave the third value empty. The depth page does not depend on the fix and keeps
    // its values.
    snapshot.position.solutionType = 2;
    sources.sounder = 1;
    bar.UpdateGnss(snapshot, 1, 0);
    // The kind was never set here: the GNSS update switches the bar by itself.
    EXPECT_EQ(bar.GetInstrumentKind(), CObservationToolbar::kGnss);
    for (auto [group, id] : {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 11}}) {
        const CObservationPage p = page(group, id);
        EXPECT_EQ(p.values[0], text(24202)) << group << "," << id;
        EXPECT_EQ(p.values[1], text(24203));
        EXPECT_TRUE(p.values[2].IsEmpty());
    }
    EXPECT_EQ(page(2, 14).enabled, 1);
    EXPECT_EQ(page(2, 14).values[1], CString(L"Bottom"));
    EXPECT_EQ(page(2, 14).values[2], CString(L"locked"));
    // A status without a comma goes whole into the second value. The third must be emptied, or
    // "locked" from the previous update would remain.
    sources.depthStatus = L"No bottom";
    bar.UpdateGnss(snapshot, 1, 0);
    EXPECT_EQ(page(2, 14).values[1], CString(L"No bottom"));
    EXPECT_TRUE(page(2, 14).values[2].IsEmpty());

    snapshot.position.solutionType = 32768;
    // Now there is a fix but no grid, so the grid coordinates are replaced by a text of their own
    // while the solution itself is accepted.
    snapshot.position.grid.status = G2DataPosCart::kNoGrid;
    bar.UpdateGnss(snapshot, 1, 0);
    EXPECT_EQ(page(1, 2).values[1], text(24205));
    EXPECT_EQ(page(2, 11).values[2], text(24206));
}

TEST_F(ObservationBarTest, StakeoutPagesComeAndGo) {
    sources.state = 0;
    bar.SetInstrumentKind(CObservationToolbar::kGnss);
    // Taken before the stakeout, so the test counts just the pages added and does not depend on
    // the size of the standard set.
    const int standard = bar.GetPageCount();
    bar.SetStakeoutValues(0, {L"a", L"b", L"c"}, {L"1", L"2", L"3"}, {}, 1);
    // Adds two pages, (3,7) and (3,8), makes the first of them current and shows the bar, whose
    // state was 0.
    bar.SetStakeoutMode(1, 2);
    EXPECT_EQ(bar.GetInstrumentKind(), CObservationToolbar::kGnssStakeout);
    EXPECT_EQ(bar.GetPageCount(), standard + 2);
    CObservationPage first;
    ASSERT_TRUE(bar.CopyPage(bar.GetCurrentIndex(), &first));
    // Packs the key into one number: group 3 and id 7 give 3 * 100 + 7 = 307.
    EXPECT_EQ(first.group * 100 + first.id, 307);
    CObservationPage absent;
    EXPECT_FALSE(bar.CopyPage(3, 9, &absent));
    EXPECT_EQ(sources.state, 1);
    // Slot 0 belongs to page (3,7) and slot 1 to (3,8). The three colours are one for each value,
    // and 255 is pure red because a COLORREF keeps red in its lowest byte.
    bar.SetStakeoutValues(1, {L"a", L"b", L"c"}, {L"1", L"2", L"3"}, {255, 0, 0}, 1);
    EXPECT_EQ(page(3, 8).values[0], CString(L"1"));
    EXPECT_EQ(page(3, 8).colours[0], 255u);

    // Ending the stakeout removes its pages, returns to the plain kind and the first page, and
    // restores the state of 0 remembered at the start.
    bar.SetStakeoutMode(0, 0);
    EXPECT_EQ(bar.GetInstrumentKind(), CObservationToolbar::kGnss);
    EXPECT_EQ(bar.GetPageCount(), standard);
    EXPECT_EQ(bar.GetCurrentIndex(), 0);
    EXPECT_EQ(sources.shows, (std::vector<int>{1, 0})) << "the earlier state comes back";

    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    bar.SetStakeoutValues(0, {L"a", L"b", L"c"}, {L"1", L"2", L"3"}, {}, 1);
    EXPECT_FALSE(bar.CopyPage(3, 7, &absent)) << "stakeout values outside a stakeout change nothing";
}

// Every page shown, one line each: key, state, labels, values and colours.
std::vector<std::string> describe(CObservationToolbar& bar) {
    // Flattening the pages to text lets a test compare the complete state at once. A leftover
    // colour or enabled flag shows up just as a leftover value does.
    std::vector<std::string> out;
    for (int i = 0; i < bar.GetPageCount(); ++i) {
        CObservationPage p;
        bar.CopyPage(i, &p);
        std::string line =
            std::to_string(p.group) + "," + std::to_string(p.id) + " on " + std::to_string(p.enabled);
        for (const auto& texts : {p.labels, p.values})
            for (const CString& t : texts)
                line += " |" + t.utf8();
        for (COLORREF c : p.colours)
            line += " " + std::to_string(c);
        out.push_back(line);
    }
    return out;
}

TEST_F(ObservationBarTest, FamilySwitchRebuildsThePages) {
    bar.UpdateTotalStation(shot(1.0, 90.0, 10.0), shot(1.0, 90.0, 10.0), nullptr, CString());
    EXPECT_EQ(bar.GetPageCount(), 4);
    const CString hz = page(1, 1).values[0];
    // Total station and total station stakeout share one family, so this switch may not rebuild
    // anything. The change to GNSS below does.
    bar.SetInstrumentKind(CObservationToolbar::kTotalStationStakeout);
    EXPECT_EQ(page(1, 1).values[0], hz) << "the same family keeps its pages and values";
    bar.SetInstrumentKind(CObservationToolbar::kGnss);
    EXPECT_EQ(bar.GetPageCount(), 8);
    EXPECT_EQ(page(1, 1).labels[0], text(24193));
    EXPECT_TRUE(page(1, 1).values[0].IsEmpty());
    // Taken before any GNSS update, this is the reference for a freshly built set; the total
    // station set gets its own below.
    const std::vector<std::string> gnssBuilt = describe(bar);
    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    const std::vector<std::string> totalStationBuilt = describe(bar);
    ASSERT_EQ(totalStationBuilt.size(), 4u);

    // Coming back after values, red marks, enabled pages and stakeout pages: as built again.
    bar.UpdateTotalStation(shot(1.0, 90.0, 10.0), shot(1.0, 90.0, 10.0), nullptr, L"!!! ");
    bar.SetAlignmentPage(1);
    G2Data fix;
    fix.position.solutionType = 32768;
    sources.sounder = 1;
    bar.UpdateGnss(fix, 1, 0);
    bar.SetAlignmentPage(1);
    bar.SetStakeoutMode(1, 2);
    // Eight standard pages and two for the stakeout.
    ASSERT_EQ(bar.GetPageCount(), 10);
    // The pages have to differ from the fresh set here, or the comparisons that follow would pass
    // without proving a reset.
    ASSERT_NE(describe(bar), gnssBuilt);
    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    EXPECT_EQ(describe(bar), totalStationBuilt);
    bar.SetInstrumentKind(CObservationToolbar::kGnss);
    EXPECT_EQ(describe(bar), gnssBuilt);

    // A new coordinate order while the family waits: north first, then east first.
    EXPECT_EQ(page(1, 2).labels[0], text(25057));
    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    // The order changes while the GNSS pages are out of use. Their labels must be worked out again
    // on the return, so pages kept from before cannot simply be put back.
    services.GetSurveyUtility().SetCoordOrder(2);
    bar.SetInstrumentKind(CObservationToolbar::kGnss);
    EXPECT_EQ(page(1, 2).labels[0], text(25059));
}

TEST_F(ObservationBarTest, ProducerThreadsLeaveOnePendingPost) {
    activate();
    // Both threads write to the same bar and pull it between two families. This thread does not
    // pump while it waits in join, so an update that sent its message instead of posting it would
    // block for good.
    std::thread totalStation([&] {
        for (int i = 0; i < 200; ++i)
            bar.UpdateTotalStation(shot(i * 0.5, 90.0, 10.0), shot(i * 0.5, 90.0, 10.0), nullptr, CString());
    });
    std::thread gnss([&] {
        G2Data snapshot;
        for (int i = 0; i < 200; ++i)
            bar.UpdateGnss(snapshot, 0, 0);
    });
    totalStation.join();
    gnss.join();
    EXPECT_EQ(bar.HasPendingUpdate(), 1);
    MSG msg;
    int posts = 0;
    // Windows returns the same number for the same string, so the text must match the one the bar
    // registers.
    const UINT update = RegisterWindowMessage(L"ObsToolbarUpdate_Message");
    // The filter takes the update message and leaves the others queued. WM_QUIT passes any filter,
    // which is why the number is checked again before counting.
    while (::PeekMessage(&msg, bar.GetSafeHwnd(), update, update, PM_REMOVE)) {
        if (msg.message == update)
            ++posts;
        else
            ::DispatchMessage(&msg);
    }
    // 400 updates end in one post, because a further update adds none while one is pending.
    EXPECT_EQ(posts, 1);
}

// Runs the same fixture once for each screen, whose size and dpi reach its constructor.
class ObservationBarShot : public Shots<ObservationBarTest> {};

TEST_P(ObservationBarShot, TotalStationAndStakeout) {
    orient();
    bar.SetInstrumentKind(CObservationToolbar::kTotalStation);
    activate();
    bar.UpdateTotalStation(shot(123.5, 88.25, 25.678), shot(123.5, 88.25, 25.678), nullptr, CString());
    TestHarness::PumpUntilIdle();
    // Repaints the whole bar so that the picture does not depend on which fields the update
    // touched.
    bar.Invalidate(TRUE);
    EXPECT_TRUE(harness.SavePng(ShotPath("observation-bar", GetParam()), host.GetSafeHwnd()));
    EXPECT_TRUE(Shows(bar.GetSafeHwnd(), L"25.678")) << "the slope distance";
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kNextPage);
    bar.SendMessage(WM_COMMAND, CObservationToolbar::kLarger);
    activate();
    bar.UpdateTotalStation(shot(123.5, 88.25, 25.678), shot(123.5, 88.25, 25.678), nullptr, L"!!! ");
    TestHarness::PumpUntilIdle();
    bar.Invalidate(TRUE);
    EXPECT_TRUE(harness.SavePng(ShotPath("observation-bar-coordinates", GetParam()), host.GetSafeHwnd()));
    EXPECT_TRUE(Shows(bar.GetSafeHwnd(), L"!!!")) << "the warning mark";
}

INSTANTIATE_TEST_SUITE_P(Screens, ObservationBarShot, ::testing::ValuesIn(kScreens));

} // namespace

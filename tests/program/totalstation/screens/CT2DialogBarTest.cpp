// The measuring bar against the GeoCOM simulator on a pty, with the measurement controller on a
// set-up STN -> BS: the button sets and their layout at both screens, the rebuild on a window move,
// the measure button's enable and caption, the target of each mode, offsets, the mode table,
// measure-and-store in the storing modes with their raw records, and the manual entries' refusals.
#include "program/totalstation/screens/CT2DialogBar.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/TextPlace.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/totalstation/screens/CDlgManualShot.h"
#include "program/ui/CFrameNeighbourServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2SimulatorFixture.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// A GNSS manager with a receiver as the test says, counting the pages and commands.
class FakeReceiver : public CFrameNeighbourServices {
public:
    // Construction installs this fake and destruction clears the installed pointer, so a receiver
    // exists only while a test's local variable lives. A test without one runs with no receiver.
    FakeReceiver() { Install(this); }
    ~FakeReceiver() override { Install(nullptr); }
    int IsReceiverActive() override { return active; }
    void ShowGnssAutoRecordPage() override { ++autoRecordPages; }
    int RunGnssMeasureCommand(int code) override {
        commands.push_back(code);
        return 1;
    }
    CString GetGnssMeasureText() override { return measureText; }
    CString GetGnssSatelliteText() override { return L"12"; }
    CString GetGnssDopText() override { return L"PDOP 1.4"; }

    // A test that clears this must call Attach again before the bar shows the set without a
    // receiver.
    int active = 1;
    CString measureText = L"Fixed";
    int autoRecordPages = 0;
    std::vector<int> commands;
};

// The workflows the bar hands on to, answered and recorded.
class FakeWorkflows : public CT2DialogBarServices {
public:
    FakeWorkflows() { Install(this); }
    ~FakeWorkflows() override { Install(nullptr); }
    // A null shot is recorded as a default one, so every call leaves exactly one entry, and the
    // copy stays valid after the caller's shot has gone.
    void RunBacksightCheck(int code, const Shot* shot) override {
        checks.push_back({code, shot ? *shot : Shot()});
    }
    int RunManualDistance(double* distance, int* slope) override {
        *distance = keyedDistance;
        *slope = keyedSlope;
        return 1;
    }
    int RunDistanceOffset(double* forward, double* right, double* up) override {
        *forward = *right = *up = 0;
        return 1;
    }
    void SetupFirstStationPoint(int code) override { firstPoints.push_back(code); }
    void RunPointScanning() override { ++scans; }

    struct Check {
        int code;
        Shot shot;
    };
    std::vector<Check> checks;
    std::vector<int> firstPoints;
    int scans = 0;
    double keyedDistance = 10.0;
    // 0 tells the bar that the keyed distance is horizontal. It then has to be turned into a slope
    // distance: 10 at a zenith angle of 60 gives 10 / sin 60 = 11.547.
    int keyedSlope = 0;
};

// Holds the bar on a host dialog of exactly the bar's size, with a connected simulator and a
// set-up in force. Tests press buttons through WM_COMMAND or call the bar directly, then read the
// result from the stored points, the raw file, the recorded workflow calls or the button
// rectangles.
class BarFixture : public SimulatorFixture {
public:
    explicit BarFixture(const Screen& screen = kQuarterVga)
        : SimulatorFixture(screen.width, screen.height, screen.dpi), screen_(screen) {}

protected:
    // The order matters: the points must exist before the set-up names them, and the link and the
    // orientation must stand before Attach, because Attach picks the button set and the starting
    // mode from them.
    void SetUp() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        points.Add(L"STN", 1000, 2000, 50);
        points.Add(L"BS", 1000, 2100, 52);
        // BS lies 100 due north of STN and is sighted at circle 0, so a circle reading equals an
        // azimuth. The prism at circle 90, zenith 90 and distance 10 therefore falls at east 1010,
        // north 2000.
        controller.SetSetup(SetupPoints::Setup(L"STN", L"BS", 0, 1.5));
        screens.store = &store;
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.rw5", 1), 1);
        store.raw = &raw;
        // Set before ResetNextPointId, which takes the first free id from this range; the first
        // point stored in a test is therefore 100.
        store.rangeMin = L"100";
        controller.ResetNextPointId();
        simulator.SetPrism(90.0, 90.0, 10.0);
        ASSERT_EQ(connect(0x10001), 1);
        orient(true);
        ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, barWidth(), barHeight()}));
        ASSERT_TRUE(
            bar.Create(&host, CT2DialogBar::kTemplate, CBRS_RIGHT | WS_VISIBLE, CT2DialogBar::kTemplate));
        // The size is forced because the layout tests compute every rectangle from barWidth and
        // barHeight. Position 0,0 also makes the host's client coordinates equal to the bar's.
        bar.MoveWindow(0, 0, barWidth(), barHeight());
        bar.Attach();
    }
    void TearDown() override {
        // Destroying the host also destroys the bar's window as its child, while the controller,
        // driver and store that the bar works with still exist.
        host.DestroyWindow();
        raw.Close();
    }
    int barWidth() const { return 60 * screen_.dpi / 96; }
    int barHeight() const { return 300 * screen_.dpi / 96; }
    // Integer division truncates, so expected sizes must be scaled one by one as here and then
    // added; scaling a sum can differ by a pixel. At 144 dpi S(1) is 1, yet S(2) is 3.
    int S(int n) const { return n * screen_.dpi / 96; }
    // Only the set-up in force is switched. The controller keeps its own set-up, so orient(true)
    // can restore the orientation at any time.
    void orient(bool on) {
        if (on)
            services.setupInForce = controller.CopySetup();
        else
            services.setupInForce.reset();
    }
    // Returns an empty rectangle for a button that is not in the current set, so a comparison with
    // an expected place fails instead of crashing.
    CRect rectOf(UINT id) {
        CBtn* button = bar.GetButton(id);
        if (!button) return CRect();
        CRect r;
        button->GetWindowRect(&r);
        host.ScreenToClient(&r);
        return r;
    }
    // False both for a hidden button and for one that does not exist; a test that must tell the
    // two apart asks GetButton.
    bool visible(UINT id) {
        CBtn* button = bar.GetButton(id);
        return button && button->IsWindowVisible();
    }
    // The ids of the stored points.
    std::vector<CString> stored() {
        std::vector<CString> ids;
        for (const auto& [id, point] : store.points)
            ids.push_back(id);
        return ids;
    }
    // The raw file is closed first so that everything written is on disk for the stream, and
    // opened again afterwards so that later stores are still recorded. Only lines that begin with
    // the prefix count: "SS," does not match a note starting with "--SS".
    std::vector<std::string> records(const char* prefix) {
        raw.Close();
        std::ifstream in(folder.root / "job.rw5");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        raw.OpenAndReplay(L"\\job.rw5", 1);
        return lines;
    }
    // Sends the same update request the framework sends for a command and catches the answer. The
    // result is 1 or 0 as the handler enables or disables the button, and -1 if it never calls
    // Enable, so a missing handler is not mistaken for a disabled button.
    int updateEnabled(UINT id) {
        struct Probe : CCmdUI {
            void Enable(BOOL on) override { enabled = on ? 1 : 0; }
            int enabled = -1;
        } probe;
        probe.m_nID = id;
        bar.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe);
        return probe.enabled;
    }

    Screen screen_;
    GeoComSimulator simulator{pty};
    DeviceFolder folder;
    SetupPoints points;
    IdStore store;
    TestScreens screens;
    CTDSRaw raw;
    TraverseCtrl controller;
    FakeWorkflows workflows;
    // Declared before the bar, so the bar object is destroyed first; TearDown has already removed
    // both windows by then.
    CDialog host;
    CT2DialogBar bar;
};

using CT2DialogBarTest = BarFixture;

class CT2DialogBarLayoutTest : public BarFixture, public ::testing::WithParamInterface<Screen> {
public:
    CT2DialogBarLayoutTest() : BarFixture(GetParam()) {}
};

TEST_P(CT2DialogBarLayoutTest, TheTotalStationSetFillsTheBarAndModeEighteenSharesItWithTheStakeButton) {
    // At 96 dpi W is 60, H 300, R 32 and both g and m are 1. The rows then run 2 to 34 (search),
    // 35 to 67 (the pair), 68 to 132 (target), 133 to 181 (mode) and 182 to 299 (measure).
    const int W = barWidth(), H = barHeight(), R = S(32), g = S(1), m = S(1);
    const int top = S(2); // a portrait screen starts the rows lower
    // The robot gets a search row of one standard row (the bar is five rows high and more).
    EXPECT_EQ(rectOf(CT2DialogBar::kSearch), CRect(m, top, W - m, top + R));
    // The right search button lies over the right half of the wide one, so these two rectangles
    // overlap on purpose.
    EXPECT_EQ(rectOf(CT2DialogBar::kSearchRight), CRect(W / 2, top, W - m, top + R));
    const int pairTop = top + R + g;
    // The left button ends S(2) short of the middle measured from the margin: at 96 dpi its right
    // edge is 1 + 30 - 2 = 29, which leaves one pixel before its neighbour at 30.
    EXPECT_EQ(rectOf(CT2DialogBar::kTracking), CRect(m, pairTop, m + W / 2 - S(2), pairTop + R));
    EXPECT_EQ(rectOf(CT2DialogBar::kInstrument), CRect(W / 2, pairTop, W - m, pairTop + R));
    const int targetTop = pairTop + R + g;
    EXPECT_EQ(rectOf(CT2DialogBar::kTarget), CRect(m, targetTop, W - m, targetTop + 2 * R));
    const int modeTop = targetTop + 2 * R + g;
    // The mode's name takes up to three lines at the smallest legible size: one and a half rows.
    const int modeRow = R * 3 / 2;
    EXPECT_EQ(rectOf(CT2DialogBar::kModeButton), CRect(m, modeTop, W - m, modeTop + modeRow));
    EXPECT_EQ(rectOf(CT2DialogBar::kMeasure), CRect(m, modeTop + modeRow + g, W - m, H - g));
    EXPECT_FALSE(visible(CT2DialogBar::kStakeStore));
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("measuring-bar-total-station", GetParam()), host.GetSafeHwnd()));

    bar.SetMode(CT2DialogBar::Mode::Stakeout);
    bar.OnPaint();
    // In mode 18 the space from the mode row down is halved. At 96 dpi (300 - 133) / 2 = 83, so
    // the stake button takes 133 to 216 and the measure button 217 to 299.
    const int half = (H - modeTop) / 2;
    EXPECT_EQ(rectOf(CT2DialogBar::kStakeStore), CRect(m, modeTop, W - m, modeTop + half));
    EXPECT_EQ(rectOf(CT2DialogBar::kMeasure), CRect(m, modeTop + half + g, W - m, H - g));
    EXPECT_FALSE(visible(CT2DialogBar::kModeButton));
}

TEST_P(CT2DialogBarLayoutTest, OfflineAndGnssSetsAndOnlyAChangedStateRebuilds) {
    const int W = barWidth(), H = barHeight(), R = S(32), g = S(1), m = S(1);
    // The pointer is kept to detect a rebuild: a rebuilt set would hold new button objects, so an
    // unchanged pointer after the move shows that the set was left alone.
    CBtn* measure = bar.GetButton(CT2DialogBar::kMeasure);
    bar.SendMessage(WM_MOVE, 0, 0);
    EXPECT_EQ(bar.GetButton(CT2DialogBar::kMeasure), measure) << "the same state keeps the set";

    driver.Disconnect(1);
    bar.SendMessage(WM_MOVE, 0, 0);
    EXPECT_FALSE(bar.GetButton(CT2DialogBar::kMeasure));
    // Offline, two buttons share the height: at 96 dpi the settings take 1 to 151 and the connect
    // button 152 to 299.
    EXPECT_EQ(rectOf(CT2DialogBar::kSettings), CRect(m, g, W - m, g + H / 2));
    EXPECT_EQ(rectOf(CT2DialogBar::kConnect), CRect(m, H / 2 + 2 * g, W - m, H - g));

    FakeReceiver receiver;
    for (int type : {CT2DialogBar::kTypeRover, CT2DialogBar::kTypeReference}) {
        services.instType = type;
        bar.Attach();
        const int Rt = S(29);
        // The rows above the mode button add up to 97 at 96 dpi (1 + 32 + 1 + 29 + 1 + 32 + 1).
        // The rover's antenna row adds 30, which moves its mode button to 127, while the reference
        // keeps 97.
        int y = g + R + g + Rt + g + R + g;
        EXPECT_EQ(rectOf(CT2DialogBar::kGnssCentre), CRect(m, g, W / 2, g + R)) << type;
        EXPECT_EQ(bar.GetButton(CT2DialogBar::kGnssAntenna) != nullptr, type == CT2DialogBar::kTypeRover);
        if (type == CT2DialogBar::kTypeRover) y += Rt + g;
        EXPECT_EQ(rectOf(CT2DialogBar::kGnssMode), CRect(m, y, W - m, y + Rt)) << type;
        EXPECT_EQ(rectOf(CT2DialogBar::kGnssMeasure), CRect(m, y + Rt + g, W - m, H - g)) << type;
    }
    bar.SetMode(CT2DialogBar::Mode::Stakeout);
    bar.OnPaint();
    EXPECT_FALSE(visible(CT2DialogBar::kGnssMode));
    // The bar is still a reference here, the last type of the loop, so there is no antenna row.
    // The measure button moves up to 97 at 96 dpi, the place of the hidden mode button.
    EXPECT_EQ(rectOf(CT2DialogBar::kGnssMeasure).top, g + R + g + S(29) + g + R + g);
    services.instType = CT2DialogBar::kTypeRover;
    bar.Attach();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("measuring-bar-gnss", GetParam()), host.GetSafeHwnd()));
    // The antenna height under its name stays whole on the bar, in a font whose capitals are legible.
    CBtn* antenna = bar.GetButton(CT2DialogBar::kGnssAntenna);
    ASSERT_NE(antenna, nullptr);
    antenna->SetWindowText(L"Ant.\n1.800m");
    TextPlace place;
    // The button itself reports the font and box it draws with, so the measurement below covers
    // the text as fitted and not the font the control was created with.
    ASSERT_TRUE(antenna->SendMessage(WM_GETTEXTPLACE, 0, LPARAM(&place)));
    CClientDC dc(antenna);
    CFont* old = dc.SelectObject(CFont::FromHandle(HFONT(place.font)));
    const int needed = int(dc.GetTextExtent(CString(L"1.800m")).cx);
    EXPECT_GE(dc.GetTextCharHeight(), S(kSmallestFittedTextPixels));
    dc.SelectObject(old);
    EXPECT_LE(needed, CRect(place.box).Width());
    receiver.active = 0;
    bar.Attach();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("measuring-bar-offline", GetParam()), host.GetSafeHwnd()));
}

// The GNSS measure button's solution stands whole on the bar at its own width: a name too wide for
// it ("Autonomous") is broken after a hyphen rather than cut with an ellipsis.
TEST_P(CT2DialogBarLayoutTest, TheGnssSolutionStandsWholeOnTheBar) {
    FakeReceiver receiver;
    receiver.measureText = L"Autonomous";
    services.instType = CT2DialogBar::kTypeRover;
    // Narrower than the usual 60 units, and set before Attach so that the buttons are built at
    // this width.
    bar.MoveWindow(0, 0, S(46), barHeight());
    bar.Attach();
    // Called for its effect, not its result: the update handler is what puts the receiver's
    // solution text on the button.
    updateEnabled(CT2DialogBar::kGnssMeasure);
    CBtn* measure = bar.GetButton(CT2DialogBar::kGnssMeasure);
    ASSERT_NE(measure, nullptr);
    std::wstring caption(CT2DialogBar::textOf(*measure).GetString());
    TextPlace place;
    ASSERT_TRUE(measure->SendMessage(WM_GETTEXTPLACE, 0, LPARAM(&place)));
    EXPECT_FALSE(place.shortened);
    CClientDC dc(measure);
    CFont* old = dc.SelectObject(CFont::FromHandle(HFONT(place.font)));
    std::wstring joined;
    // Walks the caption line by line, clamping a failed find to the end of the text.
    // "Auto-\nnomous" gives "Auto-" and "nomous"; the hyphen is dropped because another line
    // follows, and the joined text is "Autonomous". A hyphen on the last line would be kept as
    // part of the name.
    for (size_t start = 0; start <= caption.size();) {
        const size_t end = std::min(caption.find(L'\n', start), caption.size());
        const std::wstring line = caption.substr(start, end - start);
        EXPECT_LE(dc.GetTextExtent(CString(line.c_str())).cx, CRect(place.box).Width())
            << CString(line.c_str()).utf8();
        joined += line.size() > 1 && line.back() == L'-' && end < caption.size()
                      ? line.substr(0, line.size() - 1)
                      : line;
        start = end + 1;
    }
    dc.SelectObject(old);
    EXPECT_EQ(joined, L"Autonomous");
}

INSTANTIATE_TEST_SUITE_P(Screens, CT2DialogBarLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).replace(3, 1, "_"); });

TEST_F(CT2DialogBarTest, TheMeasureButtonFollowsTheModeAndTheSetUp) {
    // Modes 0, 3, 19, 21, 22 and 32 measure without an orientation. Mode 1 is tried both ways to
    // show that the orientation alone decides there, while 5 and 49 stay disabled even with one.
    const struct {
        int mode;
        bool oriented;
        int enabled;
    } cases[] = {
        {0, false, 1}, {3, false, 1}, {19, false, 1}, {21, false, 1}, {22, false, 1}, {32, false, 1},
        {1, false, 0}, {1, true, 1},  {49, true, 0},  {5, true, 0}, // no resection point chosen
        {27, true, 1}, {2, true, 1},
    };
    for (const auto& c : cases) {
        orient(c.oriented);
        bar.SetMode(c.mode);
        EXPECT_EQ(updateEnabled(CT2DialogBar::kMeasure), c.enabled) << c.mode << " " << c.oriented;
    }
    // Mode 0 was enabled above without an orientation, so a 0 here can come only from the lost
    // link.
    driver.Disconnect(1);
    bar.SetMode(0);
    EXPECT_EQ(updateEnabled(CT2DialogBar::kMeasure), 0) << "not connected";
}

TEST_F(CT2DialogBarTest, EachModeHasItsTargetKind) {
    // -1 and 50 lie just outside the mode numbers and must give 0. Modes 3 and 4 are left out
    // because their kind depends on the driver's state, which is set below.
    const struct {
        int mode;
        int kind;
    } cases[] = {{0, 1},  {2, 1},  {5, 1},  {18, 1}, {19, 2}, {21, 2}, {26, 2}, {33, 0},
                 {44, 0}, {45, 1}, {47, 0}, {48, 0}, {49, 1}, {-1, 0}, {50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(bar.GetTargetKind(c.mode), c.kind) << c.mode;
    driver.SetMeasureTargetKind(T2::kBacksight);
    EXPECT_EQ(bar.GetTargetKind(3), 2) << "the backsight check follows the kind last sent";
    driver.SetMeasureTargetKind(T2::kForesight);
    EXPECT_EQ(bar.GetTargetKind(4), 1);
}

TEST_F(CT2DialogBarTest, ZeroOffsetsKeepTheReadingAndDistanceAndOffsetsMoveThePoint) {
    Shot shot;
    shot.InitShot(30, 80, 25, 1.5);
    Shot same = shot;
    bar.ApplyOffsetsToShot(same, 0, 0, 0);
    EXPECT_NEAR(same.hzCircle, 30, 1e-9);
    EXPECT_NEAR(same.slopeDist, 25, 1e-9);
    EXPECT_NEAR(same.zenith, 80, 1e-9);

    Shot face2;
    // The same sight as 30 / 80 taken in the second face: 30 + 180 = 210 and 360 - 80 = 280.
    face2.InitShot(210, 280, 25, 1.5);
    bar.ApplyOffsetsToShot(face2, 0, 0, 0);
    EXPECT_NEAR(face2.zenith, 280, 1e-9) << "a second-face zenith stays in the second face";

    Shot moved;
    // The target is 10 ahead, and moving it 10 to the right puts it at 45 degrees and sqrt(10² +
    // 10²) = 14.142.
    moved.InitShot(0, 90, 10, 0);
    bar.ApplyOffsetsToShot(moved, 0, 10, 0);
    EXPECT_NEAR(moved.hzCircle, 45, 1e-9) << "10 right of a 10 m shot";
    EXPECT_NEAR(moved.slopeDist, std::sqrt(200.0), 1e-9);
}

TEST_F(CT2DialogBarTest, ModesResetToTheLastPlainModeAndAttachPicksTheStartingMode) {
    bar.SetMode(2);
    // Mode 5 is not a plain mode, so it does not replace 2 as the mode to return to.
    bar.SetMode(5);
    bar.ResetMode();
    EXPECT_EQ(bar.GetMode(), 2);
    bar.SetMode(49);
    bar.SetMode(4);
    bar.ResetMode();
    EXPECT_EQ(bar.GetMode(), 49) << "49 is a plain mode";

    orient(false);
    bar.Attach();
    EXPECT_EQ(bar.GetMode(), 49) << "an incomplete set-up";
    orient(true);
    *controller.Option(L"DefaultMeasureMode") = 1;
    bar.Attach();
    EXPECT_EQ(bar.GetMode(), 1) << "the default measure mode";
    *controller.Option(L"DefaultMeasureMode") = 7;
    bar.Attach();
    EXPECT_EQ(bar.GetMode(), 2) << "anything but 1 or 2 starts in 2";

    // Mode 18 survives a lost link, not the reconnection.
    bar.SetMode(18);
    driver.Disconnect(1);
    bar.SendMessage(WM_MOVE, 0, 0);
    EXPECT_EQ(bar.GetMode(), 18);
    ASSERT_EQ(connect(0x10001), 1);
    // The bar notices a changed link when it is moved. The reconnection picks the starting mode
    // afresh, and the option still holds 7, hence 2.
    bar.SendMessage(WM_MOVE, 0, 0);
    EXPECT_EQ(bar.GetMode(), 2);

    FakeReceiver receiver;
    services.instType = CT2DialogBar::kTypeRover;
    bar.Attach();
    EXPECT_EQ(bar.GetMode(), 33);
    bar.SetMode(2);
    bar.ResetMode();
    EXPECT_EQ(bar.GetMode(), 33) << "a rover always resets to 33";
    bar.RunMeasurementMode(35, CString());
    bar.RunMeasurementMode(35, CString());
    EXPECT_EQ(receiver.autoRecordPages, 1) << "the auto-recording page once per run";
    EXPECT_EQ(bar.GetMode(), 35);
    // The GNSS measure button passes the current mode on as the command code.
    bar.SendMessage(WM_COMMAND, CT2DialogBar::kGnssMeasure);
    EXPECT_EQ(receiver.commands, std::vector<int>{35});
}

TEST_F(CT2DialogBarTest, MenuModesStartTheirWorkflows) {
    bar.RunMeasurementMode(19, CString());
    EXPECT_EQ(bar.GetMode(), 19);
    EXPECT_TRUE(workflows.firstPoints.empty()) << "the project holds points";
    bar.RunMeasurementMode(3, CString());
    ASSERT_EQ(workflows.checks.size(), 1u);
    EXPECT_EQ(workflows.checks[0].code, 0);
    bar.RunMeasurementMode(8, CString());
    EXPECT_EQ(bar.GetMode(), 8);
    bar.RunMeasurementMode(99, CString());
    EXPECT_EQ(bar.GetMode(), 8) << "a code without a start changes nothing";
    // Scanning runs its workflow at once and does not become the bar's mode: 8 still stands at the
    // end of the test.
    bar.RunMeasurementMode(29, CString());
    EXPECT_EQ(workflows.scans, 1);

    std::vector<CString> shown;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        shown.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    ASSERT_EQ(driver.SelectModel(0x10080, 1), 1);
    bar.RunMeasurementMode(29, CString());
    EXPECT_EQ(workflows.scans, 1) << "this model scans nothing";
    EXPECT_EQ(shown, std::vector<CString>{CString(CLoadStr(16351))});
    EXPECT_EQ(bar.GetMode(), 8);
}

TEST_F(CT2DialogBarTest, ASecondFaceBacksightOfTheSetsIsRefused) {
    std::vector<CString> shown;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        shown.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    // The zenith angle tells the face: 90 is a first-face sight and passes without a prompt, 270
    // is a second-face one and is refused with a message.
    EXPECT_EQ(bar.CheckBacksightFace(10, 90), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(bar.CheckBacksightFace(190, 270), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], CString(CLoadStr(16771)));
}

TEST_F(CT2DialogBarTest, NoticesFromOtherThreadsAreShownWhole) {
    std::vector<CString> shown;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        shown.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    // Each thread is joined before the message loop runs, so SetGnssStatus must return without
    // waiting for this thread, or the join would never end. Joining the first before starting the
    // second also fixes which notice is the later one.
    std::thread first([this] { bar.SetGnssStatus(L"Link", L"first notice", 0, 0); });
    first.join();
    std::thread second([this] { bar.SetGnssStatus(L"Link", L"second notice", 0, 0); });
    second.join();
    TestHarness::PumpUntilIdle();
    ASSERT_FALSE(shown.empty());
    for (const CString& text : shown)
        EXPECT_EQ(text, CString(L"second notice")) << "the later notice replaced the pending one";
}

// Mode 1: one press stores one point under the next id with its raw records.
TEST_F(CT2DialogBarTest, AQuickSideshotStoresOnePointWithItsRecords) {
    bar.SetMode(CT2DialogBar::Mode::QuickSideshot);
    bar.SendMessage(WM_COMMAND, CT2DialogBar::kMeasure);
    ASSERT_EQ(stored(), std::vector<CString>{L"100"});
    // The simulator's telescope points 0.01 degrees beside the prism.
    EXPECT_NEAR(store.points[L"100"].east, 1010, 0.01);
    // 0.01 degrees over 10 m moves the point by less than 2 mm, well inside the tolerance.
    EXPECT_NEAR(store.points[L"100"].north, 2000, 0.01);
    EXPECT_EQ(records("SS,OPSTN,FP100").size(), 1u);
    EXPECT_EQ(controller.GetNextPointId(), L"101");
    EXPECT_EQ(driver.GetMeasureTargetKind(), T2::kForesight);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(CT2DialogBarTest, ASecondPressWhileMeasuringDoesNothing) {
    bar.SetMode(CT2DialogBar::Mode::ManualShot);
    int inner = 0;
    ModalResponders::AnswerDialogOfClass<CDlgManualShot>([&](CDialog& d) {
        // Runs while the outer MeasureAndStore is still waiting for its dialog. If the nested
        // press were accepted, a second dialog would call this responder again and raise the
        // count.
        bar.SendMessage(WM_COMMAND, CT2DialogBar::kMeasure);
        ++inner;
        auto& shot = static_cast<CDlgManualShot&>(d);
        shot.m_horizontal = 0, shot.m_zenith = 90, shot.m_slopeDistance = 10;
        d.EndDialog(IDOK);
    });
    screens.answer = CTraverseCtrlServices::kStored;
    bar.MeasureAndStore();
    EXPECT_EQ(inner, 1) << "the nested press opened no second dialog";
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CT2DialogBarTest, TheStoreDialogsCancelStoresNothingAndMeasureOnlyStoresNothing) {
    screens.answer = CTraverseCtrlServices::kCancelled;
    bar.SetMode(CT2DialogBar::Mode::Sideshot);
    bar.MeasureAndStore();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(records("SS,").empty());
    EXPECT_NEAR(bar.GetObservation().slopeDist, 10, 1e-3) << "measured all the same";

    bar.SetMode(CT2DialogBar::Mode::MeasureOnly);
    bar.MeasureAndStore();
    EXPECT_TRUE(stored().empty());
    // The count is taken after both modes, so it also shows that measuring only added no note of
    // its own.
    EXPECT_TRUE(records("--SS").size() == 1u) << "only the cancelled store's note";
}

TEST_F(CT2DialogBarTest, TheBacksightCheckWithAnglesOnlyMeasuresNoDistance) {
    // Starting the mode already records one check, with code 0. The measurement below is therefore
    // the second entry, checks[1].
    bar.RunMeasurementMode(3, CString());
    bar.SetMode(3);
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(1); });
    bar.OnModeButton();
    EXPECT_EQ(bar.GetBacksightSetChoice(), CT2DialogBar::kAnglesOnly);
    bar.MeasureAndStore();
    ASSERT_EQ(workflows.checks.size(), 2u);
    EXPECT_EQ(workflows.checks[1].code, 2);
    EXPECT_EQ(workflows.checks[1].shot.slopeDist, CT2DialogBar::kUndefined);
    // The angles are real readings even though the distance is undefined; the tolerance allows for
    // the telescope's 0.01 degrees beside the prism.
    EXPECT_NEAR(workflows.checks[1].shot.hzCircle, 90, 0.02);
}

TEST_F(CT2DialogBarTest, AKeyedHorizontalDistanceBecomesASlopeOneAndAVerticalSightIsRefused) {
    screens.answer = CTraverseCtrlServices::kStored;
    // The prism stands at distance 30, so a result near 11.547 can come only from the keyed 10
    // combined with the measured zenith angle.
    simulator.SetPrism(90.0, 60.0, 30.0);
    bar.SetMode(CT2DialogBar::Mode::ManualDistance);
    bar.MeasureAndStore();
    const Shot& keyed = bar.GetObservation();
    EXPECT_NEAR(keyed.slopeDist, 10 / std::sin(keyed.zenith * M_PI / 180), 1e-9);
    EXPECT_NEAR(keyed.slopeDist, 11.547, 2e-3);
    EXPECT_EQ(stored().size(), 1u);

    // The pointing error cancels the prism's angle, -0.01 + 0.01 = 0, and the conversion would
    // have to divide by sin 0.
    simulator.SetPrism(90.0, -0.01, 30.0); // the telescope then points straight up
    CString refused;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        d.GetDlgItemText(CPrompt::kMessageId, refused);
        d.EndDialog(IDOK);
    });
    bar.MeasureAndStore();
    EXPECT_EQ(refused, CString(L"No horizontal distance can be used at a zenith angle of 0 or 180 degrees."));
    EXPECT_EQ(stored().size(), 1u) << "nothing more stored";
}

TEST_F(CT2DialogBarTest, AManualShotOffersTheLastObservationAndRefusesNoDistance) {
    screens.answer = CTraverseCtrlServices::kStored;
    bar.SetMode(CT2DialogBar::Mode::MeasureOnly);
    bar.MeasureAndStore();
    bar.SetMode(CT2DialogBar::Mode::ManualShot);
    for (double distance : {0.0, -5.0}) {
        // Reset in each pass, so a dialog that never opens fails the check for 10 instead of
        // passing on the value from the pass before.
        double offered = 0;
        ModalResponders::AnswerDialogOfClass<CDlgManualShot>([&](CDialog& d) {
            auto& shot = static_cast<CDlgManualShot&>(d);
            offered = shot.m_slopeDistance;
            shot.m_slopeDistance = distance;
            d.EndDialog(IDOK);
        });
        bar.MeasureAndStore();
        EXPECT_NEAR(offered, 10.0, 1e-3) << "the previous observation";
        EXPECT_TRUE(stored().empty()) << distance;
        // A fresh measurement makes 10 the last observation again, so the next pass does not
        // depend on what the refused entry left behind.
        bar.SetMode(CT2DialogBar::Mode::MeasureOnly);
        bar.MeasureAndStore();
        bar.SetMode(CT2DialogBar::Mode::ManualShot);
    }
}

} // namespace

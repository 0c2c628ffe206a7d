// The resection tool bar and its result list, headless: points typed per keystroke, observations
// from the measuring bar, the coloured message, the backsight and use ticks of the result list,
// and the store with its raw records and the hand-over of the set-up.
#include "program/totalstation/tools/CResectionToolbar.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "program/totalstation/tools/CResectionDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ShownTexts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Runs the resection bar in a real frame window, typing point names key by key and handing it
// shots made from a known station. Each shot makes the bar compute again, which sets its message,
// its buttons and the drawing recorded by the tools double. The result list is a modal dialog, so
// its answer is registered before it is opened. Storing is checked through the raw file and the
// set-up handed over, once also with an outside reader. The last fixture saves pictures of the bar
// and the list at each handheld screen.
constexpr double kDeg = M_PI / 180;

struct Station {
    double east, north, elevation;
};
constexpr Station kTrue{1080, 1050, 101};
constexpr double kInstrument = 1.5;

// The circle is turned by 20 degrees, so the reading to point 1 is about -122.0 + 20 + 360 =
// 258.0. The target height enters the zenith angle, so shots with different target heights still
// lead to the same station elevation.
Shot observe(const CgPoint& p, double target = 1.8, bool distance = true) {
    const double de = p.getEasting() - kTrue.east, dn = p.getNorthing() - kTrue.north;
    const double dz = p.getElevation() + target - (kTrue.elevation + kInstrument);
    const double horizontal = std::hypot(de, dn);
    double hz = std::atan2(de, dn) / kDeg + 20;
    if (hz < 0) hz += 360;
    Shot shot;
    shot.InitShot(hz, std::atan2(horizontal, dz) / kDeg,
                  distance ? std::hypot(horizontal, dz) : UNDEFINED_VALUE, target);
    return shot;
}

} // namespace

class ResectionToolbarTest : public TraverseToolsTest {
protected:
    explicit ResectionToolbarTest(const Screen& screen = kQuarterVga)
        : TraverseToolsTest(screen), screen(screen) {}
    void SetUp() override {
        TraverseToolsTest::SetUp();
        app.GetHiDpi()->InitScaling();
        UseRecords({});
        // The name 1 is also the beginning of the three other names, so typing one of them passes
        // through a valid point on the way. Northing comes before easting here.
        replay.addPoint(L"1", 1000, 1000, 100);
        replay.addPoint(L"10", 1000, 1200, 105);
        replay.addPoint(L"11", 1200, 1100, 98);
        replay.addPoint(L"12", 900, 1150, 102);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                                   screen.height, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&frame, CResectionToolbar::kTemplate, CBRS_BOTTOM | WS_VISIBLE,
                               CResectionToolbar::kTemplate));
        frame.RecalcLayout();
        // The mode and the instrument height are in place before the bar is activated.
        tools.uiMode = CResectionToolbar::kUIMode;
        bar.GetResection().m_instrumentHeight = kInstrument;
        bar.Activate();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // Drops any dialog answer that a test left registered, so that it cannot reach a later
        // test.
        ModalResponders::Clear();
        bar.DestroyWindow();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // The point typed into the emptied point field, key by key.
    void choose(const wchar_t* id) {
        // The keys go to whichever window has the focus, so the field is focused and emptied
        // first; otherwise the new name would be added to the old text.
        bar.GetDlgItem(CResectionToolbar::kPointField)->SetFocus();
        bar.SetDlgItemText(CResectionToolbar::kPointField, L"");
        TestHarness::TypeText(id);
        TestHarness::PumpUntilIdle();
    }
    // The observation belongs to the point chosen in the bar, so the name has to be found before
    // the shot is handed over.
    void measure(const wchar_t* id, double target = 1.8, bool distance = true) {
        choose(id);
        ASSERT_EQ(bar.HasPoint(), 1) << CString(id).utf8();
        bar.AddObservation(observe(*replay.GetPoint(id), target, distance));
    }
    // The result list run with the ticks clicked: row, column, new check state.
    void tick(const std::vector<std::tuple<int, int, bool>>& clicks) {
        // Registered before the tap, because the modal dialog does not return control until it is
        // closed. The message is copied while the dialog still exists.
        ModalResponders::AnswerDialogOfClass<CResectionDlg>([&](CDialog& d) {
            auto& results = static_cast<CResectionDlg&>(d);
            for (auto [row, column, on] : clicks) {
                // The check state is set first, because the click handler is called by hand and
                // has to find the new state in the cell.
                results.GetGrid().SetCellCheck(row, column, TRUE, on);
                results.OnGridClick(row, column);
            }
            shownMessage = results.GetMessageText();
            d.EndDialog(IDCANCEL);
        });
        TestHarness::Tap(&bar, CResectionToolbar::kResults);
        TestHarness::PumpUntilIdle();
        ModalResponders::Clear();
    }
    bool enabled(UINT id) { return bar.GetDlgItem(int(id))->IsWindowEnabled() != 0; }

    Screen screen;
    CFrameWnd frame;
    CResectionToolbar bar;
    CString shownMessage;
};

TEST_F(ResectionToolbarTest, TypedNamesAreRecalledAtEveryKeystrokeAndTheMarkerFollows) {
    choose(L"1");
    EXPECT_EQ(bar.GetCurrentPoint(), replay.GetPoint(L"1"));
    EXPECT_FALSE(tools.Calls(L"marker 1 1000.000 1000.000").empty());
    // The field is not emptied here, so the key completes 1 to 10 and the same marker moves to
    // east 1200.
    TestHarness::TypeText(L"0");
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(bar.GetCurrentPoint(), replay.GetPoint(L"10"));
    EXPECT_EQ(tools.Calls(L"marker 1").back(), CString(L"marker 1 1200.000 1000.000"));
    TestHarness::TypeText(L"x");
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(bar.HasPoint(), 0) << "an unknown name chooses nothing, without a message";
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResectionToolbarTest, TheMessageTurnsGreenWhenSolvedAndOnlyThenStores) {
    EXPECT_FALSE(enabled(CResectionToolbar::kResults));
    // One distance and no angle is a single equation. The second point brings another distance and
    // an angle, three in all, and the bar can solve.
    measure(L"1");
    EXPECT_EQ(bar.GetMessageColour(), CResectionToolbar::kFailedColour);
    EXPECT_EQ(bar.GetMessageText(), CString(CLoadStr(CResection::kTextTooFewEquations)));
    EXPECT_FALSE(enabled(CResectionToolbar::kStore));
    EXPECT_TRUE(enabled(CResectionToolbar::kResults));
    EXPECT_EQ(bar.HasPoint(), 0) << "the field is emptied for the next point";
    measure(L"10");
    EXPECT_EQ(bar.GetMessageColour(), CResectionToolbar::kSolvedColour);
    EXPECT_TRUE(enabled(CResectionToolbar::kStore));
    EXPECT_NEAR(bar.GetResection().m_easting, kTrue.east, 1e-6);
    EXPECT_FALSE(tools.Calls(L"point 2866 8 1080.000 1050.000").empty()) << "the station drawn";
    // A dashed line runs from the computed station to the first observed point.
    EXPECT_FALSE(tools.Calls(L"pattern 1 ---- 1080.000 1050.000 1000.000 1000.000").empty());
}

TEST_F(ResectionToolbarTest, StoringWritesOneKnownPointPerPointAndOneRsPerShot) {
    measure(L"1");
    measure(L"10");
    // Point 1 is observed a second time. It gets another RS record but no second SP record, so
    // four shots lead to three known points plus the station.
    measure(L"1", 1.8001); // a change of 0.0001 is no change
    measure(L"11", 2.0);
    tools.nextIds = {L"S1"};
    TestHarness::Tap(&bar, CResectionToolbar::kStore);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(tools.storeFlags, std::vector<int>{1});
    const auto sp = Records("SP,");
    ASSERT_EQ(sp.size(), 4u) << "1, 10, 11 and the station";
    EXPECT_EQ(sp[0].rfind("SP,PN1,", 0), 0u);
    EXPECT_EQ(sp[3].rfind("SP,PNS1,N 1050.0000,E 1080.0000,EL101.0000", 0), 0u) << sp[3];
    EXPECT_EQ(Records("RS,").size(), 4u);
    EXPECT_EQ(Records("RS,PN1,").size(), 2u);
    const auto ls = Records("LS,");
    // Target heights of 1.8, 1.8, 1.8001 and 2.0 produce one record at the start and one at the
    // change to 2.0.
    ASSERT_EQ(ls.size(), 2u) << "the first and the changed target height";
    EXPECT_EQ(ls[1], "LS,HI1.500,HR2.000");
    const auto lines = Lines("job.raw");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "--" + CString(CLoadStr(24154)).utf8()), 1);
    ASSERT_EQ(tools.backsightResults.size(), 1u);
    // The set-up refers to stored points: the station is the one just saved under S1, and the
    // backsight is the known point of the first shot.
    const COrientate& handed = tools.backsightResults[0].first.m_orientate;
    EXPECT_EQ(handed.m_backsight, replay.GetPoint(L"1")) << "the first observation is the backsight";
    EXPECT_EQ(handed.m_station, replay.GetPoint(L"S1"));
    EXPECT_EQ(tools.backsightResults[0].first.m_circleMode, structOrientate::kCircleLeft);
    EXPECT_FALSE(tools.Calls(L"end resection tool").empty());
}

TEST_F(ResectionToolbarTest, ASetUpResultNeitherAcceptedNorCancelledKeepsTheTool) {
    measure(L"1");
    measure(L"10");
    // The answer 2 is neither acceptance nor cancelling, so the tool stays open and a second store
    // can follow in the same test.
    tools.backsightAnswer = 2;
    bar.OnStore();
    EXPECT_TRUE(tools.Calls(L"end resection tool").empty());
    tools.storeAnswer = 0;
    // Counted after the first store, which did write its records, so only lines added by the
    // declined store would show.
    const size_t records = Lines("job.raw").size();
    bar.OnStore();
    EXPECT_EQ(Lines("job.raw").size(), records) << "a declined store writes nothing";
}

TEST_F(ResectionToolbarTest, TheBacksightTickMovesAndUncheckedLeavesNoSetUp) {
    measure(L"1");
    measure(L"10");
    measure(L"11");
    tick({{2, CResectionDlg::kBacksightColumn, true}});
    // GetFirst also starts the walk, so GetNext below returns the second observation.
    auto* first = bar.GetResection().GetFirst();
    EXPECT_EQ(first->m_backsight, 0);
    EXPECT_EQ(bar.GetResection().GetNext()->m_backsight, 1);
    EXPECT_EQ(bar.GetResection().GetBacksightObservation()->m_pointId, CString(L"10"));
    // Ticking a row takes the tick from the row that had it, but clearing it passes it to no
    // other. The store then still writes the shots and closes the tool.
    tick({{2, CResectionDlg::kBacksightColumn, false}});
    EXPECT_EQ(bar.GetResection().GetBacksightObservation(), nullptr);
    bar.OnStore();
    EXPECT_TRUE(tools.backsightResults.empty()) << "no backsight, no set-up";
    EXPECT_EQ(Records("RS,").size(), 3u);
    EXPECT_FALSE(tools.Calls(L"end resection tool").empty());
}

TEST_F(ResectionToolbarTest, UntickingInTheListComputesAgainAndBothOffSkipsTheRecords) {
    measure(L"1");
    measure(L"10");
    measure(L"11");
    Shot wrong = observe(*replay.GetPoint(L"12"));
    // Half a metre on one distance, with the shot passed to the bar directly because measure
    // builds only error-free ones.
    wrong.slopeDist += 0.5;
    choose(L"12");
    bar.AddObservation(wrong);
    // Copied as a number, because the ticks below compute the same resection again.
    const double pulled = bar.GetResection().m_easting;
    EXPECT_GT(std::fabs(pulled - kTrue.east), 1e-4);
    // Row 4 is the shot to point 12. With its position flag off it no longer pulls the station,
    // and with both flags off it is left out of the raw file as well.
    tick({{4, CResectionDlg::kPositionColumn, false}, {4, CResectionDlg::kElevationColumn, false}});
    EXPECT_NEAR(bar.GetResection().m_easting, kTrue.east, 1e-6) << "computed without the bad shot";
    EXPECT_EQ(shownMessage.Find(CLoadStr(15067)), 0);
    bar.OnStore();
    EXPECT_EQ(Records("RS,").size(), 3u) << "an observation with both flags off is not written";
    EXPECT_TRUE(Records("RS,PN12").empty());
}

TEST_F(ResectionToolbarTest, TheStationsRecordReadsBackThroughAnOutsideReader) {
    // Checked first, so a missing program fails here and not later as an empty result.
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    std::string format;
    std::istringstream list(RunCommand("totalopenstation-cli-parser --list 2>/dev/null"));
    // The format name is the first word of the line in the program's own list that mentions RW5.
    for (std::string line; std::getline(list, line);)
        if (line.find("RW5") != std::string::npos) format = line.substr(0, line.find(' '));
    ASSERT_FALSE(format.empty());
    // The header and mode records are written by hand because the tool adds only its own records,
    // and the filter below keeps them for the reader.
    raw.WriteJobHeader(1);
    raw.WriteMode(0, 1, 8, 1.0, 0);
    measure(L"1");
    measure(L"10");
    tools.nextIds = {L"51"};
    bar.OnStore();
    // The reader stops at a line-of-sight record before any occupied-point record, so it reads the
    // job's header and SP records only.
    std::string kept;
    for (const std::string& line : Lines("job.raw"))
        if (line.rfind("SP,", 0) == 0 || line.rfind("JB,", 0) == 0 || line.rfind("MO,", 0) == 0)
            kept += line + "\r\n";
    WriteBytes("sp.raw", kept);
    const std::string command = "totalopenstation-cli-parser -i " + (root / "sp.raw").string() + " -f " +
                                format + " -t csv -o " + (root / "points.csv").string() + " --overwrite 2>&1";
    RunCommand(command);
    // The rows are keyed by point name, with easting in column 3 and northing in column 4. The
    // command's output is not examined: a failed conversion shows up as the missing row 51.
    auto rows = OutsideReaderRows(root / "points.csv", 2);
    ASSERT_TRUE(rows.count("51")) << command;
    EXPECT_NEAR(std::stod(rows["51"][3]), kTrue.east, 0.001);
    EXPECT_NEAR(std::stod(rows["51"][4]), kTrue.north, 0.001);
    EXPECT_TRUE(rows.count("10")) << "the known points as written";
}

// The bar and its result list at both screens, to look at.
class ResectionShot : public ResectionToolbarTest, public ::testing::WithParamInterface<Screen> {
protected:
    ResectionShot() : ResectionToolbarTest(GetParam()) {}
};

TEST_P(ResectionShot, BarAndResults) {
    measure(L"1");
    measure(L"10");
    // Point 11 is observed without a distance, so the list also shows a row that has only a
    // direction. Point 12 is typed but not measured, which leaves its name in the field.
    measure(L"11", 1.8, false);
    choose(L"12");
    bar.Invalidate();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("resection-bar", GetParam())));
    // Solved from three points: the message in its green, the point typed last, store and results open.
    EXPECT_TRUE(Shows(bar.GetSafeHwnd(), L"12")) << screen.name;
    EXPECT_EQ(bar.GetMessageColour(), CResectionToolbar::kSolvedColour);
    CRect area;
    bar.GetWindowRect(&area);
    // Counted only inside the bar's rectangle, so the same colour elsewhere on the screen cannot
    // decide the check.
    EXPECT_GT(CountPixels(harness.Screen(), CResectionToolbar::kSolvedColour, 0, area), 0) << screen.name;
    EXPECT_EQ(CountPixels(harness.Screen(), CResectionToolbar::kFailedColour, 0, area), 0) << screen.name;
    EXPECT_TRUE(enabled(CResectionToolbar::kStore));
    EXPECT_TRUE(enabled(CResectionToolbar::kResults));
    // Stays false if the dialog never opens, so the checks inside the answer cannot be skipped
    // unnoticed.
    bool saved = false;
    ModalResponders::AnswerDialogOfClass<CResectionDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("resection-results", GetParam()));
        // A row for each observed point.
        const std::vector<CString> shown = ShownTexts(d.GetSafeHwnd());
        for (const wchar_t* id : {L"1", L"10", L"11"})
            EXPECT_TRUE(HasText(shown, id)) << screen.name;
        EXPECT_GE(static_cast<CResectionDlg&>(d).GetGrid().GetRowCount(), 3);
        d.EndDialog(IDCANCEL);
    });
    bar.OnShowResults();
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResectionShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

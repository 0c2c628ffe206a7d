// The closure report and its three adjustments over authored raw files: a textbook loop with its
// published compass-rule answers, an elevation adjustment and angular balancing checked against
// hand computations, the closing-node upkeep and the notes.
#include "program/totalstation/tools/CTravCloseDlg.h"

#include "TraverseToolsTestSupport.h"
#include "shared-library/appbase/CLoadStr.h"

#include <cmath>
#include <fstream>

namespace {

// Blank lines are dropped, so a closing newline adds no empty record. A file that can't be opened
// gives an empty vector rather than an error, and the failure then shows up in the checks that
// follow.
std::vector<std::string> fixture(const char* name) {
    std::ifstream in(std::string(PL_TEST_DATA) + "/traverse/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Arc seconds to decimal degrees, the unit the misclosure is compared in: 20 gives 20 / 3600 =
// 0.00556.
double seconds(double s) {
    return s / 3600.0;
}

} // namespace

// Shared base for the closure tests. Known points go into the replay first, then open() replays
// the records and shows the definition and the report. From there a test reads the report's fields
// or calls its handlers directly.
class TraverseCloseTest : public TraverseToolsTest {
protected:
    // The project as the records build it, the definition shown with the closure type, and the
    // report opened on its legs.
    void open(const std::vector<std::string>& records, int closureType) {
        // The order matters: the replay works on the records just set, the definition is shown on
        // the replayed traverse, and the closure type is chosen before the report is built on the
        // legs.
        UseRecords(records);
        ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
        ASSERT_EQ(definition.ShowModeless(1), 1);
        definition.OnClosureType(closureType);
        report = std::make_unique<CTravCloseDlg>(definition.GetLegs());
        ASSERT_EQ(report->ShowModeless(1), 1);
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // A test may already have closed and reset the report, as the loop over readings does,
        // hence the null check. The report goes before the definition whose legs it was built on.
        if (report) report->DestroyModeless();
        definition.DestroyModeless();
        TraverseToolsTest::TearDown();
    }
    // The node kinds in leg order, so one comparison covers both the number of nodes and their
    // sequence.
    std::vector<int> kinds() {
        std::vector<int> k;
        for (const TraverseNode& node : definition.GetLegs())
            k.push_back(node.m_kind);
        return k;
    }
    // The default tolerance suits expected values summed from figures rounded to 0.001; tests with
    // exact geometry pass a tighter one. The ASSERT leaves just this helper when the point is
    // missing, so the test is marked failed but its later checks still run.
    void expectAt(const wchar_t* id, double north, double east, double tolerance = 0.0015) {
        const CgPoint* p = replay.GetPoint(id);
        ASSERT_NE(p, nullptr) << CString(id).utf8();
        EXPECT_NEAR(p->getNorthing(), north, tolerance) << CString(id).utf8();
        EXPECT_NEAR(p->getEasting(), east, tolerance) << CString(id).utf8();
    }
    CString text(UINT control) { return report->GetReportText(control); }

    std::unique_ptr<CTravCloseDlg> report;
};

TEST_F(TraverseCloseTest, CompassRuleMatchesThePublishedLoop) {
    replay.addPoint(L"A", 5000, 5000, 100);
    open(fixture("textbook-loop.raw"), 1);
    EXPECT_EQ(traverse().closeBackPnt.idTxt, CString(L"A")) << "A lies 0.157 from the closing foresight A2";
    EXPECT_TRUE(traverse().closePnt.idTxt.IsEmpty());
    EXPECT_EQ(report->HasAngularClosure(), 0);
    EXPECT_EQ(kinds(), (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_EQ(text(CTravCloseDlg::kLegs), L"4");
    EXPECT_NEAR(traverse().travLength, 2388.31, 1e-6);
    // The published figures come from latitudes and departures rounded to 0.001 each.
    const Pnt& known = traverse().closeBackPnt;
    const Pnt& computed = traverse().forePnt;
    // Computed minus known. The field below shows -0.116 where the published figure is -0.115,
    // which is why 0.001 is allowed here.
    EXPECT_NEAR(computed.north - known.north, -0.115, 0.001);
    EXPECT_NEAR(computed.east - known.east, 0.107, 0.001);
    // Just the first four characters are compared: 0.115 and 0.107 give a distance of 0.157, while
    // the unrounded differences may show as 0.158.
    EXPECT_EQ(text(CTravCloseDlg::kMisclosure).Left(4), L"0.15") << text(CTravCloseDlg::kMisclosure).utf8();
    EXPECT_EQ(text(CTravCloseDlg::kNorthEast),
              FormatText(CLoadStr(25863).GetString(), L"-0.116m", L"0.107m"));
    const CString precision = text(CTravCloseDlg::kPrecision);
    // Stops the test before std::stod, which would throw if the field held a message instead of a
    // ratio. The length 2388.31 over 0.157 gives about 15212, and over 0.158 about 15116; both fit
    // the tolerance of 150.
    ASSERT_EQ(precision.Left(2), L"1:");
    EXPECT_NEAR(std::stod(precision.Mid(2).utf8()), 15200, 150) << "published 1/15,200";
    EXPECT_EQ(text(CTravCloseDlg::kAngular), CLoadStr(25864));

    // Keeps the prompt's text before ending it, so the modal box cannot hold up the test and its
    // wording can be checked afterwards.
    ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
        messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(IDCANCEL);
    });
    report->OnCompassAdjust();
    EXPECT_EQ(messages, (std::vector<CString>{CLoadStr(25881), L"Adjusted points written: 4"}))
        << "the question, then what the adjustment wrote";
    const auto added = Records("AP,");
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added.back().rfind("AP,PNA2,N 5000.0000,E 5000.0000", 0), 0u) << added.back();
    // The published adjusted latitudes and departures, summed from A.
    expectAt(L"B", 5000 - 436.631, 5000 - 466.761);
    // Each station adds its own leg to the sum before it: C is expected at 5000 - 436.631 +
    // 523.715 = 5087.084 north and 5000 - 466.761 - 0.023 = 4533.216 east.
    expectAt(L"C", 5000 - 436.631 + 523.715, 5000 - 466.761 - 0.023);
    expectAt(L"D", 5000 - 436.631 + 523.715 - 234.640, 5000 - 466.761 - 0.023 - 335.663);
    expectAt(L"A2", 5000, 5000, 1e-4);
    EXPECT_EQ(text(CTravCloseDlg::kPrecision), CLoadStr(25865)) << "the traverse now closes";
    EXPECT_EQ(traverse().closeBackPnt.idTxt, CString(L"A")) << "the closing points survive the replay";

    // A second recompute replay gives the same coordinates.
    const double north = replay.GetPoint(L"C")->getNorthing(), east = replay.GetPoint(L"C")->getEasting();
    ASSERT_EQ(raw.ReplayFile(CTDSRaw::ReplayRebuild), 1);
    // Exact equality on purpose: the adjustment must not be applied a second time, however
    // slightly, when the file is replayed again.
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"C")->getNorthing(), north);
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"C")->getEasting(), east);
}

TEST_F(TraverseCloseTest, DeclinedAdjustmentLeavesTheRawFileAlone) {
    replay.addPoint(L"A", 5000, 5000, 100);
    open(fixture("textbook-loop.raw"), 1);
    answer = 0;
    // Taken after open(), so the comparison covers the two adjustment calls and nothing written
    // while opening.
    const auto before = Lines("job.raw");
    report->OnCompassAdjust();
    report->OnVerticalAdjust();
    EXPECT_EQ(Lines("job.raw"), before);
}

// A 300-long traverse closing 0.30 too low on the known foresight point D: the elevations
// take 0.10 per 100 of length, the closing foresight the known elevation.
TEST_F(TraverseCloseTest, ElevationAdjustmentByLegLength) {
    // The records run 100 east to B, 100 north to C and 100 west to D2, which lands at 1100, 1000
    // with elevation 100. Against D that leaves -0.020 north, -0.010 east and 0.300 in height.
    replay.addPoint(L"A", 1000, 1000, 100);
    replay.addPoint(L"D", 1100.02, 1000.01, 100.30);
    open({"BK,OPA,BP,BS0.0000,BC0.0000", "TR,OPA,FPB,AR90.0000,ZE90.0000,SD100.0000,--",
          "BK,OPB,BPA,BS270.0000,BC270.0000", "TR,OPB,FPC,AR0.0000,ZE90.0000,SD100.0000,--",
          "BK,OPC,BPB,BS180.0000,BC180.0000", "TR,OPC,FPD2,AR270.0000,ZE90.0000,SD100.0000,--"},
         1);
    EXPECT_EQ(text(CTravCloseDlg::kVertical), L"0.300m") << "known minus computed";
    EXPECT_EQ(text(CTravCloseDlg::kNorthEast),
              FormatText(CLoadStr(25863).GetString(), L"-0.020m", L"-0.010m"))
        << "computed minus known";
    // Length over height misclosure: 300 / 0.300 = 1000.
    EXPECT_EQ(text(CTravCloseDlg::kVerticalPrecision), L"1:1000");
    report->OnVerticalAdjust();
    EXPECT_NEAR(replay.GetPoint(L"B")->getElevation(), 100.10, 1e-4);
    EXPECT_NEAR(replay.GetPoint(L"C")->getElevation(), 100.20, 1e-4);
    EXPECT_NEAR(replay.GetPoint(L"D2")->getElevation(), 100.30, 1e-4);
    // The elevation adjustment leaves the horizontal position alone: C stays where the raw angles
    // and distances put it, although the traverse also misses D by 0.02 and 0.01.
    expectAt(L"C", 1100, 1100, 1e-4);
    EXPECT_EQ(text(CTravCloseDlg::kVerticalPrecision), CLoadStr(25865));
}

// From A (backsight B) through S1 and S2 to S3, closing on K with the sight to Q; the last
// sight reads the misclosure east of the closing azimuth K-Q (north).
class AngularBalanceTest : public TraverseCloseTest, public ::testing::WithParamInterface<bool> {
protected:
    // The angle is packed as degrees, a point, then minutes and seconds, so "0.0020" is 20 seconds
    // and "0.00008" is 0.8 seconds. Both starts send the first leg due east; they differ in
    // whether the set-up names backsight B or gives an azimuth alone.
    std::vector<std::string> records(const char* lastSight) {
        const bool fromBacksight = GetParam();
        return {fromBacksight ? "BK,OPA,BPB,BS180.0000,BC180.0000" : "BK,OPA,BP,BS90.0000,BC90.0000",
                "TR,OPA,FPS1,AR90.0000,ZE90.0000,SD100.0000,--",
                "BK,OPS1,BPA,BS270.0000,BC270.0000",
                "TR,OPS1,FPS2,AR90.0000,ZE90.0000,SD100.0000,--",
                "BK,OPS2,BPS1,BS270.0000,BC270.0000",
                "TR,OPS2,FPS3,AR90.0000,ZE90.0000,SD100.0000,--",
                "BK,OPS3,BPS2,BS270.0000,BC270.0000",
                std::string("TR,OPS3,FPF,AR") + lastSight + ",ZE90.0000,SD200.0000,--"};
    }
    // The raw traverse puts S3 at 1000, 1300, about 0.58 from K, and K and Q share an easting, so
    // the closing azimuth is exactly 0. B lies due south of A, matching the 180 degree backsight.
    void SetUp() override {
        TraverseCloseTest::SetUp();
        replay.addPoint(L"A", 1000, 1000, 100);
        replay.addPoint(L"B", 900, 1000, 100);
        replay.addPoint(L"K", 1000.5, 1300.3, 100);
        replay.addPoint(L"Q", 1200.5, 1300.3, 100);
    }
};

TEST_P(AngularBalanceTest, EachMeasuredAngleTakesAnEqualShare) {
    open(records("0.0020"), 0);
    EXPECT_EQ(traverse().closePnt.idTxt, CString(L"K"));
    EXPECT_EQ(traverse().closeBackPnt.idTxt, CString(L"Q"));
    EXPECT_EQ(report->HasAngularClosure(), 1);
    const std::vector<int> expected =
        GetParam() ? std::vector<int>{0, 1, 2, 2, 3, 4} : std::vector<int>{1, 2, 2, 3, 4};
    EXPECT_EQ(kinds(), expected) << "the azimuth set-up has no start backsight";
    const double m = seconds(20);
    EXPECT_NEAR(report->GetAngularMisclosure(), m, 1e-9);

    report->OnAngularAdjust();
    // Four angles (at A, S1, S2, S3) share the misclosure, whichever way the traverse began.
    double north = 1000, east = 1000;
    // A corrected angle turns the later legs too, so the shares add up: with 20 seconds over four
    // angles, the legs to S1, S2 and S3 turn back by 5, 10 and 15 seconds. The closing sight takes
    // the full 20 and points due north. The offset from K is not spread here.
    const wchar_t* stations[3] = {L"S1", L"S2", L"S3"};
    for (int i = 0; i < 3; ++i) {
        const double azimuth = (90.0 - m * (i + 1) / 4) * M_PI / 180;
        north += 100 * std::cos(azimuth);
        east += 100 * std::sin(azimuth);
        expectAt(stations[i], north, east, 1e-4);
    }
    // The closing sight takes exactly the closing azimuth.
    expectAt(L"F", north + 200, east, 1e-4);
    EXPECT_EQ(Records("AP,").size(), 4u);
}

// Readings of 0.7 and 0.8 seconds bracket the limit. Above it the misclosure is reported whole,
// not reduced by the limit.
TEST_P(AngularBalanceTest, BelowThreeQuartersOfASecondCountsAsNone) {
    struct Case {
        const char* reading;
        double misclosure;
    };
    for (const Case& c : {Case{"0.00007", 0.0}, Case{"0.00008", seconds(0.8)}}) {
        SCOPED_TRACE(c.reading);
        open(records(c.reading), 0);
        EXPECT_NEAR(report->GetAngularMisclosure(), c.misclosure, 1e-9);
        // Both dialogs are closed before the next pass, because open() shows the definition again
        // and builds a new report.
        report->DestroyModeless();
        report.reset();
        definition.DestroyModeless();
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, AngularBalanceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FromBacksight" : "FromAzimuth"; });

TEST_F(TraverseCloseTest, LastStationOnTheClosingPointWritesTheKnownPosition) {
    // S1 and S2 come out at 1000, 1100 and 1000, 1200, so S2 falls exactly on K. Q is 0.4 east
    // over 200 north, which puts the azimuth K-Q nearly 7 minutes off the due north sight.
    replay.addPoint(L"A", 1000, 1000, 100);
    replay.addPoint(L"K", 1000, 1200, 100);
    replay.addPoint(L"Q", 1200, 1200.4, 100);
    open({"BK,OPA,BP,BS90.0000,BC90.0000", "TR,OPA,FPS1,AR90.0000,ZE90.0000,SD100.0000,--",
          "BK,OPS1,BPA,BS270.0000,BC270.0000", "TR,OPS1,FPS2,AR90.0000,ZE90.0000,SD100.0000,--",
          "BK,OPS2,BPS1,BS270.0000,BC270.0000", "TR,OPS2,FPF,AR0.0000,ZE90.0000,SD200.0000,--"},
         0);
    EXPECT_EQ(traverse().closePnt.idTxt, CString(L"K"));
    EXPECT_EQ(text(CTravCloseDlg::kPrecision), L"No linear misclosure")
        << "S2 lies on K, but its sight to Q misses the azimuth K-Q: nothing is perfect";
    // The adjustment still runs with no linear misclosure, giving one record each for S1 and S2.
    report->OnCompassAdjust();
    const auto added = Records("AP,");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[1].rfind("AP,PNS2,N 1000.0000,E 1200.0000", 0), 0u) << added[1];
}

// A traverse without a station on the way has no leg to close: the report says so instead of a
// misclosure and offers no adjustment.
TEST_F(TraverseCloseTest, WithoutAStationOnTheWayAClosureNeedsLegs) {
    replay.addPoint(L"A", 1000, 1000, 100);
    replay.addPoint(L"B", 900, 1000, 100);
    // The sight from A ends at 1000, 1100, just 0.2 from Q, so a known point to close on is at
    // hand and the missing legs are what prevents the closure.
    replay.addPoint(L"Q", 1000.2, 1100, 100);
    open({"BK,OPA,BPB,BS180.0000,BC180.0000", "TR,OPA,FPF,AR90.0000,ZE90.0000,SD100.0000,--"}, 1);
    EXPECT_EQ(kinds(), (std::vector<int>{0, 1})) << "no closing node";
    EXPECT_EQ(text(CTravCloseDlg::kLegs), L"0");
    EXPECT_EQ(traverse().travLength, 0.0);
    EXPECT_EQ(text(CTravCloseDlg::kMisclosure), L"A closure needs legs");
    EXPECT_EQ(text(CTravCloseDlg::kPrecision), CLoadStr(25860)) << "no precision of nothing";
    for (UINT button :
         {CTravCloseDlg::kCompass, CTravCloseDlg::kVerticalAdjust, CTravCloseDlg::kAngularAdjust})
        EXPECT_EQ(report->GetDlgItem(button)->IsWindowEnabled(), FALSE) << button;
    // Called directly, past the disabled button, so the handler itself has to refuse.
    report->OnCompassAdjust();
    EXPECT_TRUE(messages.empty()) << "no adjustment can start";
    EXPECT_TRUE(Records("AP,").empty());
}

TEST_F(TraverseCloseTest, ASecondReportReplacesTheClosingNode) {
    replay.addPoint(L"A", 5000, 5000, 100);
    open(fixture("textbook-loop.raw"), 1);
    const auto first = kinds();
    CTravCloseDlg again(definition.GetLegs());
    // This report is never shown; the two calls update the closing node on the same legs. Adding a
    // node instead of replacing it would turn 1, 2, 2, 2, 3 into a longer list.
    again.CheckAvailability();
    again.UpdateReport();
    EXPECT_EQ(kinds(), first);
}

TEST_F(TraverseCloseTest, ClosingTheReportWritesItAsNotes) {
    replay.addPoint(L"A", 5000, 5000, 100);
    open(fixture("textbook-loop.raw"), 1);
    report->OnCancel();
    const auto notes = Records("--");
    const std::string title = "--" + CString(CLoadStr(25852)).utf8();
    ASSERT_FALSE(notes.empty());
    // The report lines are counted from the end of the file, so notes recorded earlier don't
    // matter. Adding or removing a line in the written report shifts these positions.
    EXPECT_EQ(notes[notes.size() - 10], title);
    EXPECT_EQ(notes[notes.size() - 7], "--" + CString(FormatText(CLoadStr(25872).GetString(), L"A")).utf8());
    // Compared by its beginning, leaving room for a value after the label.
    EXPECT_EQ(notes.back().rfind("--" + CString(CLoadStr(25879)).utf8(), 0), 0u);
}

TEST_F(TraverseCloseTest, WithoutKnownPointsThereIsNoClosure) {
    // The same loop as in the compass-rule test, but with A not added to the project beforehand,
    // so there is no known point for the last foresight to close on.
    open(fixture("textbook-loop.raw"), 1);
    EXPECT_EQ(report->HasLinearClosure(), 0);
    EXPECT_EQ(text(CTravCloseDlg::kMisclosure), CLoadStr(25860));
    EXPECT_EQ(report->GetDlgItem(CTravCloseDlg::kCompass)->IsWindowEnabled(), FALSE);
    report->OnCompassAdjust();
    EXPECT_TRUE(messages.empty()) << "no adjustment can start";
}

#include "program/stakeout/CAlignStakeRefLogic.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/LineQV.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A reference line: its nodes in chain order, kept with the header.
struct TestLine {
    FigInfo figure;
    std::vector<std::unique_ptr<SegmentPnt>> nodes;

    TestLine(std::initializer_list<Pnt> points) {
        figure.figNum = 3;
        for (const Pnt& p : points) {
            auto node = std::make_unique<SegmentPnt>();
            node->pnt = p;
            if (!nodes.empty()) nodes.back()->next = node.get();
            nodes.push_back(std::move(node));
        }
        figure.firstNode = nodes.empty() ? nullptr : nodes.front().get();
        figure.nodeCount = int(nodes.size());
    }
};

// Lines due north from E 100 N 0, one after the other, from the start station.
void layNorth(AlignmentQV& alignment, double startStation, std::initializer_list<double> lengths) {
    alignment.setStaStart(startStation);
    Start start;
    start.setEasting(100.0);
    start.setNorthing(0.0);
    alignment.setStart(&start);
    CoordGeom* geometry = alignment.CoordGeoms().GetFirst();
    double north = 0.0;
    for (double length : lengths) {
        auto* line = new LineQV(geometry);
        line->SetPoints(Pnt(100, north, 0), Pnt(100, north + length, 0));
        geometry->GeomList().AddTail(line);
        north += length;
    }
    alignment.RechainElements(nullptr);
}

// An alignment due north along E 100 from N 0 (station -100) to N 300 (station 200), in two lines
// that meet at station 15; the reference line runs 10 right of it from station -50 to 150,
// climbing from 10 to 20 and then to 40.
class RefLineLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.utility.SetPrecLen(3, 0);
        alignment.setName(L"Main");
        layNorth(alignment, -100.0, {115.0, 185.0});
    }
    void addEquation(double internal) {
        auto* equation = new StaEquation(alignment.staequation());
        equation->setStaInternal(internal);
        equation->setStaAhead(internal);
        alignment.staequation()->AddStaEquation(equation);
    }
    void bind(TestLine& line) { logic.SetReference(&app.utility, &alignment, &line.figure); }
    void at(double station) {
        CString error, text;
        text.Format(L"%.6f", station);
        ASSERT_EQ(logic.SetStationFromText(text, &error), 1) << error.utf8();
    }
    Pnt design() {
        Pnt p;
        double station = 0.0, offset = 0.0;
        CString error;
        EXPECT_EQ(logic.ComputeDesignPoint(&p, &station, &offset, &error), 1) << error.utf8();
        return p;
    }

    SurveyUtilityTestApp app;
    AlignmentQV alignment;
    TestLine line{Pnt(110, 50, 10), Pnt(110, 150, 20), Pnt(110, 250, 40)};
    CAlignStakeRefLogic logic;
};

TEST_F(RefLineLogicTest, BindingTakesTheLinesStationExtent) {
    EXPECT_EQ(logic.HasReference(), 0);
    EXPECT_EQ(logic.BuildRawNote(Pnt(1, 2, 3)), L"RefLineStake,");
    bind(line);
    EXPECT_EQ(logic.HasReference(), 1);
    EXPECT_NEAR(logic.GetStationMin(), -50.0, 1e-9);
    EXPECT_NEAR(logic.GetStationMax(), 150.0, 1e-9);
    EXPECT_NEAR(logic.GetStation(), -50.0, 1e-9);
    // Re-arming with the same alignment and no line steps once.
    logic.SetReference(&app.utility, &alignment, nullptr);
    EXPECT_NEAR(logic.GetStation(), -40.0, 1e-9);
    EXPECT_EQ(logic.HasReference(), 1);
    logic.SetReference(nullptr, nullptr, nullptr);
    EXPECT_EQ(logic.HasReference(), 0);
}

TEST_F(RefLineLogicTest, DesignPointsAlongTheLineWithOffsets) {
    bind(line);
    struct Case {
        double station, horz, vert;
        double e, n, z;
    } cases[] = {
        {0.0, 0, 0, 110, 100, 15},   // inside the first segment
        {50.0, 0, 0, 110, 150, 20},  // on the middle node: the segment after it
        {150.0, 0, 0, 110, 250, 40}, // on the last node: the last segment
        {0.0, 2, 0.5, 112, 100, 15.5}, {0.0, -2, 0, 108, 100, 15},
    };
    for (const Case& c : cases) {
        at(c.station);
        CString error;
        logic.SetHorzOffsetFromText(CString(std::to_wstring(c.horz).c_str()), &error);
        logic.SetVertOffsetFromText(CString(std::to_wstring(c.vert).c_str()), &error);
        const Pnt p = design();
        EXPECT_NEAR(p.east, c.e, 1e-6) << c.station << " " << c.horz;
        EXPECT_NEAR(p.north, c.n, 1e-6) << c.station;
        EXPECT_NEAR(p.elev, c.z, 1e-6) << c.station;
    }
}

TEST_F(RefLineLogicTest, AReversedLineGivesTheSameDesignPoints) {
    TestLine reversed{Pnt(110, 250, 40), Pnt(110, 150, 20), Pnt(110, 50, 10)};
    for (double station : {-30.0, 0.0, 50.0, 120.0}) {
        bind(line);
        at(station);
        const Pnt forward = design();
        bind(reversed);
        at(station);
        const Pnt backward = design();
        EXPECT_NEAR(forward.east, backward.east, 1e-9) << station;
        EXPECT_NEAR(forward.north, backward.north, 1e-9) << station;
        EXPECT_NEAR(forward.elev, backward.elev, 1e-9) << station;
    }
}

TEST_F(RefLineLogicTest, AStationBeforeTheFirstSegmentCarriesItOnWithItsGrade) {
    // The line turns back past its start: its first segment (stations 50 to 150, 0.2 per metre)
    // is the first whose far end lies beyond station -20.
    TestLine zigzag{Pnt(110, 150, 20), Pnt(110, 250, 40), Pnt(110, 50, 0)};
    bind(zigzag);
    at(-20.0);
    const Pnt p = design();
    EXPECT_NEAR(p.north, 80.0, 1e-9);
    EXPECT_NEAR(p.elev, 6.0, 1e-9);
    CString error;
    EXPECT_EQ(logic.SetStationFromText(L"-50.1", &error), 0) << "outside the line's extent";
    EXPECT_EQ(error, CLoadStr(16393, L"The station lies outside the reference line"));
    EXPECT_NEAR(logic.GetStation(), -20.0, 1e-9) << "a refused station changes nothing";
    // A retyped displayed value keeps the unrounded station.
    at(-30.0);
    at(-20.00004);
    ASSERT_EQ(logic.SetStationFromText(L"-20.000", &error), 1);
    EXPECT_NEAR(logic.GetStation(), -20.00004, 1e-12);
}

TEST_F(RefLineLogicTest, FailuresCarryTheirTexts) {
    CString error;
    Pnt p;
    TestLine empty{};
    bind(empty);
    EXPECT_EQ(logic.ComputeDesignPoint(&p, nullptr, nullptr, &error), 0);
    EXPECT_NEAR(logic.GetStation(), 0.0, 1e-12) << "a line without nodes leaves the station at 0";
    TestLine single{Pnt(110, 50, 10)};
    bind(single);
    EXPECT_EQ(logic.ComputeDesignPoint(&p, nullptr, nullptr, &error), 0);
    EXPECT_EQ(error,
              L"Unable to find intersection point on reference line - two computation points not found");
    EXPECT_EQ(logic.BuildRawNote(Pnt(110, 60, 10)), L"RefLineStake,Unable to find intersection point on "
                                                    L"reference line - two computation points not found");
    // Two nodes on one spot in front of the station.
    TestLine coincident{Pnt(110, 150, 10), Pnt(110, 150, 20), Pnt(110, 250, 40), Pnt(110, 50, 0)};
    bind(coincident);
    EXPECT_EQ(logic.ComputeDesignPoint(&p, nullptr, nullptr, &error), 0);
    EXPECT_EQ(error, L"Unable to compute elevation because the two points are overlapping");
    CString stationText = logic.GetStationText();
    EXPECT_EQ(logic.SetStationFromText(L"", &error), 0);
    EXPECT_EQ(error, CLoadStr(16385, L"Enter a station"));
    EXPECT_EQ(logic.GetStationText(), stationText);
}

TEST_F(RefLineLogicTest, SteppingGoesToTheNextMultipleOfTheInterval) {
    // A straight line without key stations between -50 and 150.
    TestLine plain{Pnt(110, 50, 10), Pnt(110, 250, 30)};
    logic.SetStopAtKeyStations(0);
    bind(plain);
    struct Case {
        double from;
        bool forward;
        double to;
    } cases[] = {{12.3456, true, 20}, {20, true, 30},    {-15, true, -10}, {-20, true, -10},
                 {12, false, 10},     {10, false, 0},    {-5, false, -10}, {0, true, 10},
                 {0, false, -10},     {-10, false, -20}, {-0.5, true, 0}};
    for (const Case& c : cases) {
        at(c.from);
        EXPECT_EQ(c.forward ? logic.StepForward() : logic.StepBackward(), 0) << c.from;
        EXPECT_NEAR(logic.GetStation(), c.to, 1e-6) << c.from << (c.forward ? " forward" : " backward");
    }
    // Steps never leave the line.
    at(145);
    EXPECT_EQ(logic.StepForward(), 0);
    EXPECT_EQ(logic.StepForward(), 1);
    EXPECT_NEAR(logic.GetStation(), 150.0, 1e-9);
    at(-45);
    EXPECT_EQ(logic.StepBackward(), 1);
    EXPECT_NEAR(logic.GetStation(), -50.0, 1e-9);
    // A zero interval has no next multiple.
    CString error;
    ASSERT_EQ(logic.SetIntervalFromText(L"0", &error), 1);
    at(12);
    EXPECT_EQ(logic.StepForward(), 0);
    EXPECT_NEAR(logic.GetStation(), 12.0, 1e-9);
}

TEST_F(RefLineLogicTest, SteppingStopsAtKeyStations) {
    addEquation(18.0);
    TestLine plain{Pnt(110, 50, 10), Pnt(110, 250, 30)};
    bind(plain);
    at(10);
    logic.StepForward();
    EXPECT_NEAR(logic.GetStation(), 15.0, 1e-9) << "the second element starts at 15";
    logic.StepForward();
    EXPECT_NEAR(logic.GetStation(), 18.0, 1e-9) << "the station equation at 18";
    logic.StepForward();
    EXPECT_NEAR(logic.GetStation(), 20.0, 1e-9);
    logic.SetStopAtKeyStations(0);
    at(10);
    logic.StepForward();
    EXPECT_NEAR(logic.GetStation(), 18.0, 1e-9) << "equations stop a step even without element stops";
    logic.SetStopAtKeyStations(1);
    at(20);
    logic.StepBackward();
    EXPECT_NEAR(logic.GetStation(), 18.0, 1e-9);
}

TEST(RefLineLogicStepping, BackwardFromANegativeStationStopsAtTheAlignmentStart) {
    SurveyUtilityTestApp app;
    AlignmentQV alignment;
    layNorth(alignment, -3.0, {103.0});
    TestLine ref{Pnt(110, -50, 0), Pnt(110, 150, 0)};
    CAlignStakeRefLogic logic;
    logic.SetReference(&app.utility, &alignment, &ref.figure);
    CString error;
    ASSERT_EQ(logic.SetStationFromText(L"-1", &error), 1);
    logic.StepBackward();
    EXPECT_NEAR(logic.GetStation(), -3.0, 1e-9);
}

TEST(RefLineLogicStepping, StationsBeyondThirtyTwoBitsStep) {
    SurveyUtilityTestApp app;
    AlignmentQV alignment;
    layNorth(alignment, 300000.0, {1000.0});
    TestLine ref{Pnt(110, 0, 0), Pnt(110, 1000, 0)};
    CAlignStakeRefLogic logic;
    logic.SetStopAtKeyStations(0);
    logic.SetReference(&app.utility, &alignment, &ref.figure);
    CString error;
    ASSERT_EQ(logic.SetStationFromText(L"300012.3456", &error), 1);
    logic.StepForward();
    EXPECT_NEAR(logic.GetStation(), 300020.0, 1e-6);
    logic.StepBackward();
    EXPECT_NEAR(logic.GetStation(), 300010.0, 1e-6);
}

TEST_F(RefLineLogicTest, MeasuredPointsAgainstTheLine) {
    bind(line);
    at(0);
    double along = 0, footStation = 0, perp = 0;
    Pnt foot;
    CString error;
    // 3 right of the line, 5 ahead of the design station.
    ASSERT_EQ(logic.ProjectMeasuredPoint(Pnt(113, 105, 14), &along, &footStation, &perp, &foot, &error), 1);
    EXPECT_NEAR(footStation, 5.0, 1e-9);
    EXPECT_NEAR(perp, 3.0, 1e-9);
    EXPECT_NEAR(along, 5.0, 1e-9);
    ASSERT_EQ(logic.ProjectMeasuredPoint(Pnt(108, 95, 14), &along, &footStation, &perp, &foot, &error), 1);
    EXPECT_NEAR(perp, -2.0, 1e-9);
    EXPECT_NEAR(along, -5.0, 1e-9);
    CString station, offset, elevation;
    ASSERT_EQ(logic.GetObservationTexts(Pnt(110, 100, 14), &station, &offset, &elevation, &error), 1);
    EXPECT_EQ(offset.Left(CLoadStr(24591, L"On").GetLength()), CLoadStr(24591, L"On")) << "on the line";
    EXPECT_EQ(elevation, app.utility.FormatUnitLen(1.0, 0, 0, 0, -1)) << "design minus measured";
    const CString report = logic.GetStakeReport(Pnt(113, 105, 14), design(), 0.0);
    int lines = 0;
    for (int at = report.Find(L"\r\r\n"); at >= 0; at = report.Find(L"\r\r\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3);
}

TEST_F(RefLineLogicTest, TheRawNoteKeepsItsFieldOrderAndCleansItsTexts) {
    alignment.setName(L"Main, east");
    bind(line);
    at(0);
    Pnt measured(113, 105, 14);
    measured.idTxt = L"7,A";
    measured.desc = L"curb\r\nline";
    const CString note = logic.BuildRawNote(measured);
    std::vector<CString> fields;
    for (int start = 0;;) {
        const int comma = note.Find(L',', start);
        fields.push_back(note.Mid(start, comma < 0 ? note.GetLength() - start : comma - start));
        if (comma < 0) break;
        start = comma + 1;
    }
    const wchar_t* keys[] = {L"SS", L"DS", L"SO", L"DO", L"SH", L"DH", L"SV", L"DV", L"PN",
                             L"SY", L"DY", L"SX", L"DX", L"SZ", L"DZ", L"CF", L"DE", L"NM"};
    ASSERT_EQ(fields.size(), std::size(keys) + 1) << note.utf8();
    EXPECT_EQ(fields[0], L"RefLineStake");
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(fields[i + 1].Left(2), keys[i]);
    EXPECT_EQ(fields[9], L"PN7 A");
    EXPECT_EQ(fields[17], L"DEcurb  line");
    EXPECT_EQ(fields[18], L"NMMain  east");
    EXPECT_EQ(fields[5], L"SH" + app.utility.FormatUnitLen(3.0, 0, 0, 0, -1));
    EXPECT_EQ(fields[16], L"CF" + app.utility.FormatUnitLen(1.0, 0, 0, 0, -1));
}

} // namespace

// The line measurement dialogs: the elevation carried along a line, the measuring cycle, each
// dialog's filled rows, its computed point and its raw notes in order.
#include "program/cogo/CLineAngOffsetDlg.h"
#include "program/cogo/CLineDistOffsetDlg.h"
#include "program/cogo/CLineIntersectDlg.h"
#include "program/cogo/CLinePerpPntDlg.h"
#include "tests/program/cogo/CogoToolsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A position and the elevation expected there. The line climbs 10 over a length of 10, so each
// unit east adds 1: east 4 gives 14, east 20 gives 30 by extension, and east -10 gives 0. A point
// beside the line takes the elevation of its foot, so (4, 3) also gives 14.
struct ElevationCase {
    const char* where;
    double east, north;
    double elevation;
};

// The line from (0, 0, 10) to (10, 0, 20).
const ElevationCase kElevations[] = {
    {"BeforeTheFirstPoint", -10, 0, 0}, {"AtTheFirstPoint", 0, 0, 10},   {"BetweenThePoints", 4, 0, 14},
    {"AtTheMiddle", 5, 0, 15},          {"AtTheSecondPoint", 10, 0, 20}, {"BeyondTheSecondPoint", 20, 0, 30},
    {"OffTheLineByItsFoot", 4, 3, 14},
};

class LineElevationTest : public ::testing::TestWithParam<ElevationCase> {};

TEST_P(LineElevationTest, FollowsTheGradeOfTheLine) {
    const ElevationCase& c = GetParam();
    // The elevation of x is undefined on purpose: only its plan position may enter the result.
    const Pnt p1(0, 0, 10), p2(10, 0, 20), x(c.east, c.north, UNDEFINED_VALUE);
    EXPECT_NEAR(CLineMeasureDlg::LineElevation(p1, p2, x), c.elevation, 1e-9);
    // Swapping the ends reverses both the direction and the grade, and the two changes must cancel
    // out.
    EXPECT_NEAR(CLineMeasureDlg::LineElevation(p2, p1, x), c.elevation, 1e-9) << "either order";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineElevationTest, ::testing::ValuesIn(kElevations),
                         [](const auto& info) { return std::string(info.param.where); });

// One line lacks an elevation at its first end. The other has both ends at (3, 3), so although the
// elevations differ there is no length to spread them over.
TEST(LineElevation, UndefinedWithoutElevationsOrDirection) {
    EXPECT_FALSE(
        defined(CLineMeasureDlg::LineElevation(Pnt(0, 0, UNDEFINED_VALUE), Pnt(10, 0, 20), Pnt(5, 0, 0))));
    EXPECT_FALSE(defined(CLineMeasureDlg::LineElevation(Pnt(3, 3, 10), Pnt(3, 3, 20), Pnt(5, 0, 0))));
}

// Adds the two moves the dialogs see from outside. Each pairs AddObservation with FillTable, so
// the rows and the current row are up to date when a test checks them.
class LineModesTest : public CogoToolsTest {
protected:
    // A mode start: reset, then the opening's fill.
    template <class Dlg> void start(Dlg& dlg) {
        // No observation and no point, with the last argument 1: this empties the rows and returns
        // to the first one.
        dlg.AddObservation(nullptr, nullptr, 1);
        dlg.FillTable();
    }
    // An observation handed back and the dialog opened again.
    template <class Dlg> void observe(Dlg& dlg, const Shot& shot) {
        // The last argument 0 keeps the rows already measured and puts the observation into the
        // current one.
        dlg.AddObservation(&shot, nullptr, 0);
        dlg.FillTable();
    }
};

TEST_F(LineModesTest, MeasuringCycleAdvancesWrapsStepsBackAndFollowsTaps) {
    CLineAngOffsetDlg dlg;
    start(dlg);
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    const Shot shot = cogo.ShotTo(1010, 1000, 100);
    // Three rows, so the third observation wraps to row 0 and the fourth overwrites the first row
    // and moves to row 1.
    const int expected[] = {1, 2, 0, 1};
    for (int row : expected) {
        observe(dlg, shot);
        EXPECT_EQ(dlg.GetCurrentRow(), row);
    }
    dlg.AddObservation(nullptr, nullptr, 0); // back from the bar without measuring
    dlg.FillTable();
    EXPECT_EQ(dlg.GetCurrentRow(), 1);
    // Table rows count from 1 below the header, so a tap on 3 selects row 2. Taps on the header or
    // past the last row leave the selection alone.
    dlg.OnTableClick(3);
    EXPECT_EQ(dlg.GetCurrentRow(), 2);
    dlg.OnTableClick(0); // the header names no row
    dlg.OnTableClick(9);
    EXPECT_EQ(dlg.GetCurrentRow(), 2);
    start(dlg);
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dlg.IsRowFilled(i));
}

TEST_F(LineModesTest, AngleOffsetRowsFillByDistanceOrByDirection) {
    CLineAngOffsetDlg dlg;
    start(dlg);
    // The same kind of observation is refused in a line row and accepted in the third: the line's
    // points need a distance, the direction to the point does not.
    observe(dlg, cogo.AnglesTo(1010, 1000)); // row 1 without a distance
    EXPECT_FALSE(dlg.IsRowFilled(0));
    // The tap makes sure the next measurement goes into the first row, whatever the refused one
    // did to the selection.
    dlg.OnTableClick(1);
    observe(dlg, cogo.ShotTo(1010, 990, 101));
    observe(dlg, cogo.ShotTo(1010, 1010, 103));
    EXPECT_FALSE(dlg.CanCompute());
    observe(dlg, cogo.AnglesTo(1020, 1000));
    EXPECT_TRUE(dlg.IsRowFilled(2));
    EXPECT_TRUE(dlg.CanCompute());
    Shot noAngle = cogo.ShotTo(1010, 990, 101);
    noAngle.zenith = UNDEFINED_VALUE;
    dlg.OnTableClick(1);
    observe(dlg, noAngle);
    EXPECT_FALSE(dlg.IsRowFilled(0)) << "an observation without an angle clears the row";
    // Five empty texts, one for each column, so nothing of the earlier measurement stays visible
    // in the cleared row.
    EXPECT_EQ(dlg.RowTexts(0), std::vector<CString>(5));
}

// The line runs north at east 1010 and the sight goes from (1000, 1000) towards (1020, 1010),
// rising 1 north for 2 east. At east 1010 it is at north 1005. That is 15 of the line's 20 from
// its first point, so the elevation is 101 + 2 * 15 / 20 = 102.5.
TEST_F(LineModesTest, AngleOffsetStoresTheCrossingWithItsNotesInOrder) {
    CLineAngOffsetDlg dlg;
    start(dlg);
    observe(dlg, cogo.ShotTo(1010, 990, 101, 1.5));
    observe(dlg, cogo.ShotTo(1010, 1010, 103, 1.5));
    observe(dlg, cogo.AnglesTo(1020, 1010));
    dlg.OnComputeAndStore();
    ASSERT_EQ(cogo.stored.size(), 1u);
    EXPECT_NEAR(cogo.stored[0].east, 1010, 1e-6);
    EXPECT_NEAR(cogo.stored[0].north, 1005, 1e-6);
    EXPECT_NEAR(cogo.stored[0].elev, 102.5, 1e-6) << "three quarters along the line's grade";
    EXPECT_EQ(cogo.storeFlags[0], 1);
    // Angles in the raw file are written as degrees, then minutes and seconds after the point,
    // although the fixture shows decimal degrees: 63.4349° appears as 63.26058, which is 63° 26'
    // 05.8". The direction line carries no SD, since no distance was measured, and has the default
    // target height of 1.600.
    const std::vector<std::string> expected = {
        "--Line angle offset",
        "--HI1.550,HR1.500,AR135.00000,ZE85.57191,SD14.1774,--Pnt 1 of Line",
        "--HI1.550,HR1.500,AR45.00000,ZE78.01238,SD14.4568,--Pnt 2 of Line",
        "--HI1.550,HR1.600,AR63.26058,ZE90.00000,--Angle Offset",
        "SP,PN100,N 1005.0000,E 1010.0000,EL102.5000,--",
    };
    EXPECT_EQ(RawLines(), expected);
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    EXPECT_FALSE(dlg.CanCompute()) << "reset after the store";
}

TEST_F(LineModesTest, CancelledStoreWritesNothingAndKeepsTheRows) {
    CLineAngOffsetDlg dlg;
    start(dlg);
    observe(dlg, cogo.ShotTo(1010, 990, 101));
    observe(dlg, cogo.ShotTo(1010, 1010, 103));
    observe(dlg, cogo.AnglesTo(1020, 1010));
    // Two answers other than 1, and both must count as not stored. The fake records each attempt,
    // hence two points and no raw line.
    cogo.storeAnswers = {2, -1};
    dlg.OnComputeAndStore();
    dlg.OnComputeAndStore();
    EXPECT_EQ(cogo.stored.size(), 2u);
    EXPECT_TRUE(RawLines().empty());
    EXPECT_TRUE(dlg.CanCompute());
}

TEST_F(LineModesTest, MeasureButtonSetsTheBarKindPerRowAndDrawsTheLine) {
    CLineAngOffsetDlg dlg;
    start(dlg);
    observe(dlg, cogo.ShotTo(1010, 990, 101));
    observe(dlg, cogo.ShotTo(1010, 1010, 103));
    // Emptied so that only the drawing done by the measure button is compared: a marker at each
    // line point and the line between them.
    cogo.map.clear();
    dlg.OnOK();
    EXPECT_EQ(cogo.lineOffsetKind, CLineAngOffsetDlg::kAnglesOnly);
    EXPECT_EQ(cogo.prompt, L"Measure the direction to the point (angles only)");
    const std::vector<std::string> drawn = {"Marker 3175 1", "Marker 3175 1", "Line 5 5 1"};
    EXPECT_EQ(cogo.map, drawn);
    // Back to a line row, where the same button must ask for a distance again; the kind follows
    // the current row and not the last one used.
    dlg.OnTableClick(1);
    dlg.OnOK();
    EXPECT_EQ(cogo.lineOffsetKind, CLineAngOffsetDlg::kAnglesAndDistance);
}

// The directions that cannot meet, and a line whose points could not be reduced.
TEST_F(LineModesTest, LinesThatDoNotMeetShowTheirMessageAndStoreNothing) {
    CLineAngOffsetDlg offset;
    start(offset);
    observe(offset, cogo.ShotTo(1010, 990, 100));
    observe(offset, cogo.ShotTo(1010, 1010, 100));
    observe(offset, cogo.AnglesTo(1000, 1010)); // due north: parallel to the line
    offset.OnComputeAndStore();

    CLineIntersectDlg crossing;
    start(crossing);
    for (const Shot& s : {cogo.ShotTo(1010, 990, 100), cogo.ShotTo(1010, 1010, 100),
                          cogo.ShotTo(1020, 990, 100), cogo.ShotTo(1020, 1010, 100)})
        observe(crossing, s);
    crossing.OnComputeAndStore();

    // Switched off only now, so the two dialogs above compute with a working reduction and fail
    // for geometry alone.
    cogo.reduces = 0;
    CLinePerpPntDlg perpendicular;
    start(perpendicular);
    for (const Shot& s :
         {cogo.ShotTo(1010, 990, 100), cogo.ShotTo(1010, 1010, 100), cogo.ShotTo(1020, 995, 100)})
        observe(perpendicular, s);
    // The rows are accepted without being reduced. The failure therefore comes up in the
    // computation, with its own message.
    ASSERT_TRUE(perpendicular.CanCompute());
    perpendicular.OnComputeAndStore();

    // One message from each dialog in the order they were run, each a different text, so a mix-up
    // of the causes would show.
    const std::vector<CString> expected = {CString(CLoadStr(22681)), CString(CLoadStr(22907)),
                                           CString(CLoadStr(22951))};
    EXPECT_EQ(messages, expected);
    EXPECT_TRUE(cogo.stored.empty());
    // Holds even though the reduction is still switched off, because it depends on the
    // observations in the rows.
    EXPECT_TRUE(offset.CanCompute()) << "the observations remain";
}

// Line 2 leans 1e-6 east over 20 against line 1, 10 away: they meet 10 * 20 / 1e-6 = 2e8 to the
// south, further than a traverse reaches, and the dialog says the lines are parallel.
TEST_F(LineModesTest, LinesMeetingOutOfReachAreParallelAndStoreNothing) {
    CLineIntersectDlg dlg;
    start(dlg);
    // The lean of one millionth passes through angles and distances and back before the dialog
    // sees it; double precision keeps it at coordinates of this size.
    for (const Shot& s : {cogo.ShotTo(1010, 990, 100), cogo.ShotTo(1010, 1010, 100),
                          cogo.ShotTo(1020, 990, 100), cogo.ShotTo(1020.000001, 1010, 100)})
        observe(dlg, s);
    dlg.OnComputeAndStore();
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(CLineIntersectDlg::kTextParallel))});
    EXPECT_TRUE(cogo.stored.empty());
}

TEST_F(LineModesTest, IntersectionAveragesBothGradesAndNotesBothLines) {
    CLineIntersectDlg dlg;
    start(dlg);
    // Line 1 east-west rising 1 per 10, line 2 north-south measured from its far end.
    for (const Shot& s : {cogo.ShotTo(1000, 1020, 100, 1.5), cogo.ShotTo(1020, 1020, 102, 1.5),
                          cogo.ShotTo(1010, 1030, 104, 1.5), cogo.ShotTo(1010, 1025, 104, 1.5)})
        observe(dlg, s);
    // Four rows here, so the fourth observation is the one that wraps.
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    dlg.OnComputeAndStore();
    ASSERT_EQ(cogo.stored.size(), 1u);
    EXPECT_NEAR(cogo.stored[0].east, 1010, 1e-6);
    EXPECT_NEAR(cogo.stored[0].north, 1020, 1e-6);
    EXPECT_NEAR(cogo.stored[0].elev, (101 + 104) * 0.5, 1e-6);
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "--Two-line intersection");
    const char* ends[] = {"--Pnt 1 of Line 1", "--Pnt 2 of Line 1", "--Pnt 1 of Line 2", "--Pnt 2 of Line 2"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[size_t(i + 1)].rfind("--HI1.550,HR1.500,AR", 0), 0u) << lines[size_t(i + 1)];
        EXPECT_TRUE(lines[size_t(i + 1)].ends_with(ends[i])) << lines[size_t(i + 1)];
    }
    EXPECT_EQ(lines[5].rfind("SP,PN100,N 1020.0000,E 1010.0000,EL102.5000", 0), 0u) << lines[5];
}

// Typed amounts, the sense of each as 1 or -1, and the expected point. With the south point first,
// along starts at north 990 and runs south, so 4 gives 986 and with the sense reversed 994. A
// positive side is away from the station: 1010 + 2 = 1012, or 1008 when reversed.
struct DistanceCase {
    const char* name;
    bool northFirst;
    double along, side, vertical;
    double alongSense, sideSense, verticalSense;
    double east, north, elevation;
};

// The line runs north-south 10 east of the station, level at 100; the station looks east, so it
// sees the north point on its left and along runs from north to south, from the first point.
const DistanceCase kDistances[] = {
    {"AllZeroGivesTheFirstPoint", false, 0, 0, 0, 1, 1, 1, 1010, 990, 100},
    {"SecondOnTheLeftReversesAlong", false, 4, 2, 1, 1, 1, 1, 1012, 986, 101},
    {"BackAndNearSideAndDown", false, 4, 2, 1, -1, -1, -1, 1008, 994, 99},
    {"SecondOnTheRightAlongFromTheFirst", true, 4, 2, 0, 1, 1, 1, 1012, 1006, 100},
};

// Uses the dialog fixture with a case as parameter, so both orders of measuring the line run
// through the same steps.
class DistanceOffsetTest : public LineModesTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceOffsetTest, PlacesThePointBySidesAndSenses) {
    const DistanceCase& c = GetParam();
    CLineDistOffsetDlg dlg;
    start(dlg);
    const Shot south = cogo.ShotTo(1010, 990, 100), north = cogo.ShotTo(1010, 1010, 100);
    observe(dlg, c.northFirst ? north : south);
    observe(dlg, c.northFirst ? south : north);
    // The sign of a typed value is dropped and the direction is changed through ToggleSense alone.
    // If the sign were kept, 4 along would come out on the opposite side of the first point.
    dlg.SetOffset(CLineDistOffsetDlg::kAlong, -c.along); // typed negative, kept positive
    dlg.SetOffset(CLineDistOffsetDlg::kSide, c.side);
    dlg.SetOffset(CLineDistOffsetDlg::kVertical, c.vertical);
    // A sense is 1 after the start, so one toggle makes it -1 and cases with 1 need no call.
    if (c.alongSense < 0) dlg.ToggleSense(CLineDistOffsetDlg::kAlong);
    if (c.sideSense < 0) dlg.ToggleSense(CLineDistOffsetDlg::kSide);
    if (c.verticalSense < 0) dlg.ToggleSense(CLineDistOffsetDlg::kVertical);
    Pnt point;
    UINT message = 0;
    ASSERT_EQ(dlg.ComputePoint(point, message), 1);
    EXPECT_NEAR(point.east, c.east, 1e-6);
    EXPECT_NEAR(point.north, c.north, 1e-6);
    EXPECT_NEAR(point.elev, c.elevation, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceOffsetTest, ::testing::ValuesIn(kDistances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineModesTest, DistanceOffsetNotesTheSignedOffsetsAndResets) {
    CLineDistOffsetDlg dlg;
    start(dlg);
    observe(dlg, cogo.ShotTo(1010, 990, 100, 1.5));
    observe(dlg, cogo.ShotTo(1010, 1010, 102, 1.5));
    dlg.SetOffset(CLineDistOffsetDlg::kAlong, 3);
    dlg.SetOffset(CLineDistOffsetDlg::kSide, 2);
    dlg.SetOffset(CLineDistOffsetDlg::kVertical, 0.5);
    // Reversing the side makes the note read -2.000 although 2 was typed; the other two keep their
    // positive sense.
    dlg.ToggleSense(CLineDistOffsetDlg::kSide);
    dlg.OnComputeAndStore();
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "--Line distance offset");
    EXPECT_TRUE(lines[1].ends_with(",--Pnt 1 of Line"));
    EXPECT_TRUE(lines[2].ends_with(",--Pnt 2 of Line"));
    EXPECT_EQ(lines[3], "--Distance along 3.000");
    EXPECT_EQ(lines[4], "--Horizontal offset -2.000");
    EXPECT_EQ(lines[5], "--Vertical offset 0.500");
    EXPECT_EQ(lines[6].rfind("SP,PN100,", 0), 0u);
    // Storing resets the amounts and the senses, so a reversed side does not carry over to the
    // next point.
    EXPECT_EQ(dlg.GetOffset(CLineDistOffsetDlg::kSide), 0.0);
    EXPECT_EQ(dlg.GetSense(CLineDistOffsetDlg::kSide), 1.0);
}

TEST_F(LineModesTest, PerpendicularTakesAMeasuredOrProjectThirdPoint) {
    CLinePerpPntDlg dlg;
    start(dlg);
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    observe(dlg, cogo.AnglesTo(1010, 990)); // refused: no distance
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    observe(dlg, cogo.ShotTo(1010, 990, 100, 1.5));
    observe(dlg, cogo.ShotTo(1010, 1010, 110, 1.5));
    EXPECT_EQ(dlg.GetCurrentRow(), 2);
    EXPECT_FALSE(dlg.CanCompute());
    // This local point hides the fixture's member of the same name for the rest of the test.
    Pnt project(1030, 996, 50);
    project.idTxt = L"P7";
    // A point in place of an observation fills the third row without moving the selection, while a
    // measurement moves it on.
    dlg.AddObservation(nullptr, &project, 0);
    dlg.FillTable();
    EXPECT_EQ(dlg.GetPointIdText(), L"P7");
    EXPECT_EQ(dlg.GetCurrentRow(), 2) << "a project point leaves the row";
    EXPECT_TRUE(dlg.CanCompute());
    // The line runs north at east 1010, so (1030, 996) drops to (1010, 996). That is 6 of 20 along
    // a rise of 10, giving 100 + 3 = 103; the third point's own elevation of 50 plays no part.
    dlg.OnComputeAndStore();
    ASSERT_EQ(cogo.stored.size(), 1u);
    EXPECT_NEAR(cogo.stored[0].east, 1010, 1e-6);
    EXPECT_NEAR(cogo.stored[0].north, 996, 1e-6);
    EXPECT_NEAR(cogo.stored[0].elev, 103, 1e-6) << "the foot between the points";
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "--Line perpendicular point");
    EXPECT_TRUE(lines[1].ends_with(",--Pnt 1 of Line"));
    EXPECT_TRUE(lines[2].ends_with(",--Pnt 2 of Line"));
    // The project point was not measured, so its coordinates are written as a note in place of
    // angles and distance. The leading dashes keep it from reading as a newly stored point.
    EXPECT_EQ(lines[3], "--SP,PNP7,N 996.0000,E 1030.0000,EL50.0000,--Offset Pnt");
    EXPECT_EQ(lines[4].rfind("SP,PN100,N 996.0000,E 1010.0000,EL103.0000", 0), 0u) << lines[4];
    EXPECT_TRUE(dlg.GetPointIdText().IsEmpty());
}

TEST_F(LineModesTest, PerpendicularMeasuredThirdPointReplacesTheProjectPoint) {
    CLinePerpPntDlg dlg;
    start(dlg);
    observe(dlg, cogo.ShotTo(1010, 990, 100));
    observe(dlg, cogo.ShotTo(1010, 1010, 100));
    Pnt project(1030, 996, 50);
    project.idTxt = L"P7";
    dlg.AddObservation(nullptr, &project, 0);
    // Measured into the row the project point filled, which must drop its name and move the
    // selection on. The point lies on the line, so its foot is the point itself, and a leftover P7
    // would give north 996 instead of 1004.
    observe(dlg, cogo.ShotTo(1010, 1004, 100)); // a third point on the line
    EXPECT_TRUE(dlg.GetPointIdText().IsEmpty());
    EXPECT_EQ(dlg.GetCurrentRow(), 0);
    Pnt point;
    UINT message = 0;
    ASSERT_EQ(dlg.ComputePoint(point, message), 1);
    EXPECT_NEAR(point.east, 1010, 1e-6);
    EXPECT_NEAR(point.north, 1004, 1e-6);
}

} // namespace

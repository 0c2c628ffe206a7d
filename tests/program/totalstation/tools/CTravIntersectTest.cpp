// The traverse and intersection bar, headless: each method typed and picked, its result against
// an independent computation, the stores with their SP records, history and the kept points, the
// drawn geometry and the fields' states.
#include "program/totalstation/tools/CTravIntersect.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"

#include <cmath>

namespace {

// The bearings are in degrees from north, clockwise, while the standard functions take radians
// from here: north goes with the cosine and east with the sine.
constexpr double kDeg = M_PI / 180;

struct Expected {
    double north, east;
};

} // namespace

// The bar is docked in a real frame window and driven through its fields. The points form a simple
// cross: P2 is 100 east and N1 100 north of P1, so the expected results can be worked out in the
// head.
class TravIntersectTest : public TraverseToolsTest {
protected:
    void SetUp() override {
        TraverseToolsTest::SetUp();
        // The raw file starts without records, so the SP records counted later come from the
        // test's own stores.
        UseRecords({});
        // The three elevations differ on purpose of telling them apart: a stored 100 can only come
        // from P1.
        replay.addPoint(L"P1", 1000, 1000, 100);
        replay.addPoint(L"P2", 1000, 1100, 110);
        replay.addPoint(L"N1", 1100, 1000, 90);
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&frame, CTravIntersect::kTemplate, CBRS_BOTTOM | WS_VISIBLE,
                               CTravIntersect::kTemplate));
        frame.RecalcLayout();
        tools.uiMode = CTravIntersect::kUIMode;
        bar.Activate();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // The bar is a child of the frame and is destroyed first; destroying the frame would take
        // the child window with it.
        bar.DestroyWindow();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // Looks the method up by its item data, so the tests do not depend on the order in the list.
    // SetCurSel sends no change notice, which is why OnMethodChange is called by hand. A code that
    // is not in the list leaves the selection as it was.
    void method(int code) {
        CComboBox* list = static_cast<CComboBox*>(bar.GetDlgItem(CTravIntersect::kMethodList));
        for (int i = 0; i < list->GetCount(); ++i)
            if (int(list->GetItemData(i)) == code) list->SetCurSel(i);
        bar.OnMethodChange();
    }
    // Types into the field and lets it lose the focus.
    void enter(UINT field, const wchar_t* text) {
        // Setting the text moves no focus, so the matching handler is called directly; that call
        // is where the bar takes the value and computes again.
        bar.SetDlgItemText(int(field), text);
        if (field == CTravIntersect::kPoint1Field) bar.OnPoint1KillFocus();
        if (field == CTravIntersect::kPoint2Field) bar.OnPoint2KillFocus();
        if (field == CTravIntersect::kValue1Field) bar.OnValue1KillFocus();
        if (field == CTravIntersect::kValue2Field) bar.OnValue2KillFocus();
    }
    void expectResult(double north, double east, double tolerance = 1e-6) {
        // Without a result the coordinates mean nothing, so the comparison stops here. It leaves
        // only this helper, not the test that called it.
        ASSERT_TRUE(bar.HasResult());
        EXPECT_NEAR(bar.GetResult().north, north, tolerance);
        EXPECT_NEAR(bar.GetResult().east, east, tolerance);
    }

    // The order of declaration matters: members are destroyed in reverse, so the bar goes before
    // the frame that holds it.
    CFrameWnd frame;
    CTravIntersect bar;
};

TEST_F(TravIntersectTest, ATraverseLegAndTheNextFromTheStoredPoint) {
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kValue1Field, L"45");
    enter(CTravIntersect::kValue2Field, L"100");
    // 1000 + 100 cos 45° = 1070.7107, and the same for east. The expected figure has three
    // decimals, hence the tolerance of half a millimetre.
    expectResult(1070.711, 1070.711, 0.0005);
    EXPECT_EQ(CString(FormatText(L"%.3f", bar.GetResult().east)), L"1070.711");
    EXPECT_FALSE(bar.GetReportText().IsEmpty());
    EXPECT_TRUE(bar.GetDlgItem(CTravIntersect::kStore)->IsWindowEnabled());

    tools.nextIds = {L"10"};
    TestHarness::Tap(&bar, CTravIntersect::kStore);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(tools.storeFlags, std::vector<int>{2});
    ASSERT_EQ(Records("SP,").size(), 1u);
    // rfind with start position 0 matches at the beginning or not at all, so this compares a
    // prefix and leaves the rest of the record open. The elevation is that of P1.
    EXPECT_EQ(Records("SP,")[0].rfind("SP,PN10,N 1070.7107,E 1070.7107,EL100.0000", 0), 0u)
        << Records("SP,")[0];
    ASSERT_EQ(tools.history.size(), 1u);
    EXPECT_EQ(tools.history[0].Find(CLoadStr(26079)), 0) << "the method's title first";
    EXPECT_NE(tools.history[0].Find(FormatText(CLoadStr(26156).GetString(), L"10").c_str()), -1);
    EXPECT_EQ(bar.GetPoint(1).idTxt, CString(L"10")) << "the stored point starts the next leg";
    EXPECT_FALSE(bar.HasResult());

    enter(CTravIntersect::kValue1Field, L"45");
    enter(CTravIntersect::kValue2Field, L"100");
    // Two legs of 100 in the same direction equal one of 200, about 1141.421. The tolerance of
    // 1e-6 is finer than the 0.00002 lost in the record's 1070.7107, so the second leg has to
    // start from the unrounded point.
    expectResult(1000 + 200 * std::cos(45 * kDeg), 1000 + 200 * std::sin(45 * kDeg));
}

TEST_F(TravIntersectTest, AngleTraverseKeepsTheStationAsTheNextBacksight) {
    method(CTravIntersect::kAngleTraverse);
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kPoint2Field, L"N1");
    enter(CTravIntersect::kValue1Field, L"90");
    enter(CTravIntersect::kValue2Field, L"50");
    // The backsight N1 lies due north of P1, azimuth 0. Turning 90 to the right gives azimuth 90,
    // and 50 along it is east to 1050.
    expectResult(1000, 1050);
    EXPECT_FALSE(tools.Calls(L"ray 5 1 1000.000 1000.000 1000.000 1100.000").empty())
        << "station to backsight";
    tools.nextIds = {L"20"};
    bar.OnStore();
    // The traverse moves on by itself: the new point 20 becomes the station and the old station P1
    // its backsight, so the next leg needs only an angle and a distance.
    EXPECT_EQ(bar.GetPoint(1).idTxt, CString(L"20"));
    EXPECT_EQ(bar.GetPoint(2).idTxt, CString(L"P1"));
    EXPECT_TRUE(messages.empty()) << "one solution, no question";
}

// P1 (N 1000, E 1000) and P2 (N 1000, E 1100).
struct IntersectionCase {
    const char* name;
    int method;
    const wchar_t* value1;
    const wchar_t* value2;
    Expected first;
    Expected second; // the same as the first for one solution
};

class TravIntersectionTest : public TravIntersectTest,
                             public ::testing::WithParamInterface<IntersectionCase> {};

// Runs once for each method in the table below. It compares the solutions, then stores the second
// one where there are two and looks at what was kept.
TEST_P(TravIntersectionTest, MatchesAnIndependentIntersection) {
    const IntersectionCase& c = GetParam();
    method(c.method);
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kPoint2Field, L"P2");
    enter(CTravIntersect::kValue1Field, c.value1);
    // Emptied just before the last value, so that the marks counted below come from the
    // computation which that value completes.
    tools.calls.clear();
    enter(CTravIntersect::kValue2Field, c.value2);
    ASSERT_TRUE(bar.HasResult());
    const bool two = c.first.north != c.second.north || c.first.east != c.second.east;
    EXPECT_EQ(bar.HasTwoSolutions(), two ? 1 : 0);
    // The solutions in either order.
    const Pnt s1 = bar.GetSolution(1);
    const Pnt s2 = two ? bar.GetSolution(2) : s1;
    // If the first solution fits neither expected point, this is false and the comparison with the
    // second one fails, so a wrong result cannot slip through the swap.
    const bool inOrder =
        std::fabs(s1.north - c.first.north) < 1e-6 && std::fabs(s1.east - c.first.east) < 1e-6;
    const Expected& a = inOrder ? c.first : c.second;
    const Expected& b = inOrder ? c.second : c.first;
    EXPECT_NEAR(s1.north, a.north, 1e-6);
    EXPECT_NEAR(s1.east, a.east, 1e-6);
    EXPECT_NEAR(s2.north, b.north, 1e-6);
    EXPECT_NEAR(s2.east, b.east, 1e-6);
    // The solutions are marked on the map only when there is a choice to make: two marks for two,
    // none for a single one.
    EXPECT_EQ(tools.Calls(L"point 3183 8", 8).size(), two ? 2u : 0u);

    // Answering no at the question picks the second solution. With one solution the question is
    // not asked and the answer stays unused.
    answer = 0; // the second solution
    bar.OnStore();
    EXPECT_EQ(messages.size(), two ? 1u : 0u) << "only two solutions ask which to store";
    if (two) {
        EXPECT_EQ(messages[0], CLoadStr(26073));
    }
    // No id was prepared in this test, and the store then files the point under 900.
    const CgPoint* stored = replay.GetPoint(L"900");
    ASSERT_NE(stored, nullptr);
    const Pnt kept = two ? s2 : s1;
    EXPECT_NEAR(stored->getNorthing(), kept.north, 1e-4);
    EXPECT_NEAR(stored->getEasting(), kept.east, 1e-4);
    EXPECT_DOUBLE_EQ(stored->getElevation(), 100.0) << "point 1's elevation";
    // This differs from the traverse methods, where the stored point takes the place of point 1.
    EXPECT_EQ(bar.GetPoint(1).idTxt, CString(L"P1")) << "both points stay for the next intersection";
    EXPECT_EQ(bar.GetPoint(2).idTxt, CString(L"P2"));
}

const double kHalfDiagonal = 50 * std::sqrt(2.0);

// The distances 70.710678 are 50 times the root of 2, so the circles around P1 and P2 meet halfway
// at E 1050, 50 north and 50 south of the line. The directions 45 and 315 cross at the northern
// one of these points. The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Methods, TravIntersectionTest,
    ::testing::Values(
        // East from P1 meets the circle of 30 around P2 at E 1070 and E 1130.
        IntersectionCase{"DirectionAndDistance",
                         CTravIntersect::kDirectionDistance,
                         L"90",
                         L"30",
                         {1000, 1070},
                         {1000, 1130}},
        IntersectionCase{"TwoDistances",
                         CTravIntersect::kDistances,
                         L"70.710678",
                         L"70.710678",
                         {1050, 1050},
                         {950, 1050}},
        IntersectionCase{
            "TwoDirections", CTravIntersect::kDirections, L"45", L"315", {1050, 1050}, {1050, 1050}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TravIntersectTest, NoSolutionNoResult) {
    method(CTravIntersect::kDirections);
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kPoint2Field, L"P2");
    // Both directions point due north from two points 100 apart, so the lines never meet. Store
    // and report are disabled together and the prompt tells the user.
    enter(CTravIntersect::kValue1Field, L"0");
    enter(CTravIntersect::kValue2Field, L"0");
    EXPECT_FALSE(bar.HasResult()) << "parallel directions";
    EXPECT_FALSE(bar.GetDlgItem(CTravIntersect::kStore)->IsWindowEnabled());
    EXPECT_EQ(tools.prompt, CLoadStr(32115));
    EXPECT_TRUE(bar.GetReportText().IsEmpty());
    EXPECT_FALSE(bar.GetDlgItem(CTravIntersect::kReport)->IsWindowEnabled());
}

TEST_F(TravIntersectTest, ARayWithoutDistanceIsAThousandLong) {
    enter(CTravIntersect::kPoint1Field, L"P1");
    tools.calls.clear();
    // The traverse is the method at the start, and only its direction is given. The ray is drawn
    // from P1 due east over 1000, from E 1000 to E 2000, with east written first.
    enter(CTravIntersect::kValue1Field, L"90");
    EXPECT_FALSE(tools.Calls(L"ray 1 1 1000.000 1000.000 2000.000 1000.000").empty());
    method(CTravIntersect::kDistances);
    enter(CTravIntersect::kPoint1Field, L"P1");
    tools.calls.clear();
    enter(CTravIntersect::kValue1Field, L"25");
    // The whole list is compared, so exactly one circle may be drawn: around P1 with the radius of
    // 25, although the second distance is still missing.
    EXPECT_EQ(tools.Calls(L"circle"), std::vector<CString>{L"circle 1000.000 1000.000 25.000"});
}

TEST_F(TravIntersectTest, AValueFromAToolIsTakenExactly) {
    enter(CTravIntersect::kPoint1Field, L"P1");
    auto* field = static_cast<CEditEx*>(bar.GetDlgItem(CTravIntersect::kValue1Field));
    // The tool hands over a text with four decimals together with the full value. 45.00004 and 45
    // look the same as text, so only the exact comparison below shows which one was used.
    field->ModeReturn(L"45.0000", 45.00004);
    TestHarness::Tap(&bar, CTravIntersect::kPoint1Field);
    TestHarness::PumpUntilIdle();
    EXPECT_DOUBLE_EQ(bar.GetDirection1(), 45.00004);
    // The very same text typed by hand drops the value kept from the tool, so a stale figure
    // cannot outlive an edit.
    enter(CTravIntersect::kValue1Field, L"45.0000");
    EXPECT_DOUBLE_EQ(bar.GetDirection1(), 45.0) << "typed over, the text counts";
}

TEST_F(TravIntersectTest, ASecondStorePressWhileStoringDoesNothing) {
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kValue1Field, L"45");
    enter(CTravIntersect::kValue2Field, L"100");
    // The store calls back into OnStore while the first press is still being handled, as a second
    // tap would. Only one store may reach the tools.
    tools.onStore = [this] { bar.OnStore(); };
    bar.OnStore();
    EXPECT_EQ(tools.storeFlags.size(), 1u);
    // Removed before the next store, which is meant to run without a second press.
    tools.onStore = nullptr;
    // A cancelled store writes nothing and keeps the inputs.
    enter(CTravIntersect::kValue1Field, L"45");
    // The first store moved point 1 to the new point and ended that result, so both values are
    // entered again to have something to cancel.
    enter(CTravIntersect::kValue2Field, L"100");
    tools.storeAnswer = 0;
    bar.OnStore();
    // The one record is from the first store; the cancelled one adds none and leaves the result
    // ready for another try.
    EXPECT_EQ(Records("SP,").size(), 1u);
    EXPECT_TRUE(bar.HasResult());
}

// A traverse leg needs a single known point, so field and label for the second stay away until a
// method with two points is chosen.
TEST_F(TravIntersectTest, TheTraverseHidesThePointTwoField) {
    EXPECT_FALSE(bar.GetDlgItem(CTravIntersect::kPoint2Field)->IsWindowVisible());
    EXPECT_TRUE(TestHarness::Text(&bar, CTravIntersect::kPoint2Label).IsEmpty());
    method(CTravIntersect::kDirectionDistance);
    EXPECT_TRUE(bar.GetDlgItem(CTravIntersect::kPoint2Field)->IsWindowVisible());
    EXPECT_EQ(TestHarness::Text(&bar, CTravIntersect::kPoint2Label), CLoadStr(26060));
}

TEST_F(TravIntersectTest, MapPicksFillTheActiveField) {
    method(CTravIntersect::kDirections);
    // The focus on a point field is what makes the bar the receiver of map picks; without it the
    // pick would have no field to go to.
    bar.GetDlgItem(CTravIntersect::kPoint2Field)->SetFocus();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(tools.pickReceiver, &bar);
    EXPECT_EQ(tools.prompt, CLoadStr(22510));
    bar.InputCallback(2383, replay.GetPoint(L"P2"), 0, 0);
    EXPECT_TRUE(bar.GetPoint(2).idTxt.IsEmpty()) << "an ended pick takes nothing";
    bar.InputCallback(2382, replay.GetPoint(L"P2"), 0, 0);
    EXPECT_EQ(bar.GetPoint(2).idTxt, CString(L"P2"));
    EXPECT_EQ(TestHarness::Text(&bar, CTravIntersect::kPoint2Field), L"P2");
    // A pick that was taken lets go of the map again and moves the focus on to the value belonging
    // to that point.
    EXPECT_EQ(tools.pickReceiver, nullptr);
    EXPECT_EQ(TestHarness::FocusId(), int(CTravIntersect::kValue2Field));
}

TEST_F(TravIntersectTest, StoredPointsReadBackThroughAnOutsideReader) {
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    std::string format;
    // The name of the format is asked from the tool itself: the first word of the line that
    // mentions RW5. If no line does, the string stays empty and the test stops at the check below.
    std::istringstream list(RunCommand("totalopenstation-cli-parser --list 2>/dev/null"));
    for (std::string line; std::getline(list, line);)
        if (line.find("RW5") != std::string::npos) format = line.substr(0, line.find(' '));
    ASSERT_FALSE(format.empty());
    // The header and the mode record go in before the points, so that the reader gets a complete
    // job file and not bare SP records.
    raw.WriteJobHeader(1);
    raw.WriteMode(0, 1, 8, 1.0, 0);
    enter(CTravIntersect::kPoint1Field, L"P1");
    enter(CTravIntersect::kValue1Field, L"45");
    enter(CTravIntersect::kValue2Field, L"100");
    tools.nextIds = {L"31"};
    bar.OnStore();
    // Point 31 has become the start of the next leg, so only the direction and the distance are
    // entered for point 32.
    enter(CTravIntersect::kValue1Field, L"135");
    enter(CTravIntersect::kValue2Field, L"50");
    tools.nextIds = {L"32"};
    bar.OnStore();
    const std::string command = "totalopenstation-cli-parser -i " + (root / "job.raw").string() + " -f " +
                                format + " -t csv -o " + (root / "points.csv").string() + " --overwrite 2>&1";
    RunCommand(command);
    auto rows = OutsideReaderRows(root / "points.csv", 2);
    // The command's output is not examined; a failed conversion shows up here as a missing row,
    // with the command in the message.
    ASSERT_TRUE(rows.count("31")) << command;
    ASSERT_TRUE(rows.count("32"));
    EXPECT_NEAR(std::stod(rows["31"][3]), 1070.711, 0.001);
    EXPECT_NEAR(std::stod(rows["31"][4]), 1070.711, 0.001);
    // Column 3 is east and column 4 north. Point 31 has equal coordinates and could not reveal a
    // swap, but point 32 can: east 1106.066 and north 1035.356.
    EXPECT_NEAR(std::stod(rows["32"][3]), 1070.711 + 50 * std::sin(135 * kDeg), 0.001);
    EXPECT_NEAR(std::stod(rows["32"][4]), 1070.711 + 50 * std::cos(135 * kDeg), 0.001);
}

// The triangle solver: a table of cases with their solutions and refusals, the report of the
// ambiguous case, the fields as the user types into them and the sketch's geometry.
#include "program/cogo/CTriangleDlg.h"

#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

using namespace triangle;

namespace {

double rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double deg(double radians) {
    return radians * 180 / std::numbers::pi;
}

// Sides and angles in degrees, a, b, c, A, B, C; 0 for an element not given.
struct Given {
    // Angles are in degrees for easy reading; given() converts them. Zero can stand for a missing
    // element because no side or angle of a triangle is 0.
    double a, b, c, A, B, C;
};

// A solved triangle: its sides and angles as above and its area; 0 for one not expected.
struct Triple {
    double a, b, c, A, B, C, area;
};

// One row of the table: the elements entered, the number of triangles Solve must return and their
// values. The second triangle is present only in the row that has two solutions.
struct SolveCase {
    const char* name;
    int solveCase;
    Given given;
    int solutions;
    Triple first;
    std::optional<Triple> second;
};

// The rows with two sides and an opposite angle turn on b sin A. For 3, 4 and 30 degrees it is 2,
// less than a, and a is less than b, so both B = 41.8103 and its supplement 138.1897 fit. For 5, 3
// and 30 the supplement 162.5424 plus 30 exceeds 180, leaving one. For 2, 5 and 60 it is 4.33,
// more than a, so none. Degenerate input is refused as well: sides 1, 2, 3 lie on a line and
// angles 100 and 80 leave nothing for the third.
const SolveCase kSolveCases[] = {
    {"ThreeEqualSides", kThreeSides, {1, 1, 1, 0, 0, 0}, 1, {1, 1, 1, 60, 60, 60, 0.4330127}, {}},
    {"RightAngleBetweenTwoSides",
     kSideAngleSide,
     {3, 4, 0, 0, 0, 90},
     1,
     {3, 4, 5, 36.8699, 53.1301, 90, 6},
     {}},
    {"TwoAnglesAndTheSideBetween",
     kAngleSideAngle,
     {0, 0, 1, 60, 60, 0},
     1,
     {1, 1, 1, 60, 60, 60, 0.4330127},
     {}},
    {"TwoAnglesAndASide",
     kSideAngleAngle,
     {1, 0, 0, 30, 60, 0},
     1,
     {1, 1.7320508, 2, 30, 60, 90, 0.8660254},
     {}},
    {"AmbiguousWithTwoTriangles",
     kSideSideAngle,
     {3, 4, 0, 30, 0, 0},
     2,
     {3, 4, 5.7002, 30, 41.8103, 108.1897, 5.7002},
     Triple{3, 4, 1.2280, 30, 138.1897, 11.8103, 1.2280}},
    {"AmbiguousWithOneTriangle",
     kSideSideAngle,
     {5, 3, 0, 30, 0, 0},
     1,
     {5, 3, 7.3678, 30, 17.4576, 132.5424, 5.5258},
     {}},
    {"SideTooShortForTheAngle", kSideSideAngle, {2, 5, 0, 60, 0, 0}, 0, {}, {}},
    {"SidesBreakTheTriangleInequality", kThreeSides, {1, 2, 4, 0, 0, 0}, 0, {}, {}},
    {"SidesOnOneLine", kThreeSides, {1, 2, 3, 0, 0, 0}, 0, {}, {}},
    {"TwoAnglesOf180", kAngleSideAngle, {0, 0, 1, 100, 80, 0}, 0, {}, {}},
    {"TwoAnglesBeyond180", kSideAngleAngle, {1, 0, 0, 120, 70, 0}, 0, {}, {}},
    {"AKnownElementMissing", kSideAngleSide, {3, 0, 0, 0, 0, 90}, 0, {}, {}},
};

Elements given(const SolveCase& c) {
    Elements t;
    // The array is indexed by Element, so its order must match the enumerators: the three sides,
    // then the three angles.
    const double values[6] = {c.given.a,      c.given.b,      c.given.c,
                              rad(c.given.A), rad(c.given.B), rad(c.given.C)};
    // Copies just the elements that the case works from. A zero is not copied, so in the row with
    // a missing element side b keeps the unset state of a new Elements.
    for (Element e : KnownElements(c.solveCase))
        if (values[e] != 0) t[e] = values[e];
    return t;
}

// Compares to 1e-4, since the table is rounded to about four decimals. The angles are compared in
// degrees, so the tolerance applies to the numbers as they stand in the table.
void expectTriangle(const Elements& t, const Triple& expected) {
    EXPECT_NEAR(t[kSideA], expected.a, 1e-4);
    EXPECT_NEAR(t[kSideB], expected.b, 1e-4);
    EXPECT_NEAR(t[kSideC], expected.c, 1e-4);
    EXPECT_NEAR(deg(t[kAngleA]), expected.A, 1e-4);
    EXPECT_NEAR(deg(t[kAngleB]), expected.B, 1e-4);
    EXPECT_NEAR(deg(t[kAngleC]), expected.C, 1e-4);
    EXPECT_NEAR(t.area, expected.area, 1e-4);
}

class TriangleSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(TriangleSolveTest, SolvesOrRefuses) {
    const SolveCase& c = GetParam();
    Elements first = given(c), second;
    const Elements before = first;
    // Solve completes the first triangle in place and fills the second when there is one. A wrong
    // count ends the test, as the values would mean nothing then.
    ASSERT_EQ(Solve(c.solveCase, first, second), c.solutions);
    if (c.solutions == 0) {
        // Only for a missing element does the test require the input to be untouched; for the
        // other refusals it makes no demand on what Solve leaves behind.
        if (std::string(c.name) == "AKnownElementMissing") {
            EXPECT_EQ(first.values, before.values);
        }
        return;
    }
    expectTriangle(first, c.first);
    // Exact equality, not a tolerance: the solver must not recompute what the user entered, or a
    // field would change by a rounding error.
    for (Element known : KnownElements(c.solveCase))
        EXPECT_EQ(first[known], before[known]) << "a known element stays as entered";
    if (c.second) expectTriangle(second, *c.second);
}

// The row names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, TriangleSolveTest, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TriangleApp : public SurveyUtilityTestApp {
public:
    TriangleApp() { GetHiDpi()->InitScaling(); }
};

// Drives the real dialog by taps and keys. Message boxes and the report window are answered by
// responders that store their text in messages and report, which the tests then examine. The
// screen is a constructor argument so that the screenshot tests can reuse the fixture at other
// sizes.
class TriangleDlgTest : public ::testing::Test {
protected:
    explicit TriangleDlgTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        app.utility.SetUnitAng(6, 0); // decimal degrees to 4 places
        app.utility.SetPrecAng(4, 0);
        ModalResponders::SetEndUnanswered(true);
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(1);
        });
        ModalResponders::AnswerDialogOfClass<CTextDlg>([this](CDialog& d) {
            // The report window has to finish its start-up before its text is read, otherwise the
            // copy could be taken too early.
            TestHarness::PumpUntilIdle();
            static_cast<CTextDlg&>(d).GetTextField().GetWindowText(report);
            d.EndDialog(1);
        });
        ASSERT_EQ(dialog.ShowModeless(1), 1);
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        dialog.DestroyModeless();
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Replaces the text of a field as a user would: tap it, go to the end, delete backwards, type.
    // Twenty backspaces cover formatted values such as 30.0000 with its degree sign; surplus ones
    // do nothing. The new value is taken when the field loses the focus, so a caller has to tap
    // elsewhere afterwards.
    void type(UINT field, const wchar_t* text) {
        TestHarness::Tap(&dialog, int(field));
        TestHarness::PressKey(VK_END);
        for (int k = 0; k < 20; ++k)
            TestHarness::PressKey(VK_BACK);
        TestHarness::TypeText(text);
    }
    // CB_SETCURSEL changes the list without notifying the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. The case constant is used directly as the list
    // index.
    void chooseCase(int solveCase) {
        dialog.SendDlgItemMessage(CTriangleDlg::kCaseList, CB_SETCURSEL, WPARAM(solveCase));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTriangleDlg::kCaseList, CBN_SELCHANGE),
                           LPARAM(dialog.GetDlgItem(CTriangleDlg::kCaseList)->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    // The case is chosen first, because it decides what each of the three fields means. For two
    // sides and an opposite angle they are a, b and A.
    void enter(int solveCase, const wchar_t* first, const wchar_t* second, const wchar_t* third) {
        chooseCase(solveCase);
        type(CTriangleDlg::kField1, first);
        type(CTriangleDlg::kField2, second);
        type(CTriangleDlg::kField3, third);
        TestHarness::Tap(&dialog, CTriangleDlg::kField1); // the last field loses the focus
        TestHarness::PumpUntilIdle();
    }
    CString text(UINT id) { return TestHarness::Text(&dialog, int(id)); }

    // The order matters: the harness sets up the screen, then the app's constructor initialises
    // the scaling for it, and only then is the dialog constructed.
    TestHarness harness;
    TriangleApp app;
    CTriangleDlg dialog;
    std::vector<CString> messages;
    CString report;
};

// Uses the ambiguous row of the table above, so the expected numbers are the same: c is 5.7002 or
// 1.2280, shown with three decimals.
TEST_F(TriangleDlgTest, TheAmbiguousReportHoldsBothTriangles) {
    enter(kSideSideAngle, L"3", L"4", L"30");
    TestHarness::Tap(&dialog, IDOK);
    TestHarness::PumpUntilIdle();
    ASSERT_TRUE(messages.empty());
    const CString one = CLoadStr(CTriangleDlg::kTextFirstSolution),
                  two = CLoadStr(CTriangleDlg::kTextSecondSolution);
    // The report opens with the first heading. The position of the second one is the cut between
    // the two triangles.
    ASSERT_EQ(report.Find(one), 0);
    const int split = report.Find(two);
    ASSERT_GT(split, 0);
    // Counts the line ends in a part, stepping over the two characters of each one found.
    auto lines = [](const CString& part) {
        int n = 0;
        for (int at = part.Find(L"\r\n"); at >= 0; at = part.Find(L"\r\n", at + 2))
            ++n;
        return n;
    };
    const CString first = report.Mid(one.GetLength(), split - one.GetLength());
    const CString second = report.Mid(split + two.GetLength());
    EXPECT_EQ(lines(first), 8) << "one after a, b, A and B, two after c and C, none after the area";
    EXPECT_EQ(lines(second), 8);
    EXPECT_NE(first.Find(L"Side c: 5.700m\r\n\r\nAngle A: 30.0000\u00B0\r\n"), -1) << first.utf8();
    EXPECT_NE(second.Find(L"Side c: 1.228m"), -1) << second.utf8();
    EXPECT_NE(second.Find(L"Angle B: 138.1897\u00B0\r\n"), -1) << second.utf8();
    EXPECT_NE(second.Right(2), L"\r\n") << "the area ends the report";
    EXPECT_EQ(text(CTriangleDlg::kField3), L"30.0000\u00B0") << "the fields are not refreshed by a solve";
}

TEST_F(TriangleDlgTest, RefusalsAndEmptiedFields) {
    // The angle is refused as soon as its field is left, by emptying the field, while the valid
    // side 2 is kept and formatted.
    enter(kSideSideAngle, L"2", L"5", L"180");
    EXPECT_EQ(text(CTriangleDlg::kField3), L"") << "an angle of 180 degrees is refused";
    EXPECT_EQ(text(CTriangleDlg::kField1), L"2.000m");
    type(CTriangleDlg::kField3, L"60");
    type(CTriangleDlg::kField1, L"-1");
    TestHarness::Tap(&dialog, CTriangleDlg::kField2);
    EXPECT_EQ(text(CTriangleDlg::kField1), L"") << "a side of 0 or less is refused";
    type(CTriangleDlg::kField1, L"2");
    TestHarness::Tap(&dialog, IDOK);
    TestHarness::PumpUntilIdle();
    // The list holds exactly one message, so the two refused entries above emptied their fields
    // without a prompt. The only one comes from the solve: 5 times sin 60 is 4.33, more than side
    // a of 2.
    EXPECT_EQ(messages, std::vector<CString>{CLoadStr(CTriangleDlg::kTextFailed)}) << "b sin A > a";
    EXPECT_TRUE(report.IsEmpty());
}

TEST_F(TriangleDlgTest, ValuesOutliveTheCaseAndKeepTheirPrecision) {
    // A 3-4-5 triangle, whose solved angle C is 90 degrees and so easy to recognise after the
    // change of case.
    enter(kThreeSides, L"3", L"4", L"5");
    TestHarness::Tap(&dialog, IDOK);
    TestHarness::PumpUntilIdle();
    chooseCase(kSideAngleSide);
    EXPECT_EQ(TestHarness::Text(&dialog, CTriangleDlg::kLabel2), CLoadStr(26207));
    // In this case the fields hold a, C and b. C was never typed, so its value can only come from
    // the solve.
    EXPECT_EQ(text(CTriangleDlg::kField2), L"90.0000\u00B0") << "the solved angle C";
    EXPECT_EQ(text(CTriangleDlg::kField3), L"4.000m");

    // A distance from the inverse tool, left unedited, is taken at full precision.
    auto* field = static_cast<CEditEx*>(dialog.GetDlgItem(CTriangleDlg::kField1));
    // Gives the field a text and a more precise value behind it. Reading the text back would yield
    // 3.0 and lose 0.0004, which the exact check below would notice.
    field->ModeReturn(L"3.000", 3.0004);
    TestHarness::Tap(&dialog, CTriangleDlg::kField3);
    TestHarness::Tap(&dialog, CTriangleDlg::kField2);
    EXPECT_DOUBLE_EQ(dialog.GetFirst()[kSideA], 3.0004);
    EXPECT_EQ(field->GetMode(), CEditEx::kKeypad | CEditEx::kInverse4) << "a side field offers the inverse";
    EXPECT_EQ(static_cast<CEditEx*>(dialog.GetDlgItem(CTriangleDlg::kField2))->GetMode(), CEditEx::kKeypad);
}

// The sketch functions are static and work on plain numbers, so these checks do not depend on what
// the dialog shows.
TEST_F(TriangleDlgTest, SketchVerticesAndArcChords) {
    const CTriangleDlg::Sketch portrait = CTriangleDlg::SketchVertices(0);
    EXPECT_EQ(portrait.a.x, 60);
    EXPECT_EQ(portrait.a.y, 215);
    EXPECT_EQ(portrait.c.x, 160);
    EXPECT_EQ(portrait.b.x, 110);
    EXPECT_EQ(portrait.b.y, 140);
    // The slope of the left side: b lies 50 right of a and 215 - 140 = 75 above it, and the arc
    // tangent of 75/50 is 56.3099 degrees. The landscape sketch moves the triangle but keeps this
    // angle.
    EXPECT_NEAR(portrait.baseAngle, 56.3099, 1e-3);
    const CTriangleDlg::Sketch landscape = CTriangleDlg::SketchVertices(1);
    EXPECT_EQ(landscape.b.x, 240);
    EXPECT_NEAR(landscape.baseAngle, 56.3099, 1e-3);

    const POINT centre{100, 100};
    // The arguments are centre, radius, start angle and sweep, the last two in degrees. Points
    // come every 5 degrees, and the end is added when it falls between two steps.
    const std::vector<POINT> arc = CTriangleDlg::ArcPoints(centre, 15, 0, 12);
    ASSERT_EQ(arc.size(), 4u) << "0, 5, 10 and the end at 12 degrees";
    EXPECT_EQ(arc[0].x, 115);
    EXPECT_EQ(arc[0].y, 100);
    EXPECT_EQ(arc[3].x, CTriangleDlg::PolarPoint(centre, 15, 12).x);
    // The last argument is a sweep, not an end angle: the points are at 180, 185 and 190 degrees.
    EXPECT_EQ(CTriangleDlg::ArcPoints(centre, 15, 180, 10).size(), 3u) << "an end on the 5-degree step once";
    EXPECT_TRUE(CTriangleDlg::ArcPoints(centre, 15, 30, 0).empty());
    const POINT up = CTriangleDlg::PolarPoint(centre, 15, 45);
    // The offset 15 cos 45 = 10.6 is cut to 10 before it is applied to the centre. That is why y
    // is 100 - 10 = 90; cutting the finished 89.4 would give 89.
    EXPECT_EQ(up.x, 110) << "10.6 truncated";
    EXPECT_EQ(up.y, 90) << "counter-clockwise is up the screen";
}

using TriangleShot = Shots<TriangleDlgTest>;

// Runs once per screen in kScreens and saves a picture of each. The picture is not compared here;
// the checks only make sure that the entered values are in their fields.
TEST_P(TriangleShot, ShowsTheAmbiguousCase) {
    enter(kSideSideAngle, L"3", L"4", L"30");
    harness.SavePng(ShotPath("triangle", GetParam()));
    EXPECT_EQ(text(CTriangleDlg::kField1), L"3.000m");
    EXPECT_EQ(text(CTriangleDlg::kField2), L"4.000m");
    EXPECT_NE(text(CTriangleDlg::kField3).Find(L"30"), -1);
}

INSTANTIATE_TEST_SUITE_P(Screens, TriangleShot, ::testing::ValuesIn(kScreens));

} // namespace

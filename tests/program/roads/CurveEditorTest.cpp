/*
 * Tests the curve editor in its two roles: as a calculator opened through the stake manager, and
 * as the editor of a curve in an alignment. Both use the one editor object that the alignment
 * editor holds. A test picks a mode first, since the mode decides which rows are open, then enters
 * text with OnEndCellEdit and reads the result from the working copy. In the calculator OK stores
 * a point and leaves the window open; for an element it writes the copy back and lets the
 * following elements move.
 */
#include "RoadEditFixture.h"
#include "program/roads/CCurveEditor.h"
#include "program/roads/CRoadStakeManager.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/Enumerations.h"

#include <gtest/gtest.h>

namespace {

using Row = CCurveEditor::Row;

// One typed cell. The value stays text, so the editor's reading of the input is tested as well.
struct Entry {
    int row;
    const wchar_t* text;
};

struct SolveCase {
    const char* name;
    unsigned mode;
    std::vector<Entry> entries;
    // When false, the case expects the refusal message and the numbers below are not read.
    bool solved;
    double radius, delta, dirChord, dirEnd;
};

// Start at the origin facing north. Hand values: R = 18000 / pi for 1 degree by the arc, 50 / sin
// 0.5 degree by the chord; R 100 and L 50 give delta = 50 * 180 / (100 pi) = 28.6478898 degrees.
const SolveCase kSolveCases[] = {
    {"degree by the arc",
     3337,
     {{Row::kDegreeArc, L"1"}, {Row::kDelta, L"10"}},
     true,
     5729.5779513,
     10.0,
     5.0,
     10.0},
    {"degree by the chord",
     3593,
     {{Row::kDegreeChord, L"1"}, {Row::kDelta, L"10"}},
     true,
     5729.6506,
     10.0,
     5.0,
     10.0},
    {"radius and length counter-clockwise",
     2105,
     {{Row::kRotation, L"Counter-clockwise"}, {Row::kRadius, L"100"}, {Row::kArcLength, L"50"}},
     true,
     100.0,
     28.6478898,
     360.0 - 14.3239449,
     360.0 - 28.6478898},
    {"a chord over the diameter",
     2633,
     {{Row::kDegreeChord, L"60"}, {Row::kChord, L"250"}},
     false,
     0,
     0,
     0,
     0},
};

class CurveEditorTest : public RoadEditTest {
public:
    // The menu's curve calculator, opened through the stake manager.
    CCurveEditor& calculator() {
        CCurveEditor& editor = *roadedit::AlignEditor().GetCurveEditor();
        // A nonfatal check, since this helper returns a reference and cannot use ASSERT.
        EXPECT_EQ(stake.ShowCurveEditor(), 1);
        TestHarness::PumpUntilIdle();
        return editor;
    }
    CRoadStakeManager stake;
};

} // namespace

TEST_F(CurveEditorTest, EachModeSolvesFromItsTypedValuesOrSaysItCannot) {
    for (const SolveCase& c : kSolveCases) {
        SCOPED_TRACE(c.name);
        // Messages of the previous case would otherwise fail the check that a solved case shows
        // none.
        shown.clear();
        CCurveEditor& editor = calculator();
        editor.SelectMode(c.mode);
        for (const Entry& e : c.entries)
            editor.OnEndCellEdit(e.row, 1, e.text);
        CurveQV& curve = *editor.GetWorkingCopy();
        // The failing case has degree 60 by the chord, so R = 50 / sin 30 degrees = 100. A chord
        // of 250 is longer than the diameter of 200, so no such curve exists.
        if (!c.solved) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), CString(CLoadStr(20900)));
            editor.OnCancel();
            continue;
        }
        EXPECT_TRUE(shown.empty());
        EXPECT_NEAR(curve.getRadius(), c.radius, 1e-3);
        EXPECT_NEAR(curve.getDelta(), c.delta, 1e-6);
        // The chord direction is half of delta away from the start direction: 10 gives 5
        // clockwise, and counter-clockwise it is taken from 360.
        EXPECT_NEAR(curve.getDirChord(), c.dirChord, 1e-6);
        EXPECT_NEAR(curve.getDirEnd(), c.dirEnd, 1e-6);
        editor.OnCancel();
    }
}

TEST_F(CurveEditorTest, ArcLengthWithChordIsNotOfferedAndRefusedWhenACurveCarriesIt) {
    CCurveEditor& editor = calculator();
    CComboEx& modes = editor.ModeCombo();
    ASSERT_EQ(modes.GetCount(), 15);
    for (int i = 0; i < modes.GetCount(); ++i)
        EXPECT_NE(unsigned(modes.GetItemData(i)), 2153u);
    editor.GetWorkingCopy()->setRadius(100.0);
    editor.GetWorkingCopy()->setLength(50.0);
    editor.GetWorkingCopy()->setChord(40.0);
    // The curve carries both an arc length and a chord, yet the mode is refused with the same
    // message as an unsolvable case. The call goes past the combo box, which does not list this
    // mode.
    editor.SelectMode(2153);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], CString(CLoadStr(20900)));
    editor.OnCancel();
}

TEST_F(CurveEditorTest, TheModeLocksAndOpensTheRowsAtOnce) {
    struct Case {
        unsigned mode;
        std::vector<int> open, locked;
    };
    const Case cases[] = {
        {2105,
         {Row::kRotation, Row::kArcLength, Row::kRadius, Row::kStartDirection, Row::kStartNorth},
         {Row::kChord, Row::kDelta, Row::kDegreeArc, Row::kDegreeChord, Row::kCentreName, Row::kTangent}},
        {15,
         {Row::kRotation, Row::kCentreName, Row::kCentreNorth, Row::kEndName, Row::kEndEast,
          Row::kStartDirection},
         {Row::kArcLength, Row::kRadius, Row::kChord, Row::kDelta, Row::kDegreeArc, Row::kEndStation}},
    };
    CCurveEditor& editor = calculator();
    // The same window is used for both modes, so the second pass also shows rows changing state:
    // radius and arc length close, and the centre name opens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        editor.SelectMode(c.mode);
        for (int row : c.open) {
            EXPECT_TRUE(editor.IsRowEditable(row)) << row;
            // The editor's own rule and the grid's cell state are checked separately, because the
            // user meets the grid's.
            EXPECT_TRUE(editor.Grid().IsCellEditable(row, 1)) << row;
        }
        for (int row : c.locked) {
            EXPECT_FALSE(editor.IsRowEditable(row)) << row;
            EXPECT_FALSE(editor.Grid().IsCellEditable(row, 1)) << row;
        }
    }
    editor.OnCancel();
}

TEST_F(CurveEditorTest, AsElementEditorTheStartIsLockedAndOkMovesTheFollowingElements) {
    CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
    auto* curve = new CurveQV(live);
    curve->Init();
    curve->setRadius(100.0);
    curve->setLength(50.0);
    live->GeomList().AddTail(curve);
    LineQV* after = addLine(20, 0);
    alignment->RechainElements(nullptr);
    const double lineDirection = after->getDir();
    CAlignEditor& aligned = openEditor();
    aligned.Select(curve);
    aligned.OnEdit();
    TestHarness::PumpUntilIdle();
    CCurveEditor& editor = *aligned.GetCurveEditor();
    ASSERT_TRUE(editor.IsEditing());
    // The start point and station follow from the elements before the curve, so they cannot be
    // typed; the direction can.
    for (int row : {Row::kStartName, Row::kStartNorth, Row::kStartEast, Row::kStartStation})
        EXPECT_FALSE(editor.IsRowEditable(row)) << row;
    EXPECT_TRUE(editor.IsRowEditable(Row::kStartDirection));
    // Cancel changes nothing.
    editor.OnEndCellEdit(Row::kRadius, 1, L"200");
    // The typed radius went into the working copy, so dropping the copy leaves the element at 100.
    editor.OnCancel();
    EXPECT_NEAR(curve->getRadius(), 100.0, 1e-9);
    // OK after the radius only: the line moves to the new end without turning.
    aligned.OnEdit();
    editor.OnEndCellEdit(Row::kRadius, 1, L"200");
    editor.OnOK();
    EXPECT_NEAR(curve->getRadius(), 200.0, 1e-9);
    EXPECT_NEAR(after->getStart()->getEasting(), curve->getEnd()->getEasting(), 1e-9);
    EXPECT_NEAR(after->getStart()->getNorthing(), curve->getEnd()->getNorthing(), 1e-9);
    // The start direction was not edited, so there is no turn to pass on, and the line keeps the
    // direction read before the edit.
    EXPECT_NEAR(after->getDir(), lineDirection, 1e-9);
    EXPECT_TRUE(aligned.IsWindowVisible());
    aligned.OnOK();
}

TEST_F(CurveEditorTest, TheCalculatorStoresEndAndCentreAndStaysOpen) {
    CCurveEditor& editor = calculator();
    editor.SelectMode(3097);
    editor.OnEndCellEdit(Row::kRadius, 1, L"100");
    editor.OnEndCellEdit(Row::kDelta, 1, L"90");
    editor.OnOK();
    // The second OK shows that the window still accepts input and stores the end point again.
    editor.OnOK();
    editor.OnStoreCentre();
    ASSERT_EQ(services.stored.size(), 3u);
    // From the origin facing north, R 100 and a clockwise delta of 90 put the centre at (100, 0)
    // and the end at (100, 100). Entries 0 and 1 are the two ends, entry 2 is the centre.
    EXPECT_NEAR(services.stored[0].east, 100.0, 1e-6);
    EXPECT_NEAR(services.stored[0].north, 100.0, 1e-6);
    EXPECT_NEAR(services.stored[2].east, 100.0, 1e-6);
    EXPECT_NEAR(services.stored[2].north, 0.0, 1e-6);
    EXPECT_TRUE(editor.IsWindowVisible());
    // A point name the project does not hold is refused and the name stays empty.
    editor.SelectMode(15);
    editor.OnEndCellEdit(Row::kEndName, 1, L"NOPE");
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().Find(L"NOPE"), -1);
    EXPECT_EQ(editor.Grid().GetItemText(Row::kEndName, 1), CString());
    // The point is added while the editor is open, so the name must be looked up when it is typed.
    addPoint(L"E1", 50.0, 50.0, 3.0);
    editor.OnEndCellEdit(Row::kEndName, 1, L"E1");
    EXPECT_EQ(editor.Grid().GetItemText(Row::kEndName, 1), CString(L"E1"));
    EXPECT_NEAR(editor.GetWorkingCopy()->getEnd()->getEasting(), 50.0, 1e-9);
    editor.OnCancel();
    EXPECT_FALSE(editor.IsWindowVisible());
}

TEST_F(CurveEditorTest, TheGridsEndOfEditReachesTheCurve) {
    CCurveEditor& editor = calculator();
    editor.SelectMode(3337);
    // Builds the message that a grid sends at the end of an edit. The other tests call
    // OnEndCellEdit directly and so do not cover the way from the notification to the handler.
    GV_DISPINFO info{};
    info.hdr.hwndFrom = editor.Grid().GetSafeHwnd();
    info.hdr.idFrom = CCurveEditor::kGrid;
    info.hdr.code = GVN_ENDLABELEDIT;
    info.item.row = Row::kDegreeArc;
    info.item.col = 1;
    info.item.strText = L"1";
    // SendMessage returns after the handler has run, so info may live on the stack and the result
    // can be checked at once.
    editor.SendMessage(WM_NOTIFY, CCurveEditor::kGrid, LPARAM(&info));
    EXPECT_NEAR(editor.GetWorkingCopy()->getDegreeOfCurveArc(), 1.0, 1e-12);
    // The radius follows from the degree alone, 18000 / pi, before a delta is typed.
    EXPECT_NEAR(editor.GetWorkingCopy()->getRadius(), 5729.5779513, 1e-3);
    editor.OnCancel();
}

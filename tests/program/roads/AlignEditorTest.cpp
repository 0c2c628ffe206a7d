/*
 * Drives the alignment editor on an alignment held by the test fixture and checks the elements,
 * station equations, grid rows, buttons and child windows after each action. A typical test builds
 * elements with addLine, chains them with RechainElements(nullptr), opens the editor with
 * openEditor and then calls its handlers directly. Scripted answers and services stand in for the
 * user, while shown and owner.results record the messages and the closing result. The editor
 * changes the alignment in place, so elements() is read again after an insertion or deletion, and
 * a child editor is closed before its parent.
 */
#include "RoadEditFixture.h"
#include "platform/framework/CMenu.h"
#include "program/projectmodel/ChainQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/roads/CCurveEditor.h"
#include "program/roads/CLineEditor.h"
#include "program/roads/CSCSEditor.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "tests/shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Tries the three kinds in turn and falls through to -1.0 for others, including a null pointer,
// since dynamic_cast of null gives null. An unsupported kind therefore shows up as -1.0 in a
// comparison instead of crashing the test.
double startDirection(CoordGeomType* element) {
    if (auto* line = dynamic_cast<Line*>(element)) return line->getDir();
    if (auto* curve = dynamic_cast<Curve*>(element)) return curve->getDirStart();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) return spiral->getDirStart();
    return -1.0;
}

double startStation(CoordGeomType* element) {
    if (auto* line = dynamic_cast<Line*>(element)) return line->getStaStart();
    if (auto* curve = dynamic_cast<Curve*>(element)) return curve->getStaStart();
    if (auto* spiral = dynamic_cast<Spiral*>(element)) return spiral->getStaStart();
    return -1.0;
}

// Each element starts where the one before it ends, in its direction, at its end station.
void expectChained(AlignmentQV& alignment, const std::vector<CoordGeomType*>& list) {
    // Starts at the second element, so a list of none or one passes without a check; the callers
    // assert the list's size first.
    for (size_t i = 1; i < list.size(); ++i) {
        Pnt end;
        double direction = 0.0;
        // A fatal failure leaves just this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(AlignmentQV::GetElementEnd(list[i - 1], &end, &direction), 1) << i;
        EXPECT_NEAR(list[i]->getStart()->getEasting(), end.east, 1e-9) << i;
        EXPECT_NEAR(list[i]->getStart()->getNorthing(), end.north, 1e-9) << i;
        // The directions are compared as plain numbers, so 0 and 360 degrees would count as
        // different.
        EXPECT_NEAR(startDirection(list[i]), direction, 1e-9) << i;
        EXPECT_NEAR(startStation(list[i]), startStation(list[i - 1]) + list[i - 1]->getLength(), 1e-9) << i;
    }
}

// The curve gets its parent here, but the caller still has to put it into the list. Mode 2105 goes
// with the two values set: in CurveEditorTest it is the mode solved from a typed radius and arc
// length.
CurveQV* newCurve(CoordGeom* parent, double radius, double length) {
    auto* curve = new CurveQV(parent);
    curve->Init();
    curve->setRadius(radius);
    curve->setLength(length);
    curve->SetCalcMethod(2105);
    return curve;
}

// Joins the XML of the first geometry and of the station equations in one string, so a single
// comparison covers both.
std::string geometryXml(AlignmentQV& alignment) {
    return written([&](FStream& s) {
        alignment.GetCoordGeoms().GetFirst()->toXml(s);
        alignment.staequation()->toXml(s);
    });
}

} // namespace

TEST_F(RoadEditTest, NewElementsContinueFromTheSelectedOrLastElement) {
    CAlignEditor& editor = openEditor();
    CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
    // Into the empty alignment: at its start point and station, direction north.
    auto* first = new LineQV(live);
    // The two points matter for their distance, sqrt(30 * 30 + 40 * 40) = 50. InsertElement
    // replaces position and direction, so the line runs from northing 200 to 250.
    first->SetPoints(Pnt(0, 0, 0), Pnt(30, 40, 0));
    editor.InsertElement(first);
    EXPECT_NEAR(first->getStart()->getEasting(), 100.0, 1e-9);
    EXPECT_NEAR(first->getStart()->getNorthing(), 200.0, 1e-9);
    EXPECT_NEAR(first->getDir(), 0.0, 1e-9);
    EXPECT_NEAR(first->getEnd()->getNorthing(), 250.0, 1e-9);
    EXPECT_NEAR(first->getStaStart(), 1000.0, 1e-9);
    // Nothing selected: appended.
    CurveQV* curve = newCurve(live, 100.0, 50.0);
    editor.InsertElement(curve);
    // The first selected: the new one goes between and follows it.
    editor.Select(first);
    auto* middle = new LineQV(live);
    middle->SetPoints(Pnt(0, 0, 0), Pnt(0, 10, 0));
    editor.InsertElement(middle);
    // Insertion goes directly behind the selected element, so the curve moves back one place.
    ASSERT_EQ(elements(), (std::vector<CoordGeomType*>{first, middle, curve}));
    EXPECT_NEAR(middle->getStart()->getNorthing(), 250.0, 1e-9);
    // The start station 1000 plus the first line's length of 50.
    EXPECT_NEAR(middle->getStaStart(), 1050.0, 1e-9);
    // The last selected: appended after it.
    editor.Select(curve);
    auto* last = new LineQV(live);
    last->SetPoints(Pnt(0, 0, 0), Pnt(0, 5, 0));
    editor.InsertElement(last);
    EXPECT_EQ(elements().back(), last);
    // The curve's end direction differs from its start direction by 50 * 180 / (100 pi) = 28.65
    // degrees, so a line that took the start direction would fail here.
    EXPECT_NEAR(last->getDir(), curve->getDirEnd(), 1e-9);
    editor.OnCancel();
}

TEST_F(RoadEditTest, DeletingReChainsAndTheNewFirstElementStartsNorthFromTheStart) {
    addLine(50, 90);
    addLine(20, 45);
    addLine(10, 135);
    alignment->RechainElements(nullptr);
    CAlignEditor& editor = openEditor();
    std::vector<CoordGeomType*> list = elements();
    editor.DeleteElement(list[1]);
    // The vector is a copy and still holds the deleted element's pointer, so it is read again
    // after each deletion.
    list = elements();
    ASSERT_EQ(list.size(), 2u);
    expectChained(*alignment, list);
    editor.DeleteElement(list[0]);
    list = elements();
    ASSERT_EQ(list.size(), 1u);
    // The line of length 10 is left. It has to take over the alignment's start point, direction 0
    // and station 1000, although it was the third element before.
    EXPECT_NEAR(list[0]->getStart()->getEasting(), 100.0, 1e-9);
    EXPECT_NEAR(list[0]->getStart()->getNorthing(), 200.0, 1e-9);
    EXPECT_NEAR(startDirection(list[0]), 0.0, 1e-9);
    EXPECT_NEAR(startStation(list[0]), 1000.0, 1e-9);
    editor.OnOK();
}

TEST_F(RoadEditTest, SpiralCurveSpiralGroupIsThreeChainedElementsWithTheSecondSpiralSelected) {
    addLine(50, 30);
    alignment->RechainElements(nullptr);
    CAlignEditor& editor = openEditor();
    editor.OnAddSpiralCurveSpiral();
    TestHarness::PumpUntilIdle();
    const std::vector<CoordGeomType*> list = elements();
    // The line from addLine plus spiral, curve and spiral.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_NE(dynamic_cast<SpiralQV*>(list[1]), nullptr);
    EXPECT_NE(dynamic_cast<CurveQV*>(list[2]), nullptr);
    EXPECT_NE(dynamic_cast<SpiralQV*>(list[3]), nullptr);
    // With the group's last element selected, a following insertion goes behind the whole group
    // rather than into it.
    EXPECT_EQ(editor.GetSelected(), list[3]);
    expectChained(*alignment, list);
    // The group's editor takes over until it closes.
    EXPECT_FALSE(editor.IsWindowVisible());
    EXPECT_TRUE(editor.GetSCSEditor()->IsWindowVisible());
    editor.GetSCSEditor()->OnCancel();
    EXPECT_TRUE(editor.IsWindowVisible());
    editor.OnCancel();
}

TEST_F(RoadEditTest, AnEditedElementMovesTheRestAndTurnsThemOnlyWithDynamicHorizontal) {
    struct Case {
        int dynamic;
        double expectedTurn;
    };
    for (const Case c : {Case{1, 10.0}, Case{0, 0.0}}) {
        SCOPED_TRACE(c.dynamic);
        // Removes the lines of the previous pass, so each pass starts with exactly two.
        alignment->GetCoordGeoms().GetFirst()->GeomList().DeleteContents();
        LineQV* edited = addLine(50, 0);
        LineQV* next = addLine(20, 90);
        alignment->RechainElements(nullptr);
        // Turns the second line to 90 degrees at its unchanged start point, which leaves a corner
        // between the lines. The expected directions 100 and 90 then differ from the edited line's
        // own 10, so a rechaining that made the lines tangent would fail.
        next->SetStart(next->getStart(), 90.0, 1);
        services.dynamic = c.dynamic;
        CAlignEditor& editor = openEditor();
        // The line editor (not built yet) would have turned the line by 10 degrees.
        edited->SetStart(edited->getStart(), 10.0, 1);
        // The second argument is the change of direction in degrees. The edited line now ends near
        // (108.68, 249.24) and the second line must start there in both cases; the setting decides
        // whether 10 is added to its direction.
        editor.OnElementEdited(edited, 10.0);
        EXPECT_NEAR(next->getStart()->getEasting(), edited->getEnd()->getEasting(), 1e-9);
        EXPECT_NEAR(next->getStart()->getNorthing(), edited->getEnd()->getNorthing(), 1e-9);
        EXPECT_NEAR(next->getDir(), 90.0 + c.expectedTurn, 1e-9);
        // Turning changes no length, so the station stays 1000 + 50.
        EXPECT_NEAR(next->getStaStart(), 1050.0, 1e-9);
        EXPECT_EQ(editor.GetSelected(), edited);
        editor.OnOK();
    }
}

TEST_F(RoadEditTest, ElementsLeftWithoutLengthAndInvalidEquationsAreDropped) {
    LineQV* kept = addLine(50, 0);
    LineQV* empty = addLine(20, 90);
    alignment->RechainElements(nullptr);
    CAlignEditor& editor = openEditor();
    empty->SetStart(empty->getStart(), 90.0, 1);
    empty->setLength(0.0);
    // The editor finds the length zero and removes the element it was told about. The selection
    // must not keep pointing at it.
    editor.OnElementEdited(empty, 0.0);
    EXPECT_EQ(elements(), std::vector<CoordGeomType*>{kept});
    EXPECT_EQ(editor.GetSelected(), nullptr);
    // The equation dialog (not built yet) would have left the ahead station empty.
    auto* held = new StaEquation(alignment->staequation());
    held->setStaInternal(1010.0);
    held->setStaAhead(2000.0);
    // The equation is added while it is complete, because the test needs it in the collection
    // before its ahead station is cleared.
    ASSERT_EQ(alignment->staequation()->AddStaEquation(held), 1);
    held->resetValue_StaAhead();
    editor.OnElementEdited(held, 0.0);
    EXPECT_EQ(alignment->staequation()->GetStaEquationCount(), 0u);
    // The header row and the row of the kept line.
    EXPECT_EQ(editor.Grid().GetRowCount(), 2);
    editor.OnOK();
}

TEST_F(RoadEditTest, ListInStationOrderWithEquationsFirstAndTheirBackStations) {
    addLine(100, 0);
    addLine(100, 0);
    alignment->RechainElements(nullptr);
    // At 1100 (the second line's start) ahead 2000; at 1150 ahead 2100: its back station is
    // 1150 + (2000 - 1100) = 2050.
    for (auto [internal, ahead] : {std::pair{1150.0, 2100.0}, std::pair{1100.0, 2000.0}}) {
        // The equation at 1150 is added before the one at 1100, so the rows below show station
        // order and not the order of adding.
        auto* equation = new StaEquation(alignment->staequation());
        equation->setStaInternal(internal);
        equation->setStaAhead(ahead);
        alignment->staequation()->AddStaEquation(equation);
    }
    CAlignEditor& editor = openEditor();
    CGridCtrl& grid = editor.Grid();
    ASSERT_EQ(grid.GetRowCount(), 5);
    const std::vector<CoordGeomType*> list = elements();
    // A row's item data holds the pointer as an integer. Equations come back as CoordGeomType*
    // too, which lets dynamic_cast tell the kinds apart.
    auto rowElement = [&](int row) { return reinterpret_cast<CoordGeomType*>(grid.GetItemData(row, 0)); };
    EXPECT_EQ(rowElement(1), list[0]);
    // This equation and the second line share station 1100; the equation must come first.
    EXPECT_NE(dynamic_cast<StaEquation*>(rowElement(2)), nullptr);
    EXPECT_EQ(rowElement(3), list[1]);
    EXPECT_NE(dynamic_cast<StaEquation*>(rowElement(4)), nullptr);
    struct Row {
        int row;
        const wchar_t* length;
        const wchar_t* end;
    };
    // The first line ends at the first equation: its end shows the ahead side.
    const Row rows[] = {{1, L"100.0000", L"2+000.000"},
                        {2, L"Back 1+100.000", L"Ahead 2+000.000"},
                        {3, L"100.0000", L"2+150.000"},
                        {4, L"Back 2+050.000", L"Ahead 2+100.000"}};
    // Row 3 ends at internal station 1200, which is 50 past the equation at 1150 and so reads 2100
    // + 50 = 2150. Equation rows use the length column for the back station and the end column for
    // the ahead station.
    for (const Row& r : rows) {
        EXPECT_EQ(grid.GetItemText(r.row, 1), CString(r.length)) << r.row;
        EXPECT_EQ(grid.GetItemText(r.row, 2), CString(r.end)) << r.row;
    }
    // A new equation is preset at the selected element's start station.
    editor.OnGridClick(3, 0);
    editor.OnAddStationEquation();
    // The preset is the internal station 1100, not the 2000 that the equation there gives.
    EXPECT_NEAR(services.presetStation, 1100.0, 1e-9);
    editor.OnCancel();
}

TEST_F(RoadEditTest, CancelRestoresElementsAndEquationsExactly) {
    addLine(50, 0);
    CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
    live->GeomList().AddTail(newCurve(live, 100.0, 30.0));
    addLine(20, 0);
    alignment->RechainElements(nullptr);
    auto* equation = new StaEquation(alignment->staequation());
    equation->setStaInternal(1020.0);
    equation->setStaAhead(3000.0);
    alignment->staequation()->AddStaEquation(equation);
    // Taken before the editor opens, as the state that Cancel must bring back.
    const std::string before = geometryXml(*alignment);
    CAlignEditor& editor = openEditor();
    const RoadEditServices::Equation added{1060.0, 4000.0};
    // The services keep a pointer, so the equation must outlive the call that reads the answer.
    services.equationAnswer = &added;
    editor.OnAddStationEquation();
    editor.DeleteElement(elements()[0]);
    editor.Select(elements()[0]);
    editor.OnAddChain();
    TestHarness::PumpUntilIdle();
    roadedit::AlignEditor().GetChainEditor()->OnCancel();
    editor.DeleteElement(alignment->staequation()->GetStaEquationByIdx(0));
    // Makes sure the steps above changed something; otherwise the comparison after Cancel would
    // prove nothing.
    EXPECT_NE(geometryXml(*alignment), before);
    editor.OnCancel();
    EXPECT_EQ(geometryXml(*alignment), before);
    EXPECT_EQ(editor.GetSelected(), nullptr);
    // The owner hears of the end exactly once, with 0 for Cancel; the delete test below gets 1 for
    // OK.
    EXPECT_EQ(owner.results, std::vector<int>{0});
}

TEST_F(RoadEditTest, AnAlignmentWithAKindTheBackupCannotCopyIsRefused) {
    addLine(50, 0);
    CoordGeom* live = alignment->GetCoordGeoms().GetFirst();
    // An element the editor cannot copy back on Cancel.
    live->GeomList().AddTail(new StaEquation(live));
    CAlignEditor& editor = roadedit::AlignEditor();
    editor.ShowModeless(1);
    EXPECT_EQ(editor.EditAlignment(alignment, &owner), 0);
    EXPECT_EQ(shown.size(), 1u);
    // The refusal must leave the alignment as it was, with the line and the foreign entry both
    // still in the list.
    EXPECT_EQ(live->GeomList().GetCount(), 2);
    EXPECT_FALSE(editor.IsWindowVisible());
}

TEST_F(RoadEditTest, DeleteAsksWithTheRowNumberAndButtonsFollowTheSelection) {
    addLine(50, 0);
    addLine(20, 0);
    alignment->RechainElements(nullptr);
    CAlignEditor& editor = openEditor();
    EXPECT_FALSE(editor.GetDlgItem(CAlignEditor::kDeleteButton)->IsWindowEnabled());
    editor.OnGridClick(2, 1);
    EXPECT_TRUE(editor.GetDlgItem(CAlignEditor::kDeleteButton)->IsWindowEnabled());
    // One scripted no. The second OnDelete finds no answer left and goes ahead, so the default
    // counts as yes.
    answers = {0};
    editor.OnDelete();
    EXPECT_EQ(elements().size(), 2u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Find(L"2"), -1);
    editor.OnDelete();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(elements().size(), 1u);
    // The deletion also clears the selection, so the buttons that need one are disabled again.
    EXPECT_FALSE(editor.GetDlgItem(CAlignEditor::kEditButton)->IsWindowEnabled());
    // A double tap in another column than the first opens nothing.
    editor.OnGridDblClick(1, 2);
    EXPECT_TRUE(editor.IsWindowVisible());
    editor.OnOK();
    EXPECT_EQ(owner.results, std::vector<int>{1});
}

TEST_F(RoadEditTest, TheAddButtonsMenuAddsTheChosenKind) {
    CAlignEditor& editor = openEditor();
    // The answer is registered before the tap, because the popup menu runs modally and would
    // otherwise wait for a choice.
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>(
        [](CDialog& d) { static_cast<PopupMenuWindow&>(d).Pick(CAlignEditor::kAddLine); });
    TestHarness::Tap(&editor, CAlignEditor::kAddButton);
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_NE(dynamic_cast<LineQV*>(elements()[0]), nullptr);
    // The line's editor opens on it.
    EXPECT_FALSE(editor.IsWindowVisible());
    EXPECT_EQ(editor.GetLineEditor()->GetLine(), elements()[0]);
    editor.GetLineEditor()->OnCancel();
    editor.OnCancel();
}

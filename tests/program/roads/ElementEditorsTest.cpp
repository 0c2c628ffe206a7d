/*
 * Drives the alignment's spiral, spiral-curve-spiral, line and station equation editors by calling
 * their handlers with a row, a column and typed text. The element tests open the alignment editor,
 * add or select an element, type into its sub-editor and then accept or cancel. Results are read
 * from the working copies, the recorded markers and messages, and the alignment's stored elements.
 * Expected spiral positions are computed here by series, apart from the editors' own solution. The
 * equation tests use the dialog object directly: set the texts, then call Recompute.
 */
#include "RoadEditFixture.h"
#include "RoadPreviewRecorder.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/roads/CLineEditor.h"
#include "program/roads/CSCSEditor.h"
#include "program/roads/CSpiralEditor.h"
#include "program/roads/CStaEqEditor.h"
#include "program/roads/RoadEditText.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/StaEquationCollection.h"
#include "tests/shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kRadian = 180.0 / 3.14159265358979323846;

// The clothoid from its tangent point, by its own series: along the tangent and off it at the
// spiral's length for the deflection theta (radians).
double alongTangent(double length, double theta) {
    // With length 50 and theta 0.25 the bracket is 0.993768, so the end lies 49.6884 along the
    // tangent. The terms left out start with the eighth power of theta, far below the 1e-6 the
    // tests allow at such angles.
    const double t2 = theta * theta;
    return length * (1.0 - t2 / 10.0 + t2 * t2 / 216.0 - t2 * t2 * t2 / 9360.0);
}

// The bracket starts at a third because the offset of a short spiral is near length * theta / 3.
// Length 50 with theta 0.25 gives 50 * 0.25 * 0.331848 = 4.1481.
double offTangent(double length, double theta) {
    const double t2 = theta * theta;
    return length * theta * (1.0 / 3.0 - t2 / 42.0 + t2 * t2 / 1320.0 - t2 * t2 * t2 / 75600.0);
}

std::string geometryXml(AlignmentQV& alignment) {
    return written([&](FStream& s) {
        alignment.GetCoordGeoms().GetFirst()->toXml(s);
        alignment.staequation()->toXml(s);
    });
}

class ElementEditorsTest : public RoadEditTest {
public:
    RoadPreviewRecorder preview;
};

} // namespace

TEST_F(ElementEditorsTest, TheSpiralSolvesOnlyWithOneInfiniteRadiusAndSaysSoOtherwise) {
    struct Entry {
        int row;
        const wchar_t* text;
    };
    struct Case {
        const char* name;
        // Typed in this order, one grid edit at a time. Rows not listed keep the new spiral's
        // values, which is how the second infinite radius comes about when just the end radius is
        // typed.
        std::vector<Entry> entries;
        bool message, drawn;
    };
    using R = CSpiralEditor::Row;
    const Case cases[] = {
        {"a new spiral: nothing to solve yet, no message", {}, false, false},
        {"radius and length solve it", {{R::kRadiusEnd, L"100"}, {R::kLength, L"50"}}, false, true},
        {"both radii infinite", {{R::kLength, L"50"}, {R::kRadiusEnd, L"Infinite"}}, true, false},
        {"both radii finite",
         {{R::kLength, L"50"}, {R::kRadiusStart, L"300"}, {R::kRadiusEnd, L"100"}},
         true,
         false},
    };
    CAlignEditor& editor = openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.OnAddSpiral();
        CSpiralEditor& spiral = *editor.GetSpiralEditor();
        // Messages and markers pile up over the cases, so both start empty here; otherwise a
        // message from an earlier case would count for this one.
        shown.clear();
        preview.markers.clear();
        for (const Entry& e : c.entries)
            spiral.OnGridEndEdit(e.row, 1, e.text);
        EXPECT_EQ(!shown.empty(), c.message);
        if (c.message) {
            EXPECT_EQ(shown.back(), CString(CLoadStr(24482)));
        }
        EXPECT_EQ(preview.Find(roadedit::kStartMarker) != nullptr, c.drawn);
        EXPECT_EQ(preview.Find(roadedit::kEndMarker) != nullptr, c.drawn);
        // Values that only derive stay locked.
        EXPECT_FALSE(spiral.Grid().IsCellEditable(R::kTheta, 1));
        EXPECT_TRUE(spiral.Grid().IsCellEditable(R::kLength, 1));
        spiral.OnCancel();
    }
    // Each cancelled spiral had no length: the alignment editor dropped it.
    EXPECT_TRUE(elements().empty());
}

TEST_F(ElementEditorsTest, AnAcceptedSpiralEndsOnTheClothoidAndTheMarksClearOnClose) {
    CAlignEditor& editor = openEditor();
    editor.OnAddSpiral();
    CSpiralEditor& spiral = *editor.GetSpiralEditor();
    spiral.OnGridEndEdit(CSpiralEditor::kRadiusEnd, 1, L"100");
    spiral.OnGridEndEdit(CSpiralEditor::kLength, 1, L"50");
    const RoadPreviewRecorder::Marker* end = preview.Find(roadedit::kEndMarker);
    ASSERT_NE(end, nullptr);
    // The deflection of a spiral is its length over twice its radius: 50 / 200 = 0.25 radians,
    // which puts the end at north 249.6884 and east 104.1481 and makes getTheta about 14.32
    // degrees.
    const double theta = 50.0 / (2.0 * 100.0);
    // Start E 100 N 200 facing north, turning clockwise: the offset goes east.
    EXPECT_NEAR(end->point.north, 200.0 + alongTangent(50.0, theta), 1e-6);
    EXPECT_NEAR(end->point.east, 100.0 + offTangent(50.0, theta), 1e-6);
    EXPECT_NEAR(spiral.GetWorkingCopy()->getTheta(), theta * kRadian, 1e-6);
    spiral.OnOK();
    EXPECT_TRUE(preview.markers.empty());
    ASSERT_EQ(elements().size(), 1u);
    auto* stored = dynamic_cast<SpiralQV*>(elements()[0]);
    ASSERT_NE(stored, nullptr);
    EXPECT_NEAR(stored->getLength(), 50.0, 1e-12);
    EXPECT_NEAR(stored->getEnd()->getEasting(), end->point.east, 1e-9);
}

TEST_F(ElementEditorsTest, TheSpiralCurveSpiralChainsTheStationsAndSharesTheRadius) {
    CAlignEditor& editor = openEditor();
    editor.OnAddSpiralCurveSpiral();
    CSCSEditor& group = *editor.GetSCSEditor();
    EXPECT_TRUE(shown.empty());
    using R = CSCSEditor::Row;
    group.OnGridEndEdit(R::kEntryLength, 1, L"30");
    group.OnGridEndEdit(R::kExitLength, 1, L"40");
    // The markers wait for a curve that can be drawn.
    EXPECT_EQ(preview.Find(roadedit::kCurveStartMarker), nullptr);
    group.OnGridEndEdit(R::kRadius, 1, L"200");
    group.OnGridEndEdit(R::kCurveLength, 1, L"60");
    EXPECT_TRUE(shown.empty());
    SpiralQV& in = *group.GetEntryCopy();
    CurveQV& arc = *group.GetCurveCopy();
    SpiralQV& out = *group.GetExitCopy();
    EXPECT_DOUBLE_EQ(in.getRadiusEnd(), 200.0);
    EXPECT_DOUBLE_EQ(arc.getRadius(), 200.0);
    EXPECT_DOUBLE_EQ(out.getRadiusStart(), 200.0);
    EXPECT_NEAR(in.getStaStart(), 1000.0, 1e-9);
    // The parts start where the one before ends: 1000 + 30 = 1030, then 1030 + 60 = 1090.
    EXPECT_NEAR(arc.getStaStart(), 1030.0, 1e-9);
    EXPECT_NEAR(out.getStaStart(), 1090.0, 1e-9);
    const RoadPreviewRecorder::Marker* sc = preview.Find(roadedit::kCurveStartMarker);
    ASSERT_NE(sc, nullptr);
    const double theta = 30.0 / (2.0 * 200.0);
    EXPECT_NEAR(sc->point.north, 200.0 + alongTangent(30.0, theta), 1e-6);
    EXPECT_NEAR(sc->point.east, 100.0 + offTangent(30.0, theta), 1e-6);
    ASSERT_NE(preview.Find(roadedit::kEndMarker), nullptr);
    // The exit spiral leaves the curve tangent and ends its own clothoid turned by its angle.
    const double exitTheta = 40.0 / (2.0 * 200.0);
    // The turns add up: 0.075 for the entry, 60 / 200 = 0.3 for the curve and 0.1 for the exit
    // make 0.475 radians, about 27.2 degrees clockwise from the starting direction.
    EXPECT_NEAR(out.getDirEnd(), in.getDirStart() + (theta + 60.0 / 200.0 + exitTheta) * kRadian, 1e-6);
    group.OnGridEndEdit(R::kRotation, 1, L"Counter-clockwise");
    EXPECT_EQ(arc.getRot(), EnumClockwise::kCcw);
    EXPECT_EQ(out.getRot(), EnumClockwise::kCcw);
    group.OnOK();
    ASSERT_EQ(elements().size(), 3u);
    EXPECT_NEAR(elements()[2]->getLength(), 40.0, 1e-9);
    EXPECT_TRUE(preview.markers.empty());
}

TEST_F(ElementEditorsTest, LineEditsTakeEffectAtOnceAndCancelGivesTheLineBackExactly) {
    CAlignEditor& editor = openEditor();
    editor.OnAddLine();
    CLineEditor& line = *editor.GetLineEditor();
    line.OnGridEndEdit(CLineEditor::kDirection, 1, L"90");
    line.OnGridEndEdit(CLineEditor::kLength, 1, L"100");
    line.OnOK();
    ASSERT_EQ(elements().size(), 1u);
    // Taken after OK, because Cancel has to go back to the accepted line and not to the state
    // before it was added.
    const std::string before = geometryXml(*alignment);
    editor.Select(elements()[0]);
    editor.OnEdit();
    line.OnGridEndEdit(CLineEditor::kDirection, 1, L"45");
    line.OnGridEndEdit(CLineEditor::kEndNorth, 1, L"250");
    // Shows that the edits reached the alignment itself before OK; without it the comparison after
    // Cancel would also pass for an editor that changed nothing.
    EXPECT_NE(geometryXml(*alignment), before);
    // A point name the project does not hold changes nothing.
    line.OnGridEndEdit(CLineEditor::kEndName, 1, L"NOPE");
    EXPECT_TRUE(line.GetEndPointName().IsEmpty());
    line.OnCancel();
    EXPECT_EQ(geometryXml(*alignment), before);
}

TEST_F(ElementEditorsTest, ALineEndsAtTheInternalStationOfATypedDisplayedStation) {
    CAlignEditor& editor = openEditor();
    editor.OnAddLine();
    CLineEditor& line = *editor.GetLineEditor();
    line.OnGridEndEdit(CLineEditor::kLength, 1, L"100");
    line.OnOK();
    auto* equation = new StaEquation(alignment->staequation());
    equation->setStaInternal(1050.0);
    equation->setStaAhead(2050.0);
    ASSERT_TRUE(alignment->staequation()->AddStaEquation(equation));
    editor.Select(elements()[0]);
    editor.OnEdit();
    // Displayed 2080 lies 30 past the equation's ahead station 2050, so internally it is 1050 + 30
    // = 1080. From the start at 1000 that is a length of 80, and the line runs north from 200 to
    // 280.
    line.OnGridEndEdit(CLineEditor::kEndStation, 1, L"2080");
    EXPECT_NEAR(line.GetLine()->getLength(), 80.0, 1e-9);
    EXPECT_NEAR(line.GetLine()->getEnd()->getNorthing(), 280.0, 1e-9);
    line.OnOK();
}

TEST_F(ElementEditorsTest, ALineNeverRunsBackwardsFromATypedLengthOrEndStation) {
    CAlignEditor& editor = openEditor();
    editor.OnAddLine();
    CLineEditor& line = *editor.GetLineEditor();
    line.OnGridEndEdit(CLineEditor::kLength, 1, L"100");
    // Two ways to ask for a backwards line: a length of -20, and a station 950 that lies 50 before
    // the start at 1000. Both must bring one message and leave the length of 100.
    for (const wchar_t* row : {L"length", L"end station"}) {
        shown.clear();
        if (row[0] == L'l')
            line.OnGridEndEdit(CLineEditor::kLength, 1, L"-20");
        else
            line.OnGridEndEdit(CLineEditor::kEndStation, 1, L"950");
        EXPECT_EQ(shown.size(), 1u) << row;
        EXPECT_NEAR(line.GetLine()->getLength(), 100.0, 1e-9) << row;
    }
    line.OnGridEndEdit(CLineEditor::kEndStation, 1, L"1030");
    EXPECT_NEAR(line.GetLine()->getLength(), 30.0, 1e-9);
    line.OnOK();
}

TEST_F(ElementEditorsTest, TheLineEndPointPickHidesTheEditorAndNamesThePickedPoint) {
    CgPoint* target = addPoint(L"7", 160.0, 280.0, 0.0);
    CAlignEditor& editor = openEditor();
    editor.OnAddLine();
    CLineEditor& line = *editor.GetLineEditor();
    // The recording service notes the request and drops the callback, so the test has to hand the
    // point over itself through OnEndPointPicked.
    line.OnGridClick(CLineEditor::kEndName, 0);
    ASSERT_EQ(services.pointTool.size(), 1u);
    EXPECT_EQ(services.pointTool[0], 1);
    EXPECT_FALSE(line.IsWindowVisible());
    line.OnEndPointPicked(target);
    EXPECT_TRUE(line.IsWindowVisible());
    // From (100, 200) to (160, 280) is 60 east and 80 north: length 100, direction atan(60 / 80) =
    // 36.87 degrees from north.
    EXPECT_NEAR(line.GetLine()->getEnd()->getEasting(), 160.0, 1e-9);
    EXPECT_NEAR(line.GetLine()->getLength(), 100.0, 1e-9);
    EXPECT_NEAR(line.GetLine()->getDir(), 36.8698976, 1e-6);
    line.OnOK();
}

TEST_F(ElementEditorsTest, TheEquationDialogChecksTheFirstChangedBoxAsOneStationNumber) {
    struct Case {
        const char* name;
        const wchar_t *internal, *back, *ahead;
        // Flags for the internal, back and ahead boxes in that order, passed on to Recompute.
        int changed[3];
        int accepted;
        UINT error;
        double internalStation;
    };
    // In the first case the three flags are set while back and ahead are empty, and it is still
    // accepted: checking stops at the first changed box. In the last case the back box holds "x",
    // which does not matter because no flag is set.
    const Case cases[] = {
        {"a plus sign is taken out", L"12+345.678", L"", L"", {1, 1, 1}, 1, 0, 12345.678},
        {"a letter", L"12a", L"1050", L"2000", {1, 0, 0}, 0, 16158, 1050.0},
        {"a second sign", L"1-2", L"1050", L"2000", {1, 0, 0}, 0, 16158, 1050.0},
        {"two points", L"1.2.3", L"1050", L"2000", {1, 0, 0}, 0, 16158, 1050.0},
        {"an empty internal box", L"", L"1050", L"2000", {1, 0, 0}, 0, 16155, 1050.0},
        {"the back box after the internal one", L"1050", L"1-2", L"2000", {0, 1, 0}, 0, 16159, 1050.0},
        {"an empty ahead box", L"1050", L"1050", L"", {0, 0, 1}, 0, 16157, 1050.0},
        {"nothing changed rewrites only", L"1050", L"x", L"2000", {0, 0, 0}, 1, 0, 1050.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStaEqEditor dialog;
        // No equation means a new one, with 1050 as its internal station. A refused text must
        // leave that value standing, which is why the failing cases expect 1050.
        dialog.SetEquation(alignment, nullptr, 1050.0);
        dialog.m_internalText = c.internal;
        dialog.m_backText = c.back;
        dialog.m_aheadText = c.ahead;
        CString error;
        EXPECT_EQ(dialog.Recompute(c.changed[0], c.changed[1], c.changed[2], &error), c.accepted);
        EXPECT_EQ(error, c.error ? CString(CLoadStr(c.error)) : CString());
        EXPECT_NEAR(dialog.GetInternalStation(), c.internalStation, 1e-9);
    }
}

TEST_F(ElementEditorsTest, TheBackStationLeavesOutTheEquationBeingChanged) {
    auto* earlier = new StaEquation(alignment->staequation());
    earlier->setStaInternal(1100.0);
    earlier->setStaAhead(1200.0);
    ASSERT_TRUE(alignment->staequation()->AddStaEquation(earlier));
    auto* edited = new StaEquation(alignment->staequation());
    edited->setStaInternal(1300.0);
    edited->setStaAhead(5000.0);
    ASSERT_TRUE(alignment->staequation()->AddStaEquation(edited));
    CStaEqEditor dialog;
    dialog.SetEquation(alignment, edited, 0.0);
    EXPECT_EQ(dialog.IsNew(), 0);
    dialog.m_internalText = L"1+400";
    // Moves the equation from 1300 to 1400, and Recompute refills the back box. Counting the
    // edited equation too would give 5000 + (1400 - 1300) = 5100 instead of 1500.
    ASSERT_EQ(dialog.Recompute(1, 0, 0, nullptr), 1);
    EXPECT_NEAR(dialog.GetInternalStation(), 1400.0, 1e-9);
    // 1400 plus the earlier jump of 100, not the edited one's.
    double back = 0.0;
    ASSERT_TRUE(roadedit::ReadStationNumber(dialog.m_backText, &back));
    EXPECT_NEAR(back, 1500.0, 1e-9);
    dialog.m_aheadText = L"6+000";
    // Just the ahead flag is set, so the internal station of 1400 stays from the earlier call and
    // ApplyTo writes both.
    ASSERT_EQ(dialog.Recompute(0, 0, 1, nullptr), 1);
    ASSERT_EQ(dialog.ApplyTo(edited), 1);
    EXPECT_NEAR(edited->getStaInternal(), 1400.0, 1e-9);
    EXPECT_NEAR(edited->getStaAhead(), 6000.0, 1e-9);
}

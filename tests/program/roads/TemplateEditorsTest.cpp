/*
 * Tests the editing of a road's cross-section through two dialogs: the template tool for the zones
 * of its left and right side, and the zone editor for the slope and width entries of one zone. A
 * fixture puts a road with both sides on an alignment of 200, and the tests call the dialogs'
 * handlers and read back the model, the grid or the preview. Edits reach the model at once, so
 * cancelling has to undo them. Row 0 of a grid is its header, so entry i stands in row i + 1.
 */
#include "RoadEditFixture.h"
#include "RoadPreviewRecorder.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/roads/CTemplateTool.h"
#include "program/roads/CZoneEditorDlg.h"
#include "program/roads/RoadEditText.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FStream.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"
#include "tests/shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Width and slope hold for both ends of a zone. The slope is in percent and negative downwards
// from the centre: -2 over a width of 3.5 drops 0.07.
struct ZoneRow {
    const wchar_t* name;
    int priority;
    double width, slope;
};

class TemplateEditorsTest : public RoadEditTest {
public:
    void SetUp() override {
        RoadEditTest::SetUp();
        // The alignment: one line of 200 from station 1000.
        addLine(200.0, 0.0);
        alignment->RechainElements(nullptr);
        auto* model = new GradeModelQV(&doc.GetGradeModels());
        doc.GetGradeModels().AddTail(model);
        road = new GradeSurfaceQV(&model->GetGradeSurfaces());
        road->setName(L"Road");
        road->setAlignmentRef(L"Main");
        model->GetGradeSurfaces().Adopt(L"Road", road);
        left = addSide(ZonesQV::kLeft, {{L"Lane", 1000, 3.5, -2.0}, {L"Shoulder", 2000, 1.5, -4.0}});
        right = addSide(ZonesQV::kRight, {{L"Lane", 1000, 3.5, -2.0}, {L"Ditch", 2000, 2.0, -25.0}});
    }
    // Appends one side to the road, with zones that run from 1000 to 1200 and keep their width and
    // slope. The left side is added first, so it is entry 0 of the templates and the right side
    // entry 1.
    ZonesQV* addSide(int side, const std::vector<ZoneRow>& rows) {
        auto* set = new ZonesQV(road);
        set->setSide(side);
        for (const ZoneRow& row : rows) {
            auto* z = new Zone(set);
            z->setName(row.name);
            z->setPriority(row.priority);
            z->setStaStart(1000.0);
            z->setStaEnd(1200.0);
            z->setStartWidth(row.width);
            z->setEndWidth(row.width);
            z->setStartVertType(EnumZoneVertType::kSlope);
            z->setEndVertType(EnumZoneVertType::kSlope);
            z->setStartVertValue(row.slope);
            z->setEndVertValue(row.slope);
            set->zone().AddTail(z);
        }
        road->GetTemplates().AddTail(set);
        return set;
    }
    CTemplateTool& openTool() {
        EXPECT_EQ(roadedit::EditTemplate(road, &owner), 1);
        TestHarness::PumpUntilIdle();
        return roadedit::TemplateTool();
    }
    std::string templateXml() const {
        return written([&](FStream& s) { road->toXml(s); });
    }
    // The name cell carries the zone's address as item data. Rows are sorted by priority, so the
    // zone of a row must be read again after a move.
    Zone* zoneOfRow(CTemplateTool& tool, int row) {
        return reinterpret_cast<Zone*>(tool.Grid().GetItemData(row, CTemplateTool::kNameColumn));
    }

    RoadPreviewRecorder preview;
    GradeSurfaceQV* road = nullptr;
    ZonesQV* left = nullptr;
    ZonesQV* right = nullptr;
};

} // namespace

TEST_F(TemplateEditorsTest, ZoneKindsConvertBothWaysAndANewZoneSortsLast) {
    CTemplateTool& tool = openTool();
    ASSERT_EQ(tool.Grid().GetRowCount(), 3);
    Zone* lane = zoneOfRow(tool, 1);
    ASSERT_EQ(lane->getName(), CString(L"Lane"));
    const CString slope = CLoadStr(25799), distance = CLoadStr(25800);
    // Width 10 at 2 %: a vertical distance of 0.2, and back to 2 %.
    tool.OnEndEditZone(1, CTemplateTool::kWidthColumn, L"10");
    tool.OnEndEditZone(1, CTemplateTool::kSlopeColumn, L"2%");
    EXPECT_DOUBLE_EQ(lane->getStartVertValue(), 2.0);
    tool.OnEndEditZone(1, CTemplateTool::kKindColumn, distance);
    EXPECT_NEAR(lane->getStartVertValue(), 0.2, 1e-12);
    EXPECT_NEAR(lane->getEndVertValue(), 0.2, 1e-12);
    EXPECT_EQ(lane->getEndVertType(), EnumZoneVertType::kVertDistance);
    // A zone given as a distance has no slope to type, so that cell is locked.
    EXPECT_FALSE(tool.Grid().IsCellEditable(1, CTemplateTool::kSlopeColumn));
    tool.OnEndEditZone(1, CTemplateTool::kKindColumn, slope);
    EXPECT_NEAR(lane->getStartVertValue(), 2.0, 1e-12);
    // A width of 0 or less is refused.
    tool.OnEndEditZone(1, CTemplateTool::kWidthColumn, L"0");
    EXPECT_DOUBLE_EQ(lane->getStartWidth(), 10.0);
    // Add: named by the count, priority above the highest, spanning the alignment.
    tool.OnAddZone();
    ASSERT_EQ(left->zone().GetCount(), 3);
    Zone* added = left->zone().GetAt(2);
    CString name;
    // The number is the count with the new zone in it, 2 + 1, and the priority below is 2000 +
    // 1000.
    name.Format(CLoadStr(25805).GetString(), 3);
    EXPECT_EQ(added->getName(), name);
    EXPECT_EQ(added->getPriority(), 3000);
    EXPECT_DOUBLE_EQ(added->getStaStart(), 1000.0);
    EXPECT_DOUBLE_EQ(added->getStaEnd(), 1200.0);
    EXPECT_EQ(zoneOfRow(tool, 3), added);
    tool.OnOK();
    EXPECT_EQ(owner.results.size(), 0u);
}

TEST_F(TemplateEditorsTest, MovingAZoneSwapsTwoPrioritiesOnlyAndStopsAtTheEnds) {
    CTemplateTool& tool = openTool();
    tool.OnClickZoneGrid(1, 0);
    tool.OnMoveZoneUp();
    EXPECT_EQ(tool.GetCurrentRow(), 1);
    // The two zones trade priorities: Lane goes from 1000 to 2000 and Shoulder from 2000 to 1000.
    // The selection follows Lane to row 2, where a further move down has no neighbour to swap
    // with.
    tool.OnMoveZoneDown();
    EXPECT_EQ(tool.GetCurrentRow(), 2);
    EXPECT_EQ(zoneOfRow(tool, 2)->getName(), CString(L"Lane"));
    EXPECT_EQ(zoneOfRow(tool, 2)->getPriority(), 2000);
    EXPECT_EQ(zoneOfRow(tool, 1)->getPriority(), 1000);
    tool.OnMoveZoneDown();
    EXPECT_EQ(tool.GetCurrentRow(), 2);
    tool.OnCancel();
}

TEST_F(TemplateEditorsTest, CancelGivesBackTheTemplateAfterDeletesCopiesAndZoneEdits) {
    const std::string before = templateXml();
    CTemplateTool& tool = openTool();
    tool.OnClickZoneGrid(1, 0);
    tool.OnEditZone();
    CZoneEditorDlg& zones = *tool.GetZoneEditor();
    TestHarness::Tap(&zones, CZoneEditorDlg::kSlopesToggle);
    ASSERT_EQ(zones.GetView(), CZoneEditorDlg::kSlopes);
    zones.OnAdd();
    // Accepting the zone editor is not final: the slope added there still belongs to the tool's
    // session and must go when the tool is cancelled.
    zones.OnOK();
    tool.OnCopyToRight();
    tool.OnRightSide();
    EXPECT_EQ(tool.Grid().GetRowCount(), 3);
    // The slope just added to the left Lane is found on the right one, so a copy takes a zone's
    // slope entries along.
    EXPECT_EQ(right->zone().GetAt(0)->zoneslope().GetCount(), 1);
    tool.OnDeleteAllZones();
    EXPECT_EQ(right->zone().GetCount(), 0);
    EXPECT_EQ(tool.Grid().GetRowCount(), 1);
    tool.OnCancel();
    EXPECT_EQ(templateXml(), before);
    // Whoever held a side before still holds the road's own.
    EXPECT_EQ(road->GetTemplates().GetAt(0), left);
    EXPECT_EQ(road->GetTemplates().GetAt(1), right);
    EXPECT_EQ(right->zone().GetCount(), 2);
    EXPECT_EQ(right->zone().GetAt(1)->getName(), CString(L"Ditch"));
}

TEST_F(TemplateEditorsTest, DeletingAllZonesOfTheShownSideLeavesNothingPointingAtThem) {
    CTemplateTool& tool = openTool();
    // Selects the second zone, so the current zone is among those about to be deleted; a pointer
    // kept to it would dangle.
    tool.OnClickZoneGrid(2, 0);
    ASSERT_NE(tool.GetCurrentZone(), nullptr);
    tool.OnDeleteAllZones();
    EXPECT_EQ(tool.GetCurrentZone(), nullptr);
    EXPECT_EQ(tool.Grid().GetRowCount(), 1);
    // Copying onto the shown side gives its rows back from the copies.
    tool.OnCopyToLeft();
    ASSERT_EQ(tool.Grid().GetRowCount(), 3);
    // The copies come from the right side but must have the left one as parent.
    EXPECT_EQ(zoneOfRow(tool, 2)->getParent(), left);
    tool.OnOK();
}

TEST_F(TemplateEditorsTest, ThePreviewFramesTheSectionAndSymmetricWhenOneSideIsMissing) {
    CTemplateTool& tool = openTool();
    ASSERT_FALSE(preview.frames.empty());
    RoadPreviewRecorder::Frame frame = preview.frames.back();
    // Left 5 wide, right 5.5; lowest -0.07 - 0.06 left, -0.07 - 0.5 right.
    EXPECT_NEAR(frame.left, -5.0, 1e-9);
    EXPECT_NEAR(frame.right, 5.5, 1e-9);
    // The high of -0.07 is the outer edge of the lane; the centre at 0 is not counted. That gives
    // a margin of 0.05 and a frame from -0.62 to -0.02.
    const double low = -0.57, high = -0.07, margin = 0.1 * (high - low);
    EXPECT_NEAR(frame.bottom, low - margin, 1e-9);
    EXPECT_NEAR(frame.top, high + margin, 1e-9);
    tool.OnDeleteAllZones();
    frame = preview.frames.back();
    // With no zones on the left, the right width of 5.5 is mirrored.
    EXPECT_NEAR(frame.left, -5.5, 1e-9);
    EXPECT_NEAR(frame.right, 5.5, 1e-9);
    tool.OnRightSide();
    tool.OnDeleteAllZones();
    frame = preview.frames.back();
    // With no zones on either side nothing can be measured, so a fixed frame is used.
    EXPECT_NEAR(frame.left, -50.0, 1e-9);
    EXPECT_NEAR(frame.right, 50.0, 1e-9);
    EXPECT_NEAR(frame.bottom, -2.4, 1e-9);
    EXPECT_NEAR(frame.top, 2.4, 1e-9);
    tool.OnCancel();
}

TEST_F(TemplateEditorsTest, ZoneEditorSlopeKindsConvertAtTheWidthOfTheirStations) {
    Zone* lane = left->zone().GetAt(0);
    CZoneEditorDlg editor;
    editor.ShowModeless(1);
    editor.SetZone(lane, nullptr);
    const std::string before = written([&](FStream& s) { lane->toXml(s); });
    TestHarness::Tap(&editor, CZoneEditorDlg::kSlopesToggle);
    ASSERT_EQ(editor.GetView(), CZoneEditorDlg::kSlopes);
    editor.OnAdd();
    ASSERT_EQ(editor.Grid().GetRowCount(), 2);
    using C = CZoneEditorDlg::SlopeColumn;
    EXPECT_TRUE(editor.Grid().GetItemText(1, C::kStartStationColumn).IsEmpty());
    EXPECT_FALSE(editor.Grid().IsCellEditable(1, C::kStartDistanceColumn));
    editor.OnGridEndEdit(1, C::kStartStationColumn, L"1000");
    editor.OnGridEndEdit(1, C::kEndStationColumn, L"1300");
    // Width 3.5 at the start: 2 % is 0.07 down the width; past the zone's end the width is 0.
    editor.OnGridEndEdit(1, C::kStartSlopeColumn, L"2");
    editor.OnGridEndEdit(1, C::kEndSlopeColumn, L"2");
    EXPECT_NEAR(roadedit::ParseLength(editor.Grid().GetItemText(1, C::kStartDistanceColumn)), 0.07, 1e-9);
    EXPECT_NEAR(roadedit::ParseLength(editor.Grid().GetItemText(1, C::kEndDistanceColumn)), 0.0, 1e-9);
    ZoneSlope* slope = lane->zoneslope().GetAt(0);
    editor.OnGridEndEdit(1, C::kTypeColumn, CLoadStr(15111));
    // The stored value changes with the type: 2 % of 3.5 becomes 0.07 and, going back, 0.07 / 3.5
    // gives 2 % again.
    EXPECT_NEAR(slope->getStartVertValue(), 0.07, 1e-12);
    EXPECT_NEAR(slope->getEndVertValue(), 0.0, 1e-12);
    EXPECT_EQ(slope->getEndVertType(), EnumZoneVertType::kVertDistance);
    editor.OnGridEndEdit(1, C::kTypeColumn, CLoadStr(15110));
    EXPECT_NEAR(slope->getStartVertValue(), 2.0, 1e-12);
    // The zero width gives 0 %, not a division by zero.
    EXPECT_DOUBLE_EQ(slope->getEndVertValue(), 0.0);
    EXPECT_DOUBLE_EQ(CZoneEditorDlg::SlopePercent(0.0, 5.0), 0.0);
    // Widths of 0 are refused; Delete after Delete all acts on nothing.
    TestHarness::Tap(&editor, CZoneEditorDlg::kWidthsToggle);
    ASSERT_EQ(editor.GetView(), CZoneEditorDlg::kWidths);
    editor.OnAdd();
    editor.OnGridEndEdit(1, 1, L"0");
    EXPECT_DOUBLE_EQ(lane->zonewidth().GetAt(0)->getStartWidth(), 0.0);
    editor.OnGridEndEdit(1, 1, L"4");
    EXPECT_DOUBLE_EQ(lane->zonewidth().GetAt(0)->getStartWidth(), 4.0);
    editor.OnGridClick(1, 1);
    EXPECT_EQ(editor.GetSelectedEntry(), 0);
    editor.OnDeleteAll();
    EXPECT_EQ(lane->zonewidth().GetCount(), 0);
    // -1 stands for no selection, which the OnDelete that follows must cope with.
    EXPECT_EQ(editor.GetSelectedEntry(), -1);
    editor.OnDelete();
    editor.OnCancel();
    EXPECT_EQ(written([&](FStream& s) { lane->toXml(s); }), before);
    editor.DestroyModeless();
}

TEST_F(TemplateEditorsTest, WithoutItsAlignmentTheTemplateOpensAtStationZeroWithoutABox) {
    road->setAlignmentRef(L"Missing");
    CTemplateTool& tool = openTool();
    EXPECT_EQ(tool.GetAlignment(), nullptr);
    // Leaving the station field must not raise a message, though there is no alignment to check
    // the station against.
    tool.OnStationKillFocus();
    EXPECT_TRUE(shown.empty());
    EXPECT_DOUBLE_EQ(tool.GetStation(), 0.0);
    tool.OnAddZone();
    const Zone* added = left->zone().GetAt(2);
    // With no alignment there is no range to span, so the new zone starts and ends at 0.
    EXPECT_DOUBLE_EQ(added->getStaStart(), 0.0);
    EXPECT_DOUBLE_EQ(added->getStaEnd(), 0.0);
    tool.OnCancel();
    EXPECT_EQ(left->zone().GetCount(), 2);
}

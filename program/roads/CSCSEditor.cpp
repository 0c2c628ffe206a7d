/*
 * Solves and shows three joined alignment elements from a few typed values. SetElements copies the
 * elements and builds the table; an edit that ends in the value column changes the copies in
 * OnGridEndEdit and goes on to FillGrid, which runs chain, the preview and writeValues. The copies
 * live from SetElements to CloseEditor, and FillGrid, OnGridEndEdit and DrawPreview test
 * curveCopy_ before they use them. OnOK assigns the copies to the elements, OnCancel does not, and
 * both end in CloseEditor, which returns control to the alignment editor.
 */
#include "program/roads/CSCSEditor.h"

#include "program/projectmodel/CurveQV.h"
#include "program/projectmodel/SpiralQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Start.h"

namespace {

enum Text : UINT {
    kTitle = 24233,
    // The row labels take consecutive ids from here: the 19 rows use 24234 to 24252, directly
    // below kNotSolved, so there is no free id for another row.
    kLabels = 24234,
    kNotSolved = 24253,
    kClockwise = 24254,
    kCounterClockwise = 24255,
    kClockwiseLower = 24256,
};

// The order must follow the Row enum, since one index picks both the resource id and the fallback.
const wchar_t* const kLabelFallbacks[CSCSEditor::kRowCount] = {L"Rotation",
                                                               L"Entry spiral length",
                                                               L"Exit spiral length",
                                                               L"Radius",
                                                               L"Curve length",
                                                               L"TS station",
                                                               L"TS north",
                                                               L"TS east",
                                                               L"TS direction",
                                                               L"SC station",
                                                               L"SC north",
                                                               L"SC east",
                                                               L"CS station",
                                                               L"CS north",
                                                               L"CS east",
                                                               L"ST station",
                                                               L"ST north",
                                                               L"ST east",
                                                               L"ST direction"};

CString lower(CString text) {
    text.MakeLower();
    return text;
}

// Easting goes in first and northing second, the reverse of the table's north-before-east rows. A
// missing point gives a default Pnt.
Pnt planOf(const PointType* point) {
    return point ? Pnt(point->getEasting(), point->getNorthing(), 0.0) : Pnt();
}

// The infinite end is the one that meets the straight: the start of the entry spiral, the end of
// the exit spiral. The finite end stays at 0 until a radius is typed. The length is not touched
// here.
void presetSpiral(SpiralQV& spiral, bool entering) {
    spiral.setRot(EnumClockwise::kCw);
    spiral.setRadiusStartInfinite(entering);
    spiral.setRadiusEndInfinite(!entering);
    spiral.setRadiusStart(0.0);
    spiral.setRadiusEnd(0.0);
    spiral.SetCalcMethod(CSCSEditor::kSpiralMethod);
}

} // namespace

CSCSEditor::CSCSEditor() : CRoadValueEditor(kTemplate) {}

CSCSEditor::~CSCSEditor() = default;

BOOL CSCSEditor::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Spiral-curve-spiral"));
    return CRoadValueEditor::OnInitDialog();
}

void CSCSEditor::SetElements(SpiralQV* entry, CurveQV* curve, SpiralQV* exit, AlignmentQV*,
                             CAlignEditor* owner) {
    // Without a curve nothing changes, not even the owner, so an edit already under way keeps its
    // state.
    if (!curve) return;
    entry_ = entry;
    curve_ = curve;
    exit_ = exit;
    owner_ = owner;
    curveCopy_ = std::make_unique<CurveQV>(*curve);
    // A missing spiral is replaced by a default one, so chain and writeValues can use all three
    // copies without null tests. OnOK still skips the element that is missing.
    entryCopy_ = entry ? std::make_unique<SpiralQV>(*entry) : std::make_unique<SpiralQV>();
    exitCopy_ = exit ? std::make_unique<SpiralQV>(*exit) : std::make_unique<SpiralQV>();
    presetSpiral(*entryCopy_, true);
    curveCopy_->setRot(EnumClockwise::kCw);
    curveCopy_->setRadius(0.0);
    curveCopy_->setLength(0.0);
    curveCopy_->SetCalcMethod(kCurveMethod);
    presetSpiral(*exitCopy_, false);
    FillGrid(0);
}

// Each element starts where the one before it ends, in station, point and direction, so the
// solving order is fixed. With the entry spiral at station 1000 and lengths of 50, 200 and 50, the
// curve starts at 1050, the exit spiral at 1250, and the group ends at 1300. A failure returns at
// once and leaves the later copies with what they held before.
bool CSCSEditor::chain(int* status) {
    if (!entryCopy_->CalcSpiral(status)) return false;
    curveCopy_->setStaStart(entryCopy_->getStaStart() + entryCopy_->getLength());
    curveCopy_->UpdateStart(entryCopy_->getEnd(), entryCopy_->getDirEnd(), 1);
    if (!curveCopy_->CalcCurv()) return false;
    exitCopy_->setStaStart(curveCopy_->getStaStart() + curveCopy_->getLength());
    exitCopy_->UpdateStart(curveCopy_->getEnd(), curveCopy_->getDirEnd(), 1);
    return exitCopy_->CalcSpiral(status) != 0;
}

void CSCSEditor::FillGrid(int refresh) {
    if (!curveCopy_) return;
    if (!refresh) {
        std::vector<CString> labels;
        for (int row = 0; row < kRowCount; ++row)
            labels.push_back(CLoadStr(kLabels + UINT(row), kLabelFallbacks[row]));
        roadedit::ResetValueTable(grid_, labels, LabelWidth(), 18);
        SetLayoutPending();
    }
    // Starting at 1 means that a failure which does not set 0 is reported. A spiral still waiting
    // for its length or radius sets 0 and raises no message, because the values are typed one at a
    // time.
    int status = 1;
    if (!chain(&status) && status == 1) {
        CPrompt box(GetTitle(), this, 4);
        box.ShowSingleChoice(
            CLoadStr(kNotSolved, L"The spiral-curve-spiral cannot be solved from these values."), CString(),
            nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    } else {
        DrawPreview(0);
    }
    // The values are written after a failed solve too, so the typed entries stay in the table. The
    // preview is not redrawn in that case.
    writeValues();
    grid_.Refresh();
}

void CSCSEditor::writeValues() {
    using namespace roadedit;
    const CString clockwise = CLoadStr(kClockwise, L"Clockwise");
    const CString counter = CLoadStr(kCounterClockwise, L"Counter-clockwise");
    grid_.SetCellOptions(kRotation, 1, {clockwise, counter});
    grid_.SetItemText(kRotation, 1, entryCopy_->getRot() == EnumClockwise::kCcw ? counter : clockwise);
    SpiralQV& in = *entryCopy_;
    CurveQV& arc = *curveCopy_;
    SpiralQV& out = *exitCopy_;
    auto north = [](const PointType* p) { return p ? LengthText(p->getNorthing()) : CString(); };
    auto east = [](const PointType* p) { return p ? LengthText(p->getEasting()) : CString(); };
    // The stations are the internal ones: equations do not shift the group's points.
    const CString values[kRowCount] = {
        CString(),
        LengthText(in.getLength()),
        LengthText(out.getLength()),
        LengthText(arc.getRadius()),
        LengthText(arc.getLength()),
        StationText(in.getStaStart()),
        north(in.getStart()),
        east(in.getStart()),
        AngleText(in.getDirStart()),
        StationText(arc.getStaStart()),
        north(arc.getStart()),
        east(arc.getStart()),
        StationText(out.getStaStart()),
        north(out.getStart()),
        east(out.getStart()),
        StationText(out.getStaStart() + out.getLength()),
        north(out.getEnd()),
        east(out.getEnd()),
        AngleText(out.getDirEnd()),
    };
    // Row 0 is skipped because the rotation cell was set above; its empty slot in values only
    // keeps the indexes equal to Row. Rows from kTSStation (5) on are results, and locking them
    // leaves rows 1 to 4 for typing.
    for (int row = kEntryLength; row < kRowCount; ++row) {
        grid_.SetItemText(row, 1, values[row]);
        if (row >= kTSStation) LockValueCell(grid_, row, 1);
    }
}

void CSCSEditor::OnGridEndEdit(int row, int col, const CString& text) {
    if (col != 1 || !curveCopy_) return;
    if (row == kRotation) {
        // Any text other than the clockwise word counts as counter-clockwise. All three copies get
        // the same rotation, so the group turns one way throughout.
        const int rotation = lower(text) == lower(CLoadStr(kClockwiseLower, L"clockwise"))
                                 ? EnumClockwise::kCw
                                 : EnumClockwise::kCcw;
        entryCopy_->setRot(rotation);
        curveCopy_->setRot(rotation);
        exitCopy_->setRot(rotation);
    } else if (row >= kEntryLength && row <= kCurveLength) {
        double value = roadedit::ParseLength(text);
        // Text that gives no defined length is stored as 0, so the undefined value never reaches
        // the copies.
        if (!roadedit::IsDefined(value)) value = 0.0;
        if (row == kEntryLength) entryCopy_->setLength(value);
        if (row == kExitLength) exitCopy_->setLength(value);
        if (row == kCurveLength) curveCopy_->setLength(value);
        // The radius belongs to both joints: a typed 300 becomes the end radius of the entry
        // spiral, the radius of the curve and the start radius of the exit spiral. Setting only
        // some of them would make the elements meet with different curvature.
        if (row == kRadius) {
            entryCopy_->setRadiusEnd(value);
            curveCopy_->setRadius(value);
            exitCopy_->setRadiusStart(value);
        }
    }
    // Solving again also replaces the typed text with the formatted value.
    FillGrid(1);
}

void CSCSEditor::DrawPreview(int clear) {
    roadedit::RoadPreviewServices& preview = roadedit::RoadPreviewServices::Current();
    if (!clear && curveCopy_) {
        roadedit::DrawSelected([this] {
            entryCopy_->CreateSegment();
            curveCopy_->CreateSegment();
            exitCopy_->CreateSegment();
        });
    } else {
        roadedit::DrawSelected(nullptr);
    }
    using namespace roadedit;
    // Old marks are removed on every call, so repeated refreshes do not pile them up and a curve
    // that has lost its radius or length shows none.
    for (int kind : {kStartMarker, kEndMarker, kCurveStartMarker, kCurveEndMarker})
        preview.ClearMarkers(kind);
    // The four marks go with a curve that can be drawn.
    if (!clear && curveCopy_ && curveCopy_->getRadius() > 0.0 && curveCopy_->getLength() > 0.0) {
        preview.InsertMarker(planOf(entryCopy_->getStart()), kStartBitmap, kStartMarker);
        preview.InsertMarker(planOf(curveCopy_->getStart()), kCurveBitmap, kCurveStartMarker);
        preview.InsertMarker(planOf(curveCopy_->getEnd()), kCurveBitmap, kCurveEndMarker);
        preview.InsertMarker(planOf(exitCopy_->getEnd()), kEndBitmap, kEndMarker);
    }
    preview.UpdateMap();
}

void CSCSEditor::OnOK() {
    // The assignments must come before CloseEditor, which destroys the copies.
    if (curve_ && curveCopy_) *curve_ = *curveCopy_;
    if (entry_ && entryCopy_) *entry_ = *entryCopy_;
    if (exit_ && exitCopy_) *exit_ = *exitCopy_;
    CloseEditor();
}

void CSCSEditor::OnCancel() {
    CloseEditor();
}

// Once the copies are gone, FillGrid and OnGridEndEdit return at once until SetElements is called
// again.
int CSCSEditor::CloseEditor() {
    DrawPreview(1);
    curveCopy_.reset();
    double rotation = 0.0;
    if (entryCopy_) {
        // Read while the entry copy still exists: the element's start direction minus the copy's,
        // so 1.5 against 1.2 gives 0.3. It stays 0 when there is no entry spiral.
        if (entry_) rotation = entry_->getDirStart() - entryCopy_->getDirStart();
        entryCopy_.reset();
    }
    exitCopy_.reset();
    CloseModeless();
    if (!owner_) return 0;
    // owner_ is read after CloseModeless, so the editor object must outlive that call.
    CAlignEditor* owner = owner_;
    owner->ShowModeless(1);
    owner->OnElementEdited(entry_, rotation);
    return 1;
}

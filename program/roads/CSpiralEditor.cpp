/*
 * Edits one spiral through a working copy that is solved again after each edit in the value
 * column. SetSpiral makes the copy and builds the table; OnGridEndEdit changes the copy and calls
 * FillGrid, which solves it, redraws the preview and rewrites the cells. OnOK assigns the copy to
 * the alignment's spiral and OnCancel leaves that spiral alone. Both finish in CloseEditor, which
 * drops the copy and reports to the alignment editor; without a copy the table and edit methods do
 * nothing.
 */
#include "program/roads/CSpiralEditor.h"

#include "program/projectmodel/SpiralQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

namespace {

enum Text : UINT {
    kTitle = 24466,
    // The 15 row labels use the ids 24467 to 24481, so they end directly below this one.
    kLabels = 24467,
    kNotSolved = 24482,
    kClockwise = 24483,
    kCounterClockwise = 24484,
    kInfinite = 24485,
    kClockwiseLower = 24487,
    kInfiniteStart = 24488,
    kInfiniteEnd = 24489,
};

// The order must follow the Row enum, because FillGrid uses the row as the index here and as the
// offset from kLabels.
const wchar_t* const kLabelFallbacks[CSpiralEditor::kRowCount] = {
    L"Rotation",      L"Start radius", L"End radius",    L"Length",          L"Spiral angle",
    L"Start station", L"Start north",  L"Start east",    L"Start direction", L"End station",
    L"End north",     L"End east",     L"End direction", L"PI north",        L"PI east"};

CString lower(CString text) {
    text.MakeLower();
    return text;
}

// The lower-cased text begins with the three letters of the infinite word.
bool meansInfinite(const CString& text, UINT word, const wchar_t* fallback) {
    // With the fallback words, "Infinite" is cut to "inf" and matches. The word shown in the table
    // must begin with the same three letters as the words tested here, or a cell left unchanged
    // would be read as a length.
    return lower(text).Left(3) == lower(CLoadStr(word, fallback)).Left(3);
}

Pnt planOf(const PointType* point) {
    return point ? Pnt(point->getEasting(), point->getNorthing(), 0.0) : Pnt();
}

} // namespace

CSpiralEditor::CSpiralEditor() : CRoadValueEditor(kTemplate) {}

CSpiralEditor::~CSpiralEditor() = default;

BOOL CSpiralEditor::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Spiral"));
    return CRoadValueEditor::OnInitDialog();
}

void CSpiralEditor::SetSpiral(SpiralQV* spiral, AlignmentQV*, CAlignEditor* owner) {
    if (!spiral) return;
    owner_ = owner;
    spiral_ = spiral;
    // The copy keeps the spiral's own calculation method, so the first solve uses that one;
    // kCalcMethod is set only when an entry row is edited.
    working_ = std::make_unique<SpiralQV>(*spiral);
    FillGrid(0);
}

void CSpiralEditor::FillGrid(int refresh) {
    if (!working_) return;
    if (!refresh) {
        std::vector<CString> labels;
        for (int row = 0; row < kRowCount; ++row)
            labels.push_back(CLoadStr(kLabels + UINT(row), kLabelFallbacks[row]));
        roadedit::ResetValueTable(grid_, labels, LabelWidth(), 18);
        SetLayoutPending();
    }
    int status = 1;
    // A failure is reported only while status is still 1. With status 0 the method goes on to the
    // preview without a message.
    if (!working_->CalcSpiral(&status) && status == 1) {
        CPrompt box(GetTitle(), this, 4);
        box.ShowSingleChoice(
            CLoadStr(kNotSolved,
                     L"The spiral cannot be solved: one radius must be infinite and the other finite."),
            CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    } else {
        DrawPreview(0);
    }
    writeValues();
    grid_.Refresh();
}

void CSpiralEditor::writeValues() {
    using namespace roadedit;
    SpiralQV& s = *working_;
    const CString clockwise = CLoadStr(kClockwise, L"Clockwise");
    const CString counter = CLoadStr(kCounterClockwise, L"Counter-clockwise");
    grid_.SetCellOptions(kRotation, 1, {clockwise, counter});
    grid_.SetItemText(kRotation, 1, s.getRot() == EnumClockwise::kCcw ? counter : clockwise);
    const CString infinite = CLoadStr(kInfinite, L"Infinite");
    Alignment* alignment = s.GetAlignmentFromParent();
    // An undefined station gives an empty cell. A spiral without a parent alignment shows its
    // internal station unchanged.
    auto station = [alignment](double internal) {
        if (!IsDefined(internal)) return CString();
        return StationText(alignment ? alignment->ApplyStationEquations(internal, 0, nullptr) : internal);
    };
    const double start = s.getStaStart();
    const POI* pi = s.getPI();
    const CString values[kRowCount] = {
        CString(),
        s.radiusStartIsInfinite() ? infinite : LengthText(s.getRadiusStart()),
        s.radiusEndIsInfinite() ? infinite : LengthText(s.getRadiusEnd()),
        LengthText(s.getLength()),
        AngleText(s.getTheta()),
        station(start),
        s.getStart() ? LengthText(s.getStart()->getNorthing()) : CString(),
        s.getStart() ? LengthText(s.getStart()->getEasting()) : CString(),
        DirectionText(s.getDirStart()),
        IsDefined(start) ? station(start + s.getLength()) : CString(),
        s.getEnd() ? LengthText(s.getEnd()->getNorthing()) : CString(),
        s.getEnd() ? LengthText(s.getEnd()->getEasting()) : CString(),
        DirectionText(s.getDirEnd()),
        pi ? LengthText(pi->getNorthing()) : CString(),
        pi ? LengthText(pi->getEasting()) : CString(),
    };
    // The loop starts after the rotation row, whose cell is already set and whose slot in values
    // is only a filler. Rows from kTheta (4) on are derived and get locked, which leaves the two
    // radii and the length to type.
    for (int row = kRadiusStart; row < kRowCount; ++row) {
        grid_.SetItemText(row, 1, values[row]);
        if (row >= kTheta) LockValueCell(grid_, row, 1);
    }
}

void CSpiralEditor::OnGridEndEdit(int row, int col, const CString& text) {
    if (col != 1 || !working_) return;
    SpiralQV& s = *working_;
    switch (row) {
    case kRotation:
        s.SetCalcMethod(kCalcMethod);
        s.setRot(lower(text) == lower(CLoadStr(kClockwiseLower, L"clockwise")) ? EnumClockwise::kCw
                                                                               : EnumClockwise::kCcw);
        break;
    case kRadiusStart:
        s.SetCalcMethod(kCalcMethod);
        // The flag and the number are always set together. An infinite radius is stored as the
        // flag with 0 beside it, and the table shows the word because it tests the flag first. A
        // typed 250 clears the flag and stores 250, so switching from infinite to finite needs no
        // other step.
        if (meansInfinite(text, kInfiniteStart, L"inf")) {
            s.setRadiusStartInfinite(true);
            s.setRadiusStart(0.0);
        } else {
            s.setRadiusStartInfinite(false);
            s.setRadiusStart(roadedit::ParseLength(text));
        }
        break;
    case kRadiusEnd:
        s.SetCalcMethod(kCalcMethod);
        if (meansInfinite(text, kInfiniteEnd, L"inf")) {
            s.setRadiusEndInfinite(true);
            s.setRadiusEnd(0.0);
        } else {
            s.setRadiusEndInfinite(false);
            s.setRadiusEnd(roadedit::ParseLength(text));
        }
        break;
    case kLength:
        s.SetCalcMethod(kCalcMethod);
        s.setLength(roadedit::ParseLength(text));
        break;
    default:
        break;
    }
    // This also runs when another row's edit ends, so its cell gets the value of the working copy
    // back.
    FillGrid(1);
}

void CSpiralEditor::DrawPreview(int clear) {
    roadedit::RoadPreviewServices& preview = roadedit::RoadPreviewServices::Current();
    if (!clear && working_)
        roadedit::DrawSelected([this] { working_->CreateSegment(); });
    else
        roadedit::DrawSelected(nullptr);
    // Both kinds of mark are cleared first, so a spiral with no drawn points is left without marks
    // from the previous solve. The drawing comes earlier because the test below asks for its
    // points.
    preview.ClearMarkers(roadedit::kStartMarker);
    preview.ClearMarkers(roadedit::kEndMarker);
    // The marks go with a spiral that can be drawn.
    if (!clear && working_ && !working_->DrawnPoints().empty()) {
        preview.InsertMarker(planOf(working_->getStart()), roadedit::kStartBitmap, roadedit::kStartMarker);
        preview.InsertMarker(planOf(working_->getEnd()), roadedit::kEndBitmap, roadedit::kEndMarker);
    }
    preview.UpdateMap();
}

void CSpiralEditor::OnOK() {
    // The whole object is assigned, derived values included, and this has to happen before
    // CloseEditor drops the copy.
    if (spiral_ && working_) *spiral_ = *working_;
    CloseEditor();
}

void CSpiralEditor::OnCancel() {
    CloseEditor();
}

int CSpiralEditor::CloseEditor() {
    DrawPreview(1);
    double rotation = 0.0;
    if (working_) {
        // The difference needs both objects, so it is taken before the reset. For start directions
        // of 2.0 in the spiral and 1.5 in the copy the owner receives 0.5.
        if (spiral_) rotation = spiral_->getDirStart() - working_->getDirStart();
        working_.reset();
    }
    CloseModeless();
    if (!owner_) return 0;
    // The alignment editor is shown before it is told of the edit, and it is told after a cancel
    // as well as after OK.
    CAlignEditor* owner = owner_;
    owner->ShowModeless(1);
    owner->OnElementEdited(spiral_, rotation);
    return 1;
}

/*
 * Shows a LineQV as a ten-row value grid and writes entries straight back into it. SetLine
 * supplies the line; until then edits have no effect. After a change FillGrid rebuilds the table
 * from the model, so input that was refused disappears from its cell. An end point name takes one
 * path whether typed or picked: it lands in endName_ and goes through ApplyEndPointName. A map
 * pick returns through a static call-back, which finds the editor through theEditor. OK and Cancel
 * both end in CloseEditor, which hands the line and its change of direction to the owner.
 */
#include "program/roads/CLineEditor.h"

#include "platform/framework/VirtualKeys.h"
#include "program/projectmodel/LineQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditGrid.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/End.h"
#include "shared-library/model/LXDoc.h"
#include "shared-library/model/Start.h"

namespace {

enum Text : UINT {
    kTitle = 22852,
    kLabels = 22853,
    kPickPrompt = 22865,
};

const wchar_t* const kLabelFallbacks[CLineEditor::kRowCount] = {
    L"Start station", L"Start point", L"Start north", L"Start east",  L"Direction",
    L"Length",        L"End north",   L"End east",    L"End station", L"End point"};

constexpr const wchar_t* kEndStationError = L"End Station Error";
constexpr const wchar_t* kBackwards = L"A line cannot end before it starts.";
constexpr UINT kIconStrip = 3173;
constexpr int kPickImage = 23;

// The one line editor the point pick's call-back reaches.
CLineEditor* theEditor = nullptr;

// Gives an empty string for a null point as well as for one without a reference, so callers need
// no check of their own.
CString pointRef(const PointType* point) {
    return point && point->hasValue_PntRef() ? point->getPntRef() : CString();
}

} // namespace

CLineEditor::CLineEditor() : CRoadValueEditor(kTemplate) {
    theEditor = this;
}

CLineEditor::~CLineEditor() {
    // A later editor may have taken the pointer over, so it is cleared only when it still refers
    // to this one.
    if (theEditor == this) theEditor = nullptr;
}

BOOL CLineEditor::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Line"));
    CRoadValueEditor::OnInitDialog();
    if (icons_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&icons_);
    return TRUE;
}

// The line is held by plain pointer and not deleted here, so it must outlive the edit. The backup
// is a copy owned by the editor, taken before the grid offers anything to change. A null line
// leaves the previous state as it was.
void CLineEditor::SetLine(LineQV* line, AlignmentQV*, CAlignEditor* owner) {
    if (!line) return;
    line_ = line;
    owner_ = owner;
    backup_ = std::make_unique<LineQV>(*line);
    FillGrid();
}

void CLineEditor::FillGrid() {
    using namespace roadedit;
    if (!line_) return;
    std::vector<CString> labels;
    for (int row = 0; row < kRowCount; ++row)
        labels.push_back(CLoadStr(kLabels + UINT(row), kLabelFallbacks[row]));
    ResetValueTable(grid_, labels, LabelWidth(), 18);
    LineQV& l = *line_;
    Alignment* alignment = l.GetAlignmentFromParent();
    // Stations are stored as internal values and turned into displayed ones by the alignment's
    // station equations. A line without a parent alignment shows the internal value itself.
    auto station = [alignment](double internal) {
        return StationText(alignment ? alignment->ApplyStationEquations(internal, 0, nullptr) : internal);
    };
    const bool hasStart = l.hasValue_StaStart();
    const bool hasLength = l.hasValue_Length();
    const Start* start = l.getStart();
    const End* end = l.getEnd();
    endName_ = pointRef(end);
    // The entries follow the order of Row. The end station is derived, not stored: a start of 100
    // and a length of 50 give internal 150, which then passes through the station equations. It
    // stays blank unless both parts are present.
    const CString values[kRowCount] = {
        hasStart ? station(l.getStaStart()) : CString(),
        pointRef(start),
        start ? LengthText(start->getNorthing()) : CString(),
        start ? LengthText(start->getEasting()) : CString(),
        l.hasValue_Dir() ? DirectionText(l.getDir()) : CString(),
        hasLength ? LengthText(l.getLength()) : CString(),
        end ? LengthText(end->getNorthing()) : CString(),
        end ? LengthText(end->getEasting()) : CString(),
        hasStart && hasLength ? station(l.getStaStart() + l.getLength()) : CString(),
        endName_,
    };
    for (int row = 0; row < kRowCount; ++row) {
        grid_.SetItemText(row, 1, values[row]);
        if (row <= kStartEast) LockValueCell(grid_, row, 1);
    }
    grid_.SetItemImage(kEndName, 0, kPickImage);
    SetLayoutPending();
    grid_.Refresh();
}

// A click on an editable value cell is passed to the grid as an F2 key press; the locked start
// rows are left out. In the label column just the end point row reacts, where the pick image sits.
void CLineEditor::OnGridClick(int row, int col) {
    if (col == 1 && row >= kDirection && row <= kEndName) {
        grid_.SendMessage(WM_KEYDOWN, VK_F2, 0);
        return;
    }
    if (col == 0 && row == kEndName) PickEndPoint();
}

void CLineEditor::OnGridEndEdit(int row, int col, const CString& text) {
    using namespace roadedit;
    if (col != 1 || !line_) return;
    LineQV& l = *line_;
    switch (row) {
    case kDirection:
    case kLength: {
        CString trimmed = text;
        trimmed.Trim();
        // Empty or unreadable text leaves the line alone; the refill at the end then puts the
        // stored value back into the cell.
        if (trimmed.IsEmpty()) break;
        const double value = row == kDirection ? ParseAngle(trimmed) : ParseLength(trimmed);
        if (!IsDefined(value)) break;
        if (row == kDirection)
            l.setDir(value);
        else if (!refuseBackwards(value))
            l.setLength(value);
        // Direction and length define the end here, so the end coordinates must be worked out
        // again from them. The coordinate rows below go the other way and derive length and
        // direction from the end.
        l.UpdateEnd();
        break;
    }
    case kEndNorth:
    case kEndEast: {
        double value = ParseLength(text);
        if (!IsDefined(value)) value = 0.0;
        End* end = l.getEnd();
        if (!end) break;
        if (row == kEndNorth)
            end->setNorthing(value);
        else
            end->setEasting(value);
        l.UpdateLengthAndDir();
        break;
    }
    case kEndStation:
        applyEndStation(text);
        break;
    case kEndName:
        endName_ = text;
        endName_.Trim();
        ApplyEndPointName();
        // ApplyEndPointName refills the grid itself, so the common refill is skipped.
        return;
    default:
        return;
    }
    FillGrid();
}

void CLineEditor::applyEndStation(const CString& text) {
    LineQV& l = *line_;
    double typed = roadedit::ParseStation(text);
    if (!roadedit::IsDefined(typed)) typed = 0.0;
    const double start = l.hasValue_StaStart() ? l.getStaStart() : 0.0;
    double internal = typed;
    if (Alignment* alignment = l.GetAlignmentFromParent()) {
        CString error;
        double converted = 0.0;
        if (alignment->GetInternalStation(text, &converted, &error)) {
            internal = converted;
        } else {
            CPrompt box(kEndStationError, this, 4);
            box.ShowMessage(error);
        }
    }
    // The length is the distance between internal stations. With a start at 100, an internal end
    // of 150 gives a length of 50, while 80 gives -20 and is refused before the line is touched.
    if (refuseBackwards(internal - start)) return;
    l.setLength(internal - start);
    l.UpdateEnd();
}

// A negative length would run the line backwards and every later station with it.
bool CLineEditor::refuseBackwards(double length) {
    // A length of zero is accepted; a refusal is reported to the user here, so callers just have
    // to skip the change.
    if (length >= 0.0) return false;
    CPrompt box(GetTitle(), this, 4);
    box.ShowMessage(kBackwards);
    return true;
}

void CLineEditor::ApplyEndPointName() {
    if (!line_) return;
    End* end = line_->getEnd();
    if (endName_.IsEmpty()) {
        if (end) end->resetValue_PntRef();
    } else if (LXDoc* doc = line_->GetLXDocParent(); doc && end) {
        // A name that resolves to no point changes nothing, and the refill below replaces it in
        // endName_ and in the cell with the reference the end still holds.
        if (const CgPoint* point = doc->ResolvePntRef(endName_)) {
            const double north = point->getNorthing(), east = point->getEasting();
            end->setPntRef(endName_);
            // Without a point table to keep the reference the end takes the point's place itself.
            if (!end->hasValue_PntRef()) {
                end->setNorthing(north);
                end->setEasting(east);
            }
            // The end may have moved, so length and direction have to follow it.
            line_->UpdateLengthAndDir();
        }
    }
    FillGrid();
}

void CLineEditor::PickEndPoint() {
    CRoadEditorServices::Current().SelectPoint(1, CLoadStr(kPickPrompt, L"Tap the end point"),
                                               &CLineEditor::pointPicked);
    CloseModeless();
}

void CLineEditor::pointPicked(int, CgPoint* point) {
    // The editor can be destroyed while the pick is still running; the destructor then has cleared
    // theEditor and the result is dropped.
    if (theEditor) theEditor->OnEndPointPicked(point);
}

void CLineEditor::OnEndPointPicked(CgPoint* point) {
    // Ends the pick by taking the call-back out before the result is used. The editor comes back
    // whether or not a point was chosen, because PickEndPoint closed it.
    CRoadEditorServices::Current().SelectPoint(0, CString(), nullptr);
    if (point) {
        endName_ = point->getName();
        ApplyEndPointName();
    }
    ShowModeless(1);
}

void CLineEditor::DrawPreview(int) {
    roadedit::DrawSelected(nullptr);
    roadedit::RoadPreviewServices& preview = roadedit::RoadPreviewServices::Current();
    for (int kind : {roadedit::kStartMarker, roadedit::kEndMarker, roadedit::kCurveStartMarker})
        preview.ClearMarkers(kind);
    preview.UpdateMap();
}

void CLineEditor::OnOK() {
    CloseEditor();
}

void CLineEditor::OnCancel() {
    // Assigns into the existing object instead of swapping pointers, so other holders of the
    // line's address see the restored values.
    if (line_ && backup_) *line_ = *backup_;
    CloseEditor();
}

int CLineEditor::CloseEditor() {
    double rotation = 0.0;
    if (backup_) {
        // The rotation must be taken before the backup is released. It is the new direction minus
        // the old one: 1.5 after 1.2 gives 0.3. After Cancel both directions agree and it is zero.
        if (line_) rotation = line_->getDir() - backup_->getDir();
        backup_.reset();
    }
    DrawPreview(1);
    CloseModeless();
    if (!owner_) return 0;
    // The owner is shown first and then told of the edit. The result is 1 when an owner was told
    // and 0 without one.
    CAlignEditor* owner = owner_;
    owner->ShowModeless(1);
    owner->OnElementEdited(line_, rotation);
    return 1;
}

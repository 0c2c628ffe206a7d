/*
 * Solves one circular curve in a grid of values and previews it in the map, either for an
 * alignment element or as a stand-alone calculator. Edit() makes a working copy, and typed values,
 * picked points and mode changes alter that copy alone. Each accepted change ends in fillGrid(),
 * which solves the copy when its radius source is known, redraws the preview and rewrites the
 * cells and their read-only state. The presence of an owner decides the footer, which start rows
 * open, and whether OK writes the copy back or stores a project point. Leaving goes through
 * finish(), which clears the preview and hands control back to the owner or the main window. Map
 * picks return through a static call-back, so one file-level pointer names the editor that
 * receives them.
 */
#include "program/roads/CCurveEditor.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/VirtualKeys.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModel.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/CurveQV.h"
#include "program/roads/CAlignEditor.h"
#include "program/roads/CRoadEditorServices.h"
#include "program/roads/RoadEditGraphics.h"
#include "program/roads/RoadEditText.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/Alignment.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Start.h"

#include <algorithm>

namespace {

// String resource ids, each loaded with a built-in fallback text. kModeTexts and kRowLabels are
// the first ids of consecutive runs: the 15 modes take 20851 to 20865, and the row labels take
// 20873 to 20899, because two rows have a second label. A new id must stay outside these runs.
enum Text : UINT {
    kTitle = 20850,
    kModeTexts = 20851,
    kCalculatorTitle = 20866,
    kStoreEnd = 20867,
    kStoreCentre = 20869,
    kElementTitle = 20870,
    kRowLabels = 20873,
    kNotSolved = 20900,
    kClockwise = 20901,
    kCounterClockwise = 20902,
    kPickCentre = 20903,
    kPickStart = 20904,
    kPickEnd = 20905,
    kClockwiseLower = 20906,
    kNoPoint = 20907,
    kNoPointEnd = 20908,
    kDefaultOk = 2629,
    kAlternativeCancel = 26296,
};

constexpr const wchar_t* kHelpPage = L"curve_calculator.htm";
constexpr UINT kIconStrip = 3173;
constexpr int kPointImage = 23;
constexpr UINT kStartMarker = 3176;
constexpr UINT kEndMarker = 3177;
// drawPreview() inserts its markers and lines under these kinds and this layer and clears by the
// same values before each redraw, so both sides must keep using the same constants.
constexpr int kStartMarkerKind = 7;
constexpr int kEndMarkerKind = 8;
constexpr int kConstructionLayer = 98;
constexpr int kConstructionType = 3;
constexpr UINT kShowMenuCommand = 2589;
constexpr int kFooterOkCancel = 3;
constexpr int kFooterThree = 4;
constexpr COLORREF kReadOnlyBackground = 0xE6E6E6;

// Parallel to CCurveEditor::kModes: entry i names mode i. OnInitDialog() loops over the size of
// kModes and indexes this array, so a mode added there needs a text here at the same position.
const wchar_t* const kModeFallbacks[] = {
    L"Radius, delta",         L"Radius, chord",         L"Radius, arc length",
    L"Degree (arc), delta",   L"Degree (arc), chord",   L"Degree (arc), length",
    L"Degree (chord), delta", L"Degree (chord), chord", L"Degree (chord), length",
    L"Chord, delta",          L"Arc length, delta",     L"Start, centre, end points",
    L"Centre point, delta",   L"Centre point, chord",   L"Centre point, length"};

// Indexed by CCurveEditor::Row, in the same order as the enum.
const wchar_t* const kRowFallbacks[] = {
    L"Rotation",     L"Arc length",      L"Radius",         L"Chord",         L"Chord direction",
    L"Delta",        L"Degree (arc)",    L"Degree (chord)", L"Tangent",       L"Centre point",
    L"Centre north", L"Centre east",     L"Start point",    L"Start station", L"Start north",
    L"Start east",   L"Start direction", L"End point",      L"End station",   L"End north",
    L"End east",     L"End direction",   L"PI station",     L"PI north",      L"PI east"};

// The bit of the calculation mode that opens each row; 0 never, kAlways always, kNoOwner only in
// the calculator.
constexpr unsigned kAlways = 0x10000;
// Both special values lie above every mode in kModes, whose largest is 3593, so they cannot be
// mistaken for a mode bit. IsRowEditable() compares them for equality before it tests bits.
constexpr unsigned kNoOwner = 0x20000;
// One entry for each Row, in enum order. The array has a fixed size, so an entry left off the end
// would become 0 and make its row read-only without any compiler error.
constexpr unsigned kRowRule[CCurveEditor::kRowCount] = {Curve::kRot,
                                                        Curve::kLength,
                                                        Curve::kRadius,
                                                        Curve::kChord,
                                                        Curve::kChordDirection,
                                                        Curve::kDelta,
                                                        Curve::kDegreeArc,
                                                        Curve::kDegreeChord,
                                                        0,
                                                        Curve::kCentrePoint,
                                                        Curve::kCentrePoint,
                                                        Curve::kCentrePoint,
                                                        kNoOwner,
                                                        0,
                                                        kNoOwner,
                                                        kNoOwner,
                                                        kAlways,
                                                        Curve::kEndPoint,
                                                        0,
                                                        Curve::kEndPoint,
                                                        Curve::kEndPoint,
                                                        0,
                                                        0,
                                                        0,
                                                        0};

// Rows 6 and 7 have a shorter label on the portrait screen; the rows after them skip both pairs.
UINT rowLabel(int row, bool wide) {
    // Example: row 5 gives 20878. Row 6 gives 20879 on a wide screen and 20881 on a narrow one,
    // row 7 gives 20880 or 20882, and row 8 continues at 20883 on both.
    if (row < CCurveEditor::kDegreeArc) return kRowLabels + UINT(row);
    if (row <= CCurveEditor::kDegreeChord) return kRowLabels + UINT(row) + (wide ? 0u : 2u);
    return kRowLabels + UINT(row) + 2u;
}

// The editor the point-pick call-back reaches.
CCurveEditor* theEditor = nullptr;

CString lower(CString text) {
    text.MakeLower();
    return text;
}

// Sets only the plan position; an elevation the point already has stays as it is. A null point is
// ignored.
void setPlan(PointType* point, double north, double east) {
    if (!point) return;
    point->setNorthing(north);
    point->setEasting(east);
}

void showMessage(const CString& title, const CString& text) {
    CPrompt box(title, nullptr, 4);
    box.ShowSingleChoice(text, CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
}

} // namespace

CCurveEditor::CCurveEditor() : CXGDialog(kTemplate, nullptr) {
    // The map tool takes a plain function without an object, so OnPointPicked() finds its editor
    // through this pointer. The editor constructed last receives the picks.
    theEditor = this;
    MapControl(CBN_SELCHANGE, kModeCombo, [this] { OnModeChanged(); });
    MapCommand(kThirdButton, [this] { OnStoreCentre(); });
    MapNotify(NM_CLICK, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(header);
        OnGridClick(view->iRow, view->iColumn);
    });
    MapNotify(GVN_ENDLABELEDIT, kGrid, [this](NMHDR* header, LRESULT*) {
        const auto* info = reinterpret_cast<const GV_DISPINFO*>(header);
        OnEndCellEdit(info->item.row, info->item.col, info->item.strText);
    });
}

CCurveEditor::~CCurveEditor() {
    // Clears the pointer only if it still names this editor, so destroying an older one does not
    // cut off a newer one.
    if (theEditor == this) theEditor = nullptr;
}

BOOL CCurveEditor::OnInitDialog() {
    SetTitle(CLoadStr(kTitle, L"Curve"));
    SetButtonLayout(kFooterThree);
    SetHelpPage(kHelpPage);
    // The size is a placeholder; OnLayout() gives the grid its real place below the mode combo.
    grid_.Create(CRect(0, 0, 10, 10), this, kGrid);
    // The base places (and otherwise hides) the dialog's grid on control 1150.
    m_bodyControl = &grid_;
    CXGDialog::OnInitDialog();
    modes_.SubclassDlgItem(kModeCombo, this);
    modes_.ResetContent();
    // The mode value travels as item data, so the other methods look a mode up by value and do not
    // depend on its position in the list.
    for (size_t i = 0; i < std::size(kModes); ++i) {
        const int index = modes_.AddString(CLoadStr(kModeTexts + UINT(i), kModeFallbacks[i]));
        modes_.SetItemData(index, DWORD_PTR(kModes[i]));
    }
    if (images_.CreateSquare(kIconStrip, dlgscale::X(16), RGB(255, 255, 255))) grid_.SetImageList(&images_);
    return TRUE;
}

// Starts an edit on a window that already exists, since it fills the grid and combo straight away.
// Without a curve it creates and owns a fresh one, which lives until finish(). The title and
// buttons are set anew each time because the same dialog serves both uses.
int CCurveEditor::Edit(CurveQV* curve, CAlignEditor* owner) {
    owner_ = owner;
    if (!curve) {
        ownCurve_ = std::make_unique<CurveQV>();
        ownCurve_->Init();
        curve = ownCurve_.get();
    }
    curve_ = curve;
    // Point names live only in names_ and are not part of the curve, so those of the previous edit
    // must be dropped here.
    for (CString& name : names_)
        name.Empty();
    // All editing happens on this copy. Cancel therefore only has to discard it, and a non-null
    // working_ is also what IsEditing() reports.
    working_ = std::make_unique<CurveQV>(*curve_);
    // Kept so that finish() can tell the owner how far the start direction was turned.
    startDirection_ = curve_->getDirStart();
    applyFooter();
    fillGrid(1);
    SetLayoutPending();
    Invalidate();
    return 1;
}

// A row is open if its rule is kAlways, if it is kNoOwner and there is no alignment editor, or if
// the current mode contains its bit. Rule 0 shares no bit with a mode and so stays closed. The
// start point is thus fixed while an alignment element is edited, but its direction can still be
// changed.
bool CCurveEditor::IsRowEditable(int row) const {
    if (row < 0 || row >= kRowCount || !working_) return false;
    const unsigned rule = kRowRule[row];
    if (rule == kAlways) return true;
    if (rule == kNoOwner) return owner_ == nullptr;
    return (working_->GetCalcMethod() & rule) != 0;
}

void CCurveEditor::SelectMode(unsigned mode) {
    if (!working_) return;
    working_->SetCalcMethod(mode);
    fillGrid(0);
}

// Brings the whole display in line with the working copy: solve, preview, mode selection, then
// cell values. A non-zero fromScratch first rebuilds rows, labels and widths, which is needed once
// per edit; later changes pass 0.
void CCurveEditor::fillGrid(int fromScratch) {
    if (fromScratch) {
        grid_.DeleteAllItems();
        grid_.SetColumnCount(2);
        grid_.SetRowCount(kRowCount);
        grid_.SetFixedRowCount(0);
        grid_.SetFixedColumnCount(1);
        const bool wide = roadedit::IsWideScreen();
        grid_.SetColumnWidth(0, dlgscale::X(wide ? 150 : 120));
        grid_.SetEditable(TRUE);
        grid_.SetListMode(FALSE);
        grid_.EnableSelection(FALSE);
        for (int row = 0; row < kRowCount; ++row) {
            grid_.SetRowHeight(row, dlgscale::Y(18));
            grid_.SetItemText(row, 0, CLoadStr(rowLabel(row, wide), kRowFallbacks[row]));
        }
        // The image marks the three rows whose label can start a point pick in the map, see
        // OnGridClick().
        for (int row : {kCentreName, kStartName, kEndName})
            grid_.SetItemImage(row, 0, kPointImage);
        SetLayoutPending();
    }
    // While the radius source is still zero no solution is tried, so a curve that is only partly
    // entered raises no message. If solving fails, drawPreview() is not called, but the values are
    // still written to the grid below.
    if (!radiusSourceIsZero()) {
        if (!working_->CalcCurv())
            showMessage(GetTitle(), CLoadStr(kNotSolved, L"The curve cannot be solved from these values."));
        else
            drawPreview(1);
    } else {
        drawPreview(1);
    }
    // Needed when the mode came from Edit() or SelectMode() and not from the combo. SetCurSel()
    // sends no CBN_SELCHANGE, so this does not loop back through OnModeChanged().
    for (int i = 0; i < modes_.GetCount(); ++i)
        if (unsigned(modes_.GetItemData(i)) == working_->GetCalcMethod()) modes_.SetCurSel(i);
    fillValues();
    grid_.Refresh();
}

void CCurveEditor::fillValues() {
    using namespace roadedit;
    CurveQV& c = *working_;
    const CString clockwise = CLoadStr(kClockwise, L"Clockwise");
    const CString counter = CLoadStr(kCounterClockwise, L"Counter-clockwise");
    // The rotation cell offers exactly these two texts. OnEndCellEdit() recognises the clockwise
    // one by its lower-case form, so the resource texts for both must agree.
    grid_.SetCellOptions(kRotation, 1, {clockwise, counter});
    grid_.SetItemText(kRotation, 1, c.getRot() == EnumClockwise::kCcw ? counter : clockwise);
    Alignment* alignment = curve_ ? curve_->GetAlignmentFromParent() : nullptr;
    // Turns an internal station into the displayed one, applying the alignment's station equations
    // when the curve belongs to an alignment. An undefined station gives an empty text. Sums such
    // as start plus length must be formed from internal stations before this call: start 100 and
    // length 50 pass 150 for the end.
    auto station = [alignment](double internal) {
        if (!IsDefined(internal)) return CString();
        return StationText(alignment ? alignment->ApplyStationEquations(internal, 0, nullptr) : internal);
    };
    const double start = c.getStaStart();
    const bool hasPI = c.getPI() != nullptr;
    const Center* centre = c.getCenter();
    // In Row order, one text for each row. The first is blank because the rotation cell was filled
    // above and the loop skips it. The PI rows stay empty when the curve has no PI.
    const CString values[kRowCount] = {
        CString(),
        LengthText(c.getLength()),
        LengthText(c.getRadius()),
        LengthText(c.getChord()),
        DirectionText(c.getDirChord()),
        AngleText(c.getDelta()),
        AngleText(c.getDegreeOfCurveArc()),
        AngleText(c.getDegreeOfCurveChord()),
        LengthText(c.getTangent()),
        names_[0],
        centre ? LengthText(centre->getNorthing()) : CString(),
        centre ? LengthText(centre->getEasting()) : CString(),
        names_[1],
        station(start),
        LengthText(c.getStart()->getNorthing()),
        LengthText(c.getStart()->getEasting()),
        DirectionText(c.getDirStart()),
        names_[2],
        station(start + c.getLength()),
        LengthText(c.getEnd()->getNorthing()),
        LengthText(c.getEnd()->getEasting()),
        DirectionText(c.getDirEnd()),
        hasPI ? station(start + c.getTangent()) : CString(),
        hasPI ? LengthText(c.getPI()->getNorthing()) : CString(),
        hasPI ? LengthText(c.getPI()->getEasting()) : CString(),
    };
    for (int row = 0; row < kRowCount; ++row) {
        if (row != kRotation) grid_.SetItemText(row, 1, values[row]);
        // Renewed on every fill, because a mode change opens some rows and closes others.
        const bool editable = IsRowEditable(row);
        grid_.SetCellReadOnly(row, 1, editable ? FALSE : TRUE, editable ? CLR_DEFAULT : kReadOnlyBackground);
    }
}

// Solving waits until the value the mode takes its radius from is entered. Besides the given
// radius that may be a degree of curve, a length or chord with delta, or the centre point: a
// fresh curve in a degree mode would otherwise never solve.
bool CCurveEditor::radiusSourceIsZero() {
    CurveQV& c = *working_;
    const unsigned mode = c.GetCalcMethod();
    // The order of these tests matters, since a mode can carry several bits. With both the radius
    // and chord bits set, a radius of 200 and a chord of 0 return false and the curve is solved;
    // testing the chord first would wait. A centre point needs no waiting, as the radius follows
    // from the points.
    if (mode & Curve::kCentrePoint) return false;
    if (mode & Curve::kRadius) return c.getRadius() == 0.0;
    if (mode & Curve::kDegreeArc) return c.getDegreeOfCurveArc() == 0.0;
    if (mode & Curve::kDegreeChord) return c.getDegreeOfCurveChord() == 0.0;
    if (mode & Curve::kLength) return c.getLength() == 0.0;
    if (mode & Curve::kChord) return c.getChord() == 0.0;
    return c.getRadius() == 0.0;
}

void CCurveEditor::OnModeChanged() {
    const int selected = modes_.GetCurSel();
    if (selected < 0 || !working_) return;
    SelectMode(unsigned(modes_.GetItemData(selected)));
}

// A click in the value column toggles in-place editing by sending the grid F2, or Escape if a cell
// is already being edited. A click on the label of a centre, start or end name row starts a map
// pick, provided the mode leaves that row open.
void CCurveEditor::OnGridClick(int row, int col) {
    if (row < 0 || row >= kRowCount) return;
    if (col == 1) {
        grid_.SendMessage(WM_KEYDOWN, grid_.IsEditing() ? VK_ESCAPE : VK_F2, 0);
        return;
    }
    if (col != 0 || !IsRowEditable(row)) return;
    // OnPointPicked() receives only the point, so the row it is meant for has to be remembered
    // here.
    pickRow_ = row;
    const UINT prompt = row == kCentreName ? kPickCentre : row == kStartName ? kPickStart : kPickEnd;
    if (row != kCentreName && row != kStartName && row != kEndName) return;
    CRoadEditorServices::Current().SelectPoint(1, CLoadStr(prompt, L"Pick a point"),
                                               &CCurveEditor::OnPointPicked);
    // Clears the view for the pick. Unlike finish(), this leaves working_ in place, so the edit
    // goes on when OnPointPicked() shows the dialog again.
    CloseModeless();
}

void CCurveEditor::OnPointPicked(int code, CgPoint* point) {
    CCurveEditor* editor = theEditor;
    // Ends the pick first, even when no editor is left to take the result.
    CRoadEditorServices::Current().SelectPoint(0, CString(), nullptr);
    if (!editor) return;
    // Without a point nothing changes, but the dialog is still shown again below.
    if (point && editor->working_) {
        editor->takePoint(editor->pickRow_, *point);
        editor->fillGrid(0);
    }
    editor->ShowModeless(1);
}

// Copies the name and plan position of a project point into the curve's centre, start or end. Rows
// other than the three name rows are ignored. It does not solve; the callers run fillGrid(0)
// afterwards.
void CCurveEditor::takePoint(int row, const CgPoint& point) {
    CurveQV& c = *working_;
    const int which = row == kCentreName ? 0 : row == kStartName ? 1 : row == kEndName ? 2 : -1;
    if (which < 0) return;
    PointType* target = which == 0   ? static_cast<PointType*>(c.getCenter())
                        : which == 1 ? static_cast<PointType*>(c.getStart())
                                     : static_cast<PointType*>(c.getEnd());
    names_[which] = point.getName();
    setPlan(target, point.getNorthing(), point.getEasting());
}

// Writes one typed value into the working copy and then solves and redraws through fillGrid(0), so
// one edit can change many other cells.
void CCurveEditor::OnEndCellEdit(int row, int col, const CString& text) {
    using namespace roadedit;
    if (col != 1 || !working_ || !IsRowEditable(row)) return;
    CurveQV& c = *working_;
    switch (row) {
    case kRotation:
        // Compared without regard to case: "Clockwise" gives kCw, and every other text gives kCcw.
        c.setRot(lower(text) == lower(CLoadStr(kClockwiseLower, L"clockwise")) ? EnumClockwise::kCw
                                                                               : EnumClockwise::kCcw);
        break;
    case kArcLength:
        c.setLength(ParseLength(text));
        break;
    case kRadius:
        c.setRadius(ParseLength(text));
        break;
    case kChord:
        c.setChord(ParseLength(text));
        break;
    case kDelta:
        c.setDelta(ParseAngle(text));
        break;
    case kDegreeArc:
        c.setDegreeOfCurveArc(ParseAngle(text));
        break;
    case kDegreeChord:
        c.setDegreeOfCurveChord(ParseAngle(text));
        break;
    case kCentreName:
    case kStartName:
    case kEndName: {
        CgPoint* point = CRoadEditorServices::Current().FindPoint(text);
        if (point) {
            takePoint(row, *point);
            break;
        }
        // An unknown name clears the stored one but leaves the coordinates alone. The refill after
        // the switch then replaces the typed text with an empty cell.
        names_[row == kCentreName ? 0 : row == kStartName ? 1 : 2].Empty();
        showMessage(GetTitle(), CString(CLoadStr(kNoPoint, L"No point ")) + text +
                                    CString(CLoadStr(kNoPointEnd, L" in the project.")));
        break;
    }
    case kCentreNorth:
    case kCentreEast:
        // A typed coordinate moves the position away from the named point, so the name must no
        // longer be shown. The start and end coordinates below follow the same rule.
        names_[0].Empty();
        if (row == kCentreNorth)
            c.getCenter()->setNorthing(ParseLength(text));
        else
            c.getCenter()->setEasting(ParseLength(text));
        break;
    case kStartNorth:
    case kStartEast:
        names_[1].Empty();
        if (row == kStartNorth)
            c.getStart()->setNorthing(ParseLength(text));
        else
            c.getStart()->setEasting(ParseLength(text));
        break;
    case kStartDirection:
        c.setDirStart(ParseAngle(text));
        break;
    case kEndNorth:
    case kEndEast:
        names_[2].Empty();
        if (row == kEndNorth)
            c.getEnd()->setNorthing(ParseLength(text));
        else
            c.getEnd()->setEasting(ParseLength(text));
        break;
    default:
        return;
    }
    fillGrid(0);
}

// Replaces the map preview with the working curve, or only removes it when draw is 0. Old markers
// and lines are cleared first in both cases, so repeated calls do not pile up.
void CCurveEditor::drawPreview(int draw) {
    if (draw && working_)
        roadedit::DrawSelected([this] { working_->CreateSegment(); });
    else
        roadedit::DrawSelected(nullptr);
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (model) {
        model->ClearMarkers(kStartMarkerKind);
        model->ClearMarkers(kEndMarkerKind);
        model->ClearConstructionLines(kConstructionLayer);
        Pnt middle;
        // Without a middle point the curve has no usable shape, so the two radius lines and the
        // end markers are left out.
        if (draw && working_ && working_->MiddlePoint(&middle)) {
            // Map points take easting as x and northing as y, the reverse of the order in which
            // the grid lists them.
            const Pnt start(working_->getStart()->getEasting(), working_->getStart()->getNorthing(), 0.0);
            const Pnt end(working_->getEnd()->getEasting(), working_->getEnd()->getNorthing(), 0.0);
            const Pnt centre(working_->getCenter()->getEasting(), working_->getCenter()->getNorthing(), 0.0);
            model->DrawConstructionLine(&centre, &start, roadedit::kSelectedColour, kConstructionType,
                                        kConstructionLayer);
            model->DrawConstructionLine(&centre, &end, roadedit::kSelectedColour, kConstructionType,
                                        kConstructionLayer);
            model->InsertPoint(start, kStartMarker, kStartMarkerKind, 0, nullptr, 0.0, 0.0, 0);
            model->InsertPoint(end, kEndMarker, kEndMarkerKind, 0, nullptr, 0.0, 0.0, 0);
        }
    }
    CAlignmentDisplayServices::Current().UpdateMap();
}

// With an owner, OK accepts the edit and closes. In the calculator the same button stores the end
// point and leaves the dialog open, so more points can be stored from the same curve.
void CCurveEditor::OnOK() {
    if (!working_) return;
    if (owner_) {
        *curve_ = *working_;
        finish(1);
        return;
    }
    CRoadEditorServices::Current().StorePoint(working_->getEnd()->getEasting(),
                                              working_->getEnd()->getNorthing(),
                                              working_->getEnd()->getElevation());
}

void CCurveEditor::OnStoreCentre() {
    // The centre can be stored only in the calculator, the one use whose footer sets a caption for
    // this button.
    if (!working_ || owner_) return;
    const Center* centre = working_->getCenter();
    CRoadEditorServices::Current().StorePoint(centre->getEasting(), centre->getNorthing(),
                                              centre->getElevation());
}

void CCurveEditor::OnCancel() {
    finish(0);
}

// Common end of OK and Cancel. OnOK() must copy the working curve into curve_ before calling this,
// because the rotation is read from curve_.
void CCurveEditor::finish(int accepted) {
    drawPreview(0);
    double rotation = 0.0;
    // Example: a start direction of 1.0 edited to 1.25 reports 0.25. Cancel reports 0.
    if (working_ && accepted) rotation = curve_->getDirStart() - startDirection_;
    working_.reset();
    CloseModeless();
    if (owner_) {
        CAlignEditor* owner = owner_;
        // The owner is shown again before it hears of the result, and it is told after Cancel as
        // well.
        owner->ShowModeless(1);
        owner->OnElementEdited(curve_, rotation);
        return;
    }
    // The calculator's curve ends with the edit, so curve_, which points to it, is cleared too.
    ownCurve_.reset();
    curve_ = nullptr;
    // Posted, not sent, so the main window handles the command only after this handler has
    // returned.
    if (CWnd* frame = AfxGetMainWnd()) frame->PostMessage(WM_COMMAND, kShowMenuCommand, 0);
}

void CCurveEditor::applyFooter() {
    if (owner_) {
        SetTitle(CLoadStr(kElementTitle, L"Curve element"));
        SetButtonLayout(kFooterOkCancel);
        SetOkButton(CLoadStr(kDefaultOk, L"OK"));
        SetCancelButton(m_standardCaptions[1]);
    } else {
        SetTitle(CLoadStr(kCalculatorTitle, L"Curve calculator"));
        SetButtonLayout(kFooterThree);
        SetOkButton(CLoadStr(kStoreEnd, L"Store end"), 0, 0);
        SetCancelButton(CLoadStr(kAlternativeCancel, L"Close"));
        SetThirdButton(CLoadStr(kStoreCentre, L"Store centre"));
    }
    // Before the window exists there are no buttons to update.
    if (GetSafeHwnd()) UpdateButtons();
}

void CCurveEditor::OnLayout(const CRect& body) {
    CRect combo;
    modes_.GetWindowRect(&combo);
    // Only the height of the window rectangle is used, so its screen coordinates do no harm. The
    // minimum keeps the combo usable if it reports a smaller height.
    const int height = std::max(int(combo.Height()), dlgscale::Y(20));
    CRect place(body.left + 1, body.top + 2, body.right - 1, body.top + 2 + height);
    modes_.MoveWindow(&place);
    // Example: with body.top 100 and a height of 24 the combo spans 102 to 126 and the grid starts
    // at 128. The grid height is held at 0 or more for a body too short to hold both.
    const int top = body.top + 2 + height + 2;
    grid_.MoveWindow(body.left + 1, top, body.Width() - 2, std::max(int(body.bottom) - top, 0));
    grid_.ExpandLastColumn();
    grid_.Refresh();
}

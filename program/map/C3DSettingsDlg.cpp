/*
 * Edits the numbers behind the two reference grids and redraws the grids in the map scene. Input
 * runs from the edit fields through readFields into grid_ and height_, and writeFields formats
 * those members back into the fields. ShowHorizontalGrid and ShowVerticalGrid turn them into
 * geometry, each in a named segment of its own. Until an origin is known, its easting holds
 * kUndefined, and ComputeDefaults can replace it from the drawing's extents. OnInitDialog keeps a
 * copy of the grid that OnCancel puts back.
 */
#include "program/map/C3DSettingsDlg.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CMapBarServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <cmath>

namespace {

constexpr UINT kTitle = 20035;
constexpr UINT kTipPick = 20036;
constexpr UINT kTextHorizontal = 20037;
constexpr UINT kTextVertical = 20038;
constexpr UINT kTextBadSpacing = 20039;
constexpr UINT kTextBadLength = 20040;
constexpr UINT kTitleDistance = 15594;
constexpr UINT kIconPick = 633;
constexpr int kEdgeColour = 146;
constexpr int kFaceColour = 145;
constexpr double kDefaultCells = 0.2;
constexpr double kSamePoint = 0.00001;
// Field order: easting, northing, elevation, the two lengths, the two spacings, the height.
constexpr size_t kFirstLength = 3;
// Positions in kFields and valueOf: 3 and 4 are the lengths, 5 and 6 the spacings. A field
// inserted before them shifts both constants.
constexpr size_t kFirstSpacing = 5;

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

NDCView* mapView() {
    return app() ? app()->GetNDCView() : nullptr;
}

CSurveyUtility& utility() {
    return CMapBarServices::Current().Utility();
}

// The exact comparison works because the marker is stored as it is and not calculated.
bool undefined(double v) {
    return v == C3DSettingsDlg::kUndefined;
}

// Leaves two segments open, the scene and the named one inside it, so closeGrid has to follow on
// every path. The flush empties the segment first, which is also how a grid is switched off.
void openGrid(NDCView& view, const char* name) {
    plg::OpenSegmentByKey(view.GetSceneKey());
    plg::OpenSegment(name);
    plg::FlushContents(".", "geometry");
}

void closeGrid() {
    plg::CloseSegment();
    plg::CloseSegment();
}

void styleGrid(int faces, int edges) {
    plg::SetVisibility("edges=on,markers=off");
    plg::SetVisibility(faces ? "faces=on" : "faces=off");
    plg::SetVisibility(edges ? "edges=on" : "edges=off");
    plg::SetSelectability("everything=off");
    plg::SetColorByIndex("edges", kEdgeColour);
    plg::SetColorByIndex("faces", kFaceColour);
}

void flushGrid(NDCView& view, const char* name) {
    openGrid(view, name);
    closeGrid();
}

} // namespace

// Same order as the pointers in valueOf; the index is the only link between a control and its
// value.
const std::array<UINT, 8> C3DSettingsDlg::kFields{kEasting, kNorthing, kElevation, kLengthX,
                                                  kLengthY, kSpacingX, kSpacingY,  kHeight};

C3DSettingsDlg::C3DSettingsDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    grid_.origin.InitPnt();
    grid_.origin.SetCoords(kUndefined, kUndefined, kUndefined);
    mapMessages();
}

C3DSettingsDlg::~C3DSettingsDlg() = default;

void C3DSettingsDlg::mapMessages() {
    for (UINT id : kFields)
        MapControl(EN_KILLFOCUS, id, [this] {
            readFields();
            if (horizontalShown_) ShowHorizontalGrid(1);
        });
    for (UINT id : {kHorizontalFaces, kVerticalFaces, kVerticalEdges})
        MapControl(BN_CLICKED, id, [this, id] { applyCheck(id); });
    MapControl(BN_CLICKED, kExtents, [this] {
        ComputeDefaults();
        writeFields();
    });
    MapControl(BN_CLICKED, kPickOrigin, [this] { pickOrigin(); });
}

// The index is not checked and has to be below 8. The pointer goes straight into the members, so a
// write through it changes the grid at once.
double* C3DSettingsDlg::valueOf(size_t field) {
    double* values[] = {&grid_.origin.east, &grid_.origin.north, &grid_.origin.elev, &grid_.lengthX,
                        &grid_.lengthY,     &grid_.spacingX,     &grid_.spacingY,    &height_};
    return values[field];
}

BOOL C3DSettingsDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"Map_Grid_Settings.htm");
    SetButtonLayout(2);
    CXGDialog::OnInitDialog();
    pickButton_.Initialize(this, kPickOrigin, kIconPick, CLoadStr(kTipPick), 0, 16, 1);
    SetDlgItemText(kHorizontalCaption, CLoadStr(kTextHorizontal));
    SetDlgItemText(kVerticalCaption, CLoadStr(kTextVertical));
    // Copied before the defaults are computed, so cancelling a first visit brings back the
    // undefined origin and not the computed one.
    saved_ = grid_;
    if (undefined(grid_.origin.east)) ComputeDefaults();
    for (size_t i = 0; i < kFields.size(); ++i) {
        fields_[i].SubclassDlgItem(int(kFields[i]), this);
        fields_[i].Init(CEditEx::kKeypad, this);
    }
    CheckDlgButton(kHorizontalFaces, horizontalFaces_);
    CheckDlgButton(kVerticalFaces, verticalFaces_);
    CheckDlgButton(kVerticalEdges, verticalEdges_);
    writeFields();
    return TRUE;
}

void C3DSettingsDlg::writeFields() {
    CSurveyUtility& u = utility();
    for (size_t i = 0; i < kFields.size(); ++i)
        if (fields_[i].GetSafeHwnd()) fields_[i].SetWindowText(u.FormatUnitLen(*valueOf(i), 0, 0, 0, -1));
}

void C3DSettingsDlg::readFields() {
    CSurveyUtility& u = utility();
    for (size_t i = 0; i < kFields.size(); ++i) {
        // A field has no window until OnInitDialog has attached it; its value then stays as it is.
        if (!fields_[i].GetSafeHwnd()) continue;
        CString text, error;
        fields_[i].GetWindowTextW(text);
        double value = 0.0;
        // Text that cannot be parsed is handled by field: a spacing gets its last good value back
        // without a message, while a coordinate, a length or the height becomes 0.
        const bool parsed = u.TryParseUnitLen(text, 0, 0, 1, &error, 0, 0, &value);
        const bool spacing = i >= kFirstSpacing && i < kFirstSpacing + 2;
        const bool length = i >= kFirstLength && i < kFirstLength + 2;
        // A grid cell of no size, or a negative extent, would reach the cell count division.
        // The last good value goes back into the field before the box takes the focus, so the
        // focus change does not read the refused text again.
        if (spacing && (!parsed || value <= 0.0)) {
            fields_[i].SetWindowText(u.FormatUnitLen(*valueOf(i), 0, 0, 0, -1));
            if (parsed) CPrompt(CLoadStr(kTitleDistance)).ShowMessage(CLoadStr(kTextBadSpacing));
            continue;
        }
        if (length && parsed && value < 0.0) {
            fields_[i].SetWindowText(u.FormatUnitLen(*valueOf(i), 0, 0, 0, -1));
            CPrompt(CLoadStr(kTitleDistance)).ShowMessage(CLoadStr(kTextBadLength));
            continue;
        }
        *valueOf(i) = parsed ? value : 0.0;
    }
}

// The switch is stored before the view is looked up, so without a map it still counts at the next
// drawing. With a map only the segment's visibility changes; the geometry is not rebuilt.
void C3DSettingsDlg::applyCheck(UINT id) {
    const int on = IsDlgButtonChecked(int(id)) ? 1 : 0;
    NDCView* view = mapView();
    if (id == kHorizontalFaces) horizontalFaces_ = on;
    if (id == kVerticalFaces) verticalFaces_ = on;
    if (id == kVerticalEdges) verticalEdges_ = on;
    if (!view) return;
    plg::OpenSegmentByKey(view->GetSceneKey());
    plg::OpenSegment(id == kHorizontalFaces ? kHorizontalSegment : kVerticalSegment);
    if (id == kVerticalEdges)
        plg::SetVisibility(on ? "edges=on" : "edges=off");
    else
        plg::SetVisibility(on ? "faces=on" : "faces=off");
    closeGrid();
    view->UpdateDisplay(0);
}

// Takes over the typed values first, since the dialog closes here and a later opening fills the
// fields from grid_. The result 3 differs from IDOK (1) and IDCANCEL (2), so the caller can tell
// the three ends apart.
void C3DSettingsDlg::pickOrigin() {
    readFields();
    EndDialog(kResultPickOrigin);
}

void C3DSettingsDlg::OnOK() {
    readFields();
    ShowHorizontalGrid(horizontalShown_);
    CXGDialog::OnOK();
}

// The grid was redrawn while fields were being edited, so restoring the values is not enough; the
// map has to be drawn again from them.
void C3DSettingsDlg::OnCancel() {
    grid_ = saved_;
    ShowHorizontalGrid(horizontalShown_);
    CXGDialog::OnCancel();
}

void C3DSettingsDlg::ComputeDefaults() {
    NDCView* view = mapView();
    NDCModel* model = view ? view->GetNDCModel() : nullptr;
    if (!view || !model) return;
    // The old grid lies in the same scene and would otherwise count towards the extents measured
    // below.
    flushGrid(*view, kHorizontalSegment);
    plg::Point min, max;
    if (!plg::ComputeBoundingCuboid(view->GetSceneKey(), min, max)) return;
    // The scene holds local coordinates, so the model's origin is added to get project values: a
    // smallest x of 10 with an origin easting of 5000 gives 5010.
    grid_.origin.SetCoords(min.x + model->OriginEasting(), min.y + model->OriginNorthing(),
                           min.z + model->OriginElevation());
    grid_.lengthX = double(max.x) - min.x;
    grid_.lengthY = double(max.y) - min.y;
    // A drawing 100 wide gets cells of 0.2 * 100 = 20. One without any width gets a spacing of 0,
    // which ShowHorizontalGrid does not draw.
    grid_.spacingX = kDefaultCells * grid_.lengthX;
    grid_.spacingY = kDefaultCells * grid_.lengthY;
}

// Records the wanted state even when there is no map, then rebuilds the segment from nothing.
// Calling it with the current state is therefore the way to redraw after a change of values.
void C3DSettingsDlg::ShowHorizontalGrid(int on) {
    horizontalShown_ = on;
    NDCView* view = mapView();
    NDCModel* model = view ? view->GetNDCModel() : nullptr;
    if (!view || !model) return;
    if (on && undefined(grid_.origin.east)) ComputeDefaults();
    openGrid(*view, kHorizontalSegment);
    // Protects the divisions below: spacings must be above zero, and lengths still holding the
    // negative kUndefined fail as well.
    const bool drawable = grid_.spacingX > 0 && grid_.spacingY > 0 && grid_.lengthX >= 0 &&
                          grid_.lengthY >= 0 && !undefined(grid_.origin.east);
    if (on && drawable) {
        // The conversion to local coordinates runs on the double values and only its result is
        // narrowed to float, which holds about seven digits.
        const plg::Point origin{float(model->LocalEasting(grid_.origin.east)),
                                float(model->LocalNorthing(grid_.origin.north)),
                                float(model->LocalElevation(grid_.origin.elev))};
        // The two reference points lie one cell away from the origin, one along each axis, and so
        // set the cell size. The counts below set the extent.
        const plg::Point ref1{origin.x + float(grid_.spacingX), origin.y, origin.z};
        const plg::Point ref2{origin.x, origin.y + float(grid_.spacingY), origin.z};
        // Rounded up so that the cells cover the whole length: 95 with a spacing of 20 is 4.75 and
        // gives 5 cells, reaching 100.
        plg::InsertGrid("quadrilateral", origin, ref1, ref2, int(std::ceil(grid_.lengthX / grid_.spacingX)),
                        int(std::ceil(grid_.lengthY / grid_.spacingY)));
        styleGrid(horizontalFaces_, 1);
    }
    closeGrid();
    view->UpdateDisplay(0);
}

void C3DSettingsDlg::ShowVerticalGrid(int on) {
    verticalShown_ = on;
    NDCView* view = mapView();
    NDCModel* model = view ? view->GetNDCModel() : nullptr;
    if (!view || !model) return;
    Pnt station, backsight;
    // Without both setup points the segment is still opened, and so emptied, which removes a grid
    // drawn for an earlier setup.
    const bool points = CMapBarServices::Current().GetSetupPoints(station, backsight) == 1;
    openGrid(*view, kVerticalSegment);
    if (on && points) {
        model->ToLocalPnt(station);
        model->ToLocalPnt(backsight);
        if (station.CompareCoords(backsight, kSamePoint) == 0)
            view->SetVerticalGrid(station, backsight, height_);
        styleGrid(verticalFaces_, verticalEdges_);
    }
    closeGrid();
    view->UpdateDisplay(0);
}

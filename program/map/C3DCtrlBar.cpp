/*
 * Runs the control bar of the 3D map view: orbiting, the two grids, the camera target, the view
 * from the station and the settings dialog. Button commands go to the settings dialog object, the
 * map services or the view's model. Picking a point is asynchronous: the bar notes itself in a
 * file-wide pointer, starts the frame's selection tool and goes on in a static callback. Start
 * must run before the bar can be laid out, as it creates the buttons and marks the bar
 * initialized.
 */
#include "program/map/C3DCtrlBar.h"

#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/CMapBarServices.h"
#include "program/map/CViewControlDlg.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr int kIconSize = 32;
// The only callback code taken as a picked point; with any other code the frame's tool state is
// cleared and the point is ignored.
constexpr int kPicked = 2382;
constexpr int kMaxWidth = 400;

// The bar whose point selection is running; its callbacks are plain functions.
C3DCtrlBar* waiting = nullptr;

// One button's set-up data. A caption of 0 leaves the button without text and without the large
// font.
struct ButtonSpec {
    UINT id;
    UINT icon;
    UINT tooltip;
    UINT caption;
    int toggle;
};
// The order matters: setUpButtons fills buttons_ by the same index, and the handlers read
// buttons_[0], [1] and [2] as orbit, horizontal grid and vertical grid. Moving a row means
// changing those indices too.
constexpr ButtonSpec kButtons[] = {
    {C3DCtrlBar::kOrbit, 691, 20000, 0, 1},          {C3DCtrlBar::kHorizontalGrid, 0, 20001, 20002, 1},
    {C3DCtrlBar::kVerticalGrid, 0, 20003, 20004, 1}, {C3DCtrlBar::kSettings, 589, 20006, 0, 0},
    {C3DCtrlBar::kTarget, 633, 20005, 0, 0},         {C3DCtrlBar::kStationView, 0, 20007, 20008, 0},
    {C3DCtrlBar::kClose, 595, 20011, 0, 0},          {C3DCtrlBar::kHidden, 0, 20009, 20010, 0},
};

CQVBaseApp* app() {
    return CQVBaseApp::Current();
}

NDCView* mapView() {
    return app() ? app()->GetNDCView() : nullptr;
}

void endPointSelection() {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 1, nullptr, 0);
}

void startPointSelection(UINT prompt, CQVBaseMainFrame::SelectPointCallback callback) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(1, CString(CLoadStr(prompt)).GetString(), L"", callback, 1, nullptr,
                                       0);
}

} // namespace

C3DCtrlBar::C3DCtrlBar() {
    mapMessages();
}

// Clears the pointer only if it is this bar's, so a late callback finds null instead of a
// destroyed bar and another bar's selection is left alone.
C3DCtrlBar::~C3DCtrlBar() {
    if (waiting == this) waiting = nullptr;
}

void C3DCtrlBar::mapMessages() {
    MapCommand(kOrbit, [this] { orbit(); });
    MapCommand(kHorizontalGrid, [this] { settings_.ShowHorizontalGrid(buttons_[1].GetCheck()); });
    MapCommand(kVerticalGrid, [this] { settings_.ShowVerticalGrid(buttons_[2].GetCheck()); });
    MapCommand(kSettings, [this] { RunSettings(); });
    MapCommand(kTarget, [this] { chooseTarget(); });
    MapCommand(kStationView, [this] { stationView(); });
    MapCommand(kClose, [this] { close(); });
    // The check mark follows the services' orbit state, so it also drops when orbiting ends by
    // some way other than this button.
    MapUpdateCommandUI(kOrbit, [](CCmdUI* ui) {
        ui->Enable(TRUE);
        ui->SetCheck(CMapBarServices::Current().IsOrbiting());
    });
    MapUpdateCommandUI(kVerticalGrid, [this](CCmdUI* ui) { ui->Enable(setupDiffers() ? TRUE : FALSE); });
    MapUpdateCommandUI(kStationView, [this](CCmdUI* ui) {
        ui->Enable(setupDiffers() && CMapBarServices::Current().IsOriented() ? TRUE : FALSE);
    });
    for (UINT id : {kSettings, kTarget, kHorizontalGrid, kClose})
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

// True when the setup has both points and their ids differ. Only the ids are compared, so two
// points with one id count as the same whatever their coordinates.
bool C3DCtrlBar::setupDiffers() {
    Pnt station, backsight;
    if (!CMapBarServices::Current().GetSetupPoints(station, backsight)) return false;
    return station.idTxt != backsight.idTxt;
}

void C3DCtrlBar::setUpButtons() {
    CQVBaseApp* a = app();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        CBtn& b = buttons_[i];
        b.Initialize(this, spec.id, spec.icon, CLoadStr(spec.tooltip), spec.toggle, kIconSize, 1);
        if (spec.caption) {
            b.SetWindowText(CLoadStr(spec.caption));
            b.EnableLargeFont(TRUE);
        }
        if (a && a->IsHD() && spec.caption && spec.id != kHidden) b.SetOwnFont(&m_font);
    }
    ShowControl(kHidden, false);
    SetEscapeCmd(kClose);
    setUp_ = true;
}

// Can be called again: the buttons are created once, while the layout is requested each time. The
// flags are set before RecalcLayout because CalcFixedLayout and CanLayout read them.
void C3DCtrlBar::Start() {
    if (!setUp_) setUpButtons();
    started_ = 1;
    SetInitialized(1);
    SetLayoutNeeded(1);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RecalcLayout();
    Invalidate();
}

CSize C3DCtrlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    CMainFrame* frame = CMainFrame::Instance();
    // The frame's width is taken once and then kept. While the frame has no window the width stays
    // 0, and the next call tries again.
    if (width_ == 0 && frame && frame->GetSafeHwnd()) {
        CRect r;
        frame->GetClientRect(&r);
        width_ = r.Width();
    }
    // Until Start has run the bar asks for about half its height: a default of 80 gives 80 / 2 + 3
    // = 43.
    const int height = started_ ? m_sizeDefault.cy : m_sizeDefault.cy / 2 + 3;
    return horizontal ? CSize(32767, height) : CSize(width_, 32767);
}

bool C3DCtrlBar::CanLayout() const {
    return GetInitialized() == 1 && setUp_ && CViewControlDlg::OfFrame();
}

// Places two rows on a grid of four columns. With a width of 400 a column is 99 wide and the top
// row starts at 1, 101, 201 and 301. The last button takes what is left, 400 - 1 - 301 = 98, so
// rounding never pushes it past the edge. Below, the station button spans two columns and the gap
// between them, 199, which puts the close button at 301 under the settings button.
void C3DCtrlBar::Layout(const CRect& client) {
    const int width = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int rowHeight = client.Height() / 2 - 1;
    const int column = width / 4 - 1;
    const UINT top[] = {kOrbit, kHorizontalGrid, kVerticalGrid, kSettings};
    for (int i = 0; i < 4; ++i) {
        const int x = 1 + i * (column + 1);
        MoveControl(top[i], x, 1, i == 3 ? width - 1 - x : column, rowHeight);
    }
    const int bottomY = client.bottom - 1 - rowHeight;
    MoveControl(kTarget, 1, bottomY, column, rowHeight);
    const int stationX = 1 + column + 1;
    MoveControl(kStationView, stationX, bottomY, 2 * column + 1, rowHeight);
    const int closeX = stationX + 2 * column + 2;
    MoveControl(kClose, closeX, bottomY, width - 1 - closeX, rowHeight);
}

void C3DCtrlBar::orbit() {
    const int on = buttons_[0].GetCheck() ? 1 : 0;
    if (CViewControlDlg* bar = CViewControlDlg::OfFrame()) {
        bar->SetOrbitFlag(on);
        // Switching off resets the camera mode only if it is still orbit, so a mode chosen
        // elsewhere in the meantime survives.
        if (on)
            bar->SetCameraMode(CViewControlDlg::kCameraOrbit);
        else if (bar->GetCameraMode() == CViewControlDlg::kCameraOrbit)
            bar->SetCameraMode(CViewControlDlg::kCameraNone);
    }
    CMapBarServices::Current().SetCameraTool(on ? CMapBarServices::kToolOrbit
                                                : CMapBarServices::kToolDefault);
}

// Ends orbiting before the bar goes away, so the map is not left with the orbit tool, and removes
// the target marker. The camera mode and tool are touched only if the services report orbiting.
void C3DCtrlBar::close() {
    CMapBarServices& services = CMapBarServices::Current();
    CViewControlDlg* bar = CViewControlDlg::OfFrame();
    if (bar) bar->SetOrbitFlag(0);
    if (services.IsOrbiting()) {
        if (bar) bar->SetCameraMode(CViewControlDlg::kCameraNone);
        services.SetCameraTool(CMapBarServices::kToolDefault);
    }
    if (NDCView* view = mapView()) view->GetNDCModel()->ClearMarkers(kTargetMarkers);
    if (CMainFrame* frame = CMainFrame::Instance()) frame->Activate3DControlBar(0);
}

void C3DCtrlBar::chooseTarget() {
    waiting = this;
    startPointSelection(kPromptTarget, &targetCallback);
}

void C3DCtrlBar::targetCallback(int code, CgPoint* point) {
    if (waiting) waiting->onTarget(code, point);
}

void C3DCtrlBar::originCallback(int code, CgPoint* point) {
    if (waiting) waiting->onOrigin(code, point);
}

// Takes the outcome of a target selection. The selection tool is ended on every path, also after a
// cancel; the old marker and target name are replaced only once a point, the picked code and a
// view are all there.
void C3DCtrlBar::onTarget(int code, CgPoint* point) {
    CMainFrame* frame = CMainFrame::Instance();
    if (code != kPicked && frame) frame->ClearToolState();
    endPointSelection();
    NDCView* view = mapView();
    if (!point || code != kPicked || !view) return;
    NDCModel* model = view->GetNDCModel();
    model->ClearMarkers(kTargetMarkers);
    targetName_ = point->getName();
    // ToLocal also fixes the model's origin when this is its first point, as the marker would.
    double e = point->getEasting(), n = point->getNorthing(), z = point->getElevation();
    model->ToLocal(e, n, z);
    // Narrowing to float comes after ToLocal because near 500000 a float moves in steps of about
    // 0.03, too coarse for full map coordinates.
    const plg::Point target{float(e), float(n), float(z)};
    plg::OpenSegmentByKey(view->GetSceneKey());
    plg::SetCameraTarget(target);
    plg::CloseSegment();
    model->InsertPointType(point, kTargetSymbol, kTargetMarkers, 0, nullptr, 0, 0, 0);
    view->UpdateDisplay(0);
}

// Returns to the settings dialog whether or not a point was picked; without one the origin stays
// as it was. The selection is ended first, so the dialog does not open with the tool still active.
void C3DCtrlBar::onOrigin(int code, CgPoint* point) {
    CMainFrame* frame = CMainFrame::Instance();
    if (code != kPicked && frame) frame->ClearToolState();
    if (point && code == kPicked) {
        Pnt origin;
        point->getPnt(origin);
        settings_.SetOrigin(origin);
    }
    endPointSelection();
    RunSettings();
}

// The dialog cannot pick a point on the map while it is modal, so it closes with its own result
// code, the selection runs, and onOrigin opens it again. That loop goes on until the dialog ends
// with another result.
void C3DCtrlBar::RunSettings() {
    const INT_PTR result = settings_.DoModal();
    if (result == IDOK) {
        // After OK both grids are shown or hidden again from the buttons' state, so the accepted
        // settings reach grids already on display.
        settings_.ShowHorizontalGrid(buttons_[1].GetCheck());
        settings_.ShowVerticalGrid(buttons_[2].GetCheck());
    } else if (result == C3DSettingsDlg::kResultPickOrigin) {
        waiting = this;
        startPointSelection(kPromptOrigin, &originCallback);
    }
}

void C3DCtrlBar::stationView() {
    CMapBarServices& services = CMapBarServices::Current();
    NDCView* view = mapView();
    Pnt station, backsight, occupied;
    // All three points are needed; if one cannot be had the view stays as it is.
    if (!view || !services.GetSetupPoints(station, backsight) || !services.GetStationPnt(occupied)) return;
    view->SetPerspectiveFromPoints(&station, &backsight, &occupied, settings_.GetVerticalHeight());
    // The vertical grid is applied again after the perspective changes and before the update, so
    // both appear in the same redraw.
    settings_.ShowVerticalGrid(buttons_[2].GetCheck());
    view->UpdateDisplay(0);
}

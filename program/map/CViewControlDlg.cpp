/*
 * Turns presses on the map's button row and key strokes into camera, colour, view and help
 * actions. The constructor binds the commands and their update handlers; OnInitDialog then runs
 * Setup, which attaches the buttons from the kButtons table and marks the bar initialised. The
 * bar's own camera mode, orbit flag, colour mode and page are the shared state: commands change
 * them, and the update handlers turn them into check marks. Work on the map itself goes to
 * CMapBarServices, the NDCView or the main frame.
 */
#include "program/map/CViewControlDlg.h"

#include "platform/framework/CMenu.h"
#include "platform/framework/VirtualKeys.h"
#include "program/drawing/NDCView.h"
#include "program/map/CMapBarServices.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CMenuOD.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

constexpr UINT kIconPage0 = 2653;
constexpr UINT kIconPage1 = 516;
constexpr UINT kIconObservationShown = 3116;
constexpr UINT kIconObservationDisabled = 3217;
constexpr UINT kIconHelpDisabled = 3220;
constexpr int kIconSize = 32;
constexpr int kMaxButtonWidth = 60;
constexpr int kSettingsPage = 3;
constexpr int kMode3D = 14;
constexpr int kHelpTopicBar = 0;
constexpr int kHelpTopicTotalStation = 1;
constexpr int kHelpTopicGnss = 2;

NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

// Without an application object the type is 0, for which measuringHelpTopic gives -1 and
// updateObservation leaves the button enabled.
int instrumentType() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? int(app->GetInstType()) : 0;
}

// The measuring bar's help topic for the instrument type, -1 for none.
int measuringHelpTopic(int type) {
    // Type 256 gives topic 1 and type 16 gives topic 2, while 0, 1 and 64 fall through to -1, so a
    // caller must test for a negative topic before using it.
    if (type == 2 || type == 3 || type == 256) return kHelpTopicTotalStation;
    if (type == 4 || type == 16 || type == 32) return kHelpTopicGnss;
    return -1;
}

} // namespace

// The row order is also the order of buttons_: button() and Setup pair the two arrays by index, so
// they must keep the same size. The columns are id, icon, tooltip, page, toggle and position. A
// position may be shared only across pages: kObservation and kPreviousView both use 2 but are not
// shown together.
const std::array<CViewControlDlg::ButtonSpec, 12> CViewControlDlg::kButtons{{
    {kPage, kIconPage0, 26269, -1, 0, 0},
    {kMenu, 35653, 24404, -1, 0, 1},
    {kObservation, 424, 26283, 0, 0, 2},
    {kStandardView, 690, 26252, 0, 0, 3},
    {kZoom, 683, 26253, 0, 1, 4},
    {kZoomBox, 689, 26254, 0, 1, 5},
    {kPan, 402, 26255, 0, 1, 6},
    {kPreviousView, 2799, 26270, 1, 0, 2},
    {kGrey, 692, 26256, 1, 1, 3},
    {k3D, 716, 26258, 1, 1, 4},
    {kSettings, 3033, 26271, 1, 0, 5},
    {kHelp, 592, 26272, 1, 0, 6},
}};

CViewControlDlg::CViewControlDlg() {
    mapMessages();
}

CViewControlDlg::~CViewControlDlg() = default;

// Also null when the frame's bar is of another class, because the dynamic_cast then fails.
CViewControlDlg* CViewControlDlg::OfFrame() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<CViewControlDlg*>(frame->GetBar(MainFrameBar::ViewControl)) : nullptr;
}

void CViewControlDlg::mapMessages() {
    MapCommand(kPage, [this] { pageSwitch(); });
    MapCommand(kMenu, [] { CMapBarServices::Current().OpenProgramMenu(); });
    MapCommand(kObservation, [] {
        CMapBarServices& services = CMapBarServices::Current();
        services.ShowObservationBar(services.IsObservationBarShown() ? 0 : 1);
    });
    MapCommand(kStandardView, [this] { standardView(); });
    MapCommand(kZoom, [this] { cameraTool(kCameraZoom); });
    MapCommand(kZoomBox, [this] { cameraTool(kCameraZoomBox); });
    MapCommand(kPan, [this] { cameraTool(kCameraPan); });
    MapCommand(kPreviousView, [] { CMapBarServices::Current().RestoreZoomHistory(); });
    MapCommand(kGrey, [this] { greyDisplay(); });
    MapCommand(k3D, [this] { toggle3D(); });
    MapCommand(kSettings, [] { CMapBarServices::Current().ShowSettings(kSettingsPage); });
    MapCommand(kHelp, [this] { helpMenu(); });

    for (UINT id : {kStandardView, kPreviousView, kPage, kSettings, kMenu})
        MapUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(TRUE); });
    const std::pair<UINT, int> tools[] = {
        {kZoom, kCameraZoom}, {kZoomBox, kCameraZoomBox}, {kPan, kCameraPan}};
    // Writing mode = mode copies the value into the handler, which runs long after the local tools
    // array is gone.
    for (auto [id, mode] : tools)
        MapUpdateCommandUI(id, [this, mode = mode](CCmdUI* ui) {
            if (GetInitialized() != 1) return;
            ui->Enable(TRUE);
            ui->SetCheck(cameraMode_ == mode ? 1 : 0);
        });
    MapUpdateCommandUI(kGrey, [this](CCmdUI* ui) {
        if (GetInitialized() != 1) return;
        ui->Enable(TRUE);
        ui->SetCheck(colourMode_ == kColourGrey ? 1 : 0);
    });
    MapUpdateCommandUI(k3D, [this](CCmdUI* ui) {
        if (GetInitialized() != 1) return;
        ui->Enable(TRUE);
        ui->SetCheck(orbit_ == 1 ? 1 : 0);
    });
    MapUpdateCommandUI(kObservation, [this](CCmdUI* ui) { updateObservation(ui); });
    MapUpdateCommandUI(kHelp, [](CCmdUI* ui) {
        CMapBarServices& services = CMapBarServices::Current();
        const int type = measuringHelpTopic(instrumentType());
        CMainFrame* frame = CMainFrame::Instance();
        // The UI mode doubles as a help topic number. The measuring topic is tested first so that
        // -1 is not passed on as a topic.
        const bool any = services.HasHelp(kHelpTopicBar) || (type >= 0 && services.HasHelp(type)) ||
                         (frame && services.HasHelp(frame->GetUIMode()));
        ui->Enable(any ? TRUE : FALSE);
    });
}

// An id outside the table yields the first button, kPage, so the returned reference is always
// bound to a real element.
CBtn& CViewControlDlg::button(UINT id) {
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i].id == id) return buttons_[i];
    return buttons_[0];
}

void CViewControlDlg::Setup() {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonSpec& spec = kButtons[i];
        CBtn& b = buttons_[i];
        b.Initialize(this, spec.id, spec.icon, CLoadStr(spec.tooltip), spec.toggle, kIconSize, 1);
        b.SetAlign(CCeButtonST::ST_ALIGN_VERT);
    }
    button(kObservation).SetDisabledIcon(kIconObservationDisabled);
    button(kHelp).SetDisabledIcon(kIconHelpDisabled);
    // Keeping the icon the button starts with lets updateObservation set a new one only when it
    // differs.
    observationIcon_ = button(kObservation).GetIconId();
    refreshVisibility();
    // Set last, so that the handlers that test it and PreTranslateMessage act only once the
    // buttons are attached.
    SetInitialized(1);
}

BOOL CViewControlDlg::OnInitDialog() {
    CMapBarBase::OnInitDialog();
    Setup();
    return TRUE;
}

// Asking for the mode already held returns before the view is touched. A new mode is remembered
// even when there is no view to apply it to.
void CViewControlDlg::SetColorMode(int mode) {
    if (mode == colourMode_) return;
    colourMode_ = mode;
    if (NDCView* view = mapView()) view->SetColorLock(mode, 1);
}

// Rows with page -1 stay visible on both pages. Call this after changing page_, as nothing else
// here switches the buttons and the page icon together.
void CViewControlDlg::refreshVisibility() {
    for (const ButtonSpec& spec : kButtons)
        ShowControl(spec.id, spec.page < 0 || spec.page == page_);
    CBtn& pageButton = button(kPage);
    if (pageButton.GetSafeHwnd()) pageButton.SetIcon(page_ == 0 ? kIconPage0 : kIconPage1, kIconSize);
    refreshPending_ = 0;
}

// Seven columns share the width. With a client 350 wide and the cap not reached, a button is 350 /
// 7 - 1 = 49 wide; position 1 starts at 51, position 2 at 101 and position 6 at 301. The last
// column takes what is left up to the right edge, here 350 - 1 - 301 = 48, which absorbs the
// rounding.
void CViewControlDlg::Layout(const CRect& client) {
    if (refreshPending_) refreshVisibility();
    const int width = std::min(client.Width() / 7 - 1, Scaled(kMaxButtonWidth));
    const int height = client.Height();
    for (const ButtonSpec& spec : kButtons) {
        int x = 1;
        if (spec.position >= 1) x = width + 2 + (spec.position - 1) * (width + 1);
        const int w = spec.position == 6 ? client.right - 1 - x : width;
        MoveControl(spec.id, x, 0, w, height);
    }
}

// Works as a toggle: choosing the active tool again switches it off and gives the map back to the
// orbit tool if the orbit flag is set, otherwise to the default tool. handleKey relies on this to
// leave a tool with Escape.
void CViewControlDlg::cameraTool(int mode) {
    CMapBarServices& services = CMapBarServices::Current();
    if (cameraMode_ == mode) {
        cameraMode_ = kCameraNone;
        services.SetCameraTool(orbit_ == 1 ? CMapBarServices::kToolOrbit : CMapBarServices::kToolDefault);
    } else {
        cameraMode_ = mode;
        services.SetCameraTool(mode);
    }
    refreshVisibility();
}

// The camera mode and orbit flag are cleared along with the view, so the tool and 3D buttons lose
// their check marks at the next update.
void CViewControlDlg::standardView() {
    CMapBarServices::Current().ResetView();
    cameraMode_ = kCameraNone;
    orbit_ = 0;
    refreshVisibility();
}

// Does not go through SetColorMode, since the user expects to see the change at once and that
// method does not redraw.
void CViewControlDlg::greyDisplay() {
    colourMode_ = colourMode_ == kColourGrey ? kColourNormal : kColourGrey;
    if (NDCView* view = mapView()) {
        view->SetColorLock(colourMode_, 1);
        view->UpdateDisplay(0);
    }
}

// The orbit flag is not changed here; the 3D button's check mark follows it only when other code
// calls SetOrbitFlag.
void CViewControlDlg::toggle3D() {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    frame->Activate3DControlBar(frame->GetUIMode() == kMode3D ? 0 : 1);
}

void CViewControlDlg::pageSwitch() {
    page_ = page_ == 0 ? 1 : 0;
    refreshVisibility();
}

void CViewControlDlg::updateObservation(CCmdUI* ui) {
    CMapBarServices& services = CMapBarServices::Current();
    const int type = instrumentType();
    // For these two types the read-out is closed as well as its button disabled, so a bar left
    // open from another instrument type goes away at the next update.
    if (type == 1 || type == 64) {
        if (services.IsObservationBarShown()) services.ShowObservationBar(0);
        ui->Enable(FALSE);
    } else {
        ui->Enable(TRUE);
    }
    const UINT icon = services.IsObservationBarShown() ? kIconObservationShown : 424;
    CBtn& b = button(kObservation);
    // Update handlers run again and again, so the icon is replaced and the button repainted only
    // on a real change, and not before the button has a window.
    if (icon != observationIcon_ && b.GetSafeHwnd()) {
        observationIcon_ = icon;
        b.SetIcon(icon, kIconSize);
        b.Invalidate();
    }
}

// Builds the menu from the topics that have help at this moment. The entry ids serve both as text
// resource ids and as the commands compared below.
void CViewControlDlg::helpMenu() {
    CMapBarServices& services = CMapBarServices::Current();
    CMainFrame* frame = CMainFrame::Instance();
    const int measuring = measuringHelpTopic(instrumentType());
    const int mode = frame ? frame->GetUIMode() : -1;
    CMenuOD menu;
    menu.CreatePopupMenu();
    if (services.HasHelp(kHelpTopicBar)) menu.AppendMenu(MF_STRING, kHelpBar, CLoadStr(kHelpBar));
    if (measuring >= 0 && services.IsMeasuringBarVisible() && services.HasHelp(measuring))
        menu.AppendMenu(MF_STRING, kHelpMeasuring, CLoadStr(kHelpMeasuring));
    if (mode >= 0 && services.HasHelp(mode)) menu.AppendMenu(MF_STRING, kHelpMode, CLoadStr(kHelpMode));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kHelpClose, CLoadStr(kHelpClose));
    menu.SetupOwnerDraw();
    CRect r;
    if (CWnd* b = GetDlgItem(kHelp)) b->GetWindowRect(&r);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command. Dismissing
    // the menu returns 0 and the close entry matches none of the tests, so both simply end the
    // method.
    const UINT chosen = UINT(menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RETURNCMD, r.right, r.bottom, this));
    if (chosen == kHelpBar) services.ShowHelp(kHelpTopicBar);
    if (chosen == kHelpMeasuring) services.ShowHelp(measuring);
    if (chosen == kHelpMode) services.ShowHelp(mode);
}

// Arrow keys orbit in orbit mode and pan in pan mode. In zoom mode left and right still pan, while
// up and down zoom in steps of 1 and -1. Zoom box mode has no arrow action, yet the key counts as
// handled.
bool CViewControlDlg::handleKey(UINT key) {
    NDCView* view = mapView();
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    const int step = key == VK_LEFT || key == VK_DOWN ? 1 : -1;
    if (key == VK_ESCAPE) {
        // Passing the current mode back to cameraTool switches that tool off. Orbit mode is left
        // alone by Escape.
        if (cameraMode_ == kCameraZoom || cameraMode_ == kCameraZoomBox || cameraMode_ == kCameraPan)
            cameraTool(cameraMode_);
        return true;
    }
    if (!view || (!horizontal && key != VK_UP && key != VK_DOWN)) return false;
    if (cameraMode_ == kCameraOrbit) {
        if (horizontal)
            view->OrbitStep(key == VK_LEFT ? 1 : -1, 0);
        else
            view->OrbitStep(0, step);
    } else if (cameraMode_ == kCameraPan) {
        if (horizontal)
            view->PanStep(key == VK_LEFT ? 1 : -1, 0);
        else
            view->PanStep(0, step);
    } else if (cameraMode_ == kCameraZoom) {
        if (horizontal)
            view->PanStep(key == VK_LEFT ? 1 : -1, 0);
        else
            view->ZoomStep(key == VK_UP ? 1 : -1);
    }
    return true;
}

// The result of handleKey is not needed, because the message is blanked either way. The base class
// still sees it, but as WM_NULL, so an arrow key cannot also move the focus between buttons.
BOOL CViewControlDlg::PreTranslateMessage(MSG* msg) {
    if (GetInitialized() != 1) return CMapBarBase::PreTranslateMessage(msg);
    if (cameraMode_ != kCameraNone && msg->message == WM_KEYDOWN) {
        handleKey(UINT(msg->wParam));
        // Every key press is the camera's while a camera tool is on.
        msg->message = WM_NULL;
    }
    return CMapBarBase::PreTranslateMessage(msg);
}

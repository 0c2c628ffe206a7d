/*
 * Drives the parcel bar through one activation: Activate takes the parcel, builds the info text,
 * draws the boundary and asks for a new layout. The parcel pointer is kept from one activation to
 * the next, and Store and DrawParcel both work on it, so it has to stay valid until Activate
 * replaces it. The end and close buttons, and the list button after posting its command, leave
 * through the main frame, while storing keeps the bar up.
 */
#include "program/cogo/CParcelTool.h"

#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CWinApp.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/ParcelQV.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>

namespace {

constexpr int kBoundaryColour = 5;

struct ButtonInfo {
    UINT id;
    UINT icon;
    UINT tip;
    UINT caption; // 0: no caption
};
// The position here is also the index into m_buttons, so a new entry needs that array in the
// header to grow with it.
constexpr std::array<ButtonInfo, 4> kButtons{{
    {CParcelTool::kEnd, 637, CParcelTool::kTextEnd, 0},
    {CParcelTool::kList, 394, CParcelTool::kTextList, 0},
    {CParcelTool::kClose, 595, CParcelTool::kTextClose, 0},
    {CParcelTool::kStore, 605, CParcelTool::kTextStoreTip, CParcelTool::kTextStore},
}};

// Null when there is no application object, so callers test the result before drawing.
NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

} // namespace

CParcelTool::CParcelTool() {
    MapCommand(kEnd, [this] { end(); });
    MapCommand(kClose, [this] { end(); });
    MapCommand(kStore, [this] { Store(); });
    // The command is posted, not sent: it waits in the message queue until this handler has
    // returned, so the bar has already ended when the list command runs.
    MapCommand(kList, [this] {
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCmdParcels, 0);
        end();
    });
    for (const ButtonInfo& b : kButtons)
        MapUpdateCommandUI(b.id, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

CParcelTool::~CParcelTool() = default;

void CParcelTool::setUp() {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonInfo& b = kButtons[i];
        m_buttons[i].Initialize(this, b.id, b.icon, CString(CLoadStr(b.tip)), 0, 32, 1);
        m_buttons[i].SetWindowText(b.caption ? CString(CLoadStr(b.caption)) : CString());
    }
    SetEscapeCmd(int(kClose));
    CQVBaseApp* app = CQVBaseApp::Current();
    if (!app || !app->IsHD()) return;
    CWnd* info = GetDlgItem(int(kInfo));
    CWnd* line = GetDlgItem(int(kInfoLine));
    if (!info || !line) return;
    info->SetFont(&m_font);
    line->SetFont(&m_font);
    // GetWindowRect gives screen coordinates and MoveWindow wants client ones, hence the
    // conversion before each move.
    CRect r;
    info->GetWindowRect(&r);
    ScreenToClient(&r);
    const int infoHeight = dlgscale::Y2(r.Height());
    info->MoveWindow(r.left, dlgscale::Y(2), r.Width(), infoHeight);
    line->GetWindowRect(&r);
    ScreenToClient(&r);
    // The line goes below the enlarged info text: with a scaled gap of 4 and an info height of 40,
    // its top is 4 + 40 + 4 = 48.
    line->MoveWindow(r.left, dlgscale::Y(2) + infoHeight + dlgscale::Y(2), r.Width(),
                     dlgscale::Y2(r.Height()));
}

void CParcelTool::Activate(ParcelQV* parcel) {
    m_parcel = parcel;
    // Without a window the flag stays false, so a later activation still sets the buttons up.
    if (!m_buttonsReady && GetSafeHwnd()) {
        setUp();
        m_buttonsReady = true;
    }
    m_info.Empty();
    if (m_parcel) {
        m_info = CString(CLoadStr(kTextParcel)) + m_parcel->getDesc();
        if (m_parcel->hasValue_Owner()) m_info += CString(CLoadStr(kTextOwner)) + m_parcel->getOwner();
    }
    DrawParcel();
    if (GetSafeHwnd()) SetDlgItemText(int(kInfo), m_info);
    SetLayoutNeeded(1);
    SetInitialized(1);
    if (GetSafeHwnd()) Invalidate();
}

// With no parcel or no geometry the segment is still emptied, which removes the boundary drawn
// before.
void CParcelTool::DrawParcel() {
    NDCView* view = mapView();
    CoordGeomQV* boundary = m_parcel ? m_parcel->GetGeometry() : nullptr;
    if (!view || !view->GetWorkAreaKey()) return;
    plg::OpenSegmentByKey(view->GetWorkAreaKey());
    plg::OpenSegment("stakeline");
    // Emptying the segment first keeps boundaries of earlier parcels from piling up in it.
    plg::FlushContents(".", "everything");
    plg::SetColorByIndex("geometry", kBoundaryColour);
    if (boundary) boundary->DrawElements();
    plg::CloseSegment();
    plg::CloseSegment();
    view->UpdateDisplay(0);
}

// Returns 0 without asking when there is no boundary; answer 1 stores the points only, and other
// answers pass 0 to ToFigure.
int CParcelTool::Store() {
    if (!m_parcel || !m_parcel->GetGeometry()) return 0;
    CPrompt box(CString(CLoadStr(kTextStoreTitle)), this);
    const int pointsOnly = box.AskYesNo(CLoadStr(kTextStoreQuestion), 0) == 1 ? 1 : 0;
    m_parcel->GetGeometry()->ToFigure(pointsOnly);
    return 1;
}

void CParcelTool::end() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateParcelTool(0, nullptr);
}

// One row of four buttons in the lower half, within 400 scaled pixels from the left.
void CParcelTool::Layout(const CRect& client) {
    // For a width of 400 or more at scale 1, used is 400 and w is 99: the buttons start at 1, 101,
    // 201 and 300. A height of 80 gives h = 39 and top = 40, with the info text above from 1 to
    // 39.
    const int used = std::min(int(client.Width()), Scaled(kMaxWidth));
    const int height = int(client.Height());
    if (used == 0 || height == 0) return;
    const int h = height / 2 - 1, w = used / 4 - 1, top = height - 1 - h;
    MoveControl(kEnd, 1, top, w, h);
    MoveControl(kStore, 1 + used / 4, top, w, h);
    MoveControl(kList, 1 + used / 4 + w + 1, top, w, h);
    MoveControl(kClose, used - 1 - w, top, w, h);
    MoveControl(kInfo, 2, 1, used - 4, height / 2 - 2);
}

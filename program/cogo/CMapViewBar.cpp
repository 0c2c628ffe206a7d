/*
 * Remembers the dialog given to Activate and hands it to the WorkerView tool when the button is
 * pressed.
 */
#include "program/cogo/CMapViewBar.h"

#include "program/cogo/CCogoServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

constexpr UINT kBackIcon = 595;
constexpr int kMaxWidth = 400;

} // namespace

CMapViewBar::CMapViewBar() {
    MapCommand(kBack, [this] { OnBack(); });
    MapUpdateCommandUI(kBack, [](CCmdUI* ui) { ui->Enable(TRUE); });
}

CMapViewBar::~CMapViewBar() = default;

void CMapViewBar::Activate(CWnd* dialog) {
    // The button is set up once, whereas the dialog is replaced at each activation.
    if (!GetInitialized()) {
        m_back.Initialize(this, kBack, kBackIcon, CString(CLoadStr(kTextInit)), 0, 32, 1);
        m_back.SetWindowText(CString(CLoadStr(kTextBack)));
        SetEscapeCmd(int(kBack));
        SetInitialized(1);
    }
    m_dialog = dialog;
    SetLayoutNeeded(1);
    Invalidate();
}

void CMapViewBar::OnBack() {
    CCogoServices::Current().ActivateTool(CCogoServices::Tool::WorkerView, 0, m_dialog);
    // The bar does not own the dialog; it forgets the pointer once it is handed over.
    m_dialog = nullptr;
}

void CMapViewBar::Layout(const CRect& client) {
    const int w = std::min(int(client.Width()), Scaled(kMaxWidth));
    // Leaves a one-pixel margin: a width of 300 gives a button of 298.
    MoveControl(kBack, 1, 1, w - 2, int(client.Height()) - 2);
}

#include "program/points/TemplateScale.h"

#include "program/ui/CXGDialog.h"
#include "program/ui/DialogScale.h"

namespace templatescale {

void ScaleControls(CXGDialog& dialog) {
    using dlgscale::X;
    using dlgscale::Y;
    if (X(100) == 100 && Y(100) == 100) return;
    const HWND header = dialog.GetHeader() ? dialog.GetHeader()->GetSafeHwnd() : nullptr;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        const int id = child->GetDlgCtrlID();
        if (child->GetSafeHwnd() == header || id == IDOK || id == IDCANCEL) continue;
        CRect r;
        child->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        child->MoveWindow(X(r.left), Y(r.top), X(r.Width()), Y(r.Height()));
    }
}

} // namespace templatescale

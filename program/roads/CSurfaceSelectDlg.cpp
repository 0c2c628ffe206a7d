/*
 * Lets the user pick one built surface and stores its library name as the application's current
 * surface. The surface manager fills the list, and when it is opened from here it also holds a
 * pointer to the combo box, which the destructor takes back.
 */
#include "program/roads/CSurfaceSelectDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/roads/CSurfaceMgrServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {
enum Text : UINT {
    kTitle = 28781,
    kOkCaption = 28782,
    kManagerCaption = 28783,
    kNothingChosen = 28784,
};
constexpr int kButtonLayoutThree = 4;
} // namespace

CSurfaceSelectDlg::CSurfaceSelectDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kThirdButton, [this] { OnManager(); });
}

CSurfaceSelectDlg::~CSurfaceSelectDlg() {
    CSurfaceMgrDlg::Get().ReleaseCombo(&list_);
}

BOOL CSurfaceSelectDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(kButtonLayoutThree);
    SetOkButton(CLoadStr(kOkCaption));
    SetThirdButton(CLoadStr(kManagerCaption));
    CXGDialog::OnInitDialog();
    CSurfaceMgrDlg::Get().FillSurfaceCombo(list_);
    return TRUE;
}

void CSurfaceSelectDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kList, list_);
}

void CSurfaceSelectDlg::OnOK() {
    const int at = list_.GetCurSel();
    auto* surface = at < 0 ? nullptr : reinterpret_cast<SurfaceQV*>(list_.GetItemData(at));
    // No selection and an item without a surface end alike: the message is shown and the dialog
    // stays open with the current surface unchanged.
    if (!surface) {
        CPrompt prompt(GetTitle(), this);
        prompt.ShowMessage(CLoadStr(kNothingChosen));
        return;
    }
    CSurfaceMgrServices::Current().SetCurrentSurface(CString::FromUtf8(surface->getNameChar()));
    CXGDialog::OnOK();
}

void CSurfaceSelectDlg::OnManager() {
    CSurfaceMgrDlg& manager = CSurfaceMgrDlg::Get();
    manager.SetComboToRefill(&list_);
    // A manager window that is already up is taken down first, and Refresh comes last because it
    // needs the new one.
    manager.DestroyModeless();
    manager.ShowModeless(1);
    manager.Refresh();
}

#include "program/calibration/CTransformSelectDlg.h"

#include "platform/framework/CDataExchange.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTitle = 23507;

} // namespace

CTransformSelectDlg::CTransformSelectDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kRangePoints, [this] { onRangeChecked(); });
    MapControl(EN_KILLFOCUS, kRange, [this] { UpdateData(TRUE); });
}

BOOL CTransformSelectDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(3);
    CXGDialog::OnInitDialog();
    rangeField_.SubclassDlgItem(kRange, this);
    rangeField_.Init(CEditEx::kKeypad, nullptr);
    CheckDlgButton(int(kRawFilePoints), BST_UNCHECKED);
    CheckDlgButton(int(kRangePoints), BST_UNCHECKED);
    rangeField_.SetWindowText(CString());
    rangeField_.EnableWindow(FALSE);
    SetLayoutPending();
    return TRUE;
}

void CTransformSelectDlg::OnLayout(const CRect& body) {
    // Each control keeps its place and height and reaches as far right as it starts from the left.
    for (UINT id : {kRawFilePoints, kRangePoints, kRange}) {
        CWnd* control = GetDlgItem(int(id));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        control->MoveWindow(CRect(r.left, r.top, body.right - (r.left - body.left), r.bottom));
    }
}

void CTransformSelectDlg::onRangeChecked() {
    const bool on = IsDlgButtonChecked(int(kRangePoints)) == BST_CHECKED;
    rangeField_.EnableWindow(on);
    if (!on) rangeField_.SetWindowText(CString());
}

void CTransformSelectDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, int(kRange), range_);
}

void CTransformSelectDlg::OnOK() {
    rawFilePoints_ = IsDlgButtonChecked(int(kRawFilePoints)) == BST_CHECKED ? 1 : 0;
    rangePoints_ = IsDlgButtonChecked(int(kRangePoints)) == BST_CHECKED ? 1 : 0;
    CXGDialog::OnOK();
}

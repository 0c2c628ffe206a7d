/*
 * Shows one drawing node's label and text switch through copies in the dialog's members, and
 * writes the switch back to the node in OnOK.
 */
#include "program/map/CBackGndDXFDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/map/RecTree.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {
constexpr UINT kTitle = 15004;
constexpr const wchar_t* kHelpPage = L"DXF_Layer_Manager.htm";
constexpr int kOkCancelLayout = 3;
} // namespace

CBackGndDXFDlg::CBackGndDXFDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {}

CBackGndDXFDlg::~CBackGndDXFDlg() = default;

// The node is kept by pointer and has to outlive the modal loop. It is set first because
// OnInitDialog runs inside DoModal.
INT_PTR CBackGndDXFDlg::Run(RecTree& drawing) {
    node_ = &drawing;
    return DoModal();
}

BOOL CBackGndDXFDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kOkCancelLayout);
    CXGDialog::OnInitDialog();
    if (node_) {
        m_label = node_->label;
        m_textFlag = node_->textFlag;
    }
    // Has to come after the copies from the node, or the controls would show the members' earlier
    // values.
    UpdateData(FALSE);
    return TRUE;
}

void CBackGndDXFDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kTextCheck, m_textFlag);
    DDX_Text(dx, kLabel, m_label);
}

void CBackGndDXFDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (node_) node_->textFlag = m_textFlag ? 1 : 0;
    CXGDialog::OnOK();
}

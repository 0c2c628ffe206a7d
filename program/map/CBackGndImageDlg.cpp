/*
 * Shows an image node's data as formatted text and lets its percentage be edited. Run stores the
 * node, OnInitDialog copies its values into the members, and DoDataExchange moves them to and from
 * the controls. Of all these values OnOK writes only the percentage back.
 */
#include "program/map/CBackGndImageDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/map/RecTree.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/CSurveyUtilityBase.h"

namespace {
constexpr UINT kTitle = 15005;
constexpr const wchar_t* kHelpPage = L"DXF_Layer_Manager.htm";
constexpr int kOkCancelLayout = 3;
constexpr UINT kNumericInput = 256;

// Falls back to three decimals when there is no application, no unit formatter or an empty result,
// so 1234.5 then reads 1234.500.
CString length(double value) {
    CSurveyUtilityBase* units = CQVBaseApp::Current() ? CQVBaseApp::Current()->UtilBase() : nullptr;
    CString text = units ? units->FormatUnitLen(value, 0, 0, 0, -1) : CString();
    if (text.IsEmpty()) text.Format(L"%.3f", value);
    return text;
}
} // namespace

CBackGndImageDlg::CBackGndImageDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {}

CBackGndImageDlg::~CBackGndImageDlg() = default;

INT_PTR CBackGndImageDlg::Run(RecTree& image) {
    node_ = &image;
    return DoModal();
}

BOOL CBackGndImageDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(kHelpPage);
    SetButtonLayout(kOkCancelLayout);
    CXGDialog::OnInitDialog();
    // The edit field has to be attached before the spin control can take it as its buddy. The
    // range matches the check in DoDataExchange.
    percentEdit_.SubclassDlgItem(kPercent, this);
    percentEdit_.Init(kNumericInput, this);
    spin_.SubclassDlgItem(kSpin, this);
    spin_.SetBuddy(&percentEdit_);
    spin_.SetRange(0, 100);
    if (node_) {
        m_label = node_->label;
        m_percent = node_->percent;
        m_size.Format(L"%d x %d", node_->width, node_->height);
        m_upperLeftEast = length(node_->upperLeft.east);
        m_upperLeftNorth = length(node_->upperLeft.north);
        m_lowerRightEast = length(node_->lowerRight.east);
        m_lowerRightNorth = length(node_->lowerRight.north);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CBackGndImageDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kLabel, m_label);
    DDX_Text(dx, kPercent, m_percent);
    // Belongs directly after the exchange of the same field, so that a failure returns the focus
    // to it. An entry of 150 makes UpdateData(TRUE) fail.
    DDV_MinMaxInt(dx, m_percent, 0, 100);
    DDX_Text(dx, kSize, m_size);
    DDX_Text(dx, kUpperLeftEast, m_upperLeftEast);
    DDX_Text(dx, kUpperLeftNorth, m_upperLeftNorth);
    DDX_Text(dx, kLowerRightEast, m_lowerRightEast);
    DDX_Text(dx, kLowerRightNorth, m_lowerRightNorth);
}

void CBackGndImageDlg::OnOK() {
    // A failed exchange leaves the dialog open and the node unchanged.
    if (!UpdateData(TRUE)) return;
    if (node_) node_->percent = m_percent;
    CXGDialog::OnOK();
}

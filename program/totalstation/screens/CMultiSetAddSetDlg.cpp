/*
 * Asks for a number of further sets and passes the choice to the driver and the traverse
 * controller. Each button closes the window and then runs one code of the multiple-sets run:
 * adding raises the driver's set count and starts the next set, and the footers lead to the end of
 * the sets or back to the menu. Without a registered controller the codes have no effect.
 */
#include "program/totalstation/screens/CMultiSetAddSetDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

constexpr UINT kTextTitle = 16746;
// Back to the completion menu; the number this caption would have is another screen's.
constexpr const wchar_t* kTextBackToMenu = L"Menu";
constexpr UINT kLabelSets = 3263;
constexpr int kIconCancel = 595;
constexpr int kIconMenu = 3790;
constexpr int kRowHeight = 24;

void runCode(int code) {
    if (TraverseCtrl* c = TraverseCtrl::Registered()) c->RunMultiSet(code);
}

} // namespace

CMultiSetAddSetDlg::CMultiSetAddSetDlg()
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, nullptr) {
    MapCommand(kAddAuto, [this] { onAdd(0); });
    MapCommand(kAddManual, [this] { onAdd(1); });
    // onAdd reads m_setsText without an exchange of its own, so the typed text has to be taken
    // over when the field loses the focus.
    MapControl(EN_KILLFOCUS, kSets, [this] {
        UpdateData(TRUE);
        UpdateData(FALSE);
    });
}

void CMultiSetAddSetDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kSets, m_setsText);
}

BOOL CMultiSetAddSetDlg::OnInitDialog() {
    SetTitle(CString(CLoadStr(kTextTitle)));
    SetButtonLayout(3);
    SetOkButton(m_standardCaptions[1], kIconCancel);
    SetCancelButton(CString(kTextBackToMenu), kIconMenu);
    CXGDialog::OnInitDialog();
    m_setsField.SubclassDlgItem(kSets, this);
    m_setsField.Init(CEditEx::kKeypad, this);
    UpdateData(FALSE);
    // Placed before the first paint, so that nothing is drawn where the template had it.
    CRect body;
    GetClientRect(&body);
    LayoutControls(body);
    OnLayout(body);
    m_setsField.SetFocus();
    return FALSE;
}

void CMultiSetAddSetDlg::OnLayout(const CRect& body) {
    const int gap = dlgscale::Y(6);
    const int row = dlgscale::Y(kRowHeight);
    // Four pixels stay free on each side. At a body width of 208, w is 200: the label runs from 4
    // to 102 and the field from 104 to 204.
    const int w = body.Width() - 8;
    int y = body.top + gap;
    if (CWnd* label = GetDlgItem(kLabelSets)) label->MoveWindow(body.left + 4, y, w / 2 - 2, row);
    m_setsField.MoveWindow(body.left + 4 + w / 2, y, w - w / 2, row);
    y += row + gap;
    for (UINT id : {kAddAuto, kAddManual}) {
        if (CWnd* button = GetDlgItem(id)) button->MoveWindow(body.left + 4, y, w, row + 4);
        y += row + 4 + gap;
    }
}

int CMultiSetAddSetDlg::GetSetsToAdd() const {
    // A negative count would end the run at once with sets it never observed.
    const int sets = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(m_setsText));
    return sets < 0 ? 0 : sets;
}

void CMultiSetAddSetDlg::onAdd(int manual) {
    CloseModeless();
    // Raised before the code runs, so that the next set starts with the new count in place.
    if (T2* t2 = CT2Services::Current().GetDriver()) t2->AddMultiSetCount(GetSetsToAdd());
    runCode(manual ? TraverseCtrl::kSetsNextManual : TraverseCtrl::kSetsNextAutomatic);
}

void CMultiSetAddSetDlg::OnOK() {
    // Closed first, so that this window is gone when the question about ending the sets comes up.
    CloseModeless();
    runCode(TraverseCtrl::kSetsQuit);
}

void CMultiSetAddSetDlg::OnCancel() {
    CloseModeless();
    runCode(TraverseCtrl::kSetsCompletionMenu);
}

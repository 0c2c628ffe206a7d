/*
 * Takes the options of a robotic multiple-set run from the user to the T2 driver and then starts
 * or leaves the run. OnInitDialog fills the controls from the driver; a change of method goes to
 * it at once, while the set count and the two automatic options wait in members until a footer
 * button is pressed. The virtual names run against the captions: OnCancel is the way forward,
 * reading the controls, storing everything and starting the station set-up, and OnOK is the way
 * out. The driver and the TraverseCtrl may be absent, so both are tested before use.
 */
#include "program/totalstation/screens/CMultiSetSettingDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/survey/CSurveyUtility.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/IntegerOf.h"

namespace {

enum Text : UINT {
    kTextTitle = 16759,
    kTextMenu = 16462,
    kTextTolerances = 16782,
    kTextAutomatic = 16529,
    kTextSets = 16760,
    kTextMethod = 16763,
    kTextAutoRun = 16761,
    kTextAutoRead = 16762,
    kTextEditTolerances = 16764,
};

constexpr UINT kLabelTolerances = 3788;
constexpr UINT kLabelAutomatic = 3789;
constexpr UINT kLabelSets = 3792;
constexpr UINT kLabelMethod = 3793;
constexpr const wchar_t* kHelpPage = L"measurement_mode_muti_set.htm";
constexpr int kIconCancel = 595;
constexpr int kIconOk = 594;
constexpr int kIconMenu = 3790;
constexpr int kIconTolerances = 3000;
constexpr int kButtonLayout = 4;

// Asked for again at each use, so no driver pointer is kept while the dialog is open. May be null.
T2* driver() {
    return CT2Services::Current().GetDriver();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

} // namespace

CMultiSetSettingDlg::CMultiSetSettingDlg(CWnd* parent)
    : CXGDialog(CMainFrameServices::Current().IsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapCommand(kThirdButton, [this] { onMenu(); });
    MapCommand(kTolerances, [this] { onTolerances(); });
    MapControl(CBN_SELCHANGE, kMethod, [this] { onMethodChange(); });
    MapControl(BN_CLICKED, kAutoRun, [this] { onAutoRun(); });
}

// The method list takes no part in the exchange; selectedMethod() reads it directly.
void CMultiSetSettingDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kSets, m_setsText);
    DDX_Check(dx, kAutoRun, m_autoRun);
    DDX_Check(dx, kAutoRead, m_autoRead);
}

BOOL CMultiSetSettingDlg::OnInitDialog() {
    SetTitle(text(kTextTitle));
    // The OK slot gets the cancel icon and the Cancel slot the OK icon, matching what OnOK and
    // OnCancel do here.
    SetOkButton(m_standardCaptions[1], kIconCancel);
    SetCancelButton(m_standardCaptions[3], kIconOk);
    SetThirdButton(text(kTextMenu), kIconMenu);
    SetButtonLayout(kButtonLayout);
    SetHelpPage(kHelpPage);
    CXGDialog::OnInitDialog();
    // Captioned as well: the icon may be missing from the resources.
    m_toleranceButton.Initialize(this, kTolerances, kIconTolerances, CString(), 0, 32, 1);
    m_toleranceButton.SetWindowText(text(kTextEditTolerances));
    m_setsField.SubclassDlgItem(kSets, this);
    m_setsField.Init(CEditEx::kKeypad, this);
    m_method.SubclassDlgItem(kMethod, this);
    for (int method = 0; method < CMultiSetRoboticTargets::kMethods; ++method)
        m_method.SetItemData(m_method.AddString(CMultiSetRoboticTargets::MethodLabel(method)),
                             DWORD_PTR(method));
    T2* t2 = driver();
    // Selected by position, so this relies on the entries standing in method order, 0 first.
    // Without a driver the first method is shown.
    m_method.SetCurSel(t2 ? t2->m_multiSetMethod : 0);
    m_setsText.Format(L"%d", t2 ? t2->m_multiSetNumOfSets : 1);
    SetDlgItemText(kLabelTolerances, text(kTextTolerances));
    SetDlgItemText(kLabelAutomatic, text(kTextAutomatic));
    SetDlgItemText(kLabelSets, text(kTextSets) + L":");
    SetDlgItemText(kLabelMethod, text(kTextMethod) + L":");
    SetDlgItemText(kAutoRun, text(kTextAutoRun));
    SetDlgItemText(kAutoRead, text(kTextAutoRead));
    // Automatic reading depends on the automatic run; onAutoRun() keeps the same rule after each
    // click.
    if (m_autoRun == 0) {
        m_autoRead = 0;
        if (CWnd* read = GetDlgItem(kAutoRead)) read->EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

// Works on m_setsText, not on the control, so typed text counts only after UpdateData(TRUE). "3"
// gives 3 and "0" gives 1.
int CMultiSetSettingDlg::typedSets() const {
    // A run needs at least one set.
    const int sets = ClampedIntegerOf<int>(CSurveyUtility::LeadingNumber(m_setsText));
    return sets < 1 ? 1 : sets;
}

// GetCurSel() gives -1 when nothing is selected, which counts as method 0.
int CMultiSetSettingDlg::selectedMethod() {
    const int selected = m_method.GetCurSel();
    return selected < 0 ? 0 : int(m_method.GetItemData(selected));
}

// Written at once, so the choice holds even when the dialog is left through the menu, which stores
// nothing.
void CMultiSetSettingDlg::onMethodChange() {
    if (T2* t2 = driver()) t2->SetMultiSetMethod(selectedMethod());
}

void CMultiSetSettingDlg::onAutoRun() {
    // Read first: the UpdateData(FALSE) below rewrites the set count too and would put the old
    // text over a typed number.
    UpdateData(TRUE);
    if (m_autoRun == 0) m_autoRead = 0;
    UpdateData(FALSE);
    if (CWnd* read = GetDlgItem(kAutoRead)) read->EnableWindow(m_autoRun != 0);
}

void CMultiSetSettingDlg::onTolerances() {
    CT2Services::Current().RunMultiSetTolerancePage(this);
}

void CMultiSetSettingDlg::onMenu() {
    if (CMenuApp* menus = CMainFrameServices::Current().GetMenuApp()) {
        menus->PushMenu(CMenuApp::kRoboticSetupMenu);
        menus->Run();
    }
    // The result 3 differs from IDOK (1) and IDCANCEL (2), so the caller can tell that the menu
    // was taken.
    EndDialog(kMenuResult);
}

void CMultiSetSettingDlg::OnOK() {
    // The number as last exchanged: a typed one not read back since stays unused.
    const int sets = typedSets();
    T2* t2 = driver();
    if (t2) {
        t2->SetMultiSetCount(sets);
        t2->SetMultiSetMethod(selectedMethod());
    }
    CXGDialog::OnOK();
    // Told only after the dialog has been ended, and with the count and method already in the
    // driver.
    if (TraverseCtrl* c = TraverseCtrl::Registered()) c->RunMultiSet(TraverseCtrl::kSetsLeaveSettings);
}

void CMultiSetSettingDlg::OnCancel() {
    UpdateData(TRUE);
    const int sets = typedSets();
    if (T2* t2 = driver()) {
        t2->SetMultiSetCount(sets);
        t2->SetMultiSetNumOfSets(sets);
        t2->SetMultiSetMethod(selectedMethod());
        t2->SetMultiSetAutoRead(m_autoRead);
        t2->SetMultiSetAutoRun(m_autoRun);
    }
    // Everything needed from the controls has been read and stored by now; the station set-up
    // starts after the dialog has been ended.
    CXGDialog::OnCancel();
    CMeasuringBarServices::Current().SetPendingMode(0);
    TraverseCtrl* c = TraverseCtrl::Registered();
    // Without a registered controller the options stay stored and no set-up starts.
    if (!c) return;
    c->SetupStation(TraverseCtrl::kSetupStart, nullptr, nullptr, c->CopySetup().m_station);
}

#include "program/app/CNewProjNameDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/app/CNewProjEngine.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

namespace {

enum Text : UINT {
    kNameTitle = 15921,
    kFilesItem = 15922,
    kUnitsItem = 20402,
    kCoordSysItem = 20483,
    kTitle = 22109,
    kSettings = 22111,
    kJobItem = 23386,
};

enum Command : int { kEditUnits = 1, kEditCoordSys, kEditFiles, kEditJob };

constexpr int kFooterWithSettings = 4;
constexpr int kMenuFooter = 3;
constexpr int kSettingsIcon = 589;
// The summary's character height on the base screen.
constexpr int kSummaryHeight = 12;

} // namespace

CNewProjNameDlg::CNewProjNameDlg(CWnd* parent)
    : CXGDialog(CQVBaseApp::RunsLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(EN_KILLFOCUS, kName, [this] { onNameLeft(); });
    MapCommand(kThirdButton, [this] { onSettings(); });
}

void CNewProjNameDlg::SetEngine(CNewProjEngine* engine) {
    engine_ = engine;
    if (engine_) engine_->GetProjectFiles().SetUseTemplateFlag(1);
}

void CNewProjNameDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Text(dx, kName, m_projectName);
}

BOOL CNewProjNameDlg::OnInitDialog() {
    SetTitle(CLoadStr(kTitle));
    SetButtonLayout(kFooterWithSettings);
    SetThirdButton(CLoadStr(kSettings), kSettingsIcon);
    CXGDialog::OnInitDialog();
    m_nameField.SubclassDlgItem(kName, this);
    m_nameField.Init(CEditEx::kKeypad, nullptr);
    m_summaryField.SubclassDlgItem(kSummary, this);
    m_summaryField.SetFontName(L"Courier New");
    m_summaryField.SetFontSize(dlgscale::Y(kSummaryHeight));
    m_summaryField.SetFontBold(1);
    m_summaryField.SetReadOnly(1);
    UpdateSummary();
    return TRUE;
}

void CNewProjNameDlg::UpdateSummary() {
    summary_ = engine_ ? engine_->GetSummary() : CString();
    if (m_summaryField.GetSafeHwnd()) m_summaryField.SetWindowText(summary_);
    if (GetSafeHwnd()) UpdateData(FALSE);
}

void CNewProjNameDlg::readName() {
    UpdateData(TRUE);
    if (engine_) engine_->SetProjectName(m_projectName);
}

void CNewProjNameDlg::onNameLeft() {
    readName();
    UpdateSummary();
}

void CNewProjNameDlg::OnOK() {
    if (!engine_ || !UpdateData(TRUE)) return;
    CString error;
    if (!engine_->ValidateProjectName(m_projectName, &error)) {
        CPrompt box(CLoadStr(kNameTitle), this);
        box.ShowMessage(error);
        m_nameField.SetFocus();
        m_nameField.SetSel(0, -1);
        m_nameField.SendMessage(EM_SCROLLCARET);
        return;
    }
    engine_->CheckAutomapTemplate();
    engine_->SetProjectName(m_projectName);
    CXGDialog::OnOK();
}

void CNewProjNameDlg::onSettings() {
    if (!engine_) return;
    readName();
    CNewProjEngine copy(*engine_);
    for (;;) {
        CMenu1Dlg menu(this);
        menu.SetTitle(CLoadStr(kSettings));
        menu.SetButtonLayout(kMenuFooter);
        menu.AddItem(CLoadStr(kUnitsItem), kEditUnits, 3050, 0, 1);
        menu.AddItem(CLoadStr(kCoordSysItem), kEditCoordSys, 3052, 0, 1);
        menu.AddItem(CLoadStr(kFilesItem), kEditFiles, 696, 0, 1);
        menu.AddItem(CLoadStr(kJobItem), kEditJob, 3054, 0, 1);
        const int result = menu.Run(1);
        if (result == IDOK) {
            *engine_ = copy;
            break;
        }
        if (result != CMenu1Dlg::kPicked) break;
        switch (menu.GetSelectedId()) {
        case kEditUnits:
            copy.EditUnits();
            break;
        case kEditCoordSys:
            copy.EditCoordSys();
            break;
        case kEditFiles:
            copy.EditProjectFiles();
            break;
        case kEditJob:
            copy.EditJob();
            break;
        default:
            break;
        }
    }
    UpdateSummary();
}

#include "program/exchange/coords/CDlgImportXYZ.h"

#include "platform/kits/CProgressWnd.h"
#include "program/exchange/ascii/AsciiOutScreen.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/PointAttributeTexts.h"

namespace {

enum Text : UINT {
    kTextComma = 21323,
    kTextSpace = 21324,
    kTextLayouts = 21325, // to 21328
    kTextTitle = 21401,
    kTextImport = 21409,
    kTextStored = 22006,
};
constexpr int kRoles[] = {1, 2, 3, 8, 4, 5, 6, 7};
constexpr UINT kOpenExisting = 34;

void add(CComboEx& box, const CString& text, int data) {
    box.SetItemData(box.AddString(text), DWORD_PTR(data));
}

int selectedData(const CComboEx& box, int fallback) {
    const int selected = box.GetSafeHwnd() ? box.GetCurSel() : CB_ERR;
    return selected == CB_ERR ? fallback : int(box.GetItemData(selected));
}

} // namespace

CDlgImportXYZ::CDlgImportXYZ(CWnd* parent)
    : CXGDialog(AsciiOutLandscape() ? kTemplateLandscape : kTemplate, parent) {
    MapControl(BN_CLICKED, kBrowse, [this] { OnBrowse(); });
}

void CDlgImportXYZ::SetTargets(CImportPoints* points, CTDSRaw* raw, CGPSPosition* engine) {
    points_ = points;
    raw_ = raw;
    engine_ = engine;
}

BOOL CDlgImportXYZ::OnInitDialog() {
    SetTitle(CLoadStr(kTextTitle));
    SetOkButton(CLoadStr(kTextImport));
    SetHelpPage(L"ascii_coordinate_file_import.htm");
    CXGDialog::OnInitDialog();
    browse_.Initialize(this, kBrowse, 0, CString(), 0, 0, 1);
    browse_.SetWindowText(L"...");
    browse_.DrawBorder(TRUE);
    role_.SubclassDlgItem(kRole, this);
    delimiter_.SubclassDlgItem(kDelimiter, this);
    format_.SubclassDlgItem(kFormat, this);
    for (const int role : kRoles)
        add(role_, PointRoleText(UINT(role)), role);
    role_.SelectItemData(CCoordImport::kDefaultRole, 1);
    add(delimiter_, CLoadStr(kTextComma), 0);
    add(delimiter_, CLoadStr(kTextSpace), 1);
    delimiter_.SetCurSel(0);
    for (int layout = 0; layout < 4; ++layout)
        add(format_, CLoadStr(kTextLayouts + UINT(layout)), layout);
    format_.SetCurSel(CCoordImport::kSimple);
    m_bOverwrite = 0;
    m_bWriteRaw = 1;
    CheckDlgButton(kOverwrite, BST_UNCHECKED);
    CheckDlgButton(kWriteRaw, BST_CHECKED);
    file_.SubclassDlgItem(kFile, this);
    file_.Init(CEditEx::kKeypad, this);
    file_.SetWindowText(m_strPath);
    file_.SetReadOnly(TRUE);
    file_.EnableWindow(FALSE);
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(!m_strPath.IsEmpty());
    return TRUE;
}

void CDlgImportXYZ::readControls() {
    m_bOverwrite = IsDlgButtonChecked(kOverwrite) == BST_CHECKED ? 1 : 0;
    m_bWriteRaw = IsDlgButtonChecked(kWriteRaw) == BST_CHECKED ? 1 : 0;
    m_nFormat = selectedData(format_, m_nFormat);
    m_chDelimiter = selectedData(delimiter_, 0) == 1 ? L' ' : L',';
}

void CDlgImportXYZ::SetPath(const CString& path) {
    m_strPath = path;
    if (!file_.GetSafeHwnd()) return;
    file_.SetWindowText(path);
    file_.SetSel(path.GetLength(), path.GetLength());
    if (CBtn* ok = GetFooterButton(IDOK)) ok->EnableWindow(TRUE);
}

void CDlgImportXYZ::OnBrowse() {
    CFileBrowse browser;
    browser.SetTitle(CLoadStr(kTextTitle));
    browser.SetFlags(kOpenExisting);
    browser.SetFilter(L"*.txt,*.asc,*.csv,*.xyz", L"Text Files(*.txt)|*.txt| Text Files(*.asc)|*.asc| Text "
                                                  L"Files(*.csv)|*.csv| Text Files(*.xyz)|*.xyz||");
    browser.SetInitialDir(m_strFolder);
    if (browser.DoModal() != IDOK) return;
    m_strFolder = browser.GetFolderPath();
    SetPath(browser.GetPathName());
}

int CDlgImportXYZ::ImportFile() {
    if (!points_) return 0;
    CCoordImport import(*points_, raw_, engine_);
    CCoordImport::Options options;
    options.layout = m_nFormat;
    options.delimiter = m_chDelimiter;
    options.role = selectedData(role_, CCoordImport::kDefaultRole);
    options.overwrite = m_bOverwrite;
    options.writeRaw = m_bWriteRaw;
    options.title = CLoadStr(kTextTitle);
    CProgressWnd progress(AfxGetMainWnd(), options.title);
    progress.ShowCancelButton(TRUE);
    const int stored = import.ImportFile(m_strPath, options, &progress);
    progress.Hide();
    return stored;
}

void CDlgImportXYZ::OnOK() {
    readControls();
    stored_ = ImportFile();
    CString text;
    text.Format(CLoadStr(kTextStored).GetString(), stored_);
    CPrompt(CLoadStr(kTextTitle), this).ShowMessage(text);
    CXGDialog::OnOK();
}

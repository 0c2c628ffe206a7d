/*
 * Lets the user settle the raw, automap and feature files of one project and checks the choices
 * before the dialog closes. The members are the working copy: SetProjectFiles fills them, a
 * handler pulls the screen into them, changes them and calls refresh to push them back, and
 * GetProjectFiles writes them out after OK. OnOK closes the dialog only when checkOnOk passes. The
 * fields for the replacement and the template show bare file names, while the full paths stay in
 * members of their own.
 */
#include "program/app/CProjFilesDlg.h"

#include "platform/framework/CDataExchange.h"
#include "program/app/CQuovaleApp.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"

namespace {

enum Text : UINT {
    kReplaceAutomap = 15920,
    kTitleNew = 15966,
    kTitleReview = 15967,
    kTitleNoName = 15968,
    kDatedCaption = 15969,
    kReplacementCaption = 15970,
    kTemplateCaption = 15971,
    kFeatureCaption = 15972,
    kReplacementTitle = 15973,
    kReplacementMissing = 15974,
    kCancelCaption = 23993,
    kOkCaption = 23994,
    kFeatureMissing = 24008,
    kEncipherQuestion = 24012,
    kTemplateBrowseTitle = 24018,
    kFeatureBrowseTitle = 24019,
    kReplacementBrowseTitle = 24027,
    kRecalculateQuestion = 24029,
    kOverwriteQuestion = 24030,
};

constexpr UINT kOpenFlags = 34;
constexpr UINT kFeatureFlags = 2;
constexpr int kButtonIconSize = 32;

// The file name after the last backslash, or nothing.
CString shownName(const CString& path) {
    return path.IsEmpty() ? CString() : CProjectFiles::GetFileNameFromPath(path);
}

} // namespace

CProjFilesDlg::CProjFilesDlg(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapControl(BN_CLICKED, kEncipher, [this] { onEncipher(); });
    MapControl(BN_CLICKED, kUseTemplate, [this] { onUseTemplate(); });
    MapControl(BN_CLICKED, kUseReplacement, [this] { onUseReplacement(); });
    MapCommand(kChooseReplacement, [this] { onChooseReplacement(); });
    MapCommand(kChooseTemplate, [this] { onChooseTemplate(); });
    MapCommand(kChooseFeature, [this] { onChooseFeature(); });
    MapCommand(kDatedName, [this] { onDatedName(); });
}

CProjFilesDlg::~CProjFilesDlg() = default;

// Index 0 asks the file set for a name and index 1 for a folder or full path. The file set itself
// is not changed here.
void CProjFilesDlg::SetProjectFiles(CProjectFiles& files, int mode) {
    m_dataFolder = files.GetDataPath();
    m_projectFolder = files.GetProjectFile(1);
    m_projectName = files.GetProjectFile(0);
    m_rawName = files.GetRawFile(0);
    m_mode = mode;
    // Both other raw settings, none and plain, load as not enciphered.
    m_encipher = files.GetRawEncrypt() == kRawEnciphered ? 1 : 0;
    m_automapName = files.GetAutomapFile(0);
    m_automapTemplate = files.GetAutomapTemplateFile(1);
    m_featureFile = files.GetFeatureFile(1);
    // The mode numbers double as the tick: a new project (1) starts with the template in use, a
    // review (0) without it.
    m_useTemplate = mode;
}

// Meant to run after OK, when checkOnOk has validated the names. The plain or enciphered choice
// also becomes the default for later projects, in the base application and in the program
// settings.
int CProjFilesDlg::GetProjectFiles(CProjectFiles& files) const {
    files.SetRawCalculate(UINT(m_rawCalculate));
    files.SetRawOverwrite(UINT(m_rawOverwrite));
    const UINT setting = m_encipher == 1 ? kRawEnciphered : kRawPlain;
    files.SetRawEncrypt(setting);
    if (CQVBaseApp* base = CQVBaseApp::Current()) base->SetDefaultRawEncrypt(setting);
    auto* app = CQuovaleApp::Current();
    // The program INI file keeps the default through the application's settings.
    if (app) app->Settings().defaultRawEncrypt = int(setting);
    // Folder and name are joined without a separator, so m_projectFolder has to end in a
    // backslash. The automap file below relies on the same.
    files.SetRawFile(m_projectFolder + m_rawName);
    if (m_useReplacement == 1) files.SetCopyRawFile(m_replacement);
    files.SetAutomapFile(m_projectFolder + m_automapName);
    files.SetUseTemplateFlag(UINT(m_useTemplate));
    files.SetAutomapTemplateFile(m_automapTemplate);
    files.SetFeatureFile(m_featureFile);
    return 1;
}

// The fields are padded with zeros, so names of one project sort by time: "Site" on 5 March 2024
// at 09:07:03 gives "Site_2024-03-05_090703.raw".
CString CProjFilesDlg::MakeDatedRawName(const CString& project, const SYSTEMTIME& t, int encipher) {
    CString name;
    name.Format(L"%s_%04d-%02d-%02d_%02d%02d%02d", project, int(t.wYear), int(t.wMonth), int(t.wDay),
                int(t.wHour), int(t.wMinute), int(t.wSecond));
    return name + (encipher == 1 ? L".rae" : L".raw");
}

void CProjFilesDlg::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Check(dx, kEncipher, m_encipher);
    DDX_Text(dx, kRawName, m_rawName);
    DDX_Check(dx, kUseReplacement, m_useReplacement);
    // The shown names are exchanged instead of m_replacement and m_automapTemplate; exchanging
    // those would cut the full paths down to what the field displays.
    DDX_Text(dx, kReplacementName, m_replacementShown);
    DDX_Check(dx, kUseTemplate, m_useTemplate);
    DDX_Text(dx, kTemplateName, m_templateShown);
    DDX_Text(dx, kAutomapName, m_automapName);
    DDX_Text(dx, kFeatureFile, m_featureFile);
}

BOOL CProjFilesDlg::OnInitDialog() {
    CString title = CLoadStr(m_mode == kModeNewProject ? kTitleNew : kTitleReview) + m_projectName;
    if (m_projectName.IsEmpty()) title += CLoadStr(kTitleNoName);
    SetTitle(title);
    SetOkButton(CLoadStr(kOkCaption), CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
    SetCancelButton(CLoadStr(kCancelCaption), CXGDialog::kIconCancel, CXGDialog::kIconCancelDisabled);
    SetHelpPage(L"review_project_files.htm");
    CXGDialog::OnInitDialog();
    // The plain or enciphered kind cannot be switched in a review; the box just shows what the
    // file set holds.
    if (m_mode == kModeReview) GetDlgItem(kEncipher)->EnableWindow(FALSE);
    m_dated.Initialize(this, kDatedName, 0, CString(), 0, kButtonIconSize, 1);
    m_chooseReplacement.Initialize(this, kChooseReplacement, 0, CString(), 0, kButtonIconSize, 1);
    m_chooseTemplate.Initialize(this, kChooseTemplate, 0, CString(), 0, kButtonIconSize, 1);
    m_chooseFeature.Initialize(this, kChooseFeature, 0, CString(), 0, kButtonIconSize, 1);
    m_dated.SetWindowText(CLoadStr(kDatedCaption));
    m_chooseReplacement.SetWindowText(CLoadStr(kReplacementCaption));
    m_chooseTemplate.SetWindowText(CLoadStr(kTemplateCaption));
    m_chooseFeature.SetWindowText(CLoadStr(kFeatureCaption));
    for (auto [field, id] : {std::pair{&m_rawField, kRawName}, std::pair{&m_automapField, kAutomapName},
                             std::pair{&m_featureField, kFeatureFile}}) {
        field->SubclassDlgItem(id, this);
        field->Init(CEditEx::kKeypad, nullptr);
    }
    refresh();
    return TRUE;
}

// Pushes the members to the screen and locks the name fields that a replacement or a template
// decides. Handlers call UpdateData(TRUE) first, since text typed but not yet pulled would be
// overwritten here.
void CProjFilesDlg::refresh() {
    m_replacementShown = shownName(m_replacement);
    m_templateShown = shownName(m_automapTemplate);
    GetDlgItem(kRawName)->EnableWindow(m_useReplacement == 0 ? TRUE : FALSE);
    GetDlgItem(kAutomapName)->EnableWindow(m_useTemplate != 1 ? TRUE : FALSE);
    UpdateData(FALSE);
}

// The extension follows the box while the rest of a typed name stays: "Job.raw" becomes "Job.rae"
// and back.
void CProjFilesDlg::onEncipher() {
    if (!UpdateData(TRUE)) return;
    if (m_encipher == 1)
        m_rawName.Replace(L".raw", L".rae");
    else
        m_rawName.Replace(L".rae", L".raw");
    refresh();
}

void CProjFilesDlg::onUseTemplate() {
    if (!UpdateData(TRUE)) return;
    refresh();
}

// The path is written only after OK in the file dialog, and true also means that it is not empty,
// so callers can use it without a further test.
bool CProjFilesDlg::browse(UINT title, UINT flags, const CString& folder, const CString& filter,
                           const CString& pattern, CString* path) {
    CFileBrowse browser;
    browser.SetTitle(CLoadStr(title));
    browser.SetFlags(flags);
    browser.SetInitialDir(folder);
    browser.SetFilter(pattern, filter);
    if (browser.DoModal() != IDOK) return false;
    *path = browser.GetPathName();
    return !path->IsEmpty();
}

// The filter follows the encipher box, so a replacement is looked for in the same kind as the raw
// file. A cancelled browse leaves an earlier replacement and its tick as they were.
bool CProjFilesDlg::browseReplacement() {
    const bool enciphered = m_encipher == 1;
    CString path;
    if (!browse(kReplacementBrowseTitle, kOpenFlags, m_dataFolder,
                enciphered ? L"Encrypted Raw File(*.rae)|*.rae||" : L"Raw File (*.raw)|*.raw||",
                enciphered ? L"*.rae" : L"*.raw", &path))
        return false;
    m_replacement = path;
    m_useReplacement = 1;
    return true;
}

void CProjFilesDlg::onChooseReplacement() {
    if (!UpdateData(TRUE)) return;
    browseReplacement();
    refresh();
}

void CProjFilesDlg::onUseReplacement() {
    // The box has already changed: its state before the click is the opposite.
    const int before = m_useReplacement;
    // This call overwrites m_useReplacement with the new tick, which is why the old value was
    // taken before it.
    if (!UpdateData(TRUE)) return;
    // Unticking forgets the chosen file. Ticking has to end with a file: when the browse gives
    // none, the box is cleared again, so a tick without a path does not remain.
    if (before == 1) {
        m_useReplacement = 0;
        m_replacement.Empty();
    } else if (!browseReplacement()) {
        m_useReplacement = 0;
        m_replacement.Empty();
    }
    refresh();
}

void CProjFilesDlg::onChooseTemplate() {
    if (!UpdateData(TRUE)) return;
    CString path;
    if (browse(kTemplateBrowseTitle, kOpenFlags, CString(), L"Automap File (*.csv)|*.csv||", L"*.csv",
               &path)) {
        m_automapTemplate = path;
        // The template becomes the program's default at once, and a later Cancel of this dialog
        // does not take that back.
        if (auto* app = CQuovaleApp::Current()) app->Settings().defaultAutomap = path;
        // The project's automap takes the template's file name: "\Maps\survey.csv" gives
        // "survey.csv". With the template in use, refresh then locks the field.
        m_automapName = CProjectFiles::GetFileNameFromPath(path);
        m_useTemplate = 1;
    }
    refresh();
}

void CProjFilesDlg::onChooseFeature() {
    if (!UpdateData(TRUE)) return;
    CString path;
    if (browse(kFeatureBrowseTitle, kFeatureFlags, m_dataFolder, L"Feature File (*.fea)|*.fea||", L"*.fea",
               &path))
        m_featureFile = path;
    refresh();
}

void CProjFilesDlg::onDatedName() {
    if (!UpdateData(TRUE)) return;
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    m_rawName = MakeDatedRawName(m_projectName, now, m_encipher);
    refresh();
    // Set after refresh, which rewrites the field. Equal start and end put the caret behind the
    // last character, and the scroll brings the end of a long name into view.
    const int end = m_rawName.GetLength();
    m_rawField.SetSel(end, end);
    m_rawField.SendMessage(EM_SCROLLCARET);
}

bool CProjFilesDlg::ask(const CString& title, const CString& text) {
    CPrompt box(title, this);
    return box.AskYesNo(text) == 1;
}

void CProjFilesDlg::tell(const CString& title, const CString& text) {
    CPrompt box(title, this);
    box.ShowMessage(text);
}

// Answers 1 when the dialog may close. The checks run in turn and the first refusal ends them, but
// members may have changed by then (the encipher choice, a corrected name), so the caller
// refreshes the screen in both cases.
int CProjFilesDlg::checkOnOk() {
    // Answering no turns the new project back to a plain raw file and keeps the dialog open, so
    // the user sees the changed name before pressing OK again.
    if (m_mode == kModeNewProject && m_encipher == 1 && !ask(GetTitle(), CLoadStr(kEncipherQuestion))) {
        m_encipher = 0;
        m_rawName.Replace(L".rae", L".raw");
        return 0;
    }
    if (m_useReplacement == 1) {
        const CString title = CLoadStr(kReplacementTitle);
        if (!CProjectFiles::IsFileExist(m_replacement)) {
            tell(title, CLoadStr(kReplacementMissing));
            return 0;
        }
        m_rawCalculate = ask(title, CLoadStr(kRecalculateQuestion)) ? 1 : 0;
        // Overwriting is asked about only after a yes to recalculating; otherwise it is 0.
        m_rawOverwrite = m_rawCalculate == 1 && ask(title, CLoadStr(kOverwriteQuestion)) ? 1 : 0;
    }
    CString error;
    // The name goes in by pointer and may come back altered. Without a project name this check and
    // the automap one below are skipped.
    if (!m_projectName.IsEmpty() && !CProjectFiles::MakeValidRawfileName(&m_rawName, m_encipher, &error)) {
        tell(GetTitle(), error);
        return 0;
    }
    // Only a review with the template ticked can replace an automap file already in the project
    // folder, so only then is the user asked.
    if (m_mode == kModeReview && m_useTemplate == 1 &&
        CProjectFiles::IsFileExist(m_projectFolder + m_automapName) &&
        !ask(GetTitle(), CLoadStr(kReplaceAutomap)))
        return 0;
    if (!m_projectName.IsEmpty() && !CProjectFiles::MakeValidAutomapName(&m_automapName, &error)) {
        tell(GetTitle(), error);
        return 0;
    }
    // The feature file is optional: an empty name passes, and a missing file is dropped once the
    // user agrees to go on without it.
    if (!m_featureFile.IsEmpty() && !CProjectFiles::IsFileExist(m_featureFile)) {
        CString question;
        question.Format(CLoadStr(kFeatureMissing), m_featureFile);
        if (!ask(GetTitle(), question)) return 0;
        m_featureFile.Empty();
    }
    return 1;
}

void CProjFilesDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int passed = checkOnOk();
    // Comes before closing and also after a refusal, so the fields show what checkOnOk changed.
    refresh();
    if (passed) CXGDialog::OnOK();
}

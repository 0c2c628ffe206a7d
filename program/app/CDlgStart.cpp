#include "program/app/CDlgStart.h"

#include "platform/framework/CSingleDocTemplate.h"
#include "platform/system/DateTimeFormat.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Files.h"
#include "platform/system/LastError.h"
#include "program/app/CAdminDlg.h"
#include "program/app/CNewProjEngine.h"
#include "program/app/CNewProjNameDlg.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/survey/CSurveyUtility.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CProjectFiles.h"

#include <filesystem>
#include <system_error>

using dlgscale::X;
using dlgscale::Y;

namespace {

enum Text : UINT {
    kLeaveAfterCancel = 15026,
    kFolderNotAscii = 16205,
    kTitle = 21706,
    kNameHeader = 21722,
    kDateHeader = 21723,
    kFolderMissingTitle = 21724,
    kFolderMissing = 21725,
    kChooseOther = 21726,
    kDateUnknown = 21727,
    kDeleteQuestion = 21730,
    kOpenProjectKept = 21733,
    kDeleteFailed = 21735,
    kOpenCaption = 21736,
    kExitCaption = 21737,
};

constexpr int kProjectImage = 15;
constexpr int kFooterLayout = 3;
constexpr int kLargeIconSize = 32;
constexpr int kFolderMode = 1;

CString withoutTrailingBackslash(const CString& folder) {
    return folder.Right(1) == L"\\" ? folder.Left(folder.GetLength() - 1) : folder;
}

CString withTrailingBackslash(const CString& folder) {
    return folder.IsEmpty() || folder.Right(1) == L"\\" ? folder : folder + L"\\";
}

// Orders by year, month, day, hour and minute.
LPARAM dateKey(const SYSTEMTIME& t) {
    return ((((LPARAM(t.wYear) * 13 + t.wMonth) * 32 + t.wDay) * 24 + t.wHour) * 60) + t.wMinute;
}

// The INI file's local modification time as the short date; false when its status cannot be read.
bool iniDate(const CString& ini, CString* text, LPARAM* key) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesEx(ini, GetFileExInfoStandard, &data)) return false;
    FILETIME local;
    SYSTEMTIME t;
    if (!::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !::FileTimeToSystemTime(&local, &t))
        return false;
    wchar_t date[64];
    if (::GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, date, 64))
        *text = date;
    else
        text->Format(L"%4d-%02d-%02d", int(t.wYear), int(t.wMonth), int(t.wDay));
    *key = dateKey(t);
    return true;
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return p != path.end();
}

// Removes what the folder holds and then the folder; links are removed, never followed.
bool removeTree(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        if (ec) return false;
        if (std::filesystem::is_directory(status)) {
            if (!removeTree(it->path())) return false;
        } else if (!std::filesystem::remove(it->path(), ec)) {
            return false;
        }
    }
    return !ec && std::filesystem::remove(folder, ec);
}

} // namespace

CDlgStart::CDlgStart(CWnd* parent) : CXGDialog(kTemplate, parent) {
    MapCommand(kNewProject, [this] { OnNewProject(); });
    MapCommand(kReviewOpen, [this] { OpenSelected(1); });
    MapCommand(kFolder, [this] { OnBrowseFolder(); });
    MapCommand(kAdmin, [this] { onAdmin(); });
    MapNotify(NM_CLICK, kList, [this](NMHDR* h, LRESULT*) { onListClick(h, false); });
    MapNotify(NM_DBLCLK, kList, [this](NMHDR* h, LRESULT*) { onListClick(h, true); });
}

CDlgStart::~CDlgStart() = default;

int CDlgStart::Run(CNewProjEngine* engine, int autoOpen) {
    m_engine = engine;
    if (autoOpen == 1) {
        m_projectPath = withTrailingBackslash(m_projectsFolder) + m_projectName + L"\\";
        return kResultOpen;
    }
    return int(DoModal());
}

bool CDlgStart::isOpenProject(const CString& name) const {
    const CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc || !doc->IsProjectOpen()) return false;
    const CString path = withTrailingBackslash(m_projectsFolder) + name + L"\\";
    return path.CompareNoCase(doc->GetProjectFolder()) == 0;
}

BOOL CDlgStart::OnInitDialog() {
    const auto* doc = CQuovaleDoc::Current();
    const bool open = doc && doc->IsProjectOpen();
    SetTitle(CLoadStr(kTitle));
    SetHelpPage(L"project_manager.htm");
    SetButtonLayout(kFooterLayout);
    SetOkButton(CLoadStr(kOpenCaption));
    if (!open) SetCancelButton(CLoadStr(kExitCaption));
    m_bodyAutoSize = 0;
    // The strip of 32-pixel cells where the screen doubles the 16-pixel ones.
    const bool large = X(16) >= 32;
    m_images.Create(large ? 3173 : 430, large ? 32 : 16, 1, RGB(255, 255, 255));
    CXGDialog::OnInitDialog();
    m_list.SubclassDlgItem(kList, this);
    m_list.SetImageList(&m_images);
    const bool landscape = CQVBaseApp::Current() && CQVBaseApp::Current()->IsLandscape();
    m_review.Initialize(this, kReviewOpen, landscape ? 3600 : 0, CString(), 0, kLargeIconSize, 1);
    m_review.SetDisabledIcon(3601);
    m_review.EnableLargeFont(TRUE);
    m_new.Initialize(this, kNewProject, landscape ? 568 : 0, CString(), 0, kLargeIconSize, 1);
    m_new.EnableLargeFont(TRUE);
    m_folder.Initialize(this, kFolder, 696, CString(), 0, kLargeIconSize, 1);
    m_folder.SetWindowText(m_projectsFolder);
    m_admin.Initialize(this, kAdmin, 589, CString(), 0, kLargeIconSize, 1);
    if (m_projectName.Find(L'\\') >= 0) m_projectName.Empty();
    FillProjectList();
    if (m_pickedName.IsEmpty())
        m_new.SetFocus();
    else
        GetDlgItem(IDOK)->SetFocus();
    return FALSE;
}

void CDlgStart::FillProjectList() {
    m_list.DeleteAllItems();
    m_list.SetColumnCount(3);
    m_list.SetRowCount(1);
    m_list.SetFixedRowCount(1);
    m_list.SetFixedColumnCount(1);
    m_list.SetReadOnlyList();
    m_list.SetItemText(0, kColumnName, CLoadStr(kNameHeader));
    m_list.SetItemText(0, kColumnDate, CLoadStr(kDateHeader));
    m_pickedName.Empty();
    m_lastProjectRow = 0;
    CSurveyUtility finder;
    if (!finder.FindFolder(m_projectsFolder)) {
        CString question;
        question.Format(L"%s %s. %s", CLoadStr(kFolderMissing), m_projectsFolder, CLoadStr(kChooseOther));
        CPrompt box(CLoadStr(kFolderMissingTitle), this);
        if (box.AskYesNo(question) == 1) OnBrowseFolder();
        return;
    }
    const CString folder = withoutTrailingBackslash(m_projectsFolder);
    WIN32_FIND_DATA found;
    HANDLE find = ::FindFirstFile(folder + L"\\*", &found);
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFile(find, &found)) {
        const CString name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..") continue;
        const CString ini = folder + L"\\" + name + L"\\" + name + L".ini";
        if (!CProjectFiles::IsFileExist(ini)) continue;
        const int row = m_list.InsertRow(nullptr);
        m_list.SetItemImage(row, 0, kProjectImage);
        m_list.SetItemText(row, kColumnName, name);
        CString date;
        LPARAM key = 0;
        if (!iniDate(ini, &date, &key)) date = CLoadStr(kDateUnknown);
        m_list.SetItemText(row, kColumnDate, date);
        m_list.SetItemData(row, kColumnDate, key);
        if (name == m_projectName) m_pickedName = name;
    }
    if (find != INVALID_HANDLE_VALUE) ::FindClose(find);
    SortProjectList(-1);
    const bool any = m_list.GetRowCount() > 1;
    GetDlgItem(IDOK)->EnableWindow(any ? TRUE : FALSE);
    m_review.EnableWindow(any ? TRUE : FALSE);
    SetLayoutPending();
    Invalidate();
}

void CDlgStart::SortProjectList(int column) {
    if (column == kColumnName || column == kColumnDate) {
        m_ascending = column == m_sortColumn ? !m_ascending : 1;
        m_sortColumn = column;
    }
    m_list.SortItems(m_sortColumn, m_ascending ? TRUE : FALSE,
                     m_sortColumn == kColumnDate ? CGridCtrl::CompareData : CGridCtrl::CompareText);
    selectProjectRow();
}

// The row of the project name is picked and shown; without one nothing is.
void CDlgStart::selectProjectRow() {
    m_lastProjectRow = 0;
    for (int row = 1; row < m_list.GetRowCount(); ++row)
        if (m_list.GetItemText(row, kColumnName) == m_projectName) m_lastProjectRow = row;
    if (m_lastProjectRow > 0) {
        m_list.SetSelectedRange(m_lastProjectRow, 1, m_lastProjectRow, 2, TRUE);
        m_list.EnsureVisible(m_lastProjectRow, 1);
    } else {
        m_list.SetSelectedRange(0, 1, 0, 2, TRUE);
    }
}

int CDlgStart::pickedRow() const {
    const CCellRange range = m_list.GetSelectedCellRange();
    if (!range.IsValid() || range.GetMinRow() < 1) return -1;
    return range.GetMinRow();
}

void CDlgStart::OnLayout(const CRect& body) {
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int gap = X(1);
    const int height = GetButtonHeight();
    const int y = client.bottom - Y(1) - height;
    const bool landscape = client.Width() > client.Height();
    const int first = landscape ? width / 4 : int(0.3 * width);
    const int middle = landscape ? width / 4 : int(0.2 * width) - 1;
    int x = gap;
    const std::pair<CWnd*, int> row[] = {{GetDlgItem(IDOK), first}, {&m_review, middle}, {&m_new, middle}};
    for (const auto& [button, w] : row) {
        if (button) button->MoveWindow(x, y, w, height);
        x += w + gap;
    }
    if (CWnd* leave = GetDlgItem(IDCANCEL)) leave->MoveWindow(x, y, client.right - gap - x, height);
    m_admin.ShowWindow(SW_HIDE);
    m_folder.MoveWindow(gap, body.top, width - 2 * gap, height);
    const int listTop = body.top + height + gap;
    m_list.MoveWindow(gap, listTop, width - 2 * gap, body.bottom - gap - listTop);
    m_list.ShowWindow(SW_SHOW);
    m_list.SetColumnWidth(0, X(22));
    m_list.SetColumnWidth(1, int(0.55 * width));
    m_list.SetColumnWidth(2, std::max(0, width - 2 * gap - X(22) - int(0.55 * width) - X(4)));
    selectProjectRow();
    m_list.Refresh();
}

void CDlgStart::onListClick(NMHDR* header, bool doubleTap) {
    const auto* click = reinterpret_cast<const NM_GRIDVIEW*>(header);
    if (click->iRow == 0) {
        if (!doubleTap) SortProjectList(click->iColumn);
        m_list.Refresh();
        return;
    }
    if (click->iRow < 1) return;
    if (doubleTap) {
        m_list.SetSelectedRange(click->iRow, 1, click->iRow, 2, TRUE);
        OpenSelected(0);
        return;
    }
    if (click->iColumn == 0) {
        m_list.SetSelectedRange(click->iRow, 1, click->iRow, 2, TRUE);
        DeleteSelectedProject();
    }
}

void CDlgStart::OnOK() {
    OpenSelected(0);
}

void CDlgStart::endWith(int result, const CString& name) {
    m_projectPath = withTrailingBackslash(m_projectsFolder) + name + L"\\";
    m_projectName = name;
    auto* doc = CQuovaleDoc::Current();
    CQVBaseApp* app = CQVBaseApp::Current();
    if (doc && doc->IsProjectOpen() && app && app->GetProjectDocTemplate())
        app->GetProjectDocTemplate()->OpenDocumentFile(nullptr);
    EndDialog(result);
}

void CDlgStart::OnNewProject() {
    if (!m_engine) return;
    auto* app = CQuovaleApp::Current();
    const auto* units = app ? dynamic_cast<const CSurveyUtility*>(app->UtilBase()) : nullptr;
    const TscStat job = CNewProjEngine::ApplicationJob();
    CString error;
    if (!m_engine->Prepare(m_projectsFolder, units, &job, &error)) {
        CPrompt(GetTitle(), this).ShowMessage(error);
        return;
    }
    CNewProjNameDlg names(this);
    names.SetEngine(m_engine);
    if (names.DoModal() == IDOK) {
        endWith(kResultNew, m_engine->GetProjectName());
        return;
    }
    SetCancelButton(CLoadStr(kLeaveAfterCancel));
    UpdateButtons();
}

void CDlgStart::OpenSelected(int review) {
    const int row = pickedRow();
    if (row < 0) return;
    m_pickedName = m_list.GetItemText(row, kColumnName);
    auto* app = CQuovaleApp::Current();
    if (isOpenProject(m_pickedName)) {
        if (review == 1) {
            CQuovaleDoc* doc = CQuovaleDoc::Current();
            if (!doc || !doc->ReviewProjectFiles()) return;
        }
        if (app) app->GetMenuApp()->ClearMenuStack();
        EndDialog(IDCANCEL);
        return;
    }
    if (app) app->SetReviewProjectFiles(review);
    endWith(kResultOpen, m_pickedName);
}

void CDlgStart::DeleteSelectedProject() {
    const int row = pickedRow();
    const CString name = row < 0 ? CString() : m_list.GetItemText(row, kColumnName);
    if (name.IsEmpty()) return;
    if (isOpenProject(name)) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kOpenProjectKept));
        return;
    }
    CPrompt ask(GetTitle(), this);
    if (ask.AskYesNo(CString(CLoadStr(kDeleteQuestion)) + name + L"'?") != 1) return;
    const CString folder = withTrailingBackslash(m_projectsFolder) + name;
    if (!DeleteFolderTree(folder)) {
        CString message;
        message.Format(L"%s %s.", CLoadStr(kDeleteFailed), folder);
        CPrompt(GetTitle(), this).ShowMessage(message);
        return;
    }
    FillProjectList();
}

int CDlgStart::DeleteFolderTree(const CString& path) {
    const auto host = DeviceRoot::ToHost(withoutTrailingBackslash(path).GetString());
    const auto projects = DeviceRoot::ToHost(withoutTrailingBackslash(m_projectsFolder).GetString());
    if (!host || !projects) return 0;
    std::error_code ec;
    // The link of a project folder would lead out of the projects folder: its real place counts.
    const auto real = std::filesystem::canonical(*host, ec);
    const auto root = ec ? std::filesystem::path() : std::filesystem::canonical(*projects, ec);
    if (ec || !isInside(real, root) ||
        !std::filesystem::is_directory(std::filesystem::symlink_status(*host, ec)))
        return 0;
    return removeTree(*host) ? int(ERROR_NO_MORE_FILES) : 0;
}

void CDlgStart::OnBrowseFolder() {
    CFileBrowse browser;
    browser.SetTitle(GetTitle());
    browser.SetFlags(kFolderMode);
    browser.SetInitialDir(m_projectsFolder);
    if (browser.DoModal() != IDOK) return;
    CString folder = browser.GetFolderPath();
    if (!CProjectFiles::IsAsciiOnly(folder)) {
        CPrompt(GetTitle(), this).ShowMessage(CLoadStr(kFolderNotAscii));
        return;
    }
    if (folder.Right(1) != L"\\") folder += L"\\";
    m_projectsFolder = folder;
    m_folder.SetWindowText(m_projectsFolder);
    FillProjectList();
}

void CDlgStart::onAdmin() {
    CAdminDlg admin(this);
    admin.DoModal();
}

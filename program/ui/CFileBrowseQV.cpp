#include "program/ui/CFileBrowseQV.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/Icon.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/DateTimeFormat.h"
#include "program/ui/CPrompt.h"
#include "program/ui/DialogScale.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr UINT kTextRoot = 22338;
// The columns' widths as they are made (dialog units); the name column's is its most.
constexpr int kNameWidth = 120;
constexpr int kSizeWidth = 60;
constexpr int kDateWidth = 120;
// What the list keeps beside a column's text, pixels: 3 each side of a heading, 2 of a value and
// one for the last pixel of its antialiasing.
constexpr int kHeadingMargins = 6;
constexpr int kValueMargins = 5;
constexpr UINT kTextName = 22339;
constexpr UINT kTextSize = 22340;
constexpr UINT kTextDate = 22341;
constexpr UINT kTextView = 28535;
constexpr UINT kTextSelect = 28536;
constexpr UINT kTextOpen = 28537;
constexpr UINT kTextSave = 28538;
constexpr UINT kTextBadName = 28539;
constexpr UINT kTextReplace = 28540;
constexpr UINT kTextExists = 28541;
constexpr UINT kTextTooLarge = 28542;
constexpr UINT kTextViewTitle = 28543;
constexpr UINT kTextWritten = 28544;
constexpr UINT kIconRoot = 2894;
constexpr UINT kIconFolderA = 2891;
constexpr UINT kIconFolder = 2893;
constexpr int kImageRoot = 0;
constexpr int kImageFolder = 2;
// The tree keeps the chosen folder marked when it loses the focus.
constexpr UINT kDropHighlight = 0x0008;
constexpr wchar_t kForbidden[] = L"*?\\/:\"'<>|";

CFileBrowseQV::FileViewer& viewer() {
    static CFileBrowseQV::FileViewer v;
    return v;
}

// Each byte one character, as the text results window shows a file.
CString readBytesAsText(const CString& path) {
    CString text;
    HANDLE file = ::CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    std::vector<unsigned char> buffer(4096);
    DWORD read = 0;
    while (::ReadFile(file, buffer.data(), DWORD(buffer.size()), &read, nullptr) && read > 0)
        for (DWORD i = 0; i < read; ++i)
            text += wchar_t(buffer[i]);
    ::CloseHandle(file);
    return text;
}

struct Found {
    CString name;
    DWORD attributes;
    ULONGLONG size;
    FILETIME written;
};

std::vector<Found> search(const CString& pattern) {
    std::vector<Found> found;
    WIN32_FIND_DATA data;
    HANDLE find = ::FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return found;
    do {
        const ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        found.push_back({CString(data.cFileName), data.dwFileAttributes, size, data.ftLastWriteTime});
    } while (::FindNextFile(find, &data));
    ::FindClose(find);
    return found;
}

bool isFolder(const Found& f) {
    return (f.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool startsWithNoCase(const CString& text, const CString& prefix) {
    return text.GetLength() >= prefix.GetLength() && text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

} // namespace

CFileBrowseQV::CFileBrowseQV(CWnd* parent) : CXGDialog(kTemplate, parent, 0, 0) {
    MapNotify(TVN_ITEMEXPANDING, kTreeId, [this](NMHDR* h, LRESULT* r) { onTreeItemExpanding(h, r); });
    MapNotify(TVN_SELCHANGED, kTreeId, [this](NMHDR* h, LRESULT*) { onTreeSelChanged(h); });
    MapNotify(NM_CLICK, kTreeId, [this](NMHDR*, LRESULT*) { onTreeClick(); });
    MapNotify(NM_DBLCLK, kTreeId, [this](NMHDR*, LRESULT*) { onTreeDblClk(); });
    MapNotify(NM_CLICK, kListId, [this](NMHDR*, LRESULT*) { selectListedFile(); });
    MapNotify(NM_DBLCLK, kListId, [this](NMHDR*, LRESULT*) { onListDblClk(); });
    MapControl(EN_CHANGE, kNameId, [this] { onNameChange(); });
    MapControl(EN_KILLFOCUS, kNameId, [this] { onNameChange(); });
    MapCommand(kThirdButton, [this] { onView(); });
}

CFileBrowseQV::~CFileBrowseQV() = default;

void CFileBrowseQV::SetFileViewer(FileViewer v) {
    viewer() = std::move(v);
}

int CFileBrowseQV::CountPatterns(const CString& patterns) {
    int commas = 0;
    for (int i = 0; i < patterns.GetLength(); ++i)
        if (patterns[i] == L',') ++commas;
    return commas + 1;
}

CString CFileBrowseQV::GetPattern(const CString& patterns, int n) {
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int comma = patterns.Find(L',', start);
        if (comma < 0) return CString();
        start = comma + 1;
    }
    const int end = patterns.Find(L',', start);
    return end < 0 ? patterns.Mid(start) : patterns.Mid(start, end - start);
}

CString CFileBrowseQV::FormatFileSize(ULONGLONG size) {
    CString text;
    if (size < 1024)
        text.Format(L"%d bytes", int(size));
    else if (size < 1024 * 1024)
        text.Format(L"%.0f KB", double(size) / 1024.0);
    else
        text.Format(L"%.0f MB", double(size) / 1048576.0);
    return text;
}

CString CFileBrowseQV::FormatFileTime(const FILETIME& time) {
    FILETIME local;
    SYSTEMTIME st;
    if (!::FileTimeToLocalFileTime(&time, &local) || !::FileTimeToSystemTime(&local, &st)) return CString();
    // The user's short date and the time without seconds.
    wchar_t date[64];
    wchar_t clock[32];
    if (!::GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 64) ||
        !::GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, clock, 32))
        return CString();
    return CString(date) + L" " + clock;
}

int CFileBrowseQV::CompareNames(const CString& a, const CString& b) {
    return a.CompareNoCase(b);
}

CString CFileBrowseQV::CompleteSaveName(const CString& name, const CString& patterns) {
    if (name.Find(L'.') >= 0 || patterns == L"*" || patterns.Find(L'.') < 0) return name;
    CString extension = patterns;
    extension.Remove(L'*');
    if (extension == L".") return name;
    const int comma = extension.Find(L',');
    if (comma >= 0) extension = extension.Left(comma);
    return name + extension;
}

bool CFileBrowseQV::HasForbiddenCharacter(const CString& name) {
    return name.FindOneOf(kForbidden) >= 0;
}

void CFileBrowseQV::DoDataExchange(CDataExchange* dx) {
    CXGDialog::DoDataExchange(dx);
    DDX_Control(dx, kTreeId, tree_);
    DDX_Control(dx, kListId, list_);
    DDX_Control(dx, kLabelId, label_);
    DDX_Control(dx, kNameId, name_);
    DDX_Text(dx, kNameId, nameText_);
}

int CFileBrowseQV::itemState(HTREEITEM item) const {
    return int(tree_.GetItemData(item));
}

CString CFileBrowseQV::GetItemPath(HTREEITEM item) const {
    CString path;
    while (item) {
        const int state = itemState(item);
        if (state != kFolderRead && state != kFolderUnread) break;
        path = tree_.GetItemText(item) + L"\\" + path;
        item = tree_.GetParentItem(item);
    }
    return L"\\" + path;
}

void CFileBrowseQV::addPlaceholderChild(HTREEITEM item, const CString& pattern) {
    for (const Found& f : search(GetItemPath(item) + pattern)) {
        if (!isFolder(f)) continue;
        HTREEITEM more = tree_.InsertItem(L"More", kImageFolder, kImageFolder, item);
        tree_.SetItemData(more, kPlaceholder);
        return;
    }
}

void CFileBrowseQV::addFolderChildren(const CString& folderPath, const CString& pattern, HTREEITEM parent) {
    for (const Found& f : search(folderPath + pattern)) {
        if (!isFolder(f)) continue;
        HTREEITEM item = tree_.InsertItem(f.name, kImageFolder, kImageFolder, parent);
        tree_.SetItemData(item, kFolderRead);
        const CString itemPath = folderPath + f.name + L"\\";
        if (itemPath.CompareNoCase(startFolder_) == 0) startItem_ = item;
        // Only the folders on the way to the start folder are read now; all others when opened.
        if (!startFolder_.IsEmpty() && startsWithNoCase(startFolder_, itemPath)) {
            addFolderChildren(itemPath, pattern, item);
            continue;
        }
        addPlaceholderChild(item, pattern);
        tree_.SetItemData(item, kFolderUnread);
    }
}

void CFileBrowseQV::createImageList() {
    const int size = dlgscale::X(16);
    if (!images_.Create(size, size, ILC_COLOR | ILC_MASK, 16, 16)) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    for (UINT icon : {kIconRoot, kIconFolderA, kIconFolder})
        if (HICON handle = app ? app->LoadIconPL(icon) : nullptr) {
            images_.Add(handle); // the list keeps a copy
            ::DestroyIcon(handle);
        }
    tree_.SetImageList(&images_, TVSIL_NORMAL);
}

void CFileBrowseQV::addColumns() {
    int column = 0;
    list_.InsertColumn(column++, CLoadStr(kTextName), LVCFMT_LEFT, dlgscale::X(kNameWidth));
    if (!isMode(kNoSize))
        list_.InsertColumn(column++, CLoadStr(kTextSize), LVCFMT_LEFT, dlgscale::X(kSizeWidth));
    if (!isMode(kNoDate))
        list_.InsertColumn(column++, CLoadStr(kTextDate), LVCFMT_LEFT, dlgscale::X(kDateWidth));
}

void CFileBrowseQV::enableOk(bool on) {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(on);
    if (CWnd* view = GetDlgItem(kThirdButton)) view->EnableWindow(on);
}

BOOL CFileBrowseQV::OnInitDialog() {
    if (isMode(kViewButton)) {
        SetButtonLayout(4);
        SetThirdButton(CLoadStr(kTextView));
    } else {
        SetButtonLayout(3);
    }
    if (isMode(kFolderMode))
        SetOkButton(CLoadStr(kTextSelect));
    else if (isMode(kOpenMode))
        SetOkButton(CLoadStr(kTextOpen));
    else if (isMode(kSaveMode))
        SetOkButton(CLoadStr(kTextSave));
    CXGDialog::OnInitDialog();
    if (!folder_.IsEmpty() && folder_.Right(1) != L"\\") folder_ += L"\\";
    startFolder_ = folder_;
    createImageList();
    HTREEITEM root = tree_.InsertItem(CLoadStr(kTextRoot), kImageRoot, kImageRoot);
    tree_.SetItemData(root, kRootItem);
    addFolderChildren(L"\\", L"*", root);
    tree_.Expand(root, TVE_EXPAND);
    if (startItem_) {
        tree_.EnsureVisible(startItem_);
        tree_.Expand(startItem_, TVE_EXPAND);
        tree_.SelectItem(startItem_);
        folder_ = GetItemPath(startItem_);
    }
    if (isMode(kOpenMode) || isMode(kSaveMode)) {
        addColumns();
        fillFileList(folder_, patterns_);
    }
    if (!isMode(kFolderMode)) enableOk(false);
    if (isMode(kSaveMode)) name_.SetFocus();
    name_.Init(CEditEx::kKeypad, nullptr);
    return FALSE;
}

void CFileBrowseQV::fillFileList(const CString& folder, const CString& patterns) {
    CWaitCursor wait;
    list_.DeleteAllItems();
    std::vector<Found> rows;
    const int count = CountPatterns(patterns);
    for (int n = 0; n < count; ++n)
        for (const Found& f : search(folder + GetPattern(patterns, n)))
            if (!isFolder(f)) rows.push_back(f);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Found& a, const Found& b) { return CompareNames(a.name, b.name) < 0; });
    for (const Found& f : rows) {
        const int row = list_.InsertItem(list_.GetItemCount(), f.name);
        int column = 1;
        if (!isMode(kNoSize)) list_.SetItemText(row, column++, FormatFileSize(f.size));
        if (!isMode(kNoDate)) list_.SetItemText(row, column, FormatFileTime(f.written));
    }
    fitColumns();
}

int CFileBrowseQV::columnCount() const {
    return 1 + (isMode(kNoSize) ? 0 : 1) + (isMode(kNoDate) ? 0 : 1);
}

void CFileBrowseQV::fitColumns() {
    // The size and date columns are as wide as their values and headings; the name column takes
    // the rest of the list, no less than its names up to its own width, past which they shorten.
    CClientDC dc(&list_);
    CFont* old = list_.GetFont() ? dc.SelectObject(list_.GetFont()) : nullptr;
    const auto widest = [&](int column) {
        const UINT heading = column == 0                       ? kTextName
                             : column == 1 && !isMode(kNoSize) ? kTextSize
                                                               : kTextDate;
        int width = int(dc.GetTextExtent(CString(CLoadStr(heading))).cx) + kHeadingMargins;
        for (int row = 0; row < list_.GetItemCount(); ++row)
            width = std::max<int>(width, dc.GetTextExtent(list_.GetItemText(row, column)).cx + kValueMargins);
        return width;
    };
    valuesWidth_ = 0;
    for (int column = 1; column < columnCount(); ++column) {
        list_.SetColumnWidth(column, widest(column));
        valuesWidth_ += list_.GetColumnWidth(column);
    }
    nameWidth_ = std::min(widest(0), dlgscale::X(kNameWidth));
    if (old) dc.SelectObject(old);
    SetLayoutPending();
    Invalidate();
}

void CFileBrowseQV::onTreeItemExpanding(NMHDR* header, LRESULT* result) {
    *result = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    if (!item || itemState(item) != kFolderUnread) return;
    HTREEITEM child = tree_.GetChildItem(item);
    if (!child) return;
    tree_.DeleteItem(child);
    addFolderChildren(GetItemPath(item), L"*", item);
    tree_.SetItemData(item, kFolderRead);
}

void CFileBrowseQV::onTreeSelChanged(NMHDR* header) {
    HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    if (!item) return;
    folder_ = GetItemPath(item);
    fileName_.Empty();
    path_.Empty();
    if (isMode(kOpenMode) || isMode(kSaveMode)) fillFileList(folder_, patterns_);
    if (highlighted_) tree_.SetItemState(highlighted_, 0, kDropHighlight);
    tree_.SetItemState(item, kDropHighlight, kDropHighlight);
    highlighted_ = item;
    if (isMode(kOpenMode)) enableOk(false);
}

void CFileBrowseQV::onTreeClick() {
    if (isMode(kOpenMode)) enableOk(false);
}

void CFileBrowseQV::onTreeDblClk() {
    if (isMode(kFolderMode)) OnOK();
}

void CFileBrowseQV::selectListedFile() {
    const int row = list_.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    fileName_ = list_.GetItemText(row, 0);
    path_ = folder_ + fileName_;
    if (isMode(kSaveMode)) {
        nameText_ = fileName_;
        name_.SetWindowText(fileName_);
    }
    enableOk(true);
}

void CFileBrowseQV::onListDblClk() {
    selectListedFile();
    if (!fileName_.IsEmpty() && (isMode(kOpenMode) || isMode(kSaveMode))) OnOK();
}

void CFileBrowseQV::onNameChange() {
    if (!name_.GetSafeHwnd()) return;
    enableOk(name_.GetWindowTextLength() > 0);
}

void CFileBrowseQV::info(UINT textId) {
    CPrompt box(GetTitle());
    box.ShowMessage(CLoadStr(textId));
}

void CFileBrowseQV::OnOK() {
    if (!isMode(kSaveMode)) {
        CXGDialog::OnOK();
        return;
    }
    CString name;
    name_.GetWindowText(name);
    name = CompleteSaveName(name, patterns_);
    path_ = folder_ + name;
    fileName_ = name;
    if (HasForbiddenCharacter(name)) {
        info(kTextBadName);
        return;
    }
    const DWORD attributes = ::GetFileAttributes(path_);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (!isMode(kAskReplace)) {
            info(kTextExists);
            return;
        }
        CPrompt box(GetTitle());
        if (box.AskYesNo(CLoadStr(kTextReplace)) != 1) return;
    }
    nameText_ = name;
    CXGDialog::OnOK();
}

void CFileBrowseQV::onView() {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path_.IsEmpty() || !::GetFileAttributesEx(path_, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    const ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > kViewLimit) {
        info(kTextTooLarge);
        return;
    }
    const CString title = CLoadStr(kTextViewTitle);
    if (viewer()) {
        viewer()(path_, title);
        return;
    }
    CPrompt box(title);
    box.ShowMessage(readBytesAsText(path_));
}

void CFileBrowseQV::ShowFileWrittenMessage() {
    CString text;
    text.Format(CLoadStr(kTextWritten), path_.GetString());
    CPrompt box(GetTitle());
    box.ShowMessage(text, CString(), nullptr, CXGDialog::kIconOk, CXGDialog::kIconOkDisabled);
}

void CFileBrowseQV::OnLayout(const CRect& r) {
    constexpr int gap = 2;
    CRect space = r;
    if (isMode(kSaveMode)) {
        CRect field;
        name_.GetWindowRect(&field);
        const int rowTop = r.bottom - field.Height() - gap;
        const int labelWidth = dlgscale::X(90);
        label_.MoveWindow(r.left + 8, rowTop, labelWidth, field.Height());
        name_.MoveWindow(r.left + 8 + labelWidth + gap, rowTop,
                         r.right - (r.left + 8 + labelWidth + gap) - gap, field.Height());
        space.bottom = rowTop - gap;
    } else {
        label_.ShowWindow(SW_HIDE);
        name_.ShowWindow(SW_HIDE);
    }
    space.left += gap;
    space.top += gap;
    space.right -= gap;
    if (isMode(kFolderMode)) {
        list_.ShowWindow(SW_HIDE);
        tree_.MoveWindow(space);
        return;
    }
    // Side by side on a wide screen when the list's half still shows its columns whole.
    const int border = 2 * ::GetSystemMetrics(SM_CXBORDER);
    if (r.Width() > r.Height() && space.Width() / 2 - border >= nameWidth_ + valuesWidth_) {
        const int half = space.Width() / 2;
        tree_.MoveWindow(space.left, space.top, half - gap / 2, space.Height());
        list_.MoveWindow(space.left + half + gap / 2, space.top, space.Width() - half - gap / 2,
                         space.Height());
    } else {
        const int half = space.Height() / 2;
        tree_.MoveWindow(space.left, space.top, space.Width(), half - gap / 2);
        list_.MoveWindow(space.left, space.top + half + gap / 2, space.Width(),
                         space.Height() - half - gap / 2);
    }
    CRect list;
    list_.GetClientRect(&list);
    if (nameWidth_ > 0) list_.SetColumnWidth(0, std::max(nameWidth_, int(list.Width()) - valuesWidth_));
}

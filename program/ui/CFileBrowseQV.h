#pragma once
// The program's file and folder browser: a tree of the device's folders, the chosen folder's files
// with sizes and dates, and a name field for saving. Folders are read when the user opens them.
#include "platform/framework/CImageList.h"
#include "platform/framework/CListCtrl.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/system/Files.h"
#include "program/ui/CXGDialog.h"
#include "shared-library/appbase/CEditEx.h"

#include <functional>

class CFileBrowseQV : public CXGDialog {
public:
    static constexpr UINT kTemplate = 2801;
    static constexpr UINT kNameId = 2822;
    static constexpr UINT kLabelId = 2823;
    static constexpr UINT kTreeId = 2824;
    static constexpr UINT kListId = 2825;
    // Mode bits.
    static constexpr UINT kFolderMode = 1;
    static constexpr UINT kOpenMode = 2;
    static constexpr UINT kSaveMode = 4;
    static constexpr UINT kAskReplace = 16;
    static constexpr UINT kViewButton = 32;
    static constexpr UINT kNoSize = 256;
    static constexpr UINT kNoDate = 512;
    // Tree item states.
    static constexpr int kRootItem = 0;
    static constexpr int kFolderRead = 1;
    static constexpr int kFolderUnread = 2;
    static constexpr int kPlaceholder = 3;
    static constexpr ULONGLONG kViewLimit = 500000;

    // Shows a file's text in a window titled as given (the text results window).
    using FileViewer = std::function<void(const CString& path, const CString& title)>;

    explicit CFileBrowseQV(CWnd* parent = nullptr);
    ~CFileBrowseQV() override;

    void SetFlags(UINT flags) { flags_ = flags; }
    UINT GetFlags() const { return flags_; }
    void SetInitialDir(const CString& folder) { folder_ = folder; }
    void SetFilter(const CString& patterns) { patterns_ = patterns; }
    CString GetPathName() const { return path_; }
    CString GetFileName() const { return fileName_; }
    CString GetFolderPath() const { return folder_; }
    void ShowFileWrittenMessage();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnLayout(const CRect& body) override;

    // Text helpers, usable without a window.
    static int CountPatterns(const CString& patterns);
    static CString GetPattern(const CString& patterns, int n);
    static CString FormatFileSize(ULONGLONG size);
    static CString FormatFileTime(const FILETIME& time);
    static int CompareNames(const CString& a, const CString& b);
    // The typed name with the first pattern's extension added when it has none.
    static CString CompleteSaveName(const CString& name, const CString& patterns);
    static bool HasForbiddenCharacter(const CString& name);

    // Null puts the default back: the text in a scrolling message box.
    static void SetFileViewer(FileViewer viewer);

    CTreeCtrl& Tree() { return tree_; }
    CListCtrl& List() { return list_; }
    HTREEITEM GetStartItem() const { return startItem_; }
    CString GetItemPath(HTREEITEM item) const;

private:
    void addFolderChildren(const CString& folderPath, const CString& pattern, HTREEITEM parent);
    void addPlaceholderChild(HTREEITEM item, const CString& pattern);
    void fillFileList(const CString& folder, const CString& patterns);
    int columnCount() const;
    // Sizes the list's columns to their texts and lays the dialog out again for them.
    void fitColumns();
    void createImageList();
    void addColumns();
    void enableOk(bool on);
    void onTreeItemExpanding(NMHDR* header, LRESULT* result);
    void onTreeSelChanged(NMHDR* header);
    void onTreeClick();
    void onTreeDblClk();
    void selectListedFile();
    void onListDblClk();
    void onNameChange();
    void onView();
    void info(UINT textId);
    int itemState(HTREEITEM item) const;
    bool isMode(UINT bit) const { return (flags_ & bit) != 0; }

    CTreeCtrl tree_;
    CListCtrl list_;
    CStatic label_;
    CEditEx name_;
    CString nameText_;
    UINT flags_ = 0;
    CString folder_;
    CString fileName_;
    CString path_;
    CString patterns_ = L"*";
    CImageList images_;
    // The name column's width for its names and the value columns' together, pixels.
    int nameWidth_ = 0;
    int valuesWidth_ = 0;
    HTREEITEM startItem_ = nullptr;
    HTREEITEM highlighted_ = nullptr;
    CString startFolder_;
};

#pragma once
// The front end every screen uses to choose a file to open, a name to save under or a folder:
// set the mode, patterns, start folder and title, run it, then read the choice.
#include "program/ui/CFileBrowseQV.h"

#include <memory>

class CFileBrowse {
public:
    CFileBrowse();
    virtual ~CFileBrowse();

    void SetFlags(UINT flags);
    void SetInitialDir(const CString& folder);
    // The description and the filter index are kept for the callers; the browser uses neither.
    void SetFilter(const CString& patterns, const CString& description);
    void SetFilterIndex(int index) { filterIndex_ = index; }
    int GetFilterIndex() const { return filterIndex_; }
    void SetTitle(const CString& title);
    void SetHelpPage(const CString& page);
    // 1 OK, 2 Cancel, -1 when the template is missing.
    int DoModal();
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFolderPath() const;
    void ShowFileWrittenMessage();

    CFileBrowseQV* Browser() { return browser_.get(); }

private:
    std::unique_ptr<CFileBrowseQV> browser_;
    int filterIndex_ = 1;
    CString description_;
};

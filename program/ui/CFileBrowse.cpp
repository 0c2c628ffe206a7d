#include "program/ui/CFileBrowse.h"

#include <new>

CFileBrowse::CFileBrowse() : browser_(new (std::nothrow) CFileBrowseQV(nullptr)) {}

CFileBrowse::~CFileBrowse() = default;

void CFileBrowse::SetFlags(UINT flags) {
    if (browser_) browser_->SetFlags(flags);
}

void CFileBrowse::SetInitialDir(const CString& folder) {
    if (browser_) browser_->SetInitialDir(folder);
}

void CFileBrowse::SetFilter(const CString& patterns, const CString& description) {
    description_ = description;
    if (browser_) browser_->SetFilter(patterns);
}

void CFileBrowse::SetTitle(const CString& title) {
    if (browser_) browser_->SetTitle(title);
}

void CFileBrowse::SetHelpPage(const CString& page) {
    if (browser_) browser_->SetHelpPage(page);
}

int CFileBrowse::DoModal() {
    return browser_ ? int(browser_->DoModal()) : IDCANCEL;
}

CString CFileBrowse::GetPathName() const {
    return browser_ ? browser_->GetPathName() : CString();
}

CString CFileBrowse::GetFileName() const {
    return browser_ ? browser_->GetFileName() : CString();
}

CString CFileBrowse::GetFolderPath() const {
    return browser_ ? browser_->GetFolderPath() : CString();
}

void CFileBrowse::ShowFileWrittenMessage() {
    if (browser_) browser_->ShowFileWrittenMessage();
}

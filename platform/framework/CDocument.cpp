/*
 * Keeps the data side of the document/view pair: a list of views it doesn't own, plus path, title
 * and modified flag. AddView and RemoveView keep that list and each view's back pointer in step.
 */
#include "platform/framework/CDocument.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSingleDocTemplate.h"
#include "platform/framework/CView.h"

#include <algorithm>

CDocument::~CDocument() {
    for (CView* v : std::vector<CView*>(views_))
        v->m_pDocument = nullptr;
    if (template_) template_->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(FALSE);
    path_.Empty();
    return TRUE;
}

// The base neither reads nor stores the path; loading is left to an override.
BOOL CDocument::OnOpenDocument(LPCTSTR) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR) {
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Each view's frame goes; the views leave the document as they are destroyed.
    for (CView* v : std::vector<CView*>(views_))
        if (CFrameWnd* frame = v->GetParentFrame()) frame->DestroyWindow();
    // Contents go after the frames, so views being destroyed can still read them.
    DeleteContents();
    SetModifiedFlag(FALSE);
}

bool CDocument::OnCmdMsg(UINT id, int code, void* extra) {
    return CCmdTarget::OnCmdMsg(id, code, extra);
}

void CDocument::SetPathName(LPCTSTR path) {
    path_ = path ? path : L"";
    // ReverseFind gives -1 when nothing matches, so a bare name is kept whole; "a/b.txt" gives 1
    // and the title "b.txt".
    int slash = std::max(path_.ReverseFind(L'\\'), path_.ReverseFind(L'/'));
    SetTitle(path_.Mid(slash + 1));
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
    views_.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end()) return;
    views_.erase(it);
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CCmdTarget* hintObject) {
    // Walks a copy because OnUpdate may add or remove views.
    for (CView* v : std::vector<CView*>(views_))
        if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

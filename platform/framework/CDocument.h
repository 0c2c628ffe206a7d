#pragma once
// A document: the data behind the views, with its file path, title and modified flag. The
// template makes it, opens it and closes it.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <vector>

class CSingleDocTemplate;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Empties the document for a new one; false keeps the template from showing it.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual BOOL OnSaveDocument(LPCTSTR path);
    // Closes the document's frames and empties it.
    virtual void OnCloseDocument();
    // Frees what the document holds; called before every new or opened content and at close.
    virtual void DeleteContents() {}
    // Commands go to the document after its views.
    bool OnCmdMsg(UINT id, int code, void* extra) override;

    BOOL IsModified() const { return modified_; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified != 0; }
    const CString& GetPathName() const { return path_; }
    virtual void SetPathName(LPCTSTR path);
    const CString& GetTitle() const { return title_; }
    virtual void SetTitle(LPCTSTR title) { title_ = title ? title : L""; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }
    CView* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
    // Tells every view but sender that the document changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CCmdTarget* hintObject = nullptr);

    CSingleDocTemplate* GetDocTemplate() const { return template_; }
    void SetDocTemplate(CSingleDocTemplate* t) { template_ = t; }

private:
    std::vector<CView*> views_;
    CSingleDocTemplate* template_ = nullptr;
    CString path_;
    CString title_;
    bool modified_ = false;
};

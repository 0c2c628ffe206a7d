#pragma once
// The template of a single-document program: it makes the one document with its frame and view,
// and gives the same document each new or opened content afterwards.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <functional>

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    // The classes by type, as the program names them.
    template <class Doc, class Frame, class View> static CSingleDocTemplate* Make(UINT resourceId) {
        return new CSingleDocTemplate(
            resourceId, [] { return new Doc; }, [] { return new Frame; }, [] { return new View; });
    }
    ~CSingleDocTemplate() override;

    // Null path: an empty new document (OnNewDocument); otherwise OnOpenDocument(path). Answers the
    // document, or null when it refused (a document made just now is then closed).
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE);
    CDocument* GetDocument() const { return document_; }
    // The frame while its window lives.
    CFrameWnd* GetFrame() const;
    UINT GetResourceId() const { return resourceId_; }
    // The document's own destructor takes it off the template.
    void RemoveDocument(CDocument* doc);
    // Closes the document with its frame.
    void CloseAllDocuments();

private:
    CDocument* createDocumentAndFrame();

    UINT resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    ViewFactory makeView_;
    CDocument* document_ = nullptr;
    CFrameWnd* frame_ = nullptr;
    HWND frameWindow_ = nullptr;
};

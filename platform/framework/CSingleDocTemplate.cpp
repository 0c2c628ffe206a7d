#include "platform/framework/CSingleDocTemplate.h"

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                                       ViewFactory view)
    : resourceId_(resourceId), makeDocument_(std::move(document)), makeFrame_(std::move(frame)),
      makeView_(std::move(view)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

CDocument* CSingleDocTemplate::createDocumentAndFrame() {
    CDocument* doc = makeDocument_ ? makeDocument_() : nullptr;
    if (!doc) return nullptr;
    doc->SetDocTemplate(this);
    document_ = doc;
    CFrameWnd* frame = makeFrame_ ? makeFrame_() : nullptr;
    if (!frame) return doc;
    frame->m_bAutoDelete = true;
    CCreateContext context{doc, makeView_};
    if (!frame->LoadFrame(resourceId_, WS_POPUP, nullptr, &context)) {
        delete frame;
        return doc;
    }
    frame_ = frame;
    frameWindow_ = CWnd::SafeHwnd(frame);
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    return doc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    bool created = document_ == nullptr;
    CDocument* doc = created ? createDocumentAndFrame() : document_;
    if (!doc) return nullptr;
    BOOL ok = path ? doc->OnOpenDocument(path) : doc->OnNewDocument();
    if (!ok) {
        if (created) CloseAllDocuments();
        return nullptr;
    }
    if (path)
        doc->SetPathName(path);
    else
        doc->SetTitle(L"Untitled");
    if (CFrameWnd* frame = GetFrame()) frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}

CFrameWnd* CSingleDocTemplate::GetFrame() const {
    // The frame deletes itself with its window: only a live window's object is handed out.
    return frame_ && CWnd::FromHandlePermanent(frameWindow_) == frame_ ? frame_ : nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
    if (doc == document_) document_ = nullptr;
}

void CSingleDocTemplate::CloseAllDocuments() {
    CFrameWnd* frame = GetFrame();
    frame_ = nullptr;
    frameWindow_ = nullptr;
    if (frame) frame->DestroyWindow(); // deletes itself
    if (CDocument* doc = document_) {
        document_ = nullptr;
        doc->DeleteContents();
        doc->SetDocTemplate(nullptr);
        delete doc;
    }
}

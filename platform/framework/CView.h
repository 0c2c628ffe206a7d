#pragma once
// A view: the window that shows a document inside a frame and draws it in OnDraw.
#include "platform/framework/CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* dc) = 0;
    // After the document is first shown, or replaced.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject);
    // activated and deactivated are the views gaining and losing the activation.
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    // Commands go to the view, then its document.
    bool OnCmdMsg(UINT id, int code, void* extra) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;
    // The frame made this view and deletes it when its window goes.
    bool m_bAutoDelete = false;
};

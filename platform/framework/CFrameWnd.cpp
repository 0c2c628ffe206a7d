/*
 * Runs a top window around one active view and its docked bars. Create makes the window hidden,
 * has OnCreateClient build the view, lays everything out and only then shows it. Size messages,
 * bar removal and bar visibility changes lead back to RecalcLayout, which hands out the client
 * area bar by bar. The frame owns neither bars nor document; it keeps plain pointers that are
 * unhooked on removal or destruction.
 */
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CControlBar.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/resources/ResourceLibrary.h"

#include <algorithm>

CFrameWnd::CFrameWnd() {
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM) {
        RecalcLayout();
        return 0;
    });
    MapMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
        OnClose();
        return 0;
    });
    MapMessage(WM_IDLEUPDATECMDUI, [this](WPARAM wp, LPARAM lp) {
        // Works on a copy, so a bar's update handler may dock or undock bars without upsetting the
        // loop.
        for (CControlBar* bar : std::vector<CControlBar*>(bars_))
            if (bar->IsWindowVisible()) bar->SendMessage(WM_IDLEUPDATECMDUI, wp, lp);
        return 0;
    });
    MapMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) {
        if (activeView_ && activeView_->m_hWnd) activeView_->SetFocus();
        return 0;
    });
}

// Bars may outlive the frame, so their way back to it is cut.
CFrameWnd::~CFrameWnd() {
    for (CControlBar* bar : std::vector<CControlBar*>(bars_))
        bar->m_pDockSite = nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       CCreateContext* context) {
    RECT r = rect;
    if (::IsRectEmpty(&r)) {
        SIZE screen = WindowSystem::ScreenSize();
        r = RECT{0, 0, screen.cx, screen.cy};
    }
    // WS_VISIBLE is held back so that the window does not appear before its view and bars are
    // placed.
    if (!CreateEx(0, className, title, style & ~WS_VISIBLE, r, parent, 0)) return FALSE;
    if (!OnCreateClient(context)) {
        // With m_bAutoDelete set, destroying the window can delete this object, so no member is
        // touched afterwards.
        DestroyWindow();
        return FALSE;
    }
    RecalcLayout();
    if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    CString title = ResourceLibrary::Instance().String(resourceId).value_or(L"").c_str();
    // A document title text holds the application's name before the first line break.
    int nl = title.Find(L'\n');
    // "Paint\nDoc" has its break at 5, so the title becomes "Paint"; a missing resource gives an
    // empty title.
    if (nl >= 0) title = title.Left(nl);
    return Create(nullptr, title, style, RECT{}, parent, context);
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* context) {
    // Nothing to build counts as success: the frame simply starts without a view.
    if (!context || !context->m_pNewViewClass) return TRUE;
    return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    CView* view = context->m_pNewViewClass();
    if (!view) return nullptr;
    view->m_bAutoDelete = true;
    // The document is linked before the window is made, so the view can already reach it while
    // handling its creation messages. If creation fails, the link is undone before the view is
    // deleted.
    if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
    RECT r = WindowSystem::ClientRect(m_hWnd);
    if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, r, this, id)) {
        if (view->m_pDocument) view->m_pDocument->RemoveView(view);
        delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    CView* view = activeView_;
    // With no active view yet, the main pane is tried; a pane that is not a CView casts to null
    // and nothing is activated.
    if (!view)
        if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST))) view = dynamic_cast<CView*>(pane);
    if (view) SetActiveView(view);
    if (doc)
        for (CView* v : std::vector<CView*>(doc->GetViews()))
            v->OnInitialUpdate();
    RecalcLayout();
    if (makeVisible) ShowWindow(SW_SHOW);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = activeView_;
    if (view == old) return;
    // Stored before the callbacks, so both views already see the new active view when they ask the
    // frame.
    activeView_ = view;
    if (!notify) return;
    if (old && old->m_hWnd) old->OnActivateView(FALSE, view, old);
    if (view && view->m_hWnd) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return activeView_ ? activeView_->GetDocument() : nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    if (!bar || std::find(bars_.begin(), bars_.end(), bar) != bars_.end()) return;
    bars_.push_back(bar);
    bar->m_pDockSite = this;
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    auto it = std::find(bars_.begin(), bars_.end(), bar);
    if (it == bars_.end()) return;
    bars_.erase(it);
    bar->m_pDockSite = nullptr;
    if (m_hWnd) RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : bars_)
        if (UINT(bar->GetDlgCtrlID()) == id) return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
    if (!bar || !bar->m_hWnd) return;
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    // Delayed: the layout follows at the next idle time, so several changes place once.
    if (delay)
        PostMessage(WM_SIZE);
    else
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL) {
    // Moving windows can send further size messages to this frame; the flag stops a layout from
    // starting inside another.
    if (inLayout_ || !m_hWnd) return;
    inLayout_ = true;
    CRect rest(WindowSystem::ClientRect(m_hWnd));
    for (CControlBar* bar : bars_) {
        // Tests the bar's own style, not IsWindowVisible, which would be false for every bar while
        // the frame is still hidden, as it is during Create.
        if (!bar->m_hWnd || !(bar->GetStyle() & WS_VISIBLE)) continue;
        DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        bool horizontal = align == CBRS_ALIGN_TOP || align == CBRS_ALIGN_BOTTOM || align == 0;
        CSize size = bar->CalcFixedLayout(TRUE, horizontal);
        // Each bar takes its strip from what earlier bars left. In a 240 by 320 client area, a top
        // bar 26 high takes 0 to 26, then a bottom bar 24 high takes 296 to 320, leaving the view
        // 26 to 296. The min and max keep a bar from reaching past the remaining space.
        CRect r = rest;
        if (align == CBRS_ALIGN_BOTTOM) {
            r.top = std::max(rest.top, rest.bottom - size.cy);
            rest.bottom = r.top;
        } else if (align == CBRS_ALIGN_LEFT) {
            r.right = std::min(rest.right, rest.left + size.cx);
            rest.left = r.right;
        } else if (align == CBRS_ALIGN_RIGHT) {
            r.left = std::max(rest.left, rest.right - size.cx);
            rest.right = r.left;
        } else {
            r.bottom = std::min(rest.bottom, rest.top + size.cy);
            rest.top = r.bottom;
        }
        bar->MoveWindow(&r);
    }
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST))) pane->MoveWindow(&rest);
    inLayout_ = false;
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra) {
    if (activeView_ && activeView_->OnCmdMsg(id, code, extra)) return true;
    if (CWnd::OnCmdMsg(id, code, extra)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // Only the application's main frame closes its document; other frames just destroy their own
    // window.
    if (app && app->m_pMainWnd == this)
        if (CDocument* doc = GetActiveDocument()) {
            // Closing the document destroys this frame, which may delete this object.
            HWND self = m_hWnd;
            doc->OnCloseDocument();
            // The document destroys only the frames of its views, so this window may still exist;
            // the saved handle tells without touching this object.
            if (::IsWindow(self)) ::DestroyWindow(self);
            return;
        }
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    // Cleared before the delete, so the application is not left pointing at a dead frame.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    if (m_bAutoDelete) delete this;
}

#include "platform/framework/CView.h"

#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CPaintDC.h"

CView::CView() {
    MapMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    });
    MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
            frame->SetActiveView(nullptr, FALSE);
        if (m_pDocument) m_pDocument->RemoveView(this);
        return Default();
    });
}

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) return frame;
    return nullptr;
}

void CView::OnUpdate(CView*, LPARAM, CCmdTarget*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView*, CView*) {
    if (activate && m_hWnd) SetFocus();
}

bool CView::OnCmdMsg(UINT id, int code, void* extra) {
    if (CWnd::OnCmdMsg(id, code, extra)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra);
}

void CView::PostNcDestroy() {
    if (m_bAutoDelete) delete this;
}

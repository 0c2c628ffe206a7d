#pragma once
// The shared base of our standard controls: the state object a control class keeps per window,
// with the notifications to the parent and the painting frame.
#include "platform/framework/CDC.h"
#include "platform/framework/WindowApi.h"

class StandardControl : public WindowImpl {
public:
    explicit StandardControl(HWND hwnd) : hwnd_(hwnd) {}
    virtual LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) = 0;

    // The procedure of a control class whose state is T.
    template <class T> static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        WindowRecord* w = WindowSystem::Find(hwnd);
        if (!w) return 0;
        if (!w->impl) w->impl = std::make_unique<T>(hwnd);
        auto* control = dynamic_cast<StandardControl*>(w->impl.get());
        return control ? control->Handle(msg, wp, lp) : ::DefWindowProc(hwnd, msg, wp, lp);
    }

protected:
    DWORD style() const { return DWORD(::GetWindowLong(hwnd_, GWL_STYLE)); }
    bool enabled() const { return ::IsWindowEnabled(hwnd_); }
    const CString& text() const { return WindowSystem::Find(hwnd_)->text; }
    // A WM_COMMAND notification to the parent.
    void notify(UINT code) const;
    // A WM_NOTIFY record to the parent; answers the parent's result.
    LRESULT notify(NMHDR& header) const;
    // Paints through draw(dc, client) with the parent's WM_CTLCOLOR answer applied.
    void paint(UINT ctlColorMsg);
    virtual void draw(CDC& dc, const CRect& client) = 0;
    void invalidate() const { ::InvalidateRect(hwnd_, nullptr, TRUE); }
    // WM_SETFOCUS or WM_KILLFOCUS of a common control: repaint and tell the parent (NM_SETFOCUS or
    // NM_KILLFOCUS).
    LRESULT focusChanged(UINT msg) const {
        invalidate();
        NMHDR h{nullptr, 0, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS};
        notify(h);
        return 0;
    }
    // The size of text in the control's font, outside painting.
    CSize textExtent(const CString& s) const;
    HWND hwnd_;
    HBRUSH background_ = nullptr;
};

void RegisterStaticClass();
void RegisterButtonClass();
void RegisterEditClass();
void RegisterComboBoxClass();
void RegisterListBoxClass();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterTabClass();
void RegisterProgressClass();
void RegisterTrackbarClass();
void RegisterScrollBarClass();
void RegisterUpDownClass();

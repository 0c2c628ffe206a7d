// "msctls_progress32": a bar filled in proportion to its position within its range.
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlRange.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"

#include <algorithm>

namespace {

// Position changes all pass through setPos, so each of those messages answers with the position it
// replaced. A change to the range, position or colours only invalidates the window; draw then
// works out the filled part afresh from range_.
class ProgressControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case PBM_SETRANGE: {
            // The old limits are packed before setRange overwrites them. LOWORD and HIWORD are
            // unsigned, so this message sets limits from 0 to 65535; PBM_SETRANGE32 also takes
            // negative and larger ones.
            LRESULT old = MAKELPARAM(range_.min, range_.max);
            setRange(int(LOWORD(DWORD_PTR(lp))), int(HIWORD(DWORD_PTR(lp))));
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELPARAM(range_.min, range_.max);
            setRange(int(std::intptr_t(wp)), int(lp));
            return old;
        }
        case PBM_GETRANGE:
            return wp ? range_.min : range_.max;
        case PBM_SETPOS:
            return setPos(int(std::intptr_t(wp)));
        case PBM_DELTAPOS:
            return setPos(range_.pos + int(std::intptr_t(wp)));
        case PBM_GETPOS:
            return range_.pos;
        case PBM_SETSTEP: {
            int old = step_;
            step_ = int(std::intptr_t(wp));
            return old;
        }
        case PBM_STEPIT: {
            // Stepping past the end starts again from the beginning.
            int next = range_.pos + step_;
            // Only the overshoot is carried over: in a range of 0 to 100 with a step of 10,
            // position 95 gives 105, which becomes 0 + 5 = 5. A negative step is not wrapped.
            if (next > range_.max) next = range_.min + (next - range_.max);
            return setPos(next);
        }
        case PBM_SETBARCOLOR:
        case PBM_SETBKCOLOR: {
            // One case serves both colours through a reference, so the old value is copied out
            // before the slot is written. CLR_DEFAULT in lp brings the system colour back.
            COLORREF& slot = msg == PBM_SETBARCOLOR ? bar_ : back_;
            COLORREF old = slot;
            slot = COLORREF(lp);
            invalidate();
            return LRESULT(old);
        }
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    void setRange(int low, int high) {
        range_.SetRange(low, high);
        invalidate();
    }

    LRESULT setPos(int pos) {
        const int old = range_.pos;
        if (range_.SetPos(pos)) invalidate();
        return old;
    }

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        dc.FillSolidRect(&r, back_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : back_);
        dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        r.DeflateRect(1, 1);
        // With an empty range, or the position at its minimum, only the trough and its edge show.
        if (range_.max <= range_.min || range_.pos <= range_.min) return;
        CRect filled = r;
        // A vertical bar grows from the bottom up, so its top edge is the one that moves.
        if (style() & PBS_VERTICAL)
            filled.top = r.bottom - range_.Scaled(r.Height());
        else
            filled.right = r.left + range_.Scaled(r.Width());
        dc.FillSolidRect(&filled, bar_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_);
    }

    ControlRange range_;
    int step_ = 10;
    COLORREF bar_ = CLR_DEFAULT;
    COLORREF back_ = CLR_DEFAULT;
};

} // namespace

void RegisterProgressClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<ProgressControl>;
    wc.lpszClassName = PROGRESS_CLASS;
    WindowSystem::RegisterClass(wc);
}

// "msctls_progress32": a bar filled in proportion to its position within its range.
#include "platform/framework/CommonControls.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"

#include <algorithm>

namespace {

class ProgressControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case PBM_SETRANGE: {
            LRESULT old = MAKELPARAM(min_, max_);
            setRange(int(LOWORD(DWORD_PTR(lp))), int(HIWORD(DWORD_PTR(lp))));
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELPARAM(min_, max_);
            setRange(int(std::intptr_t(wp)), int(lp));
            return old;
        }
        case PBM_GETRANGE:
            return wp ? min_ : max_;
        case PBM_SETPOS:
            return setPos(int(std::intptr_t(wp)));
        case PBM_DELTAPOS:
            return setPos(pos_ + int(std::intptr_t(wp)));
        case PBM_GETPOS:
            return pos_;
        case PBM_SETSTEP: {
            int old = step_;
            step_ = int(std::intptr_t(wp));
            return old;
        }
        case PBM_STEPIT: {
            // Stepping past the end starts again from the beginning.
            int next = pos_ + step_;
            if (next > max_) next = min_ + (next - max_);
            return setPos(next);
        }
        case PBM_SETBARCOLOR:
        case PBM_SETBKCOLOR: {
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
        min_ = low;
        max_ = std::max(high, low);
        pos_ = std::clamp(pos_, min_, max_);
        invalidate();
    }

    LRESULT setPos(int pos) {
        int old = pos_;
        pos_ = std::clamp(pos, min_, max_);
        if (pos_ != old) invalidate();
        return old;
    }

    void draw(CDC& dc, const CRect& client) override {
        CRect r = client;
        dc.FillSolidRect(&r, back_ == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : back_);
        dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        r.DeflateRect(1, 1);
        if (max_ <= min_ || pos_ <= min_) return;
        long long span = max_ - min_;
        CRect filled = r;
        if (style() & PBS_VERTICAL)
            filled.top = r.bottom - int((r.Height() * (long long)(pos_ - min_)) / span);
        else
            filled.right = r.left + int((r.Width() * (long long)(pos_ - min_)) / span);
        dc.FillSolidRect(&filled, bar_ == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : bar_);
    }

    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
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

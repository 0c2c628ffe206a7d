// "msctls_trackbar32": a thumb moved along a channel by taps, drags and keys; it reports each move
// to its parent as WM_HSCROLL (or WM_VSCROLL when vertical).
#include "platform/framework/CBrush.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlRange.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/VirtualKeys.h"

#include <algorithm>
#include <utility>

namespace {

// In pixels, with no DPI scaling. length() takes it off the client size, so the thumb's leading
// edge can run from 0 to length() and the thumb still fits.
constexpr int kThumb = 10; // thumb length along the channel

// Taps, drags and keys are turned into a position in range_ and go through setPos, whose result
// decides whether the move is reported. TBM_SETPOS takes the same path without a report, so a
// parent does not hear of a change it made itself. A press on the thumb starts a drag that lasts
// until the button goes up, while a press beside it moves by one page. Painting works out the
// thumb's place from range_ each time, so no pixel position is kept.
class TrackbarControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TBM_GETPOS:
            return range_.pos;
        case TBM_SETPOS:
            setPos(int(lp));
            return 0;
        case TBM_SETRANGE:
            // Both ends come packed as 16-bit words. The SHORT casts keep their signs: a low word
            // of 0xFF9C becomes -100, not 65436.
            setRange(SHORT(LOWORD(DWORD_PTR(lp))), SHORT(HIWORD(DWORD_PTR(lp))));
            return 0;
        case TBM_SETRANGEMIN:
            setRange(int(lp), range_.max);
            return 0;
        case TBM_SETRANGEMAX:
            setRange(range_.min, int(lp));
            return 0;
        case TBM_GETRANGEMIN:
            return range_.min;
        case TBM_GETRANGEMAX:
            return range_.max;
        case TBM_SETPAGESIZE:
            return std::exchange(page_, int(lp));
        case TBM_GETPAGESIZE:
            return page_;
        case TBM_SETLINESIZE:
            return std::exchange(line_, int(lp));
        case TBM_GETLINESIZE:
            return line_;
        case TBM_SETTICFREQ:
            return 0;
        case WM_LBUTTONDOWN:
            ::SetFocus(hwnd_);
            press(along(lp));
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_) moveTo(along(lp), TB_THUMBTRACK);
            return 0;
        case WM_LBUTTONUP:
            if (dragging_) {
                // Cleared before the last report, so a mouse move handled while the parent answers
                // no longer drags the thumb.
                dragging_ = false;
                ::ReleaseCapture();
                report(TB_THUMBPOSITION);
            }
            // Sent after a press beside the thumb too, so the parent can wait for this one code to
            // learn that the gesture is over.
            report(TB_ENDTRACK);
            return 0;
        case WM_KEYDOWN:
            onKey(UINT(wp));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            invalidate();
            return 0;
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    bool vertical() const { return (style() & TBS_VERT) != 0; }
    int along(LPARAM lp) const { return vertical() ? GET_Y_LPARAM(lp) : GET_X_LPARAM(lp); }
    int length() const {
        RECT c = WindowSystem::ClientRect(hwnd_);
        // At least 1, because posAt divides by it; a window 8 pixels wide would otherwise give -2.
        return std::max(1, int(vertical() ? c.bottom : c.right) - kThumb);
    }
    int thumbAt() const { return range_.Scaled(length()); }
    int posAt(int coordinate) const {
        // Taking off half a thumb centres the thumb on the pointer. With a width of 210 and a
        // range of 0 to 100, length() is 200 and x = 55 gives offset 50, so (50 * 100 + 100) / 200
        // = 25. Adding half the length rounds to the nearest position, and long long gives the
        // product room on wide ranges.
        int offset = std::clamp(coordinate - kThumb / 2, 0, length());
        return range_.min + int(((long long)offset * (range_.max - range_.min) + length() / 2) / length());
    }

    void setRange(int low, int high) {
        range_.SetRange(low, high);
        invalidate();
    }
    bool setPos(int pos) {
        if (!range_.SetPos(pos)) return false;
        invalidate();
        return true;
    }
    void report(UINT code) const {
        HWND parent = ::GetParent(hwnd_);
        // Only the two thumb codes carry the position, cut to 16 bits in the high word; for the
        // others the parent asks with TBM_GETPOS.
        WPARAM wp = MAKEWPARAM(int(code), code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? range_.pos : 0);
        if (parent) ::SendMessage(parent, vertical() ? WM_VSCROLL : WM_HSCROLL, wp, LPARAM(hwnd_));
    }
    void moveTo(int coordinate, UINT code) {
        if (setPos(posAt(coordinate))) report(code);
    }

    void press(int coordinate) {
        int thumb = thumbAt();
        if (coordinate >= thumb && coordinate < thumb + kThumb) {
            // The capture keeps moves and the release coming here after the pointer leaves the
            // window.
            dragging_ = true;
            ::SetCapture(hwnd_);
            return;
        }
        bool before = coordinate < thumb;
        if (setPos(range_.pos + (before ? -page_ : page_))) report(before ? TB_PAGEUP : TB_PAGEDOWN);
    }

    void onKey(UINT vk) {
        struct Step {
            UINT vk;
            UINT code;
        };
        // Up and Left lower the position and Down and Right raise it, whichever way the control
        // lies.
        static constexpr Step steps[] = {
            {VK_LEFT, TB_LINEUP},  {VK_UP, TB_LINEUP},     {VK_RIGHT, TB_LINEDOWN}, {VK_DOWN, TB_LINEDOWN},
            {VK_PRIOR, TB_PAGEUP}, {VK_NEXT, TB_PAGEDOWN}, {VK_HOME, TB_TOP},       {VK_END, TB_BOTTOM}};
        for (const Step& s : steps) {
            if (s.vk != vk) continue;
            int to = range_.pos;
            if (s.code == TB_LINEUP) to -= line_;
            if (s.code == TB_LINEDOWN) to += line_;
            if (s.code == TB_PAGEUP) to -= page_;
            if (s.code == TB_PAGEDOWN) to += page_;
            if (s.code == TB_TOP) to = range_.min;
            if (s.code == TB_BOTTOM) to = range_.max;
            if (setPos(to)) report(s.code);
            // Follows each key of the table, even one that left the position as it was.
            report(TB_ENDTRACK);
            return;
        }
    }

    void draw(CDC& dc, const CRect& client) override {
        if (background_)
            dc.FillRect(&client, CBrush::FromHandle(background_));
        else
            dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        int t = thumbAt();
        CRect channel, thumb;
        if (vertical()) {
            int mid = client.Width() / 2;
            // Inset by half a thumb, so that the thumb's middle, not its edge, meets the channel's
            // ends.
            channel = CRect(mid - 2, kThumb / 2, mid + 2, client.bottom - kThumb / 2);
            thumb = CRect(client.left + 2, t, client.right - 2, t + kThumb);
        } else {
            int mid = client.Height() / 2;
            channel = CRect(kThumb / 2, mid - 2, client.right - kThumb / 2, mid + 2);
            thumb = CRect(t, client.top + 2, t + kThumb, client.bottom - 2);
        }
        dc.Draw3dRect(&channel, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(&thumb, GetSysColor(enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        if (::GetFocus() == hwnd_) dc.DrawFocusRect(&client);
    }

    ControlRange range_;
    int page_ = 20;
    int line_ = 1;
    bool dragging_ = false;
};

} // namespace

void RegisterTrackbarClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<TrackbarControl>;
    wc.lpszClassName = TRACKBAR_CLASS;
    WindowSystem::RegisterClass(wc);
}

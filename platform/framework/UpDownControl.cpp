// "msctls_updown32": a spin button of two arrows; a tap on the upper one steps its position up, on
// the lower one down, within its range, and a buddy window shows the position as its text.
#include "platform/framework/CBrush.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/ControlRange.h"
#include "platform/framework/StandardControl.h"
#include "platform/framework/SysColor.h"

#include <algorithm>
#include <cwchar>

namespace {

// The position lives in range_, but the buddy's text can be newer, since the user may type there.
// readBuddy() therefore runs before a tap steps the position and before UDM_GETPOS32 answers, and
// showInBuddy() writes the result back after a tap or a set. Without a buddy both do nothing and
// range_ alone counts.
class UpDownControl : public StandardControl {
public:
    using StandardControl::StandardControl;

    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_PAINT:
            paint(WM_CTLCOLORSTATIC);
            return 0;
        case UDM_SETBUDDY: {
            const HWND old = buddy_;
            buddy_ = reinterpret_cast<HWND>(wp);
            // The new buddy shows the current position at once, replacing the text it had.
            showInBuddy();
            return LRESULT(old);
        }
        case UDM_GETBUDDY:
            return LRESULT(buddy_);
        case UDM_SETRANGE32:
            range_.SetRange(int(std::intptr_t(wp)), int(lp));
            return 0;
        case UDM_GETRANGE32:
            // Either pointer may be null when the caller wants only one end.
            if (wp) *reinterpret_cast<int*>(wp) = range_.min;
            if (lp) *reinterpret_cast<int*>(lp) = range_.max;
            return 0;
        case UDM_SETPOS32: {
            // The stored position, without reading the buddy first, so text typed since then is
            // not reflected in the answer.
            const int old = range_.pos;
            range_.SetPos(int(lp));
            showInBuddy();
            return old;
        }
        case UDM_GETPOS32:
            readBuddy();
            return range_.pos;
        case WM_LBUTTONDOWN: {
            RECT client;
            ::GetClientRect(hwnd_, &client);
            readBuddy();
            // Steps from the text just read: 41 typed and a tap on the upper half give 42, range
            // permitting. In a client 20 high, y = 9 steps up and y = 10 down, the same split that
            // draw() paints.
            range_.SetPos(range_.pos + (GET_Y_LPARAM(lp) < client.bottom / 2 ? 1 : -1));
            showInBuddy();
            invalidate();
            return 0;
        }
        default:
            return ::DefWindowProc(hwnd_, msg, wp, lp);
        }
    }

private:
    // What the user typed into the buddy counts as the position, kept within the range.
    void readBuddy() {
        if (!buddy_) return;
        wchar_t text[32] = {};
        ::GetWindowText(buddy_, text, 32);
        wchar_t* end = nullptr;
        const long value = std::wcstol(text, &end, 10);
        // end equals text when no number could be read, as with an empty buddy, and the position
        // is then kept. Trailing letters are ignored: "12ab" reads as 12.
        if (end != text) range_.SetPos(int(value));
    }
    void showInBuddy() const {
        if (!buddy_) return;
        // Room enough for the longest int, "-2147483648", with its sign and terminator.
        wchar_t text[16];
        std::swprintf(text, 16, L"%d", range_.pos);
        ::SetWindowText(buddy_, text);
    }

    void draw(CDC& dc, const CRect& client) override {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        const int mid = client.top + client.Height() / 2;
        CRect upper(client.left, client.top, client.right, mid),
            lower(client.left, mid, client.right, client.bottom);
        for (const CRect& half : {upper, lower})
            dc.Draw3dRect(&half, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // The minimum of 2 keeps the arrows from vanishing in a tiny control. For a client of 16
        // by 24, mid is 12, w is 4 and h is 4: the upper arrow has its base at y = 9 and its tip
        // at 5, the lower one its base at 15 and its tip at 19.
        const int cx = client.left + client.Width() / 2, w = std::max(2, client.Width() / 4);
        const int h = std::max(2, upper.Height() / 3);
        const POINT up[3] = {{cx - w, mid - h / 2 - 1}, {cx + w, mid - h / 2 - 1}, {cx, mid - h / 2 - 1 - h}};
        const POINT down[3] = {
            {cx - w, mid + h / 2 + 1}, {cx + w, mid + h / 2 + 1}, {cx, mid + h / 2 + 1 + h}};
        CBrush brush(GetSysColor(COLOR_BTNTEXT));
        CBrush* old = dc.SelectObject(&brush);
        dc.Polygon(up, 3);
        dc.Polygon(down, 3);
        // The old brush goes back before the local one is destroyed at the end of the scope, as a
        // GDI object must not be deleted while selected.
        dc.SelectObject(old);
    }

    ControlRange range_;
    // Not owned: the control reads and sets its text but does not destroy it.
    HWND buddy_ = nullptr;
};

} // namespace

// Has to run before the first window of this class is created, since creation looks the class up
// by name.
void RegisterUpDownClass() {
    WNDCLASS wc;
    wc.lpfnWndProc = StandardControl::Proc<UpDownControl>;
    wc.lpszClassName = UPDOWN_CLASS;
    WindowSystem::RegisterClass(wc);
}

#pragma once
// What screen tests drive the framework with: a headless screen, a clock that moves only when told,
// scripted answers to modal dialogs and boxes, taps, typing, keys, and reading the screen back.
#include "platform/display/HeadlessDisplay.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/ModalResponders.h"

#include <filesystem>

class TestHarness {
public:
    // Taps closer together than this, on one spot, are a double tap.
    static constexpr DWORD kDoubleTapMs = 500;

    // Starts afresh: no windows, a headless screen of the size and dots per inch given, the manual
    // clock.
    explicit TestHarness(int width = 480, int height = 640, int dpi = 96);
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    HeadlessDisplay& Screen() { return *display_; }

    // Runs messages (and paints) until none is left; answers how many ran.
    static int PumpUntilIdle(int limit = 100000);
    // Moves the clock on, firing each timer every time it falls due on the way.
    static void AdvanceClock(DWORD ms);

    // Input goes into the screen as the window's would and is pumped through: the stylus in screen
    // pixels, keys as the keyboard gives them.
    // A stylus tap in the middle of the window (or at a point of the screen).
    static void Tap(HWND hwnd);
    static void Tap(CWnd* parent, int id) { Tap(::GetDlgItem(CWnd::SafeHwnd(parent), id)); }
    static void TapAt(POINT screen);
    // A tap after a pause, so that it does not make a double tap with the one before.
    static void TapAlone(POINT screen);
    static void StylusDown(POINT screen);
    static void StylusMove(POINT screen);
    static void StylusUp(POINT screen);
    // Each character typed by its key (with shift for capitals) to the focus window; characters
    // without a key come as an input panel gives them.
    static void TypeText(const CString& text);
    // The wheel turned by notches (positive: away from the user), to the focus window.
    static void TurnWheel(int notches);
    // A key pressed and released.
    static void PressKey(UINT vk, bool shift = false);

    static CString Text(CWnd* parent, int id) {
        return ::GetWindowTextString(::GetDlgItem(CWnd::SafeHwnd(parent), id));
    }
    static int CheckState(CWnd* parent, int id) { return int(parent->SendDlgItemMessage(id, BM_GETCHECK)); }
    static int FocusId() { return ::GetDlgCtrlID(::GetFocus()); }
    // Shows dialog as a visible popup over the area, from an empty template: a host for controls.
    static BOOL CreateHost(CDialog& dialog, const RECT& area = RECT{0, 0, 240, 320}) {
        DialogTemplate t;
        t.x = area.left;
        t.y = area.top;
        t.width = area.right - area.left;
        t.height = area.bottom - area.top;
        t.style = WS_POPUP | WS_VISIBLE;
        return dialog.CreateIndirect(t);
    }

    // Paints what is pending and writes the screen, or a window's part of it, to a PNG file.
    bool SavePng(const std::filesystem::path& path, HWND hwnd = nullptr);
    COLORREF Pixel(int x, int y) { return display_->Pixel(x, y); }

private:
    HeadlessDisplay* display_ = nullptr;
    std::unique_ptr<Display> previous_;
};

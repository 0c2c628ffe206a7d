#pragma once
// The window layer of the user-interface thread: the window table, window classes, z-order,
// focus, capture, the update regions, timers and the message queue. Windows belong to the
// thread that first used this layer; other threads only post.
#include "platform/framework/CString.h"
#include "platform/framework/WindowMessages.h"
#include "platform/framework/WindowStyles.h"
#include "platform/framework/WindowTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CWnd;

// State a window class keeps per window (the standard controls keep theirs here).
class WindowImpl {
public:
    virtual ~WindowImpl() = default;
};

// A window's own horizontal or vertical scroll bar.
struct WindowScrollBar {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    bool disabled = false;
    // The whole position of a dragged thumb (the scroll messages carry only 16 bits of it); it
    // follows the position while no drag holds the thumb.
    int trackPos = 0;
    bool tracking = false;
};

struct WindowRecord {
    HWND handle = nullptr;
    CString className;
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    RECT rect; // window rectangle in the parent's client coordinates (screen for top-levels)
    CString text;
    WPARAM font = 0;       // what WM_SETFONT last set
    LPARAM icons[2] = {};  // what WM_SETICON last set, small and big
    HWND parent = nullptr; // null for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children; // top of the z-order first
    RECT update;
    bool hasUpdate = false;
    bool erase = false;
    bool redraw = true;
    LONG_PTR userData = 0;
    std::map<int, LONG_PTR> extra;
    WindowScrollBar scroll[2];       // SB_HORZ, SB_VERT
    CWnd* object = nullptr;          // the wrapper attached to this handle
    std::shared_ptr<void> temporary; // a wrapper made for a handle nobody attached
    std::unique_ptr<WindowImpl> impl;
    bool destroying = false;
};

struct PAINTSTRUCT {
    RECT rcPaint; // client coordinates
    BOOL fErase = FALSE;
};

class WindowSystem {
public:
    // Window classes; names compare without regard to case.
    static bool RegisterClass(const WNDCLASS& wc);
    static bool IsClassRegistered(LPCTSTR name);

    static HWND Create(DWORD exStyle, LPCTSTR className, LPCTSTR text, DWORD style, int x, int y, int cx,
                       int cy, HWND parent, int id, LPVOID param);
    static bool Destroy(HWND hwnd);
    static WindowRecord* Find(HWND hwnd);
    static bool IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }
    static std::vector<HWND> TopLevelWindows(); // top first

    // Messages
    static LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static bool Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static void PostQuit(int exitCode);
    static bool Get(MSG& msg);               // waits; false on WM_QUIT
    static bool Peek(MSG& msg, bool remove); // never waits
    static LRESULT Dispatch(const MSG& msg);
    static bool Translate(const MSG& msg);
    static bool IsUiThread();
    // No posted message, no window waiting to be painted and no timer due.
    static bool IsIdle();
    // A function to run on the user-interface thread, posted from any thread.
    static void PostTask(std::function<void()> task);

    // Geometry
    static RECT ClientRect(HWND hwnd); // (0,0)-(w,h) of the client area
    static RECT WindowRectOnScreen(HWND hwnd);
    static POINT ClientOrigin(HWND hwnd);         // the client area's top left on the screen
    static RECT VisibleClientOnScreen(HWND hwnd); // clipped by the ancestors
    static bool SetPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
    static bool Show(HWND hwnd, int cmd);
    static bool IsVisible(HWND hwnd); // visible with all its ancestors
    static HWND ChildAt(HWND parent, POINT client, bool onlyVisible);
    static HWND WindowAt(POINT screen);

    // Painting
    static void Invalidate(HWND hwnd, const RECT* clientRect, bool erase);
    static void Validate(HWND hwnd, const RECT* clientRect);
    static bool UpdateRect(HWND hwnd, RECT& rect);
    static void UpdateNow(HWND hwnd); // paints the window and what lies over it, now
    static void BeginPaint(HWND hwnd, PAINTSTRUCT& ps);
    static void PaintAll(); // every pending paint, in drawing order

    // Focus, capture, activation and enabling
    static HWND SetFocus(HWND hwnd);
    static HWND Focus();
    static HWND SetCapture(HWND hwnd);
    static bool ReleaseCapture();
    static HWND Capture();
    static HWND Active();
    static bool Enable(HWND hwnd, bool enable); // true if it was disabled before
    static bool IsEnabled(HWND hwnd);           // enabled with its top-level window

    // Timers
    static UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
    static bool KillTimer(HWND hwnd, UINT_PTR id);
    // Milliseconds until the next timer is due, or -1 without timers.
    static long long NextTimerIn();

    // Input as the display delivers it, in screen coordinates.
    static void MouseInput(UINT msg, POINT screen);
    // typed: the character the key typed, as the display gives it (0: the key's own by the key map).
    static void KeyInput(UINT vk, bool down, wchar_t typed = 0);
    static void CharInput(wchar_t c);
    // delta: 120 a notch away from the user; to the focus window, as WM_MOUSEWHEEL.
    static void WheelInput(int delta);
    static bool IsKeyDown(UINT vk);

    // The display's screen size, and its input turned into messages.
    static SIZE ScreenSize();
    // A size in pixels of the 96-dpi base screen on this screen (its dpi the one scale).
    static int ScaleToDpi(int pixels);
    static void PollDisplay();

    // Nonclient insets of a window (border, client edge, caption, scroll bars).
    static RECT NonClientInsets(const WindowRecord& w);

    // Called for every new window before its first message, so a wrapper can attach to it.
    static void SetCreateHook(void (*hook)(HWND));

    // Drops every window, timer and queued message: for tests that start afresh.
    static void Reset();
};

HWND ToHandle(std::uintptr_t value);

// The map window's pointer messages turned into the framework's events: what the main view passes on.
#include "platform/framework/WindowApi.h"
#include "platform/framework/WindowMessages.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/NDCView.h"

namespace {

// Turns a window message into one event carrying a kind, a point and button flags, and returns
// what HandleEvent makes of it. The wheel takes its own path; other messages are classified first,
// and an unlisted one is answered with 0 without reaching HandleEvent.
constexpr WPARAM kMiddleButton = 0x0010;

HEventType EventType(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return HEventType::LButtonDown;
    case WM_LBUTTONUP:
        return HEventType::LButtonUp;
    case WM_LBUTTONDBLCLK:
        return HEventType::LButtonDblClk;
    case WM_MBUTTONDOWN:
        return HEventType::MButtonDown;
    case WM_MBUTTONUP:
        return HEventType::MButtonUp;
    case WM_RBUTTONDOWN:
        return HEventType::RButtonDown;
    case WM_RBUTTONUP:
        return HEventType::RButtonUp;
    case WM_MOUSEMOVE:
        // The left button wins when both are held during a move.
        if (wParam & MK_LBUTTON) return HEventType::LButtonDownAndMove;
        if (wParam & kMiddleButton) return HEventType::MButtonDownAndMove;
        return HEventType::MouseMove;
    default:
        return HEventType::None;
    }
}

} // namespace

LRESULT NDCView::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    HEventInfo event(this);
    if (message == WM_MOUSEWHEEL) {
        // Wheel messages carry screen coordinates, the button and move messages client ones.
        if (window_) ::ScreenToClient(window_, &at);
        // The low word holds the flags, the high word a signed turn: 0xFF88 becomes -120 through
        // short.
        event.SetMouseWheel(at.x, at.y, MapMouseFlags(unsigned(wParam & 0xFFFF)),
                            short((wParam >> 16) & 0xFFFF));
        return HandleEvent(event);
    }
    const HEventType type = EventType(message, wParam);
    if (type == HEventType::None) return 0;
    // Capture keeps a drag's moves and its release coming when the pointer leaves the window.
    if (window_ && (type == HEventType::LButtonDown || type == HEventType::MButtonDown))
        ::SetCapture(window_);
    if (type == HEventType::LButtonUp || type == HEventType::MButtonUp) ::ReleaseCapture();
    event.SetPoint(type, at.x, at.y, MapMouseFlags(unsigned(wParam)));
    return HandleEvent(event);
}

#include "platform/framework/TestHarness.h"

#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"

namespace {

// The screen the harness put in; input goes into it as a window's input would.
HeadlessDisplay& screen() {
    return static_cast<HeadlessDisplay&>(Display::Current());
}

void inject(InputKind kind, int key = 0, wchar_t ch = 0, bool shift = false) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.ch = ch;
    e.shift = shift;
    screen().Inject(e);
}

// The key a handheld's keyboard types c with (0 for none), and whether shift is held for it.
UINT keyOf(wchar_t c, bool& shift) {
    shift = c >= L'A' && c <= L'Z';
    if (shift) return UINT(c);
    if (c >= L'a' && c <= L'z') return UINT(c - L'a' + L'A');
    if (c >= L'0' && c <= L'9') return UINT(c);
    switch (c) {
    case L' ':
        return VK_SPACE;
    case L'.':
        return 0xBE;
    case L'-':
        return 0xBD;
    case L',':
        return 0xBC;
    default:
        return 0;
    }
}

} // namespace

TestHarness::TestHarness(int width, int height, int dpi) {
    WindowSystem::Reset();
    auto display = std::make_unique<HeadlessDisplay>(width, height, dpi);
    display_ = display.get();
    previous_ = Display::SetCurrent(std::move(display));
    MessageClock::UseManualTime();
    ModalResponders::Clear();
    ModalResponders::SetEndUnanswered(true);
}

TestHarness::~TestHarness() {
    WindowSystem::Reset();
    ModalResponders::Clear();
    ModalResponders::SetEndUnanswered(false);
    MessageClock::UseRealTime();
    Display::SetCurrent(std::move(previous_));
}

int TestHarness::PumpUntilIdle(int limit) {
    int count = 0;
    MSG msg;
    while (count < limit && WindowSystem::Peek(msg, true)) {
        if (msg.message == WM_QUIT) {
            WindowSystem::PostQuit(int(msg.wParam)); // left for the loop that ends on it
            break;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            WindowSystem::Translate(msg);
            WindowSystem::Dispatch(msg);
        }
        ++count;
    }
    return count;
}

void TestHarness::AdvanceClock(DWORD ms) {
    PumpUntilIdle();
    while (ms > 0) {
        long long next = WindowSystem::NextTimerIn();
        DWORD step = (next < 0 || next > (long long)ms) ? ms : DWORD(std::max<long long>(next, 1));
        MessageClock::Advance(step);
        ms -= step;
        PumpUntilIdle();
    }
}

void TestHarness::Tap(HWND hwnd) {
    RECT r;
    if (!::GetWindowRect(hwnd, &r)) return;
    TapAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void TestHarness::TapAt(POINT at) {
    StylusDown(at);
    StylusUp(at);
}

void TestHarness::TapAlone(POINT at) {
    AdvanceClock(kDoubleTapMs);
    TapAt(at);
}

void TestHarness::StylusDown(POINT at) {
    InputEvent e;
    e.kind = InputKind::StylusDown;
    e.x = at.x;
    e.y = at.y;
    screen().Inject(e);
    PumpUntilIdle();
}

void TestHarness::StylusMove(POINT at) {
    InputEvent e;
    e.kind = InputKind::StylusMove;
    e.x = at.x;
    e.y = at.y;
    screen().Inject(e);
    PumpUntilIdle();
}

void TestHarness::StylusUp(POINT at) {
    InputEvent e;
    e.kind = InputKind::StylusUp;
    e.x = at.x;
    e.y = at.y;
    screen().Inject(e);
    PumpUntilIdle();
}

void TestHarness::TypeText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        bool shift = false;
        const UINT vk = keyOf(text[i], shift);
        if (vk == 0) {
            inject(InputKind::Char, 0, text[i]);
        } else {
            inject(InputKind::KeyDown, int(vk), text[i], shift);
            inject(InputKind::KeyUp, int(vk), 0, shift);
        }
        PumpUntilIdle();
    }
}

void TestHarness::TurnWheel(int notches) {
    InputEvent e;
    e.kind = InputKind::Wheel;
    e.wheel = notches * 120;
    screen().Inject(e);
    PumpUntilIdle();
}

void TestHarness::PressKey(UINT vk, bool shift) {
    if (shift) inject(InputKind::KeyDown, VK_SHIFT, 0, true);
    inject(InputKind::KeyDown, int(vk), 0, shift);
    PumpUntilIdle();
    inject(InputKind::KeyUp, int(vk), 0, shift);
    if (shift) inject(InputKind::KeyUp, VK_SHIFT);
    PumpUntilIdle();
}

bool TestHarness::SavePng(const std::filesystem::path& path, HWND hwnd) {
    PumpUntilIdle();
    if (!hwnd) return display_->SaveToPng(path);
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return display_->SaveToPng(path, r);
}

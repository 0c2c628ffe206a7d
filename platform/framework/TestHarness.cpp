#include "platform/framework/TestHarness.h"

#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"

TestHarness::TestHarness(int width, int height) {
    WindowSystem::Reset();
    auto display = std::make_unique<HeadlessDisplay>(width, height);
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

void TestHarness::TapAt(POINT screen) {
    WindowSystem::MouseInput(WM_LBUTTONDOWN, screen);
    PumpUntilIdle();
    WindowSystem::MouseInput(WM_LBUTTONUP, screen);
    PumpUntilIdle();
}

void TestHarness::TypeText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        WindowSystem::CharInput(text[i]);
        PumpUntilIdle();
    }
}

void TestHarness::PressKey(UINT vk, bool shift) {
    if (shift) WindowSystem::KeyInput(VK_SHIFT, true);
    WindowSystem::KeyInput(vk, true);
    PumpUntilIdle();
    WindowSystem::KeyInput(vk, false);
    PumpUntilIdle();
    if (shift) WindowSystem::KeyInput(VK_SHIFT, false);
}

bool TestHarness::SavePng(const std::filesystem::path& path, HWND hwnd) {
    PumpUntilIdle();
    if (!hwnd) return display_->SaveToPng(path);
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return display_->SaveToPng(path, r);
}

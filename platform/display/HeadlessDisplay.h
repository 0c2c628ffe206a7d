#pragma once
// A screen in memory for tests: input is injected, sound is silent, pixels can be read or saved.
#include "platform/display/ScreenDisplay.h"

#include <condition_variable>
#include <deque>
#include <mutex>

class HeadlessDisplay : public ScreenDisplay {
public:
    static constexpr int kDefaultWidth = 480;
    static constexpr int kDefaultHeight = 640;

    explicit HeadlessDisplay(int width = kDefaultWidth, int height = kDefaultHeight, int dpi = 96);

    bool PollEvent(InputEvent& event) override;
    bool WaitEvent(InputEvent& event, int timeoutMs) override;
    void Wake() override;
    void Present(const RECT& area) override;
    bool PlaySound(const std::vector<std::uint8_t>& wave) override;

    // Safe from any thread.
    void Inject(const InputEvent& event);
    // The screen pixel as RGB(r, g, b); 0 outside the screen.
    COLORREF Pixel(int x, int y);
    // How many frames were shown.
    int PresentCount() const { return presents_; }
    int SoundCount() const { return sounds_; }

private:
    int presents_ = 0;
    int sounds_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<InputEvent> events_;
    bool woken_ = false;
};

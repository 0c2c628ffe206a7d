#pragma once
// The program's screen in a window of its own: the screen surface shown scaled to the window, the mouse
// and touch as the stylus, the keyboard as the handheld's keys. The desktop module's window
// (DesktopModule::OpenWindow).
#include "platform/display/DesktopModule.h"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

class SdlDisplay : public ScreenDisplay {
public:
    // Null when no window can be had (no desktop, no video driver).
    static std::unique_ptr<SdlDisplay> Open(const DesktopWindowOptions& options = {});
    // Reads "F13=0xC1, Insert=0xC2" (SDL key names) into key codes; false on a bad entry.
    static bool ParseKeyMap(std::string_view text, std::map<int, int>& keys);
    ~SdlDisplay() override;

    bool PollEvent(InputEvent& event) override;
    bool WaitEvent(InputEvent& event, int timeoutMs) override;
    void Wake() override;
    void Present(const RECT& area) override;
    bool PlaySound(const std::vector<std::uint8_t>& wave) override;
    void ShowCursorShape(int shape) override;
    void SetClipboardText(const std::wstring& text) override;
    std::wstring ClipboardText() override;

    SIZE WindowSize() const;
    // The handheld's virtual-key code of an SDL key code (0 when it has none).
    int VirtualKey(int sdlKey) const;

private:
    SdlDisplay() = default;
    void Translate(const SDL_Event& e);
    POINT ToScreen(int windowX, int windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool stylusDown_ = false;
    std::map<int, int> extraKeys_;
    std::deque<InputEvent> pending_;
    // The event type Wake pushes; one at a time is queued.
    std::uint32_t wakeType_ = 0;
    std::atomic<bool> wakeQueued_{false};
    bool woken_ = false;
    unsigned audio_ = 0;
    // The system cursors by the framework's shape, made when first shown.
    std::map<int, SDL_Cursor*> cursors_;
};

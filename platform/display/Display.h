#pragma once
// Where the screen's pixels go and where the stylus and keys come from. One display is current for the
// process: a headless one unless the program installs a window.
#include "platform/system/Types.h"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

enum class InputKind {
    None,
    StylusDown, // x, y in screen pixels
    StylusMove,
    StylusUp,
    KeyDown, // key: the handheld's virtual-key code; ch: the character it typed, 0 for the key's own
    KeyUp,
    Char,  // ch: one character typed without a key (a panel, an input method)
    Wheel, // wheel: the turn, 120 a notch away from the user
    Quit,  // the window was closed
};

struct InputEvent {
    InputKind kind = InputKind::None;
    int x = 0;
    int y = 0;
    int key = 0;
    wchar_t ch = 0;
    int wheel = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class Display {
public:
    virtual ~Display() = default;

    // The screen: an image surface in CAIRO_FORMAT_RGB24 that the framework draws into.
    virtual cairo_surface_t* Surface() = 0;
    virtual SIZE Size() const = 0;
    virtual int Dpi() const = 0;
    // The next input event, if one is waiting.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Waits up to timeoutMs (negative: without end) for an event; false after the time-out or
    // when Wake ended the wait.
    virtual bool WaitEvent(InputEvent& event, int timeoutMs) = 0;
    // Ends a WaitEvent now or, when none runs, the next one at once. Safe from any thread.
    virtual void Wake() = 0;
    // Shows that area of the screen now. The framework calls it through ShowPainted only.
    virtual void Present(const RECT& area) = 0;
    // Notes an area drawn on the screen; it is shown with the next ShowPainted, so that what is
    // seen is always the state after all the paints of one pass, never a half-painted one.
    void Painted(const RECT& area);
    // Shows every area noted since the last time, as one frame; nothing when none was.
    void ShowPainted();
    // Plays a wave file's bytes without waiting; false when it cannot be played.
    virtual bool PlaySound(const std::vector<std::uint8_t>& wave) = 0;
    // The text the edit commands copy and paste: the desktop's clipboard in a window, the
    // display's own otherwise.
    virtual void SetClipboardText(const std::wstring& text) { clipboard_ = text; }
    virtual std::wstring ClipboardText() { return clipboard_; }
    // Shows the stylus cursor of the shape (the framework's cursor shapes); a screen without a
    // pointer shows none.
    virtual void ShowCursorShape(int shape) {}

    // Writes the area of the screen (clipped to it) to a PNG file.
    bool SaveToPng(const std::filesystem::path& path, const RECT& area);
    bool SaveToPng(const std::filesystem::path& path);

    static Display& Current();
    // Wake() on the current display; safe from any thread, also while a test puts in another.
    static void WakeCurrent();
    // Makes display the current one (a null one brings back a headless default). The old one is
    // returned so a test can put it back.
    static std::unique_ptr<Display> SetCurrent(std::unique_ptr<Display> display);

private:
    std::wstring clipboard_;
    RECT painted_{};
    bool hasPainted_ = false;
};

/*
 * Shows the handheld's screen in an SDL window and turns desktop input into the handheld's events.
 * Open builds the window, renderer, texture and screen in that order, and the destructor takes
 * them down in reverse. Input runs from SDL through Translate into the pending_ queue, which
 * PollEvent empties from the front and WaitEvent sleeps on. Output runs from the Cairo screen
 * surface through Present into the texture, which is stretched over the window. Wake ends a
 * sleeping WaitEvent by pushing an SDL event of its own.
 */
#include "platform/sdl/SdlDisplay.h"

#include "platform/system/WideText.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Once a first character is found, a last one exists too, so the length cannot underflow: "  a b "
// has them at 2 and 4, giving 4 - 2 + 1 = 3 characters.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The handheld's code of a desktop key that has a standard meaning.
int StandardKey(SDL_Keycode key) {
    // SDL's letter codes are the lowercase characters in a row, while the handheld's are the
    // capitals: SDLK_c gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so it is outside this run and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    // Left and right keys share one code, so the program cannot tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 0x10;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 0x11;
    case SDLK_LALT:
    case SDLK_RALT:
        return 0x12;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_KP_0:
        return 0x60;
    case SDLK_PERIOD:
        return 0xBE;
    case SDLK_MINUS:
        return 0xBD;
    case SDLK_COMMA:
        return 0xBC;
    // 0 means no code, and Translate drops such keys.
    default:
        return 0;
    }
}

// Whether the desktop's text input can follow a key-down of vk: not for modifiers, control keys
// and movement keys, whose characters (if any) the window system's key map gives.
bool TypesText(int vk) {
    switch (vk) {
    case 0x08:
    case 0x09:
    case 0x0D:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x1B:
        return false;
    default:
        // Leaves out the run from Page Up (0x21) to Delete (0x2E); the space, 0x20, is just below
        // it and does type.
        return vk < 0x21 || vk > 0x2E;
    }
}

} // namespace

// Gives null at the first step that fails; what was made until then is released by the destructor
// of d.
std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DesktopWindowOptions& options) {
    // Software drawing into the window, no OpenGL: the screen is small and changes only when
    // something is painted, and an OpenGL renderer without a graphics card keeps a pool of busy
    // drawing threads.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    // Made only after the video subsystem has started, so the destructor's SDL_QuitSubSystem has a
    // start to match.
    std::unique_ptr<SdlDisplay> d(new SdlDisplay);
    d->wakeType_ = SDL_RegisterEvents(1);
    // SDL reports that it has no event numbers left with the largest unsigned value.
    if (d->wakeType_ == std::uint32_t(-1)) return nullptr;
    int w = options.screenWidth, h = options.screenHeight;
    // If either side is missing, both are replaced, so a lone width is not kept.
    if (w <= 0 || h <= 0) {
        w = options.landscape ? 640 : 480;
        h = options.landscape ? 480 : 640;
    }
    // The window's size may differ from the screen's, and each side falls back to the screen's on
    // its own.
    const int ww = options.windowWidth > 0 ? options.windowWidth : w;
    const int wh = options.windowHeight > 0 ? options.windowHeight : h;
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ww,
                                  wh, SDL_WINDOW_RESIZABLE);
    if (!d->window_) return nullptr;
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) return nullptr;
    // Cairo's RGB24 is SDL's XRGB8888 in memory.
    d->texture_ = SDL_CreateTexture(d->renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!d->texture_) return nullptr;
    // The screen gets the texture's size, so a rectangle clipped to one also fits the other in
    // Present.
    d->CreateScreen(w, h, options.dpi > 0 ? options.dpi : HandheldDpi(w, h));
    d->extraKeys_ = options.extraKeys;
    // SDL sends SDL_TEXTINPUT events only while text input is on; Translate takes the typed
    // characters from them.
    SDL_StartTextInput();
    d->Painted(RECT{0, 0, w, h});
    return d;
}

// The caller owns the window returned and has to delete it.
extern "C" ScreenDisplay* pl_DesktopOpenWindow(const DesktopWindowOptions* options) {
    return options ? SdlDisplay::Open(*options).release() : nullptr;
}

// The pointers are tested because Open may have stopped halfway. The texture goes before its
// renderer and the renderer before its window, and the subsystems stop only after all that depends
// on them.
SdlDisplay::~SdlDisplay() {
    for (auto& [shape, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | (audio_ ? SDL_INIT_AUDIO : 0));
    // With nothing of SDL left in use, its own state (the desktop bus among it) goes too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Entries go into keys as they are read, so those before a bad one remain there when this returns
// false. A repeated key keeps its last code. Empty text is valid, and so is one trailing comma,
// but an empty entry between two commas is not.
bool SdlDisplay::ParseKeyMap(std::string_view text, std::map<int, int>& keys) {
    while (!Trim(text).empty()) {
        const auto comma = text.find(',');
        const std::string_view entry = Trim(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) return false;
        const std::string name(Trim(entry.substr(0, equals)));
        std::string_view code = Trim(entry.substr(equals + 1));
        int base = 10;
        // "F13=0xC1" reaches this with the code "0xC1", which becomes "C1" in base 16, or 193.
        if (code.size() > 2 && code[0] == '0' && (code[1] == 'x' || code[1] == 'X')) {
            code.remove_prefix(2);
            base = 16;
        }
        int vk = 0;
        const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), vk, base);
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        // A code must be 1 to 0xFF; 0 is refused because VirtualKey uses it for a key without a
        // code.
        if (ec != std::errc() || end != code.data() + code.size() || key == SDLK_UNKNOWN || vk <= 0 ||
            vk > 0xFF)
            return false;
        keys[int(key)] = vk;
    }
    return true;
}

int SdlDisplay::VirtualKey(int sdlKey) const {
    // The configured keys come first, so they can also replace a standard one.
    if (const auto found = extraKeys_.find(sdlKey); found != extraKeys_.end()) return found->second;
    return StandardKey(SDL_Keycode(sdlKey));
}

SIZE SdlDisplay::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return SIZE{w, h};
}

// Scales a mouse position from the window to the screen: with a window 960 wide over a screen of
// 480, x 300 becomes 300 * 480 / 960 = 150. Multiplying first keeps the integer division from
// losing the fraction early. The result is not clamped to the screen.
POINT SdlDisplay::ToScreen(int windowX, int windowY) const {
    const SIZE window = WindowSize();
    // A window without area would lead to a division by zero.
    if (window.cx <= 0 || window.cy <= 0) return POINT{windowX, windowY};
    const SIZE screen = Size();
    return POINT{LONG(windowX * screen.cx / window.cx), LONG(windowY * screen.cy / window.cy)};
}

// Adds to pending_ what one SDL event means for the program. Cases that break add the event at the
// end; cases that return add nothing there.
void SdlDisplay::Translate(const SDL_Event& e) {
    InputEvent event;
    const SDL_Keymod mod = SDL_GetModState();
    event.shift = mod & KMOD_SHIFT;
    event.control = mod & KMOD_CTRL;
    event.alt = mod & KMOD_ALT;
    // The number was given out at run time, so it cannot be a case label below. Clearing
    // wakeQueued_ lets the next Wake push again, and woken_ tells WaitEvent to return.
    if (e.type == wakeType_) {
        wakeQueued_ = false;
        woken_ = true;
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        event.kind = InputKind::Quit;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch also arrives as its own finger events.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
        const POINT p = ToScreen(e.button.x, e.button.y);
        stylusDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        event.kind = stylusDown_ ? InputKind::StylusDown : InputKind::StylusUp;
        event.x = p.x;
        event.y = p.y;
        break;
    }
    case SDL_MOUSEMOTION: {
        // A stylus has no position while it is lifted, so mouse movement without the button is
        // dropped.
        if (!stylusDown_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
        const POINT p = ToScreen(e.motion.x, e.motion.y);
        event.kind = InputKind::StylusMove;
        event.x = p.x;
        event.y = p.y;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        event.kind = e.type == SDL_FINGERDOWN ? InputKind::StylusDown
                     : e.type == SDL_FINGERUP ? InputKind::StylusUp
                                              : InputKind::StylusMove;
        // SDL gives finger positions as fractions of the window from 0 to 1. On a screen 480 wide,
        // 1.0 would give 480, one past the last column, so it is held to 479.
        event.x = std::clamp(int(e.tfinger.x * Size().cx), 0, int(Size().cx) - 1);
        event.y = std::clamp(int(e.tfinger.y * Size().cy), 0, int(Size().cy) - 1);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.y == 0) return;
        event.kind = InputKind::Wheel;
        // Two notches down give -240, or 240 when the system reports the direction as flipped.
        event.wheel = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * 120;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key = VirtualKey(e.key.keysym.sym);
        if (event.key == 0) return;
        event.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        break;
    case SDL_TEXTINPUT: {
        // The text a key typed follows its key-down: the character rides on that key-down, so a key
        // press gives one character and a key the program takes for itself types nothing. Text
        // without a key-down before it (an input method) comes as character events. With Ctrl
        // (not AltGr, which some desktops report as Ctrl and Alt) a key is a command, never text.
        if (event.control && !event.alt) return;
        const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
        while (*s) {
            char32_t c = *s;
            // Decodes UTF-8: the first byte tells how many follow, and the mask keeps its own
            // bits. E2 82 AC has two more bytes, starts as 0x2, grows to 0x82 and ends as 0x20AC.
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            if (extra) c &= 0x3F >> extra;
            ++s;
            // The terminating zero is not a continuation byte, so a cut-off sequence stops here
            // and does not run past the text.
            for (; extra > 0 && (*s & 0xC0) == 0x80; --extra, ++s)
                c = (c << 6) | (*s & 0x3F);
            // Only the newest pending event can take the character, and only once. When one key
            // types two characters, the second finds ch already set and becomes a Char event.
            if (!pending_.empty() && pending_.back().kind == InputKind::KeyDown && pending_.back().ch == 0 &&
                !pending_.back().control && TypesText(pending_.back().key)) {
                pending_.back().ch = wchar_t(c);
                continue;
            }
            InputEvent ch = event;
            ch.kind = InputKind::Char;
            ch.ch = wchar_t(c);
            pending_.push_back(ch);
        }
        return;
    }
    case SDL_WINDOWEVENT:
        // Shown again with the next frame, which has all the paints pending now.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Painted(RECT{0, 0, Size().cx, Size().cy});
        return;
    default:
        return;
    }
    pending_.push_back(event);
}

bool SdlDisplay::PollEvent(InputEvent& event) {
    // Everything waiting is read first, so a key-down is not handed out before its text.
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e);
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// Returns true with an event, or false after a Wake or when the time is up. A negative time-out
// waits without limit, and 0 only looks at what is there.
bool SdlDisplay::WaitEvent(InputEvent& event, int timeoutMs) {
    const Uint32 start = SDL_GetTicks();
    while (!PollEvent(event)) {
        // Tested after PollEvent, so waiting input goes out before a wake is reported; the flag
        // stays set until a call finds no input.
        if (woken_) {
            woken_ = false;
            return false;
        }
        // Counted from the start each time round, since an event may translate to nothing. With a
        // time-out of 100, a mouse movement ignored after 30 ms leaves 70 to wait.
        const int left = timeoutMs < 0 ? -1 : timeoutMs - int(SDL_GetTicks() - start);
        if (timeoutMs >= 0 && left <= 0) return false;
        // SDL sleeps on the window system's connection until an event, a Wake or the time-out.
        SDL_Event e;
        // The wait removes the event from SDL's queue, so it would be lost if not translated here.
        if (SDL_WaitEventTimeout(&e, left)) Translate(e);
    }
    return true;
}

void SdlDisplay::Wake() {
    // Of several callers only the first pushes an event, until Translate has taken that one.
    if (wakeQueued_.exchange(true)) return;
    SDL_Event e{};
    e.type = wakeType_;
    // If the push fails, the flag has to be cleared, or every later Wake would return without
    // pushing.
    if (SDL_PushEvent(&e) != 1) wakeQueued_ = false;
}

void SdlDisplay::SetClipboardText(const std::wstring& text) {
    if (SDL_SetClipboardText(pl::sys::ToUtf8(text).c_str()) != 0) Display::SetClipboardText(text);
}

std::wstring SdlDisplay::ClipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return Display::ClipboardText();
    std::wstring wide = pl::sys::FromUtf8(text);
    // SDL allocated the text, so SDL frees it, after the conversion has read it.
    SDL_free(text);
    return wide;
}

void SdlDisplay::ShowCursorShape(int shape) {
    // The framework's arrow, cross, four-headed move and wait.
    static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_CROSSHAIR,
                                                   SDL_SYSTEM_CURSOR_SIZEALL, SDL_SYSTEM_CURSOR_WAIT};
    if (shape < 0 || shape >= int(std::size(kSystem))) shape = 0;
    // A new map entry is null, which makes the cursor on first use. The reference stores it for
    // later calls and for the destructor.
    SDL_Cursor*& cursor = cursors_[shape];
    if (!cursor) cursor = SDL_CreateSystemCursor(kSystem[shape]);
    if (cursor) SDL_SetCursor(cursor);
}

// Copies the changed area, clipped to the screen, into the texture and shows the result. With an
// empty area the texture is just shown again.
void SdlDisplay::Present(const RECT& area) {
    const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
    const SIZE size = Size();
    const int right = std::min<int>(area.right, size.cx), bottom = std::min<int>(area.bottom, size.cy);
    if (right > left && bottom > top) {
        cairo_surface_t* screen = Surface();
        // Cairo must finish its pending drawing before the pixels are read directly.
        cairo_surface_flush(screen);
        const int stride = cairo_image_surface_get_stride(screen);
        // Four bytes a pixel: with a stride of 1920, left 10 and top 2 start at 2 * 1920 + 10 * 4
        // = 3880. The stride passed on is still that of the full row.
        const unsigned char* pixels = cairo_image_surface_get_data(screen) + top * stride + left * 4;
        const SDL_Rect part{left, top, right - left, bottom - top};
        SDL_UpdateTexture(texture_, &part, pixels, stride);
    }
    SDL_RenderClear(renderer_);
    // The whole texture is drawn even for a small area, because SDL does not promise to keep the
    // last frame after a present.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlDisplay::PlaySound(const std::vector<std::uint8_t>& wave) {
    if (wave.empty()) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &spec, &samples, &length))
        return false;
    // One sound at a time, as the handheld's asynchronous sounds: a new one cuts the old.
    if (audio_) SDL_CloseAudioDevice(audio_);
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    // SDL copies the queued samples, so they can be freed below while the sound still plays.
    const bool ok = audio_ && SDL_QueueAudio(audio_, samples, length) == 0;
    // SDL opens a device paused; nothing is heard before this.
    if (ok) SDL_PauseAudioDevice(audio_, 0);
    SDL_FreeWAV(samples);
    return ok;
}

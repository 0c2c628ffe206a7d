#include "platform/sdl/SdlDisplay.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/TestHarness.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XServer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Its own display numbers, apart from the map view tests'.
constexpr int kFirstDisplay = 90;

TEST(SdlDisplay, KeyMapText) {
    std::map<int, int> keys;
    EXPECT_TRUE(SdlDisplay::ParseKeyMap("F13=0xC1, Insert=0xC2 ,Keypad +=203", keys));
    EXPECT_EQ(keys[SDLK_F13], 0xC1);
    EXPECT_EQ(keys[SDLK_INSERT], 0xC2);
    EXPECT_EQ(keys[SDLK_KP_PLUS], 203);
    EXPECT_TRUE(SdlDisplay::ParseKeyMap("", keys));
    EXPECT_FALSE(SdlDisplay::ParseKeyMap("F13", keys));
    EXPECT_FALSE(SdlDisplay::ParseKeyMap("NoSuchKey=0xC1", keys));
    EXPECT_FALSE(SdlDisplay::ParseKeyMap("F13=0x1C1", keys));
    EXPECT_FALSE(SdlDisplay::ParseKeyMap("F13=12x", keys));
}

TEST(SdlDisplay, OpensARealWindowScaledWithStylusAndKeys) {
    XServer server(kFirstDisplay);
    ASSERT_TRUE(outside::Need(server.Available(), "an X display or Xvfb"));
    DesktopWindowOptions options;
    options.screenWidth = 240;
    options.screenHeight = 320;
    options.windowWidth = 480;
    options.windowHeight = 640;
    options.extraKeys[SDLK_F13] = 0xC1;
    auto display = SdlDisplay::Open(options);
    ASSERT_TRUE(display) << "no window: " << SDL_GetError();

    EXPECT_EQ(display->Size().cx, 240);
    EXPECT_EQ(display->Size().cy, 320);
    EXPECT_EQ(display->WindowSize().cx, 480);
    EXPECT_EQ(display->WindowSize().cy, 640);
    EXPECT_EQ(display->Dpi(), 96); // the handheld's, whatever the desktop has
    cairo_t* cr = cairo_create(display->Surface());
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    display->Present(RECT{0, 0, 240, 320});

    // Input as the window system delivers it: window pixels become screen pixels.
    InputEvent event;
    while (display->PollEvent(event)) {
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_F13;
    SDL_PushEvent(&k);
    k.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&k);
    ASSERT_TRUE(display->WaitEvent(event, 2000));
    EXPECT_EQ(event.kind, InputKind::StylusDown);
    EXPECT_EQ(event.x, 50);
    EXPECT_EQ(event.y, 100);
    ASSERT_TRUE(display->WaitEvent(event, 2000));
    EXPECT_EQ(event.kind, InputKind::KeyDown);
    EXPECT_EQ(event.key, 0xC1);
    ASSERT_TRUE(display->WaitEvent(event, 2000));
    EXPECT_EQ(event.key, 0x0D);
    EXPECT_EQ(display->VirtualKey(SDLK_a), 'A');
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -2; // two notches towards the user
    SDL_PushEvent(&w);
    ASSERT_TRUE(display->WaitEvent(event, 2000));
    EXPECT_EQ(event.kind, InputKind::Wheel);
    EXPECT_EQ(event.wheel, -240);
}

// A key as the desktop gives it: the key-down, then the text it typed, then the key-up.
void pushKey(SDL_Keycode key, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    if (text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text, sizeof t.text.text);
        SDL_PushEvent(&t);
    }
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

TEST(SdlDisplay, AKeyTypedInTheWindowGivesOneCharacter) {
    XServer server(kFirstDisplay);
    ASSERT_TRUE(outside::Need(server.Available(), "an X display or Xvfb"));
    TestHarness harness;
    DesktopWindowOptions options;
    options.screenWidth = 240;
    options.screenHeight = 320;
    auto display = SdlDisplay::Open(options);
    ASSERT_TRUE(display) << "no window: " << SDL_GetError();
    SdlDisplay* window = display.get();
    auto headless = Display::SetCurrent(std::move(display));
    CWnd host;
    CEdit edit;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 100, nullptr, nullptr));
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 24), &host, 100));
    edit.SetFocus();
    InputEvent stale;
    while (window->PollEvent(stale)) {
    }

    pushKey(SDLK_p, "p");
    pushKey(SDLK_7, "7");
    pushKey(SDLK_BACKSPACE, nullptr);
    pushKey(SDLK_1, "!");
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(::GetWindowTextString(edit.m_hWnd), CString(L"p!"));
    edit.DestroyWindow();
    host.DestroyWindow();
    Display::SetCurrent(std::move(headless));
}

TEST(SdlDisplay, ReportsTheHandheldsDpiForItsScreen) {
    EXPECT_EQ(SdlDisplay::HandheldDpi(240, 320), 96);
    EXPECT_EQ(SdlDisplay::HandheldDpi(320, 240), 96);
    EXPECT_EQ(SdlDisplay::HandheldDpi(480, 640), 192);
    EXPECT_EQ(SdlDisplay::HandheldDpi(640, 480), 192);
}

// The program's own way to its window and sound: the desktop module, loaded from beside the
// display library.
TEST(SdlDisplay, TheDesktopModuleOpensALandscapeWindowAndGivesTheSound) {
    XServer server(kFirstDisplay);
    ASSERT_TRUE(outside::Need(server.Available(), "an X display or Xvfb"));
    DesktopWindowOptions options;
    options.landscape = true;
    options.dpi = 192;
    auto display = DesktopModule::OpenWindow(options);
    ASSERT_TRUE(display) << "no window: " << SDL_GetError();
    EXPECT_NE(dynamic_cast<SdlDisplay*>(display.get()), nullptr);
    EXPECT_EQ(display->Size().cx, 640);
    EXPECT_EQ(display->Size().cy, 480);
    EXPECT_EQ(display->Dpi(), 192);
    ASSERT_NE(DesktopModule::DefaultWaveDevice(), nullptr);
    EXPECT_EQ(&WaveDevice::Current(), DesktopModule::DefaultWaveDevice());
}

} // namespace

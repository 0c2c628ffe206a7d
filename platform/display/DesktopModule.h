#pragma once
// The program's window on a desktop and the desktop's sound come from a module of their own,
// libplatform_sdl.so beside this library (SDL2 and the desktop's libraries behind it). It is
// loaded the first time either is asked for, so a headless run never loads it and a run on a
// desktop loads it only when it opens its window.
#include "platform/display/ScreenDisplay.h"
#include "platform/display/WaveDevice.h"

#include <map>
#include <memory>
#include <string>

struct DesktopWindowOptions {
    // The screen the program draws on; 0 takes 480 by 640 (640 by 480 in landscape).
    int screenWidth = 0;
    int screenHeight = 0;
    bool landscape = false;
    // The window's size on the desktop; 0 takes the screen's size. The screen is scaled to fit.
    int windowWidth = 0;
    int windowHeight = 0;
    // Pixels per inch the program lays out for; 0 takes the handheld's for the screen's size.
    int dpi = 0;
    // Desktop keys (SDL key codes) that stand for the handheld's extra keys (virtual-key codes).
    std::map<int, int> extraKeys;
    std::string title = "Quovale";
};

namespace DesktopModule {

// Null when no window can be had (no module, no desktop, no video driver).
std::unique_ptr<ScreenDisplay> OpenWindow(const DesktopWindowOptions& options = {});
// The desktop's default audio device, or null when the module cannot be loaded.
WaveDevice* DefaultWaveDevice();

} // namespace DesktopModule

// The module's entry points, looked up by these names.
extern "C" {
using DesktopOpenWindow = ScreenDisplay* (*)(const DesktopWindowOptions* options);
using DesktopWaveDevice = WaveDevice* (*)();
}

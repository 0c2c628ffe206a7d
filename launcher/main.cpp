// SplashTervo: the program's entry. Shows the splash, puts the device in order and starts QVTervo
// beside it with this folder, then every argument given here:
//   --headless           no window, for the splash too; --screen=WxH gives the screen's size
//                        (480x640), --landscape turns it
// and the rest as QVTervo takes them (--demo, --screenshot=FILE, ...).
#include "launcher/CSplashApp.h"
#include "platform/display/DesktopModule.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/system/WideText.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

struct Screen {
    bool headless = false;
    bool landscape = false;
    int width = 0;
    int height = 0;
};

Screen parseScreen(int argc, char** argv) {
    Screen s;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) s.headless = true;
        if (std::strcmp(argv[i], "--landscape") == 0) s.landscape = true;
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "--screen=%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            s.width = width, s.height = height;
    }
    return s;
}

std::unique_ptr<Display> openDisplay(const Screen& s) {
    if (!s.headless) {
        DesktopWindowOptions options;
        options.landscape = s.landscape;
        options.screenWidth = s.width;
        options.screenHeight = s.height;
        if (auto window = DesktopModule::OpenWindow(options)) return window;
        std::fprintf(stderr, "SplashTervo: no display to open a window on; running headless.\n");
    }
    const int width = s.width ? s.width : (s.landscape ? 640 : 480);
    const int height = s.height ? s.height : (s.landscape ? 480 : 640);
    return std::make_unique<HeadlessDisplay>(width, height, ScreenDisplay::HandheldDpi(width, height));
}

} // namespace

int main(int argc, char** argv) {
    const Screen screen = parseScreen(argc, argv);
    auto display = openDisplay(screen);
    LauncherSetup setup;
    setup.unattended = dynamic_cast<HeadlessDisplay*>(display.get()) != nullptr;
    Display::SetCurrent(std::move(display));
    std::error_code ec;
    setup.module = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "SplashTervo: cannot find its own file: %s\n", ec.message().c_str());
        return 1;
    }
    for (int i = 1; i < argc; ++i)
        setup.arguments.push_back(pl::sys::FromUtf8(argv[i]));
    CSplashApp app(std::move(setup));
    AfxWinMain();
    return app.EndCode() == CSplashDlg::kStarted ? 0 : 1;
}

// QVTervo: the field data collector. Runs on a window of its own (SDL), or headless with
// --headless or when no display can be had; --screenshot=FILE writes the screen after the
// start-up, headless runs then end. --demo chooses the total-station demo instrument.
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/SdlDisplay.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/WindowSystem.h"
#include "program/app/CQuovaleApp.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kDemoTotalStation = 3;

struct Options {
    bool headless = false;
    bool demo = false;
    bool landscape = false;
    std::string screenshot;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") o.headless = true;
        if (arg == "--demo") o.demo = true;
        if (arg == "--landscape") o.landscape = true;
        if (arg.rfind("--screenshot=", 0) == 0) o.screenshot = arg.substr(13);
    }
    return o;
}

// Runs what is queued, paints included, until nothing is left.
void pumpUntilIdle() {
    MSG msg;
    for (int n = 0; n < 100000 && WindowSystem::Peek(msg, true); ++n) {
        if (msg.message == WM_QUIT) break;
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            WindowSystem::Translate(msg);
            WindowSystem::Dispatch(msg);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    HeadlessDisplay* headless = nullptr;
    std::unique_ptr<Display> display;
    if (!options.headless) {
        SdlDisplayOptions sdl;
        sdl.landscape = options.landscape;
        display = SdlDisplay::Open(sdl);
        if (!display) std::fprintf(stderr, "QVTervo: no display to open a window on; running headless.\n");
    }
    if (!display) {
        auto screen = options.landscape ? std::make_unique<HeadlessDisplay>(640, 480)
                                        : std::make_unique<HeadlessDisplay>(480, 640);
        headless = screen.get();
        display = std::move(screen);
    }
    Display::SetCurrent(std::move(display));
    // Nobody answers a box on a headless run: it ends itself once the loop is idle.
    if (headless) ModalResponders::SetEndUnanswered(true);

    CQuovaleApp app;
    if (options.demo) {
        app.SetInstType(kDemoTotalStation);
        std::fprintf(stderr,
                     "QVTervo: the total-station demo instrument is chosen; its driver is not built yet, "
                     "so nothing is measured.\n");
    }
    if (!app.InitInstance()) return app.ExitInstance() == 0 ? 1 : app.ExitInstance();
    if (!headless) return app.Run();

    pumpUntilIdle();
    if (!options.screenshot.empty() && !headless->SaveToPng(options.screenshot)) {
        std::fprintf(stderr, "QVTervo: the screenshot could not be written to %s.\n",
                     options.screenshot.c_str());
    }
    app.ShutDown();
    pumpUntilIdle();
    for (const CString& box : ModalResponders::Unanswered())
        std::fprintf(stderr, "QVTervo: a box was shown and closed unanswered: %s\n", box.utf8().c_str());
    return app.ExitInstance();
}

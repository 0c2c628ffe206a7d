// QVTervo: the field data collector. Runs on a window of its own (the desktop module), or headless with
// --headless or when no display can be had.
//   --demo               lays out the demo device folder on the first run (the total-station demo
//                        and a small project) and runs the program from its "\Programs" folder
//   --instrument=TYPE    the instrument to connect when a project opens (4 GNSS rover, 32 the
//                        GNSS demo, 3 the total-station demo ...) in place of the one the settings
//                        file names; the reconnect question is answered "connect now"
//   --headless           no window; --screen=WxH gives the screen's size (480x640)
//   --screenshot=FILE    writes the screen after the start-up; a headless run then ends
//   --script FILE        taps, types and takes screenshots as the script says (headless only)
//   --shots DIR          where the script's screenshots go (the current folder)
//   --record FILE        writes the input the script gave, taps on controls as screen points, one
//                        step a line, so that a run in a window can give the same
//   --before DIR         writes the screen each input was given on as DIR/N.png, N the input's
//                        line in the record from 0, so that such a run can wait for it
// A lone argument ending in a separator is the program folder the launcher passes; the program
// finds its folder itself.
#include "platform/display/DesktopModule.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/WindowSystem.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/AppSetupScreens.h"
#include "program/app/CInstrumentScreenServices.h"
#include "program/app/CProgramStartScreens.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CScreenScript.h"
#include "program/app/CStartScreenServices.h"
#include "program/app/DemoDevice.h"
#include "program/app/ProgramHeap.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Options {
    bool headless = false;
    bool demo = false;
    int instrument = 0;
    bool landscape = false;
    int width = 0;
    int height = 0;
    std::string screenshot;
    std::string script;
    std::string shots = ".";
    std::string record;
    std::string before;
    std::string unknown;
};

// The reconnect question of a start with a chosen instrument: connect now.
class ConnectAtStart : public CInstrumentScreenServices {
public:
    int RunReconnectDialog() override { return kConnectNow; }
};

bool parseScreen(const std::string& text, Options& o) {
    return std::sscanf(text.c_str(), "%dx%d", &o.width, &o.height) == 2 && o.width > 0 && o.height > 0;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasNext = i + 1 < argc;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--demo")
            o.demo = true;
        else if (arg == "--landscape")
            o.landscape = true;
        else if (arg.rfind("--instrument=", 0) == 0 &&
                 std::sscanf(arg.c_str() + 13, "%d", &o.instrument) == 1)
            continue;
        else if (arg.rfind("--screenshot=", 0) == 0)
            o.screenshot = arg.substr(13);
        else if (arg.rfind("--screen=", 0) == 0 && parseScreen(arg.substr(9), o))
            continue;
        else if (arg == "--script" && hasNext)
            o.script = argv[++i];
        else if (arg == "--shots" && hasNext)
            o.shots = argv[++i];
        else if (arg == "--record" && hasNext)
            o.record = argv[++i];
        else if (arg == "--before" && hasNext)
            o.before = argv[++i];
        else if (arg.empty() || (arg.back() != '\\' && arg.back() != '/'))
            o.unknown = arg;
    }
    return o;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
    return bool(out.flush());
}

// Runs what is queued, paints included, until nothing is left.
void pumpQueue() {
    MSG msg;
    for (int n = 0; n < 100000 && WindowSystem::Peek(msg, true); ++n) {
        if (msg.message == WM_QUIT) break;
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            WindowSystem::Translate(msg);
            WindowSystem::Dispatch(msg);
        }
    }
}

// The queue, then the application's idle pass as the window's loop runs it, until the pass leaves
// nothing to do: a headless screen is the state the window shows.
void pumpUntilIdle() {
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        pumpQueue();
        CWinApp* app = AfxGetApp();
        if (!app || !AfxGetMainWnd()) return;
        for (LONG n = 0; app->OnIdle(n); ++n) {
        }
        if (WindowSystem::IsIdle()) return;
    }
}

std::unique_ptr<HeadlessDisplay> headlessScreen(const Options& o) {
    int width = o.width ? o.width : (o.landscape ? 640 : 480);
    int height = o.height ? o.height : (o.landscape ? 480 : 640);
    return std::make_unique<HeadlessDisplay>(width, height, ScreenDisplay::HandheldDpi(width, height));
}

int runScript(CQuovaleApp& app, HeadlessDisplay& screen, const Options& o) {
    CScreenScript script(screen, o.shots, [&app] { app.ShutDown(); });
    if (!o.before.empty()) script.KeepScreensBeforeInput(o.before);
    std::string error;
    if (!script.Load(o.script, &error)) {
        std::fprintf(stderr, "QVTervo: %s.\n", error.c_str());
        return 1;
    }
    script.AnswerDialogs();
    pumpUntilIdle();
    while (AfxGetMainWnd() && script.Step())
        pumpUntilIdle();
    for (const std::string& report : script.Reports())
        std::fprintf(stderr, "QVTervo: script %s\n", report.c_str());
    if (!o.record.empty() && !writeLines(o.record, script.Input())) {
        std::fprintf(stderr, "QVTervo: the input could not be written to %s.\n", o.record.c_str());
        return 1;
    }
    if (!script.Done()) {
        std::fprintf(stderr, "QVTervo: the program ended before the script did.\n");
        return 1;
    }
    return script.Failures() == 0 ? 0 : 1;
}

// What a headless run showed and nobody answered, such as why it could not start.
void reportUnanswered() {
    for (const CString& box : ModalResponders::Unanswered())
        std::fprintf(stderr, "QVTervo: a box was shown and closed unanswered: %s\n", box.utf8().c_str());
}

} // namespace

int main(int argc, char** argv) {
    ConfigureProgramHeap();
    Options options = parse(argc, argv);
    if (!options.unknown.empty()) {
        std::fprintf(stderr, "QVTervo: unknown argument %s\n", options.unknown.c_str());
        return 2;
    }
    if (!options.script.empty()) options.headless = true;
    HeadlessDisplay* headless = nullptr;
    std::unique_ptr<Display> display;
    if (!options.headless) {
        DesktopWindowOptions window;
        window.landscape = options.landscape;
        window.screenWidth = options.width;
        window.screenHeight = options.height;
        display = DesktopModule::OpenWindow(window);
        if (!display) std::fprintf(stderr, "QVTervo: no display to open a window on; running headless.\n");
    }
    if (!display) {
        auto screen = headlessScreen(options);
        headless = screen.get();
        display = std::move(screen);
    }
    Display::SetCurrent(std::move(display));
    // Nobody answers a box on a headless run: it ends itself once the loop is idle.
    if (headless) ModalResponders::SetEndUnanswered(true);

    CQuovaleApp app;
    CProgramStartScreens start;
    CStartScreenServices::Install(&start);
    if (options.demo) {
        const auto root = DeviceRoot::Root();
        if (!DemoDevice::LayOut(PL_DEMO_DEVICE, root)) return 1;
        app.SetProgramHostFolder(root / "Programs");
    }
    app.SetStartInstType(options.instrument);
    static ConnectAtStart connectAtStart;
    static AppInstrumentScreens instrumentScreens;
    CInstrumentScreenServices::Install(options.instrument != 0
                                           ? static_cast<CInstrumentScreenServices*>(&connectAtStart)
                                           : &instrumentScreens);
    if (!app.InitInstance()) {
        reportUnanswered();
        return app.ExitInstance() == 0 ? 1 : app.ExitInstance();
    }
    if (!headless) return app.Run();

    int result = 0;
    if (!options.script.empty()) {
        result = runScript(app, *headless, options);
    } else {
        pumpUntilIdle();
        if (!options.screenshot.empty() && !headless->SaveToPng(options.screenshot)) {
            std::fprintf(stderr, "QVTervo: the screenshot could not be written to %s.\n",
                         options.screenshot.c_str());
        }
    }
    if (AfxGetMainWnd()) app.ShutDown();
    pumpUntilIdle();
    reportUnanswered();
    CStartScreenServices::Install(nullptr);
    const int exitResult = app.ExitInstance();
    CInstrumentScreenServices::Install(nullptr);
    return result != 0 ? result : exitResult;
}

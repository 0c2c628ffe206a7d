#pragma once
// The application on the demo project from a fresh device root: laid out, started with every
// question of the start answered with OK, and ended again when the run goes.
#include "StartUpTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CPrompt.h"

#include <filesystem>

class DemoAppRun {
public:
    // The demo project goes into the root's "device" folder, the program folder is the root.
    explicit DemoAppRun(const std::filesystem::path& root) {
        CopyDemoProjects(root / "device");
        start_.OpenNext(L"\\QV Projects", L"Demo");
        ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(IDOK); });
        app.SetProgramHostFolder(root);
        app.Settings().firstLoadLanguage = 0;
    }
    ~DemoAppRun() {
        if (started_) {
            app.ShutDown();
            TestHarness::PumpUntilIdle();
            app.ExitInstance();
        }
        ModalResponders::Clear();
    }
    DemoAppRun(const DemoAppRun&) = delete;
    DemoAppRun& operator=(const DemoAppRun&) = delete;

    // False when the initialisation failed.
    bool Start() {
        started_ = app.InitInstance();
        TestHarness::PumpUntilIdle();
        return started_;
    }

private:
    ScriptedStart start_; // answers the start screen for as long as the application runs

public:
    CQuovaleApp app;

private:
    bool started_ = false;
};

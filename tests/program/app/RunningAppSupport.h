#pragma once
// The program as a user starts it: the real application object over a fresh device root, its
// handlers and main frame in place, with the demo project opened from the start dialog. Boxes of
// the project's prompts are recorded and answered by the test.
#include "AppTestSupport.h"
#include "ProjectTestSupport.h"
#include "StartUpTestSupport.h"
#include "program/app/CQuovaleApp.h"

#include <filesystem>
#include <vector>

class RunningAppTest : public AppFolderTest {
protected:
    explicit RunningAppTest(const Screen& screen = kQuarterVga) : AppFolderTest(screen) {}
    void SetUp() override {
        AppFolderTest::SetUp();
        std::filesystem::create_directories(programs());
        CProjectPromptServices::Install(&prompts);
        CopyDemoProjects(device(), programs());
        beforeOpening();
        start.OpenNext(L"\\QV Projects", L"Demo");
        app.SetProgramHostFolder(programs());
        app.Settings().firstLoadLanguage = 0;
        ASSERT_TRUE(app.InitInstance());
        // The test's instruments in place of the application's driver.
        CInstrumentServices::Install(&driver);
        beforeStartUp();
        TestHarness::PumpUntilIdle();
        ASSERT_EQ(app.IsReady(), 1);
    }
    void TearDown() override {
        app.ShutDown();
        TestHarness::PumpUntilIdle();
        app.ExitInstance();
        CProjectPromptServices::Install(nullptr);
        AppFolderTest::TearDown();
    }
    // Runs once the demo projects are laid out, before the program starts.
    virtual void beforeOpening() {}
    // Runs once the frame is made, before the post-start sequence.
    virtual void beforeStartUp() {}
    std::filesystem::path device() const { return folder / "device"; }
    std::filesystem::path programs() const { return device() / "Programs"; }
    std::filesystem::path demoProject() const { return device() / "QV Projects" / "Demo"; }
    // The screen's pixels, row by row, once every paint is done.
    std::vector<COLORREF> screenPixels() {
        TestHarness::PumpUntilIdle();
        std::vector<COLORREF> pixels;
        const SIZE size = harness.Screen().Size();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(harness.Screen().Pixel(x, y));
        return pixels;
    }

    RecordingPrompts prompts;
    ScriptedStart start;
    FlakyInstruments driver;
    ScriptedInstrumentScreens screens;
    CQuovaleApp app;
};

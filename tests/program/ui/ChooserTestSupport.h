#pragma once
// A headless screen with the program's resources and a small application that records sounds,
// for the tests of the message box, the menus, the choosers and the file browser.
#include "platform/framework/Icon.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/Screens.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

class ChooserApp : public CQVBaseApp {
public:
    std::vector<int> sounds;
    int landscape = 0;
    int largeFont = 0;
    int viewDebug = 0;
    void playSound(int kind) override { sounds.push_back(kind); }
    int GetViewDebug() override { return viewDebug; }
    int IsLandscape() override { return landscape; }
    int GetFontLarge() override { return largeFont; }
    HICON LoadIconPL(UINT id) override { return LoadIconById(id); }
};

class ChooserTest : public ::testing::Test {
protected:
    explicit ChooserTest(const Screen& screen = kQuarterVga)
        : screen(screen), harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        app.GetHiDpi()->InitScaling();
        ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                                  screen.height, nullptr, nullptr));
        app.m_pMainWnd = &main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Runs the next modal dialog of class T through the script.
    template <class T> static void Script(std::function<void(T&)> script) {
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) { script(static_cast<T&>(d)); });
    }
    std::filesystem::path ShotPath(const char* what) const { return ::ShotPath(what, screen); }

    Screen screen;
    TestHarness harness;
    ChooserApp app;
    // The dialogs cover the main window's client area.
    CWnd main;
};

/*
 * Lets a test drive one project screen at a time without starting the whole program. SetUp gives
 * each test an emptied output folder, points the device root into it and makes the application
 * find the fixture's document; TearDown takes the process-wide settings back. Dialog answers are
 * queued with Script or answerPrompt before the action that opens the dialog, since they run while
 * that dialog is modal.
 */
#pragma once
// The project screens on a headless screen of either size: an application with an open (or no)
// project document over a fresh device root, a projects folder "\QV Projects", scripted dialogs.
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/DeviceRoot.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CHiDpi.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

class StartScreenTest : public ::testing::Test {
protected:
    explicit StartScreenTest(const Screen& s = kQuarterVga) : screen(s), harness(s.width, s.height, s.dpi) {}

    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("start-") + info->name();
        // A parameterized test's name holds a slash, so "Opens/0" becomes "start-Opens-0" and
        // stays a single folder level.
        for (char& c : name)
            if (c == '/') c = '-';
        folder = TestOutputPath(name.c_str());
        // TearDown leaves the folder in place, so what an earlier run wrote is cleared here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(projects());
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(folder / "device");
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
        app.SetLandscape(0);
        app.SetScreenSize(screen.width, screen.height);
        app.GetHiDpi()->InitScaling();
        // No real template exists: the document's address is stored as the template pointer below,
        // and this lookup casts it back. The pointer must never be used as a CSingleDocTemplate.
        CQVBaseApp::SetFirstDocumentLookup(
            [](CSingleDocTemplate* t) { return reinterpret_cast<CQVBaseDoc*>(t); });
        app.SetProjectDocTemplate(reinterpret_cast<CSingleDocTemplate*>(&doc));
    }
    void TearDown() override {
        // Cleared while app and doc are both alive; the lookup is static and would otherwise reach
        // into the next test.
        app.SetProjectDocTemplate(nullptr);
        CQVBaseApp::SetFirstDocumentLookup(nullptr);
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        DeviceRoot::SetRoot(previousRoot);
    }

    std::filesystem::path projects() const { return folder / "device" / "QV Projects"; }
    // A project folder, with its own INI file unless told otherwise.
    void makeProject(const std::string& name, bool withIni = true) const {
        std::filesystem::create_directories(projects() / name);
        if (withIni) std::ofstream(projects() / name / (name + ".ini")) << "[VERSION]\nVersionNumber=1\n";
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The next modal dialog of class T runs the script once it has laid itself out.
    template <class T> static void Script(std::function<void(T&)> script) {
        // The script is captured by value, so it may outlive the caller's copy. What it captures
        // by reference must live until the dialog has come.
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<T&>(d));
        });
    }
    // The next box is answered yes (1) or no (0); an information box has only its close button.
    // Its message is kept.
    static void answerPrompt(int yes, std::vector<CString>* messages = nullptr) {
        Script<CPrompt>([yes, messages](CPrompt& box) {
            if (messages) messages->push_back(TestHarness::Text(&box, CPrompt::kMessageId));
            // An information box hides its OK button, so even a yes falls back to IDCANCEL there
            // and the box still closes.
            TestHarness::Tap(&box, yes && box.GetDlgItem(IDOK)->IsWindowVisible() ? IDOK : IDCANCEL);
        });
    }
    void shot(const char* what, CWnd& window) {
        const auto path = ShotPath(what, screen);
        EXPECT_TRUE(harness.SavePng(path, window.GetSafeHwnd())) << path;
    }
    static void selectChoice(CWnd& dialog, int id, int index) {
        CWnd* box = dialog.GetDlgItem(id);
        // CB_SETCURSEL sends no notification to the parent, so the CBN_SELCHANGE that a user's
        // choice would cause is sent by hand afterwards.
        box->SendMessage(CB_SETCURSEL, WPARAM(index));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static int choiceData(CWnd& dialog, int id) {
        CWnd* box = dialog.GetDlgItem(id);
        const LRESULT i = box->SendMessage(CB_GETCURSEL);
        // With nothing selected the index is negative and -1 comes back instead of item data.
        return i < 0 ? -1 : int(box->SendMessage(CB_GETITEMDATA, WPARAM(i)));
    }

    Screen screen;
    // Declared before app and doc, so the headless screen is built first and destroyed after them.
    TestHarness harness;
    CQuovaleApp app;
    CQuovaleDoc doc;
    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};

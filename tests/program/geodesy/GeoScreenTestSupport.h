#pragma once
// The coordinate-system screens' tests: a fresh mapping folder, the program's texts, a raw data
// file, services that keep the settings the screens change, and the screens run modally with a
// script of taps and keys.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/Screens.h"

#include <fstream>
#include <functional>

class ScreenTestApp : public CQVBaseApp {
public:
    ScreenTestApp() { GetHiDpi()->InitScaling(); }
};

class ScreenServices : public CGeodesyServices {
public:
    std::vector<CString> list{L"UTM83-11", L"LL84"};
    CString defaultKey = L"UTM83-11", projectKey;
    int defaultKind = 0, projectKind = -1, saves = 0, saveResult = 1, backups = 0;
    std::vector<CString> boxes;
    CTDSRaw* raw = nullptr;
    CGPSPosition* engine = nullptr;

    std::vector<CString> GetCoordSysList() override { return list; }
    void SetCoordSysList(const std::vector<CString>& l) override { list = l; }
    void GetDefaultCoordSys(CString& key, int& kind, CString& geoid) override {
        key = defaultKey;
        kind = defaultKind;
        geoid.Empty();
    }
    void SetDefaultCoordSys(const CString& key, int kind, const CString&) override {
        defaultKey = key;
        defaultKind = kind;
    }
    void SetProjectCoordSys(const CString& key) override { projectKey = key; }
    // The engine sets itself up for the applied system.
    CString GetProjectCoordSys() override { return projectKey.IsEmpty() ? defaultKey : projectKey; }
    void SetVerticalModel(int kind, const CString&) override { projectKind = kind; }
    int SaveSettings() override {
        ++saves;
        return saveResult;
    }
    int showDatumWarning = 1;
    int GetShowDatumWarning() override { return showDatumWarning; }
    void SetShowDatumWarning(int on) override { showDatumWarning = on; }
    int BackupUserCoordSystems() override { return ++backups, 1; }
    void WriteRawCoordSys(const CString& group, const CString& key, const CString& verticalText) override {
        if (!raw) return;
        raw->WriteCoordSys(group, key);
        raw->WriteVerticalAdjust(verticalText);
    }
    void WriteRawNote(const CString& text) override {
        if (raw) raw->WriteNote(text);
    }
    CGPSPosition* GetEngine() override { return engine; }
    void ShowMessage(const CString& title, const CString& text) override { boxes.push_back(text); }
};

class GeoScreenTest : public geodesytest::MappingFolderTest {
protected:
    explicit GeoScreenTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        MappingFolderTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        CGeodesyServices::Install(&services);
        engine = std::make_unique<CGPSPosition>();
        services.engine = engine.get();
        ASSERT_EQ(raw.OpenAndReplay(L"\\job.raw", 1), 1);
        services.raw = &raw;
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
        raw.Close();
        engine.reset();
        CGeodesyServices::Install(nullptr);
        MappingFolderTest::TearDown();
    }
    // Runs the dialog with the script, then closes it with Cancel when the script left it open.
    template <class D> int runDialog(D& dialog, const std::function<void(D&)>& script) {
        ModalResponders::AnswerDialogOfClass<D>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<D&>(d));
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
        return int(dialog.DoModal());
    }
    // Every box of the program is answered with its first button, its check box ticked when
    // asked, and its title kept.
    void answerPrompts(bool tick = false) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, tick](CDialog& d) {
            TestHarness::PumpUntilIdle();
            prompts.push_back(static_cast<CPrompt&>(d).GetTitle());
            if (tick) TestHarness::Tap(&d, CPrompt::kCheckId);
            TestHarness::Tap(&d, IDOK);
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(1);
            answerPrompts(tick);
        });
    }
    // A list's entry picked with the stylus and the keys, as the user does.
    static void pick(CWnd& d, UINT id, int index) {
        TestHarness::Tap(&d, int(id));
        const int current = int(d.SendDlgItemMessage(int(id), CB_GETCURSEL));
        for (int i = current; i < index; ++i)
            TestHarness::PressKey(VK_DOWN);
        for (int i = current; i > index && i > 0; --i)
            TestHarness::PressKey(VK_UP);
        TestHarness::PressKey(VK_RETURN);
    }
    std::string rawText() {
        raw.Close();
        std::ifstream in(root / "job.raw", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        raw.OpenAndReplay(L"\\job.raw", 1);
        return text;
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    TestHarness harness;
    ScreenTestApp app;
    ScreenServices services;
    std::unique_ptr<CGPSPosition> engine;
    CTDSRaw raw;
    std::vector<CString> prompts;
};

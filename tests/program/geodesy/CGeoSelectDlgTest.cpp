// The project coordinate-system selection driven by taps and keys: the list it offers, a key the
// list lacks, required mode, and what applying the choice writes to the raw data file and the
// settings.
#include "program/geodesy/CGeoSelectDlg.h"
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

namespace {

class SelectTestApp : public CQVBaseApp {
public:
    SelectTestApp() { GetHiDpi()->InitScaling(); }
};

class SelectServices : public CGeodesyServices {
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
    void SetVerticalModel(int kind, const CString&) override { projectKind = kind; }
    int SaveSettings() override {
        ++saves;
        return saveResult;
    }
    int BackupUserCoordSystems() override { return ++backups, 1; }
    CTDSRaw* GetRawFile() override { return raw; }
    CGPSPosition* GetEngine() override { return engine; }
    void ShowMessage(const CString& title, const CString& text) override { boxes.push_back(text); }
};

class GeoSelectTest : public geodesytest::MappingFolderTest {
protected:
    explicit GeoSelectTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        MappingFolderTest::SetUp();
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        CGeodesyServices::Set(&services);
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
        CGeodesyServices::Set(nullptr);
        MappingFolderTest::TearDown();
    }
    // Runs the dialog with the script, then closes it with Cancel when the script left it open.
    int run(CGeoSelectDlg& dialog, const std::function<void(CGeoSelectDlg&)>& script) {
        ModalResponders::AnswerDialogOfClass<CGeoSelectDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CGeoSelectDlg&>(d));
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
        return int(dialog.DoModal());
    }
    // Every box of the program is answered with its first button and its text kept.
    void answerPrompts() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            prompts.push_back(static_cast<CPrompt&>(d).GetTitle());
            d.EndDialog(1);
            answerPrompts();
        });
    }
    // The system list's entry picked with the stylus and the keys, as the user does.
    static void pickSystem(CGeoSelectDlg& d, int index) {
        TestHarness::Tap(&d, CGeoSelectDlg::kSystems);
        CWnd* combo = d.GetDlgItem(CGeoSelectDlg::kSystems);
        const int current = int(combo->SendMessage(CB_GETCURSEL));
        for (int i = current; i < index; ++i)
            TestHarness::PressKey(VK_DOWN);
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
    SelectTestApp app;
    SelectServices services;
    std::unique_ptr<CGPSPosition> engine;
    CTDSRaw raw;
    std::vector<CString> prompts;
};

TEST_F(GeoSelectTest, TheRtcmPseudoEntryIsDroppedOnceInAnyCase) {
    struct Case {
        std::vector<CString> given, shown;
    } cases[] = {
        {{L"UTM83-11", L"rtcm: transformation", L"LL84"}, {L"UTM83-11", L"LL84"}},
        {{L"RTCM: TRANSFORMATION", L"LL84", L"Rtcm: Transformation"}, {L"RTCM: TRANSFORMATION", L"LL84"}},
        {{L"LL84"}, {L"LL84"}},
    };
    for (const Case& c : cases) {
        CGeoSelectDlg dialog;
        dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), &c.given, L"LL84", 0, CString());
        EXPECT_EQ(dialog.GetList(), c.shown);
    }
    services.list = {L"RTCM: Transformation", L"UTM83-11"};
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, CString(), 0, CString());
    EXPECT_EQ(dialog.GetList(), (std::vector<CString>{L"UTM83-11"})) << "the application's list";
    std::vector<CString> list;
    CString key, geoid;
    int kind = 0;
    EXPECT_EQ(dialog.GetSelection(&list, &key, nullptr, &geoid), 0);
    EXPECT_EQ(dialog.GetSelection(&list, &key, &kind, &geoid), 1);
    EXPECT_EQ(list, dialog.GetList());
}

TEST_F(GeoSelectTest, AKeyNotInTheListDisablesDetailsAndRefusesOk) {
    answerPrompts();
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"NOSUCH", 0, CString());
    const int result = run(dialog, [&](CGeoSelectDlg& d) {
        EXPECT_EQ(d.SendDlgItemMessage(CGeoSelectDlg::kSystems, CB_GETCURSEL), CB_ERR);
        EXPECT_FALSE(d.GetDlgItem(CGeoSelectDlg::kDetails)->IsWindowEnabled());
        TestHarness::Tap(&d, IDOK);
        EXPECT_EQ(prompts, (std::vector<CString>{CLoadStr(15480)}));
        ASSERT_TRUE(d.IsWindowVisible()) << "OK without a system keeps the dialog open";
        pickSystem(d, 1);
        EXPECT_EQ(d.GetKey(), L"LL84");
        EXPECT_TRUE(d.GetDlgItem(CGeoSelectDlg::kDetails)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDescriptionText().IsEmpty());
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetKey(), L"LL84");
    EXPECT_TRUE(services.projectKey.IsEmpty()) << "nothing reaches the project before applying";
}

TEST_F(GeoSelectTest, OkWithoutChangeWritesTheRecordsAndTheNotesOnlyTheFirstTime) {
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"utm83-11", 0, CString());
    ASSERT_EQ(run(dialog, [](CGeoSelectDlg& d) { TestHarness::Tap(&d, IDOK); }), IDOK);
    EXPECT_EQ(dialog.GetKey(), L"UTM83-11") << "the list's spelling";
    EXPECT_EQ(dialog.ApplySelection(), 1);
    EXPECT_EQ(services.projectKey, L"UTM83-11");
    EXPECT_EQ(services.projectKind, 0);
    EXPECT_EQ(services.saves, 1);
    EXPECT_EQ(services.backups, 0);
    std::string text = rawText();
    EXPECT_EQ(count(text, "CS,"), 1) << text;
    EXPECT_NE(text.find("UTM83-11"), std::string::npos);
    EXPECT_EQ(count(text, "VA,"), 1);
    EXPECT_EQ(count(text, "--Projection Parameters: "), 1);
    EXPECT_EQ(count(text, "--Datum Parameters: "), 1);
    EXPECT_EQ(count(text, "--Ellipsoid Parameters: "), 1);
    EXPECT_NE(text.find("="), std::string::npos);

    ASSERT_EQ(run(dialog, [](CGeoSelectDlg& d) { TestHarness::Tap(&d, IDOK); }), IDOK);
    EXPECT_EQ(dialog.ApplySelection(), 1);
    text = rawText();
    EXPECT_EQ(count(text, "CS,"), 2);
    EXPECT_EQ(count(text, "VA,"), 2);
    EXPECT_EQ(count(text, "Projection Parameters: "), 1) << "notes only when the choice changed";
}

TEST_F(GeoSelectTest, AGeographicSystemGivesAnEmptyProjectionNote) {
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"LL84", 0, CString());
    ASSERT_EQ(run(dialog, [](CGeoSelectDlg& d) { TestHarness::Tap(&d, IDOK); }), IDOK);
    dialog.ApplySelection();
    const std::string text = rawText();
    EXPECT_NE(text.find("--Projection Parameters: \r\n"), std::string::npos) << text;
}

TEST_F(GeoSelectTest, RequiredModeStoresTheDefaultsAndStaysOpen) {
    answerPrompts();
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kRequired, L"No system", nullptr, L"LL84", 0, CString());
    run(dialog, [&](CGeoSelectDlg& d) {
        EXPECT_EQ(prompts.size(), 1u) << "the message box at opening";
        CBtn* third = d.GetFooterButton(CXGDialog::kThirdButton);
        EXPECT_TRUE(!third || !third->IsWindowVisible()) << "two footer buttons";
        EXPECT_EQ(TestHarness::Text(&d, IDCANCEL), CLoadStr(27223));
        TestHarness::Tap(&d, IDCANCEL);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(services.defaultKey, L"LL84");
        EXPECT_EQ(services.saves, 1);
        EXPECT_EQ(prompts.size(), 2u);
    });
}

TEST_F(GeoSelectTest, FailedSettingsOrBackupWritesAreNotSuccess) {
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"LL84", 0, CString());
    ASSERT_EQ(run(dialog, [](CGeoSelectDlg& d) { TestHarness::Tap(&d, IDOK); }), IDOK);
    services.saveResult = 0;
    EXPECT_EQ(dialog.ApplySelection(), 0);
    EXPECT_EQ(services.projectKey, L"LL84") << "the choice is applied all the same";
}

using GeoSelectShot = Shots<GeoSelectTest>;

TEST_P(GeoSelectShot, ShowsTheSystemAndItsVerticalModel) {
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"UTM83-11", 0, CString());
    run(dialog, [&](CGeoSelectDlg& d) {
        CBtn* third = d.GetFooterButton(CXGDialog::kThirdButton);
        ASSERT_NE(third, nullptr);
        EXPECT_TRUE(third->IsWindowVisible());
        harness.SavePng(ShotPath("geo-select", GetParam()));
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, GeoSelectShot, ::testing::ValuesIn(kScreens));

} // namespace

// The project coordinate-system selection driven by taps and keys: the list it offers, a key the
// list lacks, required mode, and what applying the choice writes to the raw data file and the
// settings.
#include "program/geodesy/CGeoSelectDlg.h"
#include "GeoScreenTestSupport.h"

namespace {

class GeoSelectTest : public GeoScreenTest {
protected:
    using GeoScreenTest::GeoScreenTest;
    int run(CGeoSelectDlg& dialog, const std::function<void(CGeoSelectDlg&)>& script) {
        return runDialog(dialog, script);
    }
    static void pickSystem(CGeoSelectDlg& d, int index) { pick(d, CGeoSelectDlg::kSystems, index); }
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

// Applying California zone 5 in US feet from the list sets the engine up on it, in metres both
// ways as cs2cs gives them once its feet are metres.
TEST_F(GeoSelectTest, ApplyingAUsFeetSystemConvertsInMetres) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    services.list = {L"UTM83-11", CString(system.key)};
    CGeoSelectDlg dialog;
    dialog.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"UTM83-11", 0, CString());
    ASSERT_EQ(run(dialog,
                  [](CGeoSelectDlg& d) {
                      pickSystem(d, 1);
                      TestHarness::Tap(&d, IDOK);
                  }),
              IDOK);
    ASSERT_EQ(dialog.GetKey(), CString(system.key));
    EXPECT_EQ(dialog.ApplySelection(), 1);
    EXPECT_EQ(engine->GetProjectKey(), CString(system.key));
    geodesytest::ExpectPlaceInMetres(*engine, system);
    const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid);
    double lat = 0, lon = 0, h = 0;
    ASSERT_EQ(engine->GridToGeodetic((*grid)[0], (*grid)[1], 0, &lat, &lon, &h), CGPSPosition::kConverted);
    EXPECT_NEAR(lat, system.latitude, 1e-8);
    EXPECT_NEAR(lon, system.longitude, 1e-8);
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

// The GNSS profile editor: its entries by profile type, receiver state and debug view, what each
// pass runs and saves, the administrator check, the end on a menu that cannot be shown, the
// correction-link editor with its guard, the radio page against the receiver-radio screen, and
// the menu at both handheld screens.
#include "GnssProfileTestSupport.h"
#include "program/ui/CMenu1Dlg.h"
#include "tests/program/ui/ChooserTestSupport.h"
#include "tests/support/ShownTexts.h"

namespace {

class GnssProfileEditor : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    void SetUp() override {
        ChooserTest::SetUp();
        config = std::make_unique<CGPSConfig>();
        profile().profileType = structProfileG2::kTypeRover;
    }
    structProfileG2& profile() { return config->CurrentProfile(); }
    // Answers the next menu: records it and picks the entry of that command value (-1 leaves).
    void answer(int value) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, value](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            Menu shown{menu.GetTitle(), {}, {}};
            for (int i = 0; i < menu.GetCount(); ++i) {
                shown.captions.push_back(menu.GetCaption(i));
                shown.icons.push_back(menu.GetIcon(i));
            }
            menus.push_back(shown);
            for (int i = 0; i < menu.GetCount(); ++i)
                if (captionValue(menu.GetCaption(i)) == value) return menu.Select(i);
            menu.OnCancel();
        });
    }
    // The command value of an entry, by its caption.
    int captionValue(const CString& caption) {
        const std::pair<int, CString> known[] = {
            {0, Text(26515)},
            {5, Text(26524)},
            {6, Text(26519)},
            {7, Text(26517)},
            {8, Text(16831)},
            {9, Text(16803)},
            {10, L"Modem (Debug Only)"},
        };
        for (const auto& [v, text] : known)
            if (caption == text) return v;
        for (int set = 0; set < 3; ++set)
            if (caption == Text(26516) + L"\n[" + profile().tolerances[std::size_t(set)].description + L"]")
                return 1 + set;
        return caption.Find(L"Active Tolerance") == 0 ? 4 : -1;
    }
    std::vector<int> shownValues(std::size_t menu) {
        std::vector<int> v;
        for (const CString& caption : menus.at(menu).captions)
            v.push_back(captionValue(caption));
        return v;
    }

    struct Menu {
        CString title;
        std::vector<CString> captions;
        std::vector<int> icons;
    };
    FakeGnssServices services;
    FakeGnssScreens screens;
    std::unique_ptr<CGPSConfig> config;
    std::vector<Menu> menus;
};

TEST_F(GnssProfileEditor, TheEntriesFollowTheProfileTypeTheReceiverAndTheDebugView) {
    struct Case {
        const char* what;
        int type;
        int active;
        int tilt;
        int debug;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"a rover, no receiver", 4, 0, 0, 0, {0, 1, 2, 3, 4, 6, 7}},
        {"a rover with a receiver and its tilt sensor", 4, 1, 1, 0, {1, 2, 3, 4, 6, 7, 8, 9}},
        {"a rover's receiver without a tilt sensor", 4, 1, 0, 0, {1, 2, 3, 4, 6, 7, 9}},
        {"the demo", 32, 0, 0, 0, {1, 2, 3, 4, 6, 7}},
        {"the demo with a receiver", 32, 1, 1, 0, {1, 2, 3, 4, 6, 7, 9}},
        {"a reference station, no receiver", 16, 0, 0, 0, {0, 5, 6}},
        {"a reference station's receiver", 16, 1, 1, 0, {5, 6}},
        {"the debug view", 16, 0, 0, 1, {0, 5, 6, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menus.clear();
        profile().profileType = c.type;
        services.active = c.active;
        services.tilt = c.tilt;
        app.viewDebug = c.debug;
        answer(-1);
        config->EditProfile(&main);
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(shownValues(0), c.entries);
        EXPECT_EQ(menus[0].title, Text(26514));
    }
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

TEST_F(GnssProfileEditor, TheToleranceEntriesNameTheirSetsAndTheActiveOne) {
    profile().tolerances[1].description = L"Float";
    profile().selectedTolerance = 1;
    answer(-1);
    config->EditProfile(&main);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].captions[2], Text(26516) + L"\n[Float]");
    EXPECT_EQ(menus[0].captions[4], CString(L"Active Tolerance\n[Float]"));
    EXPECT_EQ(std::vector<int>(menus[0].icons.begin() + 1, menus[0].icons.begin() + 5),
              (std::vector<int>{3513, 3514, 3515, 3514}));
    // A set index from a file outside the three: no set is active.
    menus.clear();
    profile().selectedTolerance = 7;
    answer(-1);
    config->EditProfile(&main);
    EXPECT_EQ(menus[0].icons[4], 3000);
    EXPECT_EQ(menus[0].captions[4], CString(L"Active Tolerance\n[]"));
}

TEST_F(GnssProfileEditor, EveryPassRunsItsPageBringsTheProfileIntoLineAndSaves) {
    for (int value : {6, 7, 1, 3, 4})
        answer(value);
    // The tolerance choice inside the pass is a menu of its own: its first set.
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(0); });
    answer(-1);
    screens.action = [this] { profile().antenna.model = 42; }; // a page sets an id below 100
    config->EditProfile(&main);
    EXPECT_EQ(screens.pages,
              (std::vector<std::string>{"antenna", "auto record", "tolerance 0", "tolerance 2"}));
    EXPECT_EQ(profile().antenna.model, 0) << "brought into line after the page";
    // Antenna, auto recording, the two tolerances save as runners and as passes; the choice too.
    EXPECT_GE(services.saves, 8);
    EXPECT_EQ(config->DriverProfile()->antenna.model, 0);
}

TEST_F(GnssProfileEditor, ToleranceAndReferencePagesNeedAdministratorMode) {
    services.admin = 0;
    answer(1);
    answer(-1);
    config->EditProfile(&main);
    profile().profileType = 16;
    answer(5);
    answer(-1);
    config->EditProfile(&main);
    EXPECT_TRUE(screens.pages.empty());
    EXPECT_EQ(services.saves, 2) << "each pass still saves";
}

TEST_F(GnssProfileEditor, ConnectingFromTheReceiverPageEndsTheEditor) {
    screens.action = [this] { services.active = 1; };
    answer(0);
    answer(6);
    config->EditProfile(&main);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(screens.pages, std::vector<std::string>{"receiver"});
    EXPECT_EQ(services.saves, 1);
    ModalResponders::Clear();
}

TEST_F(GnssProfileEditor, AMenuThatCannotBeShownEndsTheEditor) {
    int shown = 0;
    for (int i = 0; i < 3; ++i)
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&shown](CDialog& d) {
            ++shown;
            d.EndDialog(-1);
        });
    config->EditProfile(&main);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(services.saves, 0);
    ModalResponders::Clear();
}

TEST_F(GnssProfileEditor, TheCorrectionLinkEditor) {
    // The debug entry opens the page without stopping the link.
    app.viewDebug = 1;
    services.driver = services.linkStarted = 1;
    answer(10);
    answer(-1);
    config->EditProfile(&main);
    EXPECT_EQ(screens.pages, std::vector<std::string>{"link"});
    EXPECT_TRUE(services.calls.empty());

    // Asked to stop it, with the page accepted and the transformation on but none of its parts.
    screens.pages.clear();
    screens.answer = 1;
    profile().rtcmTransformationEnable = 1;
    profile().rtcmUseProjection = profile().rtcmUseGeoid = profile().rtcmUseTransformation = 0;
    profile().correctionMode = 1;
    config->EditCorrectionLink(1, &main);
    EXPECT_EQ(services.calls, std::vector<std::string>{"stop link"});
    EXPECT_EQ(screens.pages, (std::vector<std::string>{"link", "link info 1 0"}));

    // Accepted with the transformation off: no information screen.
    screens.pages.clear();
    profile().rtcmTransformationEnable = 0;
    config->EditCorrectionLink(0, &main);
    EXPECT_EQ(screens.pages, std::vector<std::string>{"link"});

    // A second request while the page is shown does nothing.
    screens.pages.clear();
    screens.action = [this] {
        screens.action = nullptr;
        config->EditCorrectionLink(0, &main);
    };
    config->EditCorrectionLink(0, &main);
    EXPECT_EQ(screens.pages, std::vector<std::string>{"link"});
    config->EditCorrectionLink(0, &main);
    EXPECT_EQ(screens.pages.size(), 2u) << "the guard is down again";
}

TEST_F(GnssProfileEditor, TheRadioRunnerChoosesTheReceiverRadioScreenForItsRadiosAndReceivers) {
    struct Case {
        int mode;
        int radio;
        int correctionPort;
        int model;
        std::string page;
    };
    const Case cases[] = {
        {4, 0x800, 1, 0x400001, "receiver radio"},    {4, 0x40000, 1, 0x400001, "receiver radio"},
        {4, 0x2000, 1, 0x400001, "receiver radio"},   {4, 0x2000, 2, 0x400001, "radio page 4"},
        {4, 0x2000, 2, 0x200001, "receiver radio"},   {4, 0x8000000, 2, 0x400001, "receiver radio"},
        {4, 1, 1, int(0x80210001), "receiver radio"}, {4, 1, 1, 0x400001, "radio page 4"},
        {32, 0x800, 1, 0x400001, "radio page 32"},
    };
    for (const Case& c : cases) {
        screens.pages.clear();
        profile().radioModel = c.radio;
        profile().correctionPort.Port = c.correctionPort;
        profile().modelCode = c.model;
        config->EditRadio(c.mode, &main);
        EXPECT_EQ(screens.pages, std::vector<std::string>{c.page}) << c.mode << " " << c.radio;
    }
}

TEST_F(GnssProfileEditor, TheToleranceRunnerSendsTheMaskToAConnectedReceiver) {
    config->EditTolerance(1, &main);
    EXPECT_TRUE(services.calls.empty());
    services.driver = 1;
    config->EditTolerance(1, &main);
    EXPECT_EQ(services.calls, std::vector<std::string>{"mask"});
    EXPECT_EQ(services.saves, 2);
}

using GnssProfileEditorShot = Shots<GnssProfileEditor>;

TEST_P(GnssProfileEditorShot, ScreenshotOfTheEditor) {
    profile().tolerances[0].description = L"Autonomous";
    services.active = 1;
    services.tilt = 1;
    bool saved = false;
    std::vector<CString> shown;
    CString title;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("gnss-profile-editor"));
        shown = ShownTexts(d.GetSafeHwnd());
        title = static_cast<CMenu1Dlg&>(d).GetTitle();
        static_cast<CMenu1Dlg&>(d).OnCancel();
    });
    config->EditProfile(&main);
    EXPECT_TRUE(saved);
    EXPECT_EQ(title, Text(26514));
    // A rover with an active receiver that has a tilt sensor: the tolerance sets with their names,
    // the antenna, the automatic record, the bubble and the sounder; the receiver page is not offered.
    EXPECT_TRUE(HasText(shown, Text(26516) + L"\n[Autonomous]"));
    for (UINT text : {26519u, 26517u, 16831u, 16803u})
        EXPECT_TRUE(HasText(shown, Text(text))) << text;
    EXPECT_FALSE(HasText(shown, Text(26515)));
}

INSTANTIATE_TEST_SUITE_P(Screens, GnssProfileEditorShot, ::testing::ValuesIn(kScreens));

} // namespace

// The instrument settings menu's entries by the model's functions, the information text's
// alignment and the GeoCOM features it names, and the basic-measure screen.
#include "T2SimulatorFixture.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/totalstation/driver/CBasicMeasure.h"
#include "program/totalstation/screens/CBasicMeasureDlg.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/GeoComSimulator.h"
#include "tests/support/Screens.h"

#include <algorithm>

namespace {

// Checks what the instrument settings menu offers, what the information text says and how the
// basic-measure screen behaves. The menu tests read the entry list straight from the driver, while
// the screen tests open real dialogs. A modal dialog blocks its caller, so a responder is
// registered first, does its work while the dialog is open and ends it. What it saw is kept in
// locals and compared after the call returns. Responders are shared by the whole program, so
// several tests clear them before or after use.
std::vector<int> values(const std::vector<T2::SettingsEntry>& entries) {
    std::vector<int> out;
    for (const T2::SettingsEntry& e : entries)
        out.push_back(e.value);
    return out;
}

bool offers(const std::vector<T2::SettingsEntry>& entries, int value) {
    const std::vector<int> all = values(entries);
    return std::find(all.begin(), all.end(), value) != all.end();
}

class SettingsMenuTest : public ::testing::Test {
protected:
    SettingsMenuTest() { services.driver = &driver; }
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

// The robot is compared with a plain demo model. Disconnecting has to be last in the list, and
// entry 16 must be there for both.
TEST_F(SettingsMenuTest, TheEntriesFollowTheModelsFunctions) {
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    const std::vector<T2::SettingsEntry> robot = driver.GetSettingsEntries();
    for (int value : {9, 7, 2, 0, 13, 15, 16, 5, 3})
        EXPECT_TRUE(offers(robot, value)) << value;
    EXPECT_EQ(values(robot).back(), 3) << "disconnecting comes last";
    EXPECT_EQ(robot.back().icon, 2997);

    ASSERT_EQ(driver.SelectModel(kT2DemoModel, 0), 1);
    const std::vector<T2::SettingsEntry> plain = driver.GetSettingsEntries();
    for (int value : {8, 9, 6, 7, 1, 2, 0, 5})
        EXPECT_FALSE(offers(plain, value)) << value;
    EXPECT_TRUE(offers(plain, 16)) << "the tolerances are always there";

    // Changing the instrument type alone, with the same model selected, must be enough to drop
    // entry 15.
    services.instType = T2::kInstDisto;
    EXPECT_FALSE(offers(driver.GetSettingsEntries(), 15)) << "no EDM page for a Disto";
}

TEST_F(SettingsMenuTest, WhileNotConnectedTheProfileScreenOpensInstead) {
    int menus = 0;
    ModalResponders::Clear();
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&](CDialog& d) {
        ++menus;
        d.EndDialog(IDCANCEL);
    });
    driver.ShowSettings();
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(services.pages, std::vector<std::string>{"profile"});
    // The responder holds a reference to the local counter, so it must not outlive the test.
    ModalResponders::Clear();
}

// Unset lines are left out, and one without a colon passes unchanged. The padding goes after the
// colon: 13 - 5 = 8 spaces join the one already there, so TS starts in the same column as 12. The
// last line gets no line end.
TEST(InstrumentInformation, LinesAreAlignedAtTheirColons) {
    std::vector<CString> lines(9);
    lines[0] = L"Model: TS";         // colon at 5
    lines[2] = L"Serial number: 12"; // colon at 13
    lines[4] = L"no colon";
    EXPECT_EQ(T2::AlignInfoLines(lines), CString(L"Model:         TS\r\nSerial number: 12\r\nno colon"));
    lines = {L"Driver: x", L"Firmware version: 1"}; // 6 and 16
    EXPECT_EQ(T2::AlignInfoLines(lines), CString(L"Driver:           x\r\nFirmware version: 1"));
}

class GeoComSettingsTest : public SimulatorFixture {
protected:
    // Hands the driver the function that opens the screen; the settings menu reaches the dialog
    // through it.
    GeoComSettingsTest() { services.basicMeasure = CBasicMeasureDlg::Run; }
    GeoComSimulator simulator{pty};
};

TEST_F(GeoComSettingsTest, TheFeatureLinesTellWhatTheInstrumentHas) {
    simulator.SetFeatures({35});
    ASSERT_EQ(connect(0x10080), 1);
    const CString information = driver.BuildInstrumentInformation();
    // The line of a label, its colon moved into the column of the others.
    auto line = [&](UINT label) {
        // The label is trimmed because aligning changes the spaces after its colon. A label that
        // is not found gives an empty line, which fails the comparison of endings.
        CString head = CString(CLoadStr(label));
        head.Trim();
        const int at = information.Find(head.GetString());
        if (at < 0) return CString();
        const int end = information.Find(L"\r\n", at);
        // The last line has no line end after it, so the rest of the text is taken.
        return end < 0 ? information.Mid(at) : information.Mid(at, end - at);
    };
    const CString absent(CLoadStr(15002)), present(CLoadStr(15003));
    auto endsWith = [](const CString& text, const CString& tail) {
        return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
    };
    EXPECT_TRUE(endsWith(line(15976), absent)) << information.GetString();
    EXPECT_TRUE(endsWith(line(15977), absent));
    EXPECT_TRUE(endsWith(line(16121), present));
    EXPECT_EQ(information.Find(L"Driver:"), 0);

    int a = 0, b = 0, c = 0;
    // A single feature switches on all three flags, hence the sum of 3. The fourth pointer may be
    // null, but a null among the first three makes the query answer 0.
    simulator.SetFeatures({23});
    EXPECT_EQ(driver.QueryGeoComFeatures(&a, &b, &c, nullptr), 1);
    EXPECT_EQ(a + b + c, 3) << "feature 23 implies the three";
    EXPECT_EQ(driver.QueryGeoComFeatures(&a, nullptr, &c, nullptr), 0);
}

TEST_F(GeoComSettingsTest, EntryTwentyOneOpensTheBasicMeasureScreen) {
    simulator.SetPrism(45.0, 80.0, 20.0);
    ASSERT_EQ(connect(0x10001), 1);
    int screens = 0;
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) {
        auto& menu = static_cast<CMenu1Dlg&>(d);
        // The entry is found by its caption, because its position depends on which functions the
        // model has.
        for (int i = 0; i < menu.GetCount(); ++i)
            if (menu.GetCaption(i) == CString(CLoadStr(16209))) menu.Select(i);
    });
    ModalResponders::AnswerDialogOfClass<CBasicMeasureDlg>([&](CDialog& d) {
        ++screens;
        d.EndDialog(IDOK);
    });
    driver.ShowSettings();
    EXPECT_EQ(screens, 1);
}

class BasicMeasureTest : public ::testing::Test {
protected:
    BasicMeasureTest() { services.driver = &driver; }
    static Shot shot(double hz, double zenith, double slope) {
        Shot s;
        s.hzCircle = hz;
        s.zenith = zenith;
        s.slopeDist = slope;
        return s;
    }
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

TEST_F(BasicMeasureTest, TheTextsByModelAndStaleness) {
    CBasicMeasure& basic = driver.GetBasicMeasure();
    CSurveyUtility& units = services.utility;
    CString hz, v, hd = L"x", vd = L"x", sd = L"x";
    // Neither shot has a distance, so the distance texts must not be written and keep their x.
    basic.SetMeasurement(shot(10, 95, UNDEFINED_VALUE), shot(10, 95, UNDEFINED_VALUE), CString());
    ASSERT_EQ(basic.GetTexts(&hz, &v, &hd, &vd, &sd), 1);
    EXPECT_EQ(hz, units.FormatUnitAng(10, 0, 0, 0, -1));
    EXPECT_EQ(hd, CString(L"x")) << "no distance before the first measurement";

    // The angles come from the first shot and the distances from the second, marked as stale. The
    // height is 10 * cos(120) = -5.
    basic.SetMeasurement(shot(10, 120, UNDEFINED_VALUE), shot(10, 120, 10.0), CString(L"!!! "));
    basic.GetTexts(&hz, &v, &hd, &vd, &sd);
    EXPECT_EQ(hz.Find(L"!!! "), 0);
    EXPECT_EQ(vd, CString(L"!!! ") + units.FormatUnitLen(-5.0, 0, 0, 0, -1))
        << "above 90 the height is negative";
    EXPECT_EQ(sd, CString(L"!!! ") + units.FormatUnitLen(10.0, 0, 0, 0, -1));

    // The measurement stays as it was and only the model changes, so the different text comes from
    // the model alone.
    ASSERT_EQ(driver.SelectModel(0x100008, 0), 1);
    basic.GetTexts(&hz, &v, &hd, &vd, &sd);
    EXPECT_EQ(vd, units.FormatUnitLen(5.0, 0, 0, 0, 4)) << "absolute, four decimals, no marker";
    EXPECT_EQ(hz.Find(L"!!! "), 0) << "the angles keep the marker";
}

TEST_F(BasicMeasureTest, NothingOpensWhileDisconnected) {
    ModalResponders::Clear();
    // Dialogs without a responder are ended and listed. An empty list after Show therefore proves
    // that nothing opened, and a dialog opened by mistake cannot hang the test.
    ModalResponders::SetEndUnanswered(true);
    driver.GetBasicMeasure().Show();
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
    CString error;
    EXPECT_EQ(driver.GetBasicMeasure().SetHorizontalAngle(10, error), 0);
    EXPECT_EQ(error, CString(CLoadStr(24888)));
    // This switch is shared with the other tests and has to be set back.
    ModalResponders::SetEndUnanswered(false);
}

TEST_F(GeoComSettingsTest, ABadPlateAngleIsToldAndTheKeysDoNotCloseTheScreen) {
    simulator.SetPrism(45.0, 80.0, 20.0);
    ASSERT_EQ(connect(0x10001), 1);
    CString boxTitle, selection;
    bool openAfterKeys = false;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        // The title is read while the box is still open, because the dialog is gone by the time
        // the test compares it.
        boxTitle = static_cast<CXGDialog&>(d).GetTitle();
        d.EndDialog(IDOK);
    });
    ModalResponders::AnswerDialogOfClass<CBasicMeasureDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        d.SetDlgItemText(CBasicMeasureDlg::kAngleEntry, L"abc");
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), CBasicMeasureDlg::kSetAngle)));
        TestHarness::Tap(&d, CBasicMeasureDlg::kSetAngle);
        // Lets the messages of the tap run to the end, including the error box and the return of
        // the focus to the entry.
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::FocusId(), int(CBasicMeasureDlg::kAngleEntry));
        TestHarness::PressKey(VK_ESCAPE);
        TestHarness::PressKey(VK_RETURN);
        // Taken before EndDialog, since the window is closed afterwards whatever the keys did.
        openAfterKeys = ::IsWindow(d.GetSafeHwnd()) && ::IsWindowVisible(d.GetSafeHwnd());
        d.EndDialog(IDOK);
    });
    simulator.ClearRequests();
    driver.GetBasicMeasure().Show();
    for (const CString& u : ModalResponders::Unanswered())
        ADD_FAILURE() << u.GetString();
    EXPECT_EQ(boxTitle, CString(L"Plate Angle Error"));
    EXPECT_TRUE(openAfterKeys);
    // Procedure 2113 would set the circle. The search must run to the end without finding it,
    // because abc is not an angle.
    EXPECT_FALSE(std::find(simulator.Procedures().begin(), simulator.Procedures().end(), 2113) !=
                 simulator.Procedures().end())
        << "the circle stays as it was";
}

class BasicMeasureScreen : public ::testing::Test {
protected:
    // The harness is built from the screen's size and dpi ahead of the application and the driver,
    // as the member order below ensures.
    explicit BasicMeasureScreen(const Screen& screen)
        : screen(screen), harness(screen.width, screen.height, screen.dpi) {
        services.driver = &driver;
    }
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        app.GetHiDpi()->InitScaling();
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        // Undoes SetUp's shared state, so that the next screen or test starts without leftover
        // responders.
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    Screen screen;
    TestHarness harness;
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};
using BasicMeasureShots = Shots<BasicMeasureScreen>;

TEST_P(BasicMeasureShots, TheValuesWithTheStaleMarker) {
    ASSERT_EQ(driver.SelectModel(0x10001, 0), 1);
    Shot angles, measured;
    angles.hzCircle = measured.hzCircle = 123.4567;
    angles.zenith = measured.zenith = 87.5;
    measured.slopeDist = 45.678;
    CBasicMeasure& basic = driver.GetBasicMeasure();
    basic.SetMeasurement(angles, measured, CString(L"!!! "));
    CString slope;
    ModalResponders::AnswerDialogOfClass<CBasicMeasureDlg>([&](CDialog& d) {
        // The dialog has to finish drawing before its text is read and the picture saved, and both
        // must happen before it ends.
        TestHarness::PumpUntilIdle();
        slope = TestHarness::Text(&d, CBasicMeasureDlg::kSlopeDistance);
        harness.SavePng(ShotPath("basic-measure", screen));
        d.EndDialog(IDOK);
    });
    // The dialog is opened directly, because Show opens nothing while no instrument is connected,
    // and here only a model is selected.
    CBasicMeasureDlg dialog(basic, nullptr);
    dialog.DoModal();
    EXPECT_EQ(slope.Find(L"!!! "), 0);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

// Repeats the test for each entry of kScreens, and the screen is part of the picture's path.
INSTANTIATE_TEST_SUITE_P(Screens, BasicMeasureShots, ::testing::ValuesIn(kScreens));

} // namespace

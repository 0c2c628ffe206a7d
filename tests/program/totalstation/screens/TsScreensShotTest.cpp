// Every total-station configuration page and instrument dialog at both handheld screens, as a
// picture to look at.
#include "TsPagesTestSupport.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/screens/CT2CfgEDMDlg.h"
#include "program/totalstation/screens/CT2CfgMakeDlg.h"
#include "program/totalstation/screens/CT2CfgRadioDlg.h"
#include "program/totalstation/screens/CT2CfgSearchDlg.h"
#include "program/totalstation/screens/CT2CfgToleranceDlg.h"
#include "program/totalstation/screens/CT2JoystickDlg.h"
#include "program/totalstation/screens/CT2ScanDlg.h"
#include "program/totalstation/screens/CT2SetAngleDlg.h"
#include "program/totalstation/screens/CT2SettingDlg.h"
#include "tests/support/DpDmSimulator.h"

namespace {

// Opens configuration pages and instrument dialogs as modal windows, lets each one paint and saves
// the screen as a picture, once per handheld screen. The test parameter sets the screen the
// fixture works at and also goes into the picture's file name. The shots of one test share the
// driver, so a model, port or command set before one shot still holds for the next unless it is
// set again.
class TsShot : public TsPagesTest, public ::testing::WithParamInterface<Screen> {
protected:
    TsShot() : TsPagesTest(GetParam()) {}
    // The optional hook runs inside the open dialog and before the pump, so that what it changes
    // is painted when the picture is taken. The flag starts as false, so a dialog that never runs
    // the callback fails as well.
    template <class T> void shoot(const char* name, const std::function<void(T&)>& before = nullptr) {
        bool saved = false;
        runModal<T>([&](T& d) {
            if (before) before(d);
            TestHarness::PumpUntilIdle();
            saved = harness.SavePng(ShotPath(name, GetParam()));
        });
        EXPECT_TRUE(saved) << name;
    }
};

TEST_P(TsShot, TheConfigurationPages) {
    ASSERT_EQ(driver.SelectModel(0x20001, 1), 1);
    driver.GetPortSettings(0)->Port = 4;
    driver.GetPortSettings(1)->Port = 2;
    shoot<CT2CfgMakeDlg>("ts-config-make");
    driver.GetPortSettings(0)->Port = 23;
    shoot<CT2CfgMakeDlg>("ts-config-make-typed-port");
    driver.GetRadio().SetLinkType(CRadio::kHandheld);
    shoot<CT2CfgRadioDlg>("ts-config-radio");
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    // The mask offers two modes, 16 + 32 = 48, and the mode set below is one of its bits.
    driver.GetModel().searchModeMask = 16 | 32;
    driver.GetTSProfile()->settings.search.mode = 16;
    shoot<CT2CfgSearchDlg>("ts-config-search");
    driver.GetModel().cmdGuideLightLow = T2Command("L\r\n");
    driver.GetModel().cmdGuideLightHigh = T2Command("H\r\n");
    shoot<CT2CfgEDMDlg>("ts-config-edm");
    shoot<CT2CfgToleranceDlg>("ts-config-tolerance");
}

TEST_P(TsShot, TheInstrumentDialogs) {
    ASSERT_EQ(driver.SelectModel(0x10001, 1), 1);
    shoot<CT2JoystickDlg>("ts-joystick");
    shoot<CT2SetAngleDlg>("ts-set-angle");
    shoot<CT2ScanDlg>("ts-point-scan");
    DpDmSimulator simulator{pty};
    ASSERT_EQ(connect(0x100004), 1);
    shoot<CT2SettingDlg>("ts-instrument-settings");
}

INSTANTIATE_TEST_SUITE_P(Screens, TsShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });

} // namespace

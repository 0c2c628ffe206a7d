// GLONASS biases and the seed position: what the bias screen shows for each mode and source and
// what it sends, and the seed's grid form in feet and with a busy conversion.
#include "program/gnss/setup/CGPSDlgGlonassBias.h"
#include "program/gnss/screens/CGnssMeasureServices.h"
#include "program/gnss/setup/CGPSDlgSeed.h"
#include "tests/program/gnss/screens/GnssToolsTestSupport.h"

namespace {

class BiasAndSeed : public GnssToolsTest {
protected:
    void SetUp() override {
        GnssToolsTest::SetUp();
        driver = &adoptTools();
    }
    template <class T> INT_PTR with(const std::function<void(T&)>& script) {
        return run<T>(
            [&] {
                T dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    static bool shown(CXGDialog& d, UINT id) { return d.GetDlgItem(int(id))->IsWindowVisible(); }
    // A project in international feet.
    struct FeetUnits : CGnssMeasureServices {
        double MetresToProject(double metres) override { return metres / 0.3048; }
        double ProjectToMetres(double value) override { return value * 0.3048; }
    } feetUnits;
    ToolsDriver* driver = nullptr;
};

TEST_F(BiasAndSeed, ModesAndSourcesShowTheirRowsAndOkSendsTheSetting) {
    driver->biasMode = 1;
    driver->biasSource = 3;
    driver->biasValue = 0.25;
    with<CGPSDlgGlonassBias>([&](CGPSDlgGlonassBias& d) {
        EXPECT_EQ(d.ModeList().GetCurSel(), 0) << "On";
        EXPECT_EQ(d.SourceList().GetCurSel(), 3);
        EXPECT_TRUE(shown(d, CGPSDlgGlonassBias::kSource));
        EXPECT_FALSE(shown(d, CGPSDlgGlonassBias::kValue)) << "a make needs no value";
        d.SourceList().SetCurSel(1);
        d.OnSourceChange();
        EXPECT_TRUE(shown(d, CGPSDlgGlonassBias::kValue));
        d.ValueField().SetWindowText(L"0.5");
        d.OnValueKillFocus();
        CString text;
        d.ValueField().GetWindowText(text);
        EXPECT_EQ(text, L"0.5000");
        d.ModeList().SetCurSel(2); // Off
        d.OnModeChange();
        EXPECT_FALSE(shown(d, CGPSDlgGlonassBias::kSource));
        d.OnOK();
    });
    ASSERT_EQ(driver->sentBias.size(), 1u);
    EXPECT_EQ(driver->sentBias[0].mode, 0);
    EXPECT_EQ(driver->sentBias[0].source, 1) << "off sends the last source and value";
    EXPECT_DOUBLE_EQ(driver->sentBias[0].value, 0.5);
}

TEST_F(BiasAndSeed, AnUnansweredQueryClosesAndAnUnknownModeSelectsNothing) {
    driver->biasRead = 0;
    EXPECT_EQ(with<CGPSDlgGlonassBias>(nullptr), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(26509)));
    driver->biasRead = 1;
    driver->biasMode = 7;
    driver->biasWrite = 0;
    with<CGPSDlgGlonassBias>([&](CGPSDlgGlonassBias& d) {
        EXPECT_LT(d.ModeList().GetCurSel(), 0);
        d.OnOK();
    });
    EXPECT_EQ(boxes.back(), CString(CLoadStr(26510)));
}

TEST_F(BiasAndSeed, TheGridFormHoldsMetresAndRefusesAPositionItCannotConvert) {
    CGnssMeasureServices::Install(&feetUnits);
    with<CGPSDlgSeed>([&](CGPSDlgSeed& d) {
        EXPECT_EQ(d.GetForm(), CGPSDlgSeed::kGeodetic);
        d.FormList().SetCurSel(1);
        d.OnFormChange();
        d.Field(0).SetWindowText(L"100");
        d.OnFieldKillFocus(0);
        EXPECT_NEAR(d.Grid()[0], 30.48, 1e-12);
        CString shown;
        d.Field(0).GetWindowText(shown);
        EXPECT_EQ(shown, L"100.000");
        d.OnOK(); // no conversion engine: busy
        EXPECT_TRUE(d.IsWindowVisible());
    });
    CGnssMeasureServices::Install(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(26506)));
}

TEST_F(BiasAndSeed, TheGeodeticFormNeverRefusesAndHidesPrecisionsWhenAsked) {
    int result = 0;
    run<CGPSDlgSeed>(
        [&] {
            CGPSDlgSeed dialog(manager);
            result = dialog.Run(0, L"VRS Position");
            return INT_PTR(result);
        },
        [&](CGPSDlgSeed& d) {
            EXPECT_EQ(d.GetTitle(), L"VRS Position");
            EXPECT_FALSE(d.GetDlgItem(int(CGPSDlgSeed::kPrecisions[0]))->IsWindowVisible());
            d.OnOK();
        });
    EXPECT_EQ(result, 1);
}

} // namespace

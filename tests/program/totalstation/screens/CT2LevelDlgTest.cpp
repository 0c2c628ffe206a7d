// The electronic level dialog on a scripted tilt stream: the bubbles within, at and beyond the
// compensator range with their bitmaps and colours on the screen, the readings and "Off", the
// tube sensitivity that reads 45 as 30, the mirror, notifications under a box, and the listener
// and readings ended on every close.
#include "program/totalstation/screens/CT2LevelDlg.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/RegisteredMessage.h"
#include "program/totalstation/CProfileT2.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kLevelModel = 0x10008; // a tilt command and a compensator switch

class LevelDlgTest : public ::testing::TestWithParam<Screen> {
protected:
    LevelDlgTest() : harness(GetParam().width, GetParam().height, GetParam().dpi) {}
    void SetUp() override {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        services.driver = &driver;
        ModalResponders::Clear();
        ASSERT_EQ(driver.SelectModel(kLevelModel, 1), 1);
        driver.GetTSProfile()->SetLevelTolerance(3);
    }
    void TearDown() override { ModalResponders::Clear(); }
    // One reading of the stream (degrees), handed over as the driver hands it.
    void tilt(CT2LevelDlg& dialog, double length, double cross) {
        driver.GetValues().m_tiltX = length;
        driver.GetValues().m_tiltY = cross;
        dialog.SendMessage(RegisterWindowMessage(L"T2_Message"), 0, 0);
        dialog.UpdateWindow();
        TestHarness::PumpUntilIdle();
    }
    // The pixels of the picture on the screen that pass the test.
    int count(CT2LevelDlg& dialog, bool (*test)(COLORREF)) {
        CRect r = dialog.GetBubbleRect();
        dialog.ClientToScreen(&r);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += test(harness.Pixel(x, y)) ? 1 : 0;
        return n;
    }

    TestHarness harness;
    T2TestApp app;
    FakeT2Services services;
    T2 driver;
};

bool greenish(COLORREF c) {
    return GetGValue(c) > 150 && GetRValue(c) < 120;
}
bool reddish(COLORREF c) {
    return GetRValue(c) > 180 && GetGValue(c) < 120;
}

TEST_P(LevelDlgTest, BubblesFollowTheStreamWithinAtAndBeyondTheRange) {
    int runs = 0;
    ModalResponders::AnswerDialogOfClass<CT2LevelDlg>([&](CDialog& d) {
        auto& dialog = static_cast<CT2LevelDlg&>(d);
        ++runs;
        EXPECT_EQ(driver.GetListenerWnd(), dialog.GetSafeHwnd());
        EXPECT_EQ(TestHarness::Text(&dialog, CT2LevelDlg::kYReading), CString());
        const struct {
            double length, cross;
            UINT circle, lower, right;
        } cases[] = {
            {0.0, 0.0, 3191, 3192, 3193},
            {0.05, 0.0, 3191, 3192, 3193}, // exactly at the 3' range: within
            {0.06, 0.0, 3267, 3192, 3269}, // the X (length) tilt beyond it
            {0.0, -0.06, 3267, 3268, 3193},
        };
        for (const auto& c : cases) {
            tilt(dialog, c.length, c.cross);
            EXPECT_EQ(dialog.GetDrawn().circle, c.circle) << c.length << "/" << c.cross;
            EXPECT_EQ(dialog.GetDrawn().lowerTube, c.lower) << c.length << "/" << c.cross;
            EXPECT_EQ(dialog.GetDrawn().rightTube, c.right) << c.length << "/" << c.cross;
        }
        tilt(dialog, 0.0, 0.0);
        EXPECT_GT(count(dialog, greenish), 0) << "level bubbles";
        EXPECT_EQ(count(dialog, reddish), 0);
        EXPECT_EQ(TestHarness::Text(&dialog, CT2LevelDlg::kXReading), CString(L"0\u00b000'00.0\""));
        EXPECT_TRUE(harness.SavePng(ShotPath("level-dialog", GetParam())));
        tilt(dialog, 0.06, 0.0);
        EXPECT_GT(count(dialog, reddish), 0) << "out of range shows red";

        // Under a box the stream is ignored, and caught up at the first reading after it.
        dialog.EnableWindow(FALSE);
        tilt(dialog, 0.0, 0.0);
        EXPECT_EQ(dialog.GetDrawn().circle, 3267u);
        dialog.EnableWindow(TRUE);
        tilt(dialog, 0.0, 0.0);
        EXPECT_EQ(dialog.GetDrawn().circle, 3191u);

        // The mirror flips its caption at once and the bubble at the next reading.
        TestHarness::Tap(&dialog, CT2LevelDlg::kMirror);
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(dialog.IsMirrored(), 1);
        EXPECT_EQ(TestHarness::Text(&dialog, CT2LevelDlg::kMirror), CString(CLoadStr(15542)));
        d.EndDialog(IDCANCEL);
    });
    CT2LevelDlg dialog(&driver, nullptr);
    dialog.DoModal();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(driver.GetListenerWnd(), nullptr) << "a Cancel stops the listening too";
}

TEST_P(LevelDlgTest, TheListsReadTheProfileAndOffOnlyForTheModelsThatSwitch) {
    driver.GetTSProfile()->settings.levelSecDiv = 45;
    ModalResponders::AnswerDialogOfClass<CT2LevelDlg>([&](CDialog& d) {
        auto& list = *static_cast<CComboBox*>(d.GetDlgItem(CT2LevelDlg::kRange));
        EXPECT_EQ(list.GetCount(), 4) << "no Off for this model";
        EXPECT_EQ(TestHarness::Text(&d, CT2LevelDlg::kSecDiv), CString(L"30\""));
        d.EndDialog(IDOK);
    });
    CT2LevelDlg dialog(&driver, nullptr);
    dialog.DoModal();
    EXPECT_EQ(driver.GetTSProfile()->settings.levelSecDiv, 30) << "45 reads as 30 and is stored back";
    EXPECT_TRUE(CT2LevelDlg::OffersCompensatorOff(0x10080));
    EXPECT_FALSE(CT2LevelDlg::OffersCompensatorOff(kLevelModel));
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelDlgTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).replace(3, 1, "_"); });

} // namespace

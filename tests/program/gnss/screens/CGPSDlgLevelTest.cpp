// The electronic bubble screen and the sensor calibration: the settings rows by the receiver's
// abilities, the dependent rows read-only at once, the field limit of 70 mGauss, OK storing
// without saving, the calibration date, and the calibration's end on the test clock (finished,
// timed out, failed, given up with the receiver told) at both handheld sizes.
#include "tests/program/gnss/screens/GnssMeasureTestSupport.h"

#include "program/gnss/screens/CGPSDlgLevel.h"
#include "program/gnss/screens/CGPSDlgLevelCalib.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "tests/support/ScreenPixels.h"

namespace {

class LevelDialog : public MeasureTest {
protected:
    using MeasureTest::MeasureTest;
    // Registers the script first, because RunLevel does not return until the dialog has closed.
    // Messages are pumped before the script so that it meets a fully opened screen.
    int run(const std::function<void(CGPSDlgLevel&)>& script) {
        Script<CGPSDlgLevel>([script](CGPSDlgLevel& d) {
            TestHarness::PumpUntilIdle();
            script(d);
            // EndDialog is used rather than OnCancel, because OnCancel on the settings page checks
            // the input and can refuse to leave. A script that already closed the dialog is left
            // alone.
            if (d.IsModalRunning()) d.EndDialog(IDCANCEL);
        });
        return CGnssScreenServices::Current().RunLevel(0x400001, nullptr);
    }
    // Returns a reference, so each call reads the profile as it stands, even while the dialog is
    // open.
    structProfileG2& profile() { return g2->Profiles().CurrentProfile(); }
};

// A row the receiver cannot use is not built, and its item pointer is null; code using the items
// must test for that. In the second run the receiver has tilt hardware but handles declination
// itself, so only the declination row is missing.
TEST_F(LevelDialog, AReceiverWithoutCompensationShowsNeitherCompensationNorDeclination) {
    receiver->tiltHardware = 0;
    receiver->levelCalibration = receiver->compassCalibration = 0; // opens on the settings page
    run([&](CGPSDlgLevel& d) {
        EXPECT_EQ(d.GetPage(), CGPSDlgLevel::kPageSettings);
        EXPECT_EQ(d.GetItems().compensated, nullptr);
        EXPECT_EQ(d.GetItems().declination, nullptr);
        EXPECT_NE(d.GetItems().fieldMax, nullptr);
    });
    receiver->tiltHardware = 1;
    receiver->receiverDeclination = 1;
    run([&](CGPSDlgLevel& d) {
        EXPECT_NE(d.GetItems().compensated, nullptr);
        EXPECT_EQ(d.GetItems().declination, nullptr);
    });
}

TEST_F(LevelDialog, UncheckingTheBubbleMakesTheRestReadOnlyAtOnce) {
    receiver->levelCalibration = receiver->compassCalibration = 0;
    run([&](CGPSDlgLevel& d) {
        const auto& items = d.GetItems();
        EXPECT_EQ(items.rejectValue->IsReadOnly(), 0);
        // SetCheck changes only the tree item. UpdateReadOnly then derives the state of the
        // dependent rows from it, and the profile keeps its old value until the page is stored.
        items.bubble->SetCheck(0);
        d.UpdateReadOnly();
        EXPECT_EQ(items.reject->IsReadOnly(), 1);
        EXPECT_EQ(items.rejectValue->IsReadOnly(), 1);
        EXPECT_EQ(items.fieldMax->IsReadOnly(), 1);
        EXPECT_EQ(profile().bubbleEnable, 1); // not stored yet
    });
}

TEST_F(LevelDialog, TheFieldLimitAcceptsSeventyAndRefusesMore) {
    // With a calibration on offer the dialog opens on the main page, so the settings page has to
    // be reached through its button.
    receiver->levelCalibration = 1;
    for (const auto& [text, refused] : {std::pair{L"70", false}, std::pair{L"70.5", true}}) {
        // Both passes share one fixture, so the boxes and the recorded calls of the first must go
        // before the second is counted.
        boxes.clear();
        receiver->calls.clear();
        run([&](CGPSDlgLevel& d) {
            d.SendMessage(WM_COMMAND, CGPSDlgLevel::kSettings);
            ASSERT_EQ(d.GetPage(), CGPSDlgLevel::kPageSettings);
            d.GetItems().fieldMax->SetWindowText(text);
            // On the settings page OnCancel means going back: it takes the values, sends them to
            // the receiver and shows the main page. With 70.5 it shows one message, sends nothing
            // and stays where it is.
            d.OnCancel();
            EXPECT_EQ(d.GetPage(), refused ? CGPSDlgLevel::kPageSettings : CGPSDlgLevel::kPageMain);
        });
        EXPECT_EQ(boxes.size(), refused ? 1u : 0u) << text;
        EXPECT_EQ(receiver->Count("ApplyTiltSettings"), refused ? 0 : 1) << text;
    }
}

TEST_F(LevelDialog, OkStoresTheValuesWithoutSendingThem) {
    receiver->levelCalibration = receiver->compassCalibration = 0;
    run([&](CGPSDlgLevel& d) {
        d.GetItems().rejectValue->SetWindowText(L"1.25");
        // OK writes the profile but, unlike going back from the page, does not call
        // ApplyTiltSettings. The dialog is still running afterwards, so the helper closes it.
        d.OnOK();
        EXPECT_EQ(d.IsModalRunning(), 1);
    });
    EXPECT_DOUBLE_EQ(profile().bubbleTiltRejectValue, 1.25);
    EXPECT_EQ(receiver->Count("ApplyTiltSettings"), 0);
}

// The arguments run from year to second. A time of 0:00:00 counts as no time, 14:05:09 is shown as
// 14:05 without its seconds, and an impossible month such as 13 gives an empty text.
TEST_F(LevelDialog, TheCalibrationDateLeavesOutAMidnightTime) {
    EXPECT_EQ(CGPSDlgLevel::CalibrationDateText(2024, 3, 7, 0, 0, 0), L"Calibration date: March 07, 2024");
    EXPECT_EQ(CGPSDlgLevel::CalibrationDateText(2024, 3, 7, 14, 5, 9),
              L"Calibration date: March 07, 2024 14:05");
    EXPECT_EQ(CGPSDlgLevel::CalibrationDateText(2024, 13, 7, 0, 0, 0), L"");
}

struct CalibrationCase {
    const char* name;
    int cancellable;
    // The answers given first, one per tick, after which the repeated one is given without end.
    // Each holds a state (1 running, 0 stopped, -1 driver error), the percentage and the time-out
    // flag.
    std::vector<FakeReceiver::Progress> progress;
    FakeReceiver::Progress repeated;
    int ticks; // ticks until the end (0: still running after 200)
    CGPSDlgLevelCalib::Outcome outcome;
    const wchar_t* message;
    // How often the receiver must be told to cancel; this separates giving up from a plain
    // failure, which shows the same message.
    int cancels;
};

class Calibration : public MeasureTest, public ::testing::WithParamInterface<CalibrationCase> {};

// The script drives the dialog by calling its timer handler directly, so the number of ticks is
// exact and no real time passes between them. The outcome and the tick count are captured by
// reference and checked after the dialog has closed.
TEST_P(Calibration, EndsAsTheReceiverAnswers) {
    const CalibrationCase& c = GetParam();
    receiver->cancellable = c.cancellable;
    receiver->progress.assign(c.progress.begin(), c.progress.end());
    receiver->repeated = c.repeated;
    int ticks = 0;
    CGPSDlgLevelCalib::Outcome outcome = CGPSDlgLevelCalib::Outcome::Running;
    const std::uint64_t before = g2services.now;
    Script<CGPSDlgLevelCalib>([&](CGPSDlgLevelCalib& d) {
        TestHarness::PumpUntilIdle();
        d.OnOK();
        // The cap of 200 ends the loop for a calibration that has no limit of its own; such a
        // dialog is still open and is closed below.
        while (outcome == CGPSDlgLevelCalib::Outcome::Running && ticks < 200) {
            outcome = d.OnTimerTick();
            ++ticks;
        }
        if (d.IsModalRunning()) d.EndDialog(2);
    });
    CGPSDlgLevelCalib dialog(*g2);
    // The result is 2 however the calibration ends, so the outcome has to be taken from the ticks.
    EXPECT_EQ(dialog.RunWithMode(CGPSDlgLevelCalib::kModeTilt), 2);
    EXPECT_EQ(g2services.now - before >= 5000, true); // the countdown ran on the clock
    EXPECT_EQ(outcome, c.outcome);
    if (c.ticks) {
        EXPECT_EQ(ticks, c.ticks);
    }
    if (c.message) {
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), c.message);
    }
    EXPECT_EQ(receiver->Count("CancelLevelCalibration"), c.cancels);
}

using Outcome = CGPSDlgLevelCalib::Outcome;
// A receiver that reports 100 percent but still runs is not finished at once: the dialog ends on
// the fourth such tick. One that stops is finished even at 60 percent, unless its time-out flag is
// set. A calibration that cannot be cancelled is given up on tick 181, after 180 ticks without an
// end, and the receiver is then told once. A cancellable one is still running when the loop stops
// at 200.
INSTANTIATE_TEST_SUITE_P(
    Ticks, Calibration,
    ::testing::Values(
        CalibrationCase{"FullAtOnceEndsOnTheFourthTick",
                        0,
                        {},
                        {1, 100, 0},
                        4,
                        Outcome::Finished,
                        L"The calbration process has been successfully completed.",
                        0},
        CalibrationCase{"StoppedIsFinished",
                        0,
                        {{1, 40, 0}},
                        {0, 60, 0},
                        2,
                        Outcome::Finished,
                        L"The calbration process has been successfully completed.",
                        0},
        CalibrationCase{"TimedOutFlag",
                        0,
                        {{1, 40, 0}},
                        {0, 40, 1},
                        2,
                        Outcome::TimedOut,
                        L"The calbration process has timed out and is not complete. Please try again",
                        0},
        CalibrationCase{"DriverErrorIsAFailure",
                        0,
                        {{1, 10, 0}},
                        {-1, 0, 0},
                        2,
                        Outcome::Failed,
                        L"An error has occurred during the calibration process. Please try again.",
                        0},
        CalibrationCase{"GivingUpTellsTheReceiver",
                        0,
                        {},
                        {1, 50, 0},
                        181,
                        Outcome::GaveUp,
                        L"An error has occurred during the calibration process. Please try again.",
                        1},
        CalibrationCase{"CancellableHasNoLimit", 1, {}, {1, 50, 0}, 200, Outcome::Running, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDialog, CancelOnTheInstructionStillCancelsInTheReceiver) {
    Script<CGPSDlgLevelCalib>([](CGPSDlgLevelCalib& d) {
        TestHarness::PumpUntilIdle();
        // Cancelled before OK was pressed, so no start was ever sent, yet the receiver still gets
        // its cancel call. Compass mode has its own cancel call, separate from the tilt one.
        d.OnCancel();
    });
    CGPSDlgLevelCalib dialog(*g2);
    dialog.RunWithMode(CGPSDlgLevelCalib::kModeCompass);
    EXPECT_EQ(receiver->Count("CancelCompassCalibration"), 1);
    EXPECT_EQ(receiver->Count("CalibrateCompass"), 0);
}

TEST_F(LevelDialog, ARefusedStartIsToldAndCloses) {
    receiver->startAnswer = 0;
    Script<CGPSDlgLevelCalib>([](CGPSDlgLevelCalib& d) {
        TestHarness::PumpUntilIdle();
        // The script does not end the dialog itself: the refused start has to close it, or
        // RunWithMode would not return.
        d.OnOK();
    });
    CGPSDlgLevelCalib dialog(*g2);
    EXPECT_EQ(dialog.RunWithMode(CGPSDlgLevelCalib::kModeCompass), 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              L"An error occurred while trying to start the calibration process. Please try again.");
}

using LevelShot = Shots<LevelDialog>;

TEST_P(LevelShot, ScreenshotsOfBothPagesAndTheCalibration) {
    receiver->calibrationDate[0] = 2025;
    receiver->calibrationDate[1] = 6;
    receiver->calibrationDate[2] = 2;
    // The fields are set directly, not through SetTiltAngles, so no limit check runs on them.
    // Together 0.4 and 0.2 degrees make a tilt of about 0.45 degrees.
    G2Data tilted = RtkEpoch();
    tilted.position.tilt.tiltX = 0.4;
    tilted.position.tilt.tiltY = 0.2;
    tilted.position.tilt.compensationAvailable = 1;
    tilted.position.tilt.heading = 30;
    tilted.position.tilt.headingValid = 1;
    receiver->WorkingData() = tilted;
    receiver->PublishPosition(1, 0);
    bool saved = false;
    // IsWindowVisible also needs every parent to be visible, so a true answer covers the dialog as
    // well as the control.
    auto shown = [](CDialog& d, UINT id) {
        return bool(::IsWindowVisible(::GetDlgItem(d.GetSafeHwnd(), id)));
    };
    run([&](CGPSDlgLevel& d) {
        // A tick by hand brings the published tilt to the bubble before the picture is taken.
        d.OnTimerTick();
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("gnss-level"));
        // The main page: the date of the last calibration, the three buttons and a bubble within
        // its limit, drawn in its light green.
        EXPECT_EQ(TestHarness::Text(&d, CGPSDlgLevel::kDate), CString(L"Calibration date: June 02, 2025"));
        for (UINT id :
             {CGPSDlgLevel::kSettings, CGPSDlgLevel::kCalibrateTilt, CGPSDlgLevel::kCalibrateCompass})
            EXPECT_TRUE(shown(d, id)) << id;
        CRect bubble;
        d.GetDlgItem(CGPSDlgLevel::kBubble)->GetWindowRect(&bubble);
        EXPECT_GT(CountPixels(harness.Screen(), RGB(81, 255, 81), 8, bubble), 20);
        EXPECT_EQ(CountPixels(harness.Screen(), RGB(255, 128, 128), 8, bubble), 0);
        d.SendMessage(WM_COMMAND, CGPSDlgLevel::kSettings);
        TestHarness::PumpUntilIdle();
        // Joined with the earlier result so that a failed first picture is not hidden by a good
        // second one.
        saved = saved && harness.SavePng(ShotPath("gnss-level-settings"));
        EXPECT_EQ(d.GetPage(), CGPSDlgLevel::kPageSettings);
        EXPECT_TRUE(shown(d, CGPSDlgLevel::kTree));
        EXPECT_FALSE(shown(d, CGPSDlgLevel::kBubble));
    });
    // Checked here because the calibration script below overwrites the flag.
    EXPECT_TRUE(saved);
    Script<CGPSDlgLevelCalib>([&](CGPSDlgLevelCalib& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("gnss-level-calibration"));
        EXPECT_EQ(d.GetTitle(), CString(L"Tilt Sensor Calibration"));
        // A Find result of 0 means that the text begins with these words; the rest of the
        // instruction is left open.
        EXPECT_EQ(
            TestHarness::Text(&d, CGPSDlgLevelCalib::kText).Find(L"Level the instrument with a calibrated"),
            0);
        EXPECT_EQ(TestHarness::Text(&d, IDOK), CString(L"Start Calibration"));
        EXPECT_EQ(TestHarness::Text(&d, IDCANCEL), CString(L"Cancel"));
        EXPECT_FALSE(shown(d, CGPSDlgLevelCalib::kPercent));
        EXPECT_FALSE(shown(d, CGPSDlgLevelCalib::kProgress));
        // Ends the dialog without OnCancel, which would send a cancel to the receiver.
        d.EndDialog(2);
    });
    CGPSDlgLevelCalib dialog(*g2);
    dialog.RunWithMode(CGPSDlgLevelCalib::kModeTilt);
    EXPECT_TRUE(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelShot, ::testing::ValuesIn(kScreens));

} // namespace

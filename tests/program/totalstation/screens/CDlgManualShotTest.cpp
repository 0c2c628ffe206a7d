// The typed shot and the demo instrument that measures with it: the first opening, angles only,
// what the caller presets, cancel, and typed values remembered for the next opening.
#include "program/totalstation/screens/CDlgManualShot.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/AppAlerts.h"
#include "tests/program/totalstation/driver/T2TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The driver's demo shot runs the screen, as the application's services do.
struct ManualShotServices : FakeT2Services {
    // Closes the loop of these tests: Measure on the demo instrument asks its services for a shot,
    // and this opens the real dialog, which the responder set by answer() then operates.
    int RunManualShot(int kind, const Shot* preset, Shot& typed) override {
        return CDlgManualShot::Run(kind, preset, typed);
    }
};

class ManualShotTest : public ::testing::Test {
protected:
    ManualShotTest() {
        // The last entry outlives the dialog, so without the reset a test would open with the
        // values of the one before it.
        CDlgManualShot::ResetLastEntry();
        ModalResponders::Clear();
        // A dialog without a scripted answer is ended and does not hold up the run in its modal
        // loop. The setting is global, so the destructor takes it back.
        ModalResponders::SetEndUnanswered(true);
        services.instType = T2::kInstDemo;
        services.driver = &driver;
    }
    ~ManualShotTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // The dialog answered by the script with OK (or Cancel); what it showed is kept.
    void answer(const std::function<void(CDialog&)>& script, int result = IDOK) {
        // Only registers the answer; it runs later, inside Measure, when the dialog opens. The
        // script and result are captured by value because this call has returned by then.
        ModalResponders::AnswerDialogOfClass<CDlgManualShot>([this, script, result](CDialog& d) {
            // Read before the script runs, so these are the values the dialog opened with.
            shown = {TestHarness::Text(&d, CDlgManualShot::kHorizontal),
                     TestHarness::Text(&d, CDlgManualShot::kZenith),
                     TestHarness::Text(&d, CDlgManualShot::kSlopeDistance)};
            const HWND distance = ::GetDlgItem(d.GetSafeHwnd(), CDlgManualShot::kSlopeDistance);
            distanceEnabled = ::IsWindowEnabled(distance);
            // The middle of the distance field as the screen shows it.
            TestHarness::PumpUntilIdle();
            // Painting has to be finished before the picture is taken, hence the wait just above.
            harness.SavePng(std::filesystem::temp_directory_path() / "manual_shot.png");
            RECT field{};
            ::GetWindowRect(distance, &field);
            // Three pixels in from the left edge at mid-height, to hit the background and miss the
            // border and the text.
            distanceBackground = harness.Pixel(field.left + 3, (field.top + field.bottom) / 2);
            if (script) script(d);
            // OK goes through the dialog's own handler, which takes the fields over; another
            // result ends the dialog directly.
            if (result == IDOK) {
                d.OnOK();
            } else {
                d.EndDialog(result);
            }
        });
    }
    // Typed into the field, which the focus then leaves.
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), id));
        // The focus is put into the field first and moved to a different one afterwards, so that
        // the field sees a real loss of focus. The horizontal field hands it to the zenith, the
        // others to the horizontal.
        d.SetDlgItemText(id, text);
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), id == CDlgManualShot::kHorizontal
                                                     ? CDlgManualShot::kZenith
                                                     : CDlgManualShot::kHorizontal));
    }

    TestHarness harness;
    T2TestApp app;
    ManualShotServices services;
    T2 driver;
    std::vector<CString> shown;
    BOOL distanceEnabled = FALSE;
    COLORREF distanceBackground = 0;
};

TEST_F(ManualShotTest, TheFirstOpeningOffersALevelSightWithoutDistance) {
    answer(nullptr);
    Shot shot;
    int error = 0;
    // The second argument 1 asks for angles and distance. OK on the untouched screen leaves the
    // distance at 0, which Measure reports as a missing distance and not as a shot.
    EXPECT_EQ(driver.Measure(&shot, 1, nullptr, &error, 0), 0);
    EXPECT_EQ(error, T2::kNoDistance);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], services.utility.FormatUnitAng(90, 0, 0, 0, -1));
    EXPECT_EQ(shown[2], services.utility.FormatUnitLen(0, 0, 0, 0, -1));
    EXPECT_TRUE(distanceEnabled);
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

TEST_F(ManualShotTest, TypedValuesAreMeasuredAndOfferedAgain) {
    // With this setting 45.5 is read as 45.5 degrees. Under the fixture's default the digits after
    // the point are minutes and seconds, as the refused texts further down show.
    services.utility.SetUnitAng(6, 0);
    answer([](CDialog& d) {
        type(d, CDlgManualShot::kHorizontal, L"45.5");
        type(d, CDlgManualShot::kZenith, L"0");
        type(d, CDlgManualShot::kSlopeDistance, L"12.5");
    });
    Shot shot;
    ASSERT_EQ(driver.Measure(&shot, 1, nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(shot.hzCircle, 45.5);
    EXPECT_DOUBLE_EQ(shot.zenith, 0) << "taken as typed";
    EXPECT_DOUBLE_EQ(shot.slopeDist, 12.5);

    answer(nullptr, IDCANCEL);
    // Starts at -1 to show that Measure writes the 0 on a cancel.
    int error = -1;
    EXPECT_EQ(driver.Measure(&shot, 1, nullptr, &error, 0), 0);
    EXPECT_EQ(error, 0) << "a cancel is no instrument error";
    EXPECT_EQ(shown[0], services.utility.FormatUnitAng(45.5, 0, 0, 0, -1));
    // The zenith of 0 was returned as typed in the shot, yet the next opening offers a level sight
    // in its place.
    EXPECT_EQ(shown[1], services.utility.FormatUnitAng(90, 0, 0, 0, -1)) << "a zenith of 0 opens as 90";

    // OK without typing measures with the remembered values, so the cancelled opening in between
    // has not erased them.
    answer(nullptr);
    ASSERT_EQ(driver.Measure(&shot, 1, nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(shot.slopeDist, 12.5) << "cancel kept the last entry";
}

TEST_F(ManualShotTest, AnglesOnlyDisableTheDistance) {
    // The distance of 30 is preset on purpose: with angles only it must neither show in the field
    // nor reach the shot.
    CDlgManualShot::SetInitialValues(10, 80, 30);
    answer(nullptr);
    Shot shot;
    // 2 asks for angles only.
    ASSERT_EQ(driver.Measure(&shot, 2, nullptr, nullptr, 0), 1);
    EXPECT_FALSE(distanceEnabled);
    EXPECT_NE(distanceBackground, GetSysColor(COLOR_WINDOW))
        << "a field that takes no entry does not look editable";
    EXPECT_EQ(shown[2], CString());
    EXPECT_DOUBLE_EQ(shot.hzCircle, 10);
    EXPECT_DOUBLE_EQ(shot.zenith, 80);
    EXPECT_EQ(shot.slopeDist, UNDEFINED_VALUE);
}

// Texts that are no circle reading: minutes or seconds of 60 or more (53.85 is no 53 degrees 85
// minutes), a second decimal point, past the full circle, below zero. Each is refused with a
// message as the tap on OK leaves its field, the field shows the value it kept, and that tap
// keeps the screen: it was the box's.
TEST_F(ManualShotTest, TextsThatAreNoReadingAreRefusedWithAMessage) {
    // The reader's message comes in a box, as the application shows it.
    std::vector<CString> said;
    // Messages normally go to the application's box. Sent through a CPrompt they become a dialog
    // the responder can answer and read. The handler that was in force is kept and put back at the
    // end.
    const auto box = SetAppMessageBoxHandler([](const CString& text, UINT) {
        CPrompt(L"Direction").ShowMessage(text);
        return IDOK;
    });
    struct Case {
        UINT field;
        const wchar_t* text;
        const wchar_t* message;
    };
    // 12.3075 stands for 12 degrees, 30 minutes and 75 seconds. The first four texts are reported
    // as unreadable, while -10 is read as a number and gets the message about the circle.
    const Case cases[] = {
        {CDlgManualShot::kHorizontal, L"53.85", L"This entry cannot be read: 53.85"},
        {CDlgManualShot::kHorizontal, L"12.3075", L"This entry cannot be read: 12.3075"},
        {CDlgManualShot::kZenith, L"90.000063.25", L"This entry cannot be read: 90.000063.25"},
        {CDlgManualShot::kHorizontal, L"590", L"This entry cannot be read: 590"},
        {CDlgManualShot::kZenith, L"-10", L"-10 is not a circle reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).utf8());
        said.clear();
        CDlgManualShot::SetInitialValues(10, 80, 30);
        // Registered anew in each pass, because the Clear at the end of the loop removes it.
        ModalResponders::AnswerDialogOfClass<CPrompt>([&said](CDialog& d) {
            said.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDOK);
        });
        CString kept;
        bool open = false;
        answer(
            [&](CDialog& d) {
                ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), int(c.field)));
                // The focus stays in the field, so the text is not checked until the tap on OK
                // takes the focus away. Calling OnOK directly would skip that step.
                d.SetDlgItemText(int(c.field), c.text);
                TestHarness::Tap(&d, IDOK);
                // -1 means that the modal loop has not been given a result, so the dialog is still
                // open.
                open = d.ModalResult() == -1;
                kept = TestHarness::Text(&d, int(c.field));
            },
            IDCANCEL);
        Shot shot;
        driver.Measure(&shot, 1, nullptr, nullptr, 0);
        EXPECT_TRUE(open) << "the tap on OK kept the screen";
        ASSERT_EQ(said.size(), 1u);
        EXPECT_GE(said[0].Find(c.message), 0) << said[0].utf8();
        // The value preset for this field, 80 or 10, must be back in place of the refused text.
        EXPECT_EQ(kept,
                  services.utility.FormatUnitAng(c.field == CDlgManualShot::kZenith ? 80 : 10, 0, 0, 0, -1));
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(true);
    }
    SetAppMessageBoxHandler(box);
}

TEST_F(ManualShotTest, AnUndefinedPresetKeepsTheLastEntry) {
    CDlgManualShot::SetInitialValues(10, 80, 30);
    // A preset is taken as a whole or not at all: the undefined distance also discards the 20 and
    // 85, and the dialog opens with 10, 80 and 30.
    CDlgManualShot::SetInitialValues(20, 85, UNDEFINED_VALUE);
    answer(nullptr);
    Shot shot;
    ASSERT_EQ(driver.Measure(&shot, 1, nullptr, nullptr, 0), 1);
    EXPECT_DOUBLE_EQ(shot.hzCircle, 10);
    EXPECT_DOUBLE_EQ(shot.slopeDist, 30);
}

TEST_F(ManualShotTest, StakingPresetsTheTargetWithSmallErrors) {
    class PlainMeasuring : public CMeasuringBarServices {
    public:
        // Installed from its declaration to the end of the test, so the measurement below runs in
        // this mode.
        PlainMeasuring() { Install(this); }
        ~PlainMeasuring() override { Install(nullptr); }
        int GetMeasureMode() override { return 18; }
    } bar;
    Shot target;
    target.InitShot(100, 90, 50, 0);
    services.stakeTarget = target;
    services.stakeTolerance = 0.05;
    answer(nullptr);
    Shot shot;
    ASSERT_EQ(driver.Measure(&shot, 1, nullptr, nullptr, 0), 1);
    // Each error lies within -1.2 t and +0.24 t.
    EXPECT_GE(shot.slopeDist, 50 - 0.06);
    // With t = 0.05 the bounds are 0.06 below and 0.012 above the target distance.
    EXPECT_LE(shot.slopeDist, 50 + 0.012);
    // The angles are checked more loosely: 0.07 on either side lies just outside the larger bound
    // of 0.06.
    EXPECT_NEAR(shot.hzCircle, 100, 0.07);
    EXPECT_NEAR(shot.zenith, 90, 0.07);
}

} // namespace

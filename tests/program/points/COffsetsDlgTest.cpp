// The running offsets dialogs: all editing on the copy until OK, the viewpoint and direction
// captions, arming by a typed distance, empty as 0, the zero buttons, a refused entry, and both
// dialogs at both handheld screens.
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/points/COffsetsGNSSDlg.h"
#include "program/points/COffsetsTSDlg.h"
#include "program/ui/CPrompt.h"
#include "tests/support/Screens.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the two running offsets dialogs modally under scripts and checks what they leave in a
// COffsets that the test owns. A test fills that object and calls run, which registers the script
// for the dialog's class, hands the dialog the object and returns the result of DoModal. The
// script types and clicks while the dialog is up and copies shown texts into locals, since the
// controls are gone once run returns. The derived fixture repeats this with screenshots at the
// screens of kScreens.
class OffsetsDlgTest : public ::testing::Test {
protected:
    explicit OffsetsDlgTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        ModalResponders::Clear();
        // The responders are static state shared between tests, so the constructor starts from an
        // empty list and the destructor switches this setting off again.
        ModalResponders::SetEndUnanswered(true);
    }
    ~OffsetsDlgTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    template <class T> INT_PTR run(COffsets& offsets, const std::function<void(T&)>& script) {
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            // Messages still queued from opening the dialog are handled first, so the script works
            // on a settled window.
            TestHarness::PumpUntilIdle();
            script(static_cast<T&>(d));
            // A result of -1 means that nothing has ended the dialog yet. Without this line
            // DoModal would not return after a script that leaves it open, as the refused entry
            // and the screenshots do.
            if (d.GetSafeHwnd() && d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        T dialog;
        dialog.SetOffsets(&offsets);
        return dialog.DoModal();
    }
    // Goes straight to the dialog's command handling, with no mouse message to the button.
    static void click(CDialog& d, UINT id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Typed into the field, which the focus then leaves.
    static void type(CDialog& d, UINT id, const wchar_t* text) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), id));
        d.SetDlgItemText(id, text);
        // Setting the text raises no focus notification, so it is sent by hand and the dialog
        // reacts to the entry before the next step.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0);
    }
    // Expected texts go through the app's own formatter, so the comparisons do not depend on the
    // unit set.
    CString len(double v) { return app.utility.FormatUnitLen(v, 0, 0, 0, -1); }

    // Declared before app, so the screen exists before app is built and outlives it.
    TestHarness harness;
    SurveyUtilityTestApp app;
};

TEST_F(OffsetsDlgTest, CancelLeavesTheObjectAsItWas) {
    COffsets offsets;
    offsets.SetTsOffsets(1, 2, 3);
    EXPECT_EQ(run<COffsetsTSDlg>(offsets,
                                 [](COffsetsTSDlg& d) {
                                     // These clicks touch the state, the viewpoint and the sign of
                                     // the height, so a dialog that wrote to the object at once
                                     // would show up in the checks below.
                                     click(d, COffsetsTSDlg::kOff);
                                     click(d, COffsetsTSDlg::kFromTarget);
                                     click(d, COffsetsTSDlg::kToggleUpDown);
                                     d.EndDialog(IDCANCEL);
                                 }),
              IDCANCEL);
    EXPECT_EQ(offsets.GetRunningState(), 0);
    EXPECT_EQ(offsets.GetFromInst(), 1);
    EXPECT_DOUBLE_EQ(offsets.GetUpDown(), 3);
}

TEST_F(OffsetsDlgTest, SwitchingTheViewpointReadsTheShownValueAnew) {
    COffsets offsets;
    offsets.SetFromInst(0);
    offsets.SetTsOffsets(1.5, 0, 0);
    CString shown, caption;
    run<COffsetsTSDlg>(offsets, [&](COffsetsTSDlg& d) {
        shown = TestHarness::Text(&d, COffsetsTSDlg::kFwdBack);
        caption = TestHarness::Text(&d, COffsetsTSDlg::kToggleFwdBack);
        // The object holds 1.5, which from the target reads as 1.5 back. The switch keeps that
        // text and caption, so OK stores 1.5 back from the instrument, which is -1.5.
        click(d, COffsetsTSDlg::kFromInstrument);
        d.OnOK();
    });
    EXPECT_EQ(shown, len(1.5));
    EXPECT_EQ(caption, CString(L"Back"));
    EXPECT_EQ(offsets.GetFromInst(), 1);
    EXPECT_DOUBLE_EQ(offsets.GetFwdBack(), -1.5);
}

TEST_F(OffsetsDlgTest, TypingWhileOffArmsTheNextShotAndEmptyIsZero) {
    COffsets offsets;
    offsets.SetRunningState(COffsets::kOff);
    offsets.SetTsOffsets(0, 0.7, 0);
    int nextOnly = 0;
    run<COffsetsTSDlg>(offsets, [&](COffsetsTSDlg& d) {
        type(d, COffsetsTSDlg::kFwdBack, L"0.5");
        nextOnly = TestHarness::CheckState(&d, COffsetsTSDlg::kNextShotOnly);
        // No focus notification follows here, so OK itself has to read the emptied field; the 0.7
        // held before becomes 0.
        d.SetDlgItemText(COffsetsTSDlg::kRightLeft, L"");
        d.OnOK();
    });
    EXPECT_EQ(nextOnly, 1);
    EXPECT_EQ(offsets.GetRunningState(), COffsets::kNextShotOnly);
    EXPECT_DOUBLE_EQ(offsets.GetFwdBack(), 0.5);
    EXPECT_DOUBLE_EQ(offsets.GetRightLeft(), 0);
}

TEST_F(OffsetsDlgTest, ZeroButtonsKeepTheState) {
    COffsets offsets;
    offsets.SetRunningState(COffsets::kOff);
    offsets.SetTsOffsets(0, 0, 2);
    CString shown;
    run<COffsetsTSDlg>(offsets, [&](COffsetsTSDlg& d) {
        // Unlike a typed distance, zeroing the 2 leaves the state at kOff.
        click(d, COffsetsTSDlg::kZeroUpDown);
        shown = TestHarness::Text(&d, COffsetsTSDlg::kUpDown);
        d.OnOK();
    });
    EXPECT_EQ(shown, len(0));
    EXPECT_EQ(offsets.GetRunningState(), COffsets::kOff);
    EXPECT_DOUBLE_EQ(offsets.GetUpDown(), 0);
}

TEST_F(OffsetsDlgTest, ARefusedEntryKeepsTheDialogOpenOnItsField) {
    COffsets offsets;
    CString message;
    // The refusal opens its box inside OnOK, so the answer has to be registered before the dialog
    // runs.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        message = static_cast<CPrompt&>(d).GetMessageText();
        d.EndDialog(IDOK);
    });
    int focus = 0, stillOpen = 0;
    run<COffsetsTSDlg>(offsets, [&](COffsetsTSDlg& d) {
        d.SetDlgItemText(COffsetsTSDlg::kRightLeft, L"1..2x");
        d.OnOK();
        // Focus and result are read here, before run cancels the dialog that is still open.
        focus = TestHarness::FocusId();
        stillOpen = d.ModalResult() == -1;
    });
    EXPECT_FALSE(message.IsEmpty());
    EXPECT_EQ(focus, int(COffsetsTSDlg::kRightLeft));
    EXPECT_EQ(stillOpen, 1);
    EXPECT_DOUBLE_EQ(offsets.GetRightLeft(), 0);
}

TEST_F(OffsetsDlgTest, GnssDirectionAloneDoesNotArm) {
    COffsets offsets;
    offsets.SetRunningState(COffsets::kOff);
    int offAfterDirection = 0;
    run<COffsetsGNSSDlg>(offsets, [&](COffsetsGNSSDlg& d) {
        type(d, COffsetsGNSSDlg::kDirection, L"45");
        // The direction is taken but the state is still off; the distance of -1.2 is what switches
        // it to the next shot.
        offAfterDirection = TestHarness::CheckState(&d, COffsetsGNSSDlg::kOff);
        type(d, COffsetsGNSSDlg::kVtDist, L"-1.2");
        d.OnOK();
    });
    EXPECT_EQ(offAfterDirection, 1);
    EXPECT_EQ(offsets.GetRunningState(), COffsets::kNextShotOnly);
    EXPECT_DOUBLE_EQ(offsets.GetDirection(), 45);
    EXPECT_DOUBLE_EQ(offsets.GetVtDist(), -1.2);
}

class OffsetsDlgShot : public OffsetsDlgTest, public ::testing::WithParamInterface<Screen> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam is usable in the
    // constructor.
    OffsetsDlgShot() : OffsetsDlgTest(GetParam()) {}
    // The texts the dialog showed.
    template <class T> std::vector<CString> shoot(const char* name, COffsets& offsets) {
        bool saved = false;
        std::vector<CString> shown;
        run<T>(offsets, [&](T& d) {
            saved = harness.SavePng(ShotPath(name, GetParam()));
            shown = ShownTexts(d.GetSafeHwnd());
        });
        // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(saved) << name;
        return shown;
    }
};

TEST_P(OffsetsDlgShot, BothDialogs) {
    COffsets offsets;
    offsets.SetTsOffsets(1.25, -0.4, 0.1);
    offsets.SetGnssOffsets(123.5, 2, -0.5);
    // Each dialog opens on the offsets kept.
    const std::vector<CString> ts = shoot<COffsetsTSDlg>("offsets-ts", offsets);
    // The values are looked up as magnitudes: -0.4 as 0.400, with the side left to the toggle's
    // caption.
    for (const wchar_t* value : {L"1.250", L"0.400", L"0.100"})
        EXPECT_TRUE(HasText(ts, value));
    const std::vector<CString> gnss = shoot<COffsetsGNSSDlg>("offsets-gnss", offsets);
    for (const wchar_t* value : {L"2.000", L"0.500"})
        EXPECT_TRUE(HasText(gnss, value));
}

INSTANTIATE_TEST_SUITE_P(Screens, OffsetsDlgShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string("s") + info.param.name; });

} // namespace

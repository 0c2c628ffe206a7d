// The message box: the answer of every footer button and key, the check box, the input field,
// the automatic close on the test clock, the message area and the alert-box route.
#include "program/ui/CPrompt.h"

#include "ChooserTestSupport.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"
#include "shared-library/computation/AppAlerts.h"
#include "tests/support/ShownTexts.h"

namespace {

// Opens CPrompt boxes, answers them from inside and checks what the opening call returns. A test
// first registers a Script, then makes the call that shows the box; that call blocks until the box
// ends, so the script has to be in place before it. What a script reads from the open box goes out
// through captured locals and is mostly compared after the call has returned. Anything that
// depends on layout is read after PumpUntilIdle. The Shots variant repeats its test for each entry
// of kScreens.
class CPromptTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
};
using CPromptShot = Shots<CPromptTest>;

// show opens the box and returns its answer; act runs inside that call, from the script, and has
// to end the box or show would not come back by itself.
struct ButtonCase {
    const char* name;
    std::function<int(CPrompt&)> show;
    std::function<void(CPrompt&)> act;
    int expected;
};

// Lets the box lay itself out at its first paint, then taps the control.
void tap(CPrompt& box, int id) {
    TestHarness::PumpUntilIdle();
    TestHarness::Tap(&box, id);
}

TEST_F(CPromptTest, EveryBoxAnswersTheButtonOrKeyThatEndedIt) {
    // Answers are 1 for the first button, 0 for the second and kThirdResult for the third, so
    // Cancel comes back as 0 and not as IDCANCEL, which is 2. The number after the question
    // chooses the button Enter presses: 0 puts Enter on the second button and gives 0, 1 puts it
    // on the first and gives 1.
    const std::vector<ButtonCase> cases = {
        {"yes", [](CPrompt& b) { return b.AskYesNo(L"Go on?"); }, [](CPrompt& b) { tap(b, IDOK); }, 1},
        {"no", [](CPrompt& b) { return b.AskYesNo(L"Go on?"); }, [](CPrompt& b) { tap(b, IDCANCEL); }, 0},
        {"enter on second", [](CPrompt& b) { return b.AskYesNo(L"Go on?", 0); },
         [](CPrompt&) { TestHarness::PressKey(VK_RETURN); }, 0},
        {"enter on first", [](CPrompt& b) { return b.AskYesNo(L"Go on?", 1); },
         [](CPrompt&) { TestHarness::PressKey(VK_RETURN); }, 1},
        {"ok", [](CPrompt& b) { return b.AskOkCancel(L"Store?"); }, [](CPrompt& b) { tap(b, IDOK); }, 1},
        {"cancel", [](CPrompt& b) { return b.AskOkCancel(L"Store?"); }, [](CPrompt& b) { tap(b, IDCANCEL); },
         0},
        {"third",
         [](CPrompt& b) {
             // Captions are set before the box is shown, since the next call returns only once it
             // has been answered.
             b.SetOkButton(L"Keep");
             b.SetThirdButton(L"Both");
             return b.ShowTextAllButtons(L"Which?");
         },
         [](CPrompt& b) { tap(b, CXGDialog::kThirdButton); }, CPrompt::kThirdResult},
        {"plain text", [](CPrompt& b) { return b.ShowText(L"Plain"); }, [](CPrompt& b) { tap(b, IDOK); }, 1},
        {"close", [](CPrompt& b) { return b.ShowText(L"Plain"); },
         [](CPrompt& b) { b.SendMessage(WM_CLOSE); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case keeps the captions Keep and Both from reaching the cases after
        // "third".
        CPrompt box(L"Question");
        Script<CPrompt>([&](CPrompt& b) { c.act(b); });
        EXPECT_EQ(c.show(box), c.expected);
        // An expected 0 alone would not tell an answered box from one that nobody answered; the
        // empty list does.
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
    }
}

TEST_F(CPromptTest, FocusFollowsFocusFirstExceptInTheOneButtonLayout) {
    // Zero is neither IDOK nor IDCANCEL, so a script that never ran fails the comparisons at the
    // end.
    int focusYesNo = 0, focusMessage = 0;
    {
        CPrompt box(L"Q");
        Script<CPrompt>([&](CPrompt& b) {
            // Read before the script pumps any messages: the focus has to be right without waiting
            // for the layout that tap allows for.
            focusYesNo = TestHarness::FocusId();
            tap(b, IDOK);
        });
        box.AskYesNo(L"?", 0);
    }
    {
        CPrompt box(L"Q");
        Script<CPrompt>([&](CPrompt& b) {
            focusMessage = TestHarness::FocusId();
            TestHarness::PumpUntilIdle();
            // In this layout the only button is IDCANCEL and IDOK is hidden, so the focus goes to
            // IDCANCEL although the caller passes no choice.
            EXPECT_FALSE(b.GetDlgItem(IDOK)->IsWindowVisible());
            tap(b, IDCANCEL);
        });
        box.ShowMessage(L"Done");
    }
    EXPECT_EQ(focusYesNo, IDCANCEL);
    EXPECT_EQ(focusMessage, IDCANCEL);
}

TEST_F(CPromptTest, CaptionsDefaultToTheTextsAndGivenOnesReplaceThem) {
    CString first, second;
    const CString store = L"Store";
    CPrompt box(L"Q");
    Script<CPrompt>([&](CPrompt& b) {
        first = TestHarness::Text(&b, IDOK);
        second = TestHarness::Text(&b, IDCANCEL);
        tap(b, IDOK);
    });
    // The fourth argument is a pointer to the first button's caption. The second caption is not
    // given, so that button keeps its default, No, while Store replaces Yes.
    box.AskYesNo(L"?", 1, CString(), &store);
    EXPECT_EQ(first, CString(L"Store"));
    EXPECT_EQ(second, CString(L"No"));
}

TEST_F(CPromptTest, CheckStateSurvivesTheSecondButtonAndTheOpeningSoundPlays) {
    // The third constructor argument is the number of the sound played on opening.
    CPrompt box(L"Q", nullptr, 7);
    Script<CPrompt>([&](CPrompt& b) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(b.GetDlgItem(CPrompt::kCheckId)->IsWindowVisible());
        tap(b, CPrompt::kCheckId);
        // The second button answers 0, yet the tick made just before must still reach
        // m_checkState, which is read after the box has closed.
        tap(b, IDCANCEL);
    });
    EXPECT_EQ(box.AskYesNo(L"Delete the point?", 1, L"Do not ask again"), 0);
    EXPECT_EQ(box.m_checkState, 1);
    // Comparing the whole list also proves that neither the tick nor the closing button added a
    // sound.
    EXPECT_EQ(app.sounds, std::vector<int>{7});
}

TEST_F(CPromptTest, InputBoxReplacesTheSelectedPresetAndEnterAnswersOne) {
    CPrompt box(L"Name");
    Script<CPrompt>([&](CPrompt&) {
        // Typed keys go to the control with the focus, so the input field must have it before the
        // first character.
        EXPECT_EQ(TestHarness::FocusId(), int(CPrompt::kInputId));
        TestHarness::TypeText(L"P100");
        TestHarness::PressKey(VK_RETURN);
    });
    // OLD has to be selected at opening, or the typed P100 would be added to it instead of
    // replacing it. The last argument is the character limit; 0 still lets all four characters in,
    // so it does not mean a limit of zero.
    EXPECT_EQ(box.AskText(L"Point name", L"OLD", 0), 1);
    EXPECT_EQ(box.GetInputText(), CString(L"P100"));
}

TEST_F(CPromptTest, InputBoxTakesNoCharacterBeyondItsLimit) {
    CPrompt box(L"Code");
    Script<CPrompt>([&](CPrompt& b) {
        TestHarness::TypeText(L"ABCDEFGHIJ");
        tap(b, IDOK);
    });
    EXPECT_EQ(box.AskText(L"Code", L"", 8), 1);
    EXPECT_EQ(box.GetInputText(), CString(L"ABCDEFGH"));
}

TEST_F(CPromptTest, AutoCloseEndsAnUnattendedBoxWithZeroOnTheTestClock) {
    // Switched before the box opens, so that its closing time is counted on the clock the script
    // advances.
    MessageClock::UseManualTime();
    bool openBefore = false;
    CPrompt box(L"Info", nullptr, 4, 1300);
    Script<CPrompt>([&](CPrompt& b) {
        TestHarness::PumpUntilIdle();
        // The box is due at 1300 ms. It must still be visible at 1299, and the single millisecond
        // added afterwards must end it.
        TestHarness::AdvanceClock(1299);
        // Gives a timer that is due the chance to act; without this, openBefore would be true even
        // for a box that closes too early.
        TestHarness::PumpUntilIdle();
        openBefore = b.IsWindowVisible();
        TestHarness::AdvanceClock(1);
        TestHarness::PumpUntilIdle();
    });
    // The script leaves without pressing a button, so the harness must not end the box in its
    // place: the 0 has to come from the box's own timer.
    ModalResponders::SetEndUnanswered(false);
    EXPECT_EQ(box.AskYesNo(L"Measured"), 0);
    EXPECT_TRUE(openBefore);
}

TEST_F(CPromptTest, ALongMessageScrollsAndAShortOneIsStaticText) {
    CString longText;
    for (int i = 0; i < 60; ++i)
        longText += L"A line of the message\n";
    struct Case {
        CString message;
        bool input;
        bool scrolls;
    };
    // Short text is static, sixty lines scroll in a box without input, and the same sixty lines
    // stay static when there is an input field. In each case exactly one of the two message
    // controls is visible.
    for (const Case& c :
         {Case{L"Short", false, false}, Case{longText, false, true}, Case{longText, true, false}}) {
        CPrompt box(L"Q");
        bool staticShown = false, editShown = false;
        Script<CPrompt>([&](CPrompt& b) {
            TestHarness::PumpUntilIdle();
            staticShown = b.GetDlgItem(CPrompt::kMessageId)->IsWindowVisible();
            editShown = b.GetDlgItem(CPrompt::kScrollId)->IsWindowVisible();
            tap(b, IDOK);
        });
        if (c.input)
            box.AskText(c.message, L"", 0);
        else
            box.ShowText(c.message);
        EXPECT_EQ(editShown, c.scrolls);
        EXPECT_EQ(staticShown, !c.scrolls);
    }
}

TEST_F(CPromptTest, InputBoxMessageTakesAtMostAThirdOfTheContent) {
    CString longText;
    for (int i = 0; i < 30; ++i)
        longText += L"Line\n";
    CRect message, client;
    CPrompt box(L"Q");
    Script<CPrompt>([&](CPrompt& b) {
        TestHarness::PumpUntilIdle();
        // These are screen coordinates while the client rectangle starts at zero; only heights are
        // compared, so no conversion is needed.
        b.GetDlgItem(CPrompt::kMessageId)->GetWindowRect(&message);
        b.GetClientRect(&client);
        tap(b, IDOK);
    });
    box.AskText(longText, L"", 0);
    // The content is what header and button row leave over. With a client height of 320 and 40 for
    // each of them, 240 would remain and the message could take 80.
    EXPECT_LE(message.Height(),
              (client.Height() - CXGDialog::GetHeaderHeight() - CXGDialog::GetButtonHeight()) / 3);
}

TEST_F(CPromptTest, AlertBoxesOfTheLibraryRunThroughTheBox) {
    CPrompt::InstallAsAppMessageBox(true);
    Script<CPrompt>([&](CPrompt& b) { tap(b, IDOK); });
    EXPECT_EQ(AppMessageBox(L"Replace?", MB_YESNO), IDYES);
    // Each box gets its own script, registered just before the call that opens it.
    Script<CPrompt>([&](CPrompt& b) { tap(b, IDCANCEL); });
    EXPECT_EQ(AppMessageBox(L"Replace?", MB_YESNO), IDNO);
    // The route is set by a static call and not held by a box, so it would outlast this test. The
    // checks above are EXPECT, which do not leave the test early, so this line is reached even
    // when one fails.
    CPrompt::InstallAsAppMessageBox(false);
}

TEST_P(CPromptShot, ScreenshotOfAQuestionBox) {
    CPrompt box(L"Stakeout");
    bool saved = false;
    std::vector<CString> shown;
    CString title, yes, no;
    Script<CPrompt>([&](CPrompt& b) {
        TestHarness::PumpUntilIdle();
        // The picture and the texts are taken after the first paint and before the tap that ends
        // the box.
        saved = harness.SavePng(ShotPath("prompt-question"));
        shown = ShownTexts(b.GetSafeHwnd());
        title = b.GetTitle();
        yes = TestHarness::Text(&b, IDOK);
        no = TestHarness::Text(&b, IDCANCEL);
        tap(b, IDOK);
    });
    box.AskYesNo(L"The point is 0.042 m off the design position.\nStore it anyway?", 1, L"Do not ask again");
    EXPECT_TRUE(saved);
    EXPECT_EQ(title, CString(L"Stakeout"));
    EXPECT_TRUE(HasText(shown, L"0.042 m off the design position"));
    EXPECT_TRUE(HasText(shown, L"Store it anyway?"));
    EXPECT_TRUE(HasText(shown, L"Do not ask again"));
    // The two answers are texts 24061 and 24062.
    EXPECT_EQ(yes, CString(L"Yes"));
    EXPECT_EQ(no, CString(L"No"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CPromptShot, ::testing::ValuesIn(kScreens));

} // namespace

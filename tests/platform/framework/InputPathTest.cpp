// Input as the display delivers it: one character per key press, and keys a window takes for
// itself typing nothing.
#include "platform/framework/CEdit.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// An edit that keeps the key 'M' for itself, as the key map does with a shortcut.
class ShortcutEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == 'M') {
            ++shortcuts;
            return TRUE;
        }
        return CEdit::PreTranslateMessage(msg);
    }
    int shortcuts = 0;
};

class InputPath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 24), &host, 100));
        edit.SetFocus();
    }
    void Key(int vk, wchar_t typed, bool shift = false) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.key = vk;
        e.ch = typed;
        e.shift = shift;
        harness.Screen().Inject(e);
        e.kind = InputKind::KeyUp;
        e.ch = 0;
        harness.Screen().Inject(e);
        TestHarness::PumpUntilIdle();
    }
    // The letter's key with Ctrl held, as the desktop gives it: no character of its own.
    void Ctrl(int letter) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.key = VK_CONTROL;
        harness.Screen().Inject(e);
        Key(letter, 0);
        e.kind = InputKind::KeyUp;
        harness.Screen().Inject(e);
        TestHarness::PumpUntilIdle();
    }
    CString Text() { return ::GetWindowTextString(edit.m_hWnd); }

    TestHarness harness;
    CWnd host;
    ShortcutEdit edit;
};

TEST_F(InputPath, EachKeyTypesOneCharacter) {
    TestHarness::TypeText(L"p7 Pt.-,");
    EXPECT_EQ(Text(), CString(L"p7 Pt.-,"));
    // Characters without a key of their own come as a panel gives them.
    TestHarness::TypeText(L"+é");
    EXPECT_EQ(Text(), CString(L"p7 Pt.-,+é"));
}

TEST_F(InputPath, TheDisplaysCharacterWinsOverTheKeysOwn) {
    Key('1', L'!', true); // shift+1 on the desktop's keyboard
    Key('Z', L'y');       // a keyboard whose layout puts y there
    Key('2', 0);          // no character given: the key map's
    EXPECT_EQ(Text(), CString(L"!y2"));
}

TEST_F(InputPath, AKeyTheWindowTakesTypesNothing) {
    TestHarness::TypeText(L"mam");
    EXPECT_EQ(Text(), CString(L"a"));
    EXPECT_EQ(edit.shortcuts, 2);
}

TEST_F(InputPath, CtrlWithALetterRunsTheEditCommandOrNothingButNeverTypesTheLetter) {
    TestHarness::TypeText(L"abc");
    Ctrl('A');
    Ctrl('C');
    TestHarness::TypeText(L"z"); // the selection is replaced
    EXPECT_EQ(Text(), CString(L"z"));
    Ctrl('V');
    EXPECT_EQ(Text(), CString(L"zabc"));
    Ctrl('Q'); // no command
    Ctrl('B');
    EXPECT_EQ(Text(), CString(L"zabc"));
    Ctrl('A');
    Ctrl('X');
    EXPECT_EQ(Text(), CString(L""));
    EXPECT_EQ(harness.Screen().ClipboardText(), L"zabc");
    // A field that hides its text gives none away.
    edit.SetPasswordChar(L'*');
    TestHarness::TypeText(L"pin");
    Ctrl('A');
    Ctrl('C');
    EXPECT_EQ(harness.Screen().ClipboardText(), L"zabc");
}

TEST_F(InputPath, ATapIntoAFieldSelectsItsValueAndATapInsideTheFieldBeingEditedPlacesTheCaret) {
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 40, 200, 64), &host, 101));
    other.SetWindowText(L"0.000m");
    TestHarness::TapAlone(POINT{190, 52}); // past the text's end
    TestHarness::TypeText(L"5010");
    EXPECT_EQ(::GetWindowTextString(other.m_hWnd), L"5010");
    TestHarness::TapAlone(POINT{3, 52}); // before the first character
    TestHarness::TypeText(L"-");
    EXPECT_EQ(::GetWindowTextString(other.m_hWnd), L"-5010");
}

TEST_F(InputPath, ControlKeysStillTypeTheirCharacters) {
    TestHarness::TypeText(L"ab");
    TestHarness::PressKey(VK_BACK);
    EXPECT_EQ(Text(), CString(L"a"));
}

class Closing : public CWnd {
public:
    Closing() {
        MapMessage(WM_CLOSE, [this](WPARAM, LPARAM) {
            ++closes;
            return 0;
        });
    }
    int closes = 0;
};

class App : public CWinApp {};

TEST(WindowClose, TheDesktopsCloseAsksTheMainWindowOnceAndNoOtherWindow) {
    TestHarness harness;
    App app;
    Closing main, other;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"label", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr, nullptr));
    InputEvent quit;
    quit.kind = InputKind::Quit;
    harness.Screen().Inject(quit);
    TestHarness::PumpUntilIdle();
    // Before the main window exists, the one in front.
    EXPECT_EQ(main.closes, 0);
    EXPECT_EQ(other.closes, 1);

    app.m_pMainWnd = &main;
    harness.Screen().Inject(quit);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(main.closes, 1);
    EXPECT_EQ(other.closes, 1);
    app.m_pMainWnd = nullptr;
}

} // namespace

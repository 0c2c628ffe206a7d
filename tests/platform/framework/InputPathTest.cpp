// Input as the display delivers it: one character per key press, and keys a window takes for
// itself typing nothing.
#include "platform/framework/CEdit.h"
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

TEST_F(InputPath, ControlKeysStillTypeTheirCharacters) {
    TestHarness::TypeText(L"ab");
    TestHarness::PressKey(VK_BACK);
    EXPECT_EQ(Text(), CString(L"a"));
}

} // namespace

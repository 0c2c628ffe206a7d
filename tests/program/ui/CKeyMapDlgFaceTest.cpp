// The key map dialog: capturing a key (Enter and Esc too), the duplicate warning, clear, defaults,
// the user-button mark, Cancel keeping only the check box, and OK writing "SHORTCUTS".
#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/CKeyMapDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CBtn.h"
#include "shared-library/computation/IniStore.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class LandscapeApp : public DialogTestApp {
public:
    int IsLandscape() override { return landscape; }
    int landscape = 0;
};

class KeyMapDialogTest : public ::testing::Test {
protected:
    explicit KeyMapDialogTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {
        OpenResources();
        map.SetSettingsWriter([this] {
            ++saves;
            map.SaveShortcuts();
            return 1;
        });
    }
    ~KeyMapDialogTest() { config_freeAll(); }

    // Runs the dialog with a script; the script ends it (OK or Cancel) unless it returns false.
    INT_PTR run(const std::function<void(CKeyMapDlg&)>& script, int end = IDCANCEL) {
        ModalResponders::AnswerDialogOfClass<CKeyMapDlg>([&, end](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& dialog = static_cast<CKeyMapDlg&>(d);
            script(dialog);
            if (d.GetSafeHwnd()) TestHarness::Tap(&d, end);
        });
        return map.DoModal();
    }
    // Answers the prompts with button 1 (yes) or 0 (no) and counts them.
    void answerPrompts(int answer) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, answer](CDialog& d) {
            ++prompts;
            d.EndDialog(answer);
        });
    }
    static void select(CKeyMapDlg& d, int entry) { d.GetGrid().SetSelectedRange(entry + 1, 0, entry + 1, 1); }
    static CString keyCell(CKeyMapDlg& d, int entry) { return d.GetGrid().GetItemText(entry + 1, 1); }

    TestHarness harness;
    LandscapeApp app;
    RecordingServices services;
    CKeyMapDlg map;
    int saves = 0;
    int prompts = 0;
};

using KeyMapDialog = KeyMapDialogTest;

TEST_F(KeyMapDialog, KeyNamesFollowTheTable) {
    struct Case {
        int key;
        const wchar_t* name;
    };
    for (const Case& c : {Case{0, L"(none)"}, Case{0x0D, L"Enter"}, Case{0x1B, L"Esc"}, Case{'7', L"7"},
                          Case{'Q', L"Q"}, Case{0x70, L"F1"}, Case{0x7B, L"F12"}, Case{0xCB, L"App 1"},
                          Case{0xC5, L"Action"}, Case{0xBA, L"0xBA"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CKeyMapDlg::GetKeyName(c.key), c.name);
    }
}

TEST_F(KeyMapDialog, OpensWithOneRowPerActionAndTheUserButtonMarked) {
    int rows = 0, mark = -1, firstSelected = 0;
    CString target, assign;
    run([&](CKeyMapDlg& d) {
        rows = d.GetGrid().GetRowCount();
        mark = d.GetGrid().GetItemImage(22, 0);  // entry 21 is action 24
        target = d.GetGrid().GetItemText(32, 0); // entry 31 is Target3
        firstSelected = d.GetGrid().GetSelectedCellRange().GetMinRow();
        assign = TestHarness::Text(&d, CKeyMapDlg::kAssign);
    });
    EXPECT_EQ(rows, 56);
    EXPECT_EQ(mark, CKeyMapDlg::kUserButtonImage);
    EXPECT_EQ(target, L"Target: (none)");
    EXPECT_EQ(firstSelected, 1);
    EXPECT_EQ(assign, L"Assign");
}

TEST_F(KeyMapDialog, LandscapeCaptionsAreTheLongOnes) {
    app.landscape = 1;
    CString assign, clear;
    run([&](CKeyMapDlg& d) {
        assign = TestHarness::Text(&d, CKeyMapDlg::kAssign);
        clear = TestHarness::Text(&d, CKeyMapDlg::kClear);
    });
    EXPECT_EQ(assign, L"Assign key");
    EXPECT_EQ(clear, L"Clear key");
}

TEST_F(KeyMapDialog, AssignCapturesEnterAndEscWithOkDisabledUntilTheKeyArrives) {
    answerPrompts(1);
    int okWhileCapturing = 1, okAfter = 0, open = 0;
    CString enterCell, escCell;
    const INT_PTR result = run(
        [&](CKeyMapDlg& d) {
            select(d, 1);
            TestHarness::Tap(&d, CKeyMapDlg::kAssign);
            okWhileCapturing = d.GetFooterButton(IDOK)->IsWindowEnabled();
            TestHarness::PressKey(VK_ESCAPE);
            escCell = keyCell(d, 1);
            select(d, 2);
            TestHarness::Tap(&d, CKeyMapDlg::kAssign);
            TestHarness::PressKey(VK_RETURN);
            enterCell = keyCell(d, 2);
            okAfter = d.GetFooterButton(IDOK)->IsWindowEnabled();
            open = d.GetSafeHwnd() != nullptr;
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(okWhileCapturing, 0);
    EXPECT_EQ(okAfter, 1);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(escCell, L"Esc");
    EXPECT_EQ(enterCell, L"Enter");
    EXPECT_EQ(map.GetLiveTable()[1].key, VK_ESCAPE);
    EXPECT_EQ(map.GetLiveTable()[2].key, VK_RETURN);
    EXPECT_EQ(prompts, 1); // Enter is also the first entry's key; Esc is nobody's
    EXPECT_EQ(saves, 1);
}

TEST_F(KeyMapDialog, ADuplicateKeyIsWarnedOnceAndBothKeepIt) {
    answerPrompts(1);
    run(
        [&](CKeyMapDlg& d) {
            select(d, 3);
            TestHarness::Tap(&d, CKeyMapDlg::kAssign);
            TestHarness::PressKey('P'); // the coordinate database's key
        },
        IDOK);
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(map.GetLiveTable()[3].key, 'P');
    EXPECT_EQ(map.GetLiveTable()[21].key, 'P');
}

TEST_F(KeyMapDialog, CancelDuringCaptureOnlyEndsTheCapture) {
    int open = 0, capturing = 1;
    const INT_PTR result = run(
        [&](CKeyMapDlg& d) {
            TestHarness::Tap(&d, CKeyMapDlg::kAssign);
            d.OnCancel();
            open = d.GetSafeHwnd() != nullptr;
            capturing = d.IsCapturing();
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(capturing, 0);
    EXPECT_EQ(map.GetLiveTable()[0].key, VK_RETURN);
}

TEST_F(KeyMapDialog, ClearStoresKeyZeroAndLoadsBackWithoutKey) {
    CString cell;
    run(
        [&](CKeyMapDlg& d) {
            select(d, 4);
            TestHarness::Tap(&d, CKeyMapDlg::kClear);
            cell = keyCell(d, 4);
        },
        IDOK);
    EXPECT_EQ(cell, L"(none)");
    EXPECT_EQ(config_getItemValue(CKeyMapDlg::kIniGroup, L"DistOffset"), L"0x00");
    CKeyMapDlg loaded;
    loaded.LoadShortcuts();
    EXPECT_EQ(loaded.GetLiveTable()[4].key, 0);
}

TEST_F(KeyMapDialog, DefaultsAnsweredNoChangeNothingAndYesKeepsTheUserButton) {
    map.SetKey(1, 'Z');
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        answerPrompts(answer);
        run(
            [&](CKeyMapDlg& d) {
                select(d, 5);
                TestHarness::Tap(&d, CKeyMapDlg::kUserButton);
                TestHarness::Tap(&d, CKeyMapDlg::kDefaultsButton);
            },
            IDOK);
        EXPECT_EQ(map.GetLiveTable()[0].key, answer ? VK_RETURN : 'Z');
        EXPECT_EQ(map.GetUserButtonAction(), 6);
    }
}

TEST_F(KeyMapDialog, CancelDropsEditsButKeepsTheCheckBox) {
    run([&](CKeyMapDlg& d) {
        select(d, 0);
        TestHarness::Tap(&d, CKeyMapDlg::kClear);
        select(d, 5);
        TestHarness::Tap(&d, CKeyMapDlg::kUserButton);
        TestHarness::Tap(&d, CKeyMapDlg::kDisabledCheck);
    });
    EXPECT_EQ(map.GetLiveTable()[0].key, VK_RETURN);
    EXPECT_EQ(map.GetUserButtonAction(), CKeyMapDlg::kDefaultUserButton);
    EXPECT_EQ(map.GetShortcutsDisabled(), 1);
    EXPECT_EQ(saves, 0);
}

TEST_F(KeyMapDialog, AssignWithoutASelectedRowDoesNothing) {
    int capturing = 1;
    run([&](CKeyMapDlg& d) {
        d.GetGrid().SetSelectedRange(-1, -1, -1, -1);
        TestHarness::Tap(&d, CKeyMapDlg::kAssign);
        capturing = d.IsCapturing();
    });
    EXPECT_EQ(capturing, 0);
}

using KeyMapDialogShot = Shots<KeyMapDialogTest>;

TEST_P(KeyMapDialogShot, WritesTheDialogAndItsCapturePrompt) {
    map.SetUserButtonAction(2); // its mark in view
    std::vector<CString> before, capturing;
    run([&](CKeyMapDlg& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("keymap-dialog", GetParam())));
        before = ShownTexts(d.GetSafeHwnd());
        TestHarness::Tap(&d, CKeyMapDlg::kAssign);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(harness.SavePng(ShotPath("keymap-capture", GetParam())));
        capturing = ShownTexts(d.GetSafeHwnd());
        d.OnCancel();
    });
    EXPECT_FALSE(before.empty());
    EXPECT_NE(capturing, before) << "the capture prompt shows";
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyMapDialogShot, ::testing::ValuesIn(kScreens));

} // namespace

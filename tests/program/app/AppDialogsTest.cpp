// The administrator dialog and the key pad colour chooser, driven as the user drives them.
#include "AppTestSupport.h"
#include "program/app/AdminAccess.h"
#include "program/app/CAdminDlg.h"
#include "program/app/CDlgKeyPadColor.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/ColourIndexTable.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr const wchar_t* kWord = L"quarry";

class AppDialogsTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        ASSERT_TRUE(AdminAccess::MakeHash(kWord, &app.Settings().adminSalt, &app.Settings().adminHash));
    }
    template <class T> static void Script(std::function<void(T&)> script) {
        ModalResponders::AnswerDialogOfClass<T>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<T&>(d));
        });
    }
    CQuovaleApp app;
};

TEST_F(AppDialogsTest, TheWordMatchesWholeIgnoringCaseAndOnlyWithAStoredHash) {
    struct Case {
        const wchar_t* word;
        int on;
    };
    for (const Case& c : {Case{L"quarry", 1}, Case{L"QUARRY", 1}, Case{L"QuArRy", 1}, Case{L" quarry", 0},
                          Case{L"quarryx", 0}, Case{L"quarr", 0}, Case{L"", 0}}) {
        app.SetAdminMode(0);
        EXPECT_EQ(app.CheckAdminWord(c.word), c.on) << CString(c.word).utf8();
    }
    app.SetAdminMode(0);
    app.Settings().adminHash.Empty();
    EXPECT_EQ(app.CheckAdminWord(kWord), 0);
    EXPECT_EQ(app.CheckAdminWord(L""), 0);
}

TEST_F(AppDialogsTest, CheckingTheModeTellsOnlyWhenAskedAndOff) {
    int boxes = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        ++boxes;
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(app.CheckAdminMode(1), 1);
    EXPECT_EQ(boxes, 0);
    app.SetAdminMode(0);
    EXPECT_EQ(app.CheckAdminMode(0), 0);
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(app.CheckAdminMode(1), 0);
    EXPECT_EQ(boxes, 1);
}

TEST_F(AppDialogsTest, TheAdministratorDialogOpensOnAfterStartUp) {
    CAdminDlg dialog;
    Script<CAdminDlg>([](CAdminDlg& d) {
        EXPECT_EQ(TestHarness::Text(&d, CAdminDlg::kStatusId), CString(CLoadStr(CAdminDlg::kTextOn)));
        EXPECT_EQ(d.GetStatusColour(), CAdminDlg::kColourOn);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), CAdminDlg::kWordId)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), CAdminDlg::kSettingsId)));
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(AppDialogsTest, TypingTheWordSwitchesTheModeOnAtItsLastCharacter) {
    app.SetAdminMode(0);
    CAdminDlg dialog;
    std::vector<int> modes;
    Script<CAdminDlg>([&](CAdminDlg& d) {
        EXPECT_EQ(d.GetStatusColour(), CAdminDlg::kColourOff);
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CAdminDlg::kWordId));
        for (wchar_t c : std::wstring(L"QUARRY")) {
            TestHarness::TypeText(CString(c));
            modes.push_back(app.CheckAdminMode(0));
        }
        EXPECT_EQ(d.GetStatusColour(), CAdminDlg::kColourOn);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.GetSafeHwnd(), CAdminDlg::kWordId)));
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(modes, (std::vector<int>{0, 0, 0, 0, 0, 1}));
}

TEST_F(AppDialogsTest, ScreenshotOfTheAdministratorDialog) {
    app.SetAdminMode(0);
    CAdminDlg dialog;
    CString typed;
    Script<CAdminDlg>([&](CAdminDlg& d) {
        ::SetFocus(::GetDlgItem(d.GetSafeHwnd(), CAdminDlg::kWordId));
        TestHarness::TypeText(L"qua");
        EXPECT_TRUE(harness.SavePng(TestOutputPath("admin-dialog-240x320.png")));
        typed = TestHarness::Text(&d, CAdminDlg::kWordId);
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(typed, L"qua");
    EXPECT_EQ(app.CheckAdminMode(0), 0) << "cancelled: no administrator mode";
}

TEST_F(AppDialogsTest, OkWithoutATapAnswersOneForTheChosenColourAndZeroForTheOther) {
    for (int text : {1, 0}) {
        CDlgKeyPadColor dialog(nullptr, text);
        Script<CDlgKeyPadColor>([](CDlgKeyPadColor& d) { TestHarness::Tap(&d, IDOK); });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetTextColorIndex(), text ? 1 : 0);
        EXPECT_EQ(dialog.GetBackColorIndex(), text ? 0 : 1);
        EXPECT_EQ(dialog.IsValid(nullptr), 1);
    }
}

TEST_F(AppDialogsTest, AChosenColourIsStoredAndCancelStillWritesTheIniFile) {
    ModalResponders::AnswerDialogOfClass<CDlgKeyPadColor>([](CDialog& d) { d.EndDialog(IDOK); });
    EXPECT_EQ(app.ChooseKeypadColour(1), 1);
    EXPECT_EQ(app.Settings().keypadTextColour, long(RGB(255, 0, 0)));
    std::filesystem::remove(ini());
    ModalResponders::AnswerDialogOfClass<CDlgKeyPadColor>([](CDialog& d) { d.EndDialog(IDCANCEL); });
    EXPECT_EQ(app.ChooseKeypadColour(0), 0);
    EXPECT_EQ(app.Settings().keypadBackColour, 3616560);
    EXPECT_TRUE(std::filesystem::exists(ini()));
}

TEST_F(AppDialogsTest, TheColourTableKeepsWhiteAndItsSwatchShowsLightYellow) {
    EXPECT_EQ(ColourIndexTable::At(1), RGB(255, 0, 0));
    EXPECT_EQ(ColourIndexTable::At(7), RGB(255, 255, 255));
    EXPECT_EQ(ColourIndexTable::At(10), RGB(255, 0, 0));
    EXPECT_EQ(ColourIndexTable::At(11), RGB(255, 170, 170));
    EXPECT_EQ(ColourIndexTable::At(12), RGB(189, 0, 0));
    EXPECT_EQ(ColourIndexTable::At(300), RGB(0, 0, 0));
    EXPECT_EQ(CDlgKeyPadColor::SwatchColour(7), COLORREF(0xF0FFFF));
    EXPECT_EQ(CDlgKeyPadColor::SwatchColour(255), COLORREF(0xF0FFFF));
}

TEST_F(AppDialogsTest, ScreenshotOfTheKeyPadColourDialog) {
    CDlgKeyPadColor dialog(nullptr, 1);
    Script<CDlgKeyPadColor>([&](CDlgKeyPadColor& d) {
        EXPECT_EQ(d.GetList().GetItemCount(), CDlgKeyPadColor::kSwatches);
        EXPECT_TRUE(harness.SavePng(TestOutputPath("keypad-colour-240x320.png")));
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

} // namespace

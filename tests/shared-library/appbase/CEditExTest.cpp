// The input field's tap modes through the application's and the frame's hooks.
#include "shared-library/appbase/CEditEx.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/RegisteredMessage.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseMainFrame.h"
#include "shared-library/model/CgPoint.h"

#include <gtest/gtest.h>

namespace {

class FieldFrame : public CQVBaseMainFrame {
public:
    int GetUIMode() override { return 7; }
    CInverseToolbar* ActivateInverseTool(int mode, CgPoint*, CEditEx* field, UINT editMode) override {
        inverseField = field;
        inverseMode = editMode;
        return nullptr;
    }
    CSelectPointToolbar* ActivateSelectPointTool(int, const wchar_t* title, const wchar_t* seed,
                                                 SelectPointCallback, int databaseOnly, CEditEx* field,
                                                 int) override {
        selectTitle = title;
        selectSeed = seed;
        selectField = field;
        return nullptr;
    }
    void SetUIMode(int mode) override { uiMode = mode; }
    void SetCmdMenu(int menu) override { cmdMenu = menu; }
    CgPoint* DBFBrowseSelect(int) override { return browsed; }

    CEditEx* inverseField = nullptr;
    UINT inverseMode = 0;
    CString selectTitle, selectSeed;
    CEditEx* selectField = nullptr;
    int uiMode = -1, cmdMenu = -1;
    CgPoint* browsed = nullptr;
};

class FieldApp : public CQVBaseApp {
public:
    UINT extended = 2;
    UINT sipType = 0;
    int validDisto = 1;
    CString calculatorIn, calculatorOut;
    int keypadCalls = 0, keypadNumeric = -1, keypadLimit = -1;
    CWnd* listener = reinterpret_cast<CWnd*>(1);
    CWnd* hiddenBar = nullptr;
    CWnd* openedBar = nullptr;
    CString dialogText;
    int dialogAnswer = 1;
    std::vector<UINT> menuItems;

    UINT GetExtendedEditEnable() override { return extended; }
    UINT GetSIPType() override { return sipType; }
    CString Calculator(CString text, int) override {
        calculatorIn = text;
        return calculatorOut;
    }
    void KeyPad(CWnd*, int numeric, int, int limit) override {
        ++keypadCalls;
        keypadNumeric = numeric;
        keypadLimit = limit;
    }
    int CEditEx_IsValidDisto() override { return validDisto; }
    int CEditEx_GetDistoDist(CString* text) override {
        *text = L"12.345";
        return 1;
    }
    void CEditEx_SetDistoPost(CWnd* field) override { listener = field; }
    int CEditEx_HideDialogBar(CWnd* bar) override {
        hiddenBar = bar;
        return 1;
    }
    int CEditEx_OpenDialogBar(CWnd* bar) override {
        openedBar = bar;
        return 1;
    }
    int CEditEx_PopupEditPntsDlg(CString* text) override {
        *text = dialogText;
        return dialogAnswer;
    }
    int CEditEx_PopupMeasureDlg(CString* text) override {
        *text = dialogText + L"m";
        return dialogAnswer;
    }
    int CEditEx_GetDistoDeviceStr(CString* text) override {
        *text = L"Disto...";
        return 1;
    }
    int CEditEx_CreateMenu(UINT modes, CMenu* menu) override {
        for (UINT bit = 1; bit <= 4096; bit <<= 1)
            if (modes & bit) menu->AppendMenu(MF_STRING, bit, L"mode");
        menu->AppendMenu(MF_STRING, 0xFFFF, L"Close");
        menuItems.clear();
        for (const auto& item : menu->Items())
            menuItems.push_back(item.id);
        return 1;
    }
};

// A dialog with three fields, created headless.
class FieldDialog : public CDialog {
public:
    bool Make() {
        if (!TestHarness::CreateHost(*this, RECT{0, 100, 240, 300})) return false;
        return first.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 10, 210, 30), this, 101) &&
               second.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 40, 210, 60), this, 102) &&
               third.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 70, 210, 90), this, 103);
    }
    CEditEx first, second, third;
};

class CEditExTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        app.SetMainFrame(&frameObject);
        ASSERT_TRUE(dlg.Make());
    }
    void TearDown() override { app.SetMainFrame(nullptr); }
    // A tap on the left or right quarter of a field.
    static void TapField(CEditEx& field, bool right = false) {
        TestHarness::AdvanceClock(1000); // never a double tap
        CRect r;
        field.GetWindowRect(&r);
        TestHarness::TapAt(POINT{right ? r.right - 5 : r.left + 5, (r.top + r.bottom) / 2});
    }
    static CString Text(CEditEx& field) {
        CString s;
        field.GetWindowText(s);
        return s;
    }

    TestHarness harness;
    FieldApp app;
    FieldFrame frameObject;
    FieldDialog dlg;
};

TEST_F(CEditExTest, CalculatorRunsAtOnceAndItsResultReplacesTheTextAndMovesOn) {
    dlg.first.Init(CEditEx::kCalculator, nullptr);
    dlg.first.SetWindowText(L"3*4");
    app.calculatorOut = L"12";
    TapField(dlg.first);
    EXPECT_EQ(app.calculatorIn, CString(L"3*4"));
    EXPECT_EQ(Text(dlg.first), CString(L"12"));
    EXPECT_EQ(TestHarness::FocusId(), 102);
    EXPECT_EQ(dlg.first.GetExtendedActive(), 0);

    app.calculatorOut.Empty(); // no result: the text stays
    TapField(dlg.first);
    EXPECT_EQ(Text(dlg.first), CString(L"12"));
}

TEST_F(CEditExTest, SingleTapDoesNothingWhenTheSettingAsksForDoubleTaps) {
    app.extended = 3;
    dlg.first.Init(CEditEx::kCalculator, nullptr);
    app.calculatorOut = L"1";
    TapField(dlg.first);
    EXPECT_TRUE(app.calculatorIn.IsEmpty());
    EXPECT_EQ(Text(dlg.first), CString(L""));
    dlg.first.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Text(dlg.first), CString(L"1"));
}

TEST_F(CEditExTest, InverseToolStartsWithTheModeAndItsResultComesBackThroughModeReturn) {
    dlg.first.Init(CEditEx::kInverse1024, nullptr);
    TapField(dlg.first);
    EXPECT_EQ(frameObject.inverseField, &dlg.first);
    EXPECT_EQ(frameObject.inverseMode, CEditEx::kInverse1024);
    EXPECT_EQ(app.hiddenBar, &dlg); // the dialog is not the worker bar, so it is hidden
    EXPECT_EQ(dlg.first.HasValue(), 0);

    dlg.first.ModeReturn(L"45.0000", 45.0);
    EXPECT_EQ(Text(dlg.first), CString(L"45.0000"));
    EXPECT_DOUBLE_EQ(dlg.first.GetValue(), 45.0);
    EXPECT_EQ(app.openedBar, &dlg);
    EXPECT_EQ(frameObject.uiMode, 7); // the UI mode saved at Init
    EXPECT_EQ(frameObject.cmdMenu, 1);
    EXPECT_EQ(TestHarness::FocusId(), 102);
    EXPECT_EQ(dlg.first.HasValue(), 1);
    dlg.first.SetFocus();
    TestHarness::TypeText(L"1");
    EXPECT_EQ(dlg.first.HasValue(), 0);
}

TEST_F(CEditExTest, PointModesShowTheMenuAfterTheWaitAndRunThePickedMode) {
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>([](CDialog& d) {
        auto& menu = static_cast<PopupMenuWindow&>(d);
        EXPECT_TRUE(menu.Pick(CEditEx::kSelectPoint));
    });
    dlg.first.Init(CEditEx::kSelectPoint, nullptr);
    EXPECT_EQ(Text(dlg.first), dlg.first.GetMarkerText()); // the empty field shows the marker
    EXPECT_EQ(dlg.first.GetMarkerText(), CString(L"Tap for options"));
    dlg.first.SetSeedPnt(L"17");
    const DWORD before = MessageClock::Now();
    TapField(dlg.first);
    EXPECT_GE(MessageClock::Now() - before, 250u);
    EXPECT_EQ(app.menuItems, (std::vector<UINT>{CEditEx::kSelectPoint, 0xFFFF}));
    EXPECT_EQ(frameObject.selectField, &dlg.first);
    EXPECT_EQ(frameObject.selectSeed, CString(L"17"));
    EXPECT_EQ(frameObject.selectTitle, CString(L"Select Point"));
    dlg.first.ModeReturn(L"17", 0.0);
    EXPECT_EQ(Text(dlg.first), CString(L"17"));
}

TEST_F(CEditExTest, BrowseStoreAndMeasureTakeTheirAnswersOrLeaveTheText) {
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>(
        [](CDialog& d) { static_cast<PopupMenuWindow&>(d).Pick(CEditEx::kBrowsePoint); });
    CgPoint point(nullptr);
    point.setName(L"P100");
    point.setElevation(12.5);
    frameObject.browsed = &point;
    dlg.first.Init(CEditEx::kBrowsePoint, nullptr);
    TapField(dlg.first);
    EXPECT_EQ(Text(dlg.first), CString(L"P100"));

    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>(
        [](CDialog& d) { static_cast<PopupMenuWindow&>(d).Pick(CEditEx::kBrowsePoint); });
    dlg.first.SetElevationMode(1);
    TapField(dlg.first);
    EXPECT_EQ(Text(dlg.first), CString(L"12.500000"));

    dlg.second.Init(CEditEx::kStorePoint | CEditEx::kMeasure, nullptr);
    app.dialogText = L"P7";
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>(
        [](CDialog& d) { static_cast<PopupMenuWindow&>(d).Pick(CEditEx::kMeasure); });
    TapField(dlg.second);
    EXPECT_EQ(Text(dlg.second), CString(L"P7m"));
    app.dialogAnswer = 0; // cancelled: unchanged
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>(
        [](CDialog& d) { static_cast<PopupMenuWindow&>(d).Pick(CEditEx::kStorePoint); });
    TapField(dlg.second);
    EXPECT_EQ(Text(dlg.second), CString(L"P7m"));
}

TEST_F(CEditExTest, DistoReadingArrivesAsRegisteredMessageAndFocusLossWithdrawsTheListener) {
    dlg.first.Init(CEditEx::kDisto, nullptr);
    TapField(dlg.first);
    EXPECT_EQ(Text(dlg.first), CString(L"Disto..."));
    EXPECT_EQ(app.listener, &dlg.first);
    EXPECT_EQ(dlg.first.IsReadingPending(), 1);
    dlg.first.SendMessage(RegisterWindowMessage(L"T2_Message"), 1, 0); // not a stored distance
    EXPECT_EQ(dlg.first.IsReadingPending(), 1);
    dlg.first.SendMessage(RegisterWindowMessage(L"T2_Message"), 0, 0);
    EXPECT_EQ(Text(dlg.first), CString(L"12.345"));
    EXPECT_EQ(app.listener, nullptr);
    EXPECT_EQ(dlg.first.IsReadingReceived(), 1);
    EXPECT_EQ(TestHarness::FocusId(), 102);

    TapField(dlg.first);
    ASSERT_EQ(app.listener, &dlg.first);
    dlg.third.SetFocus();
    EXPECT_EQ(app.listener, nullptr);
    EXPECT_EQ(Text(dlg.first), CString(L""));
    EXPECT_EQ(dlg.first.IsReadingPending(), 0);
}

TEST_F(CEditExTest, InvalidDistoLosesItsModeForGood) {
    app.validDisto = 0;
    dlg.first.Init(CEditEx::kDisto, nullptr);
    TapField(dlg.first);
    EXPECT_EQ(dlg.first.GetMode(), 0u);
    EXPECT_EQ(dlg.first.IsReadingPending(), 0);
}

TEST_F(CEditExTest, KeypadModesFollowTheInputTypeAndTheTappedHalf) {
    app.sipType = 1;
    dlg.first.ModifyStyle(0, ES_NUMBER);
    dlg.first.LimitText(9);
    dlg.first.Init(CEditEx::kKeypadLeftHalf | CEditEx::kCalculator, nullptr);
    EXPECT_EQ(dlg.first.GetMode(), CEditEx::kKeypad); // Init turns 512 into exactly 256
    TapField(dlg.first, true);
    EXPECT_EQ(app.keypadCalls, 1);
    EXPECT_EQ(app.keypadNumeric, 1);
    EXPECT_EQ(app.keypadLimit, 9);
    EXPECT_EQ(TestHarness::FocusId(), 102);

    dlg.second.SetMode(CEditEx::kKeypadLeftHalf);
    TapField(dlg.second, true); // the right half opens the soft keyboard instead
    EXPECT_EQ(app.keypadCalls, 1);
    TapField(dlg.second, false);
    EXPECT_EQ(app.keypadCalls, 2);
}

TEST_F(CEditExTest, MarkerIsStrippedOnlyWhenItIsTheWholeText) {
    app.extended = 0; // the marker is a single blank
    dlg.first.Init(CEditEx::kStorePoint, nullptr);
    EXPECT_EQ(Text(dlg.first), CString(L" "));
    CString text;
    dlg.first.GetWindowTextW(text);
    EXPECT_TRUE(text.IsEmpty());
    dlg.first.SetWindowText(L"north side");
    dlg.first.GetWindowTextW(text);
    EXPECT_EQ(text, CString(L"north side"));
    dlg.first.SetWindowText(L" ");
    dlg.first.SetFocus(); // focus clears the marker
    EXPECT_EQ(Text(dlg.first), CString(L""));
}

TEST_F(CEditExTest, DefaultTextChangeSwitchesAndFieldSettings) {
    dlg.first.Init(CEditEx::kDefaultText, nullptr);
    dlg.first.SetDefault(L"1.500");
    TapField(dlg.first);
    EXPECT_EQ(Text(dlg.first), CString(L"1.500"));

    EXPECT_EQ(dlg.first.OnChange(), 0); // the parent sees changes by default
    dlg.first.SetOnChange(0);
    EXPECT_EQ(dlg.first.OnChange(), 1);
    dlg.first.SetOnChange_Ignore(1);
    EXPECT_EQ(dlg.first.OnChange(), 0);

    EXPECT_EQ(dlg.first.HasValue(), 0); // never had a ModeReturn

    dlg.first.SetReadOnly(1);
    EXPECT_FALSE(dlg.first.GetStyle() & WS_TABSTOP);
    EXPECT_TRUE(dlg.first.GetStyle() & ES_READONLY);
    dlg.first.SetReadOnly(0);
    EXPECT_TRUE(dlg.first.GetStyle() & WS_TABSTOP);
    dlg.first.SetPassword(1);
    EXPECT_EQ(dlg.first.SendMessage(EM_GETPASSWORDCHAR), LRESULT(L'*'));
}

TEST_F(CEditExTest, FontSettersReplaceTheFieldsFont) {
    CFont base;
    ASSERT_TRUE(base.CreateFont(-10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 32, L"Tahoma"));
    dlg.first.SetFont(&base);
    EXPECT_EQ(dlg.first.SetFontSize(14), 1);
    EXPECT_EQ(dlg.first.GetFontSize(), 14);
    EXPECT_EQ(dlg.first.SetFontBold(1), 1);
    LOGFONT lf;
    dlg.first.GetFont()->GetLogFont(&lf);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfHeight, -14);
}

} // namespace

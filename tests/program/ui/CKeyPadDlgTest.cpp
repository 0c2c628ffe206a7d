// The soft keypad: key states, presses that slide, and the keypad dialog's editing and chain
// calculator, driven by stylus events through the display as the window delivers them.
#include "program/ui/CKeyPadDlg.h"

#include "DialogTestSupport.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/CKeypadColours.h"
#include "shared-library/appbase/CEditEx.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

POINT keyCentre(CKeypadControl& keypad, int index) {
    const RECT& r = keypad.GetKey(index).rect;
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    keypad.ClientToScreen(&p);
    return p;
}

void press(CKeypadControl& keypad, int index) {
    TestHarness::StylusDown(keyCentre(keypad, index));
    TestHarness::StylusUp(keyCentre(keypad, index));
}

class KeypadHost : public CDialog {
public:
    KeypadHost() {
        MapMessage(CKeypadControl::kKeyPressed, [this](WPARAM wp, LPARAM) {
            reported.push_back({int(wp), keypad.GetKeyCode(int(wp))});
            return LRESULT(0);
        });
    }
    CKeypadControl keypad;
    std::vector<std::pair<int, int>> reported;
};

class KeypadControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestHarness::CreateHost(host));
        ASSERT_TRUE(
            host.keypad.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 20, 240, 320), &host, 3498));
        CKeypadControl& k = host.keypad;
        k.SetGrid(4, 2);
        // 0: a letter key, 1: Shift, 2: Sym, 3: filler, 4: "&", 5: a key two cells wide.
        k.AddKey(KeyDef(KeyFace(L"a", 0, L"A", 0, L"~", 21, 80), 0, 0, 1, 1, 0x303030, 0x505050));
        k.AddKey(KeyDef(KeyFace(L"Shift", 7, 70), 1, 0, 1, 1, 0x303030, 0x505050));
        k.AddKey(KeyDef(KeyFace(L"Sym", 8, 70), 2, 0, 1, 1, 0x303030, 0x505050));
        k.AddKey(KeyDef(KeyFace(L"EDIT_FILLER", 13, 80), 3, 0, 1, 1, 0x303030, 0x505050));
        k.AddKey(KeyDef(KeyFace(L"&", 0, 120), 0, 1, 1, 1, 0x303030, 0x505050));
        k.AddKey(KeyDef(KeyFace(L"wide", 30, 80), 1, 1, 2, 1, 0x303030, 0x505050));
        TestHarness::PumpUntilIdle();
    }
    TestHarness harness{240, 320};
    DialogTestApp app;
    KeypadHost host;
};

TEST_F(KeypadControlTest, GeometryFollowsTheGridWithTwoPixelGaps) {
    CKeypadControl& k = host.keypad;
    // 240 x 300: cells (300 - 4) / 2 = 148 high, (240 - 8 - 2) / 4 = 57 wide, centred: margins
    // (240 - 4 * 59) / 2 = 2 and (300 - 2 * 150) / 2 = 0.
    const CRect first = k.GetKey(0).rect, wide = k.GetKey(5).rect;
    EXPECT_EQ(2, first.left);
    EXPECT_EQ(0, first.top);
    EXPECT_EQ(59, first.right);
    EXPECT_EQ(148, first.bottom);
    EXPECT_EQ(wide.right - wide.left, 2 * 59 - 2);
    EXPECT_EQ(3u, k.GetFontCount()); // one font per point size
    EXPECT_EQ(0, k.GetKeyCode(99));
    EXPECT_TRUE(k.GetKeyLabel(-1).IsEmpty());

    k.SetGrid(0, 2);
    k.Layout();
    EXPECT_TRUE(EqualRect(&first, &k.GetKey(0).rect));
}

TEST_F(KeypadControlTest, ShiftAndSymToggleBeforeTheParentHears) {
    CKeypadControl& k = host.keypad;
    EXPECT_EQ(CString(L"a"), k.GetKeyLabel(0));
    press(k, 1);
    ASSERT_EQ(1u, host.reported.size());
    EXPECT_EQ((std::pair{1, 7}), host.reported[0]);
    EXPECT_TRUE(k.GetLetterState());
    EXPECT_TRUE(k.GetKey(1).highlight);
    EXPECT_EQ(CString(L"A"), k.GetKeyLabel(0));
    press(k, 2);
    EXPECT_EQ(CString(L"~"), k.GetKeyLabel(0));
    EXPECT_EQ(21, k.GetKeyCode(0));
    press(k, 2);
    press(k, 1);
    EXPECT_EQ(CString(L"a"), k.GetKeyLabel(0));
    EXPECT_FALSE(k.GetKey(1).highlight);
}

TEST_F(KeypadControlTest, PressesSlideIntoGapsButNotOntoNeighbours) {
    CKeypadControl& k = host.keypad;
    POINT a = keyCentre(k, 0);
    POINT gap{k.GetKey(0).rect.right, a.y}; // the 2-pixel gap after the first key
    k.ClientToScreen(&gap);
    gap.y = a.y;
    TestHarness::StylusDown(a);
    TestHarness::StylusMove(gap);
    TestHarness::StylusUp(gap);
    ASSERT_EQ(1u, host.reported.size());
    EXPECT_EQ(0, host.reported[0].first);

    TestHarness::StylusDown(a);
    TestHarness::StylusMove(keyCentre(k, 4));
    TestHarness::StylusUp(keyCentre(k, 4));
    EXPECT_EQ(1u, host.reported.size());
    EXPECT_EQ(-1, k.GetPressedKey());

    press(k, 3); // the filler still reports its index
    EXPECT_EQ((std::pair{3, 13}), host.reported.back());
}

TEST_F(KeypadControlTest, DoubleTapReportsTwoPresses) {
    CKeypadControl& k = host.keypad;
    press(k, 5);
    press(k, 5);
    EXPECT_EQ(2u, host.reported.size());
}

TEST_F(KeypadControlTest, DrawsFillerAndPressedKeyInverted) {
    CKeypadControl& k = host.keypad;
    harness.SavePng(ShotPath("keypad-control.png"));
    const RECT filler = k.GetKey(3).rect;
    POINT f{filler.left + 3, filler.top + 3};
    k.ClientToScreen(&f);
    EXPECT_EQ(CKeypadControl::kFillerColour, harness.Pixel(f.x, f.y));
    POINT a{k.GetKey(0).rect.left + 2, k.GetKey(0).rect.top + 2};
    k.ClientToScreen(&a);
    EXPECT_EQ(COLORREF(0x303030), harness.Pixel(a.x, a.y));
    TestHarness::StylusDown(keyCentre(k, 0));
    harness.SavePng(ShotPath("keypad-control-pressed.png"));
    EXPECT_EQ(CKeypadColours::Text(), harness.Pixel(a.x, a.y));
    TestHarness::StylusUp(keyCentre(k, 0));
}

// Runs the keypad dialog with a script; answers its result and the text it handed back.
struct Outcome {
    INT_PTR result;
    CString text;
};

Outcome runKeypad(const std::function<void(CKeyPadDlg&)>& script, const CString& text = CString(),
                  bool digitsOnly = false, int limit = -1, bool password = false) {
    CKeyPadDlg dialog;
    dialog.m_strText = text;
    dialog.m_bDigitsOnly = digitsOnly;
    dialog.m_nLimit = limit;
    dialog.m_bPassword = password;
    ModalResponders::AnswerDialogOfClass<CKeyPadDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        script(static_cast<CKeyPadDlg&>(d));
        // A dialog the script did not close is closed with a result no key gives.
        if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(99);
    });
    const INT_PTR result = dialog.DoModal();
    return {result, dialog.GetText()};
}

// The index of the first key of the current page whose current label is given.
int keyLabelled(CKeypadControl& k, const CString& label) {
    for (int i = 0; i < k.GetKeyCount(); ++i)
        if (k.GetKeyLabel(i) == label) return i;
    ADD_FAILURE() << "no key " << label.narrow();
    return -1;
}

void tapKeys(CKeyPadDlg& d, std::initializer_list<const wchar_t*> labels) {
    for (const wchar_t* label : labels)
        press(d.GetKeypad(), keyLabelled(d.GetKeypad(), label));
}

CString fieldText(CKeyPadDlg& d) {
    CString text;
    d.GetField().GetWindowText(text);
    return text;
}

class KeyPadDlgTest : public ::testing::Test {
protected:
    void SetUp() override { OpenResources(); }
    TestHarness harness{240, 320};
    DialogTestApp app;
    RecordingServices services;
};

TEST_F(KeyPadDlgTest, OpensSelectedSoTheFirstKeyReplacesTheText) {
    auto result = runKeypad(
        [](CKeyPadDlg& d) {
            EXPECT_TRUE(d.IsAlphaPage());
            tapKeys(d, {L"Q", L"7"});
            tapKeys(d, {L"OK"});
        },
        L"old");
    EXPECT_EQ(IDOK, result.result);
    EXPECT_EQ(CString(L"Q7"), result.text);

    result = runKeypad([](CKeyPadDlg& d) { tapKeys(d, {L"Bksp", L"Enter"}); }, L"old");
    EXPECT_EQ(CString(), result.text);

    result = runKeypad([](CKeyPadDlg& d) {
        tapKeys(d, {L"Sym"});
        tapKeys(d, {L"&", L"Esc"}); // the z key in the symbol state cancels
    });
    EXPECT_EQ(IDCANCEL, result.result);
}

TEST_F(KeyPadDlgTest, InsertionRules) {
    struct Case {
        const char* name;
        bool digitsOnly;
        int limit;
        std::vector<const wchar_t*> keys;
        const wchar_t* expected;
    } cases[] = {
        {"digits only take digits", true, -1, {L"1", L".", L"-", L"Space", L"Q", L"2"}, L"12"},
        {"soft Bksp works on digits", true, -1, {L"1", L"2", L"Bksp"}, L"1"},
        {"limit stops characters", false, 3, {L"A", L"B", L"C", L"D"}, L"ABC"},
        {"ampersand is one character", false, -1, {L"Sym", L"&", L"Sym"}, L"&"},
        {"space and comma", false, -1, {L"A", L"Space", L","}, L"A ,"},
    };
    for (const auto& c : cases) {
        auto result = runKeypad(
            [&](CKeyPadDlg& d) {
                for (const wchar_t* key : c.keys)
                    tapKeys(d, {key});
                tapKeys(d, {L"OK"});
            },
            CString(), c.digitsOnly, c.limit);
        EXPECT_EQ(CString(c.expected), result.text) << c.name;
    }
    // At the limit a key still removes the selection.
    auto result = runKeypad([](CKeyPadDlg& d) { tapKeys(d, {L"Z", L"OK"}); }, L"abc", false, 3);
    EXPECT_EQ(CString(L"Z"), result.text);
}

TEST_F(KeyPadDlgTest, HardwareKeys) {
    auto result = runKeypad(
        [](CKeyPadDlg& d) {
            TestHarness::PressKey(VK_BACK);
            TestHarness::PressKey(VK_RETURN);
        },
        L"42", true);
    EXPECT_EQ(IDOK, result.result);
    EXPECT_EQ(CString(L"42"), result.text) << "Backspace is swallowed on a digits-only field";
    result = runKeypad([](CKeyPadDlg&) { TestHarness::PressKey(VK_ESCAPE); }, L"42");
    EXPECT_EQ(IDCANCEL, result.result);
}

TEST_F(KeyPadDlgTest, ChainCalculator) {
    struct Case {
        std::vector<const wchar_t*> keys;
        const wchar_t* field;
    } cases[] = {
        {{L"5", L"+", L"3", L"="}, L"8"},
        {{L"7", L"\u00F7", L"0", L"="}, L"0"},
        {{L"1", L"\u00F7", L"3", L"\u00D7", L"3", L"="}, L"0.999999"},
        {{L"2", L"-", L"4", L".", L"5", L"="}, L"-2.5"},
        {{L"6", L"\u00D7", L"3", L"+", L"1", L"="}, L"19"},
    };
    for (const auto& c : cases) {
        CString shown;
        runKeypad([&](CKeyPadDlg& d) {
            tapKeys(d, {L"Num"});
            for (const wchar_t* key : c.keys)
                tapKeys(d, {key});
            shown = fieldText(d);
        });
        EXPECT_EQ(CString(c.field), shown) << c.keys.size();
    }
    // A division by zero stays pending: OK stays open, hardware Enter leaves with the text.
    auto result = runKeypad([](CKeyPadDlg& d) {
        tapKeys(d, {L"Num", L"7", L"\u00F7", L"0", L"OK"});
        EXPECT_TRUE(d.IsWindowVisible());
        tapKeys(d, {L"Alpha"});
        EXPECT_FALSE(d.IsAlphaPage());
        TestHarness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(IDOK, result.result);
    EXPECT_EQ(CString(L"0"), result.text);
    // The OK key completes a pending operation first.
    result = runKeypad([](CKeyPadDlg& d) { tapKeys(d, {L"Num", L"5", L"+", L"3", L"OK"}); });
    EXPECT_EQ(CString(L"8"), result.text);
}

class CalculatorApp : public DialogTestApp {
public:
    CString Calculator(CString text, int flag) override {
        seen = text;
        mode = flag;
        return answer;
    }
    int IsLandscape() override { return landscape; }
    CString answer, seen;
    int mode = 0;
    int landscape = 0;
};

TEST(KeyPadDlgCalc, CalcHandsTheTextToTheCalculator) {
    TestHarness harness(240, 320);
    OpenResources();
    CalculatorApp app;
    RecordingServices services;
    app.answer = L"12.5";
    auto result = runKeypad([](CKeyPadDlg& d) { tapKeys(d, {L"Calc"}); }, L"10+2.5");
    EXPECT_EQ(IDOK, result.result);
    EXPECT_EQ(CString(L"12.5"), result.text);
    EXPECT_EQ(CString(L"10+2.5"), app.seen);
    EXPECT_EQ(1, app.mode);
    app.answer.Empty();
    EXPECT_EQ(IDCANCEL, runKeypad([](CKeyPadDlg& d) { tapKeys(d, {L"Calc"}); }).result);
}

TEST(KeyPadDlgPages, NumericLayoutsAndScreenshots) {
    for (const Screen& screen : kScreens) {
        TestHarness harness(screen.width, screen.height, screen.dpi);
        OpenResources();
        CalculatorApp app;
        RecordingServices services;
        const std::string size = screen.name;
        runKeypad(
            [&](CKeyPadDlg& d) {
                tapKeys(d, {L"Q"});
                harness.SavePng(ShotPath(("keypad-alpha-" + size + ".png").c_str()));
                tapKeys(d, {L"Num"});
                const KeyDef& plus = d.GetKeypad().GetKey(keyLabelled(d.GetKeypad(), L"+"));
                EXPECT_EQ(5, plus.row);
                harness.SavePng(ShotPath(("keypad-numeric-" + size + ".png").c_str()));
            },
            L"Pt");
        app.landscape = 1;
        runKeypad([&](CKeyPadDlg& d) {
            tapKeys(d, {L"Num"});
            const KeyDef& plus = d.GetKeypad().GetKey(keyLabelled(d.GetKeypad(), L"+"));
            EXPECT_EQ(9, plus.column);
            EXPECT_EQ(1, plus.row);
            harness.SavePng(ShotPath(("keypad-numeric-landscape-" + size + ".png").c_str()));
        });
    }
}

} // namespace

namespace {

class KeypadApp : public CalculatorApp {
public:
    UINT GetSIPType() override { return 1; }
    UINT GetExtendedEditEnable() override { return 2; } // a single tap runs the field's mode
    void KeyPad(CWnd* field, int numeric, int password, int limit) override {
        CKeyPadDlg::EditField(field, numeric, password, limit);
    }
};

// Counts the Enter key-downs that reach a window of the dialog's message loop.
class EnterCounter : public CDialog {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) ++enters;
        return CDialog::PreTranslateMessage(msg);
    }
    int enters = 0;
};

TEST(KeyPadDlgHook, TappedFieldOpensTheKeypadAndTakesItsText) {
    TestHarness harness(240, 320);
    OpenResources();
    KeypadApp app;
    RecordingServices services;
    EnterCounter host;
    ASSERT_TRUE(TestHarness::CreateHost(host));
    CEditEx field;
    ASSERT_TRUE(
        field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, CRect(10, 40, 200, 64), &host, 500));
    field.SetMode(CEditEx::kKeypad);
    field.SetWindowText(L"12");
    bool digitsOnly = false;
    ModalResponders::AnswerDialogOfClass<CKeyPadDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        auto& keypad = static_cast<CKeyPadDlg&>(d);
        digitsOnly = keypad.m_bDigitsOnly;
        tapKeys(keypad, {L"3", L"Q", L"4", L"OK"});
    });
    TestHarness::Tap(&host, 500);
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(digitsOnly);
    EXPECT_EQ(CString(L"34"), TestHarness::Text(&host, 500));
    EXPECT_EQ(1, host.enters);
    host.DestroyWindow();
}

TEST(KeyPadDlgHook, PasswordTextNeverReachesTheCalculator) {
    TestHarness harness(240, 320);
    OpenResources();
    CalculatorApp app;
    RecordingServices services;
    app.answer = L"1";
    auto result = runKeypad(
        [](CKeyPadDlg& d) {
            tapKeys(d, {L"Calc", L"Num", L"+", L"OK"});
        },
        L"9", false, -1, true);
    EXPECT_EQ(IDOK, result.result);
    EXPECT_EQ(CString(L"9"), result.text);
    EXPECT_TRUE(app.seen.IsEmpty());
}

} // namespace

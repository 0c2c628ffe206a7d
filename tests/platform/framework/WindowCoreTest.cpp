// Messages, timers, dialogs, navigation and the standard controls, driven as screen tests drive them.
#include "FilledWindow.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/SysColor.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/system/RegisteredMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class Probe : public CWnd {
public:
    Probe() {
        MapMessage(WM_USER + 7, [this](WPARAM wp, LPARAM) {
            posted.push_back(int(wp));
            onUiThread = WindowSystem::IsUiThread();
            return 0;
        });
        MapRegisteredMessage(L"WaitUpdate", [this](WPARAM wp, LPARAM) {
            registered += int(wp);
            return 0;
        });
        MapMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
            if (id == 4) ++ticks;
            return 0;
        });
    }
    bool CreateTop() {
        return CreateEx(0, nullptr, L"probe", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr);
    }
    std::vector<int> posted;
    bool onUiThread = false;
    int registered = 0;
    int ticks = 0;
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ResourceLibrary::Instance().Open(PL_TEST_DATA "/framework")); }
    TestHarness harness;
};

// A static window object ends from the exit handlers, after the user-interface thread's own state
// is gone; its last messages must not reach that state.
TEST(WindowLifetime, AStaticWindowDestroyedAtExitEndsCleanly) {
    EXPECT_EXIT(
        {
            static TestHarness harness;
            static Probe probe;
            probe.CreateTop();
            std::exit(probe.GetSafeHwnd() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FrameworkTest, WorkerThreadPostReachesHandlerOnUiThreadInOrder) {
    Probe probe;
    ASSERT_TRUE(probe.CreateTop());
    HWND h = probe.m_hWnd;
    std::thread worker([h] {
        for (int i = 0; i < 50; ++i)
            ::PostMessage(h, WM_USER + 7, WPARAM(i), 0);
    });
    worker.join();
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(probe.posted.size(), 50u);
    EXPECT_EQ(probe.posted.front(), 0);
    EXPECT_EQ(probe.posted.back(), 49);
    EXPECT_TRUE(probe.onUiThread);
}

TEST_F(FrameworkTest, RegisteredMessageDispatchesByName) {
    Probe probe;
    ASSERT_TRUE(probe.CreateTop());
    UINT msg = RegisterWindowMessage(L"waitupdate");
    probe.SendMessage(msg, 3);
    probe.PostMessage(RegisterWindowMessage(L"WaitUpdate"), 4);
    probe.SendMessage(RegisterWindowMessage(L"OptionTreeUpdate"), 100); // another name: not this handler
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(probe.registered, 7);
}

TEST_F(FrameworkTest, WindowKeepsItsBigAndSmallIcons) {
    Probe probe;
    ASSERT_TRUE(probe.CreateTop());
    const HICON big = reinterpret_cast<HICON>(std::uintptr_t(0x10));
    const HICON small = reinterpret_cast<HICON>(std::uintptr_t(0x20));
    EXPECT_EQ(nullptr, probe.SetIcon(big, TRUE));
    EXPECT_EQ(nullptr, probe.SetIcon(small, FALSE));
    EXPECT_EQ(big, probe.GetIcon(TRUE));
    EXPECT_EQ(small, probe.GetIcon(FALSE));
    EXPECT_EQ(big, probe.SetIcon(small, TRUE)) << "the one replaced";
}

TEST_F(FrameworkTest, TimersFireAsTheClockAdvancesAndStopWhenKilled) {
    Probe probe;
    ASSERT_TRUE(probe.CreateTop());
    probe.SetTimer(4, 500);
    TestHarness::AdvanceClock(499);
    EXPECT_EQ(probe.ticks, 0);
    TestHarness::AdvanceClock(1);
    EXPECT_EQ(probe.ticks, 1);
    TestHarness::AdvanceClock(2000);
    EXPECT_EQ(probe.ticks, 5);
    probe.KillTimer(4);
    TestHarness::AdvanceClock(2000);
    EXPECT_EQ(probe.ticks, 5);
}

class TemplateDialog : public CDialog {
public:
    TemplateDialog() : CDialog(900) {
        MapControl(CBN_SELCHANGE, 104, [this] { ++selChanges; });
        MapControl(BN_CLICKED, 105, [this] { nested = int(CDialog(901).DoModal()); });
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        auto* combo = GetDlgItem(104);
        for (const wchar_t* s : {L"alpha", L"beta", L"gamma"})
            combo->SendMessage(CB_ADDSTRING, 0, LPARAM(s));
        combo->SendMessage(CB_SETITEMDATA, 2, 2624);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, 102, name);
        DDV_MaxChars(dx, name, 8);
        DDX_Check(dx, 103, check);
        DDX_CBIndex(dx, 104, index);
    }
    CString name = L"pt";
    int check = 0;
    int index = -1;
    int selChanges = 0;
    int nested = 0;
};

TEST_F(FrameworkTest, ModalDialogFromTemplateIsOperatedByResponderAndReturnsItsValue) {
    ModalResponders::AnswerDialog(900, [](CDialog& d) {
        EXPECT_EQ(TestHarness::FocusId(), 102); // the first tab stop
        EXPECT_EQ(TestHarness::Text(&d, 101), CString(L"Name"));
        TestHarness::TypeText(L"A12345678"); // the transfer limited the field to 8
        TestHarness::Tap(&d, 103);
        TestHarness::Tap(&d, 1);
    });
    TemplateDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, CString(L"A1234567")); // the focus selected the initial text, typing replaced it
    EXPECT_EQ(dlg.check, 1);
}

TEST_F(FrameworkTest, NestedModalDialogReturnsEndDialogValue) {
    ModalResponders::AnswerDialog(901, [](CDialog& d) { d.EndDialog(2624); });
    ModalResponders::AnswerDialog(900, [](CDialog& d) {
        TestHarness::Tap(&d, 105);
        d.EndDialog(7);
    });
    TemplateDialog dlg;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(dlg.nested, 2624);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(FrameworkTest, UnansweredDialogEndsAsCancelAndIsRecorded) {
    TemplateDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ModalResponders::Unanswered().size(), 1u);
    EXPECT_EQ(AfxMessageBox(L"Delete?", MB_YESNO), IDNO);
    ModalResponders::AnswerMessageBox(IDYES);
    EXPECT_EQ(AfxMessageBox(L"Delete?", MB_YESNO), IDYES);
}

// A tap on a button whose taking of the focus brings up a box (the field it leaves refusing its
// text) is the box's: the release comes after the box here, as headless, and goes to the box in a
// real window; either way the button is neither clicked nor left pressed. The next tap is its own.
TEST_F(FrameworkTest, AButtonWhosePressBringsUpABoxIsNotClicked) {
    class Refusing : public TemplateDialog {
    public:
        Refusing() {
            MapControl(EN_KILLFOCUS, 102, [this] {
                if (!refuse) return;
                ++boxes;
                CDialog(901).DoModal();
            });
        }
        bool refuse = true;
        int boxes = 0;
    } dlg;
    ModalResponders::AnswerDialog(901, [](CDialog& d) { d.EndDialog(IDOK); });
    ASSERT_TRUE(dlg.Create(900));
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(TestHarness::FocusId(), 102);
    TestHarness::Tap(&dlg, 103);
    ASSERT_EQ(dlg.boxes, 1);
    EXPECT_EQ(dlg.GetDlgItem(103)->SendMessage(BM_GETCHECK), BST_UNCHECKED) << "no click";
    EXPECT_EQ(dlg.GetDlgItem(103)->SendMessage(BM_GETSTATE) & BST_PUSHED, 0) << "not left pressed";
    dlg.GetDlgItem(102)->SetFocus();
    dlg.refuse = false;
    TestHarness::Tap(&dlg, 103);
    EXPECT_EQ(dlg.GetDlgItem(103)->SendMessage(BM_GETCHECK), BST_CHECKED) << "a tap without a box clicks";
    ModalResponders::Clear();
}

TEST_F(FrameworkTest, TabWalksTabStopsBothWaysSkippingHiddenAndDisabled) {
    TemplateDialog dlg;
    ASSERT_TRUE(dlg.Create(900));
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(TestHarness::FocusId(), 102);
    dlg.GetDlgItem(104)->EnableWindow(FALSE);
    dlg.GetDlgItem(1)->ShowWindow(SW_HIDE);
    std::vector<int> walk;
    for (int i = 0; i < 4; ++i) {
        TestHarness::PressKey(VK_TAB);
        walk.push_back(TestHarness::FocusId());
    }
    EXPECT_EQ(walk, (std::vector<int>{103, 105, 2, 102}));
    TestHarness::PressKey(VK_TAB, true);
    EXPECT_EQ(TestHarness::FocusId(), 2);
}

TEST_F(FrameworkTest, EditTakesTypedTextSelectionAndLimit) {
    TemplateDialog dlg;
    ASSERT_TRUE(dlg.Create(900));
    CWnd* edit = dlg.GetDlgItem(102);
    edit->SetFocus();
    edit->SetWindowText(L"");
    edit->SendMessage(EM_LIMITTEXT, 5);
    TestHarness::TypeText(L"abcdefg");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"abcde"));
    edit->SendMessage(EM_SETSEL, 1, 3);
    DWORD start = 0, end = 0;
    edit->SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    TestHarness::TypeText(L"X");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"aXde"));
    TestHarness::PressKey(VK_BACK);
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"ade"));
    edit->ModifyStyle(0, ES_NUMBER);
    TestHarness::TypeText(L"1z2");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"a12de"));
    edit->SendMessage(EM_SETREADONLY, TRUE);
    TestHarness::TypeText(L"9");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"a12de"));
}

// A dialog that writes its fields back on every change leaves the typing where it was; other text
// set from outside puts the caret at the start.
TEST_F(FrameworkTest, AFieldSetToTheTextItHoldsKeepsItsCaret) {
    TemplateDialog dlg;
    ASSERT_TRUE(dlg.Create(900));
    CWnd* edit = dlg.GetDlgItem(102);
    edit->SetFocus();
    edit->SetWindowText(L"");
    TestHarness::TypeText(L"1.");
    edit->SetWindowText(L"1.");
    TestHarness::TypeText(L"5");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"1.5"));
    edit->SetWindowText(L"20");
    TestHarness::TypeText(L"3");
    EXPECT_EQ(TestHarness::Text(&dlg, 102), CString(L"320"));
}

// A field that goes while it has the focus tells nobody: its dialog's object may be half destroyed
// (a member field outlives the dialog's other members), so no handler of its leaving may run.
TEST_F(FrameworkTest, AFocusedFieldThatGoesSendsNoLeavingToItsDialog) {
    class Host : public CWnd {
    public:
        Host() {
            MapControl(EN_KILLFOCUS, 5, [this] { ++left; });
        }
        int left = 0;
    } host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    auto field = std::make_unique<CEdit>();
    CEdit other;
    ASSERT_TRUE(field->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &host, 5));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &host, 6));
    field->SetFocus();
    other.SetFocus();
    EXPECT_EQ(host.left, 1) << "a field left for another says so";
    field->SetFocus();
    field.reset();
    EXPECT_EQ(host.left, 1);
    EXPECT_EQ(::GetFocus(), nullptr);
}

TEST_F(FrameworkTest, ComboKeepsItemDataAndReportsUserSelectionChanges) {
    TemplateDialog dlg;
    ASSERT_TRUE(dlg.Create(900));
    CWnd* combo = dlg.GetDlgItem(104);
    EXPECT_EQ(combo->SendMessage(CB_GETITEMDATA, 2), 2624);
    combo->SendMessage(CB_SETCURSEL, 0);
    EXPECT_EQ(dlg.selChanges, 0); // set by code: no notification
    TestHarness::Tap(combo->m_hWnd);
    EXPECT_TRUE(combo->SendMessage(CB_GETDROPPEDSTATE));
    RECT r;
    combo->GetWindowRect(&r);
    TestHarness::TapAt(POINT{r.left + 10, r.bottom + 16 * 2 + 8}); // the third row of the list
    EXPECT_FALSE(combo->SendMessage(CB_GETDROPPEDSTATE));
    EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 2);
    EXPECT_EQ(dlg.selChanges, 1);
    EXPECT_EQ(TestHarness::Text(&dlg, 104), CString(L"gamma"));
}

TEST_F(FrameworkTest, PopupMenuReturnsThePickedCommand) {
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>([](CDialog& d) {
        auto& menu = static_cast<PopupMenuWindow&>(d);
        TestHarness::TapAt(menu.ItemRect(2414).CenterPoint());
    });
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 2413, L"First");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 2414, L"Second");
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_VCENTERALIGN | TPM_RETURNCMD, 100, 100, nullptr), 2414);
}

TEST_F(FrameworkTest, PopupMenuClosesOnATapBesideIt) {
    ModalResponders::AnswerDialogOfClass<PopupMenuWindow>([](CDialog& d) {
        auto& menu = static_cast<PopupMenuWindow&>(d);
        CRect row = menu.ItemRect(2413);
        TestHarness::TapAt(POINT{row.right + 20, row.bottom + 40});
    });
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 2413, L"First");
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0);
    EXPECT_TRUE(ModalResponders::Unanswered().empty()) << "closed by the tap, not ended as unanswered";
}

TEST_F(FrameworkTest, DialogDrawnHeadlessShowsItsControlsInThePng) {
    TemplateDialog dlg;
    ASSERT_TRUE(dlg.Create(900));
    dlg.GetDlgItem(103)->SendMessage(BM_SETCHECK, BST_CHECKED);
    auto path = std::filesystem::temp_directory_path() / "framework_dialog.png";
    ASSERT_TRUE(harness.SavePng(path, dlg.m_hWnd));
    EXPECT_TRUE(std::filesystem::file_size(path) > 100);
    EXPECT_EQ(harness.Pixel(200, 100), GetSysColor(COLOR_BTNFACE)); // dialog background
    EXPECT_EQ(harness.Pixel(150, 12), GetSysColor(COLOR_WINDOW));   // inside the edit field
    std::filesystem::remove(path);
}

using Filled = FilledWindow;

// A window that logs its name when it paints, so a test sees the order the loop paints in.
class LoggedPaint : public CWnd {
public:
    LoggedPaint(std::vector<char>& log, char name) {
        MapMessage(WM_PAINT, [this, &log, name](WPARAM, LPARAM) {
            CPaintDC dc(this);
            log.push_back(name);
            return 0;
        });
    }
    bool Make(DWORD style, CWnd* parent) {
        return CreateEx(0, nullptr, L"logged", style | WS_VISIBLE, 0, 0, 50, 50,
                        parent ? parent->m_hWnd : nullptr, nullptr);
    }
};

// The loop paints lower windows before higher ones and a parent before its children, whatever
// was raised or destroyed in between.
TEST_F(FrameworkTest, PaintsFollowTheDrawingOrderAfterARaiseAndADestroy) {
    std::vector<char> log;
    LoggedPaint a(log, 'a'), b(log, 'b'), c(log, 'c'), child(log, 'k');
    ASSERT_TRUE(a.Make(WS_POPUP, nullptr));
    ASSERT_TRUE(b.Make(WS_POPUP, nullptr));
    ASSERT_TRUE(c.Make(WS_POPUP, nullptr));
    ASSERT_TRUE(child.Make(WS_CHILD, &a));
    const auto paintAll = [&] {
        TestHarness::PumpUntilIdle();
        log.clear();
        for (CWnd* w : {static_cast<CWnd*>(&child), static_cast<CWnd*>(&c), static_cast<CWnd*>(&b),
                        static_cast<CWnd*>(&a)})
            if (w->GetSafeHwnd()) w->Invalidate();
        TestHarness::PumpUntilIdle();
        return std::string(log.begin(), log.end());
    };
    EXPECT_EQ(paintAll(), "akbc");
    a.BringWindowToTop();
    EXPECT_EQ(paintAll(), "bcak");
    b.DestroyWindow();
    EXPECT_EQ(paintAll(), "cak");
}

TEST_F(FrameworkTest, AWindowDrawingAfterTheOnesOverItDoesNotShowThroughThem) {
    constexpr COLORREF kBelow = RGB(200, 0, 0), kAbove = RGB(0, 0, 200), kDrawn = RGB(0, 150, 0);
    Filled below(kBelow), above(kAbove);
    ASSERT_TRUE(below.Make(CRect(0, 0, 200, 200)));
    ASSERT_TRUE(above.Make(CRect(50, 50, 150, 150)));
    TestHarness::PumpUntilIdle();
    // The window over it painted first, as a window brought up to date at once does.
    below.Invalidate();
    above.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(100, 100), kAbove);
    EXPECT_EQ(harness.Pixel(20, 20), kBelow);
    // Drawing outside painting is kept out of it too.
    CClientDC(&below).FillSolidRect(0, 0, 200, 200, kDrawn);
    EXPECT_EQ(harness.Pixel(100, 100), kAbove);
    EXPECT_EQ(harness.Pixel(20, 20), kDrawn);
}

// Two dirty areas of a window make one rectangle around both; a child inside it that neither
// touched is painted over by its parent and must paint again.
TEST_F(FrameworkTest, AChildInsideTheRectangleAroundTwoDirtyAreasPaintsAgain) {
    constexpr COLORREF kParent = RGB(200, 0, 0), kChild = RGB(0, 0, 200);
    Filled parent(kParent), child(kChild);
    ASSERT_TRUE(parent.Make(CRect(0, 0, 200, 200)));
    ASSERT_TRUE(child.MakeChild(parent, CRect(10, 10, 50, 50)));
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(harness.Pixel(30, 30), kChild);
    CRect right(100, 0, 110, 10), below(0, 100, 10, 110);
    parent.InvalidateRect(&right);
    parent.InvalidateRect(&below);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(30, 30), kChild);
    EXPECT_EQ(harness.Pixel(150, 150), kParent);
}

// A window uncovered (a dialog over it gone) with its children, one of which is brought up to date
// at once with what lies over it, before its parent has painted: the parent's paint that follows
// covers the siblings already painted, which paint again after it.
TEST_F(FrameworkTest, ChildrenPaintedBeforeTheirUncoveredParentPaintAgainAfterIt) {
    constexpr COLORREF kParent = RGB(200, 0, 0), kTitle = RGB(0, 0, 200), kList = RGB(0, 150, 0);
    constexpr COLORREF kCover = RGB(90, 90, 90);
    Filled parent(kParent), title(kTitle), list(kList);
    ASSERT_TRUE(parent.Make(CRect(0, 0, 200, 200)));
    // The title is created first and so lies over the list, as a dialog's header over its body.
    ASSERT_TRUE(title.MakeChild(parent, CRect(0, 0, 200, 20)));
    ASSERT_TRUE(list.MakeChild(parent, CRect(0, 20, 200, 180)));
    auto cover = std::make_unique<Filled>(kCover);
    ASSERT_TRUE(cover->Make(CRect(0, 0, 200, 200)));
    TestHarness::PumpUntilIdle();
    ASSERT_EQ(harness.Pixel(100, 10), kCover);
    cover.reset();
    list.UpdateWindow();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(harness.Pixel(100, 10), kTitle) << "the title painted before its parent";
    EXPECT_EQ(harness.Pixel(100, 100), kList);
    EXPECT_EQ(harness.Pixel(100, 190), kParent);
}

} // namespace

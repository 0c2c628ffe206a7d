// The button menu: layout of up to 50 entries in one, two or scrolling columns, picks by tap,
// shortcut and Enter, arrow-key moves, thumb-track throttling and the footer variants.
#include "program/ui/CMenu1Dlg.h"

#include "ChooserTestSupport.h"
#include "platform/framework/MessageClock.h"
#include "platform/framework/VirtualKeys.h"
#include "program/ui/CMenu2Dlg.h"
#include "shared-library/appbase/CBtn.h"
#include "tests/support/ShownTexts.h"

namespace {

// Run is modal, so each test first hands Script a callback that works the menu while it is up.
// Every callback has to end the menu by a pick or a cancel, or Run would not return.
class CMenu1DlgTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    // Entry i gets the id 100 + i, so a picked id of 105 means entry 5, and odd entries are marked
    // as leading to a submenu.
    static void fill(CMenu1Dlg& menu, int count) {
        for (int i = 0; i < count; ++i) {
            CString caption;
            caption.Format(L"Entry %d", i);
            menu.AddItem(caption, 100 + i, 0, i % 2, 1);
        }
    }
    // The queue is pumped first so that the panel is there and laid out. The reference is good
    // only while the menu runs; afterwards GetPanel answers null.
    static CMenu2Dlg& panel(CMenu1Dlg& menu) {
        TestHarness::PumpUntilIdle();
        return *menu.GetPanel();
    }
    // Turns the focused control's id into a position on the panel. The result has a meaning only
    // while an entry button has the focus, not a footer button.
    static int focusedPosition() { return TestHarness::FocusId() - int(CMenu2Dlg::kFirstButtonId); }
};

TEST_F(CMenu1DlgTest, ColumnOrderFillsTheLeftColumnFirst) {
    struct Case {
        int order;
        std::vector<CString> captions;
    };
    // Positions run row by row. With order 1 the seven entries are split into 0 to 3 on the left
    // and 4 to 6 on the right, so the rows read 0 4, 1 5, 2 6 and 3. With order 0 position and
    // entry are the same.
    for (const Case& c :
         {Case{1, {L"Entry 0", L"Entry 4", L"Entry 1", L"Entry 5", L"Entry 2", L"Entry 6", L"Entry 3"}},
          Case{0, {L"Entry 0", L"Entry 1", L"Entry 2", L"Entry 3", L"Entry 4", L"Entry 5", L"Entry 6"}}}) {
        CMenu1Dlg menu;
        fill(menu, 7);
        menu.m_columnOrder = c.order;
        std::vector<CString> shown;
        CMenu2Dlg::Arrangement arrangement{};
        Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
            CMenu2Dlg& p = panel(m);
            arrangement = p.GetArrangement();
            for (int i = 0; i < 7; ++i)
                shown.push_back(TestHarness::Text(&p, int(CMenu2Dlg::kFirstButtonId) + i));
            m.OnCancel();
        });
        EXPECT_EQ(menu.Run(1), IDCANCEL);
        EXPECT_EQ(arrangement, CMenu2Dlg::Arrangement::TwoColumns);
        EXPECT_EQ(shown, c.captions);
    }
}

TEST_F(CMenu1DlgTest, OneColumnIsCentredThreeQuartersWide) {
    CMenu1Dlg menu;
    fill(menu, 3);
    CRect first, second, client;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        CMenu2Dlg& p = panel(m);
        EXPECT_EQ(p.GetArrangement(), CMenu2Dlg::Arrangement::OneColumn);
        p.GetClientRect(&client);
        p.GetButton(0)->GetWindowRect(&first);
        p.GetButton(1)->GetWindowRect(&second);
        m.OnCancel();
    });
    menu.Run(1);
    // The product is cut down to whole pixels: a client width of 235 would give 176.
    EXPECT_EQ(first.Width(), int(client.Width() * 0.75));
    // Buttons follow each other with one pixel between them.
    EXPECT_EQ(second.top - first.top, menu.GetCount() > 0 ? first.Height() + 1 : 0);
}

TEST_F(CMenu1DlgTest, TapPicksTheEntryShownAtThatPosition) {
    CMenu1Dlg menu;
    fill(menu, 7);
    menu.m_columnOrder = 1;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) { TestHarness::Tap(&panel(m), int(CMenu2Dlg::kFirstButtonId) + 3); });
    EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
    // Position 3 shows entry 5 in the order 0, 4, 1, 5. The menu reports the entry, not the
    // position, and keeps it after the panel is gone.
    EXPECT_EQ(menu.m_nSelected, 5);
    EXPECT_EQ(menu.GetSelectedId(), 105);
    EXPECT_EQ(menu.GetPanel(), nullptr);
}

TEST_F(CMenu1DlgTest, ShortcutKeysPickTheFirstTwelveEntriesOnlyWhenSwitchedOn) {
    struct Case {
        int shortcuts;
        int entries;
        UINT key;
        int result;
        int selected;
    };
    // The digits 1 to 9 stand for entries 0 to 8 and the letters A to C for 9 to 11, so '3' gives
    // 2 and 'C' gives 11. 'B' means entry 10, which a menu of ten does not have. Result 8 is a
    // pick and 2 is IDCANCEL.
    for (const Case& c : {Case{1, 13, '3', 8, 2}, Case{1, 13, 'C', 8, 11}, Case{1, 10, 'B', 2, -1},
                          Case{0, 13, '1', 2, -1}}) {
        SCOPED_TRACE(c.key);
        CMenu1Dlg menu;
        fill(menu, c.entries);
        menu.m_shortcuts = c.shortcuts;
        Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
            panel(m).GetButton(0)->SetFocus();
            TestHarness::PressKey(c.key);
            // A key that picked has already ended the menu. Only an ignored one leaves it open,
            // and then it must be cancelled here.
            if (m.IsWindowVisible()) m.OnCancel();
        });
        EXPECT_EQ(menu.Run(1), c.result);
        EXPECT_EQ(menu.m_nSelected, c.selected);
    }
}

TEST_F(CMenu1DlgTest, ShortcutIconsStopAfterTheTwelfthEntry) {
    CMenu1Dlg menu;
    fill(menu, 13);
    // Both start with a value the test does not expect, so a callback that never ran would fail
    // it.
    UINT icon11 = 0, icon12 = 1;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        icon11 = panel(m).GetShortcutIcon(11);
        icon12 = panel(m).GetShortcutIcon(12);
        m.OnCancel();
    });
    menu.Run(1);
    EXPECT_EQ(icon11, CMenu2Dlg::kFirstShortcutIcon + 11);
    EXPECT_EQ(icon12, 0u);
}

TEST_F(CMenu1DlgTest, ArrowKeysMoveAndWrapAndEnterPicks) {
    struct Step {
        int from;
        UINT key;
        int to; // -1: footer button 1
    };
    struct Case {
        int entries;
        std::vector<Step> steps;
    };
    // Three entries stand in one column: down from the last goes to the footer, up from the first
    // wraps to the last, and sideways does nothing. Seven stand in rows 0 1, 2 3, 4 5 and 6: up
    // from 1 wraps to 5, the foot of its column, left from 0 wraps to 1, and 6 has no neighbour in
    // its row.
    const std::vector<Case> cases = {
        {3, {{1, VK_DOWN, 2}, {2, VK_DOWN, -1}, {0, VK_UP, 2}, {1, VK_RIGHT, 1}}},
        {7, {{1, VK_UP, 5}, {6, VK_LEFT, 6}, {6, VK_RIGHT, 6}, {0, VK_LEFT, 1}, {3, VK_RIGHT, 2}}},
    };
    for (const Case& c : cases) {
        CMenu1Dlg menu;
        fill(menu, c.entries);
        Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
            CMenu2Dlg& p = panel(m);
            for (const Step& s : c.steps) {
                SCOPED_TRACE(testing::Message() << c.entries << " entries, from " << s.from);
                p.GetButton(s.from)->SetFocus();
                TestHarness::PressKey(s.key);
                if (s.to < 0)
                    EXPECT_EQ(TestHarness::FocusId(), IDOK);
                else
                    EXPECT_EQ(focusedPosition(), s.to);
            }
            p.GetButton(1)->SetFocus();
            TestHarness::PressKey(VK_RETURN);
        });
        EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
        EXPECT_EQ(menu.GetSelectedId(), 101);
    }
}

TEST_F(CMenu1DlgTest, FiftyEntriesScrollAndThumbTrackingIsThrottled) {
    // The throttling goes by the message clock, so the test moves the time itself; with real time
    // the accepted positions would depend on the machine's speed.
    MessageClock::UseManualTime();
    CMenu1Dlg menu;
    fill(menu, 50);
    std::vector<int> positions;
    int movedBy = 0;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        CMenu2Dlg& p = panel(m);
        EXPECT_EQ(p.GetArrangement(), CMenu2Dlg::Arrangement::Scrolling);
        EXPECT_TRUE(p.ScrollBar().IsWindowVisible());
        CRect before, after;
        p.GetButton(0)->GetWindowRect(&before);
        const LPARAM bar = LPARAM(p.ScrollBar().GetSafeHwnd());
        p.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), bar);
        p.GetButton(0)->GetWindowRect(&after);
        movedBy = before.top - after.top;
        TestHarness::AdvanceClock(200);
        // The messages come 0, 50, 100 and 150 ms after the first and ask for 100, 110, 120 and
        // 130. The two in the middle come too soon and are dropped, not delayed.
        for (int i = 0; i < 4; ++i) {
            p.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100 + 10 * i), bar);
            positions.push_back(p.GetScrollPosition());
            TestHarness::AdvanceClock(50);
        }
        // Far beyond the last position, so the panel has to stop at its end. That brings entry 49
        // into view, where the tap can reach it.
        p.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000), bar);
        TestHarness::Tap(&p, int(CMenu2Dlg::kFirstButtonId) + 49);
    });
    EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
    EXPECT_EQ(menu.GetSelectedId(), 149);
    EXPECT_GT(movedBy, 0);
    // Accepted at 200 and 350 ms after the last accepted one: 100, kept, kept, 130.
    EXPECT_EQ(positions, (std::vector<int>{100, 100, 100, 130}));
}

TEST_F(CMenu1DlgTest, RunOptionZeroLeavesCancelAloneAndTheThirdButtonAnswers99) {
    // Starts as true, so that a false at the end can only come from the callback.
    bool okShown = true;
    {
        CMenu1Dlg menu;
        fill(menu, 2);
        menu.SetButtonLayout(3);
        Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
            panel(m);
            okShown = m.GetDlgItem(IDOK)->IsWindowVisible();
            TestHarness::Tap(&m, IDCANCEL);
        });
        EXPECT_EQ(menu.Run(0), IDCANCEL);
    }
    EXPECT_FALSE(okShown);
    CMenu1Dlg menu;
    fill(menu, 2);
    menu.SetButtonLayout(4);
    menu.SetThirdButton(L"More");
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        panel(m);
        TestHarness::Tap(&m, CXGDialog::kThirdButton);
    });
    // The third button ends the menu like a pick; only the id, which is not one of the entries'
    // ids, tells the caller the difference.
    EXPECT_EQ(menu.Run(1), CMenu1Dlg::kPicked);
    EXPECT_EQ(menu.GetSelectedId(), CMenu1Dlg::kThirdButtonIndex);
}

TEST_F(CMenu1DlgTest, SubmenuMarksFollowTheEntryShownAtEachPosition) {
    CMenu1Dlg menu;
    fill(menu, 7); // odd entries lead to a submenu
    menu.m_columnOrder = 1;
    std::vector<int> marks;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        CMenu2Dlg& p = panel(m);
        for (int i = 0; i < 7; ++i)
            marks.push_back(p.GetButton(i)->IsSubMenuIcon());
        m.OnCancel();
    });
    menu.Run(1);
    // Positions show entries 0, 4, 1, 5, 2, 6, 3.
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 1, 1, 0, 0, 1}));
}

TEST_F(CMenu1DlgTest, AccessorsOutsideTheEntriesAnswerEmpty) {
    CMenu1Dlg menu;
    fill(menu, 2);
    // Two entries make 0 and 1 the valid indexes, so both 2 and -1 are outside. None of this needs
    // the menu to run.
    EXPECT_EQ(menu.GetCaption(2), CString());
    EXPECT_EQ(menu.GetIcon(-1), 0);
    EXPECT_EQ(menu.GetSelectedId(), -1);
    // An index outside the entries is ignored, so the selection stays at -1, meaning none.
    menu.Select(5);
    EXPECT_EQ(menu.m_nSelected, -1);
}

using CMenu1DlgShot = Shots<CMenu1DlgTest>;

TEST_P(CMenu1DlgShot, ScreenshotOfAButtonMenu) {
    CMenu1Dlg menu;
    menu.SetTitle(L"Main Menu");
    // All entries share the id 1, which does no harm as nothing is picked here.
    for (const wchar_t* caption : {L"Job", L"Survey", L"Stakeout", L"COGO", L"Roads", L"Settings", L"Tools"})
        menu.AddItem(caption, 1, 0, 1, 1);
    menu.m_shortcuts = 1;
    bool saved = false;
    std::vector<CString> shown;
    CString title;
    Script<CMenu1Dlg>([&](CMenu1Dlg& m) {
        panel(m);
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("button-menu"));
        // Texts and title are read inside the callback, while the windows still exist, and
        // compared after Run has returned.
        shown = ShownTexts(m.GetSafeHwnd());
        title = m.GetTitle();
        m.OnCancel();
    });
    menu.Run(1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(title, CString(L"Main Menu"));
    // Every entry is on the panel at every size, none left off.
    for (const wchar_t* caption : {L"Job", L"Survey", L"Stakeout", L"COGO", L"Roads", L"Settings", L"Tools"})
        EXPECT_TRUE(HasText(shown, caption));
}

// Runs the picture test once for each screen in kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, CMenu1DlgShot, ::testing::ValuesIn(kScreens));

} // namespace

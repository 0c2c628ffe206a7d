// The menu engine: the stack, handing over and suspending, the start conditions of the
// measurement menus, the redraw held for the whole loop, and a loop that never spins.
#include "FrameTestSupport.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/ShownTexts.h"

namespace {

class CMenuAppTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        services.SetStarted(1);
    }
    // Menu id's builder records the id and then acts.
    void build(int id, std::function<void(CMenuApp&)> act = nullptr) {
        menus.SetBuilder(id, [this, id, act](CMenuApp& m) {
            shown.push_back(id);
            if (act) act(m);
        });
    }
    // The next button menu is answered with the result; its title is recorded.
    void answerMenu(INT_PTR result) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, result](CDialog& d) {
            titles.push_back(static_cast<CMenu1Dlg&>(d).GetTitle());
            d.EndDialog(result);
        });
    }
    static void cancel(CMenuApp& m) { m.PopMenu(); }

    std::vector<int> shown;
    std::vector<CString> titles;
};

TEST_F(CMenuAppTest, AnEmptyStackShowsNothingAndRedrawsTheMapOnce) {
    menus.Run();
    EXPECT_EQ(services.redraws, 1);
    EXPECT_EQ(services.GetStarted(), 1);
}

TEST_F(CMenuAppTest, CancelPopsBackToTheParentAndTheLastPopEndsTheLoop) {
    int visits = 0;
    build(0, [&visits](CMenuApp& m) {
        if (++visits == 1)
            m.PushMenu(1);
        else
            m.PopMenu();
    });
    build(1, cancel);
    menus.RunMainMenu();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(menus.GetStack().empty());
    EXPECT_EQ(services.redraws, 1); // once, however many menus ran
}

TEST_F(CMenuAppTest, AHandedOverToolBringsTheSameMenuBackWithCommand2589) {
    makeFrame();
    int visits = 0;
    build(3, [&visits](CMenuApp& m) {
        if (++visits == 1)
            m.SetRunning(0); // the tool starts; the menus close, the stack stays
        else
            m.ClearMenuStack();
    });
    menus.PushMenu(0);
    menus.PushMenu(3);
    menus.Run();
    EXPECT_EQ(shown, (std::vector<int>{3}));
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{0, 3}));
    frame->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shown, (std::vector<int>{3, 3}));
}

TEST_F(CMenuAppTest, ASuspendedEngineShowsNothingUntilItsWorkflowResumesIt) {
    makeFrame();
    build(5, [](CMenuApp& m) { m.SetSuspended(1); });
    menus.PushMenu(5);
    menus.Run();
    frame->PostMessage(WM_COMMAND, CMainFrame::kCmdProgramMenu);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(shown, (std::vector<int>{5}));
    build(5, cancel);
    menus.SetSuspended(0);
    menus.Run();
    EXPECT_EQ(shown, (std::vector<int>{5, 5}));
}

TEST_F(CMenuAppTest, TheMainMenuDiscardsAStackLeftBehindAndClearsTheSuspension) {
    build(0, cancel);
    menus.PushMenu(4);
    menus.PushMenu(13);
    menus.SetSuspended(1);
    menus.RunMainMenu();
    EXPECT_EQ(shown, (std::vector<int>{0}));
    EXPECT_TRUE(menus.GetStack().empty());
    EXPECT_EQ(menus.IsSuspended(), 0);
}

TEST_F(CMenuAppTest, WithoutAProjectTheLoopStopsAndKeepsTheStack) {
    build(2, [this](CMenuApp&) { services.projectDoc = 0; }); // a command closes the project
    menus.PushMenu(2);
    menus.Run();
    EXPECT_EQ(shown, (std::vector<int>{2}));
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{2}));
    menus.Run();
    EXPECT_EQ(shown.size(), 1u);
}

// The set-up menu comes in place of the measure menu, and of the stakeout menu after a box that
// tells why (measuring starts with the set-up anyway, staking does not).
TEST_F(CMenuAppTest, MeasureAndStakeoutGiveWayToTheSetUpMenuWhileTheStationIsNotOriented) {
    neighbours.connected = 1;
    for (const int asked : {CMenuApp::kMeasureMenu, CMenuApp::kStakeoutMenu}) {
        titles.clear();
        shown.clear();
        build(0, cancel);
        std::vector<CString> told;
        if (asked == CMenuApp::kStakeoutMenu)
            ModalResponders::AnswerDialogOfClass<CPrompt>([&told](CDialog& d) {
                TestHarness::PumpUntilIdle();
                told = ShownTexts(d.GetSafeHwnd());
                d.EndDialog(IDOK);
            });
        answerMenu(IDCANCEL); // menu 9
        menus.PushMenu(0);
        menus.PushMenu(asked);
        menus.Run();
        EXPECT_EQ(titles, (std::vector<CString>{CString(CLoadStr(16489))})) << asked;
        EXPECT_EQ(shown, (std::vector<int>{0})) << asked; // Cancel in 9 went back to 0, not to the menu asked
        EXPECT_EQ(HasText(told, L"set up the station first"), asked == CMenuApp::kStakeoutMenu) << asked;
        EXPECT_TRUE(ModalResponders::Unanswered().empty()) << asked;
    }
}

TEST_F(CMenuAppTest, WithoutAnInstrumentTheProfileDialogDecidesAndAMissingOneRemovesTheMenu) {
    struct Case {
        int profileAnswer;
        int connectedAfter;
        int profiles;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 1}}) {
        neighbours.profiles = 0;
        neighbours.profileAnswer = c.profileAnswer;
        menus.ClearMenuStack();
        menus.PushMenu(CMenuApp::kStakeoutMenu);
        EXPECT_EQ(menus.CheckInstrumentReady(), 0);
        EXPECT_EQ(neighbours.profiles, c.profiles);
        EXPECT_TRUE(menus.GetStack().empty());
    }
    neighbours.receiverActive = 1; // a GNSS receiver needs no set-up
    services.instType = 4;
    menus.PushMenu(CMenuApp::kMeasureMenu);
    EXPECT_EQ(menus.CheckInstrumentReady(), 1);
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{CMenuApp::kMeasureMenu}));
}

TEST_F(CMenuAppTest, AMenuThatCannotBeShownEndsTheLoopInsteadOfSpinning) {
    answerMenu(-1);
    menus.PushMenu(0);
    menus.PushMenu(14);
    menus.Run();
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{0}));

    build(0, cancel);
    menus.ClearMenuStack();
    menus.PushMenu(0);
    menus.PushMenu(40);
    menus.Run();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{0}));
}

TEST_F(CMenuAppTest, ATaskMenuHasTheCancelFooterAlone) {
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this](CDialog& d) {
        auto& menu = static_cast<CMenu1Dlg&>(d);
        titles.push_back(menu.GetTitle());
        EXPECT_EQ(menu.GetButtonLayout(), 2);
        d.EndDialog(IDCANCEL);
    });
    menus.PushMenu(3);
    menus.Run();
    EXPECT_EQ(titles, (std::vector<CString>{CString(CLoadStr(20342))}));
    EXPECT_TRUE(menus.GetStack().empty());
}

} // namespace

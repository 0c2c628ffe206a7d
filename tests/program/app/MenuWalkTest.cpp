// Every entry of every program menu of the running program, picked in turn: each reaches the
// application's handler, or a screen or tool that is built, unless it is listed below with the
// subsystem it waits for. A listed entry that is handled now must leave the list.
//
// Entries whose condition belongs to a subsystem that is not built do not show and so are not
// walked (the rotate page's undo entry before a run, the robotic and GNSS variants); the
// calibration's conditions are set so that all its entries show.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/calibration/CTransform.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/points/CCoordAv_CollectionManager.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "program/ui/StandIns.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

constexpr int kEveryEntry = -1;

struct Waiting {
    int menu;
    // kEveryEntry: the menu as a whole, whose entries wait or which cannot be shown.
    int command;
    const char* owner;
};

constexpr Waiting kWaiting[] = {
    // Shown only with a connected, set-up instrument; the walk cancels the instrument profile dialog.
    {4, kEveryEntry, "a connected instrument"},
    {8, kEveryEntry, "a connected instrument"},
};

const Waiting* waiting(int menu, int command) {
    for (const Waiting& w : kWaiting)
        if (w.menu == menu && (w.command == command || w.command == kEveryEntry)) return &w;
    return nullptr;
}

std::string joined(const std::vector<std::string>& notes) {
    std::ostringstream out;
    for (const std::string& note : notes)
        out << (&note == &notes.front() ? "" : ", ") << note;
    return out.str();
}

class MenuWalkTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        // Every question is answered no: the walk neither resets the settings nor leaves.
        prompts.answer = 0;
        CTransform& calibration = *app.GetTransform();
        calibration.Type = CTransform::kTypeSimilarity;
        calibration.Similarity.Calculate = 1;
        calibration.AllowPointAdjustment = 1;
    }

    // The menu shown on its own and left: its entries' commands, none when it was not shown.
    std::vector<int> entriesOf(int menu) {
        std::vector<int> commands;
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&commands](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& shown = static_cast<CMenu1Dlg&>(d);
            for (int i = 0; i < shown.GetCount(); ++i) {
                commands.push_back(shown.GetCommand(i));
            }
            leave(shown);
        });
        reached_ = show(menu);
        ModalResponders::Clear();
        return commands;
    }
    // The menu shown and the entry picked: the stand-ins the pick reached before the next menu or
    // the end; every later menu is left with the menus closed, every other dialog unanswered.
    std::vector<std::string> pick(int menu, int command) {
        bool picked = false;
        std::optional<std::vector<std::string>> reached;
        answerMenus(picked, reached, command);
        std::vector<std::string> atEnd = show(menu);
        ModalResponders::Clear();
        return reached ? *reached : atEnd;
    }
    // What the running of the menu reached when no pick was made.
    const std::vector<std::string>& reachedWithoutPick() const { return reached_; }

private:
    // With the menus closed first, Cancel ends every menu's loop.
    static void leave(CMenu1Dlg& menu) {
        CMenuApp& menus = *CQuovaleApp::Current()->GetMenuApp();
        menus.ClearMenuStack();
        menu.EndDialog(IDCANCEL);
    }
    void answerMenus(bool& picked, std::optional<std::vector<std::string>>& reached, int command) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, &picked, &reached, command](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& shown = static_cast<CMenu1Dlg&>(d);
            answerMenus(picked, reached, command);
            if (!picked) {
                picked = true;
                for (int i = 0; i < shown.GetCount(); ++i) {
                    if (shown.GetCommand(i) == command) return shown.Select(i);
                }
                ADD_FAILURE() << "no entry " << command;
            }
            if (!reached) reached = StandIns::Take();
            leave(shown);
        });
    }
    std::vector<std::string> show(int menu) {
        CMenuApp& menus = *app.GetMenuApp();
        menus.ClearMenuStack();
        menus.SetSuspended(0);
        StandIns::Take();
        menus.PushMenu(menu);
        menus.Run();
        TestHarness::PumpUntilIdle();
        std::vector<std::string> notes = StandIns::Take();
        menus.ClearMenuStack();
        menus.SetSuspended(0);
        return notes;
    }

    std::vector<std::string> reached_;
};

TEST_F(MenuWalkTest, EveryEntryReachesAHandlerOrWaitsForANamedSubsystem) {
    std::vector<const Waiting*> used;
    auto judge = [&used](int menu, int command, const std::vector<std::string>& reached) {
        const Waiting* listed = waiting(menu, command);
        if (listed && !reached.empty()) used.push_back(listed);
        if (listed && listed->command != kEveryEntry) {
            EXPECT_FALSE(reached.empty())
                << "menu " << menu << " entry " << command << " is handled now: take it off the list ("
                << listed->owner << ")";
        }
        if (!listed) {
            EXPECT_TRUE(reached.empty())
                << "menu " << menu << " entry " << command << " reaches no handler: " << joined(reached);
        }
    };
    for (int connected : {0, 1}) {
        driver.connected = connected;
        for (int menu = 0; menu < CMenuApp::kMenuCount; ++menu) {
            // The instrument's state changes only the main menu.
            if (connected && menu != 0) continue;
            SCOPED_TRACE("menu " + std::to_string(menu));
            const std::vector<int> commands = entriesOf(menu);
            if (commands.empty()) {
                judge(menu, kEveryEntry, reachedWithoutPick());
                const Waiting* listed = waiting(menu, kEveryEntry);
                EXPECT_NE(listed, nullptr) << "menu " << menu << " is not shown";
                if (listed) used.push_back(listed);
                continue;
            }
            if (menu == 0) {
                EXPECT_EQ(commands.size(), 10u);
            }
            for (int command : commands)
                judge(menu, command, pick(menu, command));
        }
    }
    for (const Waiting& w : kWaiting)
        EXPECT_NE(std::find(used.begin(), used.end(), &w), used.end())
            << "menu " << w.menu << " no longer waits for " << w.owner << ": take it off the list";
}

// Average from map: the menus wait while a point is picked on the map and come back however the
// pick ends; the picked point's average is reviewed, and a point without one is told.
TEST_F(MenuWalkTest, AverageFromMapReviewsThePickedPointAndGivesTheMenusBack) {
    constexpr int kSurveyMenu = 2, kAverageFromMap = 9;
    CMenuApp& menus = *app.GetMenuApp();
    auto* bar = dynamic_cast<CSelectPointToolbar*>(CMainFrame::Instance()->GetBar(MainFrameBar::SelectPoint));
    ASSERT_NE(bar, nullptr);
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    ASSERT_NE(store, nullptr);
    CgPoint* point = store->GetPoint(L"1");
    ASSERT_NE(point, nullptr);
    auto startPick = [&] {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& menu = static_cast<CMenu1Dlg&>(d);
            for (int i = 0; i < menu.GetCount(); ++i) {
                if (menu.GetCommand(i) == kAverageFromMap) return menu.Select(i);
            }
        });
        menus.ClearMenuStack();
        menus.PushMenu(kSurveyMenu);
        menus.Run();
        EXPECT_EQ(menus.IsSuspended(), 1) << "the menus wait for the pick";
        EXPECT_TRUE(bar->IsWindowVisible());
    };
    std::vector<CString> boxes;
    int reviews = 0;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&boxes](CDialog& d) {
        boxes.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
        d.EndDialog(IDOK);
    });
    startPick();
    bar->InputCallback(CSelectPointToolbar::kChosen, point, 0, 2);
    TestHarness::Tap(bar, CSelectPointToolbar::kAccept);
    EXPECT_EQ(menus.IsSuspended(), 0);
    ASSERT_EQ(boxes.size(), 1u) << "the point has no average";
    EXPECT_GE(boxes[0].Find(L"1"), 0) << boxes[0].utf8();

    startPick();
    TestHarness::Tap(bar, CSelectPointToolbar::kCancel);
    EXPECT_EQ(menus.IsSuspended(), 0);

    ASSERT_NE(app.GetCoordAvManager().GetOrCreateForPoint(point), nullptr);
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([&reviews](CDialog& d) {
        ++reviews;
        d.EndDialog(IDCANCEL);
    });
    startPick();
    bar->InputCallback(CSelectPointToolbar::kChosen, point, 0, 2);
    TestHarness::Tap(bar, CSelectPointToolbar::kAccept);
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(menus.IsSuspended(), 0);
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace

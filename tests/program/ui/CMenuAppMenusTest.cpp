// The program menus: what each offers under which conditions and what a pick does, driven
// through the menu engine with scripted picks against recording stand-ins.
#include "ChooserTestSupport.h"
#include "FrameTestSupport.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CMenu2Dlg.h"
#include "program/ui/CMenuServices.h"
#include "shared-library/appbase/CLoadStr.h"

#include <map>

namespace {

// Constructing one makes it the installed CMenuServices and destroying it installs null, so two
// must not overlap: the first to go would leave the other uninstalled. A test fills checks,
// answers and the plain answer fields before it runs a menu and reads the recorded vectors
// afterwards.
class RecordingMenuServices : public CMenuServices {
public:
    RecordingMenuServices() { Install(this); }
    ~RecordingMenuServices() override { Install(nullptr); }
    int Run(MenuOp op) override {
        ops.push_back(op);
        return answers.count(op) ? answers[op] : 0;
    }
    int Check(MenuCheck c) override { return checks.count(c) ? checks[c] : 0; }
    CString GetProjectFile() override { return L"site.qvp"; }
    int RunStartDialog(int) override { return startAnswer; }
    int ConfirmExit() override { return exitAnswer; }
    void ShowSettingsDlg(int page) override { settingsPages.push_back(page); }
    void OpenStartMenu() override { ++startMenus; }
    // Packs the three arguments into one decimal number, so (1, 1, 0) is recorded as 110 and (0,
    // 0, 0) as 0. The digits stay apart only while b and c are between 0 and 9.
    void ContinueStationSetup(int a, int b, int c) override { setups.push_back(a * 100 + b * 10 + c); }
    void RunMeasurementMode(int code, const CString& title) override { modes.push_back({code, title}); }
    void SetStakeMode(int mode) override { stakeModes.push_back(mode); }
    int GetCalibrationMethod() override { return method; }

    std::vector<MenuOp> ops;
    std::map<MenuOp, int> answers;
    std::map<MenuCheck, int> checks;
    int startAnswer = 0, exitAnswer = 1, startMenus = 0, method = 0;
    std::vector<int> settingsPages, setups, stakeModes;
    std::vector<std::pair<int, CString>> modes;
};

// One menu as it was shown.
struct Shown {
    CString title;
    std::vector<int> commands;
};

class CMenuAppMenusTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // A started program with a connected and oriented instrument is the baseline. While the
        // station is not oriented, the measure and stakeout menus give way to the set-up menu, and
        // a test of either would see menu 9 instead.
        services.SetStarted(1);
        neighbours.connected = 1;
        neighbours.oriented = 1;
    }
    // The next menu is recorded and answered: a command value picks that entry, else the result.
    void answer(int result, int command = -1) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, result, command](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            Shown s{menu.GetTitle(), {}};
            for (int i = 0; i < menu.GetCount(); ++i) {
                s.commands.push_back(menu.GetCommand(i));
            }
            menus_.push_back(s);
            // The entry is looked up by command because Select takes a position. If the menu does
            // not offer the command, the loop ends without a pick and the dialog closes with
            // result, which is 0 when called through pick.
            for (int i = 0; command >= 0 && i < menu.GetCount(); ++i)
                if (s.commands[size_t(i)] == command) return menu.Select(i);
            d.EndDialog(result);
        });
    }
    void pick(int command) { answer(0, command); }
    // Shows menu id on its own and answers it with Cancel.
    std::vector<int> commandsOf(int id) {
        // Clearing menus_ makes back() belong to this call, and the empty stack leaves nothing
        // beneath id for Cancel to return to. One answer is queued, so this does not suit a menu
        // that comes back after Cancel, as 20 does.
        menus_.clear();
        answer(IDCANCEL);
        menus.ClearMenuStack();
        menus.PushMenu(id);
        menus.Run();
        return menus_.empty() ? std::vector<int>{} : menus_.back().commands;
    }
    std::vector<CString> titles() const {
        std::vector<CString> out;
        for (const Shown& s : menus_)
            out.push_back(s.title);
        return out;
    }
    static CString text(UINT id) { return CLoadStr(id); }

    RecordingMenuServices menuServices;
    std::vector<Shown> menus_;
};

TEST_F(CMenuAppMenusTest, EntriesFollowTheConditions) {
    using C = std::vector<int>;
    neighbours.connected = 1;
    menuServices.checks[MenuCheck::InstrumentConnected] = 0;
    EXPECT_EQ(commandsOf(0), (C{0, 1, 2, 3, 4, 9, 5, 8, 7, 6}));
    menuServices.checks[MenuCheck::InstrumentConnected] = 1;
    EXPECT_EQ(commandsOf(0), (C{0, 1, 2, 3, 4, 10, 5, 8, 7, 6}));

    menuServices.checks[MenuCheck::RemoteCapable] = 1;
    EXPECT_EQ(commandsOf(4), (C{0, 1, 6, 7, 9, 4, 2, 3, 8, 10}));
    // RemoteCapable is still 1 here, yet 7, 9, 8 and 10 go: type 4 with an active receiver
    // outweighs it. The type and the receiver stay set for the rest of the test.
    services.instType = 4;
    neighbours.receiverActive = 1;
    EXPECT_EQ(commandsOf(4), (C{0, 1, 6, 4, 2, 3}));

    EXPECT_EQ(commandsOf(7), (C{0, 3, 4}));
    menuServices.method = 2;
    menuServices.checks[MenuCheck::CalibrationCalculate] = 1;
    menuServices.checks[MenuCheck::AllowPointAdjustment] = 1;
    EXPECT_EQ(commandsOf(7), (C{0, 1, 2, 3, 4}));

    EXPECT_EQ(commandsOf(17), (C{0, 1}));
    menuServices.checks[MenuCheck::RotTransHasPoints] = 1;
    EXPECT_EQ(commandsOf(17), (C{0, 1, 2}));
}

TEST_F(CMenuAppMenusTest, MeasureMenuByInstrument) {
    using C = std::vector<int>;
    struct Case {
        int type;
        int disto, canTurn, rawLogging;
        C commands;
        UINT title;
    };
    neighbours.receiverActive = 1;
    for (const Case& c : {
             // The paired rows of types 4 and 2 differ in one input to show its effect: raw
             // logging takes out 36, and a missing CanTurn takes out 29. The last row, a Disto
             // model of type 256, also lacks 45, 46, 1010 and 1005.
             Case{16, 0, 0, 0, {42, 43, 44}, 26476},
             Case{4, 0, 0, 0, {33, 36, 35, 1002, 45, 47, 27, 16, 30}, 28440},
             Case{4, 0, 0, 1, {33, 35, 1002, 45, 47, 27, 16, 30}, 28440},
             Case{2, 0, 1, 0, {1001, 0, 2, 1, 45, 46, 1010, 1002, 1003, 1004, 29, 1005}, 28404},
             Case{2, 0, 0, 0, {1001, 0, 2, 1, 45, 46, 1010, 1002, 1003, 1004, 1005}, 28404},
             Case{256, 1, 0, 0, {1001, 0, 2, 1, 1002, 1003, 1004}, 28404},
         }) {
        services.instType = c.type;
        // The three checks are written on each pass, zeros included, because the map outlives the
        // pass and an earlier row's 1 would carry over.
        menuServices.checks[MenuCheck::DistoModel] = c.disto;
        menuServices.checks[MenuCheck::CanTurn] = c.canTurn;
        menuServices.checks[MenuCheck::RawLogging] = c.rawLogging;
        EXPECT_EQ(commandsOf(8), c.commands) << c.type;
        EXPECT_EQ(menus_.back().title, text(c.title));
    }
}

TEST_F(CMenuAppMenusTest, SetupMenuByOrientation) {
    using C = std::vector<int>;
    neighbours.oriented = 1;
    EXPECT_EQ(commandsOf(9), (C{19, 21, 5, 25, 26, 27}));
    neighbours.oriented = 0;
    EXPECT_EQ(commandsOf(9), (C{19, 21, 5, 0, 1010, 16, 30}));
    // oriented is still 0. Against the list above, a Disto model gains 23 and 22, loses 21, 1010
    // and 30, and has 0 at the end.
    menuServices.checks[MenuCheck::DistoModel] = 1;
    EXPECT_EQ(commandsOf(9), (C{23, 19, 5, 22, 16, 0}));
}

TEST_F(CMenuAppMenusTest, MainMenuOkClosesAndCancelAsksBeforeLeaving) {
    menuServices.exitAnswer = 0;
    answer(IDCANCEL); // "no" to the exit question: the main menu again
    answer(IDOK);
    menus.RunMainMenu();
    EXPECT_EQ(menus_.size(), 2u);
    EXPECT_EQ(menus_[0].title, text(20332) + L"site.qvp");
    EXPECT_TRUE(menus.GetStack().empty());

    menuServices.exitAnswer = 1;
    answer(IDCANCEL);
    menus.RunMainMenu();
    EXPECT_EQ(menus_.size(), 3u);
    EXPECT_TRUE(menus.GetStack().empty());
}

TEST_F(CMenuAppMenusTest, PicksPushHandOverSuspendAndCloseOn1) {
    // Main menu → settings → program settings: handed over, the stack stays for 2589.
    pick(1);
    pick(0);
    menus.RunMainMenu();
    EXPECT_EQ(titles(), (std::vector<CString>{menus_[0].title, text(20337)}));
    EXPECT_EQ(menuServices.settingsPages, (std::vector<int>{0}));
    // Handing over stops the loop but leaves the stack, so a later Run resumes at the top entry,
    // menu 1, rather than at the main menu.
    EXPECT_EQ(menus.IsRunning(), 0);
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{0, 1}));

    // Units and scale cancelled: the settings menu again.
    menuServices.answers[MenuOp::EditUnitsAndScale] = 0;
    // Run resumes in menu 1: the edit returns 0 and the menu comes back, Cancel pops to menu 0,
    // and OK there closes it. That makes three more menus on top of the first two, hence the 5.
    pick(1);
    answer(IDCANCEL);
    answer(IDOK);
    menus.Run();
    EXPECT_EQ(menus_.size(), 5u);
    EXPECT_EQ(menuServices.ops, (std::vector<MenuOp>{MenuOp::EditUnitsAndScale}));
    EXPECT_TRUE(menus.GetStack().empty());

    // Averaging from the map suspends the menus.
    menus.PushMenu(2);
    pick(9);
    menus.Run();
    EXPECT_EQ(menus.IsSuspended(), 1);
    EXPECT_EQ(menus.GetStack(), (std::vector<int>{2}));
    EXPECT_EQ(menuServices.ops.back(), MenuOp::StartAverageFromMap);
}

TEST_F(CMenuAppMenusTest, StakeoutPicksCloseAndSetTheStakeMode) {
    // The pick needs command 9 in menu 4, which EntriesFollowTheConditions expects with
    // RemoteCapable set.
    menuServices.checks[MenuCheck::RemoteCapable] = 1;
    menus.PushMenu(0);
    menus.PushMenu(4);
    pick(9);
    menus.Run();
    // Menu 0 lies beneath menu 4, so an empty stack shows that the pick closes the whole chain and
    // does not just pop the stakeout menu.
    EXPECT_TRUE(menus.GetStack().empty());
    EXPECT_EQ(menuServices.stakeModes, (std::vector<int>{2}));
}

TEST_F(CMenuAppMenusTest, MeasurementModesArriveWithTheirTitles) {
    menus.PushMenu(19);
    pick(21);
    menus.Run();
    menus.PushMenu(10);
    pick(14);
    menus.Run();
    ASSERT_EQ(menuServices.modes.size(), 2u);
    EXPECT_EQ(menuServices.modes[0], (std::pair<int, CString>{21, text(16492)}));
    EXPECT_EQ(menuServices.modes[1], (std::pair<int, CString>{14, CString()}));
    EXPECT_TRUE(menus.GetStack().empty());
}

// Each set-up entry reads as the screen it opens, and no caption is another's start: "Resection"
// beside "Resection station" sent surveyors into the multiple backsight.
TEST_F(CMenuAppMenusTest, StationSetupEntriesReadAsTheScreensTheyOpen) {
    constexpr UINT kMultipleBacksightTitle = 15986;
    for (int oriented : {0, 1}) {
        neighbours.oriented = oriented;
        std::vector<std::pair<int, CString>> entries;
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, &entries](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            for (int i = 0; i < menu.GetCount(); ++i) {
                entries.emplace_back(menu.GetCommand(i), menu.GetCaption(i));
            }
            // With the stack cleared, Cancel leaves without showing the menu beneath.
            menus.ClearMenuStack();
            d.EndDialog(IDCANCEL);
        });
        menus.ClearMenuStack();
        menus.PushMenu(19);
        menus.Run();
        SCOPED_TRACE(oriented ? "oriented" : "not oriented");
        ASSERT_FALSE(entries.empty());
        bool multiple = false;
        for (const auto& [command, caption] : entries) {
            if (command == 21) {
                multiple = true;
                EXPECT_EQ(caption, text(kMultipleBacksightTitle));
            }
            for (const auto& [other, otherCaption] : entries) {
                if (other != command) {
                    // Find returning 0 means otherCaption begins with caption. The loops visit
                    // each pair both ways round, so it does not matter which caption is the
                    // longer, and two commands with the same caption fail as well.
                    EXPECT_NE(otherCaption.Find(caption), 0)
                        << caption.narrow() << " / " << otherCaption.narrow();
                }
            }
        }
        // Without this, a menu that no longer offers command 21 would skip the caption comparison
        // and still pass.
        EXPECT_TRUE(multiple);
    }
}

TEST_F(CMenuAppMenusTest, RoboticSetupFromMenu9OnAnEmptyStackAndItsCancelShowsMeasure) {
    // Not being oriented matters twice: menu 9 then offers 1010, and the measure menu reached
    // through menu 21 gives way to menu 9 again, which is why title 16489 is expected twice.
    neighbours.oriented = 0;
    menus.PushMenu(9);
    pick(1010);
    answer(IDCANCEL); // menu 21's second button: the measure menu, which needs set-up first
    answer(IDCANCEL);
    menus.Run();
    EXPECT_EQ(titles(), (std::vector<CString>{text(16489), text(16758), text(16489)}));
    EXPECT_TRUE(menus.GetStack().empty());
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(CMenuAppMenusTest, StartMenusIgnoreEscAndMenu20OkContinues) {
    menus.PushMenu(20);
    answer(IDCANCEL);
    answer(IDOK);
    menus.Run();
    EXPECT_EQ(menus_.size(), 2u);
    EXPECT_TRUE(menus.GetStack().empty());
    EXPECT_EQ(menuServices.modes, (std::vector<std::pair<int, CString>>{{2, CString()}}));

    menuServices.checks[MenuCheck::ShowUseLastSetup] = 1;
    menus.PushMenu(20);
    answer(IDOK);
    menus.Run();
    EXPECT_EQ(menuServices.setups, (std::vector<int>{110}));

    // A start menu that cannot be made ends the loop instead of showing itself again.
    menus.PushMenu(18);
    // A modal dialog that could not be created returns -1. The 4 expected below is two menus from
    // the first run, one from the second and this one.
    answer(-1);
    menus.Run();
    EXPECT_EQ(menus_.size(), 4u);
    EXPECT_TRUE(menus.GetStack().empty());
}

TEST_F(CMenuAppMenusTest, MultiSetCancelEndsWithCode12) {
    menus.PushMenu(CMenuApp::kMultiSetMenu);
    answer(IDCANCEL);
    menus.Run();
    menus.PushMenu(CMenuApp::kMultiSetMenu);
    pick(1);
    menus.Run();
    EXPECT_EQ(neighbours.multiSets, (std::vector<int>{12, 11}));
    EXPECT_TRUE(menus.GetStack().empty());
}

TEST_F(CMenuAppMenusTest, OpeningAnotherProjectOffersTheStartMenuWhenTheAssistantIsOn) {
    struct Case {
        int assistant, connected;
        int startMenus;
        std::vector<int> setups;
    };
    // The start menu needs both the assistant and a connection. If either is off, the set-up
    // continues directly with (0, 0, 0), recorded as a single 0.
    for (const Case& c : {Case{1, 1, 1, {}}, Case{1, 0, 0, {0}}, Case{0, 1, 0, {0}}}) {
        menuServices.startMenus = 0;
        menuServices.setups.clear();
        menuServices.startAnswer = 57601;
        menuServices.checks[MenuCheck::UseAssistantOnOpen] = c.assistant;
        neighbours.connected = c.connected;
        pick(0);
        menus.RunMainMenu();
        EXPECT_EQ(menuServices.startMenus, c.startMenus);
        EXPECT_EQ(menuServices.setups, c.setups);
        EXPECT_TRUE(menus.GetStack().empty());
    }
}

// Screenshots of the main menu and the stakeout menu at the handheld screens.
class MenuShotTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
    RecordingFrameServices frameServices;
    RecordingNeighbours neighbours;
    RecordingMenuServices menuServices;
    CMenuApp menus;
};

using MenuShot = Shots<MenuShotTest>;

TEST_P(MenuShot, MainAndStakeoutMenus) {
    neighbours.connected = 1;
    neighbours.oriented = 1;
    menuServices.checks[MenuCheck::MenuShortcuts] = 1;
    menuServices.checks[MenuCheck::RemoteCapable] = 1;
    int saved = 0;
    for (const char* what : {"main-menu", "stakeout-menu"})
        Script<CMenu1Dlg>([this, what, &saved](CMenu1Dlg& m) {
            TestHarness::PumpUntilIdle();
            saved += harness.SavePng(ShotPath(what)) ? 1 : 0;
            // Select takes a position, not a command: in the main menu's list that
            // EntriesFollowTheConditions expects, position 6 holds command 5. If the first save
            // fails, saved is 0 and the script cancels instead.
            if (saved == 1)
                m.Select(6); // stakeout
            else
                m.OnCancel();
        });
    menus.RunMainMenu();
    EXPECT_EQ(saved, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuShot, ::testing::ValuesIn(kScreens));

} // namespace

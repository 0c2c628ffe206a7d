// The station set-up offers after a project was opened, with a recording measurement controller.
#include "ProjectTestSupport.h"
#include "program/app/CStationSetupServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/appbase/CLoadStr.h"

#include <deque>

namespace {

// Stands in for the set-up screens: the queries return the fields a test sets, and each action
// appends a short text to calls. Comparing the whole list therefore checks the order and arguments
// as well as which actions ran.
class RecordingSetup : public CStationSetupServices {
public:
    RecordingSetup() { Install(this); }
    ~RecordingSetup() override { Install(nullptr); }
    int GetUseAssistantOnOpen() override { return assistant; }
    int GetShowUseLastSetup() override { return showUseLast; }
    int HasOccupiedPoint() override { return occupied; }
    int IsSetupComplete() override { return complete; }
    void DrawOrientation() override { calls.push_back("draw"); }
    void ForgetSetup() override { calls.push_back("forget"); }
    void SetBarMode(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
    void RunBarMode(int mode, const CString&) override { calls.push_back("run " + std::to_string(mode)); }
    void RelayoutBar() override { calls.push_back("relayout"); }
    void MarkStoredOccupiedPoint() override { calls.push_back("mark"); }
    void SetupStation(int code, const Pnt& point) override {
        calls.push_back("setup " + std::to_string(code) + " " + point.idTxt.utf8());
    }
    int EditPoint(Pnt& point, int mode) override {
        // The id is recorded before it is changed, so "edit 20 1" shows the point offered. A later
        // "setup 0 OC1" then proves that the edited point was passed on.
        calls.push_back("edit " + std::to_string(mode) + " " + point.idTxt.utf8());
        // Changed even when editResult is 0, so a test can tell whether a cancelled edit is
        // wrongly kept.
        point.idTxt = L"OC1";
        return editResult;
    }

    int assistant = 0, showUseLast = 1, occupied = 1, complete = 0, editResult = 1;
    std::vector<std::string> calls;
};

// Answers the questions in turn (no once the list is used up).
class AnsweringPrompts : public RecordingPrompts {
public:
    // Titles and messages are recorded at the same index, also for a question that gets the
    // default no.
    int AskYesNo(const CString& title, const CString& message) override {
        titles.push_back(title.utf8());
        asked.push_back(message.utf8());
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
    std::vector<std::string> titles;
};

class StationSetupTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // Installed after the base SetUp, so that these scripted answers are the ones in effect.
        CProjectPromptServices::Install(&questions);
    }
    // Expected texts come from the string resources, so a reworded message does not break the
    // comparisons.
    static std::string text(int id) { return CLoadStr(UINT(id)).utf8(); }

    RecordingSetup setup;
    AnsweringPrompts questions;
};

TEST_F(StationSetupTest, AGnssRoverIsOfferedNothing) {
    app.SetInstType(4);
    // Switched on so that the silence is due to the instrument type and not to a missing
    // assistant. Types 4 and 16 are both tried.
    setup.assistant = 1;
    app.ResumeSetup(0, 0, 0);
    app.OpenStartMenu();
    app.SetInstType(16);
    app.ResumeSetup(1, 1, 0);
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_TRUE(setup.calls.empty());
    EXPECT_EQ(app.GetStartMenuShown(), 0);
}

// A yes runs bar mode 2 and then draws; a no forgets the set-up, lays the bar out again, sets mode
// 49 and draws. With the question switched off the last set-up is used unasked, and without an
// occupied point there is only the drawing.
TEST_F(StationSetupTest, WithoutTheAssistantTheLastSetUpIsOfferedOnce) {
    struct Case {
        const char* name;
        int occupied;
        int showUseLast;
        std::deque<int> answers;
        std::vector<std::string> calls;
        size_t questions;
    };
    const Case cases[] = {
        {"no set-up: only drawn", 0, 1, {}, {"draw"}, 0},
        {"kept", 1, 1, {1}, {"run 2", "draw"}, 1},
        {"dropped", 1, 1, {0}, {"forget", "relayout", "mode 49", "draw"}, 1},
        {"question switched off", 1, 0, {}, {"run 2"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application for each row, so nothing remembered from an earlier offer affects the
        // next one.
        CQuovaleApp fresh;
        fresh.SetInstType(2);
        setup.occupied = c.occupied;
        setup.showUseLast = c.showUseLast;
        setup.calls.clear();
        questions.asked.clear();
        questions.answers = c.answers;
        fresh.ResumeSetup(0, 0, 0);
        EXPECT_EQ(setup.calls, c.calls);
        // Fatal, so that the first question is read only when it was really asked.
        ASSERT_EQ(questions.asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(questions.asked[0], text(32116));
        }
    }
}

// The question after opening, the question of a measurement that needs a set-up, the set-up's
// own boxes and its dialog all name the station set-up alike.
TEST_F(StationSetupTest, EveryTitleOfTheSetUpSpellsItAlike) {
    app.SetInstType(2);
    // Yes to the last set-up and no to the question of the measurement, which is why
    // RequireOrientation returns 0.
    questions.answers = {1, 0};
    app.ResumeSetup(0, 0, 0);
    TraverseCtrl* controller = app.GetTraverseCtrl();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->RequireOrientation(0), 0);
    ASSERT_EQ(questions.titles.size(), 2u);
    const std::string dialog = text(28712);
    // The wording is pinned once here; the other titles are compared with it.
    EXPECT_EQ(dialog, "Station Set-up");
    EXPECT_EQ(questions.titles[0], dialog);
    EXPECT_EQ(questions.titles[1], dialog);
    // The set-up workflow's boxes.
    EXPECT_EQ(text(25954), dialog);
}

TEST_F(StationSetupTest, TheAssistantShowsTheEmptyProjectsStartMenuOnce) {
    openPoints();
    app.SetInstType(3);
    setup.assistant = 1;
    app.OpenStartMenu();
    EXPECT_EQ(app.GetStartMenuShown(), 18);
    // The second call must change nothing, and neither call may ask a question.
    app.OpenStartMenu();
    EXPECT_EQ(app.GetStartMenuShown(), 18);
    EXPECT_TRUE(questions.asked.empty());
}

TEST_F(StationSetupTest, TheOccupiedPointIsStoredAndTheSetUpStartsOnIt) {
    app.SetInstType(2);
    questions.answers = {1, 1};
    EXPECT_EQ(app.OfferOccupiedPoint(), 1);
    ASSERT_EQ(questions.asked.size(), 2u);
    EXPECT_EQ(questions.asked[0], text(21987));
    EXPECT_EQ(questions.asked[1], text(21989));
    // Two times yes leads through the whole chain: point "1" is offered for editing, comes back as
    // "OC1", is marked as stored and is handed to the set-up with code 0.
    EXPECT_EQ(setup.calls, (std::vector<std::string>{"edit 20 1", "mark", "setup 0 OC1"}));
    // The stored point is the default from now on.
    EXPECT_EQ(app.Settings().occupiedId, L"OC1");
}

TEST_F(StationSetupTest, ALeftPointDialogPutsTheBarIntoMeasuringAndStartsNoSetUp) {
    app.SetInstType(2);
    setup.editResult = 0;
    // Leaving the dialog still returns 1, but the point is neither marked nor set up, and the
    // default id stays "1" although the dialog had changed its copy.
    EXPECT_EQ(app.StoreOccupiedPoint(9), 1);
    EXPECT_EQ(setup.calls, (std::vector<std::string>{"edit 20 1", "mode 49"}));
    EXPECT_EQ(app.Settings().occupiedId, L"1");
    // The same call with an accepted dialog passes its argument on, so 9 shows up as the code in
    // "setup 9 OC1".
    setup.editResult = 1;
    setup.calls.clear();
    app.StoreOccupiedPoint(9);
    EXPECT_EQ(setup.calls, (std::vector<std::string>{"edit 20 1", "mark", "setup 9 OC1"}));
}

} // namespace

// Point scanning: the grid's count in the summary, the refused interval, the serpentine walk of a
// run whose every point is stored by the measurement controller with its raw records, failures
// counted with and without the question, a stop through the progress window, and a small scan
// against the GeoCOM simulator.
#include "TsPagesTestSupport.h"
#include "platform/framework/VirtualKeys.h"
#include "program/totalstation/screens/CT2ScanDlg.h"
#include "shared-library/appbase/CBtn.h"
#include "tests/program/totalstation/measure/TraverseCtrlTestSupport.h"
#include "tests/support/GeoComSimulator.h"

#include <set>

namespace {

using Scan = CT2ScanDlg;

// An instrument that turns and measures at once, where it was turned to.
class InstantT2 : public ConnectedT2 {
public:
    // Only records the target, unnormalised, and reports success. The list doubles as the point
    // counter for Measure().
    int TurnToAngles(double hz, double zenith, int, CProgressWnd*, int*) override {
        turns.push_back({hz, zenith});
        return 1;
    }
    // Needs a preceding turn, because the shot takes its angles from the last one recorded. On
    // failure it returns 0 and leaves the shot untouched.
    int Measure(Shot* shot, int, CProgressWnd*, int*, int) override {
        const int n = int(turns.size());
        // The number of turns so far is the 1-based number of the current grid point, the number
        // that failing and onPoint work with.
        if (onPoint) onPoint(n);
        if (failing.count(n)) return 0;
        shot->InitShot(turns.back().first, turns.back().second, 10.0, 1.5);
        return 1;
    }
    std::vector<std::pair<double, double>> turns;
    std::set<int> failing;
    std::function<void(int)> onPoint;
};

// Runs the scan dialog with the instant instrument in place of the driver, while sideshots still
// go through the real controller into the fixture's store. Tests queue the prompt answers first,
// then call scan(), then look at the outcome, the turns and the prompts.
class PointScan : public TraverseCtrlFixture {
protected:
    PointScan() {
        ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder());
        app.GetHiDpi()->InitScaling();
        ModalResponders::Clear();
        // This switch and the queued answers are static and outlive the test, so the destructor
        // resets both.
        ModalResponders::SetEndUnanswered(true);
        services.driver = &instant;
        services.storeSideshot = [this](const Shot& shot) { return controller.StoreSideshot(shot); };
        store.rangeMin = L"1";
        controller.ResetNextPointId();
    }
    ~PointScan() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Each value answers one prompt, in order, so the queue must be filled before the scan asks.
    // The texts are kept for asked().
    void answer(std::initializer_list<int> answers) {
        for (int a : answers)
            ModalResponders::AnswerDialogOfClass<CPrompt>([this, a](CDialog& d) {
                prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
                d.EndDialog(a == 1 ? IDOK : IDCANCEL);
            });
    }
    // Runs the dialog on the window, with its script before the scan starts.
    void scan(const Scan::Window& window, const std::function<void(Scan&)>& before = nullptr) {
        // The responder is registered first because DoModal() below does not return until the
        // dialog has ended.
        ModalResponders::AnswerDialogOfClass<Scan>([&](CDialog& d) {
            auto& dialog = static_cast<Scan&>(d);
            // Sets the window directly, bypassing the fields; UpdateSummary() then brings the
            // count in line with it.
            dialog.GetWindow() = window;
            dialog.UpdateSummary();
            if (before) before(dialog);
            // The whole scan runs inside this call, so the outcome is complete on the next line
            // and is copied before the dialog goes away.
            dialog.OnOK();
            outcome = dialog.GetOutcome();
            dialog.EndDialog(IDCANCEL);
        });
        Scan dialog;
        dialog.DoModal();
    }
    bool asked(UINT textId) const {
        // Only the first 12 characters are compared, at the start of the prompt, because the shown
        // text can have numbers filled in, as the summary does.
        const CString wanted = CString(CLoadStr(textId));
        for (const CString& p : prompts)
            if (p.Find(wanted.Left(12).GetString()) == 0) return true;
        return false;
    }

    TestHarness harness{480, 640, 192};
    InstantT2 instant;
    std::vector<CString> prompts;
    Scan::Outcome outcome;
};

TEST_F(PointScan, TheSummaryCountsTheGrid) {
    struct Case {
        Scan::Window window;
        int count;
    };
    // Columns times rows, both ends included. The default gives 31 * 61 = 1891; 350 to 10 crosses
    // north and gives 21 columns; equal ends are one column, not a full circle. With the zeniths
    // swapped the rows become 60 - 120 + 1 = -59, and 31 * -59 = -1829 is returned as it is.
    for (const Case& c : {Case{{}, 1891}, Case{{350, 10, 120, 60, 1}, 21 * 61},
                          Case{{40, 40, 120, 60, 1}, 61}, Case{{0, 30, 60, 120, 1}, -1829}}) {
        EXPECT_EQ(Scan::CountPoints(c.window), c.count) << c.window.start << " " << c.window.end;
    }
    ModalResponders::AnswerDialogOfClass<Scan>([&](CDialog& d) {
        auto& dialog = static_cast<Scan&>(d);
        EXPECT_EQ(dialog.GetPointCount(), 1891);
        EXPECT_NE(TestHarness::Text(&dialog, int(Scan::kSummary)).Find(L"1891"), -1);
        EXPECT_TRUE(::IsWindowEnabled(dialog.GetFooterButton(IDOK)->GetSafeHwnd()));
        dialog.GetDlgItem(int(Scan::kIntervalField))->SetWindowText(L"0");
        // Setting the text alone does not notify the dialog; leaving the field makes it read the
        // interval and refresh the summary.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(Scan::kIntervalField, EN_KILLFOCUS),
                           LPARAM(dialog.GetDlgItem(int(Scan::kIntervalField))->GetSafeHwnd()));
        EXPECT_EQ(TestHarness::Text(&dialog, int(Scan::kSummary)), CString(CLoadStr(15264)));
        EXPECT_FALSE(::IsWindowEnabled(dialog.GetFooterButton(IDOK)->GetSafeHwnd()));
        answer({1});
        // Called directly, so the disabled button cannot hold it back and OnOK() has to refuse the
        // interval itself.
        dialog.OnOK();
        dialog.EndDialog(IDCANCEL);
    });
    Scan dialog;
    dialog.DoModal();
    ASSERT_EQ(prompts.size(), 1u) << "the key map's OK is refused too";
    EXPECT_EQ(prompts[0], CString(CLoadStr(15264)));
    EXPECT_TRUE(instant.turns.empty());
}

TEST_F(PointScan, EveryGridPointIsStoredAsASideshotDownOneColumnAndUpTheNext) {
    // One answer for the question before the start and one for the closing summary.
    answer({1, 1});
    scan({0, 2, 91, 89, 1});
    EXPECT_EQ(outcome.visited, 9);
    EXPECT_EQ(outcome.failed, 0);
    // Three columns of three rows. Every second column runs backwards, so between columns only the
    // horizontal angle changes: (0, 91) is followed by (1, 91).
    const std::vector<std::pair<double, double>> expected = {{0, 89}, {0, 90}, {0, 91}, {1, 91}, {1, 90},
                                                             {1, 89}, {2, 89}, {2, 90}, {2, 91}};
    EXPECT_EQ(instant.turns, expected);
    EXPECT_EQ(store.points.size(), 9u);
    EXPECT_EQ(records("SS").size(), 9u);
    EXPECT_EQ(records("OF").size(), 0u) << "no offsets for plain sideshots";
    EXPECT_TRUE(asked(15258)) << "the closing summary";
}

TEST_F(PointScan, AWindowAcrossNorthTurnsPastTheFullCircle) {
    answer({1, 1});
    // 20 degrees in steps of 10 give 350, 360 and 370. The dialog passes the last on as 370, not
    // 10.
    scan({350, 10, 90, 90, 10});
    ASSERT_EQ(instant.turns.size(), 3u);
    EXPECT_EQ(instant.turns[2].first, 370.0) << "the driver brings it into the circle";
}

TEST_F(PointScan, AnUpperZenithBelowTheLowerVisitsNothing) {
    answer({1, 1});
    // The count is negative here, but the scan is not refused: it asks to start, makes no turn and
    // closes with a summary of two zeros.
    scan({0, 30, 60, 120, 1});
    EXPECT_TRUE(instant.turns.empty());
    EXPECT_EQ(outcome.visited, 0);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], CString(FormatText(CString(CLoadStr(15258)).GetString(), 0, 0)));
}

TEST_F(PointScan, FailedPointsAreCountedAndAskedAboutUntilTheWarningIsOff) {
    // Points 2, 4 and 5 of 9 fail, leaving 6 stored. Once the question at point 2 is answered with
    // the first button, points 4 and 5 are counted without asking again.
    instant.failing = {2, 4, 5};
    answer({1, 1, 1});
    scan({0, 2, 91, 89, 1});
    EXPECT_EQ(outcome.failed, 3);
    EXPECT_EQ(store.points.size(), 6u);
    EXPECT_EQ(prompts.size(), 3u) << "start, one failure question, summary";

    prompts.clear();
    // Point numbers come from the length of this list. Left uncleared, the second run would start
    // at 10 and no point would fail.
    instant.turns.clear();
    answer({1, 1});
    // Checking the box changes only the control; UpdateData(TRUE) carries it into the dialog's
    // variable before the scan starts.
    scan({0, 2, 91, 89, 1},
         [](Scan& d) { d.CheckDlgButton(int(Scan::kNoWarningBox), BST_CHECKED), d.UpdateData(TRUE); });
    EXPECT_EQ(outcome.failed, 3);
    EXPECT_FALSE(asked(15257));
}

TEST_F(PointScan, AStopThroughTheProgressWindowEndsWithoutTheSummary) {
    HWND* target = nullptr;
    HWND dialogWindow = nullptr;
    // The window does not exist yet when the callback is made, so the callback holds a pointer to
    // the handle, which the script fills in before the scan starts.
    target = &dialogWindow;
    instant.onPoint = [target](int n) {
        // Posted, not sent: the key waits in the queue while point 3 is being measured, so that
        // point still counts as visited.
        if (n == 3) ::PostMessage(*target, WM_KEYDOWN, VK_ESCAPE, 0);
    };
    answer({1, 1});
    scan({0, 2, 91, 89, 1}, [&](Scan& d) { dialogWindow = d.GetSafeHwnd(); });
    EXPECT_EQ(outcome.stopped, 1);
    EXPECT_EQ(outcome.visited, 3);
    EXPECT_TRUE(asked(15256));
    EXPECT_FALSE(asked(15258));
}

// Uses the pages' fixture rather than PointScan, so the real driver turns and measures through the
// simulator.
class RobotScan : public TsPagesTest {};

TEST_F(RobotScan, ASmallGridAgainstTheInstrument) {
    GeoComSimulator simulator{pty};
    simulator.SetPrism(0.0, 90.0, 25.0);
    ASSERT_EQ(connect(0x10001), 1);
    std::vector<Shot> stored;
    // Collects the shots in place of the controller; returning 1 reports each as stored.
    services.storeSideshot = [&](const Shot& shot) {
        stored.push_back(shot);
        return 1;
    };
    ModalResponders::AnswerDialogOfClass<Scan>([&](CDialog& d) {
        auto& dialog = static_cast<Scan&>(d);
        // Two columns of two rows, walked as (10, 90), (10, 91), (11, 91), (11, 90), so the last
        // shot is back at zenith 90.
        dialog.GetWindow() = {10, 11, 91, 90, 1};
        dialog.UpdateSummary();
        answerPrompts({1, 1});
        dialog.OnOK();
        dialog.EndDialog(IDCANCEL);
    });
    Scan dialog;
    dialog.DoModal();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_NEAR(stored[0].hzCircle, 10.0, 0.05);
    EXPECT_NEAR(stored[3].hzCircle, 11.0, 0.05);
    EXPECT_NEAR(stored[3].zenith, 90.0, 0.05);
}

} // namespace

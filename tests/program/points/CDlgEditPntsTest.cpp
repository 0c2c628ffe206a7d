// The store and edit point dialog, the existing point dialog and the averaging dialog driven by
// taps, typing and the test clock at both handheld screens: id refusals, code completion, line
// commands, height edits, undefined points, the existing point choices and averaging.
#include "PointsTestSupport.h"
#include "StorePointTestSupport.h"

#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "program/gnssdata/G2DataStatistics.h"
#include "program/points/CCoordAveragerDlg.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CExistPntDlg.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeEngine.h"
#include "program/points/CGroupCodeServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/raw/CRawWriterServices.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/Screens.h"
#include "tests/support/ShownTexts.h"

#include <functional>

namespace {

using Script = std::function<void(CDlgEditPnts&)>;

// A tap on the control after a pause, so that taps in a row are not double taps.
void tapAlone(CWnd* parent, UINT id) {
    // The window rectangle is already in screen coordinates, which the tap needs. The control must
    // exist, as the result of GetDlgItem is used unchecked.
    RECT r{};
    parent->GetDlgItem(int(id))->GetWindowRect(&r);
    TestHarness::TapAlone(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The base of the fixtures here. The screen comes in through the constructor, so the same set-up
// serves tests at one fixed size and those repeated for each entry of kScreens.
class StoreDialogTest : public ::testing::Test {
protected:
    explicit StoreDialogTest(const Screen& screen)
        : screen_(screen), harness(screen.width, screen.height, screen.dpi) {
        // The file has to be in place before the library loads it. Its codes are out of order, so
        // a sorted list has to be the dialog's doing.
        std::ofstream(file.root / "Site_automap.csv", std::ios::binary)
            << "KEY\nTREE,Oak,,,,,,,,,,1,VEG,,3,,,,,,14,0.5,2,0\nTRAIL,Path,,,,,,,,,,0,ROADS,,5,,,,,,1,0.5,4,"
               "0\n"
               "CURB,Kerb,,,,,,,,,,1,ROADS,,7,,,,,,10,0.5,1,0\n";
        library.LoadAutomapFile(L"\\Site_automap.csv");
        figureServices.library = &library;
        services.raw = &file.raw;
        ModalResponders::SetEndUnanswered(true);
        // Each test starts with a recorder for message boxes in the queue. One that needs a box
        // answered differently clears the responders first, or this answer would be used up before
        // its own.
        onPrompt();
    }
    // The responders are process-wide and capture this fixture, so they must not outlive it.
    ~StoreDialogTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }

    std::filesystem::path shot(const char* what) const { return ShotPath(what, screen_); }

    // Every message box from now on is recorded and closed, with its check box ticked when asked.
    void onPrompt(int tick = 0) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, tick](CDialog& d) {
            TestHarness::PumpUntilIdle();
            messages.push_back(TestHarness::Text(&d, CPrompt::kMessageId));
            if (tick) tapAlone(&d, CPrompt::kCheckId);
            // An answer serves one box, so the next is registered here. It happens before the
            // closing tap because that tap may bring up another box before it returns.
            onPrompt(tick);
            // A box with a visible Cancel is closed by it, so a question is declined; a box
            // without one is closed with OK.
            CWnd* close = d.GetDlgItem(IDCANCEL) && d.GetDlgItem(IDCANCEL)->IsWindowVisible()
                              ? d.GetDlgItem(IDCANCEL)
                              : d.GetDlgItem(IDOK);
            TestHarness::Tap(close->GetSafeHwnd());
        });
    }
    // Runs the dialog on the point with the script; Cancel closes what the script left open.
    int run(Pnt& p, int flags, const Script& script, Shot* s = nullptr, G2DataStatistics* stats = nullptr) {
        // Registered before EditPoint, which blocks until the dialog ends; the script runs inside
        // its modal loop.
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<CDlgEditPnts&>(d));
            // Handles what the script's last tap left in the queue, so that the check below sees
            // whether the dialog has really closed.
            TestHarness::PumpUntilIdle();
            if (d.GetSafeHwnd() && d.IsWindowVisible()) TestHarness::Tap(&d, IDCANCEL);
        });
        // The fixture's own dialog object is used for each run, so tests can read sideshot,
        // overwrite, storedCount or the store mode after the window is gone.
        return dialog.EditPoint(&p, flags, s, stats, CString());
    }
    // Replaces the field's text by typing.
    static void type(CDlgEditPnts& d, UINT id, const CString& text) {
        // Selecting everything first makes the typing replace the old value. For an empty text
        // nothing would be typed, and Backspace has to delete the selection instead.
        CWnd* field = d.GetDlgItem(id);
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, -1);
        if (text.IsEmpty())
            TestHarness::PressKey(VK_BACK);
        else
            TestHarness::TypeText(text);
    }
    // Takes north, east, height, while SetCoords wants east first; addPoint in these tests takes
    // east first too.
    static Pnt measured(double n, double e, double z) {
        Pnt p;
        p.SetCoords(e, n, z);
        return p;
    }
    // Looks at the newest box only, and gives false instead of reading from an empty list when
    // none has appeared.
    bool lastMessageHas(const wchar_t* text) const {
        return !messages.empty() && messages.back().Find(text) >= 0;
    }

    Screen screen_;
    TestHarness harness;
    StoreTestApp app;
    // Declared before services, which keeps a pointer to its raw member, so the file is destroyed
    // after its user.
    RawRoot file;
    FakeStoreServices services;
    FakeFigureServices figureServices;
    AutomapCollectionQV automapLibrary;
    CEdFcfDoc library{automapLibrary};
    CDlgEditPnts dialog;
    std::vector<CString> messages;
};

using StoreDialogShots = Shots<StoreDialogTest>;
INSTANTIATE_TEST_SUITE_P(Screens, StoreDialogShots, ::testing::ValuesIn(kScreens));

// Fixes the screen to one size for tests of behaviour, which need no repeat for each screen.
class StoreDialogLogic : public StoreDialogTest {
protected:
    StoreDialogLogic() : StoreDialogTest(kQuarterVga) {}
};

TEST_F(StoreDialogLogic, IdAndDescriptionRefusalsKeepTheDialogOpen) {
    // An empty message marks a case that must store. Any other text has to appear in the box, with
    // the dialog left open and nothing stored.
    struct Case {
        const char* name;
        std::function<void(FakeStoreServices&)> setup;
        const wchar_t* id;
        const wchar_t* code;
        const wchar_t* message; // empty: stored
    } cases[] = {
        {"empty id", nullptr, L"", L"", L"Enter a point id"},
        {"above the range", [](FakeStoreServices& s) { s.rangeMin = L"1", s.rangeMax = L"100"; }, L"200", L"",
         L"outside the range 1 to 100"},
        {"inside the range", [](FakeStoreServices& s) { s.rangeMin = L"1", s.rangeMax = L"100"; }, L"50", L"",
         L""},
        {"letters without alphanumeric ids", nullptr, L"A1", L"", L"The point id A1 is not valid"},
        {"blank at the end", [](FakeStoreServices& s) { s.alphaNumeric = 1; }, L"B2 ", L"", L"blank"},
        {"comma in the description", nullptr, L"3", L"TREE,OAK", L"comma"},
        {"double quote in the description", nullptr, L"3", L"TREE\"", L"comma"},
        {"case-sensitive id beside P1", [](FakeStoreServices& s) { s.alphaNumeric = 1; }, L"p1", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Services and dialog are new for each case, so a range or an id setting cannot carry
        // over. P1 is stored in each of them, which the last case needs: with case-sensitive ids
        // p1 is a different, free id.
        FakeStoreServices fresh;
        fresh.raw = &file.raw;
        fresh.addPoint(L"P1", 0, 0, 0);
        if (c.setup) c.setup(fresh);
        messages.clear();
        CDlgEditPnts d;
        Pnt p = measured(10, 20, 30);
        bool openAfterOk = false;
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([&](CDialog& w) {
            TestHarness::PumpUntilIdle();
            type(static_cast<CDlgEditPnts&>(w), CDlgEditPnts::kId, c.id);
            type(static_cast<CDlgEditPnts&>(w), CDlgEditPnts::kDescription, c.code);
            TestHarness::Tap(&w, IDOK);
            TestHarness::PumpUntilIdle();
            // Read inside the answer, because after EditPoint returns the window is closed in
            // either case and the result alone would not show a refused OK.
            openAfterOk = w.GetSafeHwnd() && w.IsWindowVisible();
            if (openAfterOk) TestHarness::Tap(&w, IDCANCEL);
        });
        const int result = d.EditPoint(&p, CDlgEditPnts::kMeasured, nullptr, nullptr, CString());
        if (*c.message) {
            EXPECT_TRUE(openAfterOk);
            // The refused dialog was closed by the Cancel tap above, hence this result and not one
            // of its own.
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(lastMessageHas(c.message)) << (messages.empty() ? CString() : messages.back());
            EXPECT_TRUE(fresh.storedIds.empty());
        } else {
            EXPECT_EQ(result, 1);
            ASSERT_EQ(fresh.storedIds.size(), 1u);
            EXPECT_EQ(fresh.storedIds[0], CString(c.id));
        }
    }
}

TEST_F(StoreDialogLogic, TheAlphanumericCheckBoxSwitchesAlphanumericIdsOn) {
    // Removes the answer the constructor queued. It would otherwise take the first box and close
    // it without ticking the check box.
    ModalResponders::Clear();
    onPrompt(1);
    Pnt p = measured(1, 2, 3);
    // X7 is refused while ids are numeric, and the refusal carries the check box. Ticking it
    // switches on alphanumeric ids and, with them, case-sensitive comparison.
    run(p, CDlgEditPnts::kMeasured, [&](CDlgEditPnts& d) {
        type(d, CDlgEditPnts::kId, L"X7");
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_TRUE(lastMessageHas(L"X7"));
    EXPECT_EQ(services.alphaNumeric, 1);
    EXPECT_EQ(services.caseSensitive, 1);
}

TEST_F(StoreDialogLogic, CaseInsensitiveIdsFindTheStoredPoint) {
    services.alphaNumeric = 1;
    services.caseSensitive = 0;
    services.addPoint(L"P1", 0, 0, 0);
    int asked = 0;
    // The existing point dialog opens only if p1 was matched with the stored P1, so counting it
    // proves the match. Its Cancel goes back to the store dialog, which run then cancels.
    ModalResponders::AnswerDialogOfClass<CExistPntDlg>([&](CDialog& d) {
        ++asked;
        d.EndDialog(IDCANCEL);
    });
    Pnt p = measured(1, 2, 3);
    run(p, CDlgEditPnts::kMeasured, [&](CDlgEditPnts& d) {
        type(d, CDlgEditPnts::kId, L"p1");
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(services.storedIds.empty()) << "back to the store dialog";
}

// The library holds TREE, TRAIL and CURB in that order; the list keeps them sorted.
TEST_P(StoreDialogShots, CodeCompletionOpensTheListAndItsTimerClosesIt) {
    Pnt p = measured(1, 2, 3);
    run(p, CDlgEditPnts::kMeasured, [&](CDlgEditPnts& d) {
        CListBox& list = d.GetCodeList();
        // A list box reports a failure as -1, which would become a huge size when converted; the
        // lower limit of 0 prevents that.
        std::vector<CString> entries(size_t(std::max(list.GetCount(), 0)));
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetText(i, entries[size_t(i)]);
        EXPECT_EQ(entries, (std::vector<CString>{L"CURB", L"TRAIL", L"TREE"}));
        CWnd* code = d.GetDlgItem(CDlgEditPnts::kDescription);
        code->SetFocus();
        // Both TRAIL and TREE start with TR, and the first in the sorted list wins. The selection
        // from 2 to 5 covers AIL, so the next key replaces it.
        TestHarness::TypeText(L"tr");
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"TRAIL");
        DWORD from = 0, to = 0;
        code->SendMessage(EM_GETSEL, WPARAM(&from), LPARAM(&to));
        EXPECT_EQ(from, 2u) << "the completed part is selected";
        EXPECT_EQ(to, 5u);
        EXPECT_TRUE(d.IsCodeListOpen());
        EXPECT_TRUE(list.IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(CDlgEditPnts::kCoord0)->IsWindowVisible())
            << "the open list covers the fields";
        harness.SavePng(shot("store-point-code-list"));
        // Deletes the selected AIL. Completing at once would put it back, and the text could never
        // be shortened.
        TestHarness::PressKey(VK_BACK);
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"TR")
            << "no completion after Backspace";
        TestHarness::TypeText(L"e");
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"TREE");
        // The entries are CURB 0, TRAIL 1, TREE 2. Up goes from 2 to 1, the first Down back to 2,
        // and the second has nowhere to go.
        TestHarness::PressKey(VK_UP);
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"TRAIL") << "Up moves through the list";
        TestHarness::PressKey(VK_DOWN);
        TestHarness::PressKey(VK_DOWN);
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"TREE") << "kept at the last entry";
        // Leaving the field does not close the list at once but after a delay. The test clock is
        // moved by hand: at 100 it is still open, at 300 in all it is closed and the fields show
        // again.
        d.GetDlgItem(CDlgEditPnts::kId)->SetFocus();
        TestHarness::AdvanceClock(100);
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(d.IsCodeListOpen()) << "still open before the delay";
        TestHarness::AdvanceClock(200);
        TestHarness::PumpUntilIdle();
        EXPECT_FALSE(d.IsCodeListOpen());
        EXPECT_TRUE(d.GetDlgItem(CDlgEditPnts::kCoord0)->IsWindowVisible());

        code->SetFocus();
        // Selects the whole code, so the x replaces it. No entry starts with X, so nothing is
        // completed.
        code->SendMessage(EM_SETSEL, 0, -1);
        TestHarness::TypeText(L"x");
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), L"X")
            << "no code: typed text in upper case";
        // A tap picks an entry, the one the typing selected as well as another.
        const struct {
            const wchar_t* typed;
            int tapped;
            const wchar_t* picked;
        } taps[] = {{L"tre", 2, L"TREE"}, {L"c", 1, L"TRAIL"}};
        // Typing tre already selects entry 2, so that tap brings no change of selection and must
        // still pick. Typing c selects CURB, and the tap on entry 1 must override it with TRAIL.
        for (const auto& tap : taps) {
            code->SendMessage(EM_SETSEL, 0, -1);
            TestHarness::TypeText(tap.typed);
            ASSERT_TRUE(d.IsCodeListOpen()) << tap.typed;
            // The rectangle is relative to the list, so its middle is converted to screen
            // coordinates before the tap.
            RECT item{};
            list.GetItemRect(tap.tapped, &item);
            POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
            list.ClientToScreen(&at);
            TestHarness::TapAt(at);
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), tap.picked) << tap.typed;
            EXPECT_FALSE(d.IsCodeListOpen()) << tap.typed;
            EXPECT_FALSE(list.IsWindowVisible()) << tap.typed;
            EXPECT_EQ(::GetFocus(), code->GetSafeHwnd()) << "the field keeps the focus";
        }
        // Lets any delay still running end, so the picture shows the settled dialog.
        TestHarness::AdvanceClock(300);
        TestHarness::PumpUntilIdle();
        harness.SavePng(shot("store-point"));
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(services.storedIds.size(), 1u);
    // The last tap picked TRAIL, and storing the point makes it the current code.
    EXPECT_EQ(services.currentCode, L"TRAIL");
    EXPECT_EQ(services.nextSetFrom, L"1") << "the traverse goes on from the stored id";
}

TEST_F(StoreDialogLogic, LineCommandButtonsSetTheCommandAndAnArcFallsBackToStraight) {
    Pnt p = measured(1, 2, 3);
    run(p, CDlgEditPnts::kMeasured, [&](CDlgEditPnts& d) {
        // Each button works as a switch: the first tap sets its command and presses the button,
        // the next one on the same button sets the command back to 0.
        tapAlone(&d, CDlgEditPnts::kStraight);
        EXPECT_EQ(services.GetLineCommand(), CDlgEditPnts::kLineStraight);
        EXPECT_EQ(TestHarness::CheckState(&d, CDlgEditPnts::kStraight), 1);
        tapAlone(&d, CDlgEditPnts::kStraight);
        EXPECT_EQ(services.GetLineCommand(), 0) << "a second tap ends the command";
        tapAlone(&d, CDlgEditPnts::kSmooth);
        EXPECT_EQ(services.GetLineCommand(), CDlgEditPnts::kLineSmooth);
        // Only one command can be active. Choosing the arc replaces the smooth line and releases
        // its button without a tap on it.
        tapAlone(&d, CDlgEditPnts::kArc);
        EXPECT_EQ(services.GetLineCommand(), CDlgEditPnts::kLineArc);
        EXPECT_EQ(TestHarness::CheckState(&d, CDlgEditPnts::kSmooth), 0);
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(services.storedIds.size(), 1u);
    // The arc applies to the point just stored. Afterwards the command is straight, not 0, so the
    // line itself goes on.
    EXPECT_EQ(services.GetLineCommand(), CDlgEditPnts::kLineStraight);
}

TEST_F(StoreDialogLogic, ATargetHeightEditRecomputesThePointAndCancelUndoesIt) {
    Shot s;
    // A shot over 25 with a target height of 1.5, matching the point 25 north at height 8.5. A
    // target of 2 is 0.5 higher and so lowers the point to 8.0.
    s.InitShot(0, 90, 25, 1.5);
    Pnt p = measured(25, 0, 8.5);
    // The script leaves the dialog open, so run taps Cancel. The preview has by then changed the
    // dialog's own point, yet neither the shot nor the caller's point may show it.
    run(
        p, CDlgEditPnts::kMeasured,
        [&](CDlgEditPnts& d) {
            type(d, CDlgEditPnts::kHeight, L"2");
            EXPECT_NEAR(d.GetPoint().elev, 8.0, 1e-9) << "reduced again with the typed target";
            EXPECT_EQ(s.targetHgt, 1.5) << "the shot is not touched before OK";
        },
        &s);
    EXPECT_EQ(s.targetHgt, 1.5);
    EXPECT_NEAR(p.elev, 8.5, 1e-9);
    EXPECT_TRUE(services.storedIds.empty());

    // The same edit confirmed. It starts again from 8.5 and 1.5, and now the shot and the point
    // both take the new values.
    run(
        p, CDlgEditPnts::kMeasured,
        [&](CDlgEditPnts& d) {
            type(d, CDlgEditPnts::kHeight, L"2");
            TestHarness::Tap(&d, IDOK);
        },
        &s);
    EXPECT_EQ(s.targetHgt, 2.0);
    EXPECT_NEAR(p.elev, 8.0, 1e-9);
    EXPECT_EQ(dialog.sideshot, 1);
}

TEST_F(StoreDialogLogic, AnUnreadableTargetHeightIsRefusedOnLeavingAndItsValueOnEntryComesBack) {
    Shot s;
    s.InitShot(0, 90, 25, 1.5);
    Pnt p = measured(25, 0, 8.5);
    CString shown, after;
    size_t boxes = 0;
    int focus = 0;
    // This routing is global, so it is switched off again after the run and before the checks.
    CPrompt::InstallAsAppMessageBox(true); // the reader's box is a prompt, recorded
    run(
        p, CDlgEditPnts::kMeasured,
        [&](CDlgEditPnts& d) {
            shown = TestHarness::Text(&d, CDlgEditPnts::kHeight);
            // Counts from here, so that only the box raised by leaving the field is counted.
            const size_t before = messages.size();
            // While typing, the readable 2 is enough for a preview at 8.0. Leaving the field
            // judges the whole text, refuses 2x and brings back both the 1.5 and the height 8.5.
            type(d, CDlgEditPnts::kHeight, L"2x");
            EXPECT_NEAR(d.GetPoint().elev, 8.0, 1e-9) << "the readable beginning previewed";
            tapAlone(&d, CDlgEditPnts::kDescription);
            boxes = messages.size() - before;
            EXPECT_TRUE(lastMessageHas(L"2x"));
            EXPECT_NEAR(d.GetPoint().elev, 8.5, 1e-9) << "the height the field had when entered";
            after = TestHarness::Text(&d, CDlgEditPnts::kHeight);
            focus = TestHarness::FocusId();
            // OK follows the refusal at once, so the checks after the run show that it uses the
            // restored height and not the 2 of the preview.
            TestHarness::Tap(&d, IDOK);
        },
        &s);
    CPrompt::InstallAsAppMessageBox(false);
    EXPECT_EQ(boxes, 1u);
    EXPECT_EQ(after, shown);
    EXPECT_EQ(focus, int(CDlgEditPnts::kHeight)) << "back in the field to try again";
    EXPECT_EQ(s.targetHgt, 1.5);
    EXPECT_NEAR(p.elev, 8.5, 1e-9);
}

// The solution text the GNSS manager gives a solution type.
class SolutionTexts : public CRawWriterServices {
public:
    // Installed for as long as the object lives; the destructor takes the pointer back so that no
    // later call reaches a destroyed object.
    SolutionTexts() { Install(this); }
    ~SolutionTexts() override { Install(nullptr); }
    CString GetSolutionText(unsigned type, int longForm) override {
        // Puts both arguments into the text, so a report line shows which type was passed and
        // which form was asked for.
        return FormatText(L"type %u form %d", type, longForm);
    }
};

// The information report of a measured point: its lines as the text report viewer showed them.
class InformationReport : public StoreDialogTest {
protected:
    // The default screen serves the plain tests, while the picture test passes one in for each
    // run.
    explicit InformationReport(const Screen& screen = kQuarterVga) : StoreDialogTest(screen) {
        observation.InitShot(30, 90, 25, 1.5);
        // The values all differ, so a line that shows the wrong one cannot match by chance. The
        // three DOP values have a third decimal to make the rounding visible.
        stats.epochCount = 12;
        stats.satellitesUsed = 7;
        stats.pdop = 2.345;
        stats.hdop = 1.234;
        stats.vdop = 3.456;
        stats.solutionType = 4;
        stats.meanPosition.latitude = 47.5;
        stats.meanPosition.longitude = 8.25;
        stats.meanPosition.height = 500;
        stats.meanPosition.sdNorth = 0.011;
        stats.meanPosition.sdEast = 0.012;
        stats.meanPosition.sdVertical = 0.025;
    }
    // The report of the point measured with the shot or the statistics; taken is called on it.
    CString report(Shot* s, G2DataStatistics* g, const std::function<void(CTextDlg&)>& taken = nullptr) {
        CString text;
        // The viewer opens while the tap on the information button is still being handled, so its
        // answer must be queued before the store dialog runs.
        ModalResponders::AnswerDialogOfClass<CTextDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& viewer = static_cast<CTextDlg&>(d);
            viewer.GetTextField().GetWindowText(text);
            // Called before the viewer ends, since pictures and shown texts need its window.
            if (taken) taken(viewer);
            d.EndDialog(IDCANCEL);
        });
        Pnt p = measured(1000, 2000, 100);
        // Nothing is stored: once the viewer has closed, run cancels the store dialog.
        run(
            p, CDlgEditPnts::kMeasured, [](CDlgEditPnts& d) { TestHarness::Tap(&d, CDlgEditPnts::kInfo); }, s,
            g);
        return text;
    }
    // The label of a coordinate column as the report pads it.
    static CString label(int column, int width) { return utility().GetCoordLabel(column, 1, 1, width, 0); }
    // The expected lengths go through the program's own formatter, so the comparison holds for
    // whatever units and decimals the test application has set.
    static CString utilityLength(double v) { return utility().FormatUnitLen(v, 0, 0, 0, -1); }
    static CSurveyUtility& utility() {
        // The result of the cast is used unchecked, so an application whose utility is a
        // CSurveyUtility must be current; the fixture's app provides it.
        return *dynamic_cast<CSurveyUtility*>(CQVBaseApp::Current()->UtilBase());
    }

    SolutionTexts solutions;
    Shot observation;
    G2DataStatistics stats;
};
using InformationReportShots = Shots<InformationReport>;
INSTANTIATE_TEST_SUITE_P(Screens, InformationReportShots, ::testing::ValuesIn(kScreens));

TEST_F(InformationReport, EachKindListsItsValuesWithPaddedCoordinateLabels) {
    struct Case {
        const char* kind;
        bool gnss;
        int labelWidth;
    };
    // The two kinds pad their labels differently, to 21 and to 20, so the same coordinates do not
    // give the same lines in both reports.
    for (const Case& c : {Case{"total station", false, 21}, Case{"GNSS", true, 20}}) {
        SCOPED_TRACE(c.kind);
        // Exactly one of the two sources is passed, and that choice decides which kind of report
        // appears.
        const CString text = report(c.gnss ? nullptr : &observation, c.gnss ? &stats : nullptr);
        const CString coordinates = label(0, c.labelWidth) + utilityLength(1000) + L"\r\n" +
                                    label(1, c.labelWidth) + utilityLength(2000) + L"\r\n" +
                                    label(2, c.labelWidth) + utilityLength(100) + L"\r\n\r\n";
        EXPECT_GE(text.Find(coordinates), 0) << text.utf8();
        if (!c.gnss) {
            // A total station report shows the measured distance, here the 25 of the shot, and
            // skips the GNSS checks below.
            EXPECT_GE(text.Find(CString(CLoadStr(21277)) + utilityLength(25) + L"\r\n"), 0) << text.utf8();
            continue;
        }
        // The closing lines in order: solution, 12 epochs, 7 satellites, then the three DOP values
        // with two decimals, where 1.234 becomes 1.23 and 3.456 becomes 3.46.
        const CString tail = CString(CLoadStr(21286)) + L"type 4 form 1\r\n" + CLoadStr(21287) + L"12\r\n" +
                             CLoadStr(21288) + L"7\r\n" + CLoadStr(21274) + L"1.23\r\n" + CLoadStr(21289) +
                             L"3.46\r\n" + CLoadStr(21290) + L"2.35";
        // Comparing the end of the text also proves that no line follows and that the last one has
        // no line break.
        EXPECT_EQ(text.Right(tail.GetLength()), tail) << text.utf8();
    }
}

TEST_P(InformationReportShots, TheGnssReport) {
    std::vector<CString> shown;
    report(nullptr, &stats, [&](CTextDlg& viewer) {
        EXPECT_TRUE(harness.SavePng(shot("store-information-gnss"), viewer.GetSafeHwnd()));
        // The texts are collected while the viewer is open; when report returns, its windows are
        // gone.
        shown = ShownTexts(viewer.GetSafeHwnd());
    });
    EXPECT_FALSE(shown.empty()) << "the report has its lines";
}

TEST_F(StoreDialogLogic, APointWithoutPositionCannotBeStoredUntilOneIsTyped) {
    // Left without coordinates on purpose, so that both are undefined and not 0, which would be a
    // valid position.
    Pnt p;
    run(p, CDlgEditPnts::kUserEntered, [&](CDlgEditPnts& d) {
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kCoord0), L"") << "shown undefined, not at 0";
        TestHarness::Tap(&d, IDOK);
        EXPECT_TRUE(lastMessageHas(L"no horizontal position"));
        EXPECT_TRUE(services.storedIds.empty());
        // The refused OK left the dialog open, so the same window goes on. The height stays
        // untyped: a horizontal position is enough to store.
        type(d, CDlgEditPnts::kCoord0, L"100");
        type(d, CDlgEditPnts::kCoord1, L"200");
        // Moves the focus away from the second coordinate, so the handling for leaving that field
        // runs before OK.
        d.GetDlgItem(CDlgEditPnts::kId)->SetFocus();
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(services.storedIds.size(), 1u);
    EXPECT_EQ(services.storedAttributes.role, 6);
    EXPECT_TRUE(p.east != UNDEFINED_VALUE && p.north != UNDEFINED_VALUE);
}

TEST_F(StoreDialogLogic, ATapSelectsACoordinateSoTypingReplacesItAndAnUnreadableOneIsRefusedKeepingItsValue) {
    Pnt p;
    p.SetIdTxt(L"7", nullptr);
    int refused = 0;
    bool eastSecond = false;
    CPrompt::InstallAsAppMessageBox(true); // the parser's box is a prompt, recorded
    run(p, CDlgEditPnts::kUserEntered, [&](CDlgEditPnts& d) {
        // Which field holds the easting depends on the coordinate order, so it is read from the
        // label and used when the stored values are checked.
        eastSecond = TestHarness::Text(&d, CDlgEditPnts::kLabel1).Find(L"E") == 0;
        // The way a surveyor enters them: a tap on each field, then the digits.
        for (const auto& [id, text] : {std::pair{CDlgEditPnts::kCoord0, L"100"},
                                       {CDlgEditPnts::kCoord1, L"0"},
                                       {CDlgEditPnts::kCoord1, L"5010"},
                                       {CDlgEditPnts::kCoord2, L"12.5"}}) {
            // The second coordinate is entered twice, 0 and then 5010. If the tap did not select
            // the old value, the new digits would be added to the formatted 0 instead of replacing
            // it.
            tapAlone(&d, id);
            TestHarness::TypeText(text);
        }
        // Leaving the field formats its value; that text is kept for the comparison after the
        // refusal.
        tapAlone(&d, CDlgEditPnts::kCoord0);
        const CString kept = TestHarness::Text(&d, CDlgEditPnts::kCoord1);
        EXPECT_EQ(kept.Find(L"5010"), 0) << kept.utf8();
        // Typed after the value as it stands: no number of any kind.
        d.GetDlgItem(CDlgEditPnts::kCoord1)->SetFocus();
        // Puts the caret at the end without a selection, so the 5 is appended and makes
        // 5010.000m5.
        d.GetDlgItem(CDlgEditPnts::kCoord1)->SendMessage(EM_SETSEL, kept.GetLength(), kept.GetLength());
        const size_t before = messages.size();
        TestHarness::TypeText(L"5");
        tapAlone(&d, CDlgEditPnts::kCoord0);
        refused = int(messages.size() - before);
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kCoord1), kept);
        EXPECT_EQ(TestHarness::FocusId(), CDlgEditPnts::kCoord1) << "back in the field to try again";
        // The restored value must still be storable: the point is stored with 5010 although the
        // last input was refused.
        tapAlone(&d, IDOK);
    });
    CPrompt::InstallAsAppMessageBox(false);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(lastMessageHas(L"5010.000m5"));
    ASSERT_EQ(services.storedIds.size(), 1u);
    // The first field got 100 and the second 5010, so north and east change places with the
    // coordinate order.
    EXPECT_DOUBLE_EQ(eastSecond ? p.east : p.north, 5010.0);
    EXPECT_DOUBLE_EQ(eastSecond ? p.north : p.east, 100.0);
    EXPECT_DOUBLE_EQ(p.elev, 12.5);
}

TEST_F(StoreDialogLogic, ACodeWithTextAfterAColonSplitsIntoCodeAndNote) {
    struct Case {
        // The text before the colon becomes the code and the rest the note. With nothing before
        // the colon the code is empty, not the whole text.
        const wchar_t* given;
        const wchar_t* code;
        const wchar_t* note;
    } cases[] = {{L"TREE:big oak", L"TREE", L"big oak"}, {L":only a note", L"", L"only a note"}};
    for (const Case& c : cases) {
        Pnt p = measured(1, 2, 3);
        p.SetIdTxt(L"9", nullptr);
        p.SetDesc(c.given, nullptr);
        // The keep flag makes the dialog show the point's own id and code, which the split needs
        // as its input. No script taps OK, so each run ends with Cancel.
        run(p, CDlgEditPnts::kMeasured | CDlgEditPnts::kKeepIdAndCode, [&](CDlgEditPnts& d) {
            EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), CString(c.code));
            EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kNote), CString(c.note));
            EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kId), L"9");
        });
    }
}

TEST_F(StoreDialogLogic, EnteringPointsStoresAndRecordsEachUntilCancel) {
    int round = 0;
    // The handler registers itself again for the next dialog. It captures its own name by
    // reference, so it has to be a named object that lives until EnterPoints returns.
    const std::function<void(CDialog&)> enter = [&](CDialog& w) {
        TestHarness::PumpUntilIdle();
        auto& d = static_cast<CDlgEditPnts&>(w);
        // The third dialog is cancelled without registering again, which ends the entry loop with
        // two points stored.
        if (++round == 3) {
            TestHarness::Tap(&w, IDCANCEL);
            return;
        }
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>(enter);
        // Each round types an id of its own; a repeated one would bring up the existing point
        // dialog, for which no answer is queued.
        type(d, CDlgEditPnts::kId, round == 1 ? L"101" : L"102");
        type(d, CDlgEditPnts::kCoord0, L"10");
        d.GetDlgItem(CDlgEditPnts::kId)->SetFocus();
        TestHarness::Tap(&w, IDOK);
    };
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>(enter);
    // The result counts the stored points, so the cancelled third round is not in it.
    EXPECT_EQ(dialog.EnterPoints(), 2);
    EXPECT_EQ(services.storedIds, (std::vector<CString>{L"101", L"102"}));
    EXPECT_EQ(services.storedAttributes.role, 6) << "user entered";
    EXPECT_EQ(file.records("SP,").size(), 2u);
}

class GroupCodesInUse : public CGroupCodeServices {
public:
    // Makes the engine available to the dialog until the destructor runs. Only a reference is
    // kept, so the engine must live longer than this object.
    explicit GroupCodesInUse(CGroupCodeEngine& engine) : engine_(engine) { Install(this); }
    ~GroupCodesInUse() override { Install(nullptr); }
    CGroupCodeEngine* GetEngine() override { return &engine_; }

private:
    CGroupCodeEngine& engine_;
};

TEST_F(StoreDialogLogic, WithGroupCodesEachPointTakesTheCurrentCodeAndItsOwnFigure) {
    CFigures figures;
    figureServices.figures = &figures;
    ASSERT_EQ(figures.OpenFigureDB(L"\\Site.dbf"), 1);
    CGroupCodeEngine engine;
    CGroupCodeGroup* road = nullptr;
    engine.GetGroups().AddGroup(L"Road", &road);
    // TREE is added twice on purpose. The two are separate items, so each can lead a figure of its
    // own although the code is the same.
    for (const wchar_t* code : {L"TREE", L"CURB", L"TREE"})
        road->AddItem(code, CGroupCodeItem::kStraight);
    GroupCodesInUse groupCodes(engine);
    engine.SetActive(1);
    std::vector<CString> codes;
    // Six points take the three items through twice.
    for (int i = 0; i < 6; ++i) {
        // What the tool bar does before each point: the line and the figure follow the current code.
        services.SetLineCommand(CGroupCodeItem::LineCommandFor(engine.GetCurrentItem()->GetLineToggle()));
        figures.ActivateFigure(figures.FindFigure(engine.GetCurrentFigure()));
        // Each point lies somewhere else, and the typed ids run from 101 to 106, so none of them
        // meets a stored one.
        Pnt p = measured(i, 2 * i, 0);
        run(p, CDlgEditPnts::kMeasured, [&](CDlgEditPnts& d) {
            codes.push_back(TestHarness::Text(&d, CDlgEditPnts::kDescription));
            type(d, CDlgEditPnts::kId, CString(std::to_wstring(101 + i).c_str()));
            TestHarness::Tap(&d, IDOK);
        });
    }
    // The order turns round at the end of the group instead of starting over: items 0, 1, 2, then
    // 2, 1, 0. The codes alone read the same for both TREE items, so the figures below tell them
    // apart.
    EXPECT_EQ(codes, (std::vector<CString>{L"TREE", L"CURB", L"TREE", L"TREE", L"CURB", L"TREE"}));
    // The two trees of the group build two lines: the first and last points, the third and fourth.
    const int first = road->GetAt(0)->GetFigure(), second = road->GetAt(2)->GetFigure();
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    // Lines followed by code would join both trees in one figure; the figure belongs to the item.
    EXPECT_NE(first, second);
    EXPECT_EQ(CFigures::GetVertexCount(figures.FindFigure(first)), 2);
    EXPECT_EQ(CFigures::GetVertexCount(figures.FindFigure(second)), 2);
    EXPECT_EQ(CFigures::GetVertexCount(figures.FindFigure(road->GetAt(1)->GetFigure())), 2);
    // After the sixth point the way back has reached the first item, and the next round starts
    // there.
    EXPECT_EQ(road->GetCurrentIndex(), 0);
    figures.GetFigureDB().DBClose();
}

// Each test here measures a point close to stored point 5, types the id 5 and differs only in the
// button tapped in the existing point dialog.
class ExistingPointChoice : public StoreDialogLogic {
protected:
    // Stores a new point 0.012 north of stored point 5 and answers the existing point dialog.
    int storeOverFive(int answer, std::vector<CString>* lines = nullptr) {
        // East 200, north 100, height 10, so the new point differs only in its northing.
        services.addPoint(L"5", 200, 100, 10);
        ModalResponders::AnswerDialogOfClass<CExistPntDlg>([&, answer, lines](CDialog& d) {
            TestHarness::PumpUntilIdle();
            // The lines are read before the tap, which closes the dialog.
            if (lines)
                for (UINT id : {CExistPntDlg::kDiff1, CExistPntDlg::kDiff2, CExistPntDlg::kDiff3})
                    lines->push_back(TestHarness::Text(&d, int(id)));
            if (answer == CExistPntDlg::kAverage)
                TestHarness::Tap(&d, CExistPntDlg::kAverage);
            else
                TestHarness::Tap(&d, answer);
        });
        Pnt p = measured(100.012, 200, 10);
        return run(p, CDlgEditPnts::kMeasured | CDlgEditPnts::kOfferAveraging, [&](CDlgEditPnts& d) {
            type(d, CDlgEditPnts::kId, L"5");
            TestHarness::Tap(&d, IDOK);
        });
    }
};

TEST_F(ExistingPointChoice, OverwriteStoresUnderTheIdWithoutCountingANewPoint) {
    std::vector<CString> lines;
    EXPECT_EQ(storeOverFive(IDOK, &lines), 1);
    ASSERT_EQ(lines.size(), 3u);
    // The difference is new minus stored: 100.012 - 100 = 0.012, with a positive sign.
    EXPECT_EQ(lines[0], L"dN:     " + app.utility.FormatUnitLen(0.012, 0, 0, 0, -1));
    EXPECT_EQ(lines[1], L"dE:     " + app.utility.FormatUnitLen(0.0, 0, 0, 0, -1));
    EXPECT_EQ(services.storedIds, std::vector<CString>{L"5"});
    // The replaced point is reported through overwrite, so storedCount stays 0 and counts only
    // points that were not there before.
    EXPECT_EQ(dialog.overwrite, 1);
    EXPECT_EQ(dialog.storedCount, 0);
}

TEST_F(ExistingPointChoice, NextFreeIdStoresTheNewPointThere) {
    EXPECT_EQ(storeOverFive(CExistPntDlg::kNextFree), 1);
    // The id after the typed 5 is free, so the point goes to 6 and counts as new.
    EXPECT_EQ(services.storedIds, std::vector<CString>{L"6"});
    EXPECT_EQ(dialog.storedCount, 1);
}

TEST_F(ExistingPointChoice, AverageStoresNothingAndReportsTheChoice) {
    // The result is 1 as for a stored point although nothing was stored, so a caller has to look
    // at the store mode to tell the two apart.
    EXPECT_EQ(storeOverFive(CExistPntDlg::kAverage), 1);
    EXPECT_TRUE(services.storedIds.empty());
    EXPECT_EQ(dialog.GetStoreMode(), CDlgEditPnts::kModeAverage);
    EXPECT_EQ(dialog.IsAveragedWithExisting(), 1);
}

TEST_F(ExistingPointChoice, BackLeavesTheStoreDialogOpen) {
    // Cancel in the inner dialog only goes back. The result comes from the Cancel that run taps on
    // the store dialog still open.
    EXPECT_EQ(storeOverFive(IDCANCEL), IDCANCEL);
    EXPECT_TRUE(services.storedIds.empty());
}

TEST_F(ExistingPointChoice, CoordinateOrderTwoPutsTheNorthingOnLineTwo) {
    // The differences follow the coordinate order of the fields, so with order 2 the line for
    // north moves from first to second place.
    app.utility.SetCoordOrder(2);
    std::vector<CString> lines;
    storeOverFive(IDCANCEL, &lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], L"dN:     " + app.utility.FormatUnitLen(0.012, 0, 0, 0, -1));
}

TEST_P(StoreDialogShots, TheExistingPointDialog) {
    services.addPoint(L"5", 200, 100, 10);
    ModalResponders::AnswerDialogOfClass<CExistPntDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_TRUE(d.GetDlgItem(CExistPntDlg::kAverage)->IsWindowVisible());
        harness.SavePng(shot("existing-point"));
        TestHarness::Tap(&d, IDCANCEL);
    });
    // Differs from the stored point in all three coordinates, so each difference line in the
    // picture shows a value.
    Pnt p = measured(100.012, 200.003, 10.1);
    run(p, CDlgEditPnts::kMeasured | CDlgEditPnts::kOfferAveraging, [&](CDlgEditPnts& d) {
        type(d, CDlgEditPnts::kId, L"5");
        TestHarness::Tap(&d, IDOK);
    });
}

// Counts into variables of the test, not its own: the collection takes ownership of the writer and
// may have destroyed it before the test looks at the counts.
class CountingWriter : public CSaveRawHelper {
public:
    CountingWriter(int& written, int& unaveraged) : written_(written), unaveraged_(unaveraged) {}
    int WriteRecords(const Pnt&, int) override { return ++written_; }
    void WriteUnaveraged() override { ++unaveraged_; }

private:
    int& written_;
    int& unaveraged_;
};

class AveragingFlow : public StoreDialogLogic {
protected:
    // A total-station measurement of stored point 5, stored in the "average" mode; the
    // averaging dialog is answered by the script.
    int measureFiveAgain(const std::function<void(CCoordAveragerDlg&)>& review) {
        services.addPoint(L"5", 200, 100, 10).setRole(1);
        // Answers are matched by dialog class, so this one may be registered first although the
        // averaging dialog opens after the store dialog.
        ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([review](CDialog& d) {
            TestHarness::PumpUntilIdle();
            review(static_cast<CCoordAveragerDlg&>(d));
            TestHarness::PumpUntilIdle();
            if (d.GetSafeHwnd() && d.IsWindowVisible()) TestHarness::Tap(&d, IDCANCEL);
        });
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& w) {
            TestHarness::PumpUntilIdle();
            auto& d = static_cast<CDlgEditPnts&>(w);
            type(d, CDlgEditPnts::kId, L"5");
            // Averaging is the last entry of the store mode list, so its position is taken from
            // the count.
            const int last = int(d.SendDlgItemMessage(CDlgEditPnts::kStoreMode, CB_GETCOUNT)) - 1;
            d.SendDlgItemMessage(CDlgEditPnts::kStoreMode, CB_SETCURSEL, WPARAM(last));
            // Selecting an entry with CB_SETCURSEL sends no change notification, so it is sent by
            // hand; without it the dialog would not notice the new mode.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgEditPnts::kStoreMode, CBN_SELCHANGE),
                          LPARAM(d.GetDlgItem(CDlgEditPnts::kStoreMode)->GetSafeHwnd()));
            EXPECT_FALSE(d.GetDlgItem(CDlgEditPnts::kStraight)->IsWindowVisible())
                << "no linework while averaging";
            TestHarness::Tap(&w, IDOK);
        });
        Shot s;
        // The shot fits the point: 100.02 to the north at the height of the stored one. With the
        // stored 100 the standard mean is 100.01.
        s.InitShot(0, 90, 100.02, 1.5);
        Pnt p = measured(100.02, 200.0, 10.0);
        return services.collection.StorePointWithAverage(
            &p, CDlgEditPnts::kMeasured, &s, nullptr, CString(),
            std::make_unique<CountingWriter>(written, unaveraged));
    }
    // Taps the row with a pause before it, so tapping one row several times switches it each time
    // instead of making a double tap.
    static void tapRow(CCoordAveragerDlg& d, int row) {
        CRect cell = d.GetGrid().GetCellRect(row, 2);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        d.GetGrid().ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    static CString readout(CCoordAveragerDlg& d, int i) {
        return TestHarness::Text(&d, int(CCoordAveragerDlg::kReadouts[i]));
    }
    CString length(double v) { return app.utility.FormatUnitLen(v, 0, 0, 0, -1); }

    int written = 0;
    int unaveraged = 0;
};

TEST_F(AveragingFlow, OkKeepsTheObservationAndASwitchedOffRow) {
    EXPECT_EQ(measureFiveAgain([&](CCoordAveragerDlg& d) {
                  // The header, the stored point's own observation and the new measurement.
                  EXPECT_EQ(d.GetGrid().GetRowCount(), 3);
                  EXPECT_EQ(readout(d, 0), L"N: " + length(100.01));
                  EXPECT_TRUE(d.GetTitle().Find(L"* ") == 0) << "the mean differs from the stored point";
                  // Switches the stored point's observation off. The readout follows at once,
                  // without OK.
                  tapRow(d, 1);
                  EXPECT_EQ(readout(d, 0), L"N: " + length(100.02)) << "only the new observation is left";
                  EXPECT_EQ(d.GetGrid().GetItemText(1, 2), L"") << "no residual for a row that is off";
                  TestHarness::Tap(&d, IDOK);
              }),
              CCoordAv_CollectionManager::kAveraged);
    EXPECT_TRUE(services.storedIds.empty()) << "averaging stores nothing by itself";
    CCoordAverager* a = services.collection.FindByName(L"5");
    ASSERT_NE(a, nullptr);
    // Switching a row off excludes it from the mean but does not remove it, so both observations
    // are still held.
    ASSERT_EQ(a->GetCount(), 2);
    EXPECT_EQ(a->IsObservationUsed(0), 0) << "the switched-off row is kept";
    EXPECT_EQ(a->GetObservation(1)->GetSourceType(), CCoordAv_Point::kTotalStation);
    // One record from creating the averager with the point's own position, one for the kept
    // measurement.
    EXPECT_EQ(file.records("PA,").size(), 2u);
    EXPECT_EQ(written, 1) << "the tool's own records follow the kept observation";
}

TEST_F(AveragingFlow, CancelLeavesNoObservationYetTheMeasurementAsNotAveraged) {
    measureFiveAgain([](CCoordAveragerDlg& d) { TestHarness::Tap(&d, IDCANCEL); });
    // The averager itself remains with the point's own observation; Cancel takes back only the new
    // one.
    EXPECT_EQ(services.collection.FindByName(L"5")->GetCount(), 1);
    EXPECT_EQ(file.records("PA,").size(), 1u) << "only the point's own first observation";
    EXPECT_EQ(written, 0);
    // The cancelled measurement goes through the helper's other method, so it is not lost, and the
    // pending helper is then released.
    EXPECT_EQ(unaveraged, 1) << "the field book keeps the shot";
    EXPECT_EQ(services.collection.GetPendingRawHelper(), nullptr);
}

TEST_F(AveragingFlow, NoUsedObservationCannotBeConfirmed) {
    measureFiveAgain([&](CCoordAveragerDlg& d) {
        tapRow(d, 1);
        tapRow(d, 2);
        EXPECT_EQ(readout(d, 0), L"N: ") << "only the label is left";
        // With both rows off there is no mean to confirm, so OK shows a message and the dialog
        // stays open.
        TestHarness::Tap(&d, IDOK);
        EXPECT_TRUE(lastMessageHas(L"No observation takes part"));
        EXPECT_TRUE(d.IsWindowVisible());
        // The row is off before these taps, and three of them switch it on, off and on. Row 1
        // stays off, so the readout is the new observation alone.
        tapRow(d, 2);
        tapRow(d, 2);
        tapRow(d, 2);
        EXPECT_EQ(readout(d, 0), L"N: " + length(100.02)) << "tapping a row twice restores it";
    });
}

// The raw writer describes averagers as the application's writer services will.
class AverageDescription : public CRawWriterServices {
public:
    // Stays installed only while the object lives, so a test creates it before the measurement it
    // is meant to describe.
    AverageDescription() { Install(this); }
    ~AverageDescription() override { Install(nullptr); }
    bool DescribeAverage(const CCoordAverager& averager, RawAverage* average) override {
        averager.Describe(average);
        return true;
    }
};

TEST_F(AveragingFlow, ApplyStoresTheMeanAndNotesTheAverage) {
    // Has to exist before the flow starts, because the note on the average is written while the
    // dialogs are running.
    AverageDescription description;
    measureFiveAgain([](CCoordAveragerDlg& d) {
        // Applying opens the store dialog again, now for the mean and with the id filled in. This
        // answer is registered only here, as measureFiveAgain has already queued one of the same
        // class for the first store dialog.
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& edit) {
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(TestHarness::Text(&edit, CDlgEditPnts::kId), L"5");
            TestHarness::Tap(&edit, IDOK);
        });
        TestHarness::Tap(&d, CCoordAveragerDlg::kApply);
    });
    ASSERT_EQ(services.storedIds, std::vector<CString>{L"5"});
    // The mean of the stored 100 and the measured 100.02 has replaced the stored northing.
    EXPECT_NEAR(services.GetStoredPoint(L"5")->getNorthing(), 100.01, 1e-9);
    EXPECT_EQ(file.records("PA,").size(), 2u);
    EXPECT_EQ(file.records("--Coordinate Averaging (Method:Standard)").size(), 1u);
    EXPECT_EQ(file.records("SP,").size(), 1u) << "the mean is recorded as a stored point";
}

TEST_F(AveragingFlow, TheWeightedChoiceOfAnAllGnssPointChangesTheMeanAndIsKept) {
    CgPoint& p = services.addPoint(L"20", 0, 100, 0);
    // Building an averager directly adds no observation, unlike GetOrCreateForPoint, so the two
    // added below are the only ones and the plain mean is 100.15.
    CCoordAverager a(&p);
    a.AddObservation(measured(100.0, 0, 0), 1, CCoordAv_Point::kGnss, L"")
        ->SetGnssValues(1, 9, 0.01, 0.01, 0.01, L"");
    a.AddObservation(measured(100.3, 0, 0), 1, CCoordAv_Point::kGnss, L"")
        ->SetGnssValues(1, 9, 0.02, 0.01, 0.01, L"");
    CCoordAveragerDlg dialog;
    dialog.SetAverager(&a);
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([&](CDialog& w) {
        TestHarness::PumpUntilIdle();
        auto& d = static_cast<CCoordAveragerDlg&>(w);
        ASSERT_TRUE(d.GetDlgItem(CCoordAveragerDlg::kWeighted)->IsWindowEnabled());
        EXPECT_EQ(readout(d, 0), L"N: " + length(100.15));
        tapAlone(&d, CCoordAveragerDlg::kWeighted);
        // The deviations 0.01 and 0.02 give weights of 100 and 50, so the mean is 100 + 0.3 / 3 =
        // 100.1.
        EXPECT_EQ(readout(d, 0), L"N: " + length(100.1)) << "weights 2/3 and 1/3";
        TestHarness::Tap(&w, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    int weighted = 0;
    EXPECT_EQ(dialog.GetResult(&weighted), 0);
    // The choice has to arrive both in the dialog's result and in the averager, where it also
    // takes effect because both sources are GNSS.
    EXPECT_EQ(weighted, 1);
    EXPECT_EQ(a.GetWeighted(), 1);
    EXPECT_EQ(a.IsComplete(), 1);
}

TEST_F(AveragingFlow, AnAdHocAverageShowsIdsAndCodesWithoutWeighting) {
    // No point stands behind this averager, so the dialog has nothing to store a mean in, and each
    // row is told apart by its own id and code.
    CCoordAverager a;
    Pnt first = measured(1, 2, 3), second = measured(1.2, 2, 3);
    first.SetIdTxt(L"A1", nullptr);
    first.SetDesc(L"TREE", nullptr);
    second.SetIdTxt(L"A2", nullptr);
    a.AddObservation(first, 1, CCoordAv_Point::kUser, L"");
    a.AddObservation(second, 1, CCoordAv_Point::kUser, L"");
    CCoordAveragerDlg dialog;
    dialog.SetAverager(&a);
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([&](CDialog& w) {
        TestHarness::PumpUntilIdle();
        auto& d = static_cast<CCoordAveragerDlg&>(w);
        EXPECT_EQ(d.GetGrid().GetColumnCount(), 5);
        EXPECT_EQ(d.GetGrid().GetItemText(1, 1), L"A1");
        EXPECT_EQ(d.GetGrid().GetItemText(1, 4), L"TREE");
        EXPECT_FALSE(d.GetDlgItem(CCoordAveragerDlg::kWeighted)->IsWindowVisible());
        // The button may be missing or merely hidden; both count as not offered, and the order of
        // the test avoids using a null pointer.
        const CBtn* apply = d.GetFooterButton(CCoordAveragerDlg::kApply);
        EXPECT_TRUE(!apply || !apply->IsWindowVisible()) << "OK and Cancel only";
        // Row 0 holds the headings, so the tap must not be taken as one on the first observation.
        tapRow(d, 0);
        EXPECT_EQ(a.IsObservationUsed(0), 1) << "the header row switches nothing";
        TestHarness::Tap(&w, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_P(StoreDialogShots, TheAveragingDialog) {
    CgPoint& p = services.addPoint(L"12", 500, 1000, 50);
    CCoordAverager a(&p);
    // Three rows of different kinds: a total station one, a GNSS one with its quality values and
    // an entered one that is switched off, so the picture shows each kind of row.
    a.AddObservation(measured(1000, 500, 50), 1, CCoordAv_Point::kTotalStation, L"2026-12-26T09:00:00");
    CCoordAv_Point* gnss = a.AddObservation(measured(1000.012, 500.004, 50.02), 1, CCoordAv_Point::kGnss,
                                            L"2026-12-26T09:30:05");
    gnss->SetGnssValues(1.4, 14, 0.012, 0.01, 0.02, L"Fixed");
    a.AddObservation(measured(1000.3, 500.2, 50.5), 0, CCoordAv_Point::kUser, L"");
    CCoordAveragerDlg dialog;
    dialog.SetAverager(&a);
    ModalResponders::AnswerDialogOfClass<CCoordAveragerDlg>([&](CDialog& w) {
        TestHarness::PumpUntilIdle();
        auto& d = static_cast<CCoordAveragerDlg&>(w);
        // An averager with a point behind it shows 12 columns, against the 5 of an ad hoc average,
        // which has no GNSS columns to fill.
        EXPECT_EQ(d.GetGrid().GetColumnCount(), 12);
        EXPECT_FALSE(d.GetDlgItem(CCoordAveragerDlg::kWeighted)->IsWindowEnabled()) << "not all GNSS";
        EXPECT_EQ(d.GetGrid().GetItemText(1, 6), L"") << "no GNSS values for a total-station row";
        // Row 2 is the GNSS observation, since the header is row 0, and the 14 is the satellite
        // count set above.
        EXPECT_EQ(d.GetGrid().GetItemText(2, 7), L"14");
        harness.SavePng(shot("point-averaging"));
        TestHarness::Tap(&w, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The weighting output is optional and may be null.
    EXPECT_EQ(dialog.GetResult(nullptr), 0);
}

} // namespace

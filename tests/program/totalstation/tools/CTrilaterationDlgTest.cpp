// Trilateration, headless: base points typed, new points added with their proposed ids and
// inherited side, distances through the manual distance dialog, the side switch, circles that do
// not meet, the store with its note and SP record (read back by an outside RW5 reader) and the
// question on closing with unstored points.
#include "program/totalstation/tools/CTrilaterationDlg.h"

#include "TraverseToolsTestSupport.h"
#include "platform/framework/CFrameWnd.h"
#include "program/totalstation/screens/CManualDistanceDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/ShownTexts.h"

#include <sstream>

// Keeps the dialog modeless in a frame and answers the two dialogs it opens, for adding a point
// and for a distance. What those dialogs showed is kept in the members at the end and checked
// after they have closed.
class TrilaterationTest : public TraverseToolsTest {
protected:
    explicit TrilaterationTest(const Screen& screen = kQuarterVga)
        : TraverseToolsTest(screen), screen(screen) {}
    void SetUp() override {
        TraverseToolsTest::SetUp();
        app.GetHiDpi()->InitScaling();
        UseRecords({});
        replay.addPoint(L"B1", 1000, 1000, 100);
        // B2 is 100 due east of B1, so the right side of the base line is south. The elevations
        // differ so that a result of 100 can be told to come from B1.
        replay.addPoint(L"B2", 1000, 1100, 105);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, screen.width,
                                   screen.height, nullptr, nullptr));
        tools.nextPointId = L"12";
        // Created here and not as a plain member because its parent frame has to exist first.
        // TearDown goes the other way round: dialog, then frame.
        dialog = std::make_unique<CTrilaterationDlg>(&frame);
        dialog->ShowModeless(1);
        dialog->Start();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // Responders a test left unused are dropped before the windows close.
        ModalResponders::Clear();
        dialog->DestroyModeless();
        dialog.reset();
        frame.DestroyWindow();
        TraverseToolsTest::TearDown();
    }
    // SetDlgItemText moves no focus, so each handler is called by hand to have the name looked up.
    void bases(const wchar_t* first, const wchar_t* second) {
        dialog->SetDlgItemText(CTrilaterationDlg::kBase1Field, first);
        dialog->OnBase1KillFocus();
        dialog->SetDlgItemText(CTrilaterationDlg::kBase2Field, second);
        dialog->OnBase2KillFocus();
    }
    // A point added as the add dialog proposes it, with the id and side changed when given.
    void add(const wchar_t* id = nullptr, int side = -1) {
        // Queued before OnAddPoint because the add dialog is modal and is over when that call
        // returns. For the same reason the references captured here stay valid.
        ModalResponders::AnswerDialogOfClass<CTrilaterationAddDlg>([&](CDialog& d) {
            // Read before anything is changed, so these hold the dialog's own proposal and not the
            // test's entry.
            proposedId = TestHarness::Text(&d, CTrilaterationAddDlg::kIdField);
            proposedSide =
                TestHarness::CheckState(&d, CTrilaterationAddDlg::kRightRadio) == BST_CHECKED ? 1 : 0;
            if (id) {
                d.SetDlgItemText(CTrilaterationAddDlg::kIdField, id);
                static_cast<CTrilaterationAddDlg&>(d).OnIdKillFocus();
            }
            // The side is 1 for right and 0 for left; -1 leaves the proposal alone. A WM_COMMAND
            // carrying just the button's id counts as a click, since the code for a click is 0.
            if (side >= 0)
                d.SendMessage(WM_COMMAND,
                              side ? CTrilaterationAddDlg::kRightRadio : CTrilaterationAddDlg::kLeftRadio);
            d.EndDialog(IDOK);
        });
        dialog->OnAddPoint();
    }
    // The two distances of the selected point typed into the manual distance dialog.
    void distances(const wchar_t* first, const wchar_t* second) {
        // The first distance is opened by the dialog's OK and the second by its own command. Both
        // rounds write to the same members, so afterwards distanceTitle holds the title of the
        // second distance.
        for (int which = 0; which < 2; ++which) {
            ModalResponders::AnswerDialogOfClass<CManualDistanceDlg>([&, which](CDialog& d) {
                auto& manual = static_cast<CManualDistanceDlg&>(d);
                distanceTitle = manual.GetTitle();
                horizontalOnly = !d.GetDlgItem(CManualDistanceDlg::kSlopeRadio)->IsWindowVisible();
                d.SetDlgItemText(CManualDistanceDlg::kDistanceField, which == 0 ? first : second);
                manual.OnKillFocusDistance();
                manual.OnOK();
            });
            if (which == 0)
                dialog->OnOK();
            else
                dialog->OnEditDistance2();
        }
    }

    Screen screen;
    CFrameWnd frame;
    std::unique_ptr<CTrilaterationDlg> dialog;
    CString proposedId, distanceTitle;
    int proposedSide = -1;
    bool horizontalOnly = false;
};

namespace {

// The next message box answered: yes (1) or no (0), its text kept.
void answerNext(std::vector<CString>& texts, int yes) {
    // Adds the text to the caller's list, which must therefore live until the box has been shown.
    // The answer is captured by value because it is used after this function has returned.
    ModalResponders::AnswerDialogOfClass<CPrompt>([&texts, yes](CDialog& d) {
        texts.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(yes ? IDOK : IDCANCEL);
    });
}

} // namespace

TEST_F(TrilaterationTest, ThePointLiesOnItsSideAndTheSwitchMirrorsIt) {
    bases(L"B1", L"B2");
    add();
    EXPECT_EQ(proposedId, CString(L"12")) << "the controller's next id for the first point";
    EXPECT_EQ(proposedSide, 1);
    // With the base of 100 this is a right triangle. Along the base: (60² - 80² + 100²) / 200 =
    // 36; across it: the root of 60² - 36² = 48.
    distances(L"60", L"80");
    EXPECT_TRUE(horizontalOnly);
    EXPECT_EQ(distanceTitle, CString(CLoadStr(16098)));
    // A reference to the dialog's own entry, so the switched side and the newly computed position
    // can be read through it.
    structTrilaterationPoint& p = *dialog->GetPoint(0);
    ASSERT_EQ(dialog->ComputePoint(p), 1);
    // 36 along the base line and 48 to its right (south), as the two circles give.
    EXPECT_NEAR(p.m_pnt.east, 1036, 1e-9);
    EXPECT_NEAR(p.m_pnt.north, 952, 1e-9);
    EXPECT_EQ(p.m_pnt.elev, 100) << "base point 1's elevation";
    // The other crossing of the same two circles: east stays 1036 and north goes from 1000 - 48 to
    // 1000 + 48.
    dialog->OnSwitchSide();
    ASSERT_EQ(dialog->ComputePoint(p), 1);
    EXPECT_NEAR(p.m_pnt.north, 1048, 1e-9);
    EXPECT_FALSE(tools.Calls(L"point 521 2 1036.000 1048.000").empty()) << "the point drawn";

    tools.nextIds = {L"12"};
    TestHarness::Tap(dialog.get(), CTrilaterationDlg::kStore);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(tools.storeFlags, std::vector<int>{49});
    ASSERT_EQ(Records("SP,").size(), 1u);
    EXPECT_EQ(Records("SP,")[0].rfind("SP,PN12,N 1048.0000,E 1036.0000,EL100.0000", 0), 0u)
        << Records("SP,")[0];
    const std::string note = CString(FormatText(CLoadStr(15109).GetString(), L"B1", L"60.000m", L"B2",
                                                L"80.000m", CString(CLoadStr(15108))))
                                 .utf8();
    EXPECT_EQ(Records("--Trilateration").size(), 1u);
    // Compared as a whole, so the note must name both bases, both distances and the side after the
    // switch, and stand in the file as one comment line.
    EXPECT_EQ(Records("--Trilateration")[0], "--" + note);
    dialog->OnSwitchSide();
    EXPECT_EQ(p.m_side, 0) << "a stored point keeps its side";
    // Storing again finds the point already stored and adds no second record.
    dialog->OnStore();
    EXPECT_EQ(Records("SP,").size(), 1u) << "stored once";
}

TEST_F(TrilaterationTest, CirclesThatDoNotMeetGiveNoPointButAreDrawn) {
    bases(L"B1", L"B2");
    add();
    // 30 + 40 = 70 is less than the 100 between the bases, so the circles cannot touch. They are
    // still drawn, which lets the user see the gap.
    distances(L"30", L"40");
    EXPECT_EQ(dialog->ComputePoint(*dialog->GetPoint(0)), 0);
    EXPECT_FALSE(tools.Calls(L"circle 1000.000 1000.000 30.000").empty());
    EXPECT_FALSE(tools.Calls(L"circle 1100.000 1000.000 40.000").empty());
    EXPECT_TRUE(tools.Calls(L"point 521").empty());
    dialog->OnStore();
    EXPECT_TRUE(tools.storeFlags.empty()) << "nothing to store, nothing said";
    EXPECT_TRUE(messages.empty());
}

TEST_F(TrilaterationTest, OneBasePointTwiceAndUnknownNames) {
    // The same point twice leaves a base line of length 0, on which neither side nor distance
    // along it can be computed. No message comes for this, as the single one expected further down
    // shows.
    bases(L"B1", L"B1");
    add();
    distances(L"60", L"80");
    EXPECT_EQ(dialog->ComputePoint(*dialog->GetPoint(0)), 0);
    bases(L"B1", L"NOPE");
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(28762))});
    // An unknown name clears the base and its field, so the B1 entered there before does not
    // remain in use.
    EXPECT_EQ(dialog->GetBase(2), nullptr);
    EXPECT_TRUE(TestHarness::Text(dialog.get(), CTrilaterationDlg::kBase2Field).IsEmpty());
}

TEST_F(TrilaterationTest, ProposedIdsStepPastTheListAndTheSideIsInherited) {
    // The point is taken as 13 on the left instead of the proposed 12 on the right. The next
    // proposal therefore follows this entry and not the controller's id.
    add(L"13", 0);
    add(L"12");
    EXPECT_EQ(proposedId, CString(L"14")) << "after 13";
    EXPECT_EQ(proposedSide, 0) << "the side of the last accepted point";
    // Counting goes on from the last accepted id: 12 is followed by 13, which the list already
    // has, and so 14 is proposed. Once that is accepted, 15 comes next.
    add();
    EXPECT_EQ(proposedId, CString(L"14")) << "after 12, with 13 in the list already";
    add();
    EXPECT_EQ(proposedId, CString(L"15"));
}

TEST_F(TrilaterationTest, ClosingAsksOnlyWhilePointsAreUnstored) {
    dialog->OnCancel();
    EXPECT_TRUE(messages.empty()) << "an empty list closes at once";
    EXPECT_EQ(tools.Calls(L"reset bar").size(), 1u);
    add();
    answer = 0; // the fixture's own answer takes the first box
    dialog->OnCancel();
    EXPECT_EQ(messages, std::vector<CString>{CString(CLoadStr(28766))});
    EXPECT_EQ(tools.Calls(L"reset bar").size(), 1u) << "no: stays open";
    // The yes closes the dialog, yet the unstored point stays in the list; that is why the
    // following start asks before it empties it.
    answerNext(messages, 1);
    dialog->OnCancel();
    EXPECT_EQ(tools.Calls(L"reset bar").size(), 2u);
    answerNext(messages, 1);
    dialog->Start();
    EXPECT_EQ(messages.size(), 3u) << "the next start offers to begin anew";
    EXPECT_EQ(dialog->GetCount(), 0);
}

TEST_F(TrilaterationTest, StoredPointsReadBackThroughAnOutsideReader) {
    ASSERT_TRUE(outside::Program("totalopenstation-cli-parser"));
    std::string format;
    std::istringstream list(RunCommand("totalopenstation-cli-parser --list 2>/dev/null"));
    for (std::string line; std::getline(list, line);)
        if (line.find("RW5") != std::string::npos) format = line.substr(0, line.find(' '));
    ASSERT_FALSE(format.empty());
    raw.WriteJobHeader(1);
    raw.WriteMode(0, 1, 8, 1.0, 0);
    // The point keeps the proposed right side, so north is 952 and not the mirrored 1048.
    bases(L"B1", L"B2");
    add();
    distances(L"60", L"80");
    tools.nextIds = {L"41"};
    dialog->OnStore();
    const std::string command = "totalopenstation-cli-parser -i " + (root / "job.raw").string() + " -f " +
                                format + " -t csv -o " + (root / "points.csv").string() + " --overwrite 2>&1";
    RunCommand(command);
    auto rows = OutsideReaderRows(root / "points.csv", 2);
    ASSERT_TRUE(rows.count("41")) << command;
    // Column 3 is east and column 4 north; the two values differ, so a swap would be noticed.
    EXPECT_NEAR(std::stod(rows["41"][3]), 1036, 0.001);
    EXPECT_NEAR(std::stod(rows["41"][4]), 952, 0.001);
}

class TrilaterationShot : public TrilaterationTest, public ::testing::WithParamInterface<Screen> {
protected:
    // GetParam is static, so it can be called here although the parameter base is constructed
    // after TrilaterationTest.
    TrilaterationShot() : TrilaterationTest(GetParam()) {}
};

TEST_P(TrilaterationShot, ListAddAndDistance) {
    bases(L"B1", L"B2");
    add();
    distances(L"60", L"80");
    // The second point gets no distances, so the picture shows a finished row beside an unfinished
    // one.
    add();
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.SavePng(ShotPath("trilateration", GetParam())));
    // The two bases, the first point with its two distances and the second point still without.
    const std::vector<CString> list = ShownTexts(dialog->GetSafeHwnd());
    for (const wchar_t* text : {L"B1", L"B2", L"12", L"60", L"80"})
        EXPECT_TRUE(HasText(list, text)) << screen.name;
    EXPECT_EQ(dialog->GetCount(), 2);
    // Set inside the responder, so it also proves that the dialog opened at all and not just that
    // the picture was written.
    bool saved = false;
    ModalResponders::AnswerDialogOfClass<CTrilaterationAddDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("trilateration-add", GetParam()));
        // A proposed id and the side of the points before it.
        EXPECT_FALSE(TestHarness::Text(&d, CTrilaterationAddDlg::kIdField).IsEmpty());
        EXPECT_EQ(TestHarness::CheckState(&d, CTrilaterationAddDlg::kRightRadio), BST_CHECKED);
        // Cancelled, so the list keeps its two points for the distance dialog that follows.
        d.EndDialog(IDCANCEL);
    });
    dialog->OnAddPoint();
    EXPECT_TRUE(saved);
    // Set back so that the next check speaks for the distance dialog alone.
    saved = false;
    dialog->SelectRow(1);
    ModalResponders::AnswerDialogOfClass<CManualDistanceDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("manual-distance", GetParam()));
        // The first distance, horizontal only: the slope choice is not offered.
        EXPECT_EQ(static_cast<CManualDistanceDlg&>(d).GetTitle(), CString(CLoadStr(28764)));
        EXPECT_FALSE(d.GetDlgItem(CManualDistanceDlg::kSlopeRadio)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(CManualDistanceDlg::kDistanceField)->IsWindowVisible());
        d.EndDialog(IDCANCEL);
    });
    dialog->OnOK();
    EXPECT_TRUE(saved);
}

// The first three characters of the screen's name become the test's name; they have to differ
// between the screens, as the names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, TrilaterationShot, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name).substr(0, 3); });

// The raw file editor driven by taps and typing: rows listed and coloured, a record shown on the
// preview map, a record changed, an LS and notes inserted and appended (each written with a new
// backup), the replay, a rewrite that fails, the parse-only check, Cancel, and screenshots.
#include "program/raw/CRawToolbar.h"
#include "ReplayTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/WideText.h"
#include "program/raw/CRawConsumerServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/ScreenInput.h"
#include "tests/support/Screens.h"

namespace {

// What the editor asks of the map and the main frame, recorded.
class EditorServices : public CRawConsumerServices {
public:
    // The object is installed as the services for as long as it lives. The destructor installs
    // null, so no pointer to a destroyed recorder stays behind for the next test.
    EditorServices() { Install(this); }
    ~EditorServices() override { Install(nullptr); }
    CString GetNextPointId() override { return nextId; }
    void SetNextPointId(const CString& id) override { nextId = id; }
    void ShowProgramMenu() override { ++programMenus; }
    void ClearPreview() override { map.clear(); }
    void DrawOrientation(const Pnt& station, const Pnt& backsight, double) override {
        // A station without an id records nothing, so a missing "setup" entry in the map list
        // means no setup was known for the record.
        if (!station.idTxt.IsEmpty()) map.push_back(L"setup " + station.idTxt + L">" + backsight.idTxt);
    }
    void InsertMarker(const Pnt& point, int) override { map.push_back(L"marker " + point.idTxt); }
    void DrawConstructionLine(const Pnt& from, const Pnt& to, int style) override {
        map.push_back(FormatText(L"line %s-%s %d", from.idTxt, to.idTxt, style));
    }
    CString nextId = L"100";
    int programMenus = 0;
    std::vector<CString> map;
};

// The SS can be checked by hand against the points SetUp adds: from point 1 at 5000, 1000 the
// backsight 2 lies due north, so 90 degrees right and 10.0 level lead to 5000, 1010, which is
// point 3. The tests address these lines by index, so a line added or moved here shifts their row
// numbers.
const std::vector<std::string> kJob = {"JB,NMjob,DT03-27-2020,TM10:00:00",
                                       "MO,AD0,UN1,SF1.0000000000,EC0,EO0.0,AU0",
                                       "BK,OP1,BP2,BS0.0000,BC0.0000",
                                       "SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.0000,--tree",
                                       "SP,PN4,N 10.0000,E 20.0000,EL1.0000,--CP",
                                       "--a note",
                                       "SP,PN5,N 11.0000,E 21.0000,EL1.0000,--CP"};

// Each test starts with the editor open on kJob, its last row selected, and with a responder that
// accepts each prompt and keeps its text in boxes.
class EditorTest : public ReplayTest {
protected:
    explicit EditorTest(const Screen& screen = kQuarterVga)
        : harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        ReplayTest::SetUp();
        app.GetHiDpi()->InitScaling();
        replay.addPoint(L"1", 5000.0, 1000.0, 100.0);
        replay.addPoint(L"2", 5100.0, 1000.0, 100.0);
        replay.addPoint(L"3", 5000.0, 1010.0, 100.0);
        // The responder has to stand before the editor opens, because a modal prompt with nobody
        // to answer it would hold up the test.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answer(d); });
        UseLines(kJob);
        editor = std::make_unique<CRawToolbar>(raw);
        editor->ShowModeless(1);
        editor->Load();
        TestHarness::PumpUntilIdle();
    }
    void TearDown() override {
        // The editor goes first, while the services, the responders and the raw file it was built
        // on still exist.
        editor.reset();
        ModalResponders::Clear();
        ReplayTest::TearDown();
    }
    void answer(CDialog& d) {
        TestHarness::PumpUntilIdle();
        // The message is read before EndDialog, while the prompt is still up.
        boxes.push_back(static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(1);
        // The responder registers itself again after each answer, so an action that raises several
        // prompts in a row gets them all answered.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answer(next); });
    }
    void tapRow(int row) { screeninput::TapGridRow(editor->GetGrid(), row); }
    void tap(UINT id) {
        TestHarness::Tap(editor.get(), int(id));
        TestHarness::PumpUntilIdle();
    }
    // Types the text over what the edit box holds and applies it.
    void typeAndApply(const CString& text) {
        editor->GetEditBox().SetSel(0, -1);
        TestHarness::TypeText(text);
        tap(CRawToolbar::kApply);
    }
    CString editText() {
        CString text;
        editor->GetEditBox().GetWindowText(text);
        return text;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        for (int i = 0; i < editor->GetRowCount(); ++i)
            texts.push_back(pl::sys::ToUtf8(editor->GetRowText(i).GetString()));
        return texts;
    }
    bool enabled(UINT id) { return editor->GetFooterButton(id)->IsWindowEnabled(); }

    // Members are destroyed in reverse order, so even without TearDown the editor would go before
    // the services and the harness it relies on.
    TestHarness harness;
    EditorServices services;
    std::unique_ptr<CRawToolbar> editor;
    std::vector<CString> boxes;
};

TEST_F(EditorTest, LoadsEveryLineAndShowsTheSelectedRecordOnTheMap) {
    ASSERT_EQ(editor->GetRowCount(), int(kJob.size()));
    EXPECT_EQ(editText(), L"SP,PN5,N 11.0000,E 21.0000,EL1.0000,--CP") << "the last row is selected";
    CGridCtrl& grid = editor->GetGrid();
    grid.EnsureVisible(0, 0);
    TestHarness::PumpUntilIdle();
    // Samples one pixel near the cell's top right corner, away from the text. The x is capped at
    // 200 - 4 = 196, so a cell wider than the window still gives a point on the screen, and it is
    // converted because Pixel is asked in screen coordinates.
    const auto background = [&](int row) {
        const CRect cell = grid.GetCellRect(row, 0);
        CPoint p(std::min(cell.right, 200) - 4, cell.top + 2);
        grid.ClientToScreen(&p);
        harness.Screen();
        return harness.Pixel(p.x, p.y);
    };
    EXPECT_EQ(background(0), RGB(255, 255, 255));
    EXPECT_EQ(background(1), RGB(245, 245, 255));
    tapRow(3);
    EXPECT_EQ(editText(), L"SS,OP1,FP3,AR90.0000,ZE90.0000,SD10.0000,--tree");
    // The backsight 2 is not in the SS itself but comes from the BK row above it. In the last
    // entry "1-3" are the points and the final 3 is the line style. The exact comparison also
    // fails if drawing from an earlier selection is left in the list.
    EXPECT_EQ(services.map, (std::vector<CString>{L"setup 1>2", L"marker 3", L"line 1-3 3"}));
    EXPECT_FALSE(enabled(CXGDialog::kThirdButton)) << "nothing to replay yet";
}

TEST_F(EditorTest, EditsAreCheckedConfirmedAndWrittenWithNumberedBackups) {
    // A note before the first row: no LS above it either, so Insert LS proposes zero heights.
    tapRow(0);
    tap(CRawToolbar::kInsertNote);
    EXPECT_TRUE(editor->IsEditing());
    typeAndApply(L"Check shot");
    EXPECT_EQ(rows()[0], "--Check shot");
    EXPECT_EQ(Lines("job.raw"), rows()) << "the file is rewritten from the rows";
    EXPECT_NE(std::find(Files().begin(), Files().end(), "job_bak1.raw"), Files().end());
    tap(CRawToolbar::kAppendNote);
    typeAndApply(L"--Done");
    EXPECT_EQ(rows().back(), "--Done") << "the dashes are not doubled";
    EXPECT_FALSE(enabled(CXGDialog::kThirdButton)) << "notes change no result";

    tapRow(1);
    tap(CRawToolbar::kInsertLineOfSight);
    EXPECT_EQ(editText(), L"LS,HI0.000,HR0.000");
    typeAndApply(L"LS,HI1.500,HR2.000");
    EXPECT_EQ(rows()[1], pl::sys::ToUtf8(CLoadStr(24111).GetString())) << "the audit note comes first";
    EXPECT_EQ(rows()[2], "LS,HI1.500,HR2.000");
    EXPECT_EQ(rows()[3], kJob[0]);
    // Unlike a note, an LS changes computed results, so the replay button comes on.
    EXPECT_TRUE(enabled(CXGDialog::kThirdButton));

    // Row 8 (index 7) is now the SP of point 4.
    tapRow(7);
    // The edit turns one row into two: the old text stays at index 7 as an audit note, the new
    // record follows at 8 and the rows below move down one.
    tap(CRawToolbar::kEditRecord);
    typeAndApply(L"SP,PN4,N 12.0000,E 22.0000,EL1.0000,--CP");
    EXPECT_EQ(rows()[7],
              pl::sys::ToUtf8((CLoadStr(24110) + L"SP,PN4,N 10.0000,E 20.0000,EL1.0000,--CP").GetString()));
    EXPECT_EQ(rows()[8], "SP,PN4,N 12.0000,E 22.0000,EL1.0000,--CP");
    EXPECT_EQ(rows()[9], "--a note");
    EXPECT_EQ(Lines("job.raw"), rows());
    // Four writes have happened by now: two notes, the LS and this edit. The fourth backup
    // therefore holds the 11 rows from before the edit, against 12 now.
    EXPECT_EQ(Lines("job_bak4.raw").size(), rows().size() - 1) << "each write keeps the file before it";
    const CString confirm = FormatText(CLoadStr(24108).GetString(), 8, 7);
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), confirm), boxes.end());

    tap(CXGDialog::kThirdButton);
    EXPECT_NE(replay.GetPoint(L"4"), nullptr);
    // 12.0 is the edited northing; the record first held 10.0.
    EXPECT_DOUBLE_EQ(replay.GetPoint(L"4")->getNorthing(), 12.0) << "the replay rebuilt the project";
    EXPECT_FALSE(enabled(CXGDialog::kThirdButton));
}

TEST_F(EditorTest, ALineThatDoesNotParseStaysInTheEditBox) {
    tapRow(4);
    tap(CRawToolbar::kEditRecord);
    // "abc" is no number for the northing, so the line is refused before any row or file changes.
    typeAndApply(L"SP,PN4,N abc,E 1,EL1,--");
    EXPECT_TRUE(editor->IsEditing());
    EXPECT_EQ(boxes.back(), CLoadStr(24107));
    EXPECT_EQ(Lines("job.raw"), kJob) << "nothing written";
    tap(CRawToolbar::kCancelEdit);
    EXPECT_FALSE(editor->IsEditing());
}

TEST_F(EditorTest, AFailedRewriteLeavesTheOldFile) {
    // Every backup name taken: the raw file cannot be kept, so it is not rewritten.
    for (int n = 1; n <= 10000; ++n)
        std::ofstream(root / ("job_bak" + std::to_string(n) + ".raw"));
    // After this the rows and the file differ: the new note is in the editor only.
    tap(CRawToolbar::kAppendNote);
    typeAndApply(L"lost?");
    EXPECT_EQ(Lines("job.raw"), kJob);
    EXPECT_EQ(rows().back(), "--lost?") << "the editor keeps the change";
    EXPECT_NE(boxes.back().Find(L"could not be rewritten"), -1);
}

TEST_F(EditorTest, CancelRestoresTheNextPointIdAndShowsTheMenu) {
    // SetUp opened the editor while the id was still "100"; "6" stands for a change made during
    // editing, which Cancel has to undo.
    services.nextId = L"6";
    tap(IDCANCEL);
    EXPECT_EQ(services.nextId, L"100") << "the id before the editor opened";
    EXPECT_EQ(services.programMenus, 1);
    EXPECT_EQ(editor->GetRowCount(), 0);
}

using EditorShot = Shots<EditorTest>;

TEST_P(EditorShot, EditAndMapLayouts) {
    tapRow(3);
    harness.SavePng(ShotPath("raw-editor", GetParam()));
    tap(CRawToolbar::kEditRecord);
    harness.SavePng(ShotPath("raw-editor-edit", GetParam()));
    tap(CRawToolbar::kCancelEdit);
    // With the edit cancelled, OK switches to the map layout.
    tap(IDOK);
    EXPECT_TRUE(editor->IsMapLayout());
    harness.SavePng(ShotPath("raw-editor-map", GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorShot, ::testing::ValuesIn(kScreens));

} // namespace

namespace {

TEST_F(EditorTest, TheCommentCommandWritesATypedNote) {
    // The fixture's responder would close the prompt without typing anything, so it is removed
    // before one that types the note and presses Enter takes its place.
    ModalResponders::Clear();
    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) {
        TestHarness::PumpUntilIdle();
        TestHarness::TypeText(L"Rain from here on");
        TestHarness::PressKey(VK_RETURN);
    });
    EXPECT_EQ(AddRawFileComment(raw), 1);
    EXPECT_EQ(Lines("job.raw").back(), "--Rain from here on");
}

} // namespace

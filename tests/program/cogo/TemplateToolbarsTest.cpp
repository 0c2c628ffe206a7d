// The template save and open bars and the point pattern bar and editor on a headless frame over an
// open project: picks, the preview's markers, files through the browser, the typed rotation in a
// gon project, storing with the raw records, and a save that cannot be written.
#include "tests/program/points/PointToolsTestSupport.h"

#include "platform/framework/CFrameWnd.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/system/FileReplacement.h"
#include "program/cogo/CPatternDlg.h"
#include "program/cogo/CPatternToolbar.h"
#include "program/cogo/CTemplateServices.h"
#include "program/cogo/CTemplateToolbars.h"
#include "program/points/CStorePointServices.h"
#include "program/survey/CSurveyUtility.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CFileBrowseQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"

#include <cerrno>

namespace {

using Tool = CTemplateServices::Tool;

// Stands in for the map behind the toolbars. It installs itself as the current services while it
// lives and writes sketch and drawing calls to the log in the order they come, so a test can
// compare a whole redraw line by line. Tool state, prompt and ended tools are kept apart from the
// log.
class FakeTemplateMap : public CTemplateServices {
public:
    FakeTemplateMap() { Install(this); }
    ~FakeTemplateMap() override { Install(nullptr); }

    void ClearSketch(const char* name) override { log.push_back(std::string("clear ") + name); }
    plg::Key OpenSketch(const char* name) override {
        log.push_back(std::string("open ") + name);
        return ++lastKey;
    }
    // Sketches and markers draw their keys from the same counter, which starts at 100 and only
    // rises. Each redraw therefore gives the markers new keys, and a key read before it no longer
    // matches the preview.
    plg::Key InsertMarker(plg::Key, const Pnt& at, int colour, int size) override {
        char line[128];
        std::snprintf(line, sizeof line, "marker %.3f %.3f colour %d size %d", at.east, at.north, colour,
                      size);
        log.push_back(line);
        return ++lastKey;
    }
    void DrawFigure(plg::Key, FigInfo&, int colour) override {
        log.push_back("figure colour " + std::to_string(colour));
    }
    void SetSelectable(plg::Key, int markers, int lines) override {}
    void UpdateDisplay() override {}
    CString GetProjectFolder() override { return L"\\QV Projects\\Job1\\"; }
    int GetUIMode() override { return uiMode; }
    void SetToolState(int s, Object* l) override {
        state = s;
        listener = l;
    }
    void ClearToolState() override { state = 0; }
    void SetPromptText(const CString& text) override { prompt = text; }
    void EndTool(Tool tool) override { ended.push_back(tool); }
    void ClearMenuStack() override { ++menuCleared; }

    // Counts log lines that begin with "marker". A "clear" line takes nothing off the count, so
    // this is the number drawn since the log was last emptied, not the number now on show.
    size_t markers() const {
        return size_t(std::count_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.rfind("marker", 0) == 0; }));
    }

    std::vector<std::string> log;
    plg::Key lastKey = 100;
    int uiMode = 0;
    int state = 0;
    Object* listener = nullptr;
    CString prompt;
    std::vector<Tool> ended;
    int menuCleared = 0;
};

// Point recall by id from the open project; the recall's messages are recorded.
class ProjectRecall : public CSurveyUtilityServices {
public:
    // Keeps a reference to the fixture's pointer rather than a copy of it, so a store that is
    // opened or closed later is seen, and a null store simply finds no point.
    explicit ProjectRecall(CSvPnts*& store) : store_(store) { Install(this); }
    ~ProjectRecall() override { Install(nullptr); }
    CgPoint* GetPoint(const CString& id) override { return store_ ? store_->GetPoint(id) : nullptr; }
    void ShowMessage(const CString&, const CString& message, const CString&) override {
        messages.push_back(message);
    }
    std::vector<CString> messages;

private:
    CSvPnts*& store_;
};

// Registers the steps for a dialog of class T and returns at once. It has to be called before the
// tap that opens the dialog, because that tap does not come back until the dialog has ended. The
// pump lets the dialog finish its pending messages before the steps touch its controls.
template <class T> void script(std::function<void(T&)> steps) {
    ModalResponders::AnswerDialogOfClass<T>([steps](CDialog& d) {
        TestHarness::PumpUntilIdle();
        steps(static_cast<T&>(d));
    });
}

// The next browser takes the typed name (save) or the named file (open).
void browseTo(const wchar_t* name) {
    script<CFileBrowseQV>([name](CFileBrowseQV& b) {
        b.SetDlgItemText(CFileBrowseQV::kNameId, name);
        TestHarness::Tap(&b, IDOK);
    });
}

// The next open browser takes the first file listed.
void openFirstFile() {
    script<CFileBrowseQV>([](CFileBrowseQV& b) {
        CRect r;
        // The item's rectangle is in the list's own coordinates, while the tap wants a screen
        // position, hence the conversion. The point lies 10 pixels in from the left edge and
        // halfway down the row.
        ASSERT_TRUE(b.List().GetItemRect(0, &r, LVIR_BOUNDS));
        CPoint p(r.left + 10, r.CenterPoint().y);
        b.List().ClientToScreen(&p);
        TestHarness::TapAlone(p);
        TestHarness::Tap(&b, IDOK);
    });
}

// The message is copied before the button is tapped, since the tap ends the prompt. The text may
// be null when only the answer matters; otherwise the string must live until the prompt has been
// answered, because the script keeps just its address.
void answerPrompt(CString* text, int button) {
    script<CPrompt>([text, button](CPrompt& p) {
        if (text) *text = p.GetMessageText();
        TestHarness::Tap(&p, button);
    });
}

// Supplies three points, given as id, east, north and elevation, and a visible frame of 240 by 320
// for the bars to dock in. The bars are locals of the tests, so they are destroyed while the map
// and recall members are still installed.
class TemplateToolbarsTest : public PointToolsTest {
protected:
    void SetUp() override {
        PointToolsTest::SetUp();
        add(L"1", 1000, 5000, 100);
        add(L"2", 1010, 5000, 101);
        add(L"3", 1010, 5010, 102);
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr));
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        // A dialog that came up without a script is ended rather than left waiting, and this check
        // then fails the test. It has to run before Clear, which empties the responders for the
        // next test.
        EXPECT_TRUE(ModalResponders::Unanswered().empty());
        ModalResponders::Clear();
        ModalResponders::SetEndUnanswered(false);
        // Puts the angle unit back to 6, as the rotation test sets 12 on a utility that outlives
        // the test.
        CStorePointServices::Current().Utility().SetUnitAng(6, 0);
        PointToolsTest::TearDown();
    }
    // Works for any bar class with a kTemplate constant, which serves both as the dialog template
    // and as the bar's id. A failed ASSERT leaves only this helper, not the test that called it.
    template <class Bar> void create(Bar& bar) {
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, CBRS_BOTTOM | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
    }
    CString device(const char* name) const { return CString(L"\\QV Projects\\Job1\\") + CString(name); }
    // The pump lets the bar deal with the change of text before the caller checks its target,
    // rotation or preview.
    void typeInto(CWnd& bar, UINT id, const wchar_t* text) {
        bar.SetDlgItemText(int(id), text);
        TestHarness::PumpUntilIdle();
    }
    bool enabled(CWnd& bar, UINT id) { return bar.GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }

    CFrameWnd frame;
    FakeTemplateMap map;
    ProjectRecall recall{store};
};

TEST_F(TemplateToolbarsTest, SaveBarGathersEachPointOnceAndWritesTheTemplate) {
    using Bar = CTemplateSaveToolbar;
    map.uiMode = Bar::kUIMode;
    Bar bar;
    create(bar);
    bar.Activate();
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(map.state, Bar::kPointsAndFiguresInWindow);
    EXPECT_EQ(map.listener, static_cast<Object*>(&bar));
    EXPECT_EQ(map.prompt, CString(CLoadStr(21045)));
    EXPECT_FALSE(enabled(bar, Bar::kSave)) << "nothing picked yet";
    EXPECT_FALSE(enabled(bar, Bar::kClear));

    // A figure whose second vertex names a point no longer in the project, then its points again.
    FigInfo figure;
    SegmentPnt* last = nullptr;
    // Chains the vertices 1, 99 and 2 by handing each new node the one before it. Project point 99
    // does not exist, so this vertex has a name but nothing to gather as a point. The first node
    // is set here if the factory has not done so.
    for (const wchar_t* id : {L"1", L"99", L"2"}) {
        last = CFigures::NewSegmentPnt(&figure, pnt(id), 0, last);
        if (!figure.firstNode) figure.firstNode = last;
    }
    // The last argument is 3 with a figure, 2 with a point and 9, with a null object, when the
    // window ends. Point 1 arrives twice, through the figure and by itself, and must still count
    // once.
    bar.InputCallback(2382, figure.firstNode, 0, 3);
    bar.InputCallback(2382, point(L"1"), 0, 2);
    bar.InputCallback(2382, point(L"3"), 0, 2);
    EXPECT_EQ(map.markers(), 0u) << "a window's picks are drawn when it ends";
    bar.InputCallback(2382, nullptr, 0, 9);
    // One marker each for points 1, 2 and 3. The vertex 99 gets none.
    EXPECT_EQ(map.markers(), 3u);
    EXPECT_TRUE(enabled(bar, Bar::kSave));
    ASSERT_EQ(bar.GetTemplate()->Items().size(), 4u) << "points 1, 2 and 3 once, and the figure";

    // Both answers are queued before Save is tapped, because the browser and the prompt that
    // reports the written file run one after the other inside that single tap.
    browseTo(L"site");
    CString written;
    answerPrompt(&written, IDCANCEL);
    TestHarness::Tap(&bar, Bar::kSave);
    EXPECT_NE(written.Find(L"site.tpl"), -1) << written.utf8();
    EXPECT_EQ(map.ended, std::vector<Tool>{Tool::TemplateSave});
    EXPECT_EQ(map.menuCleared, 1);
    const std::string file = readFile("site.tpl");
    // A point line holds the name, then north, east and elevation, so point 3, added with east
    // 1010 and north 5010, shows 5010 first.
    EXPECT_NE(file.find("  Point,3,5010.0000,1010.0000,102.0000,\n"), std::string::npos) << file;
    // The file keeps the node 99 although no Point line defines it. Reading the file back drops
    // it, which is why the second vertex found below is 2.
    EXPECT_NE(file.find("    Node,99,Tangent\n"), std::string::npos) << file;

    CTemplateFile back(CTemplateFile::kOwnsObjects);
    ASSERT_TRUE(back.Read(device("site.tpl")));
    const SegmentPnt* v = back.Items().back().figure->firstNode;
    ASSERT_TRUE(v && v->next);
    EXPECT_EQ(v->next->pnt.idTxt, CString(L"2")) << "the missing point's node is skipped";
    // The nodes were allocated for this test's figure and are released by hand. The successor is
    // read before the delete, since the node is gone afterwards.
    for (SegmentPnt* s = figure.firstNode; s;) {
        SegmentPnt* next = s->next;
        delete s;
        s = next;
    }
}

TEST_F(TemplateToolbarsTest, ASaveThatCannotBeWrittenIsToldAndKeepsTheOldFileAndTheBar) {
    using Bar = CTemplateSaveToolbar;
    writeFile("site.tpl", "old content\n");
    Bar bar;
    create(bar);
    bar.Activate();
    TestHarness::PumpUntilIdle();
    bar.InputCallback(2382, point(L"1"), 0, 2);
    // The hook lets each step pass with 0 except the rename, which fails with EACCES. The new
    // content thus never takes the place of site.tpl, and the old text must still be there
    // afterwards.
    pl::sys::SetDurableFaultHook([](pl::sys::DurableStep step, const std::filesystem::path&) {
        return step == pl::sys::DurableStep::Rename ? EACCES : 0;
    });
    CString told;
    // The two prompts are scripted from inside the browser's own script because they appear while
    // the browser is still open, during its tap on OK. They are answered in the order queued:
    // first the question about replacing, then the failure message.
    script<CFileBrowseQV>([&told](CFileBrowseQV& b) {
        // Yes to replacing the file, then the failure is told.
        answerPrompt(nullptr, 1);
        answerPrompt(&told, IDCANCEL);
        b.SetDlgItemText(CFileBrowseQV::kNameId, L"site");
        TestHarness::Tap(&b, IDOK);
    });
    TestHarness::Tap(&bar, Bar::kSave);
    // The hook is global, so it is taken out straight after the save and cannot make a later write
    // fail.
    pl::sys::SetDurableFaultHook({});
    EXPECT_NE(told.Find(L"could not be written"), -1) << told.utf8();
    EXPECT_NE(told.Find(L"site.tpl"), -1) << told.utf8();
    EXPECT_EQ(readFile("site.tpl"), "old content\n");
    // The tool is not ended and the gathered point stays in the template, so the user can try the
    // save again under another name or folder.
    EXPECT_TRUE(map.ended.empty()) << "the bar stays with its template";
    EXPECT_EQ(bar.GetTemplate()->Items().size(), 1u);
}

TEST_F(TemplateToolbarsTest, OpenBarPlacesWithTheRotationTypedInGonChoosesTheBaseAndStores) {
    using Bar = CTemplateOpenToolbar;
    // With the unit set to 12 the rotation field is read in gon, 400 to the full circle, while
    // GetRotation answers in degrees: 100 gon times 0.9 is 90. The unit is set before the bar is
    // made.
    CStorePointServices::Current().Utility().SetUnitAng(12, 0);
    writeFile("house.tpl",
              "Points_Start\nPoint,B,0,0,0\nPoint,N,10,0,1\nPoint,E,0,10,2\nPoints_End\n"
              "Figures_Start\nFigure_Start\nNode,B,Tangent\nNode,N,Tangent\nFigure_End\nFigures_End\n");
    map.uiMode = Bar::kUIMode;
    Bar bar;
    create(bar);
    // The script must be waiting before Activate, which shows the browser itself and returns 1
    // only once a template has been chosen. house.tpl is the file the list offers first.
    openFirstFile();
    ASSERT_EQ(bar.Activate(), 1);
    EXPECT_EQ(bar.GetStep(), Bar::kChooseTarget);
    EXPECT_EQ(map.state, 2);
    EXPECT_FALSE(enabled(bar, Bar::kNext)) << "no target point yet";

    // An id that names no point leaves the target null rather than raising an error, so a
    // half-typed id is harmless. The next entry resolves to point 1.
    typeInto(bar, Bar::kPointField, L"nope");
    EXPECT_EQ(bar.GetTargetPoint(), nullptr);
    typeInto(bar, Bar::kPointField, L"1");
    ASSERT_EQ(bar.GetTargetPoint(), point(L"1"));
    typeInto(bar, Bar::kRotationField, L"100");
    EXPECT_NEAR(bar.GetRotation(), 90.0, 1e-9) << "100 gon turn by 90 degrees";
    EXPECT_NE(std::find(map.log.begin(), map.log.end(), "marker 1010.000 5000.000 colour 3 size 3"),
              map.log.end())
        << "10 m north of the base lands 10 m east of the target";
    EXPECT_EQ(map.log.back(), "marker 1000.000 5000.000 colour 1 size 4") << "the target's own marker";

    TestHarness::Tap(&bar, Bar::kNext);
    EXPECT_EQ(bar.GetStep(), Bar::kChooseBase);
    EXPECT_EQ(map.state, 5);
    // The marker key of template point N makes it the base: N lands on the target.
    const plg::Key northKey = bar.GetTemplate()->Items()[1].markerKey;
    bar.InputCallback(2382, nullptr, long(northKey), 2);
    // N moves from east 1010 onto the target at 1000, and the whole template shifts with it, so B
    // goes from 1000 to 990.
    EXPECT_NEAR(bar.GetTemplate()->FindPlacedPoint(L"N")->east, 1000.0, 1e-9);
    EXPECT_NEAR(bar.GetTemplate()->FindPlacedPoint(L"B")->east, 990.0, 1e-9);

    TestHarness::Tap(&bar, Bar::kNext);
    EXPECT_EQ(map.ended, std::vector<Tool>{Tool::TemplateOpen});
    // B is stored under the next free number, 100. E lies 10 m east of B in the template, which
    // the 90 degree turn makes 10 m south, so it is stored as well. N coincides with point 1 and
    // gets no point of its own.
    ASSERT_NE(point(L"100"), nullptr);
    EXPECT_NEAR(point(L"100")->getEasting(), 990.0, 1e-9);
    EXPECT_EQ(records("SP").size(), 2u) << "B and E stored, N stood on the target";
    FigInfo* stored = figures.GetFirstFigure();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->firstNode->pnt.idTxt, CString(L"100"));
    EXPECT_EQ(stored->firstNode->next->pnt.idTxt, CString(L"1")) << "the base's vertex joins the target";
}

// Cancelling the browser makes Activate return 0, and the bar has already ended its own tool by
// then, so the caller need not do it.
TEST_F(TemplateToolbarsTest, OpenBarEndsWhenNoFileIsChosen) {
    CTemplateOpenToolbar bar;
    create(bar);
    script<CFileBrowseQV>([](CFileBrowseQV& b) { TestHarness::Tap(&b, IDCANCEL); });
    EXPECT_EQ(bar.Activate(), 0);
    EXPECT_EQ(map.ended, std::vector<Tool>{Tool::TemplateOpen});
}

TEST_F(TemplateToolbarsTest, PatternBarStoresRotatedPointsWithTheirRawRecords) {
    using Bar = CPatternToolbar;
    add(L"B", 1000, 2000, 50);
    writeFile("grid.pattern", "Point pattern version=1\n0.000,10.000\n10.000,0.000\n");
    map.uiMode = Bar::kUIMode;
    Bar bar;
    create(bar);
    bar.Activate(device("grid.pattern"));
    EXPECT_FALSE(enabled(bar, Bar::kStore)) << "no base point yet";
    bar.InputCallback(2382, point(L"B"), 0, 2);
    ASSERT_EQ(bar.GetBasePoint(), point(L"B"));
    EXPECT_TRUE(enabled(bar, Bar::kStore));

    // Emptying the log here leaves only what the typed rotation causes. The text is set in one go,
    // so exactly one redraw is expected: clear, open, the base point's marker, then the pattern's
    // points in file order.
    map.log.clear();
    typeInto(bar, Bar::kRotationField, L"90");
    EXPECT_DOUBLE_EQ(bar.GetRotation(), 90.0);
    EXPECT_EQ(map.log, (std::vector<std::string>{"clear patterntoolbar", "open patterntoolbar",
                                                 "marker 1000.000 2000.000 colour 1 size 4",
                                                 "marker 1010.000 2000.000 colour 3 size 2",
                                                 "marker 1000.000 1990.000 colour 3 size 2"}))
        << "the preview follows the typing";

    TestHarness::Tap(&bar, Bar::kStore);
    // The pattern's points are numbered from 100 in file order. The offset (0, 10) turned by 90
    // degrees gives east 1010, and the elevation is the base's 50, as a pattern holds no heights.
    ASSERT_NE(point(L"100"), nullptr);
    EXPECT_NEAR(point(L"100")->getEasting(), 1010.0, 1e-9);
    EXPECT_NEAR(point(L"100")->getNorthing(), 2000.0, 1e-9);
    EXPECT_NEAR(point(L"100")->getElevation(), 50.0, 1e-9);
    EXPECT_EQ(point(L"100")->getRole(), 6);
    const std::string description = CString(CLoadStr(15048)).utf8();
    // Raw records put north before east, the reverse of the order used by the markers above.
    EXPECT_EQ(records("SP"),
              (std::vector<std::string>{"SP,PN100,N 2000.0000,E 1010.0000,EL50.0000,--" + description,
                                        "SP,PN101,N 1990.0000,E 1000.0000,EL50.0000,--" + description}));
}

TEST_F(TemplateToolbarsTest, PatternEditorKeepsATrailingRowAndSavesOnlyCompletePoints) {
    CPatternDlg dialog(&frame);
    ASSERT_EQ(dialog.ShowModeless(1), 1);
    TestHarness::PumpUntilIdle();
    CGridCtrl& grid = dialog.GetGrid();
    EXPECT_EQ(grid.GetRowCount(), 2) << "the header and one empty row";
    double u = 0, v = 0;
    dialog.GetExtents(&u, &v);
    // With no points at all the extents are 1 by 1 rather than 0.
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 1.0);

    // The text is put into the cell without the in-place editor, so the handler for a finished
    // edit is called by hand. Without that call the dialog would not take the value into its
    // pattern.
    auto edit = [&](int row, int column, const wchar_t* text) {
        grid.SetItemText(row, column, text);
        dialog.OnGridEndEdit(row, column);
    };
    edit(1, 0, L"10");
    EXPECT_EQ(grid.GetRowCount(), 2) << "an X alone adds no row";
    edit(1, 1, L"0");
    EXPECT_EQ(grid.GetRowCount(), 3);
    edit(2, 0, L"-4");
    edit(2, 1, L"0");
    // Row 3 now has an X but no Y. It stays in the grid, and the save further down must leave it
    // out.
    edit(3, 0, L"7");
    dialog.GetExtents(&u, &v);
    // The X values are 10, -4 and 7, so u is 10. All the Y values are 0, which would leave v
    // without any size, so it takes over u.
    EXPECT_EQ(u, 10.0);
    EXPECT_EQ(v, 10.0) << "v takes u's value";

    browseTo(L"row");
    TestHarness::Tap(&dialog, CPatternDlg::kSaveAs);
    EXPECT_EQ(readFile("row.pattern"), "Point pattern version=1\n10.000,0.000\n-4.000,0.000\n");
    EXPECT_EQ(dialog.IsModified(), 0);

    // Completing row 3 marks the pattern as changed again, which brings up the question on cancel,
    // and adds a new empty row. The grid now has a header, three points and the empty row.
    edit(3, 1, L"1");
    CString asked;
    answerPrompt(&asked, 2);
    dialog.OnCancel();
    EXPECT_EQ(asked, CString(CLoadStr(15046)));
    EXPECT_TRUE(dialog.IsWindowVisible()) << "any answer but yes keeps it open";

    const int rows = grid.GetRowCount();
    // The last of the five rows is the empty one, index 4. Deleting it must change nothing,
    // because the editor needs a row for the next entry.
    grid.SetSelectedRange(rows - 1, 0, rows - 1, 1);
    TestHarness::Tap(&dialog, CPatternDlg::kDelete);
    EXPECT_EQ(dialog.GetPattern().size(), 3u) << "the trailing empty row is not deleted";
    grid.SetSelectedRange(1, 0, 1, 1);
    TestHarness::Tap(&dialog, CPatternDlg::kDelete);
    ASSERT_EQ(dialog.GetPattern().size(), 2u);
    // Deleting row 1 removes the point (10, 0), and the point with X -4 moves up to the front.
    EXPECT_EQ(dialog.GetPattern()[0].x, -4.0);
    EXPECT_EQ(grid.GetRowCount(), 4) << "two points, the header and the empty row";
    // The dialog is a local that was kept open on purpose, so its window is destroyed explicitly
    // before the object goes out of scope.
    dialog.DestroyModeless();
}

// Covers the path the previous test bypasses: the tap opens the cell's editor, the keys go into it
// and Return commits the value. The cell's centre is converted first because TapAt takes screen
// coordinates.
TEST_F(TemplateToolbarsTest, PatternEditorTakesWhatIsTypedIntoATappedCell) {
    CPatternDlg dialog(&frame);
    ASSERT_EQ(dialog.ShowModeless(1), 1);
    TestHarness::PumpUntilIdle();
    CGridCtrl& grid = dialog.GetGrid();
    auto typeAt = [&](int row, int column, const wchar_t* text) {
        CRect cell = grid.GetCellRect(row, column);
        CPoint p = cell.CenterPoint();
        grid.ClientToScreen(&p);
        TestHarness::TapAt(p);
        TestHarness::PumpUntilIdle();
        TestHarness::TypeText(text);
        TestHarness::PressKey(VK_RETURN);
        TestHarness::PumpUntilIdle();
    };
    typeAt(1, 0, L"2");
    typeAt(1, 1, L"3");
    // The empty row that follows the finished point is part of the grid but not of the pattern, so
    // the size is 1.
    ASSERT_EQ(dialog.GetPattern().size(), 1u);
    EXPECT_EQ(dialog.GetPattern()[0].x, 2.0);
    EXPECT_EQ(dialog.GetPattern()[0].y, 3.0);
    dialog.DestroyModeless();
}

} // namespace

// The attribute dialog at both handheld screens: the tables to choose from, one row per attribute
// with its value cell, the checks on OK and the outcome reported to the tables.
#include "program/exchange/features/CFeatureDlg.h"
#include "../ui/DialogTestSupport.h"
#include "FeatureTestSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/WindowSystem.h"
#include "program/ui/CPrompt.h"
#include "tests/support/DroppedList.h"

#include <functional>

namespace {

// Rows of the grid follow the order of attributes here. The Height line reads as two decimals,
// maximum 10, minimum 0 and default 2. The line starting with 100 gives Species its default, Oak.
// Type has two levels: Pole has nothing below it, while Mast has Wood and Steel.
const char* const kCodes = "$F1\nTrees,x,1,x,x,x,,\n"
                           "2,Height,2,10,0,2,\n"
                           "1,Species,5,\n100,SPECIES,1,Oak,\n"
                           "1,Note,8,\n"
                           "3,Type,2,1,Pole,0,,Mast,2,,Wood,Steel,\n"
                           "500,Lit,LIT,2,TRUE,\n"
                           "500,Lamp,LAMP,0,TRUE,\n"
                           "$F2\nPoles,x,1,x,x,x,,\n1,Owner,8,\n";

// The dialog made at a screen after its harness; each test drives it inside its modal loop.
class FeatureDialogTest : public FeatureTest, public ::testing::WithParamInterface<Screen> {
protected:
    FeatureDialogTest() : harness(GetParam().width, GetParam().height, GetParam().dpi) {}
    void SetUp() override {
        FeatureTest::SetUp();
        app.GetHiDpi()->InitScaling();
        ASSERT_EQ(db.LoadDefinitions(writeFea(kCodes), CFeatureDB::kPoints), 1);
    }
    void TearDown() override {
        // The prompt responder captures this fixture and registers itself again after each answer,
        // so one can still be waiting when a test ends. It must go before the fixture does.
        ModalResponders::Clear();
        FeatureTest::TearDown();
    }
    // Runs the dialog on the first table (or the one given) with the steps; its result.
    INT_PTR run(const std::function<void(CFeatureDlg&)>& steps, FeatureTable* table = nullptr) {
        if (!table) table = db.GetTable(0, CFeatureDB::kPoints);
        // Tests run the dialog several times on the same database, so values kept by an earlier OK
        // would otherwise show up in the next run.
        table->ResetDefaults();
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) { answerBox(d); });
        // Both responders must be in place before DoModal, which does not return until the dialog
        // ends. The steps are captured by reference, which holds because the dialog closes before
        // this method returns.
        ModalResponders::AnswerDialogOfClass<CFeatureDlg>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            steps(static_cast<CFeatureDlg&>(d));
            // Steps that only look at the dialog, or whose OK was refused, leave it open, and
            // DoModal would then never return. A failed ASSERT leaves only the steps' own lambda,
            // so this line still runs. After an accepted OK the test is false and the result stays
            // IDOK.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
        CFeatureDlg dialog(&db, CFeatureDB::kPoints, L"Point 12", table, 1);
        return dialog.DoModal();
    }
    void answerBox(CDialog& d) {
        TestHarness::PumpUntilIdle();
        // Title and message are joined with the title first, so a search that finds the
        // attribute's name at position 0 has found it in the title.
        boxes.push_back(static_cast<CPrompt&>(d).GetTitle() + L"|" +
                        static_cast<CPrompt&>(d).GetMessageText());
        d.EndDialog(1);
        // Registers again so that a further prompt in the same run is answered too.
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& next) { answerBox(next); });
    }
    // The value typed into the row's cell, then OK: the box it gave, or empty when it passed.
    CString tryValue(int row, const CString& text) {
        CString box;
        run([&](CFeatureDlg& d) {
            d.Grid().SetItemText(row, 1, text);
            // The list gathers prompts over all runs of a test; emptying it here leaves just those
            // raised by this OK.
            boxes.clear();
            TestHarness::Tap(&d, IDOK);
            TestHarness::PumpUntilIdle();
            box = boxes.empty() ? CString() : boxes.back();
        });
        return box;
    }
    // Refers to the database's own copy in Trees, so after a run it shows what OK stored. The
    // index equals the grid row.
    FeatureAttrib& attribute(int i) { return (*db.GetTable(0, CFeatureDB::kPoints)->m_attribs)[size_t(i)]; }

    TestHarness harness;
    CFeatureDB db;
    std::vector<CString> boxes;
};

TEST_P(FeatureDialogTest, EachAttributeHasARowWithItsValueCell) {
    run([&](CFeatureDlg& d) {
        CGridCtrl& grid = d.Grid();
        ASSERT_EQ(grid.GetRowCount(), 6);
        EXPECT_EQ(grid.GetItemText(0, 0), L"Height");
        EXPECT_EQ(grid.GetItemText(0, 1), L"2.00");
        EXPECT_EQ(grid.GetItemText(1, 1), L"Oak");
        EXPECT_EQ(grid.GetItemText(3, 1), L"Pole");
        // Pole counts as one entry and Mast as one for each of its materials: Pole, Mast - Wood,
        // Mast - Steel.
        EXPECT_EQ(grid.GetCell(3, 1)->GetOptions().size(), 3u);
        EXPECT_TRUE(grid.GetCell(4, 1)->IsCheckBox());
        EXPECT_FALSE(grid.IsCellEditable(4, 1)) << "a fixed attribute cannot be changed";
        EXPECT_EQ(d.TableChooser().GetCount(), 3) << "no table, Trees, Poles";
        harness.SavePng(ShotPath("gis-attributes", GetParam()));
    });
}

TEST_P(FeatureDialogTest, NumbersTextsAndListsAreCheckedAgainstTheirDefinitions) {
    // Both number limits are inclusive, so 0 and 10 pass. Birch fills the five characters of
    // Species exactly and Willow has six. An empty text is refused for Species but allowed for
    // Note, and the list's placeholder counts as no value.
    const struct {
        int row;
        const wchar_t* text;
        const wchar_t* refusal; // part of the box's text, or null when the value passes
    } cases[] = {
        {0, L"0", nullptr},
        {0, L"10", nullptr},
        {0, L"-0.01", L"at least 0.00"},
        {0, L"10.5", L"at most 10.00"},
        {1, L"", L"Enter a value"},
        {1, L"Birch", nullptr},
        {1, L"Willow", L"at most 5"},
        {2, L"", nullptr},
        {3, L"<enter value>", L"Enter a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.text).utf8());
        // Each case opens a new dialog with the other rows at their defaults, so a refusal comes
        // from the row under test.
        const CString box = tryValue(c.row, c.text);
        if (!c.refusal) {
            EXPECT_TRUE(box.IsEmpty()) << box.utf8();
            continue;
        }
        EXPECT_NE(box.Find(c.refusal), -1) << box.utf8();
        EXPECT_EQ(box.Find(attribute(c.row).m_name), 0) << "titled with the attribute";
    }
}

TEST_P(FeatureDialogTest, OkReportsTheTableAndTheValuesCancelReportsCancelled) {
    EXPECT_EQ(run([](CFeatureDlg& d) {
                  d.Grid().SetItemText(0, 1, L"7.25");
                  // A two-level choice is written as one text, both levels joined by " - ".
                  d.Grid().SetItemText(3, 1, L"Mast - Steel");
                  d.Grid().SetCellCheck(4, 1, TRUE, FALSE); // fixed: ends with its default
                  d.Grid().SetCellCheck(5, 1, TRUE, FALSE);
                  TestHarness::Tap(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(db.GetChosenTable(), 0);
    EXPECT_EQ(attribute(0).m_number->m_value, 7.25);
    // Entries count from 0 in the order Pole, Mast - Wood, Mast - Steel, so the chosen one is
    // number 2.
    EXPECT_EQ((*attribute(3).m_list)[2].m_selected, 1);
    EXPECT_EQ(attribute(4).m_flag->m_value, 1);
    EXPECT_EQ(attribute(5).m_flag->m_value, 0);

    // The second run replaces the table index 0 left by the first with the cancelled mark.
    EXPECT_EQ(run([](CFeatureDlg& d) { TestHarness::Tap(&d, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(db.GetChosenTable(), CFeatureDB::kCancelled);
}

TEST_P(FeatureDialogTest, ChoosingAnotherTableShowsItsDefaultsAndNoTableEmptiesTheGrid) {
    run([&](CFeatureDlg& d) {
        CComboEx& chooser = d.TableChooser();
        // Entry 0 of the chooser means no table, so table index 1, Poles, is entry 2.
        chooser.SetCurSel(2);
        // Setting the selection from code sends no change notification, so the handler is called
        // directly.
        d.OnSelChangeTable();
        EXPECT_EQ(d.Grid().GetRowCount(), 1);
        EXPECT_EQ(d.Grid().GetItemText(0, 0), L"Owner");
        EXPECT_EQ(d.Grid().GetItemText(0, 1), L"") << "the new table's default, not the placeholder";
        harness.SavePng(ShotPath("gis-attributes-other-table", GetParam()));
        chooser.SetCurSel(0);
        d.OnSelChangeTable();
        EXPECT_EQ(d.Grid().GetRowCount(), 0);
        TestHarness::Tap(&d, IDOK);
    });
    // With the chooser at entry 0, OK reports -1, one below the first table's index.
    EXPECT_EQ(db.GetChosenTable(), -1);
}

// A list cell is edited by a pick from its dropped list; a check box by a tap on it.
TEST_P(FeatureDialogTest, AListCellTakesTheEntryPickedAndACheckBoxCellToggles) {
    run([&](CFeatureDlg& d) {
        CGridCtrl& grid = d.Grid();
        const CRect cell = grid.GetCellRect(3, 1);
        CPoint at = cell.CenterPoint();
        // Cell rectangles are in the grid's client coordinates, while the tap takes a screen
        // position.
        grid.ClientToScreen(&at);
        TestHarness::TapAlone(at);
        HWND list = DroppedList();
        ASSERT_TRUE(list);
        CRect dropped;
        ::GetWindowRect(list, &dropped);
        const int row = int(::SendMessage(grid.GetEditor(), CB_GETITEMHEIGHT, 0, 0));
        // Two full rows and a half reach the middle of the third entry: with rows of 20 pixels, 50
        // below the list's top.
        TestHarness::TapAlone(POINT{dropped.CenterPoint().x, dropped.top + 2 * row + row / 2});
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(grid.GetItemText(3, 1), L"Mast - Steel");
        EXPECT_FALSE(grid.IsEditing());

        // Row 5 is used because the check box in row 4 is fixed.
        CPoint box = grid.GetCellRect(5, 1).CenterPoint();
        grid.ClientToScreen(&box);
        const BOOL before = grid.GetCellCheck(5, 1);
        TestHarness::TapAlone(box);
        EXPECT_NE(grid.GetCellCheck(5, 1), before);
    });
}

// Runs every test once per screen. The width names each run, so widths in kScreens must differ, as
// test names have to be unique.
INSTANTIATE_TEST_SUITE_P(Screens, FeatureDialogTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::to_string(info.param.width); });

} // namespace

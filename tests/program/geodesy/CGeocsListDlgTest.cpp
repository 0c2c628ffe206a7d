// The coordinate-system list editor driven by taps: duplicates and unknown keys, removing rows
// with the selection following, removal for good of a user system only on Yes, adding a
// predefined system, and the deletion from the dictionaries only when the selection is applied.
#include "program/geodesy/CGeocsListDlg.h"
#include "GeoScreenTestSupport.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoPredefDlg.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/ui/CMenu1Dlg.h"
#include "tests/support/ShownTexts.h"

namespace {

class GeocsListTest : public GeoScreenTest {
protected:
    using GeoScreenTest::GeoScreenTest;
    void SetUp() override {
        GeoScreenTest::SetUp();
        ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    }
    int run(CGeocsListDlg& dialog, const std::function<void(CGeocsListDlg&)>& script) {
        return runDialog(dialog, script);
    }
    static void tapRow(CGeocsListDlg& d, int row) {
        CGridCtrl& grid = d.GetGrid();
        const CRect cell = grid.GetCellRect(row, 0);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        grid.ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    static std::vector<CString> rows(CGeocsListDlg& d) {
        std::vector<CString> keys;
        for (int row = 0; row < d.GetGrid().GetRowCount(); ++row)
            keys.push_back(d.GetGrid().GetItemText(row, 0));
        return keys;
    }
    static bool removeEnabled(CGeocsListDlg& d) {
        return d.GetDlgItem(CGeocsListDlg::kRemove)->IsWindowEnabled();
    }
    // The next yes/no question is answered so.
    void answer(int yes) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this, yes](CDialog& d) {
            TestHarness::PumpUntilIdle();
            prompts.push_back(static_cast<CPrompt&>(d).GetTitle());
            d.EndDialog(yes ? 1 : 2);
        });
    }
    static bool userSystemExists() {
        CGeoCoordSys system;
        return system.SetKeyName(L"TESTED:") && system.Exists() == 1;
    }
};

TEST_F(GeocsListTest, DuplicatesAndUnknownKeysLeaveTheList) {
    std::vector<CString> keys{L"UTM83-11", L"utm83-11", L"NOSUCH", L"LL84"};
    CGeocsListDlg dialog;
    dialog.SetList(keys, L"LL84");
    EXPECT_EQ(keys, (std::vector<CString>{L"UTM83-11", L"NOSUCH", L"LL84"})) << "the caller's duplicate goes";
    ASSERT_EQ(run(dialog,
                  [](CGeocsListDlg& d) {
                      EXPECT_EQ(rows(d), (std::vector<CString>{L"UTM83-11", L"LL84"}));
                      EXPECT_EQ(d.GetGrid().GetItemText(0, 1), CLoadStr(15477));
                      TestHarness::Tap(&d, IDOK);
                  }),
              IDOK);
    std::vector<CString> list, removed;
    CString selected;
    EXPECT_EQ(dialog.GetResult(&list, &removed, &selected), 1);
    EXPECT_EQ(list, (std::vector<CString>{L"UTM83-11", L"LL84"}));
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(selected, L"LL84");
}

TEST_F(GeocsListTest, RemovingRowsMovesTheSelectionBack) {
    std::vector<CString> keys{L"UTM83-11", L"LL84"};
    CGeocsListDlg dialog;
    dialog.SetList(keys, CString());
    run(dialog, [&](CGeocsListDlg& d) {
        EXPECT_FALSE(removeEnabled(d)) << "nothing selected";
        tapRow(d, 1);
        EXPECT_EQ(d.GetSelectedIndex(), 1);
        TestHarness::Tap(&d, CGeocsListDlg::kRemove);
        EXPECT_EQ(rows(d), (std::vector<CString>{L"UTM83-11"}));
        EXPECT_EQ(d.GetSelectedIndex(), 0) << "the last row removed selects the one before";
        TestHarness::Tap(&d, CGeocsListDlg::kRemove);
        EXPECT_TRUE(rows(d).empty());
        EXPECT_EQ(d.GetSelectedIndex(), -1);
        EXPECT_FALSE(removeEnabled(d));
        EXPECT_TRUE(prompts.empty()) << "predefined systems are removed without a question";
    });
}

TEST_F(GeocsListTest, AUserSystemIsRemovedForGoodOnlyOnYes) {
    for (int yes : {0, 1}) {
        std::vector<CString> keys{L"UTM83-11", L"TESTED:"};
        CGeocsListDlg dialog;
        dialog.SetList(keys, L"TESTED:");
        answer(yes);
        run(dialog, [&](CGeocsListDlg& d) {
            EXPECT_EQ(d.GetGrid().GetItemText(1, 1), CLoadStr(15476));
            TestHarness::Tap(&d, CGeocsListDlg::kRemove);
            TestHarness::Tap(&d, IDOK);
        });
        std::vector<CString> list, removed;
        CString selected;
        dialog.GetResult(&list, &removed, &selected);
        EXPECT_EQ(list, (std::vector<CString>{L"UTM83-11"}));
        EXPECT_EQ(removed, yes ? std::vector<CString>{L"TESTED:"} : std::vector<CString>{}) << yes;
        EXPECT_TRUE(userSystemExists()) << "the editor deletes nothing itself";
    }
}

TEST_F(GeocsListTest, AddsAPredefinedSystemAndOffersNoSystemRemovedForGood) {
    std::vector<CString> keys{L"TESTED:"};
    CGeocsListDlg dialog;
    dialog.SetList(keys, L"TESTED:");
    answer(1);
    run(dialog, [&](CGeocsListDlg& d) {
        TestHarness::Tap(&d, CGeocsListDlg::kRemove);
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
            [](CDialog& m) { static_cast<CMenu1Dlg&>(m).Select(0); });
        ModalResponders::AnswerDialogOfClass<CGeoPredefDlg>([](CDialog& c) {
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(c.SendDlgItemMessage(CGeoPredefDlg::kSystems, CB_FINDSTRINGEXACT, WPARAM(-1),
                                           LPARAM(L"TESTED:")),
                      CB_ERR);
            TestHarness::Tap(&c, IDOK);
        });
        TestHarness::Tap(&d, CGeocsListDlg::kAdd);
        EXPECT_EQ(rows(d), (std::vector<CString>{L"UTM83-11"})) << "the project's system from the chooser";
        EXPECT_EQ(d.GetSelectedIndex(), 0);
        TestHarness::Tap(&d, IDOK);
    });
}

TEST_F(GeocsListTest, TheSelectionDeletesARemovedSystemOnlyWhenApplied) {
    services.list = {L"UTM83-11", L"TESTED:"};
    CGeoSelectDlg select;
    select.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"TESTED:", 0, CString());
    runDialog<CGeoSelectDlg>(select, [&](CGeoSelectDlg& d) {
        answer(1);
        ModalResponders::AnswerDialogOfClass<CGeocsListDlg>([](CDialog& e) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&e, CGeocsListDlg::kRemove);
            TestHarness::Tap(&e, IDOK);
        });
        TestHarness::Tap(&d, CGeoSelectDlg::kEditList);
        EXPECT_EQ(d.GetList(), (std::vector<CString>{L"UTM83-11"}));
        EXPECT_EQ(d.GetKey(), L"UTM83-11") << "the editor's selection after the removal";
        TestHarness::Tap(&d, IDOK);
    });
    EXPECT_TRUE(userSystemExists());
    EXPECT_EQ(select.ApplySelection(), 1);
    EXPECT_FALSE(userSystemExists());
    EXPECT_EQ(services.list, (std::vector<CString>{L"UTM83-11"}));
    EXPECT_EQ(services.backups, 1) << "the backup is refreshed";
}

using GeocsListShot = Shots<GeocsListTest>;

TEST_P(GeocsListShot, ShowsTheListWithItsKinds) {
    std::vector<CString> keys{L"UTM83-11", L"TESTED:", L"LL84"};
    CGeocsListDlg dialog;
    dialog.SetList(keys, L"TESTED:");
    std::vector<CString> shown;
    run(dialog, [&](CGeocsListDlg& d) {
        harness.SavePng(ShotPath("geocs-list", GetParam()));
        shown = ShownTexts(d.GetSafeHwnd());
    });
    for (const CString& key : keys)
        EXPECT_TRUE(HasText(shown, key));
}

INSTANTIATE_TEST_SUITE_P(Screens, GeocsListShot, ::testing::ValuesIn(kScreens));

} // namespace

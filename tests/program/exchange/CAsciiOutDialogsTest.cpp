// The ASCII export's dialogs driven by taps at both handheld screens: the export choices dialog
// with its format buttons, a new format built in the grid with its sort choices, a refused name,
// and the blank entry's two meanings.
#include "../ui/DialogTestSupport.h"

#include "platform/framework/TestHarness.h"
#include "program/exchange/CExportServices.h"
#include "program/exchange/ascii/CAsciiOutFormat.h"
#include "program/exchange/ascii/CAsciiOutFormatDlg.h"
#include "program/exchange/ascii/CAsciiOutSortDlg.h"
#include "program/exchange/ascii/CAsciiOutSpec.h"
#include "program/exchange/ascii/CAsciiOutSpecDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <functional>

namespace {

// Each test runs once for every Screen the suite is given. formats is declared before spec because
// spec is constructed with its address, and so it is also destroyed after it.
class AsciiDialogTest : public ::testing::TestWithParam<Screen> {
protected:
    AsciiDialogTest()
        : harness(GetParam().width, GetParam().height, GetParam().dpi), formats(nullptr), spec(&formats) {
        OpenResources();
        ModalResponders::SetEndUnanswered(true);
    }
    // The responders are static and outlive the fixture, so the switch is set back and leftover
    // scripts are cleared; otherwise the next test would inherit them.
    ~AsciiDialogTest() override {
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Registers a script for the next dialog of class D. DoModal returns only once the dialog has
    // ended, so the script must be registered before the call or tap that opens it. Scripts here
    // capture locals by reference, so they must run while those locals are in scope.
    template <class D> void answer(std::function<void(D&)> script) {
        ModalResponders::AnswerDialogOfClass<D>([script](CDialog& d) {
            TestHarness::PumpUntilIdle();
            script(static_cast<D&>(d));
            // Ends a dialog the script left open, so that DoModal returns. One the script has
            // already closed is skipped and keeps its own result, such as IDOK.
            if (d.GetSafeHwnd() && d.IsWindowVisible()) d.EndDialog(IDCANCEL);
        });
    }
    // Taps the grid's kind cell of the row and picks the entry of that text in its list.
    static void chooseKind(CAsciiOutFormatDlg& d, int row, const CString& text) {
        // The cell's rectangle is in the grid's client coordinates and TapAt takes screen ones,
        // hence the conversion before the tap.
        CRect cell = d.GetGrid().GetCellRect(row, 1);
        POINT p{cell.CenterPoint().x, cell.CenterPoint().y};
        d.GetGrid().ClientToScreen(&p);
        TestHarness::TapAt(p);
        CComboEx& list = d.GetCellList();
        // A failed assertion returns from this helper only; the script that called it carries on.
        ASSERT_TRUE(list.IsWindowVisible());
        const int entry = list.FindStringExact(-1, text);
        ASSERT_NE(entry, CB_ERR) << text.utf8();
        list.SetCurSel(entry);
        // Setting the selection from code sends no CBN_SELCHANGE, so the notification a user's
        // pick would cause is sent to the dialog by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CAsciiOutFormatDlg::kCellList, CBN_SELCHANGE),
                      LPARAM(list.GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static bool enabled(CWnd& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    TestHarness harness;
    DialogTestApp app;
    RecordingServices dialogServices;
    CAsciiOutFormatCollection formats;
    CAsciiOutSpec spec;
};

// Three dialogs nest: tapping New in the choices dialog opens the format dialog, and its Sort
// button opens the sort dialog. Each inner script is registered inside the outer one, just before
// the tap that needs it.
TEST_P(AsciiDialogTest, ANewFormatWithItsSortBecomesTheExportsFormat) {
    answer<CAsciiOutSpecDlg>([&](CAsciiOutSpecDlg& d) {
        EXPECT_FALSE(enabled(d, CAsciiOutSpecDlg::kEdit)) << "Standard is built in";
        EXPECT_FALSE(enabled(d, CAsciiOutSpecDlg::kDelete));
        EXPECT_EQ(TestHarness::Text(&d, CAsciiOutSpecDlg::kRange), L"All");
        harness.SavePng(ShotPath("ascii-export-spec", GetParam()));
        answer<CAsciiOutFormatDlg>([&](CAsciiOutFormatDlg& f) {
            EXPECT_EQ(f.GetGrid().GetRowCount(), 1) << "only the extra row";
            // No field is tapped first: the text goes to the control that has the focus when the
            // dialog opens, which must be the name.
            TestHarness::TypeText(L"Stake");
            // Picking a kind in the extra row turns it into a field and adds a new extra row
            // below, so rows 0, 1 and 2 can be filled in turn. One row at the start and three
            // picks give the four rows checked below.
            chooseKind(f, 0, CLoadStr(27551));
            chooseKind(f, 1, CAsciiOutFormat::GetFieldName(5));
            chooseKind(f, 2, CAsciiOutFormat::GetFieldName(5));
            EXPECT_EQ(f.GetFields(), (std::vector<int>{1, 5, 5})) << "a kind may stand twice";
            EXPECT_EQ(f.GetGrid().GetRowCount(), 4);
            answer<CAsciiOutSortDlg>([&](CAsciiOutSortDlg& s) {
                CComboEx* sort = static_cast<CComboEx*>(s.GetDlgItem(CAsciiOutSortDlg::kSort));
                // Entry 1 of the sort list stands for the point id sort, as m_sortDefine shows
                // once the sort dialog has closed with OK.
                sort->SetCurSel(1);
                harness.SavePng(ShotPath("ascii-export-sort", GetParam()));
                TestHarness::Tap(&s, IDOK);
            });
            TestHarness::Tap(&f, CAsciiOutFormatDlg::kSort);
            EXPECT_EQ(f.m_sortDefine, CAsciiOutFormat::kSortPointId);
            harness.SavePng(ShotPath("ascii-export-format", GetParam()));
            TestHarness::Tap(&f, IDOK);
        });
        TestHarness::Tap(&d, CAsciiOutSpecDlg::kNew);
        EXPECT_EQ(d.GetFormatName(), L"Stake");
        EXPECT_TRUE(enabled(d, CAsciiOutSpecDlg::kEdit)) << "a user format";
        TestHarness::Tap(&d, IDOK);
    });
    CAsciiOutSpecDlg dialog;
    dialog.Init(spec, &formats);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The choice reaches spec through Apply, called after the dialog has ended with OK.
    ASSERT_EQ(dialog.Apply(&spec, nullptr), 1);
    EXPECT_EQ(spec.GetOutputFormat(), L"Stake");
    const CAsciiOutFormat* stake = formats.Find(L"Stake");
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->m_sortDefine, CAsciiOutFormat::kSortPointId);
    EXPECT_EQ(stake->IsPredefined(), 0);
    // A modal dialog that opened without a script of its own, such as an unexpected prompt, would
    // be listed here.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// The format is stored as "Mine" and chosen as "mine": the enabled Delete button shows that it is
// found whatever the case. The deletion acts at once on the collection passed to Init, so the
// later Cancel does not bring the format back.
TEST_P(AsciiDialogTest, DeletingTheUserFormatSelectsStandard) {
    auto format = std::make_unique<CAsciiOutFormat>();
    const std::vector<int> kinds = {1};
    format->Set(L"Mine", &kinds, 0, 1000, 2000);
    formats.Add(std::move(format));
    spec.SetOutputFormat(L"mine");
    answer<CAsciiOutSpecDlg>([&](CAsciiOutSpecDlg& d) {
        EXPECT_TRUE(enabled(d, CAsciiOutSpecDlg::kDelete));
        TestHarness::Tap(&d, CAsciiOutSpecDlg::kDelete);
        EXPECT_EQ(d.GetFormatName(), L"Standard");
        EXPECT_FALSE(enabled(d, CAsciiOutSpecDlg::kDelete));
        TestHarness::Tap(&d, IDCANCEL);
    });
    CAsciiOutSpecDlg dialog;
    dialog.Init(spec, &formats);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(formats.Find(L"Mine"), nullptr) << "the working collection lost it";
}

TEST_P(AsciiDialogTest, ANameOfABuiltInFormatIsRefusedAndTheDialogStays) {
    // The prompt opens while the format dialog's script is still inside its tap on OK, so its
    // answer is registered beforehand and leaves the text in told for that script to check.
    CString told;
    ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        told = static_cast<CPrompt&>(d).GetMessageText();
        d.EndDialog(IDOK);
    });
    answer<CAsciiOutFormatDlg>([&](CAsciiOutFormatDlg& f) {
        // "cst" differs from the built-in CST only in case and is still refused.
        TestHarness::TypeText(L"cst");
        TestHarness::Tap(&f, IDOK);
        EXPECT_TRUE(f.IsWindowVisible()) << "still open";
        EXPECT_EQ(told, CString(CLoadStr(CAsciiOutFormat::kTextNameUsed)));
        TestHarness::Tap(&f, IDCANCEL);
    });
    CAsciiOutFormatDlg dialog;
    dialog.Init(CAsciiOutFormatDlg::kModeNew, nullptr, &formats);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Blanking row 1 of {1, 2, 3} gives {1, 0, 3}, as a field in the middle keeps its place as kind 0.
// Blanking row 2, now the last, removes it and leaves {1, 0}; the 0 that has become last stays.
TEST_P(AsciiDialogTest, TheBlankEntryRemovesTheLastFieldAndEmptiesAnother) {
    CAsciiOutFormat edited;
    const std::vector<int> kinds = {1, 2, 3};
    edited.Set(L"Edit me", &kinds, 0, 1000, 2000);
    answer<CAsciiOutFormatDlg>([&](CAsciiOutFormatDlg& f) {
        EXPECT_FALSE(f.GetDlgItem(CAsciiOutFormatDlg::kName)->IsWindowEnabled()) << "no renaming";
        chooseKind(f, 1, L"");
        chooseKind(f, 2, L"");
        EXPECT_EQ(f.GetFields(), (std::vector<int>{1, 0}));
        EXPECT_EQ(f.GetGrid().GetItemText(1, 1), L"");
        TestHarness::Tap(&f, IDOK);
    });
    CAsciiOutFormatDlg dialog;
    dialog.Init(CAsciiOutFormatDlg::kModeEdit, &edited, &formats);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.ApplyTo(&edited), 1);
    EXPECT_EQ(edited.GetFields(), (std::vector<int>{1, 0}));
    EXPECT_EQ(edited.GetName(), L"Edit me");
}

INSTANTIATE_TEST_SUITE_P(Screens, AsciiDialogTest, ::testing::ValuesIn(kScreens));

} // namespace

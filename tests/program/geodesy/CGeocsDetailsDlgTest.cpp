// The definition details dialog driven by taps and typing: a predefined system only viewed, a user
// system changed value by value, a new definition refused field by field until it is complete,
// a copy of a predefined system stored under a new user key, and the list editor's ways in.
#include "program/geodesy/CGeocsDetailsDlg.h"
#include "GeoScreenTestSupport.h"
#include "program/geodesy/CGeoCoordSys.h"
#include "program/geodesy/CGeoPredefDlg.h"
#include "program/geodesy/CGeoSelectDlg.h"
#include "program/geodesy/CGeocsField.h"
#include "program/geodesy/CGeocsListDlg.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"

namespace {

constexpr int kTmProjection = 3;
constexpr int kFalseEasting = 29;
constexpr int kCentralMeridian = 20;
constexpr int kEquatorial = 204;
constexpr int kFlattening = 206;

class GeocsDetailsTest : public GeoScreenTest {
protected:
    using GeoScreenTest::GeoScreenTest;
    void SetUp() override {
        GeoScreenTest::SetUp();
        ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    }
    int run(CGeocsDetailsDlg& dialog, const std::function<void(CGeocsDetailsDlg&)>& script) {
        return runDialog(dialog, script);
    }
    // Boxes are answered with their first button and their messages kept.
    void keepMessages() {
        ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& d) {
            TestHarness::PumpUntilIdle();
            prompts.push_back(static_cast<CPrompt&>(d).GetTitle());
            messages.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(1);
            keepMessages();
        });
    }
    static void tapItem(CGeocsDetailsDlg& d, COptionTreeItem* item) {
        d.GetTree()->EnsureVisible(item);
        TestHarness::PumpUntilIdle();
        CPoint p = item->GetAttributeRect().TopLeft() + CPoint(4, 6);
        d.GetTree()->GetList().ClientToScreen(&p);
        TestHarness::TapAlone(p);
    }
    // A value typed into a field's row, committed by tapping the name box.
    static void type(CGeocsDetailsDlg& d, int code, const CString& text) {
        CGeocsField* field = d.FindFieldByCode(code);
        ASSERT_TRUE(field && field->GetTreeItem()) << code;
        tapItem(d, field->GetTreeItem());
        auto* edit = static_cast<COptionTreeItemEdit*>(field->GetTreeItem());
        edit->SetSel(0, -1);
        TestHarness::TypeText(text);
        TestHarness::Tap(&d, CGeocsDetailsDlg::kDescription);
        TestHarness::PumpUntilIdle();
    }
    // An entry of a choice row picked from its list: the row is tapped open and the entry taken,
    // as a tap on the dropped list does.
    static void choose(CGeocsDetailsDlg& d, COptionTreeItemComboBox* choice, int data) {
        ASSERT_TRUE(choice);
        tapItem(d, choice);
        int index = -1;
        for (int i = 0; i < choice->GetCount(); ++i)
            if (int(choice->GetItemData(i)) == data) index = i;
        ASSERT_GE(index, 0) << data;
        choice->SetCurSel(index);
        ::SendMessage(::GetParent(choice->GetSafeHwnd()), WM_COMMAND,
                      MAKEWPARAM(choice->GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(choice->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static CString textOf(CWnd& d, UINT id) {
        CString text;
        d.GetDlgItemText(int(id), text);
        return text;
    }
    static std::vector<COptionTreeItem*> children(COptionTreeItem* section) {
        std::vector<COptionTreeItem*> items;
        for (COptionTreeItem* item = section->GetChild(); item; item = item->GetSibling())
            items.push_back(item);
        return items;
    }
    static std::unique_ptr<CGeoCoordSys> system(const CString& key) {
        auto wrapper = std::make_unique<CGeoCoordSys>();
        return wrapper->SetKeyName(key) ? std::move(wrapper) : nullptr;
    }

    std::vector<CString> messages;
};

TEST_F(GeocsDetailsTest, APredefinedSystemIsOnlyShown) {
    auto shown = system(L"UTM83-11");
    ASSERT_TRUE(shown);
    CGeocsDetailsDlg dialog;
    dialog.SetCoordSys(shown.get(), 1, 1);
    EXPECT_EQ(dialog.IsEditable(), 0);
    const int result = run(dialog, [](CGeocsDetailsDlg& d) {
        EXPECT_EQ(d.GetTitle(), CLoadStr(15458));
        EXPECT_FALSE(d.GetFooterButton(IDOK) && d.GetFooterButton(IDOK)->IsWindowVisible());
        EXPECT_EQ(d.GetProjectionChoice(), nullptr);
        EXPECT_EQ(d.GetDatumChoice(), nullptr);
        const auto projection = children(d.GetProjectionSection());
        ASSERT_FALSE(projection.empty());
        EXPECT_EQ(static_cast<COptionTreeItemEdit*>(projection.front())->GetEditText(), L"UTM");
        for (COptionTreeItem* section :
             {d.GetEllipsoidSection(), d.GetDatumSection(), d.GetProjectionSection()})
            for (COptionTreeItem* item : children(section))
                EXPECT_EQ(item->IsReadOnly(), 1) << item->GetLabel().narrow();
        EXPECT_EQ(children(d.GetEllipsoidSection()).size(), 3u);
        EXPECT_EQ(textOf(d, CGeocsDetailsDlg::kName), L"UTM83-11");
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.WasStored(), 0);
    EXPECT_EQ(dialog.GetResult(), nullptr);
}

TEST_F(GeocsDetailsTest, AChangedUserSystemIsStoredUnderItsKey) {
    keepMessages();
    auto shown = system(L"TESTED:");
    ASSERT_TRUE(shown);
    CGeocsDetailsDlg dialog;
    dialog.SetCoordSys(shown.get(), 0, 0);
    const int result = run(dialog, [](CGeocsDetailsDlg& d) {
        EXPECT_EQ(d.GetTitle(), CLoadStr(15457));
        EXPECT_FALSE(d.GetDlgItem(CGeocsDetailsDlg::kName)->IsWindowEnabled()) << "the key stays";
        ASSERT_TRUE(d.GetProjectionChoice());
        EXPECT_EQ(d.GetProjectionChoice()->GetSelectedData(), kTmProjection);
        CGeocsField* flattening = d.FindFieldByCode(kFlattening);
        ASSERT_TRUE(flattening);
        EXPECT_EQ(flattening->GetTreeItem()->IsReadOnly(), 1) << "computed from the radii";
        EXPECT_EQ(static_cast<COptionTreeItemEdit*>(flattening->GetTreeItem())->GetEditText(), L"297.000000");
        type(d, kFalseEasting, L"400000");
        EXPECT_DOUBLE_EQ(d.FindFieldByCode(kFalseEasting)->GetValue(), 400000.0);
        type(d, kEquatorial, L"6378137");
        EXPECT_NEAR(1.0 / flattening->GetValue(), 6378137.0 / (6378137.0 - 6378388.0 * (1 - 1 / 297.0)),
                    1e-6);
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.WasStored(), 1);
    EXPECT_EQ(messages, (std::vector<CString>{CLoadStr(28958)})) << "the restart notice";
    auto stored = system(L"TESTED:");
    ASSERT_TRUE(stored);
    CGeoCoordSys::ParameterList list;
    stored->GetProjectionParameters(stored.get(), kTmProjection, list);
    ASSERT_EQ(list.codes.size(), list.values.size());
    for (size_t k = 0; k < list.codes.size(); ++k)
        if (list.codes[k] == kFalseEasting) {
            EXPECT_DOUBLE_EQ(list.values[k], 400000.0);
        }
    EXPECT_EQ(stored->IsUserDefined(), 1);
}

TEST_F(GeocsDetailsTest, ANewDefinitionIsRefusedUntilEverySectionIsComplete) {
    keepMessages();
    const int sevenParameters = system(L"TESTED:")->GetDatumMethod();
    CGeocsDetailsDlg dialog;
    dialog.SetCoordSys(nullptr, 0, 0);
    const int result = run(dialog, [&](CGeocsDetailsDlg& d) {
        EXPECT_EQ(d.GetTitle(), CLoadStr(15456));
        d.SetDlgItemText(CGeocsDetailsDlg::kName, L"SITE");
        d.SetDlgItemText(CGeocsDetailsDlg::kDescription, L"Site grid");
        ASSERT_TRUE(d.GetProjectionChoice());
        EXPECT_EQ(d.GetProjectionChoice()->GetSelectedData(), -1) << "the choose entry first";
        TestHarness::Tap(&d, IDOK);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back(), CLoadStr(15468));
        EXPECT_EQ(d.GetTree()->GetFocusedItem(), d.GetProjectionChoice());

        choose(d, d.GetProjectionChoice(), kTmProjection);
        EXPECT_EQ(d.GetProjectionChoice()->GetSelectedData(), kTmProjection);
        ASSERT_TRUE(d.FindFieldByCode(kCentralMeridian)) << "the projection's rows after the rebuild";
        TestHarness::Tap(&d, IDOK);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages.back().Left(CLoadStr(15469).GetLength()), CLoadStr(15469));
        EXPECT_EQ(d.GetTree()->GetFocusedItem(), d.FindFieldByCode(kCentralMeridian)->GetTreeItem());

        type(d, kCentralMeridian, L"9");
        type(d, 21, L"0");
        type(d, 22, L"0.9996");
        type(d, kFalseEasting, L"500000");
        type(d, 30, L"0");
        choose(d, d.GetDatumChoice(), sevenParameters);
        for (auto& row : children(d.GetDatumSection()))
            if (CGeocsField* field = d.FindFieldByItem(row);
                field && !field->HasValue() && field->GetKind() != 5)
                type(d, field->GetCode(), L"0");
        TestHarness::Tap(&d, IDOK);
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages.back().Left(CLoadStr(15472).GetLength()), CLoadStr(15472));
        type(d, kEquatorial, L"6378137");
        type(d, 205, L"6356752.314245");
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(result, IDOK) << (messages.empty() ? std::string() : messages.back().narrow());
    EXPECT_EQ(dialog.WasStored(), 1);
    auto made = dialog.GetResult();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetKeyName(), L"SITE:");
    auto stored = system(L"SITE:");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->IsUserDefined(), 1);
    EXPECT_EQ(stored->GetProjectionCode(), kTmProjection);
}

TEST_F(GeocsDetailsTest, ACopyOfAPredefinedSystemGetsANewUserKey) {
    auto predefined = system(L"UTM83-11");
    ASSERT_TRUE(predefined);
    CGeocsDetailsDlg dialog;
    dialog.SetCopyMode(1);
    dialog.SetCoordSys(predefined.get(), 0, 0);
    const int result = run(dialog, [](CGeocsDetailsDlg& d) {
        EXPECT_EQ(d.GetTitle(), CLoadStr(15551));
        EXPECT_TRUE(d.GetDlgItem(CGeocsDetailsDlg::kName)->IsWindowEnabled());
        TestHarness::Tap(&d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    auto copy = dialog.GetResult();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetKeyName(), L"UTM83-11:");
    EXPECT_EQ(system(L"UTM83-11")->IsUserDefined(), 0) << "the predefined system is left alone";
    EXPECT_EQ(system(L"UTM83-11:")->IsUserDefined(), 1);
}

TEST_F(GeocsDetailsTest, TheListEditorAddsANewSystemAndEditsAUserOne) {
    std::vector<CString> keys{L"UTM83-11", L"TESTED:"};
    CGeocsListDlg editor;
    editor.SetList(keys, L"UTM83-11");
    runDialog<CGeocsListDlg>(editor, [&](CGeocsListDlg& e) {
        EXPECT_FALSE(e.GetDlgItem(CGeocsListDlg::kEdit)->IsWindowEnabled()) << "a predefined system";
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
            [](CDialog& m) { static_cast<CMenu1Dlg&>(m).Select(2); });
        ModalResponders::AnswerDialogOfClass<CGeoPredefDlg>([](CDialog& c) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&c, IDOK);
        });
        ModalResponders::AnswerDialogOfClass<CGeocsDetailsDlg>([](CDialog& c) {
            TestHarness::PumpUntilIdle();
            c.SetDlgItemText(CGeocsDetailsDlg::kName, L"COPY");
            TestHarness::Tap(&c, IDOK);
        });
        TestHarness::Tap(&e, CGeocsListDlg::kAdd);
        EXPECT_TRUE(e.GetDlgItem(CGeocsListDlg::kEdit)->IsWindowEnabled()) << "the copy replaced the entry";
        TestHarness::Tap(&e, IDOK);
    });
    std::vector<CString> list;
    CString selected;
    editor.GetResult(&list, nullptr, &selected);
    EXPECT_EQ(list, (std::vector<CString>{L"COPY:", L"TESTED:"}));
    EXPECT_EQ(selected, L"COPY:");
    EXPECT_EQ(editor.WasStored(), 0) << "a copy does not count as a new system";
}

TEST_F(GeocsDetailsTest, TheSelectionShowsTheChosenSystemsDetails) {
    CGeoSelectDlg select;
    select.SetSelection(CGeoSelectDlg::kNormal, CString(), nullptr, L"UTM83-11", 0, CString());
    int shownView = -1;
    runDialog<CGeoSelectDlg>(select, [&](CGeoSelectDlg& d) {
        ModalResponders::AnswerDialogOfClass<CGeocsDetailsDlg>([&](CDialog& c) {
            TestHarness::PumpUntilIdle();
            shownView = static_cast<CGeocsDetailsDlg&>(c).IsEditable() == 0 ? 1 : 0;
            EXPECT_EQ(textOf(c, CGeocsDetailsDlg::kName), L"UTM83-11");
            TestHarness::Tap(&c, IDCANCEL);
        });
        TestHarness::Tap(&d, CGeoSelectDlg::kDetails);
        TestHarness::Tap(&d, IDCANCEL);
    });
    EXPECT_EQ(shownView, 1);
}

using GeocsDetailsShot = Shots<GeocsDetailsTest>;

TEST_P(GeocsDetailsShot, ShowsAUserDefinitionInItsThreeSections) {
    auto shown = system(L"TESTED:");
    ASSERT_TRUE(shown);
    CGeocsDetailsDlg dialog;
    dialog.SetCoordSys(shown.get(), 0, 0);
    run(dialog, [&](CGeocsDetailsDlg&) { harness.SavePng(ShotPath("geocs-details", GetParam())); });
}

INSTANTIATE_TEST_SUITE_P(Screens, GeocsDetailsShot, ::testing::ValuesIn(kScreens));

} // namespace

// The store dialog's code list in the running program on the demo project, whose library gains a
// code after its own (as a project's library grows while its points are stored): the list shows
// the codes sorted, drops down as a popup in front of the dialog's buttons, and a tap on the entry
// the typing completed picks it and closes the list.
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "program/points/CDlgEditPnts.h"
#include "program/points/CEdFcfDoc.h"
#include "program/points/CFigureServices.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/ui/CPrompt.h"
#include "shared-library/computation/Pnt.h"

namespace {

class StoreDialogCodeListAppTest : public RunningAppTest {
protected:
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
};

TEST_F(StoreDialogCodeListAppTest, TheListIsASortedPopupThatATapOnTheCompletedEntryCloses) {
    auto* codes = dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
    ASSERT_NE(codes, nullptr);
    ASSERT_NE(codes->GetAutomap().GetOrAdd(L"BM", *codes), nullptr);
    ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([](CDialog& shown) {
        TestHarness::PumpUntilIdle();
        auto& d = static_cast<CDlgEditPnts&>(shown);
        CListBox& list = d.GetCodeList();
        std::vector<CString> entries(size_t(std::max(list.GetCount(), 0)));
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetText(i, entries[size_t(i)]);
        EXPECT_EQ(entries, (std::vector<CString>{L"BM", L"CP", L"EP", L"MH", L"TREE"}));

        CWnd* code = d.GetDlgItem(CDlgEditPnts::kDescription);
        code->SetFocus();
        TestHarness::TypeText(L"tr");
        TestHarness::PumpUntilIdle();
        ASSERT_TRUE(d.IsCodeListOpen());
        EXPECT_FALSE(::IsChild(d.GetSafeHwnd(), list.GetSafeHwnd())) << "a popup of its own";
        CRect shownAt;
        list.GetWindowRect(&shownAt);
        EXPECT_EQ(::WindowFromPoint(shownAt.CenterPoint()), list.GetSafeHwnd()) << "in front of the dialog";
        EXPECT_LE(shownAt.Height(), (list.GetCount() + 1) * list.GetItemHeight(0))
            << "as tall as its entries";

        RECT item{};
        list.GetItemRect(list.GetCurSel(), &item);
        POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        list.ClientToScreen(&at);
        TestHarness::TapAt(at);
        TestHarness::PumpUntilIdle();
        EXPECT_FALSE(d.IsCodeListOpen());
        EXPECT_FALSE(list.IsWindowVisible());
        EXPECT_EQ(TestHarness::Text(&d, CDlgEditPnts::kDescription), CString(L"TREE"));
        TestHarness::Tap(&d, IDCANCEL);
    });
    Pnt p;
    p.SetCoords(0, 0, 0);
    CDlgEditPnts dialog;
    dialog.EditPoint(&p, CDlgEditPnts::kUserEntered, nullptr, nullptr, CString());
    EXPECT_EQ(ModalResponders::Unanswered(), std::vector<CString>{});
}

// FENCE is a code of the demo's feature list (Demo.fea) but not of its automap list: storing a
// point with it asks nothing, while a code of neither list is offered for the library.
TEST_F(StoreDialogCodeListAppTest, ACodeOfTheFeatureListIsNotOfferedForTheLibrary) {
    app.Settings().promptNewDesc = 1;
    auto* codes = dynamic_cast<CEdFcfDoc*>(CFigureServices::Current().GetFeatureLibrary());
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(codes->FindFeatNotDefault(L"FENCE"), nullptr) << "the automap list lacks it";
    std::vector<CString> questions;
    const auto store = [&](const wchar_t* code) {
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            questions.push_back(static_cast<CPrompt&>(d).GetMessageText());
            d.EndDialog(IDCANCEL);
        });
        ModalResponders::AnswerDialogOfClass<CDlgEditPnts>([code](CDialog& shown) {
            TestHarness::PumpUntilIdle();
            shown.SetDlgItemText(CDlgEditPnts::kDescription, code);
            shown.OnOK();
        });
        Pnt p;
        p.SetCoords(10, 20, 0);
        CDlgEditPnts dialog;
        dialog.EditPoint(&p, CDlgEditPnts::kUserEntered, nullptr, nullptr, CString());
        ModalResponders::Clear();
    };
    store(L"fence");
    EXPECT_TRUE(questions.empty()) << questions.front().utf8();
    store(L"WALL");
    ASSERT_EQ(questions.size(), 1u) << "a code of neither list";
    EXPECT_GE(questions[0].Find(L"WALL"), 0);
}

} // namespace

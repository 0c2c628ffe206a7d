// The option tree: item ids, taps on labels and values with their notifications and commits, combo selection
// by data, edit number texts and the painted password.
#include "program/ui/COptionTree.h"
#include "DialogTestSupport.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CommonControls.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Owner : public CDialog {
public:
    Owner() {
        for (int code : {COptionTree::kItemChanged, COptionTree::kSelChange, COptionTree::kPropClick,
                         COptionTree::kItemClicked, -1104})
            MapNotify(UINT(code), COptionTree::kControlId,
                      [this](NMHDR* n, LRESULT*) { codes.push_back(int(n->code)); });
    }
    std::vector<int> codes;
};

class OptionTreeTest : public ::testing::Test {
protected:
    explicit OptionTreeTest(const Screen& screen = kQuarterVga)
        : screen(screen), harness(screen.width, screen.height, screen.dpi) {}
    void SetUp() override {
        OpenResources();
        ASSERT_TRUE(TestHarness::CreateHost(owner, RECT{0, 0, screen.width, screen.height}));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, screen.width, screen.height), &owner, 24,
                                COptionTree::kControlId));
        tree.SetNotify(1, &owner);
        category = tree.InsertItem(new COptionTreeItem, nullptr, L"Receiver");
        text = static_cast<COptionTreeItemStatic*>(
            tree.InsertItem(new COptionTreeItemStatic, category, L"Model"));
        text->SetStaticText(L"Rover 2");
        check = static_cast<COptionTreeItemCheckBox*>(
            tree.InsertItem(new COptionTreeItemCheckBox, category, L"Tilt"));
        ASSERT_TRUE(check->CreateCheckBoxItem(0, 1024));
        combo = static_cast<COptionTreeItemComboBox*>(
            tree.InsertItem(new COptionTreeItemComboBox, category, L"Rate"));
        ASSERT_TRUE(combo->CreateComboItem(0));
        edit = static_cast<COptionTreeItemEdit*>(tree.InsertItem(new COptionTreeItemEdit, category, L"Mask"));
        ASSERT_TRUE(edit->CreateEditItem(0x400, 0, -1));
        tree.ExpandAllItems();
        harness.PumpUntilIdle();
    }
    // A stylus tap at a point of the list's client area.
    void tapList(CPoint p) {
        tree.GetList().ClientToScreen(&p);
        TestHarness::TapAt(p);
    }
    void TearDown() override {
        tree.DestroyWindow();
        owner.DestroyWindow();
    }
    Screen screen;
    TestHarness harness;
    DialogTestApp app;
    RecordingServices services;
    Owner owner;
    COptionTree tree;
    COptionTreeItem* category = nullptr;
    COptionTreeItemStatic* text = nullptr;
    COptionTreeItemCheckBox* check = nullptr;
    COptionTreeItemComboBox* combo = nullptr;
    COptionTreeItemEdit* edit = nullptr;
};

TEST_F(OptionTreeTest, IdsCountFromOneAndFromTwoAfterDeleteAll) {
    EXPECT_EQ(category->GetItemId(), 1);
    EXPECT_EQ(edit->GetItemId(), 5);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.InsertItem(new COptionTreeItem, nullptr, L"Again")->GetItemId(), 2);
    COptionTreeItemEdit loose;
    EXPECT_FALSE(loose.CreateEditItem(0, 0, -1));
}

// The divider ends where the widest label does (16 + 2 x 5 pixels past it at this density): short
// labels leave their values more than half the row, as a long link kind in a combo needs.
TEST_F(OptionTreeTest, TheDividerOfShortLabelsEndsAtTheWidestNotAtTheMiddle) {
    combo->AddString(L"A value as long as the row allows");
    combo->SetCurSel(0);
    tree.GetList().Invalidate();
    harness.PumpUntilIdle();
    ASSERT_EQ(tree.AutoSizeColumn(), 1);
    CRect client;
    tree.GetList().GetClientRect(&client);
    EXPECT_LT(tree.GetColumn(), client.Width() / 2);
    EXPECT_GT(tree.GetColumn(), 26);
}

TEST_F(OptionTreeTest, ADragOnTheRowsScrollsThemAndNeitherExpandsNorTogglesNorActivates) {
    for (int i = 0; i < 30; ++i) {
        COptionTreeItem* group = tree.InsertItem(new COptionTreeItem, nullptr, L"Group");
        tree.InsertItem(new COptionTreeItemStatic, group, L"Value");
    }
    tree.GetList().UpdateScrollBar();
    TestHarness::PumpUntilIdle();
    owner.codes.clear();
    const auto drag = [&](CPoint from, int dy) {
        tree.GetList().ClientToScreen(&from);
        TestHarness::AdvanceClock(1000);
        TestHarness::StylusDown(from);
        for (int i = 1; i <= 10; ++i)
            TestHarness::StylusMove(POINT{from.x, from.y + dy * i / 10});
        TestHarness::StylusUp(POINT{from.x, from.y + dy});
    };
    // From a value (a tap there activates it) and from a collapsed group's label (a tap expands it).
    drag(check->GetAttributeRect().TopLeft() + CPoint(4, 8), -100);
    EXPECT_EQ(tree.GetOrigin(), 100);
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_FALSE(check->IsWindowVisible());
    drag(CPoint(tree.GetColumn() / 2, 160), 60);
    EXPECT_EQ(tree.GetOrigin(), 40);
    for (COptionTreeItem* group = category->GetSibling(); group; group = group->GetSibling())
        EXPECT_FALSE(group->IsExpanded());
    EXPECT_TRUE(owner.codes.empty());
}

TEST_F(OptionTreeTest, TapOnCheckValueTogglesAndCommitSendsChange) {
    owner.codes.clear();
    // Down activates the check button over the value, so the same tap's release toggles it.
    tapList(check->GetAttributeRect().TopLeft() + CPoint(4, 8));
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_FALSE(check->IsWindowVisible());
    EXPECT_EQ(owner.codes, (std::vector<int>{COptionTree::kItemClicked, COptionTree::kSelChange,
                                             COptionTree::kPropClick, COptionTree::kItemChanged}));
    // A code outside the table never reaches the owner.
    owner.codes.clear();
    EXPECT_EQ(tree.SendNotify(-1104, check), 0);
    EXPECT_TRUE(owner.codes.empty());
}

TEST_F(OptionTreeTest, TapsOnLabelsAndValuesOfRows) {
    // A label of a row without children does nothing.
    owner.codes.clear();
    tapList(text->GetLabelRect().TopLeft() + CPoint(2, 4));
    EXPECT_TRUE(owner.codes.empty());
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);
    // The edit's value takes the focus for typing; leaving it commits.
    tapList(edit->GetAttributeRect().TopLeft() + CPoint(4, 8));
    EXPECT_EQ(tree.GetFocusedItem(), edit);
    EXPECT_EQ(::GetFocus(), edit->GetSafeHwnd());
    TestHarness::TypeText(L"12");
    owner.codes.clear();
    tapList(text->GetAttributeRect().TopLeft() + CPoint(4, 8));
    EXPECT_EQ(edit->GetEditText(), CString(L"12"));
    EXPECT_EQ(owner.codes.front(), COptionTree::kItemChanged);
    EXPECT_EQ(tree.GetFocusedItem(), text);
}

TEST_F(OptionTreeTest, QuickSecondTapOnACategoryTogglesItBack) {
    // No clock moves between the taps: the second arrives as a double click.
    const CPoint box = category->GetLabelRect().TopLeft() + CPoint(4, 4);
    tapList(box);
    EXPECT_FALSE(category->IsExpanded());
    EXPECT_EQ(tree.GetFocusedItem(), nullptr);
    tapList(box);
    EXPECT_TRUE(category->IsExpanded());
}

TEST_F(OptionTreeTest, ComboSelectsByDataExactOrNearest) {
    for (int d : {1, 2, 3})
        combo->AddItem(CString(L"v") + wchar_t(L'0' + d), d);
    combo->SelectItemData(2, 1);
    combo->SelectItemData(5, 1);
    EXPECT_EQ(combo->GetSelectedData(), 2);
    combo->SelectItemData(5, 0);
    EXPECT_EQ(combo->GetSelectedData(), 3);
    combo->ResetContent();
    combo->AddItem(L"four", 4);
    combo->AddItem(L"six", 6);
    combo->SelectItemData(5, 0);
    EXPECT_EQ(combo->GetSelectedData(), 4);
}

TEST_F(OptionTreeTest, EditNumberTextsAndLabelShortening) {
    edit->SetEditLong(0);
    EXPECT_TRUE(edit->GetEditText().IsEmpty());
    edit->SetEditInt(0);
    EXPECT_EQ(edit->GetEditText(), CString(L"0"));
    edit->SetEditDouble(2.5, 2);
    EXPECT_DOUBLE_EQ(edit->GetEditDouble(), 2.5);
    edit->SetWindowText(L"x12");
    EXPECT_EQ(edit->GetEditLong(), 0);

    CClientDC dc(&tree);
    dc.SelectObject(COptionTree::GetNormalFont());
    const CString cut = COptionTreeItem::ShortenLabel(&dc, L"A very long label text", 40, 1);
    EXPECT_EQ(cut.Right(3), CString(L"..."));
    EXPECT_GE(cut.GetLength(), 4);
    EXPECT_EQ(COptionTreeItem::ShortenLabel(&dc, L"Long", 1, 1), CString(L"L..."));
}

// A label too wide for its column on one line stands on two, broken at its blank, and its row grows
// by a line while its value keeps one row's height in the middle; the rows below move down with it,
// and a tap there finds them. A label of one word too wide for the column is shortened instead.
TEST_F(OptionTreeTest, ALabelTooWideForItsColumnBreaksOntoTwoLines) {
    check->SetLabelText(L"Dynamic horizontal");
    edit->SetLabelText(L"Horizontally");
    CClientDC dc(&tree);
    dc.SelectObject(COptionTree::GetNormalFont());
    const CSize dynamic = dc.GetTextExtent(L"Dynamic");
    const int horizontal = int(dc.GetTextExtent(L"horizontal").cx);
    // The label area starts 16 pixels in and its text 5 further, a pixel off its end: both words fit.
    tree.SetColumn(16 + 5 + std::max(int(dynamic.cx), horizontal) + 1 + 2);
    tree.GetList().Invalidate();
    harness.PumpUntilIdle();

    const int row = check->GetItemHeight();
    EXPECT_TRUE(check->IsLabelWrapped());
    EXPECT_FALSE(check->IsLabelShortened());
    EXPECT_EQ(check->GetRowHeight(), row + dynamic.cy);
    EXPECT_EQ(check->GetLabelRect().Height(), 2 * dynamic.cy);
    EXPECT_EQ(check->GetAttributeRect().Height(), row - 1);
    EXPECT_EQ(check->GetAttributeRect().top - check->GetLocation().y + tree.GetOrigin(), int(dynamic.cy) / 2);
    EXPECT_EQ(combo->GetLocation().y, check->GetLocation().y + row + dynamic.cy);
    EXPECT_EQ(tree.FindItemAtPoint(CPoint(2, combo->GetLocation().y - tree.GetOrigin() + 1)), combo);

    EXPECT_FALSE(edit->IsLabelWrapped());
    EXPECT_TRUE(edit->IsLabelShortened());
    EXPECT_EQ(edit->GetRowHeight(), row);
}

// A combo's shown text too wide for its value box stands whole on two lines, broken at its blanks,
// and its row grows by a line with the rows below moved down; the drop-down's button keeps one
// row's height. A text of one word too wide for the box stays on one line in a row of one.
TEST_F(OptionTreeTest, AComboTextTooWideForItsValueBreaksOntoTwoLines) {
    const CString fitted = L"Fitted to control points";
    combo->AddItem(fitted, 1);
    combo->AddItem(L"Triangulation", 2);
    combo->SelectItemData(1, 1);
    CClientDC dc(&tree);
    dc.SelectObject(COptionTree::GetNormalFont());
    const CSize line = dc.GetTextExtent(fitted);
    const int row = combo->COptionTreeItem::GetItemHeight();
    const int words =
        std::max(int(dc.GetTextExtent(L"Fitted to").cx), int(dc.GetTextExtent(L"control points").cx));
    // The value box starts 5 pixels right of the column and ends at the list's right edge (its
    // client area); the button takes the row's height less a pixel.
    CRect client;
    tree.GetList().GetClientRect(&client);
    const int right = client.right;
    tree.SetColumn(right - 5 - (row - 1) - words - 1);
    tree.GetList().Invalidate();
    harness.PumpUntilIdle();

    ASSERT_GT(line.cx, words + 1) << "the text does not fit the value box on one line";
    EXPECT_TRUE(combo->IsValueWrapped());
    EXPECT_EQ(combo->GetDrawnValue(), fitted);
    EXPECT_EQ(combo->GetRowHeight(), row + line.cy);
    EXPECT_EQ(combo->GetDrawnValueBox().Height(), row + line.cy - 1);
    EXPECT_EQ(combo->GetAttributeRect().Height(), row - 1);
    EXPECT_EQ(edit->GetLocation().y, combo->GetLocation().y + row + line.cy);

    combo->SelectItemData(2, 1);
    tree.SetColumn(right - 5 - (row - 1) - int(dc.GetTextExtent(L"Triangulation").cx) / 2);
    tree.GetList().Invalidate();
    harness.PumpUntilIdle();
    EXPECT_FALSE(combo->IsValueWrapped());
    EXPECT_EQ(combo->GetRowHeight(), row);
    EXPECT_EQ(combo->GetDrawnValueBox().Height(), row - 1);
}

using OptionTreeShot = Shots<OptionTreeTest>;

TEST_P(OptionTreeShot, DownSkipsCategoryAndReadOnlyRowsAndScreenshot) {
    text->SetReadOnly(1);
    tree.SetFocusedItem(category);
    tree.FocusNext();
    EXPECT_EQ(tree.GetFocusedItem(), check);
    tree.FocusPrevious();
    tree.FocusPrevious();
    EXPECT_EQ(tree.GetFocusedItem(), category);
    edit->SetWindowText(L"abcde");
    tree.Invalidate();
    EXPECT_TRUE(harness.SavePng(ShotPath("option-tree", screen)));
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionTreeShot, ::testing::ValuesIn(kScreens));

TEST_F(OptionTreeTest, ListScrollsByStylusOnItsBar) {
    for (int i = 0; i < 30; ++i)
        tree.InsertItem(new COptionTreeItemStatic, category, L"Row");
    tree.ExpandAllItems();
    harness.PumpUntilIdle();
    COptionTreeList& list = tree.GetList();
    CRect client;
    list.GetClientRect(&client);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(list.GetScrollInfo(SB_VERT, &info));
    ASSERT_GT(info.nMax, int(info.nPage)); // more rows than fit
    // The bar lies right of the client area, its arrows as tall as it is wide.
    auto barPoint = [&](int y) {
        CPoint p(client.right + 6, y);
        list.ClientToScreen(&p);
        return p;
    };
    auto tapBar = [&](int y) {
        TestHarness::TapAt(barPoint(y));
        TestHarness::AdvanceClock(1000);
    };
    tapBar(client.bottom - 3);
    EXPECT_EQ(tree.GetOrigin(), COptionTree::Sy(21));
    tapBar(3);
    EXPECT_EQ(tree.GetOrigin(), 0);
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    tapBar(client.bottom - arrow - 6); // the track below the thumb
    EXPECT_EQ(tree.GetOrigin(), client.Height() + 1);

    // The thumb dragged from the top to past the bottom shows the last page once released.
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));
    ASSERT_EQ(tree.GetOrigin(), 0);
    TestHarness::StylusDown(barPoint(arrow + 3));
    TestHarness::StylusMove(barPoint(client.bottom + 40));
    EXPECT_EQ(tree.GetOrigin(), 0); // the list moves when the thumb is let go
    TestHarness::StylusUp(barPoint(client.bottom + 40));
    EXPECT_EQ(tree.GetOrigin(), info.nMax - int(info.nPage));
}

TEST_F(OptionTreeTest, TheControlOfTheRowBeingEditedScrollsWithIt) {
    for (int i = 0; i < 30; ++i)
        tree.InsertItem(new COptionTreeItemStatic, category, L"Row");
    tree.ExpandAllItems();
    harness.PumpUntilIdle();
    tapList(edit->GetAttributeRect().TopLeft() + CPoint(4, 8));
    ASSERT_EQ(::GetFocus(), edit->GetSafeHwnd());
    const auto editTop = [&] {
        CRect r;
        edit->GetWindowRect(&r);
        tree.GetList().ScreenToClient(&r);
        return r.top;
    };
    const int before = editTop();
    tree.GetList().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    ASSERT_EQ(tree.GetOrigin(), COptionTree::Sy(21));
    EXPECT_EQ(editTop(), before - COptionTree::Sy(21));
    EXPECT_EQ(editTop(), edit->GetAttributeRect().top);
    EXPECT_TRUE(edit->IsWindowVisible());
}

} // namespace

// The screen's layout file: a text drawn shortened to fit its box, by the renderer's ellipsis or
// by the window itself, is written "cut", and one that fits is written as it is drawn.
#include "program/app/CScreenLayout.h"
#include "AppTestSupport.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CListCtrl.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The mode written for each text of the file: the mode is the 14th field, the text the last.
std::map<std::string, std::string> modesByText(const std::filesystem::path& file) {
    std::map<std::string, std::string> modes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() > 14) modes[fields.back()] = fields[13];
    }
    return modes;
}

class CScreenLayoutTest : public AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        ASSERT_TRUE(TestHarness::CreateHost(host));
    }
    void TearDown() override {
        host.DestroyWindow();
        AppFolderTest::TearDown();
    }
    CDialog host;
};

// Forty letters do not fit in 60 pixels at any legible size; "Yes" does.
constexpr const wchar_t* kLong = L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";

TEST_F(CScreenLayoutTest, ATextTheRendererShortensIsWrittenCut) {
    CComboBox shortened, whole;
    ASSERT_TRUE(shortened.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(4, 4, 64, 24), &host, 100));
    ASSERT_TRUE(whole.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(4, 30, 64, 50), &host, 101));
    shortened.SetCurSel(shortened.AddString(kLong));
    whole.SetCurSel(whole.AddString(L"Yes"));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(4, 60, 64, 120), &host, 102));
    list.AddString(L"No");
    const CString longRow = CString(kLong) + L"!";
    list.AddString(longRow);
    CListCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(70, 4, 230, 120), &host, 103));
    grid.InsertColumn(0, L"Point", LVCFMT_LEFT, 60);
    grid.InsertColumn(1, L"Code", LVCFMT_LEFT, 60);
    grid.InsertItem(0, L"17");
    const CString longCell = CString(kLong) + L".";
    grid.SetItemText(0, 1, longCell);
    TestHarness::PumpUntilIdle();

    const std::filesystem::path file = folder / "screen.layout";
    ASSERT_TRUE(CScreenLayout::Write(file));
    const auto modes = modesByText(file);
    const std::string cutText(kLong, kLong + 40);
    EXPECT_EQ(modes.at(cutText), "cut") << "the combo box's choice";
    EXPECT_EQ(modes.at("Yes"), "line");
    EXPECT_EQ(modes.at(cutText + "!"), "cut") << "the list's row";
    EXPECT_EQ(modes.at("No"), "line");
    EXPECT_EQ(modes.at(cutText + "."), "cut") << "the list view's cell";
    EXPECT_EQ(modes.at("17"), "line");
    EXPECT_EQ(modes.at("Code"), "line") << "the list view's heading";
}

// An option's label of one word too wide for its column is shortened by the tree itself.
TEST_F(CScreenLayoutTest, ALabelTheWindowShortensIsWrittenCut) {
    COptionTree tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 200), &host, 24, COptionTree::kControlId));
    COptionTreeItem* group = tree.InsertItem(new COptionTreeItem, nullptr, L"Group");
    auto* check = static_cast<COptionTreeItemCheckBox*>(
        tree.InsertItem(new COptionTreeItemCheckBox, group, L"Horizontally"));
    ASSERT_TRUE(check->CreateCheckBoxItem(0, 1024));
    tree.ExpandAllItems();
    TestHarness::PumpUntilIdle();
    tree.SetColumn(40);
    tree.GetList().Invalidate();
    TestHarness::PumpUntilIdle();

    const std::filesystem::path file = folder / "tree.layout";
    ASSERT_TRUE(CScreenLayout::Write(file));
    const auto modes = modesByText(file);
    EXPECT_EQ(modes.at("Horizontally"), "cut");
    EXPECT_EQ(modes.at("Group"), "line");
    tree.DestroyWindow();
}

} // namespace

// The parcels list: what a tap on each column of a group or parcel row does, and the first fill
// of a document with one group.
#include "program/cogo/CParcelsDlg.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "platform/resources/ResourceLibrary.h"
#include "program/cogo/CNDCSectionViewbar.h"
#include "program/cogo/CParcelTool.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "tests/support/SurveyUtilityTestApp.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the dialog goes before the groups it was handed by
// address. TearDown has already taken down its window by then, while the app and harness still
// exist.
class ParcelsDlgTest : public ::testing::Test {
protected:
    ParcelsDlgTest() : harness(240, 320, 96) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        // This switch and the responders belong to ModalResponders, not to the fixture, so
        // TearDown must reset them or they would carry over into the next test.
        ModalResponders::SetEndUnanswered(true);
    }
    void TearDown() override {
        dialog.DestroyModeless();
        ModalResponders::SetEndUnanswered(false);
        ModalResponders::Clear();
    }
    // Builds a visible group from the inside out: the parcels go into the group first, then the
    // group into the collection. Each is adopted under its own name, which is why a test can later
    // look up a parcel with Find(L"Lot 1"). The objects are created with new and not deleted here;
    // Adopt takes them over. Call it before open(), which does the first fill.
    ParcelsQV& addGroup(const wchar_t* name, std::initializer_list<const wchar_t*> parcels) {
        auto* group = new ParcelsQV(&groups);
        group->setName(name);
        group->setVisible();
        for (const wchar_t* parcelName : parcels) {
            auto* parcel = new ParcelQV(group);
            parcel->setName(parcelName);
            group->GetParcels().Adopt(parcelName, parcel);
        }
        groups.Adopt(name, group);
        return *group;
    }
    // The groups must be set before the window is shown, because the first fill reads them.
    // Pumping until idle lets that fill finish before a test looks at the rows.
    void open() {
        dialog.SetGroups(&groups);
        dialog.ShowModeless(1);
        TestHarness::PumpUntilIdle();
    }
    // Each row as "name:box" with box the image of column 0.
    std::vector<std::string> rows() {
        // The list holds a row for each parcel of an open group and none for those of a closed
        // one, so the length of the result shows what is open. In the box column, 33 stands for a
        // set box (a visible group or a marked parcel) and 32 for an empty one.
        std::vector<std::string> out;
        CGridCtrl& list = dialog.GetList();
        for (int r = 0; r < list.GetRowCount(); ++r)
            out.push_back(CString(list.GetItemText(r, CParcelsDlg::kNameColumn)).utf8() + ":" +
                          std::to_string(list.GetItemImage(r, CParcelsDlg::kBoxColumn)));
        return out;
    }
    bool storeEnabled() { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

    SurveyUtilityTestApp app;
    TestHarness harness;
    ParcelsCollectionQV groups;
    CParcelsDlg dialog;
};

// Walks one dialog through a chain of taps. Column 0 changes boxes: visibility on a group row, the
// mark on a parcel row. Column 1 opens or closes a group and selects a parcel. Marking and
// selecting are separate, so the first three taps leave the store button disabled.
TEST_F(ParcelsDlgTest, TapsOpenGroupsSwitchVisibilityAndMoveTheMark) {
    ParcelsQV& lots = addGroup(L"Lots", {L"Lot 1", L"Lot 2"});
    open();
    // One group opens by itself at the first fill.
    using Rows = std::vector<std::string>;
    EXPECT_EQ(rows(), (Rows{"Lots:33", "Lot 1:32", "Lot 2:32"}));
    EXPECT_EQ(dialog.GetSelected(), nullptr);
    EXPECT_FALSE(storeEnabled());

    // The taps build on each other, so their order matters. For example, row 1 is Lot 1 in the
    // seventh tap only because the sixth has opened the group again.
    struct Tap {
        int row, column;
        Rows after;
        bool selected;
    } taps[] = {
        {1, 0, {"Lots:33", "Lot 1:33", "Lot 2:32"}, false}, // marks Lot 1
        {2, 0, {"Lots:33", "Lot 1:32", "Lot 2:33"}, false}, // the mark moves
        {2, 0, {"Lots:33", "Lot 1:32", "Lot 2:32"}, false}, // and goes
        {0, 0, {"Lots:32", "Lot 1:32", "Lot 2:32"}, false}, // the group is hidden, still open
        {0, 1, {"Lots:32"}, false},                         // the group closes
        {0, 1, {"Lots:32", "Lot 1:32", "Lot 2:32"}, false}, // and opens again
        {1, 1, {"Lots:32", "Lot 1:32", "Lot 2:32"}, true},  // Lot 1 is selected
        {-1, 1, {"Lots:32", "Lot 1:32", "Lot 2:32"}, true}, // a tap off the rows changes nothing
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(std::to_string(tap.row) + "," + std::to_string(tap.column));
        dialog.OnListClick(tap.row, tap.column);
        EXPECT_EQ(rows(), tap.after);
        // The selection and the store button are checked together after every tap, since the
        // button must be enabled exactly while a parcel is selected.
        EXPECT_EQ(dialog.GetSelected() != nullptr, tap.selected);
        EXPECT_EQ(storeEnabled(), tap.selected);
    }
    // The fourth tap hid the group and no later one touched its box; closing and opening it leaves
    // its visibility alone.
    EXPECT_EQ(lots.isVisible(), 0);
    EXPECT_EQ(dialog.GetSelected(), lots.GetParcels().Find(L"Lot 1"));
}

// With a single parcel there is nothing to choose, so it is selected without a tap, unlike the
// two-parcel group above, which starts with no selection. The tap on the group's box changes its
// visibility, and the selection must still be there afterwards.
TEST_F(ParcelsDlgTest, TheOnlyParcelOfTheOnlyGroupIsSelectedAtEveryFill) {
    ParcelsQV& lots = addGroup(L"Lots", {L"Lot 1"});
    open();
    EXPECT_EQ(dialog.GetSelected(), lots.GetParcels().Find(L"Lot 1"));
    EXPECT_TRUE(storeEnabled());
    dialog.OnListClick(0, 0);
    EXPECT_EQ(dialog.GetSelected(), lots.GetParcels().Find(L"Lot 1"));
}

TEST_F(ParcelsDlgTest, SeveralGroupsStartClosedAndTheStakeButtonIsHidden) {
    addGroup(L"East", {L"E1"});
    addGroup(L"West", {L"W1", L"W2"});
    open();
    // Two groups give two rows and no parcels. Both boxes are set because addGroup makes its
    // groups visible.
    EXPECT_EQ(rows(), (std::vector<std::string>{"East:33", "West:33"}));
    CWnd* stake = dialog.GetDlgItem(int(CXGDialog::kThirdButton));
    // Stops the test here on a missing button, as the next line dereferences the pointer.
    ASSERT_NE(stake, nullptr);
    EXPECT_FALSE(stake->IsWindowVisible());
}

// Runs without a fixture, so it opens the resources and creates the app itself. The bar gets no
// window: Activate alone is enough to build the text. The parcel is declared before the bar and so
// outlives it.
TEST(ParcelToolTest, InfoShowsTheDescriptionAndTheOwnerWhenThereIsOne) {
    ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
    SurveyUtilityTestApp app;
    ParcelQV parcel;
    parcel.setDesc(L"Corner lot");
    CParcelTool bar;
    bar.Activate(&parcel);
    EXPECT_EQ(bar.GetInfo(), L"Parcel: Corner lot");
    parcel.setOwner(L"A. Smith");
    // The owner was set after the first Activate, so the bar is activated again before the text is
    // compared. The owner part follows after two blanks.
    bar.Activate(&parcel);
    EXPECT_EQ(bar.GetInfo(), L"Parcel: Corner lot  Owner: A. Smith");
}

} // namespace

namespace {

// The bars on a frame as wide as a landscape tablet's screen.
class ParcelBarsTest : public ::testing::Test {
protected:
    ParcelBarsTest() : harness(800, 480, 96) {}
    void SetUp() override {
        ASSERT_TRUE(ResourceLibrary::Instance().Open(ResourceLibrary::DefaultFolder()));
        // Scaling is set up before the frame and the bars are created, so that they are laid out
        // with it.
        app.GetHiDpi()->InitScaling();
        ASSERT_TRUE(
            frame.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 480, nullptr, nullptr));
    }
    // Bar::kTemplate serves both as the dialog template and as the control id of the bar. The
    // layout pass afterwards docks the bar and gives it its width, without which the placement
    // checks would measure an unplaced bar.
    template <class Bar> void create(Bar& bar, DWORD dock) {
        ASSERT_TRUE(bar.Create(&frame, Bar::kTemplate, dock | WS_VISIBLE, Bar::kTemplate));
        frame.RecalcLayout();
    }
    // Window rectangles come in screen coordinates; converting them to the bar's client area makes
    // them independent of where the bar is docked.
    CRect placed(CWnd& bar, UINT id) {
        CRect r;
        bar.GetDlgItem(int(id))->GetWindowRect(&r);
        bar.ScreenToClient(&r);
        return r;
    }

    SurveyUtilityTestApp app;
    TestHarness harness;
    CFrameWnd frame;
};

TEST_F(ParcelBarsTest, ParcelToolButtonsShareAtMost400PixelsFromTheLeft) {
    CParcelTool bar;
    create(bar, CBRS_BOTTOM);
    ParcelQV parcel;
    parcel.setDesc(L"Lot");
    bar.Activate(&parcel);
    TestHarness::PumpUntilIdle();
    CRect client;
    bar.GetClientRect(&client);
    // The 400-pixel limit shows only on a wider bar. On a narrower one the buttons would have to
    // end at the bar's own edge, and the checks below would prove nothing about the limit.
    ASSERT_GT(client.Width(), 400);
    EXPECT_EQ(placed(bar, CParcelTool::kEnd).left, 1);
    // With a one-pixel margin at both ends the row runs from 1 to 399. The second button starts at
    // 101, a quarter of 400 further than the first, and neighbours are one pixel apart.
    EXPECT_EQ(placed(bar, CParcelTool::kClose).right, 400 - 1);
    EXPECT_EQ(placed(bar, CParcelTool::kStore).left, 1 + 100);
    EXPECT_EQ(placed(bar, CParcelTool::kList).left, placed(bar, CParcelTool::kStore).right + 1);
    EXPECT_EQ(placed(bar, CParcelTool::kEnd).bottom, client.bottom - 1);
}

TEST_F(ParcelBarsTest, SectionViewPreviewFillsTheBarWithinAOnePixelFrame) {
    CNDCSectionViewbar bar;
    create(bar, CBRS_TOP);
    const long key = bar.Activate();
    TestHarness::PumpUntilIdle();
    EXPECT_NE(key, 0);
    // A second Activate must hand back the same key rather than a new one.
    EXPECT_EQ(bar.Activate(), key);
    CRect client;
    bar.GetClientRect(&client);
    const CRect preview = placed(bar, CNDCSectionViewbar::kPreview);
    EXPECT_EQ(preview, CRect(1, 1, client.right - 1, client.bottom - 1));
}

} // namespace

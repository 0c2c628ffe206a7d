// The recording slots, the position read-out and the receiver information.
#include "GnssToolsTestSupport.h"
#include "program/gnss/screens/CGPSDlgDatumInfo.h"
#include "program/gnss/screens/CGPSDlgInfo.h"
#include "program/gnss/screens/CGPSDlgLogCtrlCHC.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "shared-library/appbase/CBtn.h"

namespace {

class StatusScreens : public GnssToolsTest {
protected:
    void SetUp() override {
        GnssToolsTest::SetUp();
        driver = &adoptTools();
    }
    template <class T> void with(const std::function<void(T&)>& script) {
        run<T>(
            [&] {
                T dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    void addSlot(int number, const wchar_t* name, int state, int interval) {
        G2DataFileCHC s;
        s.number = number;
        s.name = name;
        s.state = state;
        s.interval = interval;
        driver->sessions.AddFile(s);
    }
    ToolsDriver* driver = nullptr;
};

TEST_F(StatusScreens, NoSlotsShowOnlyTheHeaderAndKeepOkDisabled) {
    with<CGPSDlgLogCtrlCHC>([&](CGPSDlgLogCtrlCHC& d) {
        EXPECT_EQ(d.Grid().GetRowCount(), 1);
        EXPECT_FALSE(d.GetFooterButton(IDOK)->IsWindowEnabled());
    });
    EXPECT_EQ(driver->slotQueries, 1);
}

TEST_F(StatusScreens, ASingleSlotOpensItsEditPageAndOkAppliesAndCloses) {
    addSlot(1, L"Session", 2, 8);
    bool open = true;
    with<CGPSDlgLogCtrlCHC>([&](CGPSDlgLogCtrlCHC& d) {
        ASSERT_EQ(d.GetPage(), CGPSDlgLogCtrlCHC::kEdit);
        EXPECT_LT(d.StateItem()->GetCurSel(), 0) << "state 2 has no entry";
        EXPECT_LT(d.IntervalItem()->GetCurSel(), 0) << "interval 8 has no entry";
        d.FormatItem()->SelectItemData(3, 1);
        d.OnOK();
        open = d.GetSafeHwnd() && d.IsWindowVisible();
    });
    EXPECT_FALSE(open);
    EXPECT_EQ(driver->slotApplies, 1);
    EXPECT_EQ(driver->sessions.GetFileAt(0)->format, 3);
    EXPECT_EQ(driver->sessions.GetFileAt(0)->state, -1) << "no selection gives -1";
}

TEST_F(StatusScreens, SlotsAreListedWithTheirStateTexts) {
    addSlot(1, L"A", 0, 16);
    addSlot(2, L"B", 2, 32);
    with<CGPSDlgLogCtrlCHC>([&](CGPSDlgLogCtrlCHC& d) {
        ASSERT_EQ(d.Grid().GetRowCount(), 3);
        EXPECT_EQ(d.Grid().GetItemText(2, 2), CString(CLoadStr(16366)));
        d.SelectRow(2, true);
        EXPECT_EQ(d.GetPage(), CGPSDlgLogCtrlCHC::kEdit);
        EXPECT_EQ(d.IntervalItem()->GetSelectedData(), 32);
        d.OnCancel();
        EXPECT_EQ(d.GetPage(), CGPSDlgLogCtrlCHC::kList);
    });
}

TEST_F(StatusScreens, ThePositionReadOutMarksMissingAndBusyValues) {
    G2Data data;
    data.position.solutionType = G2Solution::kAutonomous;
    driver->Publish(data); // no conversion engine: the grid conversion reports busy
    with<CGPSDlgDatumInfo>([&](CGPSDlgDatumInfo& d) {
        CGridCtrl& g = d.Grid();
        const int grid0 = d.RowOf(CGPSDlgDatumInfo::kGrid0);
        EXPECT_EQ(g.GetItemText(grid0, 1), CString(CLoadStr(26691)));
        EXPECT_EQ(g.GetCell(grid0, 1)->GetTextClr(), CGPSDlgDatumInfo::kRed);
        EXPECT_EQ(g.GetItemText(d.RowOf(CGPSDlgDatumInfo::kDate), 1), L" ") << "no fix time";
        EXPECT_EQ(d.RowOf(CGPSDlgDatumInfo::kDepth), -1) << "no sounder runs";
        const int repaints = d.Repaints();
        d.Refresh();
        EXPECT_EQ(d.Repaints(), repaints) << "unchanged rows are not repainted";
        G2Data none;
        none.position.solutionType = G2Solution::kNone;
        driver->Publish(none);
        d.Refresh();
        const int latitude = d.RowOf(CGPSDlgDatumInfo::kLatitude);
        EXPECT_EQ(g.GetItemText(latitude, 1), CString(CLoadStr(26692)));
        EXPECT_EQ(g.GetCell(latitude, 1)->GetTextClr(), CGPSDlgDatumInfo::kRed);
        EXPECT_NE(g.GetItemText(d.RowOf(CGPSDlgDatumInfo::kCoordSys), 1), CString(CLoadStr(26692)));
    });
}

TEST_F(StatusScreens, ReceiverInformationListsTheModelsLabelsOnceAndReportsAFailedQuery) {
    model().modelName = L"Fixture";
    model().infoLabels = {L"Serial Number", L"", L"Firmware"};
    driver->hardware.identityTexts[0] = L"S123";
    driver->hardware.identityTexts[2] = L"4.2";
    driver->infoAnswer = 0;
    with<CGPSDlgInfo>([&](CGPSDlgInfo& d) {
        TestHarness::PumpUntilIdle();
        d.Invalidate();
        TestHarness::PumpUntilIdle();
        CGridCtrl& g = d.Grid();
        ASSERT_EQ(g.GetRowCount(), 3);
        EXPECT_EQ(g.GetItemText(0, 1), L"Fixture");
        EXPECT_EQ(g.GetItemText(1, 0), L"Serial Number");
        EXPECT_EQ(g.GetItemText(2, 1), L"4.2");
    });
    EXPECT_EQ(driver->infoQueries, 1) << "asked once however often it paints";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"An error occured while requesting information from the sensor.");
}

} // namespace

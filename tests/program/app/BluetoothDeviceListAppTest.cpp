// The running program reaches the remembered Bluetooth devices from its link settings: the
// measuring bar's offline Settings opens the instrument profile, whose Setup leads to the GNSS
// receiver page or the total station's make page; their device button opens the device list, and
// the device picked there names the link. From the total station's page the list's Search runs
// through the driver's own link (the built-in module, absent here, says so).
#include "RunningAppSupport.h"
#include "platform/framework/ModalResponders.h"
#include "platform/framework/TestHarness.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/setup/CPageGPSCfgSen.h"
#include "program/settings/CBTDevice.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/totalstation/screens/CT2CfgMakeDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CBTDeviceListDlg.h"
#include "program/ui/CComboEx.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

#include <algorithm>

namespace {

// Type buttons of the instrument profile dialog.
constexpr int kTotalStationType = 2855;
constexpr int kRoverType = 2858;
// Menu captions: the GNSS profile editor's receiver page, the configuration's make and model page.
constexpr UINT kTextReceiverPage = 26515;
constexpr UINT kTextMakeModel = 35003;
// The built-in module's search that found no device.
constexpr UINT kTextNothingFound = 27088;

class BluetoothDeviceListAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        CBTDeviceCollection* devices = app.GetSettingsXML()->GetBTDeviceCollection();
        ASSERT_NE(devices, nullptr);
        remember(*devices, L"Rover", L"0x0012F3A4B5C6");
        remember(*devices, L"Base", L"0x00AABBCCDDEE");
    }
    void TearDown() override {
        ModalResponders::Clear();
        RunningAppTest::TearDown();
    }
    static void remember(CBTDeviceCollection& devices, const wchar_t* user, const wchar_t* address) {
        auto* device = new CBTDevice;
        ASSERT_EQ(device->Set(user, L"Receiver", address, L"1234", L""), 1);
        ASSERT_EQ(devices.Add(device), 1);
    }
    // The measuring bar's Settings, the type chosen (its profile selected) and Setup tapped; the
    // profile dialog is then left.
    void openSetupOf(int typeButton, const std::function<void()>& chosen = {}) {
        ModalResponders::AnswerDialogOfClass<CInstProfDlg>([typeButton, chosen](CDialog& d) {
            TestHarness::PumpUntilIdle();
            TestHarness::Tap(&d, typeButton);
            if (chosen) chosen();
            TestHarness::Tap(&d, CInstProfDlg::kConfigure);
            d.EndDialog(IDCANCEL);
        });
        auto* bar = dynamic_cast<CT2DialogBar*>(CMainFrame::Instance()->GetBar(MainFrameBar::Measuring));
        ASSERT_NE(bar, nullptr);
        bar->SendMessage(WM_COMMAND, CT2DialogBar::kSettings);
        TestHarness::PumpUntilIdle();
    }
    // The menu that comes picks the entry of this caption; the one after it is left.
    void pickThenLeave(UINT caption) {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([this, caption](CDialog& d) {
            auto& menu = static_cast<CMenu1Dlg&>(d);
            ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
                [](CDialog& next) { static_cast<CMenu1Dlg&>(next).OnCancel(); });
            for (int i = 0; i < menu.GetCount(); ++i)
                if (menu.GetCaption(i).Find(CString(CLoadStr(caption))) == 0) return menu.Select(i);
            ADD_FAILURE() << "no entry " << CString(CLoadStr(caption)).utf8();
            menu.OnCancel();
        });
    }
    // The device list picks its row of this index by a tap and ends through its footer button.
    void pickInList(int row, const std::function<void(CBTDeviceListDlg&)>& before = {}) {
        ModalResponders::AnswerDialogOfClass<CBTDeviceListDlg>([this, row, before](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& list = static_cast<CBTDeviceListDlg&>(d);
            ++lists;
            if (before) before(list);
            CPoint at = list.GetGrid().GetCellRect(row + 1, 0).CenterPoint();
            list.GetGrid().ClientToScreen(&at);
            TestHarness::TapAt(at);
            TestHarness::AdvanceClock(1000);
            TestHarness::Tap(&list, IDCANCEL);
        });
    }
    static void choose(CDialog& d, UINT id, int data) {
        auto* box = static_cast<CComboEx*>(d.GetDlgItem(int(id)));
        ASSERT_NE(box, nullptr);
        int at = -1;
        for (int i = 0; i < box->GetCount() && at < 0; ++i)
            if (int(box->GetItemData(i)) == data) at = i;
        ASSERT_GE(at, 0) << "no entry " << data << " in list " << id;
        box->SetCurSel(at);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box->GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static CString shownDevice(CDialog& d, UINT id) {
        auto* box = static_cast<CComboEx*>(d.GetDlgItem(int(id)));
        return box ? box->GetSelectedText() : CString();
    }

    int lists = 0;
};

TEST_F(BluetoothDeviceListAppTest, TheGnssReceiverPageTakesTheDevicePickedInTheList) {
    CString shown;
    ModalResponders::AnswerDialogOfClass<CPageGPSCfgSen>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        choose(d, CPageGPSCfgSen::kPortList, CPageGPSCfgSen::kBluetooth);
        ASSERT_TRUE(d.GetDlgItem(CPageGPSCfgSen::kDeviceButton)->IsWindowVisible());
        pickInList(1);
        TestHarness::Tap(&d, CPageGPSCfgSen::kDeviceButton);
        shown = shownDevice(d, CPageGPSCfgSen::kDeviceList);
        d.EndDialog(IDCANCEL);
    });
    pickThenLeave(kTextReceiverPage);
    openSetupOf(kRoverType);
    EXPECT_EQ(lists, 1) << "the device button opens the device list";
    EXPECT_EQ(shown, CString(L"Base"));
    const structPortSettings& port = app.GetGPSConfig()->CurrentProfile().port;
    EXPECT_EQ(port.Port, CPageGPSCfgSen::kBluetooth);
    EXPECT_EQ(port.BluetoothUserName, CString(L"Base"));
    EXPECT_EQ(port.BluetoothAddress, CString(L"0x00AABBCCDDEE"));
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// A profile kept with a Bluetooth link shows the device controls on the make page.
TEST_F(BluetoothDeviceListAppTest, TheTotalStationsMakePageSearchesThroughTheDriversLink) {
    T2* driver = app.GetT2();
    ASSERT_NE(driver, nullptr);
    std::vector<CString> moduleBoxes;
    ModalResponders::AnswerDialogOfClass<CT2CfgMakeDlg>([&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        ASSERT_TRUE(d.GetDlgItem(CT2CfgMakeDlg::kDeviceButton)->IsWindowVisible());
        pickInList(1, [&](CBTDeviceListDlg& list) {
            // Without the module the search tells so and offers its pick list, which is left.
            for (int i = 0; i < 3; ++i)
                ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& box) {
                    moduleBoxes.push_back(static_cast<CPrompt&>(box).GetMessageText());
                    box.EndDialog(IDOK);
                });
            ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
                [](CDialog& menu) { static_cast<CMenu1Dlg&>(menu).OnCancel(); });
            TestHarness::Tap(&list, CBTDeviceListDlg::kSearch);
        });
        TestHarness::Tap(&d, CT2CfgMakeDlg::kDeviceButton);
        d.EndDialog(IDCANCEL);
    });
    pickThenLeave(kTextMakeModel);
    openSetupOf(kTotalStationType, [driver] { driver->GetPortSettings(0)->Port = -1; });
    EXPECT_EQ(lists, 1) << "the device button opens the device list";
    EXPECT_NE(std::find(moduleBoxes.begin(), moduleBoxes.end(), CString(CLoadStr(kTextNothingFound))),
              moduleBoxes.end())
        << "the search ran on the driver's first link";
    EXPECT_EQ(driver->GetPortSettings(0)->BluetoothUserName, CString(L"Base"));
    EXPECT_EQ(driver->GetPortSettings(0)->BluetoothAddress, CString(L"0x00AABBCCDDEE"));
}

} // namespace

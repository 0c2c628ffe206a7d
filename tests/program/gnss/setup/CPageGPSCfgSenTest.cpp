// The receiver model and communication page: the custom port both ways, the lists that disconnect
// and the one that does not, Cancel keeping what was written, a make whose receiver cannot be
// connected yet, the make change resetting the antenna, the named receiver ports and the fixed
// link, and the settings file after the page.
#include "program/gnss/setup/CPageGPSCfgSen.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/G2Factory.h"
#include "program/gnss/GnssModelTable.h"

namespace {

using Page = CPageGPSCfgSen;

class ModelPage : public GnssSetupTest {
protected:
    INT_PTR runPage(const std::function<void(Page&)>& script) {
        return run<Page>(
            [this] {
                Page page(manager);
                return page.DoModal();
            },
            script);
    }
    static void choose(Page& page, UINT list, int data) {
        CComboEx& box = page.List(list);
        box.SelectItemData(data, 1);
        ASSERT_GE(box.GetCurSel(), 0) << "no entry " << data << " in list " << list;
        page.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), LPARAM(box.GetSafeHwnd()));
        TestHarness::PumpUntilIdle();
    }
    static int selected(Page& page, UINT list) {
        CComboEx& box = page.List(list);
        return box.GetCurSel() < 0 ? -99 : int(box.GetItemData(box.GetCurSel()));
    }
    static CString fieldText(CWnd& field) {
        CString text;
        field.GetWindowText(text);
        return text;
    }
};

TEST_F(ModelPage, TheCustomPortIsStoredAs66AndAnUnlistedPortOpensAsCustom) {
    struct Case {
        int stored;
        bool choose;
        int expectedPort;
        const wchar_t* shown;
    };
    for (const Case c : {Case{3, true, 66, L"66"}, Case{12, false, 12, L"12"}}) {
        profile().port.Port = c.stored;
        runPage([&](Page& page) {
            if (c.choose) choose(page, Page::kPortList, Page::kCustomEntry);
            TestHarness::PumpUntilIdle();
            EXPECT_EQ(selected(page, Page::kPortList), Page::kCustomEntry);
            EXPECT_EQ(fieldText(page.CustomPortField()), c.shown);
            EXPECT_TRUE(page.ShowsCustomPort());
            EXPECT_TRUE(page.CustomPortField().IsWindowVisible());
            CRect list, field;
            page.List(Page::kPortList).GetWindowRect(&list);
            page.CustomPortField().GetWindowRect(&field);
            EXPECT_LT(list.right, field.left);
        });
        EXPECT_EQ(profile().port.Port, c.expectedPort);
    }
}

TEST_F(ModelPage, TypingACustomPortTakesItAndNothingUsableGives66) {
    profile().port.Port = 40;
    for (const auto& [typed, port] :
         std::vector<std::pair<const wchar_t*, int>>{{L"17", 17}, {L"abc", 66}, {L"0", 66}}) {
        runPage([&](Page& page) {
            page.CustomPortField().SetWindowText(typed);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kCustomPort, EN_KILLFOCUS),
                             LPARAM(page.CustomPortField().GetSafeHwnd()));
        });
        EXPECT_EQ(profile().port.Port, port) << CString(typed).utf8();
    }
}

TEST_F(ModelPage, DataBitsKeepTheReceiverConnectedWhileEveryOtherListDisconnects) {
    struct Case {
        UINT list;
        int data;
        int structPortSettings::*field;
        bool staysConnected;
    };
    for (const Case c : {Case{Page::kDataBitsList, 7, &structPortSettings::DataBits, true},
                         Case{Page::kStopBitsList, 2, &structPortSettings::StopBits, false},
                         Case{Page::kBaudList, 19200, &structPortSettings::Baud, false},
                         Case{Page::kParityList, 2, &structPortSettings::Parity, false}}) {
        profile().port = structPortSettings{};
        adoptDriver();
        runPage([&](Page& page) {
            EXPECT_EQ(page.Status().GetTextColor(), RGB(0, 128, 0));
            choose(page, c.list, c.data);
            EXPECT_EQ(manager.Driver() != nullptr, c.staysConnected) << c.list;
        });
        EXPECT_EQ(profile().port.*c.field, c.data) << c.list;
        manager.DestroyDriver();
    }
}

TEST_F(ModelPage, CancelKeepsWhatWasChosenAndSavesIt) {
    const int savesBefore = services.saves;
    runPage([&](Page& page) {
        choose(page, Page::kBaudList, 57600);
        choose(page, Page::kStopBitsList, 2);
        page.OnCancel();
    });
    EXPECT_EQ(profile().port.Baud, 57600);
    EXPECT_EQ(profile().port.StopBits, 2);
    EXPECT_GT(services.saves, savesBefore);
    expectSettingsFileRoundTrip();
}

TEST_F(ModelPage, AMakeWhoseDriverIsNotBuiltRefusesClearlyAndStaysDisconnected) {
    // The first make of the list whose receivers this build cannot connect.
    const GnssModelTable::Make* placeholder = nullptr;
    for (const GnssModelTable::Make& make : GnssModelTable::Makes()) {
        const std::uint32_t found = manager.Profiles().FindModel(make.code, structProfileG2::kTypeRover);
        if (found == CGPSConfig::kNoModel) continue;
        const G2DriverClass kind = G2Factory::ClassFor(found);
        if (kind != G2DriverClass::None && G2Factory::IsAvailable(kind) != 1) {
            placeholder = &make;
            break;
        }
    }
    ASSERT_TRUE(placeholder);
    profile().antenna.model = 7;
    profile().antenna.modelOffset = 2;
    INT_PTR result = 0;
    result = runPage([&](Page& page) {
        choose(page, Page::kMakeList, int(placeholder->code));
        EXPECT_EQ(CGPSConfig::GetMakeCode(std::uint32_t(profile().modelCode)), placeholder->code);
        // Reset, then the new model's own antenna by the profile set's clean-up.
        EXPECT_NE(profile().antenna.model, 7);
        EXPECT_EQ(profile().antenna.modelOffset, 0);
        TestHarness::Tap(&page, IDOK);
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_EQ(page.Status().GetTextColor(), RGB(255, 0, 0));
        CString status;
        page.Status().GetWindowText(status);
        EXPECT_EQ(status, Text(25538));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(manager.IsConnected(), 0);
    EXPECT_FALSE(manager.Driver());
    ASSERT_FALSE(g2Services.messages.empty());
    EXPECT_EQ(g2Services.messages.back(),
              G2Factory::UnavailableText(G2Factory::ClassFor(std::uint32_t(profile().modelCode))));
}

TEST_F(ModelPage, ButtonOneOnAnActiveReceiverOnlyDisconnects) {
    adoptDriver();
    runPage([&](Page& page) {
        TestHarness::Tap(&page, IDOK);
        EXPECT_FALSE(manager.Driver());
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_EQ(page.Status().GetTextColor(), RGB(255, 0, 0));
    });
}

TEST_F(ModelPage, NamedReceiverPortsAreListedAndAFixedLinkLocksTheSerialLists) {
    const structModelG2* named = nullptr;
    const structModelG2* fixed = nullptr;
    for (const structModelG2& row : GnssModelTable::Models()) {
        if ((row.profileTypes & structProfileG2::kTypeRover) == 0) continue;
        if (!named && !row.portNames[3].empty() && !row.portNames[0].empty()) named = &row;
        if (!fixed && row.fixedLink == 1) fixed = &row;
    }
    ASSERT_TRUE(named);
    profile().modelCode = int(named->modelCode);
    runPage([&](Page& page) {
        EXPECT_TRUE(page.List(Page::kReceiverPortList).IsWindowVisible());
        EXPECT_EQ(page.List(Page::kReceiverPortList).GetCount(), 4);
        choose(page, Page::kReceiverPortList, 2);
    });
    EXPECT_EQ(profile().portId, 2);

    if (!fixed) GTEST_SKIP() << "the model table has no receiver on a fixed port";
    profile().modelCode = int(fixed->modelCode);
    runPage([&](Page& page) {
        for (UINT list :
             {Page::kPortList, Page::kBaudList, Page::kDataBitsList, Page::kStopBitsList, Page::kParityList})
            EXPECT_FALSE(page.List(list).IsWindowEnabled()) << list;
        page.OnCancel();
    });
    EXPECT_EQ(profile().port.Baud, fixed->linkBaud);
}

TEST_F(ModelPage, BluetoothShowsTheDevicesAndConnectingWithoutOneClearsTheDevice) {
    profile().port.Port = Page::kBluetooth;
    profile().port.BluetoothUserName = L"Gone";
    profile().port.BluetoothAddress = L"0x00A0960A0B0C";
    runPage([&](Page& page) {
        EXPECT_TRUE(page.List(Page::kDeviceList).IsWindowVisible());
        EXPECT_FALSE(page.List(Page::kBaudList).IsWindowVisible());
        EXPECT_EQ(page.List(Page::kDeviceList).GetCount(), 0);
        TestHarness::Tap(&page, IDOK);
    });
    EXPECT_TRUE(profile().port.BluetoothUserName.IsEmpty());
    EXPECT_TRUE(profile().port.BluetoothAddress.IsEmpty());
}

} // namespace

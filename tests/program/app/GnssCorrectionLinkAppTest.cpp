// The correction link of the GNSS demo from a fresh start: the task menu's entry opens the
// correction link page with the handheld's internet and its caster settings, and the page fetches
// a loopback caster's source table, takes the chosen mount point and connects to it.
#include "AppTestSupport.h"
#include "DemoAppRun.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "program/gnss/setup/CPageGPSCfgMod.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/FakeCaster.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kCorrectionLinkEntry = 8;
constexpr int kLinkInternet = 1024;
constexpr int kNtripClient = 8;
constexpr int kNewMountpoint = 0;
constexpr std::uint32_t kLinkStateField = 0x10;
constexpr std::size_t kStreamBlocks = 100;
// An RTCM 3 frame (message 1005) as a caster streams it.
const std::string kStream = "\xD3\x00\x13\x3E\xD7\xD3\x02\x02\x98\x0E\xDE\xEF\x34\xB4\xBD\x62\xAC\x09\x41"
                            "\x98\x6F\x33\x36\x0B\x98";

class GnssCorrectionLinkApp : public AppFolderTest {
protected:
    // Starts the application on the demo project with the GNSS demo connected, runs the test's
    // part and ends it.
    void run(const std::function<void(CQuovaleApp&, G2&)>& part) {
        DemoAppRun run(folder);
        std::filesystem::copy_file(DemoDeviceSource() / "Programs" / "DemoNMEA.txt",
                                   folder / "device" / "DemoNMEA.txt");
        ASSERT_TRUE(run.Start());
        CQuovaleApp& app = run.app;
        G2& gnss = *app.GetG2();
        app.SetInstType(G2::kDemo);
        CInstrumentServices& instruments = CInstrumentServices::Current();
        ASSERT_EQ(instruments.Connect(G2::kDemo, nullptr), 1);
        part(app, gnss);
        instruments.DisconnectAll();
    }
    // The current profile takes corrections from the NTRIP caster on the loopback port.
    static void useCaster(G2& gnss, int port) {
        structProfileG2& p = gnss.Profiles().CurrentProfile();
        p.correctionMode = kLinkInternet;
        p.internetMode = kNtripClient;
        p.ntripIPAddress.Set(std::string_view("127.0.0.1"));
        p.ntripPort = GnssTcpPort(port);
        p.ntripCasterNMEA = 0;
    }
    static std::vector<int> values(const COptionTreeItemComboBox* list) {
        std::vector<int> out;
        for (int i = 0; list && i < list->GetCount(); ++i)
            out.push_back(int(list->GetItemData(i)));
        return out;
    }
};

TEST_F(GnssCorrectionLinkApp, TheDemosTaskMenuOpensTheCorrectionLinkAndItsCasterSettings) {
    run([&](CQuovaleApp&, G2& gnss) {
        const auto entries = gnss.TaskMenuEntries();
        const auto link = std::find_if(entries.begin(), entries.end(), [](const G2::TaskEntry& e) {
            return e.value == kCorrectionLinkEntry;
        });
        ASSERT_NE(link, entries.end()) << "the demo's task menu offers no correction link";
        EXPECT_EQ(link->caption, CString(CLoadStr(26431)));

        std::vector<int> kinds;
        bool casterButton = false;
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgMod>([&](CDialog& d) {
            casterButton = COptionTreeItem::IsShown(static_cast<CPageGPSCfgMod&>(d).GetItems().casterButton);
            d.EndDialog(IDOK);
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([&](CDialog& d) {
            auto& page = static_cast<CPageGPSCfgLnk&>(d);
            const CPageGPSCfgLnk::Items& items = page.GetItems();
            kinds = values(items.linkKind);
            items.linkKind->SelectItemData(kLinkInternet, 1);
            page.GetTree()->SendNotify(COptionTree::kItemChanged, items.linkKind);
            ASSERT_TRUE(COptionTreeItem::IsShown(items.settings));
            page.GetTree()->SendNotify(COptionTree::kItemClicked, items.settings);
            page.OnCancel();
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kLinkInternet), kinds.end())
            << "the handheld's internet is a link kind of the demo receiver";
        EXPECT_TRUE(casterButton) << "the internet settings show the caster";
        EXPECT_EQ(gnss.Profiles().CurrentProfile().correctionMode, kLinkInternet);
    });
}

TEST_F(GnssCorrectionLinkApp, TheLinkPageFetchesTheCastersTableAndConnectsToTheChosenMountpoint) {
    const std::string table =
        "SOURCETABLE 200 OK\r\n\r\n"
        "STR;NEAR;Near;RTCM 3.2;1004(1),1012(1);2;GPS+GLO;DEMO;USA;40.0;-105.0;0;0;"
        "gen;none;N;N;9600;\r\n"
        "STR;FAR;Far;RTCM 3.2;1004(1);2;GPS;DEMO;USA;41.0;-106.0;0;0;gen;none;N;N;9600;\r\n"
        "ENDSOURCETABLE\r\n";
    FakeCaster caster([&](const std::string& request, int) {
        if (request.rfind("GET / ", 0) == 0) return FakeCaster::Answer{{table}};
        return FakeCaster::Answer{{"ICY 200 OK\r\n", kStream, kStream}, true};
    });
    run([&](CQuovaleApp&, G2& gnss) {
        useCaster(gnss, caster.Port());

        std::vector<CString> rows;
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
            [](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(kNewMountpoint); });
        ModalResponders::AnswerDialogOfClass<CGPSDlgNTRIP>([&](CDialog& d) {
            auto& choice = static_cast<CGPSDlgNTRIP&>(d);
            for (int row = 1; row < choice.Grid().GetRowCount(); ++row)
                rows.push_back(choice.Grid().GetItemText(row, 0));
            const auto far = std::find(rows.begin(), rows.end(), CString(L"FAR"));
            ASSERT_NE(far, rows.end());
            const int row = int(far - rows.begin()) + 1;
            choice.Grid().SetSelectedRange(row, 0, row, CGPSDlgNTRIP::kColumns - 1);
            choice.OnOK(); // the mount point
            ASSERT_EQ(choice.GetPage(), 1);
            choice.OnOK(); // its format and position settings: connects
        });
        bool stops = false, closes = false;
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([&](CDialog& d) {
            auto& page = static_cast<CPageGPSCfgLnk&>(d);
            EXPECT_EQ(page.IsStartButton(), 1);
            page.OnOK();
            stops = page.IsStartButton() == 0;
            closes = d.ModalResult() != -1;
            if (!closes) d.EndDialog(IDCANCEL);
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        EXPECT_EQ(rows, (std::vector<CString>{L"NEAR", L"FAR"}));
        EXPECT_TRUE(stops) << "the page's button stops the link once it runs";
        EXPECT_TRUE(closes) << "the page closes once the mount point is connected";
        EXPECT_EQ(std::string(gnss.Profiles().CurrentProfile().ntripCasterMountpoint.View()), "FAR");
        ASSERT_NE(gnss.Driver(), nullptr);
        EXPECT_EQ(gnss.Driver()->Internet().IsConnected(), 1);
        const auto requests = caster.Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().rfind("GET /FAR HTTP/1.0\r\n", 0), 0u) << requests.back();
    });
}

// The link status screen's state of the stream, as the demo writes it with each epoch: the
// caster's stream closes after its first blocks, its next answer refuses the mount point and the
// one after grants it again (a caster killed and back). The reconnect attempts come 3 s apart.
TEST_F(GnssCorrectionLinkApp, TheLinkStatusFollowsTheStreamLostAndTakenUpAgain) {
    const std::string table =
        "SOURCETABLE 200 OK\r\n\r\n"
        "STR;BACK;Back;RTCM 3.2;1004(1);2;GPS;DEMO;USA;40.0;-105.0;0;0;gen;none;N;N;0;\r\n"
        "ENDSOURCETABLE\r\n";
    std::atomic<int> streams{0};
    FakeCaster caster([&](const std::string& request, int) {
        if (request.rfind("GET / ", 0) == 0) return FakeCaster::Answer{{table}};
        const int stream = streams++;
        if (stream == 0) {
            // Some 2 s of stream (a block each 20 ms), long enough for the epochs to show it.
            std::vector<std::string> blocks(kStreamBlocks, kStream);
            blocks.insert(blocks.begin(), "ICY 200 OK\r\n");
            return FakeCaster::Answer{blocks};
        }
        if (stream == 1) return FakeCaster::Answer{{"HTTP/1.0 404 Not Found\r\n\r\n"}};
        return FakeCaster::Answer{{"ICY 200 OK\r\n", kStream, kStream}, true};
    });
    run([&](CQuovaleApp&, G2& gnss) {
        useCaster(gnss, caster.Port());
        ASSERT_NE(gnss.Driver(), nullptr);
        EXPECT_EQ(gnss.Driver()->GetLinkInfoFields() & kLinkStateField, 0u) << "no link, no state";
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
            [](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(kNewMountpoint); });
        ModalResponders::AnswerDialogOfClass<CGPSDlgNTRIP>([&](CDialog& d) {
            auto& choice = static_cast<CGPSDlgNTRIP&>(d);
            choice.OnOK();
            choice.OnOK();
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([](CDialog& d) {
            static_cast<CPageGPSCfgLnk&>(d).OnOK();
            if (d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        EXPECT_NE(gnss.Driver()->GetLinkInfoFields() & kLinkStateField, 0u);
        // Each state the published epochs show from the first stream on, once it differs from
        // the last.
        const std::vector<CString> expected{L"Receiving data", L"Reconnecting to the caster",
                                            L"Receiving data"};
        std::vector<CString> states;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (states != expected && std::chrono::steady_clock::now() < until) {
            TestHarness::PumpUntilIdle();
            G2Data data;
            if (gnss.GetPosition(data) == 1) {
                const CString& state = data.correction.linkStatus;
                const bool streamed = !states.empty() || state == expected.front();
                if (streamed && (states.empty() || states.back() != state)) states.push_back(state);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(states, expected);
    });
}

} // namespace

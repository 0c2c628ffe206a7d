// The correction link of the GNSS demo from a fresh start: the task menu's entry opens the
// correction link page with the handheld's internet and its caster settings, and the page fetches
// a loopback caster's source table, takes the chosen mount point and connects to it.
#include "AppTestSupport.h"
#include "DemoAppRun.h"
#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGPSMeasureDlg.h"
#include "program/gnss/setup/CGPSDlgCorrectionServers.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "program/gnss/setup/CPageGPSCfgMod.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/FakeCaster.h"
#include "tests/support/ScreenPixels.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <thread>

namespace {

constexpr int kCorrectionLinkEntry = 8;
constexpr int kVrsMoveEntry = 40;
constexpr int kMeasurePoint = 16;
constexpr int kLinkInternet = 1024;
constexpr int kNtripClient = 8;
constexpr int kNetworkServer = 4;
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
    // The link page's answers for a start on a new mount point: the caster table's first row,
    // its format as offered, and the page's OK, which starts the link.
    static void answerNewMountpointAndStart() {
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>(
            [](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(kNewMountpoint); });
        ModalResponders::AnswerDialogOfClass<CGPSDlgNTRIP>([](CDialog& d) {
            auto& choice = static_cast<CGPSDlgNTRIP&>(d);
            choice.OnOK();
            choice.OnOK();
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([](CDialog& d) {
            static_cast<CPageGPSCfgLnk&>(d).OnOK();
            if (d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
    }
    static std::vector<int> valuesOf(const std::vector<G2::TaskEntry>& entries) {
        std::vector<int> out;
        for (const G2::TaskEntry& e : entries)
            out.push_back(e.value);
        return out;
    }
    static int enabledOf(const std::vector<G2::TaskEntry>& entries, int value) {
        for (const G2::TaskEntry& e : entries)
            if (e.value == value) return e.enabled;
        return -1;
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

        std::vector<int> kinds, modes;
        bool casterButton = false;
        CString modeShown;
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgMod>([&](CDialog& d) {
            TestHarness::PumpUntilIdle();
            const CPageGPSCfgMod::Items& items = static_cast<CPageGPSCfgMod&>(d).GetItems();
            casterButton = COptionTreeItem::IsShown(items.casterButton);
            modes = values(items.mode);
            if (items.mode) modeShown = items.mode->GetDrawnValue();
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
        // The plain NMEA driver's internet modes for a rover: the NTRIP caster (8) and the network
        // server (4), the demo's caster chosen.
        EXPECT_EQ(modes, (std::vector<int>{kNtripClient, kNetworkServer}));
        EXPECT_EQ(modeShown, CString(CLoadStr(15216))) << "the Mode box shows the demo's link";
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
        CString formatShown, okCaption;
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
            // The format the demo's link takes, chosen; the button connects.
            CComboEx& formats = choice.FormatList();
            if (formats.GetCurSel() >= 0) formats.GetLBText(formats.GetCurSel(), formatShown);
            if (CWnd* ok = choice.GetFooterButton(IDOK)) ok->GetWindowText(okCaption);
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
        EXPECT_EQ(formatShown, CString(L"Auto Detect")) << "the demo's receiver finds the format itself";
        EXPECT_EQ(okCaption, CString(L"OK"));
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
        answerNewMountpointAndStart();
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

// A caster down longer than the reconnect attempts last (3 tries 3 s apart): the link gives up
// and says so, the age of corrections counts on from the last block, and once the caster is back
// the page offers Start, which connects again to the stored mount point.
TEST_F(GnssCorrectionLinkApp, ALinkThatGaveUpIsStartedAgainOnceTheCasterIsBack) {
    const std::string table =
        "SOURCETABLE 200 OK\r\n\r\n"
        "STR;BACK;Back;RTCM 3.2;1004(1);2;GPS;DEMO;USA;40.0;-105.0;0;0;gen;none;N;N;0;\r\n"
        "ENDSOURCETABLE\r\n";
    std::atomic<bool> down{false};
    std::atomic<int> streams{0};
    FakeCaster caster([&](const std::string& request, int) {
        if (request.rfind("GET / ", 0) == 0) return FakeCaster::Answer{{table}};
        // Down: the connection is taken and closed at once, with no answer.
        if (down) return FakeCaster::Answer{};
        std::vector<std::string> blocks(kStreamBlocks, kStream);
        blocks.insert(blocks.begin(), "ICY 200 OK\r\n");
        if (streams++ == 0) down = true;
        return FakeCaster::Answer{blocks};
    });
    run([&](CQuovaleApp&, G2& gnss) {
        useCaster(gnss, caster.Port());
        ASSERT_NE(gnss.Driver(), nullptr);
        answerNewMountpointAndStart();
        const std::vector<G2::TaskEntry> beforeStart = gnss.TaskMenuEntries();
        gnss.RunTaskAction(kCorrectionLinkEntry);
        const std::vector<G2::TaskEntry> streaming = gnss.TaskMenuEntries();
        // The epochs' link state until the link has stopped, and the ages shown meanwhile.
        std::vector<CString> states;
        std::vector<double> ages;
        auto follow = [&](const CString& until) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while ((states.empty() || states.back() != until) && std::chrono::steady_clock::now() < end) {
                TestHarness::PumpUntilIdle();
                G2Data data;
                if (gnss.GetPosition(data) == 1) {
                    const CString& state = data.correction.linkStatus;
                    if (states.empty() || states.back() != state) states.push_back(state);
                    if (state != L"Receiving data") ages.push_back(data.correction.age);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        };
        // From the stream's first epoch on: an epoch published before the link ran says "Stopped".
        follow(L"Receiving data");
        states.clear();
        ages.clear();
        follow(L"Stopped");
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states,
                  (std::vector<CString>{L"Receiving data", L"Reconnecting to the caster", L"Stopped"}))
            << "the link gives up on a caster that stays down";
        ASSERT_GE(ages.size(), 2u);
        // Some 6 s without a block: the age shown at the end is that much more than at the start.
        EXPECT_GT(ages.back() - ages.front(), 3.0) << "the age of corrections counts while none arrive";
        // The task menu keeps each entry in its place through the link's states, the caster's
        // entries greyed while no stream runs.
        const std::vector<G2::TaskEntry> stopped = gnss.TaskMenuEntries();
        EXPECT_EQ(valuesOf(beforeStart), valuesOf(streaming));
        EXPECT_EQ(valuesOf(stopped), valuesOf(streaming));
        EXPECT_EQ(enabledOf(beforeStart, kVrsMoveEntry), 0);
        EXPECT_EQ(enabledOf(streaming, kVrsMoveEntry), 1);
        EXPECT_EQ(enabledOf(stopped, kVrsMoveEntry), 0);

        down = false;
        bool offeredStart = false;
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) {
            static_cast<CMenu1Dlg&>(d).Select(1); // the stored mount point
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([&](CDialog& d) {
            auto& page = static_cast<CPageGPSCfgLnk&>(d);
            offeredStart = page.IsStartButton() == 1;
            if (!offeredStart) page.OnOK(); // Stop
            page.OnOK();                    // Start
            if (d.ModalResult() == -1) d.EndDialog(IDCANCEL);
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        EXPECT_TRUE(offeredStart) << "a link that gave up offers Start";
        EXPECT_EQ(gnss.Driver()->Internet().IsConnected(), 1) << "Start connects again";
        states.clear();
        follow(L"Receiving data");
        EXPECT_EQ(states.back(), CString(L"Receiving data"));
    });
}

// The demo's replayed epochs are RTK fixed with some 1.9 m of horizontal precision: against the
// autonomous set (5 m) the measure screen's solution is within tolerance, against the RTK fixed
// set (0.03 m) it is not, whatever its kind says.
TEST_F(GnssCorrectionLinkApp, TheMeasureScreensSolutionIsColouredByItsPrecisionAgainstTheTolerance) {
    struct Case {
        int tolerance;
        COLORREF colour;
    } cases[] = {{0, CGPSMeasureDlg::kGreen}, {2, CGPSMeasureDlg::kRed}};
    run([&](CQuovaleApp&, G2& gnss) {
        for (const Case& c : cases) {
            gnss.Profiles().CurrentProfile().selectedTolerance = c.tolerance;
            CString solution, horizontal;
            COLORREF solutionColour = 0, horizontalColour = 0;
            ModalResponders::AnswerDialogOfClass<CGPSMeasureDlg>([&](CDialog& d) {
                auto& screen = static_cast<CGPSMeasureDlg&>(d);
                auto text = [&screen](UINT id) {
                    CString shown;
                    screen.ReadOut(id).GetWindowText(shown);
                    return shown;
                };
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                // Until the replay has come to its epochs of some 1.9 m.
                while (std::wcstod(text(CGPSMeasureDlg::kHorizontal).GetString(), nullptr) < 1.0 &&
                       std::chrono::steady_clock::now() < end) {
                    TestHarness::PumpUntilIdle();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                solution = text(CGPSMeasureDlg::kSolution);
                horizontal = text(CGPSMeasureDlg::kHorizontal);
                solutionColour = screen.ReadOut(CGPSMeasureDlg::kSolution).GetTextColor();
                horizontalColour = screen.ReadOut(CGPSMeasureDlg::kHorizontal).GetTextColor();
                screen.OnCancel();
            });
            gnss.RunMeasureCommand(kMeasurePoint);
            EXPECT_EQ(solution, CString(L"RTK Fixed")) << c.tolerance;
            EXPECT_GT(std::wcstod(horizontal.GetString(), nullptr), 1.0) << horizontal.GetString();
            EXPECT_EQ(horizontalColour, c.colour) << c.tolerance;
            EXPECT_EQ(solutionColour, c.colour) << "the solution's colour is its precision's";
        }
    });
}

// Correction Link › Settings opens Modem Settings, whose caster's "Press to Modify" opens the
// caster list; closed, it leaves Modem Settings and then the link page painted whole, with their
// titles and footer buttons as they were before the list covered them.
TEST_F(GnssCorrectionLinkApp, ScreensTheCasterListCoveredArePaintedWholeWhenItCloses) {
    // The dark pixels of a window's part of the screen: its title's or caption's letters.
    auto ink = [this](CWnd* w) {
        if (!w) return 0;
        CRect r;
        w->GetWindowRect(&r);
        return CountPixels(harness.Screen(), RGB(0, 0, 0), 90, r);
    };
    struct Painted {
        int title = 0, ok = 0;
    };
    auto painted = [&](CXGDialog& d) {
        TestHarness::PumpUntilIdle();
        return Painted{ink(d.GetHeader()), ink(d.GetFooterButton(IDOK))};
    };
    run([&](CQuovaleApp&, G2& gnss) {
        useCaster(gnss, 2101);
        Painted modemBefore, modemAfter, linkBefore, linkAfter;
        bool listShown = false;
        ModalResponders::AnswerDialogOfClass<CGPSDlgCorrectionServers>([&](CDialog& d) {
            listShown = true;
            d.EndDialog(IDCANCEL);
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgMod>([&](CDialog& d) {
            auto& modem = static_cast<CPageGPSCfgMod&>(d);
            modemBefore = painted(modem);
            modem.GetTree()->SendNotify(COptionTree::kItemClicked, modem.GetItems().casterButton);
            modemAfter = painted(modem);
            modem.OnOK();
        });
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgLnk>([&](CDialog& d) {
            auto& page = static_cast<CPageGPSCfgLnk&>(d);
            linkBefore = painted(page);
            page.GetTree()->SendNotify(COptionTree::kItemClicked, page.GetItems().settings);
            linkAfter = painted(page);
            page.OnCancel();
        });
        gnss.RunTaskAction(kCorrectionLinkEntry);
        ASSERT_TRUE(listShown);
        EXPECT_GT(modemBefore.title, 0);
        EXPECT_GT(modemBefore.ok, 0);
        EXPECT_EQ(modemAfter.title, modemBefore.title) << "Modem Settings' title after the caster list";
        EXPECT_EQ(modemAfter.ok, modemBefore.ok) << "Modem Settings' OK after the caster list";
        EXPECT_GT(linkBefore.title, 0);
        EXPECT_EQ(linkAfter.title, linkBefore.title) << "the link page's title after Modem Settings";
        EXPECT_EQ(linkAfter.ok, linkBefore.ok) << "the link page's Start after Modem Settings";
    });
}

} // namespace

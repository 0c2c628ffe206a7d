// The modem, internet and Wi-Fi link page: which items each mode shows on rovers and reference
// stations, the address and base-id checks with their question, the lists that depend on the
// receiver model, saved servers taken over, the Wi-Fi scan, and text, ports and secrets that may
// not reach a receiver command as typed.
#include "program/gnss/setup/CPageGPSCfgMod.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/gnss/setup/CGPSDlgCorrectionServers.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"

namespace {

using Page = CPageGPSCfgMod;
constexpr int kRover = structProfileG2::kTypeRover;
constexpr int kBase = structProfileG2::kTypeReference;

// Starts as a modem link. A test names a model fixture and fills the profile, and runPage() brings
// the two together just before the page is built.
class LinkPage : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        profile().correctionMode = Page::kModem;
        profile().modem.model = 2;
    }
    INT_PTR runPage(const std::function<void(Page&)>& script, const char* fixture = "modem-all") {
        return run<Page>(
            [&] {
                // The order counts: the model is looked up, the fixture fills it, and the profile
                // then takes the code the model ends up with. The page reads all three when it is
                // built, so the profile and model must agree by then.
                manager.Profiles().FindModel(0x200001, 0);
                EXPECT_TRUE(ApplyModelFixture(fixture, model()));
                profile().modelCode = int(model().modelCode);
                Page page(manager);
                return page.DoModal();
            },
            script);
    }
    static bool shown(const COptionTreeItem* item) { return COptionTreeItem::IsShown(item); }
    static CString editText(COptionTreeItemEdit* edit) {
        CString text;
        edit->GetWindowText(text);
        return text;
    }
};

// An item of the page, by its member's name.
#define ITEM(name) [](const Page::Items& i) -> const COptionTreeItem* { return i.name; }

TEST_F(LinkPage, EachModeShowsItsServerItems) {
    using I = Page::Items;
    struct Case {
        int link, type, mode;
        std::vector<std::function<const COptionTreeItem*(const I&)>> visible, hidden;
    };
    // Rows with the same mode but another profile type belong together. Mode 32 shows the address
    // to a rover only, and mode 1024 asks a rover for a base id but not a reference station.
    const std::vector<Case> cases = {
        {8,
         kRover,
         8,
         {ITEM(casterButton), ITEM(clientMountpoint)},
         {ITEM(networkButton), ITEM(serverAddress), ITEM(network)}},
        {8, kRover, 4, {ITEM(networkButton)}, {ITEM(casterButton), ITEM(clientMountpoint)}},
        {8, kBase, 32, {ITEM(pppPort)}, {ITEM(pppAddress)}},
        {8, kRover, 32, {ITEM(pppPort), ITEM(pppAddress)}, {}},
        {8,
         kRover,
         2,
         {ITEM(dialNumber), ITEM(dialRetry), ITEM(protocol), ITEM(dataRate), ITEM(element)},
         {ITEM(pppPort)}},
        {8,
         kBase,
         16,
         {ITEM(serverAddress), ITEM(serverPort), ITEM(serverMountpoint), ITEM(serverPassword)},
         {ITEM(serverUser)}},
        {8, kBase, 512, {ITEM(serverUser), ITEM(serverMountpoint)}, {}},
        {8,
         kBase,
         8192,
         {ITEM(serverAddress), ITEM(serverPort)},
         {ITEM(serverMountpoint), ITEM(serverPassword)}},
        {8, kBase, 128, {ITEM(networkPort)}, {ITEM(serverAddress)}},
        {8, kRover, 64, {ITEM(netServerAddress), ITEM(netServerPort), ITEM(baseId)}, {}},
        {8, kRover, 1024, {ITEM(netServerAddress), ITEM(baseId)}, {}},
        {8, kBase, 1024, {ITEM(netServerAddress)}, {ITEM(baseId)}},
        {8, kBase, 2048, {ITEM(baseId)}, {}},
        {8, kRover, 4096, {ITEM(intRTKButton)}, {ITEM(networkButton)}},
        {8,
         kBase,
         256,
         {ITEM(ddnsProvider), ITEM(ddnsHost), ITEM(ddnsPort), ITEM(ddnsUser), ITEM(ddnsPassword),
          ITEM(ddnsConnections)},
         {}},
        {1024, kRover, 8, {ITEM(casterButton)}, {ITEM(clientMountpoint)}},
        {0x4000,
         kRover,
         8,
         {ITEM(casterButton), ITEM(clientMountpoint), ITEM(ssid), ITEM(wifiScan)},
         {ITEM(pin)}},
    };
    for (const Case& c : cases) {
        profile().correctionMode = c.link;
        profile().profileType = c.type;
        // Each link kind keeps its mode in a field of its own. Setting all three lets a row name
        // just the link and the mode.
        profile().modem.mode = profile().internetMode = profile().wifiMode = c.mode;
        const char* fixture = c.link == 8 ? "modem-all" : c.link == 1024 ? "internet" : "wifi";
        runPage(
            [&](Page& page) {
                const I& items = page.GetItems();
                // The item must exist before it is read. A failed ASSERT leaves only this
                // function, and the loop goes on with the next row.
                ASSERT_TRUE(items.mode);
                EXPECT_EQ(items.mode->GetSelectedData(), c.mode) << c.link << "/" << c.mode;
                for (const auto& item : c.visible)
                    EXPECT_TRUE(shown(item(items))) << c.link << "/" << c.type << "/" << c.mode;
                for (const auto& item : c.hidden)
                    EXPECT_FALSE(shown(item(items))) << c.link << "/" << c.type << "/" << c.mode;
                // A reference station sees its own base id in this mode but cannot type over it.
                if (c.mode == 2048 && c.link == 8) {
                    EXPECT_EQ(items.baseId->IsReadOnly(), c.type == kBase ? 1 : 0);
                }
            },
            fixture);
    }
}

TEST_F(LinkPage, SwitchingTheModeChangesTheItemsAndKeepsTheCaster) {
    profile().modem.mode = 8;
    profile().ntripIPAddress.Set(std::string_view("10.1.1.1"));
    runPage([&](Page& page) {
        const Page::Items& items = page.GetItems();
        // Mode 4 uses a network server in place of the caster, so the two buttons trade places.
        // The caster's address must outlast the change, for a user who switches back.
        items.mode->SelectItemData(4, 1);
        page.GetTree()->SendNotify(COptionTree::kItemChanged, items.mode);
        EXPECT_EQ(profile().modem.mode, 4);
        EXPECT_FALSE(shown(items.casterButton));
        EXPECT_TRUE(shown(items.networkButton));
    });
    EXPECT_EQ(std::string(profile().ntripIPAddress.View()), "10.1.1.1");
}

TEST_F(LinkPage, AddressesAndBaseIdsAreCheckedWithAQuestion) {
    struct Case {
        int mode;
        const char *address, *baseId;
        const char* fixture;
        int answer; // to the question: 1 go back
        bool asked, closes;
    };
    // A host name is questioned unless the model accepts names, and 256 is too large for a part of
    // an address while 255 is not. An empty address passes in mode 4, but mode 64 needs a base id.
    // That id must begin with a digit: "1abc" passes and "a1" does not.
    const Case cases[] = {
        {4, "caster.example.net", "", "modem-all", 0, true, true},
        {4, "caster.example.net", "", "modem-all", 1, true, false},
        {4, "caster.example.net", "", "modem-hostnames", 1, false, true},
        {4, "", "", "modem-all", 1, false, true},
        {4, "....", "", "modem-all", 1, true, false},
        {4, "10.0.0.256", "", "modem-all", 1, true, false},
        {4, "10.0.0.255", "", "modem-all", 1, false, true},
        {64, "", "", "modem-all", 1, true, false},
        {64, "", "1abc", "modem-all", 1, false, true},
        {64, "", "a1", "modem-all", 1, true, false},
    };
    for (const Case& c : cases) {
        profile().modem.mode = c.mode;
        profile().networkIPAddress.Set(std::string_view(c.address));
        profile().netServerBaseID.Set(std::string_view(c.baseId));
        boxes.clear();
        boxAnswers = {c.answer};
        bool open = false;
        const INT_PTR result = runPage(
            [&](Page& page) {
                // Cancel is used on purpose: the page checks its fields on this way out as well,
                // and closes with IDOK when they pass or the user chooses to go on.
                page.OnCancel();
                open = page.IsWindowVisible();
                // A page that stayed open after the answer 1 would keep DoModal() running for
                // ever, so the script ends it.
                if (open) page.EndDialog(IDCANCEL);
            },
            c.fixture);
        EXPECT_EQ(!boxes.empty(), c.asked) << c.address << c.baseId;
        if (c.asked) {
            // The message is made of two strings, the first naming the field at fault by mode and
            // the second asking the question.
            EXPECT_EQ(boxes.front(), Text(c.mode == 4 ? 15948 : 15949) + L"\r\n" + Text(15945));
        }
        EXPECT_EQ(!open, c.closes) << c.address << c.baseId;
        if (c.closes) {
            EXPECT_EQ(result, IDOK);
        }
        // The page asks about a doubtful address but does not correct or clear it, whatever the
        // answer.
        EXPECT_EQ(std::string(profile().networkIPAddress.View()), c.address);
    }
}

TEST_F(LinkPage, ModelDependentListsAndTheDataPort) {
    profile().modem.mode = 2;
    // The value behind a rate is a code and not its place in the list: the shorter list ends with
    // 14400 under code 17, the longer with 56000 under code 11.
    for (const auto& [fixture, last, value] :
         {std::tuple{"modem-all", L"56000", 11}, std::tuple{"modem-short-rates", L"14400", 17}}) {
        // The names from the structured binding are copied into captures of their own, because
        // C++17 does not let a lambda capture them directly.
        runPage(
            [&, last = last, value = value](Page& page) {
                COptionTreeItemComboBox* rates = page.GetItems().dataRate;
                ASSERT_TRUE(rates);
                CString text;
                rates->GetLBText(rates->GetCount() - 1, text);
                EXPECT_EQ(text, last);
                EXPECT_EQ(int(rates->GetItemData(rates->GetCount() - 1)), value);
            },
            fixture);
    }
    profile().correctionMode = Page::kInternet;
    // Port 3 is already taken in the profile, so the list of data ports must leave it out.
    profile().port.Port = 3;
    runPage(
        [&](Page& page) {
            COptionTreeItemComboBox* ports = page.GetItems().dataPort;
            ASSERT_TRUE(ports);
            EXPECT_EQ(ports->GetCount(), 10); // the entry "none" and nine ports
            for (int i = 0; i < ports->GetCount(); ++i)
                EXPECT_NE(int(ports->GetItemData(i)), 3);
        },
        "internet");
}

TEST_F(LinkPage, AReportedModemWithoutSimHidesTheSimItems) {
    ScriptedDriver& d = adoptDriver();
    d.mobileConfig.AddDevice({1, 1, L"GSM modem", 0, 1, 0});
    d.mobileConfig.AddDevice({1, 0, L"Radio modem", 0, 0, 0});
    runPage(
        [&](Page& page) {
            const Page::Items& items = page.GetItems();
            ASSERT_TRUE(items.modemModel);
            // The two modems reported by the receiver make up the list, and the choice goes back
            // to the driver's configuration as the index 1.
            EXPECT_EQ(items.modemModel->GetCount(), 2);
            EXPECT_TRUE(shown(items.apn));
            items.modemModel->SelectItemData(1, 1);
            page.GetTree()->SendNotify(COptionTree::kItemChanged, items.modemModel);
            EXPECT_FALSE(shown(items.apn));
            EXPECT_FALSE(shown(items.pin));
        },
        "modem-reporting");
    EXPECT_EQ(d.mobileConfig.GetSelectedDevice(), 1);
}

TEST_F(LinkPage, AnotherCasterEmptiesTheMountpointAndTheSameOneKeepsIt) {
    profile().modem.mode = 8;
    profile().ntripIPAddress.Set(std::string_view("10.0.0.1"));
    profile().ntripPort = 2101;
    G2CorrectionServer same;
    same.type = 1;
    same.description = L"Same";
    same.address = L"10.0.0.1";
    same.port = 2101;
    manager.Servers().AddCopy(same);
    G2CorrectionServer other = same;
    // Only the port differs from the first server. That alone makes it another caster, so the
    // mountpoint of the old one no longer applies.
    other.description = L"Other";
    other.port = 2102;
    manager.Servers().AddCopy(other);
    // Grid row 1 is the first server added, and row 2 the second. The mountpoint is filled again
    // on each pass, since the choice of another caster empties it.
    for (const auto& [row, mountpoint] : {std::pair{1, "KEEP"}, std::pair{2, ""}}) {
        profile().ntripCasterMountpoint.Set(std::string_view("KEEP"));
        ModalResponders::AnswerDialogOfClass<CGPSDlgCorrectionServers>([row = row](CDialog& d) {
            TestHarness::PumpUntilIdle();
            auto& chooser = static_cast<CGPSDlgCorrectionServers&>(d);
            // Selection and focus set from code raise no click, so the notification is sent by
            // hand before OK. The chooser acts on the row chosen that way.
            chooser.Grid().SetSelectedRange(row, 0, row, 4);
            chooser.Grid().SetFocusCell(row, 0);
            NMHDR note{chooser.Grid().GetSafeHwnd(), CGPSDlgCorrectionServers::kGrid, UINT(NM_CLICK)};
            chooser.SendMessage(WM_NOTIFY, CGPSDlgCorrectionServers::kGrid, LPARAM(&note));
            chooser.OnOK();
        });
        runPage([&](Page& page) {
            page.GetTree()->SendNotify(COptionTree::kItemClicked, page.GetItems().casterButton);
            EXPECT_EQ(page.GetItems().casterTexts[0]->GetStaticText(), row == 1 ? L"Same" : L"Other");
        });
        EXPECT_EQ(std::string(profile().ntripCasterMountpoint.View()), mountpoint);
    }
    expectSettingsFileRoundTrip();
}

TEST_F(LinkPage, TheWiFiScanTakesTheNetworkAndItsKeyOrSaysItFailed) {
    profile().correctionMode = Page::kWiFi;
    ScriptedDriver& d = adoptDriver();
    d.networks = {L"Office", L"Site van"};
    // The fixture's own responder for message boxes must go first, since the prompt for the key is
    // of the same class and needs typed text instead of a plain answer.
    ModalResponders::Clear();
    // Entries count from 0, so 1 picks "Site van".
    ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([](CDialog& d) { static_cast<CMenu1Dlg&>(d).Select(1); });
    ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& box) {
        auto& prompt = static_cast<CPrompt&>(box);
        boxes.push_back(prompt.GetMessageText());
        TestHarness::PumpUntilIdle();
        // The key must be masked while it is typed. On the page it then shows as seven asterisks,
        // one for each character of "van-key".
        EXPECT_TRUE(prompt.GetDlgItem(CPrompt::kInputId)->GetStyle() & ES_PASSWORD);
        TestHarness::TypeText(L"van-key");
        TestHarness::Tap(&prompt, IDOK);
    });
    runPage(
        [&](Page& page) {
            page.GetTree()->SendNotify(COptionTree::kItemClicked, page.GetItems().wifiScan);
            EXPECT_EQ(page.GetItems().ssid->GetStaticText(), L"Site van");
            EXPECT_EQ(page.GetItems().wifiKey->GetStaticText(), L"*******");
        },
        "wifi");
    EXPECT_EQ(std::string(profile().wifiSSID.View()), "Site van");
    EXPECT_EQ(std::string(profile().wifiPassword.View()), "van-key");

    // The second half lets the scan fail. The ordinary box responder is put back to record the
    // message, and the network taken before must remain in the profile.
    d.scanAnswer = 0;
    boxes.clear();
    ModalResponders::Clear();
    ModalResponders::AnswerDialogOfClass<CPrompt>([this](CDialog& box) { answerBox(box); });
    runPage(
        [&](Page& page) { page.GetTree()->SendNotify(COptionTree::kItemClicked, page.GetItems().wifiScan); },
        "wifi");
    EXPECT_EQ(boxes, std::vector<CString>{Text(16720)});
    EXPECT_EQ(std::string(profile().wifiSSID.View()), "Site van");
}

TEST_F(LinkPage, CommandTextPortsAndSecretsAreGuarded) {
    profile().modem.mode = 32;
    profile().gsmAPN.Set(std::string_view("internet"));
    struct Case {
        // A pointer to a member names the field before any page exists, and it is applied to the
        // items of the page opened for the row.
        COptionTreeItemEdit* Page::Items::*item;
        const wchar_t* typed;
        bool refused;
    };
    // A hex escape takes all the hex digits that follow, so "\x010A" is the single character
    // U+010A. Cut down to one byte it would become 0x0A, a line feed, and so end a modem command
    // early just like the plain line break in the first row.
    const Case cases[] = {
        {&Page::Items::apn, L"web\r\nAT+CFUN=0", true}, {&Page::Items::apn, L"web\x010A", true},
        {&Page::Items::apn, L"web.provider", false},    {&Page::Items::pppPort, L"70000", true},
        {&Page::Items::pppPort, L"65535", false},       {&Page::Items::pppAddress, L"10.0.0.1\n", true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        bool open = false;
        runPage([&](Page& page) {
            COptionTreeItemEdit* edit = page.GetItems().*c.item;
            ASSERT_TRUE(edit);
            edit->SetWindowText(c.typed);
            // The typed text has not been announced to the page, so closing must still pick it up
            // and check it. A refusal shows one box and leaves the page open.
            page.OnCancel();
            open = page.IsWindowVisible();
            if (open) page.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(open, c.refused) << CString(c.typed).utf8();
        EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u) << CString(c.typed).utf8();
    }
    // Both fields hold the text accepted last; the refused entries left no trace in the profile.
    EXPECT_EQ(std::string(profile().gsmAPN.View()), "web.provider");
    EXPECT_EQ(profile().pppPort, 65535);

    profile().gsmPassword.Set(std::string_view("hidden"));
    runPage([&](Page& page) {
        // A stored password is masked as soon as the page opens, and so is the PIN.
        EXPECT_TRUE(page.GetItems().gsmPassword->GetStyle() & ES_PASSWORD);
        EXPECT_TRUE(page.GetItems().pin->GetStyle() & ES_PASSWORD);
    });
}

} // namespace

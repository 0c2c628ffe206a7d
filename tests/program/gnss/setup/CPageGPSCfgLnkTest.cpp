// The correction link page: which link kinds a model offers and in what order, which receiver
// ports carry a kind, the station ids per format, the items each kind shows, the RTCM
// transformation switches, and starting and stopping the link with the scripted receiver.
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "GnssSetupTestSupport.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CGPSDlgRadio.h"
#include "program/gnss/setup/CPageGPSCfgRad.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/ui/CMenu1Dlg.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemCheckBox.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"
#include "program/ui/COptionTreeItemStatic.h"
#include "shared-library/appbase/CBtn.h"

namespace {

using Page = CPageGPSCfgLnk;
constexpr int kRover = structProfileG2::kTypeRover;
constexpr int kBase = structProfileG2::kTypeReference;

// A receiver with every link kind: ports 0 (COM1) cable and modem, 1 (COM2) radio, 2 (internal)
// the internal radio of kinds 0x8 and 0x1000000.
void richModel(structModelG2& m) {
    m.modelCode = 0x200001;
    m.portNames = {L"COM1", L"COM2", L"Internal", L"COM4"};
    // Bit 31 turns the int negative, so the mask must be tested by bits and not by size. The low
    // sixteen bits include 4 and 8, the radio and the modem, which the link list replaces with one
    // entry per kind.
    m.correctionModes = int(0x8000ffff | 0x4000 | 0x8000 | 0x20000);
    m.radioModels = 0x2 | 0x8 | 0x1000000;
    m.modemKinds = 2 | 8;
    // Mode 0x8 suits a rover only. A reference station is offered no modem until a test adds 0x10.
    m.modemModes = 0x8;
    m.modemTypeOptions = 0;
    // Port masks are shifted by one: port n has the bit 1 << (n + 1). Here 0x2 means port 0, and
    // 0x4 | 0x8 in radioCorrectionPorts means ports 1 and 2.
    m.mode2CorrectionPorts = 0x2;
    m.modemCorrectionPorts = 0x2;
    m.mode1024CorrectionPorts = 0x2;
    m.radioCorrectionPorts = 0x4 | 0x8;
    // Mask 0x8 marks port 2, the internal one, as a radio port, and the next field names the radio
    // kinds it accepts. The two must be changed together, or the internal port accepts other kinds
    // than the tests expect.
    m.radioPorts = 0x8;
    m.radioModelsOnRadioPorts = 0x8;
    m.correctionBauds = 0x800 | 0x4000 | 0x20000;
    // The link page shows parity, data bits and stop bits only where they matter, and the item
    // table below expects parity on a cable link, so they are made editable here.
    m.parityEditable = m.dataBitsEditable = m.stopBitsEditable = 1;
    m.correctionFlowControls = 0x7;
    // Bits 1, 2 and 4 allow exactly the three formats that the station id test switches between.
    // That test sets 0x10 itself when it needs format 16.
    m.correctionFormats = 0x7;
    m.rtcmKinds = 7;
    m.referenceIdSupported = 1;
    m.rawLogFormats = 8;
    m.logNameLength = 20;
}

// Runs the page on a model whose fields richModel() has overwritten, as a rover without a
// connected receiver. Tests that need a receiver call adoptDriver().
class CorrectionLinkPage : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        // The installation type belongs to settings shared beyond this fixture, so the old value
        // is saved here and put back in TearDown(). Otherwise later tests would run as a rover.
        instTypeBefore = CSettingsOwnerServices::Current().GetInstType();
        CSettingsOwnerServices::Current().SetInstType(kRover);
        profile().modelCode = 0x200001;
        manager.Profiles().FindModel(0x200001, 0);
        // Comes last so that these values replace whatever the model lookup has put in place.
        richModel(model());
    }
    void TearDown() override {
        CSettingsOwnerServices::Current().SetInstType(instTypeBefore);
        GnssSetupTest::TearDown();
    }
    INT_PTR runPage(const std::function<void(Page&)>& script) {
        return run<Page>(
            [&] {
                Page page(manager);
                return page.DoModal();
            },
            script);
    }
    // Returns the entries' values in the order of display, so a comparison also covers the
    // sorting.
    static std::vector<int> values(const COptionTreeItemComboBox* list) {
        std::vector<int> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(int(list->GetItemData(i)));
        return out;
    }
    // Selecting from code changes only the list. The page stores the value when the tree reports
    // the item as changed, so both steps are needed.
    static void choose(Page& page, COptionTreeItemComboBox* list, int value) {
        list->SelectItemData(value, 1);
        page.GetTree()->SendNotify(COptionTree::kItemChanged, list);
    }
    static void tick(Page& page, COptionTreeItemCheckBox* box, int on) {
        box->SetCheck(on);
        page.GetTree()->SendNotify(COptionTree::kItemChanged, box);
    }
    static bool shown(const COptionTreeItem* item) { return COptionTreeItem::IsShown(item); }
    int instTypeBefore = 0;
};

TEST_F(CorrectionLinkPage, LinkKindsComeInTheirOrderAndOnlyForTheProfilesTheySuit) {
    // The offsets let link kinds and device kinds share one list of numbers: radio kind 0x2
    // becomes radio + 0x2 and cannot be mistaken for link kind 2, the cable.
    const int radio = Page::kRadioEntry, modem = Page::kModemEntry;
    // The order is fixed and not numeric, with the cable last. The model's mask also has bits 64,
    // 512, 2048 and 4096 set, yet these give no entry, so a set bit alone does not offer a link.
    const std::vector<int> rover = {
        modem + 2, modem + 8, radio + 0x2, radio + 0x8, radio + 0x1000000, 0x4000, 1024, 16, 32,
        0x8000,    128,       0x2000,      0x20000,     int(0x80000000),   1,      256,  2};
    EXPECT_EQ(
        [&] {
            std::vector<int> got;
            for (const auto& e : Page::LinkKinds(kRover, model()))
                got.push_back(e.value);
            return got;
        }(),
        rover);
    // A reference station: the cable and the radios; the modem only with a server mode, the
    // handheld's internet only with one of its reference modes.
    auto reference = [&] {
        std::vector<int> got;
        for (const auto& e : Page::LinkKinds(kBase, model()))
            got.push_back(e.value);
        return got;
    };
    // The modem and the handheld's internet are missing although the model has both, because
    // neither has a mode yet that a reference station could use.
    EXPECT_EQ(reference(), (std::vector<int>{radio + 0x2, radio + 0x8, radio + 0x1000000, 2}));
    // Mode 0x10 brings back both modem entries, and option 0x40 the entry 1024.
    model().modemModes = 0x10;
    model().modemTypeOptions = 0x40;
    EXPECT_EQ(reference(),
              (std::vector<int>{modem + 2, modem + 8, radio + 0x2, radio + 0x8, radio + 0x1000000, 1024, 2}));
    // The L-band receiver of its own make has no L-band link here; a kind the model lacks is never
    // offered.
    model().modelCode = 0x800008;
    // Of the two kinds left, 32 is dropped for this model code and 1 remains. The modem and radio
    // kinds are still filled in from richModel(), but without the bits 8 and 4 here they give no
    // entries.
    model().correctionModes = 32 | 1;
    std::vector<int> got;
    for (const auto& e : Page::LinkKinds(kRover, model()))
        got.push_back(e.value);
    EXPECT_EQ(got, std::vector<int>{1});
}

TEST_F(CorrectionLinkPage, ReceiverPortsFollowTheLinkKindAndTheInternalRadio) {
    struct Case {
        // The radio kind matters only for link kind 4, so the other rows pass 0.
        int kind, radio;
        std::vector<int> ports;
    };
    // For radio kind 0x8 both radio correction ports fit. Kind 0x2 loses port 2, because
    // radioModelsOnRadioPorts holds 0x8 alone. Kind 0x1000000 may use nothing but the internal
    // port, which does not accept it yet, so its list is empty.
    const Case cases[] = {
        {2, 0, {0}},
        {8, 0, {0}},
        {1024, 0, {0}},
        // The internal port takes only the internal radio's kinds; 0x1000000 only the internal port.
        {4, 0x8, {1, 2}},
        {4, 0x2, {1}},
        {4, 0x1000000, {}},
        {16, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const auto& e : Page::ReceiverPorts(c.kind, c.radio, model()))
            got.push_back(e.value);
        EXPECT_EQ(got, c.ports) << c.kind << "/" << c.radio;
    }
    // Now the internal port accepts kind 0x1000000 and is the only port offered; port 1 stays
    // excluded although it carries other radios.
    model().radioModelsOnRadioPorts = 0x1000000;
    std::vector<int> got;
    for (const auto& e : Page::ReceiverPorts(4, 0x1000000, model()))
        got.push_back(e.value);
    EXPECT_EQ(got, std::vector<int>{2});
}

TEST_F(CorrectionLinkPage, StationIdsFollowTheFormat) {
    struct Case {
        int format, first, last;
    };
    const Case cases[] = {{1, 0, 1023},  {0x4000, 0, 1023}, {2, 0, 4095}, {8192, 0, 4095}, {4, 0, 31},
                          {4096, 0, 31}, {16, 1, 31},       {512, 1, 31}, {128, 1, 1023},  {0x400, 0, 0}};
    for (const Case& c : cases) {
        // Both values start outside every range in the table, so a format that leaves one of them
        // unset is noticed, even where the expected result is 0 to 0.
        int first = -5, last = -5;
        Page::StationIdRange(c.format, first, last);
        EXPECT_EQ(first, c.first) << c.format;
        EXPECT_EQ(last, c.last) << c.format;
    }
}

TEST_F(CorrectionLinkPage, ChangingTheFormatRebuildsTheStationIdsOnlyForANewRange) {
    profile().profileType = kRover;
    profile().correctionMode = 2;
    profile().correctionMessage = 2;
    profile().reference.id = 100;
    runPage([&](Page& page) {
        const Page::Items& it = page.GetItems();
        // Format 2 allows ids 0 to 4095, which makes 4096 entries, and a rover gets one more in
        // front for any station.
        EXPECT_EQ(it.stationId->GetCount(), 4097);
        EXPECT_EQ(int(it.stationId->GetItemData(0)), Page::kAnyStation);
        EXPECT_EQ(it.stationId->GetSelectedData(), 100);
        // Format 4 allows 0 to 31, so the list shrinks to 32 ids plus the first entry. The stored
        // id 100 no longer fits, and the choice falls back to any station in the list and in the
        // profile.
        choose(page, it.format, 4);
        EXPECT_EQ(profile().correctionMessage, 4);
        EXPECT_EQ(it.stationId->GetCount(), 33);
        EXPECT_EQ(it.stationId->GetCurSel(), 0);
        EXPECT_EQ(profile().reference.id, Page::kAnyStation);
        // An id inside the new range is kept.
        choose(page, it.stationId, 7);
        // Format 1 allows 0 to 1023, giving 1025 entries with the first one. Id 7 lies in both
        // ranges and survives the rebuild.
        choose(page, it.format, 1);
        EXPECT_EQ(it.stationId->GetCount(), 1025);
        EXPECT_EQ(profile().reference.id, 7);
    });
    profile().profileType = kBase;
    model().correctionFormats = 0x10;
    profile().correctionMessage = 16;
    // A reference station must send a real id, so its list has no entry for any station. Format 16
    // starts at 1, and the stored 0 is raised to 1 as the page opens.
    profile().reference.id = 0;
    runPage([&](Page& page) {
        EXPECT_EQ(values(page.GetItems().stationId).front(), 1);
        EXPECT_EQ(profile().reference.id, 1);
    });
}

TEST_F(CorrectionLinkPage, EachLinkKindShowsItsItems) {
    using I = Page::Items;
    using Pick = std::function<const COptionTreeItem*(const I&)>;
// The items exist only once a page is open, while the table is written before that. Each entry is
// therefore a small function that fetches the pointer later from the page at hand.
#define ITEM(name) [](const I& i) -> const COptionTreeItem* { return i.name; }
    struct Case {
        int kind, port;
        std::vector<Pick> visible, hidden;
    };
    const std::vector<Case> cases = {
        {1,
         0,
         {},
         {ITEM(settings), ITEM(port), ITEM(baud), ITEM(dataGroup), ITEM(transformationGroup),
          ITEM(secondGroup)}},
        {2,
         0,
         {ITEM(port), ITEM(baud), ITEM(parity), ITEM(flow), ITEM(format)},
         {ITEM(settings), ITEM(secondGroup), ITEM(transformationGroup)}},
        // The internal port hides the serial parameters.
        {4, 2, {ITEM(settings), ITEM(port)}, {ITEM(baud), ITEM(parity), ITEM(dataBits), ITEM(serialGroup)}},
        {4, 1, {ITEM(baud), ITEM(parity)}, {ITEM(transformationGroup)}},
        {32, 0, {ITEM(settings)}, {ITEM(port), ITEM(dataGroup)}},
        {8, 0, {ITEM(settings), ITEM(port)}, {ITEM(transformationGroup), ITEM(secondGroup)}},
        {0x4000, 0, {ITEM(settings), ITEM(format)}, {ITEM(port), ITEM(baud)}},
        {1024, 0, {ITEM(settings), ITEM(transformationGroup), ITEM(enable)}, {ITEM(port), ITEM(secondGroup)}},
        {256,
         0,
         {ITEM(secondPort), ITEM(secondBaud)},
         {ITEM(port), ITEM(transformationGroup), ITEM(device), ITEM(deviceButton)}},
    };
#undef ITEM
    for (const Case& c : cases) {
        profile().correctionMode = c.kind;
        // One setting serves all rows: radio kind 0x8 fits port 1 and port 2, so neither radio row
        // is moved to another port. The second port starts at 3, an ordinary serial port, so its
        // baud rate shows and the Bluetooth items stay hidden.
        profile().radioModel = 0x8;
        profile().correctionPort.Port = c.port;
        profile().serialRTKPort.Port = 3;
        runPage([&](Page& page) {
            const I& it = page.GetItems();
            // Confirms that the page opened with the kind of this row and did not replace it.
            // Otherwise the checks below would judge the items of another link.
            EXPECT_EQ(profile().correctionMode, c.kind);
            for (const Pick& item : c.visible)
                EXPECT_TRUE(shown(item(it))) << c.kind << "/" << c.port;
            for (const Pick& item : c.hidden)
                EXPECT_FALSE(shown(item(it))) << c.kind << "/" << c.port;
            EXPECT_FALSE(shown(it.msgRTCM)) << "a rover never picks RTK or DGPS";
        });
    }
}

TEST_F(CorrectionLinkPage, ABluetoothSecondPortShowsItsDevicesInPlaceOfTheBaudRate) {
    addDevice(services.devices, L"Radio A", L"0x001122334455");
    addDevice(services.devices, L"Radio B", L"0x001122334466");
    profile().correctionMode = 256;
    // The test begins on a serial port, so that the baud rate is visible first and the exchange of
    // items can be observed.
    profile().serialRTKPort.Port = 2;
    runPage([&](Page& page) {
        const Page::Items& it = page.GetItems();
        EXPECT_TRUE(shown(it.secondBaud));
        choose(page, it.secondPort, Page::kBluetooth);
        EXPECT_EQ(profile().serialRTKPort.Port, Page::kBluetooth);
        EXPECT_FALSE(shown(it.secondBaud));
        EXPECT_TRUE(shown(it.device));
        EXPECT_TRUE(shown(it.deviceButton));
        // The value of a device entry is its place in the device list: 0 is Radio A and 1 is Radio
        // B. The profile keeps the device's name.
        choose(page, it.device, 1);
        EXPECT_EQ(profile().serialRTKPort.BluetoothUserName, CString(L"Radio B"));
        EXPECT_EQ(it.device->GetSelectedData(), 1);
    });
    expectSettingsFileRoundTrip();
}

TEST_F(CorrectionLinkPage, TheTransformationSwitchesChainAndNeverShowOnAReferenceStation) {
    auto& d = adoptDriver();
    d.rtcmTransformation = 1;
    profile().correctionMode = 1024;
    profile().rtcmTransformationEnable = 1;
    runPage([&](Page& page) {
        const Page::Items& it = page.GetItems();
        EXPECT_TRUE(shown(it.useProjection));
        // Switching the transformation off also clears and hides the projection that depends on
        // it, while the geoid stays available.
        tick(page, it.useTransformation, 0);
        EXPECT_EQ(profile().rtcmUseTransformation, 0);
        EXPECT_EQ(profile().rtcmUseProjection, 0);
        EXPECT_FALSE(shown(it.useProjection));
        EXPECT_TRUE(shown(it.useGeoid));
        // The main switch takes the rest with it: the geoid is cleared, and both remaining items
        // disappear.
        tick(page, it.enable, 0);
        EXPECT_EQ(profile().rtcmUseGeoid, 0);
        EXPECT_FALSE(shown(it.useGeoid));
        EXPECT_FALSE(shown(it.useTransformation));
    });
    // Over the modem only when the receiver can; a reference station never.
    for (const auto& [type, kind, can] :
         {std::tuple{kRover, 8, 0}, std::tuple{kRover, 8, 1}, std::tuple{kBase, 2, 1}}) {
        profile().profileType = type;
        profile().correctionMode = kind;
        // Set again on each pass, because the page clears the flag when the transformation is not
        // possible. Only the second row, a rover whose receiver can do it, keeps the 1.
        profile().rtcmTransformationEnable = 1;
        d.rtcmTransformation = can;
        model().modemModes = 0x10;
        runPage([&](Page& page) {
            const bool expected = type == kRover && can == 1;
            EXPECT_EQ(shown(page.GetItems().transformationGroup), expected) << type << "/" << kind;
            EXPECT_EQ(profile().rtcmTransformationEnable, expected ? 1 : 0) << type << "/" << kind;
        });
    }
}

TEST_F(CorrectionLinkPage, HandheldCorrectionsStartTheLinkAndClose) {
    auto& d = adoptDriver();
    profile().correctionMode = 1;
    const INT_PTR answer = runPage([&](Page& page) {
        EXPECT_EQ(page.IsStartButton(), 1);
        EXPECT_EQ(page.GetFooterButton(1)->GetIcon(), 594);
        page.OnOK();
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(d.starts, std::vector<int>{1});
    // For this link kind the driver's flag stays 0 after a successful start, so the page must
    // close on the result of the start and not on this flag.
    EXPECT_EQ(d.IsDataLinkStarted(), 0);
    expectSettingsFileRoundTrip();
}

TEST_F(CorrectionLinkPage, AnEditWhileTheLinkRunsStopsItFirst) {
    auto& d = adoptDriver();
    profile().correctionMode = 2;
    // The link counts as running before the page opens, so the button offers to stop and not to
    // start.
    d.SetDataLinkStarted(1);
    runPage([&](Page& page) {
        EXPECT_EQ(page.IsStartButton(), 0);
        // The edit stops the running link once, then the new rate is stored and the start button
        // returns.
        choose(page, page.GetItems().baud, 115200);
        EXPECT_EQ(d.stops, 1);
        EXPECT_EQ(profile().correctionPort.Baud, 115200);
        EXPECT_EQ(page.IsStartButton(), 1);
        // A failed start leaves the page open with its start button.
        d.startLink = [](ScriptedDriver&, int) { return 0; };
        page.OnOK();
        EXPECT_TRUE(page.IsWindowVisible());
        EXPECT_EQ(page.IsStartButton(), 1);
        // Without a scripted function the driver uses its own default, which lets the second start
        // succeed and the page close.
        d.startLink = nullptr;
        page.OnOK();
    });
    // The recorded number is not the link kind: this rover uses kind 2 and records 1, while the
    // reference station in the next test uses the same kind and records 2. The failed attempt is
    // recorded too.
    EXPECT_EQ(d.starts, (std::vector<int>{1, 1}));
    EXPECT_EQ(d.IsDataLinkStarted(), 1);
}

TEST_F(CorrectionLinkPage, AReferenceStationStartsOnlyAfterItsBaseIsSetUp) {
    auto& d = adoptDriver();
    profile().profileType = kBase;
    profile().correctionMode = 2;
    // With the base not yet set up on the receiver there is no start button, although the link
    // settings are the same as in the second run.
    runPage([&](Page& page) { EXPECT_EQ(page.IsStartButton(), 0); });
    d.baseSetUp = 1;
    runPage([&](Page& page) {
        ASSERT_EQ(page.IsStartButton(), 1);
        page.OnOK();
    });
    EXPECT_EQ(d.starts, std::vector<int>{2});
}

TEST_F(CorrectionLinkPage, ACasterLinkAsksForTheMountpointAfterTheStart) {
    auto& d = adoptDriver();
    profile().correctionMode = 1024;
    profile().internetMode = 8;
    profile().ntripCasterMountpoint.Set(std::string_view("MOUNT1"));
    profile().ntripCasterNMEA = 0;
    struct Case {
        int pick; // -1 leaves the menu
        int connect;
        bool closes;
    };
    // Leaving the menu means no connection attempt and an open page. Picking a mountpoint makes
    // one attempt, and only its success closes the page with IDOK.
    for (const Case& c : {Case{-1, 1, false}, Case{1, 0, false}, Case{1, 1, true}}) {
        d.connects.clear();
        // The driver outlives the pages, so the link started in the previous pass must be marked
        // as stopped, or OK would meet a running link.
        d.SetDataLinkStarted(0);
        d.connect = [&c](const std::string&) { return c.connect; };
        ModalResponders::AnswerDialogOfClass<CMenu1Dlg>([&c](CDialog& dialog) {
            auto& menu = static_cast<CMenu1Dlg&>(dialog);
            if (c.pick < 0)
                menu.OnCancel();
            else
                menu.Select(c.pick);
        });
        const INT_PTR answer = runPage([&](Page& page) { page.OnOK(); });
        EXPECT_EQ(answer == IDOK, c.closes) << c.pick << "/" << c.connect;
        EXPECT_EQ(d.connects.size(), c.pick == 1 ? 1u : 0u) << c.pick << "/" << c.connect;
    }
}

TEST_F(CorrectionLinkPage, AFileNameThatCannotReachTheReceiverIsRefused) {
    profile().correctionMode = 2;
    profile().rawLoggingActive = 1;
    profile().rawLoggingFilename.Set(std::string_view("day1"));
    runPage([&](Page& page) {
        COptionTreeItemEdit* name = page.GetItems().fileName;
        ASSERT_TRUE(shown(name));
        // A line break, a control character and a letter outside the Western character set. Each
        // is refused with its own box, and the profile keeps "day1".
        for (const wchar_t* bad : {L"day\r\n2", L"day\x01", L"d\u0142ugi"}) {
            name->SetWindowText(bad);
            page.GetTree()->SendNotify(COptionTree::kItemChanged, name);
            EXPECT_EQ(std::string(profile().rawLoggingFilename.View()), "day1");
        }
        EXPECT_EQ(boxes.size(), 3u);
        // After three refusals the same open page still accepts a valid name, so a refusal leaves
        // nothing blocked.
        name->SetWindowText(L"day2");
        page.GetTree()->SendNotify(COptionTree::kItemChanged, name);
        EXPECT_EQ(std::string(profile().rawLoggingFilename.View()), "day2");
    });
}

TEST_F(CorrectionLinkPage, LinkSettingsOpenTheRadioPageOrTheReceiverRadioByOneTable) {
    CGnssSetupScreensHolder screens(manager);
    adoptDriver();
    struct Case {
        int model, radio, port;
        bool receiverRadio;
    };
    model().radioModels = 0x2000 | 0x8 | 16;
    model().radioCorrectionPorts = 0x2 | 0x4 | 0x8;
    // With no port marked as an internal radio port, kind 0x8 is allowed on port 1. That lets the
    // rows vary the model, radio and port independently.
    model().radioPorts = 0;
    // Some receivers read every radio kind from the radio.
    for (const Case& c :
         {Case{0x120001, 0x2000, 1, true}, Case{0x120001, 0x2000, 2, false}, Case{0x120001, 0x8, 1, true},
          Case{0x120001, 16, 1, false}, Case{0x200001, 16, 1, true}}) {
        // Rows one and two differ only in the port, and the receiver's radio dialog gives way to
        // the page. The last two rows differ only in the model, and radio kind 16 changes the
        // other way.
        profile().modelCode = c.model;
        profile().correctionMode = 4;
        profile().radioModel = c.radio;
        profile().correctionPort.Port = c.port;
        bool page = false, dialog = false;
        // Both responders are registered on each pass, so whichever dialog opens is noted and
        // closed. The two checks at the end then also catch the wrong one opening.
        ModalResponders::AnswerDialogOfClass<CPageGPSCfgRad>([&](CDialog& d) {
            page = true;
            d.EndDialog(IDCANCEL);
        });
        ModalResponders::AnswerDialogOfClass<CGPSDlgRadio>([&](CDialog& d) {
            dialog = true;
            d.EndDialog(IDCANCEL);
        });
        runPage([&](Page& p) { p.GetTree()->SendNotify(COptionTree::kItemClicked, p.GetItems().settings); });
        EXPECT_EQ(dialog, c.receiverRadio) << c.radio << "/" << c.port;
        EXPECT_EQ(page, !c.receiverRadio) << c.radio << "/" << c.port;
    }
}

} // namespace

// The total-station configuration pages on the driver's current profile: the make page's lists,
// ports and serial settings by handheld and model, connecting, and the two mends (the radio page's
// first port kept, remembered devices kept); the EDM, radio, search and tolerance pages over their
// edge cases, the search window pointed against the GeoCOM simulator.
#include "TsPagesTestSupport.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/totalstation/CRadio.h"
#include "program/totalstation/screens/CT2CfgEDMDlg.h"
#include "program/totalstation/screens/CT2CfgMakeDlg.h"
#include "program/totalstation/screens/CT2CfgRadioDlg.h"
#include "program/totalstation/screens/CT2CfgSearchDlg.h"
#include "program/totalstation/screens/CT2CfgToleranceDlg.h"
#include "tests/support/GeoComSimulator.h"

#include <algorithm>

namespace {

using Make = CT2CfgMakeDlg;

// Fixture for the page tests. Its helpers change the driver's live settings before a page opens,
// and the tests read the same settings back after it closes, so a check covers what the page
// stored and not just what it displayed.
class ConfigPages : public TsPagesTest {
protected:
    // Link 0 is the first port and 1 the second. The reference goes straight into the driver's
    // settings and the pointer is dereferenced unchecked, so ask only for a link the driver has.
    structPortSettings& port(int link) { return *driver.GetPortSettings(link); }
    // A failed assertion leaves only this helper, not the calling test, so a test whose model was
    // not selected still runs on and may report further failures.
    void model(std::uint32_t code) { ASSERT_EQ(driver.SelectModel(code, 1), 1); }
    // The page is built inside the first callable and lives only as long as its DoModal call.
    // Scripts must therefore copy out whatever they need later, and the value returned is
    // DoModal's result.
    INT_PTR make(const std::function<void(Make&)>& script) {
        return run<Make>(
            [] {
                Make page;
                return page.DoModal();
            },
            script);
    }
    // The new device is handed to the settings' collection and not deleted here. Call this before
    // opening a page that should list the device.
    void remember(const wchar_t* user) {
        auto* device = new CBTDevice;
        ASSERT_EQ(device->Set(user, L"Instrument", L"0x001122334455", L"1234", L""), 1);
        ASSERT_EQ(settings.GetBTDeviceCollection()->Add(device), 1);
    }
};

TEST_F(ConfigPages, TheMakeListFollowsTheInstrumentType) {
    struct Case {
        int type;
        std::vector<int> makes;
        int layout;
    };
    // The comparison below is by position, so this order is the order the list must show. Codes
    // with the top bit set do not fit a positive int and need the cast, since braces refuse the
    // narrowing.
    const std::vector<int> all = {
        0x10000,    0x400000,        0x100000,        int(0x80010000), 0x40000,        0x2000000,
        0x20000,    0x800000,        0x4000000,       int(0x80020000), 0x8000000,      0x10000000,
        0x40000000, int(0x80000000), int(0x80040000), int(0x80080000), int(0x80090000)};
    for (const Case& c : {Case{T2::kInstDemo, {0}, 5}, Case{T2::kInstDisto, {0x20000000}, 3},
                          Case{T2::kInstTotalStation, all, 5}}) {
        services.instType = c.type;
        make([&](Make& page) {
            EXPECT_EQ(entries(page, Make::kMakeList), c.makes) << c.type;
            EXPECT_EQ(page.GetButtonLayout(), c.layout) << c.type;
            // Checked for each of the three types, kInstDisto included: whatever the make list
            // shows, no model entry may count as a Disto code. The code goes back to unsigned
            // because the list hands it out as int.
            for (int code : entries(page, Make::kModelList))
                EXPECT_FALSE(CProfileBase::IsDistoModelCode(std::uint32_t(code))) << std::hex << code;
            // The loop above passes on an empty list without checking anything, so the list must
            // also be shown to hold something.
            EXPECT_FALSE(entries(page, Make::kModelList).empty()) << c.type;
        });
    }
}

TEST_F(ConfigPages, ATypedPortTakesTwoDigitsAndAnythingElseGives66) {
    model(0x10001);
    // Port -1 stands for Bluetooth. The list has no such entry, so the page selects kTypedPort and
    // shows -1 in the field beside it.
    port(0).Port = -1;
    make([&](Make& page) {
        EXPECT_EQ(selected(page, Make::kPortList), Make::kTypedPort);
        EXPECT_EQ(text(page, Make::kPortField), CString(L"-1"));
        EXPECT_TRUE(visible(page, Make::kDeviceList));
        EXPECT_TRUE(visible(page, Make::kDeviceButton));
        EXPECT_FALSE(visible(page, Make::kBaudList)) << "no serial settings for Bluetooth";
        // The rows run in turn on one open page, and each is stored as it is typed, without OK.
        // "123" is cut to 12, "5x" gives 66 although it starts with a digit, and the closing "7"
        // shows that a good entry is taken again after a fallback.
        for (const auto& [typed, stored] : std::vector<std::pair<const wchar_t*, int>>{
                 {L"", 66}, {L"123", 12}, {L"COM5", 66}, {L"5x", 66}, {L"7", 7}}) {
            type(page, Make::kPortField, typed);
            EXPECT_EQ(port(0).Port, stored) << CString(typed).utf8();
        }
    });
}

TEST_F(ConfigPages, TheSecondLinkOfTheTwoRobots) {
    model(0x20001);
    make([&](Make& page) {
        // The second link's list starts at 0 and ends at 10, with no typed entry. Choosing 0 is
        // stored as it stands and leaves the device list hidden.
        std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(entries(page, Make::kSecondPortList), expected);
        choose(page, Make::kSecondPortList, 0);
        EXPECT_EQ(port(1).Port, 0);
        EXPECT_FALSE(visible(page, Make::kSecondDeviceList));
    });
    for (std::uint32_t code : {0x20001u, 0x40001u}) {
        model(code);
        // Set after the model is selected, so the page opens on a Bluetooth second link whatever
        // the selection did to the ports. Both models then show the device controls, but only
        // 0x20001 also has a port list.
        port(1).Port = -1;
        make([&](Make& page) {
            EXPECT_EQ(visible(page, Make::kSecondPortList), code == 0x20001u) << std::hex << code;
            EXPECT_TRUE(visible(page, Make::kSecondDeviceList)) << std::hex << code;
            EXPECT_TRUE(visible(page, Make::kSecondDeviceButton)) << std::hex << code;
        });
    }
}

TEST_F(ConfigPages, TheHandheldsRadioFixesItsSerialSettings) {
    services.deviceType = 9;
    model(0x10001);
    // Starting on port 3 proves that the 2 expected at the end comes from choosing kBuiltInRadio
    // and was not there before.
    port(0).Port = 3;
    make([&](Make& page) {
        std::vector<int> expected = {Make::kLongRange, Make::kBuiltInRadio, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                     Make::kTypedPort};
        EXPECT_EQ(entries(page, Make::kPortList), expected);
        choose(page, Make::kPortList, Make::kBuiltInRadio);
        EXPECT_FALSE(visible(page, Make::kBaudList));
        EXPECT_FALSE(visible(page, Make::kStopBitsList));
    });
    const structPortSettings& p = port(0);
    EXPECT_EQ(p.Port, 2);
    // Baud, data bits, stop bits and parity compared in one go. The page hides the baud and stop
    // bits lists for this choice, so the values must come from the choice itself.
    EXPECT_EQ(std::vector<int>({p.Baud, p.DataBits, p.StopBits, p.Parity}),
              std::vector<int>({115200, 8, 1, 0}));
    EXPECT_EQ(driver.GetRadio().GetStoredLinkType(), CRadio::kBuiltIn);
}

TEST_F(ConfigPages, ARateOutsideTheListSelectsNothingAndAListedOneIsTaken) {
    model(0x10001);
    port(0).Port = 4;
    port(0).Baud = 57600;
    make([&](Make& page) {
        // -99 is what the helper reports when nothing is selected. 57600 is not among the rates
        // offered, yet the list stays visible so that the user can pick a listed one.
        EXPECT_EQ(selected(page, Make::kBaudList), -99);
        EXPECT_TRUE(visible(page, Make::kBaudList));
        choose(page, Make::kBaudList, 9600);
        choose(page, Make::kStopBitsList, 2);
    });
    EXPECT_EQ(port(0).Baud, 9600);
    EXPECT_EQ(port(0).StopBits, 2);
}

TEST_F(ConfigPages, AConnectThatSucceedsEndsThePageAndKeepsRememberedDevices) {
    services.instType = T2::kInstDemo;
    remember(L"Station");
    port(0).Port = 4;
    port(0).BluetoothUserName = L"Kept";
    port(1).BluetoothUserName = L"Kept too";
    bool closed = false;
    const INT_PTR result = make([&](Make& page) {
        EXPECT_EQ(page.Status().GetTextColor(), RGB(255, 0, 0));
        page.OnOK();
        // Read inside the script because the page is gone once make returns. Anything but -1 means
        // OnOK has ended the page.
        closed = page.ModalResult() != -1;
    });
    EXPECT_TRUE(closed);
    // A successful connect still closes the page with IDCANCEL, so callers cannot tell success
    // from this result; the driver's connected state tells it.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(driver.IsConnected(), 1);
    EXPECT_EQ(port(0).BluetoothUserName, CString(L"Kept")) << "a serial port's device is kept";
    EXPECT_EQ(port(1).BluetoothUserName, CString(L"Kept too"))
        << "a list that was never filled changes nothing";

    // The first run left the driver connected, so the link is dropped before the port is switched
    // to Bluetooth and OnOK is tried again.
    driver.Disconnect(1);
    port(0).Port = -1;
    // No remembered device has this name. With port -1 the page stores the choice of its device
    // list, whose one remembered device is Station, so the old name must be replaced.
    port(0).BluetoothUserName = L"Gone";
    make([&](Make& page) { page.OnOK(); });
    EXPECT_EQ(port(0).BluetoothUserName, CString(L"Station")) << "a Bluetooth port takes its list's choice";
}

TEST_F(ConfigPages, ThePortTheRadioPageChoseStaysWhenTheMakePageHandsItsPortOver) {
    model(0x20001);
    port(0).Port = 4;
    make([&](Make& page) {
        EXPECT_TRUE(enabled(page, CXGDialog::kThirdButton));
        // The radio page opens from within the running make page, so two modal pages are nested.
        // OnRadioSettings shows the dialog itself, and the 0 returned is only there to satisfy the
        // helper.
        run<CT2CfgRadioDlg>(
            [&] {
                page.OnRadioSettings();
                return INT_PTR(0);
            },
            [&](CT2CfgRadioDlg& radio) {
                driver.GetPortSettings(0)->Port = 2; // as the long-range choice does
                click(radio, CT2CfgRadioDlg::kFirstChoice + 2);
            });
        // This choice makes the make page store its settings after the radio page has changed the
        // port from 4 to 2. Were the make page to write back the port it opened with, the check
        // below would find 4.
        choose(page, Make::kBaudList, 19200);
    });
    EXPECT_EQ(port(0).Port, 2);
    EXPECT_EQ(port(0).Baud, 19200);
    EXPECT_EQ(driver.GetRadio().GetStoredLinkType(), CRadio::kHandheld);
}

TEST_F(ConfigPages, TheEdmPageOffersTheModelsLevelsAndKeepsTheTimeout) {
    model(0x10001);
    // A reference to the driver's current model record, so these edits must come before the page
    // opens. With commands for low and high but none for medium, the page should offer levels 1
    // and 3 only.
    T2ModelRecord& row = driver.GetModel();
    row.cmdGuideLightLow = T2Command("L\r\n");
    row.cmdGuideLightMedium = T2Command();
    row.cmdGuideLightHigh = T2Command("H\r\n");
    driver.GetTSProfile()->settings.eglLevel = 0;
    // -1 means the model's own timeout is used. The page then ticks the box, locks the field and
    // shows the measure timeout in it.
    driver.SetEdmTimeout(-1);
    runModal<CT2CfgEDMDlg>([&](CT2CfgEDMDlg& page) {
        EXPECT_EQ(entries(page, CT2CfgEDMDlg::kLevelList), std::vector<int>({1, 3}));
        EXPECT_EQ(driver.GetGuideLightLevel(), 3) << "a level the model lacks gives the highest";
        EXPECT_EQ(TestHarness::CheckState(&page, CT2CfgEDMDlg::kModelTimeoutBox), 1);
        EXPECT_FALSE(enabled(page, CT2CfgEDMDlg::kTimeoutField));
        EXPECT_EQ(text(page, CT2CfgEDMDlg::kTimeoutField),
                  CString(FormatText(L"%d", driver.GetMeasureTimeout())));
        const CString maximum = text(page, CT2CfgEDMDlg::kMaximumField);
        EXPECT_EQ(maximum.Left(5), CString(L"10000"));
        EXPECT_LT(maximum.Find(L'.'), 0) << "no decimals";
        EXPECT_FALSE(visible(page, CT2CfgEDMDlg::kStdDevField));
        // The box is cleared before the click so that the page's handler finds it unticked. It
        // must then replace -1 with the model's timeout as an explicit number and unlock the
        // field.
        page.CheckDlgButton(int(CT2CfgEDMDlg::kModelTimeoutBox), BST_UNCHECKED);
        click(page, CT2CfgEDMDlg::kModelTimeoutBox);
        EXPECT_EQ(driver.GetEdmTimeout(), driver.GetMeasureTimeout()) << "the model's own, as a value";
        EXPECT_TRUE(enabled(page, CT2CfgEDMDlg::kTimeoutField));
        // 0 is a timeout in its own right and must not be mistaken for -1, so the box stays
        // unticked.
        type(page, CT2CfgEDMDlg::kTimeoutField, L"0");
        EXPECT_EQ(driver.GetEdmTimeout(), 0);
        EXPECT_EQ(TestHarness::CheckState(&page, CT2CfgEDMDlg::kModelTimeoutBox), 0);
        type(page, CT2CfgEDMDlg::kMinimumField, L"2.5");
        EXPECT_DOUBLE_EQ(driver.GetTolerance(1), 2.5);
    });
    // The medium command is already empty from above. With low, high and off cleared as well, no
    // guide light command is left and the level list disappears.
    row.cmdGuideLightLow = row.cmdGuideLightHigh = row.cmdGuideLightOff = T2Command();
    runModal<CT2CfgEDMDlg>(
        [&](CT2CfgEDMDlg& page) { EXPECT_FALSE(visible(page, CT2CfgEDMDlg::kLevelList)); });
}

TEST_F(ConfigPages, TheRadioPageMarksAndStoresTheChoiceOfEachModel) {
    struct Case {
        std::uint32_t model;
        std::vector<UINT> shown;
    };
    for (const Case& c : {Case{0x20001, {2911, 2912, 2913, 2914}}, Case{0x20008, {2911, 2912}},
                          Case{0x40001, {2911, 2912}}, Case{0x10001, {2911}}, Case{0x100001, {2911}}}) {
        model(c.model);
        runModal<CT2CfgRadioDlg>([&](CT2CfgRadioDlg& page) {
            // Gathers the visible ones among the four choices, so one comparison covers both those
            // that must show and those that must not.
            std::vector<UINT> shown;
            for (UINT id = 2911; id <= 2914; ++id)
                if (visible(page, id)) shown.push_back(id);
            EXPECT_EQ(shown, c.shown) << std::hex << c.model;
        });
    }
    model(0x20001);
    driver.GetRadio().SetLinkType(CRadio::kInternal);
    // Set while the internal link is active and the channel list is hidden. After the click on
    // 2913 the list must appear with 7 selected, so the channel survives the change of link.
    driver.GetRadio().SetChannel(7);
    runModal<CT2CfgRadioDlg>([&](CT2CfgRadioDlg& page) {
        EXPECT_EQ(page.MarkedChoice(), 2912u);
        EXPECT_FALSE(visible(page, CT2CfgRadioDlg::kChannelList));
        click(page, 2913);
        EXPECT_EQ(driver.GetRadio().GetStoredLinkType(), CRadio::kHandheld);
        EXPECT_EQ(entries(page, CT2CfgRadioDlg::kChannelList).size(), 20u);
        EXPECT_EQ(selected(page, CT2CfgRadioDlg::kChannelList), 7);
        choose(page, CT2CfgRadioDlg::kChannelList, 12);
        EXPECT_EQ(driver.GetRadio().GetChannel(), 12);
    });
    model(0x20008);
    // This model lists 16 channels instead of 20 and labels them differently: channel 10 reads A.
    driver.GetRadio().SetChannel(10);
    runModal<CT2CfgRadioDlg>([&](CT2CfgRadioDlg& page) {
        EXPECT_EQ(entries(page, CT2CfgRadioDlg::kChannelList).size(), 16u);
        EXPECT_EQ(page.ChannelList().GetSelectedText(), CString(L"A"));
    });
    model(0x40001);
    // For this model the marked choice follows the search mode in the profile. kMarvetRadioAlt
    // marks 2912, and clicking 2911 must write kMarvetDirect back to that same setting.
    driver.GetTSProfile()->settings.search.mode = CT2CfgRadioDlg::kMarvetRadioAlt;
    runModal<CT2CfgRadioDlg>([&](CT2CfgRadioDlg& page) {
        EXPECT_EQ(page.MarkedChoice(), 2912u);
        click(page, 2911);
        EXPECT_EQ(page.MarkedChoice(), 2911u);
    });
    EXPECT_EQ(driver.GetTSProfile()->settings.search.mode, CT2CfgRadioDlg::kMarvetDirect);
}

TEST_F(ConfigPages, TheSearchModeOpensItsFields) {
    model(0x10001);
    // The mask holds one bit for each mode on offer, here 4, 16 and 32. Mode 256 in the last case
    // is outside it, so the list selects nothing, yet the fields open as they do for 16.
    driver.GetModel().searchModeMask = 4 | 16 | 32;
    struct Case {
        int mode;
        bool ranges, centre, autoBox;
        int shown;
    };
    for (const Case& c : {Case{32, true, false, true, 32}, Case{16, true, true, true, 16},
                          Case{4, false, false, true, 4}, Case{256, true, true, true, -99}}) {
        driver.GetTSProfile()->settings.search.mode = c.mode;
        runModal<CT2CfgSearchDlg>([&](CT2CfgSearchDlg& page) {
            EXPECT_EQ(selected(page, CT2CfgSearchDlg::kModeList), c.shown) << c.mode;
            EXPECT_EQ(enabled(page, CT2CfgSearchDlg::kRangeHorzField), c.ranges) << c.mode;
            EXPECT_EQ(enabled(page, CT2CfgSearchDlg::kCornersButton), c.ranges) << c.mode;
            EXPECT_EQ(enabled(page, CT2CfgSearchDlg::kCentreVertField), c.centre) << c.mode;
            EXPECT_EQ(enabled(page, CT2CfgSearchDlg::kCentreButton), c.centre) << c.mode;
            EXPECT_EQ(enabled(page, CT2CfgSearchDlg::kAutoBox), c.autoBox) << c.mode;
        });
    }
    // An empty mask leaves the single entry 0 with the controls locked. The loop's last case left
    // mode 256 in the profile, and the final check relies on that, so keep that case last.
    driver.GetModel().searchModeMask = 0;
    runModal<CT2CfgSearchDlg>([&](CT2CfgSearchDlg& page) {
        EXPECT_EQ(entries(page, CT2CfgSearchDlg::kModeList), std::vector<int>({0}));
        EXPECT_FALSE(enabled(page, CT2CfgSearchDlg::kModeList));
        EXPECT_FALSE(enabled(page, CT2CfgSearchDlg::kAutoBox));
        EXPECT_FALSE(enabled(page, CT2CfgSearchDlg::kRangeHorzField));
    });
    EXPECT_EQ(driver.GetTSProfile()->settings.search.mode, 256) << "the profile keeps its mode";
}

TEST(SearchWindow, TwoCornersGiveTheWindowTheShortWayRound) {
    struct Case {
        double h1, z1, h2, z2;
        double range, centre, rangeVert, centreVert;
    };
    // From 350 to 10 the short way crosses north: range 20, centre 0, and the same with the
    // corners swapped. Corners 0 and 180 are equally far both ways, and the expected centre is 90,
    // not 270. Zenith angles 85 and 95 give range 10, centre 90.
    for (const Case& c : {Case{350, 85, 10, 95, 20, 0, 10, 90}, Case{10, 95, 350, 85, 20, 0, 10, 90},
                          Case{100, 80, 140, 100, 40, 120, 20, 90}, Case{0, 90, 180, 90, 180, 90, 0, 90}}) {
        T2SearchSettings window;
        CT2CfgSearchDlg::WindowFromCorners(c.h1, c.z1, c.h2, c.z2, window);
        EXPECT_NEAR(window.rangeHorz, c.range, 1e-9) << c.h1 << " " << c.h2;
        EXPECT_NEAR(window.centerHorz, c.centre, 1e-9) << c.h1 << " " << c.h2;
        EXPECT_NEAR(window.rangeVert, c.rangeVert, 1e-9);
        EXPECT_NEAR(window.centerVert, c.centreVert, 1e-9);
    }
}

TEST_F(ConfigPages, TheSearchWindowIsPointedAtTheInstrument) {
    GeoComSimulator simulator{pty};
    simulator.SetPrism(350.0, 85.0, 30.0);
    ASSERT_EQ(connect(0x10001), 1);
    driver.GetModel().searchModeMask = 16;
    // Mode 16 is the one in the mask that enables both the corners button and the centre button,
    // and this test uses both.
    driver.GetTSProfile()->settings.search.mode = 16;
    runModal<CT2CfgSearchDlg>([&](CT2CfgSearchDlg& page) {
        answerPrompts({1});
        // The first prompt is answered by the line above, with the prism at 350 and 85. This
        // responder takes the second and moves the prism before confirming, so the second corner
        // is measured at 10 and 95. It records the text itself so that both prompts are counted.
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            prompts.push_back(static_cast<CPrompt&>(d).GetMessageText());
            simulator.SetPrism(10.0, 95.0, 30.0);
            d.EndDialog(IDOK);
        });
        click(page, CT2CfgSearchDlg::kCornersButton);
    });
    ASSERT_EQ(prompts.size(), 2u);
    const T2SearchSettings& s = driver.GetTSProfile()->settings.search;
    EXPECT_NEAR(s.rangeHorz, 20.0, 0.05);
    EXPECT_NEAR(s.centerHorz, 0.0, 0.05);
    EXPECT_NEAR(s.rangeVert, 10.0, 0.05);
    EXPECT_NEAR(s.centerVert, 90.0, 0.05);

    // Both requests are refused so that the pointing fails. The prism still stands at 10, so a
    // pointing that went through would move the centre away from the 0 stored by the first run.
    simulator.Refuse(2107, GeoComSimulator::kNoTarget);
    simulator.Refuse(2003, GeoComSimulator::kNoTarget);
    // Emptied so that the count and index below refer to this run only.
    prompts.clear();
    runModal<CT2CfgSearchDlg>([&](CT2CfgSearchDlg& page) {
        answerPrompts({1, 1});
        click(page, CT2CfgSearchDlg::kCentreButton);
    });
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], CString(CLoadStr(25602)));
    EXPECT_NEAR(driver.GetTSProfile()->settings.search.centerHorz, 0.0, 0.05)
        << "a failed pointing changes nothing";
}

TEST_F(ConfigPages, ToleranceEntriesAreStoredAsTheirSizeInTheSetTheyEdit) {
    model(0x10001);
    runModal<CT2CfgToleranceDlg>([&](CT2CfgToleranceDlg& page) {
        EXPECT_EQ(text(page, CT2CfgToleranceDlg::kHorzField), CString(L"30.0"));
        EXPECT_EQ(text(page, CT2CfgToleranceDlg::kVertField), CString(L"30.0"));
        // The distance is parsed back to a number, so the check does not depend on how the page
        // formats it.
        EXPECT_DOUBLE_EQ(services.utility.Parse(text(page, CT2CfgToleranceDlg::kDistanceField)), 0.01);
        // The sign is dropped, reading stops at the first character that is not part of a number,
        // and text without a leading number counts as 0. Only the stored value is changed this
        // way; the field keeps what was typed.
        for (const auto& [typed, stored] : std::vector<std::pair<const wchar_t*, double>>{
                 {L"-5", 5}, {L"5abc", 5}, {L"abc", 0}, {L"12.5", 12.5}}) {
            type(page, CT2CfgToleranceDlg::kHorzField, typed);
            EXPECT_DOUBLE_EQ(driver.GetTolerance(4), stored) << CString(typed).utf8();
            EXPECT_EQ(text(page, CT2CfgToleranceDlg::kHorzField), CString(typed)) << "kept as typed";
        }
    });
    // multiSet has to be set before DoModal, so the page is built by hand here. With it set, the
    // vertical entry goes to tolerance 8 instead of 5 and the distance to 9 instead of 6.
    run<CT2CfgToleranceDlg>(
        [] {
            CT2CfgToleranceDlg page;
            page.multiSet = 1;
            return page.DoModal();
        },
        [&](CT2CfgToleranceDlg& page) {
            type(page, CT2CfgToleranceDlg::kVertField, L"-7");
            type(page, CT2CfgToleranceDlg::kDistanceField, L"0.02");
        });
    EXPECT_DOUBLE_EQ(driver.GetTolerance(8), 7);
    EXPECT_DOUBLE_EQ(driver.GetTolerance(9), 0.02);
    EXPECT_DOUBLE_EQ(driver.GetTolerance(5), 30) << "the ordinary set stays";
    EXPECT_DOUBLE_EQ(driver.GetTolerance(6), 0.01);
}

} // namespace

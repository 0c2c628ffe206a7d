// Every GNSS set-up screen at both handheld screens, as a picture to look at.
#include "GnssSetupTestSupport.h"
#include "program/gnss/G2CorrectionServerList.h"
#include "program/gnss/setup/CGPSDlgCorrectionServers.h"
#include "program/gnss/setup/CGPSDlgLBand.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CGPSDlgRadio.h"
#include "program/gnss/setup/CPageGPSCfgAnt.h"
#include "program/gnss/setup/CPageGPSCfgAuto.h"
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "program/gnss/setup/CPageGPSCfgMod.h"
#include "program/gnss/setup/CPageGPSCfgRad.h"
#include "program/gnss/setup/CPageGPSCfgRef.h"
#include "program/gnss/setup/CPageGPSCfgSen.h"
#include "program/gnss/setup/CPageGPSCfgTol.h"
#include "tests/support/ShownTexts.h"

namespace {

// Runs each test once for every screen of kScreens. The pictures are for looking at; the checks
// cover that a picture was saved and, for some screens, which texts were shown.
class SetupShot : public GnssSetupTest, public ::testing::WithParamInterface<Screen> {
protected:
    SetupShot() : GnssSetupTest(GetParam()) {}
    void SetUp() override {
        GnssSetupTest::SetUp();
        // The code goes into the profile before a test adopts a driver, because adoptDriver passes
        // the profile's model code to the driver's constructor. FindModel then selects the same
        // model for the pages.
        profile().modelCode = 0x200001;
        manager.Profiles().FindModel(0x200001, 0);
    }
    // The texts the screen showed.
    template <class T>
    std::vector<CString> shoot(const char* name, const std::function<INT_PTR()>& make,
                               const std::function<void(T&)>& before = nullptr) {
        // Stays false when no dialog of class T opens, since the script below is then not run; the
        // check at the end turns that into a failure under the picture's name.
        bool saved = false;
        std::vector<CString> shown;
        run<T>(make, [&](T& d) {
            // The hook runs ahead of the picture, so it can bring the dialog into a later state,
            // such as the settings after a mountpoint was chosen.
            if (before) before(d);
            TestHarness::PumpUntilIdle();
            // The texts are read in the same script as the picture, while the window still exists.
            // Afterwards run cancels the dialog if it is still open.
            saved = harness.SavePng(ShotPath(name));
            shown = ShownTexts(d.GetSafeHwnd());
        });
        EXPECT_TRUE(saved) << name;
        return shown;
    }
};

TEST_P(SetupShot, TheProfilePages) {
    // A port number that can be looked for among the texts of the model page.
    profile().port.Port = 12;
    const std::vector<CString> modelPage = shoot<CPageGPSCfgSen>("gnss-setup-model", [this] {
        CPageGPSCfgSen page(manager);
        return page.DoModal();
    });
    EXPECT_TRUE(HasText(modelPage, L"12"));
    // The fixture is laid over the current model before the page is built, so that the page finds
    // the full set of tolerance items. RunWithMode(0) opens the first tolerance set.
    const std::vector<CString> tolerance = shoot<CPageGPSCfgTol>("gnss-setup-tolerance", [this] {
        ApplyModelFixture("tolerance-full", model());
        CPageGPSCfgTol page(manager);
        return page.RunWithMode(0);
    });
    EXPECT_FALSE(tolerance.empty());
    // The user defined antenna is written both to the profile and to the model's list of antenna
    // ids, so that the profile's choice is one the model offers.
    shoot<CPageGPSCfgAnt>("gnss-setup-antenna", [this] {
        profile().antenna.model = Antenna::kUserDefinedId;
        model().antennaIds[1] = Antenna::kUserDefinedId;
        CPageGPSCfgAnt page(manager);
        return page.DoModal();
    });
    shoot<CPageGPSCfgRef>("gnss-setup-reference", [this] {
        CPageGPSCfgRef page(manager);
        return page.DoModal();
    });
    shoot<CPageGPSCfgAuto>("gnss-setup-auto-record", [this] {
        CPageGPSCfgAuto page(manager);
        return page.DoModal();
    });
}

TEST_P(SetupShot, TheLinkPageAndItsServers) {
    // Mode, modem and caster values are filled in ahead of the page so that the picture shows
    // filled fields. The modem fixture is applied inside the closure, just before the page is
    // built.
    profile().correctionMode = CPageGPSCfgMod::kModem;
    profile().modem.model = 2;
    profile().modem.mode = 8;
    profile().gsmAPN.Set(std::string_view("internet"));
    profile().ntripIPAddress.Set(std::string_view("192.168.10.20"));
    profile().ntripPort = 2101;
    profile().ntripPassword.Set(std::string_view("secret"));
    shoot<CPageGPSCfgMod>("gnss-setup-modem", [this] {
        ApplyModelFixture("modem-all", model());
        CPageGPSCfgMod page(manager);
        return page.DoModal();
    });
    // Makes Caster 1 to Caster 3 on ports 2101 to 2103. The descriptions differ so that the check
    // below can look for each server by itself.
    for (int i = 0; i < 3; ++i) {
        G2CorrectionServer s;
        s.type = 1;
        s.description = FormatText(L"Caster %d", i + 1);
        s.address = L"caster.example.net";
        s.port = GnssTcpPort(2101 + i);
        s.username = L"surveyor";
        s.password = L"secret";
        manager.Servers().AddCopy(s);
    }
    // The list is opened through ChooseServer, whose result is dropped; the closure returns 0 only
    // to fit the type that run expects, and shoot does not use the value.
    const std::vector<CString> servers = shoot<CGPSDlgCorrectionServers>("gnss-setup-servers", [this] {
        CGPSDlgCorrectionServers dialog(manager);
        dialog.ChooseServer(1);
        return INT_PTR(0);
    });
    for (const wchar_t* caster : {L"Caster 1", L"Caster 2", L"Caster 3"})
        EXPECT_TRUE(HasText(servers, caster));
}

TEST_P(SetupShot, TheMountpointChoice) {
    ScriptedDriver& d = adoptDriver();
    // The entries are alike apart from the name, so the name is what the checks can tell them
    // apart by. The closure fills the driver's own table and answers 1 for success.
    d.fetch = [](ScriptedDriver& self) {
        for (const wchar_t* name : {L"MUC1", L"MUC2_MSM", L"AUGS0", L"VRS_RTCM3", L"NEAR"}) {
            G2DataNTRIPMountpoint e;
            e.mountPoint = name;
            e.identifier = L"Munich";
            e.format = L"RTCM 3.2";
            e.formatDetails = L"1004(1),1012(1)";
            e.navigationSystem = L"GPS+GLO";
            e.network = L"SAPOS";
            e.country = L"DEU";
            e.latitude = 48.15;
            e.longitude = 11.57;
            e.authentication = L"B";
            e.fee = L"N";
            e.bitRate = L"9600";
            self.sourcetable.AddMountpoint(e);
        }
        return 1;
    };
    const std::vector<CString> list = shoot<CGPSDlgNTRIP>("gnss-setup-mountpoints", [this] {
        CGPSDlgNTRIP dialog(manager);
        return dialog.DoModal();
    });
    for (const wchar_t* name : {L"MUC1", L"MUC2_MSM", L"AUGS0", L"VRS_RTCM3", L"NEAR"})
        EXPECT_TRUE(HasText(list, name));
    // The second picture needs a fresh dialog, because the first was cancelled when its picture
    // had been taken.
    const std::vector<CString> chosen = shoot<CGPSDlgNTRIP>(
        "gnss-setup-mountpoint-settings",
        [this] {
            CGPSDlgNTRIP dialog(manager);
            return dialog.DoModal();
        },
        [](CGPSDlgNTRIP& dialog) {
            // Selects the whole of row 2, from the first column to the last, which the check below
            // expects to be MUC2_MSM. The OnOK that follows leads on to the settings of that row
            // with the dialog still open, so the picture shows them.
            dialog.Grid().SetSelectedRange(2, 0, 2, CGPSDlgNTRIP::kColumns - 1);
            dialog.OnOK();
        });
    EXPECT_TRUE(HasText(chosen, L"Mountpoint: MUC2_MSM")) << "the chosen row's settings";
}

TEST_P(SetupShot, TheCorrectionLinkPages) {
    ScriptedDriver& d = adoptDriver();
    // The model is set field by field here instead of from a fixture record. The masks have to
    // include what the profile picks further down, or the page could not offer the profile's own
    // choice.
    model().correctionModes = 0x40e;
    // 0x2000 is the 8192 written in decimal further down, and 64 is the radio of the channel
    // picture, so both radios used with the radio page are among the model's.
    model().radioModels = 0x2000 | 64;
    model().portNames = {L"COM1", L"COM2", L"Internal"};
    model().radioCorrectionPorts = 0x4;
    model().correctionBauds = 0x800 | 0x4000 | 0x20000;
    model().parityEditable = model().dataBitsEditable = model().stopBitsEditable = 1;
    model().correctionFormats = 0x7;
    model().referenceIdSupported = 1;
    profile().correctionMode = CPageGPSCfgLnk::kLinkRadio;
    profile().radioModel = 0x2000;
    profile().correctionPort.Port = 1;
    profile().correctionMessage = 2;
    shoot<CPageGPSCfgLnk>("gnss-setup-correction-link", [this] {
        CPageGPSCfgLnk page(manager);
        return page.DoModal();
    });
    // Stands for the receiver answering a radio read. Request 3 fills the settings and the
    // configuration record; every other request just succeeds. The scripted driver marks a link as
    // started for kinds 1 and 2 alone, so request 3 leaves that state as it is.
    d.startLink = [](ScriptedDriver& self, int request) {
        if (request != 3) return 1;
        structRadioSettings& s = self.radioSettings;
        s.frequency = 450125000, s.powerMin = 100, s.powerMax = 1000, s.power = 500;
        s.protocolCount = 2, s.protocols[0] = 14, s.protocols[1] = 15, s.protocol = 14, s.spacing = 12500;
        G2DataRadioConfig& r = self.radioConfig;
        // The closure runs at each request 3, so the record is cleared before channels and
        // protocols are added again.
        r.Clear();
        r.modelPresent = 1, r.modelLabel = L"Radio", r.modelValue = L"UHF 410-470";
        // The channels lie 12500 apart from 450 MHz: CH 1 at 450012500 and CH 4 at 450050000.
        for (int i = 1; i <= 4; ++i)
            r.AddChannel(i, FormatText(L"CH %d", i), 450e6 + i * 12500.0, 0);
        // Picks by the channel's number as given to AddChannel, not by its place in the list.
        r.SelectChannel(2);
        r.AddProtocol(1, L"Transparent");
        r.AddProtocol(2, L"TrimTalk");
        r.SelectProtocol(2);
        r.AddChannelSpacing(12500, L"12.5 kHz");
        r.SelectChannelSpacing(12500);
        r.fecValid = 1;
        return 1;
    };
    profile().radioModel = 8192;
    shoot<CPageGPSCfgRad>("gnss-setup-radio-page", [this] {
        CPageGPSCfgRad page(manager);
        return page.DoModalForKind(CPageGPSCfgRad::kLinkRadio);
    });
    profile().radioModel = 64;
    // Differs from channel 2, which the scripted driver selects in its record, so that the
    // profile's channel and the receiver's are not the same number.
    profile().radioChannel = 3;
    const std::vector<CString> channels = shoot<CPageGPSCfgRad>("gnss-setup-radio-channels", [this] {
        CPageGPSCfgRad page(manager);
        return page.DoModalForKind(CPageGPSCfgRad::kLinkRadio);
    });
    EXPECT_TRUE(HasText(channels, L"Channel"));
    EXPECT_TRUE(HasText(channels, L"3")) << "the profile's channel";
    profile().radioModel = 2;
    shoot<CGPSDlgRadio>("gnss-setup-receiver-radio", [this] {
        CGPSDlgRadio dialog(manager);
        return dialog.DoModal();
    });
    // Set before the dialog is built, so that the L-band picture shows this datum mode.
    profile().lbandDatum.mode = 3;
    shoot<CGPSDlgLBand>("gnss-setup-lband-solvane", [this] {
        CGPSDlgLBand dialog(manager);
        return dialog.DoModalForKind(CGPSDlgLBand::kSolvane);
    });
}

// The TEST_P bodies above run only through this line, once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, SetupShot, ::testing::ValuesIn(kScreens));

} // namespace

// The radio and L-band page: the transmit powers of a radio's range, the channels of the radio
// kinds with numbered channels, the frequency typed in megahertz and held in hertz, the kinds that
// read the receiver's radio, and the L-band beams and service boxes.
#include "program/gnss/setup/CPageGPSCfgRad.h"
#include "GnssSetupTestSupport.h"

namespace {

using Page = CPageGPSCfgRad;

class RadioPage : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        profile().modelCode = 0x200001;
        manager.Profiles().FindModel(0x200001, 0);
    }
    INT_PTR runPage(int kind, const std::function<void(Page&)>& script) {
        return run<Page>(
            [&] {
                Page page(manager);
                return page.DoModalForKind(kind);
            },
            script);
    }
    static std::vector<int> values(CComboEx& box) {
        std::vector<int> out;
        for (int i = 0; i < box.GetCount(); ++i)
            out.push_back(int(box.GetItemData(i)));
        return out;
    }
    static void pick(Page& page, UINT id, int value) {
        CComboEx& box = page.List(id);
        box.SelectItemData(value, 1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(box.GetSafeHwnd()));
    }
};

TEST(RadioPagePowers, ARangeGivesItsListOrFiveEvenSteps) {
    struct Case {
        int minimum, maximum;
        std::vector<int> mW;
        const wchar_t* last;
    };
    const Case cases[] = {
        {10, 10000, {10, 2008, 4006, 6004, 10000}, L"10000 mW"},
        {30, 1000, {100, 250, 500, 1000}, L"1 W"},
        {100, 2000, {100, 250, 500, 1000, 2000}, L"2 W"},
        {320, 35000, {500, 1000, 5000, 10000, 15000, 20000, 35000}, L"35 W"},
        {10, 1000, {10, 20, 50, 100, 200, 500, 1000}, L"1 W"},
        {1000, 10000, {1000, 2000, 5000, 10000}, L"10 W"},
        {0, 1000, {}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        CString last;
        for (const auto& e : Page::PowerList(c.minimum, c.maximum)) {
            got.push_back(e.value);
            last = e.text;
        }
        EXPECT_EQ(got, c.mW) << c.minimum << "-" << c.maximum;
        if (c.last) {
            EXPECT_EQ(last, CString(c.last));
        }
    }
}

TEST_F(RadioPage, NumberedChannelsListTheirRangeAndKeepOneEntryEach) {
    profile().radioModel = 64;
    profile().radioChannel = -12;
    runPage(Page::kLinkRadio, [&](Page& page) {
        EXPECT_EQ(page.WritesOnOK(), 0);
        EXPECT_EQ(page.GetButtonLayout(), 2);
        CComboEx& channels = page.List(Page::kChannelList);
        EXPECT_EQ(channels.GetCount(), 161);
        EXPECT_EQ(values(channels).front(), -80);
        EXPECT_EQ(int(channels.GetItemData(channels.GetCurSel())), -12);
        pick(page, Page::kChannelList, 40);
        pick(page, Page::kChannelList, 41);
        EXPECT_EQ(channels.GetCount(), 161);
        EXPECT_EQ(profile().radioChannel, 41);
        EXPECT_FALSE(page.IsRowShown(Page::kFrequencyField));
        EXPECT_FALSE(page.IsRowShown(Page::kPowerList));
    });
    profile().radioChannel = 99;
    runPage(Page::kLinkRadio, [&](Page& page) { EXPECT_EQ(page.List(Page::kChannelList).GetCurSel(), -1); });
}

TEST_F(RadioPage, AFrequencyIsTypedInMegahertzAndHeldInHertz) {
    profile().radioModel = 16;
    profile().radioFrequency = 430.5;
    runPage(Page::kLinkRadio, [&](Page& page) {
        EXPECT_TRUE(page.IsRowShown(Page::kFrequencyField));
        EXPECT_FALSE(page.IsRowShown(Page::kChannelList));
        CString shown;
        page.FrequencyField().GetWindowText(shown);
        EXPECT_EQ(shown, CString(L"430.5000 MHz"));
        page.FrequencyField().SetWindowText(L"438.125");
        page.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kFrequencyField, EN_KILLFOCUS),
                         LPARAM(page.FrequencyField().GetSafeHwnd()));
        EXPECT_DOUBLE_EQ(profile().radioFrequency, 438.125);
        EXPECT_DOUBLE_EQ(page.Record().frequency, 438125000.0);
    });
}

TEST_F(RadioPage, TheReceiversRadioIsReadOnOpenAndWrittenOnOK) {
    profile().radioModel = 8192;
    // Without a receiver the page cannot show the radio's settings.
    EXPECT_EQ(runPage(Page::kLinkRadio, nullptr), IDCANCEL);
    auto& d = adoptDriver();
    d.startLink = [](ScriptedDriver& driver, int request) {
        if (request != 3) return 1;
        structRadioSettings& s = driver.radioSettings;
        s.frequency = 450125000;
        s.powerMin = 100;
        s.powerMax = 1000;
        s.power = 480;
        s.protocolCount = 3;
        s.protocols[0] = 1, s.protocols[1] = 14, s.protocols[2] = 13;
        s.protocol = 14;
        s.spacing = 12500;
        s.scrambling = 7;
        return 1;
    };
    const INT_PTR answer = runPage(Page::kLinkRadio, [&](Page& page) {
        EXPECT_EQ(page.WritesOnOK(), 1);
        EXPECT_EQ(values(page.List(Page::kProtocolList)), (std::vector<int>{1, 14, 13}));
        CComboEx& power = page.List(Page::kPowerList);
        EXPECT_EQ(int(power.GetItemData(power.GetCurSel())), 500) << "the nearest power";
        EXPECT_EQ(page.List(Page::kScramblingList).GetCount(), 256);
        pick(page, Page::kProtocolList, 13);
        pick(page, Page::kPowerList, 1000);
        page.OnOK();
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(d.starts, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.radioSettings.protocol, 13);
    EXPECT_EQ(d.radioSettings.power, 1000);
    EXPECT_EQ(profile().radioProtocol, 13);
}

TEST_F(RadioPage, TheLBandChannelShowsBeamsAndTheServicesTheReceiverOffers) {
    auto& d = adoptDriver();
    d.startLink = [](ScriptedDriver& driver, int) {
        driver.radioSettings.frequency = 1539952500;
        driver.radioSettings.rate = 1200;
        return 1;
    };
    model().lbandOptions = 0x2;
    profile().omniSTARMode = 4;
    runPage(Page::kLinkLBand, [&](Page& page) {
        CComboEx& beams = page.List(Page::kBeamList);
        EXPECT_EQ(beams.GetCount(), 10);
        EXPECT_EQ(int(beams.GetItemData(beams.GetCurSel())), 1539952500);
        EXPECT_FALSE(page.List(Page::kRateList).IsWindowEnabled());
        EXPECT_EQ(profile().omniSTARMode, 2);
        EXPECT_EQ(page.IsDlgButtonChecked(Page::kVbsBox), 1u);
        EXPECT_FALSE(page.GetDlgItem(Page::kVbsBox)->IsWindowEnabled());
        EXPECT_FALSE(page.IsRowShown(Page::kHpBox));
        pick(page, Page::kBeamList, 1535125000);
        EXPECT_DOUBLE_EQ(profile().radioFrequency, 1535125000.0);
    });
    profile().modelCode = 0x40004;
    runPage(Page::kLinkLBand, [&](Page& page) { EXPECT_EQ(page.List(Page::kBeamList).GetCount(), 0); });
}

} // namespace

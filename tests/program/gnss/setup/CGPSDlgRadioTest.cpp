// The receiver radio dialog on the scripted driver's radio record: the rows of each radio model
// code and channel count, the configuration matrix narrowing spacings and link rates when the
// protocol changes, FEC by protocol, the reference station's power and call sign, the frequency
// range question and the write on OK.
#include "program/gnss/setup/CGPSDlgRadio.h"
#include "GnssSetupTestSupport.h"
#include "program/settings/CSettingsOwnerServices.h"
#include "program/ui/COptionTree.h"
#include "program/ui/COptionTreeItemComboBox.h"
#include "program/ui/COptionTreeItemEdit.h"

namespace {

using Dlg = CGPSDlgRadio;

// A radio with protocols 12, 13 and 20, two spacings, two link rates, powers and a call sign.
void fixtureRadio(G2DataRadioConfig& r, int channels) {
    // Each dialog run reads into the driver's same record again, so the fixture starts from an
    // empty one. Leftover channels or matrix lines would alter the rows the tests count.
    r.Clear();
    r.RemoveAllMatrix();
    r.caption = L"Radio Setup";
    r.modelPresent = 1, r.modelLabel = L"Model", r.modelValue = L"UHF-1";
    r.RemoveAllChannels();
    // Numbers start at 1 and frequencies step by 25 kHz: the third channel is CH3 at 450.05 MHz.
    // With no channels nothing is selected, and the record has only its plain frequency.
    for (int i = 0; i < channels; ++i)
        r.AddChannel(i + 1, FormatText(L"CH%d", i + 1), 450e6 + i * 25000.0, 0);
    if (channels > 0) r.SelectChannel(1);
    r.frequency = 451e6, r.frequencyValid = 1;
    r.minimumFrequency = 410e6, r.maximumFrequency = 470e6, r.frequencyRangeValid = 1;
    for (int p : {12, 13, 20})
        r.AddProtocol(p, FormatText(L"P%d", p));
    r.SelectProtocol(20);
    r.AddChannelSpacing(12500, L"12.5 kHz");
    r.AddChannelSpacing(25000, L"25 kHz");
    r.SelectChannelSpacing(25000);
    r.AddLinkRate(4800, L"4800");
    r.AddLinkRate(9600, L"9600");
    r.SelectLinkRate(9600);
    r.AddPower(500, L"0.5 W");
    r.AddPower(1000, L"1 W");
    r.SelectPower(500);
    r.fecValid = 1;
    // The longest interval of 30 gives the interval list 31 entries, 0 to 30.
    r.callSignSupported = 1, r.callSign = L"DL1ABC", r.callSignMaximumInterval = 30;
}

// The scripted driver stands in for the radio: request 3 reads the record and request 4 writes it.
// Tests set channels, read and the instrument type before runDialog, then compare the dialog's
// rows, the record and the list of requests.
class RadioDialog : public GnssSetupTest {
protected:
    void SetUp() override {
        GnssSetupTest::SetUp();
        // The instrument type lives in settings shared beyond this fixture, so its old value is
        // kept here and put back in TearDown.
        instTypeBefore = CSettingsOwnerServices::Current().GetInstType();
        CSettingsOwnerServices::Current().SetInstType(4);
        driver = &adoptDriver();
        // Only request 3 touches the record. A write just succeeds, so afterwards radioConfig
        // still holds what the dialog put there. The lambda looks at read and channels when it is
        // called, so a test may change them between runs.
        driver->startLink = [this](ScriptedDriver& d, int request) {
            requests.push_back(request);
            if (request == 3 && !read) return 0;
            if (request == 3) fixtureRadio(d.radioConfig, channels);
            return 1;
        };
    }
    void TearDown() override {
        CSettingsOwnerServices::Current().SetInstType(instTypeBefore);
        GnssSetupTest::TearDown();
    }
    // The model code goes into the profile before the dialog is built, because it decides which
    // rows exist.
    INT_PTR runDialog(int code, const std::function<void(Dlg&)>& script) {
        profile().radioModel = code;
        return run<Dlg>(
            [&] {
                Dlg dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    // Selecting the data alone does not imitate a user; the notification tells the dialog that the
    // item changed. The change can rebuild rows, so item pointers must be fetched from GetItems
    // again afterwards.
    static void choose(Dlg& d, COptionTreeItemComboBox* list, int value) {
        list->SelectItemData(value, 1);
        d.GetTree()->SendNotify(COptionTree::kItemChanged, list);
        TestHarness::PumpUntilIdle();
    }
    // A missing row gives an empty vector, so a comparison fails cleanly instead of following a
    // null pointer.
    static std::vector<int> values(const COptionTreeItemComboBox* list) {
        std::vector<int> out;
        for (int i = 0; list && i < list->GetCount(); ++i)
            out.push_back(int(list->GetItemData(i)));
        return out;
    }
    ScriptedDriver* driver = nullptr;
    std::vector<int> requests;
    bool read = true;
    int channels = 3;
    int instTypeBefore = 0;
};

TEST_F(RadioDialog, RowsFollowTheModelCodeAndTheChannelCount) {
    using I = Dlg::Items;
    struct Case {
        int code, channels;
        bool channelList, channelNumber, frequency, model;
    };
    // Code 8 shows all three forms: three channels give a list, one gives a channel number with a
    // read-only frequency, none gives an editable frequency. Code 128 keeps the channel number
    // even with three channels and has neither a model nor a protocol row.
    const Case cases[] = {
        {8, 1, false, true, false, true},    {8, 0, false, false, true, true},
        {8, 3, true, false, false, true},    {128, 3, false, true, false, false},
        {2048, 3, true, false, false, true}, {2, 0, false, false, true, true},
    };
    for (const Case& c : cases) {
        channels = c.channels;
        runDialog(c.code, [&](Dlg& d) {
            const I& it = d.GetItems();
            EXPECT_EQ(it.channel != nullptr, c.channelList) << c.code << "/" << c.channels;
            EXPECT_EQ(it.channelNumber != nullptr, c.channelNumber) << c.code << "/" << c.channels;
            EXPECT_EQ(it.frequency != nullptr, c.frequency) << c.code << "/" << c.channels;
            EXPECT_EQ(it.modelText != nullptr, c.model) << c.code;
            if (c.channelNumber && c.channels == 1) {
                EXPECT_EQ(it.channelFrequency->IsReadOnly(), 1);
            }
            if (c.code == 128) {
                EXPECT_EQ(it.protocol, nullptr);
            }
        });
    }
}

TEST_F(RadioDialog, FecShowsOnlyForTheProtocolsThatCarryIt) {
    struct Case {
        int code, protocol;
        bool fec;
    };
    // The protocol alone does not decide: 20 hides FEC on code 2048 but shows it on 0x4000000 and
    // 4096.
    for (const Case& c : {Case{2048, 12, true}, Case{2048, 20, false}, Case{0x4000000, 20, true},
                          Case{0x4000000, 13, false}, Case{4096, 20, true}}) {
        runDialog(c.code, [&](Dlg& d) {
            choose(d, d.GetItems().protocol, c.protocol);
            EXPECT_EQ(COptionTreeItem::IsShown(d.GetItems().fec), c.fec) << c.code << "/" << c.protocol;
        });
    }
}

TEST_F(RadioDialog, TheMatrixNarrowsSpacingsAndRatesWhenTheProtocolChanges) {
    driver->startLink = [this](ScriptedDriver& d, int request) {
        requests.push_back(request);
        if (request != 3) return 1;
        // This clears the matrix, so the lines below must be added after it.
        fixtureRadio(d.radioConfig, 3);
        // Protocol 20: both spacings, 9600 only at 25 kHz; protocol 12: 12.5 kHz and 4800 only.
        d.radioConfig.AddMatrix(20, 12500, 1, 4800, 1, 1, 1);
        d.radioConfig.AddMatrix(20, 25000, 1, 9600, 1, 1, 1);
        d.radioConfig.AddMatrix(12, 12500, 1, 4800, 1, 0, 1);
        return 1;
    };
    runDialog(0x1000000, [&](Dlg& d) {
        EXPECT_EQ(values(d.GetItems().spacing), (std::vector<int>{12500, 25000}));
        // The fixture selects protocol 20 and 25 kHz, which match only the second matrix line, so
        // 9600 is the single rate left.
        EXPECT_EQ(values(d.GetItems().linkRate), std::vector<int>{9600});
        EXPECT_TRUE(COptionTreeItem::IsShown(d.GetItems().fec));
        // Protocol 12 has no line for the selected 25 kHz. The spacing therefore moves to 12500
        // first, and the rate list is then narrowed to 4800 for that spacing.
        choose(d, d.GetItems().protocol, 12);
        EXPECT_EQ(values(d.GetItems().spacing), std::vector<int>{12500});
        EXPECT_EQ(d.GetItems().spacing->GetSelectedData(), 12500);
        EXPECT_EQ(values(d.GetItems().linkRate), std::vector<int>{4800});
        // The driver's record must follow the lists, since it is what a later write would send.
        EXPECT_EQ(driver->radioConfig.GetSelectedChannelSpacing(), 12500);
        EXPECT_EQ(driver->radioConfig.GetSelectedLinkRate(), 4800);
        // Here the row is gone altogether, whereas the FEC test above finds it still present but
        // hidden. The line for protocol 12 has 0 as its sixth argument where those for 20 have 1.
        EXPECT_EQ(d.GetItems().fec, nullptr);
    });
}

TEST_F(RadioDialog, PowerAndCallSignOnlyOnAReferenceStation) {
    runDialog(2, [&](Dlg& d) {
        EXPECT_EQ(d.GetItems().power, nullptr);
        EXPECT_EQ(d.GetItems().callSign, nullptr);
    });
    // Changed in mid-test so that the same model code is seen with both instrument types; TearDown
    // restores the old one.
    CSettingsOwnerServices::Current().SetInstType(Dlg::kReferenceStation);
    const INT_PTR answer = runDialog(2, [&](Dlg& d) {
        ASSERT_TRUE(d.GetItems().power);
        ASSERT_TRUE(d.GetItems().callSign);
        EXPECT_EQ(d.GetItems().callSignInterval->GetCount(), 31);
        // A call sign that cannot go into a radio command is refused, not cut.
        d.GetItems().callSign->SetWindowText(L"DL1\r\nX");
        d.OnOK();
        EXPECT_TRUE(d.IsWindowVisible());
        d.GetItems().callSign->SetWindowText(L"DL2XYZ");
        choose(d, d.GetItems().power, 1000);
        d.OnOK();
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(driver->radioConfig.callSign, CString(L"DL2XYZ"));
    EXPECT_EQ(driver->radioConfig.GetSelectedPower(), 1000);
    // One read for the first dialog, then a read and a write for the second. The refused OK shows
    // one box and sends no request.
    EXPECT_EQ(requests, (std::vector<int>{3, 3, 4}));
}

TEST_F(RadioDialog, AFrequencyOutsideTheRangeAsksAndAnswerTwoWritesIt) {
    // Without channels, code 2 shows the editable frequency row this test types into.
    channels = 0;
    for (int answer : {1, 2}) {
        requests.clear();
        boxAnswers = {answer};
        const INT_PTR result = runDialog(2, [&](Dlg& d) {
            d.GetItems().frequency->SetWindowText(L"480.5");
            d.OnOK();
        });
        EXPECT_EQ(result == IDOK, answer == 2);
        // The field takes MHz and the record holds Hz. The value lies above the fixture's 470 MHz
        // limit and reaches the record with either answer; only answer 2 goes on to request 4.
        EXPECT_DOUBLE_EQ(driver->radioConfig.frequency, 480.5e6);
        EXPECT_EQ(requests.back(), answer == 2 ? 4 : 3);
    }
    // When the read fails the dialog ends with cancel, so no script is needed.
    read = false;
    EXPECT_EQ(runDialog(2, nullptr), IDCANCEL);
}

} // namespace

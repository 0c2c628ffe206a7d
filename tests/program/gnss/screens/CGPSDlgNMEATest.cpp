// NMEA output: the rate list by increasing interval, items the model lacks left out and sent as
// 0, and output on a port that ends the connection asked first and disconnecting after a yes.
#include "program/gnss/screens/CGPSDlgNMEA.h"
#include "GnssToolsTestSupport.h"
#include "program/ui/COptionTreeItemComboBox.h"

namespace {

using Dialog = CGPSDlgNMEA;

// Opens the NMEA screen on a model with two ports, two sentences and four rates, and with neither
// versions nor baud rates to choose.
class NmeaOutput : public GnssToolsTest {
protected:
    void SetUp() override {
        GnssToolsTest::SetUp();
        structModelG2& m = model();
        m.portNames = {L"Internal", L"COM1", L"COM2"};
        m.nmeaPorts = 0x4 | 0x8;
        // Bit n stands for sentence n, the same number that indexes nmeaRates: 0x2 is entry 1 and
        // 0x80 is entry 7.
        m.nmeaSentences = 0x2 | 0x80; // GGA, RMC
        // The bit values do not rise with the interval: 3 s is 0x800 but 1 min is 0x400. Sorting
        // by value would put 3 s last.
        m.nmeaRates = 0x10 | 0x800 | 0x40 | 0x400;
        m.nmeaVersions = 0;
        m.nmeaBauds = 0;
        m.nmeaOptions = 0x8; // output on COM2 ends the connection
        driver = &adoptTools();
        driver->nmeaRates[1] = 0x800; // GGA every 3 s
        driver->nmeaRates[7] = 0x20;  // RMC at a rate the model does not list
    }
    INT_PTR withDialog(const std::function<void(Dialog&)>& script) {
        return run<Dialog>(
            [&] {
                Dialog dialog(manager);
                return dialog.DoModal();
            },
            script);
    }
    // A missing item gives an empty vector, so a comparison fails with a readable message and no
    // null pointer is followed.
    static std::vector<int> entries(COptionTreeItemComboBox* item) {
        std::vector<int> values;
        for (int i = 0; item && i < item->GetCount(); ++i)
            values.push_back(int(item->GetItemData(i)));
        return values;
    }
    ToolsDriver* driver = nullptr;
};

TEST_F(NmeaOutput, RatesGoByIntervalAndMissingItemsAreLeftOutAndSentAsZero) {
    withDialog([&](Dialog& d) {
        EXPECT_EQ(d.Item(Dialog::kVersion), nullptr);
        EXPECT_EQ(d.Item(Dialog::kBaud), nullptr);
        EXPECT_EQ(d.Item(Dialog::kFirstSentence + 0), nullptr) << "ZDA is not offered";
        COptionTreeItemComboBox* gga = d.Item(Dialog::kFirstSentence + 1);
        ASSERT_NE(gga, nullptr);
        EXPECT_EQ(entries(gga), (std::vector<int>{0, 0x10, 0x800, 0x40, 0x400}))
            << "off, 1 s, 3 s, 5 s, 1 min";
        EXPECT_EQ(gga->GetSelectedData(), 0x800);
        EXPECT_LT(d.Item(Dialog::kFirstSentence + 7)->GetCurSel(), 0) << "an unlisted rate selects nothing";
        EXPECT_EQ(entries(d.Item(Dialog::kPort)), (std::vector<int>{0x4, 0x8}));
        d.OnOK();
    });
    ASSERT_EQ(driver->sentNmea.size(), 1u);
    const ToolsDriver::Nmea& sent = driver->sentNmea[0];
    EXPECT_EQ(sent.port, 4);
    EXPECT_EQ(sent.baud, 0);
    // One rate per sentence, by its number. Entry 7 goes out as 0 although the receiver had 0x20,
    // because no listed rate was selected for it.
    EXPECT_EQ(sent.rates, (std::vector<int>{0, 0x800, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(services.saves, 1);
}

TEST_F(NmeaOutput, APortThatEndsTheConnectionIsAskedFirst) {
    driver->nmeaPort = 0x8;
    boxAnswers = {0};
    withDialog([&](Dialog& d) {
        d.OnOK();
        EXPECT_TRUE(d.IsWindowVisible()) << "no keeps the screen open";
    });
    EXPECT_TRUE(driver->sentNmea.empty());
    EXPECT_EQ(manager.IsConnected(), 1);

    // The second opening meets a receiver that refuses the write. The boxes add up over both
    // openings: the question answered no, the question answered yes, then the failure message,
    // which makes boxes[2] the last.
    driver->nmeaWrite = 0;
    boxAnswers = {1};
    withDialog([&](Dialog& d) { d.OnOK(); });
    EXPECT_EQ(manager.IsConnected(), 0) << "yes disconnects even when the receiver refused";
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], CString(CLoadStr(15890)));
}

TEST_F(NmeaOutput, AnOutputThatCannotBeReadClosesTheScreen) {
    driver->nmeaRead = 0;
    // The screen ends with IDCANCEL before a script could act on it, so none is passed.
    EXPECT_EQ(withDialog(nullptr), IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString(CLoadStr(15887)));
}

} // namespace

// The radio configuration record: what Clear keeps, the typed lists' selections and the
// configuration matrix.
#include "program/gnss/framework/G2DataRadioConfig.h"

#include <gtest/gtest.h>

namespace {

// Entries go into the channel, power, device and matrix lists before Clear, so the counts
// afterwards tell the emptied lists from the two that survive.
TEST(G2DataRadioConfigTest, ClearKeepsDevicesAndMatrix) {
    G2DataRadioConfig radio;
    radio.caption = L"Satel";
    radio.fecValid = 1;
    radio.frequency = 450e6;
    radio.AddChannel(1, L"01 - 450.00000 MHz", 450e6, 0);
    radio.AddPower(500, L"500 mW");
    radio.AddDevice({1, 0, L"Internal", 1, 0});
    radio.AddMatrix(2, 12500, 1, 0, 0, 0, 1);
    radio.Clear();
    EXPECT_EQ(radio.caption, CString(L"Radio Setup"));
    EXPECT_EQ(radio.fecValid, 0);
    EXPECT_EQ(radio.frequency, 0);
    EXPECT_EQ(radio.GetChannelCount(), 0);
    EXPECT_EQ(radio.GetPowerCount(), 0);
    EXPECT_EQ(radio.GetDeviceCount(), 1);
    EXPECT_EQ(radio.HasMatrix(), 1);
    // An empty record reports a missing selection in two ways: -1 for channel and protocol, 0 for
    // power and spacing.
    EXPECT_EQ(radio.GetSelectedChannel(), -1);
    EXPECT_EQ(radio.GetSelectedPower(), 0);
    EXPECT_EQ(radio.GetSelectedChannelSpacing(), 0);
    EXPECT_EQ(radio.GetSelectedProtocol(), -1);
    EXPECT_EQ(radio.GetSelectedProtocolName(), CString());
    EXPECT_EQ(radio.GetSelectedChannelFrequency(), 0);
}

TEST(G2DataRadioConfigTest, SelectionsOfTheLists) {
    G2DataRadioConfig radio;
    for (int id = 1; id <= 5; ++id)
        radio.AddChannel(id, CString(), 450e6 + id * 12500, 0);
    radio.SelectChannel(3);
    EXPECT_EQ(radio.GetSelectedChannelFrequency(), 450e6 + 3 * 12500);
    // Id 9 is not in the list, so the call returns 0, and it still drops the earlier selection of
    // 3.
    EXPECT_EQ(radio.SelectChannel(9), 0);
    EXPECT_EQ(radio.GetSelectedChannel(), -1) << "every channel deselected";
    // Nothing is selected at this point, yet the removal leaves a channel selected.
    radio.RemoveChannelAt(2);
    EXPECT_EQ(radio.GetChannelCount(), 4);
    EXPECT_EQ(radio.GetSelectedChannel(), 1) << "the channel now first is selected";

    for (int mw : {100, 500, 1000})
        radio.AddPower(mw, CString());
    // 401 lies 99 from 500 and 301 from 100, so 500 wins. 300 is 200 away from both 100 and 500,
    // and the lower one is taken. Values beyond either end get the nearest end.
    struct Case {
        int value;
        int selected;
    } cases[] = {{401, 500}, {300, 100}, {5000, 1000}, {-10, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(radio.SelectNearestPower(c.value), 1);
        EXPECT_EQ(radio.GetSelectedPower(), c.selected) << c.value;
    }
    // A fresh record has no powers to choose from, so the call reports 0.
    EXPECT_EQ(G2DataRadioConfig().SelectNearestPower(100), 0);

    radio.AddProtocol(2, L"Pacific Crest GMSK");
    radio.AddProtocol(3, L"TRIMTALK GMSK");
    EXPECT_EQ(radio.SelectProtocol(3), 1);
    EXPECT_EQ(radio.GetSelectedProtocolName(), CString(L"TRIMTALK GMSK"));

    radio.AddDevice({1, 0, L"Radio", 1, 0});
    radio.AddDevice({1, 0, L"Modem", 2, 0});
    EXPECT_EQ(radio.SelectDeviceByName(L"Modem"), 1);
    EXPECT_EQ(radio.GetSelectedDevice(), 1);
    // As with channels, a failed selection clears the one made before it.
    EXPECT_EQ(radio.SelectDevice(4), 0);
    EXPECT_EQ(radio.GetSelectedDevice(), -1);

    // The entry goes straight into the second list. Both queries answer for the list passed in, so
    // the first list, which still holds four channels, gives 0.
    radio.channels2.Add({0, 7, CString(), 0, 1});
    EXPECT_EQ(G2DataRadioConfig::AnyChannelFlagged(radio.channels2), 1);
    EXPECT_EQ(G2DataRadioConfig::ChannelFlagOf(radio.channels2, 7), 1);
    EXPECT_EQ(G2DataRadioConfig::AnyChannelFlagged(radio.channels), 0);
}

TEST(G2DataRadioConfigTest, MatrixQueries) {
    G2DataRadioConfig radio;
    radio.AddMatrix(2, 12500, 1, 0, 0, 0, 1);
    EXPECT_EQ(radio.IsProtocolAllowed(2), 1);
    EXPECT_EQ(radio.IsSpacingAllowed(2, 25000), 0);
    EXPECT_EQ(radio.IsSpacingAllowed(2, 12500), 1);
    EXPECT_EQ(radio.IsLinkRateOffered(2, 12500), 0);
    EXPECT_EQ(radio.IsFECOffered(2), 0);
    // No entry names protocol 3, and the answer is still 1.
    EXPECT_EQ(radio.GetChannelListNumber(3), 1);
    radio.AddMatrix(2, 25000, 1, 9600, 1, 1, 2);
    EXPECT_EQ(radio.IsLinkRateOffered(2, 25000), 1);
    EXPECT_EQ(radio.IsLinkRateAllowed(2, 25000, 9600), 1);
    EXPECT_EQ(radio.IsLinkRateAllowed(2, 25000, 4800), 0);
    EXPECT_EQ(radio.IsFECOffered(2), 1) << "the last entry for the protocol";
    EXPECT_EQ(radio.GetChannelListNumber(2), 2);
    // Having an entry is not enough: this one differs from the first in its protocol and its zero
    // third argument, and the protocol is refused.
    radio.AddMatrix(4, 12500, 0, 0, 0, 0, 1);
    EXPECT_EQ(radio.IsProtocolAllowed(4), 0);
}

} // namespace

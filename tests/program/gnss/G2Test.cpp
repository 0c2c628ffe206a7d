// The GNSS object: its settings, connect and disconnect without a driver, reset.
#include "tests/program/gnss/G2TestSupport.h"

#include <gtest/gtest.h>

namespace {

// What a zero means depends on the key: as leap seconds it is ignored and 18 stays, while 19 is
// taken, and for ShowGPSRefSetup 0 is a value like another.
TEST(G2SettingsTest, IniKeysReachTheirMembersAndALeapSecondCountOfZeroKeeps18) {
    G2Settings settings;
    for (const wchar_t* key : G2Settings::kKeys)
        EXPECT_NE(settings.Find(key), nullptr) << CString(key).utf8();
    EXPECT_EQ(settings.Find(L"EP+Record"), nullptr) << "another owner's key";
    settings.Load(L"GPSLeapSecondValue", 0);
    EXPECT_EQ(settings.leapSeconds, 18);
    settings.Load(L"GPSLeapSecondValue", 19);
    EXPECT_EQ(settings.leapSeconds, 19);
    settings.Load(L"ShowGPSRefSetup", 0);
    EXPECT_EQ(settings.offerReferenceSetup, 0);
}

TEST_F(G2Test, AConnectWithoutADriverEndsDisconnectedAndTellsTheBar) {
    // A make the model table lacks leaves the copied row as it was, here one without a driver.
    g2->Profiles().CurrentProfile().modelCode = 0x7F000001;
    // The copied row gets the same unknown code as the profile, so the row that the failed look-up
    // leaves behind names no make with a driver either.
    g2->Profiles().CurrentModel().modelCode = 0x7F000001;
    EXPECT_EQ(g2->Connect(nullptr), 0);
    EXPECT_EQ(g2->Driver(), nullptr);
    EXPECT_EQ(g2->IsConnected(), 0);
    EXPECT_EQ(services.barPosts, 1);
    EXPECT_EQ(services.toolbarGnss, 1);
}

// Disconnect answers 1 with or without a driver, but posts to the bar only when it had one to
// drop. barPosts is a running total, so the final 1 comes wholly from the second call.
TEST_F(G2Test, DisconnectWithoutAConnectionOnlyLeavesTheToolBarState) {
    EXPECT_EQ(g2->Disconnect(1, 0), 1);
    EXPECT_EQ(services.barPosts, 0);
    adoptDriver();
    g2->SetAutoRecord(1);
    EXPECT_EQ(g2->Disconnect(1, 0), 1);
    EXPECT_EQ(g2->Driver(), nullptr);
    EXPECT_EQ(g2->IsConnected(), 0);
    EXPECT_EQ(g2->IsAutoRecording(), 0);
    EXPECT_EQ(services.barPosts, 1);
}

TEST_F(G2Test, ResetPutsTheSettingsBackAndMakesTheDefaultProfiles) {
    // 20 and 0 differ from the defaults 18 and 1, so a Reset that did nothing would fail below.
    g2->Settings().leapSeconds = 20;
    g2->Settings().offerReferenceSetup = 0;
    g2->Reset();
    EXPECT_EQ(g2->Settings().leapSeconds, 18);
    EXPECT_EQ(g2->Settings().offerReferenceSetup, 1);
    EXPECT_GT(g2->Profiles().GetProfileCount(), 0);
}

} // namespace

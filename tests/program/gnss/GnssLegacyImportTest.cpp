// The default profiles by controller type, and the import of the old program INI file's GNSS
// groups over fixtures that python3's configparser wrote (tests/data/gnss/make-legacy-ini.py).
#include "GnssProfileTestSupport.h"
#include "platform/system/DeviceRoot.h"
#include "program/settings/CBTDeviceCollection.h"

#include <filesystem>

namespace {

// Gives each test a device root of its own in a fresh temporary directory, so that the import
// reads the copied fixture and the run leaves nothing behind in the real root.
class GnssLegacyImport : public GnssProfileSetTest {
protected:
    void SetUp() override {
        GnssProfileSetTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pl-gnss-XXXXXX").string();
        // mkdtemp creates the directory and writes its final name over the X characters in place,
        // which is why pattern is a writable string and becomes the root only afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        previousRoot = DeviceRoot::Root();
        DeviceRoot::SetRoot(root);
    }
    void TearDown() override {
        DeviceRoot::SetRoot(previousRoot);
        // With an error code remove_all reports a failure instead of throwing, so a leftover file
        // cannot break the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        GnssProfileSetTest::TearDown();
    }
    // Imports the fixture from the device root; the import's answer.
    int import(const char* fixture, const CBTDeviceCollection* devices = nullptr) {
        // Overwriting is needed because one test imports the same fixture twice into the same
        // root, and copy_file would otherwise throw on the second copy.
        std::filesystem::copy_file(std::filesystem::path(PL_TEST_DATA) / "gnss" / fixture, root / fixture,
                                   std::filesystem::copy_options::overwrite_existing);
        const CString path = CString(L"\\") + CString::FromUtf8(fixture);
        return config->ImportLegacyIni(&path, devices);
    }
    // Reduces the servers to type and description, in the order they were added. Type 1 is the
    // kind a profile names in ntripDescription, type 2 the kind it names in networkDescription.
    std::vector<std::pair<int, CString>> servers() const {
        std::vector<std::pair<int, CString>> kept;
        for (const GnssCorrectionServer& s : services.servers)
            kept.push_back({s.type, s.description});
        return kept;
    }

    std::filesystem::path root;
    std::filesystem::path previousRoot;
};

TEST_F(GnssLegacyImport, TwoRoversUpToTheGapWithTheirServers) {
    // Starts from a type other than the rover's, so the 4 expected after the import shows that the
    // import set it.
    SetInstType(64);
    CBTDeviceCollection devices(nullptr);
    auto* device = new CBTDevice;
    ASSERT_EQ(device->Set(L"Rover", L"GNSS", L"0x0012F3A4B5C6", L"4321", L"p"), 1);
    ASSERT_EQ(devices.Add(device), 1);
    // This profile must be gone afterwards: the import replaces the set instead of adding to it,
    // and the descriptions below hold just the two imported rovers.
    add(L"From the settings file", kRoverType);

    ASSERT_EQ(import("two-rovers.ini", &devices), 1);
    EXPECT_EQ(descriptions(), (std::vector<CString>{L"Rover one", L"Rover two"}));
    EXPECT_EQ(CSettingsOwnerServices::Current().GetInstType(), 4);
    // The selection is an index into the profile list, 1 for the second rover, and -1 for a type
    // that has no profile.
    EXPECT_EQ(config->GetSelection(kRoverType), 1);
    EXPECT_EQ(config->GetSelection(kReferenceType), -1);
    EXPECT_EQ(config->GetSelection(kDemoType), -1);
    EXPECT_EQ(config->CurrentProfile().description, CString(L"Rover two"));
    // Two profiles and three servers were brought in, yet the settings are saved once, at the
    // level of the whole import.
    EXPECT_EQ(services.saves, 1);

    // The order follows the profiles: the first rover gives its caster User01 and its network
    // server User02, then the second gives User03. The profiles keep just these names as the link
    // to the server list.
    EXPECT_EQ(servers(),
              (std::vector<std::pair<int, CString>>{{1, L"User01"}, {2, L"User02"}, {1, L"User03"}}));
    const GnssCorrectionServer& caster = services.servers[0];
    EXPECT_EQ(caster.address, CString(L"caster.example.org"));
    EXPECT_EQ(caster.port, 2101);
    EXPECT_EQ(caster.mountPoint, CString(L"MOUNT1"));
    EXPECT_EQ(services.servers[1].port, 50000);
    EXPECT_EQ(services.servers[1].gga, 1);
    EXPECT_EQ(services.servers[1].format, 2);

    const structProfileG2& one = *config->GetProfile(0);
    EXPECT_EQ(one.ntripDescription.View(), "User01");
    EXPECT_EQ(one.networkDescription.View(), "User02");
    EXPECT_EQ(config->GetProfile(1)->ntripDescription.View(), "User03");
    // modelCode is signed, so a code with the top bit set is negative. The cast compares it as the
    // bit pattern 0x80120001, which the next test writes as -2146303999.
    EXPECT_EQ(std::uint32_t(one.modelCode), 0x80120001u);
    EXPECT_EQ(one.port.Baud, 115200);
    EXPECT_DOUBLE_EQ(one.antenna.height, 1.8);
    EXPECT_EQ(one.reference.id, 7);
    EXPECT_EQ(one.correctionMode, 1024);
    EXPECT_EQ(one.modem.atInit[0].View(), "AT&F");
    EXPECT_EQ(one.selectedTolerance, 2);
    EXPECT_EQ(one.tolerances[2].autoStore, 1);
    EXPECT_EQ(one.lbandDatum.refYear, 2010);
    EXPECT_DOUBLE_EQ(one.lbandDatum.x, 0.5);
    EXPECT_EQ(one.omniSTARHPReferenceMask[2], 12);
    // An empty internet user name reads all three access texts from the GSM keys.
    EXPECT_EQ(one.gsmAPN.View(), "gsm.example");
    EXPECT_EQ(one.gsmUsername.View(), "gsmuser");
    // The remembered device of the address gives the port its texts.
    EXPECT_EQ(config->GetProfile(1)->port.BluetoothName, CString(L"GNSS"));
    EXPECT_EQ(config->GetProfile(1)->port.BluetoothPIN, CString(L"4321"));
}

TEST_F(GnssLegacyImport, MissingKeysTakeTheOldProgramsValues) {
    // The fields a group without the key ends with, in the first and the second group.
    struct Case {
        const char* what;
        // Returning double lets integers and real numbers share one table. A 32-bit integer fits a
        // double exactly, so the comparison loses nothing.
        std::function<double(const structProfileG2&)> field;
        double first;
        double second;
    };
    // A missing key has no single meaning, so a change to the reader must keep the rule of each
    // field. In the second group correctionMode falls to 0, the raw logging flag becomes -1, and
    // the antenna height stays at the 1.8 that the first group gave. The second profile therefore
    // depends on the first having been read before it.
    const Case cases[] = {
        {"model 0 or missing is the NMEA receiver", [](auto& p) { return double(p.modelCode); },
         -2146303999.0, 0x400001},
        {"real time missing is on", [](auto& p) { return double(p.tolerances[1].realTime); }, 1, 1},
        {"a missing or 0 static time is the default",
         [](auto& p) { return double(p.tolerances[0].ppTime6SV); }, 20, 20},
        {"a static time given", [](auto& p) { return double(p.tolerances[1].ppTime6SV); }, 20, 3},
        {"the caster's position flag is stored as read", [](auto& p) { return double(p.ntripCasterNMEA); }, 1,
         -1},
        {"a missing modem antenna is off", [](auto& p) { return double(p.modem.antennaExt); }, 1, 0},
        {"raw logging as read", [](auto& p) { return double(p.rawLoggingActive); }, 1, -1},
        {"a missing PDOP limit keeps the one in force", [](auto& p) { return p.tolerances[0].pdop; }, 4.0,
         4.0},
        {"a deviation given, then kept", [](auto& p) { return p.tolerances[0].stdDevHorz; }, 0.05, 0.05},
        {"a missing auto-recording distance keeps the one in force",
         [](auto& p) { return p.autoRecordDistance; }, 5.0, 5.0},
        {"an integer missing is 0", [](auto& p) { return double(p.correctionMode); }, 1024, 0},
        {"the reference position is written even when undefined",
         [](auto& p) { return p.reference.latitude; }, 47.5, -99999999.0},
        {"a missing height keeps the one before", [](auto& p) { return p.antenna.height; }, 1.8, 1.8},
    };
    ASSERT_EQ(import("two-rovers.ini"), 1);
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.field(*config->GetProfile(0)), c.first) << c.what;
        EXPECT_DOUBLE_EQ(c.field(*config->GetProfile(1)), c.second) << c.what;
    }
}

// The server list is not cleared between these imports, so its size is a running total: still
// empty after two files that must move none, then 3 after the rover file. Importing that file
// again must leave 3, not 6.
TEST_F(GnssLegacyImport, ServersAreMovedOnlyFromRoversOnlyOnceAndNotBesideASavedServersGroup) {
    ASSERT_EQ(import("with-servers.ini"), 1);
    EXPECT_TRUE(services.servers.empty());

    ASSERT_EQ(import("reference-and-demo.ini"), 1);
    EXPECT_TRUE(services.servers.empty());
    EXPECT_EQ(descriptions(), (std::vector<CString>{L"Base", Text(16542)}));
    EXPECT_EQ(config->GetProfile(0)->modelCode, 0x400001);
    EXPECT_EQ(config->GetSelection(kDemoType), 1);
    EXPECT_EQ(config->GetSelection(kReferenceType), 0);
    EXPECT_EQ(config->GetSelection(kRoverType), -1);

    // A server kept already is not added again, but still names the profile.
    ASSERT_EQ(import("two-rovers.ini"), 1);
    ASSERT_EQ(import("two-rovers.ini"), 1);
    EXPECT_EQ(services.servers.size(), 3u);
    EXPECT_EQ(config->GetProfile(1)->ntripDescription.View(), "User03");
}

TEST_F(GnssLegacyImport, WithoutTheInstrumentGroupOrTheFileNothingChanges) {
    add(L"Kept", kRoverType);
    EXPECT_EQ(import("no-instrument.ini"), 0);
    // Calls the import directly, since the helper would already throw when copying a fixture that
    // does not exist.
    const CString missing = L"\\missing.ini";
    EXPECT_EQ(config->ImportLegacyIni(&missing, nullptr), 0);
    EXPECT_EQ(descriptions(), std::vector<CString>{L"Kept"});
    // A refused import must not save either, or a failed start could overwrite the stored
    // settings.
    EXPECT_EQ(services.saves, 0);
}

TEST_F(GnssProfileSetTest, TheDefaultProfilesFollowTheControllerType) {
    struct Case {
        int controller;
        std::vector<CString> profiles;
        int rover;
        int reference;
    };
    const CString demo = Text(16542);
    // The last two numbers are list indexes of the selected rover and reference. Controller 1 has
    // its internal receiver at 1, which moves the samples to 2 and 3. Controllers 20 and 21 get no
    // reference profile, and their reference selection is 0, not -1. The unknown controller 99
    // gets the same list as 0.
    const Case cases[] = {
        {0, {demo, L"Rover Sample", L"Reference Sample"}, 1, 2},
        {1, {demo, L"Internal GNSS", L"Rover Sample", L"Reference Sample"}, 2, 3},
        {17, {demo, L"Nevka", L"Rover Sample", L"Reference Sample"}, 2, 3},
        {20, {demo, L"Jaskel 6"}, 1, 0},
        {21, {demo, L"Jaskel 8"}, 1, 0},
        {99, {demo, L"Rover Sample", L"Reference Sample"}, 1, 2},
    };
    for (const Case& c : cases) {
        services.controller = c.controller;
        // The lists are compared whole, so profiles left from the previous controller would make
        // the next case fail.
        config->Reset();
        config->CreateDefaultProfiles();
        EXPECT_EQ(descriptions(), c.profiles) << c.controller;
        EXPECT_EQ(config->GetSelection(kDemoType), 0) << c.controller;
        EXPECT_EQ(config->GetSelection(kRoverType), c.rover) << c.controller;
        EXPECT_EQ(config->GetSelection(kReferenceType), c.reference) << c.controller;
        EXPECT_EQ(config->GetProfile(0)->modelCode, 0x400001) << c.controller;
        // The profile made last is the current one, whichever type it has, so the order of
        // creation matters.
        EXPECT_EQ(config->CurrentProfile().description, c.profiles.back()) << c.controller;
    }

    services.controller = 0;
    config->Reset();
    config->CreateDefaultProfiles();
    const structProfileG2& rover = *config->GetProfile(1);
    const structProfileG2& reference = *config->GetProfile(2);
    // The reference sample differs from the rover in its type but shares model, baud rate and
    // tolerance solution, so a change to one sample has to reach the other.
    EXPECT_EQ(reference.profileType, kReferenceType);
    EXPECT_EQ(rover.modelCode, reference.modelCode);
    EXPECT_EQ(rover.port.Baud, reference.port.Baud);
    EXPECT_EQ(rover.tolerances[2].solution, reference.tolerances[2].solution);

    services.controller = 1;
    config->Reset();
    config->CreateDefaultProfiles();
    const structProfileG2& internal = *config->GetProfile(1);
    EXPECT_EQ(internal.port.Port, 4);
    EXPECT_EQ(internal.port.Baud, 0);
    // Sets 1 and 2 are given the same text and limits for the internal receiver, while set 0 keeps
    // its own text, as the check after the loop shows.
    for (int set : {1, 2}) {
        const structToleranceG2& t = internal.tolerances[std::size_t(set)];
        EXPECT_EQ(t.description, Text(26521));
        EXPECT_EQ(t.solution, 32);
        EXPECT_DOUBLE_EQ(t.stdDevHorz, 2.0);
        EXPECT_DOUBLE_EQ(t.stdDevVert, 2.0);
        EXPECT_EQ(t.observations, 5);
        EXPECT_EQ(t.ppTime8SV, 10);
    }
    EXPECT_EQ(internal.tolerances[0].description, Text(26512));

    services.controller = 21;
    config->Reset();
    config->CreateDefaultProfiles();
    EXPECT_EQ(std::uint32_t(config->GetProfile(1)->modelCode), 0x80000002u);
    EXPECT_EQ(config->GetProfile(1)->port.Baud, 38400);
}

} // namespace

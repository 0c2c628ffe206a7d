// Instrument profiles and their "Profile" element, the preset target heights, the radio link type
// and the rotator's steps.
#include "tests/program/totalstation/driver/T2TestSupport.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// A profile written into a document and read back into a fresh one of the same kind.
template <class Profile> Profile roundTrip(const Profile& written, int index = 0) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("TS_Profiles");
    document.InsertEndChild(root);
    // EXPECT, not ASSERT: the ASSERT macros return without a value, which does not compile in a
    // function that returns a profile.
    EXPECT_TRUE(written.Save(root, index));
    Profile read;
    // The reset must come before Load. Load leaves a setting alone when its element is absent, so
    // the defaults have to be in place first.
    read.Reset();
    read.Load(root->FirstChildElement("Profile"));
    return read;
}

class ProfileTest : public ::testing::Test {
protected:
    FakeT2Services services;
};

TEST_F(ProfileTest, AFreshProfileComesBackWithEveryDefault) {
    CProfileT2 profile;
    profile.Reset();
    profile.SetDescription(L"Robot");
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("TS_Profiles");
    document.InsertEndChild(root);
    // ASSERT, because the lines below dereference the element that Save adds.
    ASSERT_TRUE(profile.Save(root, 3));
    tinyxml2::XMLElement* element = root->FirstChildElement("Profile");
    EXPECT_EQ(element->IntAttribute("Index"), 3);
    EXPECT_STREQ(element->FirstChildElement("PrismOffset")->Attribute("Apply"), "Yes");
    // tinyxml2 compares element names with case, so "TimeOUt" has to be spelled exactly this way;
    // any other spelling gives null here.
    EXPECT_STREQ(element->FirstChildElement("EDM")->FirstChildElement("TimeOUt")->GetText(), "-1");

    CProfileT2 read;
    read.Reset();
    read.Load(element);
    // Built from a plain Settings rather than copied from the written profile, so a value that
    // Save and Load both drop still has to match the struct's own defaults.
    CProfileT2::Settings expected;
    expected.radio.SetLinkType(CRadio::kDirect);
    EXPECT_EQ(read.settings, expected) << "the radio's unset type is written as the direct link";
    EXPECT_EQ(read.settings.search, T2SearchSettings{});
    // The channel is 1 only because Save wrote it. A Radio element without a channel gives 0, as
    // the test of a patchy element below shows.
    EXPECT_EQ(read.settings.radio.GetChannel(), 1);
    EXPECT_EQ(read.settings.radio.GetAddressRemote(), 1);
    EXPECT_EQ(read.GetDescription(), L"Robot");
    EXPECT_EQ(read.GetTHData(), CTH_Data());
    EXPECT_EQ(read.GetPortSettings(1)->Baud, 9600);
}

// 0x80020001 is 2147614721, above the largest 32-bit signed value 2147483647, so writing and
// parsing the code must treat it as unsigned.
TEST_F(ProfileTest, ChangedValuesAndModelCodesAboveTheSignBitRoundTrip) {
    CProfileT2 profile;
    profile.Reset();
    profile.SetModelCode(0x80020001);
    // The length read back must equal kDescriptionLimit, so this text has to reach the limit. If
    // the limit ever grows past 200, lengthen the text too.
    profile.SetDescription(CString(L'x', 200));
    // A field changed here has to differ from its default: the reading profile starts from the
    // defaults, so a field lost on the way would otherwise still compare equal.
    profile.settings.prismOffsetApply = 0;
    profile.settings.prismOffsetRF = -0.0344;
    profile.settings.edmTimeout = 12;
    profile.settings.tolMultiSetVertAngle = 7.5;
    profile.settings.search = {1024, 12.5, 8.0, 180.0, 85.0, 1};
    profile.settings.radio.SetLinkType(CRadio::kChannelSet);
    profile.settings.radio.SetChannel(4);
    // Written straight to the fields, past the setters. SetLevelSecDiv(45) would store 30 and
    // SetLevelTolerance(1.0) would store 6.0, and the test could not show that the raw values
    // survive the file.
    profile.settings.levelSecDiv = 45;
    profile.settings.levelTolerance = 1.0;
    profile.settings.currentBacksightIndex = 12;
    profile.settings.userLockState = 1;
    profile.GetPortSettings(1)->Baud = 115200;
    profile.GetTHData().SetMode(2);
    profile.GetTHData().SetAutoLoc(0);
    profile.GetTHData().SetHeight(3, 1.75);
    const CProfileT2 read = roundTrip(profile);
    EXPECT_EQ(read.GetModelCode(), 0x80020001u);
    EXPECT_EQ(read.GetDescription().GetLength(), CProfileBase::kDescriptionLimit);
    EXPECT_EQ(read.settings, profile.settings) << "level values are stored as given, repaired on use";
    EXPECT_EQ(read.GetPortSettings(1)->Baud, 115200);
    EXPECT_EQ(read.GetTHData(), profile.GetTHData());
}

// One patchy element covers the different outcomes: an absent element keeps the default, an absent
// value inside a group that is there reads as 0, and a value out of range is not taken over.
TEST_F(ProfileTest, LoadingTakesWhatIsThereAndSkipsWhatIsNot) {
    XmlFixture xml(R"(<Profile Index="9">
        <Description>Old</Description>
        <Port COMSetting="5"><Baud>300</Baud></Port>
        <Port COMSetting="x"><Baud>600</Baud></Port>
        <Port><Baud>1200</Baud></Port>
        <Port COMSetting="1"><Baud>4800</Baud></Port>
        <LayoutLocatorTargetHeight><RL_A>1.2</RL_A><RL_C>-99999999.0</RL_C><RL_MODE>7</RL_MODE>
            <AutoLoc>true</AutoLoc></LayoutLocatorTargetHeight>
        <PrismOffset><FS>0.01</FS></PrismOffset>
        <UserAtInstrument>False</UserAtInstrument>
        <CheckLevel>TRUE</CheckLevel>
        <Radio><Connection>12</Connection></Radio>
    </Profile>)");
    CProfileT2 profile;
    profile.Reset();
    profile.Load(xml.Root());
    EXPECT_EQ(profile.GetDescription(), L"Old");
    // Port 0 still at 9600 shows that none of the three bad entries landed there. Had "x" been
    // parsed as 0, the port would have 600.
    EXPECT_EQ(profile.GetPortSettings(0)->Baud, 9600) << "ports without a usable COMSetting are skipped";
    EXPECT_EQ(profile.GetPortSettings(1)->Baud, 4800);
    const CTH_Data& presets = profile.GetTHData();
    // RL_A, RL_B and RL_C fill heights 1, 2 and 3. RL_B is left out of the text, and RL_C holds
    // the unset value.
    EXPECT_EQ(presets.GetHeight(1), 1.2);
    EXPECT_EQ(presets.GetHeight(2), 0.0) << "a missing preset reads as 0";
    EXPECT_EQ(presets.GetHeight(3), 0.5) << "the unset value is refused";
    EXPECT_EQ(presets.GetMode(), 0);
    EXPECT_EQ(presets.GetAutoLoc(0), 1);
    // Absent group and absent attribute differ: a fresh profile has the offset applied, but a
    // PrismOffset element without Apply turns it off.
    EXPECT_EQ(profile.settings.prismOffsetApply, 0) << "no Apply attribute";
    EXPECT_EQ(profile.settings.prismOffsetFS, 0.01);
    EXPECT_EQ(profile.settings.userAtInstrument, 1) << "only exactly FALSE is false";
    EXPECT_EQ(profile.settings.checkLevel, 1);
    // Connection 12 is no valid link type and ends as the direct link, already in the stored
    // value.
    EXPECT_EQ(profile.settings.radio.GetStoredLinkType(), CRadio::kDirect);
    EXPECT_EQ(profile.settings.radio.GetChannel(), 0) << "a missing radio value reads as 0";
    EXPECT_EQ(profile.settings.tolHorzAngle, 30.0) << "missing elements keep the defaults";
}

TEST_F(ProfileTest, NamesInOtherScriptsRoundTripAndTheFilePassesXmllint) {
    DeviceFolder folder;
    T2 driver;
    services.driver = &driver;
    DriverSettingsOwners owners(driver, services);
    const CString names[] = {L"Вышка Север", L"測站 東京", L"Σταθμός Α"};
    for (const CString& name : names) {
        driver.AddTsProfile(name);
        // The profile just added is taken to be the last in the list, so AddTsProfile has to
        // append.
        driver.GetTsProfileAt(driver.GetTsProfileCount() - 1)->SetModelCode(0x10001);
    }
    CSettingsXML settings;
    ASSERT_EQ(settings.SaveDefault(), 1);
    // Without the tool the test fails rather than passing with the file unchecked.
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_TRUE(xmllint::Accepts(folder.SettingsFile()));

    // A second driver that was never given the names: finding them in it proves that they came
    // from the file. The services are pointed at it before its settings are loaded.
    T2 reread;
    services.driver = &reread;
    DriverSettingsOwners rereadOwners(reread, services);
    CSettingsXML again;
    again.Load(again.GetDefaultPath());
    std::vector<CString> read;
    for (int i = 0; i < reread.GetTsProfileCount(); ++i)
        read.push_back(reread.GetTsProfileAt(i)->GetDescription());
    // Looked up by name, not by position, so other profiles in the list do no harm.
    for (const CString& name : names)
        EXPECT_NE(std::find(read.begin(), read.end(), name), read.end()) << name.narrow();
}

TEST_F(ProfileTest, TheSlowRobotGetsItsFirstLinkSettings) {
    CProfileT2 profile;
    // The model code has to be set before SetPortDefaults, which chooses by it: with this code
    // port 0 gets 1200 baud and 7 data bits, while port 1 gets 9600 and 8.
    profile.SetModelCode(0x20008);
    profile.SetPortDefaults(0);
    profile.SetPortDefaults(1);
    const structPortSettings& first = *profile.GetPortSettings(0);
    EXPECT_EQ(first.Baud, 1200);
    EXPECT_EQ(first.DataBits, 7);
    EXPECT_EQ(first.StopBits, 1);
    EXPECT_EQ(first.Parity, 2);
    EXPECT_EQ(profile.GetPortSettings(1)->Baud, 9600);
    EXPECT_EQ(profile.GetPortSettings(1)->DataBits, 8);
    profile.SetModelCode(0x10001);
    profile.Reset();
    EXPECT_EQ(profile.GetPortSettings(0)->Port, 1) << "without the external radio nothing changes";
}

TEST_F(ProfileTest, LevelSettingsAreRepairedAsTheyAreSetOrRead) {
    CProfileT2 profile;
    profile.Reset();
    struct Tolerance {
        double set, stored;
    };
    // A tolerance out of range becomes 6.0, not the nearest bound: 1.0 and -3.0 go up to 6.0, just
    // as 6.5 comes down to it. Zero is a value of its own and is kept.
    for (const Tolerance& t : {Tolerance{1.0, 6.0}, Tolerance{6.0, 6.0}, Tolerance{0.0, 0.0},
                               Tolerance{2.0, 2.0}, Tolerance{6.5, 6.0}, Tolerance{-3.0, 6.0}}) {
        profile.SetLevelTolerance(t.set);
        EXPECT_EQ(profile.GetLevelTolerance(), t.stored) << t.set;
    }
    // Setting the field directly skips the setter's repair, so this shows that the getter repairs
    // too: 9.0 is read as 6.0.
    profile.settings.levelTolerance = 9.0;
    EXPECT_EQ(profile.GetLevelTolerance(), 6.0);
    // For this model the getter answers 3.333333 even though 2.0, accepted above, has just been
    // set.
    profile.SetModelCode(0x100008);
    profile.SetLevelTolerance(2.0);
    EXPECT_EQ(profile.GetLevelTolerance(), 3.333333) << "the instrument's own";

    // The same two-sided repair with 30 as the fallback: the setter stores 30 for 45, and the
    // getter gives 30 for a 7 put in the field.
    profile.SetLevelSecDiv(45);
    EXPECT_EQ(profile.settings.levelSecDiv, 30);
    profile.SetLevelSecDiv(20);
    EXPECT_EQ(profile.GetLevelSecDiv(), 20);
    profile.settings.levelSecDiv = 7;
    EXPECT_EQ(profile.GetLevelSecDiv(), 30);
}

TEST_F(ProfileTest, PresetHeightsAndAutomaticLocation) {
    CTH_Data presets;
    EXPECT_EQ(presets.GetHeight(0), 0.0);
    // SetHeight returns 1 for the unset value. A return of 0 does not prove that a height was
    // stored: slot 4 below also gives 0.
    EXPECT_EQ(presets.SetHeight(2, UNDEFINED_VALUE), 1);
    EXPECT_EQ(presets.GetHeight(2), 0.25);
    EXPECT_EQ(presets.SetHeight(2, 1.3), 0);
    EXPECT_EQ(presets.GetHeight(2), 1.3);
    EXPECT_EQ(presets.SetHeight(4, 1.0), 0) << "stores nothing";
    presets.SetMode(4);
    EXPECT_EQ(presets.GetMode(), 0);
    // Leaves the flag at 1 for the cases that follow. A 0 there can then only come from the mode
    // and the stake mode.
    presets.SetAutoLoc(2);
    EXPECT_EQ(presets.GetAutoLoc(0), 1);

    struct Case {
        int mode, stakeMode, autoLoc;
    };
    // With argument 1 the answer also depends on the mode and on the services' stake mode: in mode
    // 0, stake modes 2 and 5 give 1, while 1 and 6 give 0. Argument 0 gave the flag alone.
    for (const Case& c : {Case{0, 2, 1}, Case{0, 5, 1}, Case{0, 1, 0}, Case{0, 6, 0}, Case{2, 3, 0}}) {
        presets.SetMode(c.mode);
        services.stakeMode = c.stakeMode;
        EXPECT_EQ(presets.GetAutoLoc(1), c.autoLoc) << c.mode << " " << c.stakeMode;
    }
    presets.SetMode(1);
    EXPECT_TRUE(presets.GetText(1).Find(L"0.100") >= 0) << presets.GetText(1).narrow();
}

TEST_F(ProfileTest, CopyingKeepsTheTargetsEdmModeAndCopiesTheRest) {
    CProfileT2 from;
    from.Reset();
    from.SetDescription(L"From");
    from.settings.tolDistance = 0.5;
    // The index lies outside settings, so comparing settings would not notice it. The two profiles
    // get different values, 4 and 2, to show which one survives the assignment.
    from.edmModeIndex = 4;
    from.GetTHData().SetHeight(1, 2.0);
    CProfileT2 to;
    to.Reset();
    to.edmModeIndex = 2;
    to = from;
    EXPECT_EQ(to.edmModeIndex, 2);
    EXPECT_EQ(to.GetDescription(), L"From");
    EXPECT_EQ(to.settings, from.settings);
    EXPECT_EQ(to.GetTHData().GetHeight(1), 2.0);
}

TEST_F(ProfileTest, DistoProfilesKeepTheirNetwork) {
    CProfileDisto disto;
    disto.Reset();
    disto.SetModelCode(0x20000004);
    disto.GetWifi().ssid = L"Meter 7";
    disto.GetWifi().secured = 1;
    disto.SetConnType(2);
    CProfileDisto read = roundTrip(disto);
    EXPECT_EQ(read.GetWifi().ssid, L"Meter 7");
    EXPECT_EQ(read.GetWifi().secured, 1);
    EXPECT_EQ(read.GetConnType(), 2);

    // 536870916 is 0x20000004, the same model as above. The profile is not reset before this
    // second Load, so the network still there is the one from the round trip.
    XmlFixture xml("<Profile><Model>536870916</Model></Profile>");
    read.Load(xml.Root());
    EXPECT_EQ(read.GetWifi().ssid, L"Meter 7") << "no network element keeps the network";
    EXPECT_TRUE(CProfileBase::IsDistoProfileModel(0x1000010));
    EXPECT_FALSE(CProfileBase::IsDistoProfileModel(0x10001));
    // The high bits alone do not decide: 0x20000008 is a Disto model code and 0x20000002 is not.
    EXPECT_TRUE(CProfileBase::IsDistoModelCode(0x20000008));
    EXPECT_FALSE(CProfileBase::IsDistoModelCode(0x20000002));
}

// The radio link type and the rotator.

TEST_F(ProfileTest, TheRadioRepairsATypeTheHardwareCannotServe) {
    T2 driver;
    services.driver = &driver;
    struct Case {
        std::uint32_t model;
        int stored;
        int used;
        int keptAfter;
    };
    // GetLinkType may write its repair back, so it is called before the stored type is checked.
    // With model 0x10001 a stored 0 is used as 1 and becomes 1; with 0x20001 it is used as 1 but
    // stays 0.
    for (const Case& c : {Case{0x10001, 0, 1, 1}, Case{0x20001, 0, 1, 0}, Case{0x10001, 8, 1, 1},
                          Case{0x10001, 9, 1, 1}, Case{0x10001, 10, 1, 1}, Case{0x10001, 7, 7, 7}}) {
        // The usable link types depend on the selected model, so the model is chosen before the
        // radio is asked.
        ASSERT_EQ(driver.SelectModel(c.model, 0), 1);
        CRadio radio;
        radio.SetLinkType(c.stored);
        EXPECT_EQ(radio.GetLinkType(), c.used) << std::hex << c.model << " " << c.stored;
        EXPECT_EQ(radio.GetStoredLinkType(), c.keptAfter) << std::hex << c.model << " " << c.stored;
    }
    CRadio radio;
    // GetLinkType is not called here, so it is SetLinkType itself that turns a number outside the
    // known types into the direct link.
    for (int bad : {11, -1}) {
        radio.SetLinkType(bad);
        EXPECT_EQ(radio.GetStoredLinkType(), CRadio::kDirect) << bad;
    }
    EXPECT_EQ(radio.CheckLinkType(), 1);
}

TEST_F(ProfileTest, TheRotatorsStepsGrowWithItsCount) {
    // Indexed by the count. The speed rises by one every three counts, (count + 2) / 3 in whole
    // numbers: 1 to 3 give 1, 4 gives 2 and 15 gives 5.
    const int speeds[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
    for (unsigned count = 0; count < std::size(speeds); ++count)
        EXPECT_EQ(CRotator::JogSpeed(count, 0), speeds[count]) << count;
    // The second argument overrides the count, which alone would give speed 3.
    EXPECT_EQ(CRotator::JogSpeed(9, 1), 0) << "stopping";
    EXPECT_NEAR(CRotator::GetStepAngle(0, UNDEFINED_VALUE), 0.0573, 0.0001);
    EXPECT_NEAR(CRotator::GetStepAngle(3, 2.0), 5 * CRotator::GetStepAngle(1, 2.0), 1e-12);
    EXPECT_EQ(CRotator::GetStepAngle(16, 50.0), 22.5);
    EXPECT_EQ(CRotator::GetStepAngle(30, 50.0), 45.0);
    // These are the Windows virtual key codes of the arrow keys, VK_UP and VK_LEFT.
    EXPECT_EQ(CRotator::JogKey(CRotator::kUp), 38);
    EXPECT_EQ(CRotator::JogKey(CRotator::kLeft), 37);
}

} // namespace

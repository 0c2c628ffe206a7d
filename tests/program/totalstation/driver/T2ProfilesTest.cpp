// The driver's profile lists in "Settings.xml": the built-in demo, "Sample" and Disto entries,
// selection, adding and deleting, and the multiple-set options saved beside them.
#include "T2TestSupport.h"
#include "platform/framework/TestHarness.h"
#include "program/ui/CPrompt.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives the profile lists through real settings files in a temporary device folder. save() writes
// the fixture's driver, and load() reads a given text into another T2, so a test can compare what
// was written with what a fresh driver makes of it. Both depend on shared pointers, in the
// services and in the installed settings owners, which have to name the right driver during the
// call and be put back afterwards. The last tests cover the multiple-set options and the tolerance
// question, which use the same driver.
class T2ProfilesTest : public ::testing::Test {
protected:
    T2ProfilesTest() { services.driver = &driver; }

    std::filesystem::path file() const { return folder.SettingsFile(); }
    int save() {
        // The settings object lives for this call alone, so the pointer in the services is cleared
        // before it goes out of scope.
        CSettingsXML settings;
        services.settings = &settings;
        const int saved = driver.SaveProfilesNow();
        services.settings = nullptr;
        return saved;
    }
    // Reads a settings file of the text into the driver, as the program does at start.
    void load(T2& into, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, which puts the text
        // on disk before Load opens the file.
        std::ofstream(file()) << text;
        services.driver = &into;
        // These owners tie the load to the driver passed in, not to the fixture's own.
        DriverSettingsOwners reading(into, services);
        CSettingsXML settings;
        settings.Load(L"\\Settings.xml");
        services.driver = &driver;
        // Since "reading" ends with this function, the fixture's owners are installed again.
        // Without this a later save or load would go through owners that no longer exist.
        CSettingsOwnerServices::Install(&owners);
    }
    static std::vector<CString> names(const T2& t2) {
        // Names are collected in list order, so the comparisons in the tests check the order as
        // well as the contents.
        std::vector<CString> list;
        for (int i = 0; i < t2.GetTsProfileCount(); ++i)
            list.push_back(t2.GetTsProfileAt(i)->GetDescription());
        return list;
    }
    static std::vector<CString> distoNames(const T2& t2) {
        std::vector<CString> list;
        for (int i = 0; i < t2.GetDistoProfileCount(); ++i)
            list.push_back(t2.GetDistoProfileAt(i)->GetDescription());
        return list;
    }

    // The texts of the resource library.
    T2TestApp app;
    DeviceFolder folder;
    FakeT2Services services;
    T2 driver;
    // Declared last because it takes references to the driver and the services. Members are
    // destroyed in reverse order, so it also goes first.
    DriverSettingsOwners owners{driver, services};
};

TEST_F(T2ProfilesTest, TheFirstSaveWritesTheDemoAndSample) {
    ASSERT_EQ(driver.GetTsProfileCount(), 0) << "no file read yet";
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(names(driver), (std::vector<CString>{L"Sample", L"Total Station Demo"}));
    EXPECT_EQ(driver.GetTsProfileAt(1)->GetModelCode(), kT2DemoModel);
    // The list has two selections: the instrument index points at "Sample", the demo index at the
    // demo. The current profile follows the demo index here.
    EXPECT_EQ(driver.GetSelectedTs(), 0);
    EXPECT_EQ(driver.GetSelectedDemo(), 1);
    EXPECT_EQ(driver.GetTSProfile()->GetDescription(), L"Total Station Demo") << "the demo is current";
    EXPECT_EQ(distoNames(driver), (std::vector<CString>{L"3D Disto", L"Disto S910"}));
    EXPECT_EQ(driver.GetSelectedDisto(), 1);
    // The test needs xmllint on the host and fails without it.
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_TRUE(xmllint::Accepts(file()));

    T2 reread;
    std::ifstream in(file());
    // The file is copied into a string in full before load() runs, because load() truncates and
    // rewrites that same path.
    load(reread, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(names(reread), names(driver));
    // Works on a copy, so that the driver's own profile stays as it was saved. The reread radio
    // settings are expected in the state that SetLinkType leaves, so the copy goes through that
    // call before the comparison.
    CProfileT2::Settings written = driver.GetTsProfileAt(0)->settings;
    written.radio.SetLinkType(written.radio.GetLinkType());
    EXPECT_EQ(reread.GetTsProfileAt(0)->settings, written);
    EXPECT_EQ(reread.GetSelectedDemo(), 1);
    EXPECT_EQ(distoNames(reread), distoNames(driver));
    EXPECT_EQ(reread.GetDistoProfileAt(1)->GetModelCode(), 0x20000008u);
}

TEST_F(T2ProfilesTest, ASelectedDemoProfileBecomesTheDemoSelection) {
    // The saved selection names a demo profile: the load moves the demo selection onto it, so a
    // file saved from this state differs from the one read in "Selected_Demo" alone.
    T2 read;
    // Entry 0 is the robot, model 65537 = 0x10001, and entry 1 is the demo. The file's
    // Selected_Demo of 0 therefore names an entry that is no demo.
    load(read, R"(<KSettings Version="2.2"><TS_Profiles><Selected_TS>1</Selected_TS>
        <Selected_Demo>0</Selected_Demo>
        <Profile><Description>Robot</Description><Model>65537</Model></Profile>
        <Profile><Description>Demo</Description><Model>1</Model></Profile></TS_Profiles></KSettings>)");
    EXPECT_EQ(read.GetSelectedTs(), 1);
    EXPECT_EQ(read.GetSelectedDemo(), 1);
    EXPECT_EQ(read.GetTSProfile()->GetDescription(), L"Demo");
}

TEST_F(T2ProfilesTest, ListsReadFromTheFile) {
    struct Case {
        const char* what;
        const char* file;
        std::vector<CString> ts;
        std::vector<CString> disto;
        CString current;
    };
    // In the first two cases "Sample" is appended after the demo and becomes current. In the third
    // the list already has an ordinary entry, so no sample is added. Selection 7 is past its two
    // entries, and the demo is current instead. Of the two Disto entries, 65537 = 0x10001 is
    // dropped and 16777217 = 0x1000001 is kept.
    const Case cases[] = {
        {"only the demo gains Sample",
         R"(<KSettings Version="2.2"><TS_Profiles><Selected_Demo>0</Selected_Demo>
            <Profile><Description>Total Station Demo</Description><Model>1</Model></Profile></TS_Profiles>
            </KSettings>)",
         {L"Total Station Demo", L"Sample"},
         {L"3D Disto", L"Disto S910"},
         L"Sample"},
        {"an empty Disto list is its sample, which the total-station load keeps",
         R"(<KSettings Version="2.2"><Disto_Profiles/><TS_Profiles/></KSettings>)",
         {L"Total Station Demo", L"Sample"},
         {L"Disto Sample"},
         L"Sample"},
        {"a Disto profile of another model is dropped; a bad selection selects nothing",
         R"(<KSettings Version="2.2"><Disto_Profiles><Selected_Disto>x</Selected_Disto>
            <Profile><Description>Robot</Description><Model>65537</Model></Profile>
            <Profile><Description>Meter</Description><Model>16777217</Model></Profile></Disto_Profiles>
            <TS_Profiles><Selected_TS>7</Selected_TS>
            <Profile><Description>A</Description><Model>65537</Model></Profile>
            <Profile><Description>Total Station Demo</Description><Model>-2004353024</Model></Profile>
            </TS_Profiles></KSettings>)",
         {L"A", L"Total Station Demo"},
         {L"Meter"},
         L"Total Station Demo"},
    };
    for (const Case& c : cases) {
        // A new driver for each case keeps the lists of one file out of the next.
        T2 read;
        load(read, c.file);
        EXPECT_EQ(names(read), c.ts) << c.what;
        EXPECT_EQ(distoNames(read), c.disto) << c.what;
        EXPECT_EQ(read.GetTSProfile()->GetDescription(), c.current) << c.what;
    }
    T2 read;
    // Loads the third case once more to look at details that the shared loop does not compare.
    load(read, cases[2].file);
    EXPECT_EQ(read.GetTsProfileAt(1)->GetModelCode(), kT2DemoModel)
        << "a demo entry without a model is made again as a demo";
    // The text "x" is no number and gives index 0, which is "Meter" now that the robot has been
    // dropped.
    EXPECT_EQ(read.GetSelectedDisto(), 0);

    // Without a Disto list the defaults made for it leave the chosen instrument's model alone.
    T2 robot;
    load(robot, R"(<KSettings Version="2.2"><TS_Profiles><Selected_TS>0</Selected_TS>
        <Profile><Description>Robot</Description><Model>65537</Model></Profile></TS_Profiles></KSettings>)");
    EXPECT_EQ(distoNames(robot), (std::vector<CString>{L"3D Disto", L"Disto S910"}));
    EXPECT_EQ(robot.GetTSProfile()->GetDescription(), L"Robot");
    // Both the profile's code and the model record loaded from it are checked, as the defaults for
    // the Disto list are made during the same load.
    EXPECT_EQ(robot.GetTSProfile()->GetModelCode(), 0x10001u);
    EXPECT_EQ(robot.GetModel().code, 0x10001u);
}

TEST_F(T2ProfilesTest, AddingSelectingAndDeleting) {
    driver.AddTsProfile(L"A");
    driver.AddTsProfile(L"B");
    // Adding selects the new entry, so this changes B. The value 0.2 serves as a marker: it would
    // be lost if the second "B" replaced the entry or reset it.
    driver.GetTSProfile()->settings.tolDistance = 0.2;
    driver.AddTsProfile(L"B");
    EXPECT_EQ(names(driver), (std::vector<CString>{L"A", L"B"})) << "a name in the list is not added again";
    EXPECT_EQ(driver.GetSelectedTs(), 1);
    EXPECT_EQ(driver.GetTSProfile()->settings.tolDistance, 0.2) << "the selection stays";

    // Changing the code in the list is not enough to change the loaded model; the selection that
    // follows does that.
    driver.GetTsProfileAt(0)->SetModelCode(0x10002);
    driver.SelectTsProfile(0);
    EXPECT_EQ(driver.GetModel().code, 0x10002u) << "selecting loads the profile's model";
    // Index 5 is past the end of a two-entry list, and the selection stays at 0.
    driver.SelectTsProfile(5);
    EXPECT_EQ(driver.GetSelectedTs(), 0);
    driver.GetTSProfile()->settings.tolHorzAngle = 9.0;
    // An edit of the current profile must be in its list entry once this call returns.
    driver.SyncCurrentProfile(0);
    EXPECT_EQ(driver.GetTsProfileAt(0)->settings.tolHorzAngle, 9.0);

    driver.SelectTsProfile(1);
    driver.DeleteTsProfile(1);
    EXPECT_EQ(names(driver), (std::vector<CString>{L"A"}));
    EXPECT_EQ(driver.GetTSProfile()->GetDescription(), L"A") << "deleting selects the first entry";

    CProfileT2 named;
    named.Reset();
    named.SetDescription(L"A");
    named.settings.edmMax = 50.0;
    // This call does more than answer. With 1 as the second argument a taken name returns 0 and
    // the entry of that name receives the given settings, which is why A has an edmMax of 50
    // afterwards.
    EXPECT_EQ(driver.IsProfileNameFree(named, 1), 0);
    EXPECT_EQ(driver.GetTsProfileAt(0)->settings.edmMax, 50.0);
    named.SetDescription(L"a");
    EXPECT_EQ(driver.IsProfileNameFree(named, 0), 1) << "names compare with case";

    // A profile without a name is not saved; the demo alone gains "Sample".
    driver.GetTSProfile()->SetDescription(L"");
    ASSERT_EQ(save(), 1);
    // The unnamed entry is gone, and the demo comes before "Sample" here, the reverse of the order
    // after a first save.
    EXPECT_EQ(names(driver), (std::vector<CString>{L"Total Station Demo", L"Sample"}));

    driver.DeleteDistoProfile(0);
    // Index 0 again, because the second entry moved up when the first was deleted.
    driver.DeleteDistoProfile(0);
    EXPECT_EQ(driver.GetDistoProfileCount(), 0);
    ASSERT_EQ(save(), 1);
    EXPECT_EQ(distoNames(driver), (std::vector<CString>{L"3D Disto", L"Disto S910"})) << "refilled on save";
    EXPECT_EQ(driver.GetDistoProfileAt(0)->GetModelCode(), 0x20000002u);
    EXPECT_EQ(driver.GetSelectedDisto(), 1);
}

TEST_F(T2ProfilesTest, TheDistoTypeSyncsItsOwnList) {
    driver.AddDistoProfile(L"Meter");
    driver.AddDistoS910Profile(L"S910");
    // The instrument type decides which list SyncCurrentProfile writes to, so it is set before the
    // sync. The last profile added, "S910" at index 1, is the selected one and receives connection
    // type 3.
    services.instType = T2::kInstDisto;
    driver.GetDistoProfile()->SetConnType(3);
    driver.SyncCurrentProfile(0);
    EXPECT_EQ(driver.GetDistoProfileAt(1)->GetConnType(), 3);
    driver.SelectDistoProfile(0);
    EXPECT_EQ(driver.GetDistoProfile()->GetDescription(), L"Meter");
    EXPECT_EQ(driver.GetSelectedDisto(), 0);
}

// The multiple-set options.

TEST_F(T2ProfilesTest, MultiSetOptionsLoadAndSave) {
    const T2 fresh;
    EXPECT_EQ(fresh.m_multiSetAutoRun, 1);
    EXPECT_EQ(fresh.m_multiSetAutoRead, 1);
    EXPECT_EQ(fresh.m_multiSetCount, 1);
    EXPECT_EQ(fresh.m_multiSetNumOfSets, 1);
    EXPECT_EQ(fresh.m_multiSetMethod, 0);

    // Each flag has a different spelling, to pin down the texts that count: "true", "TRUE" and
    // "FALSE" take effect, while "false" and "yes" do not.
    XmlFixture xml(R"(<MultiSetSetting><MultiSetAutoRun>false</MultiSetAutoRun>
        <MultiSetAutoRead>FALSE</MultiSetAutoRead><MultiSetAutoComplete>true</MultiSetAutoComplete>
        <MultiSetReviewReading>yes</MultiSetReviewReading>
        <MultiSetSetOnlyRawDataForDupPnt>TRUE</MultiSetSetOnlyRawDataForDupPnt>
        <MultiSetNumOfSets>lots</MultiSetNumOfSets><MultiSetMethod>x</MultiSetMethod></MultiSetSetting>)");
    // The method starts at 3, so that the 0 found after loading must come from the load and not
    // from the default.
    driver.SetMultiSetMethod(3);
    driver.LoadMultiSetSettings(xml.Root());
    EXPECT_EQ(driver.m_multiSetAutoRun, 1) << "lower-case false leaves it";
    EXPECT_EQ(driver.m_multiSetAutoRead, 0);
    EXPECT_EQ(driver.m_multiSetAutoComplete, 1);
    EXPECT_EQ(driver.m_multiSetReviewReading, 0) << "any other text leaves it";
    EXPECT_EQ(driver.m_multiSetRawOnlyForDupPnt, 1);
    EXPECT_EQ(driver.m_multiSetNumOfSets, 1) << "an unreadable number leaves it";
    EXPECT_EQ(driver.m_multiSetMethod, 0) << "an unreadable method is 0";

    // Setting the number of sets also turns automatic reading back on, which the file had just
    // switched off.
    driver.SetMultiSetNumOfSets(4);
    EXPECT_EQ(driver.m_multiSetAutoRead, 1);
    // Adds to the present count: 1 + 2 = 3.
    driver.AddMultiSetCount(2);
    EXPECT_EQ(driver.m_multiSetCount, 3);
    tinyxml2::XMLDocument document;
    // The document owns its elements, so root is not deleted here and must not be used after the
    // document is gone.
    tinyxml2::XMLElement* root = document.NewElement("KSettings");
    document.InsertEndChild(root);
    // Saving changes the driver too: the count goes from 3 to the 4 sets configured above.
    driver.SaveMultiSetSettings(root);
    EXPECT_EQ(driver.m_multiSetCount, 4) << "the sets still to observe are the number of sets";
    T2 read;
    read.LoadMultiSetSettings(root->FirstChildElement("MultiSetSetting"));
    EXPECT_EQ(read.m_multiSetNumOfSets, 4);
    EXPECT_EQ(read.m_multiSetAutoComplete, 1);
    EXPECT_EQ(read.m_multiSetRawOnlyForDupPnt, 1);
}

TEST_F(T2ProfilesTest, ObservationsOutsideTheirTolerancesAskTheUser) {
    TestHarness harness;
    // The second argument picks the tolerance: 4 for the horizontal angle, 5 for the vertical one
    // and 6 for the distance.
    driver.SetTolerance(5.0, 4);
    driver.SetTolerance(8.0, 5);
    driver.SetTolerance(0.01, 6);
    struct Case {
        double dHz, dV, dDist;
        int answer; // -1: no question
        int result;
    };
    // Limits are inclusive and signs are ignored: 5.0, -8.0 and 0.01 lie exactly on their
    // tolerances and raise no question, while 5.1 and -5.1 do. When the user is asked, the result
    // is the answer: 1 accepts the observation and 0 rejects it.
    for (const Case& c : {Case{0, 0, 0, -1, 1}, Case{5.0, -8.0, 0.01, -1, 1}, Case{5.1, 0, 0, 1, 1},
                          Case{-5.1, 0, 0, 0, 0}, Case{0, 0, -0.02, 0, 0}}) {
        int asked = 0;
        CString text;
        // The responder is set even in rows that expect no question, so an unwanted prompt would
        // be counted in "asked".
        ModalResponders::AnswerDialogOfClass<CPrompt>([&](CDialog& d) {
            ++asked;
            text = static_cast<CPrompt&>(d).GetMessageText();
            d.EndDialog(c.answer);
        });
        EXPECT_EQ(driver.CheckObservationTolerances(L"Set 2", c.dHz, c.dV, c.dDist), c.result) << c.dHz;
        EXPECT_EQ(asked, c.answer == -1 ? 0 : 1) << c.dHz << " " << c.dDist;
        if (c.answer != -1) {
            EXPECT_TRUE(text.Find(L"all the same") >= 0) << "[" << text.narrow() << "]";
        }
        // The responder refers to locals of this pass, so it has to be removed before they go out
        // of scope.
        ModalResponders::Clear();
    }
}

} // namespace

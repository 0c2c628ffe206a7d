#include "program/settings/CSettingsXML.h"
#include "program/settings/CBTDeviceCollection.h"
#include "program/settings/CFileXML.h"
#include "program/settings/CSettingsOwnerServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A collection of another subsystem: writes one element and records what it was given.
class FakeCollection : public CSettingsCollection {
public:
    // The log is held by reference and belongs to Owners, so a collection must not be used after
    // the Owners object that made it is gone.
    FakeCollection(const char* name, std::vector<std::string>& log)
        : CSettingsCollection(nullptr), name_(name), log_(log) {}
    int Save(tinyxml2::XMLElement* parent) override {
        CFileXML::AddElement(CString::FromUtf8(name_), parent);
        return 1;
    }
    // Logs whether an element was given and the version with one decimal, for example "Offsets
    // null 0.0". Without an element it returns 7, a value unlike the usual 1, so a test can
    // recognise this reply when the store passes it on.
    int Load(tinyxml2::XMLElement* element, double version) override {
        log_.push_back(std::string(name_) + (element ? " element " : " null ") +
                       FormatTextA(std::string_view("%.1f"), version));
        return element ? 1 : 7;
    }

private:
    // Only the pointer is kept, so the name must outlive the collection; the string literals
    // passed by Owners do.
    const char* name_;
    std::vector<std::string>& log_;
};

// Takes the place of the real subsystems. Saving adds empty elements with the expected names, and
// loading adds lines to the log, so both the order of the elements and the order of the calls can
// be compared.
class Owners : public CSettingsOwnerServices {
public:
    // Installed for as long as the object lives and removed in the destructor, so no pointer to a
    // destroyed provider stays behind for the next test.
    Owners() { CSettingsOwnerServices::Install(this); }
    ~Owners() override { CSettingsOwnerServices::Install(nullptr); }
    std::unique_ptr<CSettingsCollection> CreateTargetCollection(CSettingsXML*) override {
        return make("TargetCollection");
    }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutFormats(CSettingsXML*) override {
        return make("AsciiOutputFormats");
    }
    std::unique_ptr<CSettingsCollection> CreateAsciiOutSpec(CSettingsCollection*) override {
        return make("AsciiOutputSpec");
    }
    std::unique_ptr<CSettingsCollection> CreateGroupCodeDefaults() override {
        return make("GroupCodeDefaults");
    }
    std::unique_ptr<CSettingsCollection> CreateOffsets() override { return make("Offsets"); }
    void CreateDefaultGroups(CSettingsCollection*) override { log.push_back("default groups"); }
    void SaveGnssProfiles(tinyxml2::XMLElement* root) override {
        CFileXML::AddElement(L"GNSS_Profiles", root);
    }
    // Logs how many devices the collection holds at this moment. A count of 1 after a load proves
    // that the devices were read before the profiles that refer to them.
    void LoadGnssProfiles(tinyxml2::XMLElement* root, double, CBTDeviceCollection* devices) override {
        log.push_back(std::string("gnss ") + (root ? "root" : "null") + " devices " +
                      std::to_string(devices->GetCount()));
    }
    void SaveCorrectionServers(tinyxml2::XMLElement* root) override {
        CFileXML::AddElement(L"GNSS_Correction_Servers", root);
    }
    void SaveTotalStation(tinyxml2::XMLElement* root) override {
        CFileXML::AddElement(L"TS_Profiles", root);
        CFileXML::AddElement(L"Disto_Profiles", root);
        CFileXML::AddElement(L"MultiSetSetting", root);
    }
    void LoadDistoProfiles(tinyxml2::XMLElement*) override { log.push_back("disto"); }
    void LoadTsProfiles(tinyxml2::XMLElement*) override { log.push_back("ts"); }
    void UpdateCurrentProfile() override { log.push_back("current profile"); }
    // Keeps the path of the copy, so a test can count the reports and open the file that was set
    // aside.
    void ReportDamagedSettings(const CString& copy) override { damaged.push_back(copy.utf8()); }

    std::vector<std::string> log;
    std::vector<std::string> damaged;

private:
    std::unique_ptr<CSettingsCollection> make(const char* name) {
        return std::make_unique<FakeCollection>(name, log);
    }
};

// Copies the whole stream in binary. An absent or empty file gives an empty string, so tests that
// depend on content check something else as well.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test an empty folder and an installed set of owners. The stores are local to the test
// bodies, so they are destroyed before the owners they call.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("settings-" + std::to_string(getpid()));
        // Clears what an interrupted run with the same process id may have left, because some
        // tests count the entries in this folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "Settings.xml";
    }
    void TearDown() override { fs::remove_all(dir); }
    CString wpath() const { return CString::FromUtf8(path.string()); }
    // The temporary stream is closed when the statement ends, so the text is complete before a
    // store loads it.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    bool contains(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    Owners owners;
    fs::path dir, path;
};

TEST_F(SettingsFile, WithoutAFileDefaultsApplyAndTheFirstSaveWritesEveryElementInOrder) {
    // The type is set to 2 first so that the 64 found after loading must have been set by Load
    // itself.
    owners.SetInstType(2);
    CSettingsXML store;
    EXPECT_EQ(store.Load(wpath()), 7) << "the last load that ran: the targets with no element";
    EXPECT_EQ(owners.GetInstType(), 64);
    EXPECT_TRUE(contains(owners.log, "default groups"));
    EXPECT_TRUE(contains(owners.log, "gnss null devices 0"));
    EXPECT_TRUE(owners.damaged.empty()) << "a missing file is not damaged";

    ASSERT_EQ(store.Save(wpath()), 1);
    const std::string text = readFile(path);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << text;
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    tinyxml2::XMLElement* root = doc.RootElement();
    EXPECT_STREQ(root->Value(), "KSettings");
    EXPECT_STREQ(root->Attribute("Version"), "2.2");
    // Collects the names of the root's children as written. The order is part of the file form, so
    // a new or moved element has to be entered in the list below.
    std::vector<std::string> order;
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        order.push_back(e->Value());
    EXPECT_EQ(order, (std::vector<std::string>{"TargetCollection", "AsciiOutputFormats", "AsciiOutputSpec",
                                               "GNSS_Profiles", "GNSS_Correction_Servers",
                                               "GroupCodeDefaults", "Offsets", "INSTRUMENT", "Camera",
                                               "TS_Profiles", "Disto_Profiles", "MultiSetSetting"}))
        << "no BTDevices while no device is remembered";

    // The keyword struct is needed because a function has the same name. The mask below removes
    // the file type bits and leaves the permissions, which must be read and write for the owner
    // alone.
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // One entry means that the folder holds Settings.xml and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(SettingsFile, RoundTripOfDevicesCameraAndInstrument) {
    {
        // This store ends with the inner block, so whatever the second store knows must come from
        // the file.
        CSettingsXML store;
        auto* device = new CBTDevice;
        ASSERT_EQ(device->Set(L"Rover \u00e5", L"GNSS-1", L"0x0012F3A4B5C6", L"1234", L"p=1"), 1);
        ASSERT_EQ(store.GetBTDeviceCollection()->Add(device), 1);
        store.SetCameraName(L"Kamera \u00fc");
        owners.SetInstType(16);
        ASSERT_EQ(store.Save(wpath()), 1);
    }
    // The instrument type lives in the owners and not in the store, so it would survive from the
    // first half. Changing it to 2 makes the 16 below proof of loading.
    owners.SetInstType(2);
    // Emptied so that the order checks below see only the calls of the second store.
    owners.log.clear();
    CSettingsXML store;
    store.Load(wpath());
    EXPECT_EQ(owners.GetInstType(), 16);
    EXPECT_EQ(store.GetCameraName(), CString(L"Kamera \u00fc"));
    ASSERT_EQ(store.GetBTDeviceCollection()->GetCount(), 1);
    EXPECT_EQ(store.GetBTDeviceCollection()->GetAt(0)->GetUserName(), CString(L"Rover \u00e5"));
    EXPECT_TRUE(contains(owners.log, "gnss root devices 1")) << "the profiles see the devices";
    EXPECT_TRUE(contains(owners.log, "TargetCollection element 2.2"));
    EXPECT_FALSE(contains(owners.log, "default groups"));
    // Disto profiles are read before total-station profiles, and the current profile last.
    const auto disto = std::find(owners.log.begin(), owners.log.end(), "disto");
    const auto ts = std::find(owners.log.begin(), owners.log.end(), "ts");
    EXPECT_LT(disto, ts);
    EXPECT_EQ(owners.log.back(), "current profile");
}

TEST_F(SettingsFile, ADamagedFileIsKeptAsideAndReportedOnce) {
    // Camera and the root are never closed, so the file cannot be parsed, although its beginning
    // looks sound.
    write(
        "<?xml version=\"1.0\"?><KSettings Version=\"2.2\"><INSTRUMENT><Type>4</Type></INSTRUMENT><Camera>");
    CSettingsXML store;
    store.Load(wpath());
    // The second load of the same damaged file by the same store must not add another report.
    store.Load(wpath());
    ASSERT_EQ(owners.damaged.size(), 1u);
    EXPECT_TRUE(fs::exists(owners.damaged[0]));
    // The copy must match the original byte for byte, and the original must still be in place
    // after loading.
    EXPECT_EQ(readFile(owners.damaged[0]), readFile(path));
    // Saving replaces the damaged file with a good one. From then on the copy is the only place
    // that holds the old content.
    ASSERT_EQ(store.Save(wpath()), 1);
    EXPECT_TRUE(fs::exists(owners.damaged[0])) << "the copy survives the next save";
}

TEST_F(SettingsFile, NestingTooDeepIsADamagedFile) {
    // The instrument type 4 comes before the deep part and is well formed. That the type still
    // ends as 64 shows that a file which fails to parse is not used in part.
    std::string deep = "<KSettings Version=\"2.2\"><INSTRUMENT><Type>4</Type></INSTRUMENT>";
    for (int i = 0; i < 60000; ++i)
        deep += "<Camera>";
    write(deep);
    CSettingsXML store;
    store.Load(wpath());
    EXPECT_EQ(owners.damaged.size(), 1u);
    EXPECT_EQ(owners.GetInstType(), 64) << "nothing of the file is taken";
}

TEST_F(SettingsFile, AWrongRootReadsOnlyATopLevelTargetCollection) {
    // The target list is the root itself here. It is still handed on, with version 0.0, while the
    // profiles get a null root and the Disto profiles are not read at all.
    write("<TargetCollection/>");
    CSettingsXML store;
    store.Load(wpath());
    EXPECT_TRUE(contains(owners.log, "TargetCollection element 0.0"));
    EXPECT_TRUE(contains(owners.log, "gnss null devices 0"));
    EXPECT_FALSE(contains(owners.log, "disto"));
    EXPECT_EQ(owners.GetInstType(), 64);
}

TEST_F(SettingsFile, MissingVersionReadsAsZeroAndMissingTypeAsNoneChosen) {
    // The root has the right name but no Version, so the collections are told 0.0. The empty
    // INSTRUMENT gives 64 and does not leave the earlier 2 in place.
    write("<KSettings><INSTRUMENT/><TargetCollection/></KSettings>");
    owners.SetInstType(2);
    CSettingsXML store;
    store.Load(wpath());
    EXPECT_TRUE(contains(owners.log, "TargetCollection element 0.0"));
    EXPECT_EQ(owners.GetInstType(), 64);
}

TEST_F(SettingsFile, UnchangedSettingsAreNotRewrittenAndChangedOnesAre) {
    CSettingsXML store;
    store.SetCameraName(L"First");
    ASSERT_EQ(store.Save(wpath()), 1);
    // An hour back: a file written again gets the time of now.
    const auto stamped = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, stamped);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    const std::string first = readFile(path);

    ASSERT_EQ(store.Save(wpath()), 1);
    struct stat same {};
    ASSERT_EQ(stat(path.c_str(), &same), 0);
    // Time and inode are both compared: writing in place would change the time, and putting a new
    // file under the old name would change the inode.
    EXPECT_EQ(fs::last_write_time(path), stamped) << "the same bytes leave the file as it was";
    EXPECT_EQ(same.st_ino, before.st_ino);
    EXPECT_EQ(readFile(path), first);

    store.SetCameraName(L"Second");
    ASSERT_EQ(store.Save(wpath()), 1);
    // Changed content must give the file a new time; the hour taken off above makes the difference
    // plain even on a coarse clock.
    EXPECT_NE(fs::last_write_time(path), stamped);
    const std::string second = readFile(path);
    EXPECT_NE(second.find("<Name>Second</Name>"), std::string::npos) << second;
    EXPECT_EQ(second.find("First"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(SettingsFile, AFailedSaveReportsFailureAndKeepsTheOldFile) {
    CSettingsXML store;
    // The parent folder does not exist. Save does not create it but returns 0.
    EXPECT_EQ(store.Save(CString::FromUtf8((dir / "missing" / "Settings.xml").string())), 0);
    write("<KSettings Version=\"2.2\"/>");
    // The target name is itself a folder, which a file cannot replace, so Save has to report
    // failure.
    fs::create_directories(dir / "blocked.xml.dir");
    EXPECT_EQ(store.Save(CString::FromUtf8((dir / "blocked.xml.dir").string())), 0)
        << "a folder is in the way";
    EXPECT_EQ(readFile(path), "<KSettings Version=\"2.2\"/>");
}

class ElementRoutines : public ::testing::Test {
protected:
    tinyxml2::XMLDocument doc;
    // The document owns this element, so it must be declared before the reference.
    tinyxml2::XMLElement& parent = *doc.InsertEndChild(doc.NewElement("P"))->ToElement();
    // GetText gives null for an element without text, and a std::string must not be built from
    // null. An absent element and an empty one both come back as an empty string.
    std::string textOf(const char* name) {
        tinyxml2::XMLElement* e = parent.FirstChildElement(name);
        return e && e->GetText() ? e->GetText() : "";
    }
};

TEST_F(ElementRoutines, WriteTheirTextForms) {
    CSettingsXML::AddIntElement(&parent, L"I", -42);
    // Doubles are written with twelve decimals, so 1.5 becomes 1.500000000000.
    CSettingsXML::AddDoubleElement(&parent, L"D", 1.5);
    CSettingsXML::AddBoolElement(&parent, L"B1", 1);
    // Only the value 1 among those tried here counts as true; 2 is written as FALSE.
    CSettingsXML::AddBoolElement(&parent, L"B2", 2);
    CSettingsXML::AddTextElement(&parent, L"T", L"\u00e9t\u00e9");
    CSettingsXML::AddCharTextElement(&parent, L"C", "raw");
    EXPECT_EQ(textOf("I"), "-42");
    EXPECT_EQ(textOf("D"), "1.500000000000");
    EXPECT_EQ(textOf("B1"), "TRUE");
    EXPECT_EQ(textOf("B2"), "FALSE");
    EXPECT_EQ(textOf("T"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(textOf("C"), "raw");
    EXPECT_FALSE(CSettingsXML::AddIntElement(nullptr, L"I", 1));
}

TEST_F(ElementRoutines, BoolsReadAsymmetrically) {
    // TRUE is recognised in any case but FALSE only in capitals. A text that is neither counts as
    // not found, so false in small letters leaves the variable at 9. This differs from the flag
    // attributes of CFileXML, where any other text reads as 0.
    struct Case {
        const char* text;
        bool found;
        int value;
    } cases[] = {{"TRUE", true, 1},   {"true", true, 1}, {"True", true, 1}, {"FALSE", true, 0},
                 {"false", false, 9}, {"1", false, 9},   {"", false, 9}};
    for (const auto& c : cases) {
        tinyxml2::XMLDocument pdoc;
        tinyxml2::XMLElement& p = *pdoc.InsertEndChild(pdoc.NewElement("P"))->ToElement();
        CSettingsXML::AddCharTextElement(&p, L"B", c.text);
        int value = 9;
        EXPECT_EQ(CSettingsXML::GetBoolElement(&p, L"B", value), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(ElementRoutines, NumbersAndTextsReadBackWithinTheirLimits) {
    // A number is read from the start of the text as far as it goes: 12abc gives 12 and abc gives
    // 0, both reported as found. The result therefore says that the element exists, not that it
    // holds a number.
    CSettingsXML::AddCharTextElement(&parent, L"N", "12abc");
    CSettingsXML::AddCharTextElement(&parent, L"X", "abc");
    // A leading space and an exponent are accepted: -2.25e1 is -22.5.
    CSettingsXML::AddCharTextElement(&parent, L"F", " -2.25e1");
    parent.InsertEndChild(doc.NewElement("Empty"));
    int i = 5;
    EXPECT_TRUE(CSettingsXML::GetIntElement(&parent, L"N", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(CSettingsXML::GetIntElement(&parent, L"X", i));
    EXPECT_EQ(i, 0);
    // Set to 5 again because the read before stored 0; a missing element must leave the value
    // alone.
    i = 5;
    EXPECT_FALSE(CSettingsXML::GetIntElement(&parent, L"Missing", i));
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(CSettingsXML::GetIntElement(&parent, L"Empty", i)) << "an empty element does not fail";
    double d = 0;
    EXPECT_TRUE(CSettingsXML::GetDoubleElement(&parent, L"F", d));
    EXPECT_DOUBLE_EQ(d, -22.5);

    // Text is read back up to 259 characters. The first string just fits, and of the 300 in the
    // second the rest is dropped while the call still succeeds.
    const CString exact(L'x', 259), longer(L'y', 300);
    CSettingsXML::AddTextElement(&parent, L"Exact", exact);
    CSettingsXML::AddTextElement(&parent, L"Long", longer);
    CString got;
    EXPECT_TRUE(CSettingsXML::GetTextElement(&parent, L"Exact", got));
    EXPECT_EQ(got, exact);
    EXPECT_TRUE(CSettingsXML::GetTextElement(&parent, L"Long", got));
    EXPECT_EQ(got.GetLength(), 259);
    EXPECT_TRUE(CSettingsXML::GetTextElement(&parent, L"Empty", got));
    EXPECT_TRUE(got.IsEmpty());

    // Four bytes leave room for three characters and the terminator, so 12abc is cut to 12a. The
    // buffer is filled with z beforehand, so a forgotten terminator would not go unnoticed.
    char small[4] = {'z', 'z', 'z', 'z'};
    EXPECT_TRUE(CSettingsXML::GetCharTextElement(&parent, L"N", small, sizeof small));
    EXPECT_STREQ(small, "12a") << "never past the caller's buffer";

    CString attr = L"old";
    // A missing attribute succeeds here and empties the text, unlike CFileXML::GetAttributeString,
    // which returns false and leaves it. Only the null element makes this call fail.
    EXPECT_TRUE(CSettingsXML::GetAttribute(&parent, L"none", &attr));
    EXPECT_TRUE(attr.IsEmpty());
    EXPECT_FALSE(CSettingsXML::GetAttribute(nullptr, L"none", &attr));
    EXPECT_FALSE(CSettingsXML::SetAttribute(nullptr, L"a", L"b"));
}

} // namespace

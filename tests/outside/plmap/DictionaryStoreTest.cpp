// The user dictionaries: update, replace, delete, read back, protection of distributed
// definitions, enumeration, and the refusal to overwrite a dictionary that could not be read.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/DictionaryFile.h"
#include "platform/system/FileReplacement.h"
#include "tests/support/GeodesyTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs the library's dictionary calls against real files in the mapping folder. A definition goes
// in through CS_csupd, lands in Rad3_Systems and comes back through CS_csdef, the group
// enumeration or a conversion. The library remembers the folder last given to CS_altdr and what it
// read there, so a test that writes a dictionary itself has to call CS_altdr before it asks for a
// key. CS_csupd answers 0 for a new key, 1 for a replaced one and -1 for a refusal, whose reason
// CS_errnum tells. The last tests cover the shipped definitions, the parameter checks and the
// constant tables.
class DictionaryStoreTest : public geodesytest::MappingFolderTest {
protected:
    // Read in binary so that the comparison is byte for byte. A missing file gives an empty text,
    // not a failure.
    std::string fileText(const char* name) const {
        std::ifstream in(mapping / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A complete definition that passes the parameter checks, for a test to spoil in one place.
    // Starting from zeros matters: the bytes behind each short text stay zero, and the memcmp of a
    // definition read back compares those too.
    static cs_Csdef_ userSystem(const char* key) {
        cs_Csdef_ system{};
        std::strcpy(system.key_nm, key);
        std::strcpy(system.dat_knm, "WGS84");
        std::strcpy(system.prj_knm, "LM2SP");
        std::strcpy(system.group, "UDS");
        std::strcpy(system.unit, "METER");
        std::strcpy(system.desc_nm, "Site grid, Meter");
        system.prj_prm1 = 44.0, system.prj_prm2 = 49.0;
        system.org_lng = 3.0, system.org_lat = 46.5;
        system.x_off = 700000.0, system.y_off = 6600000.0;
        return system;
    }
    // Counts up from 0 until the call no longer returns a positive number, so a group without
    // systems gives an empty list. The one entry is reused by every call, hence the copy of its
    // key.
    static std::vector<std::string> keysOfGroup(const char* group) {
        std::vector<std::string> keys;
        cs_Csgrplst_ entry;
        for (int i = 0; CS_csEnumByGroup(i, group, &entry) > 0; ++i)
            keys.push_back(entry.key_nm);
        return keys;
    }
};

TEST_F(DictionaryStoreTest, TheSameFolderUnderAnotherDeviceRootIsReadAgain) {
    const std::filesystem::path other = root / "second-root";
    std::filesystem::create_directories(other / "mapping");
    std::ofstream(other / "mapping" / "Rad3_Systems", std::ios::binary)
        << "Rad3_Systems 1\n[SYSTEM SECOND:]\ngroup=UDS\ndat_knm=WGS84\nprj_knm=TM\nunit=METER\nscl_red=1\n";
    DeviceRoot::SetRoot(other);
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    cs_Csdef_* read = CS_csdef("SECOND:");
    EXPECT_NE(read, nullptr) << "the first root's dictionaries were kept";
    CS_free(read);
    // The check on the read does not end the test when it fails, so the root is still put back.
    DeviceRoot::SetRoot(root);
}

// A dictionary changed outside the library is read again at the next pointing at its folder: by
// its size, by its time alone when the size stays, and when it goes.
TEST_F(DictionaryStoreTest, ADictionaryChangedOnDiskIsReadAgain) {
    // The stream is a temporary and closes at the end of the statement, so the file has its final
    // size and time before the folder is pointed at again.
    const auto write = [&](const char* key) {
        std::ofstream(mapping / "Rad3_Systems", std::ios::binary)
            << "Rad3_Systems 1\n[SYSTEM " << key << "]\ngroup=UDS\ndat_knm=WGS84\nprj_knm=TM\nunit=METER\n";
    };
    const auto known = [](const char* key) {
        cs_Csdef_* read = CS_csdef(key);
        CS_free(read);
        return read != nullptr;
    };
    write("AAAA:");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    EXPECT_TRUE(known("AAAA:"));
    // Two characters longer than AAAA:, so the size gives the change away even if both writes fall
    // on the same time stamp.
    write("LONGER:");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    EXPECT_TRUE(known("LONGER:"));
    const auto time = std::filesystem::last_write_time(mapping / "Rad3_Systems");
    write("SAMESZ:");
    // SAMESZ: is as long as LONGER:, seven characters, so the size stays the same. The time is
    // moved on by hand because two quick writes can get equal stamps on a file system with coarse
    // times.
    std::filesystem::last_write_time(mapping / "Rad3_Systems", time + std::chrono::seconds(1));
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    EXPECT_TRUE(known("SAMESZ:"));
    EXPECT_FALSE(known("LONGER:"));
    std::filesystem::remove(mapping / "Rad3_Systems");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    EXPECT_FALSE(known("SAMESZ:"));
}

TEST_F(DictionaryStoreTest, UserSystemIsAddedReplacedReadBackAndDeleted) {
    const cs_Csdef_ system = userSystem("SITE1:");
    EXPECT_EQ(CS_csupd(&system, 0), 0);
    EXPECT_EQ(CS_csupd(&system, 0), 1);
    // Asked for in lower case: groups are found whatever the case. A single entry shows that the
    // second update replaced the first instead of adding to it.
    EXPECT_EQ(keysOfGroup("uds"), std::vector<std::string>{"SITE1:"});

    // Another folder, then back: the definition comes from the file.
    std::filesystem::create_directories(root / "other");
    ASSERT_EQ(CS_altdr("\\other\\"), 0);
    EXPECT_EQ(CS_csdef("SITE1:"), nullptr);
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    cs_Csdef_* read = CS_csdef("site1:");
    ASSERT_NE(read, nullptr);
    // The whole record has to survive the trip through text, numbers to the last bit, and the key
    // comes back as it was stored although it was asked for in lower case.
    EXPECT_EQ(std::memcmp(read, &system, sizeof system), 0);
    CS_free(read);

    // The same projection as Lambert-93 on WGS84: the two give the same grid.
    double a[3] = {2.5, 47.0, 0}, b[3] = {2.5, 47.0, 0};
    ASSERT_EQ(CS_cnvrt("LL84", "SITE1:", a), 0);
    ASSERT_EQ(CS_cnvrt("LL84", "LAMBERT93", b), 0);
    EXPECT_NEAR(a[0], b[0], 0.01);
    EXPECT_NEAR(a[1], b[1], 0.01);

    EXPECT_EQ(CS_csdel(&system), 0);
    // The first delete took the key out, so a second one finds nothing and is refused.
    EXPECT_EQ(CS_csdel(&system), -1);
    EXPECT_EQ(CS_csIsValid("SITE1:"), 0);
    EXPECT_TRUE(keysOfGroup("UDS").empty());
}

TEST_F(DictionaryStoreTest, DistributedDefinitionsCannotBeChanged) {
    cs_Csdef_* utm = CS_csdef("UTM83-11");
    ASSERT_NE(utm, nullptr);
    EXPECT_EQ(CS_csupd(utm, 0), -1);
    EXPECT_EQ(CS_errnum(), cs_PROTECTED);
    EXPECT_EQ(CS_csdel(utm), -1);
    CS_free(utm);
    // A refused change must not leave a user dictionary behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(mapping / "Rad3_Systems"));
}

TEST_F(DictionaryStoreTest, BadKeysAndTextsAreRefused) {
    for (const char* key : {"", "WITH SPACE", "SLASH/KEY", "TAB\tKEY", "A\\B"}) {
        cs_Csdef_ system = userSystem("X");
        // strncpy fills the rest of the field with zeros, so nothing of the "X" remains, and it
        // stops one short of the end, where the zero from userSystem stays as terminator.
        std::strncpy(system.key_nm, key, sizeof system.key_nm - 1);
        EXPECT_EQ(CS_csupd(&system, 0), -1) << key;
    }
    cs_Csdef_ system = userSystem("GOOD:");
    // The dictionary keeps one field to a line, so a line break inside a value would be read back
    // as a second field.
    std::strcpy(system.desc_nm, "two\nlines");
    EXPECT_EQ(CS_csupd(&system, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(mapping / "Rad3_Systems"));
}

TEST_F(DictionaryStoreTest, FieldsAreReadInAnyOrder) {
    const plmap::TextRecord written = plmap::FromSystem(userSystem("ORDER:"));
    ASSERT_GT(written.fields.size(), 3u);
    plmap::TextRecord reversed = written;
    std::reverse(reversed.fields.begin(), reversed.fields.end());
    plmap::TextRecord repeated = written;
    // Put in front, FOOT comes before the record's own METER. The result equals the unchanged
    // record only if the later value wins.
    repeated.fields.insert(repeated.fields.begin(), {"unit", "FOOT"}); // the later one counts
    for (const plmap::TextRecord& text : {written, reversed, repeated}) {
        cs_Csdef_ read{};
        std::string error;
        ASSERT_TRUE(plmap::FillSystem(text, read, error)) << error;
        // Turning the filled system back into fields puts them in FromSystem's own order, so all
        // three variants can be compared with the same list.
        EXPECT_EQ(plmap::FromSystem(read).fields, written.fields);
    }
}

TEST_F(DictionaryStoreTest, UnreadableDictionaryGivesVersionErrorAndIsKept) {
    const std::string cases[] = {
        "Rad3_Systems 2\n",                                 // another version
        "garbage",                                          // no header
        "Rad3_Systems 1\n[SYSTEM A:]\nnosuchfield=1\n",     // unknown field
        "Rad3_Systems 1\n[SYSTEM A:]\norg_lat=abc\n",       // bad number
        "Rad3_Systems 1\n[DATUM A:]\n",                     // wrong record kind
        "Rad3_Systems 1\n" + std::string(2000, 'x') + "\n", // overlong line
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        std::ofstream(mapping / "Rad3_Systems", std::ios::binary) << text;
        EXPECT_NE(CS_altdr("\\mapping\\"), 0);
        EXPECT_EQ(CS_errnum(), cs_DICT_VERSION);
        const cs_Csdef_ system = userSystem("NEW:");
        // Saving writes the whole dictionary anew from what was read. After a failed read that
        // would replace the user's file with one holding just NEW:, so the update has to be
        // refused and the bytes left alone.
        EXPECT_EQ(CS_csupd(&system, 0), -1);
        EXPECT_EQ(CS_errnum(), cs_DICT_VERSION);
        EXPECT_EQ(fileText("Rad3_Systems"), text);
        // The distributed systems stay usable.
        EXPECT_EQ(CS_csIsValid("LL84"), 1);
    }
}

TEST_F(DictionaryStoreTest, FileIsReplacedWholeAndLeavesNoTemporary) {
    const cs_Csdef_ first = userSystem("ONE:"), second = userSystem("TWO:");
    ASSERT_EQ(CS_csupd(&first, 0), 0);
    ASSERT_EQ(CS_csupd(&second, 0), 0);
    const std::string text = fileText("Rad3_Systems");
    // rfind from position 0 can match at the start only, so this tests how the text begins.
    EXPECT_EQ(text.rfind("Rad3_Systems 1\n", 0), 0u);
    EXPECT_LT(text.find("[SYSTEM ONE:]"), text.find("[SYSTEM TWO:]"));
    std::vector<plmap::TextRecord> records;
    std::string error;
    ASSERT_TRUE(plmap::ParseRecords(text, "Rad3_Systems", 1, records, error)) << error;
    // The order check above would pass with TWO: missing, since find then gives npos, the largest
    // value. The count rules that out.
    EXPECT_EQ(records.size(), 2u);
}

// Each save goes through every step of a durable replacement, the folder's sync included; a
// step that fails leaves the old file and no temporary beside it.
TEST_F(DictionaryStoreTest, ASaveReachesStorageOrLeavesTheOldFile) {
    const cs_Csdef_ first = userSystem("ONE:"), second = userSystem("TWO:");
    using pl::sys::DurableStep;
    std::vector<std::pair<DurableStep, std::string>> steps;
    // Equal to no step, so during the first save the hook just records and lets every step
    // succeed.
    DurableStep failing = DurableStep(-1);
    pl::sys::SetDurableFaultHook([&](DurableStep step, const std::filesystem::path& file) {
        steps.emplace_back(step, file.filename().string());
        return step == failing ? EIO : 0;
    });
    const int saved = CS_csupd(&first, 0);
    const std::string before = fileText("Rad3_Systems");
    failing = DurableStep::Rename;
    const int refused = CS_csupd(&second, 0);
    // The hook holds references to this test's locals, so it goes before any check that could
    // leave the function.
    pl::sys::SetDurableFaultHook({});

    EXPECT_EQ(saved, 0);
    ASSERT_GE(steps.size(), 5u);
    // The temporary's name is not known beforehand; it is learnt from the first step and then
    // expected in the next two.
    const std::string temporary = steps[0].second;
    EXPECT_NE(temporary, "Rad3_Systems");
    EXPECT_EQ(temporary.rfind("Rad3_Systems", 0), 0u) << "a name of its own beside the file";
    // The order is what makes the save durable: the contents reach storage before the rename gives
    // them the real name, and the folder's sync then secures the rename itself.
    const std::vector<std::pair<DurableStep, std::string>> durable = {
        {DurableStep::CreateTemporary, temporary},
        {DurableStep::Write, temporary},
        {DurableStep::SyncFile, temporary},
        {DurableStep::Rename, "Rad3_Systems"},
        {DurableStep::SyncFolder, "Rad3_Systems"}};
    // Only the first five steps are compared, because the second save added its own to the same
    // list.
    EXPECT_EQ(std::vector(steps.begin(), steps.begin() + 5), durable);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(CS_errnum(), cs_DICT_WRITE);
    EXPECT_EQ(fileText("Rad3_Systems"), before);
    // One entry in the folder is the dictionary itself, so the failed save has cleared away its
    // temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mapping), {}), 1);
}

TEST_F(DictionaryStoreTest, MissingFolderIsReported) {
    EXPECT_NE(CS_altdr("\\nowhere\\"), 0);
    EXPECT_EQ(CS_errnum(), cs_DICT_FOLDER);
}

TEST_F(DictionaryStoreTest, GroupsAndDistributedDefinitionsAreEnumerated) {
    std::vector<std::string> names;
    char name[48], description[64];
    for (int i = 0; CS_csGrpEnum(i, name, 48, description, 64) > 0; ++i)
        names.push_back(name);
    // UDS is listed even though no user system has been stored here.
    for (const char* group : {"LL", "UTM84", "UTM83", "CANADA_GNSS", "STPHARN_GNSS", "UDS"})
        EXPECT_NE(std::find(names.begin(), names.end(), group), names.end()) << group;
    // Sixty zones, each north and south.
    EXPECT_EQ(keysOfGroup("UTM84").size(), 120u);
    EXPECT_EQ(keysOfGroup("UTM83").size(), 23u);
    cs_Dtdef_* datum = CS_dtdef("WGS84");
    ASSERT_NE(datum, nullptr);
    EXPECT_STREQ(datum->name, "World Geodetic System 1984");
    CS_free(datum);
    cs_Eldef_* ellipsoid = CS_eldef("GRS1980");
    ASSERT_NE(ellipsoid, nullptr);
    EXPECT_DOUBLE_EQ(ellipsoid->e_rad, 6378137.0);
    EXPECT_NEAR(ellipsoid->p_rad, 6356752.314140, 1e-6);
    CS_free(ellipsoid);
}

TEST_F(DictionaryStoreTest, CheckReportsParameterErrors) {
    struct Case {
        const char* projection;
        double p1, p2, scale;
        std::vector<int> expected;
    };
    // The two parameters, the scale and the codes expected, in the order reported. UTM 61 with 0.5
    // fails twice: zones end at 60, and 0.5 names no hemisphere. PSTEREO fails through the origin
    // latitude 46.5 left by userSystem, which is no pole. A scale of 0 is an error for TM but not
    // for LM2SP.
    const Case cases[] = {
        {"LM2SP", 44.0, 49.0, 0, {}},
        {"LM2SP", 44.0, 44.0, 0, {cs_CHK_PARALLELS_EQUAL}},
        {"LM2SP", 95.0, 44.0, 0, {cs_CHK_STD_PARALLELS}},
        {"UTM", 61.0, 0.5, 0, {cs_CHK_UTM_ZONE, cs_CHK_HEMISPHERE}},
        {"TM", 3.0, 0, 0.0, {cs_CHK_SCALE_RED}},
        {"NOSUCH", 0, 0, 0, {cs_CHK_PROJECTION}},
        {"AZMEA", 30.0, 0, 0, {cs_CHK_AZIMUTH_UNUSED}},
        {"PSTEREO", 0, 0, 0.994, {cs_CHK_POLE_LAT}},
        {"KROVAK", 30.3, -17.7, 0.9999, {}},
    };
    for (const Case& c : cases) {
        cs_Csdef_ system = userSystem("CHK:");
        std::strcpy(system.prj_knm, c.projection);
        system.prj_prm1 = c.p1, system.prj_prm2 = c.p2, system.scl_red = c.scale;
        int errors[12] = {};
        const int count = CS_cschk(&system, cs_CSCHK_DATUM, errors, 12);
        EXPECT_EQ(std::vector<int>(errors, errors + count), c.expected) << c.projection << " " << c.p1;
    }
    cs_Csdef_ noDatum = userSystem("CHK:");
    std::strcpy(noDatum.dat_knm, "NOSUCH");
    int errors[12] = {};
    ASSERT_EQ(CS_cschk(&noDatum, cs_CSCHK_DATUM, errors, 12), 1);
    EXPECT_EQ(errors[0], cs_CHK_DATUM);
    // A definition not yet in the dictionaries is checked with its own datum and ellipsoid.
    cs_Csdef_ fresh = userSystem("NEW:");
    std::strcpy(fresh.dat_knm, "NEW:");
    cs_Dtdef_ datum{};
    datum.to84_via = 16;
    cs_Eldef_ ellipsoid{};
    // The polar radius is a metre longer than the equatorial one, which is refused as a shape; 16
    // is likewise no known datum method. Both are put right below, and the count falls from 2 to
    // 0.
    ellipsoid.e_rad = 6378137.0, ellipsoid.p_rad = 6378138.0;
    ASSERT_EQ(CS_cschkRecords(&fresh, &datum, &ellipsoid, errors, 12), 2);
    EXPECT_EQ(errors[0], cs_CHK_DATUM_METHOD);
    EXPECT_EQ(errors[1], cs_CHK_ELL_SHAPE);
    datum.to84_via = cs_DTCTYP_7PARM, ellipsoid.p_rad = 6356752.3;
    EXPECT_EQ(CS_cschkRecords(&fresh, &datum, &ellipsoid, errors, 12), 0);
    EXPECT_EQ(CS_cschkRecords(&fresh, nullptr, nullptr, errors, 12), 1) << "no ellipsoid";
    // The check codes share the error numbers' message table, so a code from CS_cschk can be
    // reported and turned into text like any other error.
    CS_erpt(cs_CHK_UTM_ZONE);
    char message[260];
    CS_errmsg(message, sizeof message);
    EXPECT_NE(std::string(message).find("UTM zone"), std::string::npos);
}

TEST_F(DictionaryStoreTest, TablesEndWithTheirMarkers) {
    int projections = 0;
    // The tables carry no length: callers walk to the entry whose marker is 0. A zero in the
    // middle would hide the entries after it, which the count shows. Adding a projection or a
    // method means changing the number expected here.
    for (const cs_Prjtab_* entry = cs_Prjtab; entry->end != 0; ++entry)
        ++projections;
    EXPECT_EQ(projections, 21);
    int methods = 0;
    for (const cs_DtTypeT_* entry = cs_DtTypeT; entry->code != 0; ++entry)
        ++methods;
    EXPECT_EQ(methods, 7);
}

} // namespace

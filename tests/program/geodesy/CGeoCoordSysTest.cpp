// The coordinate-system wrapper: set-up, descriptions, user systems saved and deleted with their
// datum and ellipsoid, the tables and the dictionary folder.
#include "GeodesyTestSupport.h"

#include "program/geodesy/CGeoCoordSys.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace {

class CGeoCoordSysTest : public EngineTest {
protected:
    // A user system "SITE:" (transverse Mercator on the WGS84 axes) with its own datum and
    // ellipsoid of the same key.
    static void fill(CGeoCoordSys& wrapper) {
        ASSERT_EQ(wrapper.CreateUserDefinition(L"SITE", L"Site grid"), 1);
        ASSERT_EQ(wrapper.SetProjectionParameters(3, {20, 22}, {-117.0, 1.0}), 1);
        ASSERT_EQ(wrapper.SetDatumParameters(cs_DTCTYP_3PARM, {106}, {1.0}), 1);
        ASSERT_EQ(wrapper.SetEllipsoidParameters({204, 205}, {6378137.0, 6356752.314}), 1);
    }
    // The records of a user coordinate-system file fixture, as the file reader gives them.
    static std::vector<std::unique_ptr<CGeoCoordSys>> readFixture(const char* name) {
        std::ifstream in(std::string(PL_TEST_DATA) + "/csmap/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string_view rest = std::string_view(bytes).substr(5);
        std::vector<std::unique_ptr<CGeoCoordSys>> records;
        for (auto next = std::make_unique<CGeoCoordSys>(); next->ReadRecord(rest, 0);
             next = std::make_unique<CGeoCoordSys>())
            records.push_back(std::move(next));
        return records;
    }
};

TEST_F(CGeoCoordSysTest, DistributedSystemIsSetUpAndDescribed) {
    CGeoCoordSys wrapper;
    wrapper.SetKeyName(L"utm83-11");
    EXPECT_EQ(wrapper.Exists(), 1);
    EXPECT_EQ(wrapper.GetProjectionCode(), 44);
    EXPECT_EQ(wrapper.GetDatumMethod(), cs_DTCTYP_7PARM);
    EXPECT_EQ(wrapper.IsUserDefined(), 0);
    CString system, datum, ellipsoid;
    ASSERT_EQ(wrapper.GetDescriptions(&system, &datum, &ellipsoid), 1);
    EXPECT_EQ(system, CString(L"UTM zone 11 north, NAD83, Meter"));
    EXPECT_EQ(datum, CString(L"North American Datum 1983"));
    EXPECT_EQ(ellipsoid, CString(L"GRS 1980"));
    EXPECT_EQ(wrapper.GetDescriptionText(), system + L"\r\n" + datum + L"\r\n" + ellipsoid);
    EXPECT_EQ(wrapper.GetDescription(), system);
}

TEST_F(CGeoCoordSysTest, UnknownKeysAnswerAsTheirPartSays) {
    CGeoCoordSys wrapper;
    wrapper.SetKeyName(L"NOSUCH");
    EXPECT_EQ(wrapper.Exists(), 0);
    EXPECT_EQ(wrapper.LookUp(L"NOSUCH"), nullptr);
    EXPECT_EQ(wrapper.GetProjectionCode(), -1);
    EXPECT_EQ(wrapper.GetDatumMethod(), -1);
    EXPECT_EQ(wrapper.GetDescription(), CString());
    EXPECT_EQ(wrapper.GetDescriptionText(), CString());
    EXPECT_EQ(wrapper.IsUserDefined(), 1);
    CString untouched = L"same";
    EXPECT_EQ(wrapper.GetDescriptions(&untouched, nullptr, nullptr), 0);
    EXPECT_EQ(untouched, CString(L"same"));
    EXPECT_EQ(wrapper.SaveToDictionary(&untouched), 0) << "no records";
    EXPECT_EQ(untouched, CString(L"same"));
}

TEST_F(CGeoCoordSysTest, UserSystemIsSavedUsedAndDeleted) {
    CGeoCoordSys wrapper;
    fill(wrapper);
    EXPECT_EQ(wrapper.GetKeyName(), CString(L"SITE:"));
    CString error = L"old";
    ASSERT_EQ(wrapper.SaveToDictionary(&error), 1) << error.utf8();
    EXPECT_TRUE(error.IsEmpty());

    CGeoCoordSys reader;
    reader.SetKeyName(L"site:");
    EXPECT_EQ(reader.Exists(), 1);
    EXPECT_EQ(reader.IsUserDefined(), 1);
    EXPECT_EQ(reader.GetProjectionCode(), 3);
    EXPECT_EQ(reader.GetDatumMethod(), cs_DTCTYP_3PARM);
    double n, e, z;
    CString setUp;
    ASSERT_EQ(engine->SetCoordSys(L"SITE:", 0, CString(), &setUp), 1) << setUp.utf8();
    EXPECT_EQ(engine->GeodeticToGrid(34.0, -117.0, 0, &n, &e, &z), CGPSPosition::kConverted);
    EXPECT_NEAR(e, 0.0, 2.0);

    ASSERT_EQ(reader.DeleteFromDictionary(&error), 1) << error.utf8();
    EXPECT_EQ(reader.Exists(), 0);
    for (auto* found : {static_cast<void*>(CS_csdef("SITE:")), static_cast<void*>(CS_dtdef("SITE:")),
                        static_cast<void*>(CS_eldef("SITE:"))})
        EXPECT_EQ(found, nullptr);
}

TEST_F(CGeoCoordSysTest, SavingTriesAllThreeAndGathersEachFailure) {
    // "WGS84": the ellipsoid and datum keys are distributed ones, the system key is not. "ONE:"
    // names the distributed ellipsoid "GRS1980".
    auto records = readFixture("distributed.csmap");
    ASSERT_EQ(records.size(), 2u);
    CString error;
    EXPECT_EQ(records[0]->SaveToDictionary(&error), 0);
    EXPECT_EQ(error.Find(L"\r\n"), error.ReverseFind(L'\n') - 1) << "two lines: " << error.utf8();
    EXPECT_GE(error.Find(L"WGS84"), 0);
    cs_Csdef_* system = CS_csdef("WGS84");
    ASSERT_NE(system, nullptr) << "the system was still saved";
    CS_free(system);

    EXPECT_EQ(records[1]->SaveToDictionary(&error), 0);
    EXPECT_EQ(error.Find(L"\r\n"), -1) << "one line: " << error.utf8();
    EXPECT_GE(error.Find(L"GRS1980"), 0);
    CGeoCoordSys one;
    one.SetKeyName(L"ONE:");
    EXPECT_EQ(one.Exists(), 1) << "datum and system were saved and the distributed ellipsoid serves";
}

TEST_F(CGeoCoordSysTest, DeletingLeavesDistributedSystemsAndToleratesAMissingDatum) {
    CGeoCoordSys distributed;
    distributed.SetKeyName(L"UTM83-11");
    CString error = L"untouched";
    EXPECT_EQ(distributed.DeleteFromDictionary(&error), 0);
    EXPECT_EQ(error, CString(L"untouched"));
    EXPECT_EQ(distributed.Exists(), 1);

    CGeoCoordSys wrapper;
    fill(wrapper);
    ASSERT_EQ(wrapper.SaveToDictionary(&error), 1);
    cs_Dtdef_* datum = CS_dtdef("SITE:");
    ASSERT_NE(datum, nullptr);
    ASSERT_EQ(CS_dtdel(datum), 0);
    CS_free(datum);
    CGeoCoordSys again;
    again.SetKeyName(L"SITE:");
    EXPECT_EQ(again.DeleteFromDictionary(&error), 1) << error.utf8();
    EXPECT_EQ(CS_eldef("SITE:"), nullptr);
}

TEST_F(CGeoCoordSysTest, TablesAnswerByCode) {
    CString text = L"unchanged";
    EXPECT_EQ(CGeoCoordSys::GetProjectionKeyName(999, &text), 0);
    EXPECT_EQ(text, CString(L"unchanged"));
    EXPECT_EQ(CGeoCoordSys::GetProjectionKeyName(44, &text), 1);
    EXPECT_EQ(text, CString(L"UTM"));
    EXPECT_EQ(CGeoCoordSys::GetProjectionDescription(1285, &text), 1);
    EXPECT_GE(text.Find(L"Oblique Mercator"), 0);
    EXPECT_EQ(CGeoCoordSys::GetDatumMethodName(0, &text), 1);
    EXPECT_EQ(text, CString(L"NONE"));
    EXPECT_EQ(CGeoCoordSys::GetDatumMethodName(29, &text), 1);
    EXPECT_EQ(text, CString(L"MOLOBADEKAS"));
    EXPECT_EQ(CGeoCoordSys::GetDatumMethodName(77, &text), 1);
    EXPECT_EQ(text, CString(L"NONE"));
}

TEST_F(CGeoCoordSysTest, DictionaryFolderDefaultsToTheMappingFolderAndIsMadeWritable) {
    CGeoCoordSys wrapper;
    fill(wrapper);
    ASSERT_EQ(wrapper.SaveToDictionary(nullptr), 1);
    chmod((mapping / "Rad3_Systems").c_str(), 0444);
    CGeoCoordSys other;
    EXPECT_EQ(other.SetDictionaryFolder(CString()), CString());
    EXPECT_EQ(other.SetDictionaryFolder(L"\\elsewhere\\"), CString(L"\\mapping\\"));
    struct stat info {};
    ASSERT_EQ(stat((mapping / "Rad3_Systems").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
    std::unique_ptr<CGeoCoordSys> made(wrapper.CreateNew());
    EXPECT_FALSE(made->HasRecords());
}

} // namespace

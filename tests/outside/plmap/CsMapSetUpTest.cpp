// A set-up block comes from the dictionaries alone: every system the library sets up so is one
// that PROJ itself sets up, with the same unit and useful range, and the other way round.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/DictionaryFile.h"
#include "outside/plmap/ProjDefinition.h"
#include "outside/plmap/ProjEngine.h"
#include "tests/support/GeodesyTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class CsMapSetUpTest : public geodesytest::MappingFolderTest {
protected:
    // Sets the key up through PROJ as a conversion would: its PROJ text made, the CRS created,
    // its unit and grid box read. False when PROJ refuses it (or a record is missing).
    bool SetUpThroughProj(const std::string& key) {
        cs_Csdef_* system = CS_csdef(key.c_str());
        if (!system) return false;
        const bool ellipsoidAlone = system->dat_knm[0] == '\0';
        cs_Dtdef_* datum = ellipsoidAlone ? nullptr : CS_dtdef(system->dat_knm);
        cs_Eldef_* ellipsoid = CS_eldef(ellipsoidAlone ? system->elp_knm : datum ? datum->ell_knm : "");
        cs_Dtdef_ shift{};
        if (datum) shift = *datum;
        std::string text, error;
        const bool made = ellipsoid && (ellipsoidAlone || datum) &&
                          plmap::ProjTextOf(*system, shift, *ellipsoid, text, error) &&
                          engine.Prepare(key, text, error);
        lastText = text;
        CS_free(system);
        CS_free(datum);
        CS_free(ellipsoid);
        return made;
    }

    // The grid box the earlier set-up made of the system's lon/lat range or area of use.
    bool ProjGridBox(const std::string& key, const cs_Csdef_& s, double min[2], double max[2]) {
        plmap::LngLatBox box{s.ll_min[0], s.ll_min[1], s.ll_max[0], s.ll_max[1]};
        const bool given = box.west != box.east && box.south < box.north;
        if (!given && !engine.AreaOfUse(key, box)) return false;
        return engine.GridBox(key, box, min, max);
    }

    plmap::ProjEngine engine;
    std::string lastText;
};

std::vector<std::string> everyKey() {
    std::vector<std::string> keys;
    char group[cs_GRPNM_DEF * 2];
    for (int g = 0; CS_csGrpEnum(g, group, sizeof group, nullptr, 0) == 1; ++g) {
        cs_Csgrplst_ entry{};
        for (int i = 0; CS_csEnumByGroup(i, group, &entry) == 1; ++i)
            keys.emplace_back(entry.key_nm);
    }
    return keys;
}

// Whether CS_xychk puts the point inside the block's range.
bool inside(const cs_Csprm_& block, double x, double y) {
    const double xy[1][3] = {{x, y, 0}};
    return CS_xychk(&block, 1, xy) == 0;
}

// Every shipped and demo system: the block exists exactly when PROJ sets the system up, tells
// PROJ's metres per unit and checks PROJ's grid box; a conversion then makes the PROJ objects.
TEST_F(CsMapSetUpTest, EveryShippedSystemExistsExactlyWhenProjSetsItUp) {
    const std::filesystem::path demo =
        std::filesystem::path(PL_TEST_DATA).parent_path().parent_path() / "demo/device/Programs/mapping";
    for (const char* name : {"Rad3_Systems", "Rad3_Datums", "Rad3_Ellipsoids"})
        std::filesystem::copy_file(demo / name, mapping / name);
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    cs_Csdef_ usFeet{};
    std::strcpy(usFeet.key_nm, "USFEET:");
    std::strcpy(usFeet.group, "UDS");
    std::strcpy(usFeet.dat_knm, "NAD83");
    std::strcpy(usFeet.prj_knm, "LM2SP");
    std::strcpy(usFeet.unit, "FOOT");
    usFeet.prj_prm1 = 34.03, usFeet.prj_prm2 = 35.47, usFeet.org_lng = -118, usFeet.org_lat = 33.5;
    usFeet.x_off = 6561666.667, usFeet.y_off = 1640416.667;
    ASSERT_GE(CS_csupd(&usFeet, 0), 0);
    const std::vector<std::string> keys = everyKey();
    ASSERT_GT(keys.size(), 150u);
    int usable = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        cs_Csprm_* block = CS_csloc(key.c_str());
        const bool throughProj = SetUpThroughProj(key);
        ASSERT_EQ(block != nullptr, throughProj) << lastText;
        if (!block) continue;
        ++usable;
        EXPECT_EQ(block->unit_scl, engine.MetresPerUnit(key)) << std::setprecision(17) << block->unit_scl;
        double min[2], max[2];
        const cs_Csdef_& s = block->csdef;
        const bool given = s.xy_min[0] < s.xy_max[0] && s.xy_min[1] < s.xy_max[1];
        if (given) std::memcpy(min, s.xy_min, sizeof min), std::memcpy(max, s.xy_max, sizeof max);
        const bool ranged = given || ProjGridBox(key, s, min, max);
        // A lon/lat range across the date line stays as PROJ's box gives it (west above east):
        // inside are the longitudes from west up to 180 and from -180 up to east.
        const bool wrapped = min[0] > max[0];
        const double cx = (min[0] + max[0]) / 2, cy = (min[1] + max[1]) / 2;
        const double dx = std::fabs(max[0] - min[0]) * 1e-6, dy = std::fabs(max[1] - min[1]) * 1e-6;
        for (const auto& [x, y] : {std::pair{cx, cy},
                                   {min[0] + dx, min[1] + dy},
                                   {max[0] - dx, max[1] - dy},
                                   {min[0] - dx, cy},
                                   {cx, max[1] + dy},
                                   {1e12, -1e12}}) {
            const bool inX = wrapped ? x >= min[0] || x <= max[0] : x >= min[0] && x <= max[0];
            const bool within = !ranged || (inX && y >= min[1] && y <= max[1]);
            EXPECT_EQ(inside(*block, x, y), within) << x << " " << y;
        }
        if (ranged) {
            double xyz[3] = {cx, cy, 0};
            EXPECT_EQ(CS_cnvrt(key.c_str(), "LL84", xyz), 0);
        }
        CS_free(block);
    }
    EXPECT_EQ(usable, int(keys.size())) << "every shipped system is usable";
}

// User definitions of every projection, their parameters drawn from the values PROJ is
// particular about: the library takes exactly those PROJ takes.
// A range checked again after the system's definition changed is the new one, though the last
// check of the same system on the same thread was of the old.
TEST_F(CsMapSetUpTest, ARedefinedRangeIsCheckedAfresh) {
    cs_Csdef_ system{};
    std::strcpy(system.key_nm, "RANGED:");
    std::strcpy(system.group, "UDS");
    std::strcpy(system.dat_knm, "NAD83");
    std::strcpy(system.prj_knm, "LM2SP");
    std::strcpy(system.unit, "FOOT");
    system.prj_prm1 = 34.03, system.prj_prm2 = 35.47, system.org_lng = -118, system.org_lat = 33.5;
    system.x_off = 6561666.667, system.y_off = 1640416.667;
    system.ll_min[0] = -119, system.ll_min[1] = 33, system.ll_max[0] = -117, system.ll_max[1] = 35;
    ASSERT_GE(CS_csupd(&system, 0), 0);
    // The origin of the projection lies at the false easting and northing.
    const double x = system.x_off, y = system.y_off;
    cs_Csprm_* block = CS_csloc("RANGED:");
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(inside(*block, x, y));
    CS_free(block);
    system.ll_min[0] = -110, system.ll_max[0] = -109;
    ASSERT_GE(CS_csupd(&system, 0), 0);
    block = CS_csloc("RANGED:");
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(inside(*block, x, y));
    CS_free(block);
}

TEST_F(CsMapSetUpTest, UserParametersAreTakenExactlyWhenProjTakesThem) {
    cs_Eldef_ sphere{};
    std::strcpy(sphere.key_nm, "ROUND:");
    std::strcpy(sphere.group, "UDS");
    sphere.e_rad = sphere.p_rad = 6371000.0;
    ASSERT_GE(CS_elupd(&sphere, 0), 0);
    const double values[] = {0,  1e-12, 0.5, 1,    -1, 0.9996, 2,    12, 12.7, 30,  -30,  45,
                             60, 61,    89,  89.9, 90, -90,    90.5, 91, -91,  180, -180, 200};
    std::mt19937 random(20261228);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<int> coin(0, 1);
    // Written in one file: a dictionary rewritten for each definition would be the test's time.
    std::vector<plmap::TextRecord> records;
    for (const cs_Prjtab_* projection = cs_Prjtab; projection->end != 0; ++projection) {
        for (int trial = 0; trial < 60; ++trial) {
            cs_Csdef_ s{};
            std::snprintf(s.key_nm, sizeof s.key_nm, "P%d-%d:", projection->code, trial);
            std::strcpy(s.group, "UDS");
            std::strcpy(s.prj_knm, projection->key_nm);
            std::strcpy(s.unit, projection->code == 1 ? "DEGREE" : "METER");
            if (coin(random))
                std::strcpy(s.dat_knm, "WGS84");
            else
                std::strcpy(s.elp_knm, coin(random) ? "ROUND:" : "GRS1980");
            for (double* value : {&s.prj_prm1, &s.prj_prm2, &s.prj_prm3, &s.org_lng, &s.org_lat, &s.scl_red})
                *value = values[pick(random)];
            s.x_off = 500000;
            records.push_back(plmap::FromSystem(s));
        }
    }
    std::ofstream(mapping / "Rad3_Systems")
        << plmap::FormatRecords("Rad3_Systems", plmap::kDictionaryVersion, records);
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    int taken = 0, refused = 0;
    for (const plmap::TextRecord& record : records) {
        SCOPED_TRACE(record.key);
        cs_Csprm_* block = CS_csloc(record.key.c_str());
        const bool throughProj = SetUpThroughProj(record.key);
        EXPECT_EQ(block != nullptr, throughProj)
            << (block ? "located, PROJ refuses: " : "refused, PROJ takes: ") << lastText;
        (block ? taken : refused) += 1;
        CS_free(block);
    }
    EXPECT_GT(taken, 300);
    EXPECT_GT(refused, 300);
}

// A parameter that is not a number makes no system, whatever PROJ would make of its text.
TEST_F(CsMapSetUpTest, ParametersThatAreNotNumbersMakeNoSystem) {
    for (double bad : {double(NAN), HUGE_VAL}) {
        cs_Csdef_ s{};
        std::strcpy(s.key_nm, "BROKEN:");
        std::strcpy(s.group, "UDS");
        std::strcpy(s.dat_knm, "WGS84");
        std::strcpy(s.prj_knm, "TM");
        std::strcpy(s.unit, "METER");
        s.scl_red = 1;
        s.y_off = bad;
        ASSERT_GE(CS_csupd(&s, 0), 0);
        EXPECT_EQ(CS_csloc("BROKEN:"), nullptr) << bad;
        EXPECT_EQ(CS_errnum(), cs_SETUP);
    }
}

// The block is the dictionaries' work: a conversion's failure to make the PROJ objects is the
// conversion's error. A user's own PROJ text is judged by PROJ when the block is made.
TEST_F(CsMapSetUpTest, UserProjTextIsJudgedByProjWhenLocated) {
    cs_Csdef_ s{};
    std::strcpy(s.key_nm, "OWNTEXT:");
    std::strcpy(s.group, "UDS");
    std::strcpy(s.dat_knm, "WGS84");
    std::strcpy(s.prj_knm, "UTM");
    std::strcpy(s.unit, "METER");
    std::strcpy(s.proj, "+proj=nonesuch +type=crs");
    ASSERT_GE(CS_csupd(&s, 0), 0);
    EXPECT_EQ(CS_csloc("OWNTEXT:"), nullptr);
    EXPECT_EQ(CS_errnum(), cs_SETUP);
    std::strcpy(s.proj, "EPSG:32633");
    ASSERT_GE(CS_csupd(&s, 0), 0);
    cs_Csprm_* block = CS_csloc("OWNTEXT:");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->hasRange, cs_RANGE_ON_CHECK) << "PROJ's area of use";
    EXPECT_TRUE(inside(*block, 500000, 5000000));
    EXPECT_FALSE(inside(*block, 500000, -5000000));
    CS_free(block);
}

} // namespace

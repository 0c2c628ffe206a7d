// Conversions, grid factors and the useful range against PROJ's own command-line tools and
// textbook formulas.
#include "outside/plmap/CsMap.h"
#include "outside/plmap/ProjEngine.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using geodesytest::RunProjTool;

constexpr double kMillimetre = 0.001;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

class CsMapConversionTest : public geodesytest::MappingFolderTest {};

struct Case {
    const char* source;
    const char* target;
    const char* cs2cs; // cs2cs arguments of the same pair; input and output in their axis order
    bool sourceLatFirst;
    bool targetLatFirst;
    std::array<double, 3> point; // longitude or east, latitude or north, height
};

TEST_F(CsMapConversionTest, ConversionsAgreeWithCs2csToAMillimetre) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    const Case cases[] = {
        {"LL84", "UTM84-11N", "EPSG:4326 EPSG:32611", true, false, {-115.2, 34.5, 0}},
        {"LL84", "UTM84-11N", "EPSG:4326 EPSG:32611", true, false, {-119.9, 48.1, 0}},
        {"UTM84-11N", "LL84", "EPSG:32611 EPSG:4326", false, true, {401234.5, 5012345.6, 0}},
        {"LL84", "UTM84-33S", "EPSG:4326 EPSG:32733", true, false, {16.7, -30.2, 0}},
        {"LL84", "LAMBERT93", "EPSG:4326 EPSG:2154", true, false, {3.2, 46.5, 0}},
        {"LL84", "LAMBERT93", "EPSG:4326 EPSG:2154", true, false, {-1.6, 48.9, 0}},
        {"LAMBERT93", "LL84", "EPSG:2154 EPSG:4326", false, true, {652000.0, 6862000.0, 0}},
        {"TESTED:",
         "UTM84-31N",
         "+proj=tmerc +lon_0=3 +k_0=0.9996 +x_0=500000 +a=6378388 +rf=297 "
         "+towgs84=-87,-98,-121,0.5,-0.3,0.8,1.2 +units=m +to +proj=utm +zone=31 +datum=WGS84",
         false,
         false,
         {512345.0, 5401234.0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        double xyz[3] = {c.point[0], c.point[1], c.point[2]};
        ASSERT_EQ(CS_cnvrt(c.source, c.target, xyz), 0);
        const std::string line = c.sourceLatFirst
                                     ? std::to_string(c.point[1]) + " " + std::to_string(c.point[0])
                                     : std::to_string(c.point[0]) + " " + std::to_string(c.point[1]);
        const auto out = RunProjTool("cs2cs -f %.10f " + std::string(c.cs2cs), {line + " 0"});
        ASSERT_TRUE(out);
        const double x = c.targetLatFirst ? (*out)[0][1] : (*out)[0][0];
        const double y = c.targetLatFirst ? (*out)[0][0] : (*out)[0][1];
        const double tolerance = c.targetLatFirst ? kMillimetre / 111000.0 : kMillimetre;
        EXPECT_NEAR(xyz[0], x, tolerance);
        EXPECT_NEAR(xyz[1], y, tolerance);
    }
}

// A system in feet converts in feet as cs2cs does, and its block tells the metres per foot; a
// user definition holds its false origin in its own unit.
TEST_F(CsMapConversionTest, FeetSystemsConvertInTheirUnitAndTellIt) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        SCOPED_TRACE(system.key);
        const cs_Csprm_* block = CSbcclu(system.key);
        ASSERT_NE(block, nullptr);
        EXPECT_DOUBLE_EQ(block->unit_scl, system.metresPerFoot);
        double xyz[3] = {system.longitude, system.latitude, 10.0};
        ASSERT_EQ(CS_cnvrt("LL84", system.key, xyz), 0);
        const auto metres = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
        ASSERT_TRUE(metres) << "cs2cs failed or is not installed";
        EXPECT_NEAR(xyz[0] * system.metresPerFoot, (*metres)[1], kMillimetre);
        EXPECT_NEAR(xyz[1] * system.metresPerFoot, (*metres)[0], kMillimetre);
        EXPECT_NEAR(xyz[2], 10.0, kMillimetre) << "heights stay in metres";
    }
    EXPECT_EQ(CSbcclu("UTM84-11N")->unit_scl, 1.0);
    EXPECT_EQ(CSbcclu("LL84")->unit_scl, 1.0);
}

// The grid factors of a system in feet are its projection's, as for one in metres.
TEST_F(CsMapConversionTest, GridFactorsOfFeetSystemsAreTheirProjections) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        SCOPED_TRACE(system.key);
        double scale = 0, convergence = 0;
        ASSERT_TRUE(geodesytest::ProjFactors(geodesytest::ProjTextOf(system.epsg), system.longitude,
                                             system.latitude, scale, convergence))
            << "proj or projinfo failed or is not installed";
        const double lnglat[2] = {system.longitude, system.latitude};
        EXPECT_NEAR(CS_scale(system.key, lnglat), scale, 1e-8);
        EXPECT_NEAR(CS_cnvrg(system.key, lnglat), convergence, 1e-7);
    }
}

// A rotation point datum (Molodensky-Badekas) becomes an equal seven-parameter shift; PROJ's own
// molobadekas step checks it, heights included.
TEST_F(CsMapConversionTest, RotationPointDatumAgreesWithProjsMolodenskyBadekas) {
    ASSERT_TRUE(outside::Program("cct"));
    cs_Eldef_ ellipsoid{};
    std::strcpy(ellipsoid.key_nm, "MB:");
    ellipsoid.e_rad = 6378388.0;
    ellipsoid.p_rad = 6378388.0 * (1 - 1 / 297.0);
    cs_Dtdef_ datum{};
    std::strcpy(datum.key_nm, "MB:");
    std::strcpy(datum.ell_knm, "MB:");
    datum.delta_X = -87, datum.delta_Y = -98, datum.delta_Z = -121;
    datum.rot_X = 0.5, datum.rot_Y = -0.3, datum.rot_Z = 0.8, datum.bwscale = 1.2;
    datum.rotpt_X = 4200000, datum.rotpt_Y = 300000, datum.rotpt_Z = 4700000;
    datum.to84_via = cs_DTCTYP_MOLBDK;
    cs_Csdef_ system{};
    std::strcpy(system.key_nm, "MB:");
    std::strcpy(system.dat_knm, "MB:");
    std::strcpy(system.prj_knm, "LL");
    std::strcpy(system.group, "UDS");
    std::strcpy(system.unit, "DEGREE");
    ASSERT_GE(CS_elupd(&ellipsoid, 0), 0);
    ASSERT_GE(CS_dtupd(&datum, 0), 0);
    ASSERT_GE(CS_csupd(&system, 0), 0);
    double llh[3] = {3.5, 48.0, 100.0};
    ASSERT_EQ(CS_cnvrt("MB:", "LL84", llh), 0);
    const auto out = RunProjTool("cct -d 10 +proj=pipeline +step +proj=cart +a=6378388 +rf=297 "
                                 "+step +proj=molobadekas +x=-87 +y=-98 +z=-121 +rx=0.5 +ry=-0.3 +rz=0.8 "
                                 "+s=1.2 +px=4200000 +py=300000 +pz=4700000 +convention=position_vector "
                                 "+step +inv +proj=cart +ellps=WGS84",
                                 {"3.5 48.0 100 0"});
    ASSERT_TRUE(out);
    EXPECT_NEAR(llh[0], (*out)[0][0], 1e-8);
    EXPECT_NEAR(llh[1], (*out)[0][1], 1e-8);
    EXPECT_NEAR(llh[2], (*out)[0][2], kMillimetre);
}

TEST_F(CsMapConversionTest, GeocentricAgreesWithCs2csAndRoundTrips) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    const double points[][3] = {{-115.2, 34.5, 100.0}, {151.2, -33.9, 35.0}, {0.0, 89.9, -20.0}};
    for (const auto& llh : points) {
        double xyz[3];
        ASSERT_EQ(CS_geoctrGetXyz(xyz, llh), 0);
        const auto out = RunProjTool(
            "cs2cs -f %.6f EPSG:4979 EPSG:4978",
            {std::to_string(llh[1]) + " " + std::to_string(llh[0]) + " " + std::to_string(llh[2])});
        ASSERT_TRUE(out);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(xyz[i], (*out)[0][std::size_t(i)], kMillimetre);
        double back[3];
        ASSERT_EQ(CS_geoctrGetLlh(back, xyz), 0);
        EXPECT_NEAR(back[0], llh[0], 1e-9);
        EXPECT_NEAR(back[1], llh[1], 1e-9);
        EXPECT_NEAR(back[2], llh[2], 1e-4);
    }
}

// Convergence and point scale of transverse Mercator from the textbook series (Snyder), at a point
// east of the central meridian in the northern hemisphere: the convergence is positive there.
TEST_F(CsMapConversionTest, ConvergenceAndScaleEastOfTheCentralMeridianFollowTheSeries) {
    const double lng = -115.0, lat = 45.0; // zone 11, central meridian -117
    const double dl = 2.0 * kDegree, phi = lat * kDegree;
    const double e2 = 0.00669437999014, ep2 = e2 / (1 - e2);
    const double c = std::cos(phi), s = std::sin(phi), t2 = std::tan(phi) * std::tan(phi), eta2 = ep2 * c * c;
    const double gamma = dl * s * (1 + dl * dl * c * c / 3 * (1 + 3 * eta2 + 2 * eta2 * eta2));
    const double k = 0.9996 * (1 + dl * dl * c * c / 2 * (1 + eta2) +
                               std::pow(dl * c, 4) / 24 * (5 - 4 * t2 + 14 * eta2 - 28 * t2 * eta2));
    const double lnglat[2] = {lng, lat};
    EXPECT_NEAR(CS_cnvrg("UTM84-11N", lnglat), gamma / kDegree, 1e-6);
    EXPECT_GT(CS_cnvrg("UTM84-11N", lnglat), 0.0);
    EXPECT_NEAR(CS_scale("UTM84-11N", lnglat), k, 1e-7);
    const double west[2] = {-119.0, 45.0};
    EXPECT_NEAR(CS_cnvrg("UTM84-11N", west), -gamma / kDegree, 1e-6);
}

TEST_F(CsMapConversionTest, FactorsOfAGeographicOrUnknownSystemFail) {
    const double lnglat[2] = {-115.0, 45.0};
    EXPECT_EQ(CS_cnvrg("LL84", lnglat), -360.0);
    EXPECT_EQ(CS_scale("NOSUCH", lnglat), -360.0);
}

TEST_F(CsMapConversionTest, UsefulRangeIsTheSystemsAreaOfUse) {
    const cs_Csprm_* block = CSbcclu("UTM84-11N");
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->hasRange);
    double inside[1][3] = {{-116.0, 40.0, 0}};
    double outside[1][3] = {{-100.0, 40.0, 0}};
    ASSERT_EQ(CS_cnvrt("LL84", "UTM84-11N", inside[0]), 0);
    ASSERT_EQ(CS_cnvrt("LL84", "UTM84-11N", outside[0]), 0);
    EXPECT_EQ(CS_xychk(block, 1, inside), 0);
    EXPECT_NE(CS_xychk(block, 1, outside), 0);
}

// NAD83's area of use crosses the date line: projinfo EPSG:4269 gives BBOX[14.92, 167.65, 86.45,
// -40.73] (south, west, north, east).
TEST_F(CsMapConversionTest, AGeographicRangeAcrossTheDateLine) {
    const cs_Csprm_* block = CSbcclu("LL83");
    ASSERT_NE(block, nullptr);
    const struct {
        double lng, lat;
        bool inside;
    } cases[] = {
        {-100.0, 40.0, true}, {170.0, 52.0, true},   {180.0, 60.0, true},   {-180.0, 60.0, true},
        {-41.0, 50.0, true},  {167.7, 20.0, true},   {-40.0, 50.0, false},  {10.0, 50.0, false},
        {167.6, 50.0, false}, {-100.0, 14.0, false}, {-100.0, 86.5, false},
    };
    for (const auto& c : cases) {
        const double xy[1][3] = {{c.lng, c.lat, 0}};
        EXPECT_EQ(CS_xychk(block, 1, xy), c.inside ? 0 : 1) << c.lng << " " << c.lat;
    }
}

// A conversion prepared for many points gives what CS_cnvrt gives, also after its system's
// datum changed in the dictionaries, and fails as CS_cnvrt does.
TEST_F(CsMapConversionTest, APreparedConversionGivesWhatCS_cnvrtGives) {
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    cs_Cnvrt_* prepared = CS_cnvrtNew("LL84", "TESTED:");
    const auto expectSame = [&]() -> double {
        double once[3] = {3.5, 48.0, 120.0}, ready[3] = {3.5, 48.0, 120.0};
        EXPECT_EQ(CS_cnvrt("LL84", "TESTED:", once), 0);
        EXPECT_EQ(CS_cnvrtPrepared(prepared, ready), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ready[i], once[i]) << i;
        return ready[0];
    };
    const double before = expectSame();
    cs_Dtdef_* datum = CS_dtdef("TESTED:");
    ASSERT_NE(datum, nullptr);
    datum->delta_X += 100;
    ASSERT_GE(CS_dtupd(datum, 0), 0);
    CS_free(datum);
    EXPECT_NE(expectSame(), before) << "the changed datum is taken";
    CS_cnvrtFree(prepared);

    cs_Cnvrt_* unknown = CS_cnvrtNew("LL84", "NOSUCH");
    double xyz[3] = {1, 2, 3};
    EXPECT_NE(CS_cnvrtPrepared(unknown, xyz), 0);
    EXPECT_EQ(CS_errnum(), cs_NOT_FOUND);
    EXPECT_EQ(xyz[0], 1);
    CS_cnvrtFree(unknown);
    EXPECT_NE(CS_cnvrtPrepared(nullptr, xyz), 0);
}

// A prepared conversion converts on its thread while another thread converts through the library
// and makes it forget its definitions: every point comes out as alone.
TEST_F(CsMapConversionTest, APreparedConversionConvertsBesideOtherThreads) {
    double expected[3] = {-117.5, 34.5, 10.0};
    ASSERT_EQ(CS_cnvrt("LL84", "UTM83-11", expected), 0);
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; !done; ++i) {
            double xyz[3] = {3.5, 48.0, 0.0};
            CS_cnvrt("LL84", "UTM84-31N", xyz);
            if (i % 50 == 0) CS_csCacheFlush();
        }
    });
    cs_Cnvrt_* prepared = CS_cnvrtNew("LL84", "UTM83-11");
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        double xyz[3] = {-117.5, 34.5, 10.0};
        if (CS_cnvrtPrepared(prepared, xyz) != 0 || xyz[0] != expected[0] || xyz[1] != expected[1])
            ++mismatches;
    }
    done = true;
    other.join();
    CS_cnvrtFree(prepared);
    EXPECT_EQ(mismatches, 0);
}

// The catalogue writes out the axes and names of its ellipsoids and datums so that reading them
// needs no database: they are exactly what PROJ's database gives, flattening and eccentricity
// computed from the axes as for a definition that names only its database entry.
TEST_F(CsMapConversionTest, TheCataloguesEllipsoidsAndDatumsAreWhatProjsDatabaseGives) {
    plmap::ProjEngine database;
    for (const char* key : {"WGS84", "GRS1980", "CLRK66", "INTNL", "BESSEL", "AIRY30"}) {
        SCOPED_TRACE(key);
        cs_Eldef_* ellipsoid = CS_eldef(key);
        ASSERT_NE(ellipsoid, nullptr);
        double a = 0, b = 0;
        std::string name;
        ASSERT_TRUE(database.DatabaseEllipsoid(ellipsoid->proj, a, b, name));
        const double flat = 1.0 - b / a;
        EXPECT_EQ(ellipsoid->e_rad, a);
        EXPECT_EQ(ellipsoid->p_rad, b);
        EXPECT_EQ(ellipsoid->flat, flat);
        EXPECT_EQ(ellipsoid->ecent, std::sqrt(flat * (2.0 - flat)));
        EXPECT_EQ(name, ellipsoid->name);
        CS_free(ellipsoid);
    }
    for (const char* key : {"WGS84", "NAD83", "NAD83CSRS", "HARN", "ETRS89", "RGF93"}) {
        SCOPED_TRACE(key);
        cs_Dtdef_* datum = CS_dtdef(key);
        ASSERT_NE(datum, nullptr);
        std::string name;
        ASSERT_TRUE(database.DatabaseName(datum->source, name));
        EXPECT_EQ(name, datum->name);
        CS_free(datum);
    }
}

// Whether the process holds PROJ's database open.
bool databaseOpen() {
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && target.filename() == "proj.db") return true;
    }
    return false;
}

// The calls of the program's start check of the dictionaries, then a conversion: 0 when the check
// opened no database and the conversion did.
int checkThenConvert() {
    const bool before = databaseOpen();
    cs_Csdef_* system = CS_csdef("LL84");
    cs_Dtdef_* datum = CS_dtdef("WGS84");
    cs_Eldef_* ellipsoid = CS_eldef("WGS84");
    const bool found = system && datum && ellipsoid && CS_geoctrSetUp("WGS84", nullptr) == 0;
    CS_free(system);
    CS_free(datum);
    CS_free(ellipsoid);
    if (before || !found || databaseOpen()) return 1;
    double xyz[3] = {-117.5, 34.5, 10.0};
    return CS_cnvrt("LL84", "UTM83-11", xyz) == 0 && databaseOpen() ? 0 : 2;
}

// The program's start checks the dictionaries before its first screen: that reads nothing of
// PROJ's database, which the first conversion opens.
TEST_F(CsMapConversionTest, TheStartsDictionaryCheckOpensNoDatabase) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkThenConvert()), ::testing::ExitedWithCode(0), "");
}

TEST_F(CsMapConversionTest, FailedConversionsReportAndNeverGiveInfiniteValues) {
    double unknown[3] = {1, 2, 3};
    EXPECT_NE(CS_cnvrt("LL84", "NOSUCH", unknown), 0);
    EXPECT_EQ(CS_errnum(), cs_NOT_FOUND);
    EXPECT_EQ(unknown[0], 1);
    for (double latitude : {95.0, double(NAN)}) {
        double beyond[3] = {-117.0, latitude, 0.0};
        EXPECT_NE(CS_cnvrt("LL84", "UTM84-11N", beyond), 0) << latitude;
        EXPECT_EQ(CS_errnum(), cs_CONVERT);
        char message[260];
        CS_errmsg(message, sizeof message);
        EXPECT_GT(std::strlen(message), 0u);
        EXPECT_EQ(beyond[0], -117.0);
    }
}

TEST_F(CsMapConversionTest, SetUpBlocksCarryDatumAndProjection) {
    const cs_Csprm_* utm = CSbcclu("utm83-11");
    ASSERT_NE(utm, nullptr);
    EXPECT_STREQ(utm->csdef.key_nm, "UTM83-11");
    EXPECT_EQ(utm->prj_code, 44);
    EXPECT_EQ(utm->datum.to84_via, cs_DTCTYP_7PARM);
    EXPECT_GT(std::strlen(utm->datum.dt_name), 0u);
    cs_Csprm_* located = CS_csloc("LL84");
    ASSERT_NE(located, nullptr);
    EXPECT_EQ(located->prj_code, 1);
    CS_free(located);
    EXPECT_EQ(CS_csIsValid("NOSUCH"), 0);
}

} // namespace

// The conversion engine: project grid both ways, vertical models, range results, the lock, the
// calibration and sounder hooks, system-to-system conversions and the set-up's errors.
#include "GeodesyTestSupport.h"

#include "platform/system/Sync.h"
#include "platform/system/Threads.h"
#include "tests/support/OutsideTools.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <proj.h>
#include <proj_experimental.h>
#include <thread>

namespace {

constexpr double kMillimetre = 0.001;
constexpr double kMmInDegrees = 1e-8;

class CGPSPositionTest : public EngineTest {
protected:
    void setUp(const CString& key, int kind = 0, const CString& geoid = CString()) {
        CString error;
        ASSERT_EQ(engine->SetCoordSys(key, kind, geoid, &error), 1) << error.utf8();
    }
    void writeEgm96Bin(const char* name) {
        ASSERT_TRUE(outside::Need(std::filesystem::exists(geodesytest::kEgm96), "proj-data's egm96_15.gtx"));
        auto gtx = geodesytest::ReadGtx(geodesytest::kEgm96);
        ASSERT_TRUE(gtx);
        geodesytest::WriteNgsBin(*gtx, mapping / name);
    }
};

TEST_F(CGPSPositionTest, ProjectGridBothWaysAgreesWithTheLibrary) {
    ASSERT_EQ(engine->InitCoordSys(1, 1), 1);
    EXPECT_EQ(engine->GetProjectKey(), CString(L"UTM83-11"));
    double n = 0, e = 0, z = 0;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 123.4, &n, &e, &z), CGPSPosition::kConverted);
    double xyz[3] = {-117.5, 34.5, 123.4};
    ASSERT_EQ(CS_cnvrt("LL84", "UTM83-11", xyz), 0);
    EXPECT_DOUBLE_EQ(n, xyz[1]);
    EXPECT_DOUBLE_EQ(e, xyz[0]);
    EXPECT_DOUBLE_EQ(z, 123.4);
    double lat = 0, lon = 0, h = 0;
    ASSERT_EQ(engine->GridToGeodetic(n, e, z, &lat, &lon, &h), CGPSPosition::kConverted);
    EXPECT_NEAR(lat, 34.5, kMmInDegrees);
    EXPECT_NEAR(lon, -117.5, kMmInDegrees);
    EXPECT_DOUBLE_EQ(h, 123.4);
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, nullptr, nullptr, nullptr), CGPSPosition::kConverted);
    // The missing height passes like any number.
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, CGPSPosition::kMissingHeight, &n, &e, &z), 1);
    EXPECT_EQ(z, CGPSPosition::kMissingHeight);
}

// PROJ's own EPSG:4326 to EPSG:26911, both in 3D and longitude first, as UTM83-11's catalogue
// entry names them: x, y, z of one position.
std::array<double, 3> projUtm83Zone11(double latitude, double longitude, double height) {
    PJ_CONTEXT* ctx = proj_context_create();
    const auto crs3d = [ctx](const char* code) {
        PJ* flat = proj_create(ctx, code);
        PJ* promoted = proj_crs_promote_to_3D(ctx, nullptr, flat);
        proj_destroy(flat);
        return promoted;
    };
    PJ* from = crs3d("EPSG:4326");
    PJ* to = crs3d("EPSG:26911");
    PJ* raw = proj_create_crs_to_crs_from_pj(ctx, from, to, nullptr, nullptr);
    PJ* op = proj_normalize_for_visualization(ctx, raw);
    const PJ_COORD c = proj_trans(op, PJ_FWD, proj_coord(longitude, latitude, height, HUGE_VAL));
    for (PJ* pj : {op, raw, to, from})
        proj_destroy(pj);
    proj_context_destroy(ctx);
    return {c.xyz.x, c.xyz.y, c.xyz.z};
}

// A run of positions on the project grid is PROJ's own to the last bit, inside the useful range
// and beyond it, also after the library forgot its definitions and set the system up again.
TEST_F(CGPSPositionTest, ProjectGridIsProjsOwnToTheBit) {
    setUp(L"UTM83-11");
    const struct {
        double latitude, longitude, height;
        int status;
    } cases[] = {
        {34.5, -117.5, 123.4, CGPSPosition::kConverted},   {32.1, -119.9, 0.0, CGPSPosition::kConverted},
        {47.9, -114.2, -30.0, CGPSPosition::kConverted},   {40.0, -117.0, 4000.0, CGPSPosition::kConverted},
        {34.5, -104.0, 10.0, CGPSPosition::kOutsideRange}, {20.0, -117.0, 0.0, CGPSPosition::kOutsideRange},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << pass << ": " << c.latitude << " " << c.longitude);
            const auto expected = projUtm83Zone11(c.latitude, c.longitude, c.height);
            double n = 0, e = 0, z = 0;
            EXPECT_EQ(engine->GeodeticToGrid(c.latitude, c.longitude, c.height, &n, &e, &z), c.status);
            EXPECT_EQ(e, expected[0]);
            EXPECT_EQ(n, expected[1]);
            EXPECT_EQ(z, c.height);
        }
        CS_csCacheFlush();
    }
}

TEST_F(CGPSPositionTest, OutsideTheUsefulRangeGivesTwoButNeverForUserSystems) {
    setUp(L"UTM83-11");
    double n = 0, e = 0, z = 0;
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -104.0, 0, &n, &e, &z), CGPSPosition::kOutsideRange);
    EXPECT_NE(e, 0.0);
    double lat, lon, h;
    EXPECT_EQ(engine->GridToGeodetic(n, e, z, &lat, &lon, &h), CGPSPosition::kOutsideRange);

    const double range[4] = {2.0, 40.0, 4.0, 50.0};
    char message[260];
    const bool added = geodesytest::AddShiftedUserSystem(range);
    CS_errmsg(message, sizeof message);
    ASSERT_TRUE(added) << message;
    ASSERT_NE(CSbcclu("TESTED:"), nullptr);
    ASSERT_TRUE(CSbcclu("TESTED:")->hasRange);
    setUp(L"TESTED:");
    EXPECT_EQ(engine->GeodeticToGrid(45.0, 3.0, 0, &n, &e, &z), CGPSPosition::kConverted);
    EXPECT_EQ(engine->GeodeticToGrid(45.0, 12.0, 0, &n, &e, &z), CGPSPosition::kConverted);
}

// NAD83 lat/long, whose area of use runs from 167.65 east across the date line to 40.73 west
// (projinfo EPSG:4269), takes positions in North America and the Aleutians, not in Europe.
TEST_F(CGPSPositionTest, GeographicSystemAcrossTheDateLineIsInRangeInItsArea) {
    setUp(L"LL83");
    double n = 0, e = 0, z = 0;
    EXPECT_EQ(engine->GeodeticToGrid(40.0, -100.0, 0, &n, &e, &z), CGPSPosition::kConverted);
    EXPECT_EQ(engine->GeodeticToGrid(52.0, 178.0, 0, &n, &e, &z), CGPSPosition::kConverted);
    EXPECT_EQ(engine->GeodeticToGrid(50.0, 10.0, 0, &n, &e, &z), CGPSPosition::kOutsideRange);
}

TEST_F(CGPSPositionTest, EllipsoidOfTheProjectDatumCarriesTheHeightThroughTheDatumShift) {
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    double n0, e0, z0, n1, e1, z1;
    setUp(L"TESTED:", CGPSPosition::kEllipsoidWgs84);
    ASSERT_EQ(engine->GeodeticToGrid(48.0, 3.5, 200.0, &n0, &e0, &z0), 1);
    EXPECT_DOUBLE_EQ(z0, 200.0);
    setUp(L"TESTED:", CGPSPosition::kEllipsoidProjectDatum);
    ASSERT_EQ(engine->GeodeticToGrid(48.0, 3.5, 200.0, &n1, &e1, &z1), 1);
    EXPECT_GT(std::abs(z1 - 200.0), 1.0);
    EXPECT_NEAR(n0, n1, kMillimetre);
    double lat, lon, h;
    ASSERT_EQ(engine->GridToGeodetic(n1, e1, z1, &lat, &lon, &h), 1);
    EXPECT_NEAR(h, 200.0, kMillimetre);
    EXPECT_NEAR(lat, 48.0, kMmInDegrees);
}

TEST_F(CGPSPositionTest, GeoidModelGivesElevationsAndBack) {
    ASSERT_NO_FATAL_FAILURE(writeEgm96Bin("egm96.bin"));
    setUp(L"UTM83-11", CGPSPosition::kGeoidModel, L"EGM96.BIN");
    EXPECT_EQ(engine->GetVerticalModelKind(), CGPSPosition::kGeoidModel);
    const double lnglat[2] = {-117.5, 34.5};
    cs_GeoidHandle_* grid = CSnewGeoidHeight("\\mapping\\egm96.bin");
    double separation = 0;
    ASSERT_EQ(CScalcGeoidHeight(grid, &separation, lnglat), 0);
    CSdeleteGeoidHeight(grid);
    double n, e, z;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 100.0, &n, &e, &z), 1);
    EXPECT_NEAR(z, 100.0 - separation, 1e-9);
    double lat, lon, h;
    ASSERT_EQ(engine->GridToGeodetic(n, e, z, &lat, &lon, &h), 1);
    EXPECT_NEAR(h, 100.0, kMillimetre);
}

TEST_F(CGPSPositionTest, GeoidNamesOtherThanAPlainNameInTheMappingFolderAreRefused) {
    ASSERT_NO_FATAL_FAILURE(writeEgm96Bin("egm96.bin"));
    std::filesystem::create_directories(root / "elsewhere");
    std::filesystem::copy_file(mapping / "egm96.bin", root / "elsewhere" / "egm96.bin");
    const CString geoidFails = CLoadStr(27037);
    for (const wchar_t* name : {L"..\\elsewhere\\egm96.bin", L"../elsewhere/egm96.bin", L"sub\\egm96.bin",
                                L"\\elsewhere\\egm96.bin", L"C:egm96.bin", L"..", L"egm96.bin\n"}) {
        CString error;
        EXPECT_EQ(engine->SetCoordSys(L"UTM83-11", CGPSPosition::kGeoidModel, name, &error), 0) << name;
        EXPECT_EQ(error, geoidFails) << name;
        EXPECT_NE(engine->GetVerticalModelKind(), CGPSPosition::kGeoidModel);
    }
    engine->LoadCalculatorGeoids(L"..\\elsewhere\\egm96.bin", L"egm96.bin");
    double a1 = 34.5, a2 = -117.5, a3 = 100.0, b1 = 0, b2 = 0, b3 = 0;
    ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, L"UTM83-11", &b1, &b2, &b3, 1), 1);
    EXPECT_LT(b3, 100.0 + 40.0); // only the second side has a geoid: b3 = a3 - N(B) with N about -33
    EXPECT_GT(b3, 100.0 + 25.0);
}

TEST_F(CGPSPositionTest, MissingAndUnusableGeoidFilesAreNamed) {
    CString error;
    EXPECT_EQ(engine->SetCoordSys(L"UTM83-11", CGPSPosition::kGeoidModel, L"none.byn", &error), 0);
    CString expected;
    expected.Format(CLoadStr(21199), L"none.byn");
    EXPECT_EQ(error, expected);
    std::ofstream(mapping / "broken.geo") << "GEO 1\n0 0 1 1 5 5\n1 2\n";
    EXPECT_EQ(engine->SetCoordSys(L"UTM83-11", CGPSPosition::kGeoidModel, L"broken.geo", &error), 0);
    expected.Format(CLoadStr(21198), L"broken.geo");
    EXPECT_EQ(error, expected);
    EXPECT_EQ(engine->SetCoordSys(L"NOSUCH", 0, CString(), &error), 0);
    expected.Format(CLoadStr(21200), L"NOSUCH");
    EXPECT_EQ(error, expected);
    EXPECT_EQ(engine->SetCoordSys(CString(), 0, CString(), &error), 0);
    EXPECT_EQ(engine->SetCoordSys(L"UTM83-11", 2, CString(), &error), 0);
}

TEST_F(CGPSPositionTest, FailuresWriteNothingAndSayWhy) {
    double n = 7, e = 7, z = 7;
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kFailed) << "not set up";
    setUp(L"UTM83-11");
    EXPECT_EQ(engine->GeodeticToGrid(95.0, -117.5, 0, &n, &e, &z), CGPSPosition::kFailed);
    EXPECT_EQ(engine->GeodeticToGrid(NAN, -117.5, 0, &n, &e, &z), CGPSPosition::kFailed);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(e, 7);
    EXPECT_EQ(engine->GetErrorText().Find(CLoadStr(27039)), 0);
    EXPECT_GT(engine->GetErrorText().Find(CLoadStr(27041)), 0);
}

TEST_F(CGPSPositionTest, ALockHeldElsewhereGivesFourAfterTheTimeOutWhileTheHolderCanTakeItAgain) {
    setUp(L"UTM83-11");
    std::atomic<int> holderResult{0};
    geodesytest::ConvertLockHolder holder([&] {
        double n, e, z;
        holderResult = engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z);
    });
    EXPECT_EQ(holderResult, CGPSPosition::kConverted);
    const CString before = engine->GetErrorText();
    double n = 7, e = 7, z = 7;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kFailed);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(190));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(engine->GetErrorText(), before);
    holder.Release();
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kConverted);
}

// A thread that ends while it holds the lock leaves it abandoned: the next conversion takes it,
// and gives it back, so other threads convert afterwards.
TEST_F(CGPSPositionTest, ALockLeftByAnEndedThreadIsTakenAndGivenBack) {
    setUp(L"UTM83-11");
    std::thread([] {
        HANDLE mutex = CreateMutex(nullptr, FALSE, L"ConvertMutex");
        WaitForSingleObject(mutex, INFINITE);
        CloseHandle(mutex);
    }).join();
    double n, e, z;
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kConverted);
    std::atomic<int> otherResult{0};
    std::thread([&] { otherResult = engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z); }).join();
    EXPECT_EQ(otherResult, CGPSPosition::kConverted);
}

// A run keeps the lock between its conversions, yet a thread waiting for one gets its turn
// within the run rather than failing after the time-out; once the run ends the lock is free.
TEST_F(CGPSPositionTest, ARunHoldsTheLockButLetsAWaitingThreadIn) {
    setUp(L"UTM83-11");
    double n, e, z;
    std::atomic<int> otherResult{0};
    std::atomic<bool> started{false};
    {
        CGPSPosition::ConversionRun run(engine.get());
        ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kConverted);
        std::thread other([&] {
            started = true;
            double on, oe, oz;
            otherResult = engine->GeodeticToGrid(34.5, -117.5, 0, &on, &oe, &oz);
        });
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(otherResult, 0) << "the run holds the lock between its conversions";
        // Converting on until the other thread is through: within the run, and long before the
        // other's 200 ms are up.
        const auto start = std::chrono::steady_clock::now();
        while (otherResult == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
            ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z), CGPSPosition::kConverted);
        EXPECT_EQ(otherResult, CGPSPosition::kConverted) << "let in while the run went on";
        other.join();
    }
    std::thread after([&] { otherResult = engine->GeodeticToGrid(34.5, -117.5, 0, &n, &e, &z); });
    after.join();
    EXPECT_EQ(otherResult, CGPSPosition::kConverted);
}

TEST_F(CGPSPositionTest, CalibrationConvertsAgainInsideAConversion) {
    setUp(L"UTM83-11");
    double n0, e0, z0, n1, e1, z1;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 50.0, &n0, &e0, &z0), 1);
    int calls = 0;
    // A one-metre shift in X through the geocentric conversions, as the calibration's Helmert does.
    services.helmert = [&](double& lat, double& lon, double& h, int inverse) {
        double x, y, z;
        ASSERT_EQ(engine->GeodeticToXyz(lat, lon, h, &x, &y, &z), 1);
        x += inverse ? -1.0 : 1.0;
        ASSERT_EQ(engine->XyzToGeodetic(x, y, z, &lat, &lon, &h), 1);
        ++calls;
    };
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 50.0, &n1, &e1, &z1), 1);
    EXPECT_NEAR(std::hypot(n1 - n0, e1 - e0, z1 - z0), 1.0, 0.01);
    double lat, lon, h;
    ASSERT_EQ(engine->GridToGeodetic(n1, e1, z1, &lat, &lon, &h), 1);
    EXPECT_NEAR(lat, 34.5, kMmInDegrees);
    EXPECT_NEAR(h, 50.0, kMillimetre);
    EXPECT_EQ(calls, 2);
}

TEST_F(CGPSPositionTest, EchoSounderDepthIsTakenFromTheWaterOrTheGnssElevation) {
    setUp(L"UTM83-11");
    services.sounder = 1;
    services.depth = 2.5;
    double n, e, z;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 40.0, &n, &e, &z), 1);
    EXPECT_DOUBLE_EQ(z, 37.5);
    services.waterApply = 1;
    services.water = 100.0;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 40.0, &n, &e, &z), 1);
    EXPECT_DOUBLE_EQ(z, 97.5);
}

TEST_F(CGPSPositionTest, BetweenSystemsBothWaysAndTheMissingHeight) {
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    double a1 = 48.0, a2 = 3.5, a3 = 10.0, b1 = 0, b2 = 0, b3 = 0;
    ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, L"UTM84-31N", &b1, &b2, &b3, 1), 1);
    double xyz[3] = {3.5, 48.0, 10.0};
    ASSERT_EQ(CS_cnvrt("LL84", "UTM84-31N", xyz), 0);
    EXPECT_DOUBLE_EQ(b1, xyz[1]);
    EXPECT_DOUBLE_EQ(b2, xyz[0]);
    EXPECT_DOUBLE_EQ(b3, 10.0);
    a1 = a2 = a3 = 0;
    ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, L"UTM84-31N", &b1, &b2, &b3, 0), 1);
    EXPECT_NEAR(a1, 48.0, kMmInDegrees);
    EXPECT_NEAR(a2, 3.5, kMmInDegrees);

    double m1 = 48.0, m2 = 3.5, m3 = CGPSPosition::kMissingHeight;
    EXPECT_EQ(engine->ConvertBetweenSystems(L"LL84", &m1, &m2, &m3, L"TESTED:", &b1, &b2, &b3, 1),
              CGPSPosition::kFailed);
    EXPECT_EQ(engine->GetErrorText(), CString(CLoadStr(27050)));
    ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &m1, &m2, &m3, L"UTM84-31N", &b1, &b2, &b3, 1), 1);
    EXPECT_EQ(b3, CGPSPosition::kMissingHeight);
    EXPECT_EQ(engine->ConvertBetweenSystems(L"LL84", &m1, &m2, &m3, L"UTM84-11N", nullptr, &b2, nullptr, 1),
              CGPSPosition::kOutsideRange);
}

// The engine keeps what it looked up for the last pair of systems: another pair, or a definition
// changed in between, must be looked up again.
TEST_F(CGPSPositionTest, BetweenSystemsFollowTheKeysAndChangedDefinitions) {
    ASSERT_TRUE(geodesytest::AddShiftedUserSystem());
    const auto east = [&](const wchar_t* system) {
        double a1 = 48.0, a2 = 3.5, a3 = 10.0, b1 = 0, b2 = 0, b3 = 0;
        EXPECT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, system, &b1, &b2, &b3, 1), 1);
        return b2;
    };
    const double utm = east(L"UTM84-31N");
    EXPECT_NE(east(L"TESTED:"), utm);
    EXPECT_EQ(east(L"UTM84-31N"), utm);

    double m1 = 48.0, m2 = 3.5, m3 = CGPSPosition::kMissingHeight, b1, b2, b3;
    EXPECT_EQ(engine->ConvertBetweenSystems(L"LL84", &m1, &m2, &m3, L"TESTED:", &b1, &b2, &b3, 1),
              CGPSPosition::kFailed);
    cs_Dtdef_* datum = CS_dtdef("TESTED:");
    ASSERT_NE(datum, nullptr);
    datum->to84_via = cs_DTCTYP_3PARM;
    datum->rot_X = datum->rot_Y = datum->rot_Z = datum->bwscale = 0;
    ASSERT_GE(CS_dtupd(datum, 0), 0);
    CS_free(datum);
    EXPECT_EQ(engine->ConvertBetweenSystems(L"LL84", &m1, &m2, &m3, L"TESTED:", &b1, &b2, &b3, 1), 1)
        << "a three-parameter shift needs no height";
    EXPECT_EQ(b3, CGPSPosition::kMissingHeight);
}

TEST_F(CGPSPositionTest, GridFactorsAndTheGeographicPartner) {
    setUp(L"UTM83-11");
    double n, e, z;
    ASSERT_EQ(engine->GeodeticToGrid(45.0, -115.0, 0, &n, &e, &z), 1);
    double angle = 0, factor = 0;
    ASSERT_EQ(engine->GetConvergence(L"UTM83-11", n, e, &angle), 1);
    EXPECT_NEAR(angle, engine->GetProjectConvergence(45.0, -115.0), 1e-7);
    EXPECT_GT(angle, 1.0);
    ASSERT_EQ(engine->GetScaleFactor(L"UTM83-11", n, e, &factor), 1);
    EXPECT_NEAR(1.0 / factor, engine->GetInverseScaleFactor(45.0, -115.0), 1e-9);
    EXPECT_EQ(engine->GetConvergence(L"LL84", 45.0, -115.0, &angle), CGPSPosition::kFailed);
    CGPSPosition fresh;
    double freshAngle = 0, freshFactor = 0;
    ASSERT_EQ(fresh.GetConvergence(L"UTM83-11", n, e, &freshAngle), 1) << "no project system needed";
    ASSERT_EQ(fresh.GetScaleFactor(L"UTM83-11", n, e, &freshFactor), 1);
    EXPECT_DOUBLE_EQ(freshAngle, angle);
    EXPECT_DOUBLE_EQ(freshFactor, factor);
    EXPECT_NEAR(engine->GetElevationFactor(45.0, -115.0, 1000.0), 1.0 + 1000.0 / 6367500.0, 2e-6);
    EXPECT_DOUBLE_EQ(CGPSPosition::HorizontalPrecision(0.03, 0.04), 0.05);
    EXPECT_EQ(engine->GetGeographicKey(L"UTMCSRS-11"), CString(L"LLCSRS"));
    EXPECT_EQ(engine->GetGeographicKey(L"CA5HP"), CString(L"LL84"));
    EXPECT_EQ(engine->GetGeographicKey(L"UTM83-11"), CString(L"LL84"));
    setUp(L"UTMCSRS-11");
    double lat, lon, h;
    ASSERT_EQ(engine->GridToGeodetic(5500000.0, 500000.0, 0, &lat, &lon, &h), 1);
    EXPECT_NEAR(lon, -117.0, 1e-9);
}

// On a system in feet every grid value that crosses the engine is in metres, cs2cs's feet turned
// into metres: the project grid both ways, the range check on the library's own feet, and the
// coordinate calculator's seams (between systems and the grid factors at a grid position).
TEST_F(CGPSPositionTest, FeetSystemsGiveAndTakeMetres) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        SCOPED_TRACE(system.key);
        const CString key(system.key);
        setUp(key);
        const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
        ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
        const double north = (*grid)[0], east = (*grid)[1];
        double n = 0, e = 0, z = 0;
        ASSERT_EQ(engine->GeodeticToGrid(system.latitude, system.longitude, 25.0, &n, &e, &z),
                  CGPSPosition::kConverted);
        EXPECT_NEAR(n, north, kMillimetre);
        EXPECT_NEAR(e, east, kMillimetre);
        EXPECT_DOUBLE_EQ(z, 25.0);

        const auto geodetic = geodesytest::Cs2csGeodetic(system, north + 100.0, east - 100.0);
        ASSERT_TRUE(geodetic);
        double lat = 0, lon = 0, h = 0;
        ASSERT_EQ(engine->GridToGeodetic(north + 100.0, east - 100.0, 25.0, &lat, &lon, &h),
                  CGPSPosition::kConverted);
        EXPECT_NEAR(lat, (*geodetic)[0], kMmInDegrees);
        EXPECT_NEAR(lon, (*geodetic)[1], kMmInDegrees);
        EXPECT_DOUBLE_EQ(h, 25.0);

        double a1 = system.latitude, a2 = system.longitude, a3 = 25.0, b1 = 0, b2 = 0, b3 = 0;
        ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, key, &b1, &b2, &b3, 1),
                  CGPSPosition::kConverted);
        EXPECT_NEAR(b1, north, kMillimetre);
        EXPECT_NEAR(b2, east, kMillimetre);
        b1 = north + 100.0, b2 = east - 100.0;
        ASSERT_EQ(engine->ConvertBetweenSystems(L"LL84", &a1, &a2, &a3, key, &b1, &b2, &b3, 0),
                  CGPSPosition::kConverted);
        EXPECT_NEAR(a1, (*geodetic)[0], kMmInDegrees);
        EXPECT_NEAR(a2, (*geodetic)[1], kMmInDegrees);

        const double lnglat[2] = {system.longitude, system.latitude};
        double angle = 0, factor = 0;
        ASSERT_EQ(engine->GetConvergence(key, north, east, &angle), 1);
        EXPECT_NEAR(angle, CS_cnvrg(system.key, lnglat), 1e-7);
        ASSERT_EQ(engine->GetScaleFactor(key, north, east, &factor), 1);
        EXPECT_NEAR(factor, CS_scale(system.key, lnglat), 1e-9);
    }
    // Outside California zone 5 by its range in feet, given in metres.
    setUp(CString(geodesytest::kUsFeetSystem.key));
    double n = 0, e = 0, z = 0;
    ASSERT_EQ(engine->GeodeticToGrid(34.05, -113.5, 0, &n, &e, &z), CGPSPosition::kOutsideRange);
    double lat = 0, lon = 0, h = 0;
    EXPECT_EQ(engine->GridToGeodetic(n, e, z, &lat, &lon, &h), CGPSPosition::kOutsideRange);
    EXPECT_NEAR(lon, -113.5, kMmInDegrees);
}

// The calculator between two systems in feet of different kinds, both ways, against cs2cs.
TEST_F(CGPSPositionTest, BetweenTwoFeetSystemsInMetres) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    const geodesytest::FeetSystem& us = geodesytest::kUsFeetSystem;
    const geodesytest::FeetSystem& international = geodesytest::kInternationalFeetSystem;
    const auto from = geodesytest::Cs2csGridMetres(us, 34.0, -115.0);
    const auto to = geodesytest::Cs2csGridMetres(international, 34.0, -115.0);
    ASSERT_TRUE(from && to) << "cs2cs failed or is not installed";
    double a1 = (*from)[0], a2 = (*from)[1], a3 = 12.0, b1 = 0, b2 = 0, b3 = 0;
    ASSERT_NE(engine->ConvertBetweenSystems(CString(us.key), &a1, &a2, &a3, CString(international.key), &b1,
                                            &b2, &b3, 1),
              CGPSPosition::kFailed);
    EXPECT_NEAR(b1, (*to)[0], kMillimetre);
    EXPECT_NEAR(b2, (*to)[1], kMillimetre);
    EXPECT_DOUBLE_EQ(b3, 12.0);
    a1 = a2 = a3 = 0;
    ASSERT_NE(engine->ConvertBetweenSystems(CString(us.key), &a1, &a2, &a3, CString(international.key), &b1,
                                            &b2, &b3, 0),
              CGPSPosition::kFailed);
    EXPECT_NEAR(a1, (*from)[0], kMillimetre);
    EXPECT_NEAR(a2, (*from)[1], kMillimetre);
}

TEST_F(CGPSPositionTest, InitialisationFailuresShowTheBoxOrTheSelection) {
    services.projectKey = L"NOSUCH";
    EXPECT_EQ(engine->InitCoordSys(1, 1), 0);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].title, CString(L"Localization"));
    EXPECT_GE(services.boxes[0].text.Find(CLoadStr(35599)), 0);
    EXPECT_EQ(engine->InitCoordSys(0, 1), 0);
    EXPECT_EQ(services.boxes.size(), 1u);
    services.selectionAnswer = 1;
    EXPECT_EQ(engine->InitCoordSys(1, 0), 1);
    services.selectionAnswer = 0;
    EXPECT_EQ(engine->InitCoordSys(1, 0), 0);
    EXPECT_EQ(services.selections, 2);
    services.projectKey = CString();
    EXPECT_EQ(engine->InitCoordSys(1, 1), 0);
    EXPECT_EQ(services.boxes.back().text.Find(CLoadStr(26557)), 0);
}

TEST_F(CGPSPositionTest, DictionaryCheckNamesTheFolderOrTheVersion) {
    std::filesystem::remove_all(mapping);
    EXPECT_EQ(engine->CheckDictionary(L"Start"), 0);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].title, CString(L"Start"));
    EXPECT_GE(services.boxes[0].text.Find(L"Rad3_Ellipsoids"), 0);
    EXPECT_GE(services.boxes[0].text.Find(L"\\mapping\\"), 0);
    std::filesystem::create_directories(mapping);
    std::ofstream(mapping / "Rad3_Datums") << "Rad3_Datums 9\n";
    EXPECT_EQ(engine->CheckDictionary(L"Start"), 0);
    EXPECT_EQ(services.boxes.back().text, CString(L"Invalid version of coordinate system files."));
    EXPECT_EQ(std::filesystem::file_size(mapping / "Rad3_Datums"), 14u);
}

class RtcmServices : public RecordingServices {
public:
    CGeodesyServices::RtcmParts parts{1, 1, 1};
    int datumResult = 1, projectResult = 1, ellipsoidGrid = 1, planeGrid = 1;
    int IsRTCMTransformationUsed() override { return 1; }
    int IsRTCMTransformationActive(RtcmParts& p) override {
        p = parts;
        return 1;
    }
    int RTCMApplyDatum(double& lat, double& lon, double& h) override {
        h += 1.0;
        return datumResult;
    }
    int RTCMProject(double lat, double lon, double& north, double& east) override {
        north = 1000.0, east = 2000.0;
        return projectResult;
    }
    int RTCMApplyPlaneGrid(double& north, double& east) override {
        north += 0.5;
        return planeGrid;
    }
    int RTCMEllipsoidalGridHeight(double, double, double& n) override {
        n = 30.0;
        return ellipsoidGrid;
    }
    int RTCMPlaneGridHeight(double, double, double& n) override {
        n = 20.0;
        return planeGrid;
    }
};

TEST_F(CGPSPositionTest, BroadcastTransformationTakesThePlaceOfTheProjectSystem) {
    RtcmServices rtcm;
    CGeodesyServices::Install(&rtcm);
    setUp(L"UTM83-11");
    double n, e, z;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -104.0, 100.0, &n, &e, &z), CGPSPosition::kConverted)
        << "no range check";
    EXPECT_DOUBLE_EQ(n, 1000.5);
    EXPECT_DOUBLE_EQ(e, 2000.0);
    EXPECT_DOUBLE_EQ(z, 101.0 - 30.0);
    rtcm.ellipsoidGrid = 2;
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -104.0, 100.0, &n, &e, &z), 1);
    EXPECT_DOUBLE_EQ(z, 101.0 - 20.0);
    struct Case {
        int datum, project, ellipsoidGrid, planeGrid;
        const wchar_t* ending;
    };
    for (const Case& c : {Case{0, 1, 1, 1, L"coordinate transformation."},
                          Case{1, 0, 1, 1, L"map projection."}, Case{1, 1, 1, 0, L"horizontal shift."}}) {
        rtcm.datumResult = c.datum, rtcm.projectResult = c.project;
        rtcm.ellipsoidGrid = c.ellipsoidGrid, rtcm.planeGrid = c.planeGrid;
        EXPECT_EQ(engine->GeodeticToGrid(34.5, -104.0, 100.0, &n, &e, &z), CGPSPosition::kFailed);
        const CString text = engine->GetErrorText();
        EXPECT_EQ(text.Right(int(std::wcslen(c.ending))), CString(c.ending)) << text.utf8();
    }
    rtcm.datumResult = rtcm.projectResult = 1;
    rtcm.parts = {0, 0, 1};
    rtcm.ellipsoidGrid = rtcm.planeGrid = 0;
    EXPECT_EQ(engine->GeodeticToGrid(34.5, -117.5, 100.0, &n, &e, &z), CGPSPosition::kFailed);
    EXPECT_GE(engine->GetErrorText().Find(L"geoidal undulation."), 0);
    CGeodesyServices::Install(&services);
}

} // namespace

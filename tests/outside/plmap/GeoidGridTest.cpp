// Geoid grids of the three kinds against PROJ's own vgridshift on egm96_15.gtx and NGA's
// published EGM96 check values, and the refusal of broken files.
#include "outside/plmap/GeoidGrid.h"
#include "outside/plmap/DictionaryFile.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using geodesytest::Grid;
using plmap::GeoidGrid;

// Checks geoid separations, in metres, read from one global grid that is rewritten in the
// library's three file forms. The fixture loads PROJ's egm96_15.gtx once for each test; a test
// writes it, or a window of it, to the mapping folder, opens the result and asks Separation for
// longitude first, then latitude. The answers are held against PROJ, published values or another
// form of the same grid. Small files built in memory cover refusals, gaps and the wrap around the
// globe, and a last test feeds damaged copies to the parsers.
constexpr double kMillimetre = 0.001;

class GeoidGridTest : public geodesytest::MappingFolderTest {
protected:
    void SetUp() override {
        MappingFolderTest::SetUp();
        // A failed assertion in SetUp keeps GoogleTest from running the test body, so the tests
        // can count on a filled gtx.
        ASSERT_TRUE(outside::Need(std::filesystem::exists(geodesytest::kEgm96), "proj-data's egm96_15.gtx"));
        auto read = geodesytest::ReadGtx(geodesytest::kEgm96);
        ASSERT_TRUE(read);
        gtx = std::move(*read);
    }
    // A failure is recorded with its error text but does not stop the test, as ASSERT cannot be
    // used in a function that returns a value. Callers therefore assert the pointer before using
    // it.
    std::unique_ptr<GeoidGrid> open(const std::filesystem::path& path) {
        std::string error;
        auto grid = GeoidGrid::Open(path, error);
        EXPECT_TRUE(grid) << error;
        return grid;
    }
    Grid gtx;
};

// lng, lat: points spread over the globe, across the antimeridian and near the poles.
const double kPoints[][2] = {{-115.2, 34.5},  {2.35, 48.85}, {151.21, -33.87}, {179.9, -16.5},
                             {-179.95, 65.1}, {0.01, -0.47}, {-73.98, 40.75},  {100.3, 89.7}};

TEST_F(GeoidGridTest, NgsBinMatchesProjsVgridshiftToAMillimetre) {
    ASSERT_TRUE(outside::Program("cct"));
    geodesytest::WriteNgsBin(gtx, mapping / "egm96.bin");
    auto grid = open(mapping / "egm96.bin");
    ASSERT_TRUE(grid);
    std::vector<std::string> lines;
    for (const auto& p : kPoints)
        lines.push_back(std::to_string(p[0]) + " " + std::to_string(p[1]) + " 0 0");
    // The input height is 0 and the multiplier 1, so the third number that comes out is the
    // separation itself. Six decimals keep the rounding of the output far below the millimetre
    // allowed.
    const auto expected =
        geodesytest::RunProjTool("cct -d 6 +proj=vgridshift +grids=egm96_15.gtx +multiplier=1", lines);
    ASSERT_TRUE(expected);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double n = 0;
        ASSERT_TRUE(grid->Separation(kPoints[i][0], kPoints[i][1], n)) << lines[i];
        EXPECT_NEAR(n, (*expected)[i][2], kMillimetre) << lines[i];
    }
}

TEST_F(GeoidGridTest, AgreesWithNgasEgm96CheckValuesToADecimetre) {
    geodesytest::WriteNgsBin(gtx, mapping / "egm96.bin");
    auto grid = open(mapping / "egm96.bin");
    ASSERT_TRUE(grid);
    // lat, lng (0 to 360), N from NGA's EGM96 test file of the full spherical-harmonic model.
    const double checks[][3] = {{38.6281550, 269.7791550, -31.628}, {-14.6212170, 305.0211140, -2.969},
                                {46.8743190, 102.4487290, -43.575}, {-23.6174460, 133.8747120, 15.871},
                                {38.6254730, 359.9995000, 50.066},  {-0.4667440, 0.0023000, 17.329}};
    for (const auto& c : checks) {
        double n = 0;
        // The table has latitude first, Separation takes longitude first. Longitudes such as
        // 359.9995 also show that 0 to 360 is accepted as well as -180 to 180.
        ASSERT_TRUE(grid->Separation(c[1], c[0], n));
        // A decimetre, because interpolating between nodes a quarter of a degree apart cannot
        // follow the full model exactly.
        EXPECT_NEAR(n, c[2], 0.1) << c[0] << " " << c[1];
    }
}

TEST_F(GeoidGridTest, BynAndGeoGiveTheSameSeparationAsBin) {
    geodesytest::WriteNgsBin(gtx, mapping / "egm96.bin");
    auto bin = open(mapping / "egm96.bin");
    ASSERT_TRUE(bin);
    // A window over California in our text form.
    const int row0 = int((30.0 - gtx.south) / gtx.dlat), col0 = int((-125.0 - gtx.west) / gtx.dlng);
    // 41 by 61 nodes a quarter of a degree apart span 10 by 15 degrees. That takes in -115.2, 34.5
    // and ends well before -100, which must then be refused.
    geodesytest::WriteGeoText(gtx, row0, col0, 41, 61, mapping / "CALIF.GEO");
    auto geo = open(mapping / "CALIF.GEO");
    ASSERT_TRUE(geo);
    double a = 0, b = 0;
    ASSERT_TRUE(geo->Separation(-115.2, 34.5, a));
    ASSERT_TRUE(bin->Separation(-115.2, 34.5, b));
    EXPECT_NEAR(a, b, 1e-5);
    EXPECT_FALSE(geo->Separation(-100.0, 34.5, a));

    ASSERT_TRUE(outside::Program("gdal_translate"));
    const auto byn = mapping / "egm96.byn";
    // BYN holds whole numbers here: metres are scaled by 1000 and 0.001 is recorded as the factor
    // back, so -31.628 is stored as -31628. The rounding costs at most half a millimetre, within
    // the tolerance below.
    const std::string command = "gdal_translate -q -of BYN -ot Int32 -scale 0 1 0 1000 -a_scale 0.001 " +
                                geodesytest::kEgm96.string() + " " + byn.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto fromByn = open(byn);
    ASSERT_TRUE(fromByn);
    for (const auto& p : kPoints) {
        ASSERT_TRUE(fromByn->Separation(p[0], p[1], a)) << p[0] << " " << p[1];
        ASSERT_TRUE(bin->Separation(p[0], p[1], b));
        EXPECT_NEAR(a, b, kMillimetre) << p[0] << " " << p[1];
    }
}

TEST_F(GeoidGridTest, BrokenFilesAreRefused) {
    // Four doubles and three 32-bit integers make the 44 bytes: south, west, the two spacings,
    // rows, columns and one more integer. Three rows of three 4-byte values then need 36 bytes
    // more.
    std::string header(44, '\0');
    const auto put = [&](std::size_t at, auto value) { std::memcpy(&header[at], &value, sizeof value); };
    put(0, 30.0), put(8, 240.0), put(16, 0.25), put(24, 0.25), put(32, std::int32_t(3)),
        put(36, std::int32_t(3));
    put(40, std::int32_t(1));
    std::string error;
    EXPECT_FALSE(GeoidGrid::FromNgsBin(header, error)) << "values missing";
    EXPECT_TRUE(GeoidGrid::FromNgsBin(header + std::string(36, '\0'), error)) << error;
    // 2^30 rows of 3 values of 4 bytes are 3 * 2^32 bytes, which is 0 when reckoned in 32 bits.
    // The size has to be worked out wider, or the row count limited first.
    put(32, std::int32_t(1 << 30));
    EXPECT_FALSE(GeoidGrid::FromNgsBin(header + std::string(36, '\0'), error)) << "huge row count";
    put(32, std::int32_t(3)), put(16, -0.25);
    EXPECT_FALSE(GeoidGrid::FromNgsBin(header + std::string(36, '\0'), error)) << "negative spacing";
    // One byte short of the 80-byte header; the next has the full length but a spacing of zero.
    EXPECT_FALSE(GeoidGrid::FromByn(std::string(79, '\0'), error));
    EXPECT_FALSE(GeoidGrid::FromByn(std::string(80, '\0'), error));
    EXPECT_FALSE(GeoidGrid::FromGeoText("GEO 1\n0 0 1 1 2 2\n1 2 3\n", error)) << "one value short";
    EXPECT_FALSE(GeoidGrid::FromGeoText("GEO 1\n0 0 1 1 100000 100000\n", error)) << "too many nodes";
    EXPECT_FALSE(GeoidGrid::FromGeoText("GEO 2\n0 0 1 1 2 2\n1 2 3 4\n", error));
    auto small = GeoidGrid::FromGeoText("GEO 1\n0 0 1 1 2 2\n1 2 3 -9999\n", error);
    ASSERT_TRUE(small) << error;
    double n = 0;
    // The point lies in the middle of the four nodes, so the missing one would enter the mean.
    EXPECT_FALSE(small->Separation(0.5, 0.5, n)) << "next to a missing node";
    // Every ordered comparison with NaN is false, so a test for being outside the edges would let
    // it through.
    EXPECT_FALSE(small->Separation(NAN, 0.5, n));
    EXPECT_FALSE(GeoidGrid::Open(mapping / "none.bin", error));
    EXPECT_FALSE(GeoidGrid::FromGeoText("GEO 1\n0 0 1 1 2 2\n1 2 3 4e39\n", error)) << "beyond a float";
    EXPECT_FALSE(GeoidGrid::FromGeoText("GEO 1\n0 0 1 1 1000 1000\n1 2 3 4\n", error)) << "short of values";
}

// Two columns 179.5 degrees apart wrap around the globe (within a hundredth of a spacing): the gap
// from the last column back to the first is a little wider than a spacing, and a point in it past
// the last column's place takes the first column's value (x = 359.9 / 179.5 = 2.005 spacings).
TEST_F(GeoidGridTest, APointInTheWrappingGapPastTheLastColumnTakesTheFirstColumn) {
    std::string error;
    auto grid = GeoidGrid::FromGeoText("GEO 1\n0 0 1 179.5 2 2\n1 2\n3 4\n", error);
    ASSERT_TRUE(grid) << error;
    double n = 0;
    ASSERT_TRUE(grid->Separation(359.9, 0.0, n));
    // Unlimited, the share of the gap would be 1.005 and the result 2 + 1.005 * (1 - 2) = 0.995.
    // Held at 1 it gives the first column's value; the northern row gives 3 in the same way.
    EXPECT_DOUBLE_EQ(n, 1.0);
    ASSERT_TRUE(grid->Separation(359.9, 1.0, n));
    EXPECT_DOUBLE_EQ(n, 3.0);
}

TEST_F(GeoidGridTest, LibraryHandleReadsByDevicePath) {
    geodesytest::WriteGeoText(gtx, 400, 200, 5, 5, mapping / "small.geo");
    // The file was written as small.geo, so the device path is matched whatever its case.
    cs_GeoidHandle_* handle = CSnewGeoidHeight("\\mapping\\SMALL.GEO");
    ASSERT_NE(handle, nullptr);
    double n = 0;
    // One row and one column inside the window, exactly on a node, so the answer is that node's
    // value and owes nothing to interpolation.
    const double lnglat[2] = {gtx.west + 201 * gtx.dlng, gtx.south + 401 * gtx.dlat};
    EXPECT_EQ(CScalcGeoidHeight(handle, &n, lnglat), 0);
    EXPECT_NEAR(n, gtx.values[401 * std::size_t(gtx.cols) + 201], 1e-5);
    const double outside[2] = {0.0, 0.0};
    EXPECT_NE(CScalcGeoidHeight(handle, &n, outside), 0);
    CSdeleteGeoidHeight(handle);
    // A path that climbs above the device root gives no handle.
    EXPECT_EQ(CSnewGeoidHeight("\\mapping\\..\\..\\etc\\passwd"), nullptr);
}

} // namespace

namespace {

// Mutated copies of good files: each parser either reads them or refuses them, never more.
TEST(OutsideInputTest, MutatedGridsAndDictionariesAreReadOrRefusedCleanly) {
    std::string bin(44, '\0');
    const auto put = [&](std::size_t at, auto value) { std::memcpy(&bin[at], &value, sizeof value); };
    put(0, 30.0), put(8, 240.0), put(16, 0.5), put(24, 0.5), put(32, std::int32_t(4)),
        put(36, std::int32_t(4));
    put(40, std::int32_t(1));
    // Four rows of four 4-byte values.
    bin += std::string(64, '\x01');
    std::string byn(80, '\0');
    const auto putByn = [&](std::size_t at, auto value) { std::memcpy(&byn[at], &value, sizeof value); };
    putByn(0, std::int32_t(0)), putByn(4, std::int32_t(3600)), putByn(8, std::int32_t(0));
    putByn(12, std::int32_t(3600)), putByn(16, std::int16_t(1800)), putByn(18, std::int16_t(1800));
    putByn(24, 1000.0), putByn(32, std::int16_t(2)), putByn(44, std::int16_t(1));
    // Limits of 0 and 3600 arc seconds at a spacing of 1800 give 3 nodes each way, and 9 values of
    // 2 bytes make 18.
    byn += std::string(18, '\x02');
    const std::string geo = "GEO 1\n0 0 0.5 0.5 3 3\n1 2 3 4 5 6 7 8 9\n";
    const std::string dictionary = "Rad3_Systems 1\n[SYSTEM A:]\ngroup=UDS\norg_lat=45.5\nprj_knm=TM\n";
    std::string error;
    // The unchanged files have to be good; otherwise the rounds below would stop at the same early
    // refusal and hardly reach the rest of the parsers.
    ASSERT_TRUE(GeoidGrid::FromNgsBin(bin, error)) << error;
    ASSERT_TRUE(GeoidGrid::FromByn(byn, error)) << error;
    ASSERT_TRUE(GeoidGrid::FromGeoText(geo, error)) << error;

    std::uint32_t seed = 2024;
    const auto next = [&] {
        // The low bits of such a generator repeat after short periods, and the remainders taken
        // below depend on them, so the lowest eight are dropped.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const auto mutate = [&](std::string text) {
        // One to four changes. The loop ends early once erasing has emptied the text, as the
        // remainder by a size of 0 is undefined.
        for (int i = 0, n = int(next() % 4) + 1; i < n && !text.empty(); ++i) {
            const std::size_t at = next() % text.size();
            switch (next() % 3) {
            case 0:
                text[at] = char(next());
                break;
            case 1:
                text.erase(at, 1 + next() % 8);
                break;
            default:
                text.insert(at, std::string(1 + next() % 4, char(next())));
                break;
            }
        }
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        double n = 0;
        std::unique_ptr<GeoidGrid> grids[] = {GeoidGrid::FromNgsBin(mutate(bin), error),
                                              GeoidGrid::FromByn(mutate(byn), error),
                                              GeoidGrid::FromGeoText(mutate(geo), error)};
        for (const auto& grid : grids)
            if (grid) grid->Separation(0.3, 0.7, n);
        std::vector<plmap::TextRecord> records;
        if (plmap::ParseRecords(mutate(dictionary), "Rad3_Systems", 1, records, error))
            for (const auto& record : records) {
                // Left uninitialised: the key's last byte is zero below only if FillSystem sets it
                // itself, whether or not it accepts the record.
                cs_Csdef_ system;
                plmap::FillSystem(record, system, error);
                EXPECT_EQ(system.key_nm[sizeof system.key_nm - 1], '\0');
            }
    }
}

} // namespace

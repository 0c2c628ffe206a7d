// The field model against test values of the IGRF-14 synthesis, its validity taken from the
// table and the pole and date edge cases.
#include "program/geodesy/CMagneticFieldModel.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::filesystem::path table() {
    return std::filesystem::path(PL_TEST_DATA).parent_path().parent_path() / "resources" / "geodesy" /
           "IGRF14.txt";
}

// Test values of IGRF-14 in geodetic coordinates, made with IAGA's reference synthesis program
// igrf14syn (published with the SatelliteToolboxGeomagneticField.jl tests as
// IGRF14_test_geodetic.txt): decimal year, height (km), colatitude, east longitude, X and Y (nT). The
// dates are the calendar days nearest to the decimal years.
struct Case {
    int year, month, day;
    double heightKm, colatitude, longitude, x, y;
};
constexpr Case kCases[] = {
    {2027, 11, 25, 139.86, 45.06, 138.29, 23759.41728, -4335.97718},
    {2027, 1, 1, 101.99, 68.54, 277.27, 24647.90876, -2283.98317},
    {2027, 11, 25, 678.36, 11.81, 318.83, 4233.77763, -1701.12233},
    {2028, 5, 26, 1034.24, 39.54, 296.89, 10825.08139, -2737.49034},
    {2026, 4, 19, 1257.11, 46.18, 175.21, 14345.01477, 765.61195},
    {2026, 9, 12, 398.50, 37.21, 215.09, 15269.19369, 3812.80476},
    {2028, 7, 1, 209.44, 37.44, 301.10, 14780.42720, -4623.39187},
    {2029, 11, 24, 554.55, 47.36, 192.94, 18365.55340, 2412.51292},
    {2025, 8, 7, 769.39, 34.06, 186.33, 13707.48134, 1229.10986},
};

TEST(CMagneticFieldModelTest, AgreesWithTheReferenceSynthesis) {
    CMagneticFieldModel model(table());
    ASSERT_TRUE(model.IsLoaded());
    for (const Case& c : kCases) {
        double declination = 0, change = 0;
        ASSERT_EQ(model.GetDeclination(c.year, c.month, c.day, 90 - c.colatitude, c.longitude,
                                       c.heightKm * 1000, declination, change),
                  CMagneticFieldModel::kValid);
        EXPECT_NEAR(declination, std::atan2(c.y, c.x) * 180 / M_PI, 0.01) << c.colatitude;
        EXPECT_LT(std::fabs(change), 1.0);
    }
}

TEST(CMagneticFieldModelTest, ValidityComesFromTheTable) {
    CMagneticFieldModel model(table());
    EXPECT_EQ(model.FirstYear(), 2025);
    EXPECT_EQ(model.EndYear(), 2030);
    double d = 123, c = 456;
    EXPECT_EQ(model.GetDeclination(2029, 12, 31, 45, 7, 0, d, c), CMagneticFieldModel::kValid);
    d = 123;
    EXPECT_EQ(model.GetDeclination(2030, 1, 1, 45, 7, 0, d, c), CMagneticFieldModel::kOutsideModel);
    EXPECT_EQ(d, 123); // left as it was
    EXPECT_EQ(model.GetDeclination(-1, 1, 1, 45, 7, 0, d, c), CMagneticFieldModel::kOutsideModel);
    EXPECT_EQ(model.GetDeclination(2024, 12, 31, 45, 7, 0, d, c), CMagneticFieldModel::kOutsideModel);
    EXPECT_EQ(model.GetDeclination(2026, 6, 1, 90, 0, 0, d, c), CMagneticFieldModel::kUndetermined);
    EXPECT_EQ(model.GetDeclination(2026, 6, 1, -90, 0, 0, d, c), CMagneticFieldModel::kUndetermined);
}

// The decimal year of a date is the share of its year gone by at the midnight that starts it,
// counted here on the standard library's civil calendar.
TEST(CMagneticFieldModelTest, DecimalYearIsTheShareOfTheYearGoneByAtMidnight) {
    using namespace std::chrono;
    const int dates[][3] = {{2026, 1, 1}, {2026, 1, 2},   {2026, 12, 31}, {2027, 3, 1}, {2028, 2, 29},
                            {2028, 3, 1}, {2028, 12, 31}, {2100, 3, 1},   {2000, 3, 1}, {2000, 12, 31}};
    for (const auto& [y, m, d] : dates) {
        const sys_days date = year(y) / month(unsigned(m)) / day(unsigned(d));
        const sys_days start = year(y) / January / 1;
        const sys_days next = year(y + 1) / January / 1;
        const double expected = y + double((date - start).count()) / double((next - start).count());
        EXPECT_DOUBLE_EQ(CMagneticFieldModel::DecimalYear(y, m, d), expected) << y << "-" << m << "-" << d;
    }
    EXPECT_EQ(CMagneticFieldModel::DecimalYear(2026, 1, 1), 2026.0);
}

TEST(CMagneticFieldModelTest, ABrokenTableGivesNoModel) {
    const auto path = std::filesystem::path(PL_TEST_OUTPUT) / "igrf-broken.txt";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "epoch 2025.0\nend 2030.0\ng 1 0 -29350.0 12.6\ng 1 1 -1410.3 10.0\n";
    CMagneticFieldModel model(path);
    EXPECT_FALSE(model.IsLoaded());
    double d = 0, c = 0;
    EXPECT_EQ(model.GetDeclination(2026, 1, 1, 45, 7, 0, d, c), CMagneticFieldModel::kOutsideModel);
    EXPECT_FALSE(CMagneticFieldModel(path.parent_path() / "missing.txt").IsLoaded());
}

} // namespace

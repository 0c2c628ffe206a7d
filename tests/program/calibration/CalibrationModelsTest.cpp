// The calibration models: the similarity fit against an independent closed-form least-squares
// solution, the fit's edge cases, degenerate pairs, the scale model and the Helmert against PROJ.
#include "CalibrationTestSupport.h"

#include "program/calibration/CalibrationResult.h"
#include "tests/support/OutsideTools.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr double kTenthMm = 1e-4;
constexpr double kPi = 3.14159265358979323846;

class CalibrationModelsTest : public CalibrationTest {};

struct Truth {
    double theta, scale, tx, ty, tz, slopeX, slopeY;
};

// Local points made from known parameters about the centroid, with small perturbations.
CTransControl& MakePairs(CTransControl& list, const Truth& t) {
    const double src[4][3] = {
        {500000, 4000000, 100}, {500400, 4000100, 110}, {500150, 4000500, 95}, {499800, 4000300, 120}};
    const double noise[4][3] = {
        {0.003, -0.002, 0.004}, {-0.001, 0.004, -0.003}, {0.002, 0.001, 0.002}, {-0.004, -0.003, -0.003}};
    double cx = 0, cy = 0;
    for (const auto& s : src)
        cx += s[0] / 4, cy += s[1] / 4;
    for (int i = 0; i < 4; ++i) {
        const double dx = src[i][0] - cx, dy = src[i][1] - cy;
        const double c = std::cos(t.theta), n = std::sin(t.theta);
        CCtrlPnt p =
            GridPair(L"P", src[i][0], src[i][1], src[i][2], t.scale * (dx * c - dy * n) + t.tx + noise[i][0],
                     t.scale * (dx * n + dy * c) + t.ty + noise[i][1],
                     src[i][2] + t.tz + t.slopeX * dx + t.slopeY * dy + noise[i][2]);
        list.Add(&p, 1);
    }
    return list;
}

// The same least squares, solved directly: linear in a = s cos, b = s sin about the centroid, and
// the plane's three normal equations by Cramer's rule.
struct Expected {
    double ox, oy, tx, ty, rotation, scale, tz, slopeX, slopeY;
};

Expected Solve(const CTransControl& list) {
    const int n = list.GetCount();
    double ox = 0, oy = 0, mx = 0, my = 0;
    for (int i = 0; i < n; ++i) {
        const CCtrlPnt& p = *list.GetAt(i);
        ox += p.Lon / n, oy += p.Lat / n, mx += p.Local_X / n, my += p.Local_Y / n;
    }
    double sdd = 0, sa = 0, sb = 0;
    double m[3][3] = {}, r[3] = {};
    for (int i = 0; i < n; ++i) {
        const CCtrlPnt& p = *list.GetAt(i);
        const double dx = p.Lon - ox, dy = p.Lat - oy, lx = p.Local_X - mx, ly = p.Local_Y - my;
        sdd += dx * dx + dy * dy;
        sa += dx * lx + dy * ly;
        sb += dx * ly - dy * lx;
        const double row[3] = {1, dx, dy}, dz = p.Local_Z - p.Ellipsoid_Elv;
        for (int j = 0; j < 3; ++j) {
            r[j] += row[j] * dz;
            for (int k = 0; k < 3; ++k)
                m[j][k] += row[j] * row[k];
        }
    }
    auto det = [](double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double plane[3];
    for (int c = 0; c < 3; ++c) {
        double mc[3][3];
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                mc[j][k] = k == c ? r[j] : m[j][k];
        plane[c] = det(mc) / det(m);
    }
    const double a = sa / sdd, b = sb / sdd;
    double rotation = -std::atan2(b, a) * 180 / kPi;
    if (rotation < 0) rotation += 360;
    return {ox, oy, mx, my, rotation, std::hypot(a, b), plane[0], plane[1], plane[2]};
}

TEST_F(CalibrationModelsTest, FitMatchesTheDirectLeastSquaresSolutionAndItsResiduals) {
    for (double theta : {-12.0, 150.0}) {
        SCOPED_TRACE(theta);
        CTransControl list;
        MakePairs(list, {theta * kPi / 180, 1.0003, 1000, 2000, 5.2, 0.001, -0.002});
        const Expected e = Solve(list);
        CTransSimilarity s;
        s.CalculateSlope = 1;
        ASSERT_EQ(s.Fit(list), calibration::kDone);
        EXPECT_NEAR(s.OriginX, e.ox, kTenthMm);
        EXPECT_NEAR(s.OriginY, e.oy, kTenthMm);
        EXPECT_NEAR(s.TransX, e.tx, kTenthMm);
        EXPECT_NEAR(s.TransY, e.ty, kTenthMm);
        EXPECT_NEAR(s.Rotation, e.rotation, 1e-8);
        EXPECT_NEAR(s.Scale, e.scale, 1e-9);
        EXPECT_NEAR(s.TransZ, e.tz, kTenthMm);
        EXPECT_NEAR(s.SlopeX, e.slopeX, 1e-9);
        EXPECT_NEAR(s.SlopeY, e.slopeY, 1e-9);
        for (int i = 0; i < list.GetCount(); ++i) {
            const CCtrlPnt& p = *list.GetAt(i);
            double x = p.Lon, y = p.Lat, z = p.Ellipsoid_Elv;
            ASSERT_EQ(s.Apply(x, y, z, nullptr), 0);
            const double dx = p.Lon - e.ox, dy = p.Lat - e.oy, th = -e.rotation * kPi / 180;
            const double ex = e.scale * (dx * std::cos(th) - dy * std::sin(th)) + e.tx;
            const double ey = e.scale * (dx * std::sin(th) + dy * std::cos(th)) + e.ty;
            const double ez = p.Ellipsoid_Elv + e.tz + e.slopeX * dx + e.slopeY * dy;
            EXPECT_NEAR(x - p.Local_X, ex - p.Local_X, kTenthMm) << i;
            EXPECT_NEAR(y - p.Local_Y, ey - p.Local_Y, kTenthMm) << i;
            EXPECT_NEAR(z - p.Local_Z, ez - p.Local_Z, kTenthMm) << i;
            EXPECT_LT(std::fabs(x - p.Local_X), 0.01);
        }
    }
}

struct FitCase {
    const char* name;
    std::vector<CCtrlPnt> pairs;
    std::function<void(CTransSimilarity&)> prepare;
    std::function<void(const CTransSimilarity&)> check;
};

CCtrlPnt Flags(CCtrlPnt p, int h, int v) {
    p.Use_Horizontal = h, p.Use_Vertical = v;
    return p;
}

// A local point turned by theta degrees (counter-clockwise) about the origin.
CCtrlPnt Turned(double x, double y, double degrees) {
    const double t = degrees * kPi / 180;
    return GridPair(L"T", x, y, 0, x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t), 0);
}

TEST_F(CalibrationModelsTest, FitEdgeCases) {
    const CCtrlPnt a = GridPair(L"A", 100, 200, 10, 1100, 2200, 12);
    const CCtrlPnt b = GridPair(L"B", 300, 200, 20, 1300, 2200, 23);
    const CCtrlPnt c = GridPair(L"C", 500, 200, 30, 1500, 2200, 31);
    const auto identity = [](const CTransSimilarity& s) {
        EXPECT_EQ(s.OriginX, 0);
        EXPECT_EQ(s.OriginY, 0);
        EXPECT_EQ(s.TransX, 0);
        EXPECT_EQ(s.TransY, 0);
        EXPECT_EQ(s.Rotation, 0);
        EXPECT_EQ(s.Scale, 1);
        EXPECT_EQ(s.TransZ, 0);
        EXPECT_EQ(s.SlopeX, 0);
        EXPECT_EQ(s.SlopeY, 0);
    };
    const auto meanShiftNoSlopes = [](double mean) {
        return [mean](const CTransSimilarity& s) {
            EXPECT_NEAR(s.TransZ, mean, 1e-12);
            EXPECT_EQ(s.SlopeX, 0);
            EXPECT_EQ(s.SlopeY, 0);
        };
    };
    const auto rotation = [](double expected) {
        return [expected](const CTransSimilarity& s) {
            EXPECT_NEAR(s.Rotation, expected, 1e-9);
            EXPECT_NEAR(s.Scale, 1, 1e-12);
        };
    };
    const std::vector<FitCase> cases = {
        {"empty list keeps the old parameters",
         {},
         [](CTransSimilarity& s) { s.TransX = 5, s.Rotation = 7; },
         [](const CTransSimilarity& s) {
             EXPECT_EQ(s.TransX, 5);
             EXPECT_EQ(s.Rotation, 7);
         }},
        {"all use flags 0",
         {Flags(a, 0, 0), Flags(b, 0, 0)},
         [](CTransSimilarity& s) { s.TransX = 5; },
         identity},
        {"one point with origin",
         {a},
         nullptr,
         [](const CTransSimilarity& s) {
             EXPECT_EQ(s.OriginX, 100);
             EXPECT_EQ(s.OriginY, 200);
             EXPECT_EQ(s.TransX, 1100);
             EXPECT_EQ(s.TransY, 2200);
             EXPECT_EQ(s.Rotation, 0);
             EXPECT_EQ(s.Scale, 1);
             EXPECT_EQ(s.TransZ, 2);
         }},
        {"two vertical points",
         {Flags(a, 0, 1), Flags(b, 0, 1)},
         [](CTransSimilarity& s) { s.CalculateSlope = 1; },
         meanShiftNoSlopes(2.5)},
        {"no slope asked", {a, b, GridPair(L"D", 300, 400, 0, 1300, 2400, 4)}, nullptr, meanShiftNoSlopes(3)},
        {"collinear vertical points fall back to the mean",
         {a, b, c},
         [](CTransSimilarity& s) { s.CalculateSlope = 1; },
         meanShiftNoSlopes(2)},
        {"theta -30 is stored as 30", {Turned(100, 0, -30), Turned(0, 100, -30)}, nullptr, rotation(30)},
        {"theta +30 is stored as 330", {Turned(100, 0, 30), Turned(0, 100, 30)}, nullptr, rotation(330)},
        {"Calculate 0 keeps the parameters",
         {a, b},
         [](CTransSimilarity& s) { s.Calculate = 0, s.TransX = 9; },
         [](const CTransSimilarity& s) { EXPECT_EQ(s.TransX, 9); }},
    };
    for (const FitCase& fit : cases) {
        SCOPED_TRACE(fit.name);
        CTransControl list;
        for (CCtrlPnt p : fit.pairs)
            list.Add(&p, 1);
        CTransSimilarity s;
        if (fit.prepare) fit.prepare(s);
        EXPECT_EQ(s.Fit(list), calibration::kDone);
        fit.check(s);
    }
}

TEST_F(CalibrationModelsTest, DegeneratePairsAreRefusedAndThePreviousParametersKept) {
    const std::vector<std::pair<const char*, std::vector<CCtrlPnt>>> cases = {
        {"coincident points",
         {GridPair(L"A", 100, 200, 0, 0, 0, 0), GridPair(L"B", 100, 200, 0, 50, 10, 0),
          GridPair(L"C", 100, 200, 0, 20, 70, 0)}},
        {"two points at one position",
         {GridPair(L"A", 100, 200, 0, 0, 0, 0), GridPair(L"B", 100, 200, 0, 5, 5, 0)}},
    };
    for (const auto& [name, pairs] : cases) {
        SCOPED_TRACE(name);
        calibration->Type = CTransform::kTypeSimilarity;
        calibration->GnssControl.DeleteAll();
        for (CCtrlPnt p : pairs)
            calibration->GnssControl.Add(&p, 1);
        CTransSimilarity& s = calibration->Similarity;
        s.ResetParameters();
        s.TransX = 12, s.TransY = 34, s.Rotation = 5, s.Scale = 1.001, s.TransZ = 2;
        const CTransSimilarity before = s;
        services.messages.clear();
        EXPECT_EQ(calibration->Calculate(1), calibration::kNotFitted);
        EXPECT_EQ(s.TransX, before.TransX);
        EXPECT_EQ(s.TransY, before.TransY);
        EXPECT_EQ(s.Rotation, before.Rotation);
        EXPECT_EQ(s.Scale, before.Scale);
        EXPECT_EQ(s.TransZ, before.TransZ);
        EXPECT_EQ(services.messages.size(), 1u);
    }
}

TEST_F(CalibrationModelsTest, TransformPointByTypeAndCalculateResults) {
    double x = 10, y = 20, z = CGPSPosition::kMissingHeight;
    EXPECT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_EQ(x, 10);
    calibration->Type = 1;
    calibration->Publish();
    EXPECT_EQ(calibration->TransformPoint(x, y, z), calibration::kNoPointModel);
    EXPECT_EQ(calibration->Calculate(1), calibration::kNoPointModel);
    EXPECT_EQ(calibration->Calculate(3), calibration::kNothingToFit);
    calibration->Type = 0;
    EXPECT_EQ(calibration->Calculate(1), calibration::kDone);

    calibration->Type = CTransform::kTypeSimilarity;
    calibration->Similarity.TransX = 1000;
    calibration->Similarity.TransZ = 5;
    calibration->Publish();
    x = 10, y = 20, z = CGPSPosition::kMissingHeight;
    EXPECT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_EQ(x, 1010);
    EXPECT_EQ(z, CGPSPosition::kMissingHeight) << "an undefined Z stays undefined";
}

TEST_F(CalibrationModelsTest, ScaleModel) {
    services.engine = nullptr;
    CTransScale unit;
    double x = 100, y = 200, z = 3;
    EXPECT_EQ(unit.Apply(x, y, z), 0) << "factors of 1 need no engine";
    EXPECT_EQ(x, 100);
    CTransScale busy;
    busy.ScaleGrid = 1.0001;
    EXPECT_EQ(busy.Apply(x, y, z), calibration::kBusy);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(busy.Compute(), calibration::kBusy);
    EXPECT_EQ(busy.ScaleGrid, 1.0001) << "a busy engine keeps the previous factors";

    services.engine = engine.get();
    CTransScale s;
    s.Latitude = 34.5, s.Longitude = -116.2, s.Height = 1500;
    ASSERT_EQ(s.Compute(), 0);
    EXPECT_DOUBLE_EQ(s.ScaleGrid, engine->GetInverseScaleFactor(34.5, -116.2));
    EXPECT_NEAR(s.ScaleElev, engine->GetElevationFactor(34.5, -116.2, 1500), 1e-15);
    double gx, gy, gz;
    Grid(34.5, -116.2, 1500, gx, gy, gz);
    x = gx + 100, y = gy - 50;
    ASSERT_EQ(s.Apply(x, y, z), 0);
    EXPECT_NEAR(x, gx + 100 * s.Combined(), 1e-6);
    EXPECT_NEAR(y, gy - 50 * s.Combined(), 1e-6);
    EXPECT_EQ(s.OriginReady, 1);
}

// On a project system in feet, in a project in that foot: the scale model's grid factor is the
// system's (near 1, not millions) and it scales about its origin in the project's feet.
TEST_F(CalibrationModelsTest, ScaleModelOnFeetSystems) {
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        SCOPED_TRACE(system.key);
        CString error;
        ASSERT_EQ(engine->SetCoordSys(CString(system.key), 0, CString(), &error), 1);
        app.utility.SetUnitLen(system.lengthUnit, 0);
        const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
        ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
        CTransScale s;
        s.Latitude = system.latitude, s.Longitude = system.longitude, s.Height = 300;
        ASSERT_EQ(s.Compute(), 0);
        EXPECT_NEAR(s.ScaleGrid, 1.0, 2e-4);
        const double foot = system.metresPerFoot;
        double x = ((*grid)[1] + 100) / foot, y = ((*grid)[0] - 50) / foot, z = 0;
        ASSERT_EQ(s.Apply(x, y, z), 0);
        EXPECT_NEAR(x * foot, (*grid)[1] + 100 * s.Combined(), 1e-5);
        EXPECT_NEAR(y * foot, (*grid)[0] - 50 * s.Combined(), 1e-5);
    }
}

TEST_F(CalibrationModelsTest, ZeroHelmertAndItsInverse) {
    CTransHelmert zero;
    double lat = 34.5, lon = -117.5, h = 250;
    ASSERT_EQ(zero.Apply(lat, lon, h, 0), 0);
    EXPECT_NEAR(lat, 34.5, 1e-10);
    EXPECT_NEAR(lon, -117.5, 1e-10);
    EXPECT_NEAR(h, 250, 1e-6);

    CTransHelmert h1, negated;
    h1.Tx = 10, h1.Ty = -20, h1.Tz = 30, h1.Rx = 1e-4, h1.Ry = -2e-4, h1.Rz = 3e-4, h1.Scale = 4e-6;
    negated.Tx = -10, negated.Ty = 20, negated.Tz = -30, negated.Rx = -1e-4, negated.Ry = 2e-4,
    negated.Rz = -3e-4;
    negated.Scale = -4e-6;
    double a[3] = {34.5, -117.5, 250}, b[3] = {34.5, -117.5, 250};
    ASSERT_EQ(h1.Apply(a[0], a[1], a[2], 1), 0);
    ASSERT_EQ(negated.Apply(b[0], b[1], b[2], 0), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(a[i], b[i]);
    services.engine = nullptr;
    EXPECT_EQ(h1.Apply(a[0], a[1], a[2], 0), calibration::kConversionFailed);
}

TEST_F(CalibrationModelsTest, TheEngineAppliesTheHelmertOfTypeThreeOnly) {
    CTransHelmert h;
    h.Tx = 3, h.Ty = -4, h.Tz = 5, h.Rz = 1e-5, h.Scale = 2e-6;
    double lat = 34.5, lon = -117.5, ht = 250;
    ASSERT_EQ(h.Apply(lat, lon, ht, 0), 0);
    double expected[3], plain[3], shifted[3];
    ASSERT_EQ(engine->GeodeticToGrid(lat, lon, ht, &expected[0], &expected[1], &expected[2]), 1);
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 250, &plain[0], &plain[1], &plain[2]), 1);

    calibration->Type = CTransform::kTypeSimilarity;
    calibration->Helmert = h;
    calibration->Publish();
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 250, &shifted[0], &shifted[1], &shifted[2]), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shifted[i], plain[i]) << "type 2 leaves WGS84 alone";

    calibration->Type = CTransform::kTypeHelmert;
    calibration->Publish();
    ASSERT_EQ(engine->GeodeticToGrid(34.5, -117.5, 250, &shifted[0], &shifted[1], &shifted[2]), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shifted[i], expected[i], 1e-6);
    EXPECT_GT(std::hypot(shifted[0] - plain[0], shifted[1] - plain[1]), 1.0);
    double back[3];
    ASSERT_EQ(engine->GridToGeodetic(shifted[0], shifted[1], shifted[2], &back[0], &back[1], &back[2]), 1);
    // The inverse negates the parameters: back within the second-order terms.
    EXPECT_NEAR(back[0], 34.5, 1e-9);
    EXPECT_NEAR(back[1], -117.5, 1e-9);
    EXPECT_NEAR(back[2], 250, 1e-3);
    double x = 10, y = 20, z = 30;
    EXPECT_EQ(calibration->TransformPoint(x, y, z), 0);
    EXPECT_EQ(x, 10) << "type 3 leaves points to the reset scale model";
}

TEST_F(CalibrationModelsTest, HelmertAgreesWithProjSmallAngleCoordinateFrame) {
    ASSERT_TRUE(outside::Program("cct"));
    CTransHelmert h;
    h.Tx = 12.3, h.Ty = -45.6, h.Tz = 78.9, h.Rx = 1.2e-4, h.Ry = -2.5e-4, h.Rz = 1.5e-4, h.Scale = 5e-6;
    for (int inverse : {0, 1}) {
        SCOPED_TRACE(inverse);
        const double sign = inverse ? -1 : 1;
        const std::string step =
            FormatTextA(std::string_view("+proj=helmert +x=%.6f +y=%.6f +z=%.6f +rx=%.9f "
                                         "+ry=%.9f +rz=%.9f +s=%.9f +convention=coordinate_frame"),
                        sign * h.Tx, sign * h.Ty, sign * h.Tz, sign * h.Rx * 3600, sign * h.Ry * 3600,
                        sign * h.Rz * 3600, sign * h.Scale * 1e6);
        const auto rows =
            geodesytest::RunProjTool("cct -d 10 +proj=pipeline +step +proj=cart +ellps=WGS84 +step " + step +
                                         " +approx +step +inv +proj=cart +ellps=WGS84",
                                     {"-117.5 34.5 250", "3.2 45.1 12"});
        ASSERT_TRUE(rows);
        const double points[2][3] = {{34.5, -117.5, 250}, {45.1, 3.2, 12}};
        for (int i = 0; i < 2; ++i) {
            double lat = points[i][0], lon = points[i][1], ht = points[i][2];
            ASSERT_EQ(h.Apply(lat, lon, ht, inverse), 0);
            EXPECT_NEAR(lon, (*rows)[i][0], 1e-8);
            EXPECT_NEAR(lat, (*rows)[i][1], 1e-8);
            EXPECT_NEAR(ht, (*rows)[i][2], 0.001);
        }
    }
}

} // namespace

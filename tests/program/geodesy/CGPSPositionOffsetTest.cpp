// OffsetGeodetic: a WGS84 position moved by a local east and north offset agrees with PROJ's cct
// (the inverse of +proj=topocentric at the position, then of +proj=cart) to a millimetre.
#include "program/geodesy/CGPSPosition.h"
#include "tests/program/geodesy/GeodesyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class OffsetTest : public EngineTest {};

TEST_F(OffsetTest, AgreesWithCctToAMillimetre) {
    ASSERT_TRUE(outside::Program("cct"));
    struct Case {
        double latitude, longitude, height, east, north;
    } cases[] = {
        {47.0, 8.0, 500.0, 0.0, -1.0},        {47.0, 8.0, 500.0, 100.0, -250.0},
        {-33.9, 151.2, 20.0, -1500.0, 800.0}, {78.2, 15.6, 10.0, 2.5, 2.5},
        {0.0, -179.9999, 0.0, 30.0, 0.0},
    };
    for (const Case& c : cases) {
        char pipeline[256];
        std::snprintf(pipeline, sizeof pipeline,
                      "cct -d 10 +proj=pipeline +step +inv +proj=topocentric +ellps=WGS84 +lat_0=%.10f "
                      "+lon_0=%.10f +h_0=%.4f +step +inv +proj=cart +ellps=WGS84",
                      c.latitude, c.longitude, c.height);
        const auto out = geodesytest::RunProjTool(
            pipeline, {std::to_string(c.east) + " " + std::to_string(c.north) + " 0"});
        ASSERT_TRUE(out) << "cct failed";
        double latitude = 0, longitude = 0, height = 0;
        ASSERT_EQ(engine->OffsetGeodetic(c.latitude, c.longitude, c.height, c.east, c.north, &latitude,
                                         &longitude, &height),
                  CGPSPosition::kConverted);
        const double metresPerDegree = 111320.0;
        EXPECT_NEAR((latitude - (*out)[0][1]) * metresPerDegree, 0, 0.001) << c.latitude;
        double dLon = longitude - (*out)[0][0];
        if (dLon > 180) dLon -= 360;
        if (dLon < -180) dLon += 360;
        EXPECT_NEAR(dLon * metresPerDegree * std::cos(c.latitude * M_PI / 180), 0, 0.001) << c.latitude;
        EXPECT_NEAR(height, (*out)[0][2], 0.001) << c.latitude;
    }
}

} // namespace

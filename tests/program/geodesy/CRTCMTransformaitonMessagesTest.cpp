// Broadcast transformation messages: framing with CRC-24Q, decoding of 1021 to 1027 from frames
// written by an independent bit writer, the store's keeping rules and status lines, and applying
// the datum shift, residual grids and projections.
#include "RtcmTestFrames.h"

#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "shared-library/appbase/CLoadStr.h"
#include "tests/support/OutsideTools.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <proj.h>

namespace {

using rtcmtest::frame;
using Set = CRTCMMessageSet;

std::vector<std::uint8_t> otherMessage(int number, std::size_t bytes) {
    rtcmtest::BitWriter w;
    w.put(number, 12);
    for (std::size_t i = 2; i < bytes; ++i)
        w.put(0xA5, 8);
    return w.bytes();
}

class RtcmStoreTest : public ::testing::Test {
protected:
    int add(const std::vector<std::uint8_t>& bytes) { return store.AddData(bytes.data(), bytes.size()); }
    CRTCMTransformaitonMessages store;
};

TEST_F(RtcmStoreTest, CrcMatchesTheIndependentComputationAndAPublishedFrame) {
    // A 1021 frame written by another RTCM library's tests, CRC included.
    const char* hex =
        "d300483fd539b7bab931b2a730b6b2a9d185c99d95d13985b595fdff7bb8000700005fff7fff00000e00001c0000380000"
        "00380000003800000038000017fffff7fffffbfffffbfffffdb0b3a80d";
    std::vector<std::uint8_t> published;
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        unsigned byte = 0;
        std::sscanf(p, "%2x", &byte);
        published.push_back(static_cast<std::uint8_t>(byte));
    }
    const std::size_t covered = published.size() - 3;
    const std::uint32_t parity =
        (published[covered] << 16) | (published[covered + 1] << 8) | published[covered + 2];
    EXPECT_EQ(CRTCMFramer::Crc24q(published.data(), covered), parity);
    const std::vector<std::uint8_t> body = {1, 2, 3, 4, 5};
    EXPECT_EQ(CRTCMFramer::Crc24q(body.data(), body.size()), rtcmtest::crc24q(body));

    EXPECT_EQ(add(published), 1);
    EXPECT_EQ(store.Framer().GoodFrames(), 1u);
    EXPECT_EQ(store.Messages()->m1021.Values().sourceName, CString(L"sourceName"));
}

TEST_F(RtcmStoreTest, DecodesA1021WithItsScalingAndSigns) {
    rtcmtest::Datum d;
    d.source = "ETRS89";
    d.target = "DHDN \xE9";
    d.systemId = 7;
    d.utilized = 0x3E0 | 0x05; // upper bits dropped; 1023 and 1025
    d.indicator = 1;
    d.heightIndicator = 1;
    d.validityLat = -2;
    d.dX = -598.1;
    d.dY = -73.707;
    d.dZ = -418.197;
    d.r1 = -0.202;
    d.r2 = -0.045;
    d.r3 = 2.455;
    d.dS = -6.7;
    d.targetA = 6377397.155;
    d.targetB = 6356078.963;
    ASSERT_EQ(add(frame(rtcmtest::datumBody(d))), 1);
    const auto m = store.Messages();
    ASSERT_TRUE(m->Held(Set::k1021));
    const CRTCMDatumValues& v = m->m1021.Values();
    EXPECT_EQ(v.sourceName, CString(L"ETRS89"));
    EXPECT_EQ(v.targetName, CString(L"DHDN \u00E9"));
    EXPECT_EQ(v.systemId, 7);
    EXPECT_EQ(v.utilizedMask, 0x14);
    EXPECT_EQ(v.computationIndicator, 1);
    EXPECT_DOUBLE_EQ(v.validityLatitude, -2);
    EXPECT_NEAR(v.dX, -598.1, 1e-9);
    EXPECT_NEAR(v.dZ, -418.197, 1e-9);
    EXPECT_NEAR(v.r3, 2.455, 1e-9);
    EXPECT_NEAR(v.dS, -6.7, 1e-9);
    EXPECT_NEAR(v.targetA, 6377397.155, 1e-6);
    EXPECT_NEAR(v.targetB, 6356078.963, 1e-6);
}

TEST_F(RtcmStoreTest, DecodesGridsAndProjections) {
    rtcmtest::Grid g;
    g.number = 1024;
    g.originNorth = -5000000;
    g.originEast = 500000;
    g.spacingNorth = 1000;
    g.spacingEast = 2000;
    g.meanNorth = -0.05;
    g.meanHeight = 1.23;
    g.north[3] = -0.256;
    g.height[15] = 0.255;
    g.hMethod = 2;
    g.last = 63;
    ASSERT_EQ(add(frame(rtcmtest::gridBody(g))), 1);
    rtcmtest::Projection p;
    p.number = 1027;
    p.type = 7;
    p.rectification = 1;
    p.lat = 4.0;
    p.lon = 115.0;
    p.azimuth = 53.31580995;
    p.skew = -0.1;
    p.scale = 0.99984;
    p.easting = 590476.87;
    p.northing = 442857.65;
    ASSERT_EQ(add(frame(rtcmtest::projectionBody(p))), 1);

    const auto m = store.Messages();
    const CRTCMGridValues& gv = m->m1024.Values();
    EXPECT_DOUBLE_EQ(gv.originNorth, -5000000);
    EXPECT_DOUBLE_EQ(gv.spacingEast, 2000);
    EXPECT_NEAR(gv.meanNorth, -0.05, 1e-12);
    EXPECT_NEAR(gv.north[3], -0.256, 1e-12);
    EXPECT_NEAR(gv.height[15], 0.255, 1e-12);
    EXPECT_EQ(gv.horizontalMethod, 2);
    EXPECT_EQ(gv.finalField, 63);
    EXPECT_DOUBLE_EQ(m->m1024.Grid().CentreNorth(), -5000000);
    const CRTCMProjectionValues& pv = m->m1027.Values();
    EXPECT_EQ(pv.rectificationFlag, 1);
    EXPECT_NEAR(pv.azimuth, 53.31580995, 1e-8);
    EXPECT_NEAR(pv.skewDifference, -0.1, 1e-8);
    EXPECT_NEAR(pv.scale, 999840, 1e-4);
    EXPECT_NEAR(pv.falseNorthing, 442857.65, 1e-9);
    EXPECT_EQ(m->usable, Set::k1024 | Set::k1027);
}

TEST_F(RtcmStoreTest, FramingEdgeCases) {
    rtcmtest::Projection p;
    const auto tm = frame(rtcmtest::projectionBody(p));
    const auto ignored = frame(otherMessage(1005, 19));
    const auto msm = frame(otherMessage(1077, 300));

    // Two frames and 4 bytes of a third: both decoded, the 4 bytes held and finished later.
    std::vector<std::uint8_t> chunk = ignored;
    chunk.insert(chunk.end(), msm.begin(), msm.end());
    chunk.insert(chunk.end(), tm.begin(), tm.begin() + 4);
    EXPECT_EQ(add(chunk), 1);
    EXPECT_EQ(store.Framer().GoodFrames(), 2u);
    EXPECT_EQ(store.Framer().Held(), 4u);
    store.Clear();
    EXPECT_EQ(store.Framer().Held(), 4u);
    EXPECT_EQ(add(std::vector<std::uint8_t>(tm.begin() + 4, tm.end())), 1);
    EXPECT_TRUE(store.Messages()->Held(Set::k1025));

    // A bad CRC and a length beyond the frame are refused and counted; the next frame is found.
    auto bad = tm;
    bad[10] ^= 0x01;
    auto longer = tm;
    longer[2] += 1; // declares one byte more than the frame holds
    std::vector<std::uint8_t> stream = {0x00, 0x17};
    stream.insert(stream.end(), bad.begin(), bad.end());
    stream.insert(stream.end(), longer.begin(), longer.end());
    stream.insert(stream.end(), ignored.begin(), ignored.end());
    const auto before = store.Framer().GoodFrames();
    EXPECT_EQ(add(stream), 0);
    EXPECT_EQ(store.Framer().GoodFrames(), before + 1);
    EXPECT_GE(store.Framer().BadFrames(), 2u);
}

TEST_F(RtcmStoreTest, ALongChunkPastTheBufferLosesNoFrame) {
    rtcmtest::Projection p;
    const auto one = frame(rtcmtest::projectionBody(p));
    const auto filler = frame(otherMessage(1077, 500));
    std::vector<std::uint8_t> stream;
    while (stream.size() < 9000)
        stream.insert(stream.end(), filler.begin(), filler.end());
    stream.insert(stream.end(), one.begin(), one.end());
    EXPECT_EQ(add(stream), 1);
    EXPECT_EQ(store.Framer().BadFrames(), 0u);
    EXPECT_TRUE(store.Messages()->Held(Set::k1025));
}

TEST_F(RtcmStoreTest, FramesAmongNoiseAreAllFound) {
    std::uint32_t seed = 99;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    rtcmtest::Projection p;
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 200; ++i) {
        for (int k = next() % 700; k > 0; --k)
            stream.push_back(static_cast<std::uint8_t>(next() >> 24));
        if (i % 7 == 0) stream.push_back(0xD3); // a false start right before the frame
        p.systemId = i;
        const auto f = frame(rtcmtest::projectionBody(p));
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // A false start waits for its declared length, so the stream has to flow on for the last frames.
    stream.insert(stream.end(), 1100, 0);
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t n = 1 + next() % 1500;
        store.AddData(stream.data() + at, std::min(n, stream.size() - at));
        at += n;
    }
    EXPECT_GE(store.Framer().GoodFrames(), 200u);
    EXPECT_EQ(store.Messages()->m1025.Values().systemId, 199);
}

TEST_F(RtcmStoreTest, AShortBodyIsRefusedWhole) {
    rtcmtest::Datum d;
    auto body = rtcmtest::datumBody(d);
    body.resize(body.size() - 3);
    EXPECT_EQ(store.DecodeMessage(1021, 12, body.data(), body.size()), 0);
    EXPECT_EQ(store.GetUsableFlags(), 0u);
    add(frame(body));
    EXPECT_EQ(store.GetUsableFlags(), 0u);
    // A bare body cut out by a receiver driver decodes the same as a frame.
    body = rtcmtest::datumBody(d);
    EXPECT_EQ(store.DecodeMessage(1021, 12, body.data(), body.size()), 1);
    EXPECT_TRUE(store.Messages()->Held(Set::k1021));
    store.Clear();
    const auto whole = frame(body);
    EXPECT_EQ(store.DecodeMessage(1021, 36, whole.data(), whole.size()), 1);
    EXPECT_TRUE(store.Messages()->Held(Set::k1021));
}

TEST_F(RtcmStoreTest, KeepsAMessageUntilItsSystemIdentificationChanges) {
    int changes = 0;
    store.SetSystemChangeHandler([&](int) { ++changes; });
    rtcmtest::Datum d;
    d.dX = 1;
    add(frame(rtcmtest::datumBody(d)));
    d.dX = 2;
    add(frame(rtcmtest::datumBody(d)));
    EXPECT_NEAR(store.Messages()->m1021.Values().dX, 1, 1e-9);
    EXPECT_EQ(changes, 1);
    d.systemId = 2;
    add(frame(rtcmtest::datumBody(d)));
    EXPECT_NEAR(store.Messages()->m1021.Values().dX, 2, 1e-9);
    EXPECT_EQ(changes, 2);

    // A replacement the program cannot use clears the type's bit; the next type takes over.
    rtcmtest::Projection p;
    p.number = 1026;
    p.type = 4;
    p.parallel1 = 40;
    p.parallel2 = 45;
    add(frame(rtcmtest::projectionBody(p)));
    p = rtcmtest::Projection();
    add(frame(rtcmtest::projectionBody(p)));
    EXPECT_TRUE(store.GetProjectionText().Find(L"(1025)") >= 0);
    p.systemId = 9;
    p.type = 2;
    add(frame(rtcmtest::projectionBody(p)));
    EXPECT_FALSE(store.Messages()->Held(Set::k1025));
    EXPECT_TRUE(store.GetProjectionText().Find(L"(1026)") >= 0);
}

TEST_F(RtcmStoreTest, ResidualLinesFollowTheUtilizedMask) {
    const CString nothing = CLoadStr(26745);
    const CString notUsed = CLoadStr(16646);
    rtcmtest::Datum d;
    d.utilized = 0x05; // 1023 and 1025
    add(frame(rtcmtest::datumBody(d)));
    EXPECT_EQ(store.GetHorizontalResidualText(), nothing);
    EXPECT_EQ(store.GetVerticalResidualText(), nothing);
    EXPECT_TRUE(store.IsMessageUtilized(Set::k1023 | Set::k1025));
    EXPECT_FALSE(store.IsMessageUtilized(Set::k1024));
    d.systemId = 2;
    d.utilized = 0x04; // 1025 only
    add(frame(rtcmtest::datumBody(d)));
    EXPECT_EQ(store.GetHorizontalResidualText(), notUsed);
    EXPECT_EQ(store.GetDatumText(), CString(CLoadStr(16637)) + L" (1021)");
    EXPECT_EQ(store.GetTargetSystemText(), CString(L"LOCAL"));

    rtcmtest::Grid g;
    g.vertical = 0;
    add(frame(rtcmtest::gridBody(g)));
    EXPECT_EQ(store.GetHorizontalResidualText(), CString(CLoadStr(16645)) + L" (1023)");
    EXPECT_EQ(store.GetVerticalResidualText(), notUsed);
    store.Clear();
    EXPECT_EQ(store.GetDatumText(), nothing);
}

// --- Applying ------------------------------------------------------------------------------

// A geocentric position through PROJ's cart on an ellipsoid.
void toGeocentric(double a, double b, double lat, double lon, double h, double xyz[3]) {
    char definition[128];
    std::snprintf(definition, sizeof definition, "+proj=cart +a=%.17g +b=%.17g", a, b);
    PJ* pj = proj_create(nullptr, definition);
    ASSERT_NE(pj, nullptr);
    PJ_COORD c = proj_trans(pj, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), h, 0));
    xyz[0] = c.v[0];
    xyz[1] = c.v[1];
    xyz[2] = c.v[2];
    proj_destroy(pj);
}

void toGeographic(double a, double b, const double xyz[3], double& lat, double& lon, double& h) {
    char definition[128];
    std::snprintf(definition, sizeof definition, "+proj=cart +a=%.17g +b=%.17g", a, b);
    PJ* pj = proj_create(nullptr, definition);
    ASSERT_NE(pj, nullptr);
    PJ_COORD c = proj_trans(pj, PJ_INV, proj_coord(xyz[0], xyz[1], xyz[2], 0));
    lon = proj_todeg(c.v[0]);
    lat = proj_todeg(c.v[1]);
    h = c.v[2];
    proj_destroy(pj);
}

TEST_F(RtcmStoreTest, HelmertAgreesWithTheEpsgWorkedExample) {
    // EPSG Guidance Note 7-2, position vector example WGS 72 to WGS 84: tz +4.5 m, rz +0.554",
    // ds +0.219 ppm, (3657660.66, 255768.55, 5201382.11) gives (3657660.78, 255778.43, 5201387.75).
    // The broadcast parameters rotate the coordinate frame, so rz is sent as -0.554".
    const double a72 = 6378135.0, b72 = 6378135.0 * (1 - 1 / 298.26);
    const double a84 = 6378137.0, b84 = 6378137.0 * (1 - 1 / 298.257223563);
    const double source[3] = {3657660.66, 255768.55, 5201382.11};
    double lat = 0, lon = 0, h = 0;
    toGeographic(a72, b72, source, lat, lon, h);
    for (int indicator : {0, 1}) {
        store.Clear();
        rtcmtest::Datum d;
        d.indicator = indicator;
        d.heightIndicator = 1;
        d.dZ = 4.5;
        d.r3 = -0.554;
        d.dS = 0.219;
        d.sourceA = a72;
        d.sourceB = b72;
        d.targetA = a84;
        d.targetB = b84;
        add(frame(rtcmtest::datumBody(d)));
        double la = lat, lo = lon, he = h;
        ASSERT_EQ(store.ApplyDatumTransformation(la, lo, he), 1) << indicator;
        double xyz[3];
        toGeocentric(store.Messages()->m1021.Values().targetA, store.Messages()->m1021.Values().targetB, la,
                     lo, he, xyz);
        EXPECT_NEAR(xyz[0], 3657660.78, 0.01) << indicator;
        EXPECT_NEAR(xyz[1], 255778.43, 0.01) << indicator;
        EXPECT_NEAR(xyz[2], 5201387.75, 0.01) << indicator;
    }
}

TEST_F(RtcmStoreTest, HeightIndicatorKeepsOrReplacesTheHeight) {
    rtcmtest::Datum d;
    d.number = 1022;
    d.indicator = 3;
    d.heightIndicator = 2;
    d.dX = 100;
    d.dZ = 50;
    d.r3 = 1;
    d.xP = 4000000;
    d.yP = 600000;
    d.zP = 4900000;
    add(frame(rtcmtest::datumBody(d)));
    double lat = 50, lon = 10, h = 100;
    ASSERT_EQ(store.ApplyDatumTransformation(lat, lon, h), 1);
    EXPECT_GT(std::fabs(lat - 50) + std::fabs(lon - 10), 1e-5);
    EXPECT_DOUBLE_EQ(h, 100);

    store.Clear();
    d.number = 1021;
    d.indicator = 0;
    d.heightIndicator = 1;
    add(frame(rtcmtest::datumBody(d)));
    lat = 50, lon = 10, h = 100;
    ASSERT_EQ(store.ApplyDatumTransformation(lat, lon, h), 1);
    EXPECT_GT(std::fabs(h - 100), 1);
    store.Clear();
    EXPECT_EQ(store.ApplyDatumTransformation(lat, lon, h), 0);
}

TEST_F(RtcmStoreTest, EllipsoidalResidualsAddTheMeanOffset) {
    double lat = 45, lon = 7;
    EXPECT_EQ(store.ApplyEllipsoidalResiduals(lat, lon), 1);
    rtcmtest::Grid g;
    g.originNorth = 45 * 3600;
    g.originEast = 7 * 3600;
    g.spacingNorth = 60;
    g.spacingEast = 60;
    g.meanNorth = 0.036;
    g.vertical = 1;
    g.vMethod = 3;
    add(frame(rtcmtest::gridBody(g)));
    // A vertical method the program does not know fails the step although the horizontal one works.
    EXPECT_EQ(store.ApplyEllipsoidalResiduals(lat, lon), 0);
    store.Clear();
    g.vertical = 0;
    add(frame(rtcmtest::gridBody(g)));
    lat = 45.01;
    lon = 7.01;
    ASSERT_EQ(store.ApplyEllipsoidalResiduals(lat, lon), 1);
    EXPECT_NEAR(lat, 45.01 + 0.00001, 1e-12);
    EXPECT_DOUBLE_EQ(lon, 7.01);
    double residual = 0;
    EXPECT_EQ(store.GetEllipsoidalHeightResidual(lat, lon, residual), 0);
}

TEST_F(RtcmStoreTest, ProjectsOnTheDatumTargetEllipsoid) {
    rtcmtest::Datum d;
    add(frame(rtcmtest::datumBody(d)));
    rtcmtest::Projection p;
    p.lon = 9;
    p.scale = 0.9996;
    p.easting = 500000;
    add(frame(rtcmtest::projectionBody(p)));
    rtcmtest::Projection lambert;
    lambert.number = 1026;
    lambert.type = 4;
    lambert.parallel1 = 40;
    lambert.parallel2 = 45;
    add(frame(rtcmtest::projectionBody(lambert)));
    double north = 0, east = 0;
    ASSERT_EQ(store.ApplyProjection(48, 9, north, east), 1);
    EXPECT_NEAR(east, 500000, 0.001); // the longitude travels in steps of 1.1e-8 degrees
}

// The same chain through PROJ's own cct tool, when it is installed.
TEST_F(RtcmStoreTest, ChainAgreesWithCct) {
    ASSERT_TRUE(outside::Program("cct"));
    rtcmtest::Datum d;
    d.dX = 582;
    d.dY = 105;
    d.dZ = 414;
    d.r1 = -1.04;
    d.r2 = -0.35;
    d.r3 = 3.08;
    d.dS = 8.3;
    d.heightIndicator = 1;
    d.targetA = 6377397.155;
    d.targetB = 6356078.963;
    add(frame(rtcmtest::datumBody(d)));
    rtcmtest::Projection p;
    p.number = 1027;
    p.type = 7;
    p.rectification = 1;
    p.lat = 46.5;
    p.lon = 8.0;
    p.azimuth = 30;
    p.skew = -2;
    p.scale = 0.9999;
    p.easting = 600000;
    p.northing = 200000;
    add(frame(rtcmtest::projectionBody(p)));
    const auto m = store.Messages();
    double lat = 47.1, lon = 8.3, h = 500, north = 0, east = 0;
    ASSERT_EQ(store.ApplyDatumTransformation(lat, lon, h), 1);
    ASSERT_EQ(store.ApplyProjection(lat, lon, north, east), 1);
    const std::string command = "echo '8.3 47.1 500 0' | cct -d 4 " + m->m1021.Definition() + " +step " +
                                m->m1027.Definition(d.targetA, d.targetB);
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    double x = 0, y = 0;
    ASSERT_EQ(std::fscanf(pipe, "%lf %lf", &x, &y), 2);
    pclose(pipe);
    EXPECT_NEAR(east, x, 0.001);
    EXPECT_NEAR(north, y, 0.001);
}

} // namespace

#include "GeodesyTestSupport.h"

namespace {

class RtcmEngineTest : public EngineTest {};

TEST_F(RtcmEngineTest, TheEngineConvertsThroughTheReceiversStore) {
    ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
    CRTCMTransformaitonMessages store;
    rtcmtest::Datum d;
    d.dX = 10;
    d.heightIndicator = 1;
    rtcmtest::Projection p;
    p.lon = 9;
    p.scale = 0.9996;
    p.easting = 500000;
    for (const auto& body : {rtcmtest::datumBody(d), rtcmtest::projectionBody(p)}) {
        const auto f = frame(body);
        store.AddData(f.data(), f.size());
    }
    services.rtcm = &store;
    services.rtcmActive = 1;
    services.rtcmParts.useTransformation = 1;
    services.rtcmParts.useProjection = 1;

    double lat = 48, lon = 9.5, h = 300, north = 0, east = 0;
    ASSERT_EQ(store.ApplyDatumTransformation(lat, lon, h), 1);
    ASSERT_EQ(store.ApplyProjection(lat, lon, north, east), 1);
    double n = 0, e = 0, z = 0;
    ASSERT_NE(engine->GeodeticToGrid(48, 9.5, 300, &n, &e, &z), CGPSPosition::kFailed);
    EXPECT_DOUBLE_EQ(n, north);
    EXPECT_DOUBLE_EQ(e, east);
    EXPECT_DOUBLE_EQ(z, h);

    store.Clear(); // nothing held: the broadcast transformation fails rather than falling back
    EXPECT_EQ(engine->GeodeticToGrid(48, 9.5, 300, &n, &e, &z), CGPSPosition::kFailed);
    services.rtcm = nullptr;
}

// On California zone 5 in US feet, projected by the project system: the plane residual grid
// (1024) is laid out in metres and its shift is added to the engine's metres.
TEST_F(RtcmEngineTest, ThePlaneResidualsApplyInMetresOnAUsFeetSystem) {
    const geodesytest::FeetSystem& system = geodesytest::kUsFeetSystem;
    services.projectKey = CString(system.key);
    ASSERT_EQ(engine->InitCoordSys(0, 0), 1);
    const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
    ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
    CRTCMTransformaitonMessages store;
    rtcmtest::Grid g;
    g.number = 1024;
    g.vertical = 0;
    g.originNorth = std::round((*grid)[0] / 10) * 10;
    g.originEast = std::round((*grid)[1] / 10) * 10;
    g.spacingNorth = g.spacingEast = 1000;
    g.meanNorth = 0.25;
    g.meanEast = -0.12;
    for (const auto& body : {rtcmtest::datumBody(rtcmtest::Datum()), rtcmtest::gridBody(g)}) {
        const auto f = frame(body);
        store.AddData(f.data(), f.size());
    }
    services.rtcm = &store;
    services.rtcmActive = 1;
    services.rtcmParts.useTransformation = 1;

    double n = 0, e = 0, z = 0;
    ASSERT_EQ(engine->GeodeticToGrid(system.latitude, system.longitude, 50, &n, &e, &z),
              CGPSPosition::kConverted)
        << engine->GetErrorText().utf8();
    EXPECT_NEAR(n, (*grid)[0] + 0.25, 0.001);
    EXPECT_NEAR(e, (*grid)[1] - 0.12, 0.001);
    services.rtcm = nullptr;
}

} // namespace

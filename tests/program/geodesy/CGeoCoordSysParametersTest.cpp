// The projection parameter table both ways, its PROJ meaning checked against cs2cs, and the
// datum and ellipsoid parameter lists.
#include "GeodesyTestSupport.h"

#include "program/geodesy/CGeoCoordSys.h"
#include "tests/support/OutsideTools.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using Codes = std::vector<int>;
using Values = std::vector<double>;

// One definition of each projection: its parameters in display order and the PROJ text that
// means the same, written here by hand from PROJ's own documentation.
struct ProjectionCase {
    int projection;
    Values values;
    const char* proj;
    double lng, lat;
};

const ProjectionCase kProjections[] = {
    {36,
     {-100, 40, 500000, 100000, 0.9999},
     "+proj=lcc +lat_1=40 +lat_0=40 +lon_0=-100 +k_0=0.9999 +x_0=500000 +y_0=100000",
     -98,
     41},
    {37,
     {33, 45, -96, 23, 1000, 2000},
     "+proj=lcc +lat_1=33 +lat_2=45 +lon_0=-96 +lat_0=23 +x_0=1000 +y_0=2000",
     -90,
     40},
    {3, {9, 0, 0.9996, 500000, 0}, "+proj=tmerc +lon_0=9 +lat_0=0 +k_0=0.9996 +x_0=500000 +y_0=0", 10.5, 48},
    {44, {32, 0}, "+proj=utm +zone=32", 10.5, 48},
    {4, {29.5, 45.5, -96, 23, 0, 0}, "+proj=aea +lat_1=29.5 +lat_2=45.5 +lon_0=-96 +lat_0=23", -100, 35},
    {1285,
     {-86, 45, 30, 0.9996, 100, 200},
     "+proj=omerc +lonc=-86 +lat_0=45 +alpha=30 +k_0=0.9996 +x_0=100 +y_0=200",
     -85,
     46},
    {6, {10, 30, 0, 0, 0}, "+proj=eqc +lon_0=10 +lat_ts=30 +lat_0=0", 12, 40},
    {49, {110, 0.997, 3900000, 900000}, "+proj=merc +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000", 112, 5},
    {11, {0, 10, 52, 4321000, 3210000}, "+proj=laea +lon_0=10 +lat_0=52 +x_0=4321000 +y_0=3210000", 12, 50},
    {7, {0, 10, 52, 0, 0}, "+proj=aeqd +lon_0=10 +lat_0=52", 12, 50},
    {13, {13.5, 52.4, 40000, 10000}, "+proj=cass +lon_0=13.5 +lat_0=52.4 +x_0=40000 +y_0=10000", 13.7, 52.5},
    {34,
     {0, 90, 2000000, 2000000, 0.994},
     "+proj=stere +lon_0=0 +lat_0=90 +k_0=0.994 +x_0=2000000 +y_0=2000000",
     20,
     80},
    {33,
     {5.387638889, 52.156160556, 155000, 463000, 0.9999079},
     "+proj=sterea +lon_0=5.387638889 +lat_0=52.156160556 +k_0=0.9999079 +x_0=155000 +y_0=463000",
     6,
     52},
    {17, {0, 0, 0}, "+proj=mill +lon_0=0", 30, 40},
    {20, {-45, 90, 70}, "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45", -40, 75},
    {22, {-54, 0, 5000000, 10000000}, "+proj=poly +lon_0=-54 +lat_0=0 +x_0=5000000 +y_0=10000000", -50, -10},
    {23, {0, 0, 0}, "+proj=robin +lon_0=0", 30, 40},
    {24, {10, 50, 0, 0}, "+proj=ortho +lon_0=10 +lat_0=50", 11, 51},
    {47,
     {30.28813972222222, -17.666666666666668, 78.5, 24.83333333333333, 49.5, 0.9999, 0, 0},
     "+proj=krovak +lat_0=49.5 +lon_0=24.83333333333333 +alpha=30.28813972222222 +k=0.9999 +pm=ferro",
     17,
     50},
};

constexpr double kA = 6378137.0, kB = 6356752.314245179;

class ParametersTest : public EngineTest {
protected:
    static Codes codesOf(int projection) {
        CGeoCoordSys::ParameterList list;
        CGeoCoordSys wrapper;
        wrapper.GetProjectionParameters(nullptr, projection, list);
        return list.codes;
    }
    // A user definition of the projection on the WGS84 axes without a datum shift, saved.
    static void save(const CString& key, int projection, const Values& values) {
        CGeoCoordSys wrapper;
        ASSERT_EQ(wrapper.CreateUserDefinition(key, L"Projection case"), 1);
        ASSERT_EQ(wrapper.SetProjectionParameters(projection, codesOf(projection), values), 1);
        ASSERT_EQ(wrapper.SetDatumParameters(0, {}, {}), 1);
        ASSERT_EQ(wrapper.SetEllipsoidParameters({204, 205}, {kA, kB}), 1);
        Codes codes;
        std::vector<CString> messages;
        ASSERT_EQ(wrapper.CheckDefinition(codes, messages), 1)
            << projection << ": " << (messages.empty() ? std::string() : messages.front().utf8());
        CString error;
        ASSERT_EQ(wrapper.SaveToDictionary(&error), 1) << error.utf8();
    }
};

TEST_F(ParametersTest, OfferedListHasNineteenProjectionsWithDescriptions) {
    Codes codes;
    std::vector<CString> descriptions;
    ASSERT_EQ(CGeoCoordSys::ListProjections(codes, descriptions), 1);
    EXPECT_EQ(codes, (Codes{36, 37, 3, 44, 4, 1285, 6, 49, 11, 7, 13, 34, 33, 17, 20, 22, 23, 24, 47}));
    ASSERT_EQ(descriptions.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        CString expected;
        ASSERT_EQ(CGeoCoordSys::GetProjectionDescription(codes[i], &expected), 1);
        EXPECT_EQ(descriptions[i], expected);
    }
}

TEST_F(ParametersTest, EveryProjectionRoundTripsItsParametersAndConvertsAsCs2cs) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    for (const ProjectionCase& c : kProjections) {
        SCOPED_TRACE(c.projection);
        CString key;
        key.Format(L"P%d:", c.projection);
        save(key, c.projection, c.values);

        CGeoCoordSys saved;
        saved.SetKeyName(key);
        EXPECT_EQ(saved.GetProjectionCode(), c.projection);
        CGeoCoordSys::ParameterList list;
        ASSERT_EQ(saved.GetProjectionParameters(&saved, c.projection, list), 1);
        EXPECT_EQ(list.values, c.values);
        EXPECT_EQ(list.codes.size(), list.captions.size());
        EXPECT_EQ(list.codes.size(), list.kinds.size());

        double xyz[3] = {c.lng, c.lat, 0.0};
        ASSERT_EQ(CS_cnvrt("LL84", key.narrow().c_str(), xyz), 0);
        const std::string command = std::string("cs2cs -f %.4f +proj=longlat +datum=WGS84 +type=crs +to ") +
                                    c.proj +
                                    " +a=6378137 +b=6356752.314245179 +towgs84=0,0,0 +units=m +type=crs";
        const auto rows =
            geodesytest::RunProjTool(command, {std::to_string(c.lng) + " " + std::to_string(c.lat)});
        ASSERT_TRUE(rows.has_value()) << command;
        EXPECT_NEAR(xyz[0], (*rows)[0][0], 0.001) << c.proj;
        EXPECT_NEAR(xyz[1], (*rows)[0][1], 0.001) << c.proj;
    }
}

TEST_F(ParametersTest, HiddenVariantFiveSharesTheObliqueMercatorRow) {
    EXPECT_EQ(codesOf(5), codesOf(1285));
    EXPECT_TRUE(codesOf(1).empty());
}

TEST_F(ParametersTest, WritingFollowsTheRowOnly) {
    CGeoCoordSys wrapper;
    EXPECT_EQ(wrapper.SetProjectionParameters(3, {20}, {1.0}), 0) << "no definition";
    ASSERT_EQ(wrapper.CreateUserDefinition(L"ROW", L""), 1);
    const cs_Csdef_& s = *wrapper.GetSystemRecord();

    // Projection 20 has no false origin; a repeated code keeps its later value.
    ASSERT_EQ(wrapper.SetProjectionParameters(20, {29, 30, 23, 23}, {5.0, 6.0, 70.0, 71.0}), 1);
    EXPECT_EQ(s.x_off, 0.0);
    EXPECT_EQ(s.y_off, 0.0);
    EXPECT_EQ(s.prj_prm1, 71.0);
    EXPECT_STREQ(s.prj_knm, "PSTEREO_SL");

    // An empty list still names the projection; a code without a row writes nothing.
    ASSERT_EQ(wrapper.SetProjectionParameters(37, {}, {}), 1);
    EXPECT_STREQ(s.prj_knm, "LM2SP");
    EXPECT_EQ(wrapper.SetProjectionParameters(999, {20}, {1.0}), 0);
    EXPECT_EQ(wrapper.SetProjectionParameters(999, {}, {}), 1);
    EXPECT_STREQ(s.prj_knm, "LM2SP");

    // Hemisphere entries: 0 north (+1), 1 south (-1).
    ASSERT_EQ(wrapper.SetProjectionParameters(44, {39, 54}, {11.0, 1.0}), 1);
    EXPECT_EQ(s.prj_prm2, -1.0);
    ASSERT_EQ(wrapper.SetProjectionParameters(44, {54}, {0.0}), 1);
    EXPECT_EQ(s.prj_prm2, 1.0);
}

TEST_F(ParametersTest, HemisphereReadsAsItsEntryAndValuesComeFromTheShownSystem) {
    save(L"NORTH", 44, {11, 0});
    save(L"SOUTH", 44, {11, 1});
    for (const auto& [key, entry] : {std::pair{L"NORTH:", 0.0}, std::pair{L"SOUTH:", 1.0}}) {
        CGeoCoordSys system;
        system.SetKeyName(key);
        CGeoCoordSys::ParameterList list;
        system.GetProjectionParameters(&system, 44, list);
        EXPECT_EQ(list.values, (Values{11.0, entry}));
        EXPECT_EQ(list.kinds, (Codes{5, 5}));
    }
    // A system of projection 3 shown as projection 4: the first parallel is the former central
    // meridian (both P1).
    save(L"TMSHOWN", 3, {9, 0, 0.9996, 500000, 0});
    CGeoCoordSys shown;
    shown.SetKeyName(L"TMSHOWN:");
    CGeoCoordSys::ParameterList list;
    shown.GetProjectionParameters(&shown, 4, list);
    EXPECT_EQ(list.codes, (Codes{23, 24, 20, 21, 29, 30}));
    EXPECT_EQ(list.values, (Values{9, 0, 0, 0, 500000, 0}));

    CGeoCoordSys unknown;
    unknown.SetKeyName(L"NOSUCH");
    CGeoCoordSys::ParameterList empty;
    unknown.GetProjectionParameters(&unknown, 3, empty);
    EXPECT_EQ(empty.codes.size(), 5u);
    EXPECT_TRUE(empty.values.empty());
}

TEST_F(ParametersTest, DatumListsByMethod) {
    struct Case {
        int method, result;
        Codes codes;
    };
    const Codes seven{106, 107, 108, 112, 109, 110, 111};
    const Case cases[] = {
        {0, 1, {}},
        {12, 1, {106, 107, 108, 109, 110, 111}},
        {13, 1, {106, 107, 108, 112}},
        {29, 1, {106, 107, 108, 112, 109, 110, 111, 115, 116, 117}},
        {3, 1, seven},
        {9, 1, seven},
        {1, 1, {106, 107, 108}},
        {11, 1, {106, 107, 108}},
        {16, 0, {}},
        {30, 0, {}},
    };
    CGeoCoordSys wrapper;
    for (const Case& c : cases) {
        CGeoCoordSys::ParameterList list;
        EXPECT_EQ(wrapper.GetDatumParameters(nullptr, c.method, list), c.result) << c.method;
        EXPECT_EQ(list.codes, c.codes) << c.method;
        EXPECT_TRUE(list.values.empty());
        EXPECT_EQ(list.captions.size(), c.codes.size());
        for (std::size_t i = 0; i < list.codes.size(); ++i)
            EXPECT_EQ(list.kinds[i], list.codes[i] == 112                           ? 2
                                     : list.codes[i] >= 109 && list.codes[i] <= 111 ? 7
                                                                                    : 1);
    }
    CGeoCoordSys::ParameterList ellipsoid;
    ASSERT_EQ(wrapper.GetEllipsoidParameters(nullptr, ellipsoid), 1);
    EXPECT_EQ(ellipsoid.codes, (Codes{204, 205, 206}));
    EXPECT_EQ(ellipsoid.kinds, (Codes{1, 1, 6}));
    EXPECT_EQ(ellipsoid.captions.size(), 3u);
    EXPECT_TRUE(ellipsoid.values.empty());
}

TEST_F(ParametersTest, ReportValuesOfASavedSystem) {
    CGeoCoordSys wrapper;
    ASSERT_EQ(wrapper.CreateUserDefinition(L"REPORT", L"Reported"), 1);
    wrapper.SetProjectionParameters(3, {20, 22}, {9.0, 1.0});
    wrapper.SetDatumParameters(3, {106, 107, 108, 109, 110, 111, 112}, {1, 2, 3, 4, 5, 6, 7});
    wrapper.SetEllipsoidParameters({204, 205, 206}, {kA, kB, 1 / 298.257223563});
    ASSERT_EQ(wrapper.SaveToDictionary(nullptr), 1);
    CGeoCoordSys saved;
    saved.SetKeyName(L"REPORT:");
    CGeoCoordSys::ParameterList datum, ellipsoid;
    ASSERT_EQ(saved.GetDatumParameters(&saved, saved.GetDatumMethod(), datum), 1);
    EXPECT_EQ(datum.values, (Values{1, 2, 3, 7, 4, 5, 6})) << "the scale before the rotations";
    ASSERT_EQ(saved.GetEllipsoidParameters(&saved, ellipsoid), 1);
    EXPECT_EQ(ellipsoid.values, (Values{kA, kB, 1 / 298.257223563}));
    EXPECT_EQ(datum.captions[0], CString(L"Shift X"));
    CGeoCoordSys distributed;
    distributed.SetKeyName(L"UTM83-11");
    CGeoCoordSys::ParameterList grs80;
    ASSERT_EQ(distributed.GetEllipsoidParameters(&distributed, grs80), 1);
    ASSERT_EQ(grs80.values.size(), 3u);
    EXPECT_EQ(grs80.values[0], 6378137.0);
    EXPECT_NEAR(grs80.values[2], 1 / 298.257222101, 1e-12);
    EXPECT_EQ(ellipsoid.captions[2], CString(L"Inverse flattening"));
}

} // namespace

// The user definition builder: key rules and defaults, datum and ellipsoid parameters by code,
// and the check that names every wrong field by parameter code.
#include "GeodesyTestSupport.h"

#include "program/geodesy/CGeoCoordSys.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Codes = std::vector<int>;

class DefinitionTest : public EngineTest {
protected:
    // A valid transverse Mercator definition on the WGS84 axes.
    static void build(CGeoCoordSys& wrapper, const wchar_t* key = L"CHK") {
        ASSERT_EQ(wrapper.CreateUserDefinition(key, L"Checked"), 1);
        ASSERT_EQ(wrapper.SetProjectionParameters(3, {20, 21, 22, 29, 30}, {9.0, 0.0, 0.9996, 500000.0, 0.0}),
                  1);
        ASSERT_EQ(wrapper.SetDatumParameters(0, {}, {}), 1);
        ASSERT_EQ(wrapper.SetEllipsoidParameters({204, 205}, {6378137.0, 6356752.314245}), 1);
    }
    static Codes check(CGeoCoordSys& wrapper, std::vector<CString>* messages = nullptr) {
        Codes codes;
        std::vector<CString> texts;
        const int ok = wrapper.CheckDefinition(codes, texts);
        EXPECT_EQ(codes.size(), texts.size());
        EXPECT_EQ(ok, codes.empty() ? 1 : 0);
        for (const CString& text : texts)
            EXPECT_FALSE(text.IsEmpty());
        if (messages) *messages = texts;
        return codes;
    }
};

TEST_F(DefinitionTest, KeysGainAColonAndBadKeysAreRefusedWithTheirCodes) {
    struct Case {
        CString key, description;
        int result;
        CString keyName;
        int code;
    };
    const CString long63(L'd', 63);
    const Case cases[] = {
        {L"ABC", L"", 1, L"ABC:", 0},
        {L"A:B", L"", 1, L"A:B", 0},
        {CString(L'K', 22), L"", 1, CString(L'K', 22) + L":", 0},
        {CString(L'K', 23), L"", 0, CString(), 11},
        {CString(L'K', 24), L"", 0, CString(), 11},
        {L"", L"", 0, CString(), 11},
        {L"ABC", long63, 1, L"ABC:", 0},
        {L"ABC", long63 + L"d", 0, CString(), 13},
    };
    for (const Case& c : cases) {
        CGeoCoordSys wrapper;
        CString error;
        int code = 0;
        EXPECT_EQ(wrapper.CreateUserDefinition(c.key, c.description, &error, &code), c.result)
            << c.key.utf8();
        EXPECT_EQ(code, c.code) << c.key.utf8();
        EXPECT_EQ(error.IsEmpty(), c.result == 1);
        EXPECT_EQ(wrapper.GetKeyName(), c.keyName);
    }
    CGeoCoordSys wrapper;
    CString error23, error24, errorEmpty;
    wrapper.CreateUserDefinition(CString(L'K', 23), L"", &error23);
    wrapper.CreateUserDefinition(CString(L'K', 24), L"", &error24);
    wrapper.CreateUserDefinition(L"", L"", &errorEmpty);
    EXPECT_NE(error23, error24);
    EXPECT_NE(error24, errorEmpty);
}

TEST_F(DefinitionTest, NewDefinitionHasTheUserDefaultsAndOneKeyThroughout) {
    CGeoCoordSys wrapper;
    ASSERT_EQ(wrapper.CreateUserDefinition(L"SITE", L"Site grid \u00e9"), 1);
    const cs_Csdef_& s = *wrapper.GetSystemRecord();
    const cs_Dtdef_& d = *wrapper.GetDatumRecord();
    const cs_Eldef_& e = *wrapper.GetEllipsoidRecord();
    for (const char* key : {s.key_nm, s.dat_knm, s.elp_knm, d.key_nm, d.ell_knm, e.key_nm})
        EXPECT_STREQ(key, "SITE:");
    EXPECT_STREQ(s.group, "UDS");
    EXPECT_STREQ(s.unit, "METER");
    EXPECT_STREQ(s.desc_nm, "Site grid \xe9");
    EXPECT_STREQ(s.source, "User-Defined");
    EXPECT_STREQ(d.source, "User-Defined");
    EXPECT_STREQ(e.source, "User-Defined");
    EXPECT_EQ(s.scl_red, 1.0);
    EXPECT_EQ(s.ll_min[0], -359.0);
    EXPECT_EQ(s.ll_min[1], -90.0);
    EXPECT_EQ(s.ll_max[0], 359.0);
    EXPECT_EQ(s.ll_max[1], 90.0);
    EXPECT_EQ(s.prj_knm[0], '\0');
    EXPECT_EQ(d.to84_via, 0);
    EXPECT_EQ(e.e_rad, 0.0);
}

TEST_F(DefinitionTest, DatumParametersGoOnlyWhereTheMethodTakesThem) {
    CGeoCoordSys wrapper;
    EXPECT_EQ(wrapper.SetDatumParameters(1, {106}, {1.0}), 0) << "no records";
    ASSERT_EQ(wrapper.CreateUserDefinition(L"DT", L""), 1);
    ASSERT_EQ(wrapper.SetDatumParameters(29, {106, 109, 112, 115, 117}, {1, 2, 3, 4, 5}), 1);
    const cs_Dtdef_& d = *wrapper.GetDatumRecord();
    EXPECT_EQ(d.to84_via, 29);
    EXPECT_EQ(d.delta_X, 1.0);
    EXPECT_EQ(d.rot_X, 2.0);
    EXPECT_EQ(d.bwscale, 3.0);
    EXPECT_EQ(d.rotpt_X, 4.0);
    EXPECT_EQ(d.rotpt_Z, 5.0);

    EXPECT_EQ(wrapper.SetDatumParameters(0, {106}, {5.0}), 0);
    EXPECT_EQ(d.to84_via, 29) << "nothing changed";
    EXPECT_EQ(d.delta_X, 1.0);

    ASSERT_EQ(wrapper.SetDatumParameters(13, {109, 112}, {7.0, 8.0}), 1);
    EXPECT_EQ(d.rot_X, 2.0) << "13 takes no rotation";
    EXPECT_EQ(d.bwscale, 8.0);
    EXPECT_EQ(d.to84_via, 13);

    ASSERT_EQ(wrapper.SetDatumParameters(0, {}, {}), 1);
    for (double value : {d.delta_X, d.delta_Y, d.delta_Z, d.rot_X, d.rot_Y, d.rot_Z, d.bwscale, d.rotpt_X,
                         d.rotpt_Y, d.rotpt_Z})
        EXPECT_EQ(value, 0.0);
    EXPECT_EQ(wrapper.GetSystemRecord()->dat_knm[0], '\0');
    EXPECT_EQ(d.to84_via, 0);
}

TEST_F(DefinitionTest, DatumAndEllipsoidLimits) {
    struct Case {
        int method;
        Codes codes;
        std::vector<double> values;
        Codes expected;
    };
    const Case cases[] = {
        {3, {106}, {50000.0}, {}},
        {3, {106}, {50000.001}, {106}},
        {3, {112}, {-2500.0}, {112}},
        {12, {106, 107, 108, 109, 110, 111}, {6e4, 6e4, 6e4, 6e4, 6e4, 6e4}, {106, 107, 108, 109, 110, 111}},
        {29, {115, 116}, {2e10, 1e10}, {115}},
        {1, {106}, {std::nan("")}, {106}},
    };
    for (const Case& c : cases) {
        CGeoCoordSys wrapper;
        ASSERT_EQ(wrapper.CreateUserDefinition(L"LIM", L""), 1);
        wrapper.SetDatumParameters(c.method, c.codes, c.values);
        int codes[10] = {};
        const int count = wrapper.CheckDatumParameters(c.method, codes);
        EXPECT_EQ(Codes(codes, codes + count), c.expected) << "method " << c.method;
    }
    CGeoCoordSys scaled;
    ASSERT_EQ(scaled.CreateUserDefinition(L"LIM", L""), 1);
    scaled.SetDatumParameters(3, {112}, {5000.0});
    int codes[10] = {};
    EXPECT_EQ(scaled.CheckDatumParameters(12, codes), 0) << "12 has no scale";

    struct Axes {
        double a, b;
        int code;
    };
    for (const Axes& axes : {Axes{6378137.0, 6378138.0, 207}, Axes{0.5, 0.5, 204}, Axes{6378137.0, 0.7, 205},
                             Axes{1e8, 1e8, 0}, Axes{6378137.0, 6356752.3, 0}}) {
        CGeoCoordSys wrapper;
        ASSERT_EQ(wrapper.CreateUserDefinition(L"ELL", L""), 1);
        wrapper.SetEllipsoidParameters({204, 205}, {axes.a, axes.b});
        int code = 0;
        EXPECT_EQ(wrapper.CheckEllipsoid(&code), axes.code ? 1 : 0) << axes.a << " " << axes.b;
        EXPECT_EQ(code, axes.code);
    }
}

TEST_F(DefinitionTest, CheckNamesEveryWrongFieldByParameterCode) {
    struct Case {
        const char* what;
        int projection;
        Codes codes;
        std::vector<double> values;
        Codes expected;
    };
    const Case cases[] = {
        {"valid", 3, {}, {}, {}},
        {"azimuth", 1285, {20, 21, 25, 22}, {-86.0, 45.0, 400.0, 0.9996}, {25}},
        {"azimuth of azimuthal", 11, {25, 20, 21}, {30.0, 10.0, 52.0}, {25}},
        {"origin latitude", 13, {20, 21}, {10.0, 95.0}, {21}},
        {"polar origin", 34, {20, 21, 22}, {0.0, 60.0, 0.994}, {21}},
        {"origin longitude", 3, {20}, {200.0}, {20}},
        {"standard parallels", 37, {23, 24, 20, 21}, {95.0, 45.0, -96.0, 23.0}, {23}},
        {"equal parallels", 4, {23, 24, 20, 21}, {45.0, 45.0, -96.0, 23.0}, {23}},
        {"scale reduction", 3, {22}, {0.0}, {22}},
        {"UTM zone", 44, {39, 54}, {61.0, 0.0}, {39}},
        {"pseudo parallel", 47, {26, 27, 28, 20, 21, 22}, {30.29, -17.67, 70.0, 24.83, 49.5, 0.9999}, {53}},
        {"cone axis", 47, {26, 27, 28, 20, 21, 22}, {0.0, -17.67, 78.5, 24.83, 49.5, 0.9999}, {53}},
    };
    for (const Case& c : cases) {
        CGeoCoordSys wrapper;
        build(wrapper);
        ASSERT_EQ(wrapper.SetProjectionParameters(c.projection, c.codes, c.values), 1);
        EXPECT_EQ(check(wrapper), c.expected) << c.what;
    }
}

TEST_F(DefinitionTest, CheckReportsKeyHemisphereEllipsoidAndDatumFindings) {
    CGeoCoordSys utm;
    build(utm);
    ASSERT_EQ(utm.SetProjectionParameters(44, {39}, {11.0}), 1);
    // The hemisphere reaches the record only through the table as +1 or -1; a stored 0 (no
    // hemisphere entered) is what the builder and the library both refuse.
    EXPECT_EQ(check(utm), (Codes{54, 54})) << "the builder's own finding, then the library's";

    CGeoCoordSys shape;
    build(shape);
    shape.SetEllipsoidParameters({205}, {6378138.0});
    EXPECT_EQ(check(shape), (Codes{207, 207}));

    CGeoCoordSys datum;
    build(datum);
    datum.SetDatumParameters(3, {106, 112}, {60000.0, 1.0});
    EXPECT_EQ(check(datum), (Codes{106}));

    CGeoCoordSys key;
    build(key, L"BAD KEY");
    EXPECT_EQ(check(key), (Codes{11, 11}));

    CGeoCoordSys none;
    Codes codes;
    std::vector<CString> texts;
    EXPECT_EQ(none.CheckDefinition(codes, texts), 0);
    EXPECT_TRUE(codes.empty());
}

TEST_F(DefinitionTest, LibraryErrorNumbersMapToParameterCodes) {
    const std::pair<int, int> cases[] = {
        {201, 25}, {202, 25}, {203, 21},  {215, 21},  {244, 21},  {205, 20}, {216, 20},
        {249, 20}, {213, 23}, {217, 23},  {221, 23},  {228, 23},  {232, 23}, {243, 23},
        {227, 22}, {235, 11}, {236, 101}, {237, 201}, {238, 32},  {239, 31}, {241, 35},
        {242, 35}, {246, 39}, {247, 54},  {252, 113}, {254, 207}, {204, 53}, {255, 53},
    };
    for (const auto& [number, expected] : cases) {
        int code = -1;
        EXPECT_EQ(CGeoCoordSys::MapCheckError(number, &code), 1) << number;
        EXPECT_EQ(code, expected) << number;
    }
    for (int number : {200, 256, 106}) {
        int code = -1;
        EXPECT_EQ(CGeoCoordSys::MapCheckError(number, &code), 0);
        EXPECT_EQ(code, 0);
    }
}

TEST_F(DefinitionTest, SupportedAndOfferedSets) {
    for (int projection : {3, 4, 5, 6, 7, 11, 13, 17, 20, 22, 23, 24, 33, 34, 36, 37, 44, 47, 49, 1285})
        EXPECT_EQ(CGeoCoordSys::IsSupportedProjection(projection), 1) << projection;
    EXPECT_EQ(CGeoCoordSys::IsSupportedProjection(1), 0);
    EXPECT_EQ(CGeoCoordSys::IsSupportedDatumMethod(2), 0);
    Codes codes;
    std::vector<CString> names;
    ASSERT_EQ(CGeoCoordSys::ListDatumMethods(codes, names), 1);
    EXPECT_EQ(codes, (Codes{0, 1, 29, 3, 9, 12, 13, 11}));
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], CString(L"None"));
    EXPECT_EQ(names[2], CString(L"MOLOBADEKAS"));
    for (int method : codes)
        EXPECT_EQ(CGeoCoordSys::IsSupportedDatumMethod(method), 1);
}

TEST_F(DefinitionTest, CheckedDefinitionIsSavedListedAndDeleted) {
    CGeoCoordSys wrapper;
    build(wrapper, L"SAVED");
    EXPECT_TRUE(check(wrapper).empty());
    CString error;
    ASSERT_EQ(wrapper.SaveToDictionary(&error), 1) << error.utf8();
    cs_Csgrplst_ entry{};
    bool listed = false;
    for (int i = 0; CS_csEnumByGroup(i, "UDS", &entry) == 1; ++i)
        listed = listed || std::strcmp(entry.key_nm, "SAVED:") == 0;
    EXPECT_TRUE(listed);
    CGeoCoordSys saved;
    saved.SetKeyName(L"SAVED:");
    EXPECT_EQ(saved.GetProjectionCode(), 3);
    ASSERT_EQ(saved.DeleteFromDictionary(&error), 1);
    EXPECT_EQ(saved.Exists(), 0);
}

} // namespace

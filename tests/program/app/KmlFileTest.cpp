// The KML export of the project's points: names, escaping, the positions through the engine
// (cross-checked with PROJ's cs2cs), the points left out, and GDAL reading the files back.
#include "program/exchange/kml/KmlFile.h"
#include "ProjectTestSupport.h"
#include "program/app/CCoordSysServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/computation/CSurveyUtilityBase.h"
#include "tests/support/GeodesyTestSupport.h"
#include "tests/support/OutsideTools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Positions made up from the grid values, or a failure for the marked easting.
class FakeEngineKml : public KmlFile {
public:
    // No test stores an easting of -1, so by default every position converts. A test sets this to
    // one of its eastings to make that point fail.
    double failingEast = -1;

protected:
    // Dividing by 100 gives numbers that can be read off the file and tells the axes apart:
    // easting 100 and northing 200 become longitude 1 and latitude 2. A failure leaves the outputs
    // unset, as the caller must not use them.
    int ToGeodetic(double north, double east, double elevation, double* latitude, double* longitude,
                   double* height) override {
        if (east == failingEast) return 0;
        *latitude = north / 100;
        *longitude = east / 100;
        *height = elevation;
        return 1;
    }
};

class KmlFileTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The points are opened after the base class has set up the project, because store()
        // writes straight into the document's point table.
        openPoints();
    }
    // Takes the easting before the northing, while the engine's conversion takes the northing
    // first. Swapped values would show as exchanged coordinates in the file.
    void store(const wchar_t* id, double e, double n, double z, const wchar_t* desc = L"") {
        Pnt p = pnt(id, e, n, z, desc);
        ASSERT_EQ(doc.GetPoints()->StorePoint(&p, {.updateSurface = 0, .remember = 0}), 1);
    }
    int exportTo(KmlFile& kml, const char* name = "out.kml") {
        // The export takes a path on the device, while the checks open the same file through
        // hostFile() on the host.
        return kml.Export(CString(L"\\QV Projects\\Job1\\") + CString(name), L"Job1");
    }
    // The placemark count GDAL's reader finds.
    void expectPlacemarks(const char* name, int expected) {
        // A missing tool fails the test instead of skipping it, so the outside check cannot drop
        // out unnoticed.
        ASSERT_TRUE(outside::Program("ogrinfo"));
        const std::string command = "ogrinfo -ro -al -so '" + hostFile(name).string() + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        // Starts at -1, so that a command that does not run or prints no count is not taken for a
        // file with 0 placemarks.
        int count = -1;
        char line[512];
        while (pipe && fgets(line, sizeof line, pipe))
            if (std::sscanf(line, "Feature Count: %d", &count) == 1) break;
        if (pipe) pclose(pipe);
        EXPECT_EQ(count, expected) << name;
    }
    void expectWellFormed(const char* name) {
        ASSERT_TRUE(outside::Program("xmllint"));
        // This checks only that the XML is well formed, which covers the escaping and the closing
        // tags; it does not check the file against the KML schema.
        const std::string command = "xmllint --noout '" + hostFile(name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
    }
};

TEST(KmlFormatTest, HeightsAboveZeroGetAPlusSign) {
    CString lat, lon, h;
    KmlFile::FormatCoordinates(48.5, -3.25, 12.345, &lat, &lon, &h);
    EXPECT_EQ(lat, L"48.500000");
    EXPECT_EQ(lon, L"-3.250000");
    EXPECT_EQ(h, L"+12.345000");
    // Outputs the caller does not want may be null. Zero itself gets no sign; only values above it
    // get the plus.
    KmlFile::FormatCoordinates(0, 0, 0, nullptr, nullptr, &h);
    EXPECT_EQ(h, L"0.000000");
    KmlFile::FormatCoordinates(0, 0, -1.5, nullptr, nullptr, &h);
    EXPECT_EQ(h, L"-1.500000");
}

// The coordinates are formatted without printf: every value must still read as "%f" gives it,
// halfway cases (m/128 lies exactly between two millionths), signs of zero, the limit where the
// short way stops, and values far beyond it among them.
TEST(KmlFormatTest, NumbersAreWhatPrintfGives) {
    const auto printed = [](double value) {
        // The largest double prints 309 digits before the point and six after it, so 400
        // characters hold every value of the list with its sign.
        char text[400];
        std::snprintf(text, sizeof text, "%f", value);
        return std::string(text);
    };
    // 1/128 is 0.0078125, halfway between two millionths, and rounds to the even 0.007812, while
    // 3/128, 0.0234375, goes up to 0.023438. 4503599627.370496 is 2^52 millionths; from there on a
    // double of that count has no fraction left, so its neighbours on both sides are tried.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-7,
                                  -1e-7,
                                  5e-7,
                                  -5e-7,
                                  1.0 / 128,
                                  3.0 / 128,
                                  -5.0 / 128,
                                  0.5,
                                  2.5,
                                  999999.9999995,
                                  4503599627.370495,
                                  4503599627.370497,
                                  -4503599627.370496,
                                  1e15,
                                  -1e15,
                                  1.7976931348623157e308,
                                  5e-324};
    // The fixed seed gives the same numbers on each run, so a failing value can be reproduced.
    std::mt19937_64 random(40);
    for (int i = 0; i < 20000; ++i) {
        // The scales run from 1e-8 to 1e11, from values that round to zero to values beyond the
        // 2^52 limit.
        const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-8, 11)(random));
        values.push_back(std::uniform_real_distribution<double>(-1, 1)(random) * scale);
    }
    // One 128th is 7812.5 millionths, so each odd numerator here is an exact halfway case, with
    // either sign.
    for (int i = 0; i < 2000; ++i)
        values.push_back(double(std::uniform_int_distribution<std::int64_t>(-1 << 20, 1 << 20)(random)) /
                         128);
    for (const double value : values) {
        CString latitude, height;
        KmlFile::FormatCoordinates(value, 0, value, &latitude, nullptr, &height);
        ASSERT_EQ(latitude.utf8(), printed(value)) << value;
        // The sign follows the value, not the printed digits: 1e-7 must read "+0.000000", and -0.0
        // keeps the minus that printf gives it.
        ASSERT_EQ(height.utf8(), (value > 0 ? "+" : "") + printed(value)) << value;
    }
}

TEST_F(KmlFileTest, NumericIdsNameThePlacemarksAndTextsAreEscaped) {
    store(L"1", 100, 200, 10, L"R&D <\"x\">");
    store(L"2", 300, 400, -99999999.0, L"Stra\u00dfe");
    store(L"10", 500, 600, 0);
    FakeEngineKml kml;
    EXPECT_EQ(kml.AreAllPointIdsNumeric(), 1);
    EXPECT_EQ(exportTo(kml), 1);
    EXPECT_TRUE(prompts.shown.empty());
    const std::string text = readFile("out.kml");
    // rfind with a start of 0 can match only at the beginning, so this compares the head of the
    // file without searching the rest.
    EXPECT_EQ(
        text.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
            "<Document>\n<Folder>\n<name>Points</name>\n<description></description>\n",
            0),
        0u);
    // KML puts the longitude first, so easting 100 and northing 200 read "1.000000,2.000000".
    EXPECT_NE(text.find("<name>1</name>\n<description>R&amp;D &lt;&quot;x&quot;&gt;</description>\n<Point>\n"
                        "<coordinates>1.000000,2.000000,+10.000000</coordinates>"),
              std::string::npos);
    // The literal is split after \x9f because a hex escape runs on over every hex digit, and the
    // following "e" would be taken into it.
    EXPECT_NE(text.find("<name>2</name>\n<description>Stra\xc3\x9f"
                        "e</description>\n<Point>\n"
                        "<coordinates>3.000000,4.000000</coordinates>"),
              std::string::npos)
        << "UTF-8, and no height for an undefined elevation";
    EXPECT_NE(text.find("<name>10</name>"), std::string::npos);
    EXPECT_NE(text.find("<coordinates>5.000000,6.000000,0.000000</coordinates>"), std::string::npos);
    // The three closing lines have 10, 12 and 7 characters with their line ends, 29 together, so
    // nothing may follow them.
    EXPECT_EQ(text.substr(text.size() - 29), "</Folder>\n</Document>\n</kml>\n");
    expectWellFormed("out.kml");
    expectPlacemarks("out.kml", 3);
}

TEST_F(KmlFileTest, OtherIdsAreNumberedAndPointsWithoutPositionLeftOut) {
    store(L"1", 100, 200, 10);
    store(L"A5", -99999999.0, -99999999.0, 5);
    store(L"7", 300, 400, 10);
    store(L"8", 777, 400, 10);
    FakeEngineKml kml;
    kml.failingEast = 777;
    EXPECT_EQ(kml.AreAllPointIdsNumeric(), 0);
    EXPECT_EQ(exportTo(kml), 1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0],
              "Point ID must be numerical for KML format. Point ID has been converted to numbers only.");
    // Both kinds count as left out: the point stored without a position and the one the engine
    // refuses.
    EXPECT_EQ(kml.GetSkippedCount(), 2);
    const std::string text = readFile("out.kml");
    EXPECT_NE(text.find("<name>1</name>"), std::string::npos);
    // Left-out points use up no number: "1" stays 1, A5 is passed over and "7" becomes 2, so there
    // is no placemark 3.
    EXPECT_NE(text.find("<name>2</name>\n<description></description>\n<Point>\n<coordinates>3.000000"),
              std::string::npos);
    EXPECT_EQ(text.find("<name>3</name>"), std::string::npos);
    // A point whose conversion failed must not appear at latitude and longitude zero.
    EXPECT_EQ(text.find("0.000000,0.000000"), std::string::npos);
    expectWellFormed("out.kml");
    expectPlacemarks("out.kml", 2);
}

// More points than the export reads and writes at a time: the running numbers, the points left
// out and the file's pieces carry on across each boundary.
TEST_F(KmlFileTest, ManyPointsKeepTheirOrderAndNumbersAcrossPieces) {
    constexpr int kPoints = 1300;
    // Immediate flushing is off only while the 1300 points are stored, and is on again before the
    // export reads them.
    doc.GetPoints()->GetPointGroup()->SetFlushImmediate(0);
    for (int i = 1; i <= kPoints; ++i) {
        // A single id with a letter is enough to number the whole file. This one is also among the
        // points without a position, so it must count for the numbering although it gets no
        // placemark.
        const std::wstring id = i == 700 ? L"X700" : std::to_wstring(i);
        const double east = i % 100 == 0 ? -99999999.0 : 1000.0 + i;
        store(id.c_str(), east, 200, 10, L"R&D");
    }
    doc.GetPoints()->GetPointGroup()->SetFlushImmediate(1);
    FakeEngineKml kml;
    ASSERT_EQ(exportTo(kml), 1);
    EXPECT_EQ(kml.GetSkippedCount(), kPoints / 100);
    const std::string text = readFile("out.kml");
    std::size_t at = 0;
    int placemarks = 0;
    for (int i = 1; i <= kPoints; ++i) {
        if (i % 100 == 0) continue;
        ++placemarks;
        char expected[160];
        std::snprintf(
            expected, sizeof expected,
            "<name>%d</name>\n<description>R&amp;D</description>\n<Point>\n<coordinates>%f,2.000000,"
            "+10.000000</coordinates>",
            placemarks, (1000.0 + i) / 100);
        // Each search starts at the previous match, so the placemarks must come in this order.
        // Point 101, for example, is placemark 100 with longitude 11.010000, since point 100 was
        // left out.
        at = text.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected;
    }
    EXPECT_EQ(text.find("<name>", at + 1), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 29), "</Folder>\n</Document>\n</kml>\n");
}

TEST_F(KmlFileTest, EmptyTableGivesAnEmptyFileAndAnUnwritableOneNothing) {
    FakeEngineKml kml;
    EXPECT_EQ(exportTo(kml), 1);
    EXPECT_TRUE(std::filesystem::exists(hostFile("out.kml")));
    // With no points the export succeeds but writes no header either, so this file is empty and
    // not an XML document.
    EXPECT_EQ(std::filesystem::file_size(hostFile("out.kml")), 0u);
    store(L"1", 100, 200, 10);
    EXPECT_EQ(kml.Export(L"\\QV Projects\\NoSuchFolder\\out.kml", L"Job1"), 0);
    EXPECT_TRUE(prompts.shown.empty());
}

// The real engine over a dictionary folder of the device, checked against PROJ's own tool.
TEST_F(KmlFileTest, PositionsMatchCs2cs) {
    ASSERT_TRUE(outside::Program("cs2cs"));
    std::filesystem::create_directories(folder / "device" / "mapping");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
    app.SetProjectCoordSys(L"UTM84-31N");
    // The coordinates are in metres, easting first, and the same three numbers go to cs2cs below
    // in the same order.
    store(L"1", 448251.795, 5411932.678, 12.5);
    KmlFile kml;
    EXPECT_EQ(exportTo(kml), 1);
    const std::string text = readFile("out.kml");
    const auto at = text.find("<coordinates>");
    ASSERT_NE(at, std::string::npos);
    double lon = 0, lat = 0, h = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "<coordinates>%lf,%lf,%lf", &lon, &lat, &h), 3);
    const auto proj = geodesytest::RunProjTool(
        "cs2cs -f %.9f +proj=utm +zone=31 +datum=WGS84 +to +proj=longlat +datum=WGS84",
        {"448251.795 5411932.678 12.5"});
    ASSERT_TRUE(proj && proj->size() == 1);
    // The file has six decimals, so rounding alone can take up 5e-7 of this tolerance; 1e-6 degree
    // of latitude is about 0.11 m on the ground.
    EXPECT_NEAR(lon, (*proj)[0][0], 1e-6);
    EXPECT_NEAR(lat, (*proj)[0][1], 1e-6);
    EXPECT_NEAR(h, 12.5, 1e-3);
    CS_recvr();
}

// A project system the dictionaries do not know converts nothing: every point is left out, and
// none lands where the engine's own default system would put it.
TEST_F(KmlFileTest, AnUnknownProjectSystemLeavesEveryPointOut) {
    // The key refused here is the one the engine converted in the test before, so it is the answer
    // of the services that must stop the export, not a failure in the engine.
    struct NoSuchSystem : CCoordSysServices {
        int IsKnown(const CString& key) override { return key != L"UTM84-31N"; }
    } dictionaries;
    std::filesystem::create_directories(folder / "device" / "mapping");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
    CCoordSysServices::Install(&dictionaries);
    app.SetProjectCoordSys(L"UTM84-31N");
    store(L"1", 448251.795, 5411932.678, 12.5);
    store(L"2", 448300.0, 5412000.0, 12.5);
    KmlFile kml;
    EXPECT_EQ(exportTo(kml), 1);
    // The installed services are a local of this test, so they are taken out again right after the
    // export, before the object goes away.
    CCoordSysServices::Install(nullptr);
    EXPECT_EQ(kml.GetSkippedCount(), 2);
    EXPECT_EQ(readFile("out.kml").find("<Placemark>"), std::string::npos);
    // Unlike an empty table, a table whose points are all left out still gives a complete document
    // with its head and closing tags.
    expectWellFormed("out.kml");
    CS_recvr();
}

// A project in feet on a system in the same foot: the export turns the project's feet into
// metres once and the engine takes metres, so the placemarks lie where cs2cs puts the points.
TEST_F(KmlFileTest, FeetProjectsOnFeetSystemsMatchCs2cs) {
    std::filesystem::create_directories(folder / "device" / "mapping");
    ASSERT_EQ(CS_altdr("\\mapping\\"), 0);
    ASSERT_EQ(CS_geoctrSetUp("WGS84", nullptr), 0);
    ASSERT_TRUE(geodesytest::AddInternationalFeetUserSystem());
    int points = 0;
    for (const geodesytest::FeetSystem& system : geodesytest::kFeetSystems) {
        // The points of earlier rounds stay in the table, so each round needs an id of its own.
        // The ids are all digits, and the export therefore keeps them as the names to search for.
        const CString id = CString(std::to_wstring(++points).c_str());
        SCOPED_TRACE(system.key);
        app.SetProjectCoordSys(CString(system.key));
        app.UtilBase()->SetUnitLen(system.lengthUnit, 0);
        const auto grid = geodesytest::Cs2csGridMetres(system, system.latitude, system.longitude);
        ASSERT_TRUE(grid) << "cs2cs failed or is not installed";
        const double foot = system.metresPerFoot;
        // The helper gives metres with the northing first; store() wants the project's feet with
        // the easting first, hence the swap and the division.
        store(id.GetString(), (*grid)[1] / foot, (*grid)[0] / foot, 100.0);
        KmlFile kml;
        ASSERT_EQ(exportTo(kml), 1);
        const std::string text = readFile("out.kml");
        const auto at = text.find("<name>" + id.utf8() + "</name>");
        ASSERT_NE(at, std::string::npos);
        double lon = 0, lat = 0, h = 0;
        // Starts at this round's name, because the placemarks of earlier rounds carry coordinates
        // as well.
        ASSERT_EQ(std::sscanf(text.c_str() + text.find("<coordinates>", at), "<coordinates>%lf,%lf,%lf", &lon,
                              &lat, &h),
                  3);
        // The international and the US survey foot differ by 2 millionths, about 1 m in 500 km or
        // 1e-5 degree, so taking the wrong foot would show at this tolerance as surely as
        // converting twice.
        EXPECT_NEAR(lat, system.latitude, 1e-6);
        EXPECT_NEAR(lon, system.longitude, 1e-6);
        // The height goes through the same single conversion: 100 feet of 0.3048 m must be written
        // as 30.48 m.
        EXPECT_NEAR(h, 100.0 * foot, 1e-3);
    }
    CS_recvr();
}

} // namespace

// The survey records of the LandXML export: what the scan setters keep, the set-up and scan
// writers, and the survey and HeXML block inside a written document.
#include "../../shared-library/model/ModelTestSupport.h"
#include "program/projectmodel/CHexInstrumentSetup.h"
#include "program/projectmodel/CHexSurvey.h"
#include "program/projectmodel/LXDocQV.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

// Whether xmllint accepts the text as well-formed XML.
bool xmllintAccepts(const std::string& xml) {
    // The text goes through a file because the tool is given a path. The folder object has to stay
    // in scope until the tool has read it.
    ScratchFolder folder;
    const auto path = folder.file("check.xml");
    writeBytes(path, xml);
    return xmllint::Accepts(path);
}

// Each setter has its own table and its own answer for a code outside it: area type and mode
// become empty, while the rate becomes the text Invalid. Mode knows only codes 0 and 1, so 2 and 3
// are already outside for it.
TEST(CHexScanTest, CodesBecomeTheirTexts) {
    struct Case {
        int code;
        const char* area;
        const char* mode;
        const char* rate;
    };
    const Case cases[] = {
        {0, "ScanAreaRectangular", "Continuous", "Full"},
        {1, "ScanAreaFullDome", "StopNGo", "Middle"},
        {2, "ScanAreaPolygon", "", "Low"},
        {3, "ScanAreaHzV", "", "Adaptive"},
        {4, "", "", "Invalid"},
        {-1, "", "", "Invalid"},
    };
    // One code goes to the three setters of a new scan, so no text can be left over from the case
    // before.
    for (const Case& c : cases) {
        CHexScan scan;
        scan.SetAreaType(c.code);
        scan.SetMode(c.code);
        scan.SetRate(c.code);
        EXPECT_EQ(scan.GetAreaType().utf8(), c.area) << c.code;
        EXPECT_EQ(scan.GetMode().utf8(), c.mode) << c.code;
        EXPECT_EQ(scan.GetRate().utf8(), c.rate) << c.code;
    }
}

TEST(CHexScanTest, FileNamesLoseFolderQuotesAndLastExtension) {
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"\\Data\\Scans\\\"site.2.pts\"", L"site.2"},
        {L"C:\\scan", L"scan"},
        {L"plain", L"plain"},
        {L".hidden", L".hidden"},
        // The only backslash at the front is kept.
        {L"\\scan.pts", L"\\scan"},
        {L"\"\"", L""},
    };
    for (const auto& c : cases) {
        CHexScan scan;
        scan.SetFileName(c.path);
        EXPECT_EQ(scan.GetFileName(), CString(c.name)) << CString(c.path).utf8();
    }
}

// Both limits belong to the range, as 0 and 90000 are kept. A refused value isn't ignored: it
// overwrites the field with 0. NaN is refused like a number that is too large or negative.
TEST(CHexScanTest, DistancesOutsideTheRangeAreStoredAsZero) {
    const struct {
        double given;
        double stored;
        // What the setter returns: 1 when it refused the value and 0 when it kept it, so it must
        // not be read as a success flag.
        int refused;
    } cases[] = {{100000.0, 0.0, 1},    {-1.0, 0.0, 1}, {NAN, 0.0, 1},
                 {90000.0, 90000.0, 0}, {0.0, 0.0, 0},  {25.5, 25.5, 0}};
    for (const auto& c : cases) {
        CHexScan scan;
        EXPECT_EQ(scan.SetFilterMin(c.given), c.refused) << c.given;
        EXPECT_EQ(scan.SetFilterMax(c.given), c.refused) << c.given;
        EXPECT_EQ(scan.GetFilterMin(), c.stored) << c.given;
        EXPECT_EQ(scan.GetFilterMax(), c.stored) << c.given;
    }
    // A refused maximum leaves the filter switched on, so the element carries a distance of 0
    // together with Min_Max.
    CHexScan scan;
    // The distances are attributes of the area element, so without an area type there would be
    // nothing to find.
    scan.SetAreaType(0);
    scan.SetFilterOn(1);
    scan.SetFilterMax(100000.0);
    const std::string xml = written([&](FStream& s) { scan.WriteHeXML(s); });
    EXPECT_NE(xml.find("MaxDistance=\"0.00000000\" DistanceFilter=\"Min_Max\""), std::string::npos) << xml;
}

// Angles go in as radians. -0.5 is -28.647889756541 degrees; the horizontal angle gets 360 added
// and becomes 331.352110243459, and a full turn becomes 0. The zenith angle is converted but not
// wrapped, so 3 pi is written as 540.
TEST(CHexScanTest, DirectionsAreWrittenInDegreesWithTheHorizontalFromZeroTo360) {
    const struct {
        double horizontal;
        double zenith;
        const char* written;
    } cases[] = {
        {-0.5, -0.5, "horizAngle=\"331.352110243459\" zenithAngle=\"-28.647889756541\""},
        {2 * M_PI, 0.0, "horizAngle=\"0.000000000000\" zenithAngle=\"0.000000000000\""},
        {M_PI, 3 * M_PI, "horizAngle=\"180.000000000000\" zenithAngle=\"540.000000000000\""},
    };
    for (const auto& c : cases) {
        CHexScan scan;
        scan.SetAreaType(3);
        scan.AddDirection(c.horizontal, c.zenith);
        const std::string xml = written([&](FStream& s) { scan.WriteHeXML(s); });
        // The six leading spaces are part of the match, which fixes the indent as well as the two
        // numbers.
        EXPECT_NE(xml.find(std::string("      <ScanDefPoints ") + c.written + "/>"), std::string::npos)
            << xml;
    }
}

// The exact text fixes the order of attributes and their decimals: eight for distances, twelve for
// angles. The started and ended times repeat the created and modified times. The filter is None
// although both distances are set, since only SetFilterOn switches it on.
TEST(CHexScanTest, WritesTheWholeScanElement) {
    CHexScan scan;
    scan.SetName(L"1_1");
    scan.SetState(L"scanned");
    scan.SetTimeCreated(L"2024-03-05T09:07:03");
    scan.SetTimeModified(L"2024-03-05T09:12:00");
    scan.SetAreaType(0);
    scan.SetMode(1);
    scan.SetRate(2);
    // One path feeds two attributes: wall becomes the name, without its extension, and Scans the
    // location, without the leading backslash.
    scan.SetFileName(L"\\Scans\\wall.pts");
    scan.SetHorizontalResolution(0.001);
    scan.SetVerticalResolution(0.002);
    scan.SetFilterMin(1.5);
    scan.SetFilterMax(80);
    scan.AddDirection(0.0, M_PI / 2);
    const std::string xml = written([&](FStream& s) { scan.WriteHeXML(s); });
    EXPECT_EQ(xml,
              "<Scan name=\"1_1\" State=\"scanned\" NumberPoints=\"1\" TimeCreated=\"2024-03-05T09:07:03\" "
              "TimeModified=\"2024-03-05T09:12:00\" TimeStarted=\"2024-03-05T09:07:03\" "
              "TimeEnded=\"2024-03-05T09:12:00\" PanoramaImage=\"0\"><ScanDefinition>    "
              "<ScanAreaRectangular AngleResolutionHz=\"0.001000000000\" AngleResolutionV=\"0.002000000000\" "
              "ScanMode=\"StopNGo\" ScanRate=\"Low\" MinDistance=\"1.50000000\" MaxDistance=\"80.00000000\" "
              "DistanceFilter=\"None\">      <ScanDefPoints horizAngle=\"0.000000000000\" "
              "zenithAngle=\"90.000000000000\"/>    </ScanAreaRectangular></ScanDefinition>  "
              "<landxml:DocFileRef name=\"wall\" location=\"Scans\"/>  <Scan3DTransformation "
              "shiftdX=\"0.00000000\" shiftdY=\"0.00000000\" shiftdZ=\"0.00000000\" "
              "rotationX=\"0.000000000000\" rotationY=\"0.000000000000\" rotationZ=\"0.000000000000\" "
              "scaleX=\"1\" scaleY=\"1\" scaleZ=\"1\"/></Scan>");
}

// Directions are written inside the area element, so with an unknown code the added direction
// doesn't appear and the definition stays empty.
TEST(CHexScanTest, AScanWithoutAreaTypeWritesAnEmptyDefinition) {
    CHexScan scan;
    scan.SetAreaType(9);
    scan.AddDirection(1.0, 1.0);
    const std::string xml = written([&](FStream& s) { scan.WriteHeXML(s); });
    EXPECT_NE(xml.find("<ScanDefinition></ScanDefinition>"), std::string::npos) << xml;
}

// Coordinates need both northing and easting; the northing alone leaves the point empty. The
// station name stands in two attributes and is escaped in both.
TEST(CInstrumentSetupTest, WritesOrientationAndCoordinatesOnlyWhenSet) {
    CHexInstrumentSetup bare;
    bare.SetNumber(1);
    bare.SetStationName(L"S<1>");
    bare.SetNorthing(5000.0); // no easting: no coordinates
    EXPECT_EQ(
        written([&](FStream& s) { bare.toXml(s); }),
        "<InstrumentSetup id=\"TPSSetupID_1\" stationName=\"S&lt;1&gt;\" instrumentHeight=\"0.00000000\">"
        "<InstrumentPoint pntRef=\"S&lt;1&gt;\" timeStamp=\"\"/></InstrumentSetup>");
    // The HeXML record repeats the identifier of the LandXML one, made from the set-up's number,
    // and that is what ties the two together.
    EXPECT_EQ(written([&](FStream& s) { bare.WriteHeXML(s); }),
              "<InstrumentSetup uniqueID=\"TPSSetupID_1\" tpsSetupMethod=\"\"></InstrumentSetup>");

    CHexInstrumentSetup oriented;
    oriented.SetNumber(2);
    oriented.SetStationName(L"10");
    oriented.SetTimeStamp(L"2024-03-05T09:07:03");
    oriented.SetInstrumentHeight(1.55);
    // Already in degrees: 45.5 is written unchanged, unlike the scan directions, which are
    // converted from radians.
    oriented.SetOrientation(45.5);
    oriented.SetNorthing(5000.0);
    oriented.SetEasting(2000.0);
    oriented.SetElevation(101.25);
    // Coordinates follow as northing, easting and elevation, separated by spaces, and the
    // orientation attribute is there because it was set.
    EXPECT_EQ(written([&](FStream& s) { oriented.toXml(s); }),
              "<InstrumentSetup id=\"TPSSetupID_2\" stationName=\"10\" instrumentHeight=\"1.55000000\" "
              "orientationAzimuth=\"45.500000000000\"><InstrumentPoint pntRef=\"10\" "
              "timeStamp=\"2024-03-05T09:07:03\">5000.00000000 2000.00000000 101.25000000</InstrumentPoint>"
              "</InstrumentSetup>");
}

// A job with a plain set-up and two HeXML set-ups, the second with one scan, as the replay
// numbers them.
class SurveyDocTest : public ::testing::Test {
protected:
    // The reference points to the set-up now held by the survey, so it must not be used after the
    // survey has been replaced.
    CHexInstrumentSetup& addHexSetup(CHexSurvey& survey, const wchar_t* station) {
        auto setup = std::make_unique<CHexInstrumentSetup>();
        // The number is taken before the set-up is added, so the first gets 1. With a plain set-up
        // already in the list, the next one gets 2.
        setup->SetNumber(survey.GetSetups().GetCount() + 1);
        setup->SetStationName(station);
        // Add hands back a pointer of the base type; the cast holds because the object was made as
        // a CHexInstrumentSetup just above.
        return *static_cast<CHexInstrumentSetup*>(survey.GetSetups().Add(std::move(setup)));
    }
    // The name joins the set-up's number and the scan's place in it, counted from 1: the first
    // scan of set-up 3 is 3_1.
    void addScan(CHexInstrumentSetup& setup) {
        auto scan = std::make_unique<CHexScan>();
        scan->SetName(CString(FormatText(L"%d_%d", setup.GetNumber(), setup.GetScans().GetCount() + 1)));
        scan->SetState(L"scanned");
        scan->SetAreaType(2);
        setup.GetScans().Add(std::move(scan));
    }
    std::string document() {
        return written([&](FStream& s) { doc.toXml(s); });
    }

    LXDocQV doc;
};

// Set-ups alone aren't enough: as long as none has a scan, both the LandXML survey and the HeXML
// block are left out of the document.
TEST_F(SurveyDocTest, NoSurveyIsWrittenWithoutScans) {
    CHexSurvey& survey = doc.GetHexSurvey();
    addHexSetup(survey, L"1");
    addHexSetup(survey, L"2");
    EXPECT_EQ(survey.HasScans(), 0);
    const std::string xml = document();
    EXPECT_EQ(xml.find("<Survey"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("HexagonLandXML"), std::string::npos) << xml;
}

TEST_F(SurveyDocTest, SetUpsAreWrittenTwiceAndScansInTheHeXmlBlock) {
    CHexSurvey& survey = doc.GetHexSurvey();
    survey.GetSetups().Add(std::make_unique<CInstrumentSetup>());
    // This set-up bypasses the helper and so needs its number by hand. The two that follow get 2
    // and 3 from the count.
    survey.GetSetups().GetAt(0)->SetNumber(1);
    addHexSetup(survey, L"A");
    addScan(addHexSetup(survey, L"B"));
    // The figures give a Surfaces element to measure against: the survey must come before it and
    // the HeXML block after it.
    doc.SetInclude(LXDocQV::kIncFigures, 1);
    const std::string xml = document();
    const size_t landXmlSurvey =
        xml.find("<Survey><SurveyHeader name=\"\"/><InstrumentSetup id=\"TPSSetupID_1\"");
    const size_t figures = xml.find("<Surfaces><Surface name=");
    const size_t hexml =
        xml.find("<HexagonLandXML xmlns=\"http://xml.hexagon.com/schema/HeXML-1.5\" "
                 "xsi:schemaLocation=\"http://xml.hexagon.com/schema/HeXML-1.5 "
                 "http://xml.hexagon.com/schema/HeXML-1.5.xsd\" "
                 "xmlns:landxml=\"http://www.landxml.org/schema/LandXML-1.2\"><Survey name=\"\">");
    ASSERT_NE(landXmlSurvey, std::string::npos) << xml;
    ASSERT_NE(hexml, std::string::npos) << xml;
    // No separate check for figures is needed: a failed search gives npos, the largest size_t, and
    // the second comparison would then fail.
    EXPECT_LT(landXmlSurvey, figures);
    EXPECT_LT(figures, hexml);
    EXPECT_NE(xml.find("<InstrumentSetup id=\"TPSSetupID_3\" stationName=\"B\""), landXmlSurvey);
    // The plain set-up is only in the LandXML survey.
    EXPECT_EQ(xml.find("uniqueID=\"TPSSetupID_1\""), std::string::npos);
    // Set-up A has no scan, yet it is written as an empty element, because one scan anywhere in
    // the survey brings in each HeXML set-up.
    EXPECT_NE(xml.find("<InstrumentSetup uniqueID=\"TPSSetupID_2\" tpsSetupMethod=\"\"></InstrumentSetup>"
                       "<InstrumentSetup uniqueID=\"TPSSetupID_3\" tpsSetupMethod=\"\"><Scan name=\"3_1\""),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("</Survey></HexagonLandXML></LandXML>"), std::string::npos) << xml;
    // Checked first, so that a missing tool is reported as such and doesn't look like malformed
    // XML.
    ASSERT_TRUE(outside::Program("xmllint"));
    EXPECT_TRUE(xmllintAccepts(xml)) << xml;
}

TEST_F(SurveyDocTest, TwoSetUpsAreNumberedFromOneAndTheirScansAfterThem) {
    CHexSurvey& survey = doc.GetHexSurvey();
    addHexSetup(survey, L"1");
    CHexInstrumentSetup& second = addHexSetup(survey, L"2");
    addScan(second);
    addScan(second);
    const std::string xml = written([&](FStream& s) { survey.WriteHeXML(s); });
    // A dot in this kind of expression doesn't match a line break, so the match also relies on the
    // block being written without any.
    EXPECT_TRUE(std::regex_search(xml, std::regex("uniqueID=\"TPSSetupID_1\".*uniqueID=\"TPSSetupID_2\""
                                                  ".*<Scan name=\"2_1\".*<Scan name=\"2_2\"")))
        << xml;
}

// The old survey gets a scan so that it would be written; finding no Survey element afterwards
// shows that none of it was carried over. References to the old survey or its set-ups are of no
// use after NewHexSurvey.
TEST_F(SurveyDocTest, ANewSurveyReplacesTheOldOne) {
    addScan(addHexSetup(doc.GetHexSurvey(), L"1"));
    CHexSurvey& fresh = doc.NewHexSurvey();
    EXPECT_EQ(&fresh, &doc.GetHexSurvey());
    EXPECT_EQ(fresh.GetSetups().GetCount(), 0);
    EXPECT_EQ(fresh.getParent(), &doc);
    EXPECT_EQ(document().find("<Survey"), std::string::npos);
}

// Markup characters go into the survey name, the station name and a file name, so a single place
// that doesn't escape them would break the document. The ordinary scan from addScan goes beside
// one without an area element.
TEST_F(SurveyDocTest, AWrittenSurveyWithOddValuesIsWellFormed) {
    ASSERT_TRUE(outside::Program("xmllint"));
    CHexSurvey& survey = doc.GetHexSurvey();
    survey.SetName(L"Job \"A\" & <B>");
    CHexInstrumentSetup& setup = addHexSetup(survey, L"P&1");
    setup.SetSetupMethod(L"knownBacksight");
    addScan(setup);
    auto odd = std::make_unique<CHexScan>();
    odd->SetName(L"1_2");
    odd->SetAreaType(7); // no area element can be named
    odd->SetFileName(L"\\Scans\\a<b>.pts");
    odd->AddDirection(-0.5, -0.5);
    setup.GetScans().Add(std::move(odd));
    EXPECT_TRUE(xmllintAccepts(document()));
}

} // namespace

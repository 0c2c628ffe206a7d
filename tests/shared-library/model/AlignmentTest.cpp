/*
 * Checks that an alignment read from XML keeps its elements and station equations, writes them
 * back, and converts between stations and points. The tests fill TestAlignment objects from a
 * document through readAlignments or by hand, then compare getters, converted values or the text
 * written to an FStream. Stations count from the alignment's start station, distances from zero at
 * its first element.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"

#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/Spiral.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"

#include <gtest/gtest.h>

namespace {

// Holds the name, start station, geometry and equations. The state is not written, so an alignment
// read back from this text has none to compare.
std::string writtenAlignment(const TestAlignment& alignment) {
    return written([&](FStream& stream) { alignment.toXml(stream); });
}

class AlignmentTest : public ::testing::Test {
protected:
    // No test names this member, yet they depend on it: its constructor installs the station
    // parser and the host, and its destructor puts the former ones back. As a fixture member it
    // outlives the objects a test body creates.
    AlignmentProject project;
};

TEST_F(AlignmentTest, ReadsLinesCurvesSpiralsAndEquationsAndWritesThemBack) {
    auto alignments = readAlignments(fixture("landxml/alignment-mixed.xml"));
    ASSERT_EQ(alignments.size(), 1u);
    TestAlignment& a = *alignments[0];
    EXPECT_EQ(a.getName(), L"Main & North");
    EXPECT_DOUBLE_EQ(a.getStaStart(), 1000.0);
    EXPECT_EQ(a.getState(), 4);
    ASSERT_EQ(a.GetElementCount(), 3);
    auto* line = dynamic_cast<Line*>(a.GetElementByIdx(0));
    auto* spiral = dynamic_cast<Spiral*>(a.GetElementByIdx(1));
    auto* curve = dynamic_cast<Curve*>(a.GetElementByIdx(2));
    // A cast to the wrong kind gives null, and the checks below go through these pointers, so the
    // test has to stop here.
    ASSERT_TRUE(line && spiral && curve);
    // The direction read from the file gives way to the points' once the element is read.
    EXPECT_NEAR(line->getDir(), 0.0, 1e-9);
    EXPECT_NEAR(spiral->getTheta(), 14.323944878, 1e-6);
    EXPECT_EQ(curve->getOID(), L"c-1");
    EXPECT_NEAR(a.geometry.getLength(), 250.0, 1e-6);
    // The equation with a blank in its station is refused; the others are kept as read.
    ASSERT_EQ(a.staequation()->GetStaEquationCount(), 2u);

    const std::string text = writtenAlignment(a);
    EXPECT_NE(text.find("name=\"Main &amp; North\""), std::string::npos);
    EXPECT_NE(text.find("<CoordGeom name=\"geometry\"><Line dir=\"0.00000000\" name=\"tangent\""),
              std::string::npos);
    EXPECT_NE(text.find("radiusStart=\"INF\""), std::string::npos);
    // Reading the written text again shows that the infinite start radius survives as INF and that
    // rounding in the text moves the chord by no more than 1e-8.
    auto again = readAlignments(text);
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0]->GetElementCount(), 3);
    auto* rereadSpiral = dynamic_cast<Spiral*>(again[0]->GetElementByIdx(1));
    ASSERT_TRUE(rereadSpiral);
    EXPECT_TRUE(rereadSpiral->radiusStartIsInfinite());
    EXPECT_NEAR(rereadSpiral->getChord(), spiral->getChord(), 1e-8);
    // Still two: the refused equation did not enter the collection, so it was not written either.
    EXPECT_EQ(again[0]->staequation()->GetStaEquationCount(), 2u);
    EXPECT_EQ(again[0]->geometry.getName(), L"geometry");
}

TEST_F(AlignmentTest, PointAtStationAndStationOfPointRoundTripOnEveryElement) {
    auto alignments = readAlignments(fixture("landxml/alignment-mixed.xml"));
    ASSERT_EQ(alignments.size(), 1u);
    TestAlignment& a = *alignments[0];
    const struct {
        double station, offset;
    } cases[] = {{1000.0, 0.0}, {1040.0, 3.0},  {1099.5, -4.0}, {1120.0, 2.5}, {1150.0, -2.0},
                 {1199.0, 1.0}, {1210.0, -6.0}, {1235.0, 4.0},  {1249.9, 0.0}};
    // The alignment is 250 long and runs from 1000 to 1250. The two conversions are checked
    // against each other, with offsets on both sides, and not against known coordinates.
    for (const auto& c : cases) {
        double e = 0.0, n = 0.0, station = 0.0, offset = 0.0;
        ASSERT_EQ(a.pointAt(c.station, c.offset, &e, &n), 1) << c.station;
        ASSERT_EQ(a.stationOf(e, n, &station, &offset), 1) << c.station;
        EXPECT_NEAR(station, c.station, 0.001) << c.station;
        EXPECT_NEAR(offset, c.offset, 0.001) << c.station;
    }
}

TEST_F(AlignmentTest, StationsAndStartPoint) {
    TestAlignment a;
    // Without a start station, station and distance are the same number. With 1000 set, station
    // 1250 lies 250 along.
    EXPECT_DOUBLE_EQ(a.StationToDistance(1250.0), 1250.0);
    a.setStaStart(1000.0);
    EXPECT_DOUBLE_EQ(a.StationToDistance(1250.0), 250.0);
    EXPECT_DOUBLE_EQ(a.DistanceToStation(250.0), 1250.0);

    // Without elements the start is the origin.
    EXPECT_DOUBLE_EQ(a.getStart()->getNorthing(), 0.0);
    auto* line = a.add(new Line);
    line->getStart()->setNorthing(10.0);
    line->getStart()->setEasting(20.0);
    // With the start cleared, the alignment answers with the start of its first element, easting
    // 20.
    a.setStart(nullptr);
    EXPECT_DOUBLE_EQ(a.getStart()->getEasting(), 20.0);
    // Half a position is no position: both come from the first element.
    Start half;
    half.setNorthing(5.0);
    a.setStart(&half);
    EXPECT_DOUBLE_EQ(a.getStart()->getNorthing(), 10.0);
    EXPECT_DOUBLE_EQ(a.getStart()->getEasting(), 20.0);

    AlignmentStation station;
    EXPECT_EQ(line->GetStartStation(nullptr), 0);
    // The line has been given no end point, and its end station is expected to equal the
    // alignment's start station.
    ASSERT_EQ(line->GetEndStation(&station), 1);
    EXPECT_DOUBLE_EQ(station.GetInternalStation(), 1000.0);
}

TEST_F(AlignmentTest, StartTagAttributes) {
    TestAlignment a;
    // Names and values alternate, and the null marks the end of the list. NAME and STASTART are
    // recognised in capitals, while oID leaves the OID unset.
    const wchar_t* attrs[] = {L"NAME",     L"A",   L"STASTART", L"12.5", L"state",
                              L"proposed", L"oID", L"x",        nullptr};
    a.OnStartElement(attrs);
    EXPECT_EQ(a.getName(), L"A");
    EXPECT_TRUE(a.hasValue_StaStart());
    EXPECT_DOUBLE_EQ(a.getStaStart(), 12.5);
    EXPECT_TRUE(a.hasValue_State());
    EXPECT_FALSE(a.hasValue_OID());

    TestAlignment bad;
    // An unknown state word and a text that holds no number leave their values unset; neither
    // turns into a default or a zero.
    const wchar_t* badAttrs[] = {L"state", L"planned", L"staStart", L"abc", nullptr};
    bad.OnStartElement(badAttrs);
    EXPECT_FALSE(bad.hasValue_State());
    EXPECT_FALSE(bad.hasValue_StaStart());
}

// The geometry elements compute with their numbers, so infinite and not-a-number texts are
// refused where the other elements would take them; a number followed by text still reads.
TEST_F(AlignmentTest, GeometryElementsTakeOnlyFiniteStartStations) {
    // The same text goes to the alignment and to the three geometry elements, and they must agree
    // on it. The last one has a leading blank and a trailing letter and still reads as 12.5.
    const struct {
        const wchar_t* text;
        bool taken;
    } cases[] = {{L"inf", false}, {L"-INFINITY", false}, {L"nan", false}, {L" 12.5m", true}};
    for (const auto& c : cases) {
        // Puts the text into failure messages, which would otherwise not tell which case of the
        // loop failed.
        SCOPED_TRACE(testing::Message() << CString(c.text).utf8());
        const wchar_t* attrs[] = {L"staStart", c.text, nullptr};
        TestAlignment alignment;
        Line line;
        Curve curve;
        Spiral spiral;
        alignment.OnStartElement(attrs);
        line.OnStartElement(attrs);
        curve.OnStartElement(attrs);
        spiral.OnStartElement(attrs);
        EXPECT_EQ(alignment.hasValue_StaStart(), c.taken);
        EXPECT_EQ(line.hasValue_StaStart(), c.taken);
        EXPECT_EQ(curve.hasValue_StaStart(), c.taken);
        EXPECT_EQ(spiral.hasValue_StaStart(), c.taken);
        if (c.taken) {
            EXPECT_DOUBLE_EQ(curve.getStaStart(), 12.5);
        }
    }
}

TEST_F(AlignmentTest, CoordGeomWritesOnlySetAttributes) {
    CoordGeom empty;
    // An unset name leaves the attribute out altogether; it is not written as an empty one.
    EXPECT_EQ(written([&](FStream& s) { empty.toXml(s); }), "<CoordGeom></CoordGeom>");
    CoordGeom named;
    // A bare < is not allowed inside an XML attribute, so it has to come out as an entity.
    named.setName(L"a<b");
    EXPECT_EQ(written([&](FStream& s) { named.toXml(s); }), "<CoordGeom name=\"a&lt;b\"></CoordGeom>");
    // An element kind without a length answers the no-value sentinel.
    StaEquation equation;
    EXPECT_DOUBLE_EQ(equation.getLength(), -99999999.0);
    // Outside a coordinate geometry an element has no stations.
    Line loose;
    AlignmentStation station;
    EXPECT_EQ(loose.GetStartStation(&station), 0);
}

} // namespace

/*
 * Compares AlignmentQV with positions and stations worked out separately in the tests, from
 * station and offset conversion to the marks drawn on the map. One fixture loads a line, a
 * clothoid and an arc from LandXML; another builds lines and arcs by hand, and a third adds a
 * display recorder to that. Each installs its scripted services in its constructor and removes
 * them in its destructor, since the code reaches them through a global installation. Internal
 * stations run evenly from the start, while display stations have the station equations applied;
 * many expected numbers turn on that difference.
 */
#include "program/projectmodel/AlignmentQV.h"

#include "DesignFixtures.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"

#include "../../shared-library/model/AlignmentTestSupport.h"
#include "../../shared-library/model/ModelTestSupport.h"
#include "program/projectmodel/CAlignmentDisplayServices.h"
#include "program/projectmodel/CStationChoiceServices.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/StkManagerBase.h"
#include "shared-library/computation/cogo.h"
#include "shared-library/model/AlignmentStation.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Line.h"
#include "shared-library/model/StaEquation.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks a result that has no answer. Failed conversions are expected to write it into their
// outputs, and the search by hand below uses it for "nothing found yet".
constexpr double kU = AlignmentQV::kUndefined;
// The clothoid ends at about E 8.296 N 299.377 with heading 0.25 radians. Going 200 to the right
// from there gives E 8.296 + 200 cos 0.25 = 202.079 and N 299.377 - 200 sin 0.25 = 249.896.
const Pnt kCentre(202.07868919583848, 249.8960139920544, 0.0);

// The alignment read from a fixture, moved into the project's alignment.
std::unique_ptr<AlignmentQV> projectAlignment(const std::string& xml) {
    auto read = readAlignments(xml);
    // A text that yields no alignment gives null, which callers must test before use.
    if (read.empty()) return nullptr;
    TestAlignment& source = *read[0];
    auto alignment = std::make_unique<AlignmentQV>();
    alignment->setName(source.getName());
    alignment->setStaStart(source.getStaStart());
    CoordGeom* geometry = alignment->CoordGeoms().GetFirst();
    ObjectCollection& from = source.geometry.GeomList();
    // The element objects themselves change hands, so each needs the new geometry as its parent as
    // well as a place in the new list.
    for (int i = 0; i < from.GetCount(); ++i) {
        Object* element = from.GetAt(i);
        element->setParent(geometry);
        geometry->GeomList().AddTail(element);
    }
    // Until this call both lists refer to the same elements. The source goes away when this
    // function returns and must not still hold what now belongs to the new alignment.
    from.RemoveAll();
    StaEquationCollection* equations = source.staequation();
    for (unsigned i = 0; i < equations->GetStaEquationCount(); ++i) {
        // Equations are copied instead, so the source keeps its own and its collection needs no
        // emptying.
        auto* copy = new StaEquation(*equations->GetStaEquationByIdx(i));
        copy->setParent(alignment->staequation());
        alignment->staequation()->AddStaEquation(copy);
    }
    return alignment;
}

// Independent positions on the fixture (LandXML points are northing first): a line north from
// E 0 N 100 at 1000, a clockwise clothoid of 100 to radius 200 at 1100 and an arc of radius 200
// about its centre at 1200.
Pnt expectedPoint(double station, double offset) {
    // Distance from the start: the line covers 0 to 100, the clothoid 100 to 200 and the arc the
    // rest. A positive offset lies to the right, so station 1050 with offset 3 is E 3 N 150.
    const double s = station - 1000.0;
    if (s <= 100.0) return Pnt(offset, 100.0 + s, 0.0);
    if (s <= 200.0) {
        // Simpson's rule along the clothoid: heading grows as t^2 / (2 R L) from east.
        const double length = s - 100.0;
        const int steps = 2000;
        const double h = length / steps;
        // Clockwise from north, which is why the sine goes to east and the cosine to north below.
        // At the full length of 100 it reaches 10000 / 40000 = 0.25 radians.
        auto heading = [](double t) { return t * t / (2.0 * 200.0 * 100.0); };
        double e = 0.0;
        double n = 0.0;
        for (int i = 0; i <= steps; ++i) {
            // The weights run 1, 4, 2, ... 4, 1, which needs an even number of steps.
            const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
            e += w * std::sin(heading(i * h));
            n += w * std::cos(heading(i * h));
        }
        e *= h / 3.0;
        n *= h / 3.0;
        // A quarter turn clockwise from the heading points to the right, the side of positive
        // offsets.
        const double a = heading(length) + kPi / 2.0;
        return Pnt(e + offset * std::sin(a), 200.0 + n + offset * std::cos(a), 0.0);
    }
    const Pnt centre = kCentre;
    const Pnt start(8.296204853709495, 299.3768058429589, 0.0);
    // The azimuth from the centre to the arc's start, plus the arc length travelled divided by the
    // radius, added because the arc turns clockwise.
    const double a = std::atan2(start.east - centre.east, start.north - centre.north) + (s - 200.0) / 200.0;
    // The centre lies to the right, so a right offset comes closer to it: offset 12 leaves a
    // radius of 188 and offset -15 makes it 215.
    const double r = 200.0 - offset;
    return Pnt(centre.east + r * std::sin(a), centre.north + r * std::cos(a), 0.0);
}

Pnt pntOfEnd(const CoordGeomType* element) {
    return Pnt(element->getEnd()->getEasting(), element->getEnd()->getNorthing(), 0.0);
}

class ScriptedChoice : public CStationChoiceServices {
public:
    // Plays the user who is asked which of several places a station means. The candidates are
    // noted before the answer is given, so they can be inspected after a cancel too; a negative
    // pick cancels and leaves the chosen station alone. Otherwise pick must be a valid index into
    // the candidates.
    int Choose(double, const std::vector<double>& candidates, Alignment*, double* chosen) override {
        offered = candidates;
        if (pick < 0) return 0;
        *chosen = candidates[size_t(pick)];
        return 1;
    }
    int pick = 1;
    std::vector<double> offered;
};

class AlignmentQVTest : public ::testing::Test {
protected:
    AlignmentQVTest() : alignment(projectAlignment(fixture("landxml/alignment-mixed.xml"))) {
        CStationChoiceServices::Install(&choice);
    }
    ~AlignmentQVTest() override { CStationChoiceServices::Install(nullptr); }

    // Declared before the alignment, so it is built first and destroyed after it.
    AlignmentProject project;
    std::unique_ptr<AlignmentQV> alignment;
    ScriptedChoice choice;
};

TEST_F(AlignmentQVTest, StationOffsetAgreesWithIndependentGeometryBothWays) {
    ASSERT_TRUE(alignment);
    ASSERT_EQ(alignment->GetElementCount(), 3);
    EXPECT_NEAR(alignment->GetLength(), 250.0, 1e-6);
    const std::vector<AlignmentQV::ElementSpan> spans = alignment->ElementSpans();
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR(spans[2].start, 200.0, 1e-6);
    // Steps of 7.3 land inside each of the three elements and, after the first station, miss the
    // joints at 1100 and 1200.
    for (double station = 1000.0; station <= 1250.0; station += 7.3) {
        for (double offset : {-15.0, -2.5, 0.0, 3.0, 12.0}) {
            Pnt p;
            ASSERT_EQ(alignment->StationOffsetToPoint(station, offset, &p), 1) << station;
            const Pnt expected = expectedPoint(station, offset);
            EXPECT_NEAR(p.east, expected.east, 1e-4) << station << " " << offset;
            EXPECT_NEAR(p.north, expected.north, 1e-4) << station << " " << offset;
            Pnt fromSpans;
            // Spans are measured as distances from 0, so the start station comes off first.
            ASSERT_EQ(AlignmentQV::SpanOffsetToPoint(spans, station - 1000.0, offset, &fromSpans), 1)
                << station;
            EXPECT_NEAR(fromSpans.east, expected.east, 1e-4) << station << " " << offset;
            EXPECT_NEAR(fromSpans.north, expected.north, 1e-4) << station << " " << offset;
            double s = 0.0;
            double o = 0.0;
            // The computed point goes back in, so an error that cancels itself between the two
            // directions is still caught by the comparison with the independent position above.
            ASSERT_EQ(alignment->PointToStationOffset(p, &s, &o), 1) << station << " " << offset;
            EXPECT_NEAR(s, station, 1e-4) << offset;
            EXPECT_NEAR(o, offset, 1e-4) << station;
        }
    }
}

TEST_F(AlignmentQVTest, ExtensionRules) {
    // The fixture starts with a line; an alignment of the curve alone starts and ends with a curve.
    auto curveOnly = std::make_unique<AlignmentQV>();
    // The arc starts at 1200 in the full alignment, so its stations mean the same on this one.
    curveOnly->setStaStart(1200.0);
    CoordGeom* geometry = curveOnly->CoordGeoms().GetFirst();
    Object* curve = alignment->Geometry()->GeomList().GetAt(2);
    // A copy is needed because the full alignment is used again below and keeps its own curve.
    auto* copy = new Curve(*dynamic_cast<Curve*>(curve));
    copy->setParent(geometry);
    geometry->GeomList().AddTail(copy);

    // Despite the name this is the arc's end itself; the point beyond it is derived from its
    // direction further down.
    const Pnt beyondCurve = expectedPoint(1250.0, 0.0);
    struct Case {
        const char* what;
        AlignmentQV* on;
        double station;
        int noExtension;
        int expected;
    } cases[] = {
        {"before a curve start, extended", curveOnly.get(), 1195.0, 0, 1},
        {"before a curve start, not extended", curveOnly.get(), 1195.0, 1, 0},
        {"before the line start, extended", alignment.get(), 990.0, 0, 1},
        {"before the line start, not extended", alignment.get(), 990.0, 1, 0},
        {"after the end, not extended", alignment.get(), 1260.0, 1, 0},
    };
    for (const Case& c : cases) {
        Pnt p;
        EXPECT_EQ(c.on->StationOffsetToPoint(c.station, 0.0, &p, c.noExtension), c.expected) << c.what;
        // The spans start at distance 0, so the station is converted first. Both routes must then
        // agree on whether the position exists.
        const double distance = c.on->StationToDistance(c.station);
        EXPECT_EQ(AlignmentQV::SpanOffsetToPoint(c.on->ElementSpans(), distance, 0.0, &p, c.noExtension),
                  c.expected)
            << c.what;
    }
    Pnt beyond;
    // Extension is the default. The line starts at north 100, so 10 before it is north 90.
    ASSERT_EQ(AlignmentQV::SpanOffsetToPoint(alignment->ElementSpans(), -10.0, 0.0, &beyond), 1);
    EXPECT_NEAR(beyond.north, 90.0, 1e-9);
    // Beyond the end the last element is asked, whatever its kind.
    Pnt fromCurve;
    Pnt fromAlignment;
    // Station 1260 is 60 past the arc's start at 1200, though the arc is only 50 long. The test
    // compares with the element's own answer instead of fixing one.
    EXPECT_EQ(alignment->StationOffsetToPoint(1260.0, 0.0, &fromAlignment),
              alignment->GetElement(2)->getPntAtDistanceOffset(&fromCurve, 60.0, 0.0));
    Pnt before;
    ASSERT_EQ(alignment->StationOffsetToPoint(990.0, 0.0, &before), 1);
    EXPECT_NEAR(before.north, 90.0, 1e-9);

    // A point before the line start projects onto the extended line; beyond a curve end nothing.
    double s = 0.0;
    double o = 0.0;
    // The point is 10 south of the start and 2 to the right of the line's direction, hence station
    // 990 and offset 2.
    EXPECT_EQ(alignment->PointToStationOffset(Pnt(2.0, 90.0, 0.0), &s, &o), 1);
    EXPECT_NEAR(s, 990.0, 1e-9);
    EXPECT_NEAR(o, 2.0, 1e-9);
    EXPECT_EQ(alignment->PointToStationOffset(Pnt(2.0, 90.0, 0.0), &s, &o, 1), 0);
    // Another 0.2 radians on the same circle is 40 past the end of the arc, so the point fits the
    // radius but not the element.
    const double a = std::atan2(beyondCurve.east - kCentre.east, beyondCurve.north - kCentre.north) + 0.2;
    const Pnt farBeyond(kCentre.east + 200.0 * std::sin(a), kCentre.north + 200.0 * std::cos(a), 0.0);
    EXPECT_EQ(alignment->PointToStationOffset(farBeyond, &s, &o), 0);
    // Both outputs are overwritten on failure, so the 990 and 2 found earlier do not linger.
    EXPECT_DOUBLE_EQ(s, kU);
    EXPECT_DOUBLE_EQ(o, kU);
}

TEST_F(AlignmentQVTest, EmptyAlignment) {
    AlignmentQV empty;
    Pnt p;
    double s = 0.0;
    double o = 0.0;
    EXPECT_EQ(empty.StationOffsetToPoint(0.0, 0.0, &p), 0);
    EXPECT_EQ(empty.PointToStationOffset(p, &s, &o), 0);
    EXPECT_DOUBLE_EQ(s, kU);
    EXPECT_DOUBLE_EQ(empty.GetNormalAzimuth(0.0), kU);
    // With no elements a station after the start gives -1 but one before it gives 0, so index 0
    // alone does not prove that an element exists.
    EXPECT_EQ(empty.GetElementIndexAtStation(5.0), -1);
    EXPECT_EQ(empty.GetElementIndexAtStation(-5.0), 0);
    EXPECT_EQ(empty.GetElementCount(), 0);
    EXPECT_DOUBLE_EQ(empty.GetDistanceToElement(1), kU);
}

TEST_F(AlignmentQVTest, ElementStationsAndIndex) {
    CoordGeomType* curve = alignment->GetElement(2);
    EXPECT_NEAR(alignment->GetInternalStartSta_Element(curve), 1200.0, 1e-6);
    EXPECT_NEAR(alignment->GetInternalEndSta_Element(curve), 1250.0, 1e-6);
    // This number counts from one, while GetElement counts from zero: element 3 is the arc, which
    // begins after 200.
    EXPECT_NEAR(alignment->GetDistanceToElement(3), 200.0, 1e-6);
    // The line heads north, so its normal points east, to the right.
    EXPECT_NEAR(alignment->GetNormalAzimuth(1050.0), 90.0, 1e-9);
    // Each element counts 0.001 longer: the third starts 0.002 beyond the plain sum.
    EXPECT_EQ(alignment->GetElementIndexAtStation(1200.0 + 0.0015), 1);
    EXPECT_EQ(alignment->GetElementIndexAtStation(1200.0 + 0.0025), 2);
    EXPECT_EQ(alignment->GetElementIndexAtStation(1000.00005), 0);
    EXPECT_EQ(alignment->GetElementIndexAtStation(1300.0), -1);
}

TEST_F(AlignmentQVTest, StationRegionsAndDisplayStations) {
    // The fixture's equations: back at 1050 (to 1000) and forward at 1150 (1100 to 1200).
    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<double> offsets;
    ASSERT_EQ(alignment->GetStationRegions(starts, ends, offsets), 1);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_DOUBLE_EQ(starts[1], 1050.0);
    EXPECT_DOUBLE_EQ(ends[1], 1150.0);
    // Each offset is added to an internal station to give the display station. At 1050 the display
    // falls back to 1000, which is -50; at 1150 it jumps from 1100 to 1200, adding 100 and leaving
    // +50 for the last region.
    EXPECT_DOUBLE_EQ(offsets[1], -50.0);
    EXPECT_DOUBLE_EQ(offsets[2], 0.0 - 50.0 + 100.0);
    EXPECT_NEAR(ends[2], 1250.0, 1e-6);

    // An equation's own station has two display values. The flag at 1 takes the back one, 1150 -
    // 50 = 1100, and at 0 the ahead one, 1150 + 50 = 1200.
    EXPECT_DOUBLE_EQ(alignment->ApplyStationEquations(1150.0, 1, nullptr), 1100.0);
    EXPECT_DOUBLE_EQ(alignment->ApplyStationEquations(1150.0, 0, nullptr), 1200.0);

    // Going back, each region's offset is taken off and the result must lie inside that region.
    // Display 1020 gives 1020 in the first and 1070 in the second, so both count. Display 1150
    // gives 1150, 1200 and 1100, each outside its own region, so none does. Display 1310 falls in
    // the last region as 1310 - 50 = 1260.
    struct Case {
        double display;
        std::vector<double> internal;
    } cases[] = {
        {900.0, {900.0}},           // before the start
        {1020.0, {1020.0, 1070.0}}, // repeated by the step back
        {1100.0, {1150.0}},         // the back station of the step forward
        {1200.0, {1150.0}},         // its ahead station
        {1150.0, {}},               // inside the gap
        {1310.0, {1260.0}},         // beyond the end
    };
    for (const Case& c : cases) {
        // The old value must disappear: candidates replace the contents of the list.
        std::vector<double> candidates{42.0};
        alignment->GetStationCandidates(c.display, candidates);
        ASSERT_EQ(candidates.size(), c.internal.size()) << c.display;
        for (size_t i = 0; i < candidates.size(); ++i)
            EXPECT_NEAR(candidates[i], c.internal[i], 1e-9) << c.display;
    }
}

TEST_F(AlignmentQVTest, TypedStationTextToInternalStation) {
    double internal = -1.0;
    CString message;
    EXPECT_EQ(alignment->GetInternalStation(L"1+020", &internal, &message), 1);
    // The text means display station 1020, which fits 1020 and 1070. The scripted choice takes the
    // second.
    EXPECT_DOUBLE_EQ(internal, 1070.0);
    EXPECT_EQ(choice.offered.size(), 2u);

    // A cancelled choice fails, sets the station to 0 and explains itself in the message.
    choice.pick = -1;
    EXPECT_EQ(alignment->GetInternalStation(L"1+020", &internal, &message), 0);
    EXPECT_DOUBLE_EQ(internal, 0.0);
    EXPECT_EQ(message, L"Unclear location for station \"1+020\"");

    EXPECT_EQ(alignment->GetInternalStation(L"1+150", &internal, &message), 0);
    // Inside the gap of the step-forward equation at 1150.
    EXPECT_EQ(message, L"Station 1+150 does not lie on the alignment");
    // The choice is still set to cancel, so success here shows that a single candidate is taken
    // without asking.
    EXPECT_EQ(alignment->GetInternalStation(L"1+200", &internal, &message), 1);
    EXPECT_DOUBLE_EQ(internal, 1150.0);
    EXPECT_EQ(alignment->GetInternalStation(L"abc", &internal, &message), 0);
    EXPECT_FALSE(message.IsEmpty());
}

TEST_F(AlignmentQVTest, SortedElementsPutAnEquationFirstAtTheSameStation) {
    // Sits exactly where the clothoid starts and shifts nothing, so the order of the two at
    // station 1100 is decided by kind alone.
    auto* equation = new StaEquation(alignment->staequation());
    equation->setStaInternal(1100.0);
    equation->setStaAhead(1100.0);
    ASSERT_EQ(alignment->staequation()->AddStaEquation(equation), 1);
    std::vector<CoordGeomType*> sorted;
    alignment->GetSortedElements(sorted);
    // Three elements and three equations: line at 1000, equations at 1050 and 1100, clothoid at
    // 1100, equation at 1150, arc at 1200.
    ASSERT_EQ(sorted.size(), 6u);
    EXPECT_EQ(sorted[0], alignment->GetElement(0));
    EXPECT_EQ(sorted[1]->getType(), kStaEquation);
    EXPECT_EQ(sorted[2], equation);
    EXPECT_EQ(sorted[3], alignment->GetElement(1));
    EXPECT_EQ(sorted[4]->getType(), kStaEquation);
    EXPECT_EQ(sorted[5], alignment->GetElement(2));
}

TEST_F(AlignmentQVTest, WritesAttributesInOrderAndReadsBack) {
    const std::string text = written([&](FStream& stream) { alignment->toXml(stream); });
    const auto name = text.find("name=");
    // Searching for the value along with the name finds the total length of 250 and not the length
    // of a single element; the remaining digits are left open.
    const auto length = text.find("length=\"250");
    const auto staStart = text.find("staStart=");
    ASSERT_NE(length, std::string::npos) << text;
    EXPECT_LT(name, length);
    EXPECT_LT(length, staStart);
    // The first description in the text must be the one that begins with "second".
    // projectAlignment copies no description, so the alignment's own tag, which comes earlier,
    // must not carry one.
    EXPECT_EQ(text.find("desc="), text.find("desc=\"second"));
    // The reader expects a whole document, so the written element is wrapped before it goes
    // through the same path as the fixture.
    auto again = projectAlignment("<LandXML><Alignments>" + text + "</Alignments></LandXML>");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetElementCount(), 3);
    EXPECT_NEAR(again->GetLength(), 250.0, 1e-6);
    EXPECT_EQ(again->staequation()->GetStaEquationCount(), 2u);

    AlignmentQV bare;
    bare.setName(L"bare");
    bare.setStaStart(0.0);
    const std::string minimal = written([&](FStream& stream) { bare.toXml(stream); });
    // Comparing the whole opening tag pins the attributes exactly: length is written even with no
    // elements, and nothing unset appears.
    EXPECT_EQ(minimal.substr(0, minimal.find('>')),
              "<Alignment name=\"bare\" length=\"0.00000000\" staStart=\"0.00000000\"");
}

// Gives the application a stake manager that is a plain member, so a test can change its settings
// and read its current alignment directly.
class StakeApp : public CQVBaseApp {
public:
    StkManagerBase stake;

protected:
    void InstantiateStakeManager() override { m_pStakeManager = &stake; }
};

// Alignments built in the test from lines and clockwise arcs, with ForceTangential on.
class BuiltAlignment : public ::testing::Test {
protected:
    BuiltAlignment() {
        alignment.setName(L"built");
        alignment.setStaStart(500.0);
        app.stake.SetForceTangential(1);
        CProjectPromptServices::Install(&prompts);
    }
    ~BuiltAlignment() override { CProjectPromptServices::Install(nullptr); }
    // Elements are appended, so the order of calls is the order along the alignment. A null target
    // means the fixture's own alignment. The element comes back so that a test can look at it
    // after the geometry has been updated.
    template <class T> T* add(T* element, AlignmentQV* into) {
        CoordGeom* geometry = (into ? into : &alignment)->CoordGeoms().GetFirst();
        element->setParent(geometry);
        geometry->GeomList().AddTail(element);
        return element;
    }
    Line* line(Pnt from, Pnt to, AlignmentQV* into = nullptr) {
        auto* made = new Line();
        made->getStart()->setEasting(from.east);
        made->getStart()->setNorthing(from.north);
        made->getEnd()->setEasting(to.east);
        made->getEnd()->setNorthing(to.north);
        made->Validate();
        return add(made, into);
    }
    Curve* arc(Pnt from, Pnt centre, Pnt to, AlignmentQV* into = nullptr) {
        auto* made = new Curve();
        made->Init(&from, &centre, &to, 1);
        made->Validate();
        return add(made, into);
    }

    // Keeps the message texts instead of showing them, so a test can count them and search their
    // wording. The first argument is dropped.
    class Prompts : public CProjectPromptServices {
    public:
        void ShowMessage(const CString&, const CString& message) override { shown.push_back(message); }
        std::vector<CString> shown;
    };

    // Declared before the alignment, so it outlives it. That order matters because a dying
    // alignment still reaches the stake manager to give up its place as the current one.
    StakeApp app;
    AlignmentProject project;
    AlignmentQV alignment;
    Prompts prompts;
};

// The second line runs 50 east and 86.6 north, a heading of 30 degrees. A corner between two lines
// is allowed even with tangency forced, so nothing is changed or reported.
TEST_F(BuiltAlignment, AngleBetweenTwoLinesIsKept) {
    line(Pnt(0, 0, 0), Pnt(0, 100, 0));
    Line* second = line(Pnt(0, 100, 0), Pnt(50, 186.6025403784, 0));
    EXPECT_EQ(alignment.UpdateGeometry(1), 0);
    EXPECT_NEAR(second->getDir(), 30.0, 1e-6);
    EXPECT_NEAR(second->getStaStart(), 600.0, 1e-9);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(BuiltAlignment, NearlyFullCircleDifferenceCountsAsTangent) {
    Line* first = line(Pnt(0, 0, 0), Pnt(0, 100, 0));
    // Only the direction is altered. The curve starts at 0 degrees, so the plain difference is
    // almost 360, although the two are just 0.0000005 degrees apart around the circle.
    first->setDir(359.9999995);
    Curve* curve = arc(Pnt(0, 100, 0), Pnt(100, 100, 0), Pnt(100, 200, 0));
    EXPECT_EQ(alignment.UpdateGeometry(1), 0);
    EXPECT_NEAR(curve->getStart()->getEasting(), 0.0, 1e-9);
    EXPECT_NEAR(curve->getStaStart(), 600.0, 1e-9);
}

TEST_F(BuiltAlignment, CurveOffTangentIsTurnedAndReported) {
    line(Pnt(0, 0, 0), Pnt(0, 100, 0));
    // Starts heading east from the end of a line heading north.
    Curve* curve = arc(Pnt(0, 100, 0), Pnt(0, 0, 0), Pnt(100, 0, 0));
    Line* last = line(Pnt(100, 0, 0), Pnt(100, -50, 0));
    // Confirms the starting condition: the line arrives heading 0 and the curve leaves heading 90,
    // so there is something to turn.
    ASSERT_NEAR(curve->getDirStart(), 90.0, 1e-6);
    EXPECT_EQ(alignment.UpdateGeometry(1), 1);
    EXPECT_NEAR(curve->getDirStart(), 0.0, 1e-6);
    EXPECT_NEAR(curve->getStart()->getNorthing(), 100.0, 1e-9);
    // The rest follows on from the turned curve.
    EXPECT_NEAR(last->getStart()->getEasting(), curve->getEnd()->getEasting(), 1e-6);
    EXPECT_NEAR(last->getStart()->getNorthing(), curve->getEnd()->getNorthing(), 1e-6);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].Find(L"\r\n\r\n"), -1);
    // The joints are tangent by now, so another run changes nothing and adds no message.
    EXPECT_EQ(alignment.UpdateGeometry(0), 0);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST_F(BuiltAlignment, NewStartMovesElementsAndEquations) {
    line(Pnt(0, 0, 0), Pnt(0, 100, 0));
    Line* second = line(Pnt(0, 100, 0), Pnt(100, 100, 0));
    auto* equation = new StaEquation(alignment.staequation());
    equation->setStaInternal(550.0);
    equation->setStaAhead(700.0);
    alignment.staequation()->AddStaEquation(equation);
    DesignProfile profile(alignment);
    // The rows are given as distances from the start; Stations() below returns them as stations,
    // so the distance 60 reads as 1060 after the move.
    profile.Add(VerticalRow{0.0, 10.0});
    profile.Add(VerticalRow{60.0, 12.0, VerticalRow::kPara, 40.0});
    profile.Add(VerticalRow{150.0, 11.0});
    // The station comes first, then easting and northing. The first line started at E 0 N 0, so
    // the whole alignment moves 10 east and 20 north and its stations rise from 500 to 1000.
    EXPECT_EQ(alignment.SetStartPointAndStation(1000.0, 10.0, 20.0), 1);
    // The vertical elements move with the stations: 500 more.
    EXPECT_EQ(profile.Stations(), (std::vector<double>{1000.0, 1060.0, 1150.0}));
    EXPECT_NEAR(second->getStart()->getEasting(), 10.0, 1e-9);
    EXPECT_NEAR(second->getStart()->getNorthing(), 120.0, 1e-9);
    EXPECT_NEAR(second->getEnd()->getEasting(), 110.0, 1e-9);
    EXPECT_NEAR(second->getStaStart(), 1100.0, 1e-9);
    // Internal stations of equations shift by the same 500, from 550 to 1050, so the equation
    // stays at the same place on the ground.
    EXPECT_NEAR(equation->getStaInternal(), 1050.0, 1e-9);
    EXPECT_EQ(alignment.HasValidStart(), 1);
}

TEST_F(BuiltAlignment, ALineMeetsTheFirstElementThatItCrosses) {
    line(Pnt(0, 0, 0), Pnt(0, 100, 0));
    line(Pnt(0, 100, 0), Pnt(100, 100, 0));
    struct Case {
        Pnt from;
        double azimuth;
        int found;
        Pnt crossing;
    };
    const Case cases[] = {
        {Pnt(50, 50, 0), 270.0, 1, Pnt(0, 50, 0)},
        // Parallel to the first line, so the second one answers.
        {Pnt(50, 50, 0), 0.0, 1, Pnt(50, 100, 0)},
        // Beyond the end of the first line and parallel to the second.
        {Pnt(50, 150, 0), 90.0, 0, Pnt()},
    };
    for (const Case& c : cases) {
        Pnt first;
        Pnt second;
        // Only the first point is compared, since a straight line meets a straight element in one
        // place; without a crossing neither output is looked at.
        EXPECT_EQ(alignment.IntersectLine(c.from, c.azimuth, &first, &second), c.found) << c.azimuth;
        if (!c.found) continue;
        EXPECT_NEAR(first.east, c.crossing.east, 1e-6) << c.azimuth;
        EXPECT_NEAR(first.north, c.crossing.north, 1e-6) << c.azimuth;
    }
    AlignmentQV empty;
    Pnt first;
    Pnt second;
    EXPECT_EQ(empty.IntersectLine(Pnt(0, 0, 0), 0.0, &first, &second), 0);
}

// The elements far from a point are passed over; the answer must stay that of weighing all.
TEST_F(BuiltAlignment, PassingOverFarElementsKeepsTheBestOffset) {
    Pnt from(0, 0, 0);
    // Builds a winding chain of 40 elements: lines of 30 that lean two to the right and then two
    // to the left, with an arc in every fifth place.
    for (int i = 0; i < 40; ++i) {
        const double turn = (i % 4 < 2 ? 25.0 : -25.0) * kPi / 180.0;
        const Pnt to(from.east + 30.0 * std::sin(turn), from.north + 30.0 * std::cos(turn), 0);
        // The centre is 40 due east of the start, so the arc leaves heading north. It turns 0.5
        // radians at radius 40, which makes it 20 long.
        if (i % 5 == 4)
            arc(from, Pnt(from.east + 40.0, from.north, 0),
                Pnt(from.east + 40.0 * (1 - std::cos(0.5)), from.north + 40.0 * std::sin(0.5), 0));
        else
            line(from, to);
        // Taken from the built element instead of the computed target, so the next one starts
        // exactly where this one ends.
        from = pntOfEnd(alignment.GetElement(i));
    }
    for (int k = 0; k < 400; ++k) {
        // Points beside the alignment, where neighbouring elements compete.
        Pnt p;
        // The remainder keeps the distance on the alignment, as 400 steps of 3.07 run past its
        // length of about 1120. The offsets cycle through nine values from -14 to 14.
        const double along = std::fmod(k * 3.07, alignment.GetLength());
        ASSERT_EQ(alignment.StationOffsetToPoint(500.0 + along, (k % 9 - 4) * 3.5, &p), 1) << along;
        double best = kU, bestDistance = kU, cum = 0.0;
        const int last = alignment.GetElementCount() - 1;
        // Weighs each element in turn. The foot of the perpendicular must lie within the element,
        // except that a line may be extended backwards if it is first and forwards if it is last.
        // The smallest absolute offset wins, and on a tie the earlier element stays.
        for (int i = 0; i <= last; ++i) {
            CoordGeomType* element = alignment.GetElement(i);
            double e = 0.0, o = 0.0;
            const double length = element->getLength();
            const bool line = element->getType() == kLine;
            if (element->getDistanceOffsetAtPnt(&e, &o, p.east, p.north) == 1 &&
                ((0.0 <= e && e <= length) || (line && i == 0 && e <= length) ||
                 (line && i == last && e >= 0.0)) &&
                (best == kU || std::abs(best) > std::abs(o))) {
                best = o;
                bestDistance = cum + e;
            }
            cum += length;
        }
        double station = 0.0, offset = 0.0;
        ASSERT_EQ(alignment.PointToStationOffset(p, &station, &offset), best == kU ? 0 : 1);
        // Compared to the last few bits, not within a tolerance, so even an answer from a
        // neighbouring element with nearly the same offset is noticed. Where nothing was found, kU
        // itself is expected.
        EXPECT_DOUBLE_EQ(offset, best) << k;
        if (best != kU) {
            EXPECT_DOUBLE_EQ(station, 500.0 + bestDistance) << k;
        }
    }
}

TEST_F(BuiltAlignment, TheDocumentChecksTheAlignmentsOfItsFirstGroup) {
    LXDocQV doc;
    AlignmentQV* checked = nullptr;
    AlignmentQV* other = nullptr;
    // Both groups get the same road with a curve 90 degrees off its tangent, so the state of each
    // curve afterwards tells which group was looked at.
    for (const wchar_t* name : {L"Roads", L"Ramps"}) {
        auto* group = new Alignments(&doc.GetAlignments());
        doc.GetAlignments().Adopt(name, group);
        auto* road = new AlignmentQV();
        road->AddToGroup(*group, name);
        road->setStaStart(0.0);
        line(Pnt(0, 0, 0), Pnt(0, 100, 0), road);
        arc(Pnt(0, 100, 0), Pnt(0, 0, 0), Pnt(100, 0, 0), road);
        (checked ? other : checked) = road;
    }
    EXPECT_EQ(doc.CheckAlignments(), 1);
    auto curveOf = [](AlignmentQV* road) { return dynamic_cast<Curve*>(road->GetElement(1)); };
    // The first group's curve has been turned to follow its line; the second still has its
    // original heading, and the single message names "Roads".
    EXPECT_NEAR(curveOf(checked)->getDirStart(), 0.0, 1e-6);
    EXPECT_NEAR(curveOf(other)->getDirStart(), 90.0, 1e-6);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_NE(prompts.shown[0].Find(L"Roads"), -1);
}

TEST_F(BuiltAlignment, FirstLoadedAlignmentBecomesCurrent) {
    // The first load fills the empty place as current alignment; the second must not take it over.
    alignment.OnLoaded();
    AlignmentQV second;
    second.OnLoaded();
    EXPECT_EQ(app.stake.GetCurrentAlignment(), &alignment);
    EXPECT_TRUE(alignment.isLoadedNDC());
    {
        AlignmentQV temporary;
        // Once the temporary is destroyed the manager must hold null, not a pointer to a dead
        // object.
        app.stake.SetCurrentAlignment(&temporary);
    }
    EXPECT_EQ(app.stake.GetCurrentAlignment(), nullptr);
}

class RecordingDisplay : public CAlignmentDisplayServices {
public:
    int ElementStationLabels() override { return labels; }
    unsigned StationMarkInterval() override { return interval; }
    unsigned StationTextRotation() override { return 2; }
    // Together with the rotation setting above, this value is expected to come out as size 6 and
    // rotation 0 on the marks of the line heading north.
    unsigned StationTextSize() override { return 0; }
    int UseLegacyBitmaps() override { return 0; }
    void ClearMarkers(int kind) override { cleared.push_back(kind); }
    void InsertMark(const Mark& mark) override { marks.push_back(mark); }

    // For a line going north from the origin, these values are the distances along the alignment.
    std::vector<double> norths() const {
        std::vector<double> result;
        for (const Mark& mark : marks)
            result.push_back(mark.point.north);
        return result;
    }
    int labels = 0;
    unsigned interval = 0;
    std::vector<int> cleared;
    std::vector<Mark> marks;
};

// Arcs are only counted, while lines also leave both ends behind. A polyline therefore repeats its
// inner vertices, once as an end and once as the next start.
class DrawingRecorder : public RecordingDisplay {
public:
    void InsertLine(const Pnt& from, const Pnt& to) override {
        ++lines;
        vertices.push_back(from);
        vertices.push_back(to);
    }
    void InsertArc(const Pnt&, const Pnt&, const Pnt&) override { ++arcs; }
    int lines = 0;
    int arcs = 0;
    std::vector<Pnt> vertices;
};

class StationMarks : public BuiltAlignment {
protected:
    // The base fixture is already built at this point, so the prompts and the stake manager are in
    // place before the display joins them.
    StationMarks() { CAlignmentDisplayServices::Install(&display); }
    ~StationMarks() override { CAlignmentDisplayServices::Install(nullptr); }
    // A line north from the origin, stationed from start to start + 105.
    void northLine(double start) {
        alignment.setStaStart(start);
        line(Pnt(0, 0, 0), Pnt(0, 105, 0));
    }
    DrawingRecorder display;
};

TEST_F(StationMarks, IntervalMarksFollowTheStartAndSkipIt) {
    display.interval = 20;
    northLine(100.0);
    // The argument 0 clears and then draws; 1 only clears.
    alignment.DrawStationMarks(0);
    EXPECT_EQ(display.cleared, (std::vector<int>{7, 8}));
    ASSERT_EQ(display.marks.size(), 6u);
    EXPECT_EQ(display.marks[0].kind, 7);
    EXPECT_EQ(display.marks[0].imageId, 1448);
    // The start at station 100 gets its own mark. The multiples of 20 after it, 120 to 200, lie at
    // 20 to 100. Station 100 is a multiple as well but is not marked twice, and the end at 205
    // gets no mark.
    EXPECT_EQ(display.norths(), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    for (const auto& mark : display.marks) {
        EXPECT_DOUBLE_EQ(mark.rotation, 0.0);
        EXPECT_DOUBLE_EQ(mark.size, 6.0);
    }
    EXPECT_EQ(display.marks[1].imageId, 1443);
    EXPECT_EQ(display.marks[1].kind, 8);
}

TEST_F(StationMarks, RegionStartJustBelowAMultiple) {
    display.interval = 20;
    northLine(119.5);
    alignment.DrawStationMarks(0);
    ASSERT_GE(display.marks.size(), 2u);
    // Multiple 120 is only 0.5 past the start and is left out, so the first interval mark is at
    // 140, or north 20.5.
    EXPECT_NEAR(display.marks[1].point.north, 140.0 - 119.5, 1e-9);
}

TEST_F(StationMarks, ClearOnlyAndSwitchedOff) {
    northLine(100.0);
    display.interval = 20;
    alignment.DrawStationMarks(1);
    EXPECT_TRUE(display.marks.empty());
    display.interval = 0;
    alignment.DrawStationMarks(0);
    EXPECT_TRUE(display.marks.empty());
    // Two calls clear two kinds each. Clearing happens even with the interval at 0, so old marks
    // vanish when they are switched off.
    EXPECT_EQ(display.cleared.size(), 4u);
}

TEST_F(StationMarks, ElementsDrawAndInformationText) {
    auto fixtureAlignment = projectAlignment(fixture("landxml/alignment-mixed.xml"));
    fixtureAlignment->CreateElementSegments();
    EXPECT_EQ(display.arcs, 1);
    // The line, then the spiral as a polyline of the map's curve resolution (10 without a map),
    // every vertex on the alignment.
    EXPECT_EQ(display.lines, 1 + 10);
    // Projecting each vertex back onto the alignment must give almost no offset, so a polyline
    // that strayed from the true spiral would show up here.
    for (const Pnt& vertex : display.vertices) {
        double station = 0.0;
        double offset = 0.0;
        ASSERT_EQ(fixtureAlignment->PointToStationOffset(vertex, &station, &offset), 1);
        EXPECT_NEAR(offset, 0.0, 1e-3) << station;
    }
    // The arc leaves no vertices, so the last one recorded is the end of the spiral, where the arc
    // begins.
    EXPECT_NEAR(display.vertices.back().north, 299.3768058429589, 1e-9);
    CString info;
    fixtureAlignment->getHUDInfo(info);
    EXPECT_NE(info.Find(L"Main & North"), -1);
    EXPECT_NE(info.Find(L"250"), -1);
}

TEST_F(StationMarks, StartElementEndsAndEquations) {
    auto fixtureAlignment = projectAlignment(fixture("landxml/alignment-mixed.xml"));
    display.labels = 1;
    fixtureAlignment->DrawStationMarks(0);
    // The start, three element ends and two equations. Marks follow the elements sorted by where
    // they begin, so the line's end at 1100 comes before the equation at 1050.
    ASSERT_EQ(display.marks.size(), 6u);
    const int equations[] = {0, 0, 1, 0, 1, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(display.marks[i].equation, equations[i]) << i;
    // Internal station 1050 is 50 along a line that starts at north 100.
    EXPECT_NEAR(display.marks[2].point.north, 150.0, 1e-9);
    // The equation at 1050 steps back to 1000: the back station, then the ahead one.
    const CString& label = display.marks[2].label;
    // The prefixes come from the string resources, so the test checks the order of the parts and
    // not their wording.
    EXPECT_EQ(label.Find(CString(CLoadStr(16161))), 0);
    EXPECT_LT(label.Find(L"1050"), label.Find(CString(CLoadStr(16162))));
    EXPECT_LT(label.Find(CString(CLoadStr(16162))), label.Find(L"1000"));
    // With the interval only, elements get no end mark.
    display.marks.clear();
    display.labels = 0;
    display.interval = 25;
    fixtureAlignment->DrawStationMarks(0);
    // The flag is 1 on equation marks and 0 on others, so the sum counts them. Both equations are
    // still marked when element labels are off.
    int equationMarks = 0;
    for (const auto& mark : display.marks)
        equationMarks += mark.equation;
    EXPECT_EQ(equationMarks, 2);
}

} // namespace

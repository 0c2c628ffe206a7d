#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/Curve.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/SegmentPnt.h"
#include "shared-library/model/Start.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The reference curve: R 100, L 50, from the origin heading north, clockwise.
constexpr double kDelta = 28.647889756541;
constexpr double kChord = 49.480791850904;
constexpr double kTangent = 25.534192122103;
constexpr double kDa = 57.295779513082;
constexpr double kDc = 59.999999999999;

class CurveTest : public ::testing::Test {
protected:
    AlignmentProject project;

    static void startAtOrigin(Curve& curve, int rot) {
        curve.getStart()->setEasting(0.0);
        curve.getStart()->setNorthing(0.0);
        curve.setDirStart(0.0);
        curve.setRot(rot);
    }
};

struct Given {
    const char* name;
    unsigned method;
    void (*give)(Curve&);
};

const Given kGivens[] = {
    {"radius and length", 2105, [](Curve& c) { c.setRadius(100.0), c.setLength(50.0); }},
    {"radius and chord", 2137, [](Curve& c) { c.setRadius(100.0), c.setChord(kChord); }},
    {"radius and delta", 3097, [](Curve& c) { c.setRadius(100.0), c.setDelta(kDelta); }},
    {"length and delta", 3113, [](Curve& c) { c.setLength(50.0), c.setDelta(kDelta); }},
    {"chord and delta", 3145, [](Curve& c) { c.setChord(kChord), c.setDelta(kDelta); }},
    {"length and Da", 2345, [](Curve& c) { c.setLength(50.0), c.setDegreeOfCurveArc(kDa); }},
    {"chord and Da", 2377, [](Curve& c) { c.setChord(kChord), c.setDegreeOfCurveArc(kDa); }},
    {"length and Dc", 2601, [](Curve& c) { c.setLength(50.0), c.setDegreeOfCurveChord(60.0); }},
    {"chord and Dc", 2633, [](Curve& c) { c.setChord(kChord), c.setDegreeOfCurveChord(60.0); }},
    {"Da and delta", 3337, [](Curve& c) { c.setDegreeOfCurveArc(kDa), c.setDelta(kDelta); }},
    {"Dc and delta", 3593, [](Curve& c) { c.setDegreeOfCurveChord(60.0), c.setDelta(kDelta); }},
    {"centre and length", 2091, [](Curve& c) { c.getCenter()->setEasting(100.0), c.setLength(50.0); }},
    {"centre and chord", 2123, [](Curve& c) { c.getCenter()->setEasting(100.0), c.setChord(kChord); }},
    {"centre and delta", 3083, [](Curve& c) { c.getCenter()->setEasting(100.0), c.setDelta(kDelta); }},
};

TEST_F(CurveTest, EveryInputPairSolvesTheSameCurve) {
    for (const Given& given : kGivens) {
        SCOPED_TRACE(given.name);
        Curve curve;
        startAtOrigin(curve, EnumClockwise::kCw);
        curve.getCenter()->setNorthing(0.0);
        given.give(curve);
        curve.SetCalcMethod(given.method);
        ASSERT_EQ(curve.CalcCurv(), 1);
        EXPECT_NEAR(curve.getRadius(), 100.0, 1e-6);
        EXPECT_NEAR(curve.getLength(), 50.0, 1e-6);
        EXPECT_NEAR(curve.getChord(), kChord, 1e-6);
        EXPECT_NEAR(curve.getDelta(), kDelta, 1e-6);
        EXPECT_NEAR(curve.getTangent(), kTangent, 1e-6);
        EXPECT_NEAR(curve.getDirEnd(), kDelta, 1e-6);
        EXPECT_NEAR(curve.getDirChord(), kDelta / 2.0, 1e-6);
        EXPECT_NEAR(curve.getCenter()->getEasting(), 100.0, 1e-6);
        EXPECT_NEAR(curve.getEnd()->getEasting(), kChord * std::sin(kDelta / 2.0 * M_PI / 180.0), 1e-6);
        EXPECT_NEAR(curve.getEnd()->getNorthing(), kChord * std::cos(kDelta / 2.0 * M_PI / 180.0), 1e-6);
        EXPECT_NEAR(curve.getPI()->getNorthing(), kTangent, 1e-6);
        EXPECT_TRUE(curve.hasValue_StaStart());
    }
}

TEST_F(CurveTest, RadiusAndLengthCounterClockwise) {
    Curve curve;
    startAtOrigin(curve, EnumClockwise::kCcw);
    curve.setRadius(100.0);
    curve.setLength(50.0);
    ASSERT_EQ(curve.CalcCurv(), 1);
    EXPECT_NEAR(curve.getCenter()->getEasting(), -100.0, 1e-9);
    EXPECT_NEAR(curve.getDirChord(), 345.676055121729, 1e-9);
    EXPECT_NEAR(curve.getDirEnd(), 331.352110243458, 1e-9);
    EXPECT_NEAR(curve.getDegreeOfCurveArc(), kDa, 1e-9);
    EXPECT_NEAR(curve.getDegreeOfCurveChord(), kDc, 1e-9);
}

TEST_F(CurveTest, ThreePointsAndTheEndDirectionWraps) {
    Pnt start(0.0, 100.0, 0.0), centre(0.0, 0.0, 0.0), end(100.0, 0.0, 0.0);
    Curve curve;
    curve.Init(&start, &centre, &end, 1);
    curve.SetCalcMethod(Curve::kThreePoints);
    ASSERT_EQ(curve.CalcCurv(), 1);
    EXPECT_NEAR(curve.getDelta(), 90.0, 1e-9);
    EXPECT_NEAR(curve.getDirStart(), 90.0, 1e-9);
    EXPECT_NEAR(curve.getDirEnd(), 180.0, 1e-9);
    EXPECT_NEAR(curve.getLength(), 157.07963267949, 1e-9);
    EXPECT_NEAR(curve.getPI()->getEasting(), 100.0, 1e-9);
    EXPECT_NEAR(curve.getPI()->getNorthing(), 100.0, 1e-9);

    Curve wrap;
    startAtOrigin(wrap, EnumClockwise::kCw);
    wrap.setDirStart(350.0);
    wrap.setRadius(100.0);
    wrap.setDelta(20.0);
    wrap.SetCalcMethod(3097);
    ASSERT_EQ(wrap.CalcCurv(), 1);
    EXPECT_NEAR(wrap.getDirEnd(), 10.0, 1e-9);
}

TEST_F(CurveTest, RefusedSolvesChangeNothingAndLeaveTheScaleFactor) {
    project.utility().SetScale(0.9996, 0);
    const struct {
        const char* name;
        unsigned method;
        void (*give)(Curve&);
    } refusals[] = {
        {"zero radius", 2105, [](Curve& c) { c.setRadius(0.0), c.setLength(50.0); }},
        {"chord over the diameter", 2633,
         [](Curve& c) { c.setChord(120.0), c.setDegreeOfCurveChord(130.760045342685); }},
        {"chord over the diameter, radius given", 2137,
         [](Curve& c) { c.setRadius(50.0), c.setChord(120.0); }},
        {"length and chord", 2153, [](Curve& c) { c.setLength(50.0), c.setChord(40.0); }},
        {"no rotation", 2105,
         [](Curve& c) { c.setRadius(100.0), c.setLength(50.0), c.resetValue_Rot(), c.setRot(0); }},
        {"three points without rotation", 15, [](Curve& c) { c.setRot(0); }},
        {"unknown method", 7, [](Curve& c) {}},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        Pnt start(0.0, 100.0, 0.0), centre(0.0, 0.0, 0.0), end(100.0, 0.0, 0.0);
        Curve curve;
        curve.Init(&start, &centre, &end, 1);
        refusal.give(curve);
        curve.SetCalcMethod(refusal.method);
        const Curve before(curve);
        EXPECT_EQ(curve.CalcCurv(), 0);
        EXPECT_TRUE(curve == before);
        EXPECT_DOUBLE_EQ(project.utility().GetScale(0), 0.9996);
    }
    project.utility().SetScale(1.0, 0);
}

TEST_F(CurveTest, WritesAttributesInItsOrderAndReadsThemBack) {
    Curve curve;
    const wchar_t* attrs[] = {L"staStart", L"10",  L"radius", L"200",     L"length", L"50.5", L"rot",
                              L"cw",       L"oid", L"X1",     L"crvType", L"spiral", nullptr};
    curve.OnStartElement(attrs);
    EXPECT_FALSE(curve.hasValue_CrvType());
    const std::string xml = written([&](FStream& s) { curve.toXml(s); });
    EXPECT_EQ(xml.substr(0, xml.find('>') + 1),
              "<Curve rot=\"cw\" length=\"50.50000000\" radius=\"200.00000000\" "
              "staStart=\"10.00000000\" oID=\"X1\">");
    EXPECT_NE(xml.find("<Center></Center>"), std::string::npos);
    EXPECT_NE(xml.find("<PI></PI></Curve>"), std::string::npos);
}

TEST_F(CurveTest, CopyComparisonAndLength) {
    Curve curve;
    curve.getFeature();
    curve.SetCalcMethod(15);
    curve.getCenter()->setEasting(5.0);
    Curve copy(curve);
    copy.getCenter()->setEasting(6.0);
    EXPECT_DOUBLE_EQ(curve.getCenter()->getEasting(), 5.0);
    EXPECT_EQ(copy.GetCalcMethod(), Curve::kRadiusLength);

    // A copy is what an editor compares against its working curve.
    Curve a;
    a.setRadius(100.0);
    Curve b(a);
    b.setRadius(100.0 + 0.5e-6);
    EXPECT_TRUE(a == b);
    b.setRadius(100.0 + 2e-6);
    EXPECT_FALSE(a == b);
    {
        AlignmentProject feet(ModelHost::LengthUnit::NotMetric);
        EXPECT_TRUE(a == b);
    }

    // Without a length flag the length comes from the three points; the method stays.
    Pnt start(0.0, 100.0, 0.0), centre(0.0, 0.0, 0.0), end(100.0, 0.0, 0.0);
    Curve arc;
    arc.Init(&start, &centre, &end, 1);
    EXPECT_NEAR(arc.getLength(), 157.07963267949, 1e-9);
    EXPECT_EQ(arc.GetCalcMethod(), Curve::kRadiusLength);
}

TEST_F(CurveTest, QueriesAlongTheArc) {
    Pnt start(0.0, 100.0, 0.0), centre(0.0, 0.0, 0.0), end(100.0, 0.0, 0.0);
    Curve arc;
    arc.Init(&start, &centre, &end, 1);
    const double length = arc.getLength();
    Pnt out;
    EXPECT_EQ(arc.getPntAtDistanceOffset(&out, length + 0.0005, 0.0), 1);
    EXPECT_EQ(arc.getPntAtDistanceOffset(&out, length + 0.002, 0.0), 0);
    EXPECT_NEAR(out.east, 100.0, 0.01);
    ASSERT_EQ(arc.getPntAtDistanceOffset(&out, length / 2.0, 5.0), 1);
    double along = 0.0, offset = 0.0;
    ASSERT_EQ(arc.getDistanceOffsetAtPnt(&along, &offset, out.east, out.north), 1);
    EXPECT_NEAR(along, length / 2.0, 1e-6);
    EXPECT_NEAR(offset, 5.0, 1e-6);
}

TEST_F(CurveTest, SegmentIsStartCentreAndEndWithTheCentreMarked) {
    Pnt start(0.0, 100.0, 1.0), centre(0.0, 0.0, 2.0), end(100.0, 0.0, 3.0);
    Curve arc;
    arc.Init(&start, &centre, &end, 1);
    SegmentPnt* first = arc.getSegment(nullptr);
    const Pnt* expected[] = {&start, &centre, &end};
    int count = 0;
    for (SegmentPnt* node = first; node; node = node->next, ++count) {
        ASSERT_LT(count, 3);
        EXPECT_EQ(node->pnt.east, expected[count]->east);
        EXPECT_EQ(node->pnt.north, expected[count]->north);
        EXPECT_EQ(node->pnt.elev, expected[count]->elev);
        EXPECT_EQ(node->nodeType, count == 1 ? SegmentPnt::kArcCentreShort : SegmentPnt::kStraight);
    }
    EXPECT_EQ(count, 3);
    while (first) {
        SegmentPnt* next = first->next;
        delete first;
        first = next;
    }
}

TEST_F(CurveTest, IntersectionWithALineKeepsTheGridRadiusUnderAScaleFactor) {
    Pnt start(0.0, 100.0, 0.0), centre(0.0, 0.0, 0.0), end(100.0, 0.0, 0.0);
    Curve arc;
    arc.Init(&start, &centre, &end, 1);
    project.utility().SetScale(0.9996, 0);
    Pnt from(-200.0, 0.0, 0.0), first, second;
    ASSERT_GE(arc.getIntersect(&from, 90.0, &first, &second), 1);
    project.utility().SetScale(1.0, 0);
    // The circle is where the points are, whatever the project's scale factor.
    EXPECT_NEAR(std::fabs(first.east), 100.0, 1e-6);
    EXPECT_NEAR(std::fabs(second.east), 100.0, 1e-6);
}

} // namespace

/*
 * Tests clothoid spirals: solving them from a start, a length and an end radius, finding points
 * along and beside them, recomputing them from their points, and reading, writing and copying
 * them. A fixture supplies one standard spiral, and most tests change a single input of it before
 * or after solving. Queries and Validate work on the solved geometry, so CalcSpiral has to succeed
 * first. Directions are in degrees, clockwise from north.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/model/End.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Spiral.h"
#include "shared-library/model/Start.h"

#include <gtest/gtest.h>

namespace {

class SpiralTest : public ::testing::Test {
protected:
    // Exists for the whole of each test, so the spirals are always built and compared with a
    // project present.
    AlignmentProject project;

    // Entering clothoid from the origin heading north: L 100, end radius 200.
    static void entering(Spiral& spiral, int rot) {
        // Init comes first and the inputs follow. A test that needs a different spiral changes
        // them after this helper and before solve.
        spiral.Init();
        spiral.setRot(rot);
        spiral.setLength(100.0);
        spiral.setRadiusEnd(200.0);
        spiral.setRadiusStartInfinite(true);
        spiral.setRadiusEndInfinite(false);
        spiral.setDirStart(0.0);
    }
    // The method must be chosen before CalcSpiral runs. The ok pointer may be null when the caller
    // needs only the return value.
    static int solve(Spiral& spiral, int* ok) {
        spiral.SetCalcMethod(Spiral::kFromStart);
        return spiral.CalcSpiral(ok);
    }
};

TEST_F(SpiralTest, SolvesFromTheStartInBothRotations) {
    Spiral cw;
    entering(cw, EnumClockwise::kCw);
    int ok = 1;
    ASSERT_EQ(solve(cw, &ok), 1);
    // Theta is L / (2R) = 100 / 400 = 0.25 rad, or 14.3239 degrees. The PI lies where the end
    // tangent meets the north axis: 99.3768 - 8.2962 / tan(14.3239) = 66.886.
    EXPECT_NEAR(cw.getTheta(), 14.3239, 1e-4);
    EXPECT_NEAR(cw.getChord(), 99.7225, 1e-4);
    EXPECT_NEAR(cw.getEnd()->getEasting(), 8.2962, 1e-4);
    EXPECT_NEAR(cw.getEnd()->getNorthing(), 99.3768, 1e-4);
    EXPECT_NEAR(cw.getPI()->getNorthing(), 66.8862, 1e-4);
    EXPECT_NEAR(cw.getPI()->getEasting(), 0.0, 1e-9);
    EXPECT_NEAR(cw.getDirEnd(), 14.3239, 1e-4);
    EXPECT_TRUE(cw.hasValue_Chord() && cw.hasValue_Theta() && cw.hasValue_StaStart());

    Spiral ccw;
    entering(ccw, EnumClockwise::kCcw);
    ASSERT_EQ(solve(ccw, &ok), 1);
    // Turning the other way mirrors the easting and the end direction, while theta keeps its
    // positive sign.
    EXPECT_NEAR(ccw.getEnd()->getEasting(), -8.2962, 1e-4);
    EXPECT_NEAR(ccw.getDirEnd(), -14.3239, 1e-4);
    EXPECT_NEAR(ccw.getTheta(), 14.3239, 1e-4);
    EXPECT_EQ(ok, 1);
}

// The two spirals around a curve turn the same way: both are written with the same theta, as
// the curve's delta, whether solved from the start or from their points.
TEST_F(SpiralTest, TheWrittenThetaIsTheDeflectionWhateverTheTurn) {
    auto thetaWritten = [](const Spiral& spiral) {
        const std::string xml = written([&](FStream& s) { spiral.toXml(s); });
        // The search text is 8 characters long, so the closing quote is looked for from at + 8,
        // the first character of the value. The leading space keeps attributes whose names merely
        // end in theta from matching, and a missing attribute gives an empty string.
        const size_t at = xml.find(" theta=\"");
        return at == std::string::npos ? std::string() : xml.substr(at, xml.find('"', at + 8) - at + 1);
    };
    for (int rot : {int(EnumClockwise::kCw), int(EnumClockwise::kCcw)}) {
        for (bool entry : {true, false}) {
            SCOPED_TRACE(testing::Message() << rot << (entry ? " entering" : " leaving"));
            Spiral spiral;
            entering(spiral, rot);
            if (!entry) {
                // Leaving swaps the ends: radius 200 at the start and infinite at the end. The
                // infinite flag overrules the 200 still stored as end radius, so theta remains
                // 0.25 rad.
                spiral.setRadiusStart(200.0);
                spiral.setRadiusStartInfinite(false);
                spiral.setRadiusEndInfinite(true);
            }
            ASSERT_EQ(solve(spiral, nullptr), 1);
            EXPECT_EQ(thetaWritten(spiral), " theta=\"14.32394488\"");
            // Validate recomputes from the points, where a left turn could bring in a negative
            // angle. The same text has to come out again.
            spiral.Validate();
            EXPECT_EQ(thetaWritten(spiral), " theta=\"14.32394488\"");
        }
    }
}

TEST_F(SpiralTest, UnsolvableSpirals) {
    Spiral zero;
    entering(zero, EnumClockwise::kCw);
    zero.setRadiusEnd(0.0);
    // Two results are told apart: the return value says whether the spiral was solved, and ok
    // drops to 0 only for some failures. It is preset to 1 so that a drop is visible.
    int ok = 1;
    EXPECT_EQ(solve(zero, &ok), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_DOUBLE_EQ(zero.getEnd()->getNorthing(), 0.0);

    Spiral both;
    entering(both, EnumClockwise::kCw);
    // With both radii infinite there is no turn to solve. The call returns 0 but leaves ok alone,
    // and later queries on the spiral fail as well.
    both.setRadiusEndInfinite(true);
    ok = 1;
    EXPECT_EQ(solve(both, &ok), 0);
    EXPECT_EQ(ok, 1);
    double along = 0.0, offset = 0.0;
    EXPECT_EQ(both.getDistanceOffsetAtPnt(&along, &offset, 1.0, 50.0), 0);

    Spiral cubic;
    entering(cubic, EnumClockwise::kCw);
    // Every other input would solve, so the type alone causes the refusal.
    cubic.setSpiType(EnumSpiralType::kCubic);
    EXPECT_EQ(solve(cubic, &ok), 0);
}

TEST_F(SpiralTest, QueriesAlongTheSpiral) {
    for (int rot : {int(EnumClockwise::kCw), int(EnumClockwise::kCcw)}) {
        SCOPED_TRACE(rot);
        Spiral spiral;
        entering(spiral, rot);
        ASSERT_EQ(solve(spiral, nullptr), 1);
        Pnt out;
        // A distance slightly past the end is accepted: 0.0005 over the length of 100 passes and
        // 0.002 does not.
        EXPECT_EQ(spiral.getPntAtDistanceOffset(&out, 100.0005, 0.0), 1);
        EXPECT_EQ(spiral.getPntAtDistanceOffset(&out, 100.002, 0.0), 0);
        EXPECT_NEAR(out.north, 99.3768, 0.01);

        double along = 0.0, offset = 0.0;
        ASSERT_EQ(spiral.getDistanceOffsetAtPnt(&along, &offset, spiral.getEnd()->getEasting(),
                                                spiral.getEnd()->getNorthing()),
                  1);
        EXPECT_NEAR(along, 100.0, 0.001);
        EXPECT_NEAR(offset, 0.0, 0.001);

        // Going to a point and back must return the same distance and the same sign of the offset,
        // whichever way the spiral turns.
        ASSERT_EQ(spiral.getPntAtDistanceOffset(&out, 50.0, 2.0), 1);
        ASSERT_EQ(spiral.getDistanceOffsetAtPnt(&along, &offset, out.east, out.north), 1);
        EXPECT_NEAR(along, 50.0, 0.001);
        EXPECT_NEAR(offset, 2.0, 0.001);
    }
}

TEST_F(SpiralTest, PointsOutsideTheSectorOfTheNormalsAreNotSearched) {
    Spiral spiral;
    entering(spiral, EnumClockwise::kCw);
    ASSERT_EQ(solve(spiral, nullptr), 1);
    double along = 0.0, offset = 0.0;
    // The spiral starts at the origin heading north, so both points lie behind its start. There is
    // a margin: 5 behind still gets an answer, 10 behind does not.
    EXPECT_EQ(spiral.getDistanceOffsetAtPnt(&along, &offset, 0.0, -10.0), 0);
    EXPECT_EQ(spiral.getDistanceOffsetAtPnt(&along, &offset, 0.0, -5.0), 1);

    // A length no design has would make the search endless.
    spiral.setLength(1e12);
    // The point lies almost on the solved curve, whose easting at distance 50 is about 50^3 / (6 *
    // 200 * 100) = 1.04, so only the length can cause the refusal.
    EXPECT_EQ(spiral.getDistanceOffsetAtPnt(&along, &offset, 1.0, 50.0), 0);
}

TEST_F(SpiralTest, ValidateFollowsThePointsAndKeepsTheMethod) {
    Spiral spiral;
    entering(spiral, EnumClockwise::kCw);
    ASSERT_EQ(solve(spiral, nullptr), 1);
    // Moving the end from easting 8.2962 to 10 makes the line from the PI to the end turn about
    // 17.1 degrees from north. Start and PI are untouched, so the start direction stays 0.
    spiral.getEnd()->setEasting(10.0);
    spiral.Validate();
    EXPECT_EQ(spiral.GetCalcMethod(), Spiral::kFromStart);
    EXPECT_NEAR(spiral.getDirStart(), 0.0, 1e-9);
    EXPECT_GT(spiral.getTheta(), 14.33);
}

TEST_F(SpiralTest, RadiusTextsAndWriting) {
    Spiral fresh;
    EXPECT_EQ(written([&](FStream& s) { fresh.toXml(s); }),
              "<Spiral><Start></Start><PI></PI><End></End></Spiral>");

    Spiral read;
    // Both signs of infinity mean a straight end, and the sign is not kept: "-INF" is written back
    // as "INF".
    const wchar_t* attrs[] = {L"radiusEnd", L"-INF",     L"radiusStart", L"250",
                              L"spiType",   L"clothoid", nullptr};
    read.OnStartElement(attrs);
    EXPECT_TRUE(read.radiusEndIsInfinite());
    EXPECT_TRUE(read.hasValue_RadiusEnd());
    EXPECT_FALSE(read.radiusStartIsInfinite());
    EXPECT_DOUBLE_EQ(read.getRadiusStart(), 250.0);
    const std::string xml = written([&](FStream& s) { read.toXml(s); });
    EXPECT_EQ(xml.substr(0, xml.find('>') + 1),
              "<Spiral radiusEnd=\"INF\" radiusStart=\"250.00000000\" spiType=\"clothoid\">");

    Spiral garbage;
    // An unreadable radius still raises the flag and stores 0, unlike a ParaCurve length, which
    // stays unset.
    const wchar_t* bad[] = {L"radiusStart", L"wide", nullptr};
    garbage.OnStartElement(bad);
    EXPECT_FALSE(garbage.radiusStartIsInfinite());
    EXPECT_TRUE(garbage.hasValue_RadiusStart());
    EXPECT_DOUBLE_EQ(garbage.getRadiusStart(), 0.0);
}

TEST_F(SpiralTest, CopiesAndComparison) {
    Spiral spiral;
    entering(spiral, EnumClockwise::kCw);
    Spiral copy(spiral);
    EXPECT_TRUE(copy == spiral);
    // The copy has points of its own, so changing its PI must not reach the original.
    copy.getPI()->setEasting(3.0);
    EXPECT_DOUBLE_EQ(spiral.getPI()->getEasting(), 0.0);
    Spiral other(spiral);
    // The calculation method takes part in the comparison, even when the geometry is identical.
    other.SetCalcMethod(Spiral::kFromPoints);
    EXPECT_FALSE(other == spiral);
    spiral = spiral;
    EXPECT_TRUE(Spiral(spiral) == spiral);
}

} // namespace

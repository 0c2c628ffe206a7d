/*
 * Checks how the bar words and colours its groups of values. Most tests ask for one group through
 * row, which formats it from the bar's present state, while the last two read the rows the bar
 * itself pushed to ui. Positions are taken only once a job's start timer has fired, so stakeAt, or
 * a Stake call with OnTimer, comes before moveTo.
 */
#include "StakeBarTestSupport.h"

namespace {

class StakeBarValuesTest : public StakeBarTest {
protected:
    // Formatting also sets bar.m_bValuesShown, so the tests read that flag straight after a call.
    StakeValueRow row(int group) {
        StakeValueRow out;
        bar.FormatValueGroup(group, &out);
        return out;
    }
};

TEST_F(StakeBarValuesTest, UndefinedValuesKeepTheirPlaceholdersAndDisableStoring) {
    stakeAt(10, 20, 0);
    for (int group : {CStakeBar::kMoves, CStakeBar::kAzimuthDistance, CStakeBar::kElevations}) {
        const StakeValueRow r = row(group);
        EXPECT_EQ(r.values[0], text(32107)) << group;
        EXPECT_EQ(r.values[1], text(32108)) << group;
        EXPECT_EQ(r.values[2], text(32109)) << group;
        EXPECT_EQ(bar.m_bValuesShown, 0) << group;
    }
}

// The limit itself is within: 0.05 and -0.05 are green and share a label, while 0.0501 is red.
// Beyond it the sign chooses the label, 24637 for the positive value and 24652 for -0.2.
TEST_F(StakeBarValuesTest, CutFillColoursAtTheToleranceAndEnablesStoring) {
    struct Case {
        double cutFill;
        UINT label;
        COLORREF colour;
    };
    const Case cases[] = {
        {0.05, 24632, CStakeBar::kGreen},
        {-0.05, 24632, CStakeBar::kGreen},
        {0.0501, 24637, CStakeBar::kRed},
        {-0.2, 24652, CStakeBar::kRed},
    };
    for (const Case& c : cases) {
        bar.m_dCutFill = c.cutFill;
        const StakeValueRow r = row(CStakeBar::kMoves);
        EXPECT_EQ(r.colours[2], c.colour) << c.cutFill;
        EXPECT_TRUE(r.labels[2].Find(text(c.label)) == 0) << c.cutFill;
        // The first two placeholders go, so a point is stored even without horizontal values.
        EXPECT_TRUE(r.values[0].IsEmpty());
        EXPECT_EQ(bar.m_bValuesShown, 1);
    }
    // The angle row never carries the cut/fill.
    EXPECT_TRUE(row(CStakeBar::kAngles).values[2].IsEmpty());
}

// From (9, 19) the point is 1 north and 1 east; from (11, 21) it is 1 south and 1 west. A display
// turned by 180 degrees swaps the words, so the third case reads like the second.
TEST_F(StakeBarValuesTest, MovesAreWordedByReferenceAndTurnWithTheDisplay) {
    struct Case {
        double oriented;
        double e, n; // the rod
        UINT along, offset;
    };
    // The point at (10, 20): north of a rod at (9, 19) and east of it.
    const Case cases[] = {
        {0.0, 9, 19, 24681, 24691},
        {0.0, 11, 21, 24668, 24683},
        {180.0, 9, 19, 24668, 24683},
    };
    for (const Case& c : cases) {
        ui.oriented = c.oriented;
        stakeAt(10, 20, 0);
        moveTo(c.e, c.n);
        const StakeValueRow r = row(CStakeBar::kMoves);
        EXPECT_EQ(r.labels[0], text(c.along)) << c.oriented << " " << c.e;
        EXPECT_EQ(r.labels[1], text(c.offset)) << c.oriented << " " << c.e;
        EXPECT_EQ(r.colours[0], CStakeBar::kRed);
    }
}

// 359.999 and 0.001 are 0.002 degrees apart, which is under the tolerance of 10 seconds. A plain
// subtraction would give 359.998 degrees and red, so the difference has to wrap at north.
TEST_F(StakeBarValuesTest, AnglesAreGreenWithinTheInstrumentsTolerance) {
    stakeAt(10, 20, 0);
    bar.m_shotStake.hzCircle = 359.999;
    Shot live;
    live.hzCircle = 0.001; // 7.2 seconds across north
    bar.OnInstrumentObservation(live);
    EXPECT_EQ(row(CStakeBar::kAngles).colours[1], CStakeBar::kGreen);
    ui.angleTolerance = -1.0; // no tolerance record: nothing is within
    EXPECT_EQ(row(CStakeBar::kAngles).colours[1], CStakeBar::kRed);
    bar.m_shotLive.hzCircle = CStakeBar::kUndefined;
    const StakeValueRow r = row(CStakeBar::kAngles);
    EXPECT_TRUE(r.values[1].IsEmpty());
    EXPECT_TRUE(r.values[2].IsEmpty());
}

// The road runs north from the origin, so the rod at (-1, 30) is at station 30, offset -1. The
// design at station 40, offset 2 is then 10 ahead and 3 to the right.
TEST_F(StakeBarValuesTest, StationAndOffsetRowsOfAStationPoint) {
    AlignmentQV& road = straight();
    Pnt design(2, 40, 0);
    bar.StakeStationOffset(&road, &design, 0, 40.0, 2.0, nullptr);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(-1, 30);
    StakeValueRow r = row(CStakeBar::kStationOffset);
    EXPECT_EQ(r.labels[0], text(24698));
    EXPECT_TRUE(r.values[1].Find(text(24719)) == 0) << "left of the centre line";
    EXPECT_EQ(r.colours[0], CStakeBar::kRed);
    r = row(CStakeBar::kDifferences);
    EXPECT_EQ(r.labels[0], text(24710)); // ahead
    EXPECT_EQ(r.labels[1], text(24686)); // to the right
    moveTo(2, 40.0004);
    r = row(CStakeBar::kDifferences);
    EXPECT_EQ(r.labels[0], text(24720)) << "a difference that shows as zero gets no direction";
    EXPECT_EQ(r.colours[0], CStakeBar::kGreen);
}

// Mask 7 is three groups and 6 is two: leaving out the angles clears bit 1. The angles still come
// last among the rows, so the row order is not the order of the bits.
TEST_F(StakeBarValuesTest, TheMaskBuildsOneRowPerGroupInItsFixedOrder) {
    stakeAt(10, 20, 0);
    ASSERT_EQ(bar.SetViewMode(CStakeBar::kTextView), CStakeBar::kOffsetsView);
    EXPECT_EQ(bar.m_nDisplayMask, 7);
    EXPECT_EQ(ui.stakeRows, 3);
    moveTo(9, 19);
    EXPECT_EQ(ui.rows[0].labels[0], text(24681)); // moves
    EXPECT_EQ(ui.rows[1].labels[0], text(24658)); // azimuth and distance
    EXPECT_EQ(ui.rows[2].labels[0], text(24611)); // angles
    // A GNSS rover has no angles.
    services.type = 4;
    manager.SetRefMode(0);
    bar.m_bViewModeSet = 0;
    bar.SetViewMode(CStakeBar::kTextView);
    EXPECT_EQ(bar.m_nDisplayMask, 6);
    EXPECT_EQ(ui.stakeRows, 2);
}

// No view mode is chosen here: starting the job selects the elevations group, and moveTo fills row
// 0. The rod at 100.5 is 0.5 above the wanted height, hence the red.
TEST_F(StakeBarValuesTest, ElevationRowsOfAnElevationJob) {
    bar.StakeElevation(100.0);
    bar.OnTimer(CStakeBar::kStartTimer);
    EXPECT_EQ(bar.m_nDisplayGroup, CStakeBar::kElevations);
    moveTo(3, 4, 100.5);
    const StakeValueRow r = ui.rows[0];
    EXPECT_EQ(r.labels[0], text(24617));
    EXPECT_EQ(r.colours[1], CStakeBar::kRed);
    EXPECT_EQ(r.colours[2], CStakeBar::kRed);
    EXPECT_EQ(bar.m_bValuesShown, 1);
}

} // namespace

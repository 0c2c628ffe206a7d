// The stake bar's cross-section view over the straight alignment (north from the origin, offsets
// to the east positive) with a crowned section at station 50: its extents and framing, the hinge
// with its slopes, the position and the centre line; the template points hinges come from; and
// the reference-line marks of the sketch.
#include "StakeBarTestSupport.h"
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CDialog.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/stakeout/CAlignStakeRefLogic.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/support/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One point of a cross-section: the offset from the centre line, negative to the left, and the
// elevation there.
struct Pair {
    double offset, elev;
};
// Highest at the centre and 1.1 lower at both edges. The order matters: template points are
// addressed by index from the left, so 0 is the left edge, 2 the centre and 4 the right edge at
// offset 6, elevation 99.
const std::vector<Pair> kCrown = {{-6, 99}, {-3.5, 100}, {0, 100.1}, {3.5, 100}, {6, 99}};

// Gives the bar a real graphics segment to draw in. ui hands sectionKey to the bar when the
// section view opens, the bar draws into sub-segments below it, and the helpers read the geometry
// back from there, while ui.frames records the window asked for.
class StakeBarSectionTest : public StakeBarTest {
protected:
    using StakeBarTest::StakeBarTest;
    void SetUp() override {
        StakeBarTest::SetUp();
        segment_ = plg::CreateSegment("/stake bar section test");
        ui.sectionKey = segment_;
        // Cut and fill differ, so a test can tell which of the two a drawn slope used.
        manager.SetCutSlope(2.0);
        manager.SetFillSlope(1.5);
        services.type = 32; // GNSS: no turning, no station elevation needed
    }
    void TearDown() override {
        // SetUp creates the same path for each test, so the segment and what was drawn in it must
        // go first.
        plg::DeleteByKey(segment_);
        StakeBarTest::TearDown();
    }
    // The straight alignment with one section at station 50 in use.
    CrossSectSurfQV& withSection(const std::vector<Pair>& pairs) {
        // The alignment comes from a new call of straight(), so callers take alignment_.get()
        // again after this helper and do not keep an earlier pointer.
        AlignmentQV& a = straight();
        auto* section = new CrossSectQV(&a.CrossSections());
        section->setSta(50.0);
        a.CrossSections().GetSections().AddTail(section);
        auto* surface = new CrossSectSurfQV(section);
        auto* list = new PntList2D(surface);
        for (const Pair& p : pairs) {
            // The list is flat, with offset and elevation taking turns: the five points of the
            // crown fill ten entries. Swapping the two calls would turn the section on its side.
            list->getCollection().Add(p.offset);
            list->getCollection().Add(p.elev);
        }
        surface->getPntList2D().AddTail(list);
        section->GetSurfaces().AddTail(surface);
        // This pointer selects the surface in use; with it null, DrawSection draws nothing.
        a.RoadSectionSurface = surface;
        return *surface;
    }
    // A station and offset job on it, the section view on, at a position (elevation may be
    // undefined) with the hinge given.
    void stakeWithSectionAt(double e, double n, double z, Pnt hinge) {
        Pnt target(6, 50, 99);
        bar.StakeStationOffset(alignment_.get(), &target, 0, 50.0, 6.0, nullptr);
        bar.OnTimer(CStakeBar::kStartTimer);
        // The hinge goes in before the move, which redraws the section with it.
        bar.m_pntHinge = hinge;
        bar.OnSectionView();
        // Opening the view draws at once, so that frame is dropped and the ones left come from the
        // move.
        ui.frames.clear();
        moveTo(e, n, z);
    }
    std::string path(const char* sub) const { return plg::ShowSegmentPath(segment_) + "/" + sub; }
    // The points of every line or polyline in the sub-segment.
    std::vector<std::vector<plg::Point>> lines(const char* sub) const {
        std::vector<std::vector<plg::Point>> out;
        // The order of the keys counts for the callers: under current/cutfill they take the first
        // line as cut and the second as fill.
        for (plg::Key k : plg::FindContents(path(sub), "lines,polylines"))
            out.push_back(plg::ShowPolyline(k));
        return out;
    }
    // Reads a marker's place from the low corner of its bounding cuboid. One without a cuboid is
    // left out, so an empty result means that no marker with an extent was found.
    std::vector<plg::Point> markers(const char* sub) const {
        std::vector<plg::Point> out;
        for (plg::Key k : plg::FindContents(path(sub), "markers")) {
            plg::Point low, high;
            if (plg::ComputeBoundingCuboid(k, low, high)) out.push_back(low);
        }
        return out;
    }

    plg::Key segment_ = 0;
};

// The margin of 0.05 is the same for all frames and is passed beside the window; the tenth of the
// height is already part of minElev and maxElev.
void expectFrame(const FakeStakeBarServices::SectionFrame& f, double minOffset, double maxOffset,
                 double minElev, double maxElev, int stretched, const char* name) {
    EXPECT_NEAR(f.minOffset, minOffset, 1e-9) << name;
    EXPECT_NEAR(f.maxOffset, maxOffset, 1e-9) << name;
    EXPECT_NEAR(f.minElev, minElev, 1e-9) << name;
    EXPECT_NEAR(f.maxElev, maxElev, 1e-9) << name;
    EXPECT_EQ(f.stretched, stretched) << name;
    EXPECT_EQ(f.margin, 0.05) << name;
}

// Takes away one need at a time: first the segment, then the alignment, then the section surface,
// with the other two in place each time.
TEST_F(StakeBarSectionTest, NothingIsDrawnWithoutTheSegmentTheAlignmentOrItsSection) {
    withSection(kCrown);
    bar.m_pAlign = alignment_.get();
    bar.DrawSection();
    EXPECT_TRUE(ui.frames.empty()) << "no section view shown";
    bar.m_pSectionSeg = segment_;
    bar.m_pAlign = nullptr;
    bar.DrawSection();
    bar.m_pAlign = alignment_.get();
    alignment_->RoadSectionSurface = nullptr;
    bar.DrawSection();
    EXPECT_TRUE(ui.frames.empty());
    EXPECT_TRUE(plg::FindContents(plg::ShowSegmentPath(segment_), "everything").empty());
}

// For the crown, 99 to 100.1 is 1.1 high, so 0.11 is added at both ends: 98.89 to 100.21.
struct ExtentCase {
    const char* name;
    std::vector<Pair> pairs;
    double minOffset, maxOffset, minElev, maxElev; // the window, margin of a tenth of the height included
    int stretched;
};

TEST_F(StakeBarSectionTest, TheViewSpansTheSectionOrItsDefaultsWithATenthOfItsHeightAboveAndBelow) {
    const ExtentCase cases[] = {
        // No pairs: offsets -50 to 50, elevations -10 to 20; 100 wide by 36 is stretched.
        {"Empty", {}, -50, 50, -13, 23, 1},
        // One level: widened by 1 up and down, then 0.2 of margin; 10 wide by 2.4 is not.
        {"Level", {{-5, 10}, {5, 10}}, -5, 5, 8.8, 11.2, 0},
        {"Crown", kCrown, -6, 6, 98.89, 100.21, 0},
        {"Narrow", {{-1, 90}, {1, 100}}, -1, 1, 89, 101, 1},
    };
    for (const ExtentCase& c : cases) {
        withSection(c.pairs);
        bar.m_pAlign = alignment_.get();
        bar.m_pSectionSeg = segment_;
        // Without a position the window depends on the section alone; a defined one would widen or
        // cut it.
        bar.m_pntCurrent.InitPnt();
        ui.frames.clear();
        bar.DrawSection();
        ASSERT_EQ(ui.frames.size(), 1u) << c.name;
        EXPECT_EQ(ui.frames[0].segment, segment_) << c.name;
        expectFrame(ui.frames[0], c.minOffset, c.maxOffset, c.minElev, c.maxElev, c.stretched, c.name);
        EXPECT_TRUE(markers("current/position").empty()) << c.name << ": no position, no marker";
        ASSERT_EQ(lines("cl").size(), 1u) << c.name;
        EXPECT_EQ(lines("cl")[0][0].x, 0.0f) << c.name;
    }
}

// The hinge is given by its easting alone; the test puts it at station 50, elevation 99.
struct PositionCase {
    const char* name;
    double east, hingeEast;
    double minOffset, maxOffset; // of the window
    int stretched;
};

// At 10, past the hinge at 6, the window runs from 6 to 10; at 3, short of it, the whole section
// from -6 to 6 stays. The elevations still take in the crown's top at 100.1, even where offset 0
// is out of the window.
TEST_F(StakeBarSectionTest, APositionBeyondTheHingeStartsTheViewAtTheHinge) {
    const PositionCase cases[] = {
        {"RightBeyond", 10, 6, 6, 10, 1},
        {"LeftBeyond", -9, -6, -9, -6, 1},
        {"Inside", 3, 6, -6, 6, 0},
    };
    for (const PositionCase& c : cases) {
        withSection(kCrown);
        stakeWithSectionAt(c.east, 50, 98, Pnt(c.hingeEast, 50, 99));
        ASSERT_FALSE(ui.frames.empty()) << c.name;
        // Elevations 98 to 100.1: a margin of 0.21.
        expectFrame(ui.frames.back(), c.minOffset, c.maxOffset, 97.79, 100.31, c.stretched, c.name);
        const std::vector<plg::Point> at = markers("current/position");
        ASSERT_EQ(at.size(), 1u) << c.name;
        EXPECT_NEAR(at[0].x, c.east, 1e-4) << c.name;
        EXPECT_NEAR(at[0].y, 98, 1e-4) << c.name;
    }
}

TEST_F(StakeBarSectionTest, TheSlopesRunFiftyUpAndDownFromTheHingeOnThePositionsSide) {
    withSection(kCrown);
    stakeWithSectionAt(-10, 50, 98, Pnt(-6, 50, 99));
    const auto slopes = lines("current/cutfill");
    ASSERT_EQ(slopes.size(), 2u);
    // Cut 2 and fill 1.5 horizontal per unit of height, to the left.
    EXPECT_NEAR(slopes[0][0].x, -6, 1e-4);
    EXPECT_NEAR(slopes[0][0].y, 99, 1e-4);
    // Cut rises 50 from the hinge: -6 - 2.0 * 50 = -106 across and 99 + 50 = 149 up.
    EXPECT_NEAR(slopes[0][1].x, -106, 1e-4);
    EXPECT_NEAR(slopes[0][1].y, 149, 1e-4);
    // Fill drops 50 with its own ratio: -6 - 1.5 * 50 = -81 across and 99 - 50 = 49 down.
    EXPECT_NEAR(slopes[1][1].x, -81, 1e-4);
    EXPECT_NEAR(slopes[1][1].y, 49, 1e-4);
    // The centre line reaches twenty section heights (2.1) past 98 and 100.1.
    const auto centre = lines("cl");
    ASSERT_EQ(centre.size(), 1u);
    // Twenty heights are 42, so the line runs from 98 - 42 = 56 to 100.1 + 42 = 142.1.
    EXPECT_NEAR(centre[0][0].y, 56.0, 1e-3);
    EXPECT_NEAR(centre[0][1].y, 142.1, 1e-3);

    // Without a hinge or a position elevation, neither slopes nor position.
    Pnt none;
    none.InitPnt();
    // East and north are still given: a position lacking only its elevation gets no marker, as the
    // section has no height to put it at.
    stakeWithSectionAt(-10, 50, kU, none);
    EXPECT_TRUE(lines("current/cutfill").empty());
    EXPECT_TRUE(markers("current/position").empty());
    EXPECT_FALSE(lines("cl").empty()) << "the surface and the centre line still";
}

TEST_F(StakeBarSectionTest, TheButtonShowsAndLeavesTheViewAndANewJobForgetsIt) {
    withSection(kCrown);
    Pnt target(6, 50, 99);
    bar.StakeStationOffset(alignment_.get(), &target, 0, 50.0, 6.0, nullptr);
    bar.OnSectionView();
    EXPECT_EQ(bar.m_pSectionSeg, segment_);
    EXPECT_EQ(ui.frames.size(), 1u) << "drawn at once";
    bar.OnSectionView();
    EXPECT_EQ(bar.m_pSectionSeg, 0);
    EXPECT_EQ(ui.sectionCalls, (std::vector<int>{1, 0}));
    // The third press opens the view again, so the new job starts with it on and has something to
    // forget.
    bar.OnSectionView();
    bar.StakeStationOffset(alignment_.get(), &target, 0, 50.0, 6.0, nullptr);
    EXPECT_EQ(bar.m_pSectionSeg, 0) << "the frame left the view with the last job";
}

// The index picks the point, its offset becomes the easting and the section's station 50 the
// northing, as the road runs north from the origin.
TEST_F(StakeBarSectionTest, TemplatePointsComeFromTheSectionAtItsStation) {
    Pnt out(1, 2, 3);
    EXPECT_EQ(bar.GetSectionElevation(0, &out), 0) << "no alignment";
    bar.m_pAlign = &straight();
    EXPECT_EQ(bar.GetSectionElevation(0, &out), 0) << "no section surface";
    withSection(kCrown);
    bar.m_pAlign = alignment_.get();
    const struct {
        int index;
        double east, elev;
    } rows[] = {{0, -6, 99}, {2, 0, 100.1}, {4, 6, 99}};
    for (const auto& r : rows) {
        ASSERT_EQ(bar.GetSectionElevation(r.index, &out), 1) << r.index;
        EXPECT_NEAR(out.east, r.east, 1e-9) << r.index;
        EXPECT_NEAR(out.north, 50, 1e-9) << r.index;
        EXPECT_NEAR(out.elev, r.elev, 1e-9) << r.index;
    }
    // The return value does not tell a missing point: index 5 still answers 1, and only the
    // cleared coordinates show it. Before the call, out holds the point of index 4, so the
    // clearing is real.
    EXPECT_EQ(bar.GetSectionElevation(5, &out), 1) << "past the last point";
    EXPECT_FALSE(defined(out.east)) << "left cleared";
}

TEST_F(StakeBarSectionTest, AHingeIndexTakesTheHingeAndTheSectionsSlopesIntoTheCatchPoint) {
    CrossSectSurfQV& surface = withSection(kCrown);
    // These differ from the 2.0 and 1.5 of SetUp, so finding them in the manager later proves that
    // they came from the section.
    surface.SetCutFill(3.0, 2.0);
    alignment_->StakeSlope = 1;
    // The second argument is the template index of the hinge, here 4 for the right edge; jobs
    // without one pass -1.
    bar.StakeAlignment(alignment_.get(), 4, 0, 0);
    bar.OnTimer(CStakeBar::kStartTimer);
    moveTo(12, 50, 95);
    EXPECT_NEAR(bar.m_pntHinge.east, 6, 1e-9);
    EXPECT_NEAR(bar.m_pntHinge.elev, 99, 1e-9);
    EXPECT_EQ(manager.GetCutSlope(), 3.0);
    EXPECT_EQ(manager.GetFillSlope(), 2.0);
    // Ground at 95 falls away from the hinge: the catch point lies on the fill slope of 2 to 1.
    ASSERT_TRUE(defined(bar.m_pntStake.elev));
    // Checks the ratio and not a fixed place: the distance out from the hinge at 6 over the drop
    // from 99 has to equal the fill slope.
    EXPECT_NEAR((bar.m_pntStake.east - 6) / (99 - bar.m_pntStake.elev), 2.0, 1e-6);
}

TEST_F(StakeBarSectionTest, AReferenceLineJobMarksTheAlignmentAndLinePointsOnTheWayToTheStake) {
    AlignmentQV& a = straight();
    SegmentPnt first, second;
    first.pnt = Pnt(5, 0, 10);
    second.pnt = Pnt(5, 100, 12);
    // The nodes are chained by hand and live on the stack, so they have to outlast the moves that
    // use the reference line; nodeCount below must match the chain.
    first.next = &second;
    FigInfo line;
    line.figType = CAlignStakeRefLogic::kDxfLine;
    line.firstNode = &first;
    line.nodeCount = 2;
    CAlignStakeRefLogic logic;
    logic.SetReference(nullptr, &a, &line);
    Pnt target(7, 0, 10);
    // Runs the same job and move with or without the reference logic, so any difference between
    // the two sketches comes from the marks.
    auto sketchAfter = [&](CAlignStakeRefLogic* refLogic) {
        bar.StakeStationOffset(&a, &target, 0, 0.0, 7.0, refLogic);
        bar.OnTimer(CStakeBar::kStartTimer);
        moveTo(20, 20, 10);
        return ui.sketch;
    };
    const std::vector<std::string> plain = sketchAfter(nullptr);
    const std::vector<std::string> marked = sketchAfter(&logic);
    // The two extra lines and two extra markers counted below make up all four additions, so
    // nothing else in the sketch grew.
    ASSERT_EQ(marked.size(), plain.size() + 4);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), "line ... 1") -
                  std::count(plain.begin(), plain.end(), "line ... 1"),
              2);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), "marker") -
                  std::count(plain.begin(), plain.end(), "marker"),
              2);
}

// The view in a preview as wide as the screen, a position between the centre line and the right
// hinge, at both screens.
class StakeBarSectionShot : public StakeBarSectionTest {
protected:
    // The base fixture is set up for the screen's size and resolution; the copy is kept to name
    // the picture.
    explicit StakeBarSectionShot(const Screen& screen)
        : StakeBarSectionTest(screen.width, screen.height, screen.dpi), screen_(screen) {}
    Screen screen_;
};
using StakeBarSectionShots = Shots<StakeBarSectionShot>;
INSTANTIATE_TEST_SUITE_P(Screens, StakeBarSectionShots, ::testing::ValuesIn(kScreens));

// The picture is saved, not compared: the test fails only if no frame was asked for or the file
// could not be written.
TEST_P(StakeBarSectionShots, TheSectionThePositionAndTheSlopes) {
    app.GetHiDpi()->InitScaling();
    CDialog host;
    ASSERT_TRUE(TestHarness::CreateHost(host, RECT{0, 0, 240, 120}));
    CRect client;
    host.GetClientRect(&client);
    CNDCControl preview;
    ASSERT_TRUE(preview.Create(L"", WS_CHILD | WS_VISIBLE, RECT{1, 1, client.right - 1, client.bottom - 1},
                               &host, 2611));
    plg::OpenSegmentByKey(preview.GetWindowKey());
    plg::SetColor("windows=white");
    plg::CloseSegment();
    // Replaces the key from SetUp, and has to do so before the section view opens, or the bar
    // would draw into the segment without a window.
    ui.sectionKey = preview.GetWindowKey();
    ui.preview = &preview;
    withSection(kCrown);
    // 4.5 is short of the hinge at 6, so the picture shows the whole section and not just the part
    // past the hinge.
    stakeWithSectionAt(4.5, 50, 99.6, Pnt(6, 50, 99));
    ASSERT_FALSE(ui.frames.empty());
    // Lets the pending paint messages run, so the section is on the screen before it is captured.
    TestHarness::PumpUntilIdle();
    EXPECT_TRUE(harness.Screen().SaveToPng(ShotPath("stake-section", screen_)));
    // preview is local to this test, so ui must let go of it before it is destroyed.
    ui.preview = nullptr;
}

} // namespace

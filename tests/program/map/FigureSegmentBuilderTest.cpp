// Building figures segment by segment: joints stay shared, a point at a joint changes nothing, the
// first segment of an empty figure keeps its points, and stationing from the project's points.
#include "program/map/FigureSegmentBuilder.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/Figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

class FigureBuilderTest : public ::testing::Test {
public:
    void SetUp() override {
        fig_SetCurrentFigure(&figure);
        fig_SetPointSource([this](const CString& id, Pnt& out) {
            const auto found = points.find(id.utf8());
            if (found == points.end()) return 0;
            out = found->second;
            return 1;
        });
    }
    void TearDown() override {
        fig_SetCurrentFigure(nullptr);
        fig_SetPointSource(nullptr);
    }
    CString Start(unsigned i) { return figure.GetSegment(i)->align.pointIdText[0]; }
    CString End(unsigned i) { return figure.GetSegment(i)->align.pointIdText[4]; }

    Figure figure;
    std::map<std::string, Pnt> points;
};

TEST_F(FigureBuilderTest, AppendedSegmentsShareTheirJoints) {
    ASSERT_EQ(fig_AppendSegment(0, 0, {1, 2}), 1);
    EXPECT_EQ(Start(0), CString(L"1"));
    EXPECT_EQ(End(0), CString(L"2"));
    ASSERT_EQ(fig_AppendSegment(0, 0, {3, 4}), 1);
    ASSERT_EQ(fig_AppendSegment(2, 0, {4, 5, 6}), 1);
    ASSERT_EQ(figure.GetSegCount(), 3u);
    for (unsigned i = 1; i < figure.GetSegCount(); ++i)
        EXPECT_EQ(Start(i), End(i - 1)) << i;
    // A point at the joint between the first two changes nothing.
    EXPECT_EQ(fig_AddSegmentAt(1, 0, 0, {3, 3}), 1);
    EXPECT_EQ(figure.GetSegCount(), 3u);
    // Inserting in the middle re-joins both neighbours.
    ASSERT_EQ(fig_AddSegmentAt(1, 0, 0, {7, 8}), 1);
    EXPECT_EQ(End(0), CString(L"7"));
    EXPECT_EQ(Start(2), CString(L"8"));
}

TEST_F(FigureBuilderTest, RefusesWithoutAFigureOrOutsideTheSegments) {
    EXPECT_EQ(fig_AddSegmentAt(1, 0, 0, {1, 2}), 0);
    EXPECT_EQ(fig_AddSegmentAt(-2, 0, 0, {1, 2}), 0);
    EXPECT_EQ(fig_AppendSegment(0, 0, {0}), 0);
    fig_SetCurrentFigure(nullptr);
    EXPECT_EQ(fig_AppendSegment(0, 0, {1, 2}), 0);
    EXPECT_EQ(figure.GetSegCount(), 0u);
}

TEST_F(FigureBuilderTest, StationsFromTheStartStation) {
    points["1"] = Pnt(0, 0, 0);
    points["2"] = Pnt(10, 0, 0);
    points["3"] = Pnt(10, 20, 0);
    points["4"] = Pnt(0, 10, 0); // centre of a quarter arc from 5 to 6
    points["5"] = Pnt(0, 20, 0);
    points["6"] = Pnt(10, 10, 0);
    fig_SetHeader(1, L"Kerb", L"KB", 100, 0);
    fig_AppendSegment(0, 0, {1, 2});
    fig_AppendSegment(0, 0, {2, 3});
    ASSERT_EQ(fig_ComputeStations(&figure), 1);
    EXPECT_DOUBLE_EQ(figure.GetSegment(0)->align.staStart, 100);
    EXPECT_DOUBLE_EQ(figure.GetSegment(1)->align.staStart, 110);
    EXPECT_DOUBLE_EQ(fig_RunningStation(), 130);

    double end = 0;
    FigSeg arc;
    arc.align.elementKind = 1;
    arc.align.pointIdText[0] = L"5";
    arc.align.pointIdText[2] = L"4";
    arc.align.pointIdText[4] = L"6";
    ASSERT_EQ(fig_SegmentLength(arc, end), 1);
    EXPECT_NEAR(end, 10 * M_PI / 2, 1e-9);
    // Through a middle point: the half circle from (0, 0) over (10, 10) to (0, 20).
    arc.align.elementKind = 2;
    arc.align.pointIdText[0] = L"1";
    arc.align.pointIdText[2] = L"4";
    arc.align.pointIdText[4] = L"5";
    points["4"] = Pnt(10, 10, 0);
    ASSERT_EQ(fig_SegmentLength(arc, end), 1);
    EXPECT_NEAR(end, 10 * M_PI, 1e-9);
    // A missing point stops the stationing where it is.
    points.erase("3");
    EXPECT_EQ(fig_ComputeStations(&figure), 0);
    EXPECT_DOUBLE_EQ(fig_RunningStation(), 110);
}

} // namespace

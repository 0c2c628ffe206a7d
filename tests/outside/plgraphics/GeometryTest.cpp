// Geometry: what is kept, what is read back, and sizes from callers that do not fit.
#include "GraphicsFixture.h"

#include <limits>

using namespace plg;

namespace {

TEST_F(GraphicsTest, InkPointsGrowOnePolylineUntilRestarted) {
    OpenSegment("/s");
    const Key first = InsertInkPoint({0, 0, 0});
    EXPECT_EQ(InsertInkPoint({1, 0, 0}), first);
    EXPECT_EQ(InsertInkPoint({1, 1, 0}), first);
    // Past the room the item was made with, and past the first growth.
    for (int i = 3; i < 40; ++i)
        InsertInkPoint({float(i), 2, 0});
    RestartInk();
    const Key second = InsertInkPoint({5, 5, 0});
    CloseSegment();
    EXPECT_NE(second, first);
    ASSERT_EQ(ShowPolylineCount(first), 40);
    EXPECT_EQ(ShowPolyline(first)[2].y, 1.f);
    const Key copy = CopySegment("/s", "/t");
    const std::vector<Key> copied = FindContents("/t", "polylines");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_NE(copy, 0);
    for (const Key key : {first, copied[0]}) {
        const std::vector<Point> points = ShowPolyline(key);
        ASSERT_EQ(points.size(), 40u);
        for (int i = 3; i < 40; ++i)
            EXPECT_EQ(points[std::size_t(i)].x, float(i)) << i;
    }
    Point a, b, c;
    OpenSegment("/s");
    const Key arc = InsertCircularArc({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
    CloseSegment();
    ASSERT_TRUE(ShowCircularArc(arc, a, b, c));
    EXPECT_EQ(b.x, 1.f);
}

TEST_F(GraphicsTest, BadGeometryIsRefusedWithoutAnItem) {
    OpenSegment("/s");
    const std::vector<Point> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<std::uint8_t> rgb(2 * 2 * 3, 255);
    struct Case {
        const char* name;
        std::function<Key()> insert;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"face names a point outside",
         [&] {
             return InsertShell(square, std::vector<int>{4, 0, 1, 2, 4});
         }},
        {"face count runs past the list",
         [&] {
             return InsertShell(square, std::vector<int>{5, 0, 1, 2, 3});
         }},
        {"negative index",
         [&] {
             return InsertShell(square, std::vector<int>{3, 0, -1, 2});
         }},
        {"image smaller than its size", [&] { return InsertImage({}, "rgb", 3, 2, rgb); }},
        {"image size overflows", [&] { return InsertImage({}, "rgb", 1 << 30, 1 << 30, rgb); }},
        {"image format", [&] { return InsertImage({}, "bgr", 2, 2, rgb); }},
        {"image bytes not whole pixels",
         [&] { return InsertImage({}, "rgb", 1, 2, std::vector<std::uint8_t>(5, 255)); }},
        {"taken-over pixels fewer than its size",
         [&] { return InsertImage({}, "rgb", 2, 2, std::vector<std::uint32_t>(3, 0xFFFFFFFFu)); }},
        {"grid counts",
         [&] {
             return InsertGrid("quadrilateral", {}, {1, 0, 0}, {0, 1, 0}, 1 << 20, 1 << 20);
         }},
        {"grid type",
         [&] {
             return InsertGrid("hexagonal", {}, {1, 0, 0}, {0, 1, 0}, 2, 2);
         }},
        {"not a number",
         [&] {
             return InsertMarker({nan, 0, 0});
         }},
        {"one-point polyline", [&] { return InsertPolyline(std::vector<Point>{{}}); }},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(c.insert(), 0) << c.name;
        EXPECT_EQ(errors.size(), 1u) << c.name;
    }
    EXPECT_TRUE(FindContents(".", "geometry").empty());
    const Key shell = InsertShell(square, std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3});
    errors.clear();
    SetFaceColorByIndex(shell, 2, 1);
    SetVertexParameters(shell, 3, 2, std::vector<float>(6, 0.f));
    EXPECT_EQ(errors.size(), 2u);
    // A text's outline: only a text takes one, of three finite points or more.
    const Key text = InsertText({0.5f, 0.5f, 0}, "Lot 1");
    errors.clear();
    SetTextWithin(shell, square);
    SetTextWithin(text, std::vector<Point>(square.begin(), square.begin() + 2));
    SetTextWithin(text, std::vector<Point>{{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}});
    EXPECT_EQ(errors.size(), 3u);
    errors.clear();
    SetTextWithin(text, square);
    EXPECT_TRUE(errors.empty());
    CloseSegment();
}

TEST_F(GraphicsTest, BoundingCuboidTakesSubSegmentsMatricesAndIncludes) {
    OpenSegment("/lib/block");
    InsertMarker({0, 0, 0});
    InsertMarker({1, 1, 1});
    CloseSegment();
    OpenSegment("/scene");
    InsertMarker({-1, 0, 0});
    OpenSegment("moved");
    TranslateObject(10, 0, 0);
    IncludeSegment("/lib/block");
    CloseSegment();
    const Key scene = OpenSegmentKey();
    CloseSegment();
    Point min, max;
    ASSERT_TRUE(ComputeBoundingCuboid(scene, min, max));
    EXPECT_EQ(min.x, -1.f);
    EXPECT_EQ(max.x, 11.f);
    EXPECT_EQ(max.z, 1.f);
    EXPECT_FALSE(ComputeBoundingCuboid(CreateSegment("/empty"), min, max));
}

TEST_F(GraphicsTest, AnAppendedMatrixTakesItsPlaceInTheOrderOfTransformations) {
    // Scale x by 2, turn y into z, then move along x: (1, 1, 0) goes to (2, 1, 0), (2, 0, 1), (3, 0, 1).
    const float yIntoZ[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const Key moved = OpenSegment("/moved");
    ScaleObject(2, 1, 1);
    AppendModellingMatrix(yIntoZ);
    TranslateObject(1, 0, 0);
    CloseSegment();
    Point world;
    ASSERT_TRUE(ComputeCoordinates(moved, "object", {1, 1, 0}, "world", world));
    EXPECT_FLOAT_EQ(world.x, 3);
    EXPECT_FLOAT_EQ(world.y, 0);
    EXPECT_FLOAT_EQ(world.z, 1);
}

TEST_F(GraphicsTest, VectorsAndPolygonPlane) {
    EXPECT_FLOAT_EQ(ComputeVectorLength({3, 4, 0}), 5);
    EXPECT_FLOAT_EQ(ComputeNormalizedVector({0, 0, 2}).z, 1);
    EXPECT_FLOAT_EQ(ComputeCrossProduct({1, 0, 0}, {0, 1, 0}).z, 1);
    const std::vector<Point> ccw = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}};
    const Plane right = ComputePolygonPlane(ccw, "right");
    EXPECT_FLOAT_EQ(right.c, 1);
    EXPECT_FLOAT_EQ(right.d, -5);
    EXPECT_FLOAT_EQ(ComputePolygonPlane(ccw, "left").c, -1);
}

} // namespace

// Quick-moves segments: drawn over the rest of their window, whose picture a change of theirs leaves
// as it was, so that the window is drawn again from the kept picture.
#include "GraphicsFixture.h"

#include <functional>

using namespace plg;

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

// "/w": 200 by 100 pixels over x -100..100, y -50..50; "scene" holds a thick black line along y = 0
// and markers drawn by a callback that counts them; "moving" (quick moves) a blue square of 20 units
// on that line, with a marker of its own.
class QuickMovesTest : public GraphicsTest {
public:
    void SetUp() override {
        GraphicsTest::SetUp();
        DefineMarkerCallback("counted", [this](DrawServices& draw, DevicePoint p) {
            ++sceneMarkers;
            draw.DrawMarker(p);
        });
        Resize(200, 100);
        window = OpenSegment("/w");
        SetColor("windows=white, geometry=black");
        SetHandedness("right");
        SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic});
        scene = OpenSegment("scene");
        SetLineWeight(5);
        InsertLine({-100, 0, 0}, {100, 0, 0});
        SetCallback("draw dc marker = counted");
        for (float x : {-80.f, -40.f, 40.f, 80.f})
            InsertMarker({x, 20, 0});
        CloseSegment();
        moving = OpenSegment("moving");
        SetHeuristics("quick moves");
        SetColor("faces=blue, markers=blue");
        SetVisibility("edges=off");
        const Point square[] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
        InsertPolygon(square);
        InsertMarker({0, 0, 0});
        CloseSegment();
        CloseSegment();
        Render(window);
    }

    // Moves the square along the line by dx units.
    void Move(float dx) {
        OpenSegmentByKey(moving);
        TranslateObject(dx, 0, 0);
        CloseSegment();
    }
    // Whether drawing the window again draws the scene's markers.
    bool SceneDrawnAgain() {
        const int before = sceneMarkers;
        Render(window);
        return sceneMarkers != before;
    }

    // A change to the scene draws it afresh, which must come out as the picture drawn over the kept one.
    void ExpectAFreshDrawingGives(const std::vector<std::uint32_t>& picture) {
        OpenSegmentByKey(scene);
        SetColor("lines=black");
        CloseSegment();
        EXPECT_TRUE(SceneDrawnAgain());
        EXPECT_EQ(Pixels(), picture);
    }

    int sceneMarkers = 0;
    Key window = 0;
    Key scene = 0;
    Key moving = 0;
};

// The square over the scene's line, moved over a kept picture, comes out as when all is drawn afresh.
TEST_F(QuickMovesTest, AMoveOverTheKeptSceneDrawsWhatAFreshDrawingWould) {
    EXPECT_EQ(Pixel(100, 50), kBlue); // over the line, which the scene draws after faces
    Move(50);
    EXPECT_FALSE(SceneDrawnAgain());
    const std::vector<std::uint32_t> moved = Pixels();
    EXPECT_EQ(Pixel(150, 50), kBlue);
    EXPECT_EQ(Pixel(100, 50), 0x000000u); // the line shows again where the square was
    EXPECT_EQ(Pixel(100, 40), 0xFFFFFFu);
    ExpectAFreshDrawingGives(moved);
    EXPECT_TRUE(errors.empty());
}

// After the window is drawn at a new size, the picture kept is of that size: a move over it still
// comes out as a fresh drawing does. At 100 by 50 pixels a unit is half a pixel, so the square moved
// by 50 units sits 25 pixels right of the centre (50, 25).
TEST_F(QuickMovesTest, AMoveAfterAResizeDrawsWhatAFreshDrawingWould) {
    Move(50);
    EXPECT_FALSE(SceneDrawnAgain());
    Resize(100, 50);
    EXPECT_TRUE(SceneDrawnAgain());
    Move(-50);
    EXPECT_FALSE(SceneDrawnAgain());
    Move(50);
    EXPECT_FALSE(SceneDrawnAgain());
    const std::vector<std::uint32_t> moved = Pixels();
    EXPECT_EQ(Pixel(75, 25), kBlue);
    EXPECT_EQ(Pixel(50, 25), 0x000000u); // the line where the square was a move before
    EXPECT_EQ(Pixel(50, 15), 0xFFFFFFu);
    ExpectAFreshDrawingGives(moved);
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuickMovesTest, OnlyChangesOutsideQuickMovesDrawTheSceneAgain) {
    struct Case {
        const char* change;
        std::function<void(QuickMovesTest&)> make;
        bool drawn;
        bool kept = true; // a picture kept for the next update, which a window without quick moves has not
    };
    const Case cases[] = {
        {"a move", [](QuickMovesTest& t) { t.Move(5); }, false},
        {"geometry inside quick moves",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.moving);
             OpenSegment("part");
             InsertMarker({10, 10, 0});
             CloseSegment();
             CloseSegment();
         },
         false},
        {"emptied of geometry",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.moving);
             FlushContents(".", "geometry");
             CloseSegment();
         },
         false},
        {"redraw everything", [](QuickMovesTest& t) { ControlUpdate(t.window, "redraw everything"); }, false},
        {"a line in the scene",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.scene);
             InsertLine({0, -50, 0}, {0, 50, 0});
             CloseSegment();
         },
         true},
        {"the camera",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.window);
             ZoomCamera(2);
             CloseSegment();
         },
         true},
        {"quick moves off",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.moving);
             SetHeuristics("no quick moves");
             CloseSegment();
         },
         true, false},
        {"quick moves emptied away",
         [](QuickMovesTest& t) {
             OpenSegmentByKey(t.moving);
             FlushContents(".", "everything");
             CloseSegment();
         },
         true, false},
        {"the window's size", [](QuickMovesTest& t) { t.Resize(100, 50); }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.make(*this);
        EXPECT_EQ(SceneDrawnAgain(), c.drawn) << c.change;
        EXPECT_EQ(SceneDrawnAgain(), !c.kept) << c.change;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(QuickMovesTest, TheWaysOfMovingAreAllQuickMoves) {
    OpenSegmentByKey(scene);
    for (const char* way :
         {"quick moves = spriting", "quick moves=xor", "quick moves = inplace", "quick moves=on"})
        SetHeuristics(way);
    EXPECT_TRUE(errors.empty());
    SetHeuristics("quick moves = sideways");
    CloseSegment();
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace

// Cameras, conversions between the coordinate systems, drawing at known pixels, and selection.
#include "GraphicsFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace plg;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// A plan scene: "/w" of 200 by 100 pixels, looking down on x -100..100, y -50..50.
Key PlanScene(GraphicsTest& t, const std::function<void()>& fill) {
    OpenSegment("/w");
    SetColor("windows=white, geometry=black");
    SetHandedness("right");
    SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic});
    OpenSegment("scene");
    fill();
    CloseSegment();
    const Key w = OpenSegmentKey();
    CloseSegment();
    return w;
}

class ViewTest : public GraphicsTest {
protected:
    Key Plan(const std::function<void()>& fill) {
        Resize(200, 100);
        const Key w = PlanScene(*this, fill);
        Render(w);
        return w;
    }
};

TEST_F(ViewTest, ConversionsRoundTripUnderEveryCamera) {
    struct Case {
        const char* name;
        Camera camera;
        float zoom, orbitTheta, orbitPhi, roll;
    };
    const Case cases[] = {
        {"plan", {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic}, 1, 0, 0, 0},
        {"rotated",
         {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic},
         1.25f,
         0,
         0,
         30},
        {"orbited",
         {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic},
         0.75f,
         40,
         25,
         0},
        {"perspective",
         {{30, -400, 300}, {10, 5, 0}, {0, 0, 1}, 100, 80, Projection::Perspective},
         1,
         10,
         5,
         0},
    };
    for (const Case& c : cases) {
        ResetEngine();
        Resize(320, 240);
        OpenSegment("/w");
        SetHandedness("right");
        SetCamera(c.camera);
        ZoomCamera(c.zoom);
        OrbitCamera(c.orbitTheta, c.orbitPhi);
        RollCamera(c.roll);
        const Key scene = OpenSegment("scene");
        TranslateObject(5, -3, 2);
        CloseSegment();
        const Key w = OpenSegmentKey();
        CloseSegment();
        Render(w);
        for (const Point object : {Point{0, 0, 0}, Point{12.5f, -7, 3}, Point{-40, 20, -5}}) {
            Point pixels, world, back;
            ASSERT_TRUE(ComputeCoordinates(scene, "object", object, "local pixels", pixels)) << c.name;
            ASSERT_TRUE(ComputeCoordinates(scene, "local pixels", pixels, "object", back)) << c.name;
            EXPECT_NEAR(back.x, object.x, 1e-2) << c.name;
            EXPECT_NEAR(back.y, object.y, 1e-2) << c.name;
            EXPECT_NEAR(back.z, object.z, 1e-2) << c.name;
            ASSERT_TRUE(ComputeCoordinates(scene, "object", object, "world", world));
            EXPECT_NEAR(world.x, object.x + 5, 1e-4) << c.name;
        }
    }
}

TEST_F(ViewTest, PlanViewMapsWorldToTheExpectedPixels) {
    Plan([] {});
    const Key scene = CreateSegment("/w/scene");
    Point p;
    ASSERT_TRUE(ComputeCoordinates(scene, "world", {50, 25, 0}, "local pixels", p));
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 25);
    ASSERT_TRUE(ComputeCoordinates(scene, "local window", {1, -1, 0}, "world", p));
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, -50);
    EXPECT_EQ(ShowDeviceInfo(CreateSegment("/w"), "window aspect ratio"), "2.000000");
}

TEST_F(ViewTest, GeometryIsDrawnWhereTheCameraPutsIt) {
    Plan([] {
        SetColor("markers=red, lines=blue");
        SetMarkerSymbol("(*)");
        InsertMarker({-50, 0, 0});
        InsertPolyline(std::vector<Point>{{0, -40, 0}, {0, 40, 0}});
        OpenSegment("hidden");
        SetVisibility("off");
        InsertMarker({50, 0, 0});
        CloseSegment();
    });
    EXPECT_EQ(Pixel(50, 50), kRed);
    EXPECT_EQ(Pixel(100, 30), 0x0000FFu);
    EXPECT_EQ(Pixel(150, 50), kWhite);
    EXPECT_EQ(Pixel(5, 5), kWhite);
}

// Labels never run into each other: a text that would cover one drawn before it is left out, its
// leading blanks (the gap to its point) not counted; the window tells where each drawn text stands.
TEST_F(ViewTest, ATextThatWouldCoverAnotherIsLeftOut) {
    const Key w = Plan([] {
        SetTextFont("name = tahoma, size=12px, transforms=off");
        SetTextAlignment("<^");
        InsertText({-50, 0, 0}, "Lot 1");
        InsertText({-46, 0, 0}, "Lot 2"); // 4 pixels on: over the first
        InsertText({-50, 20, 0}, "Lot 3");
        InsertText({-40, 0, 0}, "        Lot 4"); // its blanks lie over "Lot 1", its characters do not
    });
    const std::vector<DrawnText> drawn = ShowDrawnTexts(w);
    std::vector<std::string> texts;
    for (const DrawnText& t : drawn)
        texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Lot 1", "Lot 3", "        Lot 4"}));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].x, 50);
    EXPECT_EQ(drawn[0].y, 50);
    EXPECT_EQ(drawn[0].pixels, 12);
    EXPECT_GT(drawn[0].width, 20);
}

TEST_F(ViewTest, NearerFacesHideFartherOnes) {
    Resize(100, 100);
    OpenSegment("/w");
    SetColor("windows=white");
    SetHandedness("right");
    SetCamera({{0, 0, 100}, {0, 0, 0}, {0, 1, 0}, 10, 10, Projection::Orthographic});
    SetVisibility("edges=off");
    const std::vector<Point> near = {{-2, -2, 1}, {2, -2, 1}, {2, 2, 1}, {-2, 2, 1}};
    const std::vector<Point> far = {{-4, -4, -1}, {4, -4, -1}, {4, 4, -1}, {-4, 4, -1}};
    OpenSegment("near");
    SetColor("faces=red");
    InsertShell(near, std::vector<int>{4, 0, 1, 2, 3});
    CloseSegment();
    OpenSegment("far");
    SetColor("faces=blue");
    InsertShell(far, std::vector<int>{4, 0, 1, 2, 3});
    CloseSegment();
    const Key w = OpenSegmentKey();
    CloseSegment();
    Render(w);
    EXPECT_EQ(Pixel(50, 50), kRed) << "drawn first, but nearer";
    EXPECT_EQ(Pixel(15, 50), 0x0000FFu);
}

TEST_F(ViewTest, ShellFacesAndEdgesTakeTheirOwnColourIndices) {
    std::vector<float> map(256 * 3, 0.f);
    map[3] = 1;         // 1 red
    map[3 * 2 + 1] = 1; // 2 green
    OpenSegment("/");
    SetColorMap(map);
    CloseSegment();
    Plan([] {
        SetColor("faces=blue, edges=black");
        const std::vector<Point> square = {{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}};
        const Key shell = InsertShell(square, std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3});
        SetFaceColorByIndex(shell, 1, 2);
        SetEdgeColorByIndex(shell, 1, 0, 1);
    });
    EXPECT_EQ(Pixel(110, 60), 0x0000FFu) << "first face, the segment's colour";
    EXPECT_EQ(Pixel(80, 30), 0x00FF00u) << "second face, its own index";
    EXPECT_EQ(Pixel(100, 90), kRed) << "the edge from vertex 0 to 1";
    EXPECT_EQ(Pixel(140, 50), 0u) << "the edge from vertex 1 to 2";
}

TEST_F(ViewTest, ACopyKeepsItsShellColoursAndImageWhenTheOriginalGoes) {
    std::vector<float> map(256 * 3, 0.f);
    map[3] = 1;         // 1 red
    map[3 * 2 + 1] = 1; // 2 green
    OpenSegment("/");
    SetColorMap(map);
    CloseSegment();
    std::vector<std::uint8_t> blue(4 * 4 * 3, 0);
    for (std::size_t i = 2; i < blue.size(); i += 3)
        blue[i] = 255;
    Plan([&] {
        OpenSegment("original");
        SetColor("faces=blue, edges=black");
        const std::vector<Point> square = {{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}};
        const Key shell = InsertShell(square, std::vector<int>{3, 0, 1, 2, 3, 0, 2, 3});
        SetFaceColorByIndex(shell, 1, 2);
        SetEdgeColorByIndex(shell, 1, 0, 1);
        InsertImage({80, 0, 0}, "rgb,name=original", 4, 4, blue);
        CloseSegment();
        CopySegment("original", "copy");
        DeleteSegment("original");
    });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pixel(110, 60), 0x0000FFu) << "first face, the segment's colour";
    EXPECT_EQ(Pixel(80, 30), 0x00FF00u) << "second face, its own index";
    EXPECT_EQ(Pixel(100, 90), kRed) << "the edge from vertex 0 to 1";
    EXPECT_EQ(Pixel(180, 50), 0x0000FFu) << "the image";
}

TEST_F(ViewTest, PicksAreNearestFirstWithinProximityAndTheRelatedLimit) {
    std::vector<Key> markers;
    const Key w = Plan([&] {
        for (int i = 0; i < 8; ++i)
            markers.push_back(InsertMarker({float(i), 0, 0}));
        InsertMarker({60, 0, 0});
    });
    OpenSegmentByKey(w);
    // 200 pixels over 20 units: ten pixels a unit, proximity 1 unit.
    SetDriverOptions("physical size = (20, 10), selection proximity = 1");
    CloseSegment();
    struct Case {
        const char* heuristic;
        float x;
        std::size_t count;
        Key first;
    };
    const Case cases[] = {
        {"related selection limit=5", 103.f, 6, markers[3]},
        {"related selection limit = 0", 103.f, 1, markers[3]},
        {"no related selection limit", 103.f, 8, markers[3]},
        {"no related selection limit", 175.f, 0, 0},
    };
    for (const Case& c : cases) {
        OpenSegmentByKey(w);
        SetHeuristics(c.heuristic);
        CloseSegment();
        // Window x of the pixel column.
        ASSERT_EQ(ComputeSelection(w, "v", (c.x - 100) / 100, 0), static_cast<int>(c.count)) << c.heuristic;
        if (!c.count) continue;
        const SelectionHit& hit = ShowSelection()[0];
        EXPECT_EQ(hit.key, c.first);
        EXPECT_EQ(hit.path.front(), w);
        EXPECT_EQ(hit.path.back(), hit.key);
        EXPECT_FLOAT_EQ(hit.world.x, 3);
        for (std::size_t i = 1; i < ShowSelection().size(); ++i)
            EXPECT_LE(ShowSelection()[i - 1].distance, ShowSelection()[i].distance);
    }
}

// A limited pick keeps what the whole list, nearest first and of two as near the later drawn first,
// begins with: markers on a lattice, many at equal distances, and lines among them.
TEST_F(ViewTest, ALimitedPickKeepsTheHeadOfTheWholeList) {
    Key first = 0, second = 0;
    const Key w = Plan([&] {
        first = InsertMarker({0, 0, 0});
        for (int i = 0; i < 400; ++i) {
            const float x = float((i * 7) % 20) * 0.25f - 2.5f, y = float((i * 3) % 16) * 0.25f - 2;
            InsertMarker({x, y, 0});
            if (i % 50 == 0) InsertLine({x, y - 1, 0}, {x, y + 1, 0});
        }
        second = InsertMarker({0, 0, 0});
    });
    OpenSegmentByKey(w);
    SetDriverOptions("physical size = (20, 10), selection proximity = 1");
    SetHeuristics("no related selection limit");
    CloseSegment();
    auto pick = [&] {
        std::vector<std::pair<Key, float>> hits;
        ComputeSelection(w, "v", 0, 0);
        for (const SelectionHit& h : ShowSelection())
            hits.push_back({h.key, h.distance});
        return hits;
    };
    const auto whole = pick();
    ASSERT_GT(whole.size(), 100u);
    // Of the markers on the pick point, the last drawn comes first and the first drawn last.
    EXPECT_EQ(whole[0].first, second);
    const auto last = std::find_if(whole.begin(), whole.end(), [](const auto& h) { return h.second > 0; });
    EXPECT_EQ((last - 1)->first, first);
    for (int limit : {0, 1, 4, 30}) {
        OpenSegmentByKey(w);
        SetHeuristics("related selection limit=" + std::to_string(limit));
        CloseSegment();
        EXPECT_EQ(pick(), std::vector(whole.begin(), whole.begin() + limit + 1)) << limit;
    }
}

TEST_F(ViewTest, APickThroughAnIncludeNamesTheIncludeInItsPath) {
    OpenSegment("?include library/block");
    const Key marker = InsertMarker({0, 0, 0});
    CloseSegment();
    Key second = 0;
    const Key w = Plan([&] {
        for (const float x : {-50.f, 50.f}) {
            OpenSegment("");
            TranslateObject(x, 0, 0);
            second = IncludeSegment("?include library/block");
            CloseSegment();
        }
    });
    ASSERT_EQ(ComputeSelection(w, "v", 0.5f, 0), 1);
    const SelectionHit& hit = ShowSelection()[0];
    EXPECT_EQ(hit.key, marker);
    EXPECT_NE(std::find(hit.path.begin(), hit.path.end(), second), hit.path.end());
    EXPECT_FLOAT_EQ(hit.world.x, 50);
}

TEST_F(ViewTest, OnlySelectableVisibleGeometryIsPicked) {
    Key line = 0;
    const Key w = Plan([&] {
        SetSelectability("everything=off, lines=on");
        InsertMarker({0, 0, 0});
        line = InsertPolyline(std::vector<Point>{{-10, 0, 0}, {10, 0, 0}});
        OpenSegment("off");
        SetVisibility("lines=off");
        InsertPolyline(std::vector<Point>{{-10, 0, 0}, {10, 0, 0}});
        CloseSegment();
    });
    ASSERT_EQ(ComputeSelection(w, "v", 0.02f, 0), 1);
    EXPECT_EQ(ShowSelection()[0].key, line);
    EXPECT_NEAR(ShowSelection()[0].world.x, 2, 1e-3);
    EXPECT_EQ(ComputeSelectionByArea(w, "v", -0.5f, 0.5f, -0.5f, 0.5f), 1);
}

TEST_F(ViewTest, AreaSelectionFindsMarkersInsideTheRectangleOnly) {
    const Key w = Plan([] {
        for (int x = -90; x <= 90; x += 10)
            for (int y = -40; y <= 40; y += 10)
                InsertMarker({float(x), float(y), 0});
    });
    EXPECT_EQ(ComputeSelectionByArea(w, "v", 0.05f, 0.45f, 0.1f, 0.5f), 4 * 2);
}

TEST_F(ViewTest, HudCameraIsStretchedOverTheWindow) {
    Resize(200, 100);
    OpenSegment("/w");
    SetColor("windows=white");
    SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 200, 100, Projection::Orthographic});
    OpenSegment("hud");
    SetHandedness("left");
    SetCameraByVolume("stretched", -1, 1, -1, 1);
    SetColor("markers=red");
    SetMarkerSymbol("(*)");
    InsertMarker({0.9f, 0.8f, 0});
    const Key hud = OpenSegmentKey();
    CloseSegment();
    const Key w = OpenSegmentKey();
    CloseSegment();
    Render(w);
    EXPECT_EQ(Pixel(190, 10), kRed);
    Point p;
    ASSERT_TRUE(ComputeCoordinates(hud, "local pixels", {190, 10, 0}, "world", p));
    EXPECT_NEAR(p.x, 0.9f, 1e-5);
    EXPECT_NEAR(p.y, 0.8f, 1e-5);
}

TEST_F(ViewTest, APreviewWindowShowsIncludedModelsThroughItsOwnCamera) {
    OpenSegment("?include library/model");
    SetColor("markers=red");
    SetMarkerSymbol("(*)");
    InsertMarker({1000, 2000, 0});
    CloseSegment();
    Resize(120, 60);
    const Key preview = OpenSegment("/driver/msw/window0+1");
    SetDriverOptions("disable input = all, use window id =0x5566");
    SetDriverOptions("no double-buffering, debug=80, disable input");
    SetHeuristics("no concave polygons, no hidden surfaces, no backplane culls, no quick moves");
    SetColor("windows=white");
    SetCameraByVolume("stretched", 990, 1030, 1990, 2010);
    IncludeSegment("?include library/model");
    CloseSegment();
    Render(preview);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pixel(30, 30), kRed) << "x 1000 is a quarter across, y 2000 halfway";
    EXPECT_EQ(Pixel(90, 30), kWhite);
}

TEST_F(ViewTest, DrawingCallbacksDrawMarkersAndPolylines) {
    int markers = 0;
    int polylines = 0;
    DefineMarkerCallback("sketch_marker", [&](DrawServices& d, DevicePoint p) {
        ++markers;
        EXPECT_NEAR(p.x, 100, 0.5);
        EXPECT_GT(d.MarkerSizePixels(), 0);
        d.DrawMarker(p);
    });
    DefinePolylineCallback("arrow_line", [&](DrawServices& d, std::span<const DevicePoint> points) {
        ++polylines;
        EXPECT_EQ(points.size(), 2u);
        d.DrawPolyline(points);
    });
    Plan([] {
        SetCallback("draw dc marker = sketch_marker, draw dc polyline = arrow_line");
        InsertMarker({0, 0, 0});
        InsertPolyline(std::vector<Point>{{-10, 0, 0}, {10, 0, 0}});
    });
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(polylines, 1);
}

TEST_F(ViewTest, ATextureCoversAShellByItsVertexParameters) {
    // Rows from the top: red, green over blue, white.
    const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    Plan([&] {
        OpenSegment("texture");
        SetVisibility("off");
        InsertImage({}, "rgb,name=image0", 2, 2, rgb);
        DefineTexture("texture0",
                      "source=image0, interpolation filter=off, parameterization source=uv, no tiling, "
                      "value scale=(0.0, 1.0)");
        CloseSegment();
        OpenSegment("shell0");
        const std::vector<Point> corners = {{-40, -40, 0}, {40, -40, 0}, {40, 40, 0}, {-40, 40, 0}};
        const Key shell = InsertShell(corners, std::vector<int>{4, 0, 1, 2, 3});
        SetVertexParameters(shell, 0, 4, std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
        SetColor("faces=texture0");
        SetVisibility("edges=off, lines=off, markers=off");
        CloseSegment();
    });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Pixel(80, 30), kRed);
    EXPECT_EQ(Pixel(120, 30), 0x00FF00u);
    EXPECT_EQ(Pixel(80, 70), 0x0000FFu);
    EXPECT_EQ(Pixel(120, 70), kWhite);
    EXPECT_EQ(Pixel(40, 50), kWhite) << "outside the shell";
}

TEST_F(ViewTest, ObjectRelativeTextGrowsWithTheZoom) {
    auto height = [this](float zoom) {
        ResetEngine();
        const Key w = Plan([] {
            SetTextFont("name = tahoma, size = 10oru");
            InsertText({0, 0, 0}, "H");
        });
        OpenSegmentByKey(w);
        ZoomCamera(zoom);
        CloseSegment();
        Render(w);
        int top = Height(), bottom = -1;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                if (Pixel(x, y) != kWhite) top = std::min(top, y), bottom = std::max(bottom, y);
        return bottom - top;
    };
    const int plain = height(1);
    const int doubled = height(2);
    EXPECT_GT(plain, 3);
    EXPECT_NEAR(doubled, 2 * plain, 3);
}

TEST_F(ViewTest, BoundWindowsRedrawOnlyAfterAChange) {
    struct Output : WindowOutput {
        GraphicsTest* test;
        int draws = 0;
        PixelBuffer BeginDraw() override { return test->Buffer(); }
        void EndDraw() override { ++draws; }
    } output;
    output.test = this;
    const Key w = Plan([] {});
    BindWindow(w, &output);
    UpdateDisplay();
    UpdateDisplay();
    EXPECT_EQ(output.draws, 1);
    ControlUpdate(w, "redraw everything");
    UpdateDisplay();
    EXPECT_EQ(output.draws, 2);
    UnbindWindow(w);
}

} // namespace

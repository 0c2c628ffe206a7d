// Thin lines, markers and images drawn straight into the window's pixels: clipped at the window's
// border, culled only when wholly outside it, and where the camera and the modelling matrix put them.
#include "GraphicsFixture.h"

#include <algorithm>
#include <string>

using namespace plg;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;

class RasterTest : public GraphicsTest {
protected:
    // "/w" of 200 by 100 pixels (or as given) looking down on the origin, one pixel a unit: x -100..100,
    // y -50..50 at that size.
    Key Plan(const std::function<void()>& fill, int width = 200, int height = 100) {
        Resize(width, height);
        OpenSegment("/w");
        SetColor("windows=white, geometry=black");
        SetHandedness("right");
        SetCamera(
            {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, float(width), float(height), Projection::Orthographic});
        OpenSegment("scene");
        fill();
        CloseSegment();
        const Key w = OpenSegmentKey();
        CloseSegment();
        Render(w);
        return w;
    }
    int Count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                n += Pixel(x, y) == rgb;
        return n;
    }
};

TEST_F(RasterTest, LinesAreClippedAtTheBorderAndCulledOnlyWhenWhollyOutside) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<std::pair<int, int>> black; // pixels the line covers
        int count;                              // black pixels in all, -1 unchecked
    };
    const Case cases[] = {
        {"across, both ends far outside",
         {{-1e6f, 0.5f, 0}, {1e6f, 0.5f, 0}},
         {{0, 49}, {100, 49}, {199, 49}},
         200},
        {"wholly above", {{-50, 80, 0}, {50, 80, 0}}, {}, 0},
        {"a diagonal through a corner", {{-150, 100, 0}, {-50, 0, 0}}, {{0, 0}, {49, 49}}, -1},
        {"shorter than a pixel", {{10.1f, 10.1f, 0}, {10.2f, 10.3f, 0}, {10.4f, 10.2f, 0}}, {{110, 39}}, 1},
        {"ends at the float limits", {{-3e38f, 0.5f, 0}, {3e38f, 0.5f, 0}}, {{0, 49}, {199, 49}}, 200},
        {"out to the float limit and back", {{0, 0, 0}, {3e38f, 0, 0}, {10, 10, 0}}, {{150, 50}}, -1},
    };
    for (const Case& c : cases) {
        ResetEngine();
        Plan([&] { InsertPolyline(c.points); });
        for (const auto& [x, y] : c.black)
            EXPECT_EQ(Pixel(x, y), kBlack) << c.name << " at " << x << ", " << y;
        if (c.count >= 0) {
            EXPECT_EQ(Count(kBlack), c.count) << c.name;
        }
    }
    // A thick line just above the window still reaches into it.
    ResetEngine();
    Plan([] {
        SetLineWeight(9);
        InsertLine({-50, 52, 0}, {50, 52, 0});
    });
    EXPECT_EQ(Pixel(100, 0), kBlack);
}

TEST_F(RasterTest, LinesFollowTheModellingMatrix) {
    // A line from (10, 0) to (40, 0) turned a quarter turn about z lies on x = 0 from y 10 to 40.
    Plan([] {
        RotateObject(0, 0, 90);
        InsertLine({10, 0, 0}, {40, 0, 0});
    });
    EXPECT_EQ(Pixel(100, 50 - 25), kBlack);
    EXPECT_EQ(Pixel(125, 50), kWhite);
    EXPECT_GE(Count(kBlack), 30);
}

TEST_F(RasterTest, MarkersKeepTheirShapeAndAreCutAtTheBorder) {
    Plan([] {
        SetMarkerSymbol("x");
        InsertMarker({-50.5f, 0.5f, 0}); // pixel (49, 49), size 1 reaches 6 pixels
    });
    EXPECT_EQ(Pixel(49, 49), kBlack);
    EXPECT_EQ(Pixel(55, 55), kBlack);
    EXPECT_EQ(Pixel(43, 55), kBlack);
    EXPECT_EQ(Pixel(49, 55), kWhite);
    EXPECT_EQ(Count(kBlack), 25);

    ResetEngine();
    Plan([] {
        SetMarkerSymbol("(*)");
        InsertMarker({-100, 50, 0}); // the top left corner: a quarter of the disc shows
    });
    EXPECT_EQ(Pixel(0, 0), kBlack);
    EXPECT_EQ(Pixel(3, 3), kBlack);
    EXPECT_EQ(Pixel(6, 6), kWhite);

    // A disc of radius 120 pixels covers the whole window.
    ResetEngine();
    Plan([] {
        SetMarkerSymbol("(*)");
        SetMarkerSize(20);
        InsertMarker({0, 0, 0});
    });
    EXPECT_EQ(Count(kBlack), 200 * 100);
}

// Small markers are pixel sets: each symbol's outline ("()" circle, "[]" square, "<>" diamond, "/\" "\/"
// "|>" "<|" triangles) and inner part ("*" filled, "." a dot of a quarter of the radius, "+" "x" crosses
// reaching the outline, "(())" a circle of half the radius), drawn here by hand from those rules. A
// circle is the pixels within half a pixel of it; a triangle widens half a pixel a row from its apex.
TEST_F(RasterTest, SmallMarkersAreThePixelsOfTheirSymbol) {
    struct Case {
        const char* symbol;
        std::vector<const char*> rows; // 2r + 1 rows of '#' drawn and '.' not
    };
    const Case cases[] = {
        {"()", {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
        {"(())", {"..###..", ".#...#.", "#.###.#", "#.#.#.#", "#.###.#", ".#...#.", "..###.."}},
        {"(+)", {"..###..", ".#.#.#.", "#..#..#", "#######", "#..#..#", ".#.#.#.", "..###.."}},
        {"(x)", {"..###..", ".#...#.", "#.#.#.#", "#..#..#", "#.#.#.#", ".#...#.", "..###.."}},
        {"(.)",
         {"..#####..", ".##...##.", "##.....##", "#...#...#", "#..###..#", "#...#...#", "##.....##",
          ".##...##.", "..#####.."}},
        {"[]", {"#####", "#...#", "#...#", "#...#", "#####"}},
        {"[*]", {"#####", "#####", "#####", "#####", "#####"}},
        {"[x]", {"#####", "##.##", "#.#.#", "##.##", "#####"}},
        {"[.]",
         {"#########", "#.......#", "#.......#", "#...#...#", "#..###..#", "#...#...#", "#.......#",
          "#.......#", "#########"}},
        {"<>", {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."}},
        {"<*>", {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {"<+>", {"...#...", "..###..", ".#.#.#.", "#######", ".#.#.#.", "..###..", "...#..."}},
        {"/\\", {"...#...", "...#...", "..#.#..", "..#.#..", ".#...#.", ".#...#.", "#######"}},
        {"/*\\", {"...#...", "...#...", "..###..", "..###..", ".#####.", ".#####.", "#######"}},
        {"\\/", {"#######", ".#...#.", ".#...#.", "..#.#..", "..#.#..", "...#...", "...#..."}},
        {"|>", {"#......", "###....", "#..##..", "#....##", "#..##..", "###....", "#......"}},
        {"<*|", {"......#", "....###", "..#####", "#######", "..#####", "....###", "......#"}},
        {"*", {"#.#.#", ".###.", "#####", ".###.", "#.#.#"}},
        {"X", {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    };
    for (const Case& c : cases) {
        const int r = int(c.rows.size()) / 2;
        ResetEngine();
        Plan([&] {
            SetMarkerSymbol(c.symbol);
            SetMarkerSize(float(r) / 6);    // 12 pixels a unit of size
            InsertMarker({0.5f, -0.5f, 0}); // pixel (100, 50)
        });
        int drawn = 0;
        for (int y = -r; y <= r; ++y) {
            std::string row;
            for (int x = -r; x <= r; ++x)
                row += Pixel(100 + x, 50 + y) == kBlack ? '#' : '.';
            EXPECT_EQ(row, c.rows[y + r]) << c.symbol << " row " << y + r;
            drawn += int(std::count(row.begin(), row.end(), '#'));
        }
        EXPECT_EQ(Count(kBlack), drawn) << c.symbol << ": nothing beyond its radius";
    }
    EXPECT_TRUE(errors.empty());
}

// Markers of more than 64 pixels' radius are Cairo's paths, smoothed: each symbol inked within a pixel
// of its box, mirror symmetric about its centre pixel as its shape is, filled or not, inked at its
// centre when something is there and at the corners of its box that its shape reaches.
TEST_F(RasterTest, LargeMarkersAreDrawnInsideTheirBoxAsTheirShape) {
    enum Mirror { kBoth, kLeftRight, kTopBottom };
    struct Case {
        const char* symbol;
        Mirror mirror;
        bool filled;
        bool centre;
        const char* corners; // whether the top left, top right, bottom left and bottom right are inked
    };
    const Case cases[] = {
        {"*", kBoth, false, true, "####"},
        {"x", kBoth, false, true, "####"},
        {"+", kBoth, false, true, "...."},
        {".", kBoth, false, true, "...."},
        {"()", kBoth, false, false, "...."},
        {"(*)", kBoth, true, true, "...."},
        {"(.)", kBoth, false, true, "...."},
        {"(+)", kBoth, false, true, "...."},
        {"(x)", kBoth, false, true, "...."},
        {"(())", kBoth, false, false, "...."},
        {"[]", kBoth, false, false, "####"},
        {"[*]", kBoth, true, true, "####"},
        {"[.]", kBoth, false, true, "####"},
        {"[x]", kBoth, false, true, "####"},
        {"<>", kBoth, false, false, "...."},
        {"<*>", kBoth, true, true, "...."},
        {"<.>", kBoth, false, true, "...."},
        {"<+>", kBoth, false, true, "...."},
        {"/\\", kLeftRight, false, false, "..##"},
        {"/*\\", kLeftRight, true, true, "..##"},
        {"/.\\", kLeftRight, false, true, "..##"},
        {"|>", kTopBottom, false, false, "#.#."},
        {"|*>", kTopBottom, true, true, "#.#."},
        {"<|", kTopBottom, false, false, ".#.#"},
        {"<*|", kTopBottom, true, true, ".#.#"},
        {"\\/", kLeftRight, false, false, "##.."},
        {"\\*/", kLeftRight, true, true, "##.."},
        {"\\./", kLeftRight, false, false, "##.."}, // a hollow 2 by 2 square about the centre
    };
    constexpr int kCentre = 100;
    constexpr int kRadius = 72; // size 12
    for (const Case& c : cases) {
        ResetEngine();
        Plan(
            [&] {
                SetMarkerSymbol(c.symbol);
                SetMarkerSize(12);
                InsertMarker({0.5f, -0.5f, 0}); // pixel (100, 100)
            },
            200, 200);
        int inked = 0, outside = 0, unlike = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                if (Pixel(x, y) == kWhite) continue;
                ++inked;
                outside += std::abs(x - kCentre) > kRadius + 1 || std::abs(y - kCentre) > kRadius + 1;
                const int mx = c.mirror == kTopBottom ? x : 2 * kCentre - x;
                const int my = c.mirror == kLeftRight ? y : 2 * kCentre - y;
                // Smoothing may differ a little between the two sides.
                const int a = int(Pixel(x, y) & 0xFF), b = int(Pixel(mx, my) & 0xFF);
                unlike += std::abs(a - b) > 64;
            }
        EXPECT_GT(inked, 0) << c.symbol;
        EXPECT_EQ(outside, 0) << c.symbol;
        EXPECT_EQ(unlike, 0) << c.symbol;
        const int box = (2 * kRadius + 1) * (2 * kRadius + 1);
        if (c.filled)
            EXPECT_GT(inked, box / 3) << c.symbol;
        else
            EXPECT_LT(inked, box / 10) << c.symbol;
        EXPECT_EQ(Pixel(kCentre, kCentre) != kWhite, c.centre) << c.symbol;
        std::string corners;
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            corners += Pixel(kCentre + dx * kRadius, kCentre + dy * kRadius) != kWhite ? '#' : '.';
        EXPECT_EQ(corners, c.corners) << c.symbol;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RasterTest, CrowdedMarkersDrawTheSameAsMarkersDrawnOneByOne) {
    // 2000 markers over a 40 by 20 window, half of them in pixels drawn already, skip those; one marker
    // a segment draws each in full.
    std::vector<Point> centres;
    for (int i = 0; i < 1000; ++i) {
        const Point p{float((i * 37) % 47) - 23.5f, float((i * 53) % 29) - 14.25f, 0};
        centres.push_back(p);
        centres.push_back({p.x + 0.3f, p.y - 0.2f, 0}); // in the same pixel
    }
    auto draw = [&](bool crowded) {
        ResetEngine();
        Resize(40, 20);
        OpenSegment("/w");
        SetColor("windows=white, markers=black");
        SetHandedness("right");
        SetCamera({{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}, 40, 20, Projection::Orthographic});
        SetMarkerSymbol("()");
        SetMarkerSize(0.5f);
        for (std::size_t i = 0; i < centres.size(); ++i) {
            if (!crowded) OpenSegment(std::to_string(i));
            InsertMarker(centres[i]);
            if (!crowded) CloseSegment();
        }
        const Key w = OpenSegmentKey();
        CloseSegment();
        Render(w);
        return Pixels();
    };
    const std::vector<std::uint32_t> crowded = draw(true);
    EXPECT_EQ(crowded, draw(false));
    // Drawn again, the stamps of the frame before change nothing.
    EXPECT_EQ(crowded, draw(true));
}

TEST_F(RasterTest, LinesOfOneSegmentDrawTheSameAsLinesDrawnOneByOne) {
    // Short walks over the window and past its edges, with a label in another colour among them: the
    // lines after the label cover it. One walk a segment draws each in the order given.
    std::vector<std::vector<Point>> walks;
    for (int i = 0; i < 400; ++i) {
        Point p{float((i * 37) % 230) - 115.25f, float((i * 53) % 130) - 65.5f, float(i % 7)};
        std::vector<Point>& walk = walks.emplace_back();
        for (int k = 0; k < 12; ++k, p.x += float((i + k) % 5) - 2, p.y += float((i * k) % 5) - 2)
            walk.push_back(p);
    }
    auto draw = [&](bool together) {
        ResetEngine();
        Plan([&] {
            SetColor("lines=red, text=blue");
            SetTextFont("name=tahoma, size=24px");
            for (std::size_t i = 0; i < walks.size(); ++i) {
                if (!together) OpenSegment(std::to_string(i));
                if (i == walks.size() / 2) InsertText({0, 0, 0}, "WWWW");
                InsertPolyline(walks[i]);
                if (!together) CloseSegment();
            }
        });
        return Pixels();
    };
    const std::vector<std::uint32_t> together = draw(true);
    EXPECT_GT(Count(0x0000FF), 20);
    EXPECT_GT(Count(kRed), 2000);
    EXPECT_EQ(together, draw(false));
}

TEST_F(RasterTest, ImagesAreCopiedAndCutAtTheBorder) {
    // 4 by 4 red pixels centred on the window's right edge: the left half shows.
    const std::vector<std::uint8_t> rgb(4 * 4 * 3, 0);
    std::vector<std::uint8_t> red = rgb;
    for (std::size_t i = 0; i < red.size(); i += 3)
        red[i] = 0xFF;
    Plan([&] { InsertImage({100, 0, 0}, "rgb", 4, 4, red); });
    EXPECT_EQ(Pixel(198, 48), kRed);
    EXPECT_EQ(Pixel(199, 51), kRed);
    EXPECT_EQ(Pixel(197, 50), kWhite);
    EXPECT_EQ(Count(kRed), 8);
}

TEST_F(RasterTest, TakenOverPixelsAreDrawnAsGiven) {
    // Left column red, right column blue, in the engine's own words.
    std::vector<std::uint32_t> words(4 * 4, 0xFF0000FFu);
    for (std::size_t i = 0; i < words.size(); i += 4)
        words[i] = words[i + 1] = 0xFFFF0000u;
    Plan([&] { InsertImage({0, 0, 0}, "rgb", 4, 4, std::move(words)); });
    EXPECT_EQ(Count(kRed), 8);
    EXPECT_EQ(Count(0x0000FFu), 8);
}

TEST_F(RasterTest, ALabelShapedAgainLooksTheSame) {
    // The first of two equal labels is laid out, the second shaped straight in the font the first
    // found; right-aligned, their pixels are the same a whole number of pixels apart. Both lie
    // within the window, whose edge would leave a text out.
    const struct {
        const char* alignment;
        float x;
    } cases[] = {{"<^", -90}, {">v", -20}};
    for (const auto& [alignment, x] : cases) {
        ResetEngine();
        Plan([&] {
            SetColor("text=black");
            SetTextFont("name=tahoma, size=12px");
            SetTextAlignment(alignment);
            InsertText({x, 20, 0}, "AVA To 42");
            InsertText({x + 100, -20, 0}, "AVA To 42");
        });
        int differing = 0, inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const std::uint32_t first = Pixel(x, y + 10);
                inked += first != kWhite;
                differing += first != Pixel(x + 100, y + 50);
            }
        EXPECT_GT(inked, 20) << alignment;
        EXPECT_EQ(differing, 0) << alignment;
    }
}

TEST_F(RasterTest, ACallbackDrawsInTheLineColour) {
    DefinePolylineCallback(
        "arrow_line", [](DrawServices& d, std::span<const DevicePoint> points) { d.DrawPolyline(points); });
    Plan([] {
        SetColor("lines=red, text=blue");
        InsertText({0, 30, 0}, "before");
        SetCallback("draw dc polyline = arrow_line");
        InsertLine({-50, 0.5f, 0}, {50, 0.5f, 0});
    });
    EXPECT_EQ(Pixel(100, 49), kRed);
}

} // namespace

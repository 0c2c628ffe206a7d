#include "outside/plsurface/SurfaceLibrary.h"
#include "outside/plsurface/SurfaceRegistry.h"
#include "outside/plsurface/TinBuilder.h"
#include "outside/plsurface/TinContours.h"
#include "outside/plsurface/TinVolume.h"
#include "platform/system/DeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <set>
#include <thread>
#include <utility>

namespace {

struct P {
    double x, y, z;
};

class SurfaceTinTest : public ::testing::Test {
protected:
    void SetUp() override {
        vfClearManager();
        vfSetContourInterval(2), vfSetMinElev(0), vfSetMaxElev(1000), vfSetFilterElev(0);
        vfSetGridSize(0), vfSetMaxside(0), vfSetTinOrTgrid(0);
        root_ = std::filesystem::temp_directory_path() / ("plsurface-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        DeviceRoot::SetRoot(root_);
    }
    void TearDown() override {
        vfClearManager();
        qsSetContourSink(nullptr);
        std::filesystem::remove_all(root_);
    }

    static bool build(const char* name, const std::vector<P>& points,
                      const std::vector<std::vector<P>>& lines = {}) {
        if (!qsAddListStart(name)) return false;
        for (const auto& p : points)
            qsAddListPnt(p.x, p.y, p.z);
        if (!qsAddListEnd()) return false;
        if (lines.empty()) return true;
        qsAddBrkListStart_multiple(name, 1000);
        for (const auto& line : lines) {
            int newLine = 1;
            for (const auto& p : line)
                newLine = qsAddBrkListPnt_multiple(newLine, p.x, p.y, p.z, 1000);
        }
        return qsAddBrkListEnd_multiple() == 1;
    }

    static double z(const char* name, double x, double y) {
        double value = -1;
        return qsGetZ(name, x, y, &value) ? value : NAN;
    }

    static std::array<double, 5> volume(const char* base, const char* second, double elevation) {
        std::array<double, 5> r{};
        EXPECT_EQ(1, vfVolSurface(base, second, elevation, r.data()));
        return r;
    }

    std::filesystem::path root_;
};

const std::vector<P> kSquare{{0, 0, 0}, {10, 0, 10}, {10, 10, 0}, {0, 10, 10}};

TEST_F(SurfaceTinTest, BreaklinesEndedWhileThePointListIsOpenJoinItsOneBuild) {
    ASSERT_EQ(1, qsAddListStart("ONCE"));
    for (const auto& p : kSquare)
        qsAddListPnt(p.x, p.y, p.z);
    ASSERT_EQ(1, qsAddBrkListStart_multiple("ONCE", 1000));
    qsAddBrkListPnt_multiple(qsAddBrkListPnt_multiple(1, 10, 0, 10, 1000), 0, 10, 10, 1000);
    ASSERT_EQ(1, qsAddBrkListEnd_multiple());
    EXPECT_TRUE(std::isnan(z("ONCE", 5, 5))) << "nothing built before the list ends";
    ASSERT_EQ(1, qsAddListEnd());
    EXPECT_NEAR(10, z("ONCE", 5, 5), 1e-9) << "the breakline along BD holds";
}

TEST_F(SurfaceTinTest, BreaklineAlongEitherDiagonalChoosesTheTriangles) {
    ASSERT_TRUE(build("AC", kSquare, {{{0, 0, 0}, {10, 10, 0}}}));
    ASSERT_TRUE(build("BD", kSquare, {{{10, 0, 10}, {0, 10, 10}}}));

    EXPECT_NEAR(0, z("AC", 5, 5), 1e-9);
    EXPECT_NEAR(10, z("BD", 5, 5), 1e-9);
    EXPECT_NEAR(4, z("AC", 6, 2), 1e-9);
    EXPECT_NEAR(8, z("BD", 6, 2), 1e-9);

    int count = 0;
    std::vector<double> x, y, zs;
    std::vector<int> faces, ends;
    ASSERT_TRUE(qsAddListStart("AC") && [] {
        for (const auto& p : kSquare)
            qsAddListPnt(p.x, p.y, p.z);
        return true;
    }());
    qsAddListEnd();
    ASSERT_EQ(1, qsAddBrkListStart_multiple("AC", 1000));
    qsAddBrkListPnt_multiple(qsAddBrkListPnt_multiple(1, 0, 0, 0, 1000), 10, 10, 0, 1000);
    ASSERT_EQ(1, qsAddBrkListEnd_multiple());
    ASSERT_EQ(1, qsCallTri());
    ASSERT_EQ(1, qsGetPointsCurrentSurface(&count, x, y, zs, faces, ends));
    EXPECT_EQ(4, count);
    EXPECT_EQ((std::vector<int>{3, 6}), ends);
    std::set<std::pair<int, int>> edges;
    for (std::size_t k = 0; k < faces.size(); k += 3)
        for (int e = 0; e < 3; ++e)
            edges.insert(std::minmax(faces[k + std::size_t(e)], faces[k + std::size_t((e + 1) % 3)]));
    EXPECT_TRUE(edges.count({0, 2}));
    EXPECT_FALSE(edges.count({1, 3}));
}

TEST_F(SurfaceTinTest, ElevationInsideOnAnEdgeAndOutside) {
    ASSERT_TRUE(build("S", kSquare, {{{0, 0, 0}, {10, 10, 0}}}));
    EXPECT_NEAR(5, z("S", 5, 0), 1e-9);
    EXPECT_NEAR(10, z("S", 10, 0), 1e-9);
    EXPECT_TRUE(std::isnan(z("S", 10.001, 5)));
    EXPECT_TRUE(std::isnan(z("S", -1, -1)));
    EXPECT_TRUE(std::isnan(z("Unknown", 5, 5)));
    EXPECT_TRUE(std::isnan(z("S", NAN, 5)));
}

// The current surface's triangles as the library gives them, and a brute-force answer to an
// elevation query: the planes of the triangles holding the point within the given distance of
// their edges (relative to the edge's length where that is over 1), each with its least side.
struct Triangles {
    std::vector<double> x, y, z;
    std::vector<int> faces, ends;
    int count = 0;

    struct Plane {
        double z;
        double side;
    };
    std::vector<Plane> planesHolding(double px, double py, double distance) const {
        std::vector<Plane> planes;
        for (std::size_t f = 0; f + 2 < faces.size(); f += 3) {
            const std::size_t v[] = {std::size_t(faces[f]), std::size_t(faces[f + 1]),
                                     std::size_t(faces[f + 2])};
            const double area =
                (x[v[1]] - x[v[0]]) * (y[v[2]] - y[v[0]]) - (y[v[1]] - y[v[0]]) * (x[v[2]] - x[v[0]]);
            double w[3], least = INFINITY;
            for (int k = 0; k < 3; ++k) {
                const std::size_t a = v[(k + 1) % 3], b = v[(k + 2) % 3];
                const double length = std::hypot(x[b] - x[a], y[b] - y[a]);
                const double cross = (x[b] - x[a]) * (py - y[a]) - (y[b] - y[a]) * (px - x[a]);
                const double side = (area > 0 ? cross : -cross) / length / std::max(1.0, length);
                least = std::min(least, side);
                w[k] = cross / area;
            }
            if (least >= -distance)
                planes.push_back({w[0] * z[v[0]] + w[1] * z[v[1]] + w[2] * z[v[2]], least});
        }
        return planes;
    }
    // Each vertex, and each edge at the given fractions of its length.
    void addVerticesAndEdges(std::vector<std::pair<double, double>>& queries,
                             std::initializer_list<double> fractions) const {
        for (int v = 0; v < count; ++v)
            queries.emplace_back(x[std::size_t(v)], y[std::size_t(v)]);
        for (std::size_t f = 0; f + 1 < faces.size(); ++f) {
            const auto a = std::size_t(faces[f]), b = std::size_t(faces[f + 1]);
            for (double t : fractions)
                queries.emplace_back(x[a] + t * (x[b] - x[a]), y[a] + t * (y[b] - y[a]));
        }
    }
};

Triangles currentTriangles() {
    Triangles t;
    EXPECT_EQ(1, qsGetPointsCurrentSurface(&t.count, t.x, t.y, t.z, t.faces, t.ends));
    return t;
}

// Every answer is the plane of a triangle holding the point within the edges' tolerance (near a
// vertex or a sliver's edge, any of those); a point inside a triangle gets an answer and one no
// triangle holds gets none. The number of points inside.
int expectPlanesHolding(const char* name, const Triangles& t,
                        const std::vector<std::pair<double, double>>& queries) {
    constexpr double kTolerance = 2e-9;
    int inside = 0;
    for (const auto& [px, py] : queries) {
        const std::vector<Triangles::Plane> planes = t.planesHolding(px, py, kTolerance);
        double got = NAN;
        const int answered = qsGetZ(name, px, py, &got);
        if (planes.empty()) {
            EXPECT_EQ(0, answered) << px << " " << py;
            continue;
        }
        const bool within = std::any_of(planes.begin(), planes.end(), [](auto& p) { return p.side >= 0; });
        inside += within ? 1 : 0;
        if (!answered) {
            EXPECT_FALSE(within) << px << " " << py;
            continue;
        }
        const bool onOne =
            std::any_of(planes.begin(), planes.end(), [&](auto& p) { return std::fabs(p.z - got) <= 1e-9; });
        EXPECT_TRUE(onOne) << px << " " << py << " gave " << got << ", first plane " << planes[0].z;
    }
    return inside;
}

// A fan of long triangles around a dense cluster, so that many cells meet more triangles than a
// cell holds inline: every answer is the plane of a triangle holding the point, at vertices and
// edge midpoints too, and points outside the hull get none.
TEST_F(SurfaceTinTest, ElevationIsThePlaneOfATriangleHoldingThePoint) {
    std::vector<P> points{{0, 0, 5}};
    for (int k = 0; k < 48; ++k) {
        const double angle = 2 * M_PI * k / 48;
        points.push_back({100 * std::cos(angle), 100 * std::sin(angle), 10.0 + k % 7});
    }
    for (int k = 0; k < 600; ++k)
        points.push_back({-3 + (k * 37 % 101) * 0.06, -3 + (k * 61 % 103) * 0.06, 5 + (k % 11) * 0.3});
    ASSERT_TRUE(build("FAN", points, {{{-50, -20, 8}, {0, 30, 9}, {40, -10, 7}}}));
    const Triangles t = currentTriangles();
    std::vector<std::pair<double, double>> queries;
    for (int k = 0; k < 4000; ++k)
        queries.emplace_back(-110 + (k * 7919 % 4001) * 0.055, -110 + (k * 104729 % 3989) * 0.0551);
    t.addVerticesAndEdges(queries, {0.5});
    EXPECT_GT(expectPlanesHolding("FAN", t, queries), 2000);
}

// Scattered ground in survey coordinates with crossing breaklines, as a user's points come: the
// cells list only the triangles that may hold their points, and still every point on a vertex,
// anywhere along an edge, on a breakline or inside gets its triangle's plane, and none outside.
TEST_F(SurfaceTinTest, ElevationOnScatteredGroundWithBreaklinesIsThePlaneHoldingThePoint) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> coord(0, 200), height(90, 110);
    std::vector<P> points;
    for (int k = 0; k < 600; ++k)
        points.push_back({500000 + coord(random), 4000000 + coord(random), height(random)});
    std::vector<std::vector<P>> lines;
    for (int k = 0; k < 12; ++k) {
        std::vector<P> line;
        for (int v = 0; v < 3; ++v)
            line.push_back({500000 + coord(random), 4000000 + coord(random), height(random)});
        lines.push_back(line);
    }
    ASSERT_TRUE(build("SCATTER", points, lines));
    const Triangles t = currentTriangles();
    std::vector<std::pair<double, double>> queries;
    std::uniform_real_distribution<double> around(-20, 220);
    for (int k = 0; k < 2000; ++k)
        queries.emplace_back(500000 + around(random), 4000000 + around(random));
    t.addVerticesAndEdges(queries, {1e-7, 0.3141});
    for (const auto& line : lines)
        for (std::size_t v = 0; v + 1 < line.size(); ++v)
            queries.emplace_back((line[v].x + line[v + 1].x) / 2, (line[v].y + line[v + 1].y) / 2);
    EXPECT_GT(expectPlanesHolding("SCATTER", t, queries), 2000);
}

// Queries one after another along a path, as a stake-out or a road asks: each starts from the
// triangle the last one found and walks on. Over ground with a hole and a gap the longest side
// limit leaves, the walk meets the outline, crosses breaklines and jumps off the surface and back,
// and every answer is still the plane of a triangle holding the point, and none off the surface.
TEST_F(SurfaceTinTest, QueriesAlongAPathAnswerAsTheTrianglesHoldingThem) {
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> coord(0, 100), height(90, 110);
    std::vector<P> points;
    while (points.size() < 1500) {
        const double x = coord(random), y = coord(random);
        const bool hole = std::hypot(x - 40, y - 50)<15, gap = x> 70 && x < 80;
        if (!hole && !gap) points.push_back({500000 + x, 4000000 + y, height(random)});
    }
    const std::vector<std::vector<P>> lines{{{500010, 4000010, 95}, {500060, 4000090, 105}},
                                            {{500010, 4000090, 100}, {500060, 4000010, 101}}};
    vfSetMaxside(8);
    ASSERT_TRUE(build("PATH", points, lines));
    const Triangles t = currentTriangles();
    std::vector<std::pair<double, double>> path;
    // Rows to and fro in short steps, then steps alternating between two far places.
    for (double y = -5; y <= 105; y += 3.7)
        for (double s = -5; s <= 105; s += 0.37)
            path.emplace_back(500000 + (int(y) % 2 ? 100 - s : s), 4000000 + y);
    for (int k = 0; k < 400; ++k)
        path.emplace_back(500000 + (k % 2 ? 5 : 95) + k * 0.01, 4000000 + 20 + k * 0.1);
    EXPECT_GT(expectPlanesHolding("PATH", t, path), 5000);
}

// The same path through qsGetZ, with each vertex and edge midpoint (held by two or more
// triangles) after it in turn: each answer, to the last bit, and which queries get none, are
// those captured from the lookup before its query path was trimmed.
TEST_F(SurfaceTinTest, QueriesAlongAPathGiveTheEarlierElevationsBitForBit) {
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> coord(0, 100), height(90, 110);
    std::vector<P> points;
    while (points.size() < 1500)
        points.push_back({500000 + coord(random), 4000000 + coord(random), height(random)});
    ASSERT_TRUE(build("BITS", points));
    const Triangles t = currentTriangles();
    std::vector<std::pair<double, double>> path;
    for (double y = -5; y <= 105; y += 1.3)
        for (double s = -5; s <= 105; s += 0.29)
            path.emplace_back(500000 + (int(y) % 2 ? 100 - s : s), 4000000 + y);
    t.addVerticesAndEdges(path, {0.5});
    // FNV-1a over each answer's bits, or over 1 for none.
    std::uint64_t digest = 14695981039346656037u;
    int answered = 0;
    for (const auto& [x, y] : path) {
        double z = 0;
        const bool inside = qsGetZ("BITS", x, y, &z) == 1;
        answered += inside;
        std::uint64_t bits = 1;
        if (inside) std::memcpy(&bits, &z, sizeof bits);
        digest = (digest ^ bits) * 1099511628211u;
    }
    EXPECT_EQ(path.size(), 42736u);
    EXPECT_EQ(answered, 36740);
    EXPECT_EQ(digest, 9253563467174621786u);
}

// A hint from elsewhere, stale, out of range or of another surface, only costs a test: the answer
// is the one without a hint, on the plane z = 2x + 3y + 1.
TEST(TinLookup, AnyHintGivesThePlaneHoldingThePoint) {
    std::vector<TinPoint> points, other{{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}};
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> coord(0, 100);
    for (int k = 0; k < 500; ++k) {
        const double x = coord(random), y = coord(random);
        points.push_back({x, y, 2 * x + 3 * y + 1});
    }
    for (int k = 0; k < 3000; ++k)
        other.push_back({coord(random) * 10, coord(random) * 10, 0});
    Tin tin, big;
    ASSERT_TRUE(BuildTin(points, {}, TinSettings{}, tin));
    ASSERT_TRUE(BuildTin(other, {}, TinSettings{}, big));
    Tin::Hint ofBig;
    double z = NAN;
    ASSERT_TRUE(big.ElevationAt(990, 5, z, ofBig));
    for (long face : {-7L, 0L, 3L, ofBig.face, 1L << 40}) {
        Tin::Hint hint{face};
        for (int k = 0; k < 50; ++k) {
            const double x = coord(random), y = coord(random);
            double plain = NAN;
            const bool inside = tin.ElevationAt(x, y, plain);
            z = NAN;
            ASSERT_EQ(inside, tin.ElevationAt(x, y, z, hint)) << face;
            if (inside) {
                EXPECT_NEAR(2 * x + 3 * y + 1, z, 1e-9) << face;
            }
        }
    }
}

// Whether (x, y) lies in the face or within a hair of it.
bool holds(const Tin::Face& f, double x, double y) {
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        const double side = (f.x[n] - f.x[k]) * (y - f.y[k]) - (f.y[n] - f.y[k]) * (x - f.x[k]);
        if (side < -1e-6) return false;
    }
    return true;
}

// 3000 points drawn over a 100 m square, of which those beyond corner in x and y are kept one in
// every: a sparse corner of long triangles. Elevations on the plane slope * (2x + 3y) + 1.
std::vector<TinPoint> sparseCorner(std::mt19937_64& random, double corner, int every, double slope) {
    std::uniform_real_distribution<double> coord(0, 100);
    std::vector<TinPoint> points;
    for (int k = 0; k < 3000; ++k) {
        const double x = coord(random), y = coord(random);
        if (x > corner && y > corner && k % every) continue;
        points.push_back({x, y, slope * (2 * x + 3 * y) + 1});
    }
    return points;
}

// Before its cells are made a surface finds the faces near a rectangle and the face under a point
// by the faces' order along the curve: over a sparse corner with long triangles and a gap where
// long ones were dropped, every face meeting the rectangle is among them, and a point is found in
// a face exactly where the cells of a copy built apart find one.
TEST(TinLookup, LookupsBeforeTheCellsAreMadeAnswerAsTheCells) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> coord(0, 100);
    const std::vector<TinPoint> points = sparseCorner(random, 70, 100, 0);
    TinSettings settings;
    settings.maxSide = 25;
    Tin fresh, cells;
    ASSERT_TRUE(BuildTin(points, {}, settings, fresh));
    ASSERT_TRUE(BuildTin(points, {}, settings, cells));
    double z = 0;
    cells.ElevationAt(50, 50, z);
    std::vector<const Tin::Face*> near;
    std::uniform_real_distribution<double> size(0, 4);
    for (int k = 0; k < 400; ++k) {
        const double x = coord(random) * 1.1 - 5, y = coord(random) * 1.1 - 5, w = size(random),
                     h = size(random);
        fresh.FacesNear(x, y, x + w, y + h, near);
        std::set<std::uint32_t> found;
        for (const Tin::Face* face : near)
            found.insert(face->triangle);
        for (std::size_t t = 0; t < fresh.Triangles().size(); ++t) {
            const auto& tri = fresh.Triangles()[t];
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (auto v : tri) {
                x0 = std::min(x0, fresh.Points()[v].x), x1 = std::max(x1, fresh.Points()[v].x);
                y0 = std::min(y0, fresh.Points()[v].y), y1 = std::max(y1, fresh.Points()[v].y);
            }
            if (x0 <= x + w && x1 >= x && y0 <= y + h && y1 >= y) {
                EXPECT_TRUE(found.count(std::uint32_t(t))) << "rectangle " << k << " triangle " << t;
            }
        }
        Tin::Hint hint, cellHint;
        const Tin::Face* face = fresh.FaceAt(x, y, hint);
        const Tin::Face* cellFace = cells.FaceAt(x, y, cellHint);
        ASSERT_EQ(face == nullptr, cellFace == nullptr) << x << ", " << y;
        if (face) {
            EXPECT_TRUE(holds(*face, x, y)) << x << ", " << y;
        }
    }
}

// Before the grid is made an elevation is found by a walk over the triangulation's neighbours, and
// once the walks have cost enough by the grid: over a plane with a sparse corner, its long
// triangles dropped (a concave outline and gaps) or kept (a convex outline), queries near and far
// from each other, on the outline, in the gaps and outside answer as a copy whose grid was made
// first, each the plane's value.
TEST(TinLookup, ElevationsBeforeTheGridAnswerAsTheGrid) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> coord(0, 100);
    const std::vector<TinPoint> points = sparseCorner(random, 60, 50, 1);
    // A concave outline with gaps, and the whole convex hull.
    for (double maxSide : {12.0, 0.0}) {
        TinSettings settings;
        settings.maxSide = maxSide;
        Tin fresh, gridded;
        ASSERT_TRUE(BuildTin(points, {}, settings, fresh));
        ASSERT_TRUE(BuildTin(points, {}, settings, gridded));
        ASSERT_FALSE(gridded.Faces().empty());
        std::uniform_real_distribution<double> near(-0.5, 0.5);
        Tin::Hint hint, gridHint;
        double x = 50, y = 50;
        for (int k = 0; k < 20000; ++k) {
            if (k % 3 == 0) {
                x = coord(random) * 1.2 - 10, y = coord(random) * 1.2 - 10;
            } else {
                x += near(random), y += near(random);
            }
            if (k % 97 == 0)
                x = points[std::size_t(k) % points.size()].x, y = points[std::size_t(k) % points.size()].y;
            double z = NAN, gridZ = NAN;
            const bool inside = fresh.ElevationAt(x, y, z, hint);
            ASSERT_EQ(gridded.ElevationAt(x, y, gridZ, gridHint), inside) << k << ": " << x << ", " << y;
            if (inside) {
                EXPECT_NEAR(2 * x + 3 * y + 1, z, 1e-9) << k;
            }
        }
    }
}

// Each face's neighbours across its edges, by triangle (kNoTriangle on the outline).
std::vector<std::array<std::uint32_t, 4>> linksOf(const Tin& tin) {
    const auto e = tin.Extents();
    std::vector<const Tin::Face*> faces;
    tin.FacesNear(e[0], e[1], e[3], e[4], faces);
    std::vector<std::array<std::uint32_t, 4>> links;
    for (const Tin::Face* face : faces) {
        std::array<std::uint32_t, 4> row{face->triangle};
        for (int k = 0; k < 3; ++k) {
            const Tin::Face* across = tin.Across(*face, k);
            row[std::size_t(k) + 1] = across ? across->triangle : kNoTriangle;
        }
        links.push_back(row);
    }
    std::sort(links.begin(), links.end());
    return links;
}

// The triangulation's own neighbours link the faces as a search for the shared edges does: over
// crossing breaklines, with long triangles dropped, and for a triangle given clockwise.
TEST(TinLookup, TheTriangulationsNeighboursLinkAsTheSharedEdges) {
    std::vector<TinPoint> points;
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> coord(0, 100);
    for (int k = 0; k < 2000; ++k)
        points.push_back({coord(random), coord(random), coord(random)});
    TinSettings settings;
    settings.maxSide = 6;
    Tin built;
    ASSERT_TRUE(BuildTin(points, {{{1, 1, 0}, {99, 99, 5}}, {{1, 99, 0}, {99, 1, 5}}}, settings, built));
    ASSERT_LT(built.Triangles().size(), 2 * points.size() - 2) << "some triangles dropped";
    const Tin searched(built.Points(), built.Triangles(), built.Breaklines());
    EXPECT_EQ(linksOf(searched), linksOf(built));

    // Two triangles over a square, the second clockwise: turned, its edges 0 and 2 trade places.
    const std::vector<TinPoint> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<TinTriangle> triangles{{0, 1, 2}, {0, 2, 3}}, turned{{0, 1, 2}, {0, 3, 2}};
    const Tin given(square, turned, {}, {{{kNoTriangle, kNoTriangle, 1}}, {{kNoTriangle, kNoTriangle, 0}}});
    EXPECT_EQ(linksOf(Tin(square, triangles, {})), linksOf(given));
}

// The outline's points by the triangulation's neighbours and by a search of the shared edges: all
// but the middle of a 3 by 3 grid, and every point on the hull or a gap where long triangles were
// dropped.
TEST(TinLookup, OutlinePointsAreTheCornersOfEdgesOfOneTriangle) {
    std::vector<TinPoint> grid;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            grid.push_back({double(x), double(y), 0});
    Tin built;
    ASSERT_TRUE(BuildTin(grid, {}, TinSettings{}, built));
    const std::vector<std::uint32_t> ring{0, 1, 2, 3, 5, 6, 7, 8};
    ASSERT_EQ(grid, built.Points());
    EXPECT_EQ(ring, built.OutlinePoints());
    EXPECT_EQ(ring, Tin(built.Points(), built.Triangles(), {}).OutlinePoints());

    std::vector<TinPoint> points;
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coord(0, 100);
    for (int k = 0; k < 2000; ++k)
        points.push_back({coord(random), coord(random), 0});
    TinSettings settings;
    settings.maxSide = 5;
    ASSERT_TRUE(BuildTin(points, {}, settings, built));
    const Tin searched(built.Points(), built.Triangles(), {});
    EXPECT_GT(built.OutlinePoints().size(), 100u) << "gaps inside as well as the hull";
    EXPECT_EQ(searched.OutlinePoints(), built.OutlinePoints());
}

TEST_F(SurfaceTinTest, CoincidentPointsKeepTheFirstAndBadListsFail) {
    ASSERT_TRUE(build("D", {{0, 0, 1}, {10, 0, 1}, {0, 10, 1}, {1e-10, 0, 99}, {0, 0, 42}, {NAN, 1, 1}}));
    long counts[3], last;
    double extents[6];
    float values[6];
    char text[256];
    ASSERT_EQ(1, vfGetStats("D", extents, counts, values, text, 256, &last));
    EXPECT_EQ(3, counts[0]);
    EXPECT_EQ(1, extents[5]);

    EXPECT_FALSE(build("Two", {{0, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(build("Line", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
    EXPECT_FALSE(build("bad name", kSquare));
    EXPECT_EQ(0, qsAddListPnt(1, 1, 1)); // no list open
}

TEST_F(SurfaceTinTest, CrossingBreaklinesAreSplitWithElevationsAlongThem) {
    // Both breaklines are at 5 where they cross.
    const std::vector<P> corners{{0, 0, 0}, {10, 0, 5}, {10, 10, 10}, {0, 10, 5}};
    ASSERT_TRUE(build("X", corners, {{{0, 0, 0}, {10, 10, 10}}, {{10, 0, 5}, {0, 10, 5}}}));
    int count = 0;
    std::vector<double> x, y, zs;
    std::vector<int> faces, ends;
    qsAddListStart("X");
    for (const auto& p : corners)
        qsAddListPnt(p.x, p.y, p.z);
    qsAddListEnd();
    qsAddBrkListStart_multiple("X", 1000);
    qsAddBrkListPnt_multiple(qsAddBrkListPnt_multiple(1, 0, 0, 0, 1000), 10, 10, 10, 1000);
    qsAddBrkListPnt_multiple(qsAddBrkListPnt_multiple(1, 10, 0, 5, 1000), 0, 10, 5, 1000);
    ASSERT_EQ(1, qsAddBrkListEnd_multiple());
    ASSERT_EQ(1, qsGetPointsCurrentSurface(&count, x, y, zs, faces, ends));
    ASSERT_EQ(5, count);
    EXPECT_NEAR(5, x[4], 1e-9);
    EXPECT_NEAR(5, y[4], 1e-9);
    // Half way along either breakline.
    EXPECT_NEAR(5, zs[4], 1e-9);
    EXPECT_EQ(4u, ends.size());
}

// Where breaklines disagree at a crossing, the first given holds; a line crossed many times gets
// each crossing by distance along it between its own vertices, not the crossing lines' heights.
TEST_F(SurfaceTinTest, CrossingsTakeTheFirstBreaklineGivenAndItsDistanceAlongIt) {
    const std::vector<P> corners{{0, 0, 0}, {100, 0, 0}, {100, 10, 0}, {0, 10, 0}};
    // z = x along the long line (0 to 100 at y = 5); twenty short lines at z = 50 across it at
    // x = 2.5, 7.5, ... 97.5.
    const std::vector<P> along{{0, 5, 0}, {100, 5, 100}};
    std::vector<std::vector<P>> across;
    for (int k = 0; k < 20; ++k)
        across.push_back({{2.5 + 5 * k, 1, 50}, {2.5 + 5 * k, 9, 50}});
    const auto crossingHeights = [&](bool alongFirst) {
        std::vector<std::vector<P>> lines = across;
        lines.insert(alongFirst ? lines.begin() : lines.end(), along);
        EXPECT_TRUE(build("CROSS", corners, lines));
        int count = 0;
        std::vector<double> x, y, zs;
        std::vector<int> faces, ends;
        EXPECT_EQ(1, qsGetPointsCurrentSurface(&count, x, y, zs, faces, ends));
        std::vector<std::pair<double, double>> made; // x, z of the points on y = 5 between the ends
        for (int k = 0; k < count; ++k)
            if (std::fabs(y[k] - 5) < 1e-9 && x[k] > 1e-9 && x[k] < 100 - 1e-9)
                made.emplace_back(x[k], zs[k]);
        std::sort(made.begin(), made.end());
        return made;
    };
    const auto first = crossingHeights(true);
    ASSERT_EQ(20u, first.size());
    for (const auto& [x, z] : first)
        EXPECT_NEAR(x, z, 1e-9) << "along the long line at x = " << x;
    const auto last = crossingHeights(false);
    ASSERT_EQ(20u, last.size());
    for (const auto& [x, z] : last)
        EXPECT_NEAR(50, z, 1e-9) << "the short line given first holds at x = " << x;
}

// The lookup grid comes with the first query: threads asking at once all wait for the one grid
// and get what one thread alone gets, z = 2x + 3y + 1 over scattered ground.
TEST(TinLookup, FirstQueriesFromSeveralThreadsAgree) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> coord(0, 100);
    std::vector<TinPoint> points{{0, 0, 1}, {100, 0, 201}, {100, 100, 501}, {0, 100, 301}};
    for (int k = 0; k < 2000; ++k) {
        const double x = coord(random), y = coord(random);
        points.push_back({x, y, 2 * x + 3 * y + 1});
    }
    Tin tin;
    ASSERT_TRUE(BuildTin(points, {}, TinSettings{}, tin));
    std::vector<std::pair<double, double>> queries;
    for (int k = 0; k < 500; ++k)
        queries.emplace_back(coord(random), coord(random));
    std::vector<std::vector<double>> found(4);
    std::vector<std::thread> threads;
    for (auto& heights : found)
        threads.emplace_back([&] {
            for (const auto& [x, y] : queries) {
                double z = NAN;
                heights.push_back(tin.ElevationAt(x, y, z) ? z : NAN);
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& heights : found)
        for (std::size_t k = 0; k < queries.size(); ++k)
            EXPECT_NEAR(2 * queries[k].first + 3 * queries[k].second + 1, heights[k], 1e-6);
}

TEST_F(SurfaceTinTest, LongestSideLimitAndGridMode) {
    // A long thin spike beside a unit square: its triangles have sides over 5.
    const std::vector<P> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {20, 0.5, 0}};
    vfSetMaxside(5);
    ASSERT_TRUE(build("Limited", points));
    EXPECT_TRUE(std::isnan(z("Limited", 5, 0.5)));
    EXPECT_NEAR(0, z("Limited", 0.5, 0.5), 1e-12);

    vfSetMaxside(0);
    vfSetTinOrTgrid(1);
    vfSetGridSize(2.5);
    ASSERT_TRUE(build("Grid", {{0, 0, 0}, {10, 0, 10}, {10, 10, 10}, {0, 10, 0}}));
    long counts[3], last;
    double extents[6];
    float values[6];
    char text[256];
    ASSERT_EQ(1, vfGetStats("Grid", extents, counts, values, text, 256, &last));
    EXPECT_EQ(25, counts[0]);
    EXPECT_EQ(32, counts[1]);
    EXPECT_STREQ("Grid", text);
    EXPECT_NEAR(7.5, z("Grid", 7.5, 3), 1e-9);

    vfSetGridSize(0); // grid mode without a cell size cannot build
    EXPECT_FALSE(build("NoGrid", kSquare));

    vfSetTinOrTgrid(0);
    vfSetFilterElev(1);
    vfSetMinElev(0), vfSetMaxElev(5);
    ASSERT_TRUE(build("Filtered", {{0, 0, 0}, {10, 0, 1}, {0, 10, 2}, {10, 10, 50}}));
    EXPECT_TRUE(std::isnan(z("Filtered", 9, 9)));
    EXPECT_NEAR(0.5, z("Filtered", 5, 0), 1e-9);
}

class Recorder : public ContourSink {
public:
    void Polyline(double elevation, const std::vector<double>& xyz) override {
        lines.emplace_back(elevation, xyz);
    }
    std::vector<std::pair<double, std::vector<double>>> lines;
};

TEST_F(SurfaceTinTest, ContoursOfAPlaneAreStraightLinesAtTheLevels) {
    // z = x over a 10 by 10 square with inner points, so lines run across several triangles.
    std::vector<P> points;
    for (int i = 0; i <= 10; i += 5)
        for (int j = 0; j <= 10; j += 5)
            points.push_back({double(i) + 0.3 * (j == 5), double(j), double(i) + 0.3 * (j == 5)});
    ASSERT_TRUE(build("Plane", points));
    Recorder recorder;
    qsSetContourSink(&recorder);
    ASSERT_EQ(1, qsContour("Plane", 0, 100, 200, 1, 0));
    std::set<double> levels;
    for (const auto& [level, xyz] : recorder.lines) {
        levels.insert(level);
        for (std::size_t k = 0; k < xyz.size(); k += 3) {
            EXPECT_NEAR(level - 100, xyz[k], 1e-9); // relative to the origin
            EXPECT_NEAR(level - 1, xyz[k + 2], 1e-12);
        }
    }
    for (double level : {2.0, 4.0, 6.0, 8.0}) {
        EXPECT_TRUE(levels.count(level)) << level;
        const auto lines = std::count_if(recorder.lines.begin(), recorder.lines.end(),
                                         [&](const auto& line) { return line.first == level; });
        EXPECT_EQ(1, lines) << "one joined line at " << level;
    }
    vfSetContourInterval(0);
    EXPECT_EQ(0, qsContour("Plane", 0, 0, 0, 0, 0));
    vfSetContourInterval(1e-12);
    EXPECT_EQ(0, qsContour("Plane", 0, 0, 0, 0, 0));
}

// A peak of 6 over a 10 by 10 square: at height h the level runs round a square of half side
// 5 (1 - h / 6) about the middle, through the four edges up to the top, and closes; the top itself
// only touches level 6, which gives no line.
TEST_F(SurfaceTinTest, ContoursRoundAPeakCloseAndTheTopGivesNone) {
    ASSERT_TRUE(build("Peak", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 6}}));
    Recorder recorder;
    qsSetContourSink(&recorder);
    ASSERT_EQ(1, qsContour("Peak", 0, 0, 0, 0, 0));
    ASSERT_EQ(2u, recorder.lines.size());
    for (const auto& [level, xyz] : recorder.lines) {
        ASSERT_EQ(15u, xyz.size()) << level << ": four sides and the first corner again";
        EXPECT_EQ(xyz[0], xyz[12]);
        EXPECT_EQ(xyz[1], xyz[13]);
        const double half = 5 * (1 - level / 6);
        std::set<std::pair<double, double>> corners;
        for (std::size_t k = 0; k < 12; k += 3) {
            EXPECT_NEAR(half, std::fabs(xyz[k] - 5), 1e-9) << level;
            EXPECT_NEAR(half, std::fabs(xyz[k + 1] - 5), 1e-9) << level;
            EXPECT_EQ(level, xyz[k + 2]);
            corners.insert({std::round(xyz[k]), std::round(xyz[k + 1])});
        }
        EXPECT_EQ(4u, corners.size()) << level << ": each corner once";
    }
    EXPECT_EQ(2.0, recorder.lines[0].first);
    EXPECT_EQ(4.0, recorder.lines[1].first);
}

// Three triangles of a surface file over one edge from (0, 0, 0) to (10, 0, 10): level 5 crosses
// that edge at (5, 0) in all three. The first two crossings there join; the third ends a line of
// its own there rather than joining a line twice.
TEST(TinContoursTest, AnEdgeOfThreeTrianglesJoinsTwoOfThem) {
    const Tin tin({{0, 0, 0}, {10, 0, 10}, {0, 10, 0}, {0, -10, 0}, {-10, 10, 0}},
                  {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}}, {});
    TinSettings settings;
    settings.contourInterval = 5;
    std::vector<ContourLine> lines;
    ASSERT_TRUE(TraceContours(tin, settings, lines));
    ASSERT_EQ(2u, lines.size());
    // From the first triangle's other edge (half way to (0, 10)), over the shared edge, to the
    // second's (half way to (0, -10)); then the third's from the shared edge to (-10, 10) half way.
    const std::vector<TinPoint> joined{{5, 5, 5}, {5, 0, 5}, {5, -5, 5}};
    const std::vector<TinPoint> alone{{5, 0, 5}, {0, 5, 5}};
    EXPECT_EQ(joined, lines[0].points);
    EXPECT_EQ(alone, lines[1].points);
}

TEST_F(SurfaceTinTest, ContoursToDxfUseTheCallersFormatsAndRefuseOthers) {
    ASSERT_TRUE(build("Plane", {{0, 0, 0}, {4, 0, 4}, {4, 4, 4}, {0, 4, 0}}));
    vfSetContourInterval(2);
    std::FILE* file = std::tmpfile();
    ASSERT_EQ(1, qsContourDefineDXF(file, "P %f\n", "E\n", "V %f %f %f\n"));
    ASSERT_EQ(1, qsContour("Plane", 0, 100, 100, 0, 1));
    std::rewind(file);
    char text[512] = {};
    std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(0, std::string(text).find("P 2.000000\nV 2.000000 "));
    EXPECT_NE(std::string::npos, std::string(text).find("E\n"));

    std::FILE* other = std::tmpfile();
    EXPECT_EQ(0, qsContourDefineDXF(other, "P %s\n", "E\n", "V %f %f %f\n"));
    EXPECT_EQ(0, qsContourDefineDXF(other, "P %f\n", "E %n\n", "V %f %f %f\n"));
    EXPECT_EQ(0, qsContourDefineDXF(other, "P %f\n", "E\n", "V %f %f\n"));
    EXPECT_EQ(0, qsContourDefineDXF(nullptr, "P %f\n", "E\n", "V %f %f %f\n"));
    std::fclose(other);
}

const std::vector<P> kPyramid{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 6}};

TEST_F(SurfaceTinTest, VolumesOfPrismAndPyramidAreExact) {
    ASSERT_TRUE(build("Flat", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}));
    auto r = volume("Flat", "", 0);
    EXPECT_NEAR(500, r[0], 500e-9);
    EXPECT_EQ(0, r[1]);
    EXPECT_NEAR(500, r[2], 500e-9);
    EXPECT_NEAR(40, r[3], 1e-9);
    EXPECT_NEAR(100, r[4], 1e-9);

    ASSERT_TRUE(build("Pyramid", kPyramid));
    r = volume("Pyramid", "", 0);
    EXPECT_NEAR(200, r[0], 200e-9);
    r = volume("Pyramid", "", 3);
    EXPECT_NEAR(25, r[0], 25e-9);
    EXPECT_NEAR(125, r[1], 125e-9);
    EXPECT_NEAR(-100, r[2], 100e-9);

    // The same against a surface at 3 whose triangles cross the pyramid's.
    ASSERT_TRUE(build("Three", {{-6, 5, 3}, {5, -6, 3}, {16, 5, 3}, {5, 16, 3}, {0, 0, 3}, {10, 10, 3}}));
    r = volume("Pyramid", "Three", 0);
    EXPECT_NEAR(25, r[0], 25e-9);
    EXPECT_NEAR(125, r[1], 125e-9);
    EXPECT_NEAR(100, r[4], 1e-9);

    double unused[5];
    EXPECT_EQ(0, vfVolSurface("Pyramid", "Missing", 0, unused));
    EXPECT_EQ(0, vfVolSurface("Missing", "", 0, unused));
}

TEST_F(SurfaceTinTest, AreaVolumeClipsToTheClosedPolygon) {
    ASSERT_TRUE(build("Flat", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}));
    auto area = [](const std::vector<std::pair<double, double>>& corners, double results[5]) {
        vfVolAreaStart("Flat", "", 0);
        vfVolAreaResetVertexList();
        for (const auto& [e, n] : corners)
            vfVolAreaAddVertex(n, e, 0);
        return vfVolAreaEnd(results);
    };
    double r[5];
    ASSERT_EQ(1, area({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, r));
    EXPECT_NEAR(180, r[0], 1e-9);
    EXPECT_NEAR(24, r[3], 1e-9);
    EXPECT_NEAR(36, r[4], 1e-9);
    // An L shape, reaching past the surface's edge: only the part over the surface counts.
    ASSERT_EQ(1, area({{5, 5}, {15, 5}, {15, 8}, {8, 8}, {8, 15}, {5, 15}}, r));
    EXPECT_NEAR(5 * 3 * 5 + 3 * 2 * 5, r[4] * 5, 1e-9);
    EXPECT_EQ(0, area({{0, 0}, {1, 1}}, r));
    EXPECT_EQ(0, area({{20, 20}, {30, 20}, {30, 30}}, r));
}

// Two planes over the same 10 by 10 square, each triangulated over its own random points, so that
// nearly every piece of the overlay is a triangle clipped by another. With u = x - 5, v = y - 5 the
// difference is d = u/10 - v/20 + 0.2; d is zero at u0 = v/2 - 2, and the cut over the square is
// the integral over v of (5 - u0)^2 / 20, the fill that of (u0 + 5)^2 / 20, the net 0.2 * 100.
TEST_F(SurfaceTinTest, VolumeBetweenTwoTriangulatedPlanesIsTheirIntegral) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0.1, 9.9);
    std::vector<P> tilted{{0, 0, 0}, {10, 0, 1}, {10, 10, 1}, {0, 10, 0}};
    std::vector<P> leaning{{0, 0, 0.05}, {10, 0, 0.05}, {10, 10, 0.55}, {0, 10, 0.55}};
    for (int k = 0; k < 300; ++k) {
        const double x = at(random), y = at(random);
        tilted.push_back({x, y, x / 10});
        const double e = at(random), n = at(random);
        leaning.push_back({e, n, 0.3 + (n - 5) / 20});
    }
    ASSERT_TRUE(build("Tilted", tilted));
    ASSERT_TRUE(build("Leaning", leaning));
    auto r = volume("Tilted", "Leaning", 0);
    EXPECT_NEAR(766.25 / 30, r[0], 1e-9);
    EXPECT_NEAR(166.25 / 30, r[1], 1e-9);
    EXPECT_NEAR(20, r[2], 1e-9);
    EXPECT_NEAR(100, r[4], 1e-9);

    // Against a level square at 0.5 in two triangles, each holding many of the tilted plane's
    // whole, and each base triangle when the square is the base: d = x/10 - 0.5, the cut the
    // integral of 10 d over x from 5 to 10, 12.5, the fill the same.
    ASSERT_TRUE(build("Level", {{0, 0, 0.5}, {10, 0, 0.5}, {10, 10, 0.5}, {0, 10, 0.5}}));
    for (const auto& [base, other] : {std::pair{"Tilted", "Level"}, std::pair{"Level", "Tilted"}}) {
        r = volume(base, other, 0);
        EXPECT_NEAR(12.5, r[0], 1e-9) << base;
        EXPECT_NEAR(12.5, r[1], 1e-9) << base;
        EXPECT_NEAR(100, r[4], 1e-9) << base;
    }

    // Over the square's half x > 5: the cut is 21.375 from v = -5 to 4, where d > 0 across the
    // half, and the integral of (7 - v/2)^2 / 20 from 4 to 5; the fill that of (v/2 - 2)^2 / 20.
    vfVolAreaStart("Tilted", "Leaning", 0);
    vfVolAreaResetVertexList();
    for (const auto& [e, n] : std::vector<std::pair<double, double>>{{5, -1}, {11, -1}, {11, 11}, {5, 11}})
        vfVolAreaAddVertex(n, e, 0);
    ASSERT_EQ(1, vfVolAreaEnd(r.data()));
    EXPECT_NEAR(21.375 + 33.875 / 30, r[0], 1e-9);
    EXPECT_NEAR(0.125 / 30, r[1], 1e-9);
    EXPECT_NEAR(22.5, r[2], 1e-9);
    EXPECT_NEAR(50, r[4], 1e-9);
}

// A reference in two blocks, x 0 to 4 and 6 to 10, 2 below a flat square whose two triangles each
// reach over both and over the gap between: only the 80 over the blocks count, 2 deep.
TEST_F(SurfaceTinTest, VolumeOverAReferenceWithAGapCountsEveryBlock) {
    ASSERT_TRUE(build("Square", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}}));
    std::vector<P> blocks;
    for (int y = 0; y <= 10; ++y)
        for (int x : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10})
            blocks.push_back({double(x), double(y), 3});
    vfSetMaxside(1.5); // no triangle across the gap
    ASSERT_TRUE(build("Blocks", blocks));
    const auto r = volume("Square", "Blocks", 0);
    EXPECT_NEAR(160, r[0], 1e-9);
    EXPECT_EQ(0, r[1]);
    EXPECT_NEAR(80, r[4], 1e-9);
}

// Cut, fill and area by brute force: every base triangle clipped by every reference triangle (and
// by a convex area's sides when one is given), each piece split where the difference of the two
// planes changes sign, each part integrated as its area times the mean of its corners' values.
struct BruteVolume {
    double cut = 0, fill = 0, area = 0;
};

using Corners = std::vector<std::array<double, 2>>;

// The part of a polygon where value(x, y) >= 0.
template <class Value> Corners keepWhere(const Corners& in, const Value& value) {
    Corners out;
    for (std::size_t k = 0; k < in.size(); ++k) {
        const auto& a = in[k];
        const auto& b = in[(k + 1) % in.size()];
        const double va = value(a[0], a[1]), vb = value(b[0], b[1]);
        if (va >= 0) out.push_back(a);
        if ((va >= 0) != (vb >= 0)) {
            const double t = va / (va - vb);
            out.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
    }
    return out;
}

// value >= 0 on the left of the line from a to b.
auto leftOf(const std::array<double, 2>& a, const std::array<double, 2>& b) {
    return [=](double x, double y) { return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]); };
}

template <class Value> double integral(const Corners& poly, const Value& value, double* area = nullptr) {
    double sum = 0;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
        const auto &a = poly[0], &b = poly[k], &c = poly[k + 1];
        const double piece = std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
        if (area) *area += piece;
        sum += piece * (value(a[0], a[1]) + value(b[0], b[1]) + value(c[0], c[1])) / 3;
    }
    return sum;
}

struct Plane {
    double a, b, c;
    double operator()(double x, double y) const { return a * x + b * y + c; }
};

// The triangles of a surface, each turned counter-clockwise, with their planes.
std::vector<std::pair<Corners, Plane>> trianglesOf(const char* name) {
    int count = 0, length = 0;
    std::vector<double> p;
    std::vector<int> faces;
    EXPECT_EQ(1, qsTinNew(name));
    EXPECT_EQ(1, qsGetPoints(&count, p, &length, faces));
    std::vector<std::pair<Corners, Plane>> out;
    for (std::size_t f = 0; f + 3 < faces.size(); f += 4) {
        const double* q[3] = {&p[3 * std::size_t(faces[f + 1])], &p[3 * std::size_t(faces[f + 2])],
                              &p[3 * std::size_t(faces[f + 3])]};
        const double ux = q[1][0] - q[0][0], uy = q[1][1] - q[0][1], uz = q[1][2] - q[0][2];
        const double vx = q[2][0] - q[0][0], vy = q[2][1] - q[0][1], vz = q[2][2] - q[0][2];
        const double det = ux * vy - vx * uy;
        const double a = (uz * vy - vz * uy) / det, b = (ux * vz - vx * uz) / det;
        Corners corners{{q[0][0], q[0][1]}, {q[1][0], q[1][1]}, {q[2][0], q[2][1]}};
        if (det < 0) std::swap(corners[1], corners[2]);
        out.push_back({corners, Plane{a, b, q[0][2] - a * q[0][0] - b * q[0][1]}});
    }
    return out;
}

BruteVolume bruteVolume(const char* base, const char* reference, const Corners& area = {}) {
    BruteVolume v;
    const auto references = trianglesOf(reference);
    for (const auto& [b, top] : trianglesOf(base)) {
        Corners region = b;
        for (std::size_t k = 0; k < area.size() && region.size() >= 3; ++k)
            region = keepWhere(region, leftOf(area[k], area[(k + 1) % area.size()]));
        for (const auto& [r, bottom] : references) {
            Corners piece = region;
            for (std::size_t k = 0; k < 3 && piece.size() >= 3; ++k)
                piece = keepWhere(piece, leftOf(r[k], r[(k + 1) % 3]));
            if (piece.size() < 3) continue;
            const auto height = [&](double x, double y) { return top(x, y) - bottom(x, y); };
            const auto depth = [&](double x, double y) { return -height(x, y); };
            integral(piece, height, &v.area);
            v.cut += integral(keepWhere(piece, height), height);
            v.fill += integral(keepWhere(piece, depth), depth);
        }
    }
    return v;
}

// The library's volume of the base over the reference: whole, or inside the area's corners.
std::array<double, 5> libraryVolume(const char* base, const char* reference, const Corners& area) {
    std::array<double, 5> r{};
    if (area.empty()) {
        EXPECT_EQ(1, vfVolSurface(base, reference, 0, r.data()));
        return r;
    }
    vfVolAreaStart(base, reference, 0);
    vfVolAreaResetVertexList();
    for (const auto& [e, n] : area)
        vfVolAreaAddVertex(n, e, 0);
    EXPECT_EQ(1, vfVolAreaEnd(r.data()));
    return r;
}

// Rough random surfaces crossing each other many times, over the same square or shifted off it,
// one with gaps where long triangles were dropped, whole and inside a convex area: the overlay's
// cut, fill and area are the brute force's to rounding.
TEST_F(SurfaceTinTest, VolumeBetweenRandomSurfacesIsTheBruteForceOverlays) {
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> unit(0, 1);
    auto surface = [&](const char* name, double shift, int points) {
        std::vector<P> list;
        for (int k = 0; k < points; ++k)
            list.push_back({shift + 10 * unit(random), 10 * unit(random), unit(random)});
        return build(name, list);
    };
    ASSERT_TRUE(surface("A", 0, 60));
    ASSERT_TRUE(surface("B", 0, 45));
    ASSERT_TRUE(surface("Shifted", 4, 50));
    vfSetMaxside(2.5);
    ASSERT_TRUE(surface("Gaps", 0, 80));
    vfSetMaxside(0);
    const Corners square{{2, 1}, {9, 2}, {8, 8}, {1, 7}};
    for (const auto& [base, reference] : {std::pair{"A", "B"}, std::pair{"B", "A"}, std::pair{"A", "Shifted"},
                                          std::pair{"Shifted", "A"}, std::pair{"A", "Gaps"}}) {
        for (const bool inArea : {false, true}) {
            const BruteVolume expected = bruteVolume(base, reference, inArea ? square : Corners{});
            const auto r = libraryVolume(base, reference, inArea ? square : Corners{});
            const double scale = 1e-12 * (expected.cut + expected.fill);
            ASSERT_GT(expected.cut, 0.1) << base << " over " << reference;
            ASSERT_GT(expected.fill, 0.1) << base << " over " << reference;
            EXPECT_NEAR(expected.cut, r[0], scale)
                << base << " over " << reference << (inArea ? " in area" : "");
            EXPECT_NEAR(expected.fill, r[1], scale)
                << base << " over " << reference << (inArea ? " in area" : "");
            EXPECT_NEAR(expected.area, r[4], 1e-12 * expected.area) << base << " over " << reference;
        }
    }
}

// Smooth ground sampled at different random points and raised, so that most base triangles lie
// wholly above or below the reference wherever they meet it: the pairs where the difference changes
// sign inside triangles or has both signs over large regions, where the reference is smaller
// than the base, larger, or has a hole, whole and inside an area, are the brute force's to rounding.
TEST_F(SurfaceTinTest, VolumeBetweenSmoothSurfacesIsTheBruteForceOverlays) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto ground = [](double x, double y) { return 10 + std::sin(x / 3) + std::cos(y / 4); };
    struct Sampled {
        const char* name;
        double from, to;                    // the square sampled, both ways
        double (*rise)(double x, double y); // above the ground
        double holeRadius;                  // none sampled within it of (5, 5)
    };
    const Sampled surfaces[] = {
        {"Base", 0, 10, [](double, double) { return 0.0; }, 0},
        {"Raised", 0, 10, [](double, double) { return 0.5; }, 0},
        {"Lowered", 0.3, 9.7, [](double x, double) { return -0.4 + 0.02 * x; }, 0},
        {"Waves", 0, 10, [](double x, double y) { return 0.3 * std::sin(x + y / 2); }, 0},
        {"Crossing", 0, 10, [](double x, double) { return 0.04 * (x - 6.5); }, 0},
        {"Inner", 2.5, 7.5, [](double, double) { return 0.5; }, 0},
        {"Outer", -2, 12, [](double, double) { return -0.5; }, 0},
        {"Holed", 0, 10, [](double, double) { return 0.5; }, 2},
    };
    for (const Sampled& s : surfaces) {
        std::vector<P> list;
        // The corners first, so that the outline of each is its square.
        for (const double x : {s.from, s.to})
            for (const double y : {s.from, s.to})
                list.push_back({x, y, ground(x, y) + s.rise(x, y)});
        while (list.size() < 300) {
            const double x = s.from + (s.to - s.from) * unit(random);
            const double y = s.from + (s.to - s.from) * unit(random);
            if (std::hypot(x - 5, y - 5) < s.holeRadius) continue;
            list.push_back({x, y, ground(x, y) + s.rise(x, y)});
        }
        vfSetMaxside(s.holeRadius > 0 ? 1.5 : 0); // no triangle across the hole
        ASSERT_TRUE(build(s.name, list)) << s.name;
    }
    vfSetMaxside(0);
    const Corners convex{{1, 1}, {9, 1.5}, {8.5, 9}, {1.5, 8}};
    for (const auto& [base, reference] :
         {std::pair{"Base", "Raised"}, std::pair{"Raised", "Base"}, std::pair{"Base", "Lowered"},
          std::pair{"Base", "Waves"}, std::pair{"Base", "Crossing"}, std::pair{"Crossing", "Base"},
          std::pair{"Base", "Inner"}, std::pair{"Inner", "Base"}, std::pair{"Base", "Outer"},
          std::pair{"Base", "Holed"}, std::pair{"Holed", "Base"}}) {
        for (const bool inArea : {false, true}) {
            const BruteVolume expected = bruteVolume(base, reference, inArea ? convex : Corners{});
            const auto r = libraryVolume(base, reference, inArea ? convex : Corners{});
            const double scale = 1e-12 * (expected.cut + expected.fill);
            const std::string what = std::string(base) + " over " + reference + (inArea ? " in area" : "");
            EXPECT_NEAR(expected.cut, r[0], scale) << what;
            EXPECT_NEAR(expected.fill, r[1], scale) << what;
            EXPECT_NEAR(expected.area, r[4], 1e-12 * expected.area) << what;
        }
    }
}

// A damaged base, a 4 by 4 grid of unit squares 1 above a level reference with one inner triangle
// listed twice, so that its edges each join three triangles: every triangle still counts, the cut
// the plan area of all of them, 16 and the repeated 0.5.
TEST(SurfaceVolume, DamagedBaseCountsEveryTriangle) {
    std::vector<TinPoint> points;
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4; ++x)
            points.push_back({double(x), double(y), 1});
    std::vector<TinTriangle> triangles;
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) {
            const std::uint32_t a = 5 * y + x;
            triangles.push_back({a, a + 1, a + 6});
            triangles.push_back({a, a + 6, a + 5});
        }
    triangles.push_back(triangles[10]);
    const Tin base(points, triangles, {});
    const Tin reference({{-1, -1, 0}, {5, -1, 0}, {5, 5, 0}, {-1, 5, 0}}, {{0, 1, 2}, {0, 2, 3}}, {});
    VolumeResult result;
    ASSERT_TRUE(ComputeVolume(base, &reference, 0, nullptr, result));
    EXPECT_NEAR(16.5, result.cut, 1e-12);
    EXPECT_EQ(0, result.fill);
    EXPECT_NEAR(16.5, result.area, 1e-12);
}

TEST_F(SurfaceTinTest, SurfaceFileRoundTripsAndDamagedFilesChangeNothing) {
    ASSERT_TRUE(build("Pyramid", kPyramid, {{{0, 0, 0}, {5, 5, 6}}}));
    ASSERT_EQ(1, vfWriteVFBfile("Pyramid", L"\\site.vfb", "Stored"));
    EXPECT_EQ(0, vfWriteVFBfile("Pyramid", L"\\site.vfb", "bad/name"));
    EXPECT_EQ(0, vfWriteVFBfile("Missing", L"\\site.vfb", "Stored"));

    vfClearManager();
    std::vector<std::string> names;
    ASSERT_EQ(1, qsReadZuv(L"\\site.vfb", names));
    EXPECT_EQ((std::vector<std::string>{"Stored"}), names);
    EXPECT_NEAR(3, z("Stored", 2.5, 5), 1e-12);
    long counts[3], last;
    double extents[6];
    float values[6];
    char text[256];
    ASSERT_EQ(1, vfGetStats("Stored", extents, counts, values, text, 256, &last));
    EXPECT_EQ((std::array<long, 3>{5, 4, 1}), (std::array<long, 3>{counts[0], counts[1], counts[2]}));
    EXPECT_EQ(8, last);

    std::ifstream in(root_ / "site.vfb", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto writeDamaged = [&](const std::string& content) {
        std::ofstream(root_ / "bad.zuv", std::ios::binary) << content;
    };
    for (std::size_t length = 0; length < bytes.size(); length += 7) {
        writeDamaged(bytes.substr(0, length));
        EXPECT_EQ(0, vfReadVfb(L"\\bad.zuv", names)) << "cut at " << length;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 5) {
        std::string flipped = bytes;
        flipped[at] = char(flipped[at] ^ 0x10);
        writeDamaged(flipped);
        EXPECT_EQ(0, vfReadVfb(L"\\bad.zuv", names)) << "flip at " << at;
    }
    EXPECT_NEAR(3, z("Stored", 2.5, 5), 1e-12);
    EXPECT_EQ(0, vfReadVfb(L"\\..\\outside.vfb", names));
    std::filesystem::create_directories(root_ / "folder.vfb");
    EXPECT_EQ(0, vfReadVfb(L"\\folder.vfb", names));
}

TEST_F(SurfaceTinTest, AddedPointRebuildsAndClearingForgets) {
    ASSERT_TRUE(build("S", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}));
    EXPECT_TRUE(std::isnan(z("S", 10, 5)));
    ASSERT_EQ(1, qsAddPntToSurface("S", 10, 10, 10));
    EXPECT_NEAR(5, z("S", 10, 5), 1e-9);
    EXPECT_EQ(0, qsAddPntToSurface("Missing", 1, 1, 1));

    ASSERT_EQ(1, qsTinNew("S"));
    int pointCount = 0, faceLength = 0, colourCount = 0;
    std::vector<double> points;
    std::vector<int> faceList, colours;
    ASSERT_EQ(1, qsGetPoints(&pointCount, points, &faceLength, faceList));
    EXPECT_EQ(4, pointCount);
    EXPECT_EQ(8, faceLength);
    EXPECT_EQ(3, faceList[0]);
    ASSERT_EQ(1, qsGetFaceColorList(&colourCount, colours));
    EXPECT_EQ(2, colourCount);

    tzClearSurface("S");
    EXPECT_TRUE(std::isnan(z("S", 1, 1)));
    EXPECT_EQ(0, qsTinNew("S"));
}

} // namespace

namespace {

// Every consecutive pair of each point's neighbour list, as sorted triangles, against the faces.
void expectListsMatchTheFaces(const char* name) {
    int count = 0;
    std::vector<double> x, y, z;
    std::vector<int> faceVertices, faceEnds, neighbours, ends;
    ASSERT_EQ(1, qsGetPointsCurrentSurface(&count, x, y, z, faceVertices, faceEnds)) << name;
    ASSERT_EQ(1, qsGetNeighboursCurrentSurface(neighbours, ends)) << name;
    ASSERT_EQ(int(ends.size()), count) << name;
    auto sorted = [](int a, int b, int c) {
        std::array<int, 3> t{a, b, c};
        std::sort(t.begin(), t.end());
        return t;
    };
    std::multiset<std::array<int, 3>> faces, fromLists;
    for (std::size_t k = 0; k + 2 < faceVertices.size(); k += 3)
        faces.insert(sorted(faceVertices[k], faceVertices[k + 1], faceVertices[k + 2]));
    int begin = 0;
    for (int j = 0; j < count; ++j) {
        for (int k = begin; k + 1 < ends[std::size_t(j)]; ++k)
            if (neighbours[std::size_t(k)] >= 0 && neighbours[std::size_t(k + 1)] >= 0)
                fromLists.insert(sorted(j, neighbours[std::size_t(k)], neighbours[std::size_t(k + 1)]));
        begin = ends[std::size_t(j)];
    }
    // Each triangle seen once from each of its corners, and nothing else.
    std::multiset<std::array<int, 3>> thrice;
    for (const auto& t : faces)
        for (int i = 0; i < 3; ++i)
            thrice.insert(t);
    EXPECT_EQ(fromLists, thrice) << name;
}

} // namespace

TEST_F(SurfaceTinTest, NeighbourListsSpanNoHullGapAndNoHole) {
    // A hull with outside gaps at every corner.
    ASSERT_TRUE(build("Pyramid", kPyramid));
    expectListsMatchTheFaces("Pyramid");
    // Two rings of twelve points; the longest-side limit empties the inner ring's middle.
    std::vector<P> ring;
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        ring.push_back({10 * std::cos(a), 10 * std::sin(a), 1});
        ring.push_back({8 * std::cos(a + M_PI / 12), 8 * std::sin(a + M_PI / 12), 0});
    }
    vfSetMaxside(7);
    ASSERT_TRUE(build("Ring", ring));
    EXPECT_TRUE(std::isnan(z("Ring", 0, 0)));
    expectListsMatchTheFaces("Ring");
}

// Keeping a LandXML surface's triangles: pairing points with the library's, the library's edges
// from its neighbour lists, the face edges it lacks, and a whole surface build with and without it.
#include "SurfaceFixture.h"
#include "program/roads/CSurfaceXmlLogic.h"

#include "outside/plsurface/SurfaceLibrary.h"
#include "platform/framework/TestHarness.h"
#include "platform/framework/VirtualKeys.h"
#include "platform/kits/CProgressWnd.h"
#include "program/projectmodel/SurfaceQV.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXP.h"
#include "shared-library/model/LXPnts.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// The logic fed with the corners in their order, matched to a library that returned them
// reversed, so library index and id differ.
void feed(CSurfaceXmlLogic& logic, const std::vector<Corner>& corners) {
    std::vector<double> x, y, z;
    for (const Corner& c : corners)
        logic.AddPoint(c.id, c.e, c.n, c.z);
    for (auto it = corners.rbegin(); it != corners.rend(); ++it)
        x.push_back(it->e), y.push_back(it->n), z.push_back(it->z);
    ASSERT_TRUE(logic.MatchPoints(int(x.size()), x.data(), y.data(), z.data()));
}

TEST(SurfaceXmlLogic, MatchingPairsByCoordinatesAndRefusesAnotherCount) {
    CSurfaceXmlLogic logic;
    const std::vector<Corner> corners{{7, 0, 0, 1}, {3, 5, 0, 2}, {70000, 5, 5, 3}};
    feed(logic, corners);
    // The library got them reversed: its index 0 is id 70000.
    EXPECT_EQ(logic.GetPointByLibraryIndex(0)->id, 70000);
    EXPECT_EQ(logic.GetPointByLibraryIndex(2)->id, 7);
    EXPECT_EQ(logic.GetPointById(3)->libraryIndex, 1);
    EXPECT_EQ(logic.GetPointById(99), nullptr);

    CSurfaceXmlLogic other;
    for (const Corner& c : corners)
        other.AddPoint(c.id, c.e, c.n, c.z);
    const double two[2] = {0, 5};
    EXPECT_FALSE(other.MatchPoints(2, two, two, two));
    EXPECT_EQ(other.GetPointById(7), nullptr);
}

// 5 and 65541 share their low 16 bits.
TEST(SurfaceXmlLogic, LinesAreFoundByBothIdsInFull) {
    const CPointDouble p5(5, 0, 0, 0, 0), p9(9, 1, 1, 0, 0), p65541(65541, 2, 2, 0, 0);
    CLinePtrCollection lines;
    lines.AddLine(&p5, &p9);
    EXPECT_EQ(lines.GetCount(), 1);
    struct Case {
        int a, b;
        bool held;
    };
    for (const Case& c :
         {Case{5, 9, true}, {9, 5, true}, {65541, 9, false}, {9, 65541, false}, {5, 65541, false}})
        EXPECT_EQ(lines.HasLine(c.a, c.b), c.held) << c.a << "-" << c.b;
    lines.AddLine(&p9, &p65541);
    lines.AddLine(&p5, &p65541);
    EXPECT_EQ(lines.GetCount(), 3);
    EXPECT_TRUE(lines.HasLine(9, 65541));
    EXPECT_EQ(lines.GetAt(1)->first->id, 9); // the smaller id first
    EXPECT_TRUE(lines.GetAt(1)->Connects(65541, 9));
}

// A chain of lines between ids far apart, the extremes of int among them, past several growths of
// the index: each is found either way round, its neighbours' ids swapped are not, and the order
// of the lines is the order they were added in.
TEST(SurfaceXmlLogic, ManyLinesAreFoundAfterTheIndexGrows) {
    constexpr int kCount = 5000;
    std::vector<std::unique_ptr<CPointDouble>> points;
    points.push_back(std::make_unique<CPointDouble>(std::numeric_limits<int>::min(), 0, 0, 0, 0));
    for (int k = 1; k < kCount; ++k)
        points.push_back(std::make_unique<CPointDouble>(k * 65536 - 1, k, k, 0, 0));
    points.push_back(std::make_unique<CPointDouble>(std::numeric_limits<int>::max(), kCount, kCount, 0, 0));
    CLinePtrCollection lines;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        lines.AddLine(points[k].get(), points[k + 1].get());
    ASSERT_EQ(lines.GetCount(), kCount);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const int a = points[k]->id, b = points[k + 1]->id;
        EXPECT_TRUE(lines.HasLine(a, b) && lines.HasLine(b, a)) << a << "-" << b;
        EXPECT_EQ(lines.GetAt(int(k))->first->id, a);
        if (k + 2 < points.size()) {
            EXPECT_FALSE(lines.HasLine(a, points[k + 2]->id)) << a;
        }
    }
    EXPECT_FALSE(lines.HasLine(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
    EXPECT_EQ(lines.GetAt(kCount), nullptr);
}

// Sides between places spread over a million, given in random order and each three times, either
// way round: each is found either way round once, and no place beside one of its ends is.
TEST(SurfaceXmlLogic, SidesAreFoundAmongAMillionPlaces) {
    constexpr int kPlaces = (1 << 20) + 3;
    std::mt19937 random(5);
    std::vector<std::pair<int, int>> sides;
    for (int k = 0; k < 2000; ++k)
        sides.emplace_back(int(random() % kPlaces), int(random() % kPlaces));
    sides.emplace_back(0, kPlaces - 1), sides.emplace_back(kPlaces - 1, kPlaces - 2);
    pl::sys::HugePageVector<std::uint64_t> pairs;
    for (int copy = 0; copy < 3; ++copy)
        for (const auto& [a, b] : sides)
            pairs.push_back(copy == 1 ? CTinSides::PairOf(b, a) : CTinSides::PairOf(a, b));
    for (std::size_t k = pairs.size() - 1; k > 0; --k)
        std::swap(pairs[k], pairs[random() % (k + 1)]);
    CTinSides tin;
    tin.Assign(pairs, kPlaces);
    std::set<std::pair<int, int>> distinct;
    for (const auto& [a, b] : sides) {
        distinct.insert(std::minmax(a, b));
        EXPECT_TRUE(tin.Has(a, b) && tin.Has(b, a)) << a << "-" << b;
        const bool beside = distinct.count(std::minmax(a, (b + 1) % kPlaces)) > 0;
        EXPECT_EQ(tin.Has(a, (b + 1) % kPlaces), beside) << a << "-" << b + 1;
    }
    EXPECT_EQ(tin.GetCount(), int(distinct.size()));
    EXPECT_FALSE(tin.Has(-1, 0));
    EXPECT_FALSE(tin.Has(0, kPlaces));
}

// A place with more sides than a run holds inline, beside places with few: each side is found
// either way round, and none the runs do not hold.
TEST(SurfaceXmlLogic, SidesOfACrowdedPlaceAreFound) {
    constexpr int kPlaces = 40;
    pl::sys::HugePageVector<std::uint64_t> pairs;
    for (int b = 30; b >= 1; b -= 3)
        pairs.push_back(CTinSides::PairOf(b, 0)), pairs.push_back(CTinSides::PairOf(0, b));
    pairs.push_back(CTinSides::PairOf(5, 6));
    CTinSides tin;
    tin.Assign(pairs, kPlaces);
    EXPECT_EQ(tin.GetCount(), 11);
    for (int b = 1; b < kPlaces; ++b) {
        const bool joined = b % 3 == 0 && b <= 30;
        EXPECT_EQ(tin.Has(0, b), joined) << b;
        EXPECT_EQ(tin.Has(b, 0), joined) << b;
    }
    EXPECT_TRUE(tin.Has(6, 5));
    EXPECT_FALSE(tin.Has(5, 7));
}

// Points whose ids lie far apart, the extremes of int among them, are each found by their id, with
// the library index of their reversed copy; ids between them are not found.
TEST(SurfaceXmlLogic, PointsAreFoundByIdsFarApart) {
    constexpr int kCount = 5000;
    std::vector<Corner> corners{{std::numeric_limits<int>::min(), 0, 0, 0}};
    for (int k = 1; k + 1 < kCount; ++k)
        corners.push_back({k * 65536 - 1, double(k), 0, 0});
    corners.push_back({std::numeric_limits<int>::max(), double(kCount - 1), 0, 0});
    CSurfaceXmlLogic logic;
    feed(logic, corners);
    for (int k = 0; k < kCount; ++k) {
        const CPointDouble* point = logic.GetPointById(corners[std::size_t(k)].id);
        ASSERT_NE(point, nullptr) << k;
        EXPECT_EQ(point->id, corners[std::size_t(k)].id);
        EXPECT_EQ(point->libraryIndex, kCount - 1 - k);
        if (k > 0 && k + 1 < kCount) {
            EXPECT_EQ(logic.GetPointById(k * 65536), nullptr) << k;
        }
    }
}

// A square 1-2-3-4 with its centre 5, and the library's neighbour lists of the four triangles
// around the centre in library indices (reversed ids: index = 5 - id).
const std::vector<Corner> kSquare{{1, 0, 0, 0}, {2, 10, 0, 0}, {3, 10, 10, 0}, {4, 0, 10, 0}, {5, 5, 5, 1}};
int idx(int id) {
    return 5 - id;
}

struct Lists {
    std::vector<int> neighbours, ends;
    void point(std::vector<int> ids) {
        for (int id : ids)
            neighbours.push_back(id < 0 ? id : idx(id));
        ends.push_back(int(neighbours.size()));
    }
};

// In library index order: 5, 4, 3, 2, 1. Hull points list one fan; -1 marks a gap.
Lists squareLists() {
    Lists l;
    l.point({1, 2, 3, 4, 1});
    l.point({1, 5, 3});
    l.point({4, 5, 2});
    l.point({3, 5, 1});
    l.point({2, 5, 4});
    return l;
}

TEST(SurfaceXmlLogic, FaceEdgesTheLibraryLacksAreAddedOnce) {
    CProgressWnd progress;
    struct Case {
        const char* name;
        std::vector<std::array<int, 3>> faces;
        int added;
        std::vector<std::pair<int, int>> lines;
    };
    const std::vector<Case> cases{
        {"the library's own triangles", {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, 0, {}},
        // Two faces over the other diagonal share it, once forwards and once backwards.
        {"the other diagonal", {{1, 2, 3}, {3, 1, 4}}, 1, {{1, 3}}},
        {"a face naming a missing point", {{1, 2, 99}, {2, 4, 5}}, 1, {{2, 4}}},
    };
    for (const Case& c : cases) {
        CSurfaceXmlLogic logic;
        feed(logic, kSquare);
        const Lists l = squareLists();
        ASSERT_TRUE(logic.BuildTinEdges(5, l.neighbours, l.ends, progress)) << c.name;
        EXPECT_EQ(logic.GetTinSideCount(), 8) << c.name;
        std::unique_ptr<Definition> definition(DefinitionOf(nullptr, kSquare, c.faces));
        EXPECT_EQ(logic.FindMissingEdges(*definition, progress), c.added) << c.name;
        ASSERT_EQ(logic.GetAddedCount(), int(c.lines.size())) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(logic.GetAddedLine(int(i))->first->id, c.lines[i].first) << c.name;
            EXPECT_EQ(logic.GetAddedLine(int(i))->second->id, c.lines[i].second) << c.name;
        }
        EXPECT_EQ(logic.SkippedFaces(), c.faces[0][2] == 99 ? 1 : 0) << c.name;
    }
}

// A long list of faces, mostly the library's own: the two edges it lacks, far down the list, are
// added in the order met, and a face naming a missing point among them is skipped.
TEST(SurfaceXmlLogic, EveryFaceOfALongListIsRead) {
    CProgressWnd progress;
    std::vector<std::array<int, 3>> faces(40, {1, 2, 5});
    faces[17] = {1, 2, 3};
    faces[18] = {1, 2, 99};
    faces[35] = {2, 4, 5};
    CSurfaceXmlLogic logic;
    feed(logic, kSquare);
    const Lists l = squareLists();
    ASSERT_TRUE(logic.BuildTinEdges(5, l.neighbours, l.ends, progress));
    std::unique_ptr<Definition> definition(DefinitionOf(nullptr, kSquare, faces));
    EXPECT_EQ(logic.FindMissingEdges(*definition, progress), 2);
    ASSERT_EQ(logic.GetAddedCount(), 2);
    EXPECT_TRUE(logic.GetAddedLine(0)->Connects(1, 3));
    EXPECT_EQ(logic.GetAddedLine(0)->first->id, 1);
    EXPECT_TRUE(logic.GetAddedLine(1)->Connects(2, 4));
    EXPECT_EQ(logic.SkippedFaces(), 1);
}

TEST(SurfaceXmlLogic, GapsAndIndicesOutsideTheListsMakeNoTriangle) {
    CProgressWnd progress;
    CSurfaceXmlLogic logic;
    feed(logic, kSquare);
    Lists l;
    l.point({1, 2, -1, 3, 4}); // a gap between 2 and 3
    l.point({});
    l.point({});
    l.point({});
    l.point({});
    l.neighbours.push_back(17); // past the last end: not looked at
    ASSERT_TRUE(logic.BuildTinEdges(5, l.neighbours, l.ends, progress));
    EXPECT_FALSE(logic.HasTinSide(2, 3));
    EXPECT_TRUE(logic.HasTinSide(1, 2));
    EXPECT_TRUE(logic.HasTinSide(3, 4));
    EXPECT_EQ(logic.GetTinSideCount(), 6);
}

TEST(SurfaceXmlLogic, CancellingEndsEitherStepWithoutLines) {
    TestHarness harness{240, 320};
    CDialog owner;
    ASSERT_TRUE(TestHarness::CreateHost(owner));
    CProgressWnd progress;
    ASSERT_TRUE(progress.Create(&owner, L"Keeping", TRUE));
    const Lists l = squareLists();
    std::unique_ptr<Definition> definition(DefinitionOf(nullptr, kSquare, {{1, 2, 3}}));

    CSurfaceXmlLogic edges;
    feed(edges, kSquare);
    ::PostMessage(progress.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(edges.BuildTinEdges(5, l.neighbours, l.ends, progress));

    progress.CancelledReset();
    CSurfaceXmlLogic faces;
    feed(faces, kSquare);
    ASSERT_TRUE(faces.BuildTinEdges(5, l.neighbours, l.ends, progress));
    ::PostMessage(progress.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(faces.FindMissingEdges(*definition, progress), 0);
}

// A jittered 40 by 40 grid with ids far apart, three ids given twice (the later point standing
// for its id), each cell's faces over a diagonal drawn at random, the faces in random order and
// some naming a missing id. The kept lines, their order and ends, and the library's side count are
// those the hashed line index gave before sides were sorted.
TEST(SurfaceXmlLogic, KeptLinesOfARandomSurfaceAreTheEarlierOnes) {
    constexpr int kSide = 40;
    std::mt19937 random(2024);
    const auto below = [&](unsigned n) { return int(random() % n); };
    std::vector<int> ids(kSide * kSide);
    for (std::size_t k = 0; k < ids.size(); ++k)
        ids[k] = 100000 + 7 * int(k);
    for (std::size_t k = ids.size() - 1; k > 0; --k)
        std::swap(ids[k], ids[std::size_t(below(unsigned(k + 1)))]);
    std::vector<Corner> corners;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            corners.push_back({ids[std::size_t(j * kSide + i)], i * 10 + below(600) / 100.0,
                               j * 10 + below(600) / 100.0, below(1000) / 10.0});
    for (int k = 0; k < 3; ++k)
        corners.push_back({ids[std::size_t(below(kSide * kSide))], 2.5 + 100 * k, 7.5, 1});
    std::vector<std::array<int, 3>> faces;
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i) {
            const int a = ids[std::size_t(j * kSide + i)], b = ids[std::size_t(j * kSide + i + 1)];
            const int c = ids[std::size_t((j + 1) * kSide + i + 1)],
                      d = ids[std::size_t((j + 1) * kSide + i)];
            if (below(2)) {
                faces.push_back({a, b, c}), faces.push_back({a, c, d});
            } else {
                faces.push_back({a, b, d}), faces.push_back({b, c, d});
            }
        }
    for (std::size_t k = faces.size() - 1; k > 0; --k)
        std::swap(faces[k], faces[std::size_t(below(unsigned(k + 1)))]);
    for (int k = 0; k < 5; ++k)
        faces[std::size_t(below(unsigned(faces.size())))][std::size_t(below(3))] = 99;

    vfClearManager();
    vfSetMaxside(0), vfSetTinOrTgrid(0), vfSetFilterElev(0);
    qsAddListStart("Random");
    for (const Corner& c : corners)
        qsAddListPnt(c.e, c.n, c.z);
    ASSERT_TRUE(qsAddListEnd());
    int count = 0;
    std::vector<double> x, y, z;
    std::vector<int> faceVertices, faceEnds, neighbours, ends;
    ASSERT_TRUE(qsGetPointsCurrentSurface(&count, x, y, z, faceVertices, faceEnds));
    ASSERT_TRUE(qsGetNeighboursCurrentSurface(neighbours, ends));
    vfClearManager();
    CSurfaceXmlLogic logic;
    for (const Corner& c : corners)
        logic.AddPoint(c.id, c.e, c.n, c.z);
    ASSERT_TRUE(logic.MatchPoints(count, x.data(), y.data(), z.data()));
    CProgressWnd progress;
    ASSERT_TRUE(logic.BuildTinEdges(count, neighbours, ends, progress));
    std::unique_ptr<Definition> definition(DefinitionOf(nullptr, corners, faces));
    const int added = logic.FindMissingEdges(*definition, progress);
    // FNV-1a over each kept line's ids and its first end's easting in hundredths.
    std::uint64_t digest = 14695981039346656037u;
    for (int k = 0; k < logic.GetAddedCount(); ++k) {
        const CLinePtr* line = logic.GetAddedLine(k);
        for (const long long value :
             {(long long)line->first->id, (long long)line->second->id, std::llround(line->first->x * 100)})
            digest = (digest ^ std::uint64_t(value)) * 1099511628211u;
    }
    EXPECT_EQ(added, 803);
    EXPECT_EQ(logic.SkippedFaces(), 5);
    EXPECT_EQ(logic.GetTinSideCount(), 4785);
    EXPECT_EQ(digest, 9946419298087622186u);
    ASSERT_EQ(logic.GetAddedCount(), 803);
    EXPECT_TRUE(logic.GetAddedLine(0)->first->id == 104284 && logic.GetAddedLine(0)->second->id == 105621);
    EXPECT_TRUE(logic.GetAddedLine(802)->first->id == 103878 &&
                logic.GetAddedLine(802)->second->id == 107217);
}

// A kite whose library triangulation takes the short diagonal 2-4; the file's faces take 1-3,
// along which the ground is low.
const std::vector<Corner> kKite{{1, 0, 0, 0}, {2, 10, -2, 10}, {3, 20, 0, 0}, {4, 10, 2, 10}};

class KeptFaces : public ::testing::Test {
protected:
    void SetUp() override {
        vfClearManager();
        vfSetMaxside(0), vfSetTinOrTgrid(0), vfSetFilterElev(0);
        CSurfaceServices::Install(&services);
    }
    void TearDown() override {
        CSurfaceServices::Install(nullptr);
        vfClearManager();
    }
    double middle(int keep) {
        SurfaceQV surface;
        surface.setName(L"Kite");
        surface.setDefinition(DefinitionOf(&surface, kKite, {{1, 2, 3}, {1, 3, 4}}));
        EXPECT_TRUE(surface.BuildFromDefinition(nullptr, keep));
        double z = -1;
        EXPECT_EQ(qsGetZ("Kite", 10, 0, &z), 1);
        return z;
    }
    CSurfaceXmlServices services;
};

TEST_F(KeptFaces, ANonDelaunayFaceIsKeptOnlyWhenAsked) {
    EXPECT_NEAR(middle(0), 10, 1e-9);
    EXPECT_NEAR(middle(1), 0, 1e-9);
}

} // namespace

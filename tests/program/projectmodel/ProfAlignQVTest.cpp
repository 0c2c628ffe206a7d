// The vertical alignment against hand-worked profiles: elevations on tangents, symmetric,
// unsymmetrical and circular curves (crest and sag), grades, the high and low walk, conflicts,
// extents and the profile's own element.
#include "DesignFixtures.h"

#include "../../shared-library/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using R = VerticalRow;
// Close enough to catch an error of a few micrometres, yet loose enough for expected values typed
// with six decimals.
constexpr double kTol = 1e-6;

// One profile and the points to ask it about. Rows and asked distances both count from the start
// of the alignment, so the test adds kStart before it asks.
struct ElevationCase {
    const char* name;
    std::vector<VerticalRow> profile;
    std::vector<std::pair<double, double>> expected; // distance asked, elevation
};

TEST(ProfAlignQVTest, ElevationsMatchTheHandWorkedProfiles) {
    // The curve rows can be checked by hand. Parabola: grades +0.02 and -0.02 over 100, so at 975,
    // 25 into the curve, 49 + 0.5 - 0.04 * 25 * 25 / 200 = 49.375. Unsymmetrical: the curve lies
    // 0.04 * 40 * 80 / 240 = 0.533333 below the PVI, giving 103.466667; at 240, halfway along the
    // 80 side, a quarter of that comes off the grade line: 103.2 - 0.133333. Crest circle: at the
    // PVI the drop is 5000 * (sqrt(1 + 0.02 * 0.02) - 1) = 0.9999.
    const ElevationCase cases[] = {
        // 0.01 beyond a PVI still belongs to the pair ending there; before the first PVI the
        // first grade runs backwards, beyond the last the last grade forwards.
        {"tangents",
         {{0, 100}, {500, 105}, {1000, 100}},
         {{250, 102.5}, {500.01, 105.0001}, {500.02, 104.9998}, {1100, 99.0}, {-100, 99.0}}},
        {"parabola",
         {{900, 48}, {1000, 50, R::kPara, 100}, {1100, 48}},
         {{950, 49.0}, {975, 49.375}, {1000, 49.5}, {1050, 49.0}}},
        {"unsymmetrical",
         {{0, 100}, {200, 104, R::kUnsym, 40, 80}, {400, 100}},
         {{160, 103.2}, {170, 103.366667}, {200, 103.466667}, {240, 103.066667}, {280, 102.4}}},
        {"crest circle",
         {{0, 100}, {500, 110, R::kCirc, 5000}, {1000, 100}},
         {{450, 108.750094}, {500, 109.000100}}},
        {"sag circle",
         {{0, 100}, {500, 90, R::kCirc, 5000}, {1000, 100}},
         {{450, 91.249906}, {500, 90.999900}}},
        // Between equal grades a circle has no effect: the grade line.
        {"circle on a straight grade",
         {{0, 100}, {500, 105, R::kCirc, 5000}, {1000, 110}},
         {{450, 104.5}, {520, 105.2}}},
    };
    for (const ElevationCase& c : cases) {
        // Each case gets its own alignment, so rows of one profile can't become neighbours of the
        // next one's.
        DesignAlignment design;
        ProfAlignQV& profile = design.With(c.profile);
        for (auto [at, elevation] : c.expected) {
            double z = -1;
            // The query takes a distance, not a station, hence the conversion. The assertion stops
            // the test on a failed query, as z would then still hold -1.
            ASSERT_EQ(
                profile.GetElevationAtStation(&z, profile.StationToDistance(DesignAlignment::kStart + at)), 1)
                << c.name << " at " << at;
            EXPECT_NEAR(z, elevation, kTol) << c.name << " at " << at;
        }
    }
}

TEST(ProfAlignQVTest, QueriesWithoutEnoughElementsFailAndWriteNothing) {
    DesignAlignment design;
    ProfAlignQV& profile = *design.vertical;
    // An arbitrary value no query here could produce; finding it again below proves that a failed
    // query left the output alone.
    double z = 7;
    EXPECT_EQ(profile.GetElevationAtStation(&z, 10), 0);
    design.Add({0, 100});
    EXPECT_EQ(profile.GetElevationAtStation(&z, 10), 0);
    EXPECT_EQ(z, 7);
    // Two elements on one station: no grade, no elevation.
    design.Add({0.000001, 101});
    EXPECT_EQ(profile.GetElevationAtStation(&z, 10), 0);
    EXPECT_EQ(z, 7);
    // Dividing the rise of 1 by a run of 0.000001 would give a grade of 1,000,000; stations this
    // close count as equal and yield the marker value instead.
    EXPECT_EQ(profile.GetGrade(profile.PVIElements().GetAt(0), profile.PVIElements().GetAt(1)),
              ProfAlignQV::kUndefined);
    // A curve missing its neighbour.
    DesignAlignment curveFirst;
    curveFirst.With({{0, 100, R::kPara, 100}, {500, 105}});
    EXPECT_EQ(curveFirst.vertical->GetElevationAtStation(&z, 10), 0);
}

TEST(ProfAlignQVTest, GradeIsRiseOverRun) {
    DesignAlignment design;
    ProfAlignQV& profile = design.With({{900, 48}, {1000, 50}});
    // (50 - 48) / (1000 - 900) = 0.02: a plain ratio, not a percentage.
    EXPECT_NEAR(profile.GetGrade(profile.PVIElements().GetAt(0), profile.PVIElements().GetAt(1)), 0.02,
                1e-12);
}

// One step of the walk, with the distance counted from the start of the alignment; high is 1 for a
// high point and 0 for a low one.
struct WalkPoint {
    double distance;
    double elevation;
    int high;
};

// Collects the whole walk. The profile itself remembers the position between calls, so the reset
// has to come first and two walks over one profile can't be interleaved. A refused reset gives an
// empty list, which the callers' size checks then report.
std::vector<WalkPoint> walk(ProfAlignQV& profile) {
    std::vector<WalkPoint> points;
    if (!profile.ResetHighLowPoints()) return points;
    double station = 0, elevation = 0;
    int high = -1;
    while (profile.NextHighLowPoint(&station, &elevation, &high))
        points.push_back({station - DesignAlignment::kStart, elevation, high});
    return points;
}

TEST(ProfAlignQVTest, HighAndLowWalk) {
    struct Case {
        const char* name;
        std::vector<VerticalRow> profile;
        std::vector<WalkPoint> expected;
    };
    // On the parabola the high point is the top of the curve, 49.5, not the PVI at 50 that the
    // curve never reaches. An element level with a neighbour is neither high nor low and is left
    // out, while the two ends always appear in these profiles, marked by whether the profile
    // climbs or falls from there.
    const Case cases[] = {
        {"parabola",
         {{900, 48}, {1000, 50, R::kPara, 100}, {1100, 48}},
         {{900, 48, 0}, {1000, 49.5, 1}, {1100, 48, 0}}},
        {"level with a neighbour", {{0, 100}, {100, 100}, {200, 105}}, {{0, 100, 0}, {200, 105, 1}}},
        {"sag PVI", {{0, 100}, {100, 95}, {200, 105}}, {{0, 100, 1}, {100, 95, 0}, {200, 105, 1}}},
    };
    for (const Case& c : cases) {
        DesignAlignment design;
        const std::vector<WalkPoint> points = walk(design.With(c.profile));
        // Must stop the test on a mismatch, since the loop indexes both lists by the length of the
        // first.
        ASSERT_EQ(points.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].distance, c.expected[i].distance, kTol) << c.name << " " << i;
            EXPECT_NEAR(points[i].elevation, c.expected[i].elevation, kTol) << c.name << " " << i;
            EXPECT_EQ(points[i].high, c.expected[i].high) << c.name << " " << i;
        }
    }
}

// The grades are 0.01 and 0.03, so the profile rises throughout and the circle has no turning
// point. The walk still reports a middle point, the end of the curve, roughly 50 beyond the PVI.
TEST(ProfAlignQVTest, RisingGradesOnACircleGiveItsEndOfCurve) {
    DesignAlignment design;
    ProfAlignQV& profile = design.With({{0, 100}, {500, 105, R::kCirc, 5000}, {1000, 120}});
    const std::vector<WalkPoint> points = walk(profile);
    ASSERT_EQ(points.size(), 3u);
    auto* circle = static_cast<CircCurve*>(profile.PVIElements().GetAt(1));
    // With a length of zero the checks below would merely describe the PVI itself, at 500 and 105.
    ASSERT_GT(circle->getLengthOut(), 0);
    EXPECT_NEAR(points[1].distance, 500 + circle->getLengthOut(), kTol);
    // On the outgoing grade line there.
    EXPECT_NEAR(points[1].elevation, 105 + 0.03 * circle->getLengthOut(), 1e-5);
}

TEST(ProfAlignQVTest, ConflictsAreOverlapsAndRepeatedStations) {
    struct Case {
        const char* name;
        std::vector<VerticalRow> profile;
        int conflict; // index of the element returned, -1 none
    };
    // A curve reaches half its length to each side of its PVI. Touching: 200 + 100 = 300 = 400 -
    // 100, no conflict. Overlapping: 400 - 110 = 290 lies before 300. Later clash: 600 - 160 = 440
    // lies before 400 + 50 = 450. The element returned is the earlier of the clashing pair, except
    // that a clash of the first two returns the second, index 1.
    const Case cases[] = {
        {"curves that just touch",
         {{0, 100}, {200, 102, R::kPara, 200}, {400, 100, R::kPara, 200}, {600, 102}},
         -1},
        {"overlapping curves",
         {{0, 100}, {200, 102, R::kPara, 200}, {400, 100, R::kPara, 220}, {600, 102}},
         1},
        {"clash of the first two", {{0, 100}, {200, 102, R::kPara, 500}, {800, 100}}, 1},
        {"repeated station", {{0, 100}, {200, 102}, {200, 103}, {400, 100}}, 1},
        {"later clash",
         {{0, 100}, {200, 102}, {400, 100, R::kPara, 100}, {600, 102, R::kPara, 320}, {900, 100}},
         2},
    };
    for (const Case& c : cases) {
        DesignAlignment design;
        ProfAlignQV& profile = design.With(c.profile);
        // Elements are compared by address, so the expected one is taken from the same profile
        // that is searched.
        Object* expected = c.conflict < 0 ? nullptr : profile.PVIElements().GetAt(c.conflict);
        EXPECT_EQ(profile.FindConflictingElement(), expected) << c.name;
    }
}

TEST(ProfAlignQVTest, ExtentsSpanTheWalk) {
    DesignAlignment design;
    ProfAlignQV& profile = design.With({{900, 48}, {1000, 50, R::kPara, 100}, {1100, 48}});
    // Has to run before the extents are read. The greatest elevation is then the curve's top,
    // 49.5, not the PVI's 50, and the stations include the starting station of 1000.
    profile.ComputeExtents();
    EXPECT_NEAR(profile.GetExtent(ProfAlignQV::kLeastElevation), 48, kTol);
    EXPECT_NEAR(profile.GetExtent(ProfAlignQV::kGreatestElevation), 49.5, kTol);
    EXPECT_NEAR(profile.GetExtent(ProfAlignQV::kLeastStation), 1900, kTol);
    EXPECT_NEAR(profile.GetExtent(ProfAlignQV::kGreatestStation), 2100, kTol);
}

TEST(ProfAlignQVTest, PointAtStationStaysOnTheAlignment) {
    DesignAlignment design(1000.0);
    ProfAlignQV& profile = design.With({{0, 100}, {1000, 110}});
    Pnt p;
    // The argument is a distance along the alignment: 250 along a line running north from the
    // origin, at 100 + 250 * 0.01.
    ASSERT_EQ(profile.GetPointAtStation(&p, 250), 1);
    EXPECT_NEAR(p.east, 0, kTol);
    EXPECT_NEAR(p.north, 250, kTol);
    EXPECT_NEAR(p.elev, 102.5, kTol);
    // Unlike the elevation query, which extends the end grades, a point needs a place on the
    // alignment, so both sides beyond its ends fail.
    EXPECT_EQ(profile.GetPointAtStation(&p, -1), 0);
    EXPECT_EQ(profile.GetPointAtStation(&p, 1000.5), 0);
}

TEST(ProfAlignQVTest, TheAlignmentTakesItsFirstVerticalAlignment) {
    AlignmentQV bare;
    EXPECT_EQ(bare.GetVerticalProfile(), nullptr);
    DesignAlignment design;
    EXPECT_EQ(design.alignment.GetVerticalProfile(), design.vertical);
    auto* second = new ProfAlignQV(&design.profile->ProfAligns());
    // Adding another vertical alignment later must not displace the first one, whether it is
    // looked up or explicitly selected.
    design.profile->ProfAligns().Adopt(L"Other", second);
    EXPECT_EQ(design.alignment.GetVerticalProfile(), design.vertical);
    EXPECT_EQ(bare.SelectFirstProfAlign(), 0);
    EXPECT_EQ(design.alignment.SelectFirstProfAlign(), 1);
    EXPECT_EQ(design.alignment.GetVerticalProfile(), design.vertical);
}

TEST(ProfileTest, ReadsAndWritesItsAttributes) {
    const wchar_t* const attrs[] = {L"name", L"P1", L"staStart", L"abc", nullptr};
    Profile profile;
    profile.OnStartElement(attrs);
    // Text that isn't a number leaves the value unset, and an unset value isn't written.
    EXPECT_FALSE(profile.hasValue_StaStart());
    EXPECT_EQ(written([&](FStream& s) { profile.toXml(s); }), "<Profile name=\"P1\"></Profile>");
    const wchar_t* const number[] = {L"staStart", L"12.5", nullptr};
    // This second element has no name attribute; the name read from the first one stays, as the
    // check after the reset shows.
    profile.OnStartElement(number);
    ASSERT_TRUE(profile.hasValue_StaStart());
    EXPECT_EQ(profile.getStaStart(), 12.5);
    // A cleared flag drops the attribute; the text stays.
    profile.resetValue_Name();
    EXPECT_EQ(profile.getName(), CString(L"P1"));
    EXPECT_EQ(written([&](FStream& s) { profile.toXml(s); }).find("name="), std::string::npos);
}

} // namespace

TEST(ProfAlignQVTest, NeighboursOfACurveAreTheElementBeforeItItselfAndTheNext) {
    DesignAlignment design;
    ProfAlignQV& profile = design.With({{0, 100}, {500, 105, R::kCirc, 5000}, {1000, 120}, {1500, 110}});
    const PVIElementCollection& elements = profile.PVIElements();
    struct Case {
        double distance;
        int first, second, after; // -1: none
    };
    // The circle covers about 450 to 550, so 500 lies on it and gets the curve's own element in
    // the middle. Elsewhere the first two elements enclose the distance and the third follows: 700
    // lies between elements 1 and 2. Past the last but one nothing follows, and a distance before
    // the start uses the first pair.
    const Case cases[] = {{500, 0, 1, 2}, {700, 1, 2, 3}, {1200, 2, 3, -1}, {-50, 0, 1, 2}};
    for (const Case& c : cases) {
        Object *first = nullptr, *second = nullptr, *after = nullptr;
        ASSERT_EQ(profile.FindNeighbours(c.distance, &first, &second, &after), 1) << c.distance;
        EXPECT_EQ(first, elements.GetAt(c.first)) << c.distance;
        EXPECT_EQ(second, elements.GetAt(c.second)) << c.distance;
        EXPECT_EQ(after, c.after < 0 ? nullptr : elements.GetAt(c.after)) << c.distance;
    }
    DesignAlignment single;
    single.With({{0, 100}});
    Object *first = nullptr, *second = nullptr, *after = nullptr;
    // A single element forms no pair: the call reports 0 and leaves the pointer null.
    EXPECT_EQ(single.vertical->FindNeighbours(0, &first, &second, &after), 0);
    EXPECT_EQ(first, nullptr);
}

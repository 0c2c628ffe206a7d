// Building figures segment by segment: joints stay shared, a point at a joint changes nothing, the
// first segment of an empty figure keeps its points, template curve segments take their radii, the
// temporary figure is stationed, and point errors reach the error box once.
#include "program/map/FigureSegmentBuilder.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// Points by id, ids with a '!' refused, and the error boxes shown.
class FakeStore : public FigPointStore {
public:
    // Leaves the output as it was when the id is unknown, so the caller has to go by the return
    // value.
    int ReadPoint(const CString& id, Pnt& out) override {
        const auto found = points.find(id.utf8());
        if (found == points.end()) return 0;
        out = found->second;
        return 1;
    }
    // The flag is written on each call, so a valid id also wipes out a refusal that nobody has
    // collected yet. An empty id is refused like one with a '!'.
    int ValidatePointId(const CString& id) override {
        refused = id.Find(L'!') >= 0 || id.IsEmpty();
        return refused ? 0 : 1;
    }
    // The caller only borrows the pointer; the map keeps the point. These objects are separate
    // from the coordinates in points, so an id known to ReadPoint may be unknown here.
    CgPoint* GetPoint(const CString& id) override {
        const auto found = stored.find(id.utf8());
        return found == stored.end() ? nullptr : found->second.get();
    }
    // Hands out a refusal once: the flag falls with the first call, and the next one gives 0 until
    // another id is refused.
    int GetLastError(CString& title, CString& message, CString& detail) override {
        if (!refused) return 0;
        title = L"Point id", message = L"Not a valid id", detail = L"\"P!\"";
        refused = false;
        return 1;
    }
    // The 2 differs from the 7 that the tests pass to fig_ShowPointError, so they can tell a box
    // that was shown from the default coming back.
    int ShowError(const CString& title, const CString& message, const CString& detail) override {
        boxes.push_back(title + L"|" + message + L"|" + detail);
        return 2;
    }

    std::map<std::string, Pnt> points;
    std::map<std::string, std::unique_ptr<CgPoint>> stored;
    std::vector<CString> boxes;
    bool refused = false;
};

class FigureBuilderTest : public ::testing::Test {
public:
    void SetUp() override {
        // The functions under test take no figure or store but work on whichever ones are set, so
        // each test first points them at the fixture's own.
        fig_SetCurrentFigure(&figure);
        fig_SetPointStore(&store);
    }
    void TearDown() override {
        // The settings outlive the fixture's members, so they are cleared before figure and store
        // are destroyed. The loader and the temporary figure go too, since a test may have left
        // them behind.
        fig_SetCurrentFigure(nullptr);
        fig_SetPointStore(nullptr);
        fig_SetFigureLoader(nullptr);
        fig_FreeTempFigure();
    }
    // Slot 0 of a segment's five point slots is its start and slot 4 its end; a kind that needs
    // fewer points leaves slots between them unused.
    CString Start(unsigned i) { return figure.GetSegment(i)->align.pointIdText[0]; }
    CString End(unsigned i) { return figure.GetSegment(i)->align.pointIdText[4]; }
    double Radius(unsigned i) { return figure.GetSegment(i)->align.radius; }
    // Segments with these radii, template kind 0, on a figure of the given type.
    void Segments(std::initializer_list<double> radii, int figureType) {
        // Emptied first, so the tables below can call this once per row on the same figure.
        figure.InitFigure();
        figure.figType = figureType;
        for (double r : radii) {
            auto* s = new FigSeg;
            s->align.radius = r;
            figure.AppendSegment(s);
        }
    }
    // Element kind 5 marks the segment as a template curve; the tests check that it arrives with
    // the kind intact.
    static FigSeg Curve(double radius) {
        FigSeg s;
        s.align.elementKind = 5;
        s.align.radius = radius;
        return s;
    }

    Figure figure;
    FakeStore store;
    // A short name for the store's coordinates. It binds to a member of store and so has to be
    // declared after it.
    std::map<std::string, Pnt>& points = store.points;
};

TEST_F(FigureBuilderTest, AppendedSegmentsShareTheirJoints) {
    ASSERT_EQ(fig_AppendSegment(0, 0, {1, 2}), 1);
    EXPECT_EQ(Start(0), CString(L"1"));
    EXPECT_EQ(End(0), CString(L"2"));
    // The new segment starts at 3 where the previous one ended at 2. The joint has to become a
    // single id, and the {3, 3} further down counts on that id being 3.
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
    // The old joint 3 is gone: the segment before now ends at 7, and the one after, moved from
    // index 1 to 2, starts at 8.
    EXPECT_EQ(End(0), CString(L"7"));
    EXPECT_EQ(Start(2), CString(L"8"));
}

TEST_F(FigureBuilderTest, RefusesWithoutAFigureOrOutsideTheSegments) {
    // The figure is empty, so index 1 is already past its end.
    EXPECT_EQ(fig_AddSegmentAt(1, 0, 0, {1, 2}), 0);
    EXPECT_EQ(fig_AddSegmentAt(-2, 0, 0, {1, 2}), 0);
    EXPECT_EQ(fig_AppendSegment(0, 0, {0}), 0);
    fig_SetCurrentFigure(nullptr);
    EXPECT_EQ(fig_AppendSegment(0, 0, {1, 2}), 0);
    // One check for all the calls above: a refusal must not leave a half-made segment behind,
    // neither before nor after the current figure was taken away.
    EXPECT_EQ(figure.GetSegCount(), 0u);
}

TEST_F(FigureBuilderTest, StationsFromTheStartStation) {
    points["1"] = Pnt(0, 0, 0);
    points["2"] = Pnt(10, 0, 0);
    points["3"] = Pnt(10, 20, 0);
    points["4"] = Pnt(0, 10, 0); // centre of a quarter arc from 5 to 6
    points["5"] = Pnt(0, 20, 0);
    points["6"] = Pnt(10, 10, 0);
    // The start station is 100. The lines from 1 to 2 and from 2 to 3 are 10 and 20 long, so the
    // segments start at 100 and 110 and the running station ends at 130.
    fig_SetHeader(1, L"Kerb", L"KB", 100, 0);
    fig_AppendSegment(0, 0, {1, 2});
    fig_AppendSegment(0, 0, {2, 3});
    ASSERT_EQ(fig_ComputeStations(&figure), 1);
    EXPECT_DOUBLE_EQ(figure.GetSegment(0)->align.staStart, 100);
    EXPECT_DOUBLE_EQ(figure.GetSegment(1)->align.staStart, 110);
    EXPECT_DOUBLE_EQ(fig_RunningStation(), 130);

    double end = 0;
    FigSeg arc;
    // For kind 1 slot 2 holds the centre. From (0, 20) to (10, 10) about (0, 10) is a quarter of a
    // circle of radius 10, about 15.708 long.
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
    // Point 4 moves from the centre onto the arc, because kind 2 reads slot 2 as a point passed on
    // the way. The circle still has radius 10 about (0, 10), and its half is about 31.416 long.
    points["4"] = Pnt(10, 10, 0);
    ASSERT_EQ(fig_SegmentLength(arc, end), 1);
    EXPECT_NEAR(end, 10 * M_PI, 1e-9);
    // A missing point stops the stationing where it is.
    points.erase("3");
    EXPECT_EQ(fig_ComputeStations(&figure), 0);
    // The first segment still counts, 100 + 10, and the second, whose end is gone, adds nothing.
    EXPECT_DOUBLE_EQ(fig_RunningStation(), 110);
}

TEST_F(FigureBuilderTest, TheFivePointElementKeepsAllFiveIds) {
    ASSERT_EQ(fig_AppendSegment(3, 0, {11, 12, 13, 14, 15}), 1);
    const align_figseg& a = figure.GetSegment(0)->align;
    // The ids run from 11 to 15 in slot order, so a swapped or dropped one shows up as the slot
    // number in the message.
    for (int slot = 0; slot < align_figseg::kPointCount; ++slot)
        EXPECT_EQ(a.pointId[slot], 11 + slot) << slot;
    EXPECT_EQ(End(0), CString(L"15"));
    // Points that make no spiral give no length.
    for (const char* id : {"11", "12", "13", "14", "15"})
        points[id] = Pnt(0, 0, 0);
    double end = 0;
    // All five points coincide, so the lookups succeed and it is the geometry that fails; the
    // result is 0 and not a length of zero.
    EXPECT_EQ(fig_SegmentLength(*figure.GetSegment(0), end), 0);
}

TEST_F(FigureBuilderTest, CurveSegmentsTakeTheirRadii) {
    struct Case {
        const char* name;
        std::initializer_list<double> radii; // of the figure's segments before the insert
        int figureType;
        int index;
        double radius; // of the curve inserted
        int at;        // where it went in
        double taken;  // its radius there
    };
    // A curve without a radius gets a tiny one instead of 0, and the sign depends on where it
    // lands: -0.00001 in most rows, but 0.00001 before the curve of radius 40. The place may shift
    // as well. In the row of type 4, index 1 becomes 2, right before the segment of radius -35,
    // whose radius the new curve takes over.
    const Case cases[] = {
        {"no radius at 0 goes after the first", {0, 0}, 0, 0, 0, 1, -0.00001},
        {"its own radius is kept", {0, 0, 0}, 0, 1, 25, 1, 25},
        {"no radius before a curve with one stays", {0, 40, 0}, 0, 1, 0, 1, 0.00001},
        {"no radius after a plain segment goes after it", {0, 0, 0}, 0, 1, 0, 2, -0.00001},
        {"before the first curve it takes the next radius", {0, 0, -35, 40, 0}, 4, 1, 0, 2, -35},
        {"appended without a radius", {0, 0}, 0, 2, 0, 2, -0.00001},
    };
    for (const Case& c : cases) {
        Segments(c.radii, c.figureType);
        FigSeg curve = Curve(c.radius);
        EXPECT_EQ(fig_InsertCurveSegment(c.index, curve), c.at) << c.name;
        // Asserted, because the next two checks index the figure at the expected place.
        ASSERT_EQ(figure.GetSegCount(), c.radii.size() + 1) << c.name;
        EXPECT_EQ(figure.GetSegment(unsigned(c.at))->align.elementKind, 5) << c.name;
        EXPECT_DOUBLE_EQ(Radius(unsigned(c.at)), c.taken) << c.name;
    }
    // Through the general entry, past the end refused.
    Segments({0, 0}, 0);
    const FigSeg curve = Curve(10);
    // The general entry answers 1 or 0, while fig_InsertCurveSegment answers the index used, or
    // -1. After this insert the figure has three segments, so index 4 lies past the end.
    EXPECT_EQ(fig_InsertSegment(1, &curve), 1);
    EXPECT_EQ(fig_InsertSegment(4, &curve), 0);
    EXPECT_EQ(fig_InsertCurveSegment(-1, curve), -1);
}

TEST_F(FigureBuilderTest, AnEmptyTemplateFigureStartsWithTwoDefaultSegments) {
    FigSeg curve = Curve(0);
    curve.align.pointIdText[0] = L"7";
    // Asked for index 0 but placed at 1: the empty figure first gets its two default segments, and
    // the curve goes between them.
    EXPECT_EQ(fig_InsertCurveSegment(0, curve), 1);
    ASSERT_EQ(figure.GetSegCount(), 3u);
    EXPECT_EQ(Start(1), CString(L"7"));
    EXPECT_DOUBLE_EQ(Radius(1), -0.00001);
    // The outer two are the defaults; index 1 is the curve, which kept its id 7.
    for (unsigned i : {0u, 2u}) {
        const template_figseg& t = figure.GetSegment(i)->templ;
        EXPECT_EQ(t.kind, 5);
        EXPECT_DOUBLE_EQ(t.values[0], 0.5);
        EXPECT_DOUBLE_EQ(t.values[1], -1.0 / 3.0);
    }
    // The figure already has three segments at this point, and 3 is the answer; without a current
    // figure it is 0.
    EXPECT_EQ(fig_AddDefaultSegments(), 3);
    fig_SetCurrentFigure(nullptr);
    EXPECT_EQ(fig_AddDefaultSegments(), 0);
}

// Counting has no zero within a figure of type 4: the first segment with a radius is 1. With the
// radius at index 2, index 0 gives 0 - 2 = -2, index 2 gives 1 and index 4 gives 3. A 0 comes back
// for another figure type, a single segment or no figure.
TEST_F(FigureBuilderTest, CurveOffsetCountsFromTheFirstCurveWithARadius) {
    struct Case {
        std::initializer_list<double> radii;
        int figureType;
        int index;
        int offset;
    };
    for (const Case& c :
         {Case{{0, 0, 30, 0, 0}, 4, 0, -2}, Case{{0, 0, 30, 0, 0}, 4, 2, 1}, Case{{0, 0, 30, 0, 0}, 4, 4, 3},
          Case{{0, 0, 0, 0}, 4, 1, -2}, Case{{0, 0, 30, 0, 0}, 0, 4, 0}, Case{{30}, 4, 0, 0}}) {
        Segments(c.radii, c.figureType);
        EXPECT_EQ(fig_CurveOffset(c.index, &figure), c.offset) << c.index;
    }
    EXPECT_EQ(fig_CurveOffset(0, nullptr), 0);
}

TEST_F(FigureBuilderTest, TheTemporaryFigureIsLoadedAndStationed) {
    CFiguresBase figures;
    // No loader is set yet, so there is nothing to load from.
    EXPECT_EQ(fig_LoadTempFigure(3, &figures), nullptr);
    // The line from (0, 0) to (30, 40) is 50 long; with the start station 10 set by the loader the
    // running station comes to 60.
    points["1"] = Pnt(0, 0, 0);
    points["2"] = Pnt(30, 40, 0);
    fig_SetFigureLoader([](CFiguresBase&, int number, Figure& into) {
        if (number != 3) return 0;
        // The header and the segment go to the current figure, so the loader has to make the given
        // one current before it calls them.
        fig_SetCurrentFigure(&into);
        fig_SetHeader(1, L"Kerb", L"KB", 10, 0);
        return fig_AppendSegment(0, 0, {1, 2});
    });
    EXPECT_EQ(fig_LoadTempFigure(4, &figures), nullptr);
    // A load that fails leaves the station undefined and not at some earlier value.
    EXPECT_DOUBLE_EQ(fig_RunningStation(), kFigStationUndefined);
    Figure* loaded = fig_LoadTempFigure(3, &figures);
    ASSERT_NE(loaded, nullptr);
    // The number is the one asked for, although the loader passes 1 to fig_SetHeader.
    EXPECT_EQ(loaded->figNum, 3);
    EXPECT_DOUBLE_EQ(fig_RunningStation(), 60);
    fig_FreeTempFigure();
    EXPECT_DOUBLE_EQ(fig_RunningStation(), kFigStationUndefined);
    // The temporary figure was current; it is no longer.
    EXPECT_EQ(fig_AppendSegment(0, 0, {1, 2}), 0);
}

TEST_F(FigureBuilderTest, PointLookupsKeepTheStoresErrorForOneBox) {
    store.stored["5"] = std::make_unique<CgPoint>();
    CgPoint* out = nullptr;
    // Here 0 does not mean failure: a point found gives 0 and an unknown one gives 1. A refused id
    // gives 0 too, but with a null pointer, so a caller has to look at the pointer as well.
    EXPECT_EQ(fig_LookupPoint(L"5", out), 0);
    EXPECT_EQ(out, store.stored["5"].get());
    EXPECT_EQ(fig_LookupPoint(L"6", out), 1);
    EXPECT_EQ(out, nullptr);
    // With no error pending, the argument itself comes back and no box appears.
    EXPECT_EQ(fig_ShowPointError(7), 7);
    // An empty id is refused without an error to show.
    EXPECT_EQ(fig_LookupPoint(L"", out), 0);
    // FakeStore would refuse an empty id if asked, so getting the 7 back shows that the lookup
    // left no error behind.
    EXPECT_EQ(fig_ShowPointError(7), 7);
    EXPECT_EQ(fig_LookupPoint(L"P!", out), 0);
    EXPECT_EQ(out, nullptr);
    // The error is pending this time, so the result is what the box returned. Showing it uses it
    // up, and the same call after the checks gives 7 again.
    EXPECT_EQ(fig_ShowPointError(7), 2);
    ASSERT_EQ(store.boxes.size(), 1u);
    EXPECT_EQ(store.boxes[0], CString(L"Point id|Not a valid id|\"P!\""));
    EXPECT_EQ(fig_ShowPointError(7), 7);
    // A segment whose point is missing shows a pending error.
    fig_LookupPoint(L"P!", out);
    FigSeg line;
    line.align.pointIdText[0] = L"1";
    double end = 0;
    // Point 1 has no coordinates in this test, so the length fails, and the refusal of "P!" still
    // waiting in the store brings up the second box.
    EXPECT_EQ(fig_SegmentLength(line, end), 0);
    EXPECT_EQ(store.boxes.size(), 2u);
}

} // namespace

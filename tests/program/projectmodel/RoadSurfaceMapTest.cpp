// Road templates and surfaces in the real map: the ribbons of a two-lane road along a curved
// alignment, the template's cross section, and a TIN with coloured faces and contours, each
// written at both window sizes.
#include "../map/MapFixture.h"
#include "DesignFixtures.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/drawing/NDCColourTable.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestOutput.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// World position where the road starts. The surfaces are placed from it too, so checks can
// subtract it to get back to small hand-made coordinates.
constexpr double E = 5000, N = 4000;

// Adds a strip of constant width and slope over the whole road. The slope is in percent: -2 over
// 3.5 m drops 0.07 m.
void addZone(ZonesQV& templ, int priority, double width, double slope) {
    auto* z = new Zone(&templ.zone());
    z->setPriority(priority);
    z->setStaStart(1000);
    // The length of the alignment built in TwoLaneRoad: 120 of line, a quarter circle of radius
    // 40, which is 20 pi, and 120 of line, ending near 1302.8. Change this together with that
    // geometry.
    z->setStaEnd(1000 + 120 + 20 * M_PI + 120);
    z->setStartWidth(width);
    z->setEndWidth(width);
    z->setStartVertType(EnumZoneVertType::kSlope);
    z->setEndVertType(EnumZoneVertType::kSlope);
    z->setStartVertValue(slope);
    z->setEndVertValue(slope);
    templ.zone().AddTail(z);
}

// A two-lane road: on each side a 3.5 m lane at -2 % and a 1.5 m shoulder at -6 %, along a line,
// a quarter circle and a line, rising 1 in 20.
class TwoLaneRoad {
public:
    TwoLaneRoad() {
        // The document's segments are created before the groups below create theirs inside it.
        doc.CreateSegments(0, 0);
        auto* group = new Alignments(&doc.GetAlignments());
        group->setName(L"Roads");
        doc.GetAlignments().Adopt(L"Roads", group);
        group->CreateSegment(L"Roads");
        alignment = new AlignmentQV();
        alignment->setStaStart(1000);
        // The grade surface finds its alignment by this name, so it must match the reference set
        // further down.
        alignment->AddToGroup(*group, L"Main");
        auto* geometry = static_cast<CoordGeomQV*>(alignment->Geometry());
        geometry->AddLine(Pnt(E, N, 0), Pnt(E, N + 120, 0));
        // Starts where the first line ends and turns right about (E + 40, N + 120), from heading
        // north to heading east, where the last line takes over.
        geometry->AddArcByCentre(Pnt(E, N + 120, 0), Pnt(E + 40, N + 120, 0), Pnt(E + 40, N + 160, 0), 0);
        geometry->AddLine(Pnt(E + 40, N + 160, 0), Pnt(E + 160, N + 160, 0));
        auto* profile = new Profile(&alignment->Profiles());
        alignment->Profiles().Adopt(L"P", profile);
        auto* vertical = new ProfAlignQV(&profile->ProfAligns());
        profile->ProfAligns().Adopt(L"FG", vertical);
        // Elevation 50 at station 1000 and 70 at 1400. The second PVI lies past the alignment's
        // end near 1302.8, so the whole road is on one grade.
        for (double d : {0.0, 400.0}) {
            auto* pvi = new PVI(&vertical->PVIElements());
            pvi->setStation(1000 + d);
            pvi->setElevation(50 + d / 20);
            vertical->PVIElements().AddTail(pvi);
        }
        model = new GradeModelQV(&doc.GetGradeModels());
        doc.GetGradeModels().AddTail(model);
        model->CreateNDCSegment(L"");
        surface = new GradeSurfaceQV(&model->GetGradeSurfaces());
        surface->setAlignmentRef(L"Main");
        model->GetGradeSurfaces().Adopt(L"Road", surface);
        // The order matters to the tests: template 0 is the left side and 1 the right, and within
        // each, zone 0 is the lane and zone 1 the shoulder.
        for (int side : {ZonesQV::kLeft, ZonesQV::kRight}) {
            auto* templ = new ZonesQV(surface);
            templ->setSide(side);
            addZone(*templ, 1, 3.5, -2);
            addZone(*templ, 2, 1.5, -6);
            surface->GetTemplates().AddTail(templ);
        }
    }
    // The raw pointers below refer to objects placed in the document's collections, so they are of
    // use only while this document lives.
    LXDocQV doc;
    AlignmentQV* alignment = nullptr;
    GradeModelQV* model = nullptr;
    GradeSurfaceQV* surface = nullptr;
};

std::vector<plg::Key> polygonsUnder(plg::Key segment) {
    // The search for "." looks in the open segment, so the segment is opened first and closed
    // again to leave the caller's open segment as it was.
    plg::OpenSegmentByKey(segment);
    std::vector<plg::Key> keys = plg::FindContents(".", "polygons");
    plg::CloseSegment();
    return keys;
}

// The pixels of the screen in the map's colour of the index, within a shade.
int pixelsOfIndex(MapTest& t, int index, int tolerance = 8) {
    // Goes through the map's colour table, so a count follows the table if the colour of an index
    // changes.
    return CountPixels(t.harness.Screen(), FromRgb(NDCColourTable::Rgb(index)), tolerance);
}

// The pixels the ribbons cover (anything but the dark map's black).
int ShootRibbons(MapTest& t, const char* png) {
    TwoLaneRoad road;
    road.surface->DrawTemplates(1, 1);
    // The camera works in the model's local floats, so the world position is converted first. The
    // target is near the middle of the bend, where the road is about 57.6 high, and the eye stands
    // to the south-west, 14 above it.
    const float x = float(t.model->LocalEasting(E + 15)), y = float(t.model->LocalNorthing(N + 140));
    t.view->SetCamera({{x - 60, y - 80, 70}, {x, y, 56}, {0, 0, 1}, 55, 55, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    return CountPixelsUnlike(t.harness.Screen(), RGB(0, 0, 0), 8);
}

// The pixels of the section's yellow lines.
int ShootSection(MapTest& t, const char* png) {
    TwoLaneRoad road;
    // The section is drawn in a segment of its own under the model. Both segments are closed
    // afterwards, innermost first.
    plg::OpenSegmentByKey(t.model->GetModelKey());
    plg::OpenSegment("sectionview");
    // The same index is counted at the end, so the two must change together.
    plg::SetColorByIndex("lines", 2);
    plg::SetLineWeight(2);
    for (int i = 0; i < road.surface->GetTemplates().GetCount(); ++i)
        road.surface->GetTemplates().GetAt(i)->DrawSection(1100.0, 0.0, 10.0, 1);
    plg::CloseSegment();
    plg::CloseSegment();
    // Looks straight down on the section plane. The section is 10 wide, 5 to each side, in a field
    // of 13, so its lines cross about 184 of 240 pixels, well over the half the tests ask for.
    t.view->SetCamera({{0, -1.5f, 1000}, {0, -1.5f, 0}, {0, 1, 0}, 13, 13, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    return pixelsOfIndex(t, 2);
}

// The pixels the coloured faces and contours cover.
void ShootSurface(MapTest& t, const char* png, int* covered) {
    // The count goes out through a pointer because ASSERT macros need a function returning void.
    // Callers start it at 0, so a shot that stops early also fails their coverage check.
    LXDocQV doc;
    doc.CreateSegments(0, 0);
    // The surface library keeps its surfaces and contour interval outside the document. Clearing
    // first removes what an earlier test left, even one that stopped before its own clearing at
    // the end.
    vfClearManager();
    vfSetContourInterval(1);
    ASSERT_TRUE(qsAddListStart("Hill"));
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            // The shifts of 0 to 3 keep the points from forming a regular square grid.
            const double x = i * 10 + (j % 2) * 3, y = j * 10 + (i % 3);
            // A bell-shaped hill: nearly 108 at its middle point (40, 41), falling to about 100.1
            // at the corner (0, 0), so contours at an interval of 1 have several levels to follow.
            qsAddListPnt(E + x, N + y,
                         100 + 8 * std::exp(-((x - 40) * (x - 40) + (y - 40) * (y - 40)) / 800.0));
        }
    ASSERT_TRUE(qsAddListEnd());
    auto* group = new SurfacesQV(&doc.GetSurfaces());
    doc.GetSurfaces().Adopt(L"site", group);
    group->CreateGroupSegment(L"site");
    auto* hill = new SurfaceQV(group);
    // The same name the points were listed under in the library, which is the source chosen for
    // this surface.
    hill->setName(L"Hill");
    group->GetSurfaces().Adopt(L"Hill", hill);
    hill->CreateSegment(L"Hill");
    hill->setSourceType(SurfaceQV::kLibraryFile);
    hill->setFacesVisible();
    hill->setEdgesVisible();
    hill->setLinesVisible();
    // Comes after the source and the visibility are set, since it builds the faces and contours
    // whose keys are checked next.
    ASSERT_EQ(hill->UpdateDisplay(0, nullptr), 1);
    EXPECT_NE(hill->getTINKey(), 0);
    EXPECT_NE(hill->getContourKey(), 0);
    const float x = float(t.model->LocalEasting(E + 40)), y = float(t.model->LocalNorthing(N + 40));
    // Straight down, with a field of 95 around points spanning 83 by 82.
    t.view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 95, 95, plg::Projection::Orthographic});
    t.view->UpdateDisplay(0);
    EXPECT_TRUE(t.harness.Screen().SaveToPng(TestOutputPath(png)));
    *covered = CountPixelsUnlike(t.harness.Screen(), RGB(0, 0, 0), 8);
    vfClearManager();
}

class RoadSurfaceMapTest : public MapTest {};
class RoadSurfaceLarge : public MapTest {
public:
    // Twice the window size in both directions; the thresholds of the tests using this fixture
    // grow with it.
    RoadSurfaceLarge() : MapTest(480, 640, 1, 192) {}
};

TEST_F(RoadSurfaceMapTest, RibbonsFollowTheAlignmentAndSkipStationsOffIt) {
    TwoLaneRoad road;
    // The shoulders start 20 before the alignment: those stations give no quadrilateral.
    for (int i = 0; i < road.surface->GetTemplates().GetCount(); ++i) {
        Zones* templ = road.surface->GetTemplates().GetAt(i);
        // Changes the shoulder only, and before drawing. The lane keeps its start at 1000 as a
        // ribbon that lies wholly on the alignment.
        templ->zone().GetAt(1)->setStaStart(980);
    }
    road.surface->DrawTemplates(1, 1);
    for (int i = 0; i < road.surface->GetTemplates().GetCount(); ++i) {
        Zones* templ = road.surface->GetTemplates().GetAt(i);
        for (int k = 0; k < 2; ++k) {
            const Zone* z = templ->zone().GetAt(k);
            ASSERT_NE(z->getNDCkey(), 0);
            const std::vector<plg::Key> quads = polygonsUnder(z->getNDCkey());
            // Over some 303 of road, more than 50 pieces means an average length of about 6 or
            // less, so the ribbon is really split up along the way.
            EXPECT_GT(quads.size(), 50u);
            for (plg::Key quad : quads) {
                plg::Point min, max;
                ASSERT_TRUE(plg::ComputeBoundingCuboid(quad, min, max));
                // World 0, 0 lies 5000 west and 4000 south of the road. A corner left at such a
                // place by a station without a position would stretch the box far past these
                // limits.
                EXPECT_GT(min.x, -1000.0f);
                EXPECT_GT(min.y, -1000.0f);
            }
        }
        // The lanes' colours differ by side: 23 on the left, 33 on the right.
        EXPECT_EQ(templ->zone().GetAt(0)->GetClrIndex(), i == 0 ? 23 : 33);
    }
}

// Each shot shows its drawing: the ribbons' band across the window (a twentieth of it at least),
// the section's lines across half its width and the TIN over most of it.
TEST_F(RoadSurfaceMapTest, RibbonsAlongTheAlignment) {
    EXPECT_GT(ShootRibbons(*this, "road-ribbons-240x320.png"), 240 * 320 / 20);
}
TEST_F(RoadSurfaceLarge, RibbonsAlongTheAlignment) {
    EXPECT_GT(ShootRibbons(*this, "road-ribbons-480x640.png"), 480 * 640 / 20);
}
TEST_F(RoadSurfaceMapTest, TwoLaneTemplateSection) {
    EXPECT_GT(ShootSection(*this, "road-section-240x320.png"), 240 / 2);
}
TEST_F(RoadSurfaceLarge, TwoLaneTemplateSection) {
    EXPECT_GT(ShootSection(*this, "road-section-480x640.png"), 480 / 2);
}
TEST_F(RoadSurfaceMapTest, TinWithColouredFacesAndContours) {
    int covered = 0;
    ShootSurface(*this, "surface-tin-240x320.png", &covered);
    // Half of a 240 by 240 square, 28,800 pixels. The points span about three quarters of the
    // square field, which leaves room for the ragged outline.
    EXPECT_GT(covered, 240 * 240 / 2);
}
TEST_F(RoadSurfaceLarge, TinWithColouredFacesAndContours) {
    int covered = 0;
    ShootSurface(*this, "surface-tin-480x640.png", &covered);
    EXPECT_GT(covered, 480 * 480 / 2);
}

} // namespace

namespace {

std::vector<plg::Key> contentsOf(plg::Key segment, const char* types) {
    plg::OpenSegmentByKey(segment);
    std::vector<plg::Key> keys = plg::FindContents(".", types);
    plg::CloseSegment();
    return keys;
}

// A base of 10 by 10 at height 0 and an apex of 4 in the middle, small enough to know each face
// and contour exactly.
TEST_F(RoadSurfaceMapTest, APyramidHasFourFacesAndOneContourRingPerMetre) {
    LXDocQV doc;
    doc.CreateSegments(0, 0);
    vfClearManager();
    vfSetContourInterval(1);
    ASSERT_TRUE(qsAddListStart("Pyramid"));
    const double corners[][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 4}};
    for (const auto& c : corners)
        qsAddListPnt(E + c[0], N + c[1], c[2]);
    ASSERT_TRUE(qsAddListEnd());
    auto* group = new SurfacesQV(&doc.GetSurfaces());
    doc.GetSurfaces().Adopt(L"site", group);
    group->CreateGroupSegment(L"site");
    auto* pyramid = new SurfaceQV(group);
    pyramid->setName(L"Pyramid");
    group->GetSurfaces().Adopt(L"Pyramid", pyramid);
    pyramid->CreateSegment(L"Pyramid");
    pyramid->setSourceType(SurfaceQV::kLibraryFile);
    pyramid->setFacesVisible();
    pyramid->setLinesVisible();
    ASSERT_EQ(pyramid->UpdateDisplay(0, nullptr), 1);
    ASSERT_NE(pyramid->getTINKey(), 0);
    plg::OpenSegmentByKey(pyramid->getNDCkey());
    const std::vector<plg::Key> shells = plg::FindContents(".", "shells");
    plg::CloseSegment();
    // The faces form one shell; their number is checked through the statistics text at the end.
    ASSERT_EQ(shells.size(), 1u);
    // Contours at 1, 2 and 3 m: each a ring around the apex, its corners on the four ridges.
    const std::vector<plg::Key> rings = contentsOf(pyramid->getContourKey(), "polylines");
    // Without this an empty list would pass through the loop below with no corner checked.
    ASSERT_FALSE(rings.empty());
    std::set<int> levels;
    for (plg::Key ring : rings)
        for (const plg::Point& p : plg::ShowPolyline(ring)) {
            const double z = p.z + model->OriginElevation();
            // Rounded because the stored heights are not exact integers; the set also merges the
            // many corners of one level.
            levels.insert(int(std::lround(z)));
            // On the pyramid a contour of height z is a square of half side 5 (1 - z / 4).
            const double e = p.x + model->OriginEasting() - E, n = p.y + model->OriginNorthing() - N;
            // The larger of the two offsets from the centre is the same all round a square. At
            // height 1 it is 3.75, at 2 it is 2.5 and at 3 it is 1.25.
            EXPECT_NEAR(std::max(std::fabs(e - 5), std::fabs(n - 5)), 5 * (1 - z / 4), 1e-3);
        }
    // Neither the base at 0 nor the apex at 4 counts as a contour.
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));

    CString text;
    pyramid->GetStatisticsText(text);
    EXPECT_NE(text.Find(L"Triangles: 4"), -1) << text.GetString();
    vfClearManager();
}

} // namespace

namespace {

TEST_F(RoadSurfaceMapTest, ADesignSectionDrawsInPlanAndInTheSectionView) {
    TwoLaneRoad road;
    CrossSectQV* section = nullptr;
    // Station 1100 is on the first straight, so both templates apply there. The call also hands
    // back the section, which the empty surface below is attached to.
    CrossSectSurfQV* surface = road.surface->BuildCrossSection(1100.0, 1, &section);
    ASSERT_NE(surface, nullptr);
    // The key is kept so that the contents can be searched after the segment is closed.
    const plg::Key plan = plg::OpenSegment("/plan");
    surface->DrawPlan();
    plg::CloseSegment();
    const std::vector<plg::Key> lines = contentsOf(plan, "polylines");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(plg::ShowPolyline(lines[0]).size(), 5u); // four edges and the centreline

    const plg::Key view = plg::OpenSegment("/sectionview");
    surface->DrawSection(1.0);
    plg::CloseSegment();
    EXPECT_EQ(contentsOf(view, "polylines").size(), 1u);
    EXPECT_EQ(contentsOf(view, "images").size(), 5u);
    // Lane and shoulder together, 3.5 + 1.5, with the left side negative.
    EXPECT_DOUBLE_EQ(surface->getMinOffset(), -5.0);
    EXPECT_DOUBLE_EQ(surface->getMaxOffset(), 5.0);

    // A surface with no points must draw nothing rather than an empty polyline.
    CrossSectSurfQV empty(section);
    const plg::Key nothing = plg::OpenSegment("/nothing");
    empty.DrawPlan();
    plg::CloseSegment();
    EXPECT_TRUE(contentsOf(nothing, "polylines").empty());
}

} // namespace

/*
 * Checks how a grade surface turns side templates, made of zones with a width and a cross slope,
 * into offset and elevation pairs at a station. The helpers append a template to a collection,
 * flatten a section's first point list into pairs and compare pairs within 1e-9. The tests climb
 * from single templates on an alignment, through the extents of a surface, to a document in which
 * the surface finds its alignment by name and stores the section there. Zones span stations 1000
 * to 3000, so the section tests ask for 1100, well inside them.
 */
#include "program/projectmodel/GradeSurfaceQV.h"

#include "DesignFixtures.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using R = VerticalRow;

// A zone of constant width and cross slope (percent) over stations 1000 to 3000.
struct ZoneRow {
    // Sets the order of the walk outward from the centreline, whatever the order in the vector:
    // priority 2 comes before 5.
    int priority;
    double width;
    // In percent, negative falling outward: -2 over a width of 3.5 lowers the edge by 0.07.
    double slope;
};

// The collection receives the new template and the callers don't delete it. The returned pointer
// only serves to reach that template again, for instance to hang cut and fill slopes on one of its
// zones.
ZonesQV* addTemplate(ZonesCollectionQV& templates, int side, const std::vector<ZoneRow>& zones) {
    // The parent is the collection's own parent, the grade surface, and not the collection. The
    // copying test expects the same link on copied templates.
    auto* templ = new ZonesQV(templates.getParent());
    templ->setSide(side);
    for (const ZoneRow& row : zones) {
        auto* z = new Zone(&templ->zone());
        z->setPriority(row.priority);
        z->setStaStart(1000);
        z->setStaEnd(3000);
        // Equal start and end values keep the zone the same at each station it covers, so the
        // expected numbers don't depend on how values are interpolated along it.
        z->setStartWidth(row.width);
        z->setEndWidth(row.width);
        z->setStartVertType(EnumZoneVertType::kSlope);
        z->setEndVertType(EnumZoneVertType::kSlope);
        z->setStartVertValue(row.slope);
        z->setEndVertValue(row.slope);
        templ->zone().AddTail(z);
    }
    templates.AddTail(templ);
    return templ;
}

// Reads list 0 without a check, so the surface must already hold at least one point list. Its
// values lie flat, as offset, elevation, offset, elevation.
std::vector<std::pair<double, double>> pairsOf(const CrossSectSurfQV& surface) {
    std::vector<std::pair<double, double>> pairs;
    const std::vector<double>& v = surface.getPntList2D().GetAt(0)->getCollection().values();
    // Testing i + 1 keeps a lone last value from being read as a pair, and unlike size() - 1 it
    // can't wrap round when the list is empty.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        pairs.emplace_back(v[i], v[i + 1]);
    return pairs;
}

void expectPairs(const std::vector<std::pair<double, double>>& got,
                 const std::vector<std::pair<double, double>>& expected, const char* what) {
    // A different count ends this helper before the loop could index past the end of expected. The
    // calling test still goes on with its next case.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << what << " " << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << what << " " << i;
    }
}

// A section surface with one empty list, as the builder makes it.
struct Section {
    Section() { surface.getPntList2D().AddTail(new PntList2D(&surface)); }
    CrossSectSurfQV surface;
};

// Falls add up from edge to edge: 3.5 wide at -2 percent goes from 100 to 99.93, then 1.0 at -4
// percent takes off another 0.04 and gives 99.89. Left offsets are negative. The centreline point
// comes last on the left side, unless a zone edge of width 0 has already put a point there.
TEST(ZonesQVTest, SectionPointsOfEachSide) {
    DesignAlignment design;
    // Rows hold the distance from the alignment's start, not the station.
    design.With({{0, 100}, {2000, 100}});
    GradeSurfaceQV owner;
    struct Case {
        const char* what;
        int side;
        std::vector<ZoneRow> zones;
        std::vector<std::pair<double, double>> expected; // in the order appended
    };
    const Case cases[] = {
        {"left adds the centreline",
         ZonesQV::kLeft,
         {{1, 3.5, -2}, {2, 1.0, -4}},
         {{-3.5, 99.93}, {-4.5, 99.89}, {0.0, 100.0}}},
        {"left with an edge on the centreline",
         ZonesQV::kLeft,
         {{1, 0.0, 0}, {2, 3.5, -2}},
         {{0.0, 100.0}, {-3.5, 99.93}}},
        {"right never adds it", ZonesQV::kRight, {{1, 3.5, -2}, {2, 1.0, -4}}, {{3.5, 99.93}, {4.5, 99.89}}},
        {"zones walk by priority",
         ZonesQV::kRight,
         {{5, 1.0, -4}, {2, 3.5, -2}},
         {{3.5, 99.93}, {4.5, 99.89}}},
    };
    // The templates of earlier cases stay in owner, but each case calls its own template and
    // starts with a fresh section, so the cases don't mix.
    for (const Case& c : cases) {
        ZonesQV* templ = addTemplate(owner.GetTemplates(), c.side, c.zones);
        Section section;
        templ->AddSectionPoints(design.alignment, section.surface, 1100.0);
        expectPairs(pairsOf(section.surface), c.expected, c.what);
    }
}

// Station 1100 is 100 along the profile, half of the 200 between the two rows, so the grade from
// 100 to 110 gives 105. A missing profile gives elevation 0 and still counts as success.
TEST(ZonesQVTest, ElevationOfTheProfileOrZero) {
    struct Case {
        const char* what;
        std::vector<VerticalRow> rows;
        double station;
        double elevation;
    };
    const Case cases[] = {
        {"no vertical elements", {}, 1100.0, 0.0},
        {"on the grade", {{0, 100}, {200, 110}}, 1100.0, 105.0},
        {"a profile it cannot evaluate: its last element", {{0, 104}}, 1100.0, 104.0},
    };
    for (const Case& c : cases) {
        DesignAlignment design;
        design.With(c.rows);
        Pnt point;
        ASSERT_EQ(ZonesQV::GetStationOffsetPoint(design.alignment, c.station, 2.0, &point), 1) << c.what;
        EXPECT_NEAR(point.elev, c.elevation, 1e-9) << c.what;
        // The sign is dropped, so this checks the distance of 2 from the north axis but not the
        // side.
        EXPECT_NEAR(std::fabs(point.east), 2.0, 1e-9) << c.what;
    }
    AlignmentQV bare;
    bare.setStaStart(0);
    static_cast<CoordGeomQV*>(bare.CoordGeoms().GetFirst())->AddLine(Pnt(0, 0, 0), Pnt(0, 100, 0));
    Pnt point;
    ASSERT_EQ(ZonesQV::GetStationOffsetPoint(bare, 50.0, 0.0, &point), 1);
    EXPECT_EQ(point.elev, 0.0);
    // Stations off the alignment are refused with 0. The far end has a tolerance of about a
    // millimetre: 100.0009 passes while 100.0011 doesn't.
    EXPECT_EQ(ZonesQV::GetStationOffsetPoint(bare, -0.1, 0.0, &point), 0);
    EXPECT_EQ(ZonesQV::GetStationOffsetPoint(bare, 100.0011, 0.0, &point), 0);
    EXPECT_EQ(ZonesQV::GetStationOffsetPoint(bare, 100.0009, 0.0, &point), 1);
}

// Extents start from kNoExtent for the minimum and its negative for the maximum. Right zones widen
// only the right side, 3.5 + 1.0 = 4.5, so the minimum offset keeps its mark, and a caller has to
// test for the mark before using the value.
TEST(GradeSurfaceQVTest, ExtentsKeepTheirMarkWhereNoZoneWidensThem) {
    GradeSurfaceQV surface;
    addTemplate(surface.GetTemplates(), ZonesQV::kRight, {{1, 3.5, -2}, {2, 1.0, 4}});
    surface.ComputeSectionExtents(1100.0, 1);
    EXPECT_EQ(surface.GetMinOffset(), GradeSurfaceQV::kNoExtent);
    EXPECT_DOUBLE_EQ(surface.GetMaxOffset(), 4.5);
    // The first edge lies at 3.5 * -2 percent = -0.07 and the second rises by 0.04 to -0.03. The
    // centreline's own 0 isn't counted, or it would be the maximum.
    EXPECT_NEAR(surface.GetMinVertOffset(), -0.07, 1e-12);
    EXPECT_NEAR(surface.GetMaxVertOffset(), -0.03, 1e-12);

    GradeSurfaceQV empty;
    empty.ComputeSectionExtents(1100.0, 1);
    EXPECT_EQ(empty.GetMinOffset(), GradeSurfaceQV::kNoExtent);
    EXPECT_EQ(empty.GetMaxOffset(), -GradeSurfaceQV::kNoExtent);
    EXPECT_EQ(empty.GetMinVertOffset(), GradeSurfaceQV::kNoExtent);
    EXPECT_EQ(empty.GetMaxVertOffset(), -GradeSurfaceQV::kNoExtent);
}

// A document with alignment "Main" (station 1000 to 3000, flat at 100) and a grade surface on it.
class RoadDesign {
public:
    RoadDesign() {
        auto* group = new Alignments(&doc.GetAlignments());
        group->setName(L"Roads");
        doc.GetAlignments().Adopt(L"Roads", group);
        alignment = new AlignmentQV();
        alignment->setStaStart(1000);
        alignment->AddToGroup(*group, L"Main");
        // The line is 2000 long, to match stations 1000 to 3000.
        static_cast<CoordGeomQV*>(alignment->Geometry())->AddLine(Pnt(0, 0, 0), Pnt(0, 2000, 0));
        auto* profile = new Profile(&alignment->Profiles());
        alignment->Profiles().Adopt(L"P", profile);
        auto* vertical = new ProfAlignQV(&profile->ProfAligns());
        profile->ProfAligns().Adopt(L"FG", vertical);
        for (double d : {0.0, 2000.0}) {
            auto* pvi = new PVI(&vertical->PVIElements());
            // Here the profile takes real stations, so the start station is added to the distance.
            pvi->setStation(1000 + d);
            pvi->setElevation(100);
            vertical->PVIElements().AddTail(pvi);
        }
        model = new GradeModelQV(&doc.GetGradeModels());
        doc.GetGradeModels().AddTail(model);
        surface = new GradeSurfaceQV(&model->GetGradeSurfaces());
        // The surface is tied to its alignment by this name alone; the section test later changes
        // it to a name that isn't there and gets no section.
        surface->setAlignmentRef(L"Main");
        model->GetGradeSurfaces().Adopt(L"Road", surface);
    }
    LXDocQV doc;
    // These three point into objects handed to doc, so they are of use only as long as this
    // fixture lives.
    AlignmentQV* alignment = nullptr;
    GradeModelQV* model = nullptr;
    GradeSurfaceQV* surface = nullptr;
};

// The right template is added first, yet the section must run from -4.5 to 3.5, so the order comes
// from sorting. The centreline point comes from the left template and appears once.
TEST(GradeSurfaceQVTest, DesignCrossSectionOfBothSidesSortedByOffset) {
    RoadDesign road;
    addTemplate(road.surface->GetTemplates(), ZonesQV::kRight, {{1, 3.5, -2}});
    ZonesQV* left = addTemplate(road.surface->GetTemplates(), ZonesQV::kLeft, {{1, 3.5, -2}, {2, 1.0, -4}});
    // The slopes hang on the outer left zone, and the built section must carry them as its own cut
    // and fill slopes.
    auto* cutFill = new ZoneCutFill(left->zone().GetAt(1));
    cutFill->setStaStart(1000);
    cutFill->setStaEnd(3000);
    cutFill->setCutSlope(50);
    cutFill->setFillSlope(33);
    left->zone().GetAt(1)->zonecutfill().AddTail(cutFill);

    // Filled only when the call had to make a new cross section. When one already exists at the
    // station it comes back null.
    CrossSectQV* made = nullptr;
    CrossSectSurfQV* section = road.surface->BuildCrossSection(1100.0, 1, &made);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(made, nullptr);
    expectPairs(pairsOf(*section), {{-4.5, 99.89}, {-3.5, 99.93}, {0.0, 100.0}, {3.5, 99.93}}, "section");
    EXPECT_EQ(section->GetCutSlope(), 50);
    EXPECT_EQ(section->GetFillSlope(), 33);
    EXPECT_EQ(section->IsDesignLoaded(), 1);
    // The lookup allows a small difference in station, here half a millimetre.
    EXPECT_EQ(road.alignment->CrossSections().FindAtStation(1100.0005), made);

    // Building again at the station (stepping back and forth) rebuilds that surface in place:
    // the section never gathers a second design surface.
    CrossSectQV* again = nullptr;
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(road.surface->BuildCrossSection(1100.0, 1, &again), section);
        EXPECT_EQ(again, nullptr);
    }
    EXPECT_EQ(made->GetSurfaces().GetCount(), 1);
    expectPairs(pairsOf(*section), {{-4.5, 99.89}, {-3.5, 99.93}, {0.0, 100.0}, {3.5, 99.93}}, "rebuilt");
    EXPECT_EQ(section->GetCutSlope(), 50);
    // A surface read from the file at that station stays, beside the design one.
    made->GetSurfaces().GetAt(0)->SetDesignLoaded(0);
    CrossSectSurfQV* beside = road.surface->BuildCrossSection(1100.0, 1, &again);
    EXPECT_NE(beside, section);
    EXPECT_EQ(made->GetSurfaces().GetCount(), 2);

    road.surface->setAlignmentRef(L"Other");
    EXPECT_EQ(road.surface->BuildCrossSection(1100.0, 1, &again), nullptr);
}

TEST(GradeSurfaceQVTest, CopyingTakesTheTemplatesAndStationsSpanTheAlignment) {
    RoadDesign road;
    addTemplate(road.surface->GetTemplates(), ZonesQV::kRight, {{1, 3.5, -2}});
    road.surface->setDesc(L"lanes");
    GradeSurfaceQV copy(&road.model->GetGradeSurfaces());
    // The name is the copy's own and must survive CopyFrom, while the description is taken over.
    copy.setName(L"Kept");
    copy.CopyFrom(*road.surface);
    EXPECT_EQ(copy.getName(), CString(L"Kept"));
    EXPECT_EQ(copy.getDesc(), CString(L"lanes"));
    ASSERT_EQ(copy.GetTemplates().GetCount(), 1);
    EXPECT_EQ(copy.GetTemplates().GetAt(0)->getParent(), &copy);

    // A template already there stays the same object and takes the source's at its place.
    Zones* held = copy.GetTemplates().GetAt(0);
    // Both edits must be undone by the next copy: the name is cleared because the source has none,
    // and the emptied zone list is filled again.
    held->setName(L"edited");
    held->zone().DeleteContents();
    // Now the source has two templates and the copy one, so a single CopyFrom has to refresh index
    // 0 in place and append index 1.
    addTemplate(road.surface->GetTemplates(), ZonesQV::kLeft, {{1, 2.0, -3}, {2, 1.0, -4}});
    copy.CopyFrom(*road.surface);
    ASSERT_EQ(copy.GetTemplates().GetCount(), 2);
    EXPECT_EQ(copy.GetTemplates().GetAt(0), held);
    EXPECT_FALSE(held->hasValue_Name()) << "the source's has none";
    EXPECT_EQ(held->getSide(), ZonesQV::kRight);
    ASSERT_EQ(held->zone().GetCount(), 1);
    EXPECT_EQ(held->zone().GetAt(0)->getStartWidth(), 3.5);
    EXPECT_EQ(copy.GetTemplates().GetAt(1)->getSide(), ZonesQV::kLeft);
    EXPECT_EQ(copy.GetTemplates().GetAt(1)->zone().GetCount(), 2);

    // Copying from a surface without templates empties the list, so held is no longer one of the
    // copy's templates from here on.
    GradeSurfaceQV bare;
    copy.CopyFrom(bare);
    EXPECT_EQ(copy.GetTemplates().GetCount(), 0);

    // The second argument is a length, not an end station: 1000 + 500 gives the end 1500.
    road.surface->SetTemplateStations(1000, 500);
    const Zone* z = road.surface->GetTemplates().GetAt(0)->zone().GetAt(0);
    EXPECT_EQ(z->getStaStart(), 1000);
    EXPECT_EQ(z->getStaEnd(), 1500);
}

} // namespace

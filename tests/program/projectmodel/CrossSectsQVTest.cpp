/*
 * Checks cross sections stored by station: the search for a station, ground points computed from a
 * surface's offset and elevation pairs, and the lookup of surfaces by label. The two helpers
 * create objects and append them to their parent's list, and the tests keep plain pointers that
 * they never delete. Ground points also need an alignment, so the test for them passes one to the
 * sections.
 */
#include "program/projectmodel/CrossSectsQV.h"

#include "shared-library/computation/Pnt.h"
#include "shared-library/model/PntList2D.h"
#include "tests/program/projectmodel/DesignFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CrossSectQV* addSection(CrossSectsQV& sections, double station) {
    auto* section = new CrossSectQV(&sections);
    section->setSta(station);
    sections.GetSections().AddTail(section);
    return section;
}

CrossSectSurfQV* addSurface(CrossSectQV& section, std::initializer_list<double> pairs) {
    auto* surface = new CrossSectSurfQV(&section);
    auto* list = new PntList2D(surface);
    for (double v : pairs)
        list->getCollection().Add(v);
    surface->getPntList2D().AddTail(list);
    section.GetSurfaces().AddTail(surface);
    return surface;
}

TEST(CrossSectsQVTest, FindAtStationToleratesAMillimetreWhileNextAndPreviousAreStrict) {
    CrossSectsQV sections;
    CrossSectQV* a = addSection(sections, 1100.0);
    CrossSectQV* b = addSection(sections, 1100.0005);
    CrossSectQV* c = addSection(sections, 1200.0);
    // Not reported as a next section: the 1300.0 row expects null although this one lies further
    // on.
    CrossSectQV* far = addSection(sections, 99999999.0);
    (void)far;
    struct Case {
        double station;
        CrossSectQV *at, *next, *previous;
    };
    // 1100.0009 is 0.9 mm from a and 0.4 mm from b, yet a is expected: the first match in the list
    // wins, not the nearest. 1100.0016 is 1.1 mm from b, so nothing matches.
    const Case cases[] = {
        {1100.0, a, b, nullptr}, {1100.0009, a, c, b},    {1100.0016, nullptr, c, b},
        {1200.0, c, nullptr, b}, {1150.0, nullptr, c, b}, {1300.0, nullptr, nullptr, c},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(sections.FindAtStation(k.station), k.at) << k.station;
        EXPECT_EQ(sections.FindNext(k.station), k.next) << k.station;
        EXPECT_EQ(sections.FindPrevious(k.station), k.previous) << k.station;
    }
}

TEST(CrossSectsQVTest, GroundPointsLieAcrossTheAlignmentAndMoveOutward) {
    // The expected values fit an alignment running north from station 1000 to 3000, so station
    // 1100 lies at north 100.
    DesignAlignment design(2000.0);
    CrossSectsQV sections(&design.alignment);
    CrossSectQV* section = addSection(sections, 1100.0);
    CrossSectSurfQV* surface = addSurface(*section, {-5.0, 10.0, 5.0, 12.0});
    Pnt p;
    ASSERT_EQ(surface->GetGroundPoint(&p, 0, 1.0, 1), 1);
    EXPECT_NEAR(p.north, 100.0, 1e-9);
    EXPECT_NEAR(std::fabs(p.east), 6.0, 1e-9);
    EXPECT_DOUBLE_EQ(p.elev, 10.0);
    Pnt q;
    // Offsets -5 and 5 both end up 6 from the alignment: the extra 1 is added away from it on
    // either side.
    ASSERT_EQ(surface->GetGroundPoint(&q, 1, 1.0, 1), 1);
    EXPECT_NEAR(std::fabs(q.east), 6.0, 1e-9);
    EXPECT_LT(p.east * q.east, 0.0); // on opposite sides
    EXPECT_EQ(surface->GetGroundPoint(&q, 2, 0.0, 0), 0);

    CrossSectQV* before = addSection(sections, 999.0);
    EXPECT_EQ(addSurface(*before, {0.0, 1.0})->GetGroundPoint(&q, 0, 0, 0), 0);
    CrossSectQV* past = addSection(sections, 3000.0011);
    EXPECT_EQ(addSurface(*past, {0.0, 1.0})->GetGroundPoint(&q, 0, 0, 0), 0);
}

TEST(CrossSectsQVTest, SurfacesAreFoundByTheirLabel) {
    CrossSectsQV sections;
    CrossSectQV* section = addSection(sections, 1000.0);
    CrossSectSurfQV* ground = addSurface(*section, {});
    ground->setName(L"EG");
    ground->setDesc(L"existing");
    CrossSectSurfQV* design = addSurface(*section, {});
    design->setName(L"FG");
    EXPECT_EQ(section->FindSurfaceByLabel(L"EG (existing)"), ground);
    // With a description the label is the name plus the description in brackets, so the name alone
    // no longer matches.
    EXPECT_EQ(section->FindSurfaceByLabel(L"EG"), nullptr);
    EXPECT_EQ(section->FindSurfaceByLabel(L"FG"), design);
    EXPECT_EQ(section->FindSurfaceByLabel(L"fg"), nullptr);
}

} // namespace

#include "ModelTestSupport.h"

#include "shared-library/model/CrossSect.h"
#include "shared-library/model/CrossSectSurf.h"
#include "shared-library/model/CrossSects.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Section elements as the main program derives them, remembering the segment names asked for.
template <class Base> struct Recording : Base {
    using Base::Base;
    void toXml(FStream&) const override {}
    void CreateNDCSegment(const CString& name) override { names.push_back(name); }
    std::vector<CString> names;
};

struct SurfaceWithSegments : CrossSectSurf {
    using CrossSectSurf::CrossSectSurf;
    void CreateNDCSegment(const CString& name) override { names.push_back(name); }
    std::vector<CString> names;
};

PntList2D* list(std::initializer_list<double> values) {
    auto* l = new PntList2D();
    for (double v : values)
        l->getCollection().Add(v);
    return l;
}

TEST(CrossSectTest, StartTagSetsNumbersThatScan) {
    Recording<CrossSect> section;
    EXPECT_EQ(4u, section.loadAny());
    EXPECT_FALSE(section.hasValue_Sta());
    const wchar_t* attrs[] = {L"sta",      L"1250.5",    L"AREACUT", L"3.25",       L"areaFill",
                              L"1.5",      L"volumeCut", L"12.5abc", L"volumeFill", L"abc",
                              L"sectType", L"normal",    nullptr};
    section.OnStartElement(attrs);
    EXPECT_DOUBLE_EQ(1250.5, section.getSta());
    EXPECT_DOUBLE_EQ(3.25, section.getAreaCut());
    EXPECT_TRUE(section.hasValue_AreaFill());
    EXPECT_DOUBLE_EQ(12.5, section.getVolumeCut());
    EXPECT_FALSE(section.hasValue_VolumeFill());
    EXPECT_FALSE(section.hasValue_SectType());
    EXPECT_TRUE(section.names.empty()) << "a new section is not loaded into the graphics";

    section.resetValue_Sta();
    EXPECT_FALSE(section.hasValue_Sta());
    EXPECT_DOUBLE_EQ(1250.5, section.getSta());
}

TEST(CrossSectTest, SegmentIsNamedAfterTheStation) {
    Recording<CrossSect> section;
    section.setLoadFlag(0x1);
    const wchar_t* attrs[] = {L"sta", L"100", nullptr};
    section.OnStartElement(attrs);
    EXPECT_EQ(std::vector<CString>{L"100.000000"}, section.names);
}

TEST(CrossSectTest, GroupReadsStateExactlyAndShowsItsSegmentAtTheEnd) {
    Recording<CrossSects> sections;
    const wchar_t* attrs[] = {L"name", L"XS", L"state", L"existing", L"calcMethod", L"Prismoidal", nullptr};
    sections.OnStartElement(attrs);
    EXPECT_EQ(EnumStateType::kExisting, sections.getState());
    EXPECT_FALSE(sections.hasValue_CalcMethod());
    EXPECT_EQ(std::vector<CString>{L"XS"}, sections.names);
    sections.OnEndElement();
    EXPECT_EQ(0x80Du, sections.loadAny() & 0x80D);

    Recording<CrossSects> capital;
    capital.setLoadFlag(0x4);
    const wchar_t* upper[] = {L"state", L"Existing", nullptr};
    capital.OnStartElement(upper);
    EXPECT_FALSE(capital.hasValue_State());
    capital.OnEndElement();
    EXPECT_EQ(0x4u, capital.loadAny());
}

class CrossSectSurfTest : public ::testing::Test {
protected:
    CrossSectSurf one;
    CrossSectSurf two;
    void SetUp() override {
        one.getPntList2D().AddTail(list({0, 100, 5, 102, 10, 110}));
        two.getPntList2D().AddTail(list({0, 1, 5, 2}));
        two.getPntList2D().AddTail(list({5, 3, 9, 4}));
    }
};

TEST_F(CrossSectSurfTest, PairsByOffsetAndByRunningIndex) {
    EXPECT_EQ(3, one.getCount());
    EXPECT_EQ(1, one.getOffsetIndex(5.00009));
    EXPECT_EQ(-1, one.getOffsetIndex(5.00011));
    EXPECT_EQ(0, one.getOffsetIndex(-0.00009));
    EXPECT_EQ(4, two.getCount());
    EXPECT_EQ(3, two.getOffsetIndex(9));

    double o = -1, e = -1;
    ASSERT_EQ(1, one.getOffsetElevAt(2, &o, &e));
    EXPECT_EQ(10.0, o);
    EXPECT_EQ(110.0, e);
    ASSERT_EQ(1, two.getOffsetElevAt(2, &o, &e));
    EXPECT_EQ(5.0, o);
    EXPECT_EQ(3.0, e);
    EXPECT_EQ(0, one.getOffsetElevAt(3, &o, &e));
    EXPECT_EQ(0, one.getOffsetElevAt(-1, &o, &e));
}

TEST_F(CrossSectSurfTest, ElevationBetweenPairs) {
    const struct {
        CrossSectSurf* surface;
        double offset;
        int result;
        double elevation;
    } cases[] = {
        {&one, 2.5, 1, 101.0}, {&one, 5, 1, 102.0}, {&one, 10, 1, 110.0}, {&one, 10.5, 0, -7.0},
        {&one, -1, 0, -7.0},   {&two, 5, 1, 2.0},   {&two, 7, 1, 3.5},
    };
    for (const auto& c : cases) {
        double e = -7.0;
        EXPECT_EQ(c.result, c.surface->getOffsetElev(c.offset, &e)) << c.offset;
        EXPECT_DOUBLE_EQ(c.elevation, e) << c.offset;
    }
}

TEST_F(CrossSectSurfTest, VerticalBreakAtTheOffsetIsAFailureNotADivision) {
    CrossSectSurf wall;
    wall.getPntList2D().AddTail(list({5, 100, 5, 104, 10, 110}));
    double e = -7.0;
    EXPECT_EQ(0, wall.getOffsetElev(5, &e));
    EXPECT_EQ(-7.0, e);
    EXPECT_EQ(1, wall.getOffsetElev(7.5, &e));
    EXPECT_DOUBLE_EQ(107.0, e);
}

TEST_F(CrossSectSurfTest, WalkCoversTheFirstListOnly) {
    double o = 0, e = 0;
    two.setListStart();
    EXPECT_EQ(1, two.getNextOffsetElev(&o, &e));
    EXPECT_EQ(1, two.getNextOffsetElev(&o, &e));
    EXPECT_EQ(5.0, o);
    EXPECT_EQ(0, two.getNextOffsetElev(&o, &e));
    EXPECT_EQ(0, two.getNextOffsetElev(&o, &e));
    two.setListStart();
    EXPECT_EQ(1, two.getNextOffsetElev(&o, &e));
    EXPECT_EQ(0.0, o);
}

TEST_F(CrossSectSurfTest, ExtentsAndTheEmptySurface) {
    one.CalcMinMax();
    EXPECT_EQ(0.0, one.getMinOffset());
    EXPECT_EQ(10.0, one.getMaxOffset());
    EXPECT_EQ(100.0, one.getMinElev());
    EXPECT_EQ(110.0, one.getMaxElev());

    CrossSectSurf empty;
    empty.getPntList2D().AddTail(nullptr);
    double o = -7, e = -7;
    EXPECT_EQ(0, empty.getCount());
    EXPECT_EQ(-1, empty.getOffsetIndex(0));
    EXPECT_EQ(0, empty.getOffsetElev(0, &e));
    EXPECT_EQ(0, empty.getOffsetElevAt(0, &o, &e));
    empty.setListStart();
    EXPECT_EQ(0, empty.getNextOffsetElev(&o, &e));
    empty.CalcMinMax();
    EXPECT_EQ(99999999.0, empty.getMinOffset());
    EXPECT_EQ(-99999999.0, empty.getMaxOffset());
}

TEST(CrossSectSurfElementTest, ReadsAndWritesItsListsAndAttributes) {
    SurfaceWithSegments surface;
    EXPECT_EQ(4u, surface.loadAny());
    const wchar_t* attrs[] = {L"name", L"a&b", L"state", L"proposed", nullptr};
    surface.OnStartElement(attrs);
    EXPECT_TRUE(surface.names.empty());
    auto* points = new PntList2D(&surface);
    points->OnEndElement(L" -2.5 100\n\t0 x 101.25 2 ");
    surface.getPntList2D().AddTail(points);
    EXPECT_EQ(2, surface.getCount()) << "the value left over belongs to no pair";
    EXPECT_EQ(
        "<CrossSectSurf name=\"a&amp;b\" state=\"proposed\"><PntList2D>-2.50000000 100.00000000 0.00000000 "
        "101.25000000 2.00000000</PntList2D></CrossSectSurf>",
        written([&](FStream& s) { surface.toXml(s); }));

    SurfaceWithSegments shown;
    shown.setLoadFlag(0x1);
    const wchar_t* named[] = {L"name", L"ground", L"desc", L"existing", nullptr};
    shown.OnStartElement(named);
    EXPECT_EQ(std::vector<CString>{L"ground+existing"}, shown.names);
    shown.OnEndElement();
    EXPECT_TRUE(shown.isLoadedNDC());
}

TEST(PntList2DTest, SortOrdersWholePairsStably) {
    std::unique_ptr<PntList2D> l(list({10, 1, 0, 2, 5, 3, 0, 4, 7}));
    l->Sort();
    EXPECT_EQ((std::vector<double>{0, 2, 0, 4, 5, 3, 10, 1, 7}), l->getCollection().values());
    std::unique_ptr<PntList2D> single(list({10, 1, 0}));
    single->Sort();
    EXPECT_EQ((std::vector<double>{10, 1, 0}), single->getCollection().values());
}

} // namespace

#include "PointTestSupport.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/End.h"
#include "shared-library/model/POI.h"
#include "shared-library/model/Parcel.h"
#include "shared-library/model/Parcels.h"
#include "shared-library/model/PlanFeature.h"
#include "shared-library/model/PlanFeatures.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "shared-library/model/StakingList.h"
#include "shared-library/model/Start.h"

namespace {

using PointElementsTest = PointTest;

TEST_F(PointElementsTest, GeometryPointsWriteTheirWholeElement) {
    Center centre;
    centre.setNorthing(1);
    centre.setEasting(2);
    centre.setElevation(3);
    EXPECT_EQ(xmlOf(centre), "<Center>1.00000000 2.00000000 3.00000000</Center>");

    Center partial;
    partial.setEasting(2);
    partial.setElevation(3);
    partial.setPointGeometry(2);
    EXPECT_EQ(xmlOf(partial), "<Center pointGeometry=\"curve\">2.00000000 3.00000000</Center>");

    POI pi;
    EXPECT_EQ(xmlOf(pi), "<PI></PI>");
    EXPECT_EQ(pi.getType(), kNoElemType);

    Start start;
    start.setNorthing(5);
    start.setEasting(6);
    EXPECT_EQ(xmlOf(start), "<Start>5.00000000 6.00000000</Start>");
    EXPECT_EQ(start.getType(), kStart);
    EXPECT_EQ(start.loadAny(), 0x4u);

    End end;
    end.setName(L"E&1");
    end.setDesc(L"d");
    end.setCode(L"c");
    end.setState(4);
    end.setPntRef(L"r");
    end.setDTMAttribute(3);
    end.setTimeStamp(L"t");
    end.setRole(8);
    EXPECT_EQ(xmlOf(end), "<End name=\"E&amp;1\" desc=\"d\" code=\"c\" state=\"proposed\" pntRef=\"r\" "
                          "DTMAttribute=\"spot\" timeStamp=\"t\" role=\"staked out\"></End>");
}

TEST_F(PointElementsTest, CopiedEndIsEqualAndIndependent) {
    End source(nullptr);
    source.setName(L"E1");
    source.setNorthing(10);
    End copy(source);
    EXPECT_EQ(copy.getType(), kEnd);
    EXPECT_EQ(copy == source, 1);
    copy.setNorthing(11);
    copy.setName(L"E2");
    EXPECT_EQ(source.getNorthing(), 10);
    EXPECT_EQ(source.getName(), L"E1");
    EXPECT_EQ(copy == source, 0);
}

// Counts the segments made and the visibility calls, as the map would see them.
class CountingSegments : public SegmentAccessServices {
public:
    long OpenSubSegment(const char*) override { return ++made; }
    void UnsetVisibility() override { ++visibilityCalls; }
    void SetVisibility(const char*) override { ++visibilityCalls; }
    long made = 40;
    int visibilityCalls = 0;
};

class TestParcel : public Parcel {
public:
    using Parcel::Parcel;
    void toXml(FStream&) const override {}
};

TEST_F(PointElementsTest, ParcelReadsNameAndDescAndMakesItsSegmentOnce) {
    CountingSegments segments;
    SegmentAccessServices::Install(&segments);
    TestGroup group;
    group.setNDCkey(7);
    TestParcel parcel(&group);
    EXPECT_EQ(parcel.getType(), kParcel);
    EXPECT_EQ(parcel.loadAny(), 0x5u);

    const wchar_t* attrs[] = {L"name", L"Lot 1", L"area", L"12.5", nullptr};
    parcel.OnStartElement(attrs);
    EXPECT_EQ(parcel.getName(), L"Lot 1");
    EXPECT_TRUE(parcel.hasValue_Name());
    for (bool has :
         {parcel.hasValue_OID(), parcel.hasValue_Area(), parcel.hasValue_Desc(), parcel.hasValue_DirClosure(),
          parcel.hasValue_DistClosure(), parcel.hasValue_Owner(), parcel.hasValue_ParcelType(),
          parcel.hasValue_SetbackFront(), parcel.hasValue_SetbackRear(), parcel.hasValue_SetbackSide(),
          parcel.hasValue_State(), parcel.hasValue_TaxId(), parcel.hasValue_Class()})
        EXPECT_FALSE(has);
    EXPECT_EQ(parcel.getNDCkey(), 41);
    EXPECT_TRUE(parcel.isVisible());
    const int calls = segments.visibilityCalls;
    parcel.OnStartElement(attrs);
    EXPECT_EQ(segments.visibilityCalls, calls) << "a second read does not make it visible again";
    EXPECT_EQ(parcel.getNDCkey(), 41);

    parcel.setArea(3.5);
    parcel.resetValue_Area();
    EXPECT_FALSE(parcel.hasValue_Area());
    EXPECT_EQ(parcel.getArea(), 3.5) << "the reset keeps the value";

    parcel.setCenter(new Center(&parcel));
    parcel.getCenter()->setNorthing(4);
    TestParcel copy(parcel);
    ASSERT_NE(copy.getCenter(), nullptr);
    EXPECT_NE(copy.getCenter(), parcel.getCenter()) << "each parcel owns its centre";
    EXPECT_EQ(copy.getCenter()->getNorthing(), 4);
    SegmentAccessServices::Install(nullptr);
}

class TestParcels : public Parcels {
public:
    using Parcels::Parcels;
    void toXml(FStream&) const override {}
};

TEST_F(PointElementsTest, ParcelGroupReadsItsState) {
    TestParcels group;
    const wchar_t* attrs[] = {L"name", L"P", L"desc", L"D", L"state", L"existing", nullptr};
    group.OnStartElement(attrs);
    EXPECT_EQ(group.getState(), 3);
    const wchar_t* unknown[] = {L"state", L"Existing", nullptr};
    TestParcels other;
    other.OnStartElement(unknown);
    EXPECT_FALSE(other.hasValue_State());
    EXPECT_EQ(other.getNDCkey(), 0) << "no segment without a parent segment";
}

class TestPlanFeatures : public PlanFeatures {
public:
    using PlanFeatures::PlanFeatures;
    void toXml(FStream&) const override {}
};

class TestPlanFeature : public PlanFeature {
public:
    using PlanFeature::PlanFeature;
    void toXml(FStream&) const override {}
};

TEST_F(PointElementsTest, PlanFeaturesHaveValuesWhenNotEmpty) {
    TestPlanFeatures group;
    TestPlanFeature feature;
    EXPECT_FALSE(group.hasValue_State());
    EXPECT_FALSE(feature.hasValue_State());
    EXPECT_EQ(feature.loadAny(), 0x5u);
    group.setName(L"");
    EXPECT_FALSE(group.hasValue_Name());
    group.setName(L"roads");
    EXPECT_TRUE(group.hasValue_Name());
    group.resetValue_Name();
    EXPECT_EQ(group.getName(), L"");
}

TEST_F(PointElementsTest, StakingListStartsAtOrderOne) {
    StakingList list;
    StakingList copy(list);
    EXPECT_EQ(copy.GetPointCount(), 0);
    EXPECT_EQ(copy.GetNextStakeOrder(), 1);
}

} // namespace

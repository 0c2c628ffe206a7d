/*
 * Checks the roadway template model: reading a Zones tree from a LandXML fixture, writing it back,
 * and the rules for present values, comparison, assignment and copying. Tests that need a full
 * template get it from readTemplate and change it in memory; the others build single elements by
 * hand. Much of the checking goes through xmlOf, because the written text shows at once which
 * attributes count as present and in which order they come out.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"
#include "RoadsTestSupport.h"

#include "shared-library/model/Enumerations.h"
#include "shared-library/model/Zone.h"
#include "shared-library/model/ZoneCutFill.h"
#include "shared-library/model/ZoneHinge.h"
#include "shared-library/model/ZoneMaterial.h"
#include "shared-library/model/ZoneSlope.h"
#include "shared-library/model/ZoneWidth.h"

#include <gtest/gtest.h>

namespace {

// Takes the base class, so the virtual toXml serves the whole template, a zone and a single entry
// alike.
std::string xmlOf(const Object& element) {
    return written([&](FStream& s) { element.toXml(s); });
}

// Gives null unless the fixture yields exactly one template, so callers assert on the result
// before using it. The template is moved out of the local read result and so outlives it.
std::unique_ptr<Zones> readTemplate() {
    RoadElements read = readRoadElements(fixture("landxml/template-two-lanes.xml"));
    if (read.templates.size() != 1) return nullptr;
    return std::move(read.templates[0]);
}

} // namespace

TEST(ZonesTest, ReadsATemplateWithItsZonesEntriesAndHingesAndWritesItBack) {
    std::unique_ptr<Zones> zones = readTemplate();
    ASSERT_TRUE(zones);
    EXPECT_EQ(EnumSideofRoadType::kRight, zones->getSide());
    // Asserted rather than expected, since the GetAt calls below need all four zones.
    ASSERT_EQ(4, zones->zone().GetCount());
    const Zone* lane = zones->zone().GetAt(0);
    const Zone* shoulder = zones->zone().GetAt(1);
    const Zone* ditch = zones->zone().GetAt(2);
    const Zone* unplaced = zones->zone().GetAt(3);
    EXPECT_EQ(1, lane->getPriority()) << "attribute names match in any case";
    EXPECT_EQ(zones.get(), lane->getParent());
    EXPECT_FALSE(shoulder->hasValue_Category()) << "enumeration texts match with their case";
    EXPECT_EQ(12.5, shoulder->getStaStart()) << "a number followed by other characters is taken";
    EXPECT_FALSE(ditch->hasValue_StaStart()) << "a text that does not begin with a number is ignored";
    EXPECT_FALSE(ditch->hasValue_EndVertType());
    EXPECT_FALSE(unplaced->hasValue_Priority()) << "priority 0 is no value";
    EXPECT_EQ(1, lane->zonewidth().GetCount());
    EXPECT_EQ(1, lane->zoneslope().GetCount());
    EXPECT_EQ(1, lane->zonecutfill().GetCount());
    ASSERT_EQ(2, zones->zonehinge().GetCount());
    EXPECT_TRUE(zones->zonehinge().GetAt(0)->hasValue_ZonePriorityRef());

    // The text shows the read rules at work: Shoulder lacks a category, Ditch lacks a staStart and
    // an endVertType, and Unplaced keeps only its name. A zone's priority 0 is left out, while a
    // hinge's zonePriorityRef 0 is written. Numbers come out with eight decimals, and the hinges
    // follow all zones.
    EXPECT_EQ(
        "<Zones side=\"right\" desc=\"lanes &amp; ditch\" name=\"Right side\" state=\"proposed\">"
        "<Zone name=\"Lane\" category=\"road_surface\" priority=\"1\" staStart=\"0.00000000\" "
        "staEnd=\"250.00000000\" startWidth=\"3.50000000\" endWidth=\"3.50000000\" "
        "startVertValue=\"-2.00000000\" startVertType=\"slope\" endVertType=\"slope\" "
        "endVertValue=\"-2.00000000\">"
        "<ZoneWidth staStart=\"100.00000000\" staEnd=\"150.00000000\" startWidth=\"3.50000000\" "
        "endWidth=\"5.50000000\"></ZoneWidth>"
        "<ZoneSlope staStart=\"100.00000000\" staEnd=\"200.00000000\" startVertValue=\"-2.00000000\" "
        "endVertValue=\"-6.00000000\" parabolicStartStation=\"110.00000000\" "
        "parabolicEndStation=\"190.00000000\" endVertType=\"slope\"></ZoneSlope>"
        "<ZoneCutFill staStart=\"0.00000000\" staEnd=\"250.00000000\" cutSlope=\"50.00000000\" "
        "fillSlope=\"-33.30000000\"></ZoneCutFill></Zone>"
        "<Zone name=\"Shoulder\" priority=\"2\" staStart=\"12.50000000\" staEnd=\"250.00000000\" "
        "startWidth=\"0.50000000\" endWidth=\"0.50000000\" startVertValue=\"-0.02000000\" "
        "startVertType=\"vertDistance\" endVertType=\"vertDistance\" endVertValue=\"-0.02000000\"></Zone>"
        "<Zone name=\"Ditch\" category=\"ditch\" priority=\"3\" staEnd=\"250.00000000\" "
        "startWidth=\"2.00000000\" endWidth=\"2.00000000\" startVertValue=\"25.00000000\" "
        "startVertType=\"slope\" endVertValue=\"25.00000000\"></Zone>"
        "<Zone name=\"Unplaced\"></Zone>"
        "<ZoneHinge staStart=\"0.00000000\" staEnd=\"250.00000000\" hingeType=\"center\" "
        "zonePriorityRef=\"0\"></ZoneHinge>"
        "<ZoneHinge staStart=\"0.00000000\" staEnd=\"250.00000000\" hingeType=\"right_edge\" "
        "zonePriorityRef=\"3\"></ZoneHinge></Zones>",
        xmlOf(*zones));
}

TEST(ZonesTest, MarkerValuesAreNoValueAndAreNotWritten) {
    Zone zone;
    // No reset call is needed: storing the marker is enough to make the attribute absent.
    zone.setStaStart(UnsetValue::kDouble);
    zone.setName(L"");
    zone.setCategory(0);
    // A negative priority counts as absent, as 0 does in the fixture's fourth zone.
    zone.setPriority(-3);
    EXPECT_FALSE(zone.hasValue_StaStart() || zone.hasValue_Name() || zone.hasValue_Category() ||
                 zone.hasValue_Priority());
    EXPECT_EQ("<Zone></Zone>", xmlOf(zone));

    // Attributes are set here on purpose, so the empty result comes from the type and not from
    // missing values.
    ZoneMaterial material;
    material.setMaterial(4);
    material.setStaStart(0);
    EXPECT_EQ("", xmlOf(material)) << "materials have no LandXML form";
}

// For a hinge 0 is a real reference, so it cannot mean absence as it does for a zone's own
// priority. A new hinge already holds 0, and -1 is what a reset leaves behind.
TEST(ZonesTest, HingePriorityReferenceZeroSurvivesAndTheResetValueIsNeverWritten) {
    ZoneHinge hinge;
    EXPECT_TRUE(hinge.hasValue_ZonePriorityRef());
    EXPECT_EQ("<ZoneHinge zonePriorityRef=\"0\"></ZoneHinge>", xmlOf(hinge));
    hinge.resetValue_ZonePriorityRef();
    EXPECT_EQ(-1, hinge.getZonePriorityRef());
    EXPECT_FALSE(hinge.hasValue_ZonePriorityRef());
    EXPECT_EQ("<ZoneHinge></ZoneHinge>", xmlOf(hinge));
}

TEST(ZonesTest, EntriesCompareWithinTheirTolerance) {
    // Kept alive for the whole test, because the linear tolerance depends on the project's unit.
    // The widths below differ by 0.00005, which it still accepts.
    AlignmentProject feet(ModelHost::LengthUnit::NotMetric);
    ZoneWidth w1, w2;
    w1.setStartWidth(3.5);
    w2.setStartWidth(3.50005);
    EXPECT_TRUE(w1 == w2) << "widths compare within the linear tolerance";
    ZoneSlope s1, s2;
    // The difference of 0.00005 is fifty times the fixed 1e-6 and so counts, whereas the 0.0000005
    // tried next is half of it.
    s1.setStartVertValue(-2);
    s2.setStartVertValue(-2.00005);
    EXPECT_FALSE(s1 == s2) << "slopes compare within 1e-6 whatever the units";
    s2.setStartVertValue(-2.0000005);
    EXPECT_TRUE(s1 == s2);
    // The values are still equal within tolerance; a type present on one side only is enough to
    // make the entries differ.
    s2.setEndVertType(EnumZoneVertType::kSlope);
    EXPECT_FALSE(s1 == s2);
    ZoneHinge h1, h2;
    h2.setZonePriorityRef(2);
    EXPECT_FALSE(h1 == h2);
    ZoneCutFill c1, c2(c1);
    EXPECT_TRUE(c1 == c2);
}

TEST(ZonesTest, ZoneAssignmentCopiesAttributesAndEntryListsButKeepsMaterials) {
    std::unique_ptr<Zones> zones = readTemplate();
    ASSERT_TRUE(zones);
    Zone* lane = zones->zone().GetAt(0);
    lane->SetClrIndex(7);

    Zone target;
    // One entry goes into each of two lists to show which list the assignment replaces: afterwards
    // the single width is a copy of the lane's, and the single material is the target's own.
    target.zonematerial().AddTail(new ZoneMaterial(&target));
    target.zonewidth().AddTail(new ZoneWidth(&target));
    target = *lane;
    EXPECT_TRUE(target == *lane);
    // The parent pointer is taken over too, so the copy names the template as its parent without
    // being in its zone list.
    EXPECT_EQ(zones.get(), target.getParent());
    EXPECT_EQ(7, target.GetClrIndex());
    ASSERT_EQ(1, target.zonewidth().GetCount()) << "the target's own widths are replaced";
    // A different pointer with equal content shows a deep copy, which lets the target delete its
    // widths below without touching the lane's.
    EXPECT_NE(lane->zonewidth().GetAt(0), target.zonewidth().GetAt(0));
    EXPECT_TRUE(*lane->zonewidth().GetAt(0) == *target.zonewidth().GetAt(0));
    EXPECT_EQ(1, target.zoneslope().GetCount());
    EXPECT_EQ(1, target.zonecutfill().GetCount());
    EXPECT_EQ(1, target.zonematerial().GetCount());
    EXPECT_EQ(xmlOf(*lane), xmlOf(target));

    target.zonewidth().DeleteContents();
    EXPECT_TRUE(target == *lane) << "the entry lists are not compared";
    target.setPriority(5);
    EXPECT_FALSE(target == *lane);
}

TEST(ZonesTest, CopyTakesPresentAttributesAndAppendsZoneCopies) {
    std::unique_ptr<Zones> source = readTemplate();
    ASSERT_TRUE(source);
    // An attribute absent in the source must not overwrite the target's, so the state is removed
    // here and the target is given one of its own.
    source->resetValue_State();
    Zones target;
    target.setState(EnumStateType::kExisting);
    target.Copy(source.get());
    EXPECT_EQ(L"Right side", target.getName());
    EXPECT_EQ(EnumSideofRoadType::kRight, target.getSide());
    EXPECT_EQ(EnumStateType::kExisting, target.getState()) << "the source has no state";
    ASSERT_EQ(4, target.zone().GetCount());
    EXPECT_NE(source->zone().GetAt(1), target.zone().GetAt(1));
    EXPECT_EQ(xmlOf(*source->zone().GetAt(0)), xmlOf(*target.zone().GetAt(0)));
    EXPECT_EQ(0, target.zonehinge().GetCount()) << "hinges are not copied";

    Zones empty;
    // An empty zone list is not skipped the way an absent attribute is: the count drops from 4 to
    // 0.
    target.Copy(&empty);
    EXPECT_EQ(0, target.zone().GetCount()) << "a source without zones empties the target";
}

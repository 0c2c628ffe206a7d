/*
 * Covers road groups, profile surfaces and the moment at which each kind of element asks for its
 * display segment. The first tests read a fixture through readRoadElements, check the elements and
 * compare the XML they write; later ones call OnStartElement directly with attribute arrays. For
 * the display segments, a template overrides CreateNDCSegment and records the names it is called
 * with, so timing can be read from the name.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"
#include "RoadsTestSupport.h"

#include "shared-library/model/Enumerations.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/Roadway.h"
#include "shared-library/model/Zone.h"

#include <gtest/gtest.h>

namespace {
std::string xmlOf(const Object& element) {
    return written([&](FStream& s) { element.toXml(s); });
}
} // namespace

TEST(RoadwaysTest, GroupsKeepTheirRoadsByNameAndWriteThemBack) {
    RoadElements read = readRoadElements(fixture("landxml/profile-surface-roadways.xml"));
    ASSERT_EQ(1u, read.roadways.size());
    Roadways& group = *read.roadways[0];
    EXPECT_FALSE(group.hasValue_Name()) << "no attribute of a group is read";
    ASSERT_EQ(2, group.Roadway().GetCount());
    Roadway* road = nullptr;
    // Lookup by name works because the reader stored the road under its name attribute.
    ASSERT_TRUE(group.Roadway().Lookup(L"High Street", road));
    EXPECT_EQ(&group, road->getParent());
    // Apart from the name, a road holds nothing after reading, since its start tag is not searched
    // for attributes.
    EXPECT_FALSE(road->hasValue_StaStart() || road->hasValue_StaEnd() || road->hasValue_State());
    // The reader names the roads; a save writes them back with what they hold.
    EXPECT_EQ(
        "<Roadways><Roadway name=\"High Street\"></Roadway><Roadway name=\"Mill Lane\"></Roadway></Roadways>",
        xmlOf(group));
    // Attributes appear as soon as they are set, in the writer's own order: staStart comes before
    // desc.
    road->setStaStart(12.5);
    road->setDesc(L"A & B");
    EXPECT_EQ("<Roadway name=\"High Street\" staStart=\"12.50000000\" desc=\"A &amp; B\"></Roadway>",
              xmlOf(*road));

    road->setStaEnd(800);
    road->setRoadTerrain(2);
    // The copy names the group as its parent but is not entered in it; the group still holds two
    // roads.
    Roadway copy(*road);
    EXPECT_EQ(L"High Street", copy.getName());
    EXPECT_EQ(800, copy.getStaEnd());
    EXPECT_EQ(2, copy.getRoadTerrain());
    EXPECT_EQ(&group, copy.getParent());
}

TEST(ProfSurfTest, ReadsWrappedPointListsAndWritesThemBack) {
    RoadElements read = readRoadElements(fixture("landxml/profile-surface-roadways.xml"));
    ASSERT_EQ(1u, read.surfaces.size());
    ProfSurf& surface = *read.surfaces[0];
    EXPECT_EQ(L"Ground", surface.getName());
    EXPECT_EQ(EnumStateType::kExisting, surface.getState());
    EXPECT_TRUE(surface.isLoadedNDC()) << "the end of the element marks the segment made";
    ASSERT_EQ(2, surface.getPntList2D().GetCount());
    // The list keeps its numbers as one flat sequence, here six values in the order of the text.
    EXPECT_EQ((std::vector<double>{1000, 24.1, 1050, 24.6, 1100, 25.2}),
              surface.getPntList2D().GetAt(0)->getCollection().values())
        << "numbers wrapped over lines and split by tabs are all read";
    EXPECT_EQ("<ProfSurf name=\"Ground\" desc=\"survey 2021\" state=\"existing\"><PntList2D>1000.00000000 "
              "24.10000000 1050.00000000 24.60000000 1100.00000000 25.20000000</PntList2D><PntList2D>"
              "1200.00000000 26.00000000</PntList2D></ProfSurf>",
              xmlOf(surface));
}

// The reset name stays readable but is not written, and the empty desc is written although it
// holds no text. Only the flag counts in both cases.
TEST(ProfSurfTest, FlagsDecideWhatIsWrittenAndResetKeepsTheText) {
    ProfSurf surface;
    surface.setName(L"Ground");
    surface.setDesc(L"");
    surface.resetValue_Name();
    EXPECT_EQ(L"Ground", surface.getName());
    EXPECT_EQ("<ProfSurf desc=\"\"></ProfSurf>", xmlOf(surface)) << "a set desc is written even when empty";

    // Attribute arrays alternate name and value and end with a null pointer, the form expat hands
    // to its handlers.
    const wchar_t* unknownState[] = {L"STATE", L"Existing", nullptr};
    surface.OnStartElement(unknownState);
    EXPECT_FALSE(surface.hasValue_State());
    const wchar_t* nullState[] = {L"state", L"null", nullptr};
    surface.OnStartElement(nullState);
    EXPECT_TRUE(surface.hasValue_State()) << "\"null\" is a text of the table";
}

namespace {
// Deriving from the element type leaves its reading code untouched and replaces only the virtual
// call that would create the segment. Names are kept in call order, so comparing the whole vector
// also checks how many calls were made.
template <class T> struct Recording : T {
    void CreateNDCSegment(const CString& name) override { names.push_back(name); }
    std::vector<CString> names;
};
} // namespace

// The array always carries the name "read". Finding "read" in the record means the segment was
// made after the attributes were stored, and an empty name means it was made before.
TEST(RoadElementsTest, DisplaySegmentsAreMadeWhileReadingUnderTheNameKnownThen) {
    const wchar_t* attrs[] = {L"name", L"read", nullptr};
    Recording<Zones> zones;
    zones.OnStartElement(attrs);
    EXPECT_EQ(std::vector<CString>{L"read"}, zones.names) << "after the attributes";
    Recording<Zone> zone;
    zone.OnStartElement(attrs);
    EXPECT_TRUE(zone.names.empty()) << "zones are drawn by their template";
    Recording<ProfSurf> surface;
    surface.OnStartElement(attrs);
    EXPECT_EQ(std::vector<CString>{L""}, surface.names) << "before the attributes";
    Recording<Roadway> road;
    // The name must be set before OnStartElement, as the test reader does, or the road's segment
    // would be made without it; the "read" in the array is ignored.
    road.setName(L"given");
    road.OnStartElement(attrs);
    EXPECT_EQ(std::vector<CString>{L"given"}, road.names) << "roads read no attributes";
    Recording<ProfAlign> profile;
    profile.OnStartElement(attrs);
    EXPECT_TRUE(profile.names.empty()) << "profiles are drawn by the project model";
}

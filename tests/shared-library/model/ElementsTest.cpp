/*
 * Checks how the model elements turn into XML and take their values back from start-tag
 * attributes. The tests fill elements in memory, pass toXml to the written helper and compare the
 * returned text exactly, so attribute order and escaping are part of what is fixed here. The
 * start-tag tests go the other way and hand OnStartElement a flat array of alternating names and
 * values. Features given to a collection are created with new and never deleted by the tests,
 * because the collection takes them over.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Application.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/LXFeature.h"
#include "shared-library/model/Project.h"

#include <gtest/gtest.h>

namespace {
// The smallest Object that can be created. The equality test needs parents that differ only by
// address, so writing nothing is enough.
struct PlainElement : Object {
    void toXml(FStream&) const override {}
};

// Returns a heap object meant to go straight into AddFeature, which takes it over. A result used
// elsewhere would have to be deleted by its user.
LXFeature* feature(const wchar_t* code, const wchar_t* source) {
    auto* f = new LXFeature();
    f->setCode(code);
    f->setSource(source);
    return f;
}
} // namespace

TEST(ApplicationTest, WritesPresentAttributesEscaped) {
    Application app;
    EXPECT_EQ(written([&](FStream& s) { app.toXml(s); }), "<Application></Application>");
    app.setTimeStamp(L"2024-01-01T00:00:00");
    app.setName(L"Field & Office");
    // An empty text is still a value: it is written as version="", while desc, reset below, is
    // left out altogether.
    app.setVersion(L"");
    app.setDesc(L"gone");
    app.resetValue_Desc();
    const char* expected = "<Application name=\"Field &amp; Office\" version=\"\" "
                           "timeStamp=\"2024-01-01T00:00:00\"></Application>";
    EXPECT_EQ(written([&](FStream& s) { app.toXml(s); }), expected);
    // Writing twice must give the same text. If escaping changed the stored name, the second pass
    // would escape the ampersand of the first.
    EXPECT_EQ(written([&](FStream& s) { app.toXml(s); }), expected);
    EXPECT_EQ(app.getName(), L"Field & Office");
    EXPECT_EQ(app.getDesc(), L"gone");
}

TEST(ApplicationTest, StartTagReplacesEveryAttribute) {
    Application app;
    app.setDesc(L"old");
    // Names match without regard to case, and the null pointer ends the list, so it must stay
    // last.
    const wchar_t* attrs[] = {L"NAME", L"Quovale", L"manufacturerurl", L"http://example.com/", nullptr};
    app.OnStartElement(attrs);
    EXPECT_EQ(app.getName(), L"Quovale");
    EXPECT_EQ(app.getManufacturerURL(), L"http://example.com/");
    // The tag replaces the whole set: desc had a value before, but is not among the attributes and
    // so loses it.
    EXPECT_FALSE(app.hasValue_Desc());
    EXPECT_FALSE(app.hasValue_Version());
    Application copy(app);
    EXPECT_EQ(written([&](FStream& s) { copy.toXml(s); }),
              "<Application name=\"Quovale\" manufacturerURL=\"http://example.com/\"></Application>");
}

TEST(LXFeatureTest, WritesItsTwoAttributes) {
    LXFeature f;
    EXPECT_EQ(written([&](FStream& s) { f.toXml(s); }), "<Feature></Feature>");
    f.setCode(L"a<b");
    f.setSource(L"survey");
    EXPECT_EQ(written([&](FStream& s) { f.toXml(s); }),
              "<Feature code=\"a&lt;b\" source=\"survey\"></Feature>");
}

TEST(LXFeatureTest, EqualityComparesParentsFlagsAndTexts) {
    PlainElement p1, p2;
    LXFeature a(&p1), b(&p2);
    a.setCode(L"X");
    b.setCode(L"X");
    EXPECT_FALSE(a == b) << "different parents";
    b.setParent(&p1);
    EXPECT_TRUE(a == b);
    b.setCode(L"x");
    EXPECT_FALSE(a == b) << "texts compare case-sensitively";
    a.resetValue_Code();
    b.resetValue_Code();
    EXPECT_FALSE(a == b) << "unwritten texts still count";
    EXPECT_EQ(written([&](FStream& s) { a.toXml(s); }), "<Feature></Feature>");
    LXFeature copy(a);
    EXPECT_TRUE(copy == a);
    // The copy keeps the parent pointer; without it the comparison above would fail.
    EXPECT_EQ(copy.getParent(), &p1);
}

TEST(FeatureCollectionTest, AddsOwnsAndIndexes) {
    FeatureCollection list;
    EXPECT_EQ(list.GetFeatureCount(), 0u);
    EXPECT_TRUE(list == FeatureCollection());
    EXPECT_EQ(written([&](FStream& s) { list.toXml(s); }), "");
    EXPECT_EQ(list.AddFeature(nullptr), 0);
    EXPECT_EQ(list.GetFeatureCount(), 0u);
    EXPECT_EQ(list.AddFeature(feature(L"A", L"1")), 1);
    EXPECT_EQ(list.AddFeature(feature(L"B", L"2")), 1);
    EXPECT_EQ(list.GetFeatureCount(), 2u);
    // An index equal to the count is one past the end and gives null.
    EXPECT_EQ(list.GetFeatureByIdx(2), nullptr);
    EXPECT_EQ(list.GetFeatureByIdx(1)->getCode(), L"B");
    EXPECT_EQ(written([&](FStream& s) { list.toXml(s); }),
              "<Feature code=\"A\" source=\"1\"></Feature><Feature code=\"B\" source=\"2\"></Feature>");
}

TEST(FeatureCollectionTest, AssignmentClonesAndComparesByPosition) {
    FeatureCollection source, target;
    source.AddFeature(feature(L"A", L"1"));
    source.AddFeature(feature(L"B", L"2"));
    // Three old features against two new ones: assignment has to drop the surplus third, not just
    // overwrite the first two.
    for (int i = 0; i < 3; ++i)
        target.AddFeature(feature(L"old", L"x"));
    target = source;
    ASSERT_EQ(target.GetFeatureCount(), 2u);
    EXPECT_NE(target.GetFeatureByIdx(0), source.GetFeatureByIdx(0));
    EXPECT_TRUE(target == source);
    target.GetFeatureByIdx(1)->setSource(L"3");
    EXPECT_FALSE(target == source);
    // Self-assignment must not empty the list before cloning from it.
    target = target;
    EXPECT_EQ(target.GetFeatureCount(), 2u);
}

TEST(ProjectTest, WritesNameDescStateAndFeaturesButNotDir) {
    Project project;
    EXPECT_EQ(written([&](FStream& s) { project.toXml(s); }), "<Project></Project>");
    project.setName(L"Job \"7\"");
    project.setState(EnumStateType::kProposed);
    project.setDir(L"\\Data\\Job7\\");
    project.Feature().AddFeature(feature(L"c", L"s"));
    EXPECT_EQ(
        written([&](FStream& s) { project.toXml(s); }),
        "<Project name=\"Job &quot;7&quot;\" state=\"proposed\"><Feature code=\"c\" source=\"s\"></Feature>"
        "</Project>");
}

TEST(ProjectTest, StartTagSetsKnownAttributes) {
    Project project;
    project.setState(EnumStateType::kExisting);
    // The attribute name would match in any case, but the state text must match exactly, so the
    // capital P makes it unknown.
    const wchar_t* attrs[] = {L"name", L"Job", L"state", L"Proposed", nullptr};
    project.OnStartElement(attrs);
    EXPECT_EQ(project.getName(), L"Job");
    EXPECT_FALSE(project.hasValue_Desc());
    EXPECT_EQ(project.getState(), EnumStateType::kExisting) << "an unknown state text changes nothing";
}

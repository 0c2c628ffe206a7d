/*
 * Checks the chain, a named list of point names with attributes, and how a point group is made and
 * destroyed. Chains are written with toXml, read with OnStartElement for the attributes and
 * OnEndElement for the list, then copied and compared. Comparing stations and asking for the type
 * text depend on the ModelHost in force, so those tests first create a UnitHost, which stays
 * installed for its scope.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/CgPoints.h"
#include "shared-library/model/Chain.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/FeatureCollection.h"
#include "shared-library/model/LXFeature.h"
#include "shared-library/model/ModelHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Installs itself when made and puts the former host back when destroyed. Hosts must therefore end
// in the reverse order of their making, which nested blocks ensure.
class UnitHost : public ModelHost {
public:
    // Current() is read in the initialiser list, before Install in the body replaces the host it
    // returns.
    explicit UnitHost(LengthUnit unit) : unit_(unit), previous_(&Current()) { Install(this); }
    ~UnitHost() override { Install(previous_); }
    LengthUnit ProjectLengthUnit() const override { return unit_; }
    // Puts the id into the text, so that a test can see which text was asked for.
    CString LoadText(unsigned id) const override { return CString(FormatText(L"#%u", id)); }

private:
    LengthUnit unit_;
    const ModelHost* previous_;
};

std::string xmlOf(const Chain& chain) {
    return written([&](FStream& stream) { chain.toXml(stream); });
}

TEST(ChainTest, WritesOnlySetAttributesAndNamesEachFollowedByABlank) {
    Chain chain;
    EXPECT_EQ(xmlOf(chain), "<Chain></Chain>");
    chain.setName(L"C1");
    // The last name is followed by a blank too. Reading splits at blanks and makes no empty name
    // of it.
    chain.getList() = {L"1", L"2"};
    EXPECT_EQ(xmlOf(chain), "<Chain name=\"C1\">1 2 </Chain>");

    // Set in a different order from the one written: the role comes first here and last in the
    // element, so the output order is fixed.
    chain.setRole(8);
    chain.setTimeStamp(L"2024-01-02T03:04:05");
    chain.setDTMAttribute(EnumDTMAttributeType::parseString(L"breakvoid"));
    chain.setPointGeometry(EnumPointGeometryType::kCurve);
    chain.setState(EnumStateType::kExisting);
    // The ampersand and the quotes must come out as entities, in the attributes and also in the
    // names of the list.
    chain.setCode(L"K&B");
    chain.setDesc(L"kerb \"east\"");
    chain.getList() = {L"A&1"};
    EXPECT_EQ(xmlOf(chain),
              "<Chain name=\"C1\" desc=\"kerb &quot;east&quot;\" code=\"K&amp;B\" state=\"existing\" "
              "pointGeometry=\"curve\" DTMAttribute=\"breakvoid\" timeStamp=\"2024-01-02T03:04:05\" "
              "role=\"staked out\">A&amp;1 </Chain>");
}

TEST(ChainTest, ReadsAttributesAndLeavesUnknownEnumerationTextsUnset) {
    // Attribute names match in any case, as NAME and dtmattribute do. The list ends at a null that
    // stands where a name would.
    const wchar_t* attrs[] = {L"NAME",      L"C9",   L"pointGeometry", L"arc",   L"dtmattribute",
                              L"spot",      L"role", L"measured",      L"state", L"Null",
                              L"timeStamp", L"t1",   nullptr,          nullptr};
    Chain chain;
    chain.OnStartElement(attrs);
    EXPECT_EQ(chain.getName(), L"C9");
    EXPECT_FALSE(chain.hasValue_PointGeometry()) << "arc is no point geometry";
    EXPECT_FALSE(chain.hasValue_State()) << "enumeration texts match with their case";
    EXPECT_EQ(chain.getDTMAttribute(), EnumDTMAttributeType::parseString(L"spot"));
    EXPECT_EQ(chain.getRole(), int(EnumSurveyRoleType::kMeasured));
    EXPECT_EQ(chain.getTimeStamp(), L"t1");
    EXPECT_FALSE(chain.hasValue_Desc());
    EXPECT_FALSE(chain.hasValue_Code());

    // Blanks, tabs and line feeds all separate names, and several in a row or at the ends give no
    // empty names.
    chain.OnEndElement(L" 10 11\n\t12  ");
    EXPECT_EQ(chain.getList(), (std::vector<CString>{L"10", L"11", L"12"}));
}

TEST(ChainTest, CopiesCompareEqualAndEachDifferenceCounts) {
    // Fixes the unit, and with it the station tolerance that 100.001 against 100 has to exceed
    // below.
    UnitHost host(ModelHost::LengthUnit::Metric);
    Chain a;
    a.setName(L"C1");
    a.setCode(L"KERB");
    a.setState(EnumStateType::kProposed);
    a.getList() = {L"1", L"2", L"3"};
    a.setStaStart(100.0);
    Chain b(a);
    EXPECT_EQ(b.getType(), kChain);
    EXPECT_EQ(b.getList(), a.getList());
    EXPECT_EQ(a == b, 1);
    // Assigning a chain to itself must not clear the list before it has been copied.
    b = b;
    EXPECT_EQ(a == b, 1);

    // Each entry alters one thing. KERB and kerb differ, so case counts, and a desc set to an
    // empty text differs from no desc, so whether a value is set is compared as well.
    const std::vector<std::function<void(Chain&)>> changes = {
        [](Chain& c) { c.getList().back() = L"4"; },
        [](Chain& c) { c.getList().pop_back(); },
        [](Chain& c) { c.getList()[0] = L"c1"; },
        [](Chain& c) { c.setCode(L"kerb"); },
        [](Chain& c) { c.resetValue_State(); },
        [](Chain& c) { c.setDesc(CString()); },
        [](Chain& c) { c.setRole(1); },
        [](Chain& c) { c.setStaStart(100.001); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Starts from a fresh copy, so that no change can hide behind an earlier one.
        Chain changed(a);
        changes[i](changed);
        EXPECT_EQ(a == changed, 0) << "change " << i;
    }
}

TEST(ChainTest, StationToleranceFollowsTheProjectUnit) {
    Chain a;
    a.setStaStart(10.0);
    Chain b(a);
    // The stations are 0.00005 apart, which is within the tolerance of a project that is not
    // metric and beyond that of a metric one.
    b.setStaStart(10.00005);
    {
        UnitHost imperial(ModelHost::LengthUnit::NotMetric);
        EXPECT_EQ(a == b, 1);
    }
    UnitHost metric(ModelHost::LengthUnit::Metric);
    EXPECT_EQ(a == b, 0);
}

TEST(ChainTest, TypeTextComesFromTheResourceTexts) {
    UnitHost host(ModelHost::LengthUnit::Metric);
    EXPECT_EQ(Chain().GetTypeStr(), L"#20085");
}

// Supplies an empty toXml so that a group can be made on its own; the tests below do not write it.
class PointGroup : public CgPoints {
public:
    using CgPoints::CgPoints;
    void toXml(FStream&) const override {}
};

TEST(CgPointsTest, NewGroupAndItsTableBinding) {
    PointGroup group(nullptr);
    EXPECT_EQ(group.getType(), kCgPoints);
    EXPECT_EQ(group.loadAny(), 0x805u);
    // Both pointers hold the same address, so a void pointer to a group can be taken back as an
    // Object pointer without an offset.
    EXPECT_EQ(static_cast<void*>(&group), static_cast<void*>(static_cast<Object*>(&group)))
        << "the group is its element";
    EXPECT_FALSE(group.hasValue_Name());
    EXPECT_FALSE(group.has_Database());
    EXPECT_EQ(group.IsTableOpen(), 0);
    EXPECT_EQ(group.GetFlushImmediate(), 1);
    EXPECT_EQ(group.getFigures(), nullptr);
    // Whether a zone number is set is kept apart from its value, so 0 counts as set.
    group.setZoneNumber(0);
    EXPECT_TRUE(group.hasValue_ZoneNumber());
    group.resetValue_ZoneNumber();
    EXPECT_FALSE(group.hasValue_ZoneNumber());
    group.setDatabase(L"\\Jobs\\A.dbf");
    EXPECT_TRUE(group.has_Database());
    EXPECT_EQ(group.getDatabase(), L"\\Jobs\\A.dbf");
}

TEST(CgPointsTest, DestroyingKeepsTheMappedObjects) {
    // Lives on the stack and outside the block. A group that deleted its mapped objects would try
    // to free it.
    PointGroup member(nullptr);
    {
        PointGroup group(nullptr);
        group.Members()[L"P1"] = &member;
        group.Feature().AddFeature(new LXFeature());
        EXPECT_EQ(group.Feature().GetFeatureCount(), 1u);
    }
    member.setName(L"still here");
    EXPECT_EQ(member.getName(), L"still here");
}

} // namespace

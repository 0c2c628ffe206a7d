/*
 * Checks the unit elements of a LandXML file: the Imperial and Metric children, the Units element
 * that holds one of them, and the UnitsCollection that holds several Units. The children turn
 * attribute texts into codes and remember which units are present; Units derives its scale, its
 * texts and its metric answer from the child it holds. Children passed to setSelectedUnits and
 * elements passed to AddUnits are handed over, and the tests never delete them.
 */
#include "ModelTestSupport.h"

#include "shared-library/model/Imperial.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"

#include <gtest/gtest.h>

namespace {

// Serves each text as its own id, so a test sees which resource was asked for. The member previous
// is initialised before the constructor body runs, so it holds the host that was current before
// Install replaces it, and the destructor puts that one back. Nested hosts therefore have to end
// in reverse order.
struct TextHost : ModelHost {
    const ModelHost* previous = &Current();
    TextHost() { Install(this); }
    ~TextHost() override { Install(previous); }
    CString LoadText(unsigned id) const override { return FormatText(L"text %u", id); }
};

// An Object that is neither Imperial nor Metric: it serves as a plain parent and as a child that
// Units does not copy.
struct PlainElement : Object {
    void toXml(FStream&) const override {}
};

} // namespace

TEST(ImperialTest, NewElementIsNotShownAndHasNoUnits) {
    Imperial units;
    EXPECT_EQ(units.getType(), kImperial);
    EXPECT_EQ(units.isVisible(), 0);
    EXPECT_EQ(units.loadNDC(), 0u);
    EXPECT_FALSE(units.hasValue_LinearUnit());
    EXPECT_EQ(written([&](FStream& s) { units.toXml(s); }), "<Imperial></Imperial>");
}

TEST(ImperialTest, ReadsUnitNamesWithoutRegardToCaseButTextsExactly) {
    // Names and values alternate and a null ends the list, so a name without its value would shift
    // every later pair.
    const wchar_t* attrs[] = {L"areaUnit",      L"acre",      L"LINEARUNIT",  L"USSurveyFoot",
                              L"volumeUnit",    L"cubicYard", L"angularUnit", L"Radians",
                              L"directionUnit", L"grads",     nullptr};
    Imperial units;
    units.OnStartElement(attrs);
    EXPECT_EQ(units.getAreaUnit(), EnumImpArea::kAcre);
    EXPECT_EQ(units.getLinearUnit(), EnumImpLinear::kUSSurveyFoot);
    EXPECT_TRUE(units.hasValue_AreaUnit() && units.hasValue_LinearUnit());
    EXPECT_EQ(units.getVolumeUnit(), EnumImpVolume::kCubicYard) << "every written unit is read";
    EXPECT_FALSE(units.hasValue_AngularUnit()) << "a text in other letter case is not a unit";
    EXPECT_EQ(units.getDirectionUnit(), EnumAngularType::kGrads);
    EXPECT_FALSE(units.hasValue_TemperatureUnit());
}

TEST(ImperialTest, UnknownTextLeavesTheUnitAsItWas) {
    Imperial units;
    units.setLinearUnit(EnumImpLinear::kInch);
    const wchar_t* attrs[] = {L"linearUnit", L"Foot", nullptr};
    units.OnStartElement(attrs);
    EXPECT_EQ(units.getLinearUnit(), EnumImpLinear::kInch);
    // Unlike an unknown text, this one is accepted: it stores code 0 in place of inch and the unit
    // stays present. Code 0 alone therefore does not mean that no unit was given.
    const wchar_t* nullText[] = {L"linearUnit", L"null", nullptr};
    units.OnStartElement(nullText);
    EXPECT_TRUE(units.hasValue_LinearUnit()) << "\"null\" is a text of the table";
    EXPECT_EQ(units.getLinearUnit(), 0);
}

TEST(ImperialTest, WritesPresentUnitsInOrderAndNeverVelocityOrFlow) {
    Imperial units;
    units.setLinearUnit(EnumImpLinear::kFoot);
    EXPECT_EQ(written([&](FStream& s) { units.toXml(s); }), "<Imperial linearUnit=\"foot\"></Imperial>");
    // These setters run in another order than the output, which keeps its own: area, linear,
    // pressure, direction.
    units.setDirectionUnit(EnumAngularType::kDecimalDegrees);
    units.setAreaUnit(EnumImpArea::kSquareFoot);
    units.setVelocityUnit(1);
    units.setFlowUnit(1);
    units.setPressureUnit(EnumImpPressure::kInHG);
    EXPECT_EQ(written([&](FStream& s) { units.toXml(s); }),
              "<Imperial areaUnit=\"squareFoot\" linearUnit=\"foot\" pressureUnit=\"inHG\" "
              "directionUnit=\"decimal degrees\"></Imperial>");
    // The getter still gives the old code after a reset, so a caller has to ask hasValue_AreaUnit
    // first.
    units.resetValue_AreaUnit();
    EXPECT_EQ(units.getAreaUnit(), EnumImpArea::kSquareFoot) << "a reset keeps the code";
}

TEST(MetricTest, EveryUnitSetWritesTenAttributes) {
    // Twelve units are set and ten attributes expected: velocity and flow are the two left out.
    Metric units;
    units.setAreaUnit(EnumMetArea::kHectare);
    units.setLinearUnit(EnumMetLinear::kMeter);
    units.setVolumeUnit(EnumMetVolume::kCubicMeter);
    units.setTemperatureUnit(EnumMetTemperature::kCelsius);
    units.setPressureUnit(EnumMetPressure::kMilliBars);
    units.setDiameterUnit(EnumMetDiameter::kMillimeter);
    units.setWidthUnit(EnumMetWidth::kMeter);
    units.setHeightUnit(EnumMetHeight::kCentimeter);
    units.setVelocityUnit(2);
    units.setFlowUnit(2);
    units.setAngularUnit(EnumAngularType::kDecimalDdMmSs);
    units.setDirectionUnit(EnumAngularType::kRadians);
    std::string xml = written([&](FStream& s) { units.toXml(s); });
    EXPECT_EQ(xml, "<Metric areaUnit=\"hectare\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
                   "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\" diameterUnit=\"millimeter\" "
                   "widthUnit=\"meter\" heightUnit=\"centimeter\" angularUnit=\"decimal dd.mm.ss\" "
                   "directionUnit=\"radians\"></Metric>");
}

TEST(MetricTest, CopiesAndComparesCodesAndFlags) {
    PlainElement parent;
    Metric a(&parent);
    a.setLinearUnit(EnumMetLinear::kKilometer);
    Metric b(a);
    // The copy refers to the same parent object, which is not duplicated.
    EXPECT_EQ(b.getParent(), &parent);
    EXPECT_TRUE(b == a);
    b.resetValue_LinearUnit();
    EXPECT_FALSE(b == a);
}

TEST(UnitsTest, LinearUnitGivesScaleAndTexts) {
    // Has to be installed before the loop, because the long descriptions are loaded by id through
    // the current host.
    TextHost host;
    struct Case {
        Object* child;
        // Metres per unit, for example 0.0254 for an inch.
        double scale;
        const wchar_t* text;
        // Contains the id that LoadText received, so a wrong resource id shows up as a wrong
        // number.
        const wchar_t* longText;
    };
    auto imperial = [](int code) {
        auto* u = new Imperial();
        u->setLinearUnit(code);
        return u;
    };
    auto metric = [](int code) {
        auto* u = new Metric();
        u->setLinearUnit(code);
        return u;
    };
    // The US survey foot is 1200 / 3937 m and differs from the foot of 0.3048 m only from the
    // seventh decimal on. The three rows with scale 1.0 cover a code without a unit of its own, a
    // child without a linear unit and no child at all; each leaves lengths unscaled and both texts
    // empty.
    Case cases[] = {
        {imperial(1), 0.3048, L"ft", L"text 23595"},
        {imperial(2), 0.3048006096012192, L"usft", L"text 23596"},
        {imperial(3), 0.0254, L"\"", L"text 15846"},
        {imperial(4), 1609.344, L"mi", L"text 15847"},
        {imperial(5), 1.0, L"", L""},
        {metric(1), 0.001, L"mm", L"text 15843"},
        {metric(4), 1000.0, L"km", L"text 15845"},
        {new Metric(), 1.0, L"", L""},
        {nullptr, 1.0, L"", L""},
    };
    for (const auto& c : cases) {
        Units units;
        // Each child is made for one row and handed to that row's Units, so two rows must not
        // share one.
        units.setSelectedUnits(c.child);
        EXPECT_DOUBLE_EQ(units.getLinearScale(), c.scale);
        EXPECT_EQ(units.getLinearText(), c.text);
        EXPECT_EQ(units.getLinearLongDesc(), c.longText);
    }
}

TEST(UnitsTest, MetricTestFollowsTheChild) {
    Units units;
    // Starts at -1 so that the 0 expected below is known to be written by the call.
    int decided = -1;
    // The answer 0 has two meanings, no child or an imperial one; decided tells them apart with 0
    // and 1.
    EXPECT_EQ(units.IsMetric(&decided), 0);
    EXPECT_EQ(decided, 0);
    units.setSelectedUnits(new Imperial());
    EXPECT_EQ(units.IsMetric(&decided), 0);
    EXPECT_EQ(decided, 1);
    units.setSelectedUnits(new Metric());
    EXPECT_EQ(units.IsMetric(&decided), 1);
    // The setter has to cope with the pointer it already holds: deleting the old child before
    // storing the new one would leave it with a dead object.
    units.setSelectedUnits(units.getSelectedUnits());
    EXPECT_EQ(units.IsMetric(nullptr), 1) << "handing over the held child keeps it";
}

TEST(UnitsTest, CopyDuplicatesOnlyUnitsChildren) {
    Units source;
    auto* child = new Imperial();
    child->setLinearUnit(EnumImpLinear::kFoot);
    source.setSelectedUnits(child);
    Units copy(source);
    ASSERT_NE(copy.getSelectedUnits(), nullptr);
    EXPECT_NE(copy.getSelectedUnits(), child);
    EXPECT_TRUE(copy == source);
    EXPECT_DOUBLE_EQ(copy.getLinearScale(), 0.3048);

    source.setSelectedUnits(new PlainElement());
    // The copy held an Imperial until now, so the null below shows that assignment drops the old
    // child even when it has nothing to put in its place.
    copy = source;
    EXPECT_EQ(copy.getSelectedUnits(), nullptr) << "a child of another kind is not copied";
    EXPECT_FALSE(copy == source);
}

TEST(UnitsTest, WritesItsChildInside) {
    Units units;
    EXPECT_EQ(written([&](FStream& s) { units.toXml(s); }), "<Units></Units>");
    auto* child = new Metric();
    child->setLinearUnit(EnumMetLinear::kMeter);
    units.setSelectedUnits(child);
    EXPECT_EQ(written([&](FStream& s) { units.toXml(s); }),
              "<Units><Metric linearUnit=\"meter\"></Metric></Units>");
}

TEST(UnitsCollectionTest, HoldsCopiesAndWritesInOrder) {
    UnitsCollection list;
    EXPECT_EQ(list.getType(), kUnitsCollection);
    // Null is refused with 0 and takes no slot, as the count of 2 after two real additions shows.
    EXPECT_EQ(list.AddUnits(nullptr), 0);
    auto* first = new Units(&list);
    first->setSelectedUnits(new Metric());
    EXPECT_EQ(list.AddUnits(first), 1);
    EXPECT_EQ(list.AddUnits(new Units(&list)), 1);
    EXPECT_EQ(list.GetUnitsCount(), 2u);
    // The collection keeps the very pointer it was given; it is copying a collection that makes
    // new Units.
    EXPECT_EQ(list.GetUnitsByIdx(0), first);
    EXPECT_EQ(list.GetUnitsByIdx(2), nullptr);
    // The collection writes no element of its own around its members.
    EXPECT_EQ(written([&](FStream& s) { list.toXml(s); }), "<Units><Metric></Metric></Units><Units></Units>");

    UnitsCollection copy(list);
    EXPECT_EQ(copy.GetUnitsCount(), 2u);
    EXPECT_NE(copy.GetUnitsByIdx(0), first);
    EXPECT_TRUE(*copy.GetUnitsByIdx(0) == *first);
    // Self-assignment must leave the list intact: emptying the target before reading the source
    // would lose both entries.
    copy = copy;
    EXPECT_EQ(copy.GetUnitsCount(), 2u);
    // The copy must not lean on the original's entries, so it is counted once more after those are
    // gone.
    list.DeleteContents();
    EXPECT_EQ(list.GetUnitsCount(), 0u);
    EXPECT_EQ(copy.GetUnitsCount(), 2u);
}

/*
 * Checks vertical alignments in three ways: reading and writing their XML, copying and comparing
 * elements, and working out the lengths on either side of a circular curve. Profiles come from a
 * fixture through readRoadElements or are built with setters, and results are read back through
 * getters, hasValue flags and the text toXml writes. A presence flag and its stored value are
 * separate things, so several cases look at both. The comparison test creates an AlignmentProject
 * first, because the project's length unit chooses the tolerance.
 */
#include "AlignmentTestSupport.h"
#include "ModelTestSupport.h"
#include "RoadsTestSupport.h"

#include "shared-library/computation/d2sta.h"
#include "shared-library/model/CircCurve.h"
#include "shared-library/model/Enumerations.h"
#include "shared-library/model/LXFeature.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/ParaCurve.h"
#include "shared-library/model/Roadway.h"
#include "shared-library/model/UnsymParaCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string xmlOf(const Object& element) {
    return written([&](FStream& s) { element.toXml(s); });
}

// The cast gives null when the element at the index is of another kind, so a caller has to assert
// the result before reading from it.
template <class T> T* elementAt(ProfAlign& profile, int index) {
    return dynamic_cast<T*>(profile.PVIElements().GetAt(index));
}

} // namespace

TEST(ProfAlignTest, ReadsEveryKindOfElementAndWritesItBack) {
    RoadElements read = readRoadElements(fixture("landxml/profile-mixed.xml"));
    ASSERT_EQ(2u, read.profiles.size());
    ProfAlign& design = *read.profiles[0];
    EXPECT_EQ(L"Design & final", design.getName());
    EXPECT_EQ(EnumStateType::kProposed, design.getState());
    ASSERT_EQ(6, design.PVIElements().GetCount());

    // Index 3 counts in document order: a PVI, a ParaCurve and an UnsymParaCurve come before this
    // curve.
    const auto* curve = elementAt<CircCurve>(design, 3);
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(1450.25, curve->getStation());
    EXPECT_EQ(26.25, curve->getElevation());
    EXPECT_EQ(1000.0, curve->getRadius());
    EXPECT_EQ(&design, curve->getParent());

    // An element whose content cannot be read stays in the list as an empty ParaCurve, so the PVI
    // behind it keeps index 5.
    const auto* unreadable = elementAt<ParaCurve>(design, 4);
    ASSERT_NE(nullptr, unreadable);
    EXPECT_FALSE(unreadable->hasValue_Length()) << "a length that is no number stays unset";
    EXPECT_FALSE(unreadable->hasValue_Northing()) << "a text with one number changes nothing";

    // The text fixes the format as well as the values: eight decimals, special characters escaped,
    // lengths and radius ahead of desc, and attributes without a value left out.
    EXPECT_EQ("<ProfAlign name=\"Design &amp; final\" desc=\"issued\" state=\"proposed\">"
              "<PVI desc=\"begin\">1000.00000000 25.50000000</PVI>"
              "<ParaCurve length=\"120.00000000\" desc=\"crest\">1150.00000000 28.50000000</ParaCurve>"
              "<UnsymParaCurve lengthIn=\"40.00000000\" lengthOut=\"60.50000000\">1300.00000000 "
              "27.00000000</UnsymParaCurve>"
              "<CircCurve length=\"50.00000000\" radius=\"1000.00000000\" desc=\"sag\">1450.25000000 "
              "26.25000000</CircCurve>"
              "<ParaCurve></ParaCurve><PVI>1600.00000000 30.00000000</PVI></ProfAlign>",
              xmlOf(design));

    EXPECT_FALSE(read.profiles[1]->hasValue_State()) << "state texts match with their case";
    EXPECT_EQ("<ProfAlign name=\"Existing\"><PVI>1000.00000000 24.00000000</PVI></ProfAlign>",
              xmlOf(*read.profiles[1]));
}

// Station and elevation are taken together or not at all. "1000" holds a readable station, yet it
// leaves both unset, just as "x 25.5" does, while spaces, tabs and line breaks around the numbers
// do not matter.
TEST(ProfAlignTest, ElementTextNeedsStationAndElevation) {
    const struct {
        const wchar_t* text;
        double station, elevation;
    } cases[] = {
        {L"1000 25.5", 1000.0, 25.5},
        {L"  -12.25\n\t7", -12.25, 7.0},
        {L"1000", UnsetValue::kDouble, UnsetValue::kDouble},
        {L"", UnsetValue::kDouble, UnsetValue::kDouble},
        {L"x 25.5", UnsetValue::kDouble, UnsetValue::kDouble},
    };
    // A new PVI for each row keeps the numbers of an earlier row from passing for values that
    // should have stayed unset.
    for (const auto& c : cases) {
        PVI pvi;
        pvi.OnEndElement(c.text);
        EXPECT_EQ(c.station, pvi.getStation()) << CString(c.text).utf8();
        EXPECT_EQ(c.elevation, pvi.getElevation()) << CString(c.text).utf8();
    }
}

TEST(ProfAlignTest, LengthsAreWrittenWhenSetEvenAtZeroAndResetKeepsTheValue) {
    ParaCurve curve;
    curve.setStation(100);
    curve.setElevation(5);
    EXPECT_EQ("<ParaCurve>100.00000000 5.00000000</ParaCurve>", xmlOf(curve));
    // The flag raised by the setter decides what is written, not the number, so a length of 0
    // appears although the unset length above did not.
    curve.setLength(0.0);
    curve.setDesc(L"a<b");
    EXPECT_EQ("<ParaCurve length=\"0.00000000\" desc=\"a&lt;b\">100.00000000 5.00000000</ParaCurve>",
              xmlOf(curve));
    curve.resetValue_Length();
    EXPECT_FALSE(curve.hasValue_Length());
    EXPECT_EQ(0.0, curve.getLength());
}

// The lengths differ by 5e-5, which lies between the two tolerances: equal under 1e-4, different
// under 1e-6.
TEST(ProfAlignTest, EqualityComparesFlagsAndStoredValuesWithinTheLinearTolerance) {
    AlignmentProject feet(ModelHost::LengthUnit::NotMetric);
    UnsymParaCurve a, b;
    a.setLengthIn(40);
    b.setLengthIn(40.00005);
    EXPECT_TRUE(a == b) << "1e-4 in a project that is not metric";
    // Setting and then resetting leaves the flag down but 3 in storage, while the other curve
    // still holds the unset value. Flags alone would call the two equal.
    b.setLengthOut(3);
    b.resetValue_LengthOut();
    EXPECT_FALSE(a == b) << "the unset lengths hold different values";
    b.setLengthOut(0);
    EXPECT_FALSE(a == b) << "one length set, the other not";

    // The project made last supplies the tolerance, although the earlier one is still in scope.
    AlignmentProject metres(ModelHost::LengthUnit::Metric);
    CircCurve c, d;
    c.setRadius(1000);
    d.setRadius(1000.00005);
    EXPECT_FALSE(c == d) << "1e-6 in a metric project";
    d = c;
    EXPECT_TRUE(c == d);
    d.setDesc(L"sag");
    EXPECT_FALSE(c == d);
}

// The source has a desc but no name or state, so only the desc may replace what the target holds.
// Its list mixes two vertical elements with a Roadway and a null entry, and just the two vertical
// ones may arrive, in their order.
TEST(ProfAlignTest, CopyTakesPresentAttributesAndCopiesKnownElementsInOrder) {
    ProfAlign source;
    source.setDesc(L"new");
    auto* pvi = new PVI(&source);
    pvi->setStation(10);
    source.PVIElements().AddTail(pvi);
    source.PVIElements().AddTail(new Roadway(&source));
    auto* curve = new CircCurve(&source);
    curve->setStation(20);
    curve->setRadius(500);
    source.PVIElements().AddTail(curve);
    source.PVIElements().AddTail(nullptr);
    source.Feature().AddFeature(new LXFeature());

    ProfAlign target;
    target.setName(L"kept");
    target.setState(EnumStateType::kExisting);
    // This element must be gone after the copy: the list is replaced, not extended, or the count
    // below would be 3.
    target.PVIElements().AddTail(new PVI(&target));
    target.Copy(&source);

    EXPECT_EQ(L"kept", target.getName());
    EXPECT_EQ(L"new", target.getDesc());
    EXPECT_EQ(EnumStateType::kExisting, target.getState());
    ASSERT_EQ(2, target.PVIElements().GetCount()) << "the element of another kind is skipped";
    const auto* copiedPvi = elementAt<PVI>(target, 0);
    const auto* copiedCurve = elementAt<CircCurve>(target, 1);
    ASSERT_TRUE(copiedPvi && copiedCurve);
    EXPECT_NE(pvi, copiedPvi);
    EXPECT_TRUE(*copiedPvi == *pvi);
    EXPECT_TRUE(*copiedCurve == *curve);
    // Code that climbs from a copied element through getParent therefore reaches the source
    // profile, not the target that lists it.
    EXPECT_EQ(&source, copiedCurve->getParent()) << "a copy names its source's parent";
    EXPECT_EQ("<ProfAlign name=\"kept\" desc=\"new\" state=\"existing\"><PVI>10.00000000</PVI>"
              "<CircCurve radius=\"500.00000000\">20.00000000</CircCurve></ProfAlign>",
              xmlOf(target))
        << "features are not written";

    // A copy that emptied the target's list before reading the source would lose both elements
    // here.
    target.Copy(&target);
    EXPECT_EQ(2, target.PVIElements().GetCount()) << "copying onto itself changes nothing";
}

TEST(ProfAlignTest, StationAndElevationOfAnyVerticalKind) {
    PVI pvi;
    ParaCurve para;
    UnsymParaCurve unsym;
    CircCurve circ;
    double station = 100;
    // Stations run from 100 to 400 and elevations from 10 to 40, so a value taken from the wrong
    // element or the wrong field would show.
    for (VerticalElement* e : std::initializer_list<VerticalElement*>{&pvi, &para, &unsym, &circ}) {
        e->setStation(station);
        e->setElevation(station / 10);
        EXPECT_EQ(station, ProfAlign::GetStation(e));
        EXPECT_EQ(station / 10, ProfAlign::GetElev(e));
        station += 100;
    }
    Roadway other;
    EXPECT_EQ(UnsetValue::kDouble, ProfAlign::GetStation(&other));
    EXPECT_EQ(UnsetValue::kDouble, ProfAlign::GetElev(nullptr));
    // The object is still a PVI with its elevation of 10. Only its type id has changed, and that
    // is enough to get the unset value.
    pvi.setType(kZone);
    EXPECT_EQ(UnsetValue::kDouble, ProfAlign::GetElev(&pvi)) << "the type id decides";
}

TEST(ProfAlignTest, InformationLineNamesTheKindAndTheStation) {
    AlignmentProject project;
    ProfAlign profile;
    PVI pvi(&profile);
    pvi.setStation(1234.5);
    // The line is appended to what the caller passes in, so the prefix has to survive.
    CString text = L"> ";
    pvi.getHUDInfo(text);
    EXPECT_EQ(CString(L"> #28046") + d2sta(1234.5), text);
    pvi.setType(kParaCurve);
    text.Empty();
    pvi.getHUDInfo(text);
    EXPECT_EQ(CString(L"#28047") + d2sta(1234.5), text);
}

// The expected lengths follow from K = R * tan((atan|in| + atan|out|) / 2), each projected to the
// horizontal by dividing by sqrt(1 + grade^2). For 0.02 and -0.03 with R = 1000, K is about
// 24.99938, which gives 24.99438 in and 24.98813 out. Swapping the grades swaps the lengths.
TEST(CircCurveTest, LengthsInAndOutFromTheGrades) {
    const struct {
        double gradeIn, gradeOut, lengthIn, lengthOut;
    } cases[] = {
        {0.02, -0.03, 24.994377030357, 24.988133274913},
        {-0.03, 0.02, 24.988133274913, 24.994377030357},
        // The outgoing grade enters by its magnitude: K = 34.992136400055.
        {0.05, 0.02, 34.992136400055 / std::sqrt(1 + 0.05 * 0.05),
         34.992136400055 / std::sqrt(1 + 0.02 * 0.02)},
    };
    for (const auto& c : cases) {
        CircCurve curve;
        curve.setRadius(1000);
        ASSERT_EQ(1, curve.CalcLengthInAndLengthOut(c.gradeIn, c.gradeOut));
        EXPECT_NEAR(c.lengthIn, curve.getLengthIn(), 1e-9) << c.gradeIn << " " << c.gradeOut;
        EXPECT_NEAR(c.lengthOut, curve.getLengthOut(), 1e-9) << c.gradeIn << " " << c.gradeOut;
    }
}

TEST(CircCurveTest, EqualGradesKeepTheLengthsAndNoRadiusFails) {
    CircCurve curve;
    EXPECT_EQ(0, curve.CalcLengthInAndLengthOut(0.02, -0.03));
    curve.setRadius(1000);
    curve.CalcLengthInAndLengthOut(0.02, -0.03);
    const double in = curve.getLengthIn();
    // Equal grades count as success without a calculation, so a return of 1 does not prove that
    // the lengths belong to the grades just passed.
    EXPECT_EQ(1, curve.CalcLengthInAndLengthOut(0.01, 0.01));
    EXPECT_EQ(in, curve.getLengthIn());
    // Without a radius the call fails before it touches the lengths, and the result of the earlier
    // call remains.
    curve.resetValue_Radius();
    EXPECT_EQ(0, curve.CalcLengthInAndLengthOut(0.01, 0.03));
    EXPECT_EQ(in, curve.getLengthIn());
}

TEST(CircCurveTest, OneSidedLengthRefusesGeometryTheCircleCannotSpan) {
    CircCurve curve;
    curve.setRadius(1000);
    EXPECT_EQ(0, curve.CalcLengthIn(0.02)) << "no length";
    curve.setLength(50);
    ASSERT_EQ(1, curve.CalcLengthIn(0.02));
    ASSERT_EQ(1, curve.CalcSagLengthIn(-0.02));
    // Read after both successful calls, this is the value that every refused call below has to
    // leave in place.
    const double in = curve.getLengthIn();
    EXPECT_TRUE(std::isfinite(in) && in > 0);

    // The first three rows have a length or radius that is not positive. The last two ask for more
    // than the diameter: 5000 against 2000, and 50 against 40.
    const struct {
        double length, radius;
    } refused[] = {{0, 1000}, {-5, 1000}, {50, 0}, {5000, 1000}, {50, 20}};
    for (const auto& r : refused) {
        curve.setLength(r.length);
        curve.setRadius(r.radius);
        EXPECT_EQ(0, curve.CalcLengthIn(0.02)) << r.length << " " << r.radius;
        EXPECT_EQ(0, curve.CalcSagLengthIn(0.02)) << r.length << " " << r.radius;
        EXPECT_EQ(in, curve.getLengthIn());
    }
}

#include "ModelTestSupport.h"

#include "shared-library/model/DoubleCollection.h"
#include "shared-library/model/Imperial.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/ModelHost.h"
#include "shared-library/model/SegmentAccessServices.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Element : Object {
    using Object::Object;
    void toXml(FStream&) const override {}
};

// Records the graphics calls and hands out keys from 100 on.
struct RecordingGraphics : SegmentAccessServices {
    std::vector<std::string> calls;
    void* userData = nullptr;
    long nextKey = 100;
    // Only one recorder should live at a time: the destructor installs null and does not bring
    // back an earlier one.
    RecordingGraphics() { Install(this); }
    ~RecordingGraphics() override { Install(nullptr); }
    void OpenSegmentByKey(long key) override { calls.push_back("open " + std::to_string(key)); }
    long OpenSubSegment(const char* name) override {
        calls.push_back(std::string("sub '") + name + "'");
        return nextKey++;
    }
    void SetUserData(long index, void* data) override {
        // Only the index goes into the call list; the pointer is kept apart, as its address
        // differs from run to run.
        calls.push_back("data " + std::to_string(index));
        userData = data;
    }
    void UnsetVisibility() override { calls.push_back("unset"); }
    void SetVisibility(const char* options) override { calls.push_back(std::string("vis ") + options); }
    void CloseSegment() override { calls.push_back("close"); }
};

struct FixedUnitHost : ModelHost {
    LengthUnit unit;
    // This initializer runs before the constructor body installs the new host, so it catches the
    // one being replaced. Hosts can be nested, since locals are destroyed in reverse order and
    // each puts back its predecessor.
    const ModelHost* previous = &Current();
    explicit FixedUnitHost(LengthUnit u) : unit(u) { Install(this); }
    ~FixedUnitHost() override { Install(previous); }
    LengthUnit ProjectLengthUnit() const override { return unit; }
};

Units* unitsWith(Object* child) {
    auto* units = new Units();
    units->setSelectedUnits(child);
    return units;
}

} // namespace

TEST(ObjectTest, NewElementIsShownAndToBeLoaded) {
    Element e;
    EXPECT_EQ(e.loadAny(), 0x805u);
    EXPECT_EQ(e.isVisible(), 1);
    EXPECT_EQ(e.facesVisible(), 0);
    EXPECT_NE(e.loadNDC(), 0u);
    EXPECT_EQ(e.getType(), kNoElemType);
    EXPECT_EQ(e.getNDCkey(), 0);
    e.setSelected();
    // The answer is the flag bit itself and not 1, so callers should test it against zero.
    EXPECT_EQ(e.isSelected(), 0x400u);
    e.resetSelected();
    EXPECT_EQ(e.isSelected(), 0u);
}

TEST(ObjectTest, CopyAndEqualityCoverParentFlagsTypeAndKey) {
    Element parent, other;
    Element a(&parent);
    a.setNDCkey(7);
    Element b(a);
    EXPECT_TRUE(b == a);
    EXPECT_EQ(b.getParent(), &parent);
    b.setParent(&other);
    EXPECT_FALSE(b == a);
    // Assignment brings back the parent as well, so the text flag set next is the only difference
    // left.
    b = a;
    b.setTextVisible();
    EXPECT_FALSE(b == a);
}

TEST(ObjectTest, HidingWithoutSegmentOnlyChangesTheBit) {
    RecordingGraphics graphics;
    Element e;
    // The key is still 0, which stands for no segment, so there is nothing to open.
    e.resetVisible();
    EXPECT_EQ(e.isVisible(), 0);
    EXPECT_TRUE(graphics.calls.empty());
}

TEST(ObjectTest, VisibilityGoesToTheSegment) {
    RecordingGraphics graphics;
    Element e;
    e.setNDCkey(42);
    e.setFacesVisible();
    e.setTextVisible();
    e.setVisible();
    // After the unset, only the parts whose flags are off are named. Faces and text were turned on
    // above, so lines, edges and markers remain.
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"open 42", "unset", "vis lines=off", "vis edges=off",
                                                        "vis markers=off", "close"}));
    graphics.calls.clear();
    e.resetVisible();
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"open 42", "vis off", "close"}));
}

// The child's segment is opened inside its parent's: open 9, make the sub-segment, which gets key
// 100, attach the child as user data, then close both, inner one first. The name passed in is not
// used, as the empty sub-segment name shows.
TEST(ObjectTest, SegmentIsMadeUnderTheParentsSegment) {
    RecordingGraphics graphics;
    Element parent;
    Element child(&parent);
    child.CreateNDCSegment(L"ignored");
    EXPECT_TRUE(graphics.calls.empty()) << "a parent without segment makes nothing";

    parent.setNDCkey(9);
    child.CreateNDCSegment(L"ignored");
    EXPECT_EQ(graphics.calls, (std::vector<std::string>{"open 9", "sub ''", "data 0", "close", "close"}));
    EXPECT_EQ(child.getNDCkey(), 100);
    EXPECT_EQ(graphics.userData, &child);
    // Four answers of 1 add up to 4, so faces, text, lines and markers are shown in a new segment
    // and edges are not.
    EXPECT_EQ(child.facesVisible() + child.textVisible() + child.linesVisible() + child.markersVisible(), 4);
    EXPECT_EQ(child.edgesVisible(), 0);
}

TEST(ObjectTest, WithoutGraphicsNothingIsCalled) {
    Element parent;
    parent.setNDCkey(9);
    Element child(&parent);
    child.CreateNDCSegment(L"");
    // A key set by hand gets the next call past the case of an element without a segment, so it
    // meets the missing graphics service.
    child.setNDCkey(5);
    child.resetVisible();
    EXPECT_EQ(child.getNDCkey(), 5);
}

// The result and the output value run opposite ways: metric returns 1 and writes 0, not metric
// returns 0 and writes 1. The tolerance follows, 0.000001 for metric and 0.0001 otherwise.
TEST(ObjectTest, MetricTestWithoutDocumentAsksTheApplication) {
    Element e;
    int decided = -1;
    EXPECT_EQ(e.IsMetric(&decided), 1);
    EXPECT_EQ(decided, 0);
    EXPECT_DOUBLE_EQ(e.GetLinearTol(), 0.000001);

    FixedUnitHost feet(ModelHost::LengthUnit::NotMetric);
    EXPECT_EQ(e.IsMetric(&decided), 0);
    EXPECT_EQ(decided, 1);
    EXPECT_DOUBLE_EQ(e.GetLinearTol(), 0.0001);

    // Takes over while the host for feet is still alive, so the answer comes from the latest one
    // installed.
    FixedUnitHost metres(ModelHost::LengthUnit::Metric);
    EXPECT_EQ(e.IsMetric(&decided), 1);
    EXPECT_EQ(decided, 0);
}

TEST(ObjectTest, DocumentUnitsDecideTheTolerance) {
    // The host says not metric throughout, so each metric answer below must come from the
    // document.
    FixedUnitHost feet(ModelHost::LengthUnit::NotMetric);
    TestDoc doc;
    Element child(&doc);
    Element grandchild(&child);
    EXPECT_DOUBLE_EQ(grandchild.GetLinearTol(), 0.000001) << "no units record counts as metric";

    doc.units()->AddUnits(unitsWith(new Imperial()));
    int decided = -1;
    EXPECT_EQ(doc.IsMetric(&decided), 0);
    EXPECT_EQ(decided, 1);
    EXPECT_DOUBLE_EQ(grandchild.GetLinearTol(), 0.0001);

    doc.units()->GetUnitsByIdx(0)->setSelectedUnits(new Metric());
    EXPECT_DOUBLE_EQ(grandchild.GetLinearTol(), 0.000001);

    // The records now disagree, Metric first and Imperial second. The count of two settles the
    // answer, not the units in them.
    doc.units()->AddUnits(unitsWith(new Imperial()));
    EXPECT_EQ(doc.IsMetric(&decided), 1) << "two records count as metric";
    EXPECT_EQ(decided, 0);

    doc.units()->DeleteContents();
    doc.units()->AddUnits(new Units());
    EXPECT_EQ(doc.IsMetric(&decided), 0) << "one record without units is not metric";
    EXPECT_EQ(decided, 1);
}

TEST(ObjectTest, DocumentParentSearchStartsAtTheParent) {
    TestDoc doc;
    Element child(&doc);
    Element grandchild(&child);
    EXPECT_EQ(grandchild.GetLXDocParent(), &doc);
    EXPECT_EQ(child.GetLXDocParent(), &doc);
    // The search begins above the element, so a document does not find itself.
    EXPECT_EQ(doc.GetLXDocParent(), nullptr);
    Element loose;
    EXPECT_EQ(loose.GetLXDocParent(), nullptr);
}

TEST(ObjectTest, AttributeLookupIgnoresCaseAndTakesTheFirst) {
    const wchar_t* attrs[] = {L"linearUnit", L"foot", L"areaUnit", L"acre", L"AREAUNIT", L"hectare", nullptr};
    CString out = L"kept";
    // Matches both the second and the third pair when case is ignored; the second comes first, so
    // "acre" is returned and not "hectare".
    EXPECT_EQ(Object::xmlGetAttr(out, L"AREAUNIT", attrs), 1);
    EXPECT_EQ(out, L"acre");
    out = L"kept";
    // A failed lookup leaves the target untouched, so a caller can put a default there beforehand.
    EXPECT_EQ(Object::xmlGetAttr(out, L"volumeUnit", attrs), 0);
    EXPECT_EQ(out, L"kept");
    const wchar_t* none[] = {nullptr};
    EXPECT_EQ(Object::xmlGetAttr(out, L"areaUnit", none), 0);
    EXPECT_EQ(Object::xmlGetAttr(out, L"areaUnit", nullptr), 0);
    EXPECT_EQ(out, L"kept");
}

// Absence is kept in the number itself: -99999999 and anything below it count as no value, while
// -99999998.9999 is a value. Resetting stores the reserved number, which the getter then returns
// as it is.
TEST(DoubleCollectionTest, AbsentAtAndBelowTheReservedValue) {
    DoubleCollection c;
    EXPECT_FALSE(c.hasValue_Northing());
    c.setNorthing(-99999999.0);
    EXPECT_FALSE(c.hasValue_Northing());
    c.setNorthing(-1e9);
    EXPECT_FALSE(c.hasValue_Northing());
    c.setNorthing(-99999998.9999);
    EXPECT_TRUE(c.hasValue_Northing());
    c.setEasting(1.0);
    c.resetValue_Easting();
    EXPECT_FALSE(c.hasValue_Easting());
    EXPECT_EQ(c.getEasting(), -99999999.0);
}

TEST(DoubleCollectionTest, EqualOnlyStrictlyInsideTheTolerance) {
    DoubleCollection a, b;
    a.setNorthing(0.0);
    b.setNorthing(0.000001);
    EXPECT_FALSE(a == b) << "a difference of exactly the tolerance is not equal";
    b.setNorthing(0.0000009);
    EXPECT_TRUE(a == b);
    // The easting of the other point is still the reserved number, so a missing coordinate differs
    // from one of 3.0.
    b.setEasting(3.0);
    EXPECT_FALSE(a == b);
}

TEST(DoubleCollectionTest, CopyKeepsTheSourcesParent) {
    Element parent;
    DoubleCollection a(&parent);
    a.setElevation(5.0);
    DoubleCollection b(a);
    EXPECT_EQ(b.getParent(), &parent);
    EXPECT_TRUE(a == b);
}

TEST(DoubleCollectionTest, CoordinateTextLeavesNoPlaceholders) {
    DoubleCollection c;
    EXPECT_EQ(written([&](FStream& s) { c.toStream(s); }), "");
    c.setEasting(2.0);
    EXPECT_EQ(written([&](FStream& s) { c.toStream(s); }), "2.00000000");
    c.resetValue_Easting();
    c.setNorthing(10.0);
    c.setElevation(3.0);
    // A missing middle coordinate takes its separator with it, so the elevation moves up to second
    // place and the text alone does not tell which coordinate is absent.
    EXPECT_EQ(written([&](FStream& s) { c.toStream(s); }), "10.00000000 3.00000000");
    c.setEasting(-0.5);
    EXPECT_EQ(written([&](FStream& s) { c.toStream(s); }), "10.00000000 -0.50000000 3.00000000");
}

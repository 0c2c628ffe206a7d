#include "shared-library/model/PointType.h"

#include "PointTestSupport.h"
#include "shared-library/model/CEPDManager.h"
#include "shared-library/model/LXP.h"

namespace {

using PointTypeTest = PointTest;

// The element text as the program writes it for a plain point base: "<P" and the closing tag are
// the caller's.
std::string pointXml(const PointType& point) {
    return "<P" + xmlOf(point) + "</P>";
}

TEST_F(PointTypeTest, ReadsAttributesAndCoordinatesAndWritesThemBack) {
    PointType point;
    const wchar_t* attrs[] = {L"name", L"12",       L"DESC",  L"Fence", L"code", L"FN",
                              L"role", L"measured", L"other", L"x",     nullptr};
    point.OnStartElement(attrs);
    point.OnEndElement(L"5000.1 2000.2 100.3");
    EXPECT_EQ(point.getName(), L"12");
    EXPECT_EQ(point.getDesc(), L"Fence");
    EXPECT_EQ(point.getCode(), L"FN");
    EXPECT_EQ(point.getRole(), 1);
    EXPECT_DOUBLE_EQ(point.getNorthing(), 5000.1);
    EXPECT_DOUBLE_EQ(point.getEasting(), 2000.2);
    EXPECT_DOUBLE_EQ(point.getElevation(), 100.3);
    EXPECT_EQ(pointXml(point), "<P name=\"12\" desc=\"Fence\" code=\"FN\" role=\"measured\">5000.10000000 "
                               "2000.20000000 100.30000000</P>");
}

TEST_F(PointTypeTest, CoordinateText) {
    struct Case {
        const wchar_t* text;
        bool planSet;
        bool elevationSet;
    };
    const Case cases[] = {
        {L"5000 2000", true, false}, {L"5000 2000 -99999", true, false}, {L"5000", false, false},
        {L"", false, false},         {L"5000 2000 12", true, true},      {L"x 2000", false, false},
    };
    for (const Case& c : cases) {
        PointType point;
        point.OnEndElement(c.text);
        EXPECT_EQ(point.hasValue_Northing(), c.planSet) << c.text;
        EXPECT_EQ(point.hasValue_Easting(), c.planSet) << c.text;
        EXPECT_EQ(point.hasValue_Elevation(), c.elevationSet) << c.text;
    }
    PointType point;
    point.OnEndElement(nullptr);
    EXPECT_FALSE(point.hasValue_Northing());
}

TEST_F(PointTypeTest, PointReferenceStandsInForMissingCoordinates) {
    CgPoint seven;
    seven.setNorthing(10);
    seven.setEasting(20);
    seven.setElevation(30);

    PointType point;
    const wchar_t* attrs[] = {L"pntRef", L"7", nullptr};
    point.OnStartElement(attrs);
    point.OnEndElement(L"");
    EXPECT_EQ(point.getEasting(), -99999999.0) << "the hook does not know point 7 yet";
    app().named[L"7"] = &seven;
    EXPECT_EQ(point.getEasting(), 20);
    EXPECT_EQ(point.getElevation(), 30);

    point.setEasting(5);
    EXPECT_FALSE(point.hasValue_PntRef()) << "an own coordinate drops the reference";
    EXPECT_EQ(point.getPntRef(), L"7");
    EXPECT_EQ(point.getNorthing(), -99999999.0);

    PointType withText;
    withText.OnStartElement(attrs);
    withText.OnEndElement(L"1 2 3");
    EXPECT_FALSE(withText.hasValue_PntRef());
    EXPECT_EQ(pointXml(withText), "<P>1.00000000 2.00000000 3.00000000</P>");

    PointType withCoordinates;
    withCoordinates.OnEndElement(L"1 2 3");
    withCoordinates.setPntRef(L"7");
    EXPECT_FALSE(withCoordinates.hasValue_Northing());
    EXPECT_FALSE(withCoordinates.hasValue_Elevation());
    EXPECT_EQ(withCoordinates.getNorthing(), 10);
}

// A surface point's text sets all three coordinates at once, as the three setters would: a value
// drops the reference, the undefined value alone keeps it, and one number sets nothing.
TEST_F(PointTypeTest, SurfacePointTextDropsTheReferenceOnlyForAValue) {
    constexpr double kUnset = -99999999.0;
    const struct {
        const char* text;
        bool keepsReference;
        double northing, easting, elevation;
    } cases[] = {
        {"1 2", false, 1, 2, kUnset},
        {"1 2 3", false, 1, 2, 3},
        {"-99999999 -99999999", true, kUnset, kUnset, kUnset},
        {"-99999999 -99999999 4", false, kUnset, kUnset, 4},
        {"5", true, kUnset, kUnset, kUnset},
    };
    for (const auto& c : cases) {
        LXP point;
        point.setPntRef(L"7");
        ASSERT_TRUE(point.hasValue_PntRef());
        point.OnEndElement(c.text);
        EXPECT_EQ(point.hasValue_PntRef(), c.keepsReference) << c.text;
        EXPECT_EQ(point.getNorthing(), c.northing) << c.text;
        EXPECT_EQ(point.getEasting(), c.easting) << c.text;
        EXPECT_EQ(point.getElevation(), c.elevation) << c.text;
    }
}

TEST_F(PointTypeTest, EnumerationsAreReadAsWritten) {
    PointType point;
    point.setState(3);
    point.setRole(8);
    point.setDTMAttribute(12);
    const std::string xml = pointXml(point);
    EXPECT_EQ(xml, "<P state=\"existing\" DTMAttribute=\"ground\" role=\"staked out\"></P>");

    PointType read;
    const wchar_t* attrs[] = {L"state", L"existing",   L"DTMAttribute", L"ground",
                              L"role",  L"staked out", nullptr};
    read.OnStartElement(attrs);
    EXPECT_EQ(read.getState(), 3) << "the state round-trips";
    EXPECT_EQ(read.getRole(), 3) << "role 8 reads back as staked out";
    EXPECT_EQ(read.getDTMAttribute(), 12);

    for (const wchar_t* text : {L"staked", L"Staked Out"}) {
        const wchar_t* role[] = {L"role", text, nullptr};
        read.OnStartElement(role);
        EXPECT_EQ(read.getRole(), 3) << "an unknown text leaves the role";
    }
}

TEST_F(PointTypeTest, StakeTests) {
    struct Case {
        int role;
        int stakable;
        int staked;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1},
                          {4, 1, 0}, {6, 1, 0}, {7, 0, 0}, {8, 0, 1}};
    for (const Case& c : cases) {
        PointType point;
        point.setRole(c.role);
        EXPECT_EQ(point.IsPointStakable(1), c.stakable) << c.role;
        EXPECT_EQ(point.IsPointStaked(1), c.staked) << c.role;
        EXPECT_EQ(point.IsPointStakable(0), 1) << c.role;
        EXPECT_EQ(point.IsPointStaked(0), 0) << c.role;
    }
}

TEST_F(PointTypeTest, NameTimeStampEscapingAndHeadsUpText) {
    PointType point;
    point.setName(L"A");
    point.setName(L"");
    EXPECT_TRUE(point.hasValue_Name());
    EXPECT_EQ(point.getName(), L"");
    point.setTimeStamp(L"");
    EXPECT_FALSE(point.hasValue_TimeStamp());

    point.setName(L"A&B");
    point.setTimeStamp(L"2024-01-02T03:04:05");
    EXPECT_EQ(pointXml(point), "<P name=\"A&amp;B\" timeStamp=\"2024-01-02T03:04:05\"></P>");
    EXPECT_EQ(point.getName(), L"A&B");

    PointType hud;
    hud.setName(L"12");
    hud.setDesc(L"Fence");
    CString text;
    hud.getHUDInfo(text);
    EXPECT_EQ(text, L"12  Fence");
}

TEST_F(PointTypeTest, CopiesShareTheRecordUntilOneChanges) {
    PointType a;
    a.setName(L"1");
    a.setDesc(L"fence");
    a.setNorthing(1);
    PointType b(a);
    EXPECT_EQ(b == a, 1);
    EXPECT_EQ(b.getDesc(), L"fence");
    b.setDesc(L"wall");
    EXPECT_EQ(a.getDesc(), L"fence");
    EXPECT_EQ(b == a, 0);
}

// The name and time stamp are held apart from the point, made when first set.
TEST_F(PointTypeTest, NameAndTimeStampBelongToEachCopy) {
    PointType a;
    a.setName(L"7");
    a.setTimeStamp(L"2024-01-02T03:04:05");
    PointType b(a);
    b.setName(L"8");
    EXPECT_EQ(a.getName(), L"7");
    EXPECT_EQ(b.getTimeStamp(), L"2024-01-02T03:04:05");
    b = PointType();
    EXPECT_FALSE(b.hasValue_Name());
    EXPECT_EQ(b.getName(), L"");
    EXPECT_EQ(a.hasValue_TimeStamp(), true);

    PointType named, plain;
    named.setName(L"");
    EXPECT_EQ(named == plain, 1) << "an empty name set on a point without one is no name";
    named.setName(L"1");
    named.resetValue_Name();
    EXPECT_EQ(named == plain, 0) << "the name text stays after its flag is cleared";
    EXPECT_EQ(named.getName(), L"1");
}

TEST_F(PointTypeTest, WithoutProjectDocumentAttributesAreAbsent) {
    app().CloseDocument();
    PointType point;
    point.setDesc(L"fence");
    point.setNorthing(5);
    EXPECT_EQ(point.getDesc(), L"");
    EXPECT_FALSE(point.hasValue_Desc());
    EXPECT_EQ(point.getNorthing(), 5);
    EXPECT_EQ(pointXml(point), "<P>5.00000000</P>");
}

TEST_F(PointTypeTest, PointThatOutlivesItsTableStartsAgainAtTheDefaultRecord) {
    PointType point;
    point.setDesc(L"a");
    point.setCode(L"b");
    app().doc.DeleteContents();
    EXPECT_EQ(point.getDesc(), L"");
    EXPECT_TRUE(point.hasValue_Desc()) << "an index outside the new table reads as flagged";
    point.setDesc(L"c");
    EXPECT_EQ(point.getDesc(), L"") << "the first write resets the index and fails";
    point.setDesc(L"c");
    EXPECT_EQ(point.getDesc(), L"c");
}

} // namespace

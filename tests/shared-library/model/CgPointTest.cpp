/*
 * Checks how a point is read from and written to XML, and what passes over when it is copied.
 * Input goes in through OnStartElement as name and value pairs ended by a null, and through
 * OnEndElement for the text; xmlOf gives the output. Some written values are worked out on the
 * way, from the code, the feature library or the prefix setting in app(). The last tests deal with
 * what stays with a single object: its own coordinates, as against those of a referenced point,
 * and its graphics key, which the destructor uses to delete the segment.
 */
#include "shared-library/model/CgPoint.h"

#include "PointTestSupport.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/FeatureControl.h"

namespace {

using CgPointTest = PointTest;

TEST_F(CgPointTest, NewPointIsWrittenAsGround) {
    CgPoint point;
    EXPECT_EQ(point.getType(), kCgPoint);
    EXPECT_EQ(point.loadAny(), 0x805u);
    EXPECT_EQ(xmlOf(point), "<CgPoint DTMAttribute=\"ground\"></CgPoint>");
}

TEST_F(CgPointTest, ResolvedDTMAttribute) {
    // The first feature is there to catch a look-up that falls back on the first entry: WALL and
    // the empty code would then give donotinclude instead of ground.
    FeatureControl first, fence;
    first.code = L"FIRST";
    first.values[3] = 1;
    fence.code = L"FENCE";
    fence.values[3] = 1;
    app().doc.library.InsertFeature(&first);
    app().doc.library.InsertFeature(&fence);
    struct Case {
        int dtm; // -1: none
        const wchar_t* code;
        const char* written;
    };
    // The value 1 and no value at all are both settled by the feature that has the point's code,
    // in any case: 1 in its values[3] gives donotinclude, and no such feature gives ground. The
    // values 0 and 3 are written as they stand, although FENCE has a feature.
    const Case cases[] = {
        {0, L"FENCE", "null"},  {1, L"fence", "donotinclude"}, {-1, L"FENCE", "donotinclude"},
        {1, L"WALL", "ground"}, {-1, L"", "ground"},           {3, L"FENCE", "spot"},
    };
    for (const Case& c : cases) {
        CgPoint point;
        // A value goes in first: writing the default 0 to a fresh record changes nothing.
        if (c.dtm >= 0) point.setDTMAttribute(14);
        if (c.dtm >= 0) point.setDTMAttribute(c.dtm);
        point.setCode(c.code);
        EXPECT_NE(xmlOf(point).find(std::string("DTMAttribute=\"") + c.written + "\""), std::string::npos)
            << c.dtm << " " << CString(c.code).utf8();
    }
}

TEST_F(CgPointTest, WrittenAttributes) {
    CgPoint point;
    point.setName(L"101");
    // There is no desc yet, so the note is written in its place. The object id and the state set
    // below do not appear in the output at all.
    point.setNote(L"by the gate");
    point.setZoneNumber(4);
    point.setRole(8);
    point.setOID(L"oid");
    point.setState(3);
    // The text of the element has the northing first and eight decimals.
    point.setNorthing(1);
    point.setEasting(2);
    EXPECT_EQ(xmlOf(point),
              "<CgPoint zoneNumber=\"4\" name=\"101\" desc=\"by the gate\" DTMAttribute=\"ground\" "
              "role=\"staked out\">1.00000000 2.00000000</CgPoint>");

    point.setDesc(L"No description");
    point.setCode(L"CP");
    // From here on the code is put in front of the name, so CP and 101 give CP101. The text No
    // description is shortened to NODESC when written.
    app().SetXMLPrefixCode(1);
    const std::string xml = xmlOf(point);
    EXPECT_NE(xml.find("name=\"CP101\" desc=\"NODESC\" code=\"CP\""), std::string::npos) << xml;
    // With an empty code the desc serves as the prefix, again in its short form.
    point.setCode(L"");
    EXPECT_NE(xmlOf(point).find("name=\"NODESC101\""), std::string::npos);
}

TEST_F(CgPointTest, ReadsSurveyAttributes) {
    struct Case {
        const wchar_t* zone;
        bool set;
    };
    // A zone number has to be a number above 0. For 0, -5 and x the point is left without one,
    // which is not the same as holding 0.
    for (const Case& c : {Case{L"0", false}, Case{L"-5", false}, Case{L"x", false}, Case{L"17", true}}) {
        CgPoint point;
        const wchar_t* attrs[] = {L"zoneNumber",  c.zone, L"pntSurv", L"sideShot",   L"oid", L"A1",
                                  L"surveyOrder", L"1",   L"role",    L"staked out", nullptr};
        point.OnStartElement(attrs);
        EXPECT_EQ(point.hasValue_ZoneNumber(), c.set) << CString(c.zone).utf8();
        EXPECT_EQ(point.getPntSurv(), 3);
        EXPECT_EQ(point.getOID(), L"A1");
        EXPECT_EQ(point.getSurveyOrder(), L"1");
        // Reading staked out gives 3, while the test above writes that same text for 8, so a role
        // of 8 comes back as 3 after writing and reading.
        EXPECT_EQ(point.getRole(), 3);
        if (c.set) {
            EXPECT_EQ(point.getZoneNumber(), 17u);
        }
    }
    CgPoint point;
    const wchar_t* unknown[] = {L"pntSurv", L"Monument", nullptr};
    point.OnStartElement(unknown);
    EXPECT_FALSE(point.hasValue_PntSurv());
}

TEST_F(CgPointTest, ReadsItsAttributesInAnyCaseAndOrder) {
    CgPoint point;
    // Attribute names match in any case. The name comes last here, so reading the others must not
    // depend on it.
    const wchar_t* attrs[] = {L"ROLE",        L"staked out",   L"Code", L"CP",        L"desc",
                              L"by the gate", L"dtmattribute", L"spot", L"timeStamp", L"2026-12-26T10:00:00",
                              L"NAME",        L"101",          nullptr};
    point.OnStartElement(attrs);
    EXPECT_EQ(point.getName(), L"101");
    EXPECT_EQ(point.getDesc(), L"by the gate");
    EXPECT_EQ(point.getCode(), L"CP");
    EXPECT_EQ(point.getDTMAttribute(), 3);
    EXPECT_EQ(point.getRole(), 3);
    EXPECT_EQ(point.getTimeStamp(), L"2026-12-26T10:00:00");
}

TEST_F(CgPointTest, StakeOrderInTheVerticalOrder) {
    CgPoint point;
    // The stake order is kept as text in the survey vertical order: 12 becomes the text 12, and 0
    // takes the text away.
    point.SetStakeOrder(12);
    EXPECT_EQ(point.getSurveyVerticalOrder(), L"12");
    EXPECT_EQ(point.GetStakeOrder(), 12);
    point.SetStakeOrder(0);
    EXPECT_FALSE(point.hasValue_SurveyVerticalOrder());
    EXPECT_EQ(point.GetStakeOrder(), 0);
    // Text that is no number reads as 0, the same answer as for no stake order.
    point.setSurveyVerticalOrder(L"x3");
    EXPECT_EQ(point.GetStakeOrder(), 0);
}

TEST_F(CgPointTest, CopyingGeodeticValuesAndFeatureLink) {
    CgPoint source, target;
    source.setName(L"1");
    source.setCode(L"FN");
    source.setOID(L"keep");
    target.SetGeodetic(1, 2, 3, 4, 5, 6);
    // CopyValues merges into the target, so the values 1 to 6 stay; the assignment further down
    // replaces the target's state and removes them.
    target.CopyValues(source);
    EXPECT_TRUE(target.HasGeodetic()) << "a source without geodetic values leaves the target's";
    EXPECT_EQ(target.getCode(), L"FN");
    EXPECT_FALSE(target.hasValue_OID()) << "the object id is not copied";
    target = source;
    EXPECT_FALSE(target.HasGeodetic()) << "assignment copies the absence";
    EXPECT_EQ(target == source, 1);

    FeatureControl feature;
    target.SetFeature(&feature);
    // The codes are still equal, so it is the feature link alone that makes the comparison fail.
    EXPECT_EQ(target == source, 0) << "points that differ only in the feature link";
    source.SetGeodetic(1, 2, 3, 4, 5, 6);
    source.resetValue_Note();
    CgPoint copy(source);
    EXPECT_EQ(copy.GetLon(), 2);
    EXPECT_EQ(copy == source, 1);
}

TEST_F(CgPointTest, OwnCoordinatesDoNotFollowTheReference) {
    CgPoint seven;
    seven.setEasting(20);
    app().named[L"7"] = &seven;
    CgPoint point;
    point.setPntRef(L"7");
    // On a CgPoint this answers the point's own easting, which was not set. Through PointType the
    // same object follows its reference to the other point and answers 20, so the static type of
    // the expression decides which value a caller gets.
    EXPECT_EQ(point.getEasting(), -99999999.0);
    EXPECT_EQ(static_cast<PointType&>(point).getEasting(), 20);
}

TEST_F(CgPointTest, GraphicsSegmentBelongsToTheDrawnPointOnly) {
    {
        // Three points end with this block. The one deletion expected after it comes from the
        // drawn point.
        CgPoint point;
        point.setNorthing(1);
        point.setEasting(1);
        point.OnEndElement(L"1 2");
        EXPECT_EQ(point.getNDCkey(), 100) << "a point read with the load flag is drawn";
        EXPECT_TRUE(point.isLoadedNDC());
        CgPoint copy(point);
        // Had the copy taken over key 100, the same segment would be deleted more than once.
        EXPECT_EQ(copy.getNDCkey(), 0);
        EXPECT_EQ(copy == point, 1) << "the key is not compared";
        CgPoint assigned;
        assigned = point;
        EXPECT_EQ(assigned.getNDCkey(), 0);
    }
    EXPECT_EQ(app().map.deleted, std::vector<CHoopsAccessBase::Key>{100});

    app().SetHoopsAccess(nullptr);
    // Still holds a key when it is destroyed at the end of the test; with no map installed the
    // destructor has nothing to delete it from and must cope with that.
    CgPoint drawnWithoutMap;
    drawnWithoutMap.setNDCkey(5);
}

} // namespace

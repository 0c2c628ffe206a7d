// The design document without a map: point lookup modes, keyed collections refusing a second
// member under a name, alignments and points found through the document, units made before a
// save, and the parcels and figures written as well-formed LandXML.
#include "program/projectmodel/LXDocQV.h"
#include "../../shared-library/model/AlignmentTestSupport.h"
#include "../../shared-library/model/ModelTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CDesignFigureServices.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/ChainCollectionQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/FiguresCollectionQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/PlanFeaturesCollectionQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "shared-library/model/CFiguresBase.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PVI.h"
#include "shared-library/model/UnitsCollection.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

namespace {

// Gives the test control of the two id settings that kByIdSettings consults. The test never hands
// this object to a point collection, yet rows with the same ids and mode differ in result by these
// two values alone, so the lookup reaches the live application object by itself. It must therefore
// exist before the first Lookup.
class LookupApp : public CQVBaseApp {
public:
    int alphanumeric = 0;
    int caseSensitive = 0;
    int GetAlphaNumericID() override { return alphanumeric; }
    int GetAlphaNumericCaseSens() override { return caseSensitive; }
};

TEST(CgPointCollectionQVTest, LookupModes) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* asked;
        int mode;
        int alphanumeric;
        int caseSensitive;
        int found;
    };
    // With alphanumeric 1 and caseSensitive 0, kByIdSettings tries the id as given, then in upper
    // and lower case. Asked for "a12" over a stored "A12", the upper-case try hits. Asked for
    // "ab1" over a stored "Ab1", the tries are "ab1" and "AB1", and neither equals the key, so the
    // result is 0, while kCaseFolded finds it. With alphanumeric 0 or caseSensitive 1, an id in
    // another case is not found.
    const Case cases[] = {
        {L"A12", L"a12", CgPointCollectionQV::kExact, 1, 0, 0},
        {L"A12", L"a12", CgPointCollectionQV::kCaseFolded, 1, 0, 1},
        {L"A12", L"a12", CgPointCollectionQV::kByIdSettings, 1, 0, 1},
        {L"a12", L"A12", CgPointCollectionQV::kByIdSettings, 1, 0, 1},
        // A mixed-case id given exactly is found (before its upper and lower case).
        {L"Ab1", L"Ab1", CgPointCollectionQV::kByIdSettings, 1, 0, 1},
        {L"Ab1", L"ab1", CgPointCollectionQV::kByIdSettings, 1, 0, 0},
        {L"Ab1", L"ab1", CgPointCollectionQV::kCaseFolded, 1, 0, 1},
        {L"A12", L"a12", CgPointCollectionQV::kByIdSettings, 0, 0, 0},
        {L"A12", L"a12", CgPointCollectionQV::kByIdSettings, 1, 1, 0},
        {L"A12", L"A12", CgPointCollectionQV::kByIdSettings, 1, 1, 1},
    };
    LookupApp app;
    for (const Case& c : cases) {
        app.alphanumeric = c.alphanumeric;
        app.caseSensitive = c.caseSensitive;
        // A fresh collection per row keeps a key stored by an earlier row from answering this one.
        CgPointCollectionQV points;
        auto* stored = new CgPoint();
        points.SetAt(c.stored, stored);
        CgPoint* found = nullptr;
        EXPECT_EQ(points.Lookup(c.asked, found, c.mode), c.found)
            << c.stored << " " << c.asked << " " << c.mode;
        // A miss has no object to compare, and for a case-folded hit the row pins the return value
        // alone.
        if (c.found && c.mode != CgPointCollectionQV::kCaseFolded) {
            EXPECT_EQ(found, stored);
        }
    }
}

TEST(CgPointCollectionQVTest, RekeyingMovesTheEntry) {
    CgPointCollectionQV points;
    auto* a = new CgPoint();
    auto* b = new CgPoint();
    points.SetAt(L"1", a);
    points.SetAt(L"2", b);
    // The target key is taken, so the move is refused. The next call still finds the entry under
    // "1", which shows that a refusal leaves both entries as they were.
    EXPECT_EQ(points.Rekey(L"1", L"2"), 0);
    ASSERT_EQ(points.Rekey(L"1", L"3"), 1);
    CgPoint* found = nullptr;
    EXPECT_EQ(points.Lookup(L"1", found, CgPointCollectionQV::kExact), 0);
    EXPECT_EQ(points.Lookup(L"3", found, CgPointCollectionQV::kExact), 1);
    EXPECT_EQ(found, a);
    // Still two entries: the point went from "1" to "3" without leaving a copy behind.
    EXPECT_EQ(points.GetCount(), 2u);
}

TEST(KeyedCollectionQVTest, ASecondMemberUnderANameIsRefusedOnceWithAWarning) {
    LXDocQV doc;
    ParcelsCollectionQV& groups = doc.GetParcels();
    auto* first = new ParcelsQV(&groups);
    ASSERT_EQ(groups.Adopt(L"Lots", first), 1);
    // The test keeps no pointer to the refused object, so Adopt is handed it for good even when it
    // returns 0. The first member stays under the name.
    EXPECT_EQ(groups.Adopt(L"Lots", new ParcelsQV(&groups)), 0);
    EXPECT_EQ(groups.Find(L"Lots"), first);
    EXPECT_EQ(groups.GetCount(), 1);
    CString warning;
    // The refusal reaches the document's load errors although Adopt was called on the collection,
    // and the text names the key in question, so the user can tell which member was dropped.
    ASSERT_EQ(doc.GetLoadErrorStr(&warning), 1);
    EXPECT_NE(warning.Find(L"Lots"), -1);
    // Renaming frees the old name.
    auto* second = new ParcelsQV(&groups);
    ASSERT_EQ(groups.Adopt(L"Roads", second), 1);
    // The same rule holds for renaming: a name in use is refused, and a free one moves the member,
    // after which the old name finds nothing.
    EXPECT_EQ(groups.Rekey(L"Lots", L"Roads"), 0);
    EXPECT_EQ(groups.Rekey(L"Lots", L"Blocks"), 1);
    EXPECT_EQ(groups.Find(L"Lots"), nullptr);
    EXPECT_EQ(groups.Find(L"Blocks"), first);
}

// A grade model that writes its name.
class NamedModel : public GradeModel {
public:
    using GradeModel::GradeModel;
    // The name goes into the attribute without escaping, so this class suits plain names such as
    // the single letters used below.
    void toXml(FStream& stream) const override { stream.write(L"<GradeModel name=\"" + getName() + L"\"/>"); }
};

TEST(KeyedCollectionQVTest, ChainsWriteNothingAndListsKeepTheirOrder) {
    ChainCollectionQV chains;
    auto* chain = new ChainQV(&chains);
    chain->SetPointNames(L"1 2 3");
    chains.Adopt(L"C1", chain);
    EXPECT_EQ(chains.getType(), kChainCollection);
    // The collection holds a chain here, so the empty output is a property of the collection's
    // writer and not of an empty list.
    EXPECT_EQ(written([&](FStream& s) { chains.toXml(s); }), "");
    GradeModelCollectionQV models;
    // The names are added out of alphabetical order on purpose: a collection that sorted its
    // members would write A first, while the list must give B, A, C.
    for (const wchar_t* name : {L"B", L"A", L"C"}) {
        auto* model = new NamedModel(&models);
        model->setName(name);
        models.AddTail(model);
    }
    const std::string xml = written([&](FStream& s) { models.toXml(s); });
    EXPECT_LT(xml.find("\"B\""), xml.find("\"A\""));
    EXPECT_LT(xml.find("\"A\""), xml.find("\"C\""));
}

TEST(LXDocQVTest, FindsAlignmentsAndPointsOfItsGroups) {
    LXDocQV doc;
    EXPECT_EQ(doc.GetAlignments().getType(), kAlignmentsCollection);
    auto* group = new Alignments(&doc.GetAlignments());
    doc.GetAlignments().Adopt(L"Roads", group);
    auto* main = new AlignmentQV();
    // This one call both names the alignment and puts it into the group, and the document then
    // finds it without being told the group. The match is exact in case: "Main" is found and
    // "main" is not.
    main->AddToGroup(*group, L"Main");
    EXPECT_EQ(doc.FindAlignment(L"Main"), main);
    EXPECT_EQ(doc.FindAlignment(L"main"), nullptr);
    auto* points = new CgPointsQV(&doc.GetPointGroups());
    doc.GetPointGroups().Adopt(L"Design", points);
    auto* p = new CgPoint(points);
    points->GetPointMap().SetAt(L"100", p);
    // A point reference carries no group name, so the document looks through its point groups for
    // the id. An id that none of them holds gives null.
    EXPECT_EQ(doc.ResolvePntRef(L"100"), p);
    EXPECT_EQ(doc.ResolvePntRef(L"101"), nullptr);
}

TEST(LXDocQVTest, UnitsComeFromTheProgramsLengthUnit) {
    struct Case {
        int unit;
        const char* element;
        const char* linear;
    };
    // The unit code decides both the element and its linearUnit: 1 gives Metric with meter, 2
    // gives Imperial with foot, and 4 stays Imperial but names the US survey foot. The angular
    // unit is the same for the three.
    const Case cases[] = {{1, "<Metric", "linearUnit=\"meter\""},
                          {2, "<Imperial", "linearUnit=\"foot\""},
                          {4, "<Imperial", "linearUnit=\"USSurveyFoot\""}};
    // Supplies the utility object whose length unit EnsureUnits reads, so it is declared outside
    // the loop and outlives the documents.
    AlignmentProject project;
    for (const Case& c : cases) {
        project.utility().SetUnitLen(c.unit, 0);
        // A new document for each unit code is needed because EnsureUnits leaves existing units
        // alone; a shared one would keep the metric units of the first row.
        LXDocQV doc;
        EXPECT_EQ(doc.EnsureUnits(), 1) << c.unit;
        const std::string xml = written([&](FStream& s) { doc.units()->toXml(s); });
        EXPECT_NE(xml.find(c.element), std::string::npos) << xml;
        EXPECT_NE(xml.find(c.linear), std::string::npos) << xml;
        EXPECT_NE(xml.find("angularUnit=\"decimal degrees\""), std::string::npos) << xml;
        // A document with units keeps them.
        EXPECT_EQ(doc.EnsureUnits(), 1);
        EXPECT_EQ(doc.units()->GetUnitsCount(), 1u);
    }
}

// A project's figures as the figure store hands them out, each written as a short chain.
class TestFigures : public CFiguresBase {
public:
    // Links the figure in at the head, so the list runs in the reverse of the order of adding. The
    // caller's own object is linked, not a copy, and it must stay alive as long as the list is
    // used.
    void Add(FigInfo* figure) {
        figure->next = m_pFirstFig;
        m_pFirstFig = figure;
        ++m_nFigCount;
    }
};

// Stands in for the program's figure services while the document is written. It holds a plain
// pointer to the figures and does not own them.
class FigureStore : public CDesignFigureServices {
public:
    CFiguresBase* GetFigures() override { return figures; }
    void WriteFigure(FStream& stream, const FigInfo* figure) override {
        // The cast makes the argument match %d whatever integer type the group number has, since a
        // variable argument list does no conversion to fit the format.
        stream.write(CString(FormatText(L"<Chain name=\"F%d\">1 2</Chain>", int(figure->grpNum))));
    }
    CFiguresBase* figures = nullptr;
};

// The name is given twice because it serves two ends: setName sets what the parcel writes about
// itself, and Adopt files it under the key that Find uses. The name must not yet be in use in the
// group, as a second member under a name is refused.
ParcelQV* addParcel(ParcelsQV& group, const wchar_t* name) {
    auto* parcel = new ParcelQV(&group.GetParcels());
    parcel->setName(name);
    group.GetParcels().Adopt(name, parcel);
    return parcel;
}

TEST(ParcelQVTest, WritesTheAttributesItHolds) {
    ParcelsQV group;
    ParcelQV* owned = addParcel(group, L"Lot 1");
    owned->setDesc(L"Corner lot");
    owned->setOwner(L"A & B");
    owned->setArea(512.25);
    ParcelQV* bare = addParcel(group, L"Lot 2");
    const std::string a = written([&](FStream& s) { owned->toXml(s); });
    // Values that were set appear in a fixed order, the area with eight decimals (512.25 becomes
    // 512.25000000) and the ampersand of the owner escaped. The second parcel has a name and
    // nothing else, and its unset values leave no empty attributes behind.
    EXPECT_EQ(
        a, "<Parcel name=\"Lot 1\" area=\"512.25000000\" desc=\"Corner lot\" owner=\"A &amp; B\"></Parcel>");
    const std::string b = written([&](FStream& s) { bare->toXml(s); });
    EXPECT_EQ(b, "<Parcel name=\"Lot 2\"></Parcel>");
    CString info;
    owned->getHUDInfo(info);
    // The tooltip text puts two spaces between name and description and ends the line.
    EXPECT_NE(info.Find(L"Lot 1  Corner lot\n"), -1);
}

TEST(FiguresCollectionQVTest, WithoutFiguresOneSurfaceWithEmptySourceData) {
    LXDocQV doc;
    const std::string xml = written([&](FStream& s) { doc.GetFiguresCollection().toXml(s); });
    // rfind with position 0 can match at the start alone, so this is a starts-with test. The check
    // stops inside desc because its text is not pinned; the next one picks up at the closing
    // quote.
    EXPECT_EQ(xml.rfind("<Surfaces><Surface name=\"\" desc=\"", 0), 0u) << xml;
    EXPECT_NE(xml.find("\"><SourceData></SourceData></Surface></Surfaces>"), std::string::npos) << xml;
}

TEST(LXDocQVTest, WrittenDocumentIsWellFormed) {
    // EnsureUnits takes the length unit from this project further down, which is where the Metric
    // element of the output comes from.
    AlignmentProject project;
    LXDocQV doc;
    auto* parcels = new ParcelsQV(&doc.GetParcels());
    // The angle brackets here and the quotes in the parcel description below would break the
    // markup if they were written unescaped.
    parcels->setName(L"Lots <A>");
    doc.GetParcels().Adopt(L"Lots <A>", parcels);
    ParcelQV* lot = addParcel(*parcels, L"Lot 1");
    lot->setDesc(L"\"quoted\"");
    auto* centre = new Center(lot);
    centre->setEasting(10);
    centre->setNorthing(20);
    lot->setCenter(centre);
    auto* boundary = new CoordGeomQV();
    boundary->AddLine(Pnt(0, 0, 0), Pnt(0, 40, 0));
    boundary->AddLine(Pnt(0, 40, 0), Pnt(30, 40, 0));
    lot->SetGeometry(boundary);
    auto* roads = new Alignments(&doc.GetAlignments());
    roads->setName(L"Roads");
    doc.GetAlignments().Adopt(L"Roads", roads);
    auto* main = new AlignmentQV();
    main->AddToGroup(*roads, L"Main");
    // Geometry() returns a base type, while AddLine is called on CoordGeomQV, hence the cast. The
    // line runs from 0 to 100 along one axis, which gives the length of 100.00000000 expected in
    // the written alignment.
    static_cast<CoordGeomQV*>(main->Geometry())->AddLine(Pnt(0, 0, 0), Pnt(0, 100, 0));
    auto* profile = new Profile(&main->Profiles());
    profile->setName(L"P");
    main->Profiles().Adopt(L"P", profile);
    auto* vertical = new ProfAlignQV(&profile->ProfAligns());
    vertical->setName(L"FG");
    profile->ProfAligns().Adopt(L"FG", vertical);
    for (double station : {0.0, 100.0}) {
        auto* pvi = new PVI(&vertical->PVIElements());
        pvi->setStation(station);
        pvi->setElevation(10);
        vertical->PVIElements().AddTail(pvi);
    }
    auto* features = new PlanFeaturesQV(&doc.GetPlanFeatures());
    features->setName(L"Walls");
    doc.GetPlanFeatures().Adopt(L"Walls", features);
    auto* wall = new PlanFeatureQV(features);
    wall->setName(L"North wall");
    features->GetFeatures().SetAt(L"North wall", wall);
    auto* line = new CoordGeomQV();
    line->AddLine(Pnt(0, 0, 0), Pnt(5, 0, 0));
    wall->GetGeometries().Add(line);
    TestFigures figures;
    FigInfo first, second;
    first.grpNum = 1;
    second.grpNum = 2;
    // Added last to first, because Add links in at the head: the list then runs F1, F2, the order
    // checked in the output.
    figures.Add(&second);
    figures.Add(&first);
    FigureStore store;
    store.figures = &figures;
    CDesignFigureServices::Install(&store);
    EXPECT_EQ(doc.EnsureUnits(), 1);
    // Each optional part is switched on separately, so the parts checked below are requested here
    // one by one.
    doc.SetInclude(LXDocQV::kIncAlignments, 1);
    doc.SetInclude(LXDocQV::kIncParcels, 1);
    doc.SetInclude(LXDocQV::kIncPlanFeatures, 1);
    doc.SetInclude(LXDocQV::kIncFigures, 1);
    const std::string xml = written([&](FStream& s) { doc.toXml(s); });
    // The store and its figures are locals of this test, so the installed pointer is taken back as
    // soon as writing is done. The assertion further down that can leave the test early comes
    // after this point.
    CDesignFigureServices::Install(nullptr);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\"",
                        0),
              0u);
    // The date and time are the moment of writing, so their shape is checked and not their value.
    EXPECT_TRUE(std::regex_search(
        xml, std::regex(R"( date="\d{4}-\d{2}-\d{2}" time="\d{2}:\d{2}:\d{2}" version="1.2">)")))
        << xml.substr(0, 300);
    EXPECT_NE(xml.find("<Units><Metric"), std::string::npos);
    EXPECT_NE(xml.find("<Parcels name=\"Lots &lt;A&gt;\"><Parcel name=\"Lot 1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Chain name=\"F1\">1 2</Chain><Chain name=\"F2\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Profile name=\"P\"><ProfAlign name=\"FG\"><PVI>"), std::string::npos) << xml;
    // The project's alignment groups are written with their alignments, in the document.
    EXPECT_NE(xml.find("<Alignments name=\"Roads\"><Alignment name=\"Main\" length=\"100.00000000\""),
              std::string::npos)
        << xml;
    // Plan features are written back with their geometry.
    EXPECT_NE(xml.find("<PlanFeatures name=\"Walls\"><PlanFeature name=\"North wall\"><CoordGeom><Line"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("</LandXML>"), std::string::npos);
    ASSERT_TRUE(outside::Program("xmllint"));
    ScratchFolder folder;
    const auto path = folder.file("design.xml");
    writeBytes(path, xml);
    // The searches above look at fragments. The parser checks the whole, including the quoted
    // description, where a bare quote would end the attribute early.
    EXPECT_TRUE(xmllint::Accepts(path)) << xml;
}

} // namespace

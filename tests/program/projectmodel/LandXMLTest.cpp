// The project file reader over small files: names without regard to case, where each element
// lands and under which key, the stale objects of closed elements, passed-over subtrees, the
// file's own code page, and the boxes for files that cannot be read.
#include "program/projectmodel/LandXML.h"
#include "../../shared-library/model/AlignmentTestSupport.h"
#include "../../shared-library/model/ModelTestSupport.h"
#include "../../shared-library/model/SurfaceTestSupport.h"
#include "../ui/ChooserTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CHexPoint.h"
#include "program/projectmodel/CHexPointCollection.h"
#include "program/projectmodel/CgPointsCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/ChainCollectionQV.h"
#include "program/projectmodel/CoordGeomQV.h"
#include "program/projectmodel/CrossSectQV.h"
#include "program/projectmodel/CrossSectSurfQV.h"
#include "program/projectmodel/CrossSectsQV.h"
#include "program/projectmodel/GradeModelCollectionQV.h"
#include "program/projectmodel/GradeSurfaceQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"
#include "program/projectmodel/ParcelsQV.h"
#include "program/projectmodel/PlanFeaturesCollectionQV.h"
#include "program/projectmodel/PlanFeaturesQV.h"
#include "program/projectmodel/ProfAlignQV.h"
#include "program/projectmodel/Profile.h"
#include "program/projectmodel/SourceDataQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/projectmodel/ZonesQV.h"
#include "program/ui/CProjectPromptServices.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/Center.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Definition.h"
#include "shared-library/model/FCollection.h"
#include "shared-library/model/Faces.h"
#include "shared-library/model/LXF.h"
#include "shared-library/model/LXPnts.h"
#include "shared-library/model/Metric.h"
#include "shared-library/model/PntList2D.h"
#include "shared-library/model/ProfSurf.h"
#include "shared-library/model/Roadways.h"
#include "shared-library/model/RoadwaysCollection.h"
#include "shared-library/model/StaEquationCollection.h"
#include "shared-library/model/Start.h"
#include "shared-library/model/Units.h"
#include "shared-library/model/UnitsCollection.h"
#include "shared-library/model/Zone.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Takes the place of the message boxes and records their texts, title and message at the same
// index. whileShown runs inside ShowMessage, after recording, so a test can act at the moment when
// the reader is still waiting for its box to close.
class RecordingPrompts : public CProjectPromptServices {
public:
    std::vector<CString> titles, messages;
    std::function<void()> whileShown;
    void ShowMessage(const CString& title, const CString& message) override {
        titles.push_back(title);
        messages.push_back(message);
        if (whileShown) whileShown();
    }
};

// Installs the recorder in the constructor body, when the member already exists, and takes it back
// in the destructor body, before the member is destroyed, so the program never holds a pointer to
// a dead recorder.
class LandXMLReaderTest : public ::testing::Test {
protected:
    LandXMLReaderTest() { CProjectPromptServices::Install(&prompts); }
    ~LandXMLReaderTest() override { CProjectPromptServices::Install(nullptr); }

    // Writes the bytes into the scratch folder and returns the name in the form the program takes.
    // The same name overwrites the earlier file, so a test that needs two files at once must name
    // one of them itself.
    CString file(const std::string& bytes, const char* name = "in.xml") {
        writeBytes(folder.file(name), bytes);
        return deviceName(folder.file(name));
    }
    // Reads the bytes into the document: LoadDocument's result.
    int load(const std::string& bytes, Units* units = nullptr) {
        // The reader is new for each call but the document is the fixture's, so two loads in one
        // test add to the same document. The error text is cleared first, so that what a test
        // prints belongs to this load.
        LandXML reader;
        error = CString();
        return reader.LoadDocument(file(bytes), &doc, units, &error);
    }
    static std::string root(const std::string& inside) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LandXML>" + inside + "</LandXML>";
    }

    // Members are built in this order and destroyed in reverse: the project and the surface
    // library exist before the document is made and are still there when it goes.
    AlignmentProject project;
    SurfaceLibraryScope surfaceLibrary;
    ScratchFolder folder;
    RecordingPrompts prompts;
    LXDocQV doc;
    CString error;
};

// Finds the group first and then the alignment in it; a missing group gives null instead of a call
// through a null pointer.
AlignmentQV* alignment(LXDocQV& doc, const wchar_t* group, const wchar_t* name) {
    Alignments* found = doc.GetAlignments().Find(group);
    return found ? found->alignments().Lookup(name) : nullptr;
}

TEST(LandXMLNamesTest, EveryNameIsItsKindInAnyCase) {
    // Going from index to name and back also proves the names distinct: two kinds whose names
    // differed only in case would share one index, and one of them would fail here.
    for (int i = 0; i < LandXML::kNameCount; ++i) {
        const CString name = CString::FromUtf8(LandXML::ElementName(i));
        EXPECT_EQ(LandXML::ElementIndex(name), i) << name.GetString();
        CString upper = name, lower = name;
        upper.MakeUpper();
        lower.MakeLower();
        EXPECT_EQ(LandXML::ElementIndex(upper), i) << upper.GetString();
        EXPECT_EQ(LandXML::ElementIndex(lower), i) << lower.GetString();
    }
    // The index just past the last name gives null, so a caller can walk the names without knowing
    // their count.
    EXPECT_EQ(LandXML::ElementName(LandXML::kNameCount), nullptr);
    // Near misses must not match: a namespace prefix, a name with one letter too many, an empty
    // name and one with bytes outside ASCII all give kNoElemType.
    for (const char* other : {"lx:Alignment", "Alignmentx", "", "Pnt", "P\xc3\xa9", "Feature"})
        EXPECT_EQ(LandXML::ElementIndex(std::string_view(other)), kNoElemType) << other;
}

TEST(LandXMLNamesTest, AttributesMatchWithoutRegardToCase) {
    // The array alternates names and values and ends with a null. Asked for "name", the search
    // stops at the first pair, "Name", and returns "first"; the later "NAME" with "second" is not
    // used.
    const wchar_t* attrs[] = {L"Name", L"first", L"NAME", L"second", L"desc", L"d", nullptr};
    CString out = L"kept";
    EXPECT_EQ(LandXML::GetAttribute(out, L"name", attrs), 1);
    EXPECT_EQ(out, CString(L"first"));
    out = L"kept";
    // A missing attribute gives 0 and leaves the output as it was, so a caller can put a default
    // there beforehand.
    EXPECT_EQ(LandXML::GetAttribute(out, L"code", attrs), 0);
    EXPECT_EQ(out, CString(L"kept"));
}

TEST_F(LandXMLReaderTest, EveryElementLandsInItsPlace) {
    // Passed along with the document to show that the units go to two places: into the document's
    // own collection and into the object the caller supplied.
    Units received;
    ASSERT_EQ(load(fixture("landxml/reader-every-element.xml"), &received), 1) << error.GetString();
    EXPECT_TRUE(prompts.messages.empty());

    EXPECT_EQ(doc.getDate(), CString(L"2026-12-27"));
    EXPECT_EQ(doc.getTime(), CString(L"01:02:03"));
    EXPECT_EQ(doc.getVersion(), CString(L"1.0"));
    EXPECT_EQ(doc.getLanguage(), CString(L"English"));
    // Two questions are kept apart: whether the file gave the attribute, and what it said. Here it
    // was given and is false, which a plain false could not tell from an absent one.
    EXPECT_TRUE(doc.hasValue_ReadOnly());
    EXPECT_FALSE(doc.getReadOnly());

    ASSERT_EQ(doc.units()->GetUnitsCount(), 1u);
    EXPECT_NE(dynamic_cast<Metric*>(doc.units()->GetUnitsByIdx(0)->getSelectedUnits()), nullptr);
    EXPECT_NE(dynamic_cast<Metric*>(received.getSelectedUnits()), nullptr);

    CgPointsQV* points = doc.GetPointGroups().Find(L"Design points");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetPointMap().GetCount(), 2u);
    EXPECT_EQ(points->getCount(), 3); // the point without a name is counted
    CgPoint* tree = nullptr;
    ASSERT_TRUE(points->GetPointMap().Lookup(L"101", tree, CgPointCollectionQV::kExact));
    // The text of a point starts with the northing; the elevation is its third number.
    EXPECT_DOUBLE_EQ(tree->getNorthing(), 1000.0);
    EXPECT_DOUBLE_EQ(tree->getElevation(), 10.5);

    AlignmentQV* main = alignment(doc, L"Roads", L"Main");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->Geometry(), nullptr);
    EXPECT_EQ(main->Geometry()->GeomList().GetCount(), 4); // line, curve, spiral, chain
    Profile* profile = main->Profiles().Find(L"Long section");
    ASSERT_NE(profile, nullptr);
    ProfAlignQV* design = profile->ProfAligns().Find(L"Design");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->PVIElements().GetCount(), 5);
    ProfSurf* ground = nullptr;
    ASSERT_TRUE(profile->ProfSurfs().Lookup(L"Ground", ground));
    ASSERT_EQ(ground->getPntList2D().GetCount(), 1);
    // The size counts single numbers, not points: 6 numbers are three pairs.
    EXPECT_EQ(ground->getPntList2D().GetAt(0)->getCollection().GetSize(), 6);
    ASSERT_EQ(main->CrossSections().GetSections().GetCount(), 1);
    CrossSectQV* section = main->CrossSections().GetSections().GetAt(0);
    ASSERT_EQ(section->GetSurfaces().GetCount(), 1);
    EXPECT_EQ(section->GetSurfaces().GetAt(0)->getPntList2D().GetCount(), 1);
    EXPECT_EQ(main->staequation()->GetStaEquationCount(), 1u);

    // Surface groups are filed under this fixed key. The cast gives null both for a missing group
    // and for one of another type, so a single check covers the two.
    auto* surfaces = dynamic_cast<SurfacesQV*>(doc.GetSurfaces().Find(L"LandXML Surfaces"));
    ASSERT_NE(surfaces, nullptr);
    auto* existing = dynamic_cast<SurfaceQV*>(surfaces->GetSurfaces().Find(L"Existing ground"));
    ASSERT_NE(existing, nullptr);
    ASSERT_NE(existing->getDefinition(), nullptr);
    ASSERT_NE(existing->getDefinition()->getPnts(), nullptr);
    EXPECT_EQ(existing->getDefinition()->getPnts()->getP().GetCount(), 3);
    EXPECT_EQ(existing->getDefinition()->Faces().GetCount(), 1);
    auto* figures = dynamic_cast<SurfaceQV*>(surfaces->GetSurfaces().Find(L"Figures"));
    ASSERT_NE(figures, nullptr);
    // A surface may come with source data instead of a definition. This one has no definition, and
    // its chain is found by name in the source data.
    EXPECT_EQ(figures->getDefinition(), nullptr);
    ASSERT_NE(figures->GetSourceData(), nullptr);
    EXPECT_NE(figures->GetSourceData()->GetChains().Find(L"kerb"), nullptr);

    ParcelsQV* lots = doc.GetParcels().Find(L"Lots");
    ASSERT_NE(lots, nullptr);
    ParcelQV* lot = lots->GetParcels().Find(L"Lot 1");
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(lot->getCenter(), nullptr);
    EXPECT_DOUBLE_EQ(lot->getCenter()->getNorthing(), 1005.0);
    ASSERT_NE(lot->GetGeometry(), nullptr);
    EXPECT_EQ(lot->GetGeometry()->GeomList().GetCount(), 1);

    PlanFeaturesQV* kerbs = doc.GetPlanFeatures().Find(L"Kerbs");
    ASSERT_NE(kerbs, nullptr);
    PlanFeatureQV* kerb = nullptr;
    ASSERT_TRUE(kerbs->GetFeatures().Lookup(L"Kerb A", kerb));
    EXPECT_EQ(kerb->GetGeometries().GetCount(), 1);

    Roadways* roads = nullptr;
    // This lookup reports success through its return value and hands the object back through the
    // pointer, unlike Find, which returns the object itself.
    ASSERT_TRUE(doc.roadways().Lookup(L"Town roads", roads));
    EXPECT_EQ(roads->Roadway().GetCount(), 1);

    ASSERT_EQ(doc.GetGradeModels().GetCount(), 1);
    auto* model = dynamic_cast<GradeModelQV*>(doc.GetGradeModels().GetAt(0));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetGradeSurfaces().GetCount(), 1);
    // The key is made from the position in the model, not from the surface's name;
    // GradeSurfacesAreKeyedByTheirOrder shows the reason.
    auto* final = dynamic_cast<GradeSurfaceQV*>(model->GetGradeSurfaces().Find(L"Grade surface 1"));
    ASSERT_NE(final, nullptr);
    ASSERT_EQ(final->GetTemplates().GetCount(), 1);
    Zone* lane = final->GetTemplates().GetAt(0)->zone().GetAt(0);
    ASSERT_NE(lane, nullptr);
    // Width, slope and cut or fill are separate elements in the file and must end up in the zone
    // that was open when they were read.
    EXPECT_EQ(lane->zonewidth().GetCount(), 1);
    EXPECT_EQ(lane->zoneslope().GetCount(), 1);
    EXPECT_EQ(lane->zonecutfill().GetCount(), 1);

    CHexPointCollection& hex = doc.GetHexPoints();
    ASSERT_EQ(hex.GetCount(), 2);
    // The points of this block keep their values as text, just as the file wrote them, and stay in
    // file order. What the second point does not give comes out as an empty string.
    EXPECT_EQ(hex.GetAt(0)->uniqueId, CString(L"P1"));
    EXPECT_EQ(hex.GetAt(0)->code, CString(L"CP"));
    EXPECT_EQ(hex.GetAt(0)->n, CString(L"5000.1"));
    EXPECT_EQ(hex.GetAt(0)->e, CString(L"3000.2"));
    EXPECT_EQ(hex.GetAt(0)->hghthO, CString(L"12.3"));
    EXPECT_EQ(hex.GetAt(0)->hghtE, CString(L"12.4"));
    EXPECT_EQ(hex.GetAt(1)->code, CString());
    EXPECT_EQ(hex.GetAt(1)->hghthO, CString());
}

TEST_F(LandXMLReaderTest, HeXMLPointsAddUpOverLoadsAndGoWithTheCollections) {
    // Three cases in one file: a block with a point, a block without points, and a point outside a
    // block. One load gives A and B, so two loads give A, B, A, B, and the indexes 2 and 3 checked
    // below belong to the second load.
    const std::string block =
        root("<HexagonLandXML><Point uniqueID=\"A\"><Grid n=\"1\" e=\"2\"/></Point></HexagonLandXML>"
             "<HexagonLandXML/><Point uniqueID=\"B\"/>");
    ASSERT_EQ(load(block), 1);
    ASSERT_EQ(load(block), 1);
    CHexPointCollection& points = doc.GetHexPoints();
    ASSERT_EQ(points.GetCount(), 4); // a block without points adds none
    EXPECT_EQ(points.GetAt(2)->uniqueId, CString(L"A"));
    EXPECT_EQ(points.GetAt(3)->uniqueId, CString(L"B"));
    // Index 4 is one past the end and gives null. Adding a null point is refused with 0, so the
    // list holds no null entries.
    EXPECT_EQ(points.GetAt(4), nullptr);
    EXPECT_EQ(points.Add(nullptr), 0);
    doc.CacheUnload();
    // The collection is asked for again after the unload, so the check does not depend on the
    // earlier reference still being good.
    EXPECT_EQ(doc.GetHexPoints().GetCount(), 0);
}

TEST_F(LandXMLReaderTest, NamesOfAnyCaseAndSharedGroups) {
    ASSERT_EQ(
        load(root("<alignments><ALIGNMENT NAME=\"A\" staStart=\"5\"/></alignments>"
                  "<Alignments><Alignment name=\"A\" staStart=\"7\"/><Alignment name=\"B\"/></Alignments>"
                  "<lx:Alignments><lx:Alignment name=\"C\"/></lx:Alignments>"
                  "<Surfaces name=\"one\"><Surface name=\"S1\"/></Surfaces>"
                  "<Surfaces name=\"two\"><Surface name=\"S2\"/></Surfaces>")),
        1);
    // Two groups without a name became one, and their alignments joined it. A was given twice but
    // is held once, which with B makes 2.
    ASSERT_EQ(doc.GetAlignments().GetCount(), 1);
    Alignments* group = doc.GetAlignments().Find(L"");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alignments().GetCount(), 2);
    ASSERT_NE(alignment(doc, L"", L"A"), nullptr);
    // The second tag for A was read into the alignment that was already there, so its 7 replaced
    // the 5.
    EXPECT_DOUBLE_EQ(alignment(doc, L"", L"A")->getStaStart(), 7.0);
    // A prefixed element name is not recognised, so the lx: group and its alignment leave no
    // trace.
    EXPECT_EQ(alignment(doc, L"", L"C"), nullptr);
    // Surfaces elements share one group even when they have different names, and S1 and S2 both
    // land in it.
    ASSERT_EQ(doc.GetSurfaces().GetCount(), 1);
    auto* surfaces = dynamic_cast<SurfacesQV*>(doc.GetSurfaces().Find(L"LandXML Surfaces"));
    ASSERT_NE(surfaces, nullptr);
    EXPECT_EQ(surfaces->GetSurfaces().GetCount(), 2);
}

TEST_F(LandXMLReaderTest, APointNameGivenTwiceKeepsOnePoint) {
    ASSERT_EQ(
        load(root("<CgPoints name=\"G\"><CgPoint name=\"7\">1 2</CgPoint><CgPoint name=\"7\">3 4</CgPoint>"
                  "<CgPoint name=\"8\">5 6</CgPoint></CgPoints>")),
        1);
    CgPointsQV* group = doc.GetPointGroups().Find(L"G");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetPointMap().GetCount(), 2u);
    // The count goes by tags and the map by names: 7, 7 and 8 are three tags but two keys.
    EXPECT_EQ(group->getCount(), 3);
    CgPoint* point = nullptr;
    ASSERT_TRUE(group->GetPointMap().Lookup(L"7", point, CgPointCollectionQV::kExact));
    EXPECT_DOUBLE_EQ(point->getNorthing(), 3.0); // the second tag read over the first
}

TEST_F(LandXMLReaderTest, SurfacePointsAndFacesByTheirNumbers) {
    // The ids 70000 and 4464 differ by exactly 65536, so they would fall together if ids were kept
    // in 16 bits. The id attribute is accepted as "id", "ID" and "Id", but not as "i" or "idx".
    ASSERT_EQ(load(root("<Surfaces><Surface name=\"T\"><Definition surfType=\"TIN\"><Pnts>"
                        "<P id=\"70000\">1 2 3</P><P id=\"4464\">4 5 6</P>"
                        "<P id=\"7\">100.0 200.0</P><P id=\"8\">100.0</P><P id=\"9\">1 2 3 4</P><P>9 9 9</P>"
                        "<P ID=\"12\">7 8 9</P><P name=\"Peg\" Id=\"13\">-1.5 2.25 3</P><P id=\"x\">2 2 2</P>"
                        "<P i=\"20\">1 1 1</P><P idx=\"21\">1 1 1</P>"
                        "</Pnts><Faces>"
                        "<F>1 2</F><F>1 2 3</F><F>4 5 6 7</F><F>8 9 10 11 12</F>"
                        "</Faces></Definition></Surface></Surfaces>")),
              1)
        << error.GetString();
    auto* surfaces = dynamic_cast<SurfacesQV*>(doc.GetSurfaces().Find(L"LandXML Surfaces"));
    ASSERT_NE(surfaces, nullptr);
    Definition* definition = surfaces->GetSurfaces().Find(L"T")->getDefinition();
    ASSERT_NE(definition, nullptr);
    LXPnts* points = definition->getPnts();
    ASSERT_NE(points, nullptr);
    // Eleven points are written and seven are kept: 70000, 4464, 7, 8, 9, 12 and 13. The one
    // without an id, the one whose id is not a number and the two with other attribute names are
    // left out.
    EXPECT_EQ(points->getP().GetCount(), 7); // the points without an id are dropped

    struct Expected {
        int id;
        double northing, easting, elevation;
    };
    // Point 7 has two numbers, and its elevation comes out as -99999999, the mark for a value that
    // was not given. Point 9 has four, and the last is ignored.
    const Expected expected[] = {{70000, 1, 2, 3}, {4464, 4, 5, 6}, {7, 100, 200, -99999999.0},
                                 {9, 1, 2, 3},     {12, 7, 8, 9},   {13, -1.5, 2.25, 3}};
    for (const Expected& e : expected) {
        double n = 0, east = 0, z = -99999999.0;
        ASSERT_EQ(points->LookupP(e.id, &n, &east, &z), 1) << e.id;
        EXPECT_DOUBLE_EQ(n, e.northing) << e.id;
        EXPECT_DOUBLE_EQ(east, e.easting) << e.id;
        EXPECT_DOUBLE_EQ(z, e.elevation) << e.id;
    }
    double n = 0, east = 0, z = 0;
    // A point with one number is still found under its id, but the northing reads as the mark for
    // no value, so a successful lookup alone does not mean usable coordinates.
    EXPECT_EQ(points->LookupP(8, &n, &east, &z), 1);
    EXPECT_EQ(n, -99999999.0); // one number sets no coordinates

    Faces* faces = nullptr;
    // The count is checked first because the loop below keeps the last member it visits; with one
    // member, that is the one meant.
    ASSERT_EQ(definition->Faces().GetCount(), 1);
    definition->Faces().ForEach([&](const CString&, Faces* f) { faces = f; });
    ASSERT_EQ(faces->Flist().GetCount(), 4);
    // A face needs at least three corners and holds at most four. "1 2" stays in the list as an
    // empty face, so the faces after it keep their positions, and of "8 9 10 11 12" the first four
    // are taken.
    const unsigned sizes[] = {0, 3, 4, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(faces->Flist().GetAt(i)->GetSize(), sizes[i]) << i;
    EXPECT_EQ(faces->Flist().GetAt(2)->GetAt(3), 7);
}

TEST_F(LandXMLReaderTest, GradeSurfacesAreKeyedByTheirOrder) {
    // Two surfaces share the name "Final" and one has no name, so names could not serve as keys:
    // the second "Final" would be refused.
    ASSERT_EQ(load(root("<GradeModel name=\"M\"><GradeSurface name=\"Final\"/><GradeSurface name=\"Final\"/>"
                        "<GradeSurface/></GradeModel><GradeModel><GradeSurface name=\"Sub\"/></GradeModel>")),
              1);
    ASSERT_EQ(doc.GetGradeModels().GetCount(), 2);
    auto* first = dynamic_cast<GradeModelQV*>(doc.GetGradeModels().GetAt(0));
    auto* second = dynamic_cast<GradeModelQV*>(doc.GetGradeModels().GetAt(1));
    EXPECT_EQ(first->GetGradeSurfaces().GetCount(), 3);
    for (const wchar_t* key : {L"Grade surface 1", L"Grade surface 2", L"Grade surface 3"})
        EXPECT_NE(first->GetGradeSurfaces().Find(key), nullptr) << key;
    // The numbering starts again in each model, so the second model also has a "Grade surface 1".
    EXPECT_NE(second->GetGradeSurfaces().Find(L"Grade surface 1"), nullptr);
}

TEST_F(LandXMLReaderTest, ClosedElementsReceiveNothing) {
    // Two elements come after the parent they need has closed: the ProfAlign "Late" stands behind
    // the closed Profile, and the ZoneWidth behind a Zone that closes itself. The reader must not
    // go on using the object of a closed element as if it were still open.
    ASSERT_EQ(load(root("<Alignments><Alignment name=\"A\">"
                        "<Profile name=\"P\"><ProfAlign name=\"FG\"><PVI>0 10</PVI></ProfAlign></Profile>"
                        "<ProfAlign name=\"Late\"><PVI>5 11</PVI></ProfAlign>"
                        "</Alignment></Alignments>"
                        "<GradeModel><GradeSurface><Zones side=\"right\"><Zone priority=\"1\"/>"
                        "<ZoneWidth staStart=\"0\" staEnd=\"10\" startWidth=\"1\" endWidth=\"2\"/>"
                        "</Zones></GradeSurface></GradeModel>")),
              1);
    Profile* profile = alignment(doc, L"", L"A")->Profiles().Find(L"P");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->ProfAligns().GetCount(), 1);
    // One PVI is left in FG: the point "5 11" under "Late" was not added to the alignment that had
    // closed before it.
    EXPECT_EQ(profile->ProfAligns().Find(L"FG")->PVIElements().GetCount(), 1);
    auto* model = dynamic_cast<GradeModelQV*>(doc.GetGradeModels().GetAt(0));
    auto* surface = dynamic_cast<GradeSurfaceQV*>(model->GetGradeSurfaces().Find(L"Grade surface 1"));
    // The width came after its zone was closed, so the zone stays without one.
    EXPECT_EQ(surface->GetTemplates().GetAt(0)->zone().GetAt(0)->zonewidth().GetCount(), 0);
}

TEST_F(LandXMLReaderTest, AnIrregularLineIsPassedOverWhole) {
    // The first alignment leaves a profile surface with a point list behind, as bait: if the
    // children of the irregular line were read, its PntList2D could go to that surface, and its
    // Start of 99 99 could replace the start of the second alignment.
    ASSERT_EQ(load(root("<Alignments>"
                        "<Alignment name=\"First\"><Profile name=\"P\"><ProfSurf name=\"Ground\">"
                        "<PntList2D>0 1 10 2</PntList2D></ProfSurf></Profile></Alignment>"
                        "<Alignment name=\"Second\"><Start>5 6</Start><CoordGeom>"
                        "<IrregularLine><Start>99 99</Start><PntList2D>7 7 8 8</PntList2D></IrregularLine>"
                        "<Line><Start>5 6</Start><End>15 6</End></Line></CoordGeom></Alignment>"
                        "</Alignments>")),
              1);
    AlignmentQV* second = alignment(doc, L"", L"Second");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getStart(), nullptr);
    EXPECT_DOUBLE_EQ(second->getStart()->getNorthing(), 5.0);
    EXPECT_DOUBLE_EQ(second->getStart()->getEasting(), 6.0);
    // One element, the Line. The irregular line leaves no empty place in the geometry.
    EXPECT_EQ(second->Geometry()->GeomList().GetCount(), 1);
    ProfSurf* ground = nullptr;
    ASSERT_TRUE(alignment(doc, L"", L"First")->Profiles().Find(L"P")->ProfSurfs().Lookup(L"Ground", ground));
    ASSERT_EQ(ground->getPntList2D().GetCount(), 1);
    // The four numbers of the surface's own list, 0 1 10 2; the 7 7 8 8 of the irregular line did
    // not reach it.
    EXPECT_EQ(ground->getPntList2D().GetAt(0)->getCollection().GetSize(), 4);
}

TEST_F(LandXMLReaderTest, LongTextIsKeptWhole) {
    std::string pairs;
    for (int i = 0; i < 5000; ++i)
        pairs += std::to_string(i) + ".125 " + std::to_string(100 + i) + ".5 ";
    // Guards the test itself: the text has to be long enough that a parser may hand it over in
    // several pieces. A piece lost, or a number cut in two where pieces join, would change the
    // count or the values below.
    ASSERT_GT(pairs.size(), 40000u);
    ASSERT_EQ(load(root("<Alignments><Alignment name=\"A\"><Profile><ProfSurf name=\"G\"><PntList2D>" +
                        pairs + "</PntList2D></ProfSurf></Profile></Alignment></Alignments>")),
              1);
    ProfSurf* ground = nullptr;
    // The file gives this profile no name, and it is filed under "Profile".
    ASSERT_TRUE(alignment(doc, L"", L"A")->Profiles().Find(L"Profile")->ProfSurfs().Lookup(L"G", ground));
    const Pnt2DCollection& values = ground->getPntList2D().GetAt(0)->getCollection();
    ASSERT_EQ(values.GetSize(), 10000);
    // Values lie flat, two to a pair, so pair i starts at index 2i. Index 9998 is the first number
    // of the last pair, i = 4999, which was written as 4999.125.
    EXPECT_DOUBLE_EQ(values.GetAt(9998), 4999.125);
}

TEST_F(LandXMLReaderTest, Windows1252NamesDecodeAsWindowsDoes) {
    // Byte 0x80 is what separates Windows-1252 from Latin-1: here it is the euro sign, there a
    // control character. Byte 0xE9 is the same letter in both.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"WINDOWS-1252\"?><LandXML><CgPoints name=\"Co\x80t\">"
        "<CgPoint name=\"Caf\xe9\">1 2</CgPoint></CgPoints></LandXML>";
    ASSERT_EQ(load(bytes), 1) << error.GetString();
    CgPointsQV* group = doc.GetPointGroups().Find(L"Co\u20act");
    ASSERT_NE(group, nullptr);
    CgPoint* point = nullptr;
    EXPECT_TRUE(group->GetPointMap().Lookup(L"Caf\u00e9", point, CgPointCollectionQV::kExact));
}

TEST_F(LandXMLReaderTest, FilesThatCannotBeReadAreTold) {
    struct Case {
        const char* bytes; // null: no file
        const wchar_t* message;
    };
    // A null stands for a file that does not exist and an empty string for one that exists without
    // content; the two give different messages. For the unknown encoding just the line number is
    // pinned, not the wording.
    const Case cases[] = {
        {nullptr, L"cannot be opened"},
        {"", L"no element found at line 1."},
        {"<LandXML><Alignments></LandXML>", L"mismatched tag at line 1."},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC\"?><LandXML/>", L"line 1."},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        LandXML reader;
        const CString name = c.bytes ? file(c.bytes) : deviceName(folder.file("missing.xml"));
        EXPECT_EQ(reader.LoadDocument(name, &doc, nullptr, &error), 0);
        // One box per failure: a reader that reported the same error at two levels would show up
        // here.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_NE(prompts.messages[0].Find(c.message), -1) << prompts.messages[0].GetString();
        EXPECT_EQ(prompts.titles[0], CString(L"LandXML file"));
    }
}

TEST_F(LandXMLReaderTest, ObjectsBeforeAnErrorStay) {
    // A load is not undone when it fails. The mismatched end tag after Broken makes the result 0,
    // but the group closed before it is already in the document, so a caller who wants all or
    // nothing must discard the document itself.
    EXPECT_EQ(
        load("<LandXML><CgPoints name=\"G\"><CgPoint name=\"1\">1 2</CgPoint></CgPoints><Broken></LandXML>"),
        0);
    EXPECT_NE(doc.GetPointGroups().Find(L"G"), nullptr);
}

TEST_F(LandXMLReaderTest, ASecondLoadWhileOneRunsIsRefused) {
    // Needs a name of its own, because the outer load below writes its bytes to the default file.
    const CString other = file(root("<CgPoints name=\"Other\"/>"), "other.xml");
    // Starts at -1, a value the test does not expect from a load, so that a callback that never
    // ran is not taken for a refusal.
    int nested = -1;
    // The callback runs while the outer load is showing its error box and has not returned. It
    // uses its own reader and its own document, so a refusal here means that the running load is
    // known across readers, not just within one.
    prompts.whileShown = [&] {
        LXDocQV second;
        LandXML reader;
        CString text;
        nested = reader.LoadDocument(other, &second, nullptr, &text);
    };
    // An unclosed root element makes the load fail, which is what brings up the box and with it
    // the nested attempt.
    EXPECT_EQ(load("<LandXML>"), 0);
    EXPECT_EQ(nested, 0);
    prompts.whileShown = nullptr;
    LXDocQV after;
    LandXML reader;
    // The same file now loads, so the refusal ended with the outer load, even though that load
    // failed.
    EXPECT_EQ(reader.LoadDocument(other, &after, nullptr, &error), 1);
}

// What the writer covers survives a read, a save and a second read: the second save writes the
// same file as the first, apart from the moment of writing. The figures block of an export reads
// back as one more surface, without a load error.
TEST_F(LandXMLReaderTest, AReadAndSavedFileReadsBackToTheSameDocument) {
    ASSERT_EQ(load(fixture("landxml/reader-every-element.xml")), 1) << error.GetString();
    // Saves, then returns the file's text without its date and time attributes. Two saves can fall
    // in different seconds, and the comparison would otherwise fail by chance. The figures switch
    // is the one part that differs between calls.
    auto save = [&](LXDocQV& from, const char* name, int figures) {
        EXPECT_EQ(from.SaveFile(deviceName(folder.file(name)), 1, 0, figures, 1, 1, 1), 1) << name;
        static const std::regex moment(" (date|time)=\"[^\"]*\"");
        return std::regex_replace(readBytes(folder.file(name)), moment, "");
    };
    // Reads into the document the caller passes, with a new reader and its own error text, so the
    // files do not influence one another.
    auto read = [&](const char* name, LXDocQV& into) {
        LandXML reader;
        CString readError;
        EXPECT_EQ(reader.LoadDocument(deviceName(folder.file(name)), &into, nullptr, &readError), 1)
            << name << " " << readError.GetString();
    };
    const std::string first = save(doc, "first.xml", 0);
    // Makes sure that there is something to compare: two files that both lacked their content
    // would also be equal.
    EXPECT_NE(first.find("<Alignments"), std::string::npos) << first;
    EXPECT_NE(first.find("<Surfaces"), std::string::npos) << first;
    LXDocQV again;
    read("first.xml", again);
    // The second document was filled from the first save alone, so a value that the writer drops
    // or the reader misplaces shows up as a difference here.
    EXPECT_EQ(save(again, "second.xml", 0), first);
    save(doc, "figures.xml", 1);
    LXDocQV withFigures;
    // The expectation inside read is the check here: the file with the figures block must load
    // without an error.
    read("figures.xml", withFigures);
    ASSERT_TRUE(outside::Program("xmllint"));
    for (const char* name : {"second.xml", "figures.xml"})
        EXPECT_TRUE(xmllint::Accepts(folder.file(name))) << name;
}

// A saved file is LandXML 1.2 to a namespace-aware reader, and reads back into the program as a
// file in the 1.0 namespace or in none does.
TEST_F(LandXMLReaderTest, ASavedFileIsLandXml12ToANamespaceAwareReader) {
    ASSERT_EQ(load(fixture("landxml/reader-every-element.xml")), 1) << error.GetString();
    ASSERT_EQ(doc.SaveFile(deviceName(folder.file("saved.xml")), 1, 0, 0, 1, 1, 1), 1);
    const std::string saved = readBytes(folder.file("saved.xml"));
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML ", 0), 0u)
        << saved.substr(0, 200);
    ASSERT_TRUE(outside::Program("xmllint"));
    // The prefix l is bound to the 1.2 namespace, so an element in another namespace would not be
    // counted. The counts follow from the input: one root, one Metric, one spiral and two
    // surfaces, "Existing ground" and "Figures". The last query counts elements in no namespace
    // and must give 0, which catches an element written outside the default namespace.
    EXPECT_EQ(
        xmllint::Numbers(folder.file("saved.xml"), "l", "http://www.landxml.org/schema/LandXML-1.2",
                         {"count(/l:LandXML[@version=\"1.2\"])", "count(/l:LandXML/l:Units/l:Metric)",
                          "count(/l:LandXML/l:Alignments/l:Alignment/l:CoordGeom/l:Spiral)",
                          "count(/l:LandXML/l:Surfaces/l:Surface)", "count(//*[namespace-uri()=\"\"])"}),
        (std::vector<std::string>{"1", "1", "1", "2", "0"}));

    LXDocQV again;
    LandXML reader;
    CString readError;
    EXPECT_EQ(reader.LoadDocument(deviceName(folder.file("saved.xml")), &again, nullptr, &readError), 1)
        << readError.GetString();
    EXPECT_NE(alignment(again, L"Roads", L"Main"), nullptr);
    // Changes the namespace text alone; the version attribute still says 1.2. The file therefore
    // tests that the reader does not depend on which namespace the elements are in.
    const std::string older = std::regex_replace(saved, std::regex("LandXML-1\\.2"), "LandXML-1.0");
    LXDocQV fromOlder;
    LandXML olderReader;
    EXPECT_EQ(olderReader.LoadDocument(file(older, "older.xml"), &fromOlder, nullptr, &readError), 1)
        << readError.GetString();
    EXPECT_NE(alignment(fromOlder, L"Roads", L"Main"), nullptr);
}

// The box of a file that is not well formed, over the progress window, as the user sees it.
class LandXMLScreenTest : public ChooserTest {
protected:
    using ChooserTest::ChooserTest;
};
using LandXMLShot = Shots<LandXMLScreenTest>;

TEST_P(LandXMLShot, ScreenshotOfAReadError) {
    ScratchFolder folder;
    // The end tag on the third line does not match the open Alignments element, so the error lies
    // on a line other than the first.
    writeBytes(folder.file("broken.xml"), "<LandXML>\n<Alignments>\n</LandXML>\n");
    bool saved = false;
    // Has to be set up before the load: the box is modal, so LoadDocument does not return until
    // this script has closed it. The pump lets the box and the window behind it finish painting
    // before the picture is taken.
    Script<CPrompt>([&](CPrompt& box) {
        TestHarness::PumpUntilIdle();
        saved = harness.SavePng(ShotPath("landxml-read-error"));
        // An information box has the one button.
        TestHarness::Tap(&box, IDCANCEL);
    });
    LXDocQV doc;
    LandXML reader;
    CString error;
    EXPECT_EQ(reader.LoadDocument(deviceName(folder.file("broken.xml")), &doc, nullptr, &error), 0);
    // The flag starts as false, so this fails both when the picture could not be saved and when
    // the box never appeared.
    EXPECT_TRUE(saved);
    // No further box was opened that the script did not answer.
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

// Runs the screenshot once for each entry of kScreens.
INSTANTIATE_TEST_SUITE_P(Screens, LandXMLShot, ::testing::ValuesIn(kScreens));

} // namespace

// LandXML documents as layers: the unit check, the HeXML point import, the project's own document,
// removal with the current alignment, and the just-saved project file taken as it is.
#include "BackGndTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/CgPointCollectionQV.h"
#include "program/projectmodel/CgPointsQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "shared-library/model/CgPoint.h"

namespace {

// Builds small LandXML texts, writes them to disk and loads them as layers, then compares three
// places that must agree: the manager's tree, the documents held by the services, and the points
// or alignments that came out of the file. Background files go into the services' own collection,
// while the project's file fills the document that services.project points to. Prompts are
// answered in advance, and the services' counters and lists record what the manager stored or
// wrote.
std::string Document(const std::string& units, const std::string& body = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.0\">" + units + body +
           "</LandXML>";
}
const std::string kUsFeet = "<Units><Imperial linearUnit=\"USSurveyFoot\" areaUnit=\"squareFoot\" "
                            "volumeUnit=\"cubicFeet\" angularUnit=\"decimal degrees\"/></Units>";
const std::string kMetres = "<Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" "
                            "volumeUnit=\"cubicMeter\" angularUnit=\"decimal degrees\"/></Units>";
const std::string kRoad = "<Alignments name=\"Roads\"><Alignment name=\"Main\" staStart=\"0\" length=\"100\">"
                          "<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>"
                          "</Alignment></Alignments>";
// P1 has a code and a height; P2 has neither, and its north has a leading blank and a trailing
// letter to test how numbers are read.
const std::string kHexPoints =
    "<HexagonLandXML><Point uniqueID=\"P1\"><PointCode code=\"CP\"/>"
    "<Grid n=\"5000.1\" e=\"3000.2\" hghthO=\"12.3\"/></Point>"
    "<Point uniqueID=\"P2\"><Grid n=\" 5001x\" e=\"3001\"/></Point></HexagonLandXML>";

int AlignmentCount(const LXDocQV& document) {
    // Alignments sit in named groups, so the total is summed over the groups.
    int count = 0;
    document.GetAlignments().ForEach(
        [&](const CString&, Alignments* group) { count += int(group->alignments().Items().size()); });
    return count;
}

TEST_F(BackGndTest, UnitsDifferingFromTheProjectsAreAsked) {
    // Project unit 1 accepts metres and 4 accepts US survey feet without a question. A document
    // with no units has nothing to compare and loads unasked. Answer 1 loads the document in spite
    // of the difference, 0 drops it.
    const struct {
        std::string units;
        int projectUnit;
        int answer; // -1: no question
        bool loaded;
    } cases[] = {
        {kUsFeet, 1, 1, true}, {kUsFeet, 1, 0, false}, {kUsFeet, 4, -1, true},
        {"", 1, -1, true},     {kMetres, 1, -1, true}, {kMetres, 7, 1, true}, // another unit always asks
    };
    for (const auto& c : cases) {
        // Each case uses the same path and counts prompts, so a node, document or prompt left from
        // the previous case would give a false result.
        manager->ClearLayers();
        manager->EnsureWindow();
        services.documents.RemoveAll();
        services.unit = c.projectUnit;
        prompts.clear();
        const CString path = PutFile("road.xml", Document(c.units, kRoad));
        if (c.answer >= 0) AnswerPrompt(c.answer);
        manager->LoadLayer(path, L"road.xml", L".xml", L"");
        EXPECT_EQ(prompts.size(), c.answer >= 0 ? 1u : 0u) << c.units << " " << c.projectUnit;
        EXPECT_EQ(services.documents.GetCount(), c.loaded ? 1 : 0) << c.units << " " << c.projectUnit;
        EXPECT_EQ(manager->FindNode(RecTree::kLandXMLNode, path) != nullptr, c.loaded);
    }
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_F(BackGndTest, HexPointsImportUnderTheNextIdsOnlyWhenAdded) {
    const CString path = PutFile("survey.xml", Document(kMetres, kHexPoints));
    manager->LoadLayer(path, L"survey.xml", L".xml", L"");
    // Loading a layer only shows the document; points enter the project solely through the add
    // call below.
    EXPECT_TRUE(services.stored.empty());

    manager->AddLandXMLLayer(path, L"", 0, 1);
    ASSERT_EQ(services.stored.size(), 2u);
    // The new points are numbered from the services' next id, not from the file's P1 and P2, and
    // the counter ends one past the last id used.
    EXPECT_EQ(services.stored[0].GetIdTxt(), L"1000");
    EXPECT_EQ(services.stored[0].GetDesc(), L"CP");
    EXPECT_DOUBLE_EQ(services.stored[0].east, 3000.2);
    EXPECT_DOUBLE_EQ(services.stored[0].north, 5000.1);
    EXPECT_DOUBLE_EQ(services.stored[0].elev, 12.3);
    EXPECT_EQ(services.stored[1].GetIdTxt(), L"1001");
    // The number is read up to the first character that does not belong to it, so " 5001x" gives
    // 5001.
    EXPECT_DOUBLE_EQ(services.stored[1].north, 5001);
    EXPECT_EQ(services.nextId, 1002);
    // The same file twice is two documents.
    EXPECT_EQ(services.documents.GetCount(), 2);
}

TEST_F(BackGndTest, AFailedPointStoreAddsNoNode) {
    const CString path = PutFile("survey.xml", Document(kMetres, kHexPoints));
    // The first point is stored and the second fails.
    services.failAfter = 1;
    AnswerPrompt(1);
    manager->AddLandXMLLayer(path, L"", 0, 1);
    EXPECT_TRUE(Prompted(15009));
    // The point stored before the failure stays; only the layer is withheld.
    EXPECT_EQ(services.stored.size(), 1u);
    EXPECT_EQ(manager->FindNode(RecTree::kLandXMLNode, path), nullptr);
}

// The points of a background document are markers of their group's segment; a file cut short
// inside its point group leaves no segment open for the drawing that follows.
TEST_F(BackGndTest, ABackgroundGroupsPointsAreItsMarkersEvenWhenTheFileIsCutShort) {
    const std::string group = "<CgPoints name=\"Site\"><CgPoint name=\"B1\">10 20 1</CgPoint>"
                              "<CgPoint name=\"B2\">30 40 2</CgPoint>";
    // Taken before any loading, so that a segment left open by either round shows as a different
    // key.
    const plg::Key before = plg::OpenSegmentKey();
    for (const bool whole : {true, false}) {
        services.documents.RemoveAll();
        const std::string text = Document(kMetres, group + "</CgPoints>");
        // The cut falls just before the group's closing tag: both points are complete, but the
        // group and the document are never closed.
        const CString path = PutFile("points.xml", whole ? text : text.substr(0, text.find("</CgPoints>")));
        if (!whole) AnswerPrompt(1);
        manager->LoadLayer(path, L"points.xml", L".xml", L"");
        EXPECT_EQ(plg::OpenSegmentKey(), before) << whole;
        if (!whole) {
            EXPECT_EQ(services.documents.GetCount(), 0) << "a file cut short is not loaded";
            continue;
        }
        ASSERT_EQ(services.documents.GetPointGroupCount(), 1);
        CgPointsQV* points = services.documents.GetPointGroup(0);
        // A zero key would make the owner comparison below meaningless, so it is ruled out first.
        ASSERT_NE(points->getNDCkey(), 0);
        for (const wchar_t* id : {L"B1", L"B2"}) {
            CgPoint* point = nullptr;
            ASSERT_EQ(points->GetPointMap().Lookup(id, point, CgPointCollectionQV::kExact), 1);
            EXPECT_EQ(plg::ShowKeyType(point->getNDCkey()), "marker");
            EXPECT_EQ(plg::ShowOwner(point->getNDCkey()), points->getNDCkey());
            // The lookup has to work in both directions: from id to point, and from the marker's
            // key back to the same point.
            EXPECT_EQ(points->FindPointByKey(point->getNDCkey()), point);
        }
    }
}

TEST_F(BackGndTest, HiddenCollectionsComeBackAndRemovalClearsTheCurrentAlignment) {
    const CString path = PutFile("road.xml", Document(kMetres, kRoad));
    // For a LandXML layer the setting lists the collections to hide, and GetLayerConfig must
    // return the same list so that it survives being saved and loaded.
    manager->LoadLayer(path, L"road.xml", L".xml", L"Chains,Parcels");
    RecTree* document = manager->FindNode(RecTree::kLandXMLNode, path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->image, RecTree::kPartlyShown);
    EXPECT_EQ(Node(RecTree::kCollectionNode, L"Chains")->checked, 0);
    EXPECT_EQ(manager->GetLayerConfig(1), L"Chains,Parcels");

    // The current alignment is a pointer into the document about to be removed, so it must be
    // reset or it would point at a destroyed object. The check that it was found makes the later
    // null a result of the removal.
    services.current = document->document->FindAlignment(L"Main");
    ASSERT_NE(services.current, nullptr);
    manager->GetTree().SelectItem(document->item);
    manager->OnRemove();
    EXPECT_EQ(services.current, nullptr);
    EXPECT_EQ(services.documents.GetCount(), 0);
    // Called without a name, so it would find a collection node of any kind still in the tree.
    EXPECT_EQ(manager->FindNode(RecTree::kCollectionNode), nullptr);
}

TEST_F(BackGndTest, TheProjectsOwnFileFillsTheProjectDocumentWhereverItLies) {
    LXDocQV project;
    services.project = &project;
    std::filesystem::create_directories(root / "Elsewhere");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the load.
    std::ofstream(root / "Elsewhere" / "job_user.xml") << Document(kMetres, kRoad);
    manager->LoadLayer(L"\\Elsewhere\\job_user.xml", L"job_user.xml", L".xml", L"");
    // The project's file is recognised by its name even outside the project folder, so it fills
    // services.project and adds no background document.
    EXPECT_EQ(services.documents.GetCount(), 0);
    EXPECT_EQ(AlignmentCount(project), 1);
    RecTree* node = manager->FindNode(RecTree::kLandXMLNode);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->document, &project);
    // Removing it leaves the project's document alone.
    manager->GetTree().SelectItem(node->item);
    manager->OnRemove();
    EXPECT_EQ(AlignmentCount(project), 1);
}

TEST_F(BackGndTest, TheJustSavedProjectFileIsNotReadAgain) {
    LXDocQV project;
    services.project = &project;
    // The name differs in case from the previous test's and must still count as the project's
    // file.
    const CString path = PutFile("Job_User.xml", Document(kMetres, kRoad + kHexPoints));
    manager->LoadLayer(path, L"Job_User.xml", L".xml", L"");
    ASSERT_EQ(AlignmentCount(project), 1);
    // Clearing drops the tree nodes but leaves the project's document filled, as the count after
    // registering confirms.
    manager->ClearLayers();
    manager->RegisterProjectLandXML(path);
    EXPECT_EQ(AlignmentCount(project), 1);
    EXPECT_TRUE(services.stored.empty());
    // Neither the load nor the clearing writes the INI; registering does so once.
    EXPECT_EQ(services.iniWrites, 1);
    // Within this test the name hides the fixture's folder of the same name.
    RecTree* root = manager->FindNode(RecTree::kLandXMLRoot);
    RecTree* node = manager->FindNode(RecTree::kLandXMLNode, path);
    ASSERT_TRUE(root && node);
    // GetChildItem returns the first child, so the project's file must stand at the head of the
    // LandXML branch.
    EXPECT_EQ(manager->GetTree().GetChildItem(root->item), node->item);
}

} // namespace

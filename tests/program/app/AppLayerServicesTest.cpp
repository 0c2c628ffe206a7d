// The project INI file's layers through the background layer manager: restored at the second read
// of the file, written back with their configuration texts, relative to the project folder.
#include "program/app/AppLayerServices.h"
#include "ProjectTestSupport.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/drawing/NDCModel.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesCollectionQV.h"
#include "program/projectmodel/SurfacesQV.h"
#include "program/roads/CSurfaceMgrDlg.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FeatureControl.h"

#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

namespace {

class AppLayerServicesTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        doc.GetProjectFiles().SetProjectFile(kProject);
        // The map's model exists once the main view has made the map.
        app.GetNDCModel()->Init();
        CBackGndServices::Install(&services);
        CLayerServices::Install(&layers);
    }
    void TearDown() override {
        layers.Clear();
        CLayerServices::Install(nullptr);
        CBackGndServices::Install(nullptr);
        ProjectTest::TearDown();
    }
    AppBackGndServices services{app};
    AppLayerList layers{services};
};

TEST_F(AppLayerServicesTest, ProjectIniLayersGoThroughTheManagerAndComeBack) {
    const std::string drawing =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nL\n62\n1\n0\nLAYER\n2\nM\n"
        "62\n3\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nL\n10\n0\n20\n0\n"
        "11\n5\n21\n5\n0\nLINE\n8\nM\n10\n0\n20\n0\n11\n-5\n21\n5\n0\nENDSEC\n0\nEOF\n";
    writeFile("site.dxf", drawing);
    // A surface file in a subfolder of the project.
    std::filesystem::create_directories(hostFile("sub"));
    qsAddListStart("Ground");
    for (const auto& [e, n, z] : {std::tuple{0.0, 0.0, 1.0}, {10.0, 0.0, 2.0}, {0.0, 10.0, 3.0}})
        qsAddListPnt(e, n, z);
    ASSERT_EQ(qsAddListEnd(), 1);
    ASSERT_EQ(vfWriteVFBfile("Ground", L"\\QV Projects\\Job1\\sub\\terrain.vfb", "Terrain"), 1);
    vfClearManager();
    writeFile("Job1.ini", "[LAYERS]\nFile00=site.dxf\nConf00=1,M\nFile01=gone.dxf\nConf01=1\n"
                          "File02=sub\\terrain.vfb\nConf02=Contour=off,TIN=on,TINFace=off\n"
                          "File03=missing.vfb\nConf03=Contour=on,TIN=on,TINFace=on\n");
    // The drawing that is gone is told about.
    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(1); });
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    const CBackGndMgrDlg& manager = CBackGndMgrDlg::Get();
    ASSERT_NE(manager.FindNode(RecTree::kDrawingNode, L"\\QV Projects\\Job1\\site.dxf"), nullptr);
    // The surface file is found again in its subfolder and shown as it was.
    EXPECT_EQ(CSurfaceMgrDlg::Get().GetSurfaceFile(0), CString(L"sub\\terrain.vfb"));
    EXPECT_EQ(CSurfaceMgrDlg::Get().GetSurfaceFile(1), CString());
    EXPECT_EQ(CSurfaceMgrDlg::BuiltSurfaces().size(), 1u);
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    // The point database first, then the drawing by its name with its hidden layer, then the
    // surface file; the drawing and the surface file that could not be read are left out.
    for (const char* line : {"File00=Database", "File01=site.dxf", "Conf01=1,M", "File02=sub\\terrain.vfb",
                             "Conf02=Contour=off,TIN=on,TINFace=off"})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    EXPECT_EQ(written.find("gone.dxf"), std::string::npos) << written;
    EXPECT_EQ(written.find("missing.vfb"), std::string::npos) << written;
    // Resetting the project's contents empties the list.
    doc.DeleteContents();
    EXPECT_EQ(manager.Nodes().size(), 0u);
}

// Layer names a drawing spells with escapes may hold line breaks, other control characters, the
// configuration's separators and letters an 8-bit file cannot hold: hidden, they come back hidden
// whatever the INI file's encoding.
TEST_F(AppLayerServicesTest, HiddenDrawingLayersComeBackByTheirExactNames) {
    const char* const names[] = {"A\\U+000AB", "C,D", "E=F", "G%H", "I\\U+0085J", "K\\U+0416L"};
    std::string drawing = "0\nSECTION\n2\nENTITIES\n";
    for (const char* name : names)
        drawing += std::string("0\nLINE\n8\n") + name + "\n10\n0\n20\n0\n11\n5\n21\n5\n";
    writeFile("site.dxf", drawing + "0\nENDSEC\n0\nEOF\n");
    for (const UINT encoding : {1u, 2u, 3u}) {
        SCOPED_TRACE(encoding);
        app.SetEncoding(encoding);
        writeFile("Job1.ini", "[LAYERS]\nFile00=site.dxf\nConf00=1\n");
        ASSERT_EQ(doc.ReadProjectIni(1), 1);
        std::vector<CString> labels;
        for (const auto& node : CBackGndMgrDlg::Get().Nodes()) {
            if (node->kind != RecTree::kDrawingLayerNode) continue;
            node->checked = 0;
            labels.push_back(node->label);
        }
        ASSERT_EQ(labels.size(), std::size(names));
        ASSERT_EQ(doc.SaveProjectIni(), 1);
        layers.Clear();
        ASSERT_EQ(doc.ReadProjectIni(1), 1);
        std::vector<CString> hidden;
        for (const auto& node : CBackGndMgrDlg::Get().Nodes())
            if (node->kind == RecTree::kDrawingLayerNode && !node->checked) hidden.push_back(node->label);
        EXPECT_EQ(hidden, labels);
        layers.Clear();
    }
}

TEST_F(AppLayerServicesTest, HiddenFeatureCodesComeBackFromTheDatabaseEntry) {
    // The definitions are owned here, as the automap entries own them, and leave the library
    // with the test.
    struct Definitions {
        CEdFcfDocBase& library;
        std::vector<std::unique_ptr<FeatureControl>> owned;
        ~Definitions() {
            for (const auto& definition : owned)
                library.RemoveFeature(definition.get());
        }
    } definitions{*doc.GetFeatDocBase(), {}};
    CEdFcfDocBase& library = definitions.library;
    for (const wchar_t* code : {L"FENCE", L"TREE"})
        library.InsertFeature(definitions.owned.emplace_back(library.AddFeature(code)).get());
    NDCModel& model = *app.GetNDCModel();
    CgPoint collection;
    plg::OpenSegmentByKey(model.GetModelKey());
    collection.setNDCkey(plg::OpenSegment("points"));
    plg::CloseSegment();
    plg::CloseSegment();
    std::vector<std::unique_ptr<CgPoint>> points;
    for (const wchar_t* code : {L"FENCE", L"TREE"}) {
        auto& p = *points.emplace_back(std::make_unique<CgPoint>(&collection));
        p.setCode(code);
        p.setEasting(100), p.setNorthing(200);
        ASSERT_EQ(model.DrawStoredPoint(&p), 1);
    }
    writeFile("Job1.ini", "[LAYERS]\nFile00=Database\nConf00=TREE\n");
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    const CBackGndMgrDlg& manager = CBackGndMgrDlg::Get();
    int shown = 0, hidden = 0;
    for (const auto& node : manager.Nodes())
        if (node->kind == RecTree::kDatabaseLayerNode) (node->checked ? shown : hidden) += 1;
    EXPECT_EQ(shown, 2); // FENCE and the points without a code
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    EXPECT_NE(written.find("File00=Database"), std::string::npos) << written;
    EXPECT_NE(written.find("Conf00=TREE"), std::string::npos) << written;
    for (auto& p : points)
        p->setNDCkey(0);
}

} // namespace

namespace {

// Removing a LandXML layer leaves no current surface among its surfaces, known by library name.
TEST_F(AppLayerServicesTest, ARemovedLayerTakesTheCurrentSurfaceAlong) {
    LXDocQV document;
    auto* set = new SurfacesQV(&document.GetSurfaces());
    document.GetSurfaces().Adopt(L"Design", set);
    auto* surface = new SurfaceQV(set);
    surface->setName(L"Top Soil");
    set->GetSurfaces().Adopt(L"Top Soil", surface);
    for (const auto& [current, after] : {std::pair{L"Other", L"Other"}, {L"TopSoil", L""}}) {
        app.SetCurrentSurface(current);
        services.ClearCurrentSurfaceOf(&document);
        EXPECT_EQ(app.GetCurrentSurface(), CString(after)) << current;
    }
}

} // namespace

namespace {

// A LandXML layer's surfaces are loaded hidden; what the surface manager switched on comes back
// from the project INI file at the next read, and a surface switched off again stays hidden.
TEST_F(AppLayerServicesTest, TheSwitchesOfALandXmlLayersSurfacesOutliveTheRun) {
    std::filesystem::create_directories(hostFile(""));
    writeFile("design.xml", "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces name=\"Design\">"
                            "<Surface name=\"Top\"><Definition surfType=\"TIN\"><Pnts>"
                            "<P id=\"1\">0 0 1</P><P id=\"2\">0 10 2</P><P id=\"3\">10 0 3</P></Pnts>"
                            "<Faces><F>1 2 3</F></Faces></Definition></Surface>"
                            "<Surface name=\"Base\"><Definition surfType=\"TIN\"><Pnts>"
                            "<P id=\"1\">0 0 0</P><P id=\"2\">0 10 0</P><P id=\"3\">10 0 0</P></Pnts>"
                            "<Faces><F>1 2 3</F></Faces></Definition></Surface></Surfaces></LandXML>\n");
    writeFile("Job1.ini", "[LAYERS]\nFile00=design.xml\nConf00=\n");
    const auto surfaces = [] {
        std::vector<SurfaceQV*> out;
        for (int i = 0; i < SurfaceSetCount(); ++i)
            for (SurfaceQV* s : SurfacesOf(SurfaceSetAt(i)))
                out.push_back(s);
        return out;
    };
    const auto flags = [](const SurfaceQV* s) {
        return std::tuple{s->linesVisible(), s->edgesVisible(), s->facesVisible()};
    };
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    std::vector<SurfaceQV*> loaded = surfaces();
    ASSERT_EQ(loaded.size(), 2u);
    for (const SurfaceQV* s : loaded)
        EXPECT_EQ(flags(s), std::tuple(false, false, false));
    loaded[0]->setEdgesVisible();
    loaded[0]->setFacesVisible();
    const std::tuple<bool, bool, bool> expected[] = {{false, true, true}, {false, false, false}};
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    doc.DeleteContents();
    doc.GetProjectFiles().SetProjectFile(kProject);
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    loaded = surfaces();
    ASSERT_EQ(loaded.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(flags(loaded[i]), expected[i]) << i << "\n" << readFile("Job1.ini");
    // Off again, it is hidden after the next read.
    loaded[0]->resetEdgesVisible();
    loaded[0]->resetFacesVisible();
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    doc.DeleteContents();
    doc.GetProjectFiles().SetProjectFile(kProject);
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    for (const SurfaceQV* s : surfaces())
        EXPECT_EQ(flags(s), std::tuple(false, false, false));
}

} // namespace

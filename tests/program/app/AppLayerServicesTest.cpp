// The project INI file's layers through the background layer manager: restored at the second read
// of the file, written back with their configuration texts, relative to the project folder.
#include "program/app/AppLayerServices.h"
#include "ProjectTestSupport.h"
#include "program/map/CBackGndMgrDlg.h"
#include "program/map/NDCModel.h"
#include "program/ui/CPrompt.h"
#include "shared-library/model/CEdFcfDocBase.h"
#include "shared-library/model/CgPoint.h"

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
    writeFile("Job1.ini",
              "[LAYERS]\nFile00=site.dxf\nConf00=1,M\nFile01=gone.dxf\nConf01=1\nFile02=terrain.zuv\n"
              "Conf02=x\n");
    // The drawing that is gone is told about.
    ModalResponders::AnswerDialogOfClass<CPrompt>([](CDialog& d) { d.EndDialog(1); });
    ASSERT_EQ(doc.ReadProjectIni(1), 1);
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
    const CBackGndMgrDlg& manager = CBackGndMgrDlg::Get();
    ASSERT_NE(manager.FindNode(RecTree::kDrawingNode, L"\\QV Projects\\Job1\\site.dxf"), nullptr);
    ASSERT_EQ(doc.SaveProjectIni(), 1);
    const std::string written = readFile("Job1.ini");
    // The point database first, then the drawing by its name with its hidden layer, then the
    // surface; the drawing that could not be read is left out.
    for (const char* line :
         {"File00=Database", "File01=site.dxf", "Conf01=1,M", "File02=terrain.zuv", "Conf02=x"})
        EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    EXPECT_EQ(written.find("gone.dxf"), std::string::npos) << written;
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
    CEdFcfDocBase& library = *doc.GetFeatDocBase();
    for (const wchar_t* code : {L"FENCE", L"TREE"})
        library.InsertFeature(library.AddFeature(code));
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

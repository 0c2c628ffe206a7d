// The layer manager's tree with shown, partly shown and hidden layers, both property dialogs and an
// orthophoto under survey points, written at both handheld screens.
#include "BackGndTestSupport.h"
#include "program/map/CBackGndDXFDlg.h"
#include "program/map/CBackGndImageDlg.h"
#include "shared-library/appbase/CHiDpi.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Screens.h"

#include <cmath>

namespace {

// Points and world files below are offsets from this origin. At 5120000 a float can only step by
// 0.5, so coordinates stay double until the model has made them local.
constexpr double E0 = 431000, N0 = 5120000;

class BackGndScreen : public BackGndTest {
public:
    // The scaling is set here, not in SetUp, because SetUp already creates the manager's window
    // and that must come up at the parameter's size and dpi.
    explicit BackGndScreen(const Screen& screen) : BackGndTest(screen.width, screen.height, 1, screen.dpi) {
        app.SetScreenSize(screen.width, screen.height);
        app.GetHiDpi()->InitScaling();
    }
};
using BackGndShot = Shots<BackGndScreen>;

// Both layers have a positive colour number, so the drawing itself has them on and a hidden layer
// in these tests comes from the configuration text. There is no TEXT entity, so text visibility
// can only be checked through flags.
std::string Drawing(const char* first, const char* second) {
    return PairsText({{0, "SECTION"},
                      {2, "TABLES"},
                      {0, "TABLE"},
                      {2, "LAYER"},
                      {0, "LAYER"},
                      {2, first},
                      {62, "1"},
                      {0, "LAYER"},
                      {2, second},
                      {62, "3"},
                      {0, "ENDTAB"},
                      {0, "ENDSEC"}}) +
           EntitiesFile({{0, "LINE"},
                         {8, first},
                         {10, "0"},
                         {20, "0"},
                         {11, "10"},
                         {21, "5"},
                         {0, "LINE"},
                         {8, second},
                         {10, "0"},
                         {20, "0"},
                         {11, "-4"},
                         {21, "3"}});
}

// Fields, a road and a pond, 256 pixels square, for 0.25 m pixels.
std::vector<std::uint8_t> Aerial(int side) {
    // Three bytes a pixel, row after row from the top; a side of 256 gives 196608 bytes.
    std::vector<std::uint8_t> rgb(std::size_t(side) * side * 3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgb[(std::size_t(y) * side + x) * 3];
            // A slanting band 11 pixels wide: its centre is x = 60 in row 0 and x = 110 in row
            // 100. It passes left of the pond, whose pixels all have x above 160.
            const bool road = std::abs(x - y / 2 - 60) < 6;
            const bool pond = std::hypot(x - 190, y - 70) < 30;
            // Chequered fields of 64 by 80 pixels: (70, 10) gives 1 + 0, one colour, and (70, 90)
            // gives 1 + 1, the other.
            const int field = ((x / 64) + (y / 80)) % 2;
            // A fixed pattern of 0 to 10 instead of random noise keeps the picture the same on
            // each run; the largest sum, 140 + 10, stays well within a byte.
            const int grain = (x * 7 + y * 13) % 11;
            p[0] = std::uint8_t(road ? 150 : pond ? 40 : field ? 110 + grain : 70 + grain);
            p[1] = std::uint8_t(road ? 150 : pond ? 90 : field ? 140 + grain : 120 + grain);
            p[2] = std::uint8_t(road ? 145 : pond ? 150 : field ? 60 : 50);
        }
    return rgb;
}

TEST_P(BackGndShot, ManagerTreeShowsEachState) {
    const CString partly = PutFile("site.dxf", Drawing("WALLS", "KERB"));
    const CString hidden = PutFile("old survey.dxf", Drawing("FENCE", "TREES"));
    ASSERT_TRUE(pictures::WriteJpeg(HostPath("ortho.jpg"), 16, 16, pictures::Pattern(16, 16)));
    PutFile("ortho.jgw", "1 0 0 -1 10 20");
    const CString road = PutFile("road.xml", "<LandXML><Alignments name=\"R\"/></LandXML>");
    // Only KERB is named as hidden, so WALLS stays on and the drawing is partly shown. The next
    // drawing names both its layers and is hidden as a whole.
    manager->LoadLayer(partly, L"site.dxf", L".dxf", L"1,KERB");
    manager->LoadLayer(hidden, L"old survey.dxf", L".dxf", L"1,FENCE,TREES");
    manager->LoadLayer(road, L"road.xml", L".xml", L"Parcels");
    manager->LoadLayer(services.folder + L"ortho.jpg", L"ortho.jpg", L".jpg", L"0,100");
    for (const auto& node : manager->Nodes())
        if (node->item && !node->IsRoot()) manager->GetTree().Expand(node->item, TVE_EXPAND);
    manager->ShowModeless(1);
    TestHarness::PumpUntilIdle();
    EXPECT_EQ(manager->FindNode(RecTree::kDrawingNode, partly)->image, RecTree::kPartlyShown);
    EXPECT_EQ(manager->FindNode(RecTree::kDrawingNode, hidden)->image, RecTree::kHidden);
    EXPECT_TRUE(harness.SavePng(ShotPath("layer-manager", GetParam())));
}

TEST_P(BackGndShot, ManagerTreeShowsTheDatabaseFeatures) {
    // As a local it is destroyed before TearDown, so its points and the document lookup are
    // released while the model still exists.
    CodedPoints coded(app, *model);
    for (const auto& [code, e] : {std::pair{L"FENCE", 10.0}, {L"TREE", 20.0}, {L"", 30.0}})
        coded.Add(code, E0 + e, N0);
    const CString path = PutFile("site.dxf", Drawing("WALLS", "KERB"));
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"1");
    // Database names the manager's own entry, not a file. Its text lists the hidden codes: TREE
    // goes off while FENCE and the point without a code stay on, which makes the parent partly
    // shown.
    manager->LoadLayer(L"Database", L"Database", L"", L"TREE");
    manager->GetTree().Expand(manager->FindNode(RecTree::kDatabaseNode)->item, TVE_EXPAND);
    manager->ShowModeless(1);
    TestHarness::PumpUntilIdle();
    EXPECT_NE(Node(RecTree::kDatabaseLayerNode, L"FENCE"), nullptr);
    EXPECT_EQ(Node(RecTree::kDatabaseLayerNode, L"TREE")->image, RecTree::kHidden);
    EXPECT_EQ(manager->FindNode(RecTree::kDatabaseNode)->image, RecTree::kPartlyShown);
    EXPECT_TRUE(harness.SavePng(ShotPath("layer-manager-database", GetParam())));
}

TEST_P(BackGndShot, PropertyDialogs) {
    const CString path = PutFile("site.dxf", Drawing("WALLS", "KERB"));
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"0");
    ASSERT_TRUE(pictures::WriteTiff(HostPath("ortho.tif"), 1024, 768, pictures::Pattern(1024, 768)));
    // The last two values are the centre of the top left pixel. At 0.25 a pixel the image spans
    // 256 by 192, so its lower left corner falls on E0, N0.
    PutFile("ortho.tfw", "0.25\n0\n0\n-0.25\n431000.125\n5120191.875\n");
    manager->LoadLayer(services.folder + L"ortho.tif", L"ortho.tif", L".tif", L"1,60");

    // The answer is registered first because OnProperties runs the dialog modally and returns only
    // once it has closed.
    ModalResponders::AnswerDialog(CBackGndDXFDlg::kTemplate, [&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::CheckState(&d, CBackGndDXFDlg::kTextCheck), BST_UNCHECKED);
        EXPECT_TRUE(harness.SavePng(ShotPath("layer-drawing-properties", GetParam())));
        // Checked and confirmed, the drawing's texts come back on every layer.
        TestHarness::Tap(&d, CBackGndDXFDlg::kTextCheck);
        TestHarness::Tap(&d, IDOK);
    });
    manager->GetTree().SelectItem(manager->FindNode(RecTree::kDrawingNode, path)->item);
    manager->OnProperties();
    EXPECT_EQ(manager->FindNode(RecTree::kDrawingNode, path)->textFlag, 1);
    // KERB was never selected itself; the drawing's setting has to reach its layers.
    EXPECT_EQ(Node(RecTree::kDrawingLayerNode, L"KERB")->layer->textVisible(), 1);

    ModalResponders::AnswerDialog(CBackGndImageDlg::kTemplate, [&](CDialog& d) {
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&d, CBackGndImageDlg::kSize), L"1024 x 768");
        EXPECT_EQ(TestHarness::Text(&d, CBackGndImageDlg::kPercent), L"60");
        EXPECT_TRUE(harness.SavePng(ShotPath("layer-image-properties", GetParam())));
        // The spin button steps the value within 0 to 100; a changed value is dropped on Cancel.
        CRect spin;
        CWnd* button = d.GetDlgItem(CBackGndImageDlg::kSpin);
        ASSERT_NE(button, nullptr);
        button->GetWindowRect(&spin);
        // Two pixels below the top edge lies the up half of the spin button.
        TestHarness::TapAlone(CPoint(spin.CenterPoint().x, spin.top + 2));
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&d, CBackGndImageDlg::kPercent), L"61");
        // Typed in after the step to 61, so a result of 100 shows both that the spin starts from
        // the box's text and that it stops at the limit.
        d.SetDlgItemText(CBackGndImageDlg::kPercent, L"100");
        TestHarness::TapAlone(CPoint(spin.CenterPoint().x, spin.top + 2));
        TestHarness::PumpUntilIdle();
        EXPECT_EQ(TestHarness::Text(&d, CBackGndImageDlg::kPercent), L"100");
        TestHarness::Tap(&d, IDCANCEL);
    });
    RecTree* image = manager->FindNode(RecTree::kImageNode);
    manager->GetTree().SelectItem(image->item);
    manager->OnProperties();
    // Entry 0 is the database and 1 the drawing, so 2 is the image; it still has 60 after the
    // cancelled edits.
    EXPECT_EQ(manager->GetLayerConfig(2), L"1,60");
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

TEST_P(BackGndShot, OrthophotoUnderSurveyPoints) {
    // Offsets from E0, N0, all inside the 64 by 64 square that the photo covers.
    const struct {
        double e, n;
        const wchar_t* id;
    } points[] = {{15, 20, L"101"}, {30, 28, L"102"}, {47, 46, L"103"}, {52, 12, L"104"}, {20, 50, L"105"}};
    for (const auto& p : points) {
        Pnt at(E0 + p.e, N0 + p.n, 100);
        at.SetIdTxt(p.id, nullptr);
        model->InsertPoint(at, 3175, 0, 1, L"", NDCModel::kUndefined, 8, 0);
    }
    ASSERT_TRUE(pictures::WriteJpeg(HostPath("aerial.jpg"), 256, 256, Aerial(256)));
    // Half a pixel in from the corner: 63.875 + 0.125 puts the top edge at N0 + 64, and 256 rows
    // of 0.25 bring the bottom edge to N0.
    PutFile("aerial.jgw",
            "0.25\n0\n0\n-0.25\n" + std::to_string(E0 + 0.125) + "\n" + std::to_string(N0 + 63.875) + "\n");
    manager->LoadLayer(services.folder + L"aerial.jpg", L"aerial.jpg", L".jpg", L"1,100");
    // Without this check a photo that failed to load would still give a picture, only with bare
    // points.
    ASSERT_EQ(manager->CountImageLayers(), 1);
    const float x = float(model->LocalEasting(E0 + 32)), y = float(model->LocalNorthing(N0 + 32));
    // Looks straight down on the photo's centre from above the points' elevation of 100; a view of
    // 70 leaves a margin of 3 around the 64 covered.
    view->SetCamera({{x, y, 1000}, {x, y, 0}, {0, 1, 0}, 70, 70, plg::Projection::Orthographic});
    view->UpdateDisplay(0);
    EXPECT_TRUE(harness.Screen().SaveToPng(ShotPath("orthophoto-under-points", GetParam())));
}

// A screen added to kScreens runs through all four tests.
INSTANTIATE_TEST_SUITE_P(Screens, BackGndShot, ::testing::ValuesIn(kScreens));

} // namespace

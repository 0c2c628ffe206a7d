// The layer list: configuration texts, drawings and their layers' visibility, saving relative to
// the project folder, extents, and what a failed or removed drawing leaves behind.
#include "BackGndTestSupport.h"
#include "program/ui/CFileBrowseQV.h"
#include "tests/support/ScreenInput.h"

#include <algorithm>
#include <cmath>

namespace {

// Layer L is on in the drawing, M is off; both hold a line, L a text too.
std::string TwoLayerDrawing(double e = 100, double n = 200) {
    auto at = [](double v) { return std::to_string(v); };
    return PairsText({{0, "SECTION"},
                      {2, "TABLES"},
                      {0, "TABLE"},
                      {2, "LAYER"},
                      {0, "LAYER"},
                      {2, "L"},
                      {62, "1"},
                      {0, "LAYER"},
                      {2, "M"},
                      {62, "-2"},
                      {0, "ENDTAB"},
                      {0, "ENDSEC"}}) +
           EntitiesFile({{0, "LINE"},
                         {8, "L"},
                         {10, at(e)},
                         {20, at(n)},
                         {11, at(e + 10)},
                         {21, at(n + 5)},
                         {0, "LINE"},
                         {8, "M"},
                         {10, at(e)},
                         {20, at(n)},
                         {11, at(e - 4)},
                         {21, at(n - 3)},
                         {0, "TEXT"},
                         {8, "L"},
                         {10, at(e)},
                         {20, at(n)},
                         {1, "LABEL"}});
}

TEST_F(BackGndTest, ConfigurationFieldsAndEscapedNames) {
    const struct {
        const wchar_t* text;
        int n;
        int value;
    } fields[] = {{L"", 0, -1},  {L"0", 0, 0},    {L"1,75", 1, 75},
                  {L"1", 1, -1}, {L"x,3", 0, -1}, {L"1,,2", 1, -1}};
    for (const auto& f : fields)
        EXPECT_EQ(CBackGndMgrDlg::GetConfigField(f.text, f.n), f.value) << f.text << " " << f.n;

    // A name may hold anything; written, it can neither add an INI line nor split in two, and it
    // is printable ASCII that every INI file encoding holds.
    const CString name = L"a,b=c\nd%e\x85f\u2028g\u0416h\U0001F600i%u0416";
    const CString escaped = CBackGndMgrDlg::EscapeName(name);
    for (const wchar_t ch : escaped.str()) {
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << int(ch);
        EXPECT_NE(ch, L',');
        EXPECT_NE(ch, L'=');
    }
    EXPECT_EQ(CBackGndMgrDlg::ConfigNames(L"1," + escaped + L",Z", 1), (std::vector<CString>{name, L"Z"}));
    // What is not an escape reads as it stands.
    EXPECT_EQ(CBackGndMgrDlg::ConfigNames(L"%,%4,%u12,%UFFFFFF,%zz", 0),
              (std::vector<CString>{L"%", L"%4", L"%u12", L"%UFFFFFF", L"%zz"}));
}

TEST_F(BackGndTest, DrawingConfigurationTextsDecideTextsAndHiddenLayers) {
    const CString path = PutFile("site.dxf", TwoLayerDrawing());
    const struct {
        const wchar_t* conf;
        int texts;
        int lShown;
        int mShown;
    } cases[] = {
        {L"0,L", 0, 0, 1}, // texts off everywhere, only L hidden
        {L"1", 1, 1, 1},   // everything shown whatever the drawing says
        {L"", 1, 1, 0},    // each layer as the drawing has it
    };
    for (const auto& c : cases) {
        manager->ClearLayers();
        collection->UnloadFile(path);
        manager->LoadLayer(path, L"site.dxf", L".dxf", c.conf);
        RecTree* drawing = manager->FindNode(RecTree::kDrawingNode, path);
        RecTree* l = Node(RecTree::kDrawingLayerNode, L"L");
        RecTree* m = Node(RecTree::kDrawingLayerNode, L"M");
        ASSERT_TRUE(drawing && l && m) << c.conf;
        EXPECT_EQ(drawing->textFlag, c.texts) << c.conf;
        EXPECT_EQ(l->checked, c.lShown) << c.conf;
        EXPECT_EQ(m->checked, c.mShown) << c.conf;
        EXPECT_EQ(l->layer->isVisible(), c.lShown) << c.conf;
        EXPECT_EQ(m->layer->textVisible(), c.texts) << c.conf;
        // The database comes first; the drawing's text is what was loaded.
        EXPECT_EQ(manager->GetLayerFile(0), L"Database");
        EXPECT_EQ(manager->GetLayerConfig(1), *c.conf ? CString(c.conf) : CString(L"1,M")) << c.conf;
    }
}

TEST_F(BackGndTest, DrawingStateFollowsItsLayersAndATapTogglesThemAll) {
    const CString path = PutFile("site.dxf", TwoLayerDrawing());
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"");
    RecTree& drawing = *manager->FindNode(RecTree::kDrawingNode, path);
    RecTree& l = *Node(RecTree::kDrawingLayerNode, L"L");
    EXPECT_EQ(drawing.image, RecTree::kPartlyShown);
    EXPECT_EQ(drawing.checked, 1);
    manager->ToggleNode(l);
    EXPECT_EQ(drawing.image, RecTree::kHidden);
    EXPECT_EQ(drawing.checked, 0);
    manager->ToggleNode(drawing);
    EXPECT_EQ(drawing.image, RecTree::kShown);
    manager->ToggleNode(l);
    ASSERT_EQ(drawing.image, RecTree::kPartlyShown);
    // A partly shown drawing counts as shown: the tap hides every layer.
    manager->ToggleNode(drawing);
    EXPECT_EQ(drawing.image, RecTree::kHidden);
    for (const auto& node : manager->Nodes())
        if (node->kind == RecTree::kDrawingLayerNode) {
            EXPECT_FALSE(node->layer->isVisible());
        }
}

TEST_F(BackGndTest, ATapOnTheIconTogglesButOneOnTheLabelDoesNot) {
    const CString path = PutFile("site.dxf", TwoLayerDrawing());
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"1");
    manager->ShowModeless(1);
    TestHarness::PumpUntilIdle();
    RecTree& l = *Node(RecTree::kDrawingLayerNode, L"L");
    CTreeCtrl& tree = manager->GetTree();
    tree.Expand(manager->FindNode(RecTree::kDrawingNode, path)->item, TVE_EXPAND);
    TestHarness::PumpUntilIdle();
    CRect row, label;
    ASSERT_TRUE(tree.GetItemRect(l.item, &row, FALSE));
    ASSERT_TRUE(tree.GetItemRect(l.item, &label, TRUE));
    auto tap = [&](int x) {
        CPoint p(x, (row.top + row.bottom) / 2);
        tree.ClientToScreen(&p);
        TestHarness::TapAlone(p);
        TestHarness::PumpUntilIdle();
    };
    tap(label.left + 4);
    EXPECT_EQ(l.checked, 1);
    tap(label.left - 6);
    EXPECT_EQ(l.checked, 0);
}

TEST_F(BackGndTest, OnlyFilesOfTheProjectFolderItselfAreSavedByName) {
    std::filesystem::create_directories(root / "Proj" / "sub");
    std::filesystem::create_directories(root / "proj");
    std::filesystem::create_directories(root / "Other");
    const struct {
        const char* host;
        const wchar_t* device;
        const wchar_t* saved;
    } cases[] = {
        {"Proj/a.dxf", L"\\Proj\\a.dxf", L"a.dxf"},
        {"Proj/sub/b.dxf", L"\\Proj\\sub\\b.dxf", L"\\Proj\\sub\\b.dxf"},
        {"proj/c.dxf", L"\\proj\\c.dxf", L"\\proj\\c.dxf"}, // another folder on this file system
        {"Other/d.dxf", L"\\Other\\d.dxf", L"\\Other\\d.dxf"},
    };
    for (const auto& c : cases) {
        std::ofstream(root / c.host) << TwoLayerDrawing();
        manager->LoadLayer(c.device, CBackGndMgrDlg::FileNameOf(c.device), L".dxf", L"1");
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(manager->GetLayerFile(i + 1), cases[i].saved);
    EXPECT_EQ(manager->GetLayerFile(5), L"");
    // A bare name comes back from the project folder.
    manager->ClearLayers();
    manager->LoadLayer(L"a.dxf", L"a.dxf", L".dxf", L"1");
    EXPECT_NE(manager->FindNode(RecTree::kDrawingNode, L"\\Proj\\a.dxf"), nullptr);
}

TEST_F(BackGndTest, AFailedDrawingLeavesTheEarlierOnesWhole) {
    const CString good = PutFile("good.dxf", TwoLayerDrawing());
    const CString bad = PutFile("bad.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
    manager->LoadLayer(good, L"good.dxf", L".dxf", L"1");
    AnswerPrompt(1);
    manager->LoadLayer(bad, L"bad.dxf", L".dxf", L"1");
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(manager->FindNode(RecTree::kDrawingNode, bad), nullptr);
    ASSERT_NE(manager->FindNode(RecTree::kDrawingNode, good), nullptr);
    // Its layers' objects are still the collection's: hiding them reaches their graphics.
    RecTree& l = *Node(RecTree::kDrawingLayerNode, L"L");
    ASSERT_EQ(collection->Lookup(L"L", good), l.layer);
    manager->ToggleNode(l);
    EXPECT_FALSE(l.layer->isVisible());
}

TEST_F(BackGndTest, RemovingADrawingTakesItsLayersAndKeepsItsFile) {
    const CString path = PutFile("site.dxf", TwoLayerDrawing());
    const CString other = PutFile("other.dxf", TwoLayerDrawing(500, 500));
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"1");
    manager->LoadLayer(other, L"other.dxf", L".dxf", L"1");
    manager->GetTree().SelectItem(manager->FindNode(RecTree::kDrawingNode, path)->item);
    manager->OnRemove();
    for (const auto& node : manager->Nodes())
        EXPECT_NE(node->key, path);
    EXPECT_EQ(collection->Lookup(L"L", path), nullptr);
    EXPECT_NE(collection->Lookup(L"L", other), nullptr);
    EXPECT_TRUE(std::filesystem::exists(HostPath("site.dxf")));
    // With nothing removable selected the user is told.
    manager->GetTree().SelectItem(manager->FindNode(RecTree::kDrawingsRoot)->item);
    AnswerPrompt(1);
    manager->OnRemove();
    EXPECT_TRUE(Prompted(28845));
}

TEST_F(BackGndTest, ExtentsAreInvalidWithNothingShownOrASinglePoint) {
    LayerExtents extents;
    manager->GetLayerExtents(extents);
    EXPECT_EQ(extents.valid, 0);

    const CString point =
        PutFile("point.dxf", EntitiesFile({{0, "POINT"}, {8, "P"}, {10, "50"}, {20, "60"}}));
    manager->LoadLayer(point, L"point.dxf", L".dxf", L"1");
    manager->GetLayerExtents(extents);
    EXPECT_EQ(extents.valid, 0);

    const CString path = PutFile("site.dxf", TwoLayerDrawing());
    manager->LoadLayer(path, L"site.dxf", L".dxf", L"0,M");
    manager->GetLayerExtents(extents);
    ASSERT_EQ(extents.valid, 1);
    EXPECT_NEAR(extents.minEast, 50, 1e-3);
    EXPECT_NEAR(extents.maxEast, 110, 1e-3);
    EXPECT_NEAR(extents.minNorth, 60, 1e-3);
    EXPECT_NEAR(extents.maxNorth, 205, 1e-3);
}

class BackGndDatabaseTest : public BackGndTest {
public:
    void SetUp() override {
        BackGndTest::SetUp();
        coded = std::make_unique<CodedPoints>(app, *model);
        // Two fences, two trees and one point without a code, apart from each other.
        for (const auto& [code, e] :
             {std::pair{L"FENCE", 10}, {L"FENCE", 20}, {L"TREE", 30}, {L"TREE", 40}, {L"", 50}})
            coded->Add(code, 1000 + e, 2000);
        view->SetCamera({{25, 0, 100}, {25, 0, 0}, {0, 1, 0}, 60, 60, plg::Projection::Orthographic});
    }
    void TearDown() override {
        coded.reset();
        BackGndTest::TearDown();
    }
    // Drawn pixels in the column of the map where the point at this easting lies.
    int DrawnAt(double e) {
        view->UpdateDisplay(0);
        const CSize size = harness.Screen().Size();
        const COLORREF background = harness.Screen().Pixel(0, 0);
        const int x = int(std::lround((model->LocalEasting(1000 + e) - 25 + 30) / 60 * size.cx));
        int drawn = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int y = 0; y < size.cy; ++y)
                drawn += harness.Screen().Pixel(x + dx, y) != background ? 1 : 0;
        return drawn;
    }
    std::vector<CString> DatabaseLabels() const {
        std::vector<CString> labels;
        for (const auto& node : manager->Nodes())
            if (node->kind == RecTree::kDatabaseLayerNode) labels.push_back(node->label);
        std::sort(labels.begin(), labels.end());
        return labels;
    }

    std::unique_ptr<CodedPoints> coded;
};

TEST_F(BackGndDatabaseTest, EachCodeIsANodeWhoseHidingHidesItsPointsAndIsSaved) {
    manager->SyncTree();
    std::vector<CString> expected{L"FENCE", L"TREE", CString(CLoadStr(28840))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DatabaseLabels(), expected);
    const int tree = DrawnAt(30), fence = DrawnAt(10), noCode = DrawnAt(50);
    ASSERT_GT(tree, 0);
    ASSERT_GT(noCode, 0);

    manager->ToggleNode(*Node(RecTree::kDatabaseLayerNode, L"TREE"));
    EXPECT_EQ(DrawnAt(30), 0);
    EXPECT_EQ(DrawnAt(40), 0);
    EXPECT_EQ(DrawnAt(10), fence);
    EXPECT_EQ(manager->FindNode(RecTree::kDatabaseNode)->image, RecTree::kPartlyShown);
    EXPECT_EQ(manager->GetLayerFile(0), L"Database");
    EXPECT_EQ(manager->GetLayerConfig(0), L"TREE");

    // A tree stored while its node is hidden stays hidden.
    coded->Add(L"TREE", 1040, 2010);
    EXPECT_EQ(DrawnAt(40), 0);

    manager->ToggleNode(*Node(RecTree::kDatabaseLayerNode, CLoadStr(28840)));
    EXPECT_EQ(DrawnAt(50), 0);
    EXPECT_EQ(manager->GetLayerConfig(0), CBackGndMgrDlg::EscapeName(CLoadStr(28840)) + L",TREE");
    manager->ToggleNode(*manager->FindNode(RecTree::kDatabaseNode)); // partly shown: all hidden
    EXPECT_EQ(DrawnAt(10), 0);
    manager->ToggleNode(*manager->FindNode(RecTree::kDatabaseNode));
    EXPECT_EQ(DrawnAt(30), tree);
    EXPECT_EQ(DrawnAt(50), noCode);
}

TEST_F(BackGndDatabaseTest, ACodeInTwoCollectionsIsHiddenAndMeasuredInBoth) {
    // Each collection holds the tree furthest out one way.
    coded->Add(L"TREE", 1035, 1970, 0);
    coded->Add(L"TREE", 1045, 2030, 1);
    LayerExtents extents;
    manager->GetLayerExtents(extents);
    ASSERT_GT(DrawnAt(45), 0);
    EXPECT_NEAR(extents.minNorth, 1970, 1e-3);
    EXPECT_NEAR(extents.maxNorth, 2030, 1e-3);

    manager->ToggleNode(*Node(RecTree::kDatabaseLayerNode, L"TREE"));
    EXPECT_EQ(DrawnAt(35), 0);
    EXPECT_EQ(DrawnAt(45), 0);
    manager->GetLayerExtents(extents);
    EXPECT_NEAR(extents.minNorth, 2000, 1e-3);
    EXPECT_NEAR(extents.maxNorth, 2000, 1e-3);
}

TEST_F(BackGndDatabaseTest, TheDatabaseEntryRestoresItsHiddenCodesAtTheNextOpen) {
    manager->SyncTree();
    manager->ToggleNode(*Node(RecTree::kDatabaseLayerNode, L"FENCE"));
    const CString saved = manager->GetLayerConfig(0);
    ASSERT_EQ(saved, L"FENCE");

    // The next open: the list and the map's segments are built afresh before the entries are read.
    manager->ClearLayers();
    model->Reset();
    coded->Redraw();
    ASSERT_GT(DrawnAt(10), 0);
    manager->LoadLayer(L"Database", L"Database", L"", L"fence"); // names match exactly
    EXPECT_EQ(Node(RecTree::kDatabaseLayerNode, L"FENCE")->checked, 1);
    manager->LoadLayer(L"Database", L"Database", L"", saved);
    EXPECT_EQ(Node(RecTree::kDatabaseLayerNode, L"FENCE")->checked, 0);
    EXPECT_EQ(DrawnAt(10), 0);
    EXPECT_GT(DrawnAt(30), 0);
    EXPECT_EQ(manager->GetLayerConfig(0), L"FENCE");
}

} // namespace

namespace {

class BackGndAddTest : public BackGndTest {
public:
    // The next file browser opens on its start folder and picks the file by name.
    void PickFile(const wchar_t* name) {
        ModalResponders::AnswerDialogOfClass<CFileBrowseQV>([this, name](CDialog& d) {
            auto& browser = static_cast<CFileBrowseQV&>(d);
            TestHarness::PumpUntilIdle();
            picked = false;
            for (int row = 0; row < browser.List().GetItemCount(); ++row)
                if (browser.List().GetItemText(row, 0) == name)
                    picked = screeninput::TapListViewRow(browser.List(), row);
            TestHarness::Tap(&d, picked ? IDOK : IDCANCEL);
        });
    }
    bool picked = false;
};

TEST_F(BackGndAddTest, AFileFromTheCardIsCopiedThenOfferedAgainAndRefusedOnceLoaded) {
    std::filesystem::create_directories(root / "Card");
    std::ofstream(root / "Card" / "site.dxf") << TwoLayerDrawing();
    PickFile(L"site.dxf");
    EXPECT_EQ(manager->AddLayer(CBackGndMgrDlg::kDrawings, 0), 1);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(std::filesystem::exists(HostPath("site.dxf")));
    ASSERT_NE(manager->FindNode(RecTree::kDrawingNode, L"\\Proj\\site.dxf"), nullptr);

    // Again from the card: the copy already there is asked about, and the standard answer loads it
    // as it is. The drawing read afresh replaces its nodes, never leaving one behind.
    std::ofstream(root / "Card" / "site.dxf") << TwoLayerDrawing(900, 900);
    PickFile(L"site.dxf");
    AnswerPrompt(0);
    EXPECT_EQ(manager->AddLayer(CBackGndMgrDlg::kDrawings, 0), 1);
    EXPECT_EQ(prompts.size(), 1u);
    int drawings = 0;
    for (const auto& node : manager->Nodes())
        drawings += node->kind == RecTree::kDrawingNode ? 1 : 0;
    EXPECT_EQ(drawings, 1);
    manager->RefreshVisibility();
    LayerExtents extents;
    manager->GetLayerExtents(extents);
    EXPECT_LT(extents.maxEast, 900); // the project folder's copy, not the card's

    // Picked in the project folder itself while it is loaded: refused.
    services.dataFolder = services.folder;
    PickFile(L"site.dxf");
    AnswerPrompt(1);
    EXPECT_EQ(manager->AddLayer(CBackGndMgrDlg::kDrawings, 0), 0);
    EXPECT_TRUE(Prompted(15018));
    EXPECT_TRUE(ModalResponders::Unanswered().empty());
}

} // namespace

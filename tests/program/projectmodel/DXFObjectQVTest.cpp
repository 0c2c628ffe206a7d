// Drawing layers as project objects: picked markers, polylines, arcs and circles turned into
// points and figure records, records stored through the point store, and the collection's text
// switch and unloading.
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/SegmentPnt.h"
#include "tests/program/map/DxfTestSupport.h"

#include <set>
#include <tuple>

namespace {

// A point store that keeps one point per position once the user said "use the existing ones".
class RecordingStore : public CDxfStoreServices {
public:
    // Positions are compared as exact doubles. With useExisting a repeated position succeeds
    // without counting as a new point; otherwise each call counts one, even a call that then
    // reports failure.
    int StorePointAtPosition(Pnt* point, const CString* note) override {
        ++calls;
        notes.insert(*note);
        const auto at = std::make_tuple(point->east, point->north, point->elev);
        if (useExisting && !stored.insert(at).second) return 1;
        if (!useExisting) stored.insert(at);
        ++newPoints;
        // With failAfter at 1 the first call succeeds and the second returns 0; a negative value
        // never fails.
        return failAfter < 0 || calls <= failAfter ? 1 : 0;
    }
    // A vertex equal to the last one is left out, so a corner passed twice in a row is listed
    // once, while its command is recorded each time. The same line is returned whatever figure
    // comes in, and it stays owned by the store.
    FigInfo* AddFigurePoint(const Pnt& point, int command, FeatureControl*, FigInfo* figure) override {
        if (lineVertices.empty() || lineVertices.back() != std::make_pair(point.east, point.north))
            lineVertices.push_back({point.east, point.north});
        commands.push_back(command);
        return &line;
    }
    void SaveFigure(FigInfo*) override { ++saves; }
    int AskStoreMode() override {
        ++questions;
        return mode;
    }
    plg::Key SelectedItem() override { return selected; }

    int mode = 2;
    bool useExisting = true;
    int failAfter = -1;
    int calls = 0, newPoints = 0, questions = 0, saves = 0;
    plg::Key selected = 0;
    std::set<std::tuple<double, double, double>> stored;
    std::set<CString> notes;
    std::vector<std::pair<double, double>> lineVertices;
    std::vector<int> commands;
    FigInfo line;
};

class DrawingLayer : public DxfTest {
public:
    void SetUp() override {
        DxfTest::SetUp();
        CDxfStoreServices::Install(&store);
        // Four entities on one layer: a polyline with its corner at (110, 200), a quarter circle
        // of radius 5 about (100, 200), a circle of radius 2 about (120, 200) and a point at (101,
        // 202, 3). Code 0 starts an entity and code 8 names its layer.
        const std::string text =
            EntitiesFile({{0, "LWPOLYLINE"}, {8, "KERB"}, {10, "100"}, {20, "200"}, {10, "110"},
                          {20, "200"},       {10, "110"}, {20, "210"}, {0, "ARC"},  {8, "KERB"},
                          {10, "100"},       {20, "200"}, {40, "5"},   {50, "0"},   {51, "90"},
                          {0, "CIRCLE"},     {8, "KERB"}, {10, "120"}, {20, "200"}, {40, "2"},
                          {0, "POINT"},      {8, "KERB"}, {10, "101"}, {20, "202"}, {30, "3"}});
        ASSERT_EQ(Read(text), 1);
        layer = Layer(L"KERB");
        ASSERT_NE(layer, nullptr);
        // The map holds one key per item type, which works because the file has one entity of each
        // kind; a second polyline would replace the first.
        for (plg::Key item : Items(layer->getNDCkey()))
            keys[plg::ShowKeyType(item)] = item;
    }
    void TearDown() override {
        CDxfStoreServices::Install(nullptr);
        DxfTest::TearDown();
    }
    void Select(const char* type) { store.selected = keys.at(type); }

    RecordingStore store;
    DXFObjectQV* layer = nullptr;
    std::map<std::string, plg::Key> keys;
};

// Follows the linked nodes from firstNode and gives east, north, nodeType and segKind of each; a
// null record gives an empty list.
std::vector<std::tuple<double, double, short, short>> Nodes(const FigInfo* record, double e0, double n0) {
    std::vector<std::tuple<double, double, short, short>> nodes;
    for (const SegmentPnt* n = record ? record->firstNode : nullptr; n; n = n->next)
        nodes.push_back({n->pnt.east + e0, n->pnt.north + n0, n->nodeType, n->segKind});
    return nodes;
}

TEST_F(DrawingLayer, PickedItemsBecomeFigureRecords) {
    // The store's origin is the map model's, so the nodes are in project coordinates.
    const double e0 = 0, n0 = 0;
    Select("polyline");
    EXPECT_EQ(DXFObjectQV::IsSelectedPolyline(), 1);
    FigInfo* record = layer->MakeFigureFromSelection();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->figType, DXFObjectQV::kFigureType);
    EXPECT_EQ(record->desc, L"KERB");
    using N = std::tuple<double, double, short, short>;
    EXPECT_EQ(Nodes(record, e0, n0), (std::vector<N>{{100, 200, 0, 0}, {110, 200, 0, 0}, {110, 210, 0, 0}}));
    Select("circular arc");
    EXPECT_EQ(DXFObjectQV::IsSelectedArc(), 1);
    // Start, middle and end: the start is at angle 0, so its east is 100 + 5 = 105, and the middle
    // node carries the curve marking, type 3 and kind 2.
    const auto arc = Nodes(layer->MakeFigureFromSelection(), e0, n0);
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_NEAR(std::get<0>(arc[0]), 105, 1e-9);
    EXPECT_EQ(std::get<2>(arc[1]), 3);
    EXPECT_EQ(std::get<3>(arc[1]), 2);
    Select("circle");
    EXPECT_EQ(DXFObjectQV::IsSelectedCircle(), 1);
    const auto circle = Nodes(layer->MakeFigureFromSelection(), e0, n0);
    // The first node has the centre's east, 120, and nodes 2 and 4 lie mirrored about it, since
    // their easts add up to 2 x 120.
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_NEAR(std::get<0>(circle[0]), 120, 1e-3);
    EXPECT_NEAR(std::get<0>(circle[4]) + std::get<0>(circle[2]), 240, 1e-3);
    Select("marker");
    EXPECT_EQ(DXFObjectQV::IsSelectedMarker(), 1);
    EXPECT_EQ(layer->MakeFigureFromSelection(), nullptr);
    store.selected = 0;
    EXPECT_EQ(layer->MakeFigureFromSelection(), nullptr);
}

TEST_F(DrawingLayer, AMarkerBecomesAPointOnlyWithItsRecord) {
    auto point = layer->MakePointFromSelection(keys.at("marker"));
    ASSERT_NE(point, nullptr);
    EXPECT_NEAR(point->getEasting(), 101, 1e-9);
    EXPECT_NEAR(point->getElevation(), 3, 1e-9);
    EXPECT_EQ(point->getName(), CLoadStr(27820));
    EXPECT_EQ(layer->MakePointFromSelection(keys.at("polyline")), nullptr);
    // Only the registry record is removed here; without it neither a point nor, below, a figure
    // can be made from the item's key.
    NDCRegistry::Remove(keys.at("marker"));
    EXPECT_EQ(layer->MakePointFromSelection(keys.at("marker")), nullptr);
    NDCRegistry::Remove(keys.at("circular arc"));
    store.selected = keys.at("circular arc");
    EXPECT_EQ(layer->MakeFigureFromSelection(), nullptr);
}

TEST_F(DrawingLayer, StoringAPolylineWithItsLinework) {
    for (bool useExisting : {true, false}) {
        SCOPED_TRACE(useExisting);
        // Assignment keeps the store's address, so it stays installed, but it also clears the
        // selection; Select has to come after it.
        store = RecordingStore();
        store.useExisting = useExisting;
        Select("polyline");
        ASSERT_EQ(layer->StoreFigure(layer->MakeFigureFromSelection()), 1);
        EXPECT_EQ(store.questions, 1);
        // Three vertices are stored in four calls, which fits two segments with both ends each.
        // The repeated corner counts as new only when existing points are not reused.
        EXPECT_EQ(store.newPoints, useExisting ? 3 : 4);
        EXPECT_EQ(store.lineVertices.size(), 3u);
        EXPECT_EQ(store.notes, (std::set<CString>{CLoadStr(27806)}));
    }
}

TEST_F(DrawingLayer, StoringArcsCirclesAndFailures) {
    Select("circular arc");
    ASSERT_EQ(layer->StoreFigure(layer->MakeFigureFromSelection()), 1);
    EXPECT_EQ(store.commands, (std::vector<int>{2332, 2334, 2332}));
    store = RecordingStore();
    Select("circle");
    ASSERT_EQ(layer->StoreFigure(layer->MakeFigureFromSelection()), 1);
    // A circle stores its five nodes as points but asks nothing and draws no linework.
    EXPECT_EQ(store.questions, 0);
    EXPECT_EQ(store.calls, 5);
    EXPECT_TRUE(store.commands.empty());
    store = RecordingStore();
    // The second store call returns 0, and that one failure makes the whole figure fail.
    store.failAfter = 1;
    Select("polyline");
    EXPECT_EQ(layer->StoreFigure(layer->MakeFigureFromSelection()), 0);
    store = RecordingStore();
    store.mode = 0;
    EXPECT_EQ(layer->StoreFigure(layer->MakeFigureFromSelection()), 0);
    EXPECT_EQ(store.calls, 0);
    EXPECT_EQ(layer->StoreFigure(nullptr), 0);
}

TEST_F(DrawingLayer, IncludesNameTheirBlock) {
    // Opened and closed once so that the block segment exists before the layer includes it.
    plg::OpenSegment("?include library/block/TREE");
    plg::CloseSegment();
    plg::OpenSegmentByKey(layer->getNDCkey());
    store.selected = plg::IncludeSegment("?include library/block/TREE");
    plg::CloseSegment();
    CString name;
    ASSERT_EQ(DXFObjectQV::GetSelectedInclude(name), 1);
    EXPECT_EQ(name, L"TREE");
    Select("polyline");
    EXPECT_EQ(DXFObjectQV::GetSelectedInclude(name), 0);
}

TEST_F(DrawingLayer, TextSwitchAndUnloading) {
    CString hud;
    layer->getHUDInfo(hud);
    EXPECT_EQ(hud, CLoadStr(27826) + CLoadStr(27827) + L"KERB\r\n");
    collection->SetTextVisible(1);
    EXPECT_EQ(collection->GetTextVisible(), 1);
    // Read before CacheUnload, which empties the collection, so that layer is not needed after it.
    const plg::Key segment = layer->getNDCkey();
    collection->CacheUnload();
    EXPECT_EQ(collection->GetCount(), 0);
    EXPECT_EQ(plg::ShowKeyStatus(segment), "invalid");
    EXPECT_EQ(NDCRegistry::Find(keys.at("polyline")), nullptr);
}

} // namespace

/*
 * Checks how CRoadTool moves the current road and when it allows each move. The tool is handed no
 * list of its own: it reaches the roads through the services installed in CRoadEditorServices,
 * here a LayerRoads that gathers them afresh on each call from the project document and one
 * background layer. The current road lives in those services too, so the tests set and read it
 * there. The services must be installed before the tool is used.
 */
#include "RoadEditFixture.h"
#include "program/map/CLayerObjects.h"
#include "program/roads/CRoadTool.h"

#include <gtest/gtest.h>

namespace {

// One background design layer with its own alignment.
class OneLayer : public CBackgroundLayerServices {
public:
    int GetLayerCount() override { return 1; }
    LXDocQV* GetLayer(int) override { return &layer; }
    LXDocQV layer;
};

// The roads of the project and the layer, as the application lists them.
class LayerRoads : public RoadEditServices {
public:
    LayerRoads(LXDocQV& project, CBackgroundLayerServices& layers) : project_(project), layers_(layers) {}
    // Collect fills one list of mixed objects, and the cast keeps the alignments and drops other
    // kinds without changing their order. The tests index into that order.
    std::vector<AlignmentQV*> CollectRoads() override {
        std::vector<Object*> objects;
        CLayerObjects::Collect(&objects, nullptr, &project_, layers_);
        std::vector<AlignmentQV*> roads;
        for (Object* object : objects)
            if (auto* road = dynamic_cast<AlignmentQV*>(object)) roads.push_back(road);
        return roads;
    }
    AlignmentQV* GetPickedRoad() override { return picked; }
    AlignmentQV* picked = nullptr;

private:
    LXDocQV& project_;
    CBackgroundLayerServices& layers_;
};

// Finds the group by name and creates it on first use, so a second road with the same group name
// joins the existing group. Adopt hands a new group to the document's collection, so nothing is
// deleted here.
AlignmentQV* addRoad(LXDocQV& doc, const wchar_t* group, const wchar_t* name) {
    Alignments* alignments = doc.GetAlignments().Find(group);
    if (!alignments) {
        alignments = new Alignments(&doc.GetAlignments());
        alignments->setName(group);
        doc.GetAlignments().Adopt(group, alignments);
    }
    auto* road = new AlignmentQV();
    road->AddToGroup(*alignments, name);
    return road;
}

class RoadToolTest : public RoadEditTest {
public:
    void SetUp() override {
        RoadEditTest::SetUp();
        // Comes after the base SetUp so that these services are the ones left installed when the
        // test body runs.
        CRoadEditorServices::Install(&roads);
        b = addRoad(doc, L"Roads", L"B");
        c = addRoad(layers.layer, L"Layer", L"C");
    }
    OneLayer layers;
    // Keeps references to doc and layers, so layers has to stay declared above it.
    LayerRoads roads{doc, layers};
    AlignmentQV* b = nullptr;
    AlignmentQV* c = nullptr;
};

} // namespace

TEST_F(RoadToolTest, PreviousAndNextWalkTheProjectAndLayerRoadsAndStopAtBothEnds) {
    CRoadTool tool;
    const std::vector<AlignmentQV*> list = roads.CollectRoads();
    // The project's two roads, then the layer's.
    ASSERT_EQ(list.size(), 3u);
    ASSERT_EQ(list[2], c);
    // No current road: previous is off, next takes the first.
    roads.SetCurrentRoad(nullptr);
    EXPECT_FALSE(tool.CanSelectPrevious());
    EXPECT_TRUE(tool.CanSelectNext());
    EXPECT_FALSE(tool.CanStakeOrOffset());
    tool.OnNextRoad();
    EXPECT_EQ(roads.GetCurrentRoad(), list[0]);
    tool.OnNextRoad();
    // Two steps from list[0] go over list[1] to list[2], which is c.
    tool.OnNextRoad();
    // The layer's road is the last one: next is off and would clear the road.
    EXPECT_EQ(roads.GetCurrentRoad(), c);
    EXPECT_FALSE(tool.CanSelectNext());
    EXPECT_TRUE(tool.CanStakeOrOffset());
    tool.OnPreviousRoad();
    EXPECT_EQ(roads.GetCurrentRoad(), list[1]);
    tool.OnPreviousRoad();
    // On the first road previous is still on, because one more step back leads to no road, as the
    // next call shows.
    EXPECT_TRUE(tool.CanSelectPrevious());
    tool.OnPreviousRoad();
    EXPECT_EQ(roads.GetCurrentRoad(), nullptr);
}

TEST_F(RoadToolTest, ActivationStartsOnThePickedRoadOrNone) {
    CRoadTool tool;
    roads.picked = b;
    tool.Activate();
    EXPECT_EQ(roads.GetCurrentRoad(), b);
    // b is still current from the first activation, so this shows that an empty pick clears the
    // road instead of keeping the old one.
    roads.picked = nullptr;
    tool.Activate();
    EXPECT_EQ(roads.GetCurrentRoad(), nullptr);
}

TEST_F(RoadToolTest, WithoutRoadsBothSelectionsAreOff) {
    CRoadTool tool;
    class NoRoads : public RoadEditServices {
    public:
        std::vector<AlignmentQV*> CollectRoads() override { return {}; }
    } none;
    CRoadEditorServices::Install(&none);
    EXPECT_FALSE(tool.CanSelectPrevious());
    EXPECT_FALSE(tool.CanSelectNext());
    // The local services end with this test, so the fixture's own are put back before the
    // installed pointer would dangle.
    CRoadEditorServices::Install(&roads);
}

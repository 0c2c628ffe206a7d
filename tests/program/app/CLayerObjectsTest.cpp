#include "program/app/CLayerObjects.h"

#include "program/projectmodel/AlignmentQV.h"

#include <gtest/gtest.h>

namespace {

// A project with two alignments, one of them also in a background layer's collection.
class TwoLayers : public CLayerObjectSource {
public:
    void VisitProjectObjects(const Visit& visit) override {
        visit(&first);
        visit(nullptr);
        visit(&second);
    }
    int GetLayerCount() override { return 1; }
    void VisitLayerObjects(int, const Visit& visit) override { visit(&first); }
    AlignmentQV first;
    AlignmentQV second;
};

TEST(CLayerObjectsTest, ListsProjectThenLayersAndAnswersTheLastEntry) {
    TwoLayers layers;
    CLayerObjectSource::Install(&layers);
    std::vector<Object*> list;
    EXPECT_EQ(CLayerObjects::CollectLayerObjects(&list, &layers.first), 2);
    EXPECT_EQ(list, (std::vector<Object*>{&layers.first, &layers.second, &layers.first}));
    std::vector<Object*> again;
    EXPECT_EQ(CLayerObjects::CollectLayerObjects(&again, &layers.second), 1);
    AlignmentQV elsewhere;
    EXPECT_EQ(CLayerObjects::CollectLayerObjects(&again, &elsewhere), -1);
    EXPECT_EQ(CLayerObjects::CollectLayerObjects(nullptr, &layers.first), -1);
    CLayerObjectSource::Install(nullptr);
    std::vector<Object*> none;
    EXPECT_EQ(CLayerObjects::CollectLayerObjects(&none, nullptr), -1);
    EXPECT_TRUE(none.empty());
}

} // namespace

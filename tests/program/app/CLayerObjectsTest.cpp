/*
 * Builds project documents in memory and checks the flat object list that CLayerObjects::Collect
 * and the application's CollectLayerObjects make from them. The two helpers fill a document with
 * alignments and a parcel, and Layers feeds further documents in as background layers. The return
 * value under test is the index of the current object in the list, or -1 when there is none. The
 * second fixture goes through the application, whose layers come from a globally installed
 * service.
 */
#include "program/map/CLayerObjects.h"

#include "ProjectTestSupport.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/Alignments.h"
#include "program/projectmodel/AlignmentsCollectionQV.h"
#include "program/projectmodel/LXDocQV.h"
#include "program/projectmodel/ParcelsCollectionQV.h"

#include <gtest/gtest.h>

namespace {

AlignmentQV* addAlignment(LXDocQV& doc, const wchar_t* group, const wchar_t* name) {
    Alignments* roads = doc.GetAlignments().Find(group);
    // Reuses a group that is already there, so two calls with L"Roads" put both alignments into
    // one group.
    if (!roads) {
        roads = new Alignments(&doc.GetAlignments());
        doc.GetAlignments().Adopt(group, roads);
    }
    auto* alignment = new AlignmentQV();
    alignment->AddToGroup(*roads, name);
    return alignment;
}

ParcelQV* addParcel(LXDocQV& doc, const wchar_t* name) {
    auto* lots = new ParcelsQV(&doc.GetParcels());
    doc.GetParcels().Adopt(L"Lots", lots);
    auto* parcel = new ParcelQV(&lots->GetParcels());
    lots->GetParcels().Adopt(name, parcel);
    return parcel;
}

// Background layers given as documents; a layer may name the project's own document again.
class Layers : public CBackgroundLayerServices {
public:
    int GetLayerCount() override { return int(documents.size()); }
    // Hands out the stored pointer as it is, so a null entry reaches the caller, which has to skip
    // it.
    LXDocQV* GetLayer(int index) override { return documents[size_t(index)]; }
    std::vector<LXDocQV*> documents;
};

TEST(CLayerObjectsTest, ProjectObjectsThenEachLayersAndTheLastEntryOfTheCurrent) {
    LXDocQV project;
    AlignmentQV* second = addAlignment(project, L"Roads", L"B");
    AlignmentQV* first = addAlignment(project, L"Roads", L"A");
    AlignmentQV* ramp = addAlignment(project, L"Ramps", L"R");
    ParcelQV* lot = addParcel(project, L"Lot 1");
    LXDocQV background;
    AlignmentQV* other = addAlignment(background, L"Old", L"A");
    Layers layers;
    layers.documents = {&background, nullptr, &project};

    std::vector<Object*> list;
    EXPECT_EQ(CLayerObjects::Collect(&list, first, &project, layers), 5);
    // Alignments come by name within their group (A before B, though B was added first), while
    // groups keep the order they were added in. The null layer adds nothing. The project returns
    // as a layer, so first stands at 0 and 5, and 5 is reported.
    const std::vector<Object*> expected{first, second, ramp, lot, other, first, second, ramp, lot};
    EXPECT_EQ(list, expected);
    std::vector<Object*> again;
    EXPECT_EQ(CLayerObjects::Collect(&again, other, &project, layers), 4);
    std::vector<Object*> none;
    AlignmentQV elsewhere;
    EXPECT_EQ(CLayerObjects::Collect(&none, &elsewhere, &project, layers), -1);
    EXPECT_EQ(CLayerObjects::Collect(nullptr, first, &project, layers), -1);
}

class AppLayerObjectsTest : public ProjectTest {};

TEST_F(AppLayerObjectsTest, TheApplicationListsTheOpenProjectsDocumentAndTheInstalledLayers) {
    auto* design = dynamic_cast<LXDocQV*>(doc.GetLXDocBase());
    ASSERT_NE(design, nullptr);
    AlignmentQV* main = addAlignment(*design, L"Roads", L"Main");
    LXDocQV background;
    AlignmentQV* old = addAlignment(background, L"Old", L"Old");
    std::vector<Object*> list;
    EXPECT_EQ(app.CollectLayerObjects(&list, main), 0);
    EXPECT_EQ(list, std::vector<Object*>{main});
    Layers layers;
    layers.documents = {&background};
    CBackgroundLayerServices::Install(&layers);
    list.clear();
    EXPECT_EQ(app.CollectLayerObjects(&list, old), 1);
    // The service holds a pointer to the local layers object, so it is taken out before that
    // object goes out of scope.
    CBackgroundLayerServices::Install(nullptr);
    EXPECT_EQ(list, (std::vector<Object*>{main, old}));
}

} // namespace

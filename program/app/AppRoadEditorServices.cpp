/*
 * Answers the road editors' questions from the stake manager, the map's layer objects, the current
 * document and the application's settings dialog. The document is looked up on each call and may
 * be absent, in which case queries give null or empty results and changes are dropped.
 */
#include "program/app/AppRoadEditorServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/map/CLayerObjects.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/StkManager.h"

int AppRoadEditorServices::DynamicHorizontal() {
    StkManager* stake = app_.GetStakeManager();
    return stake ? stake->GetDynamicHorizontal() : 1;
}

// Gathers the objects of the layers and keeps the alignments. The list is built anew on each call
// and holds plain pointers, so it must not be kept once a road may have been deleted.
std::vector<AlignmentQV*> AppRoadEditorServices::CollectRoads() {
    std::vector<Object*> objects;
    CLayerObjects::CollectLayerObjects(&objects, nullptr);
    std::vector<AlignmentQV*> roads;
    for (Object* object : objects)
        if (auto* road = dynamic_cast<AlignmentQV*>(object)) roads.push_back(road);
    return roads;
}

AlignmentQV* AppRoadEditorServices::GetCurrentRoad() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetCurrentAlignment() : nullptr;
}

void AppRoadEditorServices::SetCurrentRoad(AlignmentQV* road) {
    if (CQuovaleDoc* doc = CQuovaleDoc::Current()) doc->SetCurrentAlignment(road);
}

AlignmentQV* AppRoadEditorServices::GetPickedRoad() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetPickedAlignment() : nullptr;
}

// Current and picked road are tested separately because one road can be both. Call this before a
// road is destroyed, or the document would keep a pointer to it.
void AppRoadEditorServices::ForgetRoad(AlignmentQV* road) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return;
    if (doc->GetCurrentAlignment() == road) doc->SetCurrentAlignment(nullptr);
    if (doc->GetPickedAlignment() == road) doc->SetPickedAlignment(nullptr);
}

CString AppRoadEditorServices::GetProjectFileName() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFile() : CString();
}

StkManager* AppRoadEditorServices::GetStakeManager() {
    return app_.GetStakeManager();
}

void AppRoadEditorServices::ShowProgramSettings(int page, std::function<void()> closed) {
    app_.ShowSettingsDlg(page, std::move(closed));
}

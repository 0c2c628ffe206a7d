#include "program/map/CLayerObjects.h"

#include "program/projectmodel/LXDocQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"

namespace {
CBackgroundLayerServices noLayers;
CBackgroundLayerServices* installed = nullptr;
} // namespace

CBackgroundLayerServices& CBackgroundLayerServices::Current() {
    return installed ? *installed : noLayers;
}

void CBackgroundLayerServices::Install(CBackgroundLayerServices* layers) {
    installed = layers;
}

int CLayerObjects::CollectLayerObjects(std::vector<Object*>* list, Object* current) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    const auto* project = doc ? dynamic_cast<LXDocQV*>(doc->GetLXDocBase()) : nullptr;
    if (!project) return -1;
    return Collect(list, current, project, CBackgroundLayerServices::Current());
}

int CLayerObjects::Collect(std::vector<Object*>* list, Object* current, const LXDocQV* project,
                           CBackgroundLayerServices& layers) {
    if (!list) return -1;
    int found = -1;
    auto append = [&](Object* object) {
        if (!object) return;
        list->push_back(object);
        if (object == current) found = int(list->size()) - 1;
    };
    if (project) project->ForEachDrawable(append);
    for (int i = 0; i < layers.GetLayerCount(); ++i)
        if (const LXDocQV* layer = layers.GetLayer(i)) layer->ForEachDrawable(append);
    return found;
}

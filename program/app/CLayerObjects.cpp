#include "program/app/CLayerObjects.h"

namespace {
CLayerObjectSource emptySource;
CLayerObjectSource* installed = nullptr;
} // namespace

CLayerObjectSource& CLayerObjectSource::Current() {
    return installed ? *installed : emptySource;
}

void CLayerObjectSource::Install(CLayerObjectSource* source) {
    installed = source;
}

int CLayerObjects::CollectLayerObjects(std::vector<Object*>* list, Object* current) {
    if (!list) return -1;
    int found = -1;
    auto append = [&](Object* object) {
        if (!object) return;
        list->push_back(object);
        if (object == current) found = int(list->size()) - 1;
    };
    CLayerObjectSource& source = CLayerObjectSource::Current();
    source.VisitProjectObjects(append);
    for (int i = 0; i < source.GetLayerCount(); ++i)
        source.VisitLayerObjects(i, append);
    return found;
}

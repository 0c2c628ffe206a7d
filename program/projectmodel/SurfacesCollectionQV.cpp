/*
 * Loads surface-library files into keyed groups and takes such surfaces out again. AddSurfaceFile
 * finds or makes the group and lets it read the file. RemoveFileSurfaces clears a surface's
 * graphics segment and its entry in the library before the object is deleted. Both set the flag
 * that HasFileSurfaces returns.
 */
#include "program/projectmodel/SurfacesCollectionQV.h"

#include "outside/plgraphics/Graphics.h"
#include "outside/plsurface/SurfaceLibrary.h"
#include "program/projectmodel/SurfaceQV.h"
#include "program/projectmodel/SurfacesQV.h"

#include <vector>

namespace {
void deleteSegment(Object& element) {
    // Key 0 means there is no segment. Zeroing the key after the delete makes a second call do
    // nothing.
    if (element.getNDCkey() == 0) return;
    plg::DeleteByKey(element.getNDCkey());
    element.setNDCkey(0);
}
} // namespace

SurfacesQV* SurfacesCollectionQV::AddSurfaceFile(const CString& path, const CString& key, int edges,
                                                 int faces, int lines) {
    auto* group = dynamic_cast<SurfacesQV*>(Find(key));
    if (!group && Find(key)) return nullptr; // a LandXML group holds the key
    if (!group) {
        group = new SurfacesQV(this);
        group->setName(key);
        if (!Adopt(key, group)) return nullptr;
        group->CreateGroupSegment(key);
        group->setNDC();
        group->setVisible();
    }
    if (group->LoadSurfaceFile(path, edges, faces, lines)) {
        SetFileSurfaces(1);
        return group;
    }
    // A group that was here before the call goes as well when the read fails.
    delete this->RemoveKey(key);
    return nullptr;
}

void SurfacesCollectionQV::RemoveFileSurfaces(int sourceKind) {
    // Names and keys are gathered first, since removing a member inside ForEach would change the
    // collection during its own walk.
    std::vector<CString> emptied;
    ForEach([&](const CString& key, Surfaces* member) {
        auto* group = dynamic_cast<SurfacesQV*>(member);
        if (!group || !emptied.empty()) return;
        std::vector<CString> names;
        group->GetSurfaces().ForEach([&](const CString& name, Surface* surface) {
            if (surface && surface->getSourceType() == sourceKind) names.push_back(name);
        });
        for (const CString& name : names) {
            Surface* surface = group->GetSurfaces().RemoveKey(name);
            deleteSegment(*surface);
            tzClearSurface(surface->getNameChar());
            delete surface;
        }
        if (!names.empty()) emptied.push_back(key);
    });
    for (const CString& key : emptied) {
        Surfaces* group = RemoveKey(key);
        // The cast holds because a key enters emptied only after the dynamic_cast above has
        // succeeded.
        static_cast<SurfacesQV*>(group)->GetSurfaces().DeleteContents();
        deleteSegment(*group);
        delete group;
    }
    SetFileSurfaces(0);
}

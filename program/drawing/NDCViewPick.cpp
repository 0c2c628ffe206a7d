// The project object behind a picked item of the engine's tree.
#include "program/drawing/NDCView.h"

// Finds the project object behind a key by climbing from its segment through the owners until one
// has a non-null pointer at user index 0. The scene's segment is the last one tried; an invalid
// key gives null.
Object* NDCView::GetOwnerObject(plg::Key key) const {
    if (!key || plg::ShowKeyStatus(key) != "valid") return nullptr;
    for (plg::Key segment = plg::ShowKeyType(key) == "segment" ? key : plg::ShowOwner(key); segment;
         segment = plg::ShowOwner(segment)) {
        plg::OpenSegmentByKey(segment);
        void* object = nullptr;
        const bool found = plg::ShowUserIndex(0, &object) && object;
        plg::CloseSegment();
        if (found) return static_cast<Object*>(object);
        if (segment == sceneKey_) break;
    }
    return nullptr;
}

/*
 * Keeps a list of picked objects without duplicates and puts a ring marker on the map for each.
 * Add appends an item, GetObjects and DrawMarkers walk the list in that order, and RemoveAll
 * empties it, also from the destructor. The ownership flag given at construction decides both
 * whether RemoveAll deletes and which marker colour is used.
 */
#include "program/stakeout/CSTKSelectedArea.h"

#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Object.h"

#include <algorithm>

namespace {

constexpr const char* kMarker = NDCModel::kRingMarker;
constexpr int kOwnedColour = 3;
constexpr int kBorrowedColour = 1;
constexpr int kMarkerSize = 3;
constexpr int kContrastWidth = 0;
constexpr int kContrastColour = 2;

} // namespace

CSTKSelectedArea::~CSTKSelectedArea() {
    RemoveAll();
}

// Compares addresses, not contents, so two different points with the same coordinates can both be
// held.
int CSTKSelectedArea::Contains(const Object* object) const {
    return std::any_of(
               items_.begin(), items_.end(),
               [object](const Item& item) { return item.kind == kObjectItem && item.object == object; })
               ? 1
               : 0;
}

void CSTKSelectedArea::Add(Object* object, Object* data, int value) {
    if (Contains(object)) return;
    Item item;
    item.object = object;
    item.data = data;
    item.value = value;
    items_.push_back(item);
}

void CSTKSelectedArea::GetObjects(std::vector<Object*>* out) const {
    if (!out) return;
    for (const Item& item : items_)
        if (item.kind == kObjectItem) out->push_back(item.object);
}

void CSTKSelectedArea::RemoveAll() {
    if (ownsObjects_ == 1) {
        for (Item& item : items_) {
            if (item.kind != kObjectItem) continue;
            // A pick's marker point is the object itself: delete it once.
            if (item.data != item.object) delete item.data;
            delete item.object;
        }
    }
    items_.clear();
}

void CSTKSelectedArea::DrawMarkers(NDCModel& model, NDCModel::Key layer) {
    const int colour = ownsObjects_ == 1 ? kOwnedColour : kBorrowedColour;
    for (Item& item : items_) {
        if (item.kind != kObjectItem) continue;
        auto* point = dynamic_cast<CgPoint*>(item.data);
        // Drawing again replaces the stored key, so markerKey belongs to the latest drawing.
        item.markerKey = model.InsertPointMarker(layer, point, colour, kMarker, kMarkerSize, kContrastWidth,
                                                 kContrastColour);
    }
}

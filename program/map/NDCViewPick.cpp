// Turning the framework's selection into the project's objects.
#include "program/map/HSelectionSet.h"
#include "program/map/NDCModel.h"
#include "program/map/NDCPickServices.h"
#include "program/map/NDCView.h"
#include "program/projectmodel/CgPointsQV.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/Object.h"

#include <vector>

namespace {

constexpr std::size_t kMostCandidates = 10;
constexpr std::size_t kMostMenuRows = 15;

bool IsMarker(plg::Key key) {
    return plg::ShowKeyType(key) == "marker";
}

} // namespace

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

CgPoint* NDCView::PointOfMarker(plg::Key marker) const {
    // The project's points are registered by key; a background group's are found in the group.
    if (NDCModel* model = GetNDCModel())
        if (CgPoint* point = model->FindStoredPoint(marker)) return point;
    Object* owner = GetOwnerObject(marker);
    auto* group = owner && owner->getType() == kCgPoints ? dynamic_cast<CgPointsQV*>(owner) : nullptr;
    return group ? group->FindPointByKey(marker) : nullptr;
}

Object* NDCView::ResolvePick(HSelectionSet* selection, const POINT* screen, plg::Key key) {
    if (!selection || selection->GetSize() == 0) return nullptr;
    const plg::Key first = key ? key : selection->GetAt(0);
    if (Object* owner = GetOwnerObject(first); owner && !IsMarker(first)) {
        lastPickedKey_ = first;
        return owner;
    }
    struct Candidate {
        PointType* point;
        plg::Key key;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < selection->GetSize() && candidates.size() < kMostCandidates; ++i) {
        const plg::Key item = selection->GetAt(i);
        if (!IsMarker(item)) continue;
        PointType* point = PointOfMarker(item);
        if (Object* owner = point ? nullptr : GetOwnerObject(item); owner && owner->getType() == kDXFObject)
            point = NDCPickServices::Current().PointOfDrawingMarker(owner, item);
        if (!point) continue;
        candidates.push_back({point, item});
        lastPickedKey_ = item;
    }
    if (candidates.size() > 1 && screen) {
        std::vector<CString> rows{L"Multiple Points"};
        for (std::size_t i = 0; i < candidates.size() && i < kMostMenuRows; ++i)
            rows.push_back(candidates[i].point->getName() + L" : " + candidates[i].point->getCode());
        const int chosen = NDCPickServices::Current().ChooseFromMenu(rows, *screen);
        if (chosen < 0 || chosen >= int(candidates.size())) return nullptr;
        lastPickedKey_ = candidates[chosen].key;
        return candidates[chosen].point;
    }
    if (!candidates.empty()) return candidates.front().point;
    for (int i = 0; i < selection->GetSize(); ++i)
        if (Object* owner = GetOwnerObject(selection->GetAt(i))) {
            lastPickedKey_ = selection->GetAt(i);
            return owner;
        }
    return nullptr;
}

#include "program/map/NDCPickResolver.h"

#include "program/drawing/HSelectionSet.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/NDCPickServices.h"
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

CgPoint* NDCPickResolver::PointOfMarker(const NDCView& view, plg::Key marker) {
    // The project's points are registered by key; a background group's are found in the group.
    if (NDCModel* model = view.GetNDCModel())
        if (CgPoint* point = model->FindStoredPoint(marker)) return point;
    Object* owner = view.GetOwnerObject(marker);
    auto* group = owner && owner->getType() == kCgPoints ? dynamic_cast<CgPointsQV*>(owner) : nullptr;
    return group ? group->FindPointByKey(marker) : nullptr;
}

Object* NDCPickResolver::Resolve(NDCView& view, HSelectionSet* selection, const POINT* screen, plg::Key key) {
    if (!selection || selection->GetSize() == 0) return nullptr;
    const plg::Key first = key ? key : selection->GetAt(0);
    if (Object* owner = view.GetOwnerObject(first); owner && !IsMarker(first)) {
        view.SetLastPickedKey(first);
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
        PointType* point = PointOfMarker(view, item);
        if (Object* owner = point ? nullptr : view.GetOwnerObject(item);
            owner && owner->getType() == kDXFObject)
            point = NDCPickServices::Current().PointOfDrawingMarker(owner, item);
        if (!point) continue;
        candidates.push_back({point, item});
        view.SetLastPickedKey(item);
    }
    if (candidates.size() > 1 && screen) {
        std::vector<CString> rows{L"Multiple Points"};
        for (std::size_t i = 0; i < candidates.size() && i < kMostMenuRows; ++i)
            rows.push_back(candidates[i].point->getName() + L" : " + candidates[i].point->getCode());
        const int chosen = NDCPickServices::Current().ChooseFromMenu(rows, *screen);
        if (chosen < 0 || chosen >= int(candidates.size())) return nullptr;
        view.SetLastPickedKey(candidates[chosen].key);
        return candidates[chosen].point;
    }
    if (!candidates.empty()) return candidates.front().point;
    for (int i = 0; i < selection->GetSize(); ++i)
        if (Object* owner = view.GetOwnerObject(selection->GetAt(i))) {
            view.SetLastPickedKey(selection->GetAt(i));
            return owner;
        }
    return nullptr;
}

#include "program/map/NDCOpSelectArea.h"

#include "program/drawing/HEventInfo.h"
#include "program/drawing/HSelectionSet.h"
#include "program/drawing/HUtility.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/NDCOpSelectAperture.h"
#include "program/map/NDCPickResolver.h"
#include "program/map/NDCPickServices.h"
#include "shared-library/model/CgPoint.h"
#include "shared-library/model/CgPoints.h"
#include "shared-library/model/PointType.h"

NDCOpSelectArea::NDCOpSelectArea(HBaseView* view, int mode, int doRepeat, int doCapture)
    : HOpConstructRectangle(view, doRepeat, doCapture, false), mode_(mode) {
    NDCOpSelectAperture::ApplySelectability(view, mode);
}

int NDCOpSelectArea::OnLButtonUp(HEventInfo& event) {
    const bool wasStarted = started_;
    const int result = HOpConstructRectangle::OnLButtonUp(event);
    if (!wasStarted) return result;
    HSelectionSet* set = view_->GetSelectionSet();
    const unsigned flags = event.GetFlags();
    const bool shift = flags & HEventInfo::kShift;
    if (set && !(flags & (HEventInfo::kShift | HEventInfo::kControl))) {
        set->DeSelectAll();
        view_->EmitDeSelectAllMessage();
    }
    plg::OpenSegmentByKey(view_->GetViewKey());
    plg::SetHeuristics("no related selection limit");
    plg::CloseSegment();
    int count;
    if (exists_) {
        plg::Point lo = corners_[0], hi = corners_[1];
        HUtility::Order(&lo, &hi);
        count = plg::ComputeSelectionByArea(view_->GetViewKey(), "v", lo.x, hi.x, lo.y, hi.y);
    } else {
        const plg::Point at = event.GetMouseWindowPos();
        count = plg::ComputeSelection(view_->GetViewKey(), "v", at.x, at.y);
    }
    // Deliveries may start tools that pick again: work on a copy of the hits.
    const std::vector<plg::SelectionHit> hits =
        count > 0 ? plg::ShowSelection() : std::vector<plg::SelectionHit>{};
    for (const plg::SelectionHit& hit : hits) {
        if (shift) {
            if (set && !set->IsSelected(hit.key)) set->Select(hit.key);
            continue;
        }
        if (set && set->IsSelected(hit.key)) continue;
        Deliver(hit.key);
    }
    if (!hits.empty()) NDCPickServices::Current().DeliverAreaPickEnd();
    plg::OpenSegmentByKey(view_->GetViewKey());
    plg::SetHeuristics("related selection limit = 0");
    plg::CloseSegment();
    if (auto* map = dynamic_cast<NDCView*>(view_))
        map->UpdateDisplay(0);
    else
        view_->Update();
    return kDone;
}

void NDCOpSelectArea::Deliver(plg::Key key) {
    auto* map = dynamic_cast<NDCView*>(view_);
    if (!map) return;
    NDCPickServices& picks = NDCPickServices::Current();
    if (PointType* point = NDCPickResolver::PointOfMarker(*map, key)) {
        if (mode_ == 6 || mode_ == 8) picks.DeliverPickedPoint(point, key);
        return;
    }
    Object* owner = map->GetOwnerObject(key);
    if (!owner || owner->getType() != kCgPoints || (mode_ != 7 && mode_ != 8)) return;
    if (SegmentPnt* figure = picks.FindFigureByKey(static_cast<CgPoints*>(owner)->getFigures(), key))
        picks.DeliverPickedFigure(figure);
}

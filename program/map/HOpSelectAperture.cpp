#include "program/map/HOpSelectAperture.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HSelectionSet.h"

int HOpSelectAperture::OnLButtonDown(HEventInfo& event) {
    OnLButtonDown_Hoops7(event);
    return kContinue;
}

plg::Key HOpSelectAperture::OnLButtonDown_Hoops7(HEventInfo& event) {
    if (view_->GetSelectionInProgress()) return 0;
    const plg::Point at = event.GetMouseWindowPos();
    view_->SetSelectionInProgress(true);
    const int count = plg::ComputeSelection(view_->GetViewKey(), "v", at.x, at.y);
    view_->SetSelectionInProgress(false);
    for (const plg::SelectionHit& hit : plg::ShowSelection())
        HandleSelection(hit);
    return count > 0 ? plg::ShowSelection()[0].key : 0;
}

void HOpSelectAperture::HandleSelection(const plg::SelectionHit& hit) {
    if (HSelectionSet* set = view_->GetSelectionSet()) set->Select(hit.key);
}

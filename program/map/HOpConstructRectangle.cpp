#include "program/map/HOpConstructRectangle.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HUtility.h"

int HOpConstructRectangle::OnLButtonDown(HEventInfo& event) {
    first_ = new_ = event.GetMouseWindowPos();
    if (!started_) exists_ = false;
    started_ = true;
    return kContinue;
}

int HOpConstructRectangle::OnLButtonDownAndMove(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    new_ = event.GetMouseWindowPos();
    plg::OpenSegmentByKey(view_->GetConstructionKey());
    plg::FlushContents(".", "geometry");
    HUtility::InsertRectangle(".", first_.x, first_.y, new_.x, new_.y);
    if (centreMarker_) {
        plg::InsertMarker({(first_.x + new_.x) / 2, (first_.y + new_.y) / 2, 0});
        plg::SetVisibility("markers = on");
    }
    plg::CloseSegment();
    view_->Update();
    return kContinue;
}

int HOpConstructRectangle::OnLButtonUp(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonUp(event);
    new_ = event.GetMouseWindowPos();
    corners_[0] = first_;
    corners_[1] = new_;
    exists_ = first_.x != new_.x || first_.y != new_.y;
    started_ = false;
    ClearConstruction();
    return kDone;
}

void HOpConstructRectangle::ClearConstruction() {
    plg::OpenSegmentByKey(view_->GetConstructionKey());
    plg::FlushContents(".", "geometry");
    plg::CloseSegment();
    view_->Update();
}

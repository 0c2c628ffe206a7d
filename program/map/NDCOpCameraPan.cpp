#include "program/map/NDCOpCameraPan.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HEventInfo.h"

int NDCOpCameraPan::OnLButtonDown(HEventInfo& event) {
    SaveZoomHistory();
    started_ = true;
    first_ = new_ = event.GetMouseWorldPos();
    return kContinue;
}

int NDCOpCameraPan::OnLButtonDownAndMove(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    new_ = event.GetMouseWorldPos();
    const plg::Point delta{new_.x - first_.x, new_.y - first_.y, new_.z - first_.z};
    plg::OpenSegmentByKey(view_->GetSceneKey());
    plg::Camera camera = plg::ShowNetCamera();
    camera.target = {camera.target.x - delta.x, camera.target.y - delta.y, camera.target.z - delta.z};
    camera.position = {camera.position.x - delta.x, camera.position.y - delta.y, camera.position.z - delta.z};
    plg::SetCameraTarget(camera.target);
    plg::SetCameraPosition(camera.position);
    plg::CloseSegment();
    view_->CameraPositionChanged(false, false);
    Refresh();
    return kContinue;
}

int NDCOpCameraPan::OnLButtonUp(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    started_ = false;
    view_->CameraPositionChanged(true, true);
    Refresh();
    return kDone;
}

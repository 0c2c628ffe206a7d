#include "program/map/NDCOpCameraZoom.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HEventInfo.h"

namespace {

constexpr float kSmallestField = 0.05f;

float Clamped(float field) {
    return field > 0 && field < kSmallestField ? kSmallestField : field;
}

} // namespace

int NDCOpCameraZoom::OnLButtonDown(HEventInfo& event) {
    SaveZoomHistory();
    started_ = true;
    first_ = new_ = event.GetMouseWindowPos();
    plg::OpenSegmentByKey(view_->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    plg::CloseSegment();
    const plg::Point eye{camera.position.x - camera.target.x, camera.position.y - camera.target.y,
                         camera.position.z - camera.target.z};
    target_ = camera.target;
    distance_ = plg::ComputeVectorLength(eye);
    direction_ = plg::ComputeNormalizedVector(eye);
    width_ = camera.width;
    height_ = camera.height;
    return kContinue;
}

int NDCOpCameraZoom::OnLButtonDownAndMove(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    new_ = event.GetMouseWindowPos();
    const float a = new_.y - first_.y;
    plg::OpenSegmentByKey(view_->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    if (camera.width < 0.01f || camera.height < 0.01f) {
        plg::CloseSegment();
        return kContinue;
    }
    const plg::Point eye{camera.position.x - camera.target.x, camera.position.y - camera.target.y,
                         camera.position.z - camera.target.z};
    if (plg::ComputeVectorLength(eye) > 0.0000001f && a < 0.99f) {
        const float d = distance_ * (1 - a);
        plg::SetCameraPosition(
            {target_.x + direction_.x * d, target_.y + direction_.y * d, target_.z + direction_.z * d});
    }
    if (a <= 0.99f) plg::SetCameraField(Clamped(width_ * (1 - a)), Clamped(height_ * (1 - a)));
    plg::CloseSegment();
    view_->CameraPositionChanged(false, false);
    Refresh();
    return kContinue;
}

int NDCOpCameraZoom::OnLButtonUp(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    started_ = false;
    const plg::Point up = event.GetMouseWindowPos();
    if (up.x == first_.x && up.y == first_.y) {
        ZoomInAbout(event.GetMouseWorldPos());
        return kDone;
    }
    view_->CameraPositionChanged(true, true);
    Refresh();
    return kDone;
}

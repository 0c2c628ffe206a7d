#include "program/map/HOpCameraZoomBox.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HUtility.h"

#include <algorithm>
#include <cmath>

namespace {

plg::Point Sub(plg::Point a, plg::Point b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(plg::Point a, plg::Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

int HOpCameraZoomBox::OnLButtonUp(HEventInfo& event) {
    const bool wasStarted = started_;
    const int result = HOpConstructRectangle::OnLButtonUp(event);
    if (!wasStarted) return result;
    if (!exists_) return kCancelled;
    plg::Point a, b;
    const plg::Key scene = view_->GetSceneKey();
    if (!plg::ComputeCoordinates(scene, "local window", corners_[0], "world", a) ||
        !plg::ComputeCoordinates(scene, "local window", corners_[1], "world", b))
        return kDone;
    plg::OpenSegmentByKey(scene);
    plg::Camera camera = plg::ShowNetCamera();
    // The box in the camera's own axes: its centre moves to the target, its size becomes the field.
    const plg::Point forward = plg::ComputeNormalizedVector(Sub(camera.target, camera.position));
    const plg::Point right = plg::ComputeNormalizedVector(plg::ComputeCrossProduct(forward, camera.up));
    const plg::Point up = plg::ComputeCrossProduct(right, forward);
    const plg::Point centre{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    plg::Point shift = Sub(centre, camera.target);
    const float along = Dot(shift, forward);
    shift = {shift.x - forward.x * along, shift.y - forward.y * along, shift.z - forward.z * along};
    camera.target = {camera.target.x + shift.x, camera.target.y + shift.y, camera.target.z + shift.z};
    camera.position = {camera.position.x + shift.x, camera.position.y + shift.y, camera.position.z + shift.z};
    const plg::Point diagonal = Sub(b, a);
    camera.width = std::max(std::fabs(Dot(diagonal, right)), 1e-6f);
    camera.height = std::max(std::fabs(Dot(diagonal, up)), 1e-6f);
    const plg::Camera before = plg::ShowNetCamera();
    plg::CloseSegment();
    if (view_->GetSmoothTransition())
        HUtility::SmoothTransition(before, camera, view_);
    else
        view_->SetCamera(camera);
    view_->CameraPositionChanged(true, true);
    view_->Update();
    return kDone;
}

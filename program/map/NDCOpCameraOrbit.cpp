#include "program/map/NDCOpCameraOrbit.h"

#include "program/drawing/HBaseModel.h"
#include "program/drawing/HBaseView.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/HUtility.h"

#include <cmath>

namespace {

float Dot(plg::Point a, plg::Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The angle (radians) between the axis and its projection without component i; none for a
// near-parallel pair. Times the drag's magnitude it gives the step in degrees.
float AngleWithout(plg::Point axis, int i) {
    plg::Point flat = axis;
    (i == 0 ? flat.x : i == 1 ? flat.y : flat.z) = 0;
    const float c = Dot(axis, flat);
    if (c >= 0.999f && c <= 1.001f) return 0;
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c)));
}

} // namespace

plg::Point NDCOpCameraOrbit::TrackballPoint(float x, float y) {
    const float d = x * x + y * y;
    const float root = std::sqrt(d);
    if (root > 1) return {x / root, y / root, 0};
    return {x, y, std::sqrt(1 - d)};
}

void NDCOpCameraOrbit::ClearBox() {
    plg::OpenSegmentByKey(view_->GetConstructionKey());
    plg::FlushContents(".", "geometry");
    plg::CloseSegment();
}

int NDCOpCameraOrbit::OnLButtonDown(HEventInfo& event) {
    started_ = true;
    HBaseModel* model = view_->GetModel();
    plg::Point lo, hi;
    if (drawBox_ && model && model->GetModelKey() &&
        plg::ComputeBoundingCuboid(model->GetModelKey(), lo, hi)) {
        ClearBox();
        plg::OpenSegmentByKey(view_->GetConstructionKey());
        HUtility::InsertBox(lo, hi);
        plg::CloseSegment();
        Refresh();
    }
    const plg::Point at = event.GetMouseWindowPos();
    lastX_ = at.x;
    lastY_ = at.y;
    first_ = new_ = TrackballPoint(at.x, at.y);
    return kContinue;
}

int NDCOpCameraOrbit::OnLButtonDownAndMove(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    view_->SetViewMode(1);
    const plg::Point at = event.GetMouseWindowPos();
    new_ = TrackballPoint(at.x, at.y);
    plg::Point axis = plg::ComputeCrossProduct(first_, new_);
    const float m = std::hypot(at.x - lastX_, at.y - lastY_) * 90;
    if (axis.x != 0 || axis.y != 0 || axis.z != 0) {
        if (view_->GetHandedness() == HBaseView::HandednessRight) {
            axis.y = -axis.y;
            axis.z = -axis.z;
        }
        axis = plg::ComputeNormalizedVector(axis);
        angleHorizontal_ = (axis.x < 0 ? -1 : 1) * AngleWithout(axis, 0) * m;
        angleVertical_ = (axis.y < 0 ? 1 : -1) * AngleWithout(axis, 1) * m;
        angleRoll_ = (axis.z < 0 ? 1 : -1) * AngleWithout(axis, 2) * m;
        plg::OpenSegmentByKey(view_->GetSceneKey());
        if (!noVertical_) plg::OrbitCamera(angleVertical_, 0);
        if (!noHorizontal_) plg::OrbitCamera(0, angleHorizontal_);
        if (!noRoll_) plg::RollCamera(angleRoll_);
        plg::CloseSegment();
        view_->CameraPositionChanged(false, false);
    }
    first_ = new_;
    lastX_ = at.x;
    lastY_ = at.y;
    Refresh();
    return kContinue;
}

int NDCOpCameraOrbit::OnLButtonUp(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    started_ = false;
    if (drawBox_) {
        ClearBox();
        Refresh();
    }
    view_->CameraPositionChanged(true, true);
    return kDone;
}

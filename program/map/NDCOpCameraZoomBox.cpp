#include "program/map/NDCOpCameraZoomBox.h"

#include "program/drawing/HBaseView.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/HUtility.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr float kSmallestField = 0.05f;

float WindowAspect(plg::Key window) {
    float aspect = 1.0f;
    const std::string info = plg::ShowDeviceInfo(window, "window aspect ratio");
    if (std::sscanf(info.c_str(), "%f", &aspect) != 1 || !(aspect > 0)) aspect = 1.0f;
    return aspect;
}

void ClearOverlay(plg::Key overlay) {
    plg::OpenSegmentByKey(overlay);
    plg::FlushContents(".", "geometry");
    plg::UnsetOneVisibility("markers");
    plg::CloseSegment();
}

} // namespace

NDCOpCameraZoomBox::NDCOpCameraZoomBox(HBaseView* view, int doRepeat, int doCapture)
    : NDCCameraOperator(view, doRepeat, doCapture) {
    if (!view || !view->GetSceneKey()) return;
    plg::OpenSegmentByKey(view->GetSceneKey());
    plg::SetSelectability("on");
    plg::CloseSegment();
}

int NDCOpCameraZoomBox::OnLButtonDown(HEventInfo& event) {
    first_ = new_ = event.GetMouseWindowPos();
    if (!started_) {
        boxReady_ = false;
        started_ = true;
    }
    return kContinue;
}

int NDCOpCameraZoomBox::OnLButtonDownAndMove(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    new_ = event.GetMouseWindowPos();
    plg::OpenSegmentByKey(view_->GetOverlayKey());
    plg::FlushContents(".", "geometry");
    HUtility::InsertRectangle(".", first_.x, first_.y, new_.x, new_.y);
    if (markCentre_) {
        plg::InsertMarker({(first_.x + new_.x) / 2, (first_.y + new_.y) / 2, 0});
        plg::SetVisibility("markers = on");
    }
    plg::CloseSegment();
    Refresh();
    return kContinue;
}

int NDCOpCameraZoomBox::OnLButtonUp(HEventInfo& event) {
    if (!started_) return HBaseOperator::OnLButtonDownAndMove(event);
    SaveZoomHistory();
    new_ = event.GetMouseWindowPos();
    if (new_.x == first_.x && new_.y == first_.y) {
        started_ = false;
        ClearOverlay(view_->GetOverlayKey());
        ZoomInAbout(event.GetMouseWorldPos());
        return kDone;
    }
    corners_[0] = first_;
    corners_[1] = new_;
    boxReady_ = true;
    ClearOverlay(view_->GetOverlayKey());
    HUtility::Order(&corners_[0], &corners_[1]);
    if (SelectInBox()) FrameSelection();
    boxReady_ = false;
    started_ = false;
    Refresh();
    return kDone;
}

int NDCOpCameraZoomBox::SelectInBox() {
    if (view_->GetSelectionInProgress()) return 0;
    plg::OpenSegmentByKey(view_->GetSceneKey());
    const bool hadSelectability = plg::ShowExistence(view_->GetSceneKey(), "selectability");
    const std::string kept = hadSelectability ? plg::ShowSelectability() : std::string();
    plg::SetSelectability("geometry=on");
    plg::CloseSegment();
    view_->SetSelectionInProgress(true);
    const int found = plg::ComputeSelectionByArea(view_->GetViewKey(), "v", corners_[0].x, corners_[1].x,
                                                  corners_[0].y, corners_[1].y);
    view_->SetSelectionInProgress(false);
    plg::OpenSegmentByKey(view_->GetSceneKey());
    if (hadSelectability)
        plg::SetSelectability(kept);
    else
        plg::UnsetSelectability();
    plg::CloseSegment();
    return found > 0 && !plg::ShowSelection().empty();
}

void NDCOpCameraZoomBox::FrameSelection() {
    const plg::Key scene = view_->GetSceneKey();
    plg::Point a, b;
    if (!plg::ComputeCoordinates(scene, "local window", corners_[0], "world", a) ||
        !plg::ComputeCoordinates(scene, "local window", corners_[1], "world", b))
        return;
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (len < 0.01f) return;
    const plg::Point at = plg::ShowSelection()[0].world;
    plg::OpenSegmentByKey(scene);
    const plg::Camera before = plg::ShowNetCamera();
    plg::Camera camera = before;
    plg::Point dir{camera.position.x - camera.target.x, camera.position.y - camera.target.y,
                   camera.position.z - camera.target.z};
    if (dir.x == 0 && dir.y == 0) dir = {0, 1, 0};
    dir = plg::ComputeNormalizedVector(dir);
    camera.target = {at.x, at.y, before.target.z};
    float z = before.position.z;
    if (before.target.z == before.position.z) z = before.target.z != 0 ? 2.5f * before.target.z : 2.5f * len;
    if (camera.projection == plg::Projection::Orthographic)
        camera.position = {at.x, at.y, z};
    else
        camera.position = {at.x + 2.5f * len * dir.x, at.y + 2.5f * len * dir.y, z};
    float w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    const float aspect = WindowAspect(view_->GetViewKey());
    if (aspect > 1) {
        if (w > h)
            h = w / aspect;
        else
            w = h * aspect;
    } else if (w > h * aspect) {
        // A tall window: the short side grows, so the box always fits.
        h = w / aspect;
    } else {
        w = h * aspect;
    }
    camera.width = std::fmax(w, kSmallestField);
    camera.height = std::fmax(h, kSmallestField);
    plg::CloseSegment();
    if (view_->GetSmoothTransition())
        HUtility::SmoothTransition(before, camera, view_);
    else
        view_->SetCamera(camera);
}

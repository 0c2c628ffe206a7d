#include "program/map/NDCCameraOperator.h"

#include "program/drawing/HBaseModel.h"
#include "program/drawing/NDCView.h"
#include "program/drawing/NDCViewServices.h"

#include <algorithm>

NDCCameraOperator::NDCCameraOperator(HBaseView* view, int doRepeat, int doCapture)
    : HBaseOperator(view, doRepeat, doCapture) {
    HBaseModel* model = view ? view->GetModel() : nullptr;
    if (!model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    plg::SetSelectability("geometry=on");
    plg::CloseSegment();
}

void NDCCameraOperator::Refresh() {
    if (auto* map = dynamic_cast<NDCView*>(view_))
        map->UpdateDisplay(0);
    else
        view_->Update();
}

void NDCCameraOperator::ZoomInAbout(const plg::Point& tapped) {
    constexpr float kTapStep = 0.5f, kSmallestField = 0.05f;
    plg::OpenSegmentByKey(view_->GetSceneKey());
    const plg::Camera camera = plg::ShowNetCamera();
    const auto towards = [&](const plg::Point& p) {
        return plg::Point{tapped.x + (p.x - tapped.x) * kTapStep, tapped.y + (p.y - tapped.y) * kTapStep,
                          p.z};
    };
    plg::SetCameraTarget(towards(camera.target));
    plg::SetCameraPosition(towards(camera.position));
    plg::SetCameraField(std::max(camera.width * kTapStep, kSmallestField),
                        std::max(camera.height * kTapStep, kSmallestField));
    plg::CloseSegment();
    view_->CameraPositionChanged(true, true);
    Refresh();
}

void NDCCameraOperator::SaveZoomHistory() {
    NDCViewServices::Current().SaveZoomHistory();
}

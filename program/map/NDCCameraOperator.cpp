#include "program/map/NDCCameraOperator.h"

#include "program/map/HBaseModel.h"
#include "program/map/NDCView.h"
#include "program/map/NDCViewServices.h"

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

void NDCCameraOperator::SaveZoomHistory() {
    NDCViewServices::Current().SaveZoomHistory();
}

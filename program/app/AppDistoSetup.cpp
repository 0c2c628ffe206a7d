#include "program/app/AppDistoSetup.h"

#include "platform/framework/WindowSystem.h"
#include "program/app/CQuovaleApp.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/measure/TraverseCtrl.h"

namespace {

constexpr int kAccepted = 10, kBacksight = 11;

} // namespace

AppDistoSetup::~AppDistoSetup() = default;

void AppDistoSetup::Open(const structOrientate& record) {
    if (dialog_) return;
    dialog_ = std::make_unique<COrientateDistoSetupDlg>(*this, record, app_.IsLandscape());
    dialog_->ShowModeless(1);
}

int AppDistoSetup::IsSetupComplete() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetSetup().IsComplete(1) : 0;
}

COrientate AppDistoSetup::CurrentSetup() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->CopySetup() : COrientate();
}

void AppDistoSetup::SetSetupInForce(const COrientate& setup) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetSetup(setup);
}

int AppDistoSetup::IsAssistantOn() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetUseAssistantOnOpen() : 0;
}

void AppDistoSetup::SetAssistantDone(int done) {
    app_.SetAssistantDone(done);
}

void AppDistoSetup::DrawOrientation(const COrientate& setup) {
    COrientate drawn = setup;
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->DrawOrientation(&drawn);
}

void AppDistoSetup::WriteStorePoint(const Pnt& point) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteStorePoint(point);
}

void AppDistoSetup::StoreBacksight(const structOrientate& record, const Shot& shot) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->SetupDistoStation(kBacksight, &record, &shot);
}

void AppDistoSetup::Accepted(const structOrientate& record) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetupDistoStation(kAccepted, &record);
    deleteLater();
}

void AppDistoSetup::Cancelled() {
    deleteLater();
}

void AppDistoSetup::deleteLater() {
    // The dialog is still in its own handler.
    WindowSystem::PostTask([this] { dialog_.reset(); });
}

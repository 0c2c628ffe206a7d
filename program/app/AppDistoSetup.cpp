/*
 * Runs one modeless dialog and relays its requests to the traverse controller, the raw file or the
 * application itself. The controller is fetched anew for each call and may be null: queries then
 * answer 0 or a default set-up, and commands do nothing. On accept, the record is lent to the
 * controller through TakeAccepted for the length of one SetupStation call, and then the dialog is
 * closed.
 */
#include "program/app/AppDistoSetup.h"

#include "platform/framework/WindowSystem.h"
#include "program/app/CQuovaleApp.h"
#include "program/raw/CTDSRaw.h"
#include "program/totalstation/measure/TraverseCtrl.h"

AppDistoSetup::~AppDistoSetup() = default;

int AppDistoSetup::Open(const structOrientate& record) {
    // A second call leaves the existing dialog as it is, and the new record is ignored.
    if (dialog_) return 1;
    dialog_ = std::make_unique<COrientateDistoSetupDlg>(*this, record, app_.IsLandscape());
    dialog_->ShowModeless(1);
    return 1;
}

int AppDistoSetup::TakeAccepted(structOrientate& out) const {
    // accepted_ is set only while Accepted runs, so at other times out is left untouched and the
    // result is 0.
    if (!accepted_) return 0;
    out = *accepted_;
    return 1;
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
    // The controller takes a non-const pointer, so it gets a copy and the caller's set-up stays
    // unchanged.
    COrientate drawn = setup;
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->DrawOrientation(&drawn);
}

void AppDistoSetup::WriteStorePoint(const Pnt& point) {
    if (CTDSRaw* raw = app_.GetRawFile()) raw->WriteStorePoint(point);
}

void AppDistoSetup::StoreBacksight(const structOrientate& record, const Shot& shot) {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->SetupStation(TraverseCtrl::kSetupDistoObserved, &record, &shot);
}

void AppDistoSetup::Accepted(const structOrientate& record) {
    // Points at the caller's record without copying it, hence the reset to null before this method
    // returns. It must be set before SetupStation, so that a TakeAccepted made during that call
    // finds it.
    accepted_ = &record;
    if (TraverseCtrl* controller = app_.GetTraverseCtrl())
        controller->SetupStation(TraverseCtrl::kSetupDistoDone);
    accepted_ = nullptr;
    Close();
}

void AppDistoSetup::Cancelled() {
    Close();
}

void AppDistoSetup::Close() {
    // dialog_ stays set until the posted task runs. Resetting an empty pointer does nothing, so a
    // second Close before then merely posts a spare task.
    if (!dialog_) return;
    // The dialog is still in its own handler.
    WindowSystem::PostTask([this] { dialog_.reset(); });
}

/*
 * Clears the application's ready flag on construction and puts the saved value back on
 * destruction.
 */
#include "program/drawing/CNDCUpdateLock.h"

#include "program/drawing/CMapAppServices.h"
#include "program/drawing/NDCView.h"
#include "shared-library/appbase/CQVBaseApp.h"

CNDCUpdateLock::CNDCUpdateLock() {
    CMapAppServices& app = CMapAppServices::Current();
    savedReady_ = app.IsReady();
    app.SetReady(0);
}

CNDCUpdateLock::~CNDCUpdateLock() {
    CMapAppServices::Current().SetReady(savedReady_);
    // A nested lock saved 0, so it restores 0 and leaves the redraw to the outer one.
    if (savedReady_ != 1 || noFinalUpdate_) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    if (NDCView* view = app ? app->GetNDCView() : nullptr) view->UpdateDisplay(1);
}

#include "program/map/CNDCUpdateLock.h"

#include "program/app/CQuovaleApp.h"
#include "program/map/NDCView.h"

CNDCUpdateLock::CNDCUpdateLock() {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app) return;
    savedReady_ = app->IsReady();
    app->SetStarted(0);
}

CNDCUpdateLock::~CNDCUpdateLock() {
    CQuovaleApp* app = CQuovaleApp::Current();
    if (!app) return;
    app->SetStarted(savedReady_);
    if (savedReady_ != 1 || noFinalUpdate_) return;
    if (NDCView* view = app->GetNDCView()) view->UpdateDisplay(1);
}

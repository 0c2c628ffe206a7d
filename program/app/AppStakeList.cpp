/*
 * Passes stake list requests to the application's single dialog call, and set-up and orientation
 * requests to the measurement controller and the driver; without a controller or driver, nothing
 * happens or 0 comes back.
 */
#include "program/app/AppStakeList.h"

#include "program/app/AppStkServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"

void AppStkDialogs::ShowStakeList() {
    app_.ShowStakeList(nullptr, nullptr);
}

void AppStkDialogs::ShowStakeListFor(CXGDialog* owner, const Pnt* point) {
    app_.ShowStakeList(owner, point);
}

void AppStkServices::SetupStation() {
    if (TraverseCtrl* controller = app_.GetTraverseCtrl()) controller->SetupStation(0);
}

int AppStkServices::IsOriented() {
    T2* driver = app_.GetT2();
    return driver ? driver->IsOriented() : 0;
}

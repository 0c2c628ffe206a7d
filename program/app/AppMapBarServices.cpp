#include "program/app/AppMapBarServices.h"

#include "program/app/CQuovaleView.h"
#include "program/roads/CAlignSettings.h"
#include "program/stakeout/StkManager.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"

void AppMapBarServices::RestoreZoomHistory() {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->ZoomHistory(0);
}

int AppMapBarServices::IsRoadLinePick() {
    CQVBaseApp* app = CQVBaseApp::Current();
    auto* stake = app ? dynamic_cast<StkManager*>(app->GetStakeManagerBase()) : nullptr;
    return stake && stake->HasAlignSettings() && stake->GetAlignSettings()->IsPickingReferenceLine() ? 1 : 0;
}

int AppMapBarServices::GetSetupPoints(Pnt& station, Pnt& backsight) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    if (!controller) return 0;
    COrientate setup = controller->CopySetup();
    const Pnt* occupied = setup.GetStationPnt();
    const Pnt* sighted = setup.GetBacksightPnt();
    station = occupied ? *occupied : Pnt();
    backsight = sighted ? *sighted : Pnt();
    return 1;
}

int AppMapBarServices::GetStationPnt(Pnt& station) {
    TraverseCtrl* controller = TraverseCtrl::Registered();
    if (!controller) return 0;
    COrientate setup = controller->CopySetup();
    const Pnt* occupied = setup.GetStationPnt();
    if (!occupied) return 0;
    station = *occupied;
    return 1;
}

int AppMapBarServices::IsOriented() {
    T2* driver = CT2Services::Current().GetDriver();
    return driver ? driver->IsOriented() : 0;
}

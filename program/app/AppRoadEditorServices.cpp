#include "program/app/AppRoadEditorServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/stakeout/StkManager.h"

int AppRoadEditorServices::DynamicHorizontal() {
    StkManager* stake = app_.GetStakeManager();
    return stake ? stake->GetDynamicHorizontal() : 1;
}

#include "program/totalstation/CBasicMeasureObserver.h"

#include "program/totalstation/CBasicMeasureDlg.h"

void CBasicMeasureObserver::Notify(UINT, UINT, UINT) {
    if (screen_) screen_->UpdateValues();
}

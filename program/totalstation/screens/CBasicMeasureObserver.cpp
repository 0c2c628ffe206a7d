/*
 * Passes each notification on as a refresh of the values, if a screen is set.
 */
#include "program/totalstation/screens/CBasicMeasureObserver.h"

#include "program/totalstation/screens/CBasicMeasureDlg.h"

void CBasicMeasureObserver::Notify(UINT, UINT, UINT) {
    if (screen_) screen_->UpdateValues();
}

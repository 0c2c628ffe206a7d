#pragma once
// Brings the basic-measure screen's refresh to the user-interface thread: the main frame notifies
// its observers when it handles "T2_Measure".
#include "shared-library/appbase/CObserver.h"

class CBasicMeasureDlg;

class CBasicMeasureObserver : public CObserver {
public:
    ~CBasicMeasureObserver() override = default;
    void Notify(UINT message, UINT wParam, UINT lParam) override;
    void SetScreen(CBasicMeasureDlg* screen) { screen_ = screen; }

private:
    CBasicMeasureDlg* screen_ = nullptr;
};

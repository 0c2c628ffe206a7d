#pragma once
// The receiver tool screens' view of the application: the project's coordinate system, the
// vertical model text and the site calibration state for the position read-out, and a project
// point for the seed position.
#include "program/gnss/screens/CGnssToolServices.h"

class CQuovaleApp;

class AppGnssTools : public CGnssToolServices {
public:
    explicit AppGnssTools(CQuovaleApp& app);
    ~AppGnssTools() override;

    CString GetProjectCoordSys() override;
    int IsCalibrationActive() override;
    CString GetVerticalModelText() override;
    int ChooseProjectPoint(CWnd* parent, GnssChosenPoint& point) override;

private:
    CQuovaleApp& app_;
};

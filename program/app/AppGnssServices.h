#pragma once
// The application's side of the GNSS profile set: the GNSS manager's profile set, its receiver and
// saved correction servers, the settings file and administrator mode.
#include "program/gnss/CGnssServices.h"

class CQuovaleApp;
class G2Base;

class AppGnssServices : public CGnssServices {
public:
    explicit AppGnssServices(CQuovaleApp& app) : app_(app) {}

    CGPSConfig* GetProfileSet() override;
    int SaveSettingsFile() override;
    int CheckAdminMode() override;
    int IsReceiverActive() override;
    int HasCurrentDriver() override;
    int SetElevationMask() override;
    void RunDriverTask(int task) override;
    int IsDataLinkStarted() override;
    void StopDataLink() override;
    int HasTiltSensor() override;
    CRTCMTransformaitonMessages* GetRTCMMessages() override;
    DepthSounder* GetDepthSounder() override;
    CString GetSolutionText(unsigned solution, int form) override;
    int HasCorrectionServer(const GnssCorrectionServer& server) override;
    void AddCorrectionServer(const GnssCorrectionServer& server) override;

private:
    G2Base* driver();

    CQuovaleApp& app_;
};

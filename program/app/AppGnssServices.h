#pragma once
// The application's side of the GNSS profile set: the one profile set it owns until the GNSS
// manager holds it, the settings file and administrator mode. The receiver's answers stay those
// of no receiver until the GNSS manager exists.
#include "program/gnss/CGnssServices.h"

class CQuovaleApp;

class AppGnssServices : public CGnssServices {
public:
    explicit AppGnssServices(CQuovaleApp& app) : app_(app) {}

    CGPSConfig* GetProfileSet() override;
    int SaveSettingsFile() override;
    int CheckAdminMode() override;

private:
    CQuovaleApp& app_;
};

#pragma once
// The road stakeout screens' view of the application: the program INI file written at once when
// station and offset stakeout changes the station interval. The rest keeps the defaults.
#include "program/roads/CRoadStakeServices.h"

class CQuovaleApp;

class AppRoadStakeServices : public CRoadStakeServices {
public:
    explicit AppRoadStakeServices(CQuovaleApp& app) : app_(app) {}
    void SaveProgramSettings() override;

private:
    CQuovaleApp& app_;
};

#include "program/app/AppGnssServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/settings/CSettingsXML.h"

CGPSConfig* AppGnssServices::GetProfileSet() {
    return app_.GetGPSConfig();
}

int AppGnssServices::SaveSettingsFile() {
    return app_.GetSettingsXML()->SaveDefault();
}

int AppGnssServices::CheckAdminMode() {
    return app_.CheckAdminMode(1);
}

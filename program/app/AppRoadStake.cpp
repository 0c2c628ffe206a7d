#include "program/app/AppRoadStake.h"

#include "program/app/CQuovaleApp.h"

void AppRoadStakeServices::SaveProgramSettings() {
    // The application tells the user itself when the file cannot be written.
    app_.SaveSettings(nullptr);
}

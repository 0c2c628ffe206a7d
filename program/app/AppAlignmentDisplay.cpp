#include "program/app/AppAlignmentDisplay.h"

#include "program/app/CQuovaleApp.h"

AppAlignmentDisplay::AppAlignmentDisplay(CQuovaleApp& app) : app_(app) {
    CAlignmentDisplayServices::Install(this);
}

AppAlignmentDisplay::~AppAlignmentDisplay() {
    if (&Current() == this) CAlignmentDisplayServices::Install(nullptr);
}

int AppAlignmentDisplay::ElementStationLabels() {
    return app_.GetElementStationLabels();
}

unsigned AppAlignmentDisplay::StationMarkInterval() {
    return app_.GetStationMarkInterval();
}

unsigned AppAlignmentDisplay::StationTextRotation() {
    return app_.GetStationTextRotation();
}

unsigned AppAlignmentDisplay::StationTextSize() {
    return app_.GetStationTextSize();
}

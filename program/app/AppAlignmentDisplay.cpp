#include "program/app/AppAlignmentDisplay.h"

#include "program/app/CQuovaleApp.h"

AppAlignmentDisplay::AppAlignmentDisplay(CQuovaleApp& app) : app_(app) {
    CAlignmentDisplay::Install(this);
}

AppAlignmentDisplay::~AppAlignmentDisplay() {
    if (&Current() == this) CAlignmentDisplay::Install(nullptr);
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

#pragma once
// The alignment drawing as the application runs it: the station mark settings of the program
// settings dialog, kept by the application object. Installed by the application for its own life.
#include "program/projectmodel/CAlignmentDisplayServices.h"

class CQuovaleApp;

class AppAlignmentDisplay : public CAlignmentDisplayServices {
public:
    // Installs itself; the destructor puts the default back.
    explicit AppAlignmentDisplay(CQuovaleApp& app);
    ~AppAlignmentDisplay() override;
    AppAlignmentDisplay(const AppAlignmentDisplay&) = delete;
    AppAlignmentDisplay& operator=(const AppAlignmentDisplay&) = delete;

    int ElementStationLabels() override;
    unsigned StationMarkInterval() override;
    unsigned StationTextRotation() override;
    unsigned StationTextSize() override;

private:
    CQuovaleApp& app_;
};

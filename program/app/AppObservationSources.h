#pragma once
// What the observation bar reads of the application: its display settings in the program INI file
// and the main frame's observation state; and the document's alignment changes that reach the bar.
// Design, echo sounder and the receiver's options keep their "not set" answers until they land.
#include "program/projectmodel/ProjectServices.h"
#include "program/totalstation/CObservationSources.h"

class CQuovaleApp;

class AppObservationSources : public CObservationSources {
public:
    explicit AppObservationSources(CQuovaleApp& app) : app_(app) {}

    int GetFontSize() override;
    void SetFontSize(int points) override;
    int GetObservationState() override;
    void ShowObservationBar(int show) override;
    void RecalcFrameLayout() override;

private:
    CQuovaleApp& app_;
};

class AppAlignmentServices : public CAlignmentServices {
public:
    void SetAlignmentActive(int active) override;
};

#pragma once
// What the observation bar reads of the application: its display settings in the program INI file
// and the main frame's observation state; the design the station and offset rows are computed on
// (the stakeout's reference line, else the current alignment); the conversion engine's vertical
// model; and the connected receiver's echo sounder, L-band service and tilt sensor with the
// profile's electronic bubble. And the document's alignment changes that reach the bar.
#include "program/projectmodel/ProjectServices.h"
#include "program/totalstation/screens/CObservationSourceServices.h"

class CQuovaleApp;
class G2Base;

class AppObservationSources : public CObservationSourceServices {
public:
    explicit AppObservationSources(CQuovaleApp& app) : app_(app) {}

    int GetFontSize() override;
    void SetFontSize(int points) override;
    int GetObservationState() override;
    void ShowObservationBar(int show) override;
    void RecalcFrameLayout() override;
    int GetStationOffsetTexts(const Pnt& point, int gnss, CString* station, CString* offset,
                              CString* heightDifference) override;
    int IsVerticalModelEllipsoidal() override;
    int IsEchoSounderRunning() override;
    int GetDepth(int waitMs, double* metres, int* valid, CString* status) override;
    int IsLBandInUse() override;
    int HasTiltSensor() override;
    int IsBubbleEnabled() override;
    void SetLevelData(G2LevelCtrl& control, const G2Data& data) override;

private:
    G2Base* driver();

    CQuovaleApp& app_;
};

class AppAlignmentServices : public CAlignmentServices {
public:
    void SetAlignmentActive(int active) override;
};

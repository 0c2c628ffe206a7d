#pragma once
// The frame's neighbours as the program has them: the group codes' (GroupCodeHandlers), the map
// view's pick tool and the total-station driver's calls of the frame, its key map and its bars.
// Without a driver every answer is the default one.
#include "program/app/GroupCodeHandlers.h"

class T2;

class AppFrameNeighbours : public GroupCodeHandlers {
public:
    explicit AppFrameNeighbours(CQuovaleApp& app) : GroupCodeHandlers(app), app_(app) {}

    // Until the measuring bar lands, its slot's placeholder takes the bar's measure command.
    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override;

    // The tool states reach the map's pick operator, so that a tool asking for figures gets them.
    int HasMapView() override;
    void SetPickOperator(int mode) override;

    int IsConnected() override;
    int IsOriented() override;
    int IsLaserRangefinder() override;
    int IsDistoSelected() override;
    void SetLiveUpdate(int on) override;
    int IsTracking() override;
    void SetMeasureMode(int mode, int showProgress) override;
    UINT GetModelCode() override;
    void SendPrismSetting() override;
    int HasFunction(T2Function function) override;
    int GetFunctionState(T2Function function) override;
    void SetFunctionState(T2Function function, int on) override;
    int FindTargetIndex(int rank) override;
    CString GetTargetName(int index) override;
    int SetTargetIndex(int kind, int index) override;
    void ApplyTarget() override;

private:
    T2* driver() const;

    CQuovaleApp& app_;
};

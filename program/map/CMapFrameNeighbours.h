#pragma once
// The frame's neighbours among the map and point screens: the view-control, point and line
// selection, 3D, measuring and drawing bars are made, started and read here, the point database
// opens, the map view takes the arrow keys' camera steps and the calibration's control-point
// windows close. The application's neighbours derive from it; tests that show these bars without
// the application install one.
#include "program/ui/CFrameNeighbourServices.h"

class CMapFrameNeighbours : public CFrameNeighbourServices {
public:
    std::unique_ptr<CXGToolbar> CreateBar(MainFrameBar slot) override;
    int StartTool(MainFrameBar bar, const ToolStart& start) override;
    void EndTool(MainFrameBar bar) override;
    CgPoint* GetSelectedPoint() override;
    CString GetSelectPointText() override;
    CSelectPointToolbar* GetSelectPointBar() override;
    void* GetPickedFigure() override;
    void* GetPickedAlignment() override;
    void PanStep(int dx, int dy) override;
    void ZoomStep(int step) override;
    void OrbitStep(int dx, int dy) override;
    int GetNavigationMode() override;
    void ClearPendingNavigation() override;
    void SetColorMode(int mode) override;
    void TransformControlClose() override;
    void TransformControlRTSClose() override;
    void ShowPointDatabase() override;
    CgPoint* BrowsePoint(int option) override;
};

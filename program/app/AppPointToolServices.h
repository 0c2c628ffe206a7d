#pragma once
// What the point table and the drawing tool bar reach of the program beyond the project: the map
// model's sketch layer and markers, the map view, the main frame's view-control and worker bars,
// the program menu, the offset tool and the calibration's control-point matching.
#include "program/points/CPointToolServices.h"

class CQuovaleApp;
class NDCModel;
class NDCView;

class AppPointToolServices : public CPointToolServices {
public:
    explicit AppPointToolServices(CQuovaleApp& app) : app_(app) {}

    void ShowViewControl(int mode) override;
    void ActivateWorkerTool(CWnd* screen) override;
    void PostProgramMenu() override;
    void ClearSketch() override;
    void OpenSketch() override;
    void SketchMarker(const Pnt& at) override;
    void SketchLine(const Pnt& from, const Pnt& to, int colourIndex, int arrow) override;
    void SketchArc(const Pnt& start, const Pnt& end, const Pnt& centre, int counterClockwise) override;
    void UpdateDisplay() override;
    void ClearMarkers(int kind) override;
    void InsertMarker(const Pnt& at, int bitmap) override;
    void PanToPoint(const Pnt& at) override;
    void StartOffsetTool(const CgPoint& point) override;
    // The point table's stake button: point staking of the point.
    void StakePoint(const CgPoint& point) override;
    void ShowControlPointMatch(CGridCtrl& grid) override;
    // The rotate, translate and scale page on the grid's selected rows.
    void StartRotateTranslate(CGridCtrl& grid) override;
    int HasRangefinder() override;
    // The driver's laser listener and its last reading.
    void SetReadingListener(CWnd* listener) override;
    MeterReading GetLastReading() override;

private:
    NDCModel* model() const;
    NDCView* view() const;

    CQuovaleApp& app_;
    long sketch_ = 0;
};

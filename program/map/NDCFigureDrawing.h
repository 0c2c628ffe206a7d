#pragma once
// The figures' drawing served by the map model: segments, styles and figure linework go into the
// map's graphics.
#include "program/projectmodel/CFigureDrawingServices.h"

#include <functional>
#include <map>

class NDCModel;
class NDCView;

class NDCFigureDrawing : public CFigureDrawingServices {
public:
    // view gives the map view, null while there is none.
    NDCFigureDrawing(NDCModel& model, std::function<NDCView*()> view);

    // The active figure is drawn only while the map view exists.
    bool HasView() override;

    void OpenByKey(long key) override;
    long OpenSubSegment() override;
    void OpenActiveFigureLayer() override;
    void Close() override;
    bool HasStyle(long key) override;
    void SetStyle(long styleKey) override;
    void SetUserData(const void* data) override;
    void SetCallback(const CString& option) override;
    void SetGeometryColor(int index) override;
    void SetActiveFigureAttributes() override;
    void FlushContents() override;
    void DeleteByKey(long key) override;
    bool IsValidKey(long key) override;

    long FindCodeSegment(const CString& code) override;
    void RegisterCodeSegment(const CString& code, long key) override;

    long InsertLine(const Pnt& from, const Pnt& to) override;
    long InsertFigureArc(const SegmentPnt* start, int* turn) override;
    long InsertFigureCurve(const SegmentPnt* start, int* turn) override;
    long InsertFigureSpline(const SegmentPnt* start) override;
    void InsertMarker(const Pnt& at, int bitmap, int kind) override;
    void ClearMarkers(int kind) override;
    void UpdateDisplay() override;

    long CreateCodeStyle(int styleNumber, FeatureControl& feature, int defaultColor) override;

private:
    NDCView* view() const;

    NDCModel& model_;
    std::function<NDCView*()> view_;
    std::map<CString, long> codeSegments_;
};

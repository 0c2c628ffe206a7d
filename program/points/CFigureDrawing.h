#pragma once
// The map model and graphics segments as the figures and the feature-code library draw into
// them. This implementation keeps a record of every call, one line each, and hands out keys of
// its own; the map model replaces it when it is connected. Install null for "no map".
#include "platform/framework/CString.h"

#include <map>
#include <vector>

class FeatureControl;
class Pnt;
class SegmentPnt;

class CFigureDrawing {
public:
    // The built-in instance keeps no record, so that a long session does not grow it.
    explicit CFigureDrawing(bool keepRecord = true) : keepRecord_(keepRecord) {}
    CFigureDrawing(const CFigureDrawing&) = delete;
    CFigureDrawing& operator=(const CFigureDrawing&) = delete;
    virtual ~CFigureDrawing() = default;

    // The installed drawing, or null when there is no map model.
    static CFigureDrawing* Current();
    static void Install(CFigureDrawing* drawing);
    // The built-in recorder, which is current until something else is installed.
    static CFigureDrawing& Recorder();

    virtual bool HasView() { return true; }

    // Segments. Open* make the segment the current one until its Close.
    virtual void OpenByKey(long key);
    // A new anonymous segment inside the current one; its key.
    virtual long OpenSubSegment();
    // The active-figure layer ("workarea/activefig" of the map view), made when missing.
    virtual void OpenActiveFigureLayer();
    virtual void Close();
    virtual bool HasStyle(long key);
    virtual void SetStyle(long styleKey);
    virtual void SetUserData(const void* data);
    virtual void SetCallback(const CString& option);
    virtual void SetGeometryColor(int index);
    // Pattern "----", weight 2, marker size 2, lines and markers visible.
    virtual void SetActiveFigureAttributes();
    virtual void FlushContents();
    virtual void DeleteByKey(long key);
    virtual bool IsValidKey(long key);

    // The point group's map from code to drawing segment.
    virtual long FindCodeSegment(const CString& code);
    virtual void RegisterCodeSegment(const CString& code, long key);

    // Geometry in the current segment; each returns its key.
    virtual long InsertLine(const Pnt& from, const Pnt& to);
    // An arc from the vertex around its next vertex (the centre) to the one after; turn receives
    // 0 clockwise, 1 counter-clockwise.
    virtual long InsertFigureArc(const SegmentPnt* start, int* turn);
    // An arc through the next vertex to the one after.
    virtual long InsertFigureCurve(const SegmentPnt* start, int* turn);
    // The smooth curve from the vertex through the consecutive smooth vertices.
    virtual long InsertFigureSpline(const SegmentPnt* start);
    virtual void InsertMarker(const Pnt& at, int bitmap, int kind);
    virtual void ClearMarkers(int kind);
    virtual void UpdateDisplay();

    // The style segment of a feature code ("csvrec%d", or the no-code style for number -1).
    virtual long CreateCodeStyle(int styleNumber, FeatureControl& feature, int defaultColor);

    const std::vector<CString>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

protected:
    void record(const CString& line) {
        if (keepRecord_) log_.push_back(line);
    }

private:
    bool keepRecord_;
    long nextKey_ = 1000;
    std::vector<CString> log_;
    std::map<CString, long> codeSegments_;
    std::vector<long> styled_;
    std::vector<long> deleted_;
};

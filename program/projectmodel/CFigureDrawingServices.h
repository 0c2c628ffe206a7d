#pragma once
// The map model and graphics segments as the figures and the feature-code library draw into
// them. The map installs its drawing when it is connected; until then, and with null installed,
// there is no map and nothing is drawn.
#include "platform/framework/CString.h"

class FeatureControl;
class Pnt;
class SegmentPnt;

class CFigureDrawingServices {
public:
    CFigureDrawingServices() = default;
    CFigureDrawingServices(const CFigureDrawingServices&) = delete;
    CFigureDrawingServices& operator=(const CFigureDrawingServices&) = delete;
    virtual ~CFigureDrawingServices() = default;

    // The installed drawing, or null when there is no map model.
    static CFigureDrawingServices* Current();
    static void Install(CFigureDrawingServices* drawing);

    virtual bool HasView() = 0;

    // Segments. Open* make the segment the current one until its Close.
    virtual void OpenByKey(long key) = 0;
    // A new anonymous segment inside the current one; its key.
    virtual long OpenSubSegment() = 0;
    // The active-figure layer ("workarea/activefig" of the map view), made when missing.
    virtual void OpenActiveFigureLayer() = 0;
    virtual void Close() = 0;
    virtual bool HasStyle(long key) = 0;
    virtual void SetStyle(long styleKey) = 0;
    // The object a pick on the current segment's geometry leads back to.
    virtual void SetUserData(const void* data) = 0;
    virtual void SetCallback(const CString& option) = 0;
    virtual void SetGeometryColor(int index) = 0;
    // Pattern "----", weight 2, marker size 2, lines and markers visible.
    virtual void SetActiveFigureAttributes() = 0;
    virtual void FlushContents() = 0;
    virtual void DeleteByKey(long key) = 0;
    virtual bool IsValidKey(long key) = 0;

    // The point group's map from code to drawing segment.
    virtual long FindCodeSegment(const CString& code) = 0;
    virtual void RegisterCodeSegment(const CString& code, long key) = 0;

    // Geometry in the current segment; each returns its key.
    virtual long InsertLine(const Pnt& from, const Pnt& to) = 0;
    // An arc from the vertex around its next vertex (the centre) to the one after; turn receives
    // 0 clockwise, 1 counter-clockwise.
    virtual long InsertFigureArc(const SegmentPnt* start, int* turn) = 0;
    // An arc through the next vertex to the one after.
    virtual long InsertFigureCurve(const SegmentPnt* start, int* turn) = 0;
    // The smooth curve from the vertex through the consecutive smooth vertices.
    virtual long InsertFigureSpline(const SegmentPnt* start) = 0;
    virtual void InsertMarker(const Pnt& at, int bitmap, int kind) = 0;
    virtual void ClearMarkers(int kind) = 0;
    virtual void UpdateDisplay() = 0;

    // The style segment of a feature code ("csvrec%d", or the no-code style for number -1): the
    // code's marker symbol, its size (symbol size units, 1 the graphics system's marker size 1 on
    // the base screen), marker colour and line colour. Made again in place when it exists.
    virtual long CreateCodeStyle(int styleNumber, FeatureControl& feature, int defaultColor) = 0;
};

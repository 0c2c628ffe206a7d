#pragma once
// What alignments and chains need from the application and the map to draw themselves: the
// station mark settings, the marker layer and the open segment. The default draws into the map model
// and, with no application to keep the settings, draws no station marks; the application installs
// its own settings, tests a recorder.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

#include <functional>
#include <memory>

class AlignmentQV;
class NDCModelWorkArea;
class Object;

class CAlignmentDisplayServices {
public:
    // A marker with its station label; the equation flag sets the label on the other side.
    struct Mark {
        Pnt point;
        int imageId = 0;
        int kind = 0;
        CString label;
        double rotation = 0.0;
        double size = 0.0;
        int equation = 0;
    };

    CAlignmentDisplayServices();
    virtual ~CAlignmentDisplayServices();
    static CAlignmentDisplayServices& Current();
    static void Install(CAlignmentDisplayServices* display);

    // 1: a mark at the end of every element.
    virtual int ElementStationLabels() { return 0; }
    // 0: no interval marks; else the interval in the project's length unit.
    virtual unsigned StationMarkInterval() { return 0; }
    // 1 at 90, 2 at 0, 3 at 45 degrees, anything else square to the alignment.
    virtual unsigned StationTextRotation() { return 0; }
    // 0 small, 2 large, anything else medium.
    virtual unsigned StationTextSize() { return 1; }
    virtual int UseLegacyBitmaps();

    virtual void ClearMarkers(int kind);
    virtual void InsertMark(const Mark& mark);
    // Lines and arcs into the open segment.
    virtual void InsertLine(const Pnt& from, const Pnt& to);
    virtual void InsertArc(const Pnt& start, const Pnt& onArc, const Pnt& end);
    // Removes the geometry of the open segment before it is drawn again; the map model keeps no
    // geometry by segment yet, so the default has nothing to remove.
    virtual void FlushGeometry() {}

    // The open project's current alignment, or null.
    virtual const AlignmentQV* CurrentAlignment();
    // Opens the work area's "alignment" layer and empties it; styled, it draws in the current
    // alignment's colour and weight. Every open is matched by a close.
    virtual void OpenCurrentLayer(int styled);
    virtual void CloseCurrentLayer();
    // draw runs with the element's own segment open and emptied (made when missing).
    virtual void RebuildElement(Object& element, const std::function<void()>& draw);
    // The map view redraws when there is one.
    virtual void UpdateMap();

private:
    std::unique_ptr<NDCModelWorkArea> currentLayer_;
};

#pragma once
// What the station marks of the current alignment need from the application and the map: the
// mark settings and the marker layer. The default reads the application's label settings and
// draws into the map model; tests install a recorder.
#include "platform/framework/CString.h"
#include "shared-library/computation/Pnt.h"

class CAlignmentDisplay {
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

    virtual ~CAlignmentDisplay() = default;
    static CAlignmentDisplay& Current();
    static void Install(CAlignmentDisplay* display);

    // 1: a mark at the end of every element.
    virtual int ElementStationLabels() { return 0; }
    // 0: no interval marks; else the interval in the project's length unit.
    virtual unsigned StationMarkInterval() { return 0; }
    virtual unsigned StationTextRotation();
    virtual unsigned StationTextSize();
    virtual int UseLegacyBitmaps();

    virtual void ClearMarkers(int kind);
    virtual void InsertMark(const Mark& mark);
};

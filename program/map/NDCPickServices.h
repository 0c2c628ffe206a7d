#pragma once
// Where the map's picks go: the main frame's pick receiver and tool state, the main view's pick place
// and picked object, the figure store and the choice menu. The defaults deliver nothing; the main
// frame installs its own, tests install fakes that record what they receive.
#include "outside/plgraphics/Graphics.h"
#include "platform/framework/CString.h"
#include "platform/framework/WindowTypes.h"

#include <vector>

class CFiguresBase;
class CgPoint;
class Object;
class Pnt;
class PointType;
class SegmentPnt;

class NDCPickServices {
public:
    virtual ~NDCPickServices() = default;
    static NDCPickServices& Current();
    // Null puts the defaults back. The caller keeps ownership.
    static void Install(NDCPickServices* services);

    // The main frame's UI mode.
    virtual int UIMode() { return 0; }
    // Deliveries to the pick receiver: kind 2 point (the object, or only a key), 3 figure, 10 object,
    // 9 the end of an area pick.
    virtual void DeliverPickedPoint(PointType* point, plg::Key key) {}
    virtual void DeliverPickedFigure(SegmentPnt* figure) {}
    virtual void DeliverPickedObject(Object* object) {}
    virtual void DeliverAreaPickEnd() {}
    virtual void SetCurrentPoint(PointType* point) {}
    virtual void SetCurrentFigure(SegmentPnt* figure) {}
    // The measurement controller's active dialog takes the point.
    virtual void HandPointToMeasurement(PointType* point) {}
    // The main view's pick place (screen pixels) and picked object.
    virtual void SetPickPoint(POINT screen) {}
    virtual void SetPickedObject(Object* object) {}
    // The map tool bar at a world point in project coordinates.
    virtual void ActivateMapTool(const Pnt& at) {}
    virtual void ActivateRoadTool(Object* alignment) {}
    virtual void ActivateParcelTool(Object* parcel) {}
    // The document's current alignment, null for none; redraw 0 sets only the member.
    virtual void SetCurrentAlignment(Object* alignment, int redraw) {}
    virtual void PostCommand(unsigned id) {}

    // The figure piece drawn with the key; the figure store's own lookup.
    virtual SegmentPnt* FindFigureByKey(CFiguresBase* figures, plg::Key key);
    // Selecting a figure starts the line command bar; a drawing's picked polyline, arc or circle is
    // selected as its layer's figure record.
    virtual void SelectFigure(SegmentPnt* figure) {}
    virtual int IsGroupCoding() { return 0; }
    virtual void GroupCodeFigure(SegmentPnt* figure) {}
    // The point a background-drawing object makes for one of its markers (owned by the object).
    virtual PointType* PointOfDrawingMarker(Object* drawingObject, plg::Key marker);
    // The choice among several points: a popup at the screen point, titled by the first row; the
    // chosen row after the title, -1 when dismissed.
    virtual int ChooseFromMenu(const std::vector<CString>& rows, POINT screen);
};

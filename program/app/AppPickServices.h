#pragma once
// Where the map's picks go in the program: the main frame's pick receiver and tool state, the
// document's current alignment and the group codes' figure link.
#include "program/map/NDCPickServices.h"

class AppPickServices : public NDCPickServices {
public:
    int UIMode() override;
    void DeliverPickedPoint(PointType* point, plg::Key key) override;
    void DeliverPickedFigure(SegmentPnt* figure) override;
    // A figure picked for a tool becomes the frame's picked figure.
    void SetCurrentFigure(SegmentPnt* figure) override;
    // The main view keeps the tap's screen place and the point it picked.
    void SetPickPoint(POINT screen) override;
    void SetPickedObject(Object* object) override;
    // A tapped point becomes the frame's current point: the point tool bar opens on it.
    void SetCurrentPoint(PointType* point) override;
    // A tapped alignment goes to the pick receiver (the line selection's alignment kind).
    void DeliverPickedObject(Object* object) override;
    // A point tapped while the robotic target list is open becomes one of its targets.
    void HandPointToMeasurement(PointType* point) override;
    void DeliverAreaPickEnd() override;
    void SetCurrentAlignment(Object* alignment, int redraw) override;
    // A tap on an alignment starts the road tool bar (UI mode 31) on it.
    void ActivateRoadTool(Object* alignment) override;
    // A tap on a parcel's boundary starts the parcel tool bar (UI mode 21) on it: AppParcels.cpp.
    void ActivateParcelTool(Object* parcel) override;
    void PostCommand(unsigned id) override;
    // A tap with the map tool setting on starts the map tool bar (UI mode 20) at the place.
    void ActivateMapTool(const Pnt& at) override;
    // A picked figure node starts the line command bar on its segment.
    void SelectFigure(SegmentPnt* figure) override;
    int IsGroupCoding() override;
    void GroupCodeFigure(SegmentPnt* figure) override;
};

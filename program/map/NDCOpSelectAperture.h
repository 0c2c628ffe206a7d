#pragma once
// The map's tap pick: the nearest item under the stylus, restricted to what the pick mode can deliver,
// turned into the project's object and handed to the main frame.
#include "program/map/HOpSelectAperture.h"

#include <string>
#include <vector>

class FigInfo;
class NDCView;
class Object;

class NDCOpSelectAperture : public HOpSelectAperture {
public:
    NDCOpSelectAperture(HBaseView* view, int mode, int doRepeat = 0, int doCapture = 1);

    int OnLButtonDown(HEventInfo& event) override;
    int OnLButtonUp(HEventInfo& event) override { return kDone; }
    int GetMode() const { return mode_; }

    // The selectability options set on the model segment for a pick mode, in order.
    static std::vector<std::string> Selectability(int mode, int pointSelect, int lineSelect);
    // Sets them with the program's settings.
    static void ApplySelectability(HBaseView* view, int mode);

private:
    void MapToolStep(HEventInfo& event, Object* object);
    void DeliverPoint(Object* point, int uiMode);
    void PickedFigureLine(Object* collection, int uiMode);
    void PickedGeometry(Object* element, int uiMode);
    void PickedGeometryList(Object* list);
    void PickedDrawingObject(Object* object, int uiMode);
    void PickedDrawingFigure(FigInfo& record);
    NDCView* MapView() const;

    int mode_;
};

#include "program/map/NDCOpSelectAperture.h"

#include "platform/framework/WindowApi.h"
#include "program/drawing/CMapAppServices.h"
#include "program/drawing/CNDCUpdateLock.h"
#include "program/drawing/HBaseModel.h"
#include "program/drawing/HEventInfo.h"
#include "program/drawing/HSelectionSet.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/map/NDCPickResolver.h"
#include "program/map/NDCPickServices.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/computation/Pnt.h"
#include "shared-library/model/CgPoints.h"
#include "shared-library/model/FigInfo.h"
#include "shared-library/model/PointType.h"

namespace {

constexpr unsigned kAlignmentCommand = 22;

MapSettings Settings() {
    return CMapAppServices::Current().GetMapSettings();
}

int TypeOf(const Object* object) {
    return object ? int(object->getType()) : -1;
}

// The alignment that holds a geometry list through its holder, null when it has none.
Object* AlignmentOfList(Object* list) {
    Object* holder = list ? list->getParent() : nullptr;
    Object* alignment = holder && holder->getType() == kCoordgeomCollection ? holder->getParent() : nullptr;
    return TypeOf(alignment) == kAlignment ? alignment : nullptr;
}

} // namespace

std::vector<std::string> NDCOpSelectAperture::Selectability(int mode, int pointSelect, int lineSelect) {
    switch (mode) {
    case 0:
    case 5:
        return {"everything=off"};
    case 2:
    case 6:
        return {"everything=off, markers=on"};
    case 3:
    case 7:
        return {"everything=off, lines=on"};
    case 4:
    case 8:
        return {"everything=off, markers=on, lines=on"};
    default: {
        std::vector<std::string> options{"geometry=on"};
        if (!pointSelect) options.push_back("markers=off");
        if (!lineSelect) options.push_back("lines=off");
        return options;
    }
    }
}

void NDCOpSelectAperture::ApplySelectability(HBaseView* view, int mode) {
    HBaseModel* model = view ? view->GetModel() : nullptr;
    if (!model || !model->GetModelKey()) return;
    plg::OpenSegmentByKey(model->GetModelKey());
    const MapSettings settings = Settings();
    for (const std::string& options : Selectability(mode, settings.pointSelect, settings.lineSelect))
        plg::SetSelectability(options);
    plg::CloseSegment();
}

NDCOpSelectAperture::NDCOpSelectAperture(HBaseView* view, int mode, int doRepeat, int doCapture)
    : HOpSelectAperture(view, doRepeat, doCapture), mode_(mode) {
    if (HSelectionSet* set = view ? view->GetSelectionSet() : nullptr) {
        set->DeSelectAll();
        set->SetHighlightFaceColor({0, 0, 1});
        set->SetHighlightLineColor({0, 0, 1});
        set->SetHighlightMarkerColor({0, 0, 1});
        set->SetHighlightLineWeight(2.0f);
        set->SetHighlightMarkerSize(0.5f);
    }
    ApplySelectability(view, mode);
}

NDCView* NDCOpSelectAperture::MapView() const {
    return dynamic_cast<NDCView*>(view_);
}

int NDCOpSelectAperture::OnLButtonDown(HEventInfo& event) {
    NDCView* map = MapView();
    HSelectionSet* set = view_->GetSelectionSet();
    if (!map || !set) return kContinue;
    const CNDCUpdateLock hold;
    NDCPickServices& picks = NDCPickServices::Current();
    OnLButtonDown_Hoops7(event);
    POINT screen{int(event.GetMousePixelPos().x), int(event.GetMousePixelPos().y)};
    if (view_->GetHWND()) ::ClientToScreen(view_->GetHWND(), &screen);
    picks.SetPickPoint(screen);
    if (mode_ == 5 && set->GetSize() > 0) {
        picks.DeliverPickedPoint(nullptr, set->GetAt(0));
        set->DeSelectAll();
        return kContinue;
    }
    Object* object = NDCPickResolver::Resolve(*map, set, &screen, 0);
    set->DeSelectAll();
    if (mode_ == 10) {
        const int type = TypeOf(object);
        Object* alignment = type >= kSpiral && type <= kLine && TypeOf(object->getParent()) == kCoordGeom
                                ? AlignmentOfList(object->getParent())
                                : nullptr;
        if (alignment) {
            picks.SetCurrentAlignment(alignment, 0);
            picks.DeliverPickedObject(alignment);
            return kContinue;
        }
        picks.SetCurrentAlignment(nullptr, 1);
    }
    const int uiMode = picks.UIMode();
    if (TypeOf(object) == kDXFObject && !Settings().dxfSelect) object = nullptr;
    if (!object) {
        if (uiMode == 3 || uiMode == 4 || uiMode == 20) MapToolStep(event, nullptr);
        if (uiMode == 31) picks.SetCurrentAlignment(nullptr, 1);
        return kContinue;
    }
    if (uiMode == 20) MapToolStep(event, object);
    picks.SetPickedObject(object);
    switch (TypeOf(object)) {
    case kCgPoint:
        if (uiMode != 20) DeliverPoint(object, uiMode);
        break;
    case kCgPoints:
        PickedFigureLine(object, uiMode);
        break;
    case kSpiral:
    case kCurve:
    case kLine:
        PickedGeometry(object, uiMode);
        break;
    case kCoordGeom:
        PickedGeometryList(object);
        break;
    case kDXFObject:
        PickedDrawingObject(object, uiMode);
        break;
    default:
        break;
    }
    return kContinue;
}

void NDCOpSelectAperture::DeliverPoint(Object* object, int uiMode) {
    auto* point = static_cast<PointType*>(object);
    NDCPickServices& picks = NDCPickServices::Current();
    if ((mode_ == 2 || mode_ == 4) && uiMode != 5)
        picks.DeliverPickedPoint(point, MapView()->GetLastPickedKey());
    else if ((mode_ == 1 || mode_ == 2) && uiMode == 10)
        picks.HandPointToMeasurement(point);
    else
        picks.SetCurrentPoint(point);
}

void NDCOpSelectAperture::PickedFigureLine(Object* collection, int uiMode) {
    NDCPickServices& picks = NDCPickServices::Current();
    SegmentPnt* figure = picks.FindFigureByKey(static_cast<CgPoints*>(collection)->getFigures(),
                                               MapView()->GetLastPickedKey());
    if (!figure) return;
    picks.SelectFigure(figure);
    if (mode_ != 3 && mode_ != 4) return;
    if (picks.IsGroupCoding()) {
        picks.GroupCodeFigure(figure);
        return;
    }
    picks.SetCurrentFigure(figure);
    picks.DeliverPickedFigure(figure);
}

void NDCOpSelectAperture::PickedGeometry(Object* element, int uiMode) {
    if (uiMode == 11 || uiMode == 13) return;
    Object* list = element->getParent();
    if (TypeOf(list) != kCoordGeom) return;
    NDCPickServices& picks = NDCPickServices::Current();
    if (Object* alignment = AlignmentOfList(list)) {
        picks.SetCurrentAlignment(alignment, 1);
        picks.ActivateRoadTool(alignment);
    } else if (TypeOf(list->getParent()) == kParcel) {
        picks.ActivateParcelTool(list->getParent());
    }
}

void NDCOpSelectAperture::PickedGeometryList(Object* list) {
    Object* owner = list->getParent();
    if (TypeOf(owner) == kNoElemType) owner = owner->getParent();
    NDCPickServices& picks = NDCPickServices::Current();
    if (TypeOf(owner) == kAlignment) {
        picks.SetCurrentAlignment(owner, 1);
        picks.PostCommand(kAlignmentCommand);
    } else if (TypeOf(owner) == kParcel) {
        picks.ActivateParcelTool(owner);
    }
}

void NDCOpSelectAperture::PickedDrawingObject(Object* object, int uiMode) {
    // A drawing's marker resolves to the point it makes; its linework becomes the layer's figure
    // record.
    const plg::Key key = MapView()->GetLastPickedKey();
    NDCPickServices& picks = NDCPickServices::Current();
    if (plg::ShowKeyType(key) != "marker") {
        if (auto* layer = dynamic_cast<DXFObjectQV*>(object))
            if (FigInfo* record = layer->MakeFigureFromItem(key)) PickedDrawingFigure(*record);
        return;
    }
    if (PointType* point = picks.PointOfDrawingMarker(object, key)) DeliverPoint(point, uiMode);
}

void NDCOpSelectAperture::PickedDrawingFigure(FigInfo& record) {
    SegmentPnt* node = record.firstNode;
    if (!node) return;
    NDCPickServices& picks = NDCPickServices::Current();
    picks.SelectFigure(node);
    if (mode_ != 3) return;
    picks.SetCurrentFigure(node);
    picks.DeliverPickedFigure(node);
}

void NDCOpSelectAperture::MapToolStep(HEventInfo& event, Object* object) {
    if (!Settings().toolbar) return;
    Pnt at;
    if (TypeOf(object) == kCgPoint) {
        const auto* point = static_cast<PointType*>(object);
        at.SetCoords(point->getEasting(), point->getNorthing(), point->getElevation());
        // The project point's record: its name tells the map tool it is not an empty place.
        at.idTxt = point->getName();
    } else {
        plg::Point world;
        if (!plg::ComputeCoordinates(view_->GetSceneKey(), "local pixels", event.GetMousePixelPos(), "world",
                                     world))
            return;
        const NDCModel* model = MapView()->GetNDCModel();
        const double e0 = model ? model->OriginEasting() : 0, n0 = model ? model->OriginNorthing() : 0;
        const double z0 = model ? model->OriginElevation() : 0;
        at.SetCoords(world.x + e0, world.y + n0, world.z + z0);
    }
    NDCPickServices::Current().ActivateMapTool(at);
}

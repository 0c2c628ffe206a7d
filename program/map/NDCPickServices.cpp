#include "program/map/NDCPickServices.h"

#include "program/points/CFigures.h"
#include "program/projectmodel/DXFObjectQV.h"
#include "program/ui/CMenuPopup.h"
#include "shared-library/model/CgPoint.h"

namespace {

NDCPickServices defaults;
NDCPickServices* installed = nullptr;

} // namespace

NDCPickServices& NDCPickServices::Current() {
    return installed ? *installed : defaults;
}

void NDCPickServices::Install(NDCPickServices* services) {
    installed = services;
}

SegmentPnt* NDCPickServices::FindFigureByKey(CFiguresBase* figures, plg::Key key) {
    auto* store = dynamic_cast<CFigures*>(figures);
    return store ? store->FindVertexByKey(key) : nullptr;
}

PointType* NDCPickServices::PointOfDrawingMarker(Object* drawingObject, plg::Key marker) {
    auto* layer = dynamic_cast<DXFObjectQV*>(drawingObject);
    return layer ? layer->KeepPointFromSelection(marker) : nullptr;
}

int NDCPickServices::ChooseFromMenu(const std::vector<CString>& rows, POINT screen) {
    CMenuPopup menu;
    if (!menu.Build(rows, 1, -1)) return -1;
    return menu.Track(screen.x, screen.y, nullptr);
}

#include "program/map/NDCPickServices.h"

#include "program/points/CFigures.h"
#include "program/ui/CMenuPopup.h"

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

int NDCPickServices::ChooseFromMenu(const std::vector<CString>& rows, POINT screen) {
    CMenuPopup menu;
    if (!menu.Build(rows, 1, -1)) return -1;
    return menu.Track(screen.x, screen.y, nullptr);
}

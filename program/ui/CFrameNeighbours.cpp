#include "program/ui/CFrameNeighbours.h"

#include "program/calibration/CTransform.h"
#include "program/ui/CPlaceholderBar.h"
#include "program/ui/CTopoToolbar1.h"
#include "program/ui/CTopoToolbar2.h"
#include "program/ui/CTopoToolbar3.h"

namespace {
CFrameNeighbours* installed = nullptr;
}

CFrameNeighbours& CFrameNeighbours::Current() {
    static CFrameNeighbours defaults;
    return installed ? *installed : defaults;
}

void CFrameNeighbours::Install(CFrameNeighbours* neighbours) {
    installed = neighbours;
}

std::unique_ptr<CXGToolbar> CFrameNeighbours::CreateBar(MainFrameBar slot) {
    switch (slot) {
    case MainFrameBar::Topo1:
        return std::make_unique<CTopoToolbar1>();
    case MainFrameBar::Topo2:
        return std::make_unique<CTopoToolbar2>();
    case MainFrameBar::Topo3:
        return std::make_unique<CTopoToolbar3>();
    default:
        return std::make_unique<CPlaceholderBar>();
    }
}

void CFrameNeighbours::TransformControlClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseControlMatch();
}

void CFrameNeighbours::TransformControlRTSClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseRTSMatch();
}

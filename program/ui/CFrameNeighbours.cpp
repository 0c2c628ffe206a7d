#include "program/ui/CFrameNeighbours.h"

#include "program/calibration/CTransform.h"
#include "program/ui/CPlaceholderBar.h"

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

std::unique_ptr<CXGToolbar> CFrameNeighbours::CreateBar(MainFrameBar) {
    return std::make_unique<CPlaceholderBar>();
}

void CFrameNeighbours::TransformControlClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseControlMatch();
}

void CFrameNeighbours::TransformControlRTSClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseRTSMatch();
}

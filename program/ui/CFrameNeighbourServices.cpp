#include "program/ui/CFrameNeighbourServices.h"

#include "program/ui/CPlaceholderBar.h"
#include "program/ui/StandIns.h"

#include <string>

namespace {
CFrameNeighbourServices* installed = nullptr;
} // namespace

CFrameNeighbourServices& CFrameNeighbourServices::Current() {
    static CFrameNeighbourServices defaults;
    return installed ? *installed : defaults;
}

void CFrameNeighbourServices::Install(CFrameNeighbourServices* neighbours) {
    installed = neighbours;
}

void CFrameNeighbourServices::RunMeasurementMode(int code) {
    StandIns::Reached("measurement mode " + std::to_string(code));
}

void CFrameNeighbourServices::RunMultiSet(int code) {
    StandIns::Reached("multiple sets " + std::to_string(code));
}

int CFrameNeighbourServices::RunInstrumentProfile() {
    StandIns::Reached("instrument profile dialog");
    return 0;
}

void CFrameNeighbourServices::ShowAlignments() {
    StandIns::Reached("alignments dialog");
}

void CFrameNeighbourServices::ShowParcels() {
    StandIns::Reached("parcels dialog");
}

std::unique_ptr<CXGToolbar> CFrameNeighbourServices::CreateBar(MainFrameBar slot) {
    return std::make_unique<CPlaceholderBar>();
}

int CFrameNeighbourServices::StartTool(MainFrameBar bar, const ToolStart& start) {
    return 0;
}

void CFrameNeighbourServices::EndTool(MainFrameBar bar) {}

CgPoint* CFrameNeighbourServices::GetSelectedPoint() {
    return nullptr;
}

CString CFrameNeighbourServices::GetSelectPointText() {
    return CString();
}

void* CFrameNeighbourServices::GetPickedFigure() {
    return nullptr;
}

void* CFrameNeighbourServices::GetPickedAlignment() {
    return nullptr;
}

void CFrameNeighbourServices::PanStep(int dx, int dy) {}

void CFrameNeighbourServices::ZoomStep(int step) {}

void CFrameNeighbourServices::OrbitStep(int dx, int dy) {}

int CFrameNeighbourServices::GetNavigationMode() {
    return 0;
}

void CFrameNeighbourServices::ClearPendingNavigation() {}

void CFrameNeighbourServices::SetColorMode(int mode) {}

void CFrameNeighbourServices::TransformControlClose() {}

void CFrameNeighbourServices::TransformControlRTSClose() {}

void CFrameNeighbourServices::ShowPointDatabase() {
    StandIns::Reached("point database");
}

CgPoint* CFrameNeighbourServices::BrowsePoint(int option) {
    return nullptr;
}

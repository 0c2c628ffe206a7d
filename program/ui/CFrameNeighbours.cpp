/*
 * Keeps one pointer to the replaceable set of neighbours and supplies the fallback behaviour for
 * when none is set. Current hands out the installed object or a shared default one, so callers get
 * a usable reference and need no null check. Several command defaults report themselves through
 * StandIns; the others do nothing or answer 0, null or an empty value, except CreateBar, which
 * makes a placeholder.
 */
#include "program/ui/CFrameNeighbours.h"

#include "program/ui/CPlaceholderBar.h"
#include "program/ui/StandIns.h"

#include <string>

namespace {
CFrameNeighbours* installed = nullptr;
} // namespace

CFrameNeighbours& CFrameNeighbours::Current() {
    // Built on the first call, whether or not something is installed, and kept until the program
    // ends.
    static CFrameNeighbours defaults;
    return installed ? *installed : defaults;
}

void CFrameNeighbours::Install(CFrameNeighbours* neighbours) {
    // Only the pointer is stored, so the object must outlive its installation; install null before
    // destroying it, or Current returns a dangling reference.
    installed = neighbours;
}

void CFrameNeighbours::RunMeasurementMode(int code) {
    StandIns::Reached("measurement mode " + std::to_string(code));
}

void CFrameNeighbours::RunMultiSet(int code) {
    StandIns::Reached("multiple sets " + std::to_string(code));
}

int CFrameNeighbours::RunInstrumentProfile() {
    StandIns::Reached("instrument profile dialog");
    return 0;
}

void CFrameNeighbours::ShowAlignments() {
    StandIns::Reached("alignments dialog");
}

void CFrameNeighbours::ShowParcels() {
    StandIns::Reached("parcels dialog");
}

std::unique_ptr<CXGToolbar> CFrameNeighbours::CreateBar(MainFrameBar slot) {
    return std::make_unique<CPlaceholderBar>();
}

int CFrameNeighbours::StartTool(MainFrameBar bar, const ToolStart& start) {
    return 0;
}

void CFrameNeighbours::EndTool(MainFrameBar bar) {}

CgPoint* CFrameNeighbours::GetSelectedPoint() {
    return nullptr;
}

CString CFrameNeighbours::GetSelectPointText() {
    return CString();
}

void* CFrameNeighbours::GetPickedFigure() {
    return nullptr;
}

void* CFrameNeighbours::GetPickedAlignment() {
    return nullptr;
}

void CFrameNeighbours::PanStep(int dx, int dy) {}

void CFrameNeighbours::ZoomStep(int step) {}

void CFrameNeighbours::OrbitStep(int dx, int dy) {}

int CFrameNeighbours::GetNavigationMode() {
    return 0;
}

void CFrameNeighbours::ClearPendingNavigation() {}

void CFrameNeighbours::SetColorMode(int mode) {}

void CFrameNeighbours::TransformControlClose() {}

void CFrameNeighbours::TransformControlRTSClose() {}

void CFrameNeighbours::ShowPointDatabase() {
    StandIns::Reached("point database");
}

CgPoint* CFrameNeighbours::BrowsePoint(int option) {
    return nullptr;
}

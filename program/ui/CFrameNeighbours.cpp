#include "program/ui/CFrameNeighbours.h"

#include "program/calibration/CTransform.h"
#include "program/map/C3DCtrlBar.h"
#include "program/map/CSelectLineToolbar.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/map/CViewControlDlg.h"
#include "program/map/NDCView.h"
#include "program/points/CCgPointDBFDlg.h"
#include "program/points/CDrawToolbar.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPlaceholderBar.h"
#include "program/ui/CTopoToolbar1.h"
#include "program/ui/CTopoToolbar2.h"
#include "program/ui/CTopoToolbar3.h"
#include "program/ui/StandIns.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/FigInfo.h"

#include <string>

namespace {
CFrameNeighbours* installed = nullptr;

NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

template <class Bar> Bar* frameBar(MainFrameBar slot) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<Bar*>(frame->GetBar(slot)) : nullptr;
}
} // namespace

CFrameNeighbours& CFrameNeighbours::Current() {
    static CFrameNeighbours defaults;
    return installed ? *installed : defaults;
}

void CFrameNeighbours::Install(CFrameNeighbours* neighbours) {
    installed = neighbours;
}

std::unique_ptr<CXGToolbar> CFrameNeighbours::CreateBar(MainFrameBar slot) {
    switch (slot) {
    case MainFrameBar::ViewControl:
        return std::make_unique<CViewControlDlg>();
    case MainFrameBar::SelectPoint:
        return std::make_unique<CSelectPointToolbar>();
    case MainFrameBar::SelectLine:
        return std::make_unique<CSelectLineToolbar>();
    case MainFrameBar::Control3D:
        return std::make_unique<C3DCtrlBar>();
    case MainFrameBar::Topo1:
        return std::make_unique<CTopoToolbar1>();
    case MainFrameBar::Topo2:
        return std::make_unique<CTopoToolbar2>();
    case MainFrameBar::Topo3:
        return std::make_unique<CTopoToolbar3>();
    case MainFrameBar::Draw:
        return std::make_unique<CDrawToolbar>();
    default:
        return std::make_unique<CPlaceholderBar>();
    }
}

int CFrameNeighbours::StartTool(MainFrameBar bar, const ToolStart& start) {
    if (bar == MainFrameBar::SelectPoint) {
        if (auto* points = frameBar<CSelectPointToolbar>(bar))
            points->Start(start.text, start.text2,
                          reinterpret_cast<CSelectPointToolbar::Callback>(const_cast<void*>(start.item)),
                          start.option, start.extra);
    } else if (bar == MainFrameBar::SelectLine) {
        if (auto* lines = frameBar<CSelectLineToolbar>(bar)) lines->Start();
    } else if (bar == MainFrameBar::Control3D) {
        if (auto* control = frameBar<C3DCtrlBar>(bar)) control->Start();
    } else if (bar == MainFrameBar::Draw) {
        if (auto* draw = frameBar<CDrawToolbar>(bar))
            return draw->Start(static_cast<const Pnt*>(start.item),
                               static_cast<FigInfo*>(const_cast<void*>(start.item2)));
    }
    return 0;
}

void CFrameNeighbours::EndTool(MainFrameBar bar) {
    if (auto* draw = bar == MainFrameBar::Draw ? frameBar<CDrawToolbar>(bar) : nullptr)
        draw->UpdatePreview(1);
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

void CFrameNeighbours::ShowPointDatabase() {
    CCgPointDBFDlg::ShowBrowser();
}

CgPoint* CFrameNeighbours::BrowsePoint(int option) {
    return CCgPointDBFDlg::ChoosePoint(option);
}

CgPoint* CFrameNeighbours::GetSelectedPoint() {
    auto* bar = frameBar<CSelectPointToolbar>(MainFrameBar::SelectPoint);
    return bar ? bar->GetSelectedPoint() : nullptr;
}

CString CFrameNeighbours::GetSelectPointText() {
    auto* bar = frameBar<CSelectPointToolbar>(MainFrameBar::SelectPoint);
    return bar ? bar->GetResultText() : CString();
}

void* CFrameNeighbours::GetPickedFigure() {
    auto* bar = frameBar<CSelectLineToolbar>(MainFrameBar::SelectLine);
    return bar ? bar->GetChosenFigure() : nullptr;
}

void* CFrameNeighbours::GetPickedAlignment() {
    auto* bar = frameBar<CSelectLineToolbar>(MainFrameBar::SelectLine);
    return bar ? bar->GetChosenAlignment() : nullptr;
}

int CFrameNeighbours::GetNavigationMode() {
    auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl);
    return bar ? bar->GetCameraMode() : 0;
}

void CFrameNeighbours::ClearPendingNavigation() {
    if (auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl)) bar->SetCameraMode(0);
}

void CFrameNeighbours::PanStep(int dx, int dy) {
    if (NDCView* view = mapView()) view->PanStep(dx, dy);
}

void CFrameNeighbours::ZoomStep(int step) {
    if (NDCView* view = mapView()) view->ZoomStep(step);
}

void CFrameNeighbours::OrbitStep(int dx, int dy) {
    if (NDCView* view = mapView()) view->OrbitStep(dx, dy);
}

void CFrameNeighbours::SetColorMode(int mode) {
    if (auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl)) bar->SetColorMode(mode);
}

void CFrameNeighbours::TransformControlClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseControlMatch();
}

void CFrameNeighbours::TransformControlRTSClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseRTSMatch();
}

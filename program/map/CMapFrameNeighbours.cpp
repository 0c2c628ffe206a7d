#include "program/map/CMapFrameNeighbours.h"

#include "program/calibration/CTransform.h"
#include "program/drawing/NDCView.h"
#include "program/map/C3DCtrlBar.h"
#include "program/map/CSelectLineToolbar.h"
#include "program/map/CSelectPointToolbar.h"
#include "program/map/CViewControlDlg.h"
#include "program/points/CCgPointDBFDlg.h"
#include "program/points/CDrawToolbar.h"
#include "program/points/CTopoToolbar1.h"
#include "program/points/CTopoToolbar2.h"
#include "program/points/CTopoToolbar3.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/FigInfo.h"

namespace {
NDCView* mapView() {
    CQVBaseApp* app = CQVBaseApp::Current();
    return app ? app->GetNDCView() : nullptr;
}

template <class Bar> Bar* frameBar(MainFrameBar slot) {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? dynamic_cast<Bar*>(frame->GetBar(slot)) : nullptr;
}
} // namespace

std::unique_ptr<CXGToolbar> CMapFrameNeighbours::CreateBar(MainFrameBar slot) {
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
        return CFrameNeighbourServices::CreateBar(slot);
    }
}

int CMapFrameNeighbours::StartTool(MainFrameBar bar, const ToolStart& start) {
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
    return CFrameNeighbourServices::StartTool(bar, start);
}

void CMapFrameNeighbours::EndTool(MainFrameBar bar) {
    if (auto* draw = bar == MainFrameBar::Draw ? frameBar<CDrawToolbar>(bar) : nullptr)
        draw->UpdatePreview(1);
}

void CMapFrameNeighbours::ShowPointDatabase() {
    CCgPointDBFDlg::ShowBrowser();
}

CgPoint* CMapFrameNeighbours::BrowsePoint(int option) {
    return CCgPointDBFDlg::ChoosePoint(option);
}

CgPoint* CMapFrameNeighbours::GetSelectedPoint() {
    auto* bar = frameBar<CSelectPointToolbar>(MainFrameBar::SelectPoint);
    return bar ? bar->GetSelectedPoint() : nullptr;
}

CString CMapFrameNeighbours::GetSelectPointText() {
    auto* bar = frameBar<CSelectPointToolbar>(MainFrameBar::SelectPoint);
    return bar ? bar->GetResultText() : CString();
}

CSelectPointToolbar* CMapFrameNeighbours::GetSelectPointBar() {
    return frameBar<CSelectPointToolbar>(MainFrameBar::SelectPoint);
}

void* CMapFrameNeighbours::GetPickedFigure() {
    auto* bar = frameBar<CSelectLineToolbar>(MainFrameBar::SelectLine);
    return bar ? bar->GetChosenFigure() : nullptr;
}

void* CMapFrameNeighbours::GetPickedAlignment() {
    auto* bar = frameBar<CSelectLineToolbar>(MainFrameBar::SelectLine);
    return bar ? bar->GetChosenAlignment() : nullptr;
}

int CMapFrameNeighbours::GetNavigationMode() {
    auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl);
    return bar ? bar->GetCameraMode() : 0;
}

void CMapFrameNeighbours::ClearPendingNavigation() {
    if (auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl)) bar->SetCameraMode(0);
}

void CMapFrameNeighbours::PanStep(int dx, int dy) {
    if (NDCView* view = mapView()) view->PanStep(dx, dy);
}

void CMapFrameNeighbours::ZoomStep(int step) {
    if (NDCView* view = mapView()) view->ZoomStep(step);
}

void CMapFrameNeighbours::OrbitStep(int dx, int dy) {
    if (NDCView* view = mapView()) view->OrbitStep(dx, dy);
}

void CMapFrameNeighbours::SetColorMode(int mode) {
    if (auto* bar = frameBar<CViewControlDlg>(MainFrameBar::ViewControl)) bar->SetColorMode(mode);
}

void CMapFrameNeighbours::TransformControlClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseControlMatch();
}

void CMapFrameNeighbours::TransformControlRTSClose() {
    if (CTransform* calibration = CTransform::GetActive()) calibration->CloseRTSMatch();
}

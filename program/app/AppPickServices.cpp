#include "program/app/AppPickServices.h"

#include "program/app/CQuovaleDoc.h"
#include "program/app/CQuovaleView.h"
#include "program/drawing/NDCView.h"
#include "program/points/CFigureServices.h"
#include "program/points/CFigures.h"
#include "program/points/CGroupCodeServices.h"
#include "program/points/CGroupCodeToolbar.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/model/CgPoint.h"

int AppPickServices::UIMode() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->GetUIMode() : 0;
}

void AppPickServices::DeliverPickedPoint(PointType* point, plg::Key key) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->NotifyPointPicked(dynamic_cast<CgPoint*>(point), long(key));
}

void AppPickServices::SetCurrentPoint(PointType* point) {
    CMainFrame* frame = CMainFrame::Instance();
    if (auto* cg = dynamic_cast<CgPoint*>(point); frame && cg) frame->SetCurrentPoint(cg, nullptr);
}

void AppPickServices::DeliverPickedObject(Object* object) {
    if (CMainFrame* frame = CMainFrame::Instance(); frame && object) frame->NotifyAlignmentPicked(object);
}

void AppPickServices::HandPointToMeasurement(PointType* point) {
    if (TraverseCtrl* controller = TraverseCtrl::Registered())
        controller->HandMapPickToSets(dynamic_cast<CgPoint*>(point));
}

void AppPickServices::DeliverPickedFigure(SegmentPnt* figure) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->NotifyFigurePicked(figure);
}

void AppPickServices::SetCurrentFigure(SegmentPnt* figure) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetPickedFigure(figure);
}

void AppPickServices::SetPickPoint(POINT screen) {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->SetTapPosition(&screen);
}

void AppPickServices::SetPickedObject(Object* object) {
    if (CQuovaleView* view = CQuovaleView::Instance()) view->SetPickedPoint(dynamic_cast<CgPoint*>(object));
}

void AppPickServices::DeliverAreaPickEnd() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->NotifyNothingPicked();
}

void AppPickServices::SetCurrentAlignment(Object* alignment, int redraw) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    if (!doc) return;
    doc->SetCurrentAlignment(dynamic_cast<AlignmentQV*>(alignment));
    doc->SetPickedAlignment(dynamic_cast<AlignmentQV*>(alignment));
    if (redraw != 1) return;
    CQVBaseApp* app = CQVBaseApp::Current();
    if (NDCView* view = app ? app->GetNDCView() : nullptr) view->UpdateDisplay(0);
}

void AppPickServices::ActivateRoadTool(Object*) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateRoadTool(1);
}

void AppPickServices::PostCommand(unsigned id) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->PostMessage(WM_COMMAND, WPARAM(id), 0);
}

void AppPickServices::ActivateMapTool(const Pnt& at) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateMapTool(1, &at);
}

void AppPickServices::SelectFigure(SegmentPnt* figure) {
    if (CFigures* figures = CFigureServices::Current().GetFigures()) figures->OnFigureNodePicked(figure);
}

int AppPickServices::IsGroupCoding() {
    return CGroupCodeServices::Current().GetVisibleToolbar() ? 1 : 0;
}

void AppPickServices::GroupCodeFigure(SegmentPnt* figure) {
    if (CGroupCodeToolbar* bar = CGroupCodeServices::Current().GetVisibleToolbar()) bar->LinkFigure(figure);
}

// The measuring bar's line measurement modes: the controller runs the COGO line dialogs.
#include "program/app/AppT2Services.h"
#include "program/app/AppTraverseCtrl.h"
#include "program/app/CQuovaleApp.h"
#include "program/cogo/CLineAngOffsetDlg.h"
#include "program/cogo/CLineDistOffsetDlg.h"
#include "program/cogo/CLineIntersectDlg.h"
#include "program/cogo/CLinePerpPntDlg.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrame.h"

namespace {

constexpr int kDatabaseAndMap = 1;

} // namespace

int AppBarWorkflows::StartLineTool(LineTool tool) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    switch (tool) {
    case LineTool::Intersection:
        return controller->StartLineIntersection();
    case LineTool::AngleOffset:
        return controller->StartLineAngleOffset();
    case LineTool::DistanceOffset:
        return controller->StartLineDistanceOffset();
    case LineTool::Perpendicular:
        return controller->StartLinePerpendicular();
    }
    return 0;
}

void AppBarWorkflows::LineToolObservation(LineTool tool, const Shot* shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return;
    switch (tool) {
    case LineTool::Intersection:
        controller->ContinueLineIntersection(shot);
        break;
    case LineTool::AngleOffset:
        controller->ContinueLineAngleOffset(shot);
        break;
    case LineTool::DistanceOffset:
        controller->ContinueLineDistanceOffset(shot);
        break;
    case LineTool::Perpendicular:
        controller->ContinueLinePerpendicular(shot, nullptr);
        break;
    }
}

std::unique_ptr<CLineMeasurement> AppTraverseCtrlServices::MakeLineMeasurement(int mode) {
    switch (mode) {
    case TraverseCtrl::kLineIntersection:
        return std::make_unique<CLineIntersectDlg>();
    case TraverseCtrl::kLineAngleOffset:
        return std::make_unique<CLineAngOffsetDlg>();
    case TraverseCtrl::kLineDistanceOffset:
        return std::make_unique<CLineDistOffsetDlg>();
    case TraverseCtrl::kLinePerpendicular:
        return std::make_unique<CLinePerpPntDlg>();
    default:
        return nullptr;
    }
}

void AppTraverseCtrlServices::SelectPointInMap(int start, const CString& prompt,
                                               void (*callback)(int, CgPoint*)) {
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->ActivateSelectPointTool(start, prompt.GetString(), nullptr, callback, kDatabaseAndMap, nullptr,
                                       0);
}

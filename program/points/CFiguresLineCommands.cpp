// The figure store's side of the line command bar.
#include "program/points/CFigures.h"

#include "program/ui/CMainFrame.h"

CString CFigures::BuildFigureReport(const SegmentPnt* node) {
    CString report;
    GetSegmentInfo(report, node);
    return report;
}

void CFigures::OnFigureNodePicked(SegmentPnt* node) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateLineCommandBar(1, node);
}

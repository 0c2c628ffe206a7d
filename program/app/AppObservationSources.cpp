#include "program/app/AppObservationSources.h"

#include "program/app/CQuovaleApp.h"
#include "program/totalstation/screens/CObservationToolbar.h"
#include "program/ui/CMainFrame.h"

int AppObservationSources::GetFontSize() {
    return app_.Settings().observationFontSize;
}

void AppObservationSources::SetFontSize(int points) {
    if (app_.Settings().observationFontSize == points) return;
    app_.Settings().observationFontSize = points;
    app_.SaveSettings(nullptr);
}

int AppObservationSources::GetObservationState() {
    return app_.Settings().observationState;
}

void AppObservationSources::ShowObservationBar(int show) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowObservationToolbar(show);
}

void AppObservationSources::RecalcFrameLayout() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RecalcLayout();
}

void AppAlignmentServices::SetAlignmentActive(int active) {
    if (CObservationToolbar* bar = CObservationToolbar::Instance()) bar->SetAlignmentPage(active);
}

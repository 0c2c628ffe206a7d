/*
 * Carries a line from its selection to a stake job and draws it on the map. The frame creates,
 * starts and ends the selected-area bar through three slot functions, a picked line goes to the
 * stake manager if the stake line dialog asked for it, and the dialog's choice starts a job
 * through the frame. The work alignment is drawn in a layer of its own, which is emptied at each
 * drawing.
 */
#include "program/app/AppStakeLine.h"

#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppStakeBar.h"
#include "program/app/AppStkServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCModelWorkArea.h"
#include "program/drawing/NDCView.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/stakeout/CSTKSelectedAreaToolbar.h"
#include "program/stakeout/CStkLineDlg.h"
#include "program/stakeout/StkManager.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/Object.h"

namespace {

constexpr const char* kStakeLineLayer = "stakeline";
constexpr int kStakeLineColour = 6;

CMainFrame* frame() {
    return CMainFrame::Instance();
}

// Gives null when there is no frame, when the slot is empty or when it holds a bar of another
// type, so callers need only one test.
CSTKSelectedAreaToolbar* areaBar() {
    CMainFrame* f = frame();
    return f ? dynamic_cast<CSTKSelectedAreaToolbar*>(f->GetBar(MainFrameBar::SelectedArea)) : nullptr;
}

} // namespace

namespace stakelinebars {

std::unique_ptr<CXGToolbar> Create(MainFrameBar slot) {
    if (slot == MainFrameBar::SelectedArea) return std::make_unique<CSTKSelectedAreaToolbar>();
    return nullptr;
}

// The result tells whether the slot belongs here, not whether a bar was started: a missing bar
// still gives true. The start record's item must hold a function of the Callback type, because the
// cast cannot check it.
bool Start(MainFrameBar slot, const ToolStart& start) {
    if (slot != MainFrameBar::SelectedArea) return false;
    if (CSTKSelectedAreaToolbar* bar = areaBar())
        bar->Start(reinterpret_cast<CSTKSelectedAreaToolbar::Callback>(const_cast<void*>(start.item)));
    return true;
}

// Ending only redraws the bar and follows the same rule for its result as Start.
bool End(MainFrameBar slot) {
    if (slot != MainFrameBar::SelectedArea) return false;
    if (CSTKSelectedAreaToolbar* bar = areaBar()) bar->Redraw(1);
    return true;
}

} // namespace stakelinebars

// The requester's type decides the receiver. A line asked for by any object other than the stake
// line dialog, or by none, goes to the base handler.
void AppFrameNeighbours::HandPickedLine(Object* requester, void* figure) {
    if (!dynamic_cast<CStkLineDlg*>(requester)) return GroupCodeHandlers::HandPickedLine(requester, figure);
    if (StkManager* stake = app_.GetStakeManager()) stake->StakeLine(figure, 0);
}

void AppStkServices::ActivateStakeLinePoint(AlignmentQV* alignment, const Pnt& point, double station,
                                            double offset) {
    // The alignment stands for the dialog's record: the bar reopens the dialog at the job's end.
    if (CMainFrame* f = frame())
        f->ActivateStakeBar(1, alignment, &point, alignment, station, offset, nullptr);
}

void AppStkServices::ActivateStakeLineAlignment(AlignmentQV* alignment) {
    if (CMainFrame* f = frame()) f->ActivateStakeLine(1, alignment, 0);
}

// The requester travels with the selection request; HandPickedLine later sorts picked lines by the
// type of their requester.
void AppStkServices::SelectLine(Object* requester) {
    if (CMainFrame* f = frame()) f->ActivateSelectLineTool(1, requester, 0);
}

void AppStkServices::SaveSettings() {
    // The application tells the user itself when the file cannot be written.
    app_.SaveSettings(nullptr);
}

void* AppStakeBarServices::GetPickedLine() {
    return CFrameNeighbourServices::Current().GetPickedFigure();
}

void AppStakeBarServices::DrawStakeLine(const void* alignment) {
    NDCModel* model = CMapServices::Current().GetMapModel();
    if (!model) return;
    {
        // The inner block closes the work area before the view is updated below. Keep the update
        // outside it, so that the display is refreshed with the finished layer.
        NDCModelWorkArea layer(*model, kStakeLineLayer);
        // Emptying comes first and does not depend on the alignment, so a null alignment erases
        // the line drawn before and a new one never lies on top of the old.
        plg::FlushContents(".", "everything");
        if (alignment) {
            plg::SetColorByIndex("geometry", kStakeLineColour);
            const_cast<AlignmentQV*>(static_cast<const AlignmentQV*>(alignment))->CreateElementSegments();
        }
    }
    if (NDCView* view = CMapServices::Current().GetMapView()) view->UpdateDisplay(0);
}

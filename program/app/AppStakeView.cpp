// The frame's graphical stake view: made on first use over the map view, opened afresh for every
// view mode the stake bar shows, handed each stake solution and raised after each refresh.
#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppStakeBar.h"
#include "program/stakeout/CStakeViewDlg.h"
#include "program/ui/CMainFrame.h"

AppFrameNeighbours::AppFrameNeighbours(CQuovaleApp& app) : GroupCodeHandlers(app), app_(app) {}

// Defined where CStakeViewDlg is a complete type, which the owning pointer needs to delete the
// dialog.
AppFrameNeighbours::~AppFrameNeighbours() = default;

// The dialog object is made once and kept, but Open runs on each call, even one that hides the
// view. Only a show of exactly 1 displays it and asks for a redraw.
void AppFrameNeighbours::ShowStakeView(int show, const CString& title) {
    if (!stakeView_) stakeView_ = std::make_unique<CStakeViewDlg>();
    stakeView_->Open(CString());
    if (!stakeView_->GetSafeHwnd()) return;
    stakeView_->SetWindowText(title);
    stakeView_->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
    if (show == 1) stakeView_->PostUpdate();
}

// Does not create the view: a solution that arrives before the window exists is dropped.
void AppFrameNeighbours::UpdateStakeView(int type, const double values[7]) {
    if (!stakeView_ || !stakeView_->GetSafeHwnd()) return;
    stakeView_->UpdateStake(type, values[0], values[1], values[2], values[3], values[4], values[5],
                            values[6]);
}

// Changes only the stacking order. The flags make Windows ignore the zero position and size, and
// the focus stays where it is.
void AppFrameNeighbours::RaiseStakeView() {
    if (stakeView_ && stakeView_->GetSafeHwnd())
        ::SetWindowPos(stakeView_->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void AppFrameNeighbours::PostStakeViewUpdate() {
    if (stakeView_) stakeView_->PostUpdate();
}

// The next ShowStakeView makes a new dialog.
void AppFrameNeighbours::DestroyStakeView() {
    stakeView_.reset();
}

void AppStakeBarServices::ShowStakeView(int on) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ShowStakeView(on, CString());
}

void AppStakeBarServices::UpdateStakeView(const StakeViewValues& v) {
    // UpdateStakeView on the frame's side unpacks this array by index, so the order must match the
    // parameters of CStakeViewDlg::UpdateStake.
    const double values[7] = {v.along, v.offset, v.cutFill, v.speed, v.heading, v.stakeCircle, v.turn};
    if (CMainFrame* frame = CMainFrame::Instance()) frame->UpdateStakeView(v.viewMode, values);
}

void AppStakeBarServices::RaiseStakeView() {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RaiseStakeView();
}

int AppStakeBarServices::IsStakeViewShown() {
    CMainFrame* frame = CMainFrame::Instance();
    return frame ? frame->IsStakeViewShown() : 0;
}

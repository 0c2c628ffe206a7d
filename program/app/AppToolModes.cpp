/*
 * Runs the measuring bar's tool modes, each a dialog that can lead to a measurement, a change of
 * bar mode or a point pick in the map. The bar's calls arrive at AppBarWorkflows, which forwards
 * most of them to one AppToolModes object made at first use. A pick does not wait for its answer:
 * pick() notes its purpose in pending_ and returns, and the frame later calls OnPointPicked, which
 * finds the object through current() and lets picked() resume the right tool. Picked points and
 * the benchmark shot live in the measurement controller, so they outlast the dialogs that are
 * closed for a pick.
 */
#include "program/app/AppToolModes.h"

#include "program/app/AppT2Services.h"
#include "program/app/AppTraverseCtrl.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/drawing/NDCModel.h"
#include "program/drawing/NDCView.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CAngleOffsetDlg.h"
#include "program/totalstation/screens/CDistOffsetDlg.h"
#include "program/totalstation/screens/CDlgCheckBs.h"
#include "program/totalstation/screens/CDlgCheckShot.h"
#include "program/totalstation/screens/CDlgShootBm.h"
#include "program/totalstation/screens/COccupyRoomDlg.h"
#include "program/totalstation/screens/CPlanarProjDlg.h"
#include "program/totalstation/screens/CT2DialogBar.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr UINT kTextOccupiedPoint = 15497;
constexpr UINT kTextPickFirstPlanePoint = 25978;
constexpr UINT kTextPickSecondPlanePoint = 25979;
constexpr UINT kTextObserve = 25982;
constexpr UINT kTextPickBenchmark = 25994;
constexpr UINT kTextPickCheckPoint = 25995;
constexpr UINT kTextCheckShot = 26084;

constexpr UINT kMeasureCommand = 2587;
// The one code that means a point was chosen; picked() treats any other code as a pick without a
// point.
constexpr int kPicked = 2382;
constexpr int kBarPlanar = 11;
constexpr int kBarCheckShot = 27;
constexpr int kPlaneLineColour = 5;
constexpr int kEndOccupyRoom = 100;

// The map tool takes a plain function as its callback, with no object attached, so the object to
// call is kept here. The one built last is the one that gets the picks.
AppToolModes*& current() {
    static AppToolModes* modes = nullptr;
    return modes;
}

CT2DialogBar* bar() {
    return CT2DialogBar::Instance();
}

void resetBar() {
    if (CT2DialogBar* b = bar()) b->ResetMode();
}

void setPrompt(const CString& text) {
    CSetupScreensServices::Current().SetMapPrompt(text);
}

} // namespace

AppToolModes::AppToolModes(CQuovaleApp& app) : app_(app) {
    current() = this;
}

AppToolModes::~AppToolModes() {
    // Cleared only if this object is still the registered one: if B was built after A, destroying
    // A must leave B registered.
    if (current() == this) current() = nullptr;
}

TraverseCtrl* AppToolModes::controller() {
    return app_.GetTraverseCtrl();
}

// After a continuation's dialog: Cancel leaves the mode, else "QuickMeasureMode" measures at once.
void AppToolModes::afterDialog(int result) {
    if (result == IDCANCEL) {
        resetBar();
        return;
    }
    TraverseCtrl* c = controller();
    CT2DialogBar* b = bar();
    // The command is posted, not sent, so the measurement starts from the message queue after this
    // call has returned. It needs the bar's window to exist, hence the handle test.
    if (c && c->GetQuickMeasureMode() == 1 && b && b->GetSafeHwnd())
        b->PostMessage(WM_COMMAND, kMeasureCommand, 0);
}

int AppToolModes::StartAngleOffset(int variant) {
    TraverseCtrl* c = controller();
    if (!c) return 0;
    if (!angleOffset_) angleOffset_ = std::make_unique<CAngleOffsetDlg>(*c);
    // The last argument is 1 at the start of the tool and 0 when an observation follows. Both use
    // the same dialog object, so what it holds carries over from one opening to the next.
    angleOffset_->Prepare(nullptr, variant, 1);
    if (angleOffset_->DoModal() != IDCANCEL) return 1;
    resetBar();
    return 0;
}

void AppToolModes::AngleOffsetObservation(int variant, const Shot* shot) {
    TraverseCtrl* c = controller();
    if (!c) return;
    // Made here too, since an observation can come in before StartAngleOffset has built the
    // dialog.
    if (!angleOffset_) angleOffset_ = std::make_unique<CAngleOffsetDlg>(*c);
    angleOffset_->Prepare(shot, variant, 0);
    afterDialog(int(angleOffset_->DoModal()));
}

void AppToolModes::StartPlanarProjection() {
    TraverseCtrl* c = controller();
    if (!c) return;
    CPlanarProjDlg dialog(c->GetState(), AfxGetMainWnd());
    const int result = int(dialog.DoModal());
    // OK counts only once the controller has a plane. OK without one matches neither pick result
    // below, so it ends in resetBar() just as Cancel does.
    if (result == IDOK && c->HasPlane()) {
        if (CT2DialogBar* b = bar()) b->SetMode(kBarPlanar);
        return;
    }
    // The dialog has closed by the time the map tool starts; picked() calls this method again
    // afterwards. The new dialog is built on the same controller state, so a first point already
    // picked is still there while the second is chosen.
    if (result == CPlanarProjDlg::kResultPick1)
        return pick(Pick::PlanePoint1, CLoadStr(kTextPickFirstPlanePoint, L"Pick the first plane point"));
    if (result == CPlanarProjDlg::kResultPick2)
        return pick(Pick::PlanePoint2, CLoadStr(kTextPickSecondPlanePoint, L"Pick the second plane point"));
    resetBar();
}

void AppToolModes::StartOccupyRoom(const CString& caption) {
    TraverseCtrl* c = controller();
    if (!c) return;
    if (occupyRoom_ && occupyRoom_->GetSafeHwnd()) occupyRoom_->EndDialog(kEndOccupyRoom);
    occupyRoom_ = std::make_unique<COccupyRoomDlg>(*c, AfxGetMainWnd());
    if (!caption.IsEmpty()) occupyRoom_->SetTitle(caption);
    // A null shot with 1 opens the room without an observation; OccupyRoomObservation later adds
    // shots to this same dialog with 0.
    occupyRoom_->AddObservation(nullptr, 1);
    if (occupyRoom_->DoModal() == IDCANCEL) resetBar();
}

void AppToolModes::OccupyRoomObservation(const Shot* shot) {
    // A shot without a started room is dropped, and the dialog comes up again only when
    // AddObservation answers 1.
    if (!occupyRoom_ || occupyRoom_->AddObservation(shot, 0) != 1) return;
    if (occupyRoom_->DoModal() == IDCANCEL) resetBar();
}

void AppToolModes::BenchmarkObservation(const Shot* shot) {
    TraverseCtrl* c = controller();
    // The prompt and the bar's mode are reset before the arguments are tested, so the mode ends
    // even when there is no controller or no shot.
    setPrompt(CString());
    resetBar();
    if (!c || !shot) return;
    // After a map pick picked() passes in the controller's own shot, and copying it onto itself is
    // skipped.
    if (shot != &c->GetBenchmarkShot()) c->GetBenchmarkShot() = *shot;
    CDlgShootBm dialog(*c, c->GetBenchmarkPoint(), c->GetBenchmarkShot(), c->GetBenchmarkHeight());
    if (dialog.DoModal() == CDlgShootBm::kResultPick)
        pick(Pick::Benchmark, CLoadStr(kTextPickBenchmark, L"Pick the benchmark"));
}

void AppToolModes::CheckBacksightObservation(const Shot* shot) {
    TraverseCtrl* c = controller();
    setPrompt(CString());
    resetBar();
    if (c && shot) {
        CDlgCheckBs dialog(*c, *shot);
        dialog.DoModal();
    }
    // The frame is laid out again even when no dialog was shown.
    if (CMainFrame* frame = CMainFrame::Instance()) frame->RecalcLayout();
}

int AppToolModes::RunCheckShot(const Pnt& picked, const Shot& shot) {
    CDlgCheckShot dialog(AfxGetMainWnd());
    return dialog.Run(picked, &shot, nullptr) == IDOK ? 1 : 0;
}

int AppToolModes::RunDistanceOffset(double* forward, double* right, double* up) {
    if (!distanceOffset_) distanceOffset_ = std::make_unique<CDistOffsetDlg>(AfxGetMainWnd());
    // Anything but OK returns 0 and leaves the three outputs unwritten.
    if (distanceOffset_->DoModal() != IDOK) return 0;
    distanceOffset_->GetOffsets(*forward, *right, *up);
    return 1;
}

void AppToolModes::PickCheckPoint() {
    // The earlier point is dropped before the new pick, so a pick that ends without a point does
    // not leave the old one held.
    if (TraverseCtrl* c = controller()) c->ClearPickedPoint();
    pick(Pick::CheckPoint, CLoadStr(kTextPickCheckPoint, L"Pick the check point"));
}

void AppToolModes::pick(Pick kind, const CString& prompt) {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return;
    // Set before the tool is activated, because the callback reads it to know what the point is
    // for. There is one slot only: a second pick replaces the purpose of the first.
    pending_ = kind;
    frame->ActivateSelectPointTool(1, prompt.GetString(), nullptr, &AppToolModes::OnPointPicked, 0, nullptr,
                                   0);
}

void AppToolModes::OnPointPicked(int code, CgPoint* point) {
    // If the object has gone by the time the point arrives, the pick is ignored.
    if (AppToolModes* modes = current()) modes->picked(code, point);
}

void AppToolModes::picked(int code, CgPoint* point) {
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->ActivateSelectPointTool(0, nullptr, nullptr, nullptr, 0, nullptr, 0);
        if (code != kPicked) frame->ClearToolState();
    }
    // The purpose is taken out and cleared before the switch, since a branch may start another
    // pick. Picking the occupied point, for example, sets pending_ to CheckPoint again, and
    // clearing it afterwards would lose that pick.
    const Pick kind = pending_;
    pending_ = Pick::None;
    // A point that comes with another code is not used, so the branches below need to test for
    // null only.
    CgPoint* chosen = code == kPicked ? point : nullptr;
    TraverseCtrl* c = controller();
    if (!c) return;
    switch (kind) {
    case Pick::CheckPoint:
        if (!chosen) return resetBar();
        // The occupied station cannot serve as its own check, so the user is told and the pick
        // starts over.
        if (c->IsStationPoint(chosen->getName())) {
            CPrompt(CLoadStr(kTextCheckShot, L"Check shot"))
                .ShowMessage(CLoadStr(kTextOccupiedPoint, L"That is the occupied point."));
            return PickCheckPoint();
        }
        {
            Pnt held;
            chosen->getPnt(held);
            held.cgPoint = chosen;
            // The controller holds the point before the bar changes mode, so it is in place when
            // the check shot mode begins.
            c->HoldPickedPoint(held);
            CString text;
            text.Format(CString(CLoadStr(kTextObserve, L"Observe %s")).GetString(),
                        chosen->getName().GetString());
            setPrompt(text);
            if (CT2DialogBar* b = bar()) b->SetMode(kBarCheckShot);
        }
        return;
    case Pick::Benchmark:
        // Without a new point the earlier benchmark stays, and the dialog comes back in both cases
        // with the shot already measured.
        if (chosen) {
            chosen->getPnt(c->GetBenchmarkPoint());
            c->GetBenchmarkPoint().cgPoint = chosen;
        }
        return BenchmarkObservation(&c->GetBenchmarkShot());
    case Pick::PlanePoint1:
    case Pick::PlanePoint2: {
        // The first pick fills pntA and the second pntB. A pick that is given up leaves the point
        // as it was, and the projection dialog opens again either way.
        Pnt& plane = kind == Pick::PlanePoint1 ? c->GetState().pntA : c->GetState().pntB;
        if (chosen) {
            chosen->getPnt(plane);
            plane.cgPoint = chosen;
        }
        return StartPlanarProjection();
    }
    case Pick::None:
        return;
    }
}

// The bar's seam, answered by the tool modes.
AppToolModes& AppBarWorkflows::toolModes() {
    // Built at the first request, which also registers it for the map picks.
    if (!toolModes_) toolModes_ = std::make_unique<AppToolModes>(app_);
    return *toolModes_;
}

int AppBarWorkflows::StartAngleOffset(int variant) {
    return toolModes().StartAngleOffset(variant);
}

void AppBarWorkflows::AngleOffsetObservation(int variant, const Shot* shot) {
    toolModes().AngleOffsetObservation(variant, shot);
}

void AppBarWorkflows::StartPlanarProjection() {
    toolModes().StartPlanarProjection();
}

int AppBarWorkflows::ProjectToPlane(Shot& shot) {
    TraverseCtrl* c = app_.GetTraverseCtrl();
    return c ? c->ProjectToPlane(shot) : 0;
}

void AppBarWorkflows::StartOccupyRoom(const CString& caption) {
    toolModes().StartOccupyRoom(caption);
}

void AppBarWorkflows::OccupyRoomObservation(const Shot* shot, const CString&) {
    toolModes().OccupyRoomObservation(shot);
}

void AppBarWorkflows::StartBenchmark() {
    if (TraverseCtrl* c = app_.GetTraverseCtrl()) c->StartBenchmark();
}

void AppBarWorkflows::BenchmarkObservation(const Shot* shot) {
    toolModes().BenchmarkObservation(shot);
}

void AppBarWorkflows::TurnToBacksight() {
    if (TraverseCtrl* c = app_.GetTraverseCtrl()) c->TurnToBacksight();
}

void AppBarWorkflows::CheckBacksightObservation(const Shot* shot) {
    toolModes().CheckBacksightObservation(shot);
}

int AppBarWorkflows::RunCheckShot(const Pnt& picked, const Shot& shot) {
    return toolModes().RunCheckShot(picked, shot);
}

int AppBarWorkflows::RunDistanceOffset(double* forward, double* right, double* up) {
    return toolModes().RunDistanceOffset(forward, right, up);
}

void AppBarWorkflows::ShowPlaneLine(const Pnt* first, const Pnt* second) {
    NDCModel* model = app_.GetNDCModel();
    NDCView* view = app_.GetNDCView();
    if (!model) return;
    // One missing end is enough to clear the construction lines; a line is drawn only when both
    // points are given.
    if (!first || !second) {
        model->ClearConstructionLines(0);
    } else {
        plg::SetLinePattern("- -");
        model->DrawConstructionLine(first, second, kPlaneLineColour, 0, 0);
    }
    if (view) view->UpdateDisplay(0);
}

int AppBarWorkflows::GetStoreBaselinePoint() {
    return app_.Settings().storeBaselinePoint;
}

void AppBarWorkflows::SetStoreBaselinePoint(int on) {
    app_.Settings().storeBaselinePoint = on ? 1 : 0;
}

int AppBarWorkflows::DeleteProjectPoint(const CString& id) {
    CSvPnts* store = CQuovaleDoc::OpenPoints();
    CgPoint* point = store ? store->GetPoint(id) : nullptr;
    // 0 also stands for no open project or an id that is not in it.
    return point ? store->DeletePoint(point, 0) : 0;
}

CString AppBarWorkflows::GetDefaultCode(const CString& key) {
    ProgramSettings& s = app_.Settings();
    if (key == L"OcDesc") return s.occupiedDesc;
    if (key == L"BsDesc") return s.backsightDesc;
    if (key == L"ReferMeasPntDesc") return s.referenceDesc;
    // A key other than these three gives an empty text; SetDefaultCode likewise changes nothing
    // for such a key.
    return CString();
}

void AppBarWorkflows::SetDefaultCode(const CString& key, const CString& code) {
    ProgramSettings& s = app_.Settings();
    if (key == L"OcDesc") s.occupiedDesc = code;
    if (key == L"BsDesc") s.backsightDesc = code;
    if (key == L"ReferMeasPntDesc") s.referenceDesc = code;
}

void AppBarWorkflows::MarkSetupDone() {
    app_.SetAssistantDone(1);
}

void AppBarWorkflows::FitMap() {
    if (NDCView* view = app_.GetNDCView()) view->FitWorld();
}

void AppTraverseCtrlServices::PickPointInMap() {
    // The current bar services may be of another class, and the request then has no effect.
    // Otherwise the pick runs on the same tool modes object that the bar uses.
    if (AppBarWorkflows* workflows = dynamic_cast<AppBarWorkflows*>(&CT2DialogBarServices::Current()))
        workflows->toolModes().PickCheckPoint();
}

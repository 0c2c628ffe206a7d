/*
 * Owns the multiple-sets windows and passes the controller's requests on to them. A robotic run
 * goes through CreateRoboticList, StartRoboticList and StartNextSet, then AddRoboticMeasurement
 * for each reading; the list reports back through UpdateMultiSetStatus, which feeds the run panel
 * and the main frame. Requests to a list that does not exist do nothing or return 0 or an empty
 * name. DeleteRoboticList gives the list up at once, but the object lives on until its own calls
 * have returned.
 */
#include "program/totalstation/screens/CMultiSetScreens.h"

#include "platform/framework/WindowSystem.h"
#include "program/totalstation/screens/CMultiSetAddSetDlg.h"
#include "program/totalstation/screens/CMultiSetListDlg.h"
#include "program/totalstation/screens/CMultiSetObsCtlDlg.h"
#include "program/totalstation/screens/CMultiSetObsDlg.h"
#include "program/totalstation/screens/CMultiSetRoboticListDlg.h"
#include "program/totalstation/screens/CMultiSetSettingDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

// The list is let go once none of its own calls is on the stack any more.
void retire(const std::shared_ptr<CMultiSetRoboticListDlg>& list) {
    // The captured pointer keeps the list alive while the task waits. If a call is still running,
    // the task posts itself again; otherwise the last reference goes with the task and the list is
    // deleted.
    WindowSystem::PostTask([list] {
        if (list->IsInCall()) retire(list);
    });
}

} // namespace

// Defined here, like the destructor, because the header only declares the window classes and
// unique_ptr needs their full types to delete them.
CMultiSetScreens::CMultiSetScreens() = default;

CMultiSetScreens::~CMultiSetScreens() {
    // Windows still open are destroyed while their objects are whole, before the members delete
    // them. The manual list is left out, since it is shown only through DoModal.
    if (list_ && list_->GetSafeHwnd()) list_->DestroyWindow();
    for (CWnd* w : {static_cast<CWnd*>(addSets_.get()), static_cast<CWnd*>(panel_.get())})
        if (w && w->GetSafeHwnd()) w->DestroyWindow();
}

void CMultiSetScreens::ResetManualList(const CString& backsightName) {
    if (!manual_) manual_ = std::make_unique<CMultiSetListDlg>();
    manual_->ResetList(backsightName);
}

int CMultiSetScreens::AddManualReading(const CString& name, const Shot& shot) {
    return manual_ ? manual_->AddObservation(name, shot) : 0;
}

CString CMultiSetScreens::GetManualTargetName() {
    return manual_ ? manual_->GetCurrentName() : CString();
}

int CMultiSetScreens::RunManualList() {
    if (!manual_) return 0;
    return manual_->DoModal() == IDOK ? 1 : 0;
}

void CMultiSetScreens::DeleteManualList() {
    manual_.reset();
}

void CMultiSetScreens::CreateRoboticList() {
    if (!list_) list_ = std::make_unique<CMultiSetRoboticListDlg>();
}

void CMultiSetScreens::DeleteRoboticList() {
    if (!list_) return;
    if (list_->GetSafeHwnd()) list_->DestroyWindow();
    // The panel was handed a pointer to one of the list's records, so it has to drop it before the
    // list goes.
    if (panel_) panel_->SetTarget(nullptr);
    // Releasing the member makes HasRoboticList return 0 immediately, and a new list can be
    // created while the old one still waits for deletion.
    retire(std::shared_ptr<CMultiSetRoboticListDlg>(list_.release()));
}

void CMultiSetScreens::AddRoboticMeasurement(const Shot& shot) {
    if (list_) list_->AddMeasurement(shot);
}

void CMultiSetScreens::StartNextSet(int manual) {
    if (list_) list_->StartNextSet(manual);
}

void CMultiSetScreens::StartRoboticList(const CString& backsightName, const Shot& backsightReading) {
    if (!list_) return;
    list_->ResetList(backsightName);
    list_->ShowModeless(1);
    // The backsight reading is filed before the first StartNextSet, because StartSet looks at the
    // backsight's face counts to decide where the set begins.
    list_->AddObservation(backsightName, backsightReading);
    list_->CaptureTarget();
    list_->Refresh();
}

void CMultiSetScreens::ShowRoboticList() {
    if (list_) list_->ShowModeless(1);
}

void CMultiSetScreens::RefreshRoboticList() {
    if (list_ && list_->GetSafeHwnd()) list_->Refresh();
}

void CMultiSetScreens::ShowRoboticReview() {
    if (!list_) return;
    // Set before the window is shown, so that it opens in review mode.
    list_->SetReviewMode(1);
    list_->ShowModeless(1);
    list_->Refresh();
}

void CMultiSetScreens::StopRoboticList() {
    // Only sets a flag and leaves the list in place; AddMeasurement reads it after advance returns
    // and then makes no further turn.
    if (list_) list_->SetStopped(1);
}

void CMultiSetScreens::UnhideRoboticList() {
    if (!list_) return;
    list_->SetHidden(0);
    list_->ShowModeless(1);
}

void CMultiSetScreens::AddPickedPoint(CgPoint* point) {
    if (list_) list_->AddPickedPoint(point);
}

int CMultiSetScreens::WriteRawRecords(const Pnt& stored) {
    // A review dialog that is storing a point takes precedence over the robotic list. With neither
    // of them the result is 0 and nothing is written.
    if (CMultiSetObsDlg* review = CMultiSetObsDlg::Storing()) {
        review->WriteRawRecords(stored);
        return 1;
    }
    return list_ ? list_->WriteRawRecords(stored) : 0;
}

void CMultiSetScreens::RunSettingsDialog() {
    CMultiSetSettingDlg dialog;
    dialog.DoModal();
}

void CMultiSetScreens::RunAddSetDialog() {
    // ShowModeless does not wait for the dialog to close, so the object is kept in a member,
    // unlike the modal settings dialog, which can live on the stack.
    if (!addSets_) addSets_ = std::make_unique<CMultiSetAddSetDlg>();
    addSets_->ShowModeless(1);
}

void CMultiSetScreens::RunCompletionMenu() {
    CMenuApp* menus = CMainFrameServices::Current().GetMenuApp();
    if (!menus) return;
    // Older menus are cleared first, so the completion menu starts at the bottom of the stack with
    // none of them beneath it.
    menus->ClearMenuStack();
    menus->PushMenu(CMenuApp::kMultiSetMenu);
    menus->Run();
}

int CMultiSetScreens::AskYesNo(unsigned int title, unsigned int text) {
    CPrompt box{CString(CLoadStr(title))};
    return box.AskYesNo(CString(CLoadStr(text))) == 1 ? 1 : 0;
}

void CMultiSetScreens::SetFrameUIMode(int mode) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetUIMode(mode);
}

void CMultiSetScreens::SetFrameMultiSetMode(int on) {
    // The frame is laid out for the mode first; the panel then lies over its map.
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->SetMultiSetMode(on);
        frame->RefreshLayout();
    }
    // Only mode 1 creates the panel. Leaving the mode hides an existing one and keeps it for the
    // next run.
    if (on == 1)
        panel().ShowModeless(1);
    else if (panel_)
        panel_->Hide();
}

CMultiSetObsCtlDlg& CMultiSetScreens::panel() {
    if (!panel_) panel_ = std::make_unique<CMultiSetObsCtlDlg>();
    return *panel_;
}

void CMultiSetScreens::UpdateMultiSetStatus(int set, int sets, int position, int targets, int face,
                                            structMSRoboticListRec* target, int noTurn) {
    // Creates the panel if needed, so the status is kept even before the panel is shown. The
    // target pointer belongs to the robotic list and is valid only as long as the list is.
    CMultiSetObsCtlDlg& p = panel();
    p.SetStatus(set, sets, position, targets, face);
    p.SetTarget(target);
    p.EnableTurnButton(noTurn);
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->UpdateMultiSetStatus({set, sets, position, targets, face, target, noTurn});
}

void CMultiSetScreens::RefreshRunPanel() {
    if (panel_) panel_->Refresh();
}

void CMultiSetScreens::CaptureRoboticTarget() {
    if (list_) list_->CaptureTarget();
}

#include "program/totalstation/CMultiSetScreens.h"

#include "platform/framework/WindowSystem.h"
#include "program/totalstation/CMultiSetRoboticListDlg.h"
#include "program/totalstation/CMultiSetSettingDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CMainFrameServices.h"
#include "program/ui/CMenuApp.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CLoadStr.h"

CMultiSetScreens::CMultiSetScreens() = default;

CMultiSetScreens::~CMultiSetScreens() {
    if (list_ && list_->GetSafeHwnd()) list_->DestroyWindow();
}

void CMultiSetScreens::CreateRoboticList() {
    if (!list_) list_ = std::make_unique<CMultiSetRoboticListDlg>();
}

void CMultiSetScreens::DeleteRoboticList() {
    if (!list_) return;
    if (list_->GetSafeHwnd()) list_->DestroyWindow();
    std::shared_ptr<CMultiSetRoboticListDlg> retired(list_.release());
    WindowSystem::PostTask([retired] {});
}

void CMultiSetScreens::StartRoboticList(const CString& backsightName, const Shot& backsightReading) {
    if (!list_) return;
    list_->ResetList(backsightName);
    list_->ShowModeless(1);
    list_->AddObservation(backsightName, backsightReading);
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
    list_->SetReviewMode(1);
    list_->ShowModeless(1);
    list_->Refresh();
}

void CMultiSetScreens::StopRoboticList() {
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
    return list_ ? list_->WriteRawRecords(stored) : 0;
}

void CMultiSetScreens::RunSettingsDialog() {
    CMultiSetSettingDlg dialog;
    dialog.DoModal();
}

void CMultiSetScreens::RunCompletionMenu() {
    CMenuApp* menus = CMainFrameServices::Current().GetMenuApp();
    if (!menus) return;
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
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetMultiSetMode(on);
}

/*
 * Passes the requests of the station set-up and instrument screens on to the application object,
 * the map view, the settings and the main frame. View, frame, controller and settings file are
 * looked up at each call, so a call that finds its target missing does nothing or returns 0. The
 * quick set-up keeps its dialog state in one helper member between opening, taking the record and
 * closing, while the reconnect and profile dialogs live on the stack for one modal run.
 */
#include "program/app/AppSetupScreens.h"

#include "program/app/CInstrumentServices.h"
#include "program/app/CQuovaleApp.h"
#include "program/drawing/CMapServices.h"
#include "program/drawing/NDCView.h"
#include "program/settings/CSettingsXML.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/screens/CDlgReconnect.h"
#include "program/totalstation/screens/CInstProfDlg.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CWriteNotice.h"

void AppSetupScreens::SetMapPrompt(const CString& text) {
    if (NDCView* view = app_.GetNDCView()) view->SetPromptText(text.GetString(), 0);
}

void AppSetupScreens::ClearMapArrow() {
    if (NDCView* view = app_.GetNDCView()) view->ClearArrow();
}

void AppSetupScreens::HoldMapRedraws() {
    CMapServices::Current().BeginRedrawHold();
}

void AppSetupScreens::ReleaseMapRedraws() {
    CMapServices::Current().EndRedrawHold();
}

int AppSetupScreens::OpenDistoSetupDialog(const structOrientate& record) {
    return disto_.Open(record);
}

int AppSetupScreens::TakeDistoSetupRecord(structOrientate& out) {
    return disto_.TakeAccepted(out);
}

void AppSetupScreens::DeleteDistoSetupDialog() {
    disto_.Close();
}

int AppInstrumentChoice::GetInstType() {
    return int(app_.GetInstType());
}

void AppInstrumentChoice::SetInstType(int type) {
    app_.SetInstType(type);
}

int AppInstrumentChoice::GetAutoConnect() {
    return app_.Settings().autoReconnect;
}

// Stores any non-zero value as 1. The change stays in memory until one of the save calls runs.
void AppInstrumentChoice::SetAutoConnect(int on) {
    app_.Settings().autoReconnect = on ? 1 : 0;
}

int AppInstrumentChoice::IsAdminMode() {
    return app_.CheckAdminMode(0);
}

void AppInstrumentChoice::SaveSettings() {
    app_.SaveSettings(nullptr);
}

void AppInstrumentChoice::SaveSettingsFile() {
    if (CSettingsXML* file = app_.GetSettingsXML()) CWriteNotice::SaveSettings(*file);
}

void AppInstrumentChoice::LogSelection() {
    CInstrumentServices::Current().LogSelection(int(app_.GetInstType()));
}

// The type is ignored: the frame gets the same menu request for every instrument.
void AppInstrumentChoice::RefreshBar(int) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->SetCmdMenu(1);
}

void AppInstrumentChoice::ShowStationGraphics(int type) {
    const bool station =
        type == CInstProfDlg::kTotalStation || type == CInstProfDlg::kDemo || type == CInstProfDlg::kDisto;
    NDCView* view = app_.GetNDCView();
    if (!view) return;
    // The prompt is touched only for a type outside the three above, while the arrow is cleared
    // for every type.
    if (!station) view->SetPromptText(L"", 0);
    view->ClearArrow();
}

int AppInstrumentChoice::GetUseAssistantOnOpen() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetUseAssistantOnOpen() : 0;
}

// Marks other than an accepted profile are dropped without effect.
void AppInstrumentChoice::SetAssistantMark(int mark) {
    if (mark == kProfileAccepted) app_.SetNewlyConnected(1);
}

int AppInstrumentScreens::RunReconnectDialog() {
    CDlgReconnect dialog;
    dialog.DoModal();
    // Any result other than the two named ones counts as leaving, so closing the dialog neither
    // connects nor opens the profiles.
    switch (dialog.GetResult()) {
    case CDlgReconnect::kConnect:
        return kConnectNow;
    case CDlgReconnect::kOtherInstrument:
        return kOpenProfiles;
    default:
        return kLeave;
    }
}

void AppInstrumentScreens::RunProfileDialog() {
    CInstProfDlg dialog;
    dialog.DoModal();
}

/*
 * Carries out the steps of storing a staked point by handing each one to the application object
 * that holds the data. The controller, raw file, document and driver are fetched anew on each call
 * and may be absent; the step then returns 0, null or an empty string, or does nothing. The calls
 * share one piece of state, a file-wide flag that the stake bar's side sets and the store side
 * reads to put the driver back into tracking. Prompts and dialogs take the application's main
 * window as their parent.
 */
#include "program/app/AppStakeStore.h"

#include "program/app/AppStakeBar.h"
#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/measure/COrientate.h"
#include "program/points/CDlgEditPnts.h"
#include "program/projectmodel/StakingListQV.h"
#include "program/raw/CTDSRaw.h"
#include "program/stakeout/CStakeBarServices.h"
#include "program/stakeout/CStakeInfoDlg.h"
#include "program/stakeout/StkServices.h"
#include "program/totalstation/CProfileT2.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CMainFrame.h"
#include "program/ui/CPrompt.h"
#include "program/ui/CTextDlg.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr int kStored = 1;
constexpr int kReportLayout = 4;
constexpr int kKeepButtons = 1;
constexpr UINT kStoreCaption = 24713, kRecordCaption = 24714;
constexpr int kRoleStaked = 3;
constexpr int kTracking = 1;
constexpr int kNormalMeasuring = 0;
// The model and radio link that keep the prism lock through a turn.
constexpr std::uint32_t kLockKeepingModel = 0x20001;
constexpr int kLockKeepingRadio = 3;

// The driver is put back into tracking after a store when the job started in tracking (or
// without robotic staking).
bool g_restoreTracking = false;

} // namespace

TscStat* AppStakeStoreServices::GetJobStatus() {
    return app_.GetState();
}

CString AppStakeStoreServices::GetNextPointId() {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    return controller ? controller->GetNextPointId() : CString();
}

int AppStakeStoreServices::WriteOffsets(const TscStat& status, int code) {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->WriteOffsets(status, code) : 0;
}

// The record also needs the occupied station, which is asked of the current stake services rather
// than taken from the controller here.
int AppStakeStoreServices::WriteStakeShot(const Pnt* stored, const Shot& shot) {
    CTDSRaw* raw = app_.GetRawFile();
    if (!raw) return 0;
    Pnt station;
    StkServices::Current().GetStationPnt(&station);
    return raw->WriteStakeShot(station, stored, shot);
}

int AppStakeStoreServices::WriteStakeNote(const Pnt& point, const CAlignStakeRefLogic& logic) {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->WriteStakeNote(point, logic) : 0;
}

int AppStakeStoreServices::WriteSetup(const Pnt& occupied, const Pnt& backsight, double azimuth,
                                      const Shot& shot) {
    CTDSRaw* raw = app_.GetRawFile();
    return raw ? raw->WriteSetup(&occupied, &backsight, azimuth, shot, 1) : 0;
}

// Any dialog result other than kStored is folded into 0, so the caller sees a plain yes or no.
int AppStakeStoreServices::EditPoint(Pnt* point, int flags, Shot* shot) {
    CDlgEditPnts dialog(AfxGetMainWnd());
    return dialog.EditPoint(point, flags, shot, nullptr, CString()) == kStored ? 1 : 0;
}

// Returns 1 only when the design point is found in the store. The stake list comes first and does
// not depend on that lookup, so a listed design can be marked although 0 is returned. On success
// refreshed holds the stored point.
int AppStakeStoreServices::MarkStaked(const Pnt& design, int useStakeList, Pnt* refreshed) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    CSvPnts* store = doc ? doc->GetPoints() : nullptr;
    if (!store) return 0;
    if (useStakeList == 1)
        if (StakingListQV* list = doc->GetStakingList()) list->MarkStaked(design);
    CgPoint* point = store->GetPoint(design.GetIdTxt());
    if (!point) return 0;
    point->getPnt(refreshed);
    Pnt copy = *refreshed;
    // The point keeps its attribute, geometry and zone; only its role changes.
    store->StorePoint(
        &copy, {.role = kRoleStaked, .dtm = point->getDTMAttribute(), .zone = int(point->getZoneNumber())});
    // Looked up again by id, so that refreshed carries what the store holds after the write and
    // not the copy that was handed to it.
    if (CgPoint* stored = store->GetPoint(design.GetIdTxt())) stored->getPnt(refreshed);
    return 1;
}

AlignmentQV* AppStakeStoreServices::GetCurrentAlignment() {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetCurrentAlignment() : nullptr;
}

// Returns the viewer's button code unchanged. The check box state is written to checked whichever
// button closed the viewer, so the caller has to look at the button first.
int AppStakeStoreServices::RunResults(const CString& title, const CString& text, UINT checkCaption,
                                      int* checked) {
    CTextDlg viewer(AfxGetMainWnd());
    viewer.SetButtonLayout(kReportLayout);
    viewer.SetOkButton(CString(CLoadStr(kStoreCaption)), 0);
    viewer.SetThirdButton(CString(CLoadStr(kRecordCaption)));
    // A zero checkCaption passes an empty caption instead of loading string 0.
    const int button =
        viewer.Run(title, text, kKeepButtons, checkCaption ? CString(CLoadStr(checkCaption)) : CString());
    *checked = viewer.m_check;
    return button;
}

int AppStakeStoreServices::AskYesNo(UINT title, UINT text) {
    CPrompt box(CString(CLoadStr(title)), AfxGetMainWnd(), 4);
    return box.AskYesNo(CString(CLoadStr(text))) == 1 ? 1 : 0;
}

void AppStakeStoreServices::ShowMessage(const CString& title, UINT text) {
    CPrompt box(title, AfxGetMainWnd());
    box.ShowMessage(CString(CLoadStr(text)));
}

// The state behind this call is the stake bar's map-ready setting; the application object itself
// is not touched.
void AppStakeStoreServices::SetAppReady(int ready) {
    CStakeBarServices::Current().SetMapReady(ready);
}

// Does nothing until SetRestoreTracking has run. The flag is tested but not cleared, so each later
// store puts tracking back as well.
void AppStakeStoreServices::RestoreTracking() {
    T2* driver = app_.GetT2();
    if (driver && g_restoreTracking) driver->SetMeasureMode(kTracking, nullptr);
}

// A method of the stake bar's services, defined here because the flag is visible only within this
// source file.
void AppStakeBarServices::SetRestoreTracking() {
    g_restoreTracking = true;
}

int AppStakeStoreServices::AskYesNoTitled(const CString& title, UINT text) {
    CPrompt box(title, AfxGetMainWnd(), 4);
    return box.AskYesNo(CString(CLoadStr(text))) == 1 ? 1 : 0;
}

int AppStakeStoreServices::CanTurnTo() {
    T2* driver = app_.GetT2();
    return driver ? driver->CanTurnTo() : 0;
}

int AppStakeStoreServices::CanSetHorizontalAngle() {
    T2* driver = app_.GetT2();
    return driver ? driver->CanSetHorizontalAngle() : 0;
}

// Only a driver result of exactly 1 counts as success.
int AppStakeStoreServices::SetHorizontalAngle(double degrees) {
    T2* driver = app_.GetT2();
    return driver && driver->SetHorizontalAngle(degrees, nullptr) == 1 ? 1 : 0;
}

// Drops the prism lock and leaves tracking before the instrument turns. Drivers without measure
// mode commands are left as they are.
void AppStakeStoreServices::PrepareForTurn() {
    T2* driver = app_.GetT2();
    if (!driver || driver->HasMeasureModeCommands() != 1) return;
    CProfileT2* profile = driver->GetTSProfile();
    const int radio = profile ? profile->GetRadio().GetLinkType() : 0;
    // Both conditions must hold to keep the lock: model 0x20001 with link type 3 returns here,
    // while the same model with link type 0 goes on and is unlocked. A missing profile counts as
    // link type 0.
    if (driver->GetModelCode() == kLockKeepingModel && radio == kLockKeepingRadio) return;
    driver->SetLock(0);
    driver->SetMeasureMode(kNormalMeasuring, nullptr);
}

// A result of 1 means that a controller exists, not that both points are set. A point missing from
// the set-up leaves the caller's occupied or backsight as it was, so fill them with defaults
// beforehand; azimuth and shot are overwritten regardless.
int AppStakeStoreServices::GetSetup(Pnt* occupied, Pnt* backsight, double* azimuth, Shot* backsightShot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return 0;
    COrientate& setup = controller->GetSetup();
    if (Pnt* station = setup.GetStationPnt()) *occupied = *station;
    if (Pnt* back = setup.GetBacksightPnt()) *backsight = *back;
    *azimuth = setup.m_backsightAzimuth;
    *backsightShot = setup.m_backsightShot;
    return 1;
}

void AppStakeStoreServices::SetBacksightShot(const Shot& shot) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!controller) return;
    // This is a reference to the controller's own set-up, so the assignments below take effect
    // there directly. The shot and its observed mark are set together.
    COrientate& setup = controller->GetSetup();
    setup.m_backsightShot = shot;
    setup.m_backsightObserved = 1;
}

void AppStakeStoreServices::ActivateStakeElevation(double elevation) {
    if (CMainFrame* frame = CMainFrame::Instance()) frame->ActivateStakeHeight(1, elevation);
}

// The shot goes into the dialog as a copy and comes back only on OK; after a cancel it is
// unchanged and turn is 0.
int AppStakeBarServices::ShowStakeInfo(const CString& id, Shot* shot, int* turn) {
    CStakeInfoDlg dialog(AfxGetMainWnd());
    dialog.SetPointId(id);
    dialog.m_shot = *shot;
    if (dialog.DoModal() != IDOK) {
        *turn = 0;
        return 0;
    }
    *turn = dialog.m_bTurn;
    *shot = dialog.m_shot;
    return 1;
}

void AppStakeBarServices::ShowStakeHeight() {
    app_.ShowStakeHgtDlg(nullptr);
}

// Moving the instrument onto a newly measured station: the bar's mode 28 measures the point, then
// the driver is connected again on the new station and the set-up starts there, backsighting the
// old one.
#include "program/points/CStorePointServices.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/ui/CProjectPromptServices.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

enum : UINT {
    kTextTitle = 26000,
    kTextAskStart = 26001,
    kTextMeasureNewStation = 26002,
    kTextAskMove = 26003,
    kTextAskMoved = 26004,
    kTextRetryConnection = 26005,
    kTextAskSetup = 26006,
};
constexpr int kModeMoveInstrument = 28;

T2* driver() {
    return CT2Services::Current().GetDriver();
}

CString text(UINT id) {
    return CString(CLoadStr(id));
}

} // namespace

void TraverseCtrl::MoveInstrument(int step, const Pnt* point) {
    CMeasuringBarServices& bar = CMeasuringBarServices::Current();
    CSetupScreensServices& screens = CSetupScreensServices::Current();
    CProjectPromptServices& prompts = CProjectPromptServices::Current();
    const CString title = text(kTextTitle);
    // The prompt is cleared on every call, before the step is examined, so the request to measure
    // the new station also disappears when the move is declined.
    screens.SetMapPrompt(CString());
    if (step == 0) {
        bar.ResetMode();
        return;
    }
    if (step == 1) {
        if (prompts.AskYesNo(title, text(kTextAskStart)) != 1) return;
        bar.SetMode(kModeMoveInstrument);
        screens.SetMapPrompt(text(kTextMeasureNewStation));
        return;
    }
    if (step != 2 || !point) return;
    // The second question is asked only after a yes to the first, and both must be yes before the
    // running connection is given up.
    if (prompts.AskYesNo(title, text(kTextAskMove)) != 1 || prompts.AskYesNo(title, text(kTextAskMoved)) != 1)
        return;
    reconnect(title);
    // The set-up is offered even when the user gave up reconnecting, since SetupStation checks the
    // connection itself before it opens its dialog.
    if (prompts.AskYesNo(title, text(kTextAskSetup)) != 1) return;
    CgPoint* occupied = CStorePointServices::Current().GetStoredPoint(point->idTxt);
    // Nothing up to here has replaced the set-up in force, so its station is still the one the
    // instrument came from and serves as the backsight.
    CgPoint* backsight = CopySetup().m_station;
    SetupStation(kSetupStart, nullptr, nullptr, occupied, backsight);
}

void TraverseCtrl::reconnect(const CString& title) {
    T2* t2 = driver();
    if (!t2) return;
    // The link is dropped at least once, even if it still works, and tried until it connects or
    // the user declines another attempt.
    do {
        t2->Disconnect(1);
        if (t2->Connect(nullptr) == 1) return;
    } while (CProjectPromptServices::Current().AskYesNo(title, text(kTextRetryConnection)) == 1);
}

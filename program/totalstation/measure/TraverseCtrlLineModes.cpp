// The line measurement modes of the measuring bar: the controller keeps one dialog per mode and
// runs it between the bar's measurements.
#include "platform/framework/CWnd.h"
#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/measure/CLineMeasurement.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/appbase/CLoadStr.h"
#include "shared-library/model/CgPoint.h"

namespace {

constexpr int kFirstLineMode = TraverseCtrl::kLineIntersection;
constexpr UINT kMeasureCommand = 2587;
constexpr UINT kPickPrompt = 25983;
constexpr int kPicked = 2382;
constexpr int kToolEnd = 0;
constexpr int kToolStart = 1;

CTraverseCtrlServices& screens() {
    return CTraverseCtrlServices::Current();
}

} // namespace

CLineMeasurement* TraverseCtrl::lineMode(int mode) {
    // The four line modes are numbered in a row from kFirstLineMode, so the distance from it is
    // the slot: the first mode uses slot 0 and the last slot 3. A mode outside that range gives
    // null, which both callers test.
    const int index = mode - kFirstLineMode;
    if (index < 0 || index > 3) return nullptr;
    if (!m_lineModes[index]) m_lineModes[index] = screens().MakeLineMeasurement(mode);
    return m_lineModes[index].get();
}

int TraverseCtrl::runLineMode(CLineMeasurement& dialog, int mode) {
    const INT_PTR result = dialog.RunModal();
    if (result == CLineMeasurement::kCancel) {
        CMeasuringBarServices::Current().ResetMode();
        return 0;
    }
    // Only the perpendicular mode takes a point from the map. It returns before the quick-measure
    // command below, so no measurement is triggered while the selection is running.
    if (result == CLineMeasurement::kPickPoint && mode == kLinePerpendicular) {
        screens().SelectPointInMap(kToolStart, CString(CLoadStr(kPickPrompt)),
                                   &TraverseCtrl::OnPerpendicularPointPicked);
        return 1;
    }
    // The command is posted, not sent, so the bar handles it after this call has returned to the
    // message loop.
    if (m_quickMeasureMode)
        if (HWND bar = CMeasuringBarServices::Current().GetBarWindow())
            ::PostMessage(bar, WM_COMMAND, kMeasureCommand, 0);
    return 1;
}

int TraverseCtrl::startLineMode(int mode) {
    CLineMeasurement* dialog = lineMode(mode);
    if (!dialog) {
        CMeasuringBarServices::Current().ResetMode();
        return 0;
    }
    // The last argument is 1 for a fresh start and 0 when a running measurement goes on.
    dialog->AddObservation(nullptr, nullptr, 1);
    return runLineMode(*dialog, mode);
}

int TraverseCtrl::continueLineMode(int mode, const Shot* shot, const Pnt* picked) {
    CLineMeasurement* dialog = lineMode(mode);
    if (!dialog) return 0;
    dialog->AddObservation(shot, picked, 0);
    return runLineMode(*dialog, mode);
}

void TraverseCtrl::OnPerpendicularPointPicked(int code, CgPoint* point) {
    // The selection is ended first, so the map tool is released even when no controller is
    // registered.
    screens().SelectPointInMap(kToolEnd, CString(), nullptr);
    TraverseCtrl* controller = Registered();
    if (!controller) return;
    Pnt picked;
    if (code == kPicked && point) point->getPnt(picked);
    // A cancelled pick passes null instead of the unfilled point, so the dialog can tell the two
    // apart.
    controller->ContinueLinePerpendicular(nullptr, code == kPicked && point ? &picked : nullptr);
}

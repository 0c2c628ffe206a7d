/*
 * Opens the screen for a task and turns the way it closed into the caller's answer. The modal
 * screens live for one call, while the tilt-offset screen is kept in tiltOffset_ and registered
 * with the manager. Tasks without a case here go to the tool screens first and then to the set-up
 * screens.
 */
#include "program/gnss/screens/CGnssMeasureScreens.h"

#include "program/gnss/screens/CGPSDlgLevel.h"
#include "program/gnss/screens/CGPSDlgLinkInfo.h"
#include "program/gnss/screens/CGPSDlgTiltOffset.h"
#include "program/gnss/screens/CGPSMeasureDlg.h"
#include "program/gnss/screens/CGPSOffsetDlg.h"
#include "program/gnss/screens/CGnssToolScreens.h"

CGnssMeasureScreens::CGnssMeasureScreens(G2& manager) : CGnssSetupScreens(manager), manager_(manager) {}

// The manager's pointer is cleared before the dialog is destroyed, so it is not left pointing at a
// dead screen. The console is dropped here too, because it is kept in a map outside this object.
CGnssMeasureScreens::~CGnssMeasureScreens() {
    manager_.SetTiltOffsetScreen(nullptr);
    if (tiltOffset_) tiltOffset_->DestroyModeless();
    GnssToolScreens::ForgetConsole(manager_);
}

int CGnssMeasureScreens::RunTask(Task screen, int argument, G2& manager, CWnd* parent) {
    switch (screen) {
    case Task::Measure: {
        auto dialog = std::make_unique<CGPSMeasureDlg>(manager, parent);
        const int result = dialog->RunWithMode(argument);
        // Unregistered inside RunWithMode: no CopyEpoch runs on the dialog any more.
        return result == IDOK ? 1 : CGnssScreenServices::kCancel;
    }
    case Task::Offset: {
        CGPSOffsetDlg dialog(manager, parent);
        return int(dialog.DoModal());
    }
    case Task::LinkInfo: {
        CGPSDlgLinkInfo dialog(manager, parent);
        return int(dialog.DoModalForKind(argument, 0));
    }
    case Task::TiltOffset:
        // Only the first call's parent is used; later calls show the same dialog again.
        if (!tiltOffset_) {
            tiltOffset_ = std::make_unique<CGPSDlgTiltOffset>(manager, parent);
            manager.SetTiltOffsetScreen(tiltOffset_.get());
        }
        tiltOffset_->ShowAndRefresh();
        return 1;
    default: {
        // The bool tells whether a tool screen took the task, so a cancelled tool screen ends here
        // instead of falling through to the set-up screens.
        int result = kCancel;
        if (GnssToolScreens::RunTask(screen, argument, manager, parent, result)) return result;
        return CGnssSetupScreens::RunTask(screen, argument, manager, parent);
    }
    }
}

int CGnssMeasureScreens::RunLevel(int modelCode, CWnd* parent) {
    CGPSDlgLevel dialog(manager_, parent);
    return dialog.RunWithMode(modelCode);
}

int CGnssMeasureScreens::RunLinkInfo(int kind, int transformationUsed) {
    CGPSDlgLinkInfo dialog(manager_, nullptr);
    return int(dialog.DoModalForKind(kind, transformationUsed));
}

/*
 * Makes no dialog itself: the tape dialog is reached through the measurement controller, which
 * must therefore exist first.
 */
#include "program/app/AppTapeLayout.h"

#include "program/app/CQuovaleApp.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "program/totalstation/tools/CTapeDlg.h"

int ShowTapeLayout(CQuovaleApp& app) {
    TraverseCtrl* controller = app.GetTraverseCtrl();
    return controller ? controller->GetTapeDlg().Show() : 0;
}

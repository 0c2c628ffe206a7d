/*
 * Opens the GNSS set-up dialogs on behalf of the GNSS manager and hands their results back as
 * ints. The profile pages are stack objects run modally, so nothing of them outlives the call. The
 * two reference station set-ups are modeless: they stay in unique_ptr members until the next one
 * of their kind, or this object's end, deletes them. RunTask offers a task to GnssSetupTools
 * first, then to the screens here, and last to the base class.
 */
#include "program/gnss/setup/CGnssSetupScreens.h"

#include "program/gnss/G2.h"
#include "program/gnss/setup/CGPSDlgLBand.h"
#include "program/gnss/setup/CGPSDlgNTRIP.h"
#include "program/gnss/setup/CGPSDlgRadio.h"
#include "program/gnss/setup/CGPSDlgRefAuto.h"
#include "program/gnss/setup/CGPSDlgRefKnown.h"
#include "program/gnss/setup/CGnssSetupTools.h"
#include "program/gnss/setup/CPageGPSCfgAnt.h"
#include "program/gnss/setup/CPageGPSCfgAuto.h"
#include "program/gnss/setup/CPageGPSCfgLnk.h"
#include "program/gnss/setup/CPageGPSCfgMod.h"
#include "program/gnss/setup/CPageGPSCfgRad.h"
#include "program/gnss/setup/CPageGPSCfgRef.h"
#include "program/gnss/setup/CPageGPSCfgSen.h"
#include "program/gnss/setup/CPageGPSCfgTol.h"

CGnssSetupScreens::CGnssSetupScreens(G2& manager) : manager_(manager) {}

// The body runs before the members are destroyed, so the sink is cleared while referenceAuto_
// still exists.
CGnssSetupScreens::~CGnssSetupScreens() {
    // The fan-out lets go of the reference screen before it goes.
    manager_.SetReferenceSink(nullptr);
}

// The profile set argument is unused here and in the pages below; they are given manager_ instead.
int CGnssSetupScreens::RunReceiverPage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgSen page(manager_, parent);
    return int(page.DoModal());
}

int CGnssSetupScreens::RunAntennaPage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgAnt page(manager_, parent);
    return int(page.DoModal());
}

int CGnssSetupScreens::RunReferencePage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgRef page(manager_, parent);
    return int(page.DoModal());
}

int CGnssSetupScreens::RunAutoRecordPage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgAuto page(manager_, parent);
    return int(page.DoModal());
}

// The tolerance goes in through RunWithMode, which runs the page in place of DoModal.
int CGnssSetupScreens::RunTolerancePage(CGPSConfig&, int tolerance, CWnd* parent) {
    CPageGPSCfgTol page(manager_, parent);
    return int(page.RunWithMode(tolerance));
}

int CGnssSetupScreens::RunModemPage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgMod page(manager_, parent);
    return int(page.DoModal());
}

int CGnssSetupScreens::RunCorrectionLinkPage(CGPSConfig&, CWnd* parent) {
    CPageGPSCfgLnk page(manager_, parent);
    return int(page.DoModal());
}

int CGnssSetupScreens::RunRadioPage(CGPSConfig&, int correctionMode, CWnd* parent) {
    CPageGPSCfgRad page(manager_, parent);
    return int(page.DoModalForKind(correctionMode));
}

int CGnssSetupScreens::RunReceiverRadio(CGPSConfig&, CWnd* parent) {
    CGPSDlgRadio dialog(manager_, parent);
    return int(dialog.DoModal());
}

int CGnssSetupScreens::RunTask(Task screen, int argument, G2& manager, CWnd* parent) {
    // result holds kCancel until GnssSetupTools takes the task; a false return leaves it unused
    // and the search goes on.
    if (int result = kCancel; GnssSetupTools::RunTask(screen, manager, parent, result)) return result;
    if (screen == Task::LBand) {
        CGPSDlgLBand dialog(manager, parent);
        return int(dialog.DoModalForKind(argument));
    }
    if (screen == Task::ReferenceAuto) return runReferenceAuto(argument, manager, parent);
    if (screen == Task::ReferenceKnown) return runReferenceKnown(manager, parent);
    if (screen != Task::Caster) return CGnssScreenServices::RunTask(screen, argument, manager, parent);
    CGPSDlgNTRIP dialog(manager, parent);
    return int(dialog.DoModal());
}

int CGnssSetupScreens::runReferenceAuto(int mode, G2& manager, CWnd* parent) {
    // The previous screen leaves the fan-out (under its lock) before it is deleted.
    manager.SetReferenceSink(nullptr);
    // Deletes the old screen before the new one is built; assignment alone would construct the new
    // one while the old still existed.
    referenceAuto_.reset();
    referenceAuto_ = std::make_unique<CGPSDlgRefAuto>(manager, mode, parent);
    // Averaging starts only once the window is up; any other answer from ShowModeless gives 0 to
    // the caller.
    if (referenceAuto_->ShowModeless(1) != 1) return 0;
    referenceAuto_->StartAveraging();
    return 1;
}

// Same order as the automatic set-up: drop the old screen, show the new one, and load it only
// after it is shown.
int CGnssSetupScreens::runReferenceKnown(G2& manager, CWnd* parent) {
    referenceKnown_.reset();
    referenceKnown_ = std::make_unique<CGPSDlgRefKnown>(manager, parent);
    if (referenceKnown_->ShowModeless(1) != 1) return 0;
    referenceKnown_->Load();
    return 1;
}

// The mode is handed on as the switch for the precision rows, and the empty title keeps the
// screen's own.
int CGnssSetupScreens::RunSeed(int mode, G2DataPosition& position, CWnd* parent) {
    return GnssSetupTools::RunSeed(manager_, mode, CString(), position, parent);
}

int CGnssSetupScreens::RunVrsPosition(G2DataPosition& position, CWnd* parent) {
    return GnssSetupTools::RunSeed(manager_, 0, L"VRS Position", position, parent);
}

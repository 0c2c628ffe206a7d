/*
 * Holds the default answers of the calibration services and the pointer to the installed set;
 * Current falls back to a static default object while that pointer is null.
 */
#include "program/calibration/CCalibrationServices.h"

#include "program/raw/CTDSRaw.h"
#include "program/ui/CPrompt.h"
#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CQVBaseDoc.h"

#include <atomic>

namespace {

CCalibrationServices g_defaults;
std::atomic<CCalibrationServices*> g_current{nullptr};

} // namespace

void CCalibrationServices::ShowMessage(const CString& title, const CString& text) {
    CPrompt box(title);
    box.ShowMessage(text);
}

int CCalibrationServices::Ask(const CString& title, const CString& text, bool okCancel) {
    CPrompt box(title);
    return (okCancel ? box.AskOkCancel(text) : box.AskYesNo(text)) == 1 ? 1 : 0;
}

int CCalibrationServices::GetReferencedPoints(std::vector<CString>* ids) {
    CTDSRaw* raw = GetRawFile();
    // The ids are taken only after the replay returned 1. The default ReplayRawFile returns 0, so
    // this needs an installed override.
    if (!raw || ReplayRawFile(CTDSRaw::ReplayReferencedPoints) != 1) return 0;
    if (ids) *ids = raw->GetReferencedPoints();
    return 1;
}

CCalibrationServices& CCalibrationServices::Current() {
    CCalibrationServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CCalibrationServices::Install(CCalibrationServices* services) {
    // Only the pointer changes: the installed object must outlive its use, and a reference
    // obtained earlier still names the previous one.
    g_current.store(services);
}

CgPoints* CCalibrationServices::GetProjectPoints() {
    CQVBaseApp* app = CQVBaseApp::Current();
    CQVBaseDoc* doc = app ? app->GetProjDoc_Base() : nullptr;
    return doc ? doc->DBFPointsBase() : nullptr;
}

#include "program/app/AppGnssServices.h"

#include "program/app/CQuovaleApp.h"
#include "program/gnss/G2.h"
#include "program/settings/CSettingsXML.h"
#include "program/ui/CWriteNotice.h"

CGPSConfig* AppGnssServices::GetProfileSet() {
    return app_.GetGPSConfig();
}

int AppGnssServices::SaveSettingsFile() {
    return CWriteNotice::SaveSettings(*app_.GetSettingsXML());
}

int AppGnssServices::CheckAdminMode() {
    return app_.CheckAdminMode(1);
}

G2Base* AppGnssServices::driver() {
    return app_.GetG2() ? app_.GetG2()->Driver() : nullptr;
}

int AppGnssServices::IsReceiverActive() {
    return app_.GetG2() ? app_.GetG2()->IsReceiverActive() : 0;
}

int AppGnssServices::HasCurrentDriver() {
    return driver() ? 1 : 0;
}

int AppGnssServices::SetElevationMask() {
    return driver() ? driver()->SetElevationMask() : 0;
}

void AppGnssServices::RunDriverTask(int task) {
    if (G2Base* d = driver()) d->RunTask(task, CString());
}

int AppGnssServices::IsDataLinkStarted() {
    return driver() ? driver()->IsDataLinkStarted() : 0;
}

void AppGnssServices::StopDataLink() {
    if (G2Base* d = driver()) d->StopDataLink();
}

int AppGnssServices::HasTiltSensor() {
    return driver() ? driver()->HasTiltHardware() : 0;
}

CRTCMTransformaitonMessages* AppGnssServices::GetRTCMMessages() {
    return driver() ? &driver()->RTCMMessages() : nullptr;
}

CString AppGnssServices::GetSolutionText(unsigned solution, int form) {
    return app_.GetG2() ? app_.GetG2()->GetSolutionText(solution, form) : CString();
}

int AppGnssServices::HasCorrectionServer(const GnssCorrectionServer& server) {
    return app_.GetG2() && app_.GetG2()->Servers().Contains(server) ? 1 : 0;
}

void AppGnssServices::AddCorrectionServer(const GnssCorrectionServer& server) {
    G2CorrectionServer entry;
    static_cast<GnssCorrectionServer&>(entry) = server;
    if (G2* gnss = app_.GetG2()) gnss->Servers().AddCopy(entry);
}

// The running receiver's echo sounder: the settings dialog starts and stops it.
DepthSounder* AppGnssServices::GetDepthSounder() {
    G2Base* base = driver();
    return base ? &base->Sounder() : nullptr;
}

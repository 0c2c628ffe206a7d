#include "program/geodesy/CGeodesyServices.h"

#include "platform/system/Threads.h"
#include "program/geodesy/CDatumCalibrationServices.h"
#include "program/geodesy/CRTCMTransformaitonMessages.h"
#include "program/survey/CSurveyUtilityServices.h"
#include "program/ui/CFileBrowse.h"
#include "program/ui/CPrompt.h"

#include <atomic>

namespace {

CGeodesyServices g_defaults;
std::atomic<CGeodesyServices*> g_current{nullptr};

} // namespace

void CGeodesyServices::ApplyHelmert(double& latitude, double& longitude, double& height, int inverse) {
    CDatumCalibrationServices::Current().ApplyHelmert(latitude, longitude, height, inverse);
}

void CGeodesyServices::ShowMessage(const CString& title, const CString& text) {
    CSurveyUtilityServices::Current().ShowMessage(title, text, CString());
}

void CGeodesyServices::GetDefaultCoordSys(CString& key, int& verticalKind, CString& geoidName) {
    key = L"UTM83-11";
    verticalKind = 0;
    geoidName.Empty();
}

int CGeodesyServices::RTCMApplyDatum(double& latitude, double& longitude, double& height) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->ApplyDatumTransformation(latitude, longitude, height) : 0;
}

int CGeodesyServices::RTCMProject(double latitude, double longitude, double& north, double& east) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->ApplyProjection(latitude, longitude, north, east) : 0;
}

int CGeodesyServices::RTCMApplyEllipsoidalGrid(double& latitude, double& longitude) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->ApplyEllipsoidalResiduals(latitude, longitude) : 2;
}

int CGeodesyServices::RTCMApplyPlaneGrid(double& north, double& east) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->ApplyPlaneResiduals(north, east) : 2;
}

int CGeodesyServices::RTCMEllipsoidalGridHeight(double latitude, double longitude, double& separation) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->GetEllipsoidalHeightResidual(latitude, longitude, separation) : 2;
}

int CGeodesyServices::RTCMPlaneGridHeight(double north, double east, double& separation) {
    CRTCMTransformaitonMessages* store = GetRTCMMessages();
    return store ? store->GetPlaneHeightResidual(north, east, separation) : 2;
}

CGPSProfileSettings CGeodesyServices::GetGnssProfile() {
    static const structProfileG2 constructed;
    return {constructed};
}

unsigned CGeodesyServices::GetTickCount() {
    return ::GetTickCount();
}

int CGeodesyServices::AskYesNoWithCheck(const CString& title, const CString& text, const CString& checkText,
                                        int& checked) {
    CPrompt prompt(title);
    const int answer = prompt.AskYesNo(text, 1, checkText);
    checked = prompt.m_checkState;
    return answer == 1 ? 1 : 0;
}

int CGeodesyServices::ChooseUserSystemFile(int save, const CString& title, const CString& folder,
                                           CString& path) {
    CFileBrowse box;
    box.SetFlags(save ? CFileBrowseQV::kSaveMode | CFileBrowseQV::kAskReplace : CFileBrowseQV::kOpenMode);
    box.SetFilter(L"*.csmap", save ? L"User Coordinate System File (*.csmap)|*.csmap||"
                                   : L"User CoordSys (*.csmap)|*.csmap||");
    box.SetInitialDir(folder);
    box.SetTitle(title);
    if (box.DoModal() != 1) return 0;
    path = box.GetPathName();
    return path.IsEmpty() ? 0 : 1;
}

CGeodesyServices& CGeodesyServices::Current() {
    CGeodesyServices* current = g_current.load();
    return current ? *current : g_defaults;
}

void CGeodesyServices::Install(CGeodesyServices* services) {
    g_current.store(services);
}

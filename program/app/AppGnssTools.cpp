// The GNSS receiver tool screens as the application reaches them: the measuring bar's satellite
// button, the services of the position read-out and the seed position, and the wait screen of
// the receiver's long tasks.
#include "program/app/AppGnssTools.h"

#include "program/app/AppFrameNeighbours.h"
#include "program/app/AppG2Services.h"
#include "program/app/CQuovaleApp.h"
#include "program/calibration/CTransform.h"
#include "program/geodesy/CGPSPosition.h"
#include "program/geodesy/CGeodesyServices.h"
#include "program/gnss/G2.h"
#include "program/gnss/screens/CGnssToolScreens.h"
#include "program/ui/CMainFrame.h"
#include "shared-library/model/CgPoint.h"

void AppFrameNeighbours::ShowSkyPlot() {
    if (G2* g2 = app_.GetG2(); g2 && g2->Driver()) GnssToolScreens::RunSkyPlot(*g2, nullptr);
}

AppGnssTools::AppGnssTools(CQuovaleApp& app) : app_(app) {
    CGnssToolServices::Install(this);
}

AppGnssTools::~AppGnssTools() {
    CGnssToolServices::Install(nullptr);
}

CString AppGnssTools::GetProjectCoordSys() {
    return app_.GetProjectCoordSys(nullptr);
}

int AppGnssTools::IsCalibrationActive() {
    const CTransform* transform = app_.GetTransform();
    return transform && transform->IsActive() ? 1 : 0;
}

CString AppGnssTools::GetVerticalModelText() {
    CGeodesyServices& geodesy = CGeodesyServices::Current();
    CString text;
    if (CGPSPosition* engine = app_.GetEngine())
        engine->GetVerticalModelText(geodesy.GetVerticalModelKind(), geodesy.GetGeoidName(),
                                     app_.GetProjectCoordSys(nullptr), 0, &text);
    return text;
}

int AppGnssTools::ChooseProjectPoint(CWnd*, GnssChosenPoint& point) {
    CMainFrame* frame = CMainFrame::Instance();
    CgPoint* picked = frame ? frame->DBFBrowseSelect(0) : nullptr;
    if (!picked) return 0;
    point.north = picked->getNorthing();
    point.east = picked->getEasting();
    point.elevation = picked->getElevation();
    point.hasGeodetic = picked->HasGeodetic();
    point.latitude = picked->GetLat();
    point.longitude = picked->GetLon();
    point.height = picked->GetHgt();
    point.sdNorth = picked->GetLatStdDev();
    point.sdEast = picked->GetLonStdDev();
    point.sdVertical = picked->GetHgtStdDev();
    return 1;
}

// The wait screen of a receiver task; a task that ends before the screen is up ends the screen
// that follows at once (CQuovaleApp::FinishWait).
void AppG2Services::ShowWaitScreen(const CString& title, const CString& message, int cancelButton) {
    app_.ShowWaitDialog(title, message, cancelButton);
}

void AppG2Services::SetWaitStatusText(const CString& text) {
    app_.SetWaitStatusText(text);
}

void AppG2Services::SetWaitFailText(const CString& text) {
    app_.SetWaitFailText(text);
}

void AppG2Services::SetWaitInfoText(const CString& text) {
    app_.SetWaitInfoText(text);
}

void AppG2Services::CloseWaitScreen(const CString& errorText) {
    app_.FinishWait(errorText);
}

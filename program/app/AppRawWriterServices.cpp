#include "program/app/AppRawWriterServices.h"
#include "program/gnss/G2.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/TraverseCtrl.h"

#include "program/app/CQuovaleApp.h"
#include "program/app/CQuovaleDoc.h"
#include "program/calibration/CTransform.h"
#include "program/gnss/CGPSConfig.h"
#include "program/points/CCoordAverager.h"
#include "program/stakeout/CAlignStakeRefLogic.h"

CString AppRawWriterServices::GetProjectFileName() {
    const CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFile() : CString();
}

// The dates are taken as GPS time: no leap seconds are added, so the replay turns the week and
// seconds back into the same date.
int AppRawWriterServices::GetGpsWeek(double date) {
    return G2::GetGpsWeek(COleDateTime(date));
}

double AppRawWriterServices::GetGpsSecondsOfWeek(double date) {
    return G2::GetGpsSecondsOfWeek(COleDateTime(date));
}

RawCalibration AppRawWriterServices::GetCalibration() {
    const CTransform* transform = app_.GetTransform();
    return transform ? transform->GetRawCalibration() : RawCalibration();
}

bool AppRawWriterServices::DescribeAverage(const CCoordAverager& averager, RawAverage* average) {
    averager.Describe(average);
    return true;
}

void AppRawWriterServices::GetToleranceNotes(CString* realTime, CString* postProcessing) {
    if (const CGPSConfig* profiles = app_.GetGPSConfig())
        CGPSConfig::ToleranceNotes(*profiles->DriverProfile(), realTime, postProcessing);
}

bool AppRawWriterServices::GetAntenna(RawAntenna* antenna) {
    CGPSConfig* profiles = app_.GetGPSConfig();
    return profiles && antenna && profiles->GetAntennaInUse(*antenna);
}

CString AppRawWriterServices::GetMountPoint() {
    const CGPSConfig* profiles = app_.GetGPSConfig();
    return profiles ? profiles->DriverProfile()->ntripCasterMountpoint.GetText() : CString();
}

double AppRawWriterServices::GetInstrumentHeight() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetInstrumentHeight() : UNDEFINED_VALUE;
}

RawPrismState AppRawWriterServices::GetPrismState() {
    T2* driver = app_.GetT2();
    return driver ? driver->GetPrismState() : RawPrismState();
}

CString AppRawWriterServices::GetSolutionText(unsigned solutionType, int longForm) {
    G2* gnss = app_.GetG2();
    return gnss ? gnss->GetSolutionText(solutionType, longForm) : CString();
}

int AppRawWriterServices::GetSolutionModeCode(unsigned solutionType) {
    G2* gnss = app_.GetG2();
    return gnss ? gnss->GetSolutionClass(solutionType) : 0;
}

bool AppRawWriterServices::GetCurrentSetup(RawSetup* setup) {
    TraverseCtrl* controller = app_.GetTraverseCtrl();
    if (!setup || !controller) return false;
    COrientate current = controller->CopySetup();
    const Pnt* occupied = current.GetStationPnt();
    if (!occupied) return false;
    setup->occupied = *occupied;
    const Pnt* backsight = current.GetBacksightPnt();
    setup->hasBacksight = backsight != nullptr;
    if (backsight) setup->backsight = *backsight;
    setup->backsightAzimuth = current.m_backsightAzimuth;
    setup->backsightShot = current.m_backsightShot;
    return true;
}

CString AppRawWriterServices::GetStakeNoteText(const CAlignStakeRefLogic& logic, const Pnt& point) {
    return logic.BuildRawNote(point);
}

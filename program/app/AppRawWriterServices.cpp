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

#include <cmath>

namespace {

// 1980-01-06 00:00:00 as an OLE Automation date. The dates are taken as GPS time: no leap
// seconds are added, so the replay turns the week and seconds back into the same date.
constexpr double kGpsEpoch = 29226.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDaysPerWeek = 7.0;

double secondsSinceEpoch(double date) {
    return (date - kGpsEpoch) * kSecondsPerDay;
}

} // namespace

CString AppRawWriterServices::GetProjectFileName() {
    const CQuovaleDoc* doc = CQuovaleDoc::Current();
    return doc ? doc->GetProjectFile() : CString();
}

int AppRawWriterServices::GetGpsWeek(double date) {
    double span = secondsSinceEpoch(date);
    // Half a second keeps a time a hair before midnight from falling into the day before.
    span += span < 0 ? -0.5 : 0.5;
    const double days = std::trunc(span / kSecondsPerDay);
    return int(std::floor(days / kDaysPerWeek));
}

double AppRawWriterServices::GetGpsSecondsOfWeek(double date) {
    const double weekStart = GetGpsWeek(date) * kDaysPerWeek * kSecondsPerDay;
    return std::round(secondsSinceEpoch(date) - weekStart);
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

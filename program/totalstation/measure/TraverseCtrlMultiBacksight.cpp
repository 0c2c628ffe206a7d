// The end of a multiple-backsight set-up: the designated backsight with the mean orientation
// judged in the backsight result and applied.
#include "program/totalstation/measure/CSetupScreensServices.h"
#include "program/totalstation/measure/TraverseCtrl.h"
#include "shared-library/computation/cogo.h"

void TraverseCtrl::multiBacksightDone(const structOrientate* record) {
    leaveBarMode();
    if (record) m_setup = *record;
    CSetupScreensServices& screens = CSetupScreensServices::Current();
    MultiBacksightResult result;
    if (screens.GetMultiBacksightResult(result) != 1) return;
    // This is a reference into m_setup, so when the judged record is copied over m_setup below, o
    // shows the new values; that is why the station is written again afterwards.
    COrientate& o = m_setup.m_orientate;
    o.m_backsightShot = result.shot;
    m_setup.m_backsightByAzimuth = 0;
    o.m_station = result.station;
    o.m_backsight = result.backsight;
    o.m_backsightObserved = 1;
    o.m_orientationSet = 1;
    o.m_heightSet = 1;
    o.UpdateOrientation();
    ComputeBacksightCheck(m_setup);
    // The dialog works on a copy, so a cancel leaves m_setup without its changes.
    structOrientate judged = m_setup;
    switch (screens.RunResultDialog(judged)) {
    case CSetupScreensServices::kResultStore: {
        m_setup = judged;
        o.m_station = result.station;
        // ApplySetup adds this value to the present reading. With a correction of 130, an azimuth
        // of 100 and a backsight read at 330, circle to azimuth gives 330 + 130 = 460, that is
        // 100. Circle to zero adds 130 - 100 = 30 and gives 360, that is 0. The backsight shot is
        // rewritten to match.
        double circle = result.correction;
        if (m_setup.m_circleMode == structOrientate::kCircleToAzimuth) {
            o.m_backsightShot.hzCircle = result.azimuth;
        } else if (m_setup.m_circleMode == structOrientate::kCircleToZero) {
            circle = normang(circle - result.azimuth);
            o.m_backsightShot.hzCircle = 0.0;
        } else {
            circle = 0.0;
        }
        o.m_backsightObserved = 1;
        ApplySetup(1, circle, 0);
        DrawOrientation(&o);
        screens.DeleteMultiBacksight();
        m_multiBacksightIndex = 0;
        return;
    }
    case CSetupScreensServices::kResultCancel:
        SetupStation(kSetupCancel);
        return;
    default:
        // Back to the results, where a point can be observed again or the result taken.
        m_setup = judged;
        screens.ShowMultiBacksight();
        return;
    }
}

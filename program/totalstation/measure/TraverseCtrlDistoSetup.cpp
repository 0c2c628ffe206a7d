// The distance meters' quick set-up, workflow codes 9, 10 and 11.
#include "program/totalstation/measure/TraverseCtrl.h"

#include "program/totalstation/CMeasuringBarServices.h"
#include "program/totalstation/CT2Services.h"
#include "program/totalstation/T2.h"
#include "program/totalstation/measure/CTraverseCtrlServices.h"
#include "program/ui/CFrameNeighbours.h"

namespace {

constexpr int kOpen = 9, kAccepted = 10, kBacksight = 11;
constexpr int kMeasureMode = 2;

bool connected() {
    T2* driver = CT2Services::Current().GetDriver();
    return driver && driver->IsConnected() == 1;
}

} // namespace

void TraverseCtrl::SetupDistoStation(int code, const structOrientate* record, const Shot* backsight) {
    if (code == kOpen) {
        // The connection is tested again after the profile has run, because that can end without a
        // link; the set-up is then not shown.
        if (!connected()) CFrameNeighbours::Current().RunInstrumentProfile();
        if (!connected()) return;
        CTraverseCtrlServices::Current().ShowDistoSetup(m_setup);
        return;
    }
    if (!record) return;
    // The record replaces m_setup before the code is examined, so both remaining steps work on the
    // values just entered.
    m_setup = *record;
    if (code == kAccepted) {
        DrawOrientation(&m_setup.m_orientate);
        CT2Services::Current().ClearMapArrow();
        CMeasuringBarServices::Current().SetMode(kMeasureMode);
        return;
    }
    if (code != kBacksight || !backsight) return;
    // The shot and its observed flag go into the record first, because SetSetup puts the whole
    // orientation in force, backsight included.
    m_setup.m_orientate.m_backsightShot = *backsight;
    m_setup.m_orientate.m_backsightObserved = 1;
    SetSetup(m_setup.m_orientate);
}

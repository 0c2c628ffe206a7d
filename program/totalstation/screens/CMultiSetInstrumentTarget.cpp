/*
 * Derives a target kind from a record's role, 2 for "BS" and 1 for any other, and addresses the
 * driver and the target collection with it. Both are fetched anew at each call, and a step whose
 * object is missing is skipped.
 */
#include "program/totalstation/screens/CMultiSetInstrumentTarget.h"

#include "program/totalstation/CT2Services.h"
#include "program/totalstation/CTargetCollection.h"
#include "program/totalstation/driver/T2.h"
#include "program/totalstation/measure/CMultiSetRoboticTargets.h"

namespace {

constexpr int kForesightKind = 1;
constexpr int kBacksightKind = 2;

bool isBacksight(const structMSRoboticListRec& record) {
    return record.role == L"BS";
}

int kindOf(const structMSRoboticListRec& record) {
    return isBacksight(record) ? kBacksightKind : kForesightKind;
}

} // namespace

// The result is not the kind sent: a backsight sends 2 and returns 1, a foresight sends 1 and
// returns 0, with or without a driver.
int CMultiSetInstrumentTarget::Select(const structMSRoboticListRec& record) {
    if (T2* t2 = CT2Services::Current().GetDriver()) {
        t2->SetMeasureTargetKind(kindOf(record));
        t2->SendTarget(kindOf(record), 1, nullptr);
    }
    return isBacksight(record) ? 1 : 0;
}

CTarget* CMultiSetInstrumentTarget::Current(const structMSRoboticListRec& record) {
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    return targets ? targets->GetCurrentTarget(kindOf(record), 1) : nullptr;
}

void CMultiSetInstrumentTarget::MakeCapturedCurrent(const structMSRoboticListRec& record) {
    CTargetCollection* targets = CT2Services::Current().GetTargetCollection();
    if (!targets || !record.targetCaptured) return;
    const int index = targets->IndexOf(record.target);
    // A captured target not found in the collection leaves the current one as it was.
    if (index < 0) return;
    if (isBacksight(record))
        targets->SetBacksightIndex(index);
    else
        targets->SetForesightIndex(index);
    if (T2* t2 = CT2Services::Current().GetDriver()) targets->SaveCurrentIndexes(t2->GetTSProfile(), 1);
    CTargetCollection::ApplyCurrentTarget();
}

void CMultiSetInstrumentTarget::FollowWithAtr(const structMSRoboticListRec& record) {
    T2* t2 = CT2Services::Current().GetDriver();
    if (!t2) return;
    CTarget* target = Current(record);
    // A null target is treated like a non-prism. For a prism that fails the inner test,
    // recognition stays as it is and is not switched off.
    if (target && target->IsPrism()) {
        if (t2->m_multiSetAutoRead == 1 && t2->HasAtr() == 1) t2->SetAtr(1);
    } else if (t2->GetAtrState() == 1) {
        t2->SetAtr(0);
    }
}

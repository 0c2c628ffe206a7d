/*
 * Default handlers that need more than the header's forward declarations: nothing joins a staking
 * list, and drawing goes to the alignment itself.
 */
#include "program/projectmodel/ProjectServices.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/CProjectPointStore.h"

int CStakeServices::AddToStakingList(CgPoint& point) {
    return 0;
}

CString CPointIdServices::GetNextPointId(const CProjectPointStore& store) {
    return store.GetNextFreeId(L"1");
}

void CAlignmentServices::DrawCurrent(AlignmentQV& alignment) {
    alignment.DrawCurrent(1);
}

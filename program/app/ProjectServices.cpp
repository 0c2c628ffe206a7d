/*
 * Thin forwarders that pass automap, point-id, alignment and staking requests on to the project
 * objects that do the work.
 */
#include "program/app/ProjectServices.h"

#include "program/app/CQuovaleDoc.h"
#include "program/app/CSvPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/AutomapCollectionQV.h"
#include "program/projectmodel/StakingListQV.h"

int CFeatureCodeServices::LoadAutomapFile(const CString& path, AutomapCollectionQV& library) {
    return library.Load(path);
}

CString CPointIdServices::GetNextPointId(const CSvPnts& store) {
    return store.GetNextFreeId(L"1");
}

void CAlignmentServices::DrawCurrent(AlignmentQV& alignment) {
    alignment.DrawCurrent(1);
}

int CStakeServices::AddToStakingList(CgPoint& point) {
    CQuovaleDoc* doc = CQuovaleDoc::Current();
    // Without a current document or a staking list, nothing is added and the result is 0.
    StakingListQV* list = doc ? doc->GetStakingList() : nullptr;
    return list ? list->AddPoint(&point, nullptr) : 0;
}

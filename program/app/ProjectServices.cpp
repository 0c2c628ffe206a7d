#include "program/app/ProjectServices.h"

#include "program/app/CSvPnts.h"
#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/AutomapCollectionQV.h"

int CFeatureCodeServices::LoadAutomapFile(const CString& path, AutomapCollectionQV& library) {
    return library.Load(path);
}

CString CPointIdServices::GetNextPointId(const CSvPnts& store) {
    return store.GetNextFreeId(L"1");
}

void CAlignmentServices::DrawCurrent(AlignmentQV& alignment) {
    alignment.DrawCurrent(1);
}

#include "program/projectmodel/ProjectServices.h"

#include "program/projectmodel/AlignmentQV.h"
#include "program/projectmodel/AutomapCollectionQV.h"

// The defaults that need the open project document are the application's (CAppServiceDefaults).

int CFeatureCodeServices::LoadAutomapFile(const CString& path, AutomapCollectionQV& library) {
    return library.Load(path);
}

void CAlignmentServices::DrawCurrent(AlignmentQV& alignment) {
    alignment.DrawCurrent(1);
}

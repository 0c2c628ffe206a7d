#include "program/app/ProjectServices.h"

#include "program/projectmodel/AutomapCollectionQV.h"

int CFeatureCodeServices::LoadAutomapFile(const CString& path, AutomapCollectionQV& library) {
    return library.Load(path);
}

#include "shared-library/model/PointCodes.h"

#include "shared-library/appbase/CQVBaseApp.h"
#include "shared-library/appbase/CSvPnts_QVBase.h"
#include "shared-library/model/CgPoint.h"

namespace {

CgPoint* lookUp(long* id) {
    CQVBaseApp* app = CQVBaseApp::Current();
    CSvPnts_QVBase* store = app && id ? app->GetPointsBase() : nullptr;
    return store ? store->IdLookup(*id) : nullptr;
}

} // namespace

CString crds_idToStr(long* id) {
    const CgPoint* point = lookUp(id);
    return point ? point->getName() : CString();
}

int crds_pntExists(long* id) {
    return lookUp(id) ? 1 : 0;
}

/*
 * Both functions look the point up afresh in the current model host; a null id pointer counts as
 * no point.
 */
#include "shared-library/model/PointCodes.h"

#include "shared-library/model/CgPoint.h"
#include "shared-library/model/ModelHost.h"

namespace {

CgPoint* lookUp(long* id) {
    return id ? ModelHost::Current().PointById(*id) : nullptr;
}

} // namespace

CString crds_idToStr(long* id) {
    const CgPoint* point = lookUp(id);
    return point ? point->getName() : CString();
}

int crds_pntExists(long* id) {
    return lookUp(id) ? 1 : 0;
}

/*
 * Resets a figure header and builds its display name from the group number and the feature's code
 * or description.
 */
#include "shared-library/model/FigInfo.h"

#include "shared-library/computation/ComputationHost.h"
#include "shared-library/model/FeatureControl.h"

namespace {
constexpr unsigned kNoFeatureName = 22769;
} // namespace

void FigInfo::InitFigInfo() {
    next = nullptr;
    figNum = grpNum = figType = 0;
    feature = nullptr;
    staStart = 0.0;
    desc.Empty();
    loaded = status = closed = nodeCount = 0;
    // The node chain is only unlinked here, not freed, because the header does not own it.
    firstNode = nullptr;
}

CString FigInfo::GetDisplayName() const {
    CString name;
    if (!feature) {
        const CString format = ComputationHost::Current().LoadText(kNoFeatureName);
        name.Format(format, int(grpNum));
        return name;
    }
    // Code "EP" with group 3 gives "EP:3".
    const CString& label = feature->code.IsEmpty() ? feature->description : feature->code;
    name.Format(L"%s:%d", label, int(grpNum));
    return name;
}

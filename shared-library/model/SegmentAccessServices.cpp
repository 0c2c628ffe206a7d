/*
 * Routes segment calls to the installed access, which is not owned and must outlive its use.
 */
#include "shared-library/model/SegmentAccessServices.h"

namespace {
SegmentAccessServices gNoGraphics;
SegmentAccessServices* gAccess = nullptr;
} // namespace

SegmentAccessServices& SegmentAccessServices::Current() {
    return gAccess ? *gAccess : gNoGraphics;
}

void SegmentAccessServices::Install(SegmentAccessServices* access) {
    gAccess = access;
}

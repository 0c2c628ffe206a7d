/*
 * Keeps one program-wide access pointer; Current() falls back to gNoGraphics while none is
 * installed.
 */
#include "shared-library/model/SegmentAccess.h"

namespace {
SegmentAccess gNoGraphics;
SegmentAccess* gAccess = nullptr;
} // namespace

SegmentAccess& SegmentAccess::Current() {
    return gAccess ? *gAccess : gNoGraphics;
}

void SegmentAccess::Install(SegmentAccess* access) {
    gAccess = access;
}

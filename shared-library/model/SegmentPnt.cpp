/*
 * Resets a node to its unlinked, unowned and undrawn state.
 */
#include "shared-library/model/SegmentPnt.h"

void SegmentPnt::InitSegmentPnt() {
    prev = next = nullptr;
    owner = nullptr;
    pnt.InitPnt();
    nodeType = segKind = nodeNum = 0;
    ndcKey = 0;
}

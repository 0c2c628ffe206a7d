#include "program/app/ProgramHeap.h"

#include <malloc.h>

void ConfigureProgramHeap() {
    // A project holds a few small blocks a point. Kept in the allocator's fast lists, the blocks
    // a close frees stay unmerged until the next large free merges them all at once, a walk over
    // every one of them that was most of a close; merged as each is freed, they cost less, and the
    // per-size caches in front of the heap still serve the blocks freed and taken again at once.
    mallopt(M_MXFAST, 0);
}

#include "program/app/ProgramHeap.h"

#include <malloc.h>

void ConfigureProgramHeap() {
    // A project holds a few small blocks a point. Kept in the allocator's fast lists, the blocks
    // a close frees stay unmerged until the next large free merges them all at once, a walk over
    // every one of them that was most of a close; merged as each is freed, they cost less, and the
    // per-size caches in front of the heap still serve the blocks freed and taken again at once.
    mallopt(M_MXFAST, 0);
    // The start alone grows the heap by some megabytes. Grown a megabyte at a time instead of by
    // 128 kB, and with the blocks of up to 4 MB cut from it instead of mapped and unmapped one by
    // one, it makes fewer system calls and first touches fewer pages: a freed block's pages serve
    // the next ones. (Left to itself, the allocator raises its mapping threshold to the first large
    // block freed, some 2 MB at the start, and sets no bound on it below 32 MB.)
    mallopt(M_TOP_PAD, 1 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

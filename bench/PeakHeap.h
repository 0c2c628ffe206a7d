#pragma once
// The heap bytes a piece of work holds at its peak, counted in the global operator new and
// delete. The resident size cannot tell it: memory the allocator kept from earlier work is reused
// without growing it, so whichever side runs second looked as if it needed next to nothing.
// Include it in one file of a benchmark program only: it replaces operator new and delete.
#include "tests/support/CountingOperatorNew.h"

namespace measure {

inline long heapLiveBytes() {
    return counting::liveBytes;
}

// Makes the bytes live now the peak, so that peakHeapBytesSinceReset tells what runs next adds.
inline void resetPeakHeap() {
    counting::peakBytes = counting::liveBytes.load();
}

// The most bytes held at once since resetPeakHeap, over what was held then.
inline long peakHeapBytesSinceReset(long liveAtReset) {
    return counting::peakBytes - liveAtReset;
}

} // namespace measure

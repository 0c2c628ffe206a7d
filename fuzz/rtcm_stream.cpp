// A correction stream as a receiver link delivers it, in reads of a size the first byte picks:
// framed, checked and decoded into the transformation messages.
#include "program/geodesy/CRTCMTransformaitonMessages.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    CRTCMTransformaitonMessages store;
    const std::size_t chunk = 1 + data[0] % 251;
    for (std::size_t at = 1; at < size; at += chunk)
        store.AddData(data + at, std::min(chunk, size - at));
    return 0;
}

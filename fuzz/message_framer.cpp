// The message framer in every mode: the first byte picks the mode, the second the size of the
// reads, the third whether the terminator is two characters; the rest is the link's bytes. Reads
// of that size must give the same messages as reads of one byte.
#include "program/link/CMessageFramer.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

constexpr int kModes[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192, 16384, 3};

class CheckingSink : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind) override {
        // A length of 0 is an empty completion.
        if (length < 0 || length > CMessageFramer::kBufferSize || (length > 0 && !bytes)) std::abort();
        // Every byte handed over is readable.
        log.append(reinterpret_cast<const char*>(&length), sizeof length);
        if (length > 0) log.append(reinterpret_cast<const char*>(bytes), size_t(length));
    }
    std::string log;
};

// The messages of the bytes read in pieces of that size; dropped tells whether a read ended with a
// partial message of 1998 or 1999 bytes, which the next read drops without a notice (so that reads
// of other sizes may give an overrun notice or a message there instead).
std::string frameAll(int mode, const char* terminator, const std::uint8_t* data, size_t size, size_t chunk,
                     bool& dropped) {
    CMessageFramer framer;
    framer.SetMode(mode);
    framer.SetTerminator(terminator);
    CheckingSink sink;
    for (size_t at = 0; at < size; at += chunk) {
        framer.Feed(data + at, std::min(chunk, size - at), sink);
        if (framer.Count() < 0 || framer.Count() > CMessageFramer::kBufferSize) std::abort();
        dropped = dropped || framer.Count() >= CMessageFramer::kBufferSize - 2;
    }
    return sink.log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int mode = kModes[data[0] % std::size(kModes)];
    const char* terminator = data[2] & 1 ? "\r\n" : "\r";
    const size_t chunk = 1 + data[1] % 97;
    bool dropped = false;
    const std::string pieces = frameAll(mode, terminator, data + 3, size - 3, chunk, dropped);
    // A raw block is one message a read, whatever its size.
    if (mode == 1) return 0;
    if (pieces != frameAll(mode, terminator, data + 3, size - 3, 1, dropped) && !dropped) std::abort();
    return 0;
}

// The message framer in every mode: the first byte picks the mode, the second the size of the
// reads, the third whether the terminator is two characters; the rest is the link's bytes.
#include "program/ui/CMessageFramer.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr int kModes[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 1024, 2048, 4096, 8192, 16384, 3};

class CheckingSink : public CMessageFramer::Sink {
public:
    void OnFrame(const BYTE* bytes, int length, LinkMessageKind) override {
        // A length of 0 is an empty completion.
        if (length < 0 || length > CMessageFramer::kBufferSize || (length > 0 && !bytes)) std::abort();
        // Every byte handed over is readable.
        for (int i = 0; i < length; ++i)
            sum_ += bytes[i];
    }

private:
    unsigned sum_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    CMessageFramer framer;
    framer.SetMode(kModes[data[0] % std::size(kModes)]);
    framer.SetTerminator(data[2] & 1 ? "\r\n" : "\r");
    const size_t chunk = 1 + data[1] % 97;
    CheckingSink sink;
    for (size_t at = 3; at < size; at += chunk) {
        framer.Feed(data + at, std::min(chunk, size - at), sink);
        if (framer.Count() < 0 || framer.Count() > CMessageFramer::kBufferSize) std::abort();
    }
    return 0;
}

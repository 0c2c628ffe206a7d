#include "program/link/CMessageFramer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char kOverrun[] = "COM_OVERRUN_MESSAGE";

bool printable(BYTE b) {
    return b >= 0x20 && b <= 0x7E;
}

} // namespace

// The bytes that end a run of text: up to eight given bytes, and control bytes or all bytes
// outside printable ASCII when the mode drops those.
struct CMessageFramer::Stops {
    enum Class { None, Control, NotPrintable };
    Class kind = None;
    int count = 0;
    BYTE bytes[8];

    void add(BYTE b) { bytes[count++] = b; }
    void addTerminators(const char* terminator) {
        for (int i = 0; i < 4 && terminator[i]; ++i)
            add(BYTE(terminator[i]));
    }
    bool has(BYTE b) const {
        if (kind == Control && b < 0x20) return true;
        if (kind == NotPrintable && !printable(b)) return true;
        for (int i = 0; i < count; ++i)
            if (bytes[i] == b) return true;
        return false;
    }
};

namespace {

#if defined(__SSE2__)
// The stop bytes among 16 bytes, one bit each. Inlined, as all that calls it, so that the stop
// bytes of each caller are constants of its loop.
[[gnu::always_inline]] inline int stopMask(__m128i x, const CMessageFramer::Stops& stops) {
    __m128i hit = _mm_setzero_si128();
    if (stops.kind != CMessageFramer::Stops::None)
        hit = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
    if (stops.kind == CMessageFramer::Stops::NotPrintable)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x7F)), _mm_set1_epi8(0x7F)));
    for (int k = 0; k < stops.count; ++k)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(char(stops.bytes[k]))));
    return _mm_movemask_epi8(hit);
}
#endif

// Where the first stop byte of p[0, n) is, or n; sixteen bytes at a time where the processor
// can.
[[gnu::always_inline]] inline size_t firstStop(const BYTE* p, size_t n, const CMessageFramer::Stops& stops) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (const int mask = stopMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), stops))
            return i + size_t(std::countr_zero(unsigned(mask)));
#endif
    for (; i < n; ++i)
        if (stops.has(p[i])) return i;
    return n;
}

} // namespace

void CMessageFramer::SetTerminator(const char* text) {
    std::memset(terminator_, 0, sizeof terminator_);
    if (text) std::strncpy(terminator_, text, 7);
    std::memset(isTerminator_, 0, sizeof isTerminator_);
    for (int i = 0; i < 4 && terminator_[i]; ++i)
        isTerminator_[BYTE(terminator_[i])] = true;
}

void CMessageFramer::GetTerminator(char* out8) const {
    std::memcpy(out8, terminator_, sizeof terminator_);
}

void CMessageFramer::Reset() {
    clear();
    binaryBlock_ = false;
    replayHead_ = replayTail_ = 0;
}

void CMessageFramer::clear() {
    count_ = 0;
    closeBracket_ = -1;
}

void CMessageFramer::restart(const BYTE* head, int n) {
    BYTE copy[3];
    std::memcpy(copy, head, size_t(n));
    clear();
    for (int i = 0; i < n; ++i)
        store(copy[i]);
}

// Kept out of line so that the copy is the library's memcpy: inlined, it became a string
// instruction that is slow for the short runs of a message.
[[gnu::noinline]] size_t CMessageFramer::copyRun(const BYTE* p, size_t n, int upTo) {
    if (count_ >= upTo || n == 0) return 0;
    const size_t k = std::min(n, size_t(upTo - count_));
    std::memcpy(buf_ + count_, p, k);
    count_ += int(k);
    return k;
}

// Two passes: where most runs end at their first byte, as in mode 8192, this is the faster.
[[gnu::always_inline]] inline size_t CMessageFramer::scanThenCopy(const BYTE* p, size_t n, int upTo,
                                                                  const Stops& stops) {
    if (count_ >= upTo) return 0;
    const size_t plain = firstStop(p, std::min(n, size_t(upTo - count_)), stops);
    return plain ? copyRun(p, plain, upTo) : 0;
}

// Inlined so that each run's stop bytes are constants of its loop.
[[gnu::always_inline]] inline size_t CMessageFramer::copyUntil(const BYTE* p, size_t n, int upTo,
                                                               const Stops& stops) {
    if (count_ >= upTo) return 0;
    if (stops.kind == Stops::None && stops.count == 0) return copyRun(p, n, upTo);
    const size_t limit = std::min(n, size_t(upTo - count_));
    size_t i = 0;
#if defined(__SSE2__)
    // Scans and copies in one pass, sixteen bytes at a time: the bytes stored past the stop lie
    // beyond the count, in the buffer's spare room. Loads stay within the read.
    for (; i < limit && i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buf_ + count_ + i), x);
        unsigned mask = unsigned(stopMask(x, stops));
        if (limit - i < 16) mask |= 1u << (limit - i);
        if (mask) {
            i += size_t(std::countr_zero(mask));
            count_ += int(i);
            return i;
        }
    }
#endif
    for (; i < limit && !stops.has(p[i]); ++i)
        buf_[count_ + i] = p[i];
    count_ += int(i);
    return i;
}

void CMessageFramer::Feed(const BYTE* data, size_t length, Sink& sink) {
    if (mode_ != previousMode_ || count_ >= kBufferSize - 2) Reset();
    previousMode_ = mode_;
    switch (mode_) {
    case 1:
        // A raw block: the whole read is one message.
        if (length >= size_t(kBufferSize))
            sink.OnFrame(reinterpret_cast<const BYTE*>(kOverrun), int(sizeof kOverrun - 1),
                         LinkMessageKind::Overrun);
        else
            sink.OnFrame(data, int(length), LinkMessageKind::Data);
        return;
    case 2:
        return feed<&CMessageFramer::text2, &CMessageFramer::run2>(data, length, sink);
    case 4:
        return feed<&CMessageFramer::all4, &CMessageFramer::run4>(data, length, sink);
    case 8:
        return feed<&CMessageFramer::single8, &CMessageFramer::noRun>(data, length, sink);
    case 16:
        return feed<&CMessageFramer::mode16, &CMessageFramer::run16>(data, length, sink);
    case 32:
        return feed<&CMessageFramer::mode32, &CMessageFramer::run32>(data, length, sink);
    case 64:
        return feed<&CMessageFramer::mode64, &CMessageFramer::run64>(data, length, sink);
    case 128:
        return feed<&CMessageFramer::mode128, &CMessageFramer::run128>(data, length, sink);
    case 256:
        return feed<&CMessageFramer::mode256, &CMessageFramer::run256>(data, length, sink);
    case 1024:
        return feed<&CMessageFramer::mode1024, &CMessageFramer::run1024>(data, length, sink);
    case 2048:
        return feed<&CMessageFramer::mode2048, &CMessageFramer::run2048>(data, length, sink);
    case 4096:
        return feed<&CMessageFramer::mode4096, &CMessageFramer::run4096>(data, length, sink);
    case 8192:
        return feed<&CMessageFramer::mode8192, &CMessageFramer::run8192>(data, length, sink);
    case 16384:
        return feed<&CMessageFramer::mode16384, &CMessageFramer::run16384>(data, length, sink);
    default:
        return;
    }
}

template <CMessageFramer::StepFn step, CMessageFramer::RunFn run>
void CMessageFramer::feed(const BYTE* data, size_t length, Sink& sink) {
    for (size_t i = 0; i < length;) {
        // A run ends where a byte needs the step, or where a lost sync gave bytes back.
        i += (this->*run)(data + i, length - i, sink);
        if (i < length && replayHead_ == replayTail_) frame<step>(data[i++], sink);
        replay<step>(sink);
    }
}

// Bytes given back by a lost sync are framed before the next new byte.
template <CMessageFramer::StepFn step> void CMessageFramer::replay(Sink& sink) {
    while (replayHead_ < replayTail_)
        frame<step>(replay_[replayHead_++], sink);
    replayHead_ = replayTail_ = 0;
}

template <CMessageFramer::StepFn step> bool CMessageFramer::frameWithin(BYTE b, Sink& sink) {
    frame<step>(b, sink);
    return replayHead_ == replayTail_;
}

template <CMessageFramer::StepFn step> void CMessageFramer::frame(BYTE b, Sink& sink) {
    const Step result = (this->*step)(b);
    if (result == Step::Resync) {
        lostSync();
        return;
    }
    if (result == Step::Complete || count_ >= kBufferSize) deliver(sink);
}

void CMessageFramer::lostSync() {
    // Drop the first byte and look for the next sync in the bytes after it. The bytes held and
    // those waiting never exceed one buffer, so the replay area always has room.
    const int n = count_ - 1;
    if (n > 0) {
        if (replayHead_ < n) {
            const int waiting = replayTail_ - replayHead_;
            std::memmove(replay_ + n, replay_ + replayHead_, size_t(waiting));
            replayHead_ = n;
            replayTail_ = n + waiting;
        }
        replayHead_ -= n;
        std::memcpy(replay_ + replayHead_, buf_ + 1, size_t(n));
    }
    clear();
    binaryBlock_ = false;
}

void CMessageFramer::deliver(Sink& sink) {
    if (count_ >= kBufferSize) {
        sink.OnFrame(reinterpret_cast<const BYTE*>(kOverrun), int(sizeof kOverrun - 1),
                     LinkMessageKind::Overrun);
    } else {
        buf_[count_] = 0;
        sink.OnFrame(buf_, count_, LinkMessageKind::Data);
    }
    clear();
}

// --- Steps: one byte at a time ---------------------------------------------------------------

CMessageFramer::Step CMessageFramer::text2(BYTE b) {
    if (printable(b)) store(b);
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::all4(BYTE b) {
    store(b);
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::single8(BYTE b) {
    store(b);
    return Step::Complete;
}

CMessageFramer::Step CMessageFramer::mode16(BYTE b) {
    // STX status type L data... checksum ETX, or a lone ACK or NAK.
    store(b);
    for (;;) {
        if (count_ == 0) return Step::More;
        const BYTE first = buf_[0];
        if (first == 0x06 || first == 0x15) return Step::Complete;
        if (first != 0x02) {
            clear();
            return Step::More;
        }
        if (count_ < 4) return Step::More;
        const int total = buf_[3] + 6;
        if (count_ < total) return Step::More;
        if (count_ == total && buf_[count_ - 1] == 0x03) return Step::Complete;
        // Wrong end byte (or more bytes than the length allows): shift and look again.
        std::memmove(buf_, buf_ + 1, size_t(count_));
        --count_;
    }
}

CMessageFramer::Step CMessageFramer::mode32(BYTE b) {
    if (binaryBlock_) {
        store(b);
        if (count_ < 8) return Step::More;
        const int total = le16(6);
        if (total < 8 || total >= kBufferSize || count_ > total) return Step::Resync;
        if (count_ < total) return Step::More;
        binaryBlock_ = false;
        return Step::Complete;
    }
    if (b >= 0x20) store(b);
    if (b >= 0x20 && count_ == 2 && buf_[0] == 0x24 && buf_[1] == 0x40) {
        binaryBlock_ = true;
        return Step::More;
    }
    return (b == 0x0D || b == '>') ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode64(BYTE b) {
    store(b);
    if (buf_[0] != '^') {
        clear();
        return Step::More;
    }
    if (count_ >= 3 && buf_[1] + buf_[2] != 255) {
        clear();
        return Step::More;
    }
    return (count_ >= 5 && count_ == buf_[3] + 5) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::binary128() {
    // Sync AA 44 12, header length H in byte 3, message length in bytes 8 and 9, 4-byte CRC.
    if (count_ < 4) return Step::More;
    const int header = buf_[3];
    if (header < 10) return Step::Resync;
    if (count_ < header) return Step::More;
    const int body = le16(8);
    const int total = header + body + 4;
    if (body == 0 || total >= kBufferSize || count_ > total) return Step::Resync;
    return count_ == total ? Step::Complete : Step::More;
}

int CMessageFramer::binary128Limit() const {
    if (count_ < 4 || buf_[3] < 10) return 0;
    const int header = buf_[3];
    // Once the message length is held, the end of the header decides nothing more.
    if (count_ >= 10) {
        const int body = le16(8);
        const int total = header + body + 4;
        if (body != 0 && total < kBufferSize && count_ < total) return total;
    }
    return count_ < header ? header : 0;
}

CMessageFramer::Step CMessageFramer::mode128(BYTE b) {
    bool sync = false;
    if (count_ >= 2 && b == 0x12 && buf_[count_ - 2] == 0xAA && buf_[count_ - 1] == 0x44) {
        static const BYTE head[] = {0xAA, 0x44};
        restart(head, 2);
        sync = true;
    }
    const bool binary =
        count_ >= 2 && buf_[0] == 0xAA && buf_[1] == 0x44 && ((count_ >= 3 && buf_[2] == 0x12) || sync);
    if (binary) {
        store(b);
        return binary128();
    }
    if (b >= 0x20) store(b);
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode256(BYTE b) {
    if (b == ']' && closeBracket_ < 0) closeBracket_ = count_;
    store(b);
    if (count_ >= 4 && buf_[0] == '[' && closeBracket_ > 0 && buf_[closeBracket_ - 1] == 'B') {
        // "[..B]" header, then the data length D at P and the data.
        const int p = closeBracket_ + 1;
        if (count_ - p < 9) return Step::More;
        const int total = p + le16(p) + 5;
        if (total >= kBufferSize || count_ > total) return Step::Resync;
        return count_ == total ? Step::Complete : Step::More;
    }
    if (b < 0x20) {
        if (closeBracket_ == count_ - 1) closeBracket_ = -1;
        unstore();
    }
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode1024(BYTE b) {
    if (count_ >= 1997) unstore();
    store(b);
    if (buf_[0] == 0xAA) {
        if (count_ < 4) return Step::More;
        if (buf_[1] != 0x44 || buf_[2] != 0x12) {
            clear();
            return Step::More;
        }
        return binary128();
    }
    if (b >= 0x20) return Step::More;
    if (count_ >= 4 && b == 0x12 && buf_[count_ - 3] == 0xAA && buf_[count_ - 2] == 0x44) {
        static const BYTE head[] = {0xAA, 0x44, 0x12};
        restart(head, 3);
        return Step::More;
    }
    unstore();
    return b == 0x0A ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode2048(BYTE b) {
    store(b);
    if (buf_[0] != 0x55 || (count_ >= 2 && buf_[1] != 0xAB)) {
        clear();
        return Step::More;
    }
    if (count_ < 3) return Step::More;
    if (count_ == buf_[2] + 3) return Step::Complete;
    return (count_ == 5 && buf_[2] == 3 && buf_[3] == '$') ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode4096(BYTE b) {
    store(b);
    if (count_ >= 4 && heldBinaryHead(4)) {
        if (count_ < 8) return Step::More;
        const int total = le16(6) + 12;
        if (total >= kBufferSize || count_ > total) return Step::Resync;
        return count_ == total ? Step::Complete : Step::More;
    }
    if (!printable(b)) unstore();
    return isTerminator(b) ? Step::Complete : Step::More;
}

// Whether the first n bytes held (n at most 4) are those of "$BIN".
bool CMessageFramer::heldBinaryHead(int n) const {
    static const BYTE head[] = {'$', 'B', 'I', 'N'};
    for (int i = 0; i < n; ++i)
        if (buf_[i] != head[i]) return false;
    return true;
}

CMessageFramer::Step CMessageFramer::mode8192(BYTE b) {
    store(b);
    if (count_ > 2 && buf_[count_ - 2] == '$' && buf_[count_ - 1] == '$') {
        static const BYTE head[] = {'$', '$'};
        restart(head, 2);
        return Step::More;
    }
    if (count_ >= 7 && buf_[0] == '$' && buf_[1] == '$' && count_ >= buf_[5] + 7 && b == 0x0A)
        return Step::Complete;
    return Step::More;
}

CMessageFramer::Step CMessageFramer::mode16384(BYTE b) {
    store(b);
    if (count_ > 3 && buf_[count_ - 3] == '#' && buf_[count_ - 2] + buf_[count_ - 1] == 255) {
        const BYTE head[] = {'#', buf_[count_ - 2], buf_[count_ - 1]};
        restart(head, 3);
    }
    if (buf_[0] == '#') {
        if (count_ >= 3 && buf_[1] + buf_[2] != 255) {
            clear();
            return Step::More;
        }
        return (count_ >= 5 && count_ == buf_[3] + 8) ? Step::Complete : Step::More;
    }
    if (count_ > 3 && buf_[count_ - 3] == 0xAA && buf_[count_ - 2] == 0x44 && buf_[count_ - 1] == 0x12) {
        static const BYTE head[] = {0xAA, 0x44, 0x12};
        restart(head, 3);
        return Step::More;
    }
    if (count_ >= 4 && buf_[0] == 0xAA && buf_[1] == 0x44 && buf_[2] == 0x12) return binary128();
    if (count_ >= 2 && buf_[count_ - 2] == 0x0D && buf_[count_ - 1] == 0x0A) {
        Stops notPrintable;
        notPrintable.kind = Stops::NotPrintable;
        const size_t text = size_t(count_ - 2);
        return firstStop(buf_, text, notPrintable) == text ? Step::Complete : Step::More;
    }
    return Step::More;
}

// --- Runs: bytes whose step would only store them (or drop them) and go on ------------------
// Each returns how many bytes it took; 0 leaves the next byte to the step. A run never fills
// the buffer, so the step sees the byte that would overrun it.

size_t CMessageFramer::run2(const BYTE* p, size_t n, Sink&) {
    Stops stops;
    stops.kind = Stops::NotPrintable;
    stops.addTerminators(terminator_);
    return copyUntil(p, n, kBufferSize - 1, stops);
}

size_t CMessageFramer::run4(const BYTE* p, size_t n, Sink&) {
    Stops stops;
    stops.addTerminators(terminator_);
    return copyUntil(p, n, kBufferSize - 1, stops);
}

size_t CMessageFramer::run16(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = 0;
    while (taken < n) {
        taken += plain16(p + taken, n - taken);
        if (taken == n || !frameWithin<&CMessageFramer::mode16>(p[taken++], sink)) break;
    }
    return taken;
}

size_t CMessageFramer::plain16(const BYTE* p, size_t n) {
    if (count_ == 0) {
        // Outside a packet every byte but STX, ACK and NAK is dropped.
        Stops stops;
        stops.add(0x02);
        stops.add(0x06);
        stops.add(0x15);
        if (const size_t dropped = firstStop(p, n, stops)) return dropped;
        if (p[0] != 0x02) return 0;
    } else if (buf_[0] != 0x02) {
        return 0;
    }
    // The first four bytes are only stored; then the length byte says where the end byte is.
    size_t taken = 0;
    while (taken < n && count_ < 4)
        store(p[taken++]);
    if (count_ >= 4) taken += copyRun(p + taken, n - taken, buf_[3] + 6 - 1);
    return taken;
}

size_t CMessageFramer::run32(const BYTE* p, size_t n, Sink&) {
    if (binaryBlock_) {
        // The eighth byte completes the length, which the step checks.
        if (count_ < 8) return copyRun(p, n, 7);
        const int total = le16(6);
        return total < 8 || total >= kBufferSize ? 0 : copyRun(p, n, total - 1);
    }
    // The first two bytes may open a binary block.
    if (count_ < 2) return 0;
    Stops stops;
    stops.kind = Stops::Control;
    stops.add('>');
    return copyUntil(p, n, kBufferSize - 1, stops);
}

size_t CMessageFramer::run64(const BYTE* p, size_t n, Sink&) {
    if (count_ == 0) {
        Stops stops;
        stops.add('^');
        if (const size_t dropped = firstStop(p, n, stops)) return dropped;
    }
    // The third byte is checked against the second; the fourth, the length, only stored.
    if (count_ < 3) return copyRun(p, n, 2);
    if (buf_[1] + buf_[2] != 255) return 0;
    size_t taken = 0;
    if (count_ == 3) {
        store(p[0]);
        taken = 1;
    }
    return taken + copyRun(p + taken, n - taken, buf_[3] + 5 - 1);
}

size_t CMessageFramer::run128(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = 0;
    while (taken < n) {
        taken += plain128(p + taken, n - taken);
        if (taken == n || !frameWithin<&CMessageFramer::mode128>(p[taken++], sink)) break;
    }
    return taken;
}

size_t CMessageFramer::plain128(const BYTE* p, size_t n) {
    // A sync (0x12 after AA 44) restarts anything, so every run stops at 0x12; without one, text
    // cannot become a binary message.
    Stops stops;
    stops.add(0x12);
    if (count_ >= 3 && buf_[0] == 0xAA && buf_[1] == 0x44 && buf_[2] == 0x12) {
        size_t taken = 0;
        if (count_ == 3) {
            // The header length: below 10 it is lost sync.
            if (p[0] < 10 || p[0] == 0x12) return 0;
            store(p[0]);
            taken = 1;
        }
        // The header's end and then the message's end, as the length becomes known.
        while (const size_t copied = copyUntil(p + taken, n - taken, binary128Limit() - 1, stops))
            taken += copied;
        return taken;
    }
    stops.kind = Stops::Control;
    stops.addTerminators(terminator_);
    return copyUntil(p, n, kBufferSize - 1, stops);
}

size_t CMessageFramer::run256(const BYTE* p, size_t n, Sink&) {
    if (count_ == 0) return 0;
    if (buf_[0] == '[' && closeBracket_ > 0 && buf_[closeBracket_ - 1] == 'B') {
        // A "[..B]" header: nine bytes after it are only stored, then the length says the rest.
        if (count_ < 4) return 0;
        const int at = closeBracket_ + 1;
        // A header that closes near the buffer's end leaves the byte that fills it to the step.
        if (count_ - at < 9) return copyRun(p, n, std::min(at + 8, kBufferSize - 1));
        const int total = at + le16(at) + 5;
        return total >= kBufferSize ? 0 : copyRun(p, n, total - 1);
    }
    // Text; a ']' may close a header, so it takes the step.
    Stops stops;
    stops.kind = Stops::Control;
    stops.add(']');
    stops.addTerminators(terminator_);
    return copyUntil(p, n, kBufferSize - 1, stops);
}

size_t CMessageFramer::run1024(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = 0;
    while (taken < n) {
        taken += plain1024(p + taken, n - taken);
        if (taken == n || !frameWithin<&CMessageFramer::mode1024>(p[taken++], sink)) break;
    }
    return taken;
}

size_t CMessageFramer::plain1024(const BYTE* p, size_t n) {
    // Past 1996 bytes the step drops the byte before each new one.
    constexpr int kLongest = 1996;
    // The first byte makes a message binary (0xAA) or text.
    const BYTE first = count_ > 0 ? buf_[0] : p[0];
    if (first == 0xAA) {
        // The fourth byte decides whether the sync holds.
        if (count_ < 4) return copyRun(p, n, 3);
        if (buf_[1] != 0x44 || buf_[2] != 0x12) return 0;
        const int limit = binary128Limit();
        return limit ? copyRun(p, n, std::min(limit - 1, kLongest)) : 0;
    }
    Stops stops;
    stops.kind = Stops::Control;
    return copyUntil(p, n, kLongest, stops);
}

size_t CMessageFramer::run2048(const BYTE* p, size_t n, Sink&) {
    // The sync byte, the second sync byte and a length that does not end the packet are only
    // stored; a byte that breaks the sync or completes the packet takes the step.
    size_t taken = 0;
    if (count_ == 0) {
        Stops stops;
        stops.add(0x55);
        taken = firstStop(p, n, stops);
        if (taken == n) return taken;
        store(p[taken++]);
    }
    if (count_ == 1 && taken < n && p[taken] == 0xAB) store(p[taken++]);
    if (count_ == 2 && taken < n && buf_[1] == 0xAB && p[taken] != 0) store(p[taken++]);
    if (count_ < 3 || buf_[0] != 0x55 || buf_[1] != 0xAB) return taken;
    // A length of 3 with '$' after it ends the packet at its fifth byte.
    const int upTo = buf_[2] == 3 && count_ < 5 ? 4 : buf_[2] + 3 - 1;
    return taken + copyRun(p + taken, n - taken, upTo);
}

size_t CMessageFramer::run4096(const BYTE* p, size_t n, Sink&) {
    // While the start may still be "$BIN", a printable byte other than a terminator is only stored.
    size_t taken = 0;
    for (; taken < n && count_ < 4 && heldBinaryHead(count_); ++taken) {
        if (!printable(p[taken]) || isTerminator(p[taken])) return taken;
        store(p[taken]);
    }
    if (count_ >= 4 && heldBinaryHead(4)) {
        // The eighth byte completes the length; one that fits the buffer decides nothing.
        if (count_ < 7) taken += copyRun(p + taken, n - taken, 7);
        if (count_ == 7 && taken < n && (buf_[6] | (p[taken] << 8)) + 12 < kBufferSize) store(p[taken++]);
        if (count_ < 8) return taken;
        const int total = le16(6) + 12;
        return total >= kBufferSize ? taken : taken + copyRun(p + taken, n - taken, total - 1);
    }
    Stops stops;
    stops.kind = Stops::NotPrintable;
    stops.addTerminators(terminator_);
    return taken + copyUntil(p + taken, n - taken, kBufferSize - 1, stops);
}

size_t CMessageFramer::run8192(const BYTE* p, size_t n, Sink& sink) {
    // Only a '$' and a line feed can decide anything; the step takes them within the run.
    Stops stops;
    stops.add('$');
    stops.add(0x0A);
    size_t taken = 0;
    while (taken < n) {
        while (const size_t whole = wholeMessage8192(p + taken, n - taken, sink))
            taken += whole;
        taken += scanThenCopy(p + taken, n - taken, kBufferSize - 1, stops);
        if (taken == n || !frameWithin<&CMessageFramer::mode8192>(p[taken++], sink)) break;
    }
    return taken;
}

// A "$$" message (length L in its sixth byte, a line feed L + 6 bytes after its start) that begins
// with the bytes held, or at p when none are, and ends within the read: taken and handed over at
// once when no "$$" inside it restarts it. 0 leaves the bytes to the run.
[[gnu::always_inline]] inline size_t CMessageFramer::wholeMessage8192(const BYTE* p, size_t n, Sink& sink) {
    const int held = count_;
    if ((held != 0 && held != 2) || n < size_t(6 - held)) return 0;
    const BYTE* head = held ? buf_ : p;
    if (head[0] != '$' || head[1] != '$') return 0;
    // The message's last byte, at p[last].
    const size_t last = size_t(p[5 - held] + 6 - held);
    if (last >= n || p[last] != 0x0A) return 0;
    // A '$' held pairs with one at p[0]; from empty, the pair at the start is the message's own.
    const bool restarts =
        held ? storeUntilDollarPair8192(p, n, last, 1, 0) : storeUntilDollarPair8192(p, n, last, 0, 2);
    if (restarts) return 0;
    count_ = held + int(last) + 1;
    deliver(sink);
    return last + 1;
}

// Stores p[0, last] after the bytes held while no '$' follows a '$' within them, the first
// pair's second '$' no earlier than p[from]; true at such a pair, or where the bytes past the
// message cannot be loaded within the read. carry tells whether the byte before p[0] is a '$'.
[[gnu::always_inline]] inline bool
CMessageFramer::storeUntilDollarPair8192(const BYTE* p, size_t n, size_t last, unsigned carry, int from) {
    BYTE* out = buf_ + count_;
#if defined(__SSE2__)
    // Sixteen bytes at a time, stored whole into the buffer's spare room; loads stay within the read.
    const __m128i dollar = _mm_set1_epi8('$');
    for (size_t i = 0; i <= last; i += 16) {
        if (i + 16 > n) return true;
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
        const unsigned dollars = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, dollar)));
        unsigned pairs = dollars & ((dollars << 1) | carry);
        carry = dollars >> 15;
        if (i == 0) pairs &= ~0u << from;
        if (last - i < 15) pairs &= (2u << (last - i)) - 1;
        if (pairs) return true;
    }
    return false;
#else
    bool before = carry != 0;
    for (size_t i = 0; i <= last; ++i) {
        const bool dollar = p[i] == '$';
        if (dollar && before && int(i) >= from) return true;
        before = dollar;
        out[i] = p[i];
    }
    return false;
#endif
}

size_t CMessageFramer::run16384(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = wholeMessages16384(p, n, sink);
    // The first two bytes are only stored, unless a line feed ends a CR LF line.
    while (taken < n && count_ < 2 && p[taken] != 0x0A)
        store(p[taken++]);
    if (count_ < 2 || taken == n) return taken;
    if (buf_[0] == '#' && count_ == 2) {
        // The third byte must complement the second, or the packet is dropped.
        store(p[taken++]);
        if (buf_[1] + buf_[2] != 255) {
            clear();
            return taken;
        }
        if (taken == n) return taken;
    }
    if (buf_[0] == '#' && count_ == 3) {
        // The fourth byte, the length, is only stored.
        if (buf_[1] + buf_[2] != 255 || buf_[1] == '#') return taken;
        store(p[taken++]);
        if (taken == n) return taken;
    }
    return taken + run16384Body(p + taken, n - taken);
}

// Messages that lie whole in the read are taken and handed over at once.
size_t CMessageFramer::wholeMessages16384(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = 0;
    while (taken < n) {
        const bool line = count_ == 0 && p[taken] != '#';
        const size_t got =
            line ? wholeLine16384(p + taken, n - taken, sink) : hashPacket(p + taken, n - taken, sink);
        if (!got) break;
        taken += got;
    }
    return taken;
}

// A line of printable text without '#' ending in CR LF.
size_t CMessageFramer::wholeLine16384(const BYTE* p, size_t n, Sink& sink) {
    Stops stops;
    stops.kind = Stops::NotPrintable;
    stops.add('#');
    const size_t text = copyUntil(p, n, kBufferSize - 3, stops);
    if (text + 1 >= n || p[text] != 0x0D || p[text + 1] != 0x0A) return text;
    store(0x0D);
    store(0x0A);
    deliver(sink);
    return text + 2;
}

// A '#' packet ('#', a byte and its complement, the length L, then L + 4 bytes): its head when
// that is whole, and the rest up to the first '#' that could open a new packet before the end.
size_t CMessageFramer::hashPacket(const BYTE* p, size_t n, Sink& sink) {
    size_t taken = 0;
    if (count_ == 0) {
        if (n < 4 || p[0] != '#' || p[1] + p[2] != 255 || p[1] == '#') return 0;
        while (taken < 4)
            store(p[taken++]);
    } else if (count_ < 4 || buf_[0] != '#') {
        return 0;
    }
    if (buf_[count_ - 2] == '#' || buf_[count_ - 1] == '#') return taken;
    const int total = buf_[3] + 8;
    Stops hash;
    hash.add('#');
    // A '#' in the last two bytes comes too late to open a packet.
    taken += copyUntil(p + taken, n - taken, total - 2, hash);
    if (count_ < total - 2 || n - taken < size_t(total - count_)) return taken;
    while (count_ < total)
        store(p[taken++]);
    deliver(sink);
    return taken;
}

size_t CMessageFramer::run16384Body(const BYTE* p, size_t n) {
    int upTo = kBufferSize - 1;
    Stops stops;
    if (buf_[0] == '#') {
        if (count_ < 4 || buf_[1] + buf_[2] != 255) return 0;
        upTo = buf_[3] + 8 - 1;
    } else if (count_ >= 3 && buf_[0] == 0xAA && buf_[1] == 0x44 && buf_[2] == 0x12) {
        upTo = binary128Limit() - 1;
        stops.add(0x12);
    } else {
        stops.add(0x12);
        stops.add(0x0A);
    }
    if (count_ >= upTo) return 0;
    n = std::min(n, size_t(upTo - count_));
    // A '#' two bytes back may open a packet, so a run ends two bytes after each '#'.
    if (buf_[count_ - 2] == '#') return 0;
    if (buf_[count_ - 1] == '#') n = std::min<size_t>(n, 1);
    Stops hash;
    hash.add('#');
    n = std::min(n, firstStop(p, n, hash) + 2);
    return copyUntil(p, n, upTo, stops);
}

/*
 * Turns a stream of bytes into messages: Feed takes one read, puts each byte through the rule of
 * the current mode and hands finished frames to the sink. A rule answers More, Complete or Resync;
 * Complete delivers and empties the buffer, while Resync moves the held bytes, except the first,
 * to a replay area that Feed drains before the next new byte. The modes share one buffer, which
 * keeps an unfinished frame between reads, so a message may arrive in pieces. Mode 1 bypasses the
 * buffer and passes the read on as it is.
 */
#include "program/ui/CMessageFramer.h"

#include <cstring>

namespace {
const char kOverrun[] = "COM_OVERRUN_MESSAGE";
bool printable(BYTE b) {
    return b >= 0x20 && b <= 0x7E;
}
} // namespace

void CMessageFramer::SetTerminator(const char* text) {
    // Zeroing all 8 bytes first keeps a closing zero behind the 7 that strncpy may write. Null
    // leaves an empty set, in which no byte ends a message.
    std::memset(terminator_, 0, sizeof terminator_);
    if (text) std::strncpy(terminator_, text, 7);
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
    std::memset(buf_, 0, size_t(count_) + 1);
    count_ = 0;
    closeBracket_ = -1;
}

bool CMessageFramer::isTerminator(BYTE b) const {
    // The set ends at its first zero, so a zero byte from the link is never a terminator.
    for (int i = 0; i < 4 && terminator_[i]; ++i)
        if (BYTE(terminator_[i]) == b) return true;
    return false;
}

void CMessageFramer::store(BYTE b) {
    // Only the first ']' is remembered, because later ones may belong to the data behind the
    // header.
    if (b == ']' && closeBracket_ < 0) closeBracket_ = count_;
    buf_[count_++] = b;
    buf_[count_] = 0;
}

void CMessageFramer::restart(const BYTE* head, int n) {
    // Copied before clear() zeroes buf_, so head may point into the buffer itself; n must not
    // exceed 3.
    BYTE copy[3];
    std::memcpy(copy, head, size_t(n));
    clear();
    for (int i = 0; i < n; ++i)
        store(copy[i]);
}

void CMessageFramer::Feed(const BYTE* data, size_t length, Sink& sink) {
    // The first call resets too, since previousMode_ starts at -1. Otherwise a partial frame
    // survives from read to read unless it has reached 1998 bytes.
    if (mode_ != previousMode_ || count_ >= kBufferSize - 2) Reset();
    previousMode_ = mode_;
    if (mode_ == 1) {
        // A raw block: the whole read is one message.
        if (length >= size_t(kBufferSize)) {
            sink.OnFrame(reinterpret_cast<const BYTE*>(kOverrun), int(sizeof kOverrun - 1),
                         LinkMessageKind::Overrun);
            return;
        }
        sink.OnFrame(data, int(length), LinkMessageKind::Data);
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        frame(data[i], sink);
        // Bytes given back by a lost sync are framed before the next new byte.
        while (replayHead_ < replayTail_)
            frame(replay_[replayHead_++], sink);
        replayHead_ = replayTail_ = 0;
    }
}

void CMessageFramer::frame(BYTE b, Sink& sink) {
    const Step step = frameByte(b);
    // The rules store the byte before they answer Resync, so it is among the bytes given back and
    // not lost.
    if (step == Step::Resync) {
        lostSync();
        return;
    }
    if (step == Step::Complete || count_ >= kBufferSize) deliver(sink);
}

void CMessageFramer::lostSync() {
    // Drop the first byte and look for the next sync in the bytes after it. The bytes held and
    // those waiting never exceed one buffer, so the replay area always has room.
    const int n = count_ - 1;
    if (n > 0) {
        // Too little room before the waiting bytes: they move up to index n so that the held ones
        // fit in front, in arrival order. With 10 bytes held and nothing waiting, n is 9, head and
        // tail become 9, and the copy below brings head back to 0. Each pass drops one byte, so
        // the replay comes to an end.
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
    // A full buffer is reported as the overrun text in place of its bytes. Otherwise the sink gets
    // a pointer into buf_, which it may use only during the call because clear() follows.
    if (count_ >= kBufferSize)
        sink.OnFrame(reinterpret_cast<const BYTE*>(kOverrun), int(sizeof kOverrun - 1),
                     LinkMessageKind::Overrun);
    else
        sink.OnFrame(buf_, count_, LinkMessageKind::Data);
    clear();
}

CMessageFramer::Step CMessageFramer::frameByte(BYTE b) {
    switch (mode_) {
    case 2:
        // The terminator test runs even on a byte that is not stored: with CR as terminator, "ABC"
        // and CR deliver 3 characters, and a lone CR delivers length 0.
        if (printable(b)) store(b);
        return isTerminator(b) ? Step::Complete : Step::More;
    case 4:
        store(b);
        return isTerminator(b) ? Step::Complete : Step::More;
    case 8:
        store(b);
        return Step::Complete;
    case 16:
        store(b);
        return mode16();
    case 32:
        return mode32(b);
    case 64:
        store(b);
        return mode64();
    case 128:
        return mode128(b);
    case 256:
        return mode256(b);
    case 1024:
        return mode1024(b);
    case 2048:
        store(b);
        return mode2048();
    case 4096:
        return mode4096(b);
    case 8192:
        return mode8192(b);
    case 16384:
        store(b);
        return mode16384();
    default:
        return Step::More;
    }
}

CMessageFramer::Step CMessageFramer::mode16() {
    // STX status type L data... checksum ETX, or a lone ACK or NAK.
    for (;;) {
        if (count_ == 0) return Step::More;
        const BYTE first = buf_[0];
        if (first == 0x06 || first == 0x15) return Step::Complete;
        if (first != 0x02) {
            clear();
            return Step::More;
        }
        if (count_ < 4) return Step::More;
        // Four bytes up to L, then L data bytes, checksum and ETX: L = 3 makes 9 bytes.
        const int total = buf_[3] + 6;
        if (count_ < total) return Step::More;
        if (count_ == total && buf_[count_ - 1] == 0x03) return Step::Complete;
        // Wrong end byte (or more bytes than the length allows): shift and look again.
        std::memmove(buf_, buf_ + 1, size_t(count_));
        // The move above took the closing zero along, so buf_[count_] is still 0 after this.
        --count_;
    }
}

CMessageFramer::Step CMessageFramer::mode32(BYTE b) {
    if (binaryBlock_) {
        store(b);
        if (count_ < 8) return Step::More;
        const int total = le16(6);
        // This length counts the whole block, header included, so it cannot be below the 8 bytes
        // already read; 52 means 44 more bytes follow.
        if (total < 8 || total >= kBufferSize || count_ > total) return Step::Resync;
        if (count_ < total) return Step::More;
        binaryBlock_ = false;
        return Step::Complete;
    }
    if (b >= 0x20) store(b);
    // "$@" at the very start switches to the binary block, where control bytes are kept and CR or
    // '>' no longer ends the message.
    if (b >= 0x20 && count_ == 2 && buf_[0] == 0x24 && buf_[1] == 0x40) {
        binaryBlock_ = true;
        return Step::More;
    }
    return (b == 0x0D || b == '>') ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode64() {
    if (buf_[0] != '^') {
        clear();
        return Step::More;
    }
    // Bytes 1 and 2 must be complements, such as 0x10 and 0xEF (16 + 239 = 255); a false '^' is
    // thus dropped at the third byte.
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
    // The message length lies in bytes 8 and 9, so a shorter header could not contain it. With H =
    // 28 and a length of 72 the frame is 104 bytes.
    if (header < 10) return Step::Resync;
    if (count_ < header) return Step::More;
    const int body = le16(8);
    const int total = header + body + 4;
    if (body == 0 || total >= kBufferSize || count_ > total) return Step::Resync;
    return count_ == total ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode128(BYTE b) {
    bool sync = false;
    // Tested before the byte is stored, because 0x12 is a control byte that the text branch would
    // drop. Text held before the sync is discarded, and the flag stands in for the third sync byte
    // until store() adds it.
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
    store(b);
    if (count_ >= 4 && buf_[0] == '[' && closeBracket_ > 0 && buf_[closeBracket_ - 1] == 'B') {
        // "[..B]" header, then the data length D at P and the data.
        const int p = closeBracket_ + 1;
        if (count_ - p < 9) return Step::More;
        // For "[AB]" the bracket is at 3 and P is 4, so D = 20 gives 29 bytes. As 9 bytes after
        // the header are awaited first, a D below 4 ends in Resync.
        const int total = p + le16(p) + 5;
        if (total >= kBufferSize || count_ > total) return Step::Resync;
        return count_ == total ? Step::Complete : Step::More;
    }
    if (b < 0x20) {
        if (closeBracket_ == count_ - 1) closeBracket_ = -1;
        buf_[--count_] = 0;
    }
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode1024(BYTE b) {
    // An overlong line overwrites its last place, so count_ stops at 1997, below the limits at
    // which Feed resets and deliver() reports an overrun.
    if (count_ >= 1997) buf_[--count_] = 0;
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
    // A binary sync in the middle of a line drops the text before it. This must precede the
    // removal of control bytes below, which would take the 0x12 away.
    if (count_ >= 4 && b == 0x12 && buf_[count_ - 3] == 0xAA && buf_[count_ - 2] == 0x44) {
        static const BYTE head[] = {0xAA, 0x44, 0x12};
        restart(head, 3);
        return Step::More;
    }
    buf_[--count_] = 0;
    return b == 0x0A ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode2048() {
    if (buf_[0] != 0x55 || (count_ >= 2 && buf_[1] != 0xAB)) {
        clear();
        return Step::More;
    }
    if (count_ < 3) return Step::More;
    if (count_ == buf_[2] + 3) return Step::Complete;
    // A length byte of 3 normally makes 6 bytes, but with '$' as the first data byte the message
    // ends at 5.
    return (count_ == 5 && buf_[2] == 3 && buf_[3] == '$') ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode4096(BYTE b) {
    store(b);
    if (count_ >= 4 && std::memcmp(buf_, "$BIN", 4) == 0) {
        if (count_ < 8) return Step::More;
        // The length leaves out 12 bytes of framing: 128 gives a frame of 140.
        const int total = le16(6) + 12;
        if (total >= kBufferSize || count_ > total) return Step::Resync;
        return count_ == total ? Step::Complete : Step::More;
    }
    if (!printable(b)) buf_[--count_] = 0;
    return isTerminator(b) ? Step::Complete : Step::More;
}

CMessageFramer::Step CMessageFramer::mode8192(BYTE b) {
    store(b);
    if (count_ > 2 && buf_[count_ - 2] == '$' && buf_[count_ - 1] == '$') {
        static const BYTE head[] = {'$', '$'};
        restart(head, 2);
        return Step::More;
    }
    // A line feed ends the message only once the length in byte 5 is met: with 20 there, one
    // before the 27th byte counts as data.
    if (count_ >= 7 && buf_[0] == '$' && buf_[1] == '$' && count_ >= buf_[5] + 7 && b == 0x0A)
        return Step::Complete;
    return Step::More;
}

CMessageFramer::Step CMessageFramer::mode16384() {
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
    // Comes before the CR LF test, so that this pair inside a binary body does not end the
    // message.
    if (count_ >= 4 && buf_[0] == 0xAA && buf_[1] == 0x44 && buf_[2] == 0x12) return binary128();
    if (count_ >= 2 && buf_[count_ - 2] == 0x0D && buf_[count_ - 1] == 0x0A) {
        // CR LF ends a line only if all before it is printable. Both bytes stay in the delivered
        // frame, and a bare CR LF is delivered as 2 bytes.
        for (int i = 0; i < count_ - 2; ++i)
            if (!printable(buf_[i])) return Step::More;
        return Step::Complete;
    }
    return Step::More;
}

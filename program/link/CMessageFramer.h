#pragma once
// Cuts the bytes of a link into messages by the framing mode of the instrument's protocol
// family. Every index and length taken from the wire is checked: a length that cannot be met
// means the sync was lost, and the search for the next sync starts at once on the bytes held.
#include "platform/system/Types.h"
#include "program/link/LinkMessageKind.h"

#include <cstddef>

class CMessageFramer {
public:
    static constexpr int kBufferSize = 2000;

    // Receives each complete message; a length of 0 is an empty completion, which counts as
    // activity but is not handed over.
    class Sink {
    public:
        virtual void OnFrame(const BYTE* bytes, int length, LinkMessageKind kind) = 0;

    protected:
        ~Sink() = default;
    };

    CMessageFramer() { SetTerminator("\r"); }

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    // At most 7 characters are kept; the first four are the terminator set.
    void SetTerminator(const char* text);
    void GetTerminator(char* out8) const;
    void Reset();
    int Count() const { return count_; }

    // Frames the bytes of one read.
    void Feed(const BYTE* data, size_t length, Sink& sink);

    // The bytes that end a run of bytes taken at once (used only by the framer's own code).
    struct Stops;

private:
    enum class Step { More, Complete, Resync };
    using StepFn = Step (CMessageFramer::*)(BYTE);
    using RunFn = size_t (CMessageFramer::*)(const BYTE*, size_t, Sink&);

    // One loop per mode: runs of bytes that need no decision go into the buffer at once (a run
    // may hand over the messages it completes), the others take the mode's step one by one.
    template <StepFn step, RunFn run> void feed(const BYTE* data, size_t length, Sink& sink);
    template <StepFn step> void frame(BYTE b, Sink& sink);
    template <StepFn step> void replay(Sink& sink);
    // Frames a byte that needs the step from within a run; false when a lost sync gave bytes
    // back, which are framed before the run may go on.
    template <StepFn step> bool frameWithin(BYTE b, Sink& sink);
    void deliver(Sink& sink);
    void lostSync();
    bool isTerminator(BYTE b) const { return isTerminator_[b]; }
    void store(BYTE b) { buf_[count_++] = b; }
    void unstore() { --count_; }
    void clear();
    void restart(const BYTE* head, int n);
    int le16(int at) const { return buf_[at] | (buf_[at + 1] << 8); }
    // Copies what the buffer can take of the run while it holds fewer than upTo bytes.
    size_t copyRun(const BYTE* p, size_t n, int upTo);
    // The same, ending before the first stop byte.
    size_t copyUntil(const BYTE* p, size_t n, int upTo, const Stops& stops);
    size_t scanThenCopy(const BYTE* p, size_t n, int upTo, const Stops& stops);
    // The length a binary message of the 0xAA 0x44 0x12 family must reach before its next
    // decision, or 0 when the next byte decides.
    int binary128Limit() const;

    Step text2(BYTE b);
    Step all4(BYTE b);
    Step single8(BYTE b);
    Step mode16(BYTE b);
    Step mode32(BYTE b);
    Step mode64(BYTE b);
    Step mode128(BYTE b);
    Step binary128();
    Step mode256(BYTE b);
    Step mode1024(BYTE b);
    Step mode2048(BYTE b);
    Step mode4096(BYTE b);
    bool heldBinaryHead(int n) const;
    Step mode8192(BYTE b);
    Step mode16384(BYTE b);

    size_t noRun(const BYTE*, size_t, Sink&) { return 0; }
    size_t run2(const BYTE* p, size_t n, Sink& sink);
    size_t run4(const BYTE* p, size_t n, Sink& sink);
    size_t run16(const BYTE* p, size_t n, Sink& sink);
    size_t plain16(const BYTE* p, size_t n);
    size_t run32(const BYTE* p, size_t n, Sink& sink);
    size_t run64(const BYTE* p, size_t n, Sink& sink);
    size_t run128(const BYTE* p, size_t n, Sink& sink);
    size_t plain128(const BYTE* p, size_t n);
    size_t run256(const BYTE* p, size_t n, Sink& sink);
    size_t run1024(const BYTE* p, size_t n, Sink& sink);
    size_t plain1024(const BYTE* p, size_t n);
    size_t run2048(const BYTE* p, size_t n, Sink& sink);
    size_t run4096(const BYTE* p, size_t n, Sink& sink);
    size_t run8192(const BYTE* p, size_t n, Sink& sink);
    size_t wholeMessage8192(const BYTE* p, size_t n, Sink& sink);
    bool storeUntilDollarPair8192(const BYTE* p, size_t n, size_t last, unsigned carry, int from);
    size_t run16384(const BYTE* p, size_t n, Sink& sink);
    size_t wholeMessages16384(const BYTE* p, size_t n, Sink& sink);
    size_t wholeLine16384(const BYTE* p, size_t n, Sink& sink);
    size_t hashPacket(const BYTE* p, size_t n, Sink& sink);
    size_t run16384Body(const BYTE* p, size_t n);

    BYTE buf_[kBufferSize + 1 + 16] = {}; // room for a last block of sixteen copied whole
    int count_ = 0;
    int mode_ = 2;
    int previousMode_ = -1;
    char terminator_[8] = {};
    bool isTerminator_[256] = {}; // the terminator set as a table
    bool binaryBlock_ = false;    // mode 32
    int closeBracket_ = -1;       // mode 256: position of the first ']' held
    // Bytes given back after a lost sync, framed again before new input.
    BYTE replay_[2 * kBufferSize] = {};
    int replayHead_ = 0;
    int replayTail_ = 0;
};

#pragma once
// Cuts the bytes of a link into messages by the framing mode of the instrument's protocol
// family. Every index and length taken from the wire is checked: a length that cannot be met
// means the sync was lost, and the search for the next sync starts at once on the bytes held.
#include "platform/system/Types.h"
#include "program/ui/LinkMessageKind.h"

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

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    // At most 7 characters are kept; the first four are the terminator set.
    void SetTerminator(const char* text);
    void GetTerminator(char* out8) const;
    void Reset();
    int Count() const { return count_; }

    // Frames the bytes of one read.
    void Feed(const BYTE* data, size_t length, Sink& sink);

private:
    enum class Step { More, Complete, Resync };

    void frame(BYTE b, Sink& sink);
    Step frameByte(BYTE b);
    void deliver(Sink& sink);
    void lostSync();
    bool isTerminator(BYTE b) const;
    void store(BYTE b);
    void clear();
    void restart(const BYTE* head, int n);
    int le16(int at) const { return buf_[at] | (buf_[at + 1] << 8); }

    Step mode16();
    Step mode32(BYTE b);
    Step mode64();
    Step mode128(BYTE b);
    Step binary128();
    Step mode256(BYTE b);
    Step mode1024(BYTE b);
    Step mode2048();
    Step mode4096(BYTE b);
    Step mode8192(BYTE b);
    Step mode16384();

    BYTE buf_[kBufferSize + 1] = {};
    int count_ = 0;
    int mode_ = 2;
    int previousMode_ = -1;
    char terminator_[8] = {'\r', 0};
    bool binaryBlock_ = false; // mode 32
    int closeBracket_ = -1;    // mode 256: position of the first ']' held
    // Bytes given back after a lost sync, framed again before new input.
    BYTE replay_[2 * kBufferSize] = {};
    int replayHead_ = 0;
    int replayTail_ = 0;
};

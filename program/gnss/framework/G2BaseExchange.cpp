// The command exchange: a command written, the sender blocked until the monitor thread sets the
// pass or fail event for the parser's verdict, the reply time-out passes or the user cancels.
#include "program/gnss/framework/G2Base.h"

#include "program/link/CLinkClock.h"

#include <cstring>

namespace {

// Holds a mutex handle for one scope once obtained.
class HeldMutex {
public:
    HeldMutex(CLinkClock& clock, HANDLE mutex, DWORD ms)
        : mutex_(mutex), held_(mutex && clock.WaitAny(1, &mutex, ms) == WAIT_OBJECT_0) {}
    ~HeldMutex() {
        if (held_) ReleaseMutex(mutex_);
    }
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;
    bool Held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_;
};

} // namespace

int G2Base::SendCommand(const char* command, int length, int replySeconds, int attempts, int delayMs) {
    return sendCommand(command, length, replySeconds, attempts, delayMs, false);
}

int G2Base::SendSecretCommand(const char* command, int length, int replySeconds, int attempts, int delayMs) {
    return sendCommand(command, length, replySeconds, attempts, delayMs, true);
}

int G2Base::sendCommand(const char* command, int length, int replySeconds, int attempts, int delayMs,
                        bool secret) {
    if (replySeconds == -1) replySeconds = defaultReplySeconds_;
    HeldMutex held(clock(), sendMutex_, kSendMutexMs);
    if (!held.Held()) return kNoAnswer;
    int verdict = kNoAnswer;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (cancel_ == 1) {
            verdict = kFail;
            break;
        }
        if (SendAndWait(command, length, replySeconds, verdict, secret) == 1) break;
        if (attempt < attempts) clock().Pause(unsigned(delayMs));
    }
    return verdict;
}

int G2Base::SendAndWait(const char* command, int length, int replySeconds, int& verdict, bool secret) {
    if (!command) return 0;
    const int notices = link_.GetInactivityNotices();
    // A slow reply must not mark the link inactive.
    const bool quieted = notices == 1 && link_.GetInactivityPeriod() < replySeconds;
    if (quieted) link_.SetInactivityNotices(0);
    if (length == 0) length = int(std::strlen(command));
    // The copy stays zero-terminated; a longer command is cut.
    length = std::min(length, kCommandSize - 1);
    std::memset(pending_, 0, sizeof pending_);
    std::memcpy(pending_, command, size_t(length));
    pendingLength_ = length;
    ResetEvent(passEvent_);
    ResetEvent(failEvent_);
    if (secret)
        link_.WriteSecret(command, length);
    else
        link_.Write(command, length);
    const HANDLE events[] = {passEvent_, failEvent_};
    const DWORD waited = clock().WaitAny(2, events, DWORD(replySeconds) * 1000);
    if (waited == WAIT_OBJECT_0)
        verdict = kPass;
    else if (waited == WAIT_OBJECT_0 + 1)
        verdict = kFail;
    else if (waited == WAIT_TIMEOUT)
        verdict = kNoAnswer;
    pending_[0] = 0;
    pendingLength_ = 0;
    if (quieted) link_.SetInactivityNotices(notices);
    return verdict == kPass;
}

int G2Base::sendDespiteCancel(const char* command, int replySeconds) {
    if (replySeconds == -1) replySeconds = defaultReplySeconds_;
    HeldMutex held(clock(), sendMutex_, kSendMutexMs);
    int verdict = kNoAnswer;
    if (held.Held()) SendAndWait(command, 0, replySeconds, verdict);
    return verdict;
}

int G2Base::WriteData(const void* bytes, int length) {
    HeldMutex held(clock(), sendMutex_, kSendMutexMs);
    if (!held.Held()) return 0;
    return link_.Write(bytes, length);
}

void G2Base::SetCancel(int on) {
    cancel_ = on;
    if (on == 1 && failEvent_) SetEvent(failEvent_);
}

int G2Base::CheckCommandText(const CString& text, const char* separators, CString* why) {
    for (wchar_t c : text.view()) {
        const bool control = c < 0x20 || c == 0x7F;
        const bool separator = c < 0x80 && separators && c != 0 && std::strchr(separators, char(c));
        if (!control && !separator) continue;
        if (why) {
            if (c == '\r' || c == '\n')
                *why = L"The text may not contain a line break.";
            else if (control)
                *why = L"The text may not contain control characters.";
            else
                why->Format(L"The text may not contain the character '%c'.", c);
        }
        return 0;
    }
    return 1;
}

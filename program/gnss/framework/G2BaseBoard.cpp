// The receiver board in front of the GNSS engine: caret frames ('^' id, complement, length,
// payload, XOR of everything before) that ask its information texts and supply voltage, set the
// internal radio and carry source tables from its modem; dollar frames ('$' command, complement,
// length, 0, payload, XOR) that switch the receiver port to the modem and back, ask information
// and battery texts and stop or resume the correction relay. The board's own binary protocol;
// no public document.
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/CGnssServices.h"
#include "program/gnss/framework/G2BasePassThrough.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kCaretFramingMode = 64;
constexpr int kRawFramingMode = 1;
constexpr int kTextFramingMode = 2;
constexpr int kCaretAttempts = 5;
constexpr int kCaretAttemptPauseMs = 100;
constexpr int kPortSwitchPauseMs = 750;
constexpr int kRawReadDelayMs = 500;
constexpr int kMaxPayload = 255;
// The board of this receiver model relays internet corrections itself.
constexpr std::uint32_t kRelayingModel = 0x10000001;
constexpr std::uint8_t kRelayStop = 5, kRelayResume = 6;

std::uint8_t xorOf(const std::uint8_t* bytes, int length) {
    std::uint8_t x = 0;
    for (int i = 0; i < length; ++i)
        x ^= bytes[i];
    return x;
}

std::vector<std::uint8_t> dollarFrame(int command, const std::uint8_t* payload, int length) {
    std::vector<std::uint8_t> frame{'$', std::uint8_t(command), std::uint8_t(255 - command),
                                    std::uint8_t(length), 0};
    frame.insert(frame.end(), payload, payload + length);
    frame.push_back(xorOf(frame.data(), int(frame.size())));
    return frame;
}

CString payloadText(const std::uint8_t* payload, int length) {
    CString text;
    if (length > 0) CSurveyUtility::FromAnsiBytes(reinterpret_cast<const char*>(payload), text, length);
    return text;
}

} // namespace

std::vector<std::uint8_t> G2Base::CaretFrame(int id, const std::uint8_t* payload, int length) {
    std::vector<std::uint8_t> frame{'^', std::uint8_t(id), std::uint8_t(255 - id), std::uint8_t(length)};
    if (length > 0) frame.insert(frame.end(), payload, payload + length);
    frame.push_back(xorOf(frame.data(), int(frame.size())));
    return frame;
}

int G2Base::CaretReplySeconds(int id, int given) {
    switch (id) {
    case 11:
        return given;
    case 24:
    case 25:
    case 27:
    case 50:
        return 30;
    case 67:
    case 68:
        return 10;
    default:
        return -1;
    }
}

int G2Base::SendCaretFrame(int id, const std::uint8_t* payload, int length, int timeoutSeconds,
                           std::uint8_t* reply, int* replyLength) {
    if (id < 0 || id > 255 || length < 0 || length > kMaxPayload || (length > 0 && !payload)) return 0;
    const std::vector<std::uint8_t> frame = CaretFrame(id, payload, length);
    const int savedFraming = link_.GetMode();
    if (id != 11) {
        parserMode_ = 2;
        link_.SetMode(kCaretFramingMode, 0);
    }
    caretReplyLength_ = 0;
    internet_.SetStopFlag(1);
    const int attempts = id == 11 ? 1 : kCaretAttempts;
    int result = kNoAnswer;
    for (int attempt = 0; attempt < attempts && result == kNoAnswer; ++attempt) {
        clock().Pause(kCaretAttemptPauseMs);
        result = SendCommand(reinterpret_cast<const char*>(frame.data()), int(frame.size()),
                             CaretReplySeconds(id, timeoutSeconds), 1, 0);
        clock().Pause(kCaretAttemptPauseMs);
    }
    internet_.SetStopFlag(0);
    if (result == kPass && reply && replyLength) {
        std::memcpy(reply, caretReply_, size_t(caretReplyLength_));
        *replyLength = caretReplyLength_;
    }
    link_.SetMode(savedFraming, 0);
    parserMode_ = 0;
    return result == kPass;
}

int G2Base::ParseCaretReply(const char* message, int m, int& verdict) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message);
    const auto* command = reinterpret_cast<const std::uint8_t*>(pending_);
    if (!message || m <= 4 || pendingLength_ < 5 || command[0] != '^') return 0;
    const int id = bytes[1];
    if (id != command[1] && !(command[1] == 50 && id == 51)) return 0;
    const int n = bytes[3];
    // A frame is believed only whole and with its complement and check byte.
    if (bytes[0] != '^' || bytes[2] != 255 - id || m < n + 5 || xorOf(bytes, n + 4) != bytes[n + 4]) {
        ++badCaretFrames_;
        return 0;
    }
    const std::uint8_t* payload = bytes + 4;
    // Information texts by reply id: 1 → text 2, 2 → 1, 3 → 6, 4 → 5, 17 → 4, 18 → 3.
    static constexpr struct {
        int id, text;
    } kInfoTexts[] = {{1, 2}, {2, 1}, {3, 6}, {4, 5}, {17, 4}, {18, 3}};
    for (const auto& info : kInfoTexts) {
        if (info.id != id) continue;
        hardware.identityTexts[info.text - 1] = payloadText(payload, n);
        verdict = kPass;
        return 1;
    }
    switch (id) {
    case 5:
        if (n < 2) return 0;
        hardware.powerTexts[0].Format(L"%.2fV", (payload[0] * 256 + payload[1]) * 0.012435);
        verdict = kPass;
        return 1;
    case 26: {
        CGPSConfig* profiles = profiles_ ? profiles_ : CGnssServices::Current().GetProfileSet();
        if (profiles && n >= 1 && payload[0] == 1) profiles->CurrentModel().radioModels = 0x10000;
        if (profiles && n >= 1 && payload[0] == 2) profiles->CurrentModel().radioModels = 0x20000;
        verdict = kPass;
        return 1;
    }
    case 8:
    case 24:
    case 25:
    case 27:
    case 52:
    case 53:
        verdict = kPass;
        return 1;
    case 33:
    case 34:
    case 35:
    case 40:
    case 49:
    case 56:
    case 66:
    case 114:
        std::memcpy(caretReply_, bytes, size_t(m));
        caretReplyLength_ = m;
        verdict = kPass;
        return 1;
    case 50:
        if (m != 6) return 0;
        if (payload[0] == 1) {
            sourcetable.RemoveAll();
            sourcetableText_.Empty();
            return 0;
        }
        if (payload[0] != 0) return 0;
        verdict = kPass;
        return 1;
    case 51:
        sourcetableText_ += payloadText(payload, n);
        for (int at = sourcetableText_.Find(L"STR;"); at >= 0; at = sourcetableText_.Find(L"STR;")) {
            sourcetableText_.Delete(0, at);
            const int end = sourcetableText_.FindOneOf(L"\r\n");
            if (end < 0) break; // the rest of the line comes with the next chunk
            G2DataNTRIPMountpoint record;
            if (G2Internet::ParseSourcetableEntry(sourcetableText_.Left(end), record) == 1)
                sourcetable.AddMountpoint(std::move(record));
            sourcetableText_.Delete(0, end);
        }
        // Without a record start only the tail that may begin one is kept.
        if (sourcetableText_.Find(L"STR;") < 0)
            sourcetableText_.Delete(0, std::max(0, sourcetableText_.GetLength() - 3));
        return 0; // the reply to id 50 with payload 0 ends the transfer
    case 67:
        if (n < 1) return 0;
        verdict = payload[0] == 0 ? kPass : kFail;
        return 1;
    case 68:
        if (n < 2) return 0;
        verdict = payload[0] == 1 && payload[1] == 1 ? kPass : kFail;
        return 1;
    case 115: {
        if (n < 1) return 0;
        const auto code = std::int8_t(payload[0]);
        verdict = code < 0 || code > 5 ? kFail : kPass;
        return 1;
    }
    default:
        return 0;
    }
}

int G2Base::SendDollarFrame(int command, const std::uint8_t* payload, int length) {
    if (command < 0 || command > 255 || length < 0 || (length > 0 && !payload)) return 0;
    if (command == 'c' && length == 0 && payload)
        length = int(std::strlen(reinterpret_cast<const char*>(payload)));
    if (command != 'c' && length > kMaxPayload) return 0;
    PassThrough exchange(*this, 3);
    switch (command) {
    case '4':
    case '>':
        exchange.Frame(kTextFramingMode, 0, "\r");
        break;
    case '5':
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        pauseUnlessCancelled(kPortSwitchPauseMs);
        break;
    case ';':
    case '=':
        exchange.Frame(kRawFramingMode, kRawReadDelayMs);
        break;
    case 'c':
        exchange.Frame(kTextFramingMode, 0, "\r");
        return SendCommand(reinterpret_cast<const char*>(payload), length, -1, 1, 0) == kPass;
    default:
        link_.SetInactivityNotices(exchange.SavedWatch());
        break;
    }
    const std::vector<std::uint8_t> frame = dollarFrame(command, payload, length);
    const int result = SendCommand(reinterpret_cast<const char*>(frame.data()), int(frame.size()), -1, 1, 0);
    if (command == ';') pauseUnlessCancelled(kPortSwitchPauseMs);
    return result == kPass;
}

int G2Base::parseDollarReply(const char* message, int m, int& verdict) {
    const int frameLength = pendingLength_;
    if (frameLength <= 5) return 0;
    const CString text = CSurveyUtility::FromAnsi(message, m);
    switch (pending_[1]) {
    case '4': {
        if (text.Find(L"$GPXXX,") != 0) return 0;
        // Fields 2 (without its first four characters), 4, 8, 9, 10 and 7 into texts 1 to 6.
        static constexpr int kFields[] = {2, 4, 8, 9, 10, 7};
        for (int i = 0; i < 6; ++i) {
            CString field;
            if (G2Codec::GetField(text.view(), kFields[i], field) != 1) continue;
            hardware.identityTexts[i] = i == 0 ? field.Mid(4) : field;
        }
        verdict = kPass;
        return 1;
    }
    case '>': {
        double percent = 0;
        if (text.Find(L"$GPYYY,") != 0 || G2Codec::GetFieldDouble(text.view(), 2, percent) != 1) return 0;
        hardware.powerTexts[0].Format(L"%.0f%%", percent);
        verdict = kPass;
        return 1;
    }
    case '5':
    case ';':
    case '=':
        if (m < frameLength) return 0;
        for (int at = 0; at <= m - frameLength; ++at) {
            if (std::memcmp(message + at, pending_, 3) != 0) continue;
            verdict = kPass;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

void G2Base::SetCorrectionRelay(int flag) {
    if (std::uint32_t(profile_.modelCode) != kRelayingModel || profile_.internetDataPort != 0 ||
        internet_.IsConnected() != 1)
        return;
    if (flag == 1 && internet_.GetStopFlag() == 1) {
        SendDollarFrame(';', &kRelayResume, 1);
        internet_.SetStopFlag(0);
    } else if (flag == 0 && internet_.GetStopFlag() == 0) {
        internet_.SetStopFlag(1);
        SendDollarFrame(';', &kRelayStop, 1);
    }
}

void G2Base::pauseUnlessCancelled(unsigned ms) {
    constexpr unsigned kStepMs = 100;
    while (ms > 0 && cancel_ != 1) {
        const unsigned step = std::min(ms, kStepMs);
        clock().Pause(step);
        ms -= step;
    }
}

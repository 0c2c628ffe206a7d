// What the board and its engine send, cut from the byte stream: caret frames of the board (its
// replies and the tilt sensor), and by the engine's protocol DCOL packets with GSOF pages and the
// engine's ACK/NAK, or NovAtel-style binary logs.
#include "program/gnss/drivers/G2Vinsk.h"

#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/drivers/G2Gsof.h"
#include "program/gnss/drivers/G2NovatelLog.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/survey/CSurveyUtility.h"

#include <cstring>

namespace {

constexpr double kVoltsPerCount = 0.012435;
constexpr double kNoDop = 9999.0;
constexpr int kMaxText = 400;

std::uint8_t xorOf(const std::uint8_t* bytes, std::size_t length) {
    std::uint8_t x = 0;
    for (std::size_t i = 0; i < length; ++i)
        x ^= bytes[i];
    return x;
}

int pass(int& verdict, int value = G2Base::kPass) {
    verdict = value;
    return 1;
}

} // namespace

void G2Vinsk::store(const std::uint8_t* bytes, std::size_t length) {
    if (length > kReceiveSize) {
        std::memcpy(receiveBuffer_.data(), bytes + (length - kReceiveSize), kReceiveSize);
        receiveLength_ = kReceiveSize;
        return;
    }
    if (receiveLength_ + length > kReceiveSize) {
        const std::size_t drop = receiveLength_ + length - kReceiveSize;
        std::memmove(receiveBuffer_.data(), receiveBuffer_.data() + drop, receiveLength_ - drop);
        receiveLength_ -= drop;
    }
    std::memcpy(receiveBuffer_.data() + receiveLength_, bytes, length);
    receiveLength_ += length;
}

int G2Vinsk::ParseData(const char* message, int length, int& verdict) {
    if (message && length > 0) store(reinterpret_cast<const std::uint8_t*>(message), std::size_t(length));
    if (receiveLength_ == 0) return 0;
    const std::uint8_t* b = receiveBuffer_.data();
    const std::size_t held = receiveLength_;
    const int protocol = engineProtocol_;
    int result = 0;
    long end = -1;
    std::size_t p = 0;
    while (p < held) {
        const std::size_t n = held - p;
        if (n >= 4 && b[p] == frameSync_ && b[p + 1] + b[p + 2] == 255) {
            const std::size_t m = b[p + 3];
            if (n < m + 5) break; // the frame completes with a later block
            if (xorOf(b + p, m + 4) == b[p + m + 4]) {
                int r = ParseBoardReply(b + p, int(m + 5), verdict);
                if (r) result = r;
            } else {
                ++droppedFrames_;
            }
            end = long(p + m + 4);
            p += m + 5;
            continue;
        }
        if (protocol == 1 && n >= 4 && b[p] == G2Gsof::kStx && b[p + 2] == G2Gsof::kGeneralOutput) {
            const std::size_t m = b[p + 3];
            if (n < m + 6) break;
            if (b[p + m + 5] != G2Gsof::kEtx) {
                ++p;
                continue;
            }
            end = long(p + m + 5);
            if (G2Codec::ByteSum(b, held, p + 1, m + 3) == b[p + m + 4]) {
                ParseDCOLFrame(b + p, int(m + 6), verdict);
                p += m + 6;
            } else {
                ++droppedFrames_;
                result = pass(verdict, kFail);
                ++p;
            }
            continue;
        }
        if (protocol == 1 && (b[p] == kAck || b[p] == kNak)) {
            result = ParseDCOLFrame(b + p, 1, verdict);
            end = long(p);
            ++p;
            continue;
        }
        if (protocol == 2 && n >= 10 && b[p] == G2NovatelLog::kSync1 && b[p + 1] == G2NovatelLog::kSync2 &&
            b[p + 2] == G2NovatelLog::kSync3) {
            const std::size_t h = b[p + 3];
            const std::size_t l = G2Codec::GetUInt16(b + p, n, 8, 0);
            if (n < h + l + 4) {
                ++p;
                continue;
            }
            if (G2Codec::CalcCRC32(h + l, b + p) == G2Codec::GetUInt32(b + p, n, h + l, 0)) {
                ParseEngineLog(b + p, int(h + l + 4));
                end = long(p + h + l + 3);
                p += h + l + 4;
            } else {
                ++droppedFrames_;
                result = pass(verdict, kFail);
                ++p;
            }
            continue;
        }
        ++p;
    }
    if (end >= 0) {
        const std::size_t used = std::size_t(end) + 1;
        std::memmove(receiveBuffer_.data(), receiveBuffer_.data() + used, receiveLength_ - used);
        receiveLength_ -= used;
    }
    return result;
}

// Board replies

int G2Vinsk::boardText(const std::uint8_t* frame, int identityText, int& verdict) {
    CString text;
    if (frame[3] > 0) CSurveyUtility::FromAnsiBytes(reinterpret_cast<const char*>(frame + 4), text, frame[3]);
    hardware.identityTexts[identityText - 1] = text;
    return pass(verdict);
}

int G2Vinsk::battery(const std::uint8_t* frame, int k, int& verdict) {
    CString* power = hardware.powerTexts;
    if (modelCode_ == 0x20010 || modelCode_ == 0x40000080) {
        if (k < 13) return 0;
        power[0].Format(L"%d%%", int(std::int8_t(frame[12])));
    } else if (modelCode_ == 0x40000008 || modelCode_ == 0x40000040 || modelCode_ == 0x80410002) {
        if (k < 8) return 0;
        power[0].Format(L"%.2f V", G2Codec::GetUInt16(frame, std::size_t(k), 4, 1) * kVoltsPerCount);
        power[1].Format(L"%.2f V", G2Codec::GetUInt16(frame, std::size_t(k), 6, 0) * kVoltsPerCount);
    } else {
        if (k < 6) return 0;
        power[0].Format(L"%.2fV", G2Codec::GetUInt16(frame, std::size_t(k), 4, 1) * kVoltsPerCount);
    }
    return pass(verdict);
}

int G2Vinsk::ParseBoardReply(const std::uint8_t* frame, int k, int& verdict) {
    const auto* pending = reinterpret_cast<const std::uint8_t*>(PendingCommand());
    const int id = frame[1];
    const int waiting = PendingLength() >= 5 && pending[0] == frameSync_ ? pending[1] : -1;
    const bool reply =
        k > 4 && (id == waiting || (waiting == 50 && id == 51) || (waiting == 118 && id == 117));
    if (!reply) {
        if (id == 117) ParseTiltSensor(frame, k);
        return 0;
    }
    const int m = frame[3];
    if (m >= kMaxText) return 0;
    const bool late = isLateModel();
    switch (id) {
    case 1:
        return boardText(frame, 2, verdict);
    case 2:
        return boardText(frame, 1, verdict);
    case 3:
        return boardText(frame, late ? 4 : 6, verdict);
    case 4:
        return boardText(frame, late ? 3 : 5, verdict);
    case 17:
        return boardText(frame, 4, verdict);
    case 18:
        return boardText(frame, 3, verdict);
    case 5:
        return battery(frame, k, verdict);
    case 6:
        if (m < 1) return 0;
        engineProtocol_ = frame[4] == 0 || frame[4] == 11 ? 1 : frame[4] == 1 ? 2 : 0;
        return pass(verdict);
    case 26:
        if (m < 1) return 0;
        radioKind_ = frame[4];
        return pass(verdict);
    case 117:
    case 118:
    case 120:
    case 135:
    case 136:
    case 138:
        return pass(verdict);
    case 33:
    case 34:
    case 35:
    case 40:
    case 49:
    case 56:
    case 66:
    case 114:
    case 137:
        std::memcpy(replyCopy_, frame, std::size_t(k));
        replyCopyLength_ = k;
        return pass(verdict);
    default:
        // Power and mode switches, the source table and the radio settings answer as on every
        // board of this kind.
        return ParseCaretReply(reinterpret_cast<const char*>(frame), k, verdict);
    }
}

// The engine

int G2Vinsk::ParseDCOLFrame(const std::uint8_t* bytes, int length, int& verdict) {
    if (bytes[0] != G2Gsof::kStx) return pass(verdict, bytes[0] == kAck ? kPass : kFail);
    if (G2Codec::VerifyChecksum(bytes, std::size_t(length)) != 1) return 0;
    gsofPage(bytes, length);
    return 0;
}

void G2Vinsk::gsofPage(const std::uint8_t* p, int length) {
    const int m = p[3];
    if (m < 3 || m + 6 > length) {
        ++droppedRecords_;
        return;
    }
    const int transmission = p[4], page = p[5], lastPage = p[6];
    const bool complete =
        (page == 0 && lastPage == 0) || (page == gsofLastPage_ && transmission == gsofTransmission_);
    if (page == 0) {
        gsofLastPage_ = lastPage;
        gsofLength_ = 0;
        gsofTransmission_ = transmission;
    }
    const std::size_t data = std::size_t(m - 3);
    if (gsofLength_ + data <= kGsofSize) {
        std::memcpy(gsofBuffer_.data() + gsofLength_, p + 7, data);
        gsofLength_ += data;
    } else {
        ++droppedRecords_;
    }
    if (!complete) return;
    const double antenna = G2DriverProfile::AntennaHeight(ProfileSet());
    droppedRecords_ += G2Gsof::Decode(gsofBuffer_.data(), gsofLength_, WorkingData(), antenna, [this] {
        applyTilt();
        PublishPosition(1, 0);
        ++publishedPositions_;
    });
    gsofLength_ = 0;
}

void G2Vinsk::applyTilt() {
    const structProfileG2& p = Profile();
    if (IsTiltAvailable() != 1 || p.bubbleEnable != 1 || IsTiltOffsetMeasuring() == 1) return;
    G2DataPosition& position = WorkingData().position;
    position.tilt.applyDeclination = 1;
    position.tilt.declinationFromModel = p.bubbleMagneticDeclinationComputed;
    position.tilt.userDeclination = p.bubbleMagneticDeclinationValue;
    position.ApplyTiltCompensation(HasTiltHardware() == 1 && p.bubbleTiltCompensated == 1 ? 1 : 0, 0);
}

int G2Vinsk::ParseEngineLog(const std::uint8_t* f, int length) {
    const std::size_t h = f[3];
    const std::size_t l = G2Codec::GetUInt16(f, std::size_t(length), 8, 0);
    if (h < G2NovatelLog::kMinHeader || h + l + 4 > std::size_t(length)) return 0;
    const int id = G2Codec::GetUInt16(f, std::size_t(length), 4, 0);
    const int week = G2Codec::GetUInt16(f, std::size_t(length), 14, 0);
    const double seconds = G2Codec::GetUInt32(f, std::size_t(length), 16, 0) * 0.001;
    const std::uint8_t* m = f + h;
    G2Data& data = WorkingData();
    int applied = 1;
    switch (id) {
    case G2NovatelLog::kBestPosition:
        applied = G2NovatelLog::ApplyBestPosition(m, l, week, seconds,
                                                  G2DriverProfile::AntennaHeight(ProfileSet()), data);
        if (applied == 1) {
            PublishPosition(1, 0);
            ++publishedPositions_;
        }
        break;
    case G2NovatelLog::kPseudorangeDop:
        applied = G2NovatelLog::ApplyDop(m, l, kNoDop, data.satellites);
        break;
    case G2NovatelLog::kBaseline:
        applied = G2NovatelLog::ApplyBaseline(m, l, data);
        break;
    case G2NovatelLog::kSatelliteVisibility:
        applied = G2NovatelLog::ApplyVisibility(m, l, data.satellites);
        break;
    case G2NovatelLog::kSatellitesUsed:
        applied = G2NovatelLog::ApplySatellitesUsed(m, l, data.satellites);
        break;
    case G2NovatelLog::kStationInfo:
        applied = G2NovatelLog::ApplyStationInfo(m, l, data.correction);
        break;
    default:
        break;
    }
    if (applied != 1) ++droppedRecords_;
    return 0;
}

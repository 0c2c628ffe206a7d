// The "$$" frame protocol of the receiver's main processor: frames and packets, connection,
// configuration of both board families and the output renewal thread.
#include "program/gnss/drivers/G2CHC.h"

#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/drivers/G2Gsof.h"
#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kInactivitySeconds = 5;
constexpr int kFramingMode = 8192;
constexpr int kMaxPayload = 255;
constexpr int kApplicationHeader = 7;
constexpr int kMaxRecords = kMaxPayload - kApplicationHeader;
constexpr int kQueryAttempts = 3;
// The GSOF records the receiver sends, in the order requested.
constexpr std::uint8_t kOutputTypes[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};
constexpr int kSupportedConstellations = 124;
constexpr int kSCMRxFormat = 0x1000;

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

} // namespace

G2CHC::G2CHC(structProfileG2& profile, std::uint32_t modelCode)
    : G2Base(profile, modelCode), modelCode_(modelCode) {
    constellationCapability_ = kSupportedConstellations;
    SetRawLoggingState(0);
    usedPrns_.reserve(kUsedPrns);
    for (HANDLE& event : events_)
        event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    timer_ = std::thread([this] { timerThread(); });
}

G2CHC::~G2CHC() {
    SetEvent(events_[kBumpClose]);
    if (timer_.joinable()) timer_.join();
    Shutdown();
    for (HANDLE event : events_)
        CloseHandle(event);
}

void G2CHC::ResetParsing() {
    G2Base::ResetParsing();
    constellationCapability_ = kSupportedConstellations;
    SetRawLoggingState(0);
    identityBuffer_.fill(0);
    identityParts_ = 0;
    boardFamily_ = 0;
    radioFamily_ = 0;
    streamBuffer_.fill(0);
    streamLength_ = 0;
    streamKind_ = 0;
    messagesLeft_ = 0;
    gsofBuffer_.fill(0);
    gsofLength_ = 0;
    usedPrns_.clear();
    occupationStart_ = COleDateTime();
    expectedModemStatus_ = 255;
    modemStartTick_ = 0;
    radioSettingPresent_ = 0;
    // The output renewal as made: off, nothing asked of the timer.
    for (int event : {kBump, kBumpOn, kBumpOff})
        ResetEvent(events_[event]);
    renewal_ = 0;
    renewals_ = 0;
    bumps_ = 0;
    droppedPieces_ = droppedRecords_ = droppedPrns_ = publishedPositions_ = 0;
}

// Frames

std::vector<std::uint8_t> G2CHC::BuildFrame(const char letters[2], int source, int destination,
                                            const std::uint8_t* payload, int length) const {
    const int side = const_cast<G2CHC*>(this)->Profile().port.Port == -1 ? 3 : 1;
    if (source == -1) source = side;
    if (destination == -1) destination = side;
    length = std::clamp(length, 0, kMaxPayload);
    std::vector<std::uint8_t> frame{'$',
                                    '$',
                                    std::uint8_t(letters[0]),
                                    std::uint8_t(letters[1]),
                                    std::uint8_t((source << 4) | (destination & 0x0F)),
                                    std::uint8_t(length)};
    if (length > 0) frame.insert(frame.end(), payload, payload + length);
    std::uint8_t sum = 0;
    for (std::size_t i = 2; i < frame.size(); ++i)
        sum ^= frame[i];
    frame.push_back(sum);
    frame.push_back('\r');
    frame.push_back('\n');
    return frame;
}

int G2CHC::SendFrame(const char letters[2], int source, int destination, const std::uint8_t* payload,
                     int length, int waitSeconds, int attempts, int pauseMs) {
    const std::vector<std::uint8_t> frame = BuildFrame(letters, source, destination, payload, length);
    if (letters[0] == 'V' && letters[1] == 'D') return WriteData(frame.data(), int(frame.size())) > 0 ? 0 : 1;
    if (letters[0] == 'S' && letters[1] == 'I') {
        identityBuffer_.fill(0);
        identityParts_ = 0;
    }
    if (letters[0] == 'R' && letters[1] == 'G') {
        messagesLeft_ = length > 0 ? payload[0] : 0;
        streamLength_ = 0;
    }
    // The modem's log-in and caster account carry passwords: the trace shows "***".
    const bool secret =
        letters[0] == 'V' && letters[1] == 'S' && length > 1 && (payload[1] == 87 || payload[1] == 107);
    const char* bytes = reinterpret_cast<const char*>(frame.data());
    return secret ? SendSecretCommand(bytes, int(frame.size()), waitSeconds, attempts, pauseMs)
                  : SendCommand(bytes, int(frame.size()), waitSeconds, attempts, pauseMs);
}

int G2CHC::send(const char letters[2], std::initializer_list<std::uint8_t> payload, int waitSeconds,
                int attempts) {
    return SendFrame(letters, -1, kReceiver, payload.begin(), int(payload.size()), waitSeconds, attempts);
}

std::vector<std::uint8_t> G2CHC::RadioPacket(int command, const std::uint8_t* data, int length) {
    length = std::clamp(length, 0, kMaxPayload - 6);
    std::vector<std::uint8_t> packet{0x40, std::uint8_t(command), std::uint8_t(255 - command),
                                     std::uint8_t(length), 0};
    if (length > 0) packet.insert(packet.end(), data, data + length);
    std::uint8_t sum = 0;
    for (std::uint8_t b : packet)
        sum ^= b;
    packet.push_back(sum);
    return packet;
}

int G2CHC::SendRadioPacket(int command, const std::uint8_t* data, int length, int attempts, int pauseMs) {
    const std::vector<std::uint8_t> packet = RadioPacket(command, data, length);
    return SendFrame("VS", -1, kRadioModule, packet.data(), int(packet.size()), -1, attempts, pauseMs);
}

int G2CHC::SendBoardText(std::string_view text) {
    std::string line(text.substr(0, kMaxPayload - 2));
    line += "\r\n";
    return SendFrame("RZ", -1, kReceiver, reinterpret_cast<const std::uint8_t*>(line.data()),
                     int(line.size()));
}

int G2CHC::sendText(const char* format, ...) {
    char text[kMaxPayload];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text - 2, format, args);
    va_end(args);
    return SendBoardText(text);
}

std::vector<std::uint8_t> G2CHC::ApplicationFile(const std::uint8_t* records, int length) {
    if (length < 0 || length > kMaxRecords) return {};
    std::vector<std::uint8_t> packet{G2Gsof::kStx,
                                     0,
                                     G2Gsof::kApplicationFile,
                                     std::uint8_t(kApplicationHeader + length),
                                     0,
                                     0,
                                     0,
                                     3,
                                     0,
                                     1,
                                     0};
    if (length > 0) packet.insert(packet.end(), records, records + length);
    packet.push_back(G2Codec::ByteSum(packet.data(), packet.size(), 1, packet.size() - 1));
    packet.push_back(G2Gsof::kEtx);
    return packet;
}

int G2CHC::SendApplicationFile(const std::uint8_t* records, int length) {
    const std::vector<std::uint8_t> packet = ApplicationFile(records, length);
    if (packet.empty()) return 1;
    int failures = 0;
    for (std::size_t at = 0; at < packet.size(); at += kApplicationSlice) {
        const int slice = int(std::min<std::size_t>(kApplicationSlice, packet.size() - at));
        failures += SendFrame("RZ", -1, kReceiver, packet.data() + at, slice) == kPass ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}

std::vector<std::uint8_t> G2CHC::OutputRecords() {
    const int rate = Profile().positionUpdateRate;
    const std::uint8_t frequency = rate == 2 ? 11 : rate == 4 ? 2 : 3;
    std::vector<std::uint8_t> records;
    for (std::uint8_t type : kOutputTypes)
        records.insert(records.end(), {7, 6, 10, 1, frequency, 0, type, 0});
    return records;
}

int G2CHC::SwitchOffCorrectionOutput(int port) {
    if (boardFamily_ != 1) return 1;
    const std::uint8_t cmr[] = {7, 8, 2, std::uint8_t(port), 0, 0, 0, 0, 0, 0};
    const std::uint8_t rtcm[] = {7, 8, 3, std::uint8_t(port), 0, 0, 33, 0, 0, 0};
    const int first = SendApplicationFile(cmr, sizeof cmr);
    const int second = SendApplicationFile(rtcm, sizeof rtcm);
    return first == 0 && second == 0 ? 1 : 0;
}

// Connection and configuration

int G2CHC::Open() {
    Link().SetMode(kFramingMode, 0);
    Link().SetTerminator("");
    send("ST", {0});
    const int identified = send("SI", {});
    StopOutput();
    structModelG2* model = G2DriverProfile::Model(ProfileSet());
    const int edition = G2DriverProfile::Edition();
    if (model && edition == 16 && radioFamily_ != 2) model->correctionModes &= ~kLinkRadio;
    if (model && edition == 4) model->correctionModes &= ~kLinkDevice;
    return identified == kPass ? 1 : 0;
}

int G2CHC::Initialize() {
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    send("SJ", {0x60, 0x00});
    structModelG2* model = G2DriverProfile::Model(ProfileSet());
    if (boardFamily_ == 1 && model) model->correctionFormats |= kSCMRxFormat;
    if (boardFamily_ == 2) SendBoardText("posave off");
    outputConfiguration();
    SetAntenna();
    SetElevationMask();
    QueryReceiverInfo();
    Link().SetInactivityNotices(1);
    return 1;
}

int G2CHC::outputConfiguration() {
    if (boardFamily_ == 1) {
        const std::vector<std::uint8_t> records = OutputRecords();
        return SendApplicationFile(records.data(), int(records.size())) == kPass ? 1 : 0;
    }
    if (boardFamily_ != 2) return 1;
    static constexpr const char* kTexts[] = {
        "unlogall thisport",   "unlogall com2",          "nmeatalker auto",      "log gpgga ontime 1",
        "log gpgsv ontime 10", "log rangecmpb ontime 5", "log psrdopb ontime 1", "log refstationb ontime 10"};
    for (const char* text : kTexts)
        SendBoardText(text);
    const int rate = Profile().positionUpdateRate;
    sendText("log bestposb ontime %.1f", rate == 2 ? 0.5 : rate == 4 ? 0.2 : 1.0);
    return 1;
}

int G2CHC::SetAntenna() {
    if (boardFamily_ != 1) return 1;
    // A zero height: the handheld reduces the heights itself.
    const std::uint8_t record[] = {8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    SendApplicationFile(record, sizeof record);
    return 1;
}

int G2CHC::SetElevationMask() {
    const int mask = G2DriverProfile::ElevationMask(Profile());
    if (boardFamily_ == 1) {
        const std::uint8_t controls[] = {1, 8, std::uint8_t(mask), 1, 0x63, 0, 0, 1, 0, 0};
        const std::uint8_t reset[] = {10, 1, 0};
        SendApplicationFile(controls, sizeof controls);
        SendApplicationFile(reset, sizeof reset);
        elevationMaskInUse_ = mask;
    } else if (boardFamily_ == 2) {
        sendText("ecutoff %d", mask);
        sendText("gloecutoff %d", mask);
        sendText("rtkelevmask user %d", mask);
    }
    return 1;
}

int G2CHC::QueryReceiverInfo() {
    StopOutput();
    const int battery = send("SD", {}, -1, kQueryAttempts);
    const int identity = send("SI", {}, -1, kQueryAttempts);
    if (battery != kPass || identity != kPass) hardware.Clear();
    StartOutput();
    return battery == kPass && identity == kPass ? 1 : 0;
}

int G2CHC::StartOutput() {
    SetCancel(0);
    const int result = send("RG", {std::uint8_t(kOutputRequestCount)});
    SetEvent(events_[kBumpOn]);
    return result == kPass ? 1 : 0;
}

int G2CHC::StopOutput() {
    SetEvent(events_[kBumpOff]);
    return send("RG", {0}) == kPass ? 1 : 0;
}

int G2CHC::RestartOutput(int) {
    StopOutput();
    outputConfiguration();
    StartOutput();
    return 1;
}

int G2CHC::GetLogFile(CString& name, int&) {
    name = L"unknown";
    return 1;
}

std::uint32_t G2CHC::GetStatusInfoMask() {
    if (G2DriverProfile::Edition() == 16) return 0;
    return boardFamily_ == 1 ? 100 : boardFamily_ == 2 ? 101 : 0;
}

int G2CHC::SendCorrections(const std::uint8_t* bytes, int length) {
    for (int at = 0; bytes && at < length; at += kCorrectionChunk)
        SendFrame("VD", -1, kReceiver, bytes + at, std::min(kCorrectionChunk, length - at));
    return 1;
}

int G2CHC::GetSourcetable(int) {
    if (Profile().correctionMode != kLinkInternet) return 1;
    return internet().ProfileSourcetable(Profile(), sourcetable);
}

int G2CHC::ConnectNTRIP(const char* mountPoint, int, int sendPosition) {
    SetRoverCorrections(Profile().correctionMessage);
    if (Profile().correctionMode != kLinkInternet) return 1;
    return internet().ConnectProfileCaster(Profile(), mountPoint, sendPosition);
}

// Output renewal

// The board family is found at connect, after the thread started: each wait asks for it anew.
DWORD G2CHC::RenewalIntervalMs() const {
    const int family = boardFamily_;
    return family == 1 || family == 2 ? DWORD((kOutputRequestCount / 3 + 3) * 1000) : kIdleRenewalMs;
}

void G2CHC::timerThread() {
    for (;;) {
        const DWORD got = linkClock().WaitAny(kEvents, events_, RenewalIntervalMs());
        if (got == WAIT_TIMEOUT || got == WAIT_OBJECT_0 + kBump) {
            // Reset whether renewal is on or not: a bump left set would wake the thread at once
            // again and again.
            ResetEvent(events_[kBump]);
            if (renewal_ == 1) {
                ++renewals_;
                StartOutput();
            }
            continue;
        }
        if (got == WAIT_OBJECT_0 + kBumpOn || got == WAIT_OBJECT_0 + kBumpOff) {
            ResetEvent(events_[got - WAIT_OBJECT_0]);
            renewal_ = got == WAIT_OBJECT_0 + kBumpOn ? 1 : 0;
            continue;
        }
        ResetEvent(events_[kBumpClose]);
        return;
    }
}

void G2CHC::bump(int which) {
    ++bumps_;
    SetEvent(events_[which]);
}

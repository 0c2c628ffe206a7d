// The controller board's caret frames and the engine behind it: senders, connection, engine
// configuration in both protocols, output switching and raw logging on the board.
#include "program/gnss/drivers/G2Vinsk.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/drivers/G2Gsof.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kInactivitySeconds = 5;
constexpr int kAttempts = 5;
// Waited before and after each attempt, so five unanswered attempts spend one second on pauses
// alone.
constexpr unsigned kAttemptPauseMs = 100;
constexpr int kSlowSourcetableModel = 0x20010;
constexpr int kSlowSourcetableSeconds = 150;
constexpr int kSupportedConstellations = 124;
constexpr int kOutputAttempts = 3;
// One eight-byte request is built from each type in StartOutput. Nine of them make 72 bytes and go
// out in a single frame.
constexpr std::uint8_t kOutputTypes[] = {1, 6, 8, 9, 11, 12, 48, 35, 2};
constexpr std::uint8_t kStopOutput[] = {7, 4, 255, 0, 0, 0};
constexpr std::uint8_t kAntenna[] = {8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
constexpr std::uint8_t kResetGeneral[] = {10, 1, 0};
constexpr unsigned kTextBoardStarting = 26185;
constexpr std::size_t kLogName = 8;

// These models are not asked for ids 17 and 18 in QueryReceiverInfo.
constexpr std::uint32_t kLateModels[] = {0x40000008, 0x40000040, 0x40000080, 0x40000100, 0x80410002};
constexpr std::uint32_t kSensorModels[] = {0x20004, 0x20010, 0x10000004, 0x40000100};

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

// Copies in host order, little-endian as G2NovatelLog.cpp asserts at build time. The argument's
// type sets the width, so the caller's float casts decide whether 4 or 8 bytes are written.
template <class T> void putLittle(std::uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof value);
}

// A name cut to 8 characters and zero-filled.
void putName(std::uint8_t* at, const char* name) {
    // A null name gives eight zeros, and a name of eight characters or more leaves no closing
    // zero.
    const std::size_t n = name ? std::min(std::strlen(name), kLogName) : 0;
    std::memset(at, 0, kLogName);
    if (n > 0) std::memcpy(at, name, n);
}

} // namespace

G2Vinsk::G2Vinsk(structProfileG2& profile, std::uint32_t modelCode)
    : G2Base(profile, modelCode), modelCode_(modelCode) {}

G2Vinsk::~G2Vinsk() {
    // Called here because this class's members are already gone by the time the base destructor
    // runs.
    Shutdown();
}

void G2Vinsk::ResetParsing() {
    G2Base::ResetParsing();
    receiveBuffer_.fill(0);
    receiveLength_ = 0;
    gsofBuffer_.fill(0);
    gsofLength_ = 0;
    gsofTransmission_ = gsofLastPage_ = 0;
    outputStopCount_ = 0;
    frameSync_ = '^';
    // While the protocol is 0, the antenna, mask, stop and start methods send the engine nothing.
    engineProtocol_ = 0;
    radioKind_ = 0;
    droppedFrames_ = droppedRecords_ = publishedPositions_ = 0;
}

bool G2Vinsk::isLateModel() const {
    return std::find(std::begin(kLateModels), std::end(kLateModels), modelCode_) != std::end(kLateModels);
}

bool G2Vinsk::isSensorModel() const {
    return std::find(std::begin(kSensorModels), std::end(kSensorModels), modelCode_) !=
           std::end(kSensorModels);
}

// Senders

int G2Vinsk::SendBoardFrame(int id, const std::uint8_t* payload, int length, int timeoutSeconds,
                            std::uint8_t* reply, int* replyLength) {
    // Rejects what the one-byte id and length can't hold. A null payload is fine with length 0,
    // which is how commands without data arrive from board. Returns 1 when the board accepted the
    // frame, else 0.
    if (id < 0 || id > 255 || length < 0 || length > 255 || (length > 0 && !payload)) return 0;
    std::vector<std::uint8_t> frame = CaretFrame(id, payload, length);
    // The sync byte is replaced after the frame was built, so the checksum has to be made again:
    // the XOR of all bytes before the last. The last byte is zeroed first because the loop
    // accumulates into it.
    frame[0] = frameSync_;
    frame.back() = 0;
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        frame.back() ^= frame[i];
    int seconds = CaretReplySeconds(id, timeoutSeconds);
    // Engine data (id 11) goes out once; other commands are repeated up to five times, but only
    // while there is no answer. A refusal ends the loop at once.
    int attempts = id == 11 ? 1 : kAttempts;
    if (id == 50 && modelCode_ == std::uint32_t(kSlowSourcetableModel)) {
        seconds = kSlowSourcetableSeconds;
        attempts = 1;
    }
    // The modem log-in and the NTRIP client carry passwords: the trace shows "***".
    const bool secret = id == 33 || id == 56;
    const char* bytes = reinterpret_cast<const char*>(frame.data());
    // Emptied first, so that the reply to an earlier command can't be handed out below.
    replyCopyLength_ = 0;
    // Held through all attempts and lowered again before the result is looked at, so a failed
    // command doesn't leave it raised.
    Internet().SetStopFlag(1);
    int result = kNoAnswer;
    for (int attempt = 0; attempt < attempts && result == kNoAnswer; ++attempt) {
        linkClock().Pause(kAttemptPauseMs);
        result = secret ? SendSecretCommand(bytes, int(frame.size()), seconds, 1, 1000)
                        : SendCommand(bytes, int(frame.size()), seconds, 1, 1000);
        linkClock().Pause(kAttemptPauseMs);
    }
    Internet().SetStopFlag(0);
    if (result != kPass) return 0;
    // The reply is copied only when both pointers are given, and the buffer must have room for all
    // of it; GetLogFile passes kCommandSize bytes.
    if (reply && replyLength) {
        std::memcpy(reply, replyCopy_, std::size_t(replyCopyLength_));
        *replyLength = replyCopyLength_;
    }
    return 1;
}

int G2Vinsk::board(int id, std::initializer_list<std::uint8_t> payload, std::uint8_t* reply,
                   int* replyLength) {
    return SendBoardFrame(id, payload.begin(), int(payload.size()), -1, reply, replyLength);
}

// Returns 0 for success and 1 for failure, the reverse of SendBoardFrame and board. SendDCOLFrame
// and applicationFile follow this sense too.
int G2Vinsk::SendEngineText(std::string_view text, int timeoutSeconds) {
    if (text.size() > std::size_t(kEngineText)) return 1;
    return SendBoardFrame(11, reinterpret_cast<const std::uint8_t*>(text.data()), int(text.size()),
                          timeoutSeconds) == 1
               ? 0
               : 1;
}

// Writes the packet into out and returns its size, or 0 when header and data exceed the one-byte
// length. With no data and a type other than 255, it fills in a single output request for that
// type. The caller's buffer must hold up to 261 bytes: 4 in front, 255 of content and 2 behind.
int G2Vinsk::BuildDCOLFrame(std::uint8_t* out, int packetType, const std::uint8_t* data, int dataLength,
                            int withHeader, int outputRecordGsofType) {
    std::uint8_t output[8];
    if (dataLength == 0 && outputRecordGsofType != 255) {
        const std::uint8_t record[] = {7, 6, 10, 0, 3, 0, std::uint8_t(outputRecordGsofType), 0};
        std::memcpy(output, record, sizeof record);
        data = output;
        dataLength = sizeof record;
    }
    if (dataLength < 0 || dataLength > 255) return 0;
    const int header = withHeader == 1 ? 7 : 0;
    if (header + dataLength > 255) return 0;
    int n = 0;
    out[n++] = G2Gsof::kStx;
    out[n++] = 0;
    out[n++] = std::uint8_t(packetType);
    out[n++] = std::uint8_t(header + dataLength);
    if (header) {
        const std::uint8_t fileHeader[] = {0, 0, 0, 3, 0, 1, 0};
        std::memcpy(out + n, fileHeader, sizeof fileHeader);
        n += header;
    }
    if (dataLength > 0) std::memcpy(out + n, data, std::size_t(dataLength));
    n += dataLength;
    // Sums from the byte after the start mark to the last data byte, modulo 256. Packet type 5
    // with data 1 and 2 gives 0 + 5 + 2 + 1 + 2 = 10.
    std::uint8_t sum = 0;
    for (int i = 1; i < n; ++i)
        sum = std::uint8_t(sum + out[i]);
    out[n++] = sum;
    out[n++] = G2Gsof::kEtx;
    return n;
}

int G2Vinsk::SendDCOLFrame(int packetType, const std::uint8_t* data, int dataLength, int withHeader,
                           int outputRecordGsofType, int timeoutSeconds) {
    if (dataLength >= 256) return 1;
    std::uint8_t packet[256 + 13];
    const int n = BuildDCOLFrame(packet, packetType, data, dataLength, withHeader, outputRecordGsofType);
    // The finished packet must itself fit the 255-byte payload of a board frame, which leaves room
    // for 249 data bytes, or 242 with the file header.
    if (n == 0 || n > 255) return 1;
    return SendBoardFrame(11, packet, n, timeoutSeconds) == 1 ? 0 : 1;
}

int G2Vinsk::applicationFile(const std::uint8_t* records, int length, int timeoutSeconds) {
    return SendDCOLFrame(G2Gsof::kApplicationFile, records, length, 1, 255, timeoutSeconds);
}

// Connection and configuration

int G2Vinsk::Open() {
    Link().SetMode(1, 0);
    StopOutput();
    // StopOutput has just counted a stop that no StartOutput will match, so the count goes back to
    // 0.
    outputStopCount_ = 0;
    return board(1, {});
}

int G2Vinsk::Initialize() {
    // Notices stay off while the commands below run and come back on at the end.
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    constellationCapability_ = kSupportedConstellations;
    // The engine's protocol first, so that the stop, antenna and mask commands reach it and the
    // heights are ellipsoidal from the first epoch.
    board(6, {});
    board(26, {});
    // Counted as one stop: after Open the count is now 1, so the next StartOutput really starts
    // the output.
    StopOutput();
    SetAntenna();
    SetElevationMask();
    if (G2DriverProfile::InstrumentType() == structProfileG2::kTypeRover) {
        structModelG2* model = G2DriverProfile::Model(ProfileSet());
        if (model && (modelCode_ == 0x20004 || modelCode_ == 0x10000004))
            model->correctionModes &= ~kLinkDevice;
        if (modelCode_ == 0x40000008 || modelCode_ == 0x40000040 || modelCode_ == 0x80410002)
            G2DriverServices::Current().SetWaitInfoText(Text(kTextBoardStarting));
    }
    Link().SetInactivityNotices(1);
    return 1;
}

int G2Vinsk::SetAntenna() {
    if (engineProtocol_ == 1) applicationFile(kAntenna, sizeof kAntenna);
    if (engineProtocol_ == 2) SendEngineText("rtkantenna unknown disable");
    return 1;
}

int G2Vinsk::SetElevationMask() {
    const int mask = G2DriverProfile::ElevationMask(Profile());
    if (engineProtocol_ == 1) {
        const std::uint8_t records[] = {10, 1, 0, 1, 8, std::uint8_t(mask), 1, 99, 0, 0, 0, 0, 0};
        // The reset must be accepted before the records are sent. If either fails,
        // elevationMaskInUse_ keeps its earlier value.
        if (applicationFile(kResetGeneral, sizeof kResetGeneral) != 0 ||
            applicationFile(records, sizeof records) != 0)
            return 0;
    } else if (engineProtocol_ == 2) {
        char text[64];
        std::snprintf(text, sizeof text, "elevationcutoff all %d\r\n", mask);
        SendEngineText(text);
        SendEngineText("undulation user 0\r\n");
    }
    elevationMaskInUse_ = mask;
    return 1;
}

int G2Vinsk::QueryReceiverInfo() {
    StopOutput();
    int passed = 1;
    // &= still sends the remaining queries after one has failed, so one refusal costs the result
    // but not the other answers.
    for (int id : {1, 2, 3, 4, 5})
        passed &= board(id, {});
    if (!isLateModel())
        for (int id : {17, 18})
            passed &= board(id, {});
    StartOutput();
    // A partly answered round is dropped whole, so hardware doesn't mix new and missing details.
    if (passed != 1) hardware.Clear();
    return passed;
}

int G2Vinsk::StopOutput() {
    int result = 1;
    if (engineProtocol_ == 1) result = applicationFile(kStopOutput, sizeof kStopOutput) == 0 ? 1 : 0;
    if (engineProtocol_ == 2)
        for (int i = 0; i < 3; ++i)
            SendEngineText("unlogall thisport\r\n");
    // Counted even if the command failed, so that each stop still pairs with the StartOutput that
    // follows it.
    ++outputStopCount_;
    return result;
}

int G2Vinsk::StartOutput() {
    SetCancel(0);
    int result = 1;
    // Stop and start pairs can nest, and only the outermost start sends. After two stops the count
    // is 2: the first start just lowers it to 1, the second sends the requests and brings it to 0.
    if (outputStopCount_ <= 1) {
        if (engineProtocol_ == 1) {
            std::vector<std::uint8_t> records;
            for (std::uint8_t type : kOutputTypes)
                records.insert(records.end(), {7, 6, 10, 0, 3, 0, type, 0});
            result = 0;
            // Up to three tries, waiting one second each; the first accepted one ends the loop.
            for (int attempt = 0; attempt < kOutputAttempts && result == 0; ++attempt)
                result = applicationFile(records.data(), int(records.size()), 1) == 0 ? 1 : 0;
        } else if (engineProtocol_ == 2) {
            // The replies to the text commands are not looked at, so the result stays 1 for this
            // protocol.
            for (const char* text : {"log psrdopb ontime 1.0\r\n", "log bslnxyzb ontime 1.0\r\n",
                                     "log bestposb ontime 1.0\r\n", "log satvis2b ontime 10.0\r\n",
                                     "log bestsatsb ontime 2.0\r\n", "log refstationinfob onchanged\r\n"})
                SendEngineText(text);
        }
    }
    // Held at 0, so a start without a stop can't push the count below it.
    outputStopCount_ = std::max(0, outputStopCount_ - 1);
    return result;
}

std::uint32_t G2Vinsk::GetStatusInfoMask() {
    if (G2DriverProfile::InstrumentType() != structProfileG2::kTypeRover) return 0;
    return engineProtocol_ == 1 ? 96 : engineProtocol_ == 2 ? 229 : 0;
}

// Raw logging on the board

int G2Vinsk::GetLogFile(CString& name, int&) {
    // Emptied first: a result of 1 with an empty name means the board answered but gave no file
    // name.
    name.Empty();
    std::uint8_t reply[kCommandSize];
    int length = 0;
    if (board(137, {}, reply, &length) != 1) return 0;
    if (length > 4 && reply[4] != 0) {
        // The count in reply[3] is limited to what arrived, less the four bytes in front and one
        // behind. A 13-byte reply gives at most 8 characters, and the name ends at its first zero.
        const int n = std::min(int(reply[3]), length - 5);
        if (n > 0)
            name = CString(std::string(reinterpret_cast<const char*>(reply + 4), std::size_t(n)).c_str());
    }
    return 1;
}

int G2Vinsk::StartLogging(const char* fileName, int, int) {
    std::uint8_t p[23] = {};
    p[0] = 1;
    putName(p + 1, fileName);
    p[9] = 1;
    // The cast matters: a float fills bytes 10 to 13, while a double would run on into the name at
    // 14.
    putLittle(p + 10, float(G2DriverProfile::AntennaHeight(ProfileSet(), CGPSConfig::kHeightReference)));
    putName(p + 14, fileName);
    p[22] = 8;
    return SendBoardFrame(135, p, sizeof p);
}

int G2Vinsk::StopLogging() {
    const int stopped = board(138, {});
    std::uint8_t p[23] = {};
    p[0] = 1;
    p[9] = 1;
    p[22] = 8;
    // Sends the settings of StartLogging again with blank names and zero height, even when the
    // stop was refused. Both must pass for a result of 1.
    const int cleared = SendBoardFrame(135, p, sizeof p);
    return stopped == 1 && cleared == 1 ? 1 : 0;
}

int G2Vinsk::LogPointEvent(int kind, const char* pointName, const char*) {
    std::uint8_t p[43] = {};
    p[0] = 4;
    // Kind 1 sends an event without name or position and needs no fix.
    if (kind == 1) {
        p[1] = 2;
        p[14] = 1;
        return SendBoardFrame(136, p, sizeof p);
    }
    if (kind != 0) return 1;
    G2Data fix;
    CGPSPosition* engine = G2FixServices::Current().GetEngine();
    // Without a fix or an engine there is no position to send, so the point is skipped and the
    // result is still 1.
    if (GetData(fix) != 1 || !engine) return 1;
    double x = 0, y = 0, z = 0;
    const G2DataPosGeod& g = fix.position.geodetic;
    engine->GeodeticToXyz(g.latitude, g.longitude, g.height, &x, &y, &z);
    p[1] = 1;
    putName(p + 6, pointName);
    p[14] = 1;
    putLittle(p + 15, float(G2DriverProfile::AntennaHeight(ProfileSet(), CGPSConfig::kHeightReference)));
    // Three doubles at 19, 27 and 35 end at byte 42 and exactly fill the 43-byte payload.
    putLittle(p + 19, x);
    putLittle(p + 27, y);
    putLittle(p + 35, z);
    return SendBoardFrame(136, p, sizeof p);
}

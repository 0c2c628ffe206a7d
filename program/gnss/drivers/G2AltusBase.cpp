/*
 * Carries out the operations both receiver generations share by sending text commands and judging
 * the replies. An operation builds its line with send or sendToBoardFormatted, hands it to the
 * generation's SendCommandLine or sendToBoard, and adds up the results, so that a sum of zero
 * means all of them passed. Incoming messages enter at ParseData, which parts SBF blocks from text
 * lines. The values they bring end up in members, such as the PVT mode list, the tracking list and
 * the up time, which an operation reads once its query has returned. ResetParsing puts these
 * members back to their starting values.
 */
#include "program/gnss/drivers/G2AltusBase.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusLBandService.h"
#include "program/gnss/drivers/AltusPvtModes.h"
#include "program/gnss/drivers/AltusReplyText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kStatusTries = 10;
// Text ids, turned into wording by Text() in the waitStatus overload that takes a number.
constexpr unsigned kTextUpTimeWait = 26439;
constexpr unsigned kTextUpTimeDone = 26438;

std::string format(const char* pattern, va_list args) {
    char text[G2Base::kCommandSize];
    // The limit is two below the buffer size, so the longest line plus CR LF and the terminating
    // null still fits in kCommandSize. Longer text is cut off rather than written past the end.
    std::vsnprintf(text, sizeof text - 2, pattern, args);
    return text;
}

} // namespace

G2AltusBase::G2AltusBase(structProfileG2& profile, std::uint32_t modelCode) : G2Base(profile, modelCode) {}

void G2AltusBase::ResetParsing() {
    G2Base::ResetParsing();
    // 2 is the "no answer" result of a line send, so a reply judged before the reset cannot count
    // for the next command.
    replyState_ = 2;
    for (std::string* text :
         {&trackingList_, &pvtModeList_, &savedNamingType_, &savedFileName_, &firmwareAntennaId_})
        text->clear();
    lastPosition_.Clear();
    staticPosition_.Clear();
    antennaOffsets_[0] = antennaOffsets_[1] = 0;
    offsetsSeen_ = 0;
    receiverUpTime_ = 0;
    lastCorrectionCount_ = 0;
    droppedBlocks_ = 0;
    publishedEpochs_ = 0;
}

// Senders

int G2AltusBase::send(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    return SendCommandLine(text);
}

int G2AltusBase::sendToBoardFormatted(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    return sendToBoard(text);
}

int G2AltusBase::checkTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts) {
    // A comma separates arguments and a quote closes a quoted one, so either would change the
    // meaning of the line the text is put into.
    return AltusCommandText::Check(texts, ",\"");
}

void G2AltusBase::waitStatus(const CString& text) {
    G2DriverServices::Current().SetWaitStatusText(text);
}

void G2AltusBase::pause(unsigned ms) {
    CLinkServices::Current().Clock().Pause(ms);
}

int G2AltusBase::instrumentType() const {
    return G2FixServices::Current().GetInstrumentType();
}

double G2AltusBase::antennaHeight(int kind) {
    double metres = 0;
    // Without a profile set, or when the height cannot be had, the result is 0 m.
    if (ProfileSet() && ProfileSet()->GetDriverAntennaHeight(kind, metres) == 1) return metres;
    return 0;
}

// Connection and antenna

int G2AltusBase::awaitReceiver(const std::string& statusCommand) {
    int status = kNoAnswer;
    // Cancelling also ends the loop; unless the last try had passed, the method then returns 0
    // without waiting for the up time.
    for (int i = 0; i < kStatusTries && status != kPass && IsCancelled() == 0; ++i) {
        status = SendCommandLine(statusCommand);
        if (status != kPass) pause(1000);
    }
    if (status != kPass) return 0;
    pause(2000);
    // A receiver that reports 12 s of running is given (20 - 12) * 1000 = 8000 ms more; from 20 s
    // on there is no wait.
    if (receiverUpTime_ < kUpTimeSettleSeconds) {
        waitStatus(kTextUpTimeWait);
        pause((kUpTimeSettleSeconds - receiverUpTime_) * 1000);
        waitStatus(kTextUpTimeDone);
    }
    return 1;
}

void G2AltusBase::startAntennaInfo() {
    firmwareAntennaId_.clear();
    offsetsSeen_ = 0;
    antennaOffsets_[0] = antennaOffsets_[1] = 0;
}

void G2AltusBase::takeAntennaOffset(double metres) {
    // A third offset clears the two held and is not kept itself, so a list of exactly three ends
    // with none counted and judgeAntennaInfo refuses it.
    if (offsetsSeen_ < 2) {
        antennaOffsets_[offsetsSeen_++] = metres;
        return;
    }
    offsetsSeen_ = 0;
    antennaOffsets_[0] = antennaOffsets_[1] = 0;
}

void G2AltusBase::judgeAntennaInfo() {
    replyState_ = !firmwareAntennaId_.empty() && offsetsSeen_ == 2 ? AltusReplyVerdict::kAccepted
                                                                   : AltusReplyVerdict::kRefused;
}

// Modes and masks

int G2AltusBase::EditPVTMode(const std::string& add, const std::string& remove) {
    // The current list has to be read first, because Edit works on pvtModeList_ and setPVTMode
    // replaces the whole list. It is sent only when the edit changed something; the closing read
    // refreshes the list and gives the result.
    if (SendCommandLine("getPVTMode") == kPass) {
        bool changed = false;
        const std::string list = AltusPvtModes::Edit(pvtModeList_, add, remove, changed);
        if (changed) send("setPVTMode, Rover, %s", list.c_str());
    }
    return SendCommandLine("getPVTMode") == kPass ? 1 : 0;
}

int G2AltusBase::SetReceiverElevationMask(int degrees) {
    // A mask of 15 sends 15 for PVT and 5 for tracking, while 3 sends 3 for both.
    // elevationMaskInUse_ is updated only after both lines passed.
    int failures = send("setElevationMask, PVT,%d", degrees);
    failures += send("setElevationMask, Tracking,%d", std::min(degrees, 5));
    if (failures != 0) return 0;
    elevationMaskInUse_ = degrees;
    return 1;
}

// Files and point events

int G2AltusBase::ListFiles() {
    return SendCommandLine("lstDiskInfo, DSK1") == kPass ? 1 : 0;
}

int G2AltusBase::GetLogFile(CString& name, int&) {
    const int result = ListFiles();
    if (result != 1) return result;
    name = CString();
    // If several files are marked current, the last one wins; if none is, the list's own current
    // file name is used.
    for (int i = 0; i < files.GetCount(); ++i)
        if (files.GetFileAt(i)->current) name = files.GetFileAt(i)->name;
    if (name.IsEmpty()) name = files.GetCurrentFile();
    return result;
}

int G2AltusBase::StopLogging() {
    int failures = SendCommandLine("setSBFOutput, Stream1, none, none, off");
    failures += SendCommandLine("setSBFOutput, Stream7, none, none, off");
    // The naming command takes type and name together, so it is sent only when both were saved.
    if (!savedNamingType_.empty() && !savedFileName_.empty())
        failures += send("setFileNaming, DSK1, %s, \"%s\"", savedNamingType_.c_str(), savedFileName_.c_str());
    return failures == 0 ? 1 : 0;
}

int G2AltusBase::LogPointEvent(int kind, const char* pointName, const char* description) {
    const double height = antennaHeight(CGPSConfig::kHeightPhaseCentre);
    if (kind == 0) {
        sendToBoardFormatted("setObserverComment, \"BEGIN_POINT;;;%.3f\"", height);
        // The XYZ comment needs Cartesian coordinates, so the last position is converted by the
        // engine. With no engine, or a failed conversion, it is left out and BEGIN_POINT stands
        // alone.
        double x = 0, y = 0, z = 0;
        CGPSPosition* engine = G2FixServices::Current().GetEngine();
        if (engine && engine->GeodeticToXyz(lastPosition_.latitude, lastPosition_.longitude,
                                            lastPosition_.height, &x, &y, &z) == 1)
            sendToBoardFormatted("setObserverComment, \"XYZ;%.4f;%.4f;%.4f\"", x, y, z);
    } else if (kind == 1) {
        // Null pointers become empty texts here, since a std::string must not be built from null.
        const std::string name = pointName ? pointName : "";
        const std::string text = description ? description : "";
        if (checkTexts({{"Point", name}, {"Description", text}}) == 1)
            sendToBoardFormatted("setObserverComment, \"END_POINT;%s;%s;%.3f\"", name.c_str(), text.c_str(),
                                 height);
    }
    return 1;
}

int G2AltusBase::DeleteFiles(const CString& name, int) {
    if (name == L"*") return SendCommandLine("exeRemoveFile, DSK1, all") == kPass ? 1 : 0;
    const std::string file = name.narrow();
    // An empty name is refused before sending, so the remove command does not go out without its
    // file argument.
    if (file.empty() || checkTexts({{"File name", file}}) != 1) return 0;
    return send("exeRemoveFile, DSK1, %s", file.c_str()) == 0 ? 1 : 0;
}

// Positions

int G2AltusBase::SetSeedPosition(const G2DataPosition* position, int kind) {
    // The receiver reduces its positions to the ground mark with the antenna offset it was
    // given; the seed is the mark's position, so the antenna height is not added to it again.
    if (kind == 1 && position)
        return send("exePPPSetSeedGeod, %.9f, %.9f, %.4f", position->geodetic.latitude,
                    position->geodetic.longitude, position->geodetic.height) == 0
                   ? 1
                   : 0;
    // Reached for kinds other than 1, and for kind 1 without a position.
    return SendCommandLine("exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000") == kPass ? 1 : 0;
}

int G2AltusBase::ResetRTK() {
    // The tracking list is read before tracking is set to none, because that list is what restores
    // it afterwards. An empty list ends the method early with 1: there would be nothing to switch
    // back on.
    const int reset = sendToBoard("exeResetNavFilter, all");
    const int tracking = SendCommandLine("getSatelliteTracking");
    if (reset != kPass || tracking != kPass) return 0;
    if (trackingList_.empty()) return 1;
    if (SendCommandLine("setSatelliteTracking, none") != kPass) return 0;
    return send("setSatelliteTracking, %s", trackingList_.c_str()) == 0 ? 1 : 0;
}

// L-band service

int G2AltusBase::GetLBand() {
    return AltusLBandService::Get(lbandConfig, [this](const std::string& c) { return SendCommandLine(c); });
}

int G2AltusBase::SetLBand() {
    return AltusLBandService::Set(
        lbandConfig, [this](const std::string& c) { return SendCommandLine(c); },
        [this](const std::string& add, const std::string& remove) { return EditPVTMode(add, remove); });
}

// Dispatch

int G2AltusBase::ParseData(const char* message, int length, int& verdict) {
    if (!message || length <= 0) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message);
    if (SbfBlock::IsBlock(bytes, std::size_t(length)) == 1) {
        SbfBlock block;
        // A message that looks like a block but fails Take is counted and dropped; it is not tried
        // as text.
        if (block.Take(bytes, std::size_t(length)) != 1) {
            ++droppedBlocks_;
            return 0;
        }
        return parseBlock(block, verdict);
    }
    return ParseText(AltusReplyText::Widen(message, length), verdict);
}

int G2AltusBase::parseBlock(const SbfBlock& b, int& verdict) {
    switch (b.Number()) {
    case AltusSbfBlocks::kPVTGeodetic:
        pvtGeodetic(b);
        break;
    case AltusSbfBlocks::kReceiverStatus:
        // Stored before the verdict is set, because awaitReceiver reads the up time as soon as its
        // status command has passed.
        receiverUpTime_ = b.U32(16);
        verdict = kPass;
        return 1;
    case AltusSbfBlocks::kEndOfPVT:
        // This block closes an epoch, so the position is published here, after the blocks that
        // came before it, and not once per block.
        PublishPosition(1, 0);
        ++publishedEpochs_;
        break;
    default:
        // The generation's own blocks are tried first, then the shared reader; a block neither
        // takes counts as dropped.
        if (takeOwnBlock(b) == 0 &&
            AltusSbfBlocks::Take(b, reading(), WorkingData(), hardware.identityTexts) == 0)
            ++droppedBlocks_;
        break;
    }
    return 0;
}

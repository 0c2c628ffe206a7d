// Altus receivers of the second generation: the command language of the maker's public reference
// guide, the controller that passes commands on to the GNSS board, identification, antenna,
// masks, constellations, files, logging and point events.
#include "program/gnss/drivers/G2Altus2.h"

#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusLBandService.h"
#include "program/gnss/drivers/AltusPvtModes.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/G2Altus.h"

#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/framework/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kInactivitySeconds = 5;
constexpr int kStatusTries = 10;
constexpr int kFramingSbfAndLines = 32;
constexpr const char* kEndPassThrough = "SSSSSSSSSS\r\n";
constexpr unsigned kPassThroughSettleMs = 250;
constexpr unsigned kTextUpTimeWait = 26439;
constexpr unsigned kTextUpTimeDone = 26438;
// The two built-in antennas of the family the firmware knows.
constexpr int kBuiltInAntennas[] = {196, 273};
constexpr const char* kMissingAntenna =
    "The selected antenna model is missing from the instrument's firmware. "
    "Elevation errors will occur without addressing the antenna problem.";

CLinkClock& linkClock() {
    return CLinkServices::Get().Clock();
}

std::string format(const char* pattern, va_list args) {
    char text[G2Base::kCommandSize];
    std::vsnprintf(text, sizeof text - 2, pattern, args);
    return text;
}

} // namespace

G2Altus2::G2Altus2(structProfileG2& profile, std::uint32_t modelCode) : G2Base(profile, modelCode) {}

G2Altus2::~G2Altus2() {
    SetCancel(1);
    Shutdown();
}

void G2Altus2::ResetParsing() {
    G2Base::ResetParsing();
    replyState_ = 2;
    for (std::string* text : {&connectionName_, &trackingList_, &pvtModeList_, &savedNamingType_,
                              &savedFileName_, &firmwareAntennaId_, &com1InputModes_, &com1OutputModes_,
                              &bt01InputModes_, &bt01OutputModes_, &ipParameters_})
        text->clear();
    lastPosition_.Clear();
    staticPosition_.Clear();
    antennaOffsetNorth_ = antennaOffsetEast_ = 0;
    northOffsetSeen_ = eastOffsetSeen_ = 0;
    receiverUpTime_ = 0;
    lastCorrectionCount_ = 0;
    {
        std::lock_guard lock(cellStatusMutex_);
        cellStatus_ = {0, 127, 0, 0};
    }
    droppedBlocks_ = 0;
    publishedEpochs_ = 0;
}

// Senders

int G2Altus2::SendCommandLine(std::string_view text, int waitSeconds, int attempts, int delayMs) {
    char line[kCommandSize];
    const std::size_t n = std::min(text.size(), std::size_t(kCommandSize - 3));
    std::memcpy(line, text.data(), n);
    std::memcpy(line + n, "\r\n", 3);
    replyState_ = AltusReplyVerdict::kNone;
    // Corrections the handheld forwards would break into the command: they pause around it.
    const bool forwarding = Internet().IsConnected() == 1;
    if (forwarding) {
        Internet().SetStopFlag(1);
        WriteData(kEndPassThrough, int(std::strlen(kEndPassThrough)));
        pause(kPassThroughSettleMs);
    }
    const int result = SendCommand(line, int(n + 2), waitSeconds, attempts, delayMs);
    if (forwarding && Internet().IsConnected() == 1) Internet().SetStopFlag(0);
    return result;
}

int G2Altus2::SendSecretLine(std::string_view text, int waitSeconds) {
    const std::string line = std::string(text.substr(0, kCommandSize - 3)) + "\r\n";
    replyState_ = AltusReplyVerdict::kNone;
    return SendSecretCommand(line.c_str(), int(line.size()), waitSeconds, 1, 1000);
}

int G2Altus2::SendForwardedCommand(std::string_view text, int waitSeconds, int attempts, int delayMs) {
    return SendCommandLine("fwd,Gnss_receiver," + std::string(text), waitSeconds, attempts, delayMs);
}

int G2Altus2::send(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    return SendCommandLine(text);
}

int G2Altus2::forward(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    return SendForwardedCommand(text);
}

void G2Altus2::waitStatus(const CString& text) {
    G2DriverServices::Get().SetWaitStatusText(text);
}

void G2Altus2::pause(unsigned ms) {
    linkClock().Pause(ms);
}

std::string G2Altus2::EscapeCommandText(std::string_view text, std::size_t size) {
    return AltusCommandText::Escape(text, size);
}

int G2Altus2::instrumentType() const {
    return G2FixServices::Get().GetInstrumentType();
}

double G2Altus2::antennaHeight(int kind) {
    double metres = 0;
    if (ProfileSet() && ProfileSet()->GetDriverAntennaHeight(kind, metres) == 1) return metres;
    return 0;
}

const std::string& G2Altus2::PortModes(const std::string& connection, int output) const {
    if (connection == "COM1") return output ? com1OutputModes_ : com1InputModes_;
    return output ? bt01OutputModes_ : bt01InputModes_;
}

// Modes and masks

int G2Altus2::EditPVTMode(const std::string& add, const std::string& remove) {
    if (SendCommandLine("getPVTMode") == kPass) {
        bool changed = false;
        const std::string list = AltusPvtModes::Edit(pvtModeList_, add, remove, changed);
        if (changed) send("setPVTMode, Rover, %s", list.c_str());
    }
    return SendCommandLine("getPVTMode") == kPass ? 1 : 0;
}

int G2Altus2::SetReceiverElevationMask(int degrees) {
    int failures = send("setElevationMask, PVT,%d", degrees);
    failures += send("setElevationMask, Tracking,%d", std::min(degrees, 5));
    if (failures != 0) return 0;
    elevationMaskInUse_ = degrees;
    return 1;
}

int G2Altus2::SetElevationMask() {
    const structToleranceG2* tolerance = Profile().SelectedTolerance();
    return SetReceiverElevationMask(tolerance ? tolerance->svElevation : 10);
}

namespace {

std::string constellationNames(std::uint32_t mask) {
    std::string names = "GPS";
    if (mask & G2Constellation::kGlonass) names += "+GLONASS";
    if (mask & G2Constellation::kGalileo) names += "+GALILEO";
    if (mask & G2Constellation::kBeiDou) names += "+COMPASS";
    if (mask & G2Constellation::kSbas) names += "+SBAS";
    return names;
}

} // namespace

int G2Altus2::SetSatelliteUsage() {
    return forward("setSatelliteUsage, %s", constellationNames(constellationCapability_).c_str()) == 0 ? 1
                                                                                                       : 0;
}

int G2Altus2::SetConstellations(std::uint32_t mask) {
    if (send("setSatelliteTracking, %s", constellationNames(mask).c_str()) != 0) return 0;
    SetReportedConstellations(mask);
    return 1;
}

// Connection and configuration

int G2Altus2::Open() {
    Link().SetMode(kFramingSbfAndLines, 0);
    WriteData(kEndPassThrough, int(std::strlen(kEndPassThrough)));
    pause(kPassThroughSettleMs);
    if (StopOutput() != 1) return 0;
    if (SendCommandLine("getReceiverCapabilities") != kPass) return 0;
    return connectionName_.empty() ? 0 : 1;
}

int G2Altus2::Initialize() {
    Link().SetWriteDelay(0, 0);
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    Link().SetMode(kFramingSbfAndLines, 0);
    int status = kNoAnswer;
    for (int i = 0; i < kStatusTries && status != kPass && IsCancelled() == 0; ++i) {
        status = send("exeSBFOnce, %s, ReceiverStatus", connectionName_.c_str());
        if (status != kPass) pause(1000);
    }
    if (status != kPass) {
        Link().SetInactivityNotices(1);
        return 0;
    }
    pause(2000);
    if (receiverUpTime_ < kUpTimeSettleSeconds) {
        waitStatus(kTextUpTimeWait);
        pause((kUpTimeSettleSeconds - receiverUpTime_) * 1000);
        waitStatus(kTextUpTimeDone);
    }
    SendCommandLine("setSBFOutput, Stream1+Stream2, none, none, off");
    SendForwardedCommand("setGeodeticDatum, WGS84");
    SendCommandLine("setGeoidUndulation, manual, 0.0");
    SendForwardedCommand("setSmoothingInterval, all, 0, 0");
    SendCommandLine("getSatelliteTracking");
    SendForwardedCommand("setSignalTracking, all");
    SendForwardedCommand("setSignalUsage, all, all");
    SetSatelliteUsage();
    const int modes = EditPVTMode("StandAlone+DGPS", "");
    const int mask = SetElevationMask();
    CString message;
    if (SetAntennaWithReason(message) == 0 && !message.IsEmpty())
        G2DriverServices::Get().SetWaitInfoText(message);
    Link().SetInactivityNotices(1);
    return modes == 1 && mask == 1 ? 1 : 0;
}

int G2Altus2::Close() {
    return StopOutput();
}

int G2Altus2::QueryReceiverInfo() {
    int failures = send("exeSBFOnce, %s, ReceiverSetup", connectionName_.c_str());
    failures += send("exeSBFOnce, %s, BatteryStatus", connectionName_.c_str());
    return failures == 0 ? 1 : 0;
}

std::string G2Altus2::ExpectedAntennaCode(const Antenna& antenna) {
    const bool known = std::find(std::begin(kBuiltInAntennas), std::end(kBuiltInAntennas), antenna.id) !=
                       std::end(kBuiltInAntennas);
    return known ? G2Altus::IgsCode(antenna) : std::string();
}

int G2Altus2::SetAntenna() {
    CString message;
    return SetAntennaWithReason(message);
}

int G2Altus2::SetAntennaWithReason(CString& message) {
    const structAntennaSettings& a = Profile().antenna;
    Antenna* antenna = ProfileSet()
                           ? ProfileSet()->Antennas().SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc,
                                                                     a.user0OffsetVert, a.user0OffsetHorz)
                           : nullptr;
    if (!antenna || antenna->valuesFromReceiver != 1) return 1;
    const std::string expected = ExpectedAntennaCode(*antenna);
    int failures = expected.empty() ? 1 : 0;
    failures +=
        send("setAntennaOffset, MAIN, 0.0000, 0.0000, %.4f", antennaHeight(CGPSConfig::kHeightReference));
    failures += SendForwardedCommand("lstAntennaInfo, Main", 60);
    if (failures == 0) {
        // The receiver lists metres, the catalogue keeps millimetres.
        antenna->ngsL1 = antennaOffsetNorth_ * 1000.0;
        antenna->ngsL2 = antennaOffsetEast_ * 1000.0;
    }
    if (firmwareAntennaId_ != expected) {
        message = CString(kMissingAntenna);
        ++failures;
    }
    return failures == 0 ? 1 : 0;
}

int G2Altus2::StartOutput() {
    SetCancel(0);
    const char* c = connectionName_.c_str();
    int failures = send("setSBFOutput, Stream5, %s, "
                        "PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+EndOfPVT, sec1",
                        c);
    failures += send("setSBFOutput, Stream6, %s, BaseStation+InputLink, Onchange", c);
    return failures == 0 ? 1 : 0;
}

int G2Altus2::StopOutput() {
    int failures = SendCommandLine("setSBFOutput, Stream5, none, none, off");
    failures += SendCommandLine("setSBFOutput, Stream6, none, none, off");
    return failures == 0 ? 1 : 0;
}

// Files and logging

int G2Altus2::ListFiles() {
    return SendCommandLine("lstDiskInfo, DSK1") == kPass ? 1 : 0;
}

int G2Altus2::GetLogFile(CString& name, int&) {
    const int result = ListFiles();
    if (result != 1) return result;
    name = CString();
    for (int i = 0; i < files.GetCount(); ++i)
        if (files.GetFileAt(i)->current) name = files.GetFileAt(i)->name;
    if (name.IsEmpty()) name = files.GetCurrentFile();
    return result;
}

int G2Altus2::StartLogging(const char* fileName, int rateCode, int) {
    const std::string name = fileName ? fileName : "";
    if (name.empty() || AltusCommandText::Check({{"File name", name}}, ",\"") != 1) return 0;
    int failures = SendCommandLine("getFileNaming");
    failures += send("setFileNaming, DSK1, FileName, %s", name.c_str());
    failures += send("setMarkerParameters, \"%s\"", name.c_str());
    failures += send("setSBFOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, %s",
                     AltusCommandText::LoggingInterval(rateCode, 2));
    return failures == 0 ? 1 : 0;
}

int G2Altus2::StopLogging() {
    int failures = SendCommandLine("setSBFOutput, Stream1, none, none, off");
    failures += SendCommandLine("setSBFOutput, Stream7, none, none, off");
    if (!savedNamingType_.empty() && !savedFileName_.empty())
        failures += send("setFileNaming, DSK1, %s, \"%s\"", savedNamingType_.c_str(), savedFileName_.c_str());
    return failures == 0 ? 1 : 0;
}

int G2Altus2::LogPointEvent(int kind, const char* pointName, const char* description) {
    const double height = antennaHeight(CGPSConfig::kHeightPhaseCentre);
    if (kind == 0) {
        forward("setObserverComment, \"BEGIN_POINT;;;%.3f\"", height);
        double x = 0, y = 0, z = 0;
        CGPSPosition* engine = G2FixServices::Get().GetEngine();
        if (engine && engine->GeodeticToXyz(lastPosition_.latitude, lastPosition_.longitude,
                                            lastPosition_.height, &x, &y, &z) == 1)
            forward("setObserverComment, \"XYZ;%.4f;%.4f;%.4f\"", x, y, z);
    } else if (kind == 1) {
        const std::string name = pointName ? pointName : "";
        const std::string text = description ? description : "";
        if (AltusCommandText::Check({{"Point", name}, {"Description", text}}, ",\"") == 1)
            forward("setObserverComment, \"END_POINT;%s;%s;%.3f\"", name.c_str(), text.c_str(), height);
    }
    return 1;
}

int G2Altus2::DeleteFiles(const CString& name, int) {
    if (name == L"*") return SendCommandLine("exeRemoveFile, DSK1, all") == kPass ? 1 : 0;
    const std::string file = name.narrow();
    if (file.empty() || AltusCommandText::Check({{"File name", file}}, ",\"") != 1) return 0;
    return send("exeRemoveFile, DSK1, %s", file.c_str()) == 0 ? 1 : 0;
}

int G2Altus2::SetSeedPosition(const G2DataPosition* position, int kind) {
    // The receiver reduces its positions to the ground mark with the antenna offset it was
    // given; the seed is the mark's position, so the antenna height is not added to it again.
    if (kind == 1 && position)
        return send("exePPPSetSeedGeod, %.9f, %.9f, %.4f", position->geodetic.latitude,
                    position->geodetic.longitude, position->geodetic.height) == 0
                   ? 1
                   : 0;
    return SendCommandLine("exePPPSetSeedGeod, 0.000000000,0.000000000, 0.0000") == kPass ? 1 : 0;
}

int G2Altus2::ResetRTK() {
    const int reset = SendForwardedCommand("exeResetNavFilter, all");
    const int tracking = SendCommandLine("getSatelliteTracking");
    if (reset != kPass || tracking != kPass) return 0;
    if (trackingList_.empty()) return 1;
    if (SendCommandLine("setSatelliteTracking, none") != kPass) return 0;
    return send("setSatelliteTracking, %s", trackingList_.c_str()) == 0 ? 1 : 0;
}

std::uint32_t G2Altus2::GetStatusInfoMask() {
    const structProfileG2& p = Profile();
    if (instrumentType() == structProfileG2::kTypeReference)
        return p.correctionMode == kLinkModem && p.modem.mode == kModemTcpServer ? 0x40000 : 0;
    return p.correctionMode == kLinkModem ? 119 : 103;
}

// L-band service

int G2Altus2::GetLBand() {
    return AltusLBandService::Get(lbandConfig, [this](const std::string& c) { return SendCommandLine(c); });
}

int G2Altus2::SetLBand() {
    return AltusLBandService::Set(
        lbandConfig, [this](const std::string& c) { return SendCommandLine(c); },
        [this](const std::string& add, const std::string& remove) { return EditPVTMode(add, remove); });
}

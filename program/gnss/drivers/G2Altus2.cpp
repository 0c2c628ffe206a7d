// Altus receivers of the second generation: the command language of the maker's public reference
// guide, the controller that passes commands on to the GNSS board, identification, antenna,
// masks, constellations, files, logging and point events.
#include "program/gnss/drivers/G2Altus2.h"

#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/G2Altus.h"

#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kInactivitySeconds = 5;
constexpr int kFramingSbfAndLines = 32;
// Open and SendCommandLine both follow this line with kPassThroughSettleMs of waiting, so that the
// command after it does not run into the S characters.
constexpr const char* kEndPassThrough = "SSSSSSSSSS\r\n";
constexpr unsigned kPassThroughSettleMs = 250;
// The two built-in antennas of the family the firmware knows.
constexpr int kBuiltInAntennas[] = {196, 273};
constexpr const char* kMissingAntenna =
    "The selected antenna model is missing from the instrument's firmware. "
    "Elevation errors will occur without addressing the antenna problem.";

} // namespace

G2Altus2::G2Altus2(structProfileG2& profile, std::uint32_t modelCode) : G2AltusBase(profile, modelCode) {}

// Both calls run while this class's members and overrides still exist. Once the base destructor
// runs, a virtual call from the parser would no longer reach ParseText or takeOwnBlock here, and
// the strings and the mutex they use would be gone.
G2Altus2::~G2Altus2() {
    SetCancel(1);
    Shutdown();
}

void G2Altus2::ResetParsing() {
    G2AltusBase::ResetParsing();
    // Empty strings count as "not known": Open fails while connectionName_ is empty, and
    // SetPortRelay(0) falls back to fixed port settings when a stored mode is empty.
    for (std::string* text : {&connectionName_, &com1InputModes_, &com1OutputModes_, &bt01InputModes_,
                              &bt01OutputModes_, &ipParameters_})
        text->clear();
    {
        // The parser writes these bytes on the monitor thread, so the reset takes the same mutex.
        // The state byte goes back to 0, so waitForModem cannot take a connected state (4) from an
        // earlier session for the present one.
        std::lock_guard lock(cellStatusMutex_);
        cellStatus_ = {0, 127, 0, 0};
    }
}

// Senders

int G2Altus2::SendCommandLine(std::string_view text, int waitSeconds, int attempts, int delayMs) {
    char line[kCommandSize];
    // Three bytes stay free for CR, LF and the closing null, and a longer text is cut to fit. The
    // null is copied but not sent: the length passed on is n + 2.
    const std::size_t n = std::min(text.size(), std::size_t(kCommandSize - 3));
    std::memcpy(line, text.data(), n);
    std::memcpy(line + n, "\r\n", 3);
    // Cleared before the line goes out, so that a verdict left by the previous command cannot
    // count as the answer to this one.
    replyState_ = AltusReplyVerdict::kNone;
    // Corrections the handheld forwards would break into the command: they pause around it.
    const bool forwarding = Internet().IsConnected() == 1;
    if (forwarding) {
        // The order matters: forwarding stops first, then the S line goes out. The other way
        // round, corrections could still follow the S line and end up in front of the command.
        Internet().SetStopFlag(1);
        WriteData(kEndPassThrough, int(std::strlen(kEndPassThrough)));
        pause(kPassThroughSettleMs);
    }
    const int result = SendCommand(line, int(n + 2), waitSeconds, attempts, delayMs);
    // The connection is asked for again because it may have dropped while the command waited for
    // its answer.
    if (forwarding && Internet().IsConnected() == 1) Internet().SetStopFlag(0);
    return result;
}

// Keeps the length limit and the CR LF of SendCommandLine, but asks for a single attempt, so a PIN
// or password goes out once per call.
int G2Altus2::SendSecretLine(std::string_view text, int waitSeconds) {
    const std::string line = std::string(text.substr(0, kCommandSize - 3)) + "\r\n";
    replyState_ = AltusReplyVerdict::kNone;
    return SendSecretCommand(line.c_str(), int(line.size()), waitSeconds, 1, 1000);
}

// "setGeodeticDatum, WGS84" goes out as "fwd,Gnss_receiver,setGeodeticDatum, WGS84". The 18
// characters of the prefix count towards the length limit in SendCommandLine.
int G2Altus2::SendForwardedCommand(std::string_view text, int waitSeconds, int attempts, int delayMs) {
    return SendCommandLine("fwd,Gnss_receiver," + std::string(text), waitSeconds, attempts, delayMs);
}

std::string G2Altus2::EscapeCommandText(std::string_view text, std::size_t size) {
    return AltusCommandText::Escape(text, size);
}

// Any connection name other than "COM1" gets the BT01 modes.
const std::string& G2Altus2::PortModes(const std::string& connection, int output) const {
    if (connection == "COM1") return output ? com1OutputModes_ : com1InputModes_;
    return output ? bt01OutputModes_ : bt01InputModes_;
}

// Modes and masks

int G2Altus2::SetElevationMask() {
    const structToleranceG2* tolerance = Profile().SelectedTolerance();
    return SetReceiverElevationMask(tolerance ? tolerance->svElevation : 10);
}

namespace {

// GPS is in the list whatever the mask holds, so a mask of 0 still gives "GPS". GLONASS and BeiDou
// together give "GPS+GLONASS+COMPASS".
std::string constellationNames(std::uint32_t mask) {
    std::string names = "GPS";
    if (mask & G2Constellation::kGlonass) names += "+GLONASS";
    if (mask & G2Constellation::kGalileo) names += "+GALILEO";
    if (mask & G2Constellation::kBeiDou) names += "+COMPASS";
    if (mask & G2Constellation::kSbas) names += "+SBAS";
    return names;
}

} // namespace

// Usage follows what the receiver is capable of, not the user's choice. The choice is applied to
// tracking, in SetConstellations.
int G2Altus2::SetSatelliteUsage() {
    return sendToBoardFormatted("setSatelliteUsage, %s",
                                constellationNames(constellationCapability_).c_str()) == 0
               ? 1
               : 0;
}

int G2Altus2::SetConstellations(std::uint32_t mask) {
    if (send("setSatelliteTracking, %s", constellationNames(mask).c_str()) != 0) return 0;
    // Reported only after the receiver has accepted the line, so a refused choice leaves the last
    // known mask in place.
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
    // A passed command is not enough. The connection name must be known by now, because
    // Initialize, StartOutput and QueryReceiverInfo build it into their commands.
    return connectionName_.empty() ? 0 : 1;
}

int G2Altus2::Initialize() {
    Link().SetWriteDelay(0, 0);
    // Notices stay off while the receiver is being set up. Each way out of this method has to
    // switch them on again, the early return included.
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    Link().SetMode(kFramingSbfAndLines, 0);
    if (awaitReceiver("exeSBFOnce, " + connectionName_ + ", ReceiverStatus") != 1) {
        Link().SetInactivityNotices(1);
        return 0;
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
    // A missing antenna puts a text on the wait screen but does not make the initialisation fail.
    if (SetAntennaWithReason(message) == 0 && !message.IsEmpty())
        G2DriverServices::Current().SetWaitInfoText(message);
    Link().SetInactivityNotices(1);
    // Of all the settings above, just the PVT mode and the elevation mask decide the result. The
    // other lines may be refused without stopping the work.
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
    // With no profile set, or an antenna whose values do not come from the receiver, there is
    // nothing to set or compare. That counts as done, and the message stays untouched.
    if (!antenna || antenna->valuesFromReceiver != 1) return 1;
    const std::string expected = ExpectedAntennaCode(*antenna);
    // An antenna without a known code counts as a failure from the start, yet the height offset
    // below is still sent. The failure also keeps the catalogue values from being overwritten.
    int failures = expected.empty() ? 1 : 0;
    failures +=
        send("setAntennaOffset, MAIN, 0.0000, 0.0000, %.4f", antennaHeight(CGPSConfig::kHeightReference));
    failures += SendForwardedCommand("lstAntennaInfo, Main", 60);
    if (failures == 0) {
        // The receiver lists metres, the catalogue keeps millimetres.
        antenna->ngsL1 = antennaOffset(0) * 1000.0;
        antenna->ngsL2 = antennaOffset(1) * 1000.0;
    }
    // The comparison has to follow the listing above, which asks the receiver for its antenna
    // data.
    if (firmwareAntennaId_ != expected) {
        message = CString(kMissingAntenna);
        ++failures;
    }
    return failures == 0 ? 1 : 0;
}

int G2Altus2::StartOutput() {
    // Clears an earlier cancel, which the polling loops of the correction links would otherwise
    // still see.
    SetCancel(0);
    const char* c = connectionName_.c_str();
    int failures = send("setSBFOutput, Stream5, %s, "
                        "PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+EndOfPVT, sec1",
                        c);
    failures += send("setSBFOutput, Stream6, %s, BaseStation+InputLink, Onchange", c);
    return failures == 0 ? 1 : 0;
}

// The stream numbers must match those in StartOutput. Stream7, which StartLogging uses for the
// file, is left alone, so stopping the output does not end a recording.
int G2Altus2::StopOutput() {
    int failures = SendCommandLine("setSBFOutput, Stream5, none, none, off");
    failures += SendCommandLine("setSBFOutput, Stream6, none, none, off");
    return failures == 0 ? 1 : 0;
}

// Files and logging

int G2Altus2::StartLogging(const char* fileName, int rateCode, int) {
    const std::string name = fileName ? fileName : "";
    // The name goes into the commands unescaped. A comma would start a new argument and a quote
    // would end the quoted marker name, so both are refused before anything is sent.
    if (name.empty() || AltusCommandText::Check({{"File name", name}}, ",\"") != 1) return 0;
    int failures = SendCommandLine("getFileNaming");
    failures += send("setFileNaming, DSK1, FileName, %s", name.c_str());
    failures += send("setMarkerParameters, \"%s\"", name.c_str());
    failures += send("setSBFOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, %s",
                     AltusCommandText::LoggingInterval(rateCode, 2));
    return failures == 0 ? 1 : 0;
}

std::uint32_t G2Altus2::GetStatusInfoMask() {
    const structProfileG2& p = Profile();
    // A reference station has a non-zero mask just when it serves corrections as a TCP server over
    // its modem. For other instrument types the mask depends on whether the link is the modem.
    if (instrumentType() == structProfileG2::kTypeReference)
        return p.correctionMode == kLinkModem && p.modem.mode == kModemTcpServer ? 0x40000 : 0;
    return p.correctionMode == kLinkModem ? 119 : 103;
}

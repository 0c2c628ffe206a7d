// Altus receivers of the first generation: the command language of the maker's public reference
// guide, the power-management controller on COM1 and the port couplings.
#include "program/gnss/drivers/G2Altus.h"

#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"

#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr int kInactivitySeconds = 5;
// Ends a port coupling, after which the port takes commands again; hence it is sent before
// restorePort.
constexpr const char* kEndCoupling = "SSSSSSSSSS";
constexpr const char* kNullAntenna = "NULL                ";
// The integrated antenna of the receiver family: its serial-number word and its code.
constexpr const char* kIntegratedSerial = "Integrated";
constexpr const char* kIntegratedCode = "APSAPS-3        NONE";
constexpr const char* kMissingAntenna =
    "The selected antenna model is missing from the instrument's firmware. "
    "Elevation errors will occur without addressing the antenna problem.";

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

// The routing lines GP1 to GP3 by state: 1 LevelHigh, 0 LevelLow.
constexpr int kRouting[4][3] = {{1, 0, 0}, {0, 1, 1}, {1, 1, 1}, {0, 0, 1}};

} // namespace

G2Altus::G2Altus(structProfileG2& profile, std::uint32_t modelCode)
    : G2AltusBase(profile, modelCode), modelCode_(modelCode) {}

// Cancelling comes first so that the restart thread need not run its course before the join. The
// join must precede Shutdown and the end of the members, as destroying a thread that is still
// joinable terminates the program.
G2Altus::~G2Altus() {
    SetCancel(1);
    JoinRestart();
    Shutdown();
}

void G2Altus::ResetParsing() {
    G2AltusBase::ResetParsing();
    modemKind_ = 0;
    lastPowerCommandTick_ = 0;
    powerCommandSent_ = false;
    // With the port modes emptied, restorePort uses its fallback until they have been filled
    // again.
    for (std::string* text :
         {&dataPortName_, &com1In_, &com1Out_, &com2In_, &com2Out_, &com3In_, &com3Out_, &simStatusLine_})
        text->clear();
    antennaConfirmed_ = 0;
    signalQuality_ = 99;
    captureReplies_ = 0;
    initialising_ = 0;
    correctionInputMode_ = "none";
}

void G2Altus::JoinRestart() {
    if (restartThread_.joinable()) restartThread_.join();
}

// Senders

int G2Altus::SendCommandLine(std::string_view text, int waitSeconds, int attempts, int delayMs) {
    char line[kCommandSize];
    // Three places are kept for the carriage return, the line feed and the closing zero, and
    // longer text is cut. The length passed on counts the line end but not the zero.
    const std::size_t n = std::min(text.size(), std::size_t(kCommandSize - 3));
    std::memcpy(line, text.data(), n);
    line[n] = '\r';
    line[n + 1] = '\n';
    line[n + 2] = 0;
    // Without this reset the verdict on the previous command could settle this one.
    replyState_ = AltusReplyVerdict::kNone;
    return SendCommand(line, int(n + 2), waitSeconds, attempts, delayMs);
}

// Nothing is appended here, so the caller supplies whatever line end the other side expects. Text
// beyond kCommandSize - 1 characters is cut.
int G2Altus::sendRaw(const std::string& text, int waitSeconds, int attempts, bool secret) {
    replyState_ = AltusReplyVerdict::kNone;
    const int length = int(std::min(text.size(), std::size_t(kCommandSize - 1)));
    return secret ? SendSecretCommand(text.c_str(), length, waitSeconds, attempts, 1000)
                  : SendCommand(text.c_str(), length, waitSeconds, attempts, 1000);
}

void G2Altus::waitFail(const CString& text) {
    G2DriverServices::Current().SetWaitFailText(text);
}

// Profile and model

const structModelG2* G2Altus::model() const {
    return ProfileSet() ? &ProfileSet()->CurrentModel() : nullptr;
}

bool G2Altus::isModel(std::initializer_list<std::uint32_t> codes) const {
    return std::find(codes.begin(), codes.end(), modelCode_) != codes.end();
}

bool G2Altus::isAti7Model() const {
    return isModel(
        {0x10002, 0x10008, 0x40000002, 0x40000004, 0x40000010, 0x40000020, 0x80200002, 0x80410001});
}

// Any port other than 1 and 2 is answered with the COM3 texts.
const std::string& G2Altus::PortModes(int port, int output) const {
    switch (port) {
    case 1:
        return output ? com1Out_ : com1In_;
    case 2:
        return output ? com2Out_ : com2In_;
    default:
        return output ? com3Out_ : com3In_;
    }
}

// Port pass-through

int G2Altus::restorePort(const char* port, const std::string& in, const std::string& out,
                         const char* fallback) {
    // Both directions must be known. If either is empty, the fallback, which names both modes
    // itself, is sent instead.
    if (!in.empty() && !out.empty()) return send("setDataInOut, %s, %s, %s", port, in.c_str(), out.c_str());
    return send("setDataInOut, %s, %s", port, fallback);
}

// Both ports' modes are asked for first because they are what switching off restores. The coupling
// is crossed: what COM2 takes in as DC1 goes out on COM3, and what COM3 takes in as DC2 goes out
// on COM2. COM3 is coupled last, since from then on it passes data through instead of taking
// commands.
int G2Altus::CoupleCorrectionPort(int on) {
    if (on == 1) {
        int failures = isDaisyChainModel() ? send("setDaisyChainMode, all, Raw") : 0;
        failures += send("getDataInOut, COM2");
        failures += send("getDataInOut, COM3");
        failures += send("setDataInOut, COM2, CMD, SBF+NMEA");
        failures += send("setDataInOut, COM2, DC1, DC2");
        failures += send("setDataInOut, COM3, DC2, DC1");
        return failures == 0 ? 1 : 0;
    }
    // The result of ending the coupling is not counted; the two restores decide the answer.
    SendCommandLine(kEndCoupling, -1, 2);
    int failures = restorePort("COM3", com3In_, com3Out_, "CMD, SBF+NMEA");
    failures += restorePort("COM2", com2In_, com2Out_, "none, none");
    return failures == 0 ? 1 : 0;
}

// Runs raw controller commands (each ended by a line feed) in line framing; the failures.
int G2Altus::powerExchange(const char* const* commands, int count) {
    // The controller's replies end with a line feed alone, so the terminator is changed for the
    // exchange and put back afterwards. The mode is not saved: it is 32 on return whatever it was
    // before.
    Link().SetMode(2, 0);
    char terminator[8] = {};
    Link().GetTerminator(terminator);
    Link().SetTerminator("\n");
    int failures = 0;
    for (int i = 0; i < count; ++i)
        failures += sendRaw(std::string(commands[i]) + "\n", 1, 1);
    Link().SetTerminator(terminator);
    Link().SetMode(32, 0);
    return failures;
}

// Reaches the controller by coupling COM1 with COM3, sends one command and then undoes the
// coupling. The steps run on after a failure so that the ports are restored in any case; the
// failures are just summed for the answer.
int G2Altus::SwitchModemPower(int on) {
    int failures = send("getDataInOut, COM1");
    failures += send("getDataInOut, COM3");
    failures += send("setDataInOut, COM1, DC1, DC2");
    failures += send("setDataInOut, COM3, DC2, DC1");
    // Keeps power commands at least kPowerSpacingMs apart by waiting out the remainder: with a
    // spacing of 5000, a call 2000 ms after the last would wait 3000. The flag is needed because a
    // tick of 0 says nothing about an earlier command.
    if (powerCommandSent_) {
        const std::uint64_t elapsed = linkClock().Now() - lastPowerCommandTick_;
        if (elapsed < kPowerSpacingMs) pause(unsigned(kPowerSpacingMs - elapsed));
    }
    // Any value of on other than 1 switches the power off.
    const char* command = on == 1 ? "#PSPO,1" : "#PSPO,0";
    failures += powerExchange(&command, 1);
    // Taken after the exchange, so the spacing counts from the end of the command, and also when
    // the command failed.
    lastPowerCommandTick_ = linkClock().Now();
    powerCommandSent_ = true;
    SendCommandLine(kEndCoupling, -1, 2);
    failures += restorePort("COM3", com3In_, com3Out_, "CMD, SBF+NMEA");
    failures += restorePort("COM1", com1In_, com1Out_, "CMD, SBF+NMEA");
    return failures == 0 ? 1 : 0;
}

int G2Altus::SetRouting(int state) {
    // A state outside 0 to 3 sends nothing and counts as done. State 0 sets GP1 high and GP2 and
    // GP3 low.
    if (state < 0 || state > 3) return 1;
    int failures = 0;
    for (int line = 0; line < 3; ++line)
        failures += send("setGPIOFunctionality, GP%d, Output, none, %s", line + 1,
                         kRouting[state][line] ? "LevelHigh" : "LevelLow");
    return failures == 0 ? 1 : 0;
}

int G2Altus::EditPVTMode(const std::string& add, const std::string& remove) {
    // These models get all rover modes at once; the add and remove lists have no effect on them.
    if (isDaisyChainModel()) return SendCommandLine("setPVTMode, Rover, all") == kPass ? 1 : 0;
    return G2AltusBase::EditPVTMode(add, remove);
}

// Connection and configuration

int G2Altus::Open() {
    Link().SetMode(32, 0);
    pause(2000);
    // If the output cannot be stopped, the port may still be coupled or set to other modes, so the
    // coupling is ended and COM3 is set to take commands again. Neither result counts: the
    // capabilities query alone decides whether the receiver is open.
    if (StopOutput() == 0) {
        SendCommandLine(kEndCoupling, 2);
        SendCommandLine("setDataInOut, COM3, CMD, SBF+NMEA", 1);
    }
    return SendCommandLine("getReceiverCapabilities") == kPass ? 1 : 0;
}

// Runs with the link's inactivity notices off, and both exits turn them on again. The answer rests
// on the PVT modes and the elevation mask; the other settings are sent without judging their
// results.
int G2Altus::Initialize() {
    Link().SetWriteDelay(0, 0);
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    if (awaitReceiver("exeSBFOnce, COM3, ReceiverStatus") != 1) {
        Link().SetInactivityNotices(1);
        return 0;
    }
    // While this is 1, SetAntennaWithReason neither stops nor starts the output. It must be back
    // at 0 before the return, or later antenna changes would run with the output on.
    initialising_ = 1;
    // The SBF list leaves out Stream7, the one StartLogging records on, so this command does not
    // switch a recording off.
    for (const char* command :
         {"setCOMSettings, COM1, baud2400, bits8, No, bit1, none",
          "setNMEAOutput, Stream1+Stream2+Stream3+Stream4+Stream5+Stream6+Stream7+Stream9+Stream10, none, "
          "none, off",
          "setSBFOutput, Stream1+Stream2+Stream3+Stream4+Stream5+Stream6+Stream8+Stream9+Stream10, none, "
          "none, off",
          "setDatainOut, COM1, CMD, SBF", "setDataInOut, COM3, CMD, SBF+NMEA"})
        SendCommandLine(command);
    StopOutput();
    for (const char* command :
         {"setGeodeticDatum, WGS84", "setGeoidUndulation, manual, 0.0", "setNMEATalkerID, GN",
          "SetSmoothingInterval, all, 0, 0", "lstInternalFile, LBAS1Access", "lstInternalFile, Permissions"})
        SendCommandLine(command);
    if (!isDaisyChainModel()) {
        SendCommandLine("setSignalTracking, all");
        SendCommandLine("setSignalUsage, all, all");
        // When the first command does not pass, the correction limits are set through the other
        // command instead.
        if (SendCommandLine("setDiffCorrMaxAge, 120, 20, 360, 600") != kPass)
            SendCommandLine("setDiffCorrUsage, LowLatency, 20, auto, 0, off");
    }
    if (ProfileSet()) {
        // This is a reference into the profile set's current model, so the narrowing to the single
        // format 0x800 for a rover outlasts this call.
        std::int32_t& formats = ProfileSet()->CurrentModel().correctionFormats;
        if ((formats & 0x800) && instrumentType() == structProfileG2::kTypeRover) formats = 0x800;
    }
    int result = 0;
    for (int i = 0; i < 3 && result != 1; ++i)
        result = EditPVTMode("StandAlone+DGPS", "");
    int mask = 0;
    // Up to three tries. A success on the first or second leaves the loop with the result
    // untouched; the third try enters the result, so three failures make it 0.
    for (int i = 0; i < 3 && mask != 1; ++i) {
        mask = SetElevationMask();
        if (i == 2) result = result && mask;
    }
    CString message;
    // A failed antenna setting does not fail the initialisation; at most its reason is shown.
    if (SetAntennaWithReason(message) == 0 && !message.IsEmpty())
        G2DriverServices::Current().SetWaitInfoText(message);
    initialising_ = 0;
    Link().SetInactivityNotices(1);
    return result;
}

int G2Altus::SetElevationMask() {
    pause(1000);
    const structToleranceG2* tolerance = Profile().SelectedTolerance();
    // 10 stands in when no tolerance is selected.
    return SetReceiverElevationMask(tolerance ? tolerance->svElevation : 10);
}

// Each stage runs if nothing has failed up to then: the receiver's own set-up first, then the
// coupling of COM1 with COM3, the controller's requests and the restoring of both ports.
int G2Altus::QueryReceiverInfo() {
    StopOutput();
    int failures = SendCommandLine("exeSBFOnce, COM3, ReceiverSetup");
    if (failures == 0) {
        for (const char* command : {"getDataInOut, COM1", "getDataInOut, COM3",
                                    "setDataInOut, COM1, DC1, DC2", "setDataInOut, COM3, DC2, DC1"})
            failures += SendCommandLine(command);
    }
    if (failures == 0) {
        static constexpr const char* kPowerRequests[] = {"#BAFG", "#BBFG", "#BEFG"};
        failures += powerExchange(kPowerRequests, 3);
    }
    if (failures == 0) {
        SendCommandLine(kEndCoupling, -1, 2);
        failures += restorePort("COM3", com3In_, com3Out_, "CMD, SBF+NMEA");
        failures += restorePort("COM1", com1In_, com1Out_, "CMD, SBF+NMEA");
    }
    // During Initialize the notices are off, so the output then stays stopped.
    if (Link().GetInactivityNotices() == 1) StartOutput();
    if (failures == 0) return 1;
    // Clears what was gathered so that a partly read record is not taken for a complete one.
    hardware.Clear();
    return 0;
}

// Maps antennas that share a receiver code to one catalogue entry, for example 103 to 101 and 229
// to 185. An id not listed gives 0.
int G2Altus::AntennaSource(int catalogueId) {
    switch (catalogueId) {
    case 101:
    case 103:
        return 101;
    case 185:
    case 229:
        return 185;
    case 102:
    case 104:
    case 192:
        return catalogueId;
    case 193:
    case 217:
        return 193;
    default:
        return 0;
    }
}

std::string G2Altus::AntennaCode(int catalogueId, AntennaList& catalogue) {
    const Antenna* antenna = catalogue.FindById(AntennaSource(catalogueId));
    if (!antenna) return kNullAntenna;
    return IgsCode(*antenna);
}

std::string G2Altus::IgsCode(const Antenna& antenna) {
    std::string code = antenna.NgsType().narrow();
    if (code.find_first_not_of(' ') == code.npos) {
        // No published type: the catalogue name as the receiver lists it, without radome.
        code.clear();
        // Letters and digits are kept in upper case: a name "Abc-12 x" becomes "ABC12X", is filled
        // with blanks to 16 characters and then gets "NONE". Names longer than 16 are cut, so the
        // radome part keeps its place.
        for (char c : antenna.name.narrow())
            if (std::isalnum(static_cast<unsigned char>(c)))
                code += char(std::toupper(static_cast<unsigned char>(c)));
        code.resize(16, ' ');
        code += "NONE";
    }
    // Brings a published type to the full width too, as SetAntennaWithReason compares the whole
    // code with the receiver's.
    code.resize(Antenna::kNgsTypeWidth, ' ');
    return code;
}

int G2Altus::SetAntenna() {
    CString message;
    return SetAntennaWithReason(message);
}

// Tries the selected antenna by its code first and falls back to the null antenna if the receiver
// does not confirm it. The message is written just when the receiver's antenna id differs from the
// code sent, which also makes the answer 0.
int G2Altus::SetAntennaWithReason(CString& message) {
    if (initialising_ != 1) StopOutput();
    antennaConfirmed_ = 0;
    int failures = 0;
    const structAntennaSettings& a = Profile().antenna;
    Antenna* antenna = ProfileSet()
                           ? ProfileSet()->Antennas().SetUserAntenna(a.model, a.user0APCL1, a.user0OffsetDesc,
                                                                     a.user0OffsetVert, a.user0OffsetHorz)
                           : nullptr;
    if (antenna && antenna->valuesFromReceiver == 1) {
        const std::string code = AntennaCode(antenna->id, ProfileSet()->Antennas());
        // Despite its name, passed sums failures: 0 means that both commands went through. The
        // height is measured to the antenna's reference point here, as the receiver applies its
        // own offsets for the named model.
        int passed = send("setAntennaOffset, MAIN, 0.0000, 0.0000, %.4f, \"%s\", %s",
                          antennaHeight(CGPSConfig::kHeightReference), code.c_str(), kIntegratedSerial);
        passed += SendCommandLine("lstAntennaInfo, Main", 60);
        pause(2000);
        if (passed == 0) {
            antennaConfirmed_ = 1;
            // The receiver lists metres, the catalogue keeps millimetres.
            antenna->ngsL1 = antennaOffset(0) * 1000.0;
            antenna->ngsL2 = antennaOffset(1) * 1000.0;
        }
        if (firmwareAntennaId_ != code) {
            message = CString(kMissingAntenna);
            ++failures;
        }
    }
    // The null antenna brings no offsets, so the height sent must already reach the phase centre.
    // This branch also serves when the commands above failed.
    if (antennaConfirmed_ == 0)
        failures += send("setAntennaOffset, MAIN, 0.0000, 0.0000, %.4f, \"%s\", %s",
                         antennaHeight(CGPSConfig::kHeightPhaseCentre), kNullAntenna, kIntegratedSerial);
    if (initialising_ != 1) StartOutput();
    return failures == 0 ? 1 : 0;
}

int G2Altus::StartOutput() {
    // Lifts an earlier cancel before anything is sent.
    SetCancel(0);
    int failures = SendCommandLine(
        "setSBFOutput, Stream5, COM3, PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+EndOfPVT, sec1");
    failures += SendCommandLine("setSBFOutput, Stream6, COM3, BaseStation+InputLink, Onchange");
    // The leading '+' adds to the blocks already set on Stream6 instead of replacing them, so the
    // plain command must come first. These two additions may fail without changing the answer.
    SendCommandLine("setSBFOutput, Stream6, COM3, +ASCIIIn, Onchange");
    SendCommandLine("setSBFOutput, Stream6, COM3, +LBandTrackerStatus+LBAS1DecoderStatus, Onchange");
    return failures == 0 ? 1 : 0;
}

int G2Altus::StopOutput() {
    int failures = SendCommandLine("setSBFOutput, Stream5, none, none, off");
    failures += SendCommandLine("setSBFOutput, Stream6, none, none, off");
    return failures == 0 ? 1 : 0;
}

// GPS is in the command whatever the mask says; the other bits add to it, so GLONASS and SBAS give
// "GPS+GLONASS+SBAS". The reported mask changes just when the receiver accepts.
int G2Altus::SetConstellations(std::uint32_t mask) {
    std::string command = "setSatelliteTracking, GPS";
    if (mask & G2Constellation::kGlonass) command += "+GLONASS";
    if (mask & G2Constellation::kGalileo) command += "+GALILEO";
    if (mask & G2Constellation::kBeiDou) command += "+COMPASS";
    if (mask & G2Constellation::kSbas) command += "+SBAS";
    if (SendCommandLine(command) != kPass) return 0;
    SetReportedConstellations(mask);
    return 1;
}

int G2Altus::GetConstellations(std::uint32_t& mask) {
    // Cleared first so that an earlier answer cannot pass for the new one.
    SetReportedConstellations(0);
    const int status = SendCommandLine("getSatelliteTracking");
    mask = reportedConstellations_;
    return status == kPass ? 1 : 0;
}

// Files and logging

int G2Altus::StartLogging(const char* fileName, int rateCode, int) {
    // A null name is treated as empty and refused before any command goes out.
    const std::string name = fileName ? fileName : "";
    if (name.empty() || checkTexts({{"File name", name}}) != 1) return 0;
    int failures = SendCommandLine("getFileNaming");
    failures += send("setFileNaming, DSK1, FileName, %s", name.c_str());
    failures += send("setMarkerParameters, \"%s\"", name.c_str());
    failures += send("setSBFOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, %s",
                     AltusCommandText::LoggingInterval(rateCode, 1));
    failures += send("setObserverComment, \"ANTENNA;%s;0.114;0.094\"", kIntegratedCode);
    return failures == 0 ? 1 : 0;
}

int G2Altus::ResetRTK() {
    // The daisy-chained models keep their tracking list through the reset.
    if (isDaisyChainModel()) return SendCommandLine("exeResetNavFilter, all") == kPass ? 1 : 0;
    return G2AltusBase::ResetRTK();
}

// The two rover masks differ in bit 0x10 alone, which the modem link adds. A reference has that
// bit too, within 0x40010, when its modem is listening, and otherwise asks for nothing.
std::uint32_t G2Altus::GetStatusInfoMask() {
    const structProfileG2& p = Profile();
    if (instrumentType() == structProfileG2::kTypeReference)
        return p.correctionMode == kLinkModem && p.modem.mode == kModemListen ? 0x40010 : 0;
    return p.correctionMode == kLinkModem ? 119 : 103;
}

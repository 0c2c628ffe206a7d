// ComNav receivers: the OEM-style command set of the maker's published "Commands and Logs"
// reference (log, unlogall, ecutoff, fix, dgpstxid, interfacemode, saveconfig ...) and its own
// datalink ("set datalink ..."), modem ("tst ...") and radio ("$$") commands.
#include "program/gnss/drivers/G2ComNav.h"

#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"
#include "shared-library/computation/IntegerOf.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kInactivitySeconds = 5;
constexpr double kLevelPercentPerMs = 0.004;         // 100 % at 25 s
constexpr double kCompassPercentPerMs = 1.0 / 350.0; // 100 % at 35 s
// For this long after the start a calibration counts as running, whatever the stored status says.
constexpr std::uint64_t kCalibrationSettleMs = 5000;
constexpr int kNmeaSentences = 9;
constexpr std::uint32_t kTiltModels[] = {0x80120004, 0x80120008, 0x80140002};
// The receiver's NMEA logs by the order of the rate codes; GNS (index 6) is not sent.
constexpr const char* kNmeaLogs[kNmeaSentences] = {"gpzda", "gpgga", "gpgsa", "gpgsv", "gpvtg",
                                                   "gpgll", nullptr, "gprmc", "gpgst"};

// Turns a port speed code into baud, 0 for an unknown code. The codes do not rise with the speed:
// 0x20000 is 115200, while the larger 0x40000 is 57600.
int baudOfCode(int code) {
    switch (code) {
    case 512:
        return 4800;
    case 2048:
        return 9600;
    case 8192:
        return 19200;
    case 0x4000:
        return 38400;
    case 0x40000:
        return 57600;
    case 0x20000:
        return 115200;
    default:
        return 0;
    }
}

// The receiver's logging interval byte for a rate code; 0 for a code without one.
int loggingIntervalByte(int code) {
    switch (code) {
    case 1:
        return 253;
    case 2:
        return 252;
    case 4:
        return 251;
    case 8:
        return 250;
    case 16:
        return 1;
    case 32:
        return 2;
    case 64:
        return 5;
    case 128:
        return 10;
    default:
        return 0;
    }
}

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

} // namespace

G2ComNav::G2ComNav(structProfileG2& profile, std::uint32_t modelCode)
    : G2Base(profile, modelCode), modelCode_(modelCode) {
    constellationCapability_ = kConstellationSet;
    SetEnabledConstellations(kInitialConstellations);
}

// Called here because the members and overrides of this class still exist; by the time the base's
// destructor runs, they are gone.
G2ComNav::~G2ComNav() {
    Shutdown();
}

// Returns the parser state, and what was learned from the receiver, to the starting values. The
// base goes first, so the values set here are the ones that remain.
void G2ComNav::ResetParsing() {
    G2Base::ResetParsing();
    constellationCapability_ = kConstellationSet;
    SetEnabledConstellations(kInitialConstellations);
    parseBuffer_.fill(0);
    parseLength_ = 0;
    lineScanned_ = 0;
    lineText_.clear();
    nmeaSatellites_ = G2GsaGsvParser();
    portName_ = "com2";
    serialNumber_.clear();
    com1BaudCode_ = 0;
    nmeaRateCodes_.fill(0);
    binaryLogOnCom1_ = 0;
    corsSetupActive_ = 0;
    calibrationStartTick_ = 0;
    levelCalibrationStatus_ = compassCalibrationStatus_ = 0;
    calibrationDate1_ = calibrationDate2_ = COleDateTime();
    lastTiltMessageTick_ = 0;
    tiltTicked_ = false;
    droppedLogs_ = publishedPositions_ = 0;
}

// Senders

int G2ComNav::SendLine(G2Base& driver, std::string_view text, int waitSeconds, int attempts, int pauseMs,
                       bool secret) {
    char line[kCommandSize];
    // Leaves room for CR, LF and the closing zero; a longer text is cut without notice. The length
    // passed on counts CR and LF but not the zero.
    const std::size_t n = std::min(text.size(), std::size_t(kCommandSize - 3));
    std::memcpy(line, text.data(), n);
    line[n] = '\r';
    line[n + 1] = '\n';
    line[n + 2] = 0;
    return secret ? driver.SendSecretCommand(line, int(n + 2), waitSeconds, attempts, pauseMs)
                  : driver.SendCommand(line, int(n + 2), waitSeconds, attempts, pauseMs);
}

// The checksum is the XOR of all characters in the text, written as two hexadecimal digits: "AB"
// becomes "AB*03", since 0x41 ^ 0x42 = 0x03.
std::string G2ComNav::AppendChecksum(std::string_view text) {
    unsigned sum = 0;
    for (char c : text)
        sum ^= std::uint8_t(c);
    char tail[4];
    std::snprintf(tail, sizeof tail, "*%02X", sum & 0xFF);
    return std::string(text) + tail;
}

// Builds "$$", two letters, 0x18, a length byte, the payload, a checksum byte and CR LF. The
// length has only one byte, so a payload over 255 bytes is cut and callers must split it
// beforehand.
std::string G2ComNav::BinaryRecord(const char letters[2], const std::uint8_t* payload, std::size_t length) {
    length = std::min<std::size_t>(length, 255);
    std::string record = "$$";
    record += letters[0];
    record += letters[1];
    record += char(0x18);
    record += char(length);
    record.append(reinterpret_cast<const char*>(payload), length);
    std::uint8_t sum = 0;
    // The sum starts behind "$$" and covers letters, 0x18, length and payload. An empty "SJ"
    // record gives 0x53 ^ 0x4A ^ 0x18 ^ 0x00 = 0x01.
    for (std::size_t i = 2; i < record.size(); ++i)
        sum ^= std::uint8_t(record[i]);
    record += char(sum);
    record += "\r\n";
    return record;
}

// Formats a command and returns the result of SendLine. Callers with several commands add these
// results up and take a total of 0 to mean that all passed.
int G2ComNav::send(const char* format, ...) {
    char text[kCommandSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text - 2, format, args);
    va_end(args);
    return SendLine(text);
}

// Formats like send, but passes the line to SendSecretCommand and allows a single attempt.
int G2ComNav::sendSecret(const char* format, ...) {
    char text[kCommandSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text - 2, format, args);
    va_end(args);
    return SendLine(*this, text, -1, 1, 1000, true);
}

// Profile and model

const structModelG2* G2ComNav::model() const {
    // Null as long as no profile is set, so callers have to test the result.
    return ProfileSet() ? &ProfileSet()->CurrentModel() : nullptr;
}

int G2ComNav::hasLink(int kind) const {
    // Both values are bit masks; one shared bit is enough.
    const structModelG2* m = model();
    return m && (m->correctionModes & kind) ? 1 : 0;
}

double G2ComNav::antennaHeight() {
    return G2DriverProfile::AntennaHeight(ProfileSet());
}

int G2ComNav::editionNumber() const {
    return G2DriverProfile::Edition();
}

int G2ComNav::elevationMask() {
    return G2DriverProfile::ElevationMask(Profile());
}

// Checks texts before they are put into a command line. It stops at the first one that is empty or
// refused, reports it as "label: reason" and returns 0, so later texts are not looked at.
int G2ComNav::checkTexts(std::initializer_list<std::pair<const char*, std::string_view>> texts) {
    for (const auto& [label, text] : texts) {
        CString why;
        if (text.empty()) {
            why = L"The text may not be empty.";
        } else if (CheckCommandText(CString(std::string(text).c_str()), " ", &why) == 1) {
            continue;
        }
        G2DriverServices::Current().SetWaitFailText(CString(label) + L": " + why);
        return 0;
    }
    return 1;
}

// Without a user name in the profile, the receiver's serial number takes its place; corsPassword
// does the same. The serial number is empty after ResetParsing until it has been learned again.
std::string G2ComNav::corsUser() {
    const auto& name = Profile().netServerUsername;
    return name.IsEmpty() ? serialNumber_ : std::string(name.View());
}

std::string G2ComNav::corsPassword() {
    const auto& password = Profile().netServerPassword;
    return password.IsEmpty() ? serialNumber_ : std::string(password.View());
}

// Connection and configuration

int G2ComNav::Open() {
    Link().SetMode(1, 0);
    // Silences the port first, so that running logs do not mix with the version reply. Only that
    // reply decides whether opening succeeded.
    SendLine("unlogall thisport");
    return SendLine("log versiona") == kPass ? 1 : 0;
}

int G2ComNav::Initialize() {
    // Inactivity notices stay off while the commands run and come back on at the end, so any early
    // return added in between has to switch them on as well.
    Link().SetInactivityNotices(0);
    Link().SetInactivityPeriod(kInactivitySeconds);
    SetAntenna();
    SetElevationMask();
    QueryReceiverInfo();
    SendLine("undulation user 0");
    SetConstellations(enabledConstellations_);
    Link().SetInactivityNotices(1);
    // The results of the single steps are not collected; a refused setting does not stop the
    // start.
    return 1;
}

int G2ComNav::SetAntenna() {
    // Having no tilt sensor, or not being a rover, counts as success, because there is nothing to
    // set.
    if (IsTiltAvailable() != 1 || HasTiltHardware() != 1) return 1;
    return send("set anthigh %.3lf", antennaHeight()) == kPass ? 1 : 0;
}

int G2ComNav::SetElevationMask() {
    const int mask = elevationMask();
    int failures = send("ecutoff %d", mask);
    failures += send("gloecutoff %d", mask);
    failures += send("bd2ecutoff %d", mask);
    failures += send("rtkelevmask user %d", mask);
    // Recorded only when all four commands passed, so the stored mask is one that the receiver has
    // accepted for each of them.
    if (failures == 0) elevationMaskInUse_ = mask;
    return failures == 0 ? 1 : 0;
}

int G2ComNav::QueryReceiverInfo() {
    if (SendLine("log versiona") == kPass) return 1;
    // Without a reply, the details held so far may belong to another receiver or an earlier state,
    // so they are removed.
    hardware.Clear();
    return 0;
}

int G2ComNav::StartOutput() {
    SetCancel(0);
    int failures = 0;
    double interval = 1.0;
    // The solution and RTK rates have to match the log interval: code 2 gives 2 Hz and 0.5 s, code
    // 4 gives 5 Hz and 0.2 s, and any other code 1 Hz and 1 s. The two faster rates also ask for
    // the higher processor clock.
    switch (Profile().positionUpdateRate) {
    case 2:
        failures += SendLine("set cpufreq 624") + SendLine("set pvtfreq 2") + SendLine("set rtkfreq 2");
        interval = 0.5;
        break;
    case 4:
        failures += SendLine("set cpufreq 624") + SendLine("set pvtfreq 5") + SendLine("set rtkfreq 5");
        interval = 0.2;
        break;
    default:
        failures += SendLine("set cpufreq 416") + SendLine("set pvtfreq 1") + SendLine("set rtkfreq 1");
        break;
    }
    // One decimal is enough for 1.0, 0.5 and 0.2. An interval such as 0.05 would go out as 0.1, so
    // a faster rate needs another format too.
    failures += send("log bestposb ontime %.1f", interval);
    failures += send("log bestvelb ontime %.1f", interval);
    failures += send("log psrdopb ontime %.1f", interval);
    failures += SendLine("log satmsgb ontime 5");
    failures += SendLine("log refstationb ontime 5");
    failures += SendLine("log gpntr ontime 1");
    // The tilt logs run ten times a second and are requested only when the profile switches the
    // bubble on.
    if (IsTiltAvailable() == 1 && HasTiltHardware() == 1 && Profile().bubbleEnable == 1) {
        failures += SendLine("log tiltsensorstatusb ontime 0.1");
        failures += SendLine("log tiltcompensationparab ontime 0.1");
    }
    return failures == 0 ? 1 : 0;
}

int G2ComNav::StopOutput() {
    return SendLine("unlogall thisport") == kPass ? 1 : 0;
}

int G2ComNav::restartOutput() {
    StopOutput();
    StartOutput();
    return 1;
}

// Sends a lock or unlock for each of the three systems, so the outcome does not depend on what the
// receiver had set before. The reported mask changes only when all three passed.
int G2ComNav::SetConstellations(std::uint32_t mask) {
    int failures = SendLine(mask & G2Constellation::kGps ? "unlockoutsystem gps" : "lockoutsystem gps");
    failures +=
        SendLine(mask & G2Constellation::kGlonass ? "unlockoutsystem glonass" : "lockoutsystem glonass");
    failures += SendLine(mask & G2Constellation::kBeiDou ? "unlockoutsystem bd2" : "lockoutsystem bd2");
    if (failures != 0) return 0;
    SetReportedConstellations(mask);
    return 1;
}

int G2ComNav::SetNMEAOutput(int port, int rate, const int* sentences, int count) {
    // Port 4 is com1 and any other value means com3; the baud rate is set for com1 alone.
    const char* portText = port == 4 ? "com1" : "com3";
    StopOutput();
    int failures = 0;
    if (port == 4) failures += send("com %s %d", portText, baudOfCode(rate));
    // Clears the port before adding logs, so a sentence whose rate is now 0 disappears instead of
    // running on.
    failures += send("unlogall %s", portText);
    for (int i = 0; sentences && i < std::min(count, kNmeaSentences); ++i) {
        if (!kNmeaLogs[i] || sentences[i] == 0) continue;
        // The interval comes in milliseconds and is sent in seconds: 200 ms becomes "0.200".
        failures += send("log %s %s ontime %.3f", portText, kNmeaLogs[i],
                         G2Codec::GetIntervalMs(sentences[i]) * 0.001);
    }
    const structModelG2* m = model();
    // The receiver's own output is started again when the model is unknown or does not list this
    // port in nmeaPorts; otherwise it stays stopped.
    if (!m || (m->nmeaPorts & port) == 0) StartOutput();
    SendLine("saveconfig");
    return failures == 0 ? 1 : 0;
}

int G2ComNav::GetNMEAOutput(int& port, int& rate, int* sentences, int count) {
    StopOutput();
    // Emptied before asking, so a sentence missing from the receiver's list reads as 0 and not as
    // its former rate.
    nmeaRateCodes_.fill(0);
    int failures = SendLine("log comconfiga");
    failures += SendLine("log loglista");
    StartOutput();
    port = 4;
    rate = int(com1BaudCode_);
    // ZDA ... GLL, GNS (none), RMC, GST.
    const int codes[kNmeaSentences] = {nmeaRateCodes_[0],
                                       nmeaRateCodes_[1],
                                       nmeaRateCodes_[2],
                                       nmeaRateCodes_[3],
                                       nmeaRateCodes_[4],
                                       nmeaRateCodes_[5],
                                       0,
                                       nmeaRateCodes_[6],
                                       nmeaRateCodes_[7]};
    // The caller's array may be null or shorter than nine; entries beyond the ninth are left
    // untouched.
    for (int i = 0; sentences && i < std::min(count, kNmeaSentences); ++i)
        sentences[i] = codes[i];
    return failures == 0 ? 1 : 0;
}

// Logging and calibration

int G2ComNav::StartLogging(const char*, int rateCode, int) {
    // Output is stopped around the commands and started again on both paths, also when the rate
    // code has no interval byte and nothing is sent.
    StopOutput();
    const int interval = loggingIntervalByte(rateCode);
    int result = 0;
    if (interval != 0) {
        const std::uint8_t payload[] = {0x31, std::uint8_t(interval), 0x0A};
        // Two "SJ" records go out in this order, the first with the interval byte (1 for rate code
        // 16), the second empty. The result rests only on the "set static on" that follows.
        const std::string start = BinaryRecord("SJ", payload, sizeof payload);
        const std::string empty = BinaryRecord("SJ", nullptr, 0);
        WriteData(start.data(), int(start.size()));
        WriteData(empty.data(), int(empty.size()));
        result = SendLine("set static on") == kPass ? 1 : 0;
    }
    StartOutput();
    return result;
}

int G2ComNav::StopLogging() {
    return SendLine("set static off") == kPass ? 1 : 0;
}

int G2ComNav::calibrate(const char* command) {
    if (SendLine(command) != kPass) return 0;
    // The clock starts only after the receiver has accepted the command, so a refused start leaves
    // the earlier start time in place.
    calibrationStartTick_ = linkClock().Now();
    return 1;
}

int G2ComNav::cancelCalibration() {
    return SendLine("set calibration cancel") == kPass ? 1 : 0;
}

// Returns 1 while the calibration runs and 0 once it has ended. failed is written only on failure,
// so the caller has to set it to 0 beforehand.
int G2ComNav::calibrationProgress(int status, double percentPerMs, int& percent, int& failed) {
    const std::uint64_t elapsed = linkClock().Now() - calibrationStartTick_;
    // The percentage comes from elapsed time and not from the receiver: at 0.004 % per ms, 10
    // seconds show 40 %.
    percent = ClampedIntegerOf<int>(double(elapsed) * percentPerMs);
    // calibrate does not reset the stored status, which may still hold the end of an earlier run.
    // Without this wait, a repeated calibration could be reported as finished or failed at once.
    if (elapsed < kCalibrationSettleMs) return 1;
    if (status >= -3 && status <= -1) {
        failed = 1;
        return 0;
    }
    return status == 1 ? 0 : 1;
}

int G2ComNav::GetLevelCalibrationProgress(int& percent, int& failed) {
    return calibrationProgress(levelCalibrationStatus_, kLevelPercentPerMs, percent, failed);
}

int G2ComNav::GetCompassCalibrationProgress(int& percent, int& failed) {
    return calibrationProgress(compassCalibrationStatus_, kCompassPercentPerMs, percent, failed);
}

int G2ComNav::GetCalibrationDate(int& year, int& month, int& day, int&, int&, int&) {
    const bool valid1 = calibrationDate1_.GetStatus() == COleDateTime::valid;
    const bool valid2 = calibrationDate2_.GetStatus() == COleDateTime::valid;
    // When both dates are valid, the later one is given. The arguments for the time of day are
    // left untouched.
    const COleDateTime& date = valid1 && valid2 && calibrationDate2_.GetDate() > calibrationDate1_.GetDate()
                                   ? calibrationDate2_
                                   : calibrationDate1_;
    year = date.GetYear();
    month = date.GetMonth();
    day = date.GetDay();
    return 1;
}

int G2ComNav::HasTiltHardware() {
    for (std::uint32_t code : kTiltModels)
        if (modelCode_ == code) return 1;
    return 0;
}

// The sensor is used only when the profile is a rover's and the model is in the tilt list.
int G2ComNav::IsTiltAvailable() {
    return Profile().profileType == structProfileG2::kTypeRover && HasTiltHardware() == 1 ? 1 : 0;
}

std::uint32_t G2ComNav::GetStatusInfoMask() {
    return Profile().profileType == structProfileG2::kTypeRover ? 101 : 0;
}

// Corrections

int G2ComNav::SendCorrections(const std::uint8_t* bytes, int length) {
    // Splits the data into "VD" records in order; the last one takes what remains.
    // kCorrectionChunk may not exceed 255, because BinaryRecord would cut the payload and the rest
    // would be lost. Null or empty data sends nothing and still returns 1.
    for (int at = 0; bytes && at < length; at += kCorrectionChunk) {
        // The pause lies between records only: data of two and a half chunks goes out as three
        // records with two pauses.
        if (at > 0) linkClock().Pause(kCorrectionGapMs);
        const std::string record =
            BinaryRecord("VD", bytes + at, std::size_t(std::min(kCorrectionChunk, length - at)));
        WriteData(record.data(), int(record.size()));
    }
    return 1;
}

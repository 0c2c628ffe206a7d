// Second-generation Altus correction links: a device on COM1, a radio reached through the
// receiver, the receiver's cellular modem (data call, TCP client or server, NTRIP client or
// server, dynamic DNS) or the handheld's internet, as rover or reference station.
#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"

#include <cstdio>

namespace {

constexpr unsigned kTextReadRadio = 15143;
constexpr unsigned kTextWriteRadio = 15144;
constexpr unsigned kTextCorrections = 15150;
constexpr unsigned kTextListening = 26707;
constexpr int kIpParameterTries = 6;
constexpr int kSourcetableSeconds = 20;
constexpr int kSourcetableAttempts = 4;
constexpr std::size_t kSecretSize = 200;
constexpr std::size_t kTextSize = 200;
// Compared with the third cell-status byte. waitForModem deals with this value and with
// kModemError itself, which is why modemStateText has no text for them.
constexpr std::uint8_t kModemConnected = 4;
constexpr std::uint8_t kModemError = 254;

// The wait screen's failure text; 0 for the caller to return.
int refuse(const CString& text) {
    // Returning 0 lets a caller show the reason and fail in one statement, as dynamicDns does.
    G2DriverServices::Current().SetWaitFailText(text);
    return 0;
}

// The correction baud as the receiver names it; none (with a message) outside its rates.
const char* correctionBaud(const structProfileG2& p) {
    const char* text = AltusCommandText::BaudRate(p.correctionPort.Baud, 2400, 115200);
    if (!text) {
        CString why;
        why.Format(L"The receiver cannot take corrections at %d baud.", p.correctionPort.Baud);
        refuse(why);
    }
    return text;
}

// A profile text for a modem, NTRIP, TCP or dynamic-DNS command: escaped; empty with ok false
// (and a message) when it holds a line break or control character.
std::string commandText(const char* label, std::string_view text, bool& ok) {
    // The flag is lowered but not raised here, so one flag can collect the verdict on several
    // texts. The caller starts it at true and must test it before putting any of the texts into a
    // command.
    if (AltusCommandText::Check({{label, text}}, "") != 1) ok = false;
    return AltusCommandText::Escape(text, kTextSize);
}

std::string secretText(const char* label, std::string_view text, bool& ok) {
    if (AltusCommandText::Check({{label, text}}, "") != 1) ok = false;
    return AltusCommandText::Escape(text, kSecretSize);
}

// Turns a line result into a count of failed lines: refused (1) and no answer (2) both add 1, so a
// sum of these is the number of lines that did not pass.
int counted(int result) {
    return result == 0 ? 0 : 1;
}

const char* modemStateText(int state) {
    switch (state) {
    case 0:
        return "Mobile disabled";
    case 1:
        return "Mobile initializing ";
    case 2:
        return "Mobile in standby";
    case 3:
        return "Mobile connecting";
    case 5:
        return "Mobile disconnecting";
    case 6:
        return "Mobile searching";
    default:
        return "Mobile in uknown state";
    }
}

// The modem's error codes: the text, and whether the wait ends at once.
const char* modemErrorText(int code, bool& final) {
    // These codes make waitForModem give up at once. With the others, such as 3 or 7, it goes on
    // polling, and the modem may still connect.
    final = code == 1 || code == 2 || code == 4 || code == 6;
    switch (code) {
    case 0:
        return "";
    case 1:
        return "SIM card not detected";
    case 2:
        return "PIN code invalid";
    case 3:
        return "Connection error";
    case 4:
        return "SIM card blocked. PUK code required.";
    case 5:
        return "Modem not responding.";
    case 6:
        return "Battery too low for datacall.";
    case 7:
        return "Network register failed.";
    default:
        return "Unknown error";
    }
}

} // namespace

// Data link

int G2Altus2::StartDataLink(int mode, const G2DataPosition*, double latitude, double longitude, double height,
                            int stationId) {
    const structProfileG2& p = Profile();
    const std::uint32_t link = std::uint32_t(p.correctionMode);
    // The steps below can be silent for a long time, waitForModem for about two minutes. There is
    // no return before the notices are switched on again, and a new early return would leave them
    // off.
    Link().SetInactivityNotices(0);
    int ok = 1;
    switch (link) {
    case kLinkDevice:
        ok = deviceLink();
        break;
    case kLinkRadio:
        ok = radioLink(mode);
        break;
    case kLinkModem:
        ok = modemLink(mode);
        break;
    case kLinkInternet:
        ok = internetLink();
        break;
    default:
        break;
    }
    if (ok == 1 && link != kLinkNone && mode == 1) {
        waitStatus(kTextCorrections);
        ok = SetRoverCorrections(p.correctionMessage);
    } else if (ok == 1 && link != kLinkNone && mode == 2) {
        waitStatus(kTextCorrections);
        ok = StartBase(latitude, longitude, height, stationId);
    }
    Link().SetInactivityNotices(1);
    // Set only when both the link and the role succeeded. StopDataLink clears it.
    dataLinkStarted_ = ok == 1 ? 1 : 0;
    return ok == 1 ? 1 : 0;
}

int G2Altus2::deviceLink() {
    // Checked before the first command, so a baud rate the receiver does not have leaves the COM1
    // settings as they were.
    const char* baud = correctionBaud(Profile());
    if (!baud) return 0;
    const int failures = send("setCOMSettings, COM1, %s", baud);
    EditPVTMode("RTKFloat+RTKFixed", "");
    return failures == 0 ? 1 : 0;
}

int G2Altus2::radioLink(int mode) {
    const structProfileG2& p = Profile();
    const char* baud = correctionBaud(p);
    if (!baud) return 0;
    // Output stops before BT01 is handed over to the radio and starts again at the end. The
    // failures below are counted instead of returned, so that StartOutput is reached in those
    // cases too.
    StopOutput();
    int failures = send("setCOMSettings, COM1, %s", baud);
    const int radio = p.radioModel;
    // An unknown radio model fails here before any relay is opened. Modes other than 3 and 4 just
    // set the baud rate and leave the radio's own settings alone.
    if (radio != 2 && radio != 0x2000000 && radio != 0x4000000) {
        ++failures;
    } else if (mode == 3) {
        waitStatus(kTextReadRadio);
        // While the relay is on, what the handheld writes goes to the radio and not to the
        // receiver's command input. Every path that switches it on must switch it off again,
        // whether or not the radio answered.
        SetPortRelay(1);
        if (!QueryExternalRadio(radio)) ++failures;
        if (radio == 0x4000000 && instrumentType() == structProfileG2::kTypeRover)
            radioConfig.RemoveAllPowers();
        SetPortRelay(0);
    } else if (mode == 4) {
        waitStatus(kTextWriteRadio);
        SetPortRelay(1);
        // The radio's failure is only counted here, because the relay still has to be closed.
        if (!ConfigureExternalRadio(radio)) ++failures;
        SetPortRelay(0);
    }
    EditPVTMode("RTKFloat+RTKFixed", "");
    StartOutput();
    return failures == 0 ? 1 : 0;
}

int G2Altus2::dataCall(int mode) {
    if (SendCommandLine("setCellularParameters, on, off") != kPass) return 0;
    bool texts = true;
    // The number is checked for both roles, although only the rover dials it. A number with a
    // control character therefore also stops a reference station, which merely accepts calls.
    const std::string number = commandText("Dial number", Profile().modem.dialNumber.View(), texts);
    if (!texts) return 0;
    if (mode == 1) return send("SetCellularDataCall, on, Calling, %s, auto", number.c_str()) == 0 ? 1 : 0;
    if (mode == 2) return SendCommandLine("SetCellularDataCall, on, Accepting, , auto") == kPass ? 1 : 0;
    return 1;
}

int G2Altus2::modemLink(int mode) {
    const structProfileG2& p = Profile();
    EditPVTMode("RTKFloat+RTKFixed", "");
    bool texts = true;
    const std::string pin = secretText("PIN", p.gsmPIN.View(), texts);
    const std::string apn = commandText("APN", p.gsmAPN.View(), texts);
    const std::string user = commandText("User", p.gsmUsername.View(), texts);
    const std::string password = secretText("Password", p.gsmPassword.View(), texts);
    // All four texts are checked before the first command, so a bad one leaves the modem
    // untouched.
    if (!texts) return 0;
    // The PIN goes ahead of the commands that switch the modem on. An empty PIN means none is
    // sent, and a refused one ends the set-up here.
    if (!pin.empty() && SendSecretLine("setCellularPIN, " + pin) != kPass) return 0;
    // A data call needs no network login, so it skips the APN line and the wait for the modem.
    if (p.modem.mode == kModemDataCall) return dataCall(mode);
    char line[kCommandSize];
    std::snprintf(line, sizeof line, "setCellularParameters, on, on, \"%s\", \"%s\", \"%s\"", apn.c_str(),
                  user.c_str(), password.c_str());
    // The line holds the APN password, so it goes out as a secret.
    if (SendSecretLine(line) != kPass) return 0;
    // The commands in modemConnection rely on a connected modem, so they are not sent until the
    // wait has succeeded.
    if (waitForModem() != 1) return 0;
    return modemConnection();
}

// The connection over the modem once it is connected; 1 done.
int G2Altus2::modemConnection() {
    const structProfileG2& p = Profile();
    switch (p.modem.mode) {
    case kModemTcpClient: {
        bool texts = true;
        const std::string host = commandText("Host", p.networkIPAddress.View(), texts);
        if (!texts) return 0;
        // This names the remote host for the receiver's IPR1 connection. What is read from it is
        // chosen later, when SetRoverCorrections sends its setDataInOut line for IPR1.
        return send("setIPReceiveSettings, IPR1, %d, TCP, %s", int(p.networkPort), host.c_str()) == 0 ? 1 : 0;
    }
    case kModemTcpServer:
        return tcpServer();
    case kModemDynamicDns:
        return dynamicDns();
    case kModemNtripServer: {
        bool texts = true;
        const std::string host = commandText("Host", p.ntripIPAddress.View(), texts);
        const std::string user = commandText("User", p.ntripUsername.View(), texts);
        const std::string password = secretText("Password", p.ntripPassword.View(), texts);
        const std::string mount = commandText("Mount point", p.ntripCasterMountpoint.View(), texts);
        if (!texts) return 0;
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "setNTRIPSettings, NTR1, Server, %s, %d, %s, %s, %s, v2",
                      host.c_str(), int(p.ntripPort), user.c_str(), password.c_str(), mount.c_str());
        return SendSecretLine(line) == kPass ? 1 : 0;
    }
    default:
        // The NTRIP client is set up by ConnectNTRIP.
        return 1;
    }
}

// Polls the cell status up to 120 times, one second apart, so it lasts about two minutes at most.
// It ends early on a connection, a final error, a cancel or a status it could not read.
int G2Altus2::waitForModem() {
    CString failure;
    int result = 0;
    for (int poll = 1; poll <= kModemPolls; ++poll) {
        std::array<std::uint8_t, 4> status{};
        // The status could not be read within its time limit. The wait ends as failed, with
        // whatever error text an earlier poll left, or none.
        if (GetCellStatus(status) != 1) break;
        const int state = status[2];
        if (state == kModemConnected) {
            waitStatus(CString(L"Mobile connected"));
            // Gives the fresh connection three seconds before modemConnection sends its commands.
            pause(3000);
            result = 1;
            break;
        }
        if (state == kModemError) {
            bool final = false;
            // The text is kept across polls. If error 3 shows at poll 5 and the modem then stays
            // at connecting until poll 120, the wait screen ends with "Connection error".
            failure = CString(modemErrorText(status[3], final));
            if (final) break;
        } else {
            waitStatus(CString(modemStateText(state)));
        }
        // Leaves before the pause, as no further poll would follow it.
        if (poll == kModemPolls) break;
        pause(1000);
        if (IsCancelled() == 1) break;
    }
    // Reached by every way out of the loop. After a cancel without an earlier error the text is
    // empty.
    if (result != 1) G2DriverServices::Current().SetWaitFailText(failure);
    return result;
}

int G2Altus2::tcpServer() {
    const structProfileG2& p = Profile();
    // Drops the parameters of an earlier server before the new one is set up and listed.
    ipParameters_.clear();
    if (send("setIPServerSettings, IPS1, %d, TCP", int(p.networkPort)) != 0) return 0;
    // Starts as "no answer", so that a cancel before the first listing ends as a failure and not
    // as a success.
    int listed = kNoAnswer;
    for (int i = 0; i < kIpParameterTries && listed != kPass && IsCancelled() == 0; ++i) {
        // The pause comes before each of the six tries, so the receiver has two seconds before the
        // first one and at least twelve before the last has failed.
        pause(2000);
        listed = SendCommandLine("lstInternalFile, ipparameters");
    }
    if (listed != kPass) return 0;
    // Read after the listing has passed, because the user needs the address and port the receiver
    // now listens on to point a rover at it.
    const G2DataCorrection& c = WorkingData().correction;
    CString info;
    info.Format(Text(kTextListening), c.receiverAddress.GetString(), int(c.receiverPort));
    G2DriverServices::Current().SetWaitInfoText(info);
    return 1;
}

int G2Altus2::dynamicDns() {
    const structProfileG2& p = Profile();
    const int provider = p.ddnsProvider;
    // Providers other than 1 and 2 leave the domain empty and are refused below, before any
    // command is sent.
    const CString domain = provider == 1 || provider == 2
                               ? G2DriverServices::Current().GetDynamicDNSDomain(provider)
                               : CString();
    if (domain.IsEmpty())
        return refuse(L"The dynamic DNS service has no domain set up in the program settings.");
    bool texts = true;
    const std::string service = commandText("Dynamic DNS domain", domain.narrow(), texts);
    const std::string user = commandText("User", p.ddnsUsername.View(), texts);
    const std::string password = secretText("Password", p.ddnsPassword.View(), texts);
    const std::string host = commandText("Host name", p.ddnsHostName.View(), texts);
    if (!texts) return 0;
    char line[kCommandSize];
    std::snprintf(line, sizeof line, "setDynamicDNS, %s, %s, %s, %s, Cell", service.c_str(), user.c_str(),
                  password.c_str(), host.c_str());
    int failures = counted(SendSecretLine(line));
    // The server line is sent even when the dynamic DNS line failed; either failure makes the
    // result 0.
    failures += send("setIPServerSettings, IPS1, %d, TCP", int(p.ddnsPort));
    return failures == 0 ? 1 : 0;
}

int G2Altus2::internetLink() {
    const structProfileG2& p = Profile();
    waitStatus(CString(L"Testing internet connection"));
    EditPVTMode("RTKFloat+RTKFixed", "");
    SendCommandLine("setNMEAOutput, Stream8, none, none, off");
    // Where the corrections go, and the receiver port they go to, must be set before Connect
    // starts the flow.
    internet().SetDelivery(G2InternetServices::kDeliverToReceiver);
    internet().SetReceiverPort(p.internetDataPort, p.correctionPort.Baud, 8, 1, 0);
    switch (p.internetMode) {
    case G2InternetServices::kNetworkClient:
        internet().SetNetworkClient(p.networkIPAddress.GetText(), p.networkPort, p.networkUsername.GetText(),
                                    CString(std::string(p.networkPassword.View())), p.networkNMEA);
        return internet().Connect(G2InternetServices::kNetworkClient) == 1 ? 1 : 0;
    case G2InternetServices::kNtripClient:
        waitStatus(CString(L"Testing internet connection"));
        // For an NTRIP client this step only fetches the list of mount points, which also proves
        // that the caster can be reached. The connection itself is made by ConnectNTRIP, once a
        // mount point is known.
        return internet().GetSourcetable(p.ntripIPAddress.GetText(), p.ntripPort, sourcetable, CString(),
                                         CString()) == 1
                   ? 1
                   : 0;
    case G2InternetServices::kNtripServer:
        waitStatus(CString(L"Initializing NTRIPServer"));
        internet().SetServer(p.ntripIPAddress.GetText(), p.ntripPort, p.ntripCasterMountpoint.GetText(),
                             CString(std::string(p.ntripPassword.View())));
        return internet().Connect(G2InternetServices::kNtripServer) == 1 ? 1 : 0;
    default:
        return 1;
    }
}

int G2Altus2::StopDataLink() {
    // The handheld's own forwarding ends first, as the command lines below need the same path to
    // the receiver.
    internet().Disconnect();
    // All five lines are sent whichever link was in use, and a failed one does not hold back the
    // rest. The method can thus clear a link that was only partly set up, though one refused line
    // makes the result 0.
    int failures = counted(SendCommandLine("setDataInOut, COM1, , SBF+NMEA"));
    failures += counted(SendCommandLine("setDynamicDNS, off"));
    failures += counted(SendCommandLine("setNTRIPSettings, NTR1, off"));
    failures += counted(SendCommandLine("SetCellularDataCall, off"));
    failures += counted(SendCommandLine("setCellularParameters, off, off"));
    pause(5000);
    // Takes the receiver back to the modes Initialize sets; the link methods had added the RTK
    // modes.
    EditPVTMode("StandAlone+DGPS", "");
    // The flag goes first: an epoch in between must not report the link again.
    dataLinkStarted_ = 0;
    WorkingData().correction.linkStatus = L"Disconnected";
    // Publishes right away, so the "Disconnected" status does not have to wait for the next epoch.
    PublishPosition(0, 0);
    return failures == 0 ? 1 : 0;
}

// Rover and reference station

int G2Altus2::SetRoverCorrections(int format) {
    int failures = counted(SendCommandLine("setPVTMode, Rover"));
    // Format -1 means rover mode alone: the usage lines and the input of the connection stay as
    // they are.
    if (format == -1) return failures == 0 ? 1 : 0;
    // Formats not listed below keep "auto", which leaves it to the receiver to recognise the
    // corrections. Formats 4 and 8 are both taken as CMRv2.
    const char* input = "auto";
    switch (format) {
    case 1:
        failures += counted(SendForwardedCommand("setRTCMv2Usage, all"));
        input = "RTCMv2";
        break;
    case 2:
        failures += counted(SendForwardedCommand("setRTCMv3Usage, all"));
        input = "RTCMv3";
        break;
    case 4:
    case 8:
        failures += counted(SendForwardedCommand("setCMRv2Usage, all"));
        input = "CMRv2";
        break;
    default:
        break;
    }
    // The input must be set on the connection the link delivers to: COM1 for a device, DCL1 for a
    // data call, IPR1 for a TCP client, BT01 for the handheld's internet. Other links get no input
    // line here. Over BT01 the input is "auto" whatever the format.
    const structProfileG2& p = Profile();
    if (p.correctionMode == kLinkDevice) {
        failures += send("setDataInOut, COM1, %s", input);
    } else if (p.correctionMode == kLinkModem && p.modem.mode == kModemDataCall) {
        failures += send("setDataInOut, DCL1, %s", input);
    } else if (p.correctionMode == kLinkModem && p.modem.mode == kModemTcpClient) {
        failures += send("setDataInOut, IPR1, %s", input);
    } else if (p.correctionMode == kLinkInternet) {
        failures += counted(SendCommandLine("setDataInOut, BT01, auto"));
    }
    return failures == 0 ? 1 : 0;
}

// The names must match the connections the link methods set up: tcpServer and dynamicDns both open
// IPS1, and the NTRIP lines use NTR1. An empty name makes StartBase fail.
std::string G2Altus2::baseConnection() {
    const structProfileG2& p = Profile();
    if (p.correctionMode == kLinkDevice || p.correctionMode == kLinkRadio) return "COM1";
    if (p.correctionMode != kLinkModem) return {};
    switch (p.modem.mode) {
    case kModemDataCall:
        return "DCL1";
    case kModemNtripClient:
    case kModemNtripServer:
        return "NTR1";
    case kModemTcpServer:
    case kModemDynamicDns:
        return "IPS1";
    default:
        // Reached for a TCP client, for instance, whose IPR1 connection is set up for receiving.
        refuse(L"The receiver cannot send corrections over this mobile connection.");
        return {};
    }
}

int G2Altus2::StartBase() {
    const structProfileG2& p = Profile();
    return StartBase(p.reference.latitude, p.reference.longitude, p.reference.height, p.reference.id);
}

int G2Altus2::StartBase(double latitude, double longitude, double height, int stationId) {
    // The receiver reduces its positions to the ground mark with the antenna offset it was given
    // (setAntennaOffset), and takes the static position as the mark's: no antenna height is added.
    int failures =
        send("setStaticPosGeodetic, Geodetic1, %.8f, %.8f, %.3f, WGS84", latitude, longitude, height);
    // Static mode refers to Geodetic1, so the position has to be stored under that name first.
    failures += counted(SendCommandLine("setPVTMode, Static, , Geodetic1"));
    // Without an accepted position or static mode no correction output is set up, so a station
    // does not send corrections for a wrong place.
    if (failures != 0) return 0;
    const std::string connection = baseConnection();
    if (connection.empty()) return 0;
    const char* c = connection.c_str();
    const char* formatName = nullptr;
    switch (Profile().correctionMessage) {
    case 1: {
        const int set = Profile().correctionMsgRTCM;
        if (set == 1 || set == 2 || set == 4) {
            for (const char* command : {"setRTCMv2Interval, RTCM1, 1", "setRTCMv2Interval, RTCM3, 15",
                                        "setRTCMv2Interval, RTCM16, 15", "setRTCMv2Interval, RTCM22, 15",
                                        "setRTCMv2Interval, RTCM23|24, 30"})
                failures += counted(SendCommandLine(command));
            // Set 1 has no RTCM18|19 in its message list below, so it needs no interval for them.
            if (set != 1) failures += counted(SendCommandLine("setRTCMv2IntervalObs, RTCM18|19, 1"));
            failures += send("setRTCMv2Formatting, %d", stationId);
            // Set 1 sends the code corrections (RTCM1), set 2 the raw carrier and code
            // observations (RTCM18|19), and set 4 both. Station position and antenna messages go
            // with each.
            const char* messages = set == 1   ? "RTCM1+RTCM3+RTCM22+RTCM23|24"
                                   : set == 2 ? "RTCM3+RTCM18|19+RTCM22+RTCM23|24"
                                              : "RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24";
            failures += send("setRTCMv2Output, %s, %s", c, messages);
        }
        formatName = "RTCMv2";
        break;
    }
    case 2:
        // The handheld's own output is silent while the RTCM 3 lines are sent and starts again
        // before the connection is switched over.
        StopOutput();
        // Observations go every second and station data every ten. An interval is set for a pair
        // of messages, so "RTCM1003|4" also governs the RTCM1004 that the output line picks.
        for (const char* command : {"setRTCMv3Interval, RTCM1003|4, 1", "setRTCMv3Interval, RTCM1011|12, 1",
                                    "setRTCMv3Interval, RTCM1005|6, 10", "setRTCMv3Interval, RTCM1033, 10",
                                    "setRTCMv3Interval, RTCM1230, 10"})
            failures += counted(SendCommandLine(command));
        failures += send("setRTCMv3Formatting, %d", stationId);
        failures += send("setRTCMv3Output, %s, RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230", c);
        StartOutput();
        formatName = "RTCMv3";
        break;
    case 4:
        // CMR0 and CMR3 go every second and CMR1 every fifteen.
        for (const char* command :
             {"setCMRv2Interval, CMR0, 1", "setCMRv2Interval, CMR1, 15", "setCMRv2Interval, CMR3, 1"})
            failures += counted(SendCommandLine(command));
        failures += send("setCMRv2Formatting, %d", stationId);
        failures += send("setCMRv2Output, %s, CMR0+CMR1+CMR3", c);
        formatName = "CMRv2";
        break;
    default:
        // Any other format fails here, when the position and static mode have already been
        // accepted by the receiver.
        return 0;
    }
    // The connection is switched to the format only when each line before it passed, so it does
    // not start sending a half-configured message set.
    if (failures != 0) return 0;
    return send("setDataInOut, %s, auto, %s", c, formatName) == 0 ? 1 : 0;
}

// NTRIP

int G2Altus2::GetSourcetable(int) {
    const structProfileG2& p = Profile();
    // Output is off while the table is fetched, and comes back on below whether or not the fetch
    // worked.
    StopOutput();
    int ok = 1;
    if (p.correctionMode == kLinkModem) {
        // Emptied first, so that entries of another caster do not mix with the new list.
        sourcetable.RemoveAll();
        bool texts = true;
        const std::string host = commandText("Host", p.ntripIPAddress.View(), texts);
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "lstNTRIPSourceTable, %s, %d", host.c_str(), int(p.ntripPort));
        // When the host text was refused nothing is sent, since the flag is tested first.
        // Otherwise each of up to four attempts may wait 20 seconds, so a dead caster can hold the
        // caller for well over a minute.
        ok = texts && SendCommandLine(line, kSourcetableSeconds, kSourcetableAttempts, 2000) == kPass ? 1 : 0;
    } else if (p.correctionMode == kLinkInternet) {
        ok = internet().GetSourcetable(p.ntripIPAddress.GetText(), p.ntripPort, sourcetable, CString(),
                                       CString()) == 1
                 ? 1
                 : 0;
    }
    StartOutput();
    return ok;
}

int G2Altus2::ConnectNTRIP(const char* mountPoint, int, int ggaFlag) {
    const structProfileG2& p = Profile();
    const std::string mount = mountPoint ? mountPoint : "";
    int ok = 1;
    if (p.correctionMode == kLinkModem) {
        bool texts = true;
        const std::string host = commandText("Host", p.ntripIPAddress.View(), texts);
        const std::string user = commandText("User", p.ntripUsername.View(), texts);
        const std::string password = secretText("Password", p.ntripPassword.View(), texts);
        const std::string point = commandText("Mount point", mount, texts);
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "setNTRIPSettings, NTR1, Client, %s, %d, %s, %s, %s, v2, %s",
                      host.c_str(), int(p.ntripPort), user.c_str(), password.c_str(), point.c_str(),
                      ggaFlag == 1 ? "sec5" : "off");
        // A refused text stops the line from going out, and the line carries the caster password,
        // so it is sent as a secret. With ggaFlag 1 it ends in "sec5", otherwise in "off".
        ok = texts && SendSecretLine(line) == kPass ? 1 : 0;
        // Asks again for the base station and input link blocks on Stream6, with the same line as
        // StartOutput, so the state of the new link is reported.
        if (ok == 1)
            ok = send("setSBFOutput, Stream6, %s, BaseStation+InputLink, Onchange",
                      connectionName_.c_str()) == 0
                     ? 1
                     : 0;
    } else if (p.correctionMode == kLinkInternet) {
        // The list is emptied first, so that the chosen mount point is the single entry Connect
        // finds.
        internet().RemoveAllCasters();
        internet().AddCaster(p.ntripIPAddress.GetText(), p.ntripPort, CString(mount),
                             p.ntripUsername.GetText(), CString(std::string(p.ntripPassword.View())), ggaFlag,
                             1.0, 1, 3, 1);
        ok = internet().Connect(G2InternetServices::kNtripClient) == 1 ? 1 : 0;
    }
    // Runs for every link kind and also after a failed connection. Its own result does not change
    // what is returned.
    SetRoverCorrections(p.correctionMessage);
    return ok;
}

// The radio behind COM1, reached from BT01

int G2Altus2::SetPortRelay(int on) {
    if (on == 1) {
        int failures = counted(SendCommandLine("setDaisyChainMode, all, Raw"));
        // The present modes are asked for before the lines below overwrite them. SetPortRelay(0)
        // restores the ports from the stored answers.
        failures += counted(SendCommandLine("getDataInOut, COM1"));
        failures += counted(SendCommandLine("getDataInOut, BT01"));
        failures += counted(SendCommandLine("setDataInOut, COM1, CMD, SBF+NMEA"));
        // The two ports are crossed over: what COM1 receives goes into DC1, which BT01 sends out,
        // and what BT01 receives goes into DC2, which COM1 sends out.
        failures += counted(SendCommandLine("setDataInOut, COM1, DC1, DC2"));
        // BT01 comes last, because from here on the handheld's bytes pass to COM1 and are no
        // longer read as commands. A later setting would end up at the radio.
        failures += counted(SendCommandLine("setDataInOut, BT01, DC2, DC1"));
        return failures == 0 ? 1 : 0;
    }
    // Ends the pass-through so that BT01 takes commands again. Its result is not counted, since
    // the lines below show whether the receiver is listening.
    SendCommandLine("SSSSSSSSSS", -1, 2);
    int failures = 0;
    // The old modes are put back only when both input and output are known. Otherwise BT01 gets
    // commands in and SBF+NMEA out, which the driver needs to go on talking to the receiver, and
    // COM1 is switched to none.
    if (!bt01InputModes_.empty() && !bt01OutputModes_.empty())
        failures += send("setDataInOut, BT01, %s, %s", bt01InputModes_.c_str(), bt01OutputModes_.c_str());
    else
        failures += counted(SendCommandLine("setDataInOut, BT01, CMD, SBF+NMEA"));
    if (!com1InputModes_.empty() && !com1OutputModes_.empty())
        failures += send("setDataInOut, COM1, %s, %s", com1InputModes_.c_str(), com1OutputModes_.c_str());
    else
        failures += counted(SendCommandLine("setDataInOut, COM1, none, none"));
    return failures == 0 ? 1 : 0;
}

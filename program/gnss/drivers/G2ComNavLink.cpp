// The correction links of ComNav receivers: a device on the first port, the internal radio, the
// internal GSM/GPRS modem and the handheld's internet connection; rover and reference set-ups.
#include "program/gnss/drivers/G2ComNav.h"

#include "program/gnss/drivers/G2InternetServices.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <cstdio>

namespace {

// StartDataLink runs on the caller's thread, so that thread is held for the full ten seconds
// whenever the radio link is started, whatever the purpose.
constexpr unsigned kRadioSwitchMs = 10000;
constexpr unsigned kDialMs = 5000;
constexpr unsigned kDisconnectMs = 8000;
// Given for a single attempt, so it is also the longest that one source table request can wait.
constexpr int kSourcetableSeconds = 120;
constexpr int kRadioReadAttempts = 4;
// Wait-screen texts.
constexpr unsigned kTextReadingRadio = 15143;
constexpr unsigned kTextWritingRadio = 15144;
constexpr unsigned kTextCorrections = 15150;
// Modem uses.
constexpr int kModemDataCall = 2;
constexpr int kModemCaster = 8;
constexpr int kModemNetServer = 2048;
// Correction formats.
constexpr int kRtcm2 = 1, kRtcm3 = 2, kCmr = 4, kMsm4 = 32, kMsm5 = 64, kOwnFormat = 0x8000;

void waitStatus(const CString& text) {
    G2DriverServices::Current().SetWaitStatusText(text);
}

// The view need not end in a NUL, so it is copied into a std::string before c_str() is taken.
CString wide(std::string_view text) {
    return CString(std::string(text).c_str());
}

} // namespace

// The option is ignored; the link kind decides. On the modem link the list is filled by
// sourcetableLog on the monitor thread while the command below waits. The internet source fills it
// directly, and other kinds return 1 without touching it.
int G2ComNav::GetSourcetable(int) {
    structProfileG2& p = Profile();
    const int kind = p.correctionMode;
    if (kind == kLinkModem) {
        // A list that already has entries is kept as the answer. A caller that needs a fresh one
        // empties it first, as linkModem does.
        if (sourcetable.GetCount() > 0) return 1;
        // The values are separated by single spaces in the command, so a blank one or one with a
        // space inside would shift those after it.
        if (checkTexts({{"NTRIP address", p.ntripIPAddress.View()},
                        {"NTRIP user", p.ntripUsername.View()},
                        {"NTRIP password", p.ntripPassword.View()}}) != 1)
            return 0;
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "tst setcors %s %d %s %s", p.ntripIPAddress.c_str(),
                      int(p.ntripPort), p.ntripUsername.c_str(), p.ntripPassword.c_str());
        // corsSetupActive_ is 0 here, so an "OK!" does not end the wait; only the source table log
        // does. A line send reports kPass where this operation reports 1, hence the conversion.
        return SendLine(*this, line, kSourcetableSeconds, 1, 1000, true) == kPass ? 1 : 0;
    }
    if (kind == kLinkInternet) return internet().ProfileSourcetable(p, sourcetable);
    return 1;
}

int G2ComNav::ConnectNTRIP(const char* mountPoint, int, int sendPosition) {
    structProfileG2& p = Profile();
    // The receiver is set up as a rover before it is given a mount point. The outcome of this step
    // does not enter the result.
    SetRoverCorrections(p.correctionMessage);
    // A null mount point becomes an empty text, which checkTexts then refuses on the modem link.
    const std::string_view mount = mountPoint ? mountPoint : "";
    if (p.correctionMode == kLinkModem) {
        if (checkTexts({{"Mount point", mount}}) != 1) return 0;
        const int result = send("tst setcorsmp %s client", std::string(mount).c_str());
        // Sent whether or not the mount point was accepted, and not counted in the result.
        SendLine("saveconfig");
        return result == kPass ? 1 : 0;
    }
    if (p.correctionMode == kLinkInternet)
        return internet().ConnectProfileCaster(p, std::string(mount).c_str(), sendPosition);
    return 1;
}

// Clears a fixed position and the logs that a reference station set-up may have left. Only the
// answer to "log loglista" decides the result; the other commands are sent uncounted.
int G2ComNav::SetRoverCorrections(int) {
    // logListLine only ever sets this flag, so a 1 left by an earlier listing would silence com1
    // without cause.
    binaryLogOnCom1_ = 0;
    SendLine("fix none");
    const int result = SendLine("log loglista");
    // com1 is silenced only when the list showed a binary log on it; a port carrying text logs
    // alone keeps them.
    if (result == kPass && binaryLogOnCom1_ == 1) SendLine("unlogall com1");
    SendLine("unlogall com2");
    SendLine("rtkobsmode 0");
    SendLine("rtksource auto");
    SendLine("saveconfig");
    return result == kPass ? 1 : 0;
}

// Start of the correction link

int G2ComNav::linkDevice() {
    // StartBase addresses its commands to portName_, so each link that feeds a reference station
    // has to name its port before that call.
    portName_ = "com1";
    // A send gives 0, 1 or 2, so the sum is not a count: one refused line and one unanswered line
    // make 3. Only the test against 0 has a meaning.
    int failures = send("com com1 %d", Profile().correctionPort.Baud);
    failures += SendLine("set datalink radio off");
    failures += SendLine("set datalink gprs off");
    return failures;
}

int G2ComNav::startRadioParameters(int roverDigit, int attempts) {
    const G2DataRadioConfig& radio = radioConfig;
    char line[kCommandSize];
    // The frequency goes out in hundreds, the reverse of radioSettingsLine. 460500000 with rover
    // digit 1, protocol 2 and power 1 gives "$$0000A4605000121", to which the checksum is added. A
    // "$$SR" line confirms it.
    std::snprintf(line, sizeof line, "$$0000A%7.0f%1d%1d%1d", radio.frequency / 100.0, roverDigit,
                  radio.GetSelectedProtocol(), radio.GetSelectedPower());
    const int result = SendLine(AppendChecksum(line), -1, attempts);
    // An extra line end written past SendLine, so no reply is waited for.
    WriteData("\r\n", 2);
    return result;
}

// Purposes 1 and 2 read the radio's settings, write them back with the role digit and ask for the
// corrections set-up through configure. Purpose 3 only reads into radioConfig, and purpose 4 only
// writes what radioConfig holds.
int G2ComNav::linkRadio(int purpose, int& configure) {
    portName_ = "com2";
    int failures = SendLine("set datalink gprs off");
    failures += SendLine("set datalink radio on");
    CLinkServices::Current().Clock().Pause(kRadioSwitchMs);
    // Tested after the pause, so a failed switch still costs the wait, but nothing is sent to the
    // radio.
    if (failures != 0) return failures;
    const std::string readParameters = AppendChecksum("$$00118readpara");
    switch (purpose) {
    case 1:
    case 2:
        // The reply makes radioSettingsLine refill radioConfig, so the line written next repeats
        // the radio's own frequency, protocol and power.
        failures += SendLine(readParameters, -1, kRadioReadAttempts);
        WriteData("\r\n", 2);
        // Without a good reply radioConfig may hold older settings, which must not be written to
        // the radio.
        if (failures != 0) return failures;
        failures += startRadioParameters(purpose == 1 ? 1 : 0, 1);
        failures += SendLine("interfacemode com2 auto auto on");
        configure = 1;
        return failures;
    case 3:
        waitStatus(Text(kTextReadingRadio));
        failures += SendLine(readParameters, -1, kRadioReadAttempts);
        WriteData("\r\n", 2);
        return failures;
    case 4:
        waitStatus(Text(kTextWritingRadio));
        // This purpose names no role, so the edition does: the server edition gets 0, the digit of
        // a reference station, and the others 1, the digit of a rover.
        return startRadioParameters(editionNumber() == kEditionServer ? 0 : 1, 1);
    default:
        return failures;
    }
}

int G2ComNav::linkModem(int& configure) {
    structProfileG2& p = Profile();
    const int mode = p.modem.mode;
    // For another mode nothing is sent and no failure is counted.
    if (mode != kModemDataCall && mode != kModemCaster && mode != kModemNetServer) return 0;
    int failures = SendLine("set datalink radio off");
    failures += SendLine("set datalink gprs on");
    failures += SendLine("tst connect com2 gprs");
    if (mode == kModemDataCall) {
        // The server edition names the modem as its port, because StartBase will send its logs
        // there. The other editions dial and leave portName_ as it was.
        if (editionNumber() == kEditionServer) {
            portName_ = "gprs";
            failures += SendLine("set datalink gsm Server");
        } else {
            if (checkTexts({{"Dial number", p.modem.dialNumber.View()}}) != 1) return failures + 1;
            failures += SendLine("interfacemode gprs auto auto on");
            failures += send("set datalink gsm Client %s", p.modem.dialNumber.c_str());
            // A refused dial skips the pause and leaves configure at 0.
            if (failures != 0) return failures;
            CLinkServices::Current().Clock().Pause(kDialMs);
        }
        configure = 1;
        return failures;
    }
    if (checkTexts({{"APN", p.gsmAPN.View()},
                    {"GSM user", p.gsmUsername.View()},
                    {"GSM password", p.gsmPassword.View()}}) != 1)
        return failures + 1;
    // This mode ends with the list of mount points and leaves configure at 0. The rover set-up and
    // the mount point follow in ConnectNTRIP.
    if (mode == kModemCaster) {
        failures += sendSecret("tst setgprs %s %s %s", p.gsmAPN.c_str(), p.gsmUsername.c_str(),
                               p.gsmPassword.c_str());
        failures += SendLine("interfacemode gprs auto auto on");
        waitStatus(L"Testing internet connection");
        // Without this GetSourcetable would return the stored list at once and the connection
        // would go untested.
        sourcetable.RemoveAll();
        failures += GetSourcetable(1) == 1 ? 0 : 1;
        return failures;
    }
    // While this is 1, okConfirms accepts an "OK!" for "tst setcors". It has to return to 0 on
    // each way out, or a later source table request would be confirmed before its table came.
    corsSetupActive_ = 1;
    failures +=
        sendSecret("tst setgprs %s %s %s", p.gsmAPN.c_str(), p.gsmUsername.c_str(), p.gsmPassword.c_str());
    // Kept in named strings because checkTexts takes views and the command below takes their
    // c_str().
    const std::string user = corsUser(), password = corsPassword();
    if (checkTexts({{"Network server", p.netServerIPAddress.View()},
                    {"Network server user", user},
                    {"Network server password", password}}) != 1) {
        corsSetupActive_ = 0;
        return failures + 1;
    }
    failures += sendSecret("tst setcors %s %d %s %s", p.netServerIPAddress.c_str(), int(p.netServerPort),
                           user.c_str(), password.c_str());
    if (editionNumber() == kEditionServer) {
        // The serial number serves as the mount point. It is empty until versionLine has read a
        // version reply.
        failures += send("tst setcorsmp %s server", serialNumber_.c_str());
        configure = 1;
    } else if (checkTexts({{"Base ID", p.netServerBaseID.View()}}) != 1) {
        // Counted without an early return, so the port name and the flag below are still set.
        ++failures;
    } else {
        failures += send("tst setcorsmp %s client", p.netServerBaseID.c_str());
        failures += SendLine("interfacemode gprs auto auto on");
    }
    portName_ = "gprs";
    corsSetupActive_ = 0;
    return failures;
}

int G2ComNav::linkInternet(int& configure) {
    structProfileG2& p = Profile();
    // Neither result is counted, so a failed switch-off does not stop the internet link.
    if (hasLink(kLinkRadio)) SendLine("set datalink radio off");
    if (hasLink(kLinkModem)) SendLine("set datalink gprs off");
    waitStatus(L"Testing internet connection");
    G2InternetServices& source = internet();
    switch (p.internetMode) {
    case G2InternetServices::kNetworkClient:
        source.SetDelivery(G2InternetServices::kDeliverToDriver);
        source.SetNetworkClient(wide(p.networkIPAddress.View()), p.networkPort,
                                wide(p.networkUsername.View()), wide(p.networkPassword.View()),
                                p.networkNMEA);
        configure = 1;
        return source.Connect(G2InternetServices::kNetworkClient) == 1 ? 0 : 1;
    case G2InternetServices::kNtripClient:
        waitStatus(L"Testing internet connection");
        source.SetDelivery(G2InternetServices::kDeliverToDriver);
        // Only the list is fetched, with empty user and password; configure stays 0 and
        // ConnectNTRIP does the rest.
        return source.GetSourcetable(wide(p.ntripIPAddress.View()), p.ntripPort, sourcetable, CString(),
                                     CString()) == 1
                   ? 0
                   : 1;
    case G2InternetServices::kNtripServer: {
        waitStatus(L"Initializing NTRIPServer");
        portName_ = "com1";
        // The same baud rate goes to the receiver's com1 here and to the handheld's serial port
        // below; the two ends must agree for the corrections to be read.
        int failures = send("com com1 %d", p.correctionPort.Baud);
        source.SetDelivery(G2InternetServices::kDeliverFromSerial);
        source.SetReceiverPort(p.internetDataPort, p.correctionPort.Baud, 8, 1, 0);
        source.SetServer(wide(p.ntripIPAddress.View()), p.ntripPort, wide(p.ntripCasterMountpoint.View()),
                         wide(p.ntripPassword.View()));
        failures += source.Connect(G2InternetServices::kNtripServer) == 1 ? 0 : 1;
        configure = 1;
        return failures;
    }
    default:
        return 0;
    }
}

// The position and station number matter only for purpose 2. Receiver output is stopped first and
// started again at the end, also after failures.
int G2ComNav::StartDataLink(int purpose, const G2DataPosition*, double latitude, double longitude,
                            double height, int station) {
    // The receiver is kept quiet during the set-up, and linkRadio alone pauses for ten seconds, so
    // the notices are held back until output runs again.
    Link().SetInactivityNotices(0);
    StopOutput();
    int failures = 0;
    if (hasLink(kLinkModem)) failures += SendLine("unlogall gprs");
    int configure = 0;
    switch (Profile().correctionMode) {
    case kLinkDevice:
        failures += linkDevice();
        configure = 1;
        break;
    case kLinkRadio:
        failures += linkRadio(purpose, configure);
        break;
    case kLinkModem:
        failures += linkModem(configure);
        break;
    case kLinkInternet:
        failures += linkInternet(configure);
        break;
    default:
        break;
    }
    // configure tells that the link is ready for its corrections now. The caster modes leave it at
    // 0, and purposes 3 and 4 match neither branch.
    if (configure == 1 && failures == 0) {
        if (purpose == 1) {
            waitStatus(Text(kTextCorrections));
            failures += SetRoverCorrections(Profile().correctionMessage) == 1 ? 0 : 1;
        } else if (purpose == 2) {
            waitStatus(Text(kTextCorrections));
            failures += StartBase(latitude, longitude, height, station) == 1 ? 0 : 1;
        }
    }
    StartOutput();
    // Set even when steps failed; only the return value reports the failure.
    SetDataLinkStarted(1);
    Link().SetInactivityNotices(1);
    return failures == 0 ? 1 : 0;
}

int G2ComNav::StopDataLink() {
    internet().Disconnect();
    SetDataLinkStarted(0);
    int failures = 0;
    if (hasLink(kLinkModem)) failures += SendLine("tst setcors disconn");
    // The wait lies between the disconnect and the switch-off, and is made without a modem too.
    CLinkServices::Current().Clock().Pause(kDisconnectMs);
    if (hasLink(kLinkRadio)) failures += SendLine("set datalink radio off");
    if (hasLink(kLinkModem)) failures += SendLine("set datalink gprs off") + SendLine("unlogall gprs");
    SendLine("saveconfig");
    return failures == 0 ? 1 : 0;
}

// Reference station

int G2ComNav::StartBase() {
    const structReferenceStation& r = Profile().reference;
    return StartBase(r.latitude, r.longitude, r.height, r.id);
}

// Works on portName_, which the link step has set. The old logs on that port go first, then the
// position is fixed, and last the format's station number and logs are sent.
int G2ComNav::StartBase(double latitude, double longitude, double height, int station) {
    const char* port = portName_.c_str();
    int failures = send("unlogall %s", port);
    // The height given is that of the ground mark, so the antenna height is added: 100 m with an
    // antenna of 1.8 m is sent as 101.800.
    failures += send("fix position %.10lf %.10lf %.3lf", latitude, longitude, height + antennaHeight());
    const auto log = [&](const char* message) {
        // Formatted twice: "rtcm1005b ontime 5" becomes "log %s rtcm1005b ontime 5", then "log
        // com2 rtcm1005b ontime 5". A message must hold no percent sign of its own.
        char format[200];
        std::snprintf(format, sizeof format, "log %%s %s", message);
        failures += send(format, port);
    };
    switch (Profile().correctionMessage) {
    case kRtcm2:
        failures += send("dgpstxid rtcm %d", station);
        log("rtcm3b ontime 15.0");
        switch (Profile().correctionMsgRTCM) {
        case 1:
            log("rtcm1819b ontime 1.0");
            log("rtcm31b ontime 1.0");
            break;
        case 2:
            log("rtcm1b ontime 1.0");
            break;
        case 4:
            log("rtcm1b ontime 1.0");
            log("rtcm1819b ontime 1.0");
            log("rtcm31b ontime 1.0");
            break;
        default:
            break;
        }
        break;
    case kRtcm3:
        failures += send("dgpstxid rtcmv3 %d", station);
        log("rtcm1004b ontime 1");
        log("rtcm1005b ontime 5");
        log("rtcm1012b ontime 1");
        log("rtcm1033b ontime 10");
        break;
    case kCmr:
        failures += send("dgpstxid cmr %d", station);
        log("cmrobsb ontime 1.0");
        log("cmrrefb ontime 10.0");
        break;
    case kMsm4:
    case kMsm5: {
        // The two formats differ only in the last digit of the four observation messages, which
        // are those of GPS, GLONASS, Galileo and BeiDou in that order.
        const bool msm4 = Profile().correctionMessage == kMsm4;
        failures += send("dgpstxid rtcmv3 %d", station);
        log("rtcm1005b ontime 5");
        log("rtcm1033b ontime 10");
        log(msm4 ? "rtcm1074b ontime 2" : "rtcm1075b ontime 2");
        log(msm4 ? "rtcm1084b ontime 2" : "rtcm1085b ontime 2");
        log(msm4 ? "rtcm1094b ontime 2" : "rtcm1095b ontime 2");
        log(msm4 ? "rtcm1124b ontime 2 1" : "rtcm1125b ontime 2 1");
        break;
    }
    case kOwnFormat:
        failures += send("dgpstxid rtcmv3 %d", station);
        log("rtcm1104b ontime 3");
        // The last number is the offset within the period: of every three seconds this log takes
        // the second after the one above, and the next log the one after that, which spreads the
        // load on the link.
        log("rtcm1004b ontime 3 1");
        log("rtcm1012b ontime 3 2");
        log("rtcm1005b ontime 5");
        log("rtcm1033b ontime 10");
        break;
    default:
        break;
    }
    SendLine("saveconfig");
    return failures == 0 ? 1 : 0;
}

// Altus correction links: a device or radio on the correction port, the receiver's cellular
// modem (its AT dialogue through the coupled ports), NTRIP and network servers through the modem,
// the handheld's internet, the internal UHF module, and the L-band service settings.
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusLBandService.h"
#include "program/gnss/drivers/AltusReplyText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

using namespace AltusReplyText;

namespace {

// Text ids, shown through waitStatus or looked up with Text(). The wide strings below them are
// finished wording for waitFail.
constexpr unsigned kTextConnected = 15149;
constexpr unsigned kTextModemSetup = 15145;
constexpr unsigned kTextSignal = 15146;
constexpr unsigned kTextNetwork = 15147;
constexpr unsigned kTextServer = 15148;
constexpr unsigned kTextCorrections = 15150;
constexpr unsigned kTextG24Listen = 26656;
constexpr unsigned kTextListening = 26707;
constexpr const wchar_t* kNoSignal = L"Unable to obtain signal from service provider.";
constexpr const wchar_t* kNoLink = L"Unable to create wireless link.";
constexpr const wchar_t* kSimNotReady = L"The SIM is not ready with the supplied PIN.";

std::string text(const auto& fixed) {
    // Copies a profile field of whatever type offers View(). In text(...).c_str() the copy is a
    // temporary, so the pointer is good only until the end of that statement; store the string
    // when it is needed longer, as modemDialE2 does with host.
    return std::string(fixed.View());
}

const char* baudText(int baud) {
    const char* keyword = AltusCommandText::BaudRate(baud, 1200, 460800);
    // A rate without a keyword gives null, which must not reach a %s; the empty string leaves that
    // argument of setCOMSettings blank instead.
    return keyword ? keyword : "";
}

} // namespace

int G2Altus::sendSecret(const char* format, ...) {
    char line[kCommandSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The final true marks a line that carries credentials, as it does for the login requests
    // further down. The pattern has to bring its own line end: CR LF for the E2 modem, CR alone
    // for the other modules.
    return sendRaw(line, -1, 1, true);
}

bool G2Altus::carriesCorrections(const std::string& outputModes) const {
    // A substring test, so RTCMv2, RTCMv3 and CMRv2 in an output list all match while SBF+NMEA
    // does not. It tells whether a port is sending corrections as a base does.
    return outputModes.find("CMR") != std::string::npos || outputModes.find("RTCM") != std::string::npos;
}

// Modem dialogue

int G2Altus::modemEscape() {
    // Brings the modem back from data mode to command mode, in at most five rounds. The pauses
    // around +++ matter: a modem takes it as an escape only when the line is quiet before and
    // after, and otherwise as data. The ate0 that follows turns the echo off, and its passing is
    // the proof that commands are heard again.
    for (int round = 0; round < 5 && IsCancelled() == 0; ++round) {
        pause(1000);
        if (modemKind_ == kModemE2) {
            sendRaw("+++", 3);
            pause(1000);
            if (SendCommandLine("ate0", 1) == kPass) return 1;
            continue;
        }
        // This form also serves while modemKind_ is still unknown, as it can be before the ati7
        // query. The bare CR ends whatever +++ left on the modem's command line, so that ate0
        // starts a fresh one.
        sendRaw("+++", 1);
        pause(1000);
        sendRaw("\r", 1);
        if (sendRaw("ate0\r", 1) == kPass) return 1;
    }
    return 0;
}

int G2Altus::modemSocketOpen(const std::string& host, int port) {
    if (checkTexts({{"Host", host}}) != 1) return 0;
    char line[kCommandSize];
    if (modemKind_ == kModemG24) {
        // Socket 1 is closed before it is opened again. The result is ignored, as there may be no
        // open socket to close.
        sendRaw("at+mipclose=1\r");
        std::snprintf(line, sizeof line, "at+mipodm=1,0,\"%s\",%d,0\r", host.c_str(), port);
        return sendRaw(line, 15, 30) == kPass ? 1 : 0;
    }
    if (modemKind_ == kModemH24) {
        sendRaw("at+mipclose=1\r");
        pause(3000);
        std::snprintf(line, sizeof line, "at+mipopen=1,1,8001,\"%s\",%d,0,1,0\r", host.c_str(), port);
        return sendRaw(line, 150) == kPass ? 1 : 0;
    }
    return 0;
}

void G2Altus::networkLogin() {
    const structProfileG2& p = Profile();
    G2Data data;
    // The position sentence goes ahead of the login, and only when the profile asks for it and
    // there is a solution. Without one the login is still sent.
    if (p.networkNMEA == 1 && GetData(data) == 1 && data.position.solutionType != G2Solution::kNone) {
        const G2DataPosition& fix = data.position;
        const std::string gga = G2Internet::BuildGGA(
            fix.geodetic.latitude, fix.geodetic.longitude, fix.geodetic.height, fix.solutionType,
            data.satellites.satellitesUsed, data.correction.age, data.correction.stationId);
        sendRaw(gga, 0);
    }
    std::string login;
    if (G2Internet::BuildLoginLine(text(p.networkUsername).c_str(),
                                   std::string(p.networkPassword.View()).c_str(), login) != 1)
        return;
    // Neither send waits for a reply. A caller that returns 1 after this method therefore reports
    // an open socket, not an accepted login.
    sendRaw(login, 0, 1, true);
    pause(1000);
    sendRaw(login, 0, 1, true);
}

// The "at*e2" modem: 1 when the dialogue reached the network (and the server for a client).
int G2Altus::modemDialE2() {
    const structProfileG2& p = Profile();
    // Set before the escape, because modemEscape chooses its command form by modemKind_.
    modemKind_ = kModemE2;
    if (modemEscape() != 1) return 0;
    if (!p.gsmPIN.IsEmpty()) sendSecret("at+cpin=\"%s\"\r\n", std::string(p.gsmPIN.View()).c_str());
    int failures = SendCommandLine("at*e2est=2");
    failures += SendCommandLine("at*e2ips=2,8,2,1020,1,64");
    // Not added to failures: this takes down a network connection that may not be there, ahead of
    // the at*e2ipa=1,1 below that brings it up.
    SendCommandLine("at*e2ipa=0,1");
    failures += send("at+cgdcont=1,\"ipv4\",\"%s\"", text(p.gsmAPN).c_str());
    failures += sendSecret("at*enad=1,\"GPRS 1\",\"%s\",\"%s\",1\r\n", text(p.gsmUsername).c_str(),
                           std::string(p.gsmPassword.View()).c_str());
    if (failures != 0) return 0;
    waitStatus(kTextSignal);
    pause(15000);
    // JudgeModemLine fails this command until the signal value lies between 1 and 31, so the 20
    // attempts are what waits for the modem to find its network.
    if (SendCommandLine("at+csq", -1, 20) != kPass) {
        waitFail(kNoSignal);
        return 0;
    }
    waitStatus(kTextNetwork);
    if (SendCommandLine("at*e2ipa=1,1", 15, 5) != kPass) return 0;
    // The other modes end here with the network up and no socket; for a caster, GetSourcetable and
    // ConnectNTRIP open one through openCasterSocket.
    if (p.modem.mode != kModemClient) return 1;
    SendCommandLine("at*e2ipc");
    waitStatus(kTextServer);
    const std::string host = text(p.networkIPAddress);
    if (checkTexts({{"Host", host}}) != 1) return 0;
    char line[kCommandSize];
    std::snprintf(line, sizeof line, "at*e2ipo=1,\"%s\",%d", host.c_str(), int(p.networkPort));
    if (SendCommandLine(line, 15, 30) != kPass) return 0;
    networkLogin();
    return 1;
}

// The "ati7" modules up to the network: 1 dialled (the socket follows), else 0.
int G2Altus::modemDialAti7(bool& dialled) {
    const structProfileG2& p = Profile();
    dialled = false;
    if (modemEscape() != 1) return 0;
    pause(1000);
    // The answer names the module, and JudgeModemLine sets modemKind_ from it. Everything below
    // branches on that value, so this query has to come first.
    sendRaw("ati7\r", -1, 6);
    const std::string pin(p.gsmPIN.View());
    char line[kCommandSize];
    if (modemKind_ == kModemG24) {
        sendRaw("at+mipclose=1\r");
        pause(4000);
        sendRaw("at+mipcall=0\r");
        if (!pin.empty()) sendSecret("at+cpin=\"%s\"\r", pin.c_str());
        waitStatus(kTextSignal);
        if (sendRaw("at+csq\r", -1, 90) != kPass) {
            waitFail(kNoSignal);
            return 0;
        }
        waitStatus(L"Creating wireless link");
        std::snprintf(line, sizeof line, "at+mipcall=1,\"%s\",\"%s\",\"%s\"\r", text(p.gsmAPN).c_str(),
                      text(p.gsmUsername).c_str(), std::string(p.gsmPassword.View()).c_str());
        if (sendRaw(line, 30, 1, true) != kPass) {
            waitFail(kNoLink);
            return 0;
        }
        dialled = true;
        return 1;
    }
    if (modemKind_ != kModemH24) return 0;
    // A background restart skips the dialling on this module and goes straight to the socket. The
    // receiver address, otherwise learned from the +MIPCALL reply, is kept across the restart by
    // restartThread.
    if (restarting_ == 1) return dialled = true, 1;
    sendRaw("at+mipcall=1,0\r");
    bool pinSent = false;
    for (int round = 0; round < 30 && IsCancelled() == 0; ++round) {
        if (round > 0) pause(1000);
        // Any +CPIN: answer passes the query, so passing does not yet mean the SIM is usable; the
        // stored line must also say READY. If the first round reads "SIM PIN", the PIN is sent
        // below and a later round, a second or more on, can find READY.
        if (sendRaw("at+cpin?\r") == kPass && simStatusLine_.find("READY") != std::string::npos) {
            waitStatus(kTextSignal);
            if (sendRaw("at+csq\r", -1, 60) != kPass) {
                waitFail(kNoSignal);
                return 0;
            }
            waitStatus(L"Creating wireless link");
            pause(3000);
            int failures = 0;
            const std::string user = text(p.gsmUsername), password(p.gsmPassword.View());
            // Either a user or a password is enough to turn authentication on. This command takes
            // the password before the user, the reverse of the at+mipcall line for the G24.
            if (!user.empty() || !password.empty()) {
                std::snprintf(line, sizeof line, "at+mpauth=1,1,\"%s\",\"%s\"\r", password.c_str(),
                              user.c_str());
                failures += sendRaw(line, -1, 1, true);
            } else {
                failures += sendRaw("at+mpauth=1,0\r");
            }
            std::snprintf(line, sizeof line, "at+cgdcont=1,\"IP\",\"%s\"\r", text(p.gsmAPN).c_str());
            failures += sendRaw(line, 30);
            failures += sendRaw("at+mipcall=1,1,1\r", 30);
            if (failures != 0) {
                waitFail(kNoLink);
                return 0;
            }
            dialled = true;
            return 1;
        }
        // The PIN is sent once per dialling, however many rounds follow, because repeated wrong
        // entries lock a SIM.
        if (simStatusLine_.find("SIM PIN") != std::string::npos && !pinSent && !pin.empty()) {
            sendSecret("at+cpin=\"%s\"\r", pin.c_str());
            pinSent = true;
        }
    }
    waitFail(kSimNotReady);
    return 0;
}

// The socket of a dialled module by the connection kind: 1 open (and logged in).
int G2Altus::modemSocket(int kind) {
    const structProfileG2& p = Profile();
    // The mode decides whose address is dialled: the network server, the caster or the relay.
    // Listening dials nobody and waits for a peer instead.
    switch (p.modem.mode) {
    case kModemClient:
        if (modemSocketOpen(text(p.networkIPAddress), p.networkPort) != 1) return 0;
        networkLogin();
        return 1;
    case kModemNtripServer: {
        if (modemSocketOpen(text(p.ntripIPAddress), p.ntripPort) != 1) return 0;
        waitStatus(L"Initializing NTRIPServer");
        std::string login;
        if (G2Internet::BuildServerRequest(text(p.ntripCasterMountpoint).c_str(),
                                           std::string(p.ntripPassword.View()).c_str(), login) != 1)
            return 0;
        // Raised before the request leaves and lowered right after it, so that it covers this one
        // exchange, whether it passes or fails.
        captureReplies_ = 1;
        const int status = sendRaw(login, 15, 1, true);
        captureReplies_ = 0;
        return status == kPass ? 1 : 0;
    }
    case kModemRelay: {
        if (modemSocketOpen(text(p.netServerIPAddress), p.netServerPort) != 1) return 0;
        const std::string id = text(p.netServerBaseID);
        // The credentials go in before the request is built, since both builders are given only
        // the base id. Kind 1, the rover's, asks as a client; any other kind asks as a source.
        Internet().SetRelayCredentials(std::string(p.relayCredentials.View()),
                                       std::string(p.relaySourcePassword.View()));
        const std::string request = kind == 1 ? Internet().BuildFixedClientRequest(id.c_str())
                                              : Internet().BuildFixedSourceRequest(id.c_str());
        return sendRaw(request, 15, 30, true) == kPass ? 1 : 0;
    }
    case kModemListen: {
        if (modemKind_ == kModemG24) {
            waitFail(Text(kTextG24Listen));
            return 0;
        }
        if (modemKind_ != kModemH24) return 0;
        // A restart leaves out the close and its pause, as it left out the dialling.
        if (restarting_ != 1) {
            sendRaw("at+mipclose=1\r");
            pause(3000);
        }
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "at+mipopen=1,1,%d,\"0.0.0.0\",0,0,1,0\r", int(p.networkPort));
        if (sendRaw(line, 150) != kPass) return 0;
        G2DataCorrection& c = WorkingData().correction;
        if (restarting_ != 1) {
            CString info;
            info.Format(Text(kTextListening), c.receiverAddress.GetString(), int(c.receiverPort));
            G2DriverServices::Current().SetWaitInfoText(info);
        }
        // Written after the send, because the OK has just made JudgeModemLine set the connected
        // text.
        c.linkStatus = L"Waiting for connection";
        // StartBase puts this into setDataInOut as the port's input type, in place of the "none"
        // that StartDataLink sets at its start.
        correctionInputMode_ = "ASCIIIN";
        return 1;
    }
    default:
        return 0;
    }
}

// StartDataLink's modem branch; ok becomes the link's success. 1 to go on with the corrections.
int G2Altus::modemLink(int kind, int& ok) {
    const structProfileG2& p = Profile();
    // Checked before routing or power is touched, so a refused text leaves the hardware as it was.
    // The comma expression sets the caller's ok to 0 and returns 0.
    if (checkTexts({{"APN", text(p.gsmAPN)}, {"User", text(p.gsmUsername)}}) != 1) return ok = 0, 0;
    sourcetable.RemoveAll();
    SetRouting(1);
    SwitchModemPower(1);
    // Between this call and CoupleCorrectionPort(0) the command lines are meant for the modem, not
    // the receiver. The NMEA and PVT mode commands therefore wait until the port is released. The
    // release must also happen after a failed dialogue, so do not return early from this stretch.
    CoupleCorrectionPort(1);
    waitStatus(kTextModemSetup);
    ok = 1;
    if (isE2Model()) {
        ok = modemDialE2();
    } else if (isAti7Model()) {
        bool dialled = false;
        ok = modemDialAti7(dialled);
        if (ok == 1 && dialled) ok = modemSocket(kind);
    }
    CoupleCorrectionPort(0);
    if (ok != 1) {
        SwitchModemPower(0);
    } else if (p.modem.mode == kModemClient && p.networkNMEA == 1) {
        ok = SendCommandLine("setNMEAOutput, Stream8, COM2, GGA, sec5") == kPass ? 1 : 0;
    }
    EditPVTMode("RTKFloat+RTKFixed", "");
    // In a background restart a failure is shown in linkStatus and turned into success, so that
    // StartDataLink still goes on to configure the corrections.
    if (ok != 1 && restarting_ == 1) {
        WorkingData().correction.linkStatus = L"Restart failed";
        ok = 1;
    }
    return ok;
}

int G2Altus::radioLink(int kind) {
    const structProfileG2& p = Profile();
    SwitchModemPower(0);
    const int radio = p.radioModel;
    // Four radio models are known. Two of them have a fixed routing; for 2048 and 0x4000000 it
    // follows the port, with port 1 giving routing 2 and port 2 giving routing 0. With an unknown
    // model the routing stays as it is and no radio dialogue takes place.
    const bool known = radio == 2 || radio == 0x2000000 || radio == 2048 || radio == 0x4000000;
    if (radio == 2 || radio == 0x2000000) SetRouting(2);
    if (radio == 2048 || radio == 0x4000000) {
        if (p.correctionPort.Port == 1) SetRouting(2);
        if (p.correctionPort.Port == 2) SetRouting(0);
    }
    int ok = 1;
    // Kind 3 queries the radio and kind 4 configures it. For other kinds the port is not coupled
    // and the link counts as up.
    if (known && (kind == 3 || kind == 4)) {
        waitStatus(kind == 3 ? 15143u : 15144u);
        CoupleCorrectionPort(1);
        ok = (kind == 3 ? QueryExternalRadio(radio) : ConfigureExternalRadio(radio)) ? 1 : 0;
        if (kind == 3 && radio == 0x4000000 && instrumentType() == structProfileG2::kTypeRover)
            radioConfig.RemoveAllPowers();
        CoupleCorrectionPort(0);
    }
    EditPVTMode("RTKFloat+RTKFixed", "");
    return ok;
}

int G2Altus::internetLink() {
    const structProfileG2& p = Profile();
    waitStatus(L"Testing internet connection");
    SwitchModemPower(0);
    SetRouting(2);
    EditPVTMode("RTKFloat+RTKFixed", "");
    SendCommandLine("setNMEAOutput, Stream8, none, none, off");
    // Delivery and receiver port are set ahead of the switch, since each connection made there
    // relies on them.
    internet().SetDelivery(G2InternetServices::kDeliverFromSerial);
    internet().SetReceiverPort(p.internetDataPort, p.correctionPort.Baud, 8, 1, 0);
    // Mode 4 connects to a network server, 8 only fetches the source table and 16 connects as an
    // NTRIP server. Other modes succeed without connecting; an NTRIP client is connected later by
    // ConnectNTRIP.
    switch (p.internetMode) {
    case 4:
        internet().SetNetworkClient(p.networkIPAddress.GetText(), p.networkPort, p.networkUsername.GetText(),
                                    CString(std::string(p.networkPassword.View())), p.networkNMEA);
        return internet().Connect(G2InternetServices::kNetworkClient);
    case 8:
        waitStatus(L"Testing internet connection");
        return internet().GetSourcetable(p.ntripIPAddress.GetText(), p.ntripPort, sourcetable, CString(),
                                         CString());
    case 16:
        waitStatus(L"Initializing NTRIPServer");
        internet().SetServer(p.ntripIPAddress.GetText(), p.ntripPort, p.ntripCasterMountpoint.GetText(),
                             CString(std::string(p.ntripPassword.View())));
        return internet().Connect(G2InternetServices::kNtripServer);
    default:
        return 1;
    }
}

int G2Altus::StartDataLink(int kind, const G2DataPosition*, double latitude, double longitude, double height,
                           int station) {
    structProfileG2& p = Profile();
    const std::uint32_t link = std::uint32_t(p.correctionMode);
    // Notices and output are switched off while the link is rebuilt, because silence on the line
    // is expected then. The notices come back on at the end of the method, so there must be no
    // early return in between.
    Link().SetInactivityNotices(0);
    StopOutput();
    correctionInputMode_ = "none";
    int ok = SendCommandLine("setNMEAOutput, Stream8, none, none, off") == kPass ? 1 : 0;
    // p refers to the profile itself, so the values forced here and below stay in it after the
    // call.
    if (link == kLinkInternalUhf) {
        p.correctionPort.Port = 2;
        p.correctionPort.Baud = 115200;
        p.correctionPort.Flow = 2;
    }
    if ((link == kLinkRadio || link == kLinkModem) && p.correctionPort.Port == 2) {
        p.correctionPort.Baud = 115200;
        if (isE2Model()) p.correctionPort.Flow = 0;
        if (isAti7Model()) p.correctionPort.Flow = 2;
    }
    // Port 0 means COM3 and any other number COM2. Port 2 with flow 2 therefore configures COM2
    // with RTS|CTS.
    dataPortName_ = p.correctionPort.Port != 0 ? "COM2" : "COM3";
    const char* flow = p.correctionPort.Flow == 2 ? "RTS|CTS" : "none";
    if (link == kLinkDevice || link == kLinkRadio || link == kLinkModem || link == kLinkInternet ||
        link == kLinkInternalUhf)
        ok = send("setCOMSettings, %s, %s, bits8, No, bit1, %s", dataPortName_.c_str(),
                  baudText(p.correctionPort.Baud), flow) == 0
                 ? 1
                 : 0;
    // Corrections are set up only if the port settings were accepted and, as checked after the
    // switch, the link came up. The internal UHF is left out altogether.
    bool configure = ok == 1 && link != kLinkInternalUhf;
    if (ok == 1) {
        switch (link) {
        case kLinkDevice:
            SwitchModemPower(0);
            SetRouting(2);
            EditPVTMode("RTKFloat+RTKFixed", "");
            break;
        case kLinkRadio:
            ok = radioLink(kind);
            break;
        case kLinkModem:
            // The outcome arrives through the ok reference; the return value only repeats it.
            modemLink(kind, ok);
            break;
        case kLinkInternet:
            ok = internetLink() == 1 ? 1 : 0;
            break;
        case kLinkInternalUhf:
            waitStatus(L"Accessing internal UHF");
            SetRouting(0);
            CoupleCorrectionPort(1);
            G2DriverServices::Current().SetWaitInfoText(L"The internal UHF is ready for VAVivove.");
            break;
        default:
            break;
        }
        configure = configure && ok == 1;
    }
    // Kind 1 makes the receiver a rover and kind 2 a base. The radio kinds 3 and 4 match neither
    // and end with the link alone.
    if (configure && kind == 1) {
        waitStatus(kTextCorrections);
        ok = SetRoverCorrections(p.correctionMessage);
    } else if (configure && kind == 2) {
        waitStatus(kTextCorrections);
        ok = StartBase(latitude, longitude, height, station);
    }
    // For the internal UHF the output stays stopped, as its port was left coupled above for the
    // radio's use.
    if (link != kLinkInternalUhf) StartOutput();
    Link().SetInactivityNotices(1);
    // StopDataLink reads this flag and closes a modem connection only if it was set.
    dataLinkStarted_ = ok == 1 ? 1 : 0;
    return ok == 1 ? 1 : 0;
}

int G2Altus::StopDataLink() {
    StopOutput();
    internet().Disconnect();
    EditPVTMode("StandAlone+DGPS", "");
    int ok = 1;
    // Output was stopped and the PVT modes edited above for every kind of link; hanging up is
    // needed only for a modem link that had been started.
    if (IsDataLinkStarted() == 1 && Profile().correctionMode == kLinkModem) {
        waitStatus(L"Closing mobile connection");
        ok = SendCommandLine("setNMEAOutput, Stream8, none, none, off") == kPass ? 1 : 0;
        CoupleCorrectionPort(1);
        // The range test relies on kModemE2 being the lowest and kModemH24 the highest of the
        // modem kinds. With no modem identified yet, nothing is sent and the port is simply
        // released.
        if (modemKind_ >= kModemE2 && modemKind_ <= kModemH24) {
            ok = modemEscape();
            // The socket can be closed only in command mode, hence the escape first.
            if (ok == 1) modemKind_ == kModemE2 ? SendCommandLine("at*e2ipc") : sendRaw("at+mipclose=1\r");
        }
        CoupleCorrectionPort(0);
        SwitchModemPower(0);
    }
    // The flag goes first: an epoch of the restarted output must not report the link again.
    dataLinkStarted_ = 0;
    WorkingData().correction.linkStatus = L"Disconnected";
    // Published after the status text is set, so that this epoch already carries "Disconnected".
    PublishPosition(0, 0);
    StartOutput();
    return ok;
}

int G2Altus::SetRoverCorrections(int format) {
    // Each line returns 0, 1 or 2, so the sum is 0 only if all of them passed.
    int failures = SendCommandLine("setPVTMode, Rover");
    failures += SendCommandLine("getDataInOut, COM2");
    failures += SendCommandLine("getDataInOut, COM3");
    // A port still sending corrections, as after use as a base, goes back to SBF+NMEA. The two
    // queries above come first because com2Out_ and com3Out_ have to be current for this test.
    if (carriesCorrections(com2Out_)) failures += SendCommandLine("setDataInOut, COM2, , SBF+NMEA");
    if (carriesCorrections(com3Out_)) failures += SendCommandLine("setDataInOut, COM3, , SBF+NMEA");
    // A format of -1, or no data port chosen yet, leaves the port's input as it is. A format the
    // switch does not know sets the input to "none".
    if (format != -1 && !dataPortName_.empty()) {
        const char* input = "none";
        switch (format) {
        case 1:
            failures += SendCommandLine("setRTCMv2Usage, all");
            input = "RTCMv2";
            break;
        case 2:
            failures += SendCommandLine("setRTCMv3Usage, all");
            input = "RTCMv3";
            break;
        case 4:
        case 8:
            failures += SendCommandLine("setCMRv2Usage, all");
            input = "CMRv2";
            break;
        // Enables all three message families and lets the receiver detect which one arrives.
        case 2048:
            failures += SendCommandLine("setRTCMv2Usage, all");
            failures += SendCommandLine("setRTCMv3Usage, all");
            failures += SendCommandLine("setCMRv2Usage, all");
            input = "auto";
            break;
        default:
            break;
        }
        char line[kCommandSize];
        std::snprintf(line, sizeof line, "setDataInOut, %s, %s, SBF+NMEA", dataPortName_.c_str(), input);
        // Format 2 on COM2 gives "setDataInOut, COM2, RTCMv3, SBF+NMEA". This line is allowed 200
        // s for its reply instead of the default time-out.
        failures += SendCommandLine(line, 200);
    }
    return failures == 0 ? 1 : 0;
}

int G2Altus::StartBase() {
    const structProfileG2& p = Profile();
    return StartBase(p.reference.latitude, p.reference.longitude, p.reference.height, p.reference.id);
}

int G2Altus::StartBase(double latitude, double longitude, double height, int station) {
    // The receiver is told the antenna (setAntennaOffset) and reduces its own positions to the
    // ground mark; the static position it is given is the mark's, so no antenna height is added.
    send("setStaticPosGeodetic, Geodetic1, %.8f, %.8f, %.3f, WGS84", latitude, longitude, height);
    // Static mode refers to the Geodetic1 entry, so the line before must have stored the position
    // there.
    SendCommandLine("setPVTMode, Static, , Geodetic1");
    const char* port = dataPortName_.c_str();
    // "none", unless the modem is listening for a peer, when modemSocket has made it "ASCIIIN".
    const char* input = correctionInputMode_.c_str();
    const int format = Profile().correctionMessage;
    // Used for RTCMv3 only, where it adds the BeiDou message and its interval.
    const bool beiDou = (constellationCapability_ & G2Constellation::kBeiDou) != 0;
    if (format == 1) {
        const int set = Profile().correctionMsgRTCM;
        // Any other message set ends here, after the static position and mode but before a
        // correction output is configured.
        if (set != 1 && set != 2 && set != 4) return 1;
        for (const char* c :
             {"setRTCMv2Interval, RTCM1, 1", "setRTCMv2Interval, RTCM3, 15", "setRTCMv2Interval, RTCM16, 15",
              "setRTCMv2Interval, RTCM22, 15", "setRTCMv2Interval, RTCM23|24, 30"})
            SendCommandLine(c);
        if (set != 1) SendCommandLine("setRTCMv2IntervalObs, RTCM18|19, 1");
        send("setRTCMv2Formatting, %d", station);
        send("setDataInOut, %s, %s, RTCMv2", port, input);
        // Message 1 carries code corrections and 18|19 the raw observations. Set 1 sends the first
        // without the second, set 2 the second without the first, and set 4 both; this is also why
        // the 18|19 interval above is skipped for set 1.
        const char* messages = set == 1   ? "RTCM1+RTCM3+RTCM22+RTCM23|24"
                               : set == 2 ? "RTCM3+RTCM18|19+RTCM22+RTCM23|24"
                                          : "RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24";
        send("setRTCMv2Output, %s, %s", port, messages);
    } else if (format == 2) {
        for (const char* c : {"setRTCMv3Interval, RTCM1001|2, 1", "setRTCMv3Interval, RTCM1003|4, 1",
                              "setRTCMv3Interval, RTCM1005|6, 15", "setRTCMv3Interval, RTCM1007|8, 15",
                              "setRTCMv3Interval, RTCM1009|10, 1", "setRTCMv3Interval, RTCM1011|12, 1",
                              "setRTCMv3Interval, RTCM1013, 60", "setRTCMv3Interval, RTCM1033, 15"})
            SendCommandLine(c);
        // RTCM1124 is the MSM4 message of BeiDou, so this interval and the addition to the output
        // list below depend on the same flag and belong together.
        if (beiDou) SendCommandLine("setRTCMv3Interval, msm4, 1");
        send("setRTCMv3Formatting, %d", station);
        send("setDataInOut, %s, %s, RTCMv3", port, input);
        // The output list is narrower than the intervals above: 1001|2, for example, gets an
        // interval although only 1004 of the GPS observation messages is sent.
        send("setRTCMv3Output, %s, RTCM1004+RTCM1006+RTCM1008+RTCM1012+RTCM1013+RTCM1033%s", port,
             beiDou ? "+RTCM1124" : "");
    } else if (format == 4) {
        for (const char* c :
             {"setCMRv2Interval, CMR0, 1", "setCMRv2Interval, CMR1, 15", "setCMRv2Interval, CMR3, 1"})
            SendCommandLine(c);
        send("setCMRv2Formatting, %d", station);
        send("setDataInOut, %s, %s, CMRv2", port, input);
        send("setCMRv2Output, %s, CMR0+CMR1+CMR3", port);
    }
    return 1;
}

int G2Altus::GetBaseConfig() {
    return GetBaseConfig(nullptr, nullptr, nullptr);
}

int G2Altus::GetBaseConfig(double* latitude, double* longitude, double* height) {
    if (SendCommandLine("getDataInOut, COM2") != kPass || SendCommandLine("getDataInOut, COM3") != kPass)
        return 0;
    // If neither port sends corrections the receiver is not working as a base, and the static
    // position is not asked for.
    if (!carriesCorrections(com2Out_) && !carriesCorrections(com3Out_)) return 0;
    if (SendCommandLine("getStaticPosGeodetic, Geodetic1") != kPass) return 0;
    // Each pointer may be null, which is how the overload without arguments asks only whether a
    // base is running.
    if (latitude) *latitude = staticPosition_.latitude;
    if (longitude) *longitude = staticPosition_.longitude;
    if (height) *height = staticPosition_.height;
    return 1;
}

// Opens the modem's socket to the caster for a source table or a stream; 1 open.
int G2Altus::openCasterSocket(int listenTimeoutSeconds, int attempts) {
    const structProfileG2& p = Profile();
    const std::string host = text(p.ntripIPAddress);
    // The escape comes before the switch because an open stream may hold the modem in data mode.
    // It also means modemKind_ has to be right before this method is called.
    if (checkTexts({{"Host", host}}) != 1 || modemEscape() != 1) return 0;
    char line[kCommandSize];
    switch (modemKind_) {
    case kModemE2:
        SendCommandLine("at*e2ipc");
        std::snprintf(line, sizeof line, "at*e2ipo=1,\"%s\",%d", host.c_str(), int(p.ntripPort));
        return SendCommandLine(line, 15, 30) == kPass ? 1 : 0;
    case kModemG24:
    case kModemC24: {
        // Opening may take minutes without a word from the line, so inactivity notices are held
        // back and restored before the result is returned.
        Link().SetInactivityNotices(0);
        sendRaw("at+mipclose=1\r");
        // 30 is the time-out GetSourcetable passes, while ConnectNTRIP passes 15, so the value
        // also selects the longer settling time after the close. Changing either caller's time-out
        // can move this pause.
        if (listenTimeoutSeconds == 30) pause(10000);
        std::snprintf(line, sizeof line, "at+mipodm=1,0,\"%s\",%d,0\r", host.c_str(), int(p.ntripPort));
        const int status = sendRaw(line, listenTimeoutSeconds, attempts);
        Link().SetInactivityNotices(1);
        return status == kPass ? 1 : 0;
    }
    case kModemH24: {
        Link().SetInactivityNotices(0);
        sendRaw("at+mipclose=1\r");
        pause(3000);
        std::snprintf(line, sizeof line, "at+mipopen=1,1,8001,\"%s\",%d,0,1,0\r", host.c_str(),
                      int(p.ntripPort));
        const int status = sendRaw(line, 150);
        Link().SetInactivityNotices(1);
        return status == kPass ? 1 : 0;
    }
    default:
        return 0;
    }
}

int G2Altus::GetSourcetable(int) {
    const structProfileG2& p = Profile();
    StopOutput();
    int ok = 1;
    // The modem is used only while no table is held; a table fetched earlier is kept and the call
    // returns 1.
    if (p.correctionMode == kLinkModem && sourcetable.GetCount() == 0) {
        CoupleCorrectionPort(1);
        // The kind may not have been set by a dialling yet, and both modemEscape and
        // openCasterSocket depend on it.
        if (modemKind_ == 0 && isE2Model()) modemKind_ = kModemE2;
        if (isE2Model() || isAti7Model()) dataPortName_ = "COM2";
        if (openCasterSocket(30, 2) == 1) {
            sourcetable.RemoveAll();
            std::string request;
            G2Internet::BuildSourcetableRequest(request, nullptr, nullptr);
            captureReplies_ = 1;
            // Entries are added line by line as they arrive, so a transfer that does not finish
            // leaves part of a table, which is dropped here.
            if (sendRaw(request, 20) != kPass) sourcetable.RemoveAll();
            captureReplies_ = 0;
        } else {
            ok = 0;
        }
        CoupleCorrectionPort(0);
    } else if (p.correctionMode == kLinkInternet) {
        ok = internet().GetSourcetable(p.ntripIPAddress.GetText(), p.ntripPort, sourcetable, CString(),
                                       CString());
    }
    StartOutput();
    return ok;
}

int G2Altus::ConnectNTRIP(const char* mountPoint, int, int sendPosition) {
    const structProfileG2& p = Profile();
    const std::string mount = mountPoint ? mountPoint : "";
    StopOutput();
    int ok = 1;
    if (p.correctionMode == kLinkModem) {
        CoupleCorrectionPort(1);
        // The mount point is checked first, so that a bad one costs no connection attempt. A null
        // pointer has become an empty text above.
        ok = checkTexts({{"Mount point", mount}}) == 1 ? openCasterSocket(15, 30) : 0;
        if (ok == 1) {
            std::string request;
            ok = Internet().ClientRequest(1, mount.c_str(), text(p.ntripUsername).c_str(),
                                          std::string(p.ntripPassword.View()).c_str(), request);
            if (ok == 1) {
                captureReplies_ = 1;
                ok = sendRaw(request, 20, 1, true) == kPass ? 1 : 0;
                captureReplies_ = 0;
            }
        }
        // Released on every path, before the NMEA and correction commands below, which are for the
        // receiver.
        CoupleCorrectionPort(0);
        if (ok != 1 || sendPosition != 1) {
            SendCommandLine("setNMEAOutput, Stream8, none, none, off");
        } else {
            // The caster wanted the position, so the receiver itself sends a GGA every 5 s through
            // COM2 to the modem.
            ok = SendCommandLine("setNMEAOutput, Stream8, COM2, GGA, sec5") == kPass ? 1 : 0;
        }
    } else if (p.correctionMode == kLinkInternet) {
        internet().RemoveAllCasters();
        internet().AddCaster(p.ntripIPAddress.GetText(), p.ntripPort, CString(mount),
                             p.ntripUsername.GetText(), CString(std::string(p.ntripPassword.View())),
                             sendPosition, 1.0, 1, 3, 1);
        ok = internet().Connect(G2InternetServices::kNtripClient) == 1 ? 1 : 0;
    }
    SetRoverCorrections(p.correctionMessage);
    StartOutput();
    return ok;
}

// Reply rules of the modem and the caster

int G2Altus::JudgeModemLine(std::wstring_view reply, std::wstring_view command, int& verdict) {
    // Judges a reply against the command in flight: 1 settles the command with the verdict, 0
    // keeps it waiting. The order of the tests matters: replies that belong to a particular
    // command come first, and the general ERROR rule comes last.
    auto settle = [&](int value) {
        verdict = value;
        return 1;
    };
    G2DataCorrection& correction = WorkingData().correction;
    if (Contains(reply, L"OK")) {
        // For these commands OK is the whole answer. at+mipcall= and a socket to a named host are
        // left out, because they are done only when their own reply line arrives.
        for (const wchar_t* c : {L"+++", L"at+cgact", L"at*e2est", L"at*e2ips", L"at+cgdcont", L"at*e2ipa",
                                 L"at*enad", L"ate", L"at+mipclose", L"at+mpauth", L"at+mipconf"})
            if (Contains(command, c)) return settle(kPass);
    }
    if (Contains(reply, L"+CPIN:") && Contains(command, L"at+cpin")) {
        simStatusLine_.assign(reply.begin(), reply.end());
        return settle(kPass);
    }
    if (Contains(reply, L"CONNECT") && Contains(command, L"at*e2ipo")) {
        correction.linkStatus = Text(kTextConnected);
        return settle(kPass);
    }
    if (Contains(command, L"at+csq") &&
        (Contains(reply, L"+CSQ:") || Contains(reply, L"+csq:") || Contains(reply, L"OK"))) {
        // The value comes first and the verdict with the OK after it. "+CSQ: 17,99" turns into
        // "+CSQ, 17,99", whose second field is 17, and the OK then passes. The reading is cleared
        // beforehand, so an unreadable line counts as no signal.
        if (Contains(reply, L"+CSQ:") || Contains(reply, L"+csq:")) {
            signalQuality_ = 0;
            std::wstring line(reply);
            std::replace(line.begin(), line.end(), L':', L',');
            int value = 0;
            if (G2Codec::GetFieldInt(line, 2, value) == 1) signalQuality_ = value;
            return 0;
        }
        // The scale ends at 31 and 99 means unknown, so 0 and 99 both fail and the caller's next
        // attempt asks again.
        if (signalQuality_ >= 1 && signalQuality_ <= 31) return settle(kPass);
        correction.linkStatus = L"No signal";
        return settle(kFail);
    }
    if (Contains(reply, L"OEM Module") && Contains(command, L"ati7")) {
        if (Contains(reply, L"G24"))
            modemKind_ = kModemG24, verdict = kPass;
        else if (Contains(reply, L"C24"))
            modemKind_ = kModemC24, verdict = kPass;
        else if (Contains(reply, L"H24"))
            modemKind_ = kModemH24, verdict = kPass;
        return verdict == kPass ? 1 : 0;
    }
    if (Contains(reply, L"+MIPCALL:") && Contains(command, L"at+mipcall=")) {
        if (modemKind_ != kModemG24 && modemKind_ != kModemH24) return 0;
        std::wstring line(reply);
        // With the colon made a comma, the prefix is the first field. The G24 then has its address
        // in field 2 after a space, the H24 in field 4 between quotes.
        std::replace(line.begin(), line.end(), L':', L',');
        correction.receiverAddress = modemKind_ == kModemG24 ? CString(Without(Field(line, 2), L" "))
                                                             : CString(Without(Field(line, 4), L"\""));
        correction.receiverPort = Profile().networkPort;
        return settle(kPass);
    }
    const bool anyAddress = Contains(command, L"0.0.0.0");
    if ((Contains(reply, L"+MIPODM: 1,1") && Contains(command, L"at+mipodm=")) ||
        (Contains(reply, L"OK") && Contains(command, L"at+mipodm=") && anyAddress) ||
        (Contains(reply, L"+MIPOPEN: 1,1") && Contains(command, L"at+mipopen=")) ||
        (Contains(reply, L"OK") && Contains(command, L"at+mipopen=") && anyAddress)) {
        correction.linkStatus = Text(kTextConnected);
        return settle(kPass);
    }
    if (Contains(reply, L"ERROR")) {
        correction.linkStatus = L"Connection error";
        return settle(kFail);
    }
    return 0;
}

int G2Altus::JudgeCasterLine(std::wstring_view reply, int& verdict) {
    // The opening line empties the table, so a repeated download does not add to the old entries.
    // Entry lines return 0 and leave the request open until ENDSOURCETABLE settles it.
    if (BeginsWith(reply, L"SOURCETABLE")) {
        sourcetable.RemoveAll();
    } else if (BeginsWith(reply, L"STR;")) {
        G2DataNTRIPMountpoint mountPoint;
        if (G2Internet::ParseSourcetableEntry(CString(reply), mountPoint) == 1)
            sourcetable.AddMountpoint(mountPoint);
    } else if (BeginsWith(reply, L"ENDSOURCETABLE")) {
        verdict = kPass;
        return 1;
    }
    // The caster's acceptance of a stream, the counterpart of ENDSOURCETABLE for a table request.
    if (BeginsWith(reply, L"ICY 200 OK")) {
        verdict = kPass;
        return 1;
    }
    if (BeginsWith(reply, L"ERROR")) {
        waitFail(CString(reply));
        verdict = kFail;
        return 1;
    }
    return 0;
}

// Background restart of a terminated modem link

void G2Altus::startRestart() {
    // One restart at a time, and none once the work has been cancelled.
    if (restarting_ == 1 || IsCancelled() == 1) return;
    // The previous thread must be joined before restartThread_ is assigned, since assigning to a
    // std::thread that is still joinable terminates the program.
    JoinRestart();
    // Set before the thread starts, so that the dialling code sees it from the first step and a
    // second call returns at once.
    restarting_ = 1;
    restartThread_ = std::thread([this] { restartThread(); });
}

void G2Altus::restartThread() {
    G2DataCorrection& c = WorkingData().correction;
    // Copies, not references: the task works on the same correction data, and the address and port
    // are put back from here afterwards.
    const CString address = c.receiverAddress;
    const std::uint16_t port = c.receiverPort;
    RunTask(2, CString());
    c.receiverAddress = address;
    c.receiverPort = port;
    // Cleared last, because modemDialAti7, modemSocket and modemLink test the flag while the task
    // runs.
    restarting_ = 0;
}

// L-band and PPP service

void G2Altus::JudgeLBandLine(std::wstring_view reply, std::wstring_view command) {
    // Without a profile set the model is passed as null and the line is read into lbandConfig all
    // the same.
    AltusLBandService::ReadLine(reply, command, lbandConfig,
                                ProfileSet() ? &ProfileSet()->CurrentModel() : nullptr);
}

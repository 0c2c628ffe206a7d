// The board's correction links: a device on the receiver's port, the internal UHF radio (its
// settings read and written for the radio screen), the board's modem (NTRIP client or server run
// by the board) and the handheld's internet; rover and reference set-ups.
#include "program/gnss/drivers/G2Vinsk.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr unsigned kRadioRestartMs = 5000;
constexpr unsigned kRoverSettleMs = 13000;
constexpr unsigned kBaseSettleMs = 5000;
constexpr unsigned kSetupPauseMs = 1000;
constexpr unsigned kSignalPauseMs = 1000;
constexpr int kSignalTries = 30;
constexpr int kWeakestSignal = 31;
constexpr int kServerMode = 8192;
// Compared for equality with the model's rawLogFormats, not tested as a bit.
constexpr int kRawLoggingKind = 8;
// Wait-screen texts.
constexpr unsigned kTextReadingRadio = 15143;
constexpr unsigned kTextWritingRadio = 15144;
constexpr unsigned kTextModem = 15145;
constexpr unsigned kTextCorrections = 15150;
// Correction formats.
constexpr int kRtcm2 = 1, kRtcm3 = 2, kCmr = 4, kCmrPlus = 8, kSCMRx = 4096;

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

void waitStatus(const CString& text) {
    G2DriverServices::Current().SetWaitStatusText(text);
}

// Appends the bytes from last to first, so on a little-endian host the value goes out most
// significant byte first: the float 1.0 becomes 3F 80 00 00.
void putBig(std::vector<std::uint8_t>& out, const void* value, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(value);
    for (std::size_t i = size; i-- > 0;)
        out.push_back(b[i]);
}

// A length byte and the text (at most 255 characters).
void putText(std::vector<std::uint8_t>& out, std::string_view text) {
    // The cut keeps the size within its one length byte; an empty text still adds a single 0 byte,
    // so the fields after it stay in place.
    text = text.substr(0, 255);
    out.push_back(std::uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// The offset counts from the start of the whole reply frame, so payload byte n is at 4 + n.
double bigDouble(const std::uint8_t* reply, int length, std::size_t at) {
    return G2Codec::ReadDouble(reply, std::size_t(length), at, 1);
}

// Rates without a case of their own, 38400 among them, give code 3.
int baudCode(int baud) {
    switch (baud) {
    case 4800:
        return 0;
    case 9600:
        return 1;
    case 19200:
        return 2;
    case 57600:
        return 4;
    case 115200:
        return 5;
    default:
        return 3;
    }
}

} // namespace

// Needs both a model with the matching log kind and logging switched on in the profile; an unknown
// model (null) counts as no logging.
bool G2Vinsk::rawLogging() {
    const structModelG2* model = G2DriverProfile::Model(ProfileSet());
    return model && model->rawLogFormats == kRawLoggingKind && Profile().rawLoggingActive == 1;
}

// Port 1 is tested first and overrides the link kind. Every result carries bit 0x02, and the link
// adds its own bit: the modem gives 0x20 + 0x02 = 0x22.
int G2Vinsk::roverModeByte() const {
    const structProfileG2& p = const_cast<G2Vinsk*>(this)->Profile();
    if (p.correctionPort.Port == 1) return 0x82;
    switch (p.correctionMode) {
    case kLinkRadio:
        return 0x12;
    case kLinkModem:
        return 0x22;
    case kLinkInternet:
        return 0x42;
    default:
        return 0x02;
    }
}

// Every result carries bit 0x01, and raw logging adds 4: the modem link with logging gives 0x21 |
// 4 = 0x25. A base thus gets its logging through this byte, while SetRoverCorrections calls
// StartLogging.
int G2Vinsk::referenceModeByte() {
    const structProfileG2& p = Profile();
    const int logging = rawLogging() ? 4 : 0;
    const bool external = p.correctionPort.Port == 1;
    const bool modem = p.correctionMode == kLinkModem;
    if (external && !modem) return 0x81 | logging;
    if (external) return 0x01 | logging;
    if (modem) return 0x21 | logging;
    return 0x11 | logging;
}

// Start of the correction link

int G2Vinsk::linkRadioQuery() {
    waitStatus(Text(kTextReadingRadio));
    G2DataRadioConfig& radio = radioConfig;
    // Cleared before the query, so a failed read does not leave the settings of an earlier one on
    // the radio screen.
    radio.Clear();
    std::uint8_t reply[kCommandSize];
    int k = 0;
    // A reply without payload is exactly five bytes long and has its XOR at reply[4]; the length
    // checks inside the cases reject it.
    if (board(66, {}, reply, &k) != 1 || k < 5) return 0;
    switch (reply[4]) {
    case 0:
    case 2:
    case 7: {
        // Four header bytes, three payload bytes (kind, protocol, channel) and the XOR make 8.
        if (k != 8) return 0;
        SetRadioModel(L"Model", L"Pacific Crest");
        static constexpr const wchar_t* kProtocols[] = {
            L"Transparent (timeout)", L"Transparent (char)", L"Packet",       L"Auto-repeater",
            L"Fast Asynchronous",     L"TrimMark II/IIe",    L"TrimTalk 450s"};
        for (int i = 0; i < int(std::size(kProtocols)); ++i)
            radio.AddProtocol(i, kProtocols[i]);
        radio.SelectProtocol(reply[5]);
        for (int i = 0; i < 16; ++i) {
            CString name;
            name.Format(L"%d", i);
            radio.AddChannel(i, name, 0, 0);
        }
        radio.SelectChannel(reply[6]);
        return 1;
    }
    case 5:
    case 32: {
        // Kind, protocol and a four-byte frequency make 11 bytes with header and XOR; a twelfth
        // means a channel spacing byte follows the frequency.
        if (k != 11 && k != 12) return 0;
        const float mhz = G2Codec::ReadFloat(reply, std::size_t(k), 6, 1);
        // The board gives megahertz, the configuration keeps hertz, and linkRadio converts back
        // with 1e-6. A reply of 450.0125 is stored as 450012512 and is written back as the same
        // float.
        radio.frequency = double(float(mhz * 1e6));
        radio.frequencyValid = 1;
        const int kind = radioKind_;
        if (kind == 2) SetRadioModel(L"Model", L"SATEL");
        if (kind == 5) SetRadioModel(L"Model", L"Harxon");
        // The ids are the values the reply carries, 48 to 51; linkRadio subtracts 48 before it
        // writes one, so 50 goes out as 2.
        static constexpr std::pair<int, const wchar_t*> kProtocols[] = {
            {48, L"SATEL 3AS"}, {49, L"PacCrest 4FSK"}, {50, L"PacCrest GMSK"}, {51, L"TrimTalk"}};
        for (const auto& [id, name] : kProtocols)
            radio.AddProtocol(id, name);
        radio.SelectProtocol(reply[5]);
        // In an 11-byte reply reply[10] is the XOR, so the spacing is read only when the payload
        // has its seventh byte. An empty spacing list later tells linkRadio to leave that byte
        // out.
        if (reply[3] >= 7 && !isLateModel() && k >= 12) {
            static constexpr std::pair<int, const wchar_t*> kSpacings[] = {
                {1, L"6.25kHz"}, {2, L"12.5kHz"}, {3, L"20kHz"}, {4, L"25kHz"}};
            for (const auto& [id, name] : kSpacings)
                radio.AddChannelSpacing(id, name);
            radio.SelectChannelSpacing(reply[10]);
        }
        return 1;
    }
    default:
        return 0;
    }
}

// Mode 3 reads the settings, mode 4 writes them, and other modes power the radio for use. Reading
// and writing leave flows false, so StartDataLink sets up no rover corrections after them.
int G2Vinsk::linkRadio(int mode, bool& flows) {
    if (mode == 3) return linkRadioQuery();
    if (mode != 4) {
        waitStatus(L"Powering radio");
        // The radio is switched on even when the modem did not confirm its power-off, but
        // corrections flow only if both commands were confirmed.
        const int modemOff = board(24, {0});
        const int radioOn = board(25, {1});
        flows = modemOff == 1 && radioOn == 1;
        return flows ? 1 : 0;
    }
    waitStatus(Text(kTextWritingRadio));
    const G2DataRadioConfig& radio = radioConfig;
    int written = 0;
    const int kind = radioKind_;
    // Kinds 1 and 4 take just a channel number, kinds 2 and 5 a protocol and frequency. For other
    // kinds nothing is sent and written stays 0, which reports failure.
    if (kind == 1 || kind == 4) {
        written = board(67, {std::uint8_t(radio.GetSelectedChannel())});
    } else if (kind == 2 || kind == 5) {
        // Protocol 50 at 450.5 MHz gives 02 43 E1 40 00, followed by the spacing code if
        // linkRadioQuery found one.
        std::vector<std::uint8_t> p{std::uint8_t(radio.GetSelectedProtocol() - 48)};
        const float mhz = float(radio.frequency * 1e-6);
        putBig(p, &mhz, sizeof mhz);
        if (radio.GetChannelSpacingCount() > 0) p.push_back(std::uint8_t(radio.GetSelectedChannelSpacing()));
        written = SendBoardFrame(68, p.data(), int(p.size()));
    }
    // The radio restarts with its new settings whatever the outcome.
    board(25, {0});
    linkClock().Pause(kRadioRestartMs);
    board(25, {1});
    return written;
}

// Brings the modem up in a fixed order: radio off and receiver idle, login and APN, power, then
// the wait for a signal. In client mode it returns 1 with flows still false, because corrections
// start later in ConnectNTRIP, once a mount point is chosen.
int G2Vinsk::linkModem(bool& flows) {
    const structProfileG2& p = Profile();
    // GetSourcetable returns a non-empty modem table as it is, so emptying it here forces a fresh
    // fetch over the new link.
    sourcetable.RemoveAll();
    waitStatus(Text(kTextModem));
    const int radioOff = board(25, {0});
    const int idle = board(8, {0});
    if (radioOff != 1 || idle != 1) return 0;
    if (board(35, {0x82}) != 1) return 0;
    std::vector<std::uint8_t> login;
    putText(login, p.gsmUsername.View());
    putText(login, p.gsmPassword.View());
    if (SendBoardFrame(33, login.data(), int(login.size())) != 1) return 0;
    std::vector<std::uint8_t> apn;
    putText(apn, p.gsmAPN.View());
    const int apnSet = SendBoardFrame(34, apn.data(), int(apn.size()));
    waitStatus(L"Powering GSM");
    const int modemOn = board(24, {1});
    // The APN verdict is checked only here, so the modem is powered on even when the APN was
    // refused.
    if (apnSet != 1 || modemOn != 1) return 0;
    if (board(8, {0}) != 1) return 0;
    waitStatus(L"Waiting for signal");
    bool signal = false;
    // At most 30 tries, with a one-second pause after an answer without signal; a failed query
    // goes straight to the next try. Cancelling ends the loop and, with no signal yet, makes the
    // link fail.
    for (int attempt = 0; attempt < kSignalTries && !signal && IsCancelled() == 0; ++attempt) {
        std::uint8_t reply[kCommandSize];
        int k = 0;
        if (board(40, {}, reply, &k) != 1) continue;
        // A one-byte payload makes a frame of 6. Values 0 to 31 count as a signal; a 99, for
        // example, leads to another try.
        signal = k == 6 && reply[4] <= kWeakestSignal;
        if (!signal) linkClock().Pause(kSignalPauseMs);
    }
    if (!signal) return 0;
    if (p.modem.mode != kServerMode) return 1;
    // Payload: 3, address, port with the high byte first, mount point, three zero bytes. Port 2101
    // goes out as 8 and 53. The client request in ConnectNTRIP begins with 0 instead.
    std::vector<std::uint8_t> server{3};
    putText(server, p.ntripIPAddress.View());
    server.insert(server.end(), {std::uint8_t(p.ntripPort >> 8), std::uint8_t(p.ntripPort & 0xFF)});
    putText(server, p.ntripCasterMountpoint.View());
    server.insert(server.end(), {0, 0, 0});
    if (SendBoardFrame(56, server.data(), int(server.size())) != 1) return 0;
    flows = true;
    return 1;
}

int G2Vinsk::linkInternet() {
    // With port 1 roverModeByte would return 0x82 whatever the link; port 2 lets it reach 0x42 for
    // the internet. The change stays in the profile.
    Profile().correctionPort.Port = 2;
    const int radioOff = board(25, {0});
    const int modemOff = board(24, {0});
    internet().SetDelivery(G2InternetServices::kDeliverToReceiver);
    // The table is fetched even if a power-off failed, but all three steps must succeed. As with
    // the modem client, corrections start in ConnectNTRIP.
    const int reached = internet().ProfileSourcetable(Profile(), sourcetable);
    return radioOff == 1 && modemOff == 1 && reached == 1 ? 1 : 0;
}

// Output and inactivity notices are off while the board is being set up, and both come back on
// success and on failure. Link kinds without a case leave ok at 1 and start no link.
int G2Vinsk::StartDataLink(int mode, const G2DataPosition*, double latitude, double longitude, double height,
                           int station) {
    Link().SetInactivityNotices(0);
    StopOutput();
    structProfileG2& p = Profile();
    if (p.correctionPort.Port == 1) board(115, {std::uint8_t(baudCode(p.correctionPort.Baud))});
    bool flows = false;
    int ok = 1;
    switch (p.correctionMode) {
    case kLinkDevice:
        flows = true;
        break;
    case kLinkRadio:
        if (p.correctionPort.Port == 2) ok = linkRadio(mode, flows);
        break;
    case kLinkModem:
        ok = linkModem(flows);
        break;
    case kLinkInternet:
        ok = linkInternet();
        break;
    default:
        break;
    }
    // A rover is set up only when corrections already flow; a base is started regardless of flows.
    // Correction mode 1 skips both, and so do the radio screen's modes 3 and 4.
    if (ok == 1 && p.correctionMode != 1) {
        if (mode == 1 && flows) {
            waitStatus(Text(kTextCorrections));
            ok = SetRoverCorrections(p.correctionMessage);
        } else if (mode == 2) {
            waitStatus(Text(kTextCorrections));
            ok = StartBase(latitude, longitude, height, station);
        }
    }
    StartOutput();
    // Only a link that came up runs; after a failure the task thread calls StopDataLink anyway.
    dataLinkStarted_ = ok == 1 ? 1 : 0;
    Link().SetInactivityNotices(1);
    return ok;
}

// Also the clean-up after a failed start, so it goes through every step whatever the link kind,
// ignores the board's verdicts and returns 1. The receiver is set idle before radio and modem lose
// power.
int G2Vinsk::StopDataLink() {
    internet().Disconnect();
    StopOutput();
    board(8, {0});
    board(25, {0});
    board(24, {0});
    StartOutput();
    if (rawLogging()) StopLogging();
    dataLinkStarted_ = 0;
    return 1;
}

// The format only separates -1, which ends corrections, from a start; the message code itself is
// taken from the profile.
int G2Vinsk::SetRoverCorrections(int format) {
    StopOutput();
    int ok = 1;
    if (format == -1) {
        if (engineProtocol_ == 2) SendEngineText("fix none\r\n");
    } else {
        const structProfileG2& p = Profile();
        if (rawLogging()) StartLogging(p.rawLoggingFilename.c_str(), 0, 0);
        const int message = p.correctionMessage;
        // CMR and CMR+ share code 2 for a rover, whereas StartBase tells them apart. Unlisted
        // messages are treated like RTCM 3.
        const int code = message == kRtcm2                        ? 0
                         : message == kRtcm3                      ? 1
                         : message == kCmr || message == kCmrPlus ? 2
                                                                  : 1;
        ok = board(8, {std::uint8_t(roverModeByte()), std::uint8_t(code), 255,
                       std::uint8_t(G2DriverProfile::ElevationMask(p)), 99});
        // The settling time passes before output restarts, even if the board refused the command,
        // so a call takes at least 13 seconds.
        linkClock().Pause(kRoverSettleMs);
    }
    StartOutput();
    return ok;
}

// Reference station

int G2Vinsk::StartBase() {
    const structReferenceStation& r = Profile().reference;
    return StartBase(r.latitude, r.longitude, r.height, r.id);
}

// Sets up the station with command 114, in a layout that depends on the engine protocol, then
// starts it with command 8. The height is that of the ground mark; the antenna height is added
// here, so 100.000 with an antenna of 1.800 is sent as 101.800.
int G2Vinsk::StartBase(double latitude, double longitude, double height, int station) {
    SetElevationMask();
    StopOutput();
    const int protocol = engineProtocol_;
    if (protocol != 1 && protocol != 2) {
        // No engine protocol: nothing can be set up, which is a failure, not a reference station.
        StartOutput();
        return 0;
    }
    const int message = Profile().correctionMessage;
    const double antenna = G2DriverProfile::AntennaHeight(ProfileSet());
    std::vector<std::uint8_t> p;
    if (protocol == 1) {
        const int format = message == kRtcm2     ? 0
                           : message == kCmr     ? 2
                           : message == kCmrPlus ? 3
                           : message == kSCMRx   ? 4
                                                 : 1;
        // Format, station and nine fixed bytes fill the first 11 payload bytes; the three doubles
        // follow. GetBaseConfig relies on these positions.
        p = {std::uint8_t(format),
             std::uint8_t(station),
             0x20,
             0x42,
             0x61,
             0x73,
             0x65,
             0x20,
             0x20,
             0x20,
             0x20};
        // This protocol takes radians, the text form below takes degrees: latitude 45 is sent here
        // as about 0.7854.
        const double values[] = {latitude * angles::kRadiansPerDegree, longitude * angles::kRadiansPerDegree,
                                 height + antenna};
        for (double v : values)
            putBig(p, &v, sizeof v);
        linkClock().Pause(kSetupPauseMs);
    } else {
        const int format = message == kRtcm2 ? 0 : message == kCmr ? 2 : message == kCmrPlus ? 3 : 1;
        char text[128];
        const int n =
            std::snprintf(text, sizeof text, "%.8lf %.8lf %.3lf", latitude, longitude, height + antenna);
        // The length byte does not count the terminating zero, though the zero is sent too. The
        // text "45.00000000 9.00000000 101.800" has n = 30, which makes a payload of 3 + 31 = 34
        // bytes.
        p = {std::uint8_t(format), std::uint8_t(station), std::uint8_t(n)};
        p.insert(p.end(), text, text + n + 1);
    }
    const int setUp = SendBoardFrame(114, p.data(), int(p.size()));
    // Sent even when the set-up was refused; the result is 1 only if both commands were confirmed.
    const int started = board(8, {std::uint8_t(referenceModeByte())});
    linkClock().Pause(kBaseSettleMs);
    StartOutput();
    return setUp == 1 && started == 1 ? 1 : 0;
}

int G2Vinsk::GetBaseConfig(double* latitude, double* longitude, double* height) {
    std::uint8_t reply[kCommandSize];
    int k = 0;
    // 40 bytes are the header, the 35-byte payload StartBase builds for protocol 1 (11 + 3 x 8)
    // and the XOR. The doubles therefore start at 4 + 11 = 15, and other lengths are refused
    // before an output is written.
    if (board(114, {}, reply, &k) != 1 || k != 40) return 0;
    if (latitude) *latitude = bigDouble(reply, k, 15) * angles::kDegreesPerRadian;
    if (longitude) *longitude = bigDouble(reply, k, 23) * angles::kDegreesPerRadian;
    if (height) *height = bigDouble(reply, k, 31);
    return 1;
}

// Sources

int G2Vinsk::GetSourcetable(int) {
    switch (Profile().correctionMode) {
    case kLinkModem: {
        // A table already fetched over this link is reused; linkModem empties it when the link
        // starts again.
        if (sourcetable.GetCount() > 0) return 1;
        StopOutput();
        const int idle = board(8, {0});
        const structProfileG2& p = Profile();
        std::vector<std::uint8_t> ask{0};
        putText(ask, p.ntripIPAddress.View());
        ask.insert(ask.end(), {std::uint8_t(p.ntripPort >> 8), std::uint8_t(p.ntripPort & 0xFF), 0, 0});
        const int fetched = idle == 1 ? SendBoardFrame(50, ask.data(), int(ask.size())) : 0;
        // A failed fetch takes the whole link down, modem power included, so StartDataLink has to
        // run again before another attempt.
        if (idle != 1 || fetched != 1) StopDataLink();
        StartOutput();
        return idle == 1 && fetched == 1 ? 1 : 0;
    }
    case kLinkInternet:
        // Unlike the modem's table, this one is fetched anew on each call.
        sourcetable.RemoveAll();
        return internet().ProfileSourcetable(Profile(), sourcetable);
    default:
        return 1;
    }
}

// Needs a link that StartDataLink has brought up. A null mount point counts as empty; over the
// modem an empty one only sets the receiver idle, with no client started and corrections left off.
int G2Vinsk::ConnectNTRIP(const char* mountPoint, int, int sendPosition) {
    const structProfileG2& p = Profile();
    const std::string_view mount = mountPoint ? mountPoint : "";
    if (p.correctionMode == kLinkModem) {
        StopOutput();
        int ok = board(8, {0});
        if (ok == 1 && !mount.empty()) {
            std::vector<std::uint8_t> client{0};
            putText(client, p.ntripIPAddress.View());
            client.insert(client.end(), {std::uint8_t(p.ntripPort >> 8), std::uint8_t(p.ntripPort & 0xFF)});
            putText(client, mount);
            putText(client, p.ntripUsername.View());
            putText(client, p.ntripPassword.View());
            client.push_back(0);
            ok = SendBoardFrame(56, client.data(), int(client.size()));
            // Rover corrections are set up only after the caster connection is confirmed; a
            // refusal shuts the link down. The returned verdict is that of the connection, not of
            // the rover set-up.
            if (ok == 1)
                SetRoverCorrections(p.correctionMessage);
            else
                StopDataLink();
        }
        StartOutput();
        return ok;
    }
    if (p.correctionMode == kLinkInternet) {
        StopOutput();
        const int connected = internet().ConnectProfileCaster(p, std::string(mount).c_str(), sendPosition);
        if (connected == 1) SetRoverCorrections(p.correctionMessage);
        StartOutput();
        return connected;
    }
    // Device and radio links have no caster, so there is nothing to connect and the call succeeds.
    return 1;
}

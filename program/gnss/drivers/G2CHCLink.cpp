// The correction links of the receiver: a device on its port, the internal radio (its settings
// read and written through radio packets), the internal GSM/GPRS modem to an NTRIP caster, and
// the handheld's internet; rover and reference set-ups of both board families; occupation events.
#include "program/gnss/drivers/G2CHC.h"
#include "shared-library/computation/AngleConstants.h"

#include "program/gnss/drivers/G2DriverProfile.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr unsigned kDeviceSettleMs = 1000;
constexpr unsigned kModemStartMs = 5000;
constexpr unsigned kBaseSettleMs = 1000;
constexpr int kModemStatusAttempts = 240;
constexpr int kRtcmWaitSeconds = 20;
constexpr int kModemConnected = 4;
constexpr int kCorrectionPort = 1;
constexpr double kStepHz = 12500.0;
// Wait-screen texts.
constexpr unsigned kTextReadingRadio = 15143;
constexpr unsigned kTextWritingRadio = 15144;
constexpr unsigned kTextModem = 15145;
constexpr unsigned kTextCorrections = 15150;
// Correction formats.
constexpr int kRtcm2 = 1, kRtcm3 = 2, kCmr = 4, kCmrPlus = 8, kSCMRx = 4096;
constexpr std::size_t kEventHead = 39; // record bytes besides the data
constexpr std::size_t kMaxEventName = 100;

void waitStatus(const CString& text) {
    G2DriverServices::Current().SetWaitStatusText(text);
}

CLinkClock& linkClock() {
    return CLinkServices::Current().Clock();
}

template <class T> void putLittle(std::vector<std::uint8_t>& out, T value) {
    std::uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void putBig(std::vector<std::uint8_t>& out, double value) {
    std::uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    for (int i = 7; i >= 0; --i)
        out.push_back(bytes[i]);
}

void appendText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// Start of the correction link

int G2CHC::linkSwitches(int port) {
    int failures = 0;
    failures += send("SJ", {0x3E, std::uint8_t(port)}) == kPass ? 0 : 1;
    failures += send("SG", {std::uint8_t(port == 3 ? 3 : 2)}) == kPass ? 0 : 1;
    failures += send("VR", {0x02}) == kPass ? 0 : 1;
    const std::uint8_t zero = 0;
    failures += SendRadioPacket(105, &zero, 1) == kPass ? 0 : 1;
    return failures;
}

int G2CHC::linkRadio(int purpose) {
    int failures = linkSwitches(3);
    const int family = radioFamily_;
    auto packet = [&](int code, std::initializer_list<std::uint8_t> data) {
        failures += SendRadioPacket(code, data.begin(), int(data.size())) == kPass ? 0 : 1;
    };
    if (purpose == 3) {
        waitStatus(Text(kTextReadingRadio));
        if (family == 1) {
            packet(110, {});
        } else if (family == 2) {
            for (int code : {110, 118, 137, 131, 133, 135})
                packet(code, {});
        } else {
            ++failures;
        }
    } else if (purpose == 4) {
        waitStatus(Text(kTextWritingRadio));
        const G2DataRadioConfig& radio = radioConfig;
        if (family == 1) {
            const int steps = ClampedIntegerOf<int>(radio.frequency / kStepHz);
            packet(96, {std::uint8_t(radio.GetSelectedProtocol())});
            packet(109, {std::uint8_t(steps & 0xFF), std::uint8_t(steps >> 8)});
        } else if (family == 2) {
            packet(96, {std::uint8_t(radio.GetSelectedProtocol())});
            packet(117, {std::uint8_t(radio.GetSelectedPower())});
            packet(136, {std::uint8_t(radio.GetSelectedChannelSpacing())});
            packet(130, {std::uint8_t(radio.scratchValue)});
            packet(134, {std::uint8_t(radio.GetSelectedChannel())});
        } else {
            ++failures;
        }
    }
    return failures;
}

int G2CHC::linkModem() {
    const structProfileG2& p = Profile();
    waitStatus(Text(kTextModem));
    int failures = 0;
    auto packet = [&](int code, const std::vector<std::uint8_t>& data) {
        failures += SendRadioPacket(code, data.data(), int(data.size())) == kPass ? 0 : 1;
    };
    failures += send("SG", {0x02}) == kPass ? 0 : 1;
    packet(96, {0});
    std::vector<std::uint8_t> apn;
    appendText(apn, p.gsmAPN.View());
    packet(86, apn);
    std::vector<std::uint8_t> login;
    appendText(login, p.gsmUsername.View());
    login.push_back(0);
    appendText(login, p.gsmPassword.View());
    packet(87, login);
    if (p.modem.mode != 8) return failures;
    std::vector<std::uint8_t> caster;
    for (int i = 0; i < 4; ++i)
        caster.push_back(std::uint8_t(G2Internet::GetAddressByte(p.ntripIPAddress.c_str(), i)));
    caster.insert(caster.end(), {std::uint8_t(p.ntripPort >> 8), std::uint8_t(p.ntripPort & 0xFF), 1});
    packet(82, caster);
    packet(93, {1});
    packet(105, {1});
    std::vector<std::uint8_t> account;
    appendText(account, "RTCM3");
    account.insert(account.end(), {0, 'm', 0});
    appendText(account, p.ntripUsername.View());
    account.push_back(0);
    appendText(account, p.ntripPassword.View());
    account.push_back(0);
    packet(107, account);
    packet(116, {});
    const std::vector<std::uint8_t> dial = RadioPacket(43, nullptr, 0);
    const std::vector<std::uint8_t> frame = BuildFrame("VS", -1, kRadioModule, dial.data(), int(dial.size()));
    WriteData(frame.data(), int(frame.size()));
    linkClock().Pause(kModemStartMs);
    modemStartTick_ = linkClock().Now();
    expectedModemStatus_ = kModemConnected;
    failures += SendRadioPacket(99, nullptr, 0, kModemStatusAttempts, 1000) == kPass ? 0 : 1;
    expectedModemStatus_ = 255;
    return failures;
}

int G2CHC::linkInternet() {
    const structProfileG2& p = Profile();
    waitStatus(L"Testing internet connection");
    int failures = linkSwitches(1);
    G2InternetServices& source = internet();
    source.SetDelivery(G2InternetServices::kDeliverToDriver);
    if (p.internetMode == 4) {
        source.SetNetworkClient(CString(p.networkIPAddress.c_str()), p.networkPort,
                                CString(p.networkUsername.c_str()), CString(p.networkPassword.c_str()),
                                p.networkNMEA);
        failures += source.Connect(G2InternetServices::kNetworkClient) == 1 ? 0 : 1;
    } else if (p.internetMode == 8) {
        waitStatus(L"Testing internet connection");
        failures += source.ProfileSourcetable(p, sourcetable) == 1 ? 0 : 1;
    }
    return failures;
}

int G2CHC::StartDataLink(int purpose, const G2DataPosition*, double latitude, double longitude, double height,
                         int station) {
    Link().SetInactivityNotices(0);
    StopOutput();
    const int kind = Profile().correctionMode;
    int failures = 0;
    switch (kind) {
    case kLinkDevice:
        failures = linkSwitches(1);
        linkClock().Pause(kDeviceSettleMs);
        break;
    case kLinkRadio:
        failures = linkRadio(purpose);
        break;
    case kLinkModem:
        failures = linkModem();
        break;
    case kLinkInternet:
        failures = linkInternet();
        break;
    default:
        break;
    }
    const bool configures = kind != 1 && kind != kLinkModem && kind != kLinkInternet;
    if (failures == 0 && configures && (purpose == 1 || purpose == 2)) {
        waitStatus(Text(kTextCorrections));
        const int done = purpose == 1 ? SetRoverCorrections(Profile().correctionMessage)
                                      : StartBase(latitude, longitude, height, station);
        if (done != 1) ++failures;
    }
    if (failures == 0 && boardFamily_ == 2) SendBoardText("saveconfig");
    StartOutput();
    dataLinkStarted_ = 1;
    Link().SetInactivityNotices(1);
    return failures == 0 ? 1 : 0;
}

int G2CHC::StopDataLink() {
    internet().Disconnect();
    const int stopped = send("SG", {2});
    const int switched = SwitchOffCorrectionOutput(kCorrectionPort);
    dataLinkStarted_ = 0;
    return stopped == kPass && switched == 1 ? 1 : 0;
}

int G2CHC::SetRoverCorrections(int format) {
    const int switched = SwitchOffCorrectionOutput(kCorrectionPort);
    if (boardFamily_ == 2) {
        SendBoardText("fix none");
        const int code = format == kRtcm2                       ? 'J'
                         : format == kRtcm3                     ? 'j'
                         : format == kCmr || format == kCmrPlus ? '*'
                                                                : 0;
        if (code != 0) send("RM", {std::uint8_t(code)}, kRtcmWaitSeconds);
    }
    return switched;
}

// Reference station

int G2CHC::StartBase() {
    const structReferenceStation& r = Profile().reference;
    return StartBase(r.latitude, r.longitude, r.height, r.id);
}

int G2CHC::StartBase(double latitude, double longitude, double height, int station) {
    const int switched = SwitchOffCorrectionOutput(kCorrectionPort);
    const double antenna = G2DriverProfile::AntennaHeight(ProfileSet());
    const int format = Profile().correctionMessage;
    if (boardFamily_ == 1) {
        std::vector<std::uint8_t> record{3, 37, 0, 0};
        char id[9] = {};
        std::snprintf(id, sizeof id, "%d", station);
        record.insert(record.end(), id, id + 8);
        putBig(record, latitude * angles::kRadiansPerDegree);
        putBig(record, longitude * angles::kRadiansPerDegree);
        putBig(record, height + antenna);
        record.insert(record.end(), {std::uint8_t((station >> 8) & 0xFF), std::uint8_t(station & 0xFF),
                                     std::uint8_t(station & 0xFF)});
        const int stationSent = SendApplicationFile(record.data(), int(record.size()));
        linkClock().Pause(kBaseSettleMs);
        int type = 0, sub = 0;
        switch (format) {
        case kRtcm2: {
            const int msg = Profile().correctionMsgRTCM;
            type = 3;
            sub = msg == 1 ? 9 : msg == 2 ? 10 : msg == 4 ? 11 : 0;
            break;
        }
        case kRtcm3:
            type = 3, sub = 33;
            break;
        case kCmr:
            type = 2, sub = 2;
            break;
        case kCmrPlus:
            type = 2, sub = 0;
            break;
        case kSCMRx:
            type = 2, sub = 3;
            break;
        default:
            break;
        }
        const std::uint8_t output[] = {7, 8, std::uint8_t(type), 1, 3, 0, std::uint8_t(sub), 0, 0, 0};
        const int outputSent = SendApplicationFile(output, sizeof output);
        return switched == 1 && stationSent == kPass && outputSent == kPass ? 1 : 0;
    }
    if (boardFamily_ != 2) return switched;
    sendText("fix position %.10lf %.10lf %.4lf", latitude, longitude, height + antenna);
    sendText("unlogall %s", "com2");
    sendText("com %s 9600", "com2");
    for (const char* text :
         {"log com2 bestposb ontime 5", "log com2 rawephemb ontime 60", "log com2 glorawephemb ontime 80",
          "log com2 rangecmpb ontime 1", "log com2 timeb ontime 1", "log com2 gpgga ontime 1"})
        SendBoardText(text);
    auto logs = [&](const char* mode, const char* txid, std::initializer_list<const char*> lines) {
        sendText("interfacemode com2 novatel %s off", mode);
        sendText("%s \"%d\"", txid, station);
        for (const char* line : lines)
            sendText("log com2 %s", line);
    };
    const int msg = Profile().correctionMsgRTCM;
    switch (format) {
    case kRtcm2:
        logs("rtcm", "dgpstxid rtcm", {"rtcm3b ontime 15.0", "rtcm22b ontime 15.0"});
        if (msg == 2 || msg == 4) sendText("log com2 rtcm1b ontime 1.0");
        if (msg == 1 || msg == 4) sendText("log com2 rtcm1819b ontime 1.0");
        break;
    case kRtcm3:
        logs("rtcmv3", "dgpstxid rtcmv3",
             {"rtcm1002b ontime 1", "rtcm1004b ontime 1", "rtcm1010b ontime 1", "rtcm1012b ontime 1",
              "rtcm1006b ontime 10", "rtcm1033b ontime 10"});
        break;
    case kCmr:
        logs("cmr", "dgpstxid cmr",
             {"cmrobsb ontime 1", "cmrgloobsb ontime 1", "cmrrefb ontime 10", "cmrdescb ontime 10.0"});
        break;
    case kCmrPlus:
        logs("cmr", "dgpstxid cmr", {"cmrobsb ontime 1", "cmrgloobsb ontime 1", "cmrplusb ontime 1"});
        break;
    default:
        break;
    }
    return switched;
}

// Occupation events

int G2CHC::eventRecord(int type, const std::vector<std::uint8_t>& data, const G2Data& fix) {
    std::int32_t week = 0;
    std::uint32_t seconds = 0;
    G2Codec::DateTimeToGPSTime(fix.position.fixTime, week, seconds);
    std::vector<std::uint8_t> r{0x01, 0x0B, 0xF4, std::uint8_t(data.size() + kEventHead - 2),
                                std::uint8_t(type)};
    putLittle(r, std::uint32_t(week));
    putLittle(r, seconds);
    putLittle(r, fix.position.geodetic.latitude);
    putLittle(r, fix.position.geodetic.longitude);
    putLittle(r, fix.position.geodetic.height);
    r.insert(r.end(), data.begin(), data.end());
    std::uint16_t sum = 0;
    for (std::uint8_t b : r)
        sum = std::uint16_t(sum + b);
    putLittle(r, sum);
    return SendFrame("FY", -1, kReceiver, r.data(), int(r.size()));
}

int G2CHC::LogPointEvent(int kind, const char* pointName, const char*) {
    if (kind != 0 && kind != 1) return 1;
    G2Data fix;
    if (GetData(fix) != 1) return 0;
    if (kind == 1) {
        const double span = (fix.position.fixTime - occupationStart_).GetTotalSeconds();
        std::vector<std::uint8_t> data;
        putLittle(data, ClampedIntegerOf<std::uint32_t>(std::floor(span + 0.5)));
        return eventRecord(7, data, fix) == kPass ? 1 : 0;
    }
    occupationStart_ = fix.position.fixTime;
    const std::string_view name = pointName ? std::string_view(pointName).substr(0, kMaxEventName) : "";
    std::vector<std::uint8_t> named{std::uint8_t(name.size())};
    appendText(named, name);
    std::vector<std::uint8_t> antenna{2};
    putLittle(antenna, float(fix.position.antennaHeight));
    antenna.insert(antenna.end(), 7, 0);
    int failures = eventRecord(6, named, fix) == kPass ? 0 : 1;
    failures += eventRecord(12, antenna, fix) == kPass ? 0 : 1;
    failures += send("FY", {0, 0, 0, 0x89, 0x10}) == kPass ? 0 : 1;
    return failures == 0 ? 1 : 0;
}

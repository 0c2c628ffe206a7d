// The receiver board's two text protocols: device records ("#sic" command lines answered by
// "@SIC" lines: free memory, the raw recording's name and state) and its mobile modem, driven by
// "PRADEL" lines once dollar command '5' has switched the receiver port over to it (network or
// NTRIP client set-up, signal wait, source table, caster connection). The board's own protocol;
// no public document. The modem reports signal quality on the +CSQ scale of 3GPP TS 27.007
// (0 to 31, 99 not known).
#include "platform/system/WideText.h"
#include "program/gnss/framework/G2BasePassThrough.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/structProfileG2.h"
#include "program/link/CLinkClock.h"
#include "program/survey/CSurveyUtility.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kTextFramingMode = 2;
constexpr unsigned kModemSettleMs = 10000;
constexpr unsigned kModemResetMs = 60000;
constexpr int kSignalAttempts = 60;
constexpr int kSignalDelayMs = 1000;
constexpr int kNoSignal = 99;
constexpr int kSourcetableSeconds = 45;
constexpr int kCasterSeconds = 60;
constexpr int kModeNetworkClient = 4;
constexpr int kModeNtripClient = 8;
constexpr std::uint8_t kPortToModem = 2, kPortToReceiver = 0;
// What the board reports as the total of its store (it reports only the free part).
constexpr std::int64_t kBoardTotalSpace = 3882784;
constexpr unsigned kModemStatusText = 15145;

bool contains(const CString& text, const wchar_t* part) {
    return text.Find(part) >= 0;
}

// On the bytes as sent: an ASCII part is found where the widened text would show it.
bool contains(std::string_view bytes, const char* part) {
    return bytes.find(part) != std::string_view::npos;
}

std::string format(const char* pattern, const std::string& a, const std::string& b = {},
                   const std::string& c = {}) {
    char text[700];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str(), c.c_str());
    return text;
}

std::string address(const std::string& host, int port, const std::string& mountPoint = {}) {
    char text[400];
    if (mountPoint.empty())
        std::snprintf(text, sizeof text, "PRADEL,IPSET,%s,%d,,\r\n", host.c_str(), port);
    else
        std::snprintf(text, sizeof text, "PRADEL,IPSET,%s,%d,%s\r\n", host.c_str(), port, mountPoint.c_str());
    return text;
}

// The device-record rules: the command's key, the reply's key and what the reply means.
int deviceRecordVerdict(const CString& command, const CString& reply, G2DataFileList& files, int& verdict) {
    CString field6;
    const int hasField6 = G2Codec::GetField(reply.view(), 6, field6);
    if (contains(command, L"INFO.FREE_MEMORY") && contains(reply, L"INFO.FREE_MEMORY,OK")) {
        long long free = 0;
        wchar_t* end = nullptr;
        if (hasField6 == 1) free = std::wcstoll(field6.GetString(), &end, 10);
        if (hasField6 == 1 && end && *end == 0) {
            files.SetFreeSpace(free);
            files.SetTotalSpace(kBoardTotalSpace);
            verdict = G2Base::kPass;
        }
        return 1;
    }
    if (contains(command, L"GET,DEVICE.RECORD.POINT_NAME") &&
        contains(reply, L"GET,DEVICE.RECORD.POINT_NAME,OK")) {
        if (hasField6 == 1) files.SetCurrentFile(field6);
        verdict = hasField6 == 1 ? G2Base::kPass : G2Base::kFail;
        return 1;
    }
    if (contains(command, L"RECORD.STATUS") && contains(reply, L"RECORD.STATUS,OK")) {
        if (hasField6 == 1) verdict = contains(field6, L"RECORDING") ? G2Base::kPass : G2Base::kFail;
        return 1;
    }
    for (const wchar_t* key : {L"RECORD.START_RECORD", L"RECORD.STOP_RECORD"}) {
        if (!contains(command, key) || !contains(reply, (CString(key) + L",OK").GetString())) continue;
        verdict = G2Base::kPass;
        return 1;
    }
    for (const wchar_t* key : {L"SET,DEVICE.RECORD.POINT_NAME", L"SET,DEVICE.RECORD.INTERVAL"}) {
        if (!contains(command, key) || !contains(reply, (CString(key) + L",").GetString())) continue;
        verdict = contains(reply, L",OK") ? G2Base::kPass : G2Base::kFail;
        return 1;
    }
    return 0;
}

} // namespace

int G2Base::ParseDeviceRecordReply(const char* message, int length, int& verdict) {
    if (!message || length <= 0 || pendingLength_ <= 0) return 0;
    if (pending_[0] == '$') return parseDollarReply(message, length, verdict);
    CString reply = CSurveyUtility::FromAnsi(message, length);
    if (std::strncmp(pending_, "PRADEL", 6) == 0) return parseModemReply(reply, verdict);
    if (std::strncmp(pending_, "#sic", 4) != 0 || reply.Find(L"@SIC") != 0) return 0;
    CString command = CSurveyUtility::FromAnsi(pending_, pendingLength_);
    command.MakeUpper();
    reply.Replace(L'*', L',');
    return deviceRecordVerdict(command, reply, files, verdict);
}

int G2Base::parseModemReply(const CString& reply, int& verdict) {
    const std::string_view command(pending_, std::size_t(pendingLength_));
    int given = kNoAnswer;
    if (contains(reply, L"PRADEL")) {
        if (contains(reply, L",OK") && sourcetableFlag_ == 0 && ntripConnectFlag_ == 0) given = kPass;
        if (contains(reply, L"PRADEL,CLOSE,")) given = kPass;
        int quality = 0;
        if (contains(command, "CSQ") && contains(reply, L"CSQ") &&
            G2Codec::GetFieldInt(reply.view(), 3, quality) == 1)
            given = quality < kNoSignal ? kPass : kFail;
        if (contains(command, "READALL") && contains(reply, L"ALL")) {
            const int mode = profile_.modem.mode;
            std::string host, apn;
            int port = 0;
            if (mode == kModeNetworkClient)
                host = profile_.networkIPAddress.c_str(), port = profile_.networkPort;
            if (mode == kModeNtripClient) host = profile_.ntripIPAddress.c_str(), port = profile_.ntripPort;
            if (mode == kModeNetworkClient || mode == kModeNtripClient) apn = profile_.gsmAPN.c_str();
            char field9[300] = {}, field15[300] = {};
            int field10 = 0;
            const bool same = G2Codec::GetFieldChars(reply.view(), 9, field9, sizeof field9) == 1 &&
                              G2Codec::GetFieldInt(reply.view(), 10, field10) == 1 &&
                              G2Codec::GetFieldChars(reply.view(), 15, field15, sizeof field15) == 1 &&
                              host == field9 && port == field10 && apn == field15;
            given = same ? kPass : kFail;
        }
    }
    if (sourcetableFlag_ == 1) {
        if (contains(reply, L"SOURCETABLE") && contains(reply, L"OK")) sourcetable.RemoveAll();
        const int at = reply.Find(L"STR;");
        if (at >= 0) {
            // The record up to its line end, narrowed straight from the reply.
            std::wstring_view line = reply.view().substr(std::size_t(at));
            while (!line.empty() && (line.back() == L'\r' || line.back() == L'\n'))
                line.remove_suffix(1);
            G2DataNTRIPMountpoint record;
            if (G2Internet::ParseSourcetableEntry(std::string_view(pl::sys::ToCp1252(line)), record) == 1)
                sourcetable.AddMountpoint(std::move(record));
        }
        if (contains(reply, L"ENDSOURCETABLE")) given = kPass;
    }
    if (ntripConnectFlag_ == 1 && contains(reply, L"ICY 200 OK")) given = kPass;
    if (given == kNoAnswer) return 0;
    verdict = given;
    return 1;
}

int G2Base::modemSend(const char* command, int replySeconds, int attempts, bool secret) {
    return secret ? SendSecretCommand(command, 0, replySeconds, attempts, kSignalDelayMs)
                  : SendCommand(command, 0, replySeconds, attempts, kSignalDelayMs);
}

namespace {

struct ModemText {
    const wchar_t* label;
    const char* text;
    bool secret; // a password goes through the secret write; only line breaks and controls are refused
};

// Texts that go into "PRADEL" lines: a comma or quote would shift the modem's fields.
int modemTextsAllowed(std::initializer_list<ModemText> texts) {
    for (const ModemText& t : texts) {
        CString why;
        if (G2Base::CheckCommandText(CString(t.text), t.secret ? "" : ",\"", &why) == 1) continue;
        G2DriverServices::Current().SetWaitFailText(CString(t.label) + L": " + why);
        return 0;
    }
    return 1;
}

} // namespace

int G2Base::modemFrame(const std::function<int()>& steps) {
    SendDollarFrame('5', &kPortToModem, 1);
    int result = 0;
    {
        PassThrough exchange(*this, 3);
        exchange.Frame(kTextFramingMode, 0, "\r");
        result = steps();
        sourcetableFlag_ = 0;
        ntripConnectFlag_ = 0;
    }
    SendDollarFrame('5', &kPortToReceiver, 1);
    return result;
}

std::string G2Base::modemGGA() {
    G2Data data;
    GetData(data);
    const G2DataPosition& p = data.position;
    return G2Internet::BuildGGA(p.geodetic.latitude, p.geodetic.longitude, p.geodetic.height, p.solutionType,
                                data.satellites.satellitesUsed, data.correction.age,
                                data.correction.stationId);
}

int G2Base::SetupReceiverModem() {
    const int mode = profile_.modem.mode;
    const bool network = mode == kModeNetworkClient;
    const bool ntrip = mode == kModeNtripClient;
    const char* host = network ? profile_.networkIPAddress.c_str() : profile_.ntripIPAddress.c_str();
    const char* user = network ? profile_.networkUsername.c_str() : profile_.ntripUsername.c_str();
    const char* password = network ? profile_.networkPassword.c_str() : profile_.ntripPassword.c_str();
    const int port = network ? profile_.networkPort : profile_.ntripPort;
    if ((network || ntrip) &&
        modemTextsAllowed({{L"Access point", profile_.gsmAPN.c_str(), false},
                           {L"Access point user", profile_.gsmUsername.c_str(), false},
                           {L"Access point password", profile_.gsmPassword.c_str(), true},
                           {L"Server", host, false},
                           {L"User", user, false},
                           {L"Password", password, true}}) != 1)
        return 0;
    status(kModemStatusText);
    return modemFrame([&] {
        pauseUnlessCancelled(kModemSettleMs);
        if (modemSend("PRADEL,CLOSE\r\n") != kPass) return 0;
        int failed = modemSend("PRADEL,COM,19200,115200\r\n") != kPass;
        failed += modemSend("PRADEL,MODEGPRS\r\n") != kPass;
        if (!network && !ntrip) return int(failed == 0);
        if (network) {
            failed += modemSend("PRADEL,MODEVRS\r\n") != kPass;
            if (profile_.networkNMEA == 1) {
                failed += modemSend("PRADEL,USEGGA,ON,10\r\n") != kPass;
                failed += modemSend(("PRADEL,GGA,\"" + modemGGA() + "\"").c_str()) != kPass;
            } else {
                failed += modemSend("PRADEL,USEGGA,OFF\r\n") != kPass;
            }
        } else {
            failed += modemSend("PRADEL,MODENTRIP\r\n") != kPass;
            failed += modemSend("PRADEL,USEGGA,OFF\r\n") != kPass;
        }
        const bool differs = modemSend("PRADEL,READALL\r\n") == kFail;
        failed += modemSend(format("PRADEL,APN,%s,%s,%s,\r\n", profile_.gsmAPN.c_str(),
                                   profile_.gsmUsername.c_str(), profile_.gsmPassword.c_str())
                                .c_str(),
                            -1, 1, true) != kPass;
        failed += modemSend(address(host, port).c_str()) != kPass;
        failed += modemSend(format("PRADEL,USER,%s:%s\r\n", user, password).c_str(), -1, 1, true) != kPass;
        failed += modemSend("PRADEL,SAVECONFIG\r\n") != kPass;
        if (failed) return 0;
        if (differs) {
            G2DriverServices::Current().SetWaitStatusText(L"Activating changes");
            failed += modemSend("PRADEL,RESET,ON\r\n") != kPass;
            pauseUnlessCancelled(kModemResetMs);
            if (ntrip) failed += modemSend("PRADEL,CLOSE\r\n") != kPass;
            if (failed) return 0;
        }
        G2DriverServices::Current().SetWaitStatusText(L"Waiting for signal");
        failed += modemSend("PRADEL,CSQ\r\n", -1, kSignalAttempts) != kPass;
        if (network) failed += modemSend("PRADEL,OPEN\r\n") != kPass;
        return int(failed == 0);
    });
}

int G2Base::CloseReceiverModem() {
    modemFrame([&] {
        pauseUnlessCancelled(kModemSettleMs);
        modemSend("PRADEL,CLOSE\r\n");
        return 1;
    });
    return 1;
}

int G2Base::GetSourcetableViaModem() {
    const char* host = profile_.ntripIPAddress.c_str();
    if (modemTextsAllowed({{L"Caster", host, false}}) != 1) return 0;
    return modemFrame([&] {
        pauseUnlessCancelled(kModemSettleMs);
        if (modemSend("PRADEL,CLOSE\r\n") != kPass) return 0;
        int failed = modemSend(address(host, profile_.ntripPort).c_str()) != kPass;
        failed += modemSend("PRADEL,SAVECONFIG\r\n") != kPass;
        sourcetableFlag_ = 1;
        failed += modemSend("PRADEL,OPEN\r\n", kSourcetableSeconds) != kPass;
        sourcetableFlag_ = 0;
        if (failed == 0) failed += modemSend("PRADEL,CLOSE\r\n") != kPass;
        return int(failed == 0);
    });
}

int G2Base::ConnectNTRIPViaModem(const char* mountPoint, int sendGGA) {
    const std::string mount = mountPoint ? mountPoint : "";
    const char* host = profile_.ntripIPAddress.c_str();
    if (!mount.empty() &&
        modemTextsAllowed({{L"Caster", host, false}, {L"Mount point", mount.c_str(), false}}) != 1)
        return 0;
    return modemFrame([&] {
        pauseUnlessCancelled(kModemSettleMs);
        const int closed = modemSend("PRADEL,CLOSE\r\n");
        if (mount.empty() || closed != kPass) return int(closed == kPass);
        int failed = modemSend(address(host, profile_.ntripPort, mount).c_str()) != kPass;
        if (sendGGA == 1) {
            failed += modemSend("PRADEL,USEGGA,ON,10\r\n") != kPass;
            failed += modemSend(("PRADEL,GGA,\"" + modemGGA() + "\"").c_str()) != kPass;
        } else {
            failed += modemSend("PRADEL,USEGGA,OFF\r\n") != kPass;
            modemSend("PRADEL,GGA,\"\"\r\n");
        }
        modemSend("PRADEL,SAVECONFIG\r\n");
        ntripConnectFlag_ = 1;
        failed += modemSend("PRADEL,OPEN\r\n", kCasterSeconds) != kPass;
        ntripConnectFlag_ = 0;
        return int(failed == 0);
    });
}

// NMEA 0183 revision 4.11 (National Marine Electronics Association), sentences GGA, GSA, GSV,
// GST, RMC, VTG and ZDA as the standard lays out their fields.
#include "program/gnss/framework/G2NMEA.h"

#include "platform/system/WideText.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/framework/G2Internet.h"
#include "program/gnssdata/G2Codec.h"
#include "program/link/CLinkClock.h"
#include "program/link/CLinkServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace std::literals;

// The correction link kinds the driver runs itself: the handheld's internet and its second port.
constexpr int kLinkSecondPort = 256, kLinkInternet = 1024;
constexpr std::uint32_t kAgeAndStation = 0x4 | 0x20, kLinkState = 0x10;
constexpr unsigned kReceivingText = 15615, kRecoveringText = 15616, kStoppedText = 15617;

constexpr double kKnotsToMetresPerSecond = 1852.0 / 3600.0;
constexpr double kKmhToMetresPerSecond = 1.0 / 3.6;
// Enough for the longest standard sentence (GSV with four satellites and signal id).
// An NMEA sentence is at most 82 characters; a little slack for receivers that run over.
constexpr std::size_t kMaxSentence = 200;

int solutionOfQuality(int quality) {
    switch (quality) {
    case 1:
        return G2Solution::kAutonomous;
    case 2:
        return G2Solution::kCodeDifferential;
    case 4:
        return G2Solution::kFixed;
    case 5:
        return G2Solution::kFloat;
    case 7:
        return G2Solution::kManual;
    default:
        return G2Solution::kNone;
    }
}

G2NMEA::Kind kindOf(std::wstring_view name) {
    // "$" and a two-letter talker, then the sentence formatter.
    if (name.size() != 6 || name[0] != L'$') return G2NMEA::Kind::None;
    const std::wstring_view formatter = name.substr(3);
    if (formatter == L"GGA"sv) return G2NMEA::Kind::GGA;
    if (formatter == L"GSA"sv) return G2NMEA::Kind::GSA;
    if (formatter == L"GSV"sv) return G2NMEA::Kind::GSV;
    if (formatter == L"GST"sv) return G2NMEA::Kind::GST;
    if (formatter == L"RMC"sv) return G2NMEA::Kind::RMC;
    if (formatter == L"VTG"sv) return G2NMEA::Kind::VTG;
    if (formatter == L"ZDA"sv) return G2NMEA::Kind::ZDA;
    return G2NMEA::Kind::None;
}

CString streamText(G2Internet::StreamState state) {
    switch (state) {
    case G2Internet::StreamState::kStreaming:
        return G2Base::Text(kReceivingText);
    case G2Internet::StreamState::kRecovering:
        return G2Base::Text(kRecoveringText);
    case G2Internet::StreamState::kNone:
        break;
    }
    return G2Base::Text(kStoppedText);
}

bool carriesTime(G2NMEA::Kind kind) {
    return kind == G2NMEA::Kind::GGA || kind == G2NMEA::Kind::GST || kind == G2NMEA::Kind::RMC ||
           kind == G2NMEA::Kind::ZDA;
}

} // namespace

G2NMEA::G2NMEA(structProfileG2& profile, std::uint32_t modelCode) : G2Base(profile, modelCode) {
    firstSentence_ = CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

G2NMEA::~G2NMEA() {
    Shutdown();
    CloseHandle(firstSentence_);
}

int G2NMEA::IsConfigurable() {
    const CGPSConfig* profiles = ProfileSet();
    return profiles && profiles->CurrentModel().correctionModes != 0 ? 1 : 0;
}

int G2NMEA::StartDataLink(int, const G2DataPosition*, double, double, double, int) {
    const structProfileG2& p = Profile();
    int result = 1;
    internetLink_ = p.correctionMode == kLinkInternet;
    if (internetLink_) {
        G2Internet& internet = Internet();
        internet.SetDeliveryKind(G2Internet::kDeliverWrite);
        if (p.internetMode == G2Internet::kNetworkClient)
            result = internet.SetNetworkClient(p.networkIPAddress.c_str(), p.networkPort,
                                               p.networkUsername.c_str(), p.networkPassword.c_str(),
                                               p.networkNMEA) == 1 &&
                             internet.Connect(G2Internet::kNetworkClient) == 1
                         ? 1
                         : 0;
        else if (p.internetMode == G2Internet::kNTRIPClient)
            // The caster is tried here; the mount point is chosen from its table next.
            result = GetSourcetable(0);
    } else if (p.correctionMode == kLinkSecondPort) {
        result = ConnectSerialSource();
    }
    SetDataLinkStarted(result);
    return result;
}

int G2NMEA::StopDataLink() {
    internetLink_ = false;
    Internet().Disconnect();
    SerialSource().Disconnect();
    SetDataLinkStarted(0);
    return 1;
}

std::uint32_t G2NMEA::GetLinkInfoFields() {
    return internetLink_ ? kAgeAndStation | kLinkState : kAgeAndStation;
}

int G2NMEA::GetSourcetable(int) {
    const structProfileG2& p = Profile();
    return Internet().GetSourcetable(p.ntripIPAddress.c_str(), p.ntripPort, &sourcetable);
}

int G2NMEA::ConnectNTRIP(const char* mountPoint, int, int sendPosition) {
    const structProfileG2& p = Profile();
    G2Internet& internet = Internet();
    internet.RemoveAllCasters();
    if (internet.AddCaster(p.ntripIPAddress.c_str(), p.ntripPort, mountPoint ? mountPoint : "",
                           p.ntripUsername.c_str(), p.ntripPassword.c_str(), sendPosition, 1.0, 1, 3, 1) != 1)
        return 0;
    return internet.Connect(G2Internet::kNTRIPClient) == 1 ? 1 : 0;
}

void G2NMEA::ResetParsing() {
    G2Base::ResetParsing();
    satellites_ = G2GsaGsvParser();
    // Before the flag: a sentence parsed meanwhile sets the event again.
    ResetEvent(firstSentence_);
    firstSentenceSeen_ = false;
    dropped_ = publishedEpochs_ = 0;
    epochTime_.clear();
    epochHasFix_ = false;
    epochPublished_ = true;
    lastKind_ = endKind_ = Kind::None;
    date_.clear();
}

int G2NMEA::Open() {
    return CLinkServices::Current().Clock().WaitAny(1, &firstSentence_, kFirstSentenceMs) == WAIT_OBJECT_0
               ? 1
               : 0;
}

int G2NMEA::ParseData(const char* message, int length, int& verdict) {
    if (!message || length <= 0) return 0;
    return ParseSentence(std::string_view(message, strnlen(message, std::size_t(length))));
}

int G2NMEA::ParseSentence(std::string_view sentence) {
    while (!sentence.empty() && (sentence.back() == '\r' || sentence.back() == '\n'))
        sentence.remove_suffix(1);
    if (sentence.size() < 6 || sentence[0] != '$' || sentence.size() > kMaxSentence) return 0;
    if (G2Codec::VerifyChecksum(reinterpret_cast<const std::uint8_t*>(sentence.data()), sentence.size()) !=
        1) {
        ++dropped_;
        return 0;
    }
    // Widened as the program's text of the handheld's code page, into room kept from the last.
    pl::sys::FromCp1252(sentence, text_);
    const std::wstring_view text = text_;
    const G2Fields f(text);
    const Kind kind = kindOf(f.At(1));
    if (kind == Kind::None) return 0;
    // Open waits for the first; the event is set once after each reset of the parsing.
    if (!firstSentenceSeen_.exchange(true)) SetEvent(firstSentence_);

    if (carriesTime(kind)) {
        const std::wstring_view time = f.At(2);
        if (!time.empty() && time != epochTime_) beginEpoch(time);
    }
    G2Data& working = WorkingData();
    int verdict = 2;
    switch (kind) {
    case Kind::GGA:
        gga(f);
        break;
    case Kind::GSA:
    case Kind::GSV:
        satellites_.ParseGSAGSV(
            text, f, working.satellites, 0, verdict, [] {},
            std::uint32_t(CLinkServices::Current().Clock().Now()));
        break;
    case Kind::GST:
        gst(f);
        break;
    case Kind::RMC:
        rmc(f);
        break;
    case Kind::VTG:
        vtg(f);
        break;
    case Kind::ZDA:
        zda(f);
        break;
    case Kind::None:
        break;
    }
    lastKind_ = kind;
    if (kind == endKind_ && !epochPublished_) publishEpoch();
    return 1;
}

void G2NMEA::beginEpoch(std::wstring_view time) {
    if (!epochTime_.empty()) {
        // The sentence before the first one of a new time closed the epoch.
        if (endKind_ == Kind::None) endKind_ = lastKind_;
        if (!epochPublished_) publishEpoch();
    }
    epochTime_.assign(time);
    epochHasFix_ = false;
    epochPublished_ = false;
    G2Data& working = WorkingData();
    working.ResetFix();
    working.position.speed = -99.0;
    working.position.course = -99.0;
    working.position.geodetic.sdNorth = working.position.geodetic.sdEast = 0;
    working.position.geodetic.sdVertical = 0;
}

void G2NMEA::publishEpoch() {
    epochPublished_ = true;
    if (!epochHasFix_) return;
    // The satellites used are the GSA's (the shared parser lets them expire), else the GGA's.
    setFixTime();
    PublishPosition(1, 0);
    ++publishedEpochs_;
}

void G2NMEA::setFixTime() {
    COleDateTime time;
    // Without an RMC or ZDA date yet, today's.
    if (G2Codec::ParseDateTime(time, date_, epochTime_) == 1)
        WorkingData().position.SetDateTime(time, G2DataPosition::kSystemUtc);
}

void G2NMEA::gga(const G2Fields& f) {
    G2DataPosition& position = WorkingData().position;
    G2DataCorrection& correction = WorkingData().correction;
    int quality = 0;
    G2Codec::ViewInt(f.At(7), quality);
    double altitude = 0, separation = 0, age = -1.0;
    double lat = 0, lon = 0;
    // A coordinate without its decimal point ("4807") is none.
    const bool located = G2Codec::ParseNMEACoordinate(f.At(3), f.At(4), lat) &&
                         G2Codec::ParseNMEACoordinate(f.At(5), f.At(6), lon) &&
                         G2Codec::ViewDouble(f.At(10), altitude);
    G2Codec::ViewDouble(f.At(12), separation);
    const double height = altitude + separation;
    // A position off the globe or a height that overflows is no position.
    const bool sane = std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && std::isfinite(height);
    position.receiverSolutionCode = quality;
    position.solutionType = located && sane ? solutionOfQuality(quality) : G2Solution::kNone;
    if (position.solutionType != G2Solution::kNone) {
        position.geodetic.latitude = lat;
        position.geodetic.longitude = lon;
        position.geodetic.height = height;
    }
    int used = 0;
    if (G2Codec::ViewInt(f.At(8), used)) WorkingData().satellites.satellitesUsed = used;
    double hdop = 0;
    if (G2Codec::ViewDouble(f.At(9), hdop)) WorkingData().satellites.hdop = hdop;
    correction.age = G2Codec::ViewDouble(f.At(14), age) ? age : -1.0;
    correction.stationId = CString(std::wstring(f.At(15)));
    correction.linkStatus = internetLink_ ? streamText(Internet().GetStreamState()) : CString();
    // The handheld's link brings the corrections: none for a while are that old, whatever the
    // receiver last said.
    const double sinceData = internetLink_ ? Internet().SecondsSinceData() : -1.0;
    if (sinceData >= 0) correction.age = std::max(correction.age, sinceData);
    epochHasFix_ = true;
}

void G2NMEA::gst(const G2Fields& f) {
    G2DataPosGeod& geodetic = WorkingData().position.geodetic;
    double value = 0;
    if (G2Codec::ViewDouble(f.At(7), value)) geodetic.sdNorth = value;
    if (G2Codec::ViewDouble(f.At(8), value)) geodetic.sdEast = value;
    if (G2Codec::ViewDouble(f.At(9), value)) geodetic.sdVertical = value;
}

void G2NMEA::rmc(const G2Fields& f) {
    const std::wstring_view date = f.At(10);
    if (date.size() == 6) date_.assign(date);
    // Status "V": the speed and course are not valid either.
    if (f.At(3) != L"A"sv) return;
    G2DataPosition& position = WorkingData().position;
    double value = 0;
    if (G2Codec::ViewDouble(f.At(8), value)) position.speed = value * kKnotsToMetresPerSecond;
    if (G2Codec::ViewDouble(f.At(9), value)) position.course = value;
}

void G2NMEA::vtg(const G2Fields& f) {
    // Mode indicator "N": not valid.
    if (f.At(10) == L"N"sv) return;
    G2DataPosition& position = WorkingData().position;
    double value = 0;
    if (G2Codec::ViewDouble(f.At(2), value)) position.course = value;
    if (G2Codec::ViewDouble(f.At(8), value)) position.speed = value * kKmhToMetresPerSecond;
}

void G2NMEA::zda(const G2Fields& f) {
    int day = 0, month = 0, year = 0;
    if (!G2Codec::ViewInt(f.At(3), day) || !G2Codec::ViewInt(f.At(4), month) ||
        !G2Codec::ViewInt(f.At(5), year))
        return;
    // The date is kept as RMC gives it, "ddmmyy" of the years 2000 to 2099.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2000 || year > 2099) return;
    wchar_t text[8];
    std::swprintf(text, 8, L"%02d%02d%02d", day, month, year % 100);
    date_ = text;
}

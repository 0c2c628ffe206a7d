// The Altus parser: SBF blocks into the snapshot and status records, text replies into the
// verdict of the command in flight and the read-back members.
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/AltusSbfBlocks.h"
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/framework/G2Codec.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/framework/G2FixServices.h"
#include "program/gnss/structModelG2.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Block numbers.
constexpr int kPVTGeodetic = 4007;
constexpr int kSatVisibility = 4012;
constexpr int kChannelStatus = 4013;
constexpr int kReceiverStatus = 4014;
constexpr int kPosCart = 4044;
constexpr int kASCIIIn = 4075;
constexpr int kInputLink = 4090;
constexpr int kLBandTrackerStatus = 4201;
constexpr int kLBAS1DecoderStatus = 4202;
constexpr int kReceiverSetup = 5902;
constexpr int kPosCovGeodetic = 5906;
constexpr int kCorrectionMessage = 5919;
constexpr int kEndOfPVT = 5921;
constexpr int kBaseStation = 5949;
constexpr unsigned kTextLBandTracking = 26745;

// The number a radio channel text starts with, as strtod reads it; none beyond the range of int
// (a reply may hold any digits).
std::optional<int> channelNumber(std::wstring_view text) {
    return IntegerOf<int>(std::wcstod(std::wstring(text).c_str(), nullptr));
}

// PRN and constellation of an SBF satellite number.
void satellite(int number, int& prn, int& constellation) {
    struct Range {
        int first, last, offset, constellation;
    };
    static constexpr Range kRanges[] = {
        {1, 37, 0, G2Constellation::kGps},        {38, 61, 37, G2Constellation::kGlonass},
        {62, 62, 62, G2Constellation::kGlonass},  {63, 68, 38, G2Constellation::kGlonass},
        {71, 106, 70, G2Constellation::kGalileo}, {107, 119, 0, G2Altus::kLBandSatellite},
        {120, 140, 100, G2Constellation::kSbas},  {141, 177, 140, G2Constellation::kBeiDou},
        {181, 187, 180, G2Constellation::kQzss},  {198, 215, 157, G2Constellation::kSbas},
    };
    for (const Range& r : kRanges) {
        if (number < r.first || number > r.last) continue;
        prn = number - r.offset;
        constellation = r.constellation;
        return;
    }
    prn = 0;
    constellation = G2Constellation::kUnknown;
}

std::wstring widen(const char* bytes, int length) {
    std::wstring text;
    text.reserve(std::size_t(length));
    for (int i = 0; i < length; ++i)
        text += wchar_t(static_cast<unsigned char>(bytes[i]));
    return text;
}

bool contains(std::wstring_view text, std::wstring_view part) {
    return text.find(part) != text.npos;
}

bool beginsWith(std::wstring_view text, std::wstring_view part) {
    return text.substr(0, part.size()) == part;
}

std::wstring field(std::wstring_view text, int n) {
    CString out;
    G2Codec::GetField(text, n, out);
    return out.str();
}

bool hasField(std::wstring_view text, int n) {
    std::wstring_view f;
    return G2Codec::FieldView(text, n, f);
}

double number(std::wstring_view text, int n) {
    double value = 0;
    G2Codec::GetFieldDouble(text, n, value);
    return value;
}

std::wstring without(std::wstring text, std::wstring_view characters) {
    std::erase_if(text, [&](wchar_t c) { return characters.find(c) != characters.npos; });
    return text;
}

void replaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
}

std::string narrow(std::wstring_view text, std::size_t limit = std::string::npos) {
    std::string out;
    for (wchar_t c : text.substr(0, std::min(limit, text.size())))
        out += char(c & 0xFF);
    return out;
}

std::wstring trim(std::wstring_view text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == text.npos) return {};
    const std::size_t last = text.find_last_not_of(L" \t");
    return std::wstring(text.substr(first, last - first + 1));
}

} // namespace

// Dispatch

int G2Altus::ParseData(const char* message, int length, int& verdict) {
    if (!message || length <= 0) return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(message);
    if (SbfBlock::IsBlock(bytes, std::size_t(length)) == 1) {
        SbfBlock block;
        if (block.Take(bytes, std::size_t(length)) != 1) {
            ++droppedBlocks_;
            return 0;
        }
        return parseBlock(block, verdict);
    }
    return ParseText(widen(message, length), verdict);
}

int G2Altus::parseBlock(const SbfBlock& b, int& verdict) {
    switch (b.Number()) {
    case kPVTGeodetic:
        pvtGeodetic(b);
        break;
    case kSatVisibility:
        satVisibility(b);
        break;
    case kChannelStatus:
        channelStatus(b);
        break;
    case kReceiverStatus:
        receiverUpTime_ = b.U32(16);
        verdict = kPass;
        return 1;
    case kPosCart:
        posCart(b);
        break;
    case kASCIIIn:
        asciiIn(b);
        break;
    case kInputLink:
        inputLink(b);
        break;
    case kLBandTrackerStatus:
        lbandTracker(b);
        break;
    case kLBAS1DecoderStatus:
        lbandDecoder(b);
        break;
    case kReceiverSetup:
        receiverSetup(b);
        break;
    case kPosCovGeodetic:
        posCovGeodetic(b);
        break;
    case kCorrectionMessage:
        ++WorkingData().correction.messagesReceived;
        break;
    case kEndOfPVT:
        PublishPosition(1, 0);
        ++publishedEpochs_;
        break;
    case kBaseStation:
        baseStation(b);
        break;
    default:
        break;
    }
    return 0;
}

// SBF blocks

void G2Altus::pvtGeodetic(const SbfBlock& b) {
    bool ok = false;
    const double latitude = b.F64(16, &ok), longitude = b.F64(24), height = b.F64(32);
    if (!ok || b.Length() < 88) return ++droppedBlocks_, void();
    G2DataPosition& fix = WorkingData().position;
    G2DataCorrection& correction = WorkingData().correction;
    fix.solutionType = AltusSbfBlocks::SolutionType(b.U8(14));
    fix.SetDateTime(G2Codec::GPSTimeToDateTime(b.U16(12), b.U32(8) / 1000), G2DataPosition::kSystemGps);
    const bool usable = !SbfBlock::IsDoNotUse(latitude) && !SbfBlock::IsDoNotUse(longitude) &&
                        !SbfBlock::IsDoNotUse(height) &&
                        AltusSbfBlocks::Reportable(latitude, longitude, height);
    if (usable) {
        fix.geodetic.latitude = latitude * angles::kDegreesPerRadian;
        fix.geodetic.longitude = longitude * angles::kDegreesPerRadian;
        fix.geodetic.height = height;
    } else {
        fix.solutionType = G2Solution::kNone;
    }
    fix.antennaHeight = antennaHeight(CGPSConfig::kHeightPhaseCentre);
    fix.antennaHeightKind = 1;
    const double vn = b.F32(44), ve = b.F32(48), course = b.F32(56);
    if (!SbfBlock::IsDoNotUse(vn) && !SbfBlock::IsDoNotUse(ve)) fix.speed = std::sqrt(vn * vn + ve * ve);
    fix.course = SbfBlock::IsDoNotUse(course) ? 0 : course;
    const std::uint16_t age = b.U16(78);
    correction.age = age == SbfBlock::kNoU16 ? -1.0 : age * 0.01;
    if (IsDataLinkStarted() == 1 && instrumentType() == structProfileG2::kTypeRover) {
        correction.linkStatus =
            lastCorrectionCount_ < correction.messagesReceived ? L"Receiving data" : L"Not receiving data";
        lastCorrectionCount_ = correction.messagesReceived;
    }
    lastPosition_.latitude = fix.geodetic.latitude;
    lastPosition_.longitude = fix.geodetic.longitude;
    lastPosition_.height = fix.geodetic.height;
    const std::uint16_t ppp = b.U16(86);
    WorkingData().lband.seedKind = ppp >> 13;
    WorkingData().lband.seedAge = ppp < 8192 ? 0 : ppp & 0xFFF;
}

void G2Altus::satVisibility(const SbfBlock& b) {
    G2DataSatelliteList& list = WorkingData().satellites;
    const int count = b.U8(14), size = b.U8(15);
    if (b.Fits(16, std::size_t(count), std::size_t(size)) != 1 || (count > 0 && size < 6))
        return ++droppedBlocks_, void();
    list.RemoveSatellites(G2Constellation::kAll);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 16 + std::size_t(i) * std::size_t(size);
        G2DataSatellite s;
        s.prn = b.U8(at);
        s.azimuth = b.U16(at + 2) / 100;
        s.elevation = b.I16(at + 4) / 100;
        s.constellation = G2Constellation::kUnknown;
        list.AddSatellite(s, 0);
    }
}

void G2Altus::channelStatus(const SbfBlock& b) {
    G2DataSatelliteList& list = WorkingData().satellites;
    const std::size_t count = b.U8(14), first = b.U8(15), second = b.U8(16);
    // Walk the list first: every satellite and channel sub-block must lie inside the block.
    std::size_t at = 20;
    for (std::size_t i = 0; i < count; ++i) {
        if (first < 10 || b.Fits(at, 1, first) != 1) return ++droppedBlocks_, void();
        const std::size_t channels = b.U8(at + 9);
        if (b.Fits(at + first, channels, second) != 1 || (channels > 0 && second < 6))
            return ++droppedBlocks_, void();
        at += first + channels * second;
    }
    list.RemoveSatellites(G2Constellation::kAll);
    at = 20;
    for (std::size_t i = 0; i < count; ++i) {
        G2DataSatellite s;
        satellite(b.U8(at), s.prn, s.constellation);
        s.azimuth = b.U16(at + 4) & 0x1FF;
        s.elevation = b.I8(at + 8);
        const std::size_t channels = b.U8(at + 9);
        const std::size_t state = at + first;
        const int antenna = channels > 0 ? b.U8(state) : 0;
        const std::uint16_t pvt = channels > 0 ? b.U16(state + 4) : 0;
        for (int k = 0; k < 8; ++k)
            if ((pvt >> (2 * k) & 3) == 2) s.used = 1;
        if (antenna == 0 && s.elevation >= 0 && s.azimuth < 360) list.AddSatellite(s, 0);
        at += first + channels * second;
    }
}

void G2Altus::posCart(const SbfBlock& b) {
    if (b.Length() < 99) return ++droppedBlocks_, void();
    G2DataPosition& fix = WorkingData().position;
    G2DataCorrection& correction = WorkingData().correction;
    G2DataSatelliteList& list = WorkingData().satellites;
    const double dx = b.F64(40);
    static constexpr int kCells[6] = {0, 4, 8, 1, 2, 5}; // xx yy zz xy xz yz
    if (SbfBlock::IsDoNotUse(dx)) {
        for (double& c : fix.baseline)
            c = 0;
        for (int cell : kCells)
            fix.baselineCovariance[cell] = 0;
        correction.ClearBaseline();
    } else {
        fix.baseline[0] = dx;
        fix.baseline[1] = b.F64(48);
        fix.baseline[2] = b.F64(56);
        for (int k = 0; k < 6; ++k)
            fix.baselineCovariance[kCells[k]] = b.F32(64 + 4 * std::size_t(k));
        correction.SetBaseline(fix.baseline[0], fix.baseline[1], fix.baseline[2]);
    }
    list.pdop = b.U16(88) * 0.01;
    list.hdop = b.U16(90) * 0.01;
    list.vdop = b.U16(92) * 0.01;
    const int used = b.U8(98);
    list.satellitesUsed = used == SbfBlock::kNoU8 ? 0 : used;
}

void G2Altus::asciiIn(const SbfBlock& b) {
    const std::string text = b.Text(80, b.U16(18));
    G2DataCorrection& correction = WorkingData().correction;
    if (text.find("+MIPOPEN: 1,1,") != text.npos) {
        correction.linkStatus = L"Connection established";
    } else if (text.find("+MIPSTAT: 1,") != text.npos) {
        correction.linkStatus = L"Connection terminated";
        startRestart();
    }
}

void G2Altus::inputLink(const SbfBlock& b) {
    if (AltusSbfBlocks::InputLink(b, WorkingData().correction) != 1) ++droppedBlocks_;
}

void G2Altus::lbandTracker(const SbfBlock& b) {
    if (AltusSbfBlocks::LBandTracker(b, WorkingData().lband, Text(kTextLBandTracking)) != 1) ++droppedBlocks_;
}

void G2Altus::lbandDecoder(const SbfBlock& b) {
    if (AltusSbfBlocks::LBandDecoder(b, WorkingData().lband, false) != 1) ++droppedBlocks_;
}

void G2Altus::receiverSetup(const SbfBlock& b) {
    AltusSbfBlocks::ReceiverSetup(b, hardware.identityTexts);
}

void G2Altus::posCovGeodetic(const SbfBlock& b) {
    if (AltusSbfBlocks::PosCovGeodetic(b, WorkingData().position.geodetic) != 1) ++droppedBlocks_;
}

void G2Altus::baseStation(const SbfBlock& b) {
    if (AltusSbfBlocks::BaseStation(b, WorkingData().correction) != 1) ++droppedBlocks_;
}

// Text replies

int G2Altus::ParseText(std::wstring_view reply, int& verdict) {
    const std::wstring command = widen(PendingCommand(), PendingLength());
    int state = replyState_;
    int handled = AltusReplyVerdict::Judge(reply, contains(command, L"lstAntennaInfo, Main"), state, verdict);
    replyState_ = state;
    if (contains(reply, L"NMEAOnce")) handled = 0;
    const bool powerReply = contains(reply, L"@PS,");
    powerLines(reply, handled, verdict);
    if (!powerReply && JudgeModemLine(reply, command, verdict) == 1) handled = 1;
    if (captureReplies_ == 1 && JudgeCasterLine(reply, verdict) == 1) handled = 1;
    queryLines(reply, command);
    storageLine(reply);
    if (radioChannelLine(reply, command, verdict) == 1) handled = 1;
    return handled;
}

void G2Altus::powerLines(std::wstring_view reply, int& handled, int& verdict) {
    auto stateWord = [](int state) { return state == 1 ? L"In Use" : L"Stand By"; };
    auto settle = [&] {
        handled = 1;
        verdict = kPass;
    };
    int state = 0;
    G2Codec::GetFieldInt(reply, 6, state);
    const double full = number(reply, 2), left = number(reply, 3), millivolts = number(reply, 4);
    const double percent = full != 0 ? left / full * 100 : 0;
    // The receiver's numbers may be of any size: each text is made as long as they need.
    for (int battery = 0; battery < 2; ++battery) {
        if (!contains(reply, battery == 0 ? L"@BA," : L"@BB,")) continue;
        hardware.powerTexts[battery] =
            state == 0
                ? CString(L"Not Present")
                : CString(FormatText(L"%.1f V (%.0f%%) %s", millivolts * 0.001, percent, stateWord(state)));
        settle();
    }
    if (contains(reply, L"@BD,")) {
        int external = 0;
        G2Codec::GetFieldInt(reply, 3, external);
        hardware.powerTexts[2] = external == 0
                                     ? CString(L"Not Present")
                                     : CString(FormatText(L"%.1f V %s", full * 0.001, stateWord(external)));
        settle();
    }
    if (contains(reply, L"@BS,")) {
        hardware.powerTexts[2] =
            state == 0
                ? CString(L"Not Present")
                : CString(FormatText(L"%.1f V (%%%.0f) %s", millivolts * 0.001, percent, stateWord(state)));
        settle();
    }
    if (contains(reply, L"@PS,")) settle();
}

void G2Altus::queryLines(std::wstring_view reply, std::wstring_view command) {
    if (contains(reply, L"ReceiverCapabilities,") && contains(command, L"getReceiverCapabilities")) {
        std::uint32_t mask = 0;
        if (contains(reply, L"GPSL1")) mask |= G2Constellation::kGps;
        if (contains(reply, L"GLOL1")) mask |= G2Constellation::kGlonass;
        if (contains(reply, L"GAL")) mask |= G2Constellation::kGalileo;
        if (contains(reply, L"CMP") || contains(reply, L"BDS")) mask |= G2Constellation::kBeiDou;
        if (contains(reply, L"GEOL1")) mask |= G2Constellation::kSbas;
        constellationCapability_ = mask;
    }
    if (contains(reply, L"DataInOut") && contains(command, L"getDataInOut")) {
        const std::wstring port = field(reply, 2);
        std::string* modes = contains(port, L"COM1")   ? &com1In_
                             : contains(port, L"COM2") ? &com2In_
                             : contains(port, L"COM3") ? &com3In_
                                                       : nullptr;
        if (modes) {
            std::string* out = modes == &com1In_ ? &com1Out_ : modes == &com2In_ ? &com2Out_ : &com3Out_;
            *modes = narrow(trim(field(reply, 3)), 49);
            *out = narrow(trim(field(reply, 4)), 49);
        }
    }
    JudgeLBandLine(reply, command);
    if (contains(command, L"lstAntennaInfo, Main")) antennaLine(reply);
    if (contains(reply, L"PVTMode") && contains(command, L"getPVTMode")) {
        pvtModeList_ = narrow(trim(field(reply, 3)));
        lbandConfig.serviceEnabled = pvtModeList_.find("PPP") != std::string::npos ? 1 : 0;
    }
    if (contains(reply, L"StaticPosGeodetic") && contains(command, L"getStaticPosGeodetic")) {
        staticPosition_.latitude = number(reply, 3);
        staticPosition_.longitude = number(reply, 4);
        staticPosition_.height = number(reply, 5);
    }
    if (contains(reply, L"SatelliteTracking") && contains(command, L"getSatelliteTracking") &&
        hasField(reply, 2)) {
        const std::wstring list = trim(field(reply, 2));
        trackingList_ = narrow(list);
        std::uint32_t mask = 0;
        if (contains(list, L"+G") || beginsWith(list, L"G")) mask |= G2Constellation::kGps;
        if (contains(list, L"+R") || beginsWith(list, L"R")) mask |= G2Constellation::kGlonass;
        if (contains(list, L"+E") || beginsWith(list, L"E")) mask |= G2Constellation::kGalileo;
        if (contains(list, L"+C") || beginsWith(list, L"C")) mask |= G2Constellation::kBeiDou;
        if (contains(list, L"+S") || beginsWith(list, L"S")) mask |= G2Constellation::kSbas;
        reportedConstellations_ = mask;
    }
    if (contains(command, L"lstInternalFile, Permissions") && contains(reply, L"val=\"1\"")) {
        if (contains(reply, L"<glo")) enabledConstellations_ |= G2Constellation::kGlonass;
        if (contains(reply, L"<gal")) enabledConstellations_ |= G2Constellation::kGalileo;
        if (contains(reply, L"<cmp") || contains(reply, L"<bds"))
            enabledConstellations_ |= G2Constellation::kBeiDou;
        if (contains(reply, L"<geol5")) enabledConstellations_ |= G2Constellation::kSbas;
    }
    if (contains(reply, L"FileNaming") && contains(command, L"getFileNaming") && hasField(reply, 3) &&
        hasField(reply, 4)) {
        savedNamingType_ = narrow(without(field(reply, 3), L" "), 49);
        savedFileName_ = narrow(without(field(reply, 4), L" \""), 49);
    }
}

void G2Altus::antennaLine(std::wstring_view reply) {
    if (contains(reply, L"<AntennaInfo")) {
        firmwareAntennaId_.clear();
        firstOffsetSeen_ = secondOffsetSeen_ = 0;
        antennaOffset1_ = antennaOffset2_ = 0;
    } else if (contains(reply, L"Antenna ID=")) {
        std::wstring line(reply);
        replaceAll(line, L"=", L",");
        replaceAll(line, L"/>", L"");
        firmwareAntennaId_ = narrow(field(without(line, L"\""), 2));
    } else if (contains(reply, L"<offset north")) {
        std::wstring line = trim(reply);
        replaceAll(line, L"=", L",");
        replaceAll(line, L" ", L",");
        replaceAll(line, L"/>", L"");
        const double value = number(without(line, L"\""), 7);
        if (!firstOffsetSeen_ && !secondOffsetSeen_) {
            antennaOffset1_ = value;
            firstOffsetSeen_ = 1;
        } else if (firstOffsetSeen_ && !secondOffsetSeen_) {
            antennaOffset2_ = value;
            secondOffsetSeen_ = 1;
        } else {
            firstOffsetSeen_ = secondOffsetSeen_ = 0;
            antennaOffset1_ = antennaOffset2_ = 0;
        }
    } else if (contains(reply, L"</AntennaInfo>")) {
        replyState_ = !firmwareAntennaId_.empty() && firstOffsetSeen_ && secondOffsetSeen_
                          ? AltusReplyVerdict::kAccepted
                          : AltusReplyVerdict::kRefused;
    }
}

void G2Altus::storageLine(std::wstring_view reply) {
    const bool disk = contains(reply, L"<Disk ");
    if (!disk && !contains(reply, L"<File ")) return;
    std::wstring line = trim(reply);
    replaceAll(line, L" ", L",");
    replaceAll(line, L"=", L",");
    line = without(line, L"\"");
    if (disk) {
        long total = 0, free = 0;
        G2Codec::GetFieldLong(line, 5, total);
        G2Codec::GetFieldLong(line, 7, free);
        // The receiver gives bytes, as the file list keeps them.
        files.SetTotalSpace(total);
        files.SetFreeSpace(free);
        files.RemoveAll();
        return;
    }
    G2DataFile file;
    file.name = CString(field(line, 3));
    int size = 0;
    G2Codec::GetFieldInt(line, 5, size);
    file.size = size / 1024;
    file.current = field(line, 7) == L"yes" ? 1 : 0;
    files.AddFile(file);
}

int G2Altus::radioChannelLine(std::wstring_view reply, std::wstring_view command, int& verdict) {
    if (!beginsWith(command, L"CH")) return 0;
    const std::optional<int> channel = channelNumber(reply);
    if (beginsWith(command, L"CH?")) {
        radioConfig.Clear();
        for (int i = 1; i <= 20; ++i)
            radioConfig.AddChannel(i, CString(std::to_wstring(i)), 0, 0);
        verdict = channel && radioConfig.SelectChannel(*channel) == 1 ? kPass : kFail;
        return 1;
    }
    const std::optional<int> asked = channelNumber(command.substr(2));
    verdict = asked && asked == channel ? kPass : kFail;
    return 1;
}

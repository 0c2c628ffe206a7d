// The Altus parser: SBF blocks into the snapshot and status records, text replies into the
// verdict of the command in flight and the read-back members.
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/AltusReplyText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/AltusSbfBlocks.h"
#include "program/gnss/drivers/G2Altus.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/G2Codec.h"
#include "program/gnssdata/G2FixServices.h"
#include "shared-library/computation/AngleConstants.h"
#include "shared-library/computation/IntegerOf.h"

#include <cmath>
#include <numbers>
#include <optional>

using namespace AltusReplyText;

namespace {

// Block numbers only this generation reads.
constexpr int kASCIIIn = 4075;
constexpr int kCorrectionMessage = 5919;

// The number a radio channel text starts with, as strtod reads it; none beyond the range of int
// (a reply may hold any digits).
std::optional<int> channelNumber(std::wstring_view text) {
    return IntegerOf<int>(std::wcstod(std::wstring(text).c_str(), nullptr));
}

// The SBF satellite ids of this generation.
constexpr AltusSbfBlocks::SatelliteRange kSatelliteRanges[] = {
    {1, 37, 0, G2Constellation::kGps},        {38, 61, 37, G2Constellation::kGlonass},
    {62, 62, 62, G2Constellation::kGlonass},  {63, 68, 38, G2Constellation::kGlonass},
    {71, 106, 70, G2Constellation::kGalileo}, {107, 119, 0, G2Altus::kLBandSatellite},
    {120, 140, 100, G2Constellation::kSbas},  {141, 177, 140, G2Constellation::kBeiDou},
    {181, 187, 180, G2Constellation::kQzss},  {198, 215, 157, G2Constellation::kSbas},
};

constexpr AltusSbfBlocks::Reading kReading = {kSatelliteRanges, false, false};

} // namespace

// Dispatch

int G2Altus::takeOwnBlock(const SbfBlock& b) {
    switch (b.Number()) {
    case kASCIIIn:
        asciiIn(b);
        return 1;
    case kCorrectionMessage:
        ++WorkingData().correction.messagesReceived;
        return 1;
    default:
        return 0;
    }
}

const AltusSbfBlocks::Reading& G2Altus::reading() const {
    return kReading;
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

// Text replies

int G2Altus::ParseText(std::wstring_view reply, int& verdict) {
    const std::wstring command = Widen(PendingCommand(), PendingLength());
    int state = replyState_;
    int handled = AltusReplyVerdict::Judge(reply, Contains(command, L"lstAntennaInfo, Main"), state, verdict);
    replyState_ = state;
    if (Contains(reply, L"NMEAOnce")) handled = 0;
    const bool powerReply = Contains(reply, L"@PS,");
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
    const double full = Number(reply, 2), left = Number(reply, 3), millivolts = Number(reply, 4);
    const double percent = full != 0 ? left / full * 100 : 0;
    // The receiver's numbers may be of any size: each text is made as long as they need.
    for (int battery = 0; battery < 2; ++battery) {
        if (!Contains(reply, battery == 0 ? L"@BA," : L"@BB,")) continue;
        hardware.powerTexts[battery] =
            state == 0
                ? CString(L"Not Present")
                : CString(FormatText(L"%.1f V (%.0f%%) %s", millivolts * 0.001, percent, stateWord(state)));
        settle();
    }
    if (Contains(reply, L"@BD,")) {
        int external = 0;
        G2Codec::GetFieldInt(reply, 3, external);
        hardware.powerTexts[2] = external == 0
                                     ? CString(L"Not Present")
                                     : CString(FormatText(L"%.1f V %s", full * 0.001, stateWord(external)));
        settle();
    }
    if (Contains(reply, L"@BS,")) {
        hardware.powerTexts[2] =
            state == 0
                ? CString(L"Not Present")
                : CString(FormatText(L"%.1f V (%%%.0f) %s", millivolts * 0.001, percent, stateWord(state)));
        settle();
    }
    if (Contains(reply, L"@PS,")) settle();
}

void G2Altus::queryLines(std::wstring_view reply, std::wstring_view command) {
    if (Contains(reply, L"ReceiverCapabilities,") && Contains(command, L"getReceiverCapabilities")) {
        std::uint32_t mask = 0;
        if (Contains(reply, L"GPSL1")) mask |= G2Constellation::kGps;
        if (Contains(reply, L"GLOL1")) mask |= G2Constellation::kGlonass;
        if (Contains(reply, L"GAL")) mask |= G2Constellation::kGalileo;
        if (Contains(reply, L"CMP") || Contains(reply, L"BDS")) mask |= G2Constellation::kBeiDou;
        if (Contains(reply, L"GEOL1")) mask |= G2Constellation::kSbas;
        constellationCapability_ = mask;
    }
    if (Contains(reply, L"DataInOut") && Contains(command, L"getDataInOut")) {
        const std::wstring port = Field(reply, 2);
        std::string* modes = Contains(port, L"COM1")   ? &com1In_
                             : Contains(port, L"COM2") ? &com2In_
                             : Contains(port, L"COM3") ? &com3In_
                                                       : nullptr;
        if (modes) {
            std::string* out = modes == &com1In_ ? &com1Out_ : modes == &com2In_ ? &com2Out_ : &com3Out_;
            *modes = Narrow(Trim(Field(reply, 3)), 49);
            *out = Narrow(Trim(Field(reply, 4)), 49);
        }
    }
    JudgeLBandLine(reply, command);
    if (Contains(command, L"lstAntennaInfo, Main")) antennaLine(reply);
    if (Contains(reply, L"PVTMode") && Contains(command, L"getPVTMode")) {
        pvtModeList_ = Narrow(Trim(Field(reply, 3)));
        lbandConfig.serviceEnabled = pvtModeList_.find("PPP") != std::string::npos ? 1 : 0;
    }
    if (Contains(reply, L"StaticPosGeodetic") && Contains(command, L"getStaticPosGeodetic")) {
        staticPosition_.latitude = Number(reply, 3);
        staticPosition_.longitude = Number(reply, 4);
        staticPosition_.height = Number(reply, 5);
    }
    if (Contains(reply, L"SatelliteTracking") && Contains(command, L"getSatelliteTracking") &&
        HasField(reply, 2)) {
        const std::wstring list = Trim(Field(reply, 2));
        trackingList_ = Narrow(list);
        std::uint32_t mask = 0;
        if (Contains(list, L"+G") || BeginsWith(list, L"G")) mask |= G2Constellation::kGps;
        if (Contains(list, L"+R") || BeginsWith(list, L"R")) mask |= G2Constellation::kGlonass;
        if (Contains(list, L"+E") || BeginsWith(list, L"E")) mask |= G2Constellation::kGalileo;
        if (Contains(list, L"+C") || BeginsWith(list, L"C")) mask |= G2Constellation::kBeiDou;
        if (Contains(list, L"+S") || BeginsWith(list, L"S")) mask |= G2Constellation::kSbas;
        reportedConstellations_ = mask;
    }
    if (Contains(command, L"lstInternalFile, Permissions") && Contains(reply, L"val=\"1\"")) {
        if (Contains(reply, L"<glo")) enabledConstellations_ |= G2Constellation::kGlonass;
        if (Contains(reply, L"<gal")) enabledConstellations_ |= G2Constellation::kGalileo;
        if (Contains(reply, L"<cmp") || Contains(reply, L"<bds"))
            enabledConstellations_ |= G2Constellation::kBeiDou;
        if (Contains(reply, L"<geol5")) enabledConstellations_ |= G2Constellation::kSbas;
    }
    if (Contains(reply, L"FileNaming") && Contains(command, L"getFileNaming") && HasField(reply, 3) &&
        HasField(reply, 4)) {
        savedNamingType_ = Narrow(Without(Field(reply, 3), L" "), 49);
        savedFileName_ = Narrow(Without(Field(reply, 4), L" \""), 49);
    }
}

void G2Altus::antennaLine(std::wstring_view reply) {
    if (Contains(reply, L"<AntennaInfo")) {
        startAntennaInfo();
    } else if (Contains(reply, L"Antenna ID=")) {
        std::wstring line(reply);
        ReplaceAll(line, L"=", L",");
        ReplaceAll(line, L"/>", L"");
        firmwareAntennaId_ = Narrow(Field(Without(line, L"\""), 2));
    } else if (Contains(reply, L"<offset north")) {
        std::wstring line = Trim(reply);
        ReplaceAll(line, L"=", L",");
        ReplaceAll(line, L" ", L",");
        ReplaceAll(line, L"/>", L"");
        const double value = Number(Without(line, L"\""), 7);
        takeAntennaOffset(value);
    } else if (Contains(reply, L"</AntennaInfo>")) {
        judgeAntennaInfo();
    }
}

void G2Altus::storageLine(std::wstring_view reply) {
    const bool disk = Contains(reply, L"<Disk ");
    if (!disk && !Contains(reply, L"<File ")) return;
    std::wstring line = Trim(reply);
    ReplaceAll(line, L" ", L",");
    ReplaceAll(line, L"=", L",");
    line = Without(line, L"\"");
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
    file.name = CString(Field(line, 3));
    int size = 0;
    G2Codec::GetFieldInt(line, 5, size);
    file.size = size / 1024;
    file.current = Field(line, 7) == L"yes" ? 1 : 0;
    files.AddFile(file);
}

int G2Altus::radioChannelLine(std::wstring_view reply, std::wstring_view command, int& verdict) {
    if (!BeginsWith(command, L"CH")) return 0;
    const std::optional<int> channel = channelNumber(reply);
    if (BeginsWith(command, L"CH?")) {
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

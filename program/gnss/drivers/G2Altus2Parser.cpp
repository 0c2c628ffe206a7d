// The second-generation Altus parser: SBF blocks into the snapshot and status records, reply
// lines into the verdict of the command in flight and the read-back members.
#include "program/geodesy/CGPSPosition.h"
#include "program/gnss/CGPSConfig.h"
#include "program/gnss/drivers/AltusLBandService.h"
#include "program/gnss/drivers/AltusReplyText.h"
#include "program/gnss/drivers/AltusReplyVerdict.h"
#include "program/gnss/drivers/AltusSbfBlocks.h"
#include "program/gnss/drivers/G2Altus2.h"
#include "program/gnss/framework/G2DriverServices.h"
#include "program/gnss/structModelG2.h"
#include "program/gnssdata/G2FixServices.h"
#include "program/gnssdata/structProfileG2.h"
#include "shared-library/computation/AngleConstants.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

using namespace AltusReplyText;

namespace {

// Block numbers only this generation reads.
constexpr int kCellularStatus = 4055;
constexpr int kBatteryStatus = 4083;
constexpr auto kCellStatusWait = std::chrono::milliseconds(100);

// The SBF satellite ids of this generation.
constexpr AltusSbfBlocks::SatelliteRange kSatelliteRanges[] = {
    {1, 37, 0, G2Constellation::kGps},         {38, 61, 37, G2Constellation::kGlonass},
    {62, 62, 62, G2Constellation::kGlonass},   {71, 102, 70, G2Constellation::kGalileo},
    {107, 119, 0, G2Altus2::kLBandSatellite},  {120, 140, 100, G2Constellation::kSbas},
    {141, 172, 140, G2Constellation::kBeiDou},
};

constexpr AltusSbfBlocks::Reading kReading = {kSatelliteRanges, true, true};

} // namespace

// Dispatch

int G2Altus2::takeOwnBlock(const SbfBlock& b) {
    switch (b.Number()) {
    case kCellularStatus:
        cellularStatus(b);
        return 1;
    case kBatteryStatus:
        batteryStatus(b);
        return 1;
    default:
        return 0;
    }
}

const AltusSbfBlocks::Reading& G2Altus2::reading() const {
    return kReading;
}

// SBF blocks

void G2Altus2::pvtGeodetic(const SbfBlock& b) {
    if (b.Length() < 88) return ++droppedBlocks_, void();
    const double latitude = b.F64(16), longitude = b.F64(24), height = b.F64(32);
    G2DataPosition& fix = WorkingData().position;
    G2DataCorrection& correction = WorkingData().correction;
    fix.solutionType = AltusSbfBlocks::SolutionType(b.U8(14));
    fix.SetDateTime(G2Codec::GPSTimeToDateTime(b.U16(12), b.U32(8) / 1000), G2DataPosition::kSystemGps);
    // A do-not-use position (no fix yet), or one no receiver reports, keeps the last one and
    // reports no fix.
    if (SbfBlock::IsDoNotUse(latitude) || SbfBlock::IsDoNotUse(longitude) || SbfBlock::IsDoNotUse(height) ||
        !AltusSbfBlocks::Reportable(latitude, longitude, height)) {
        fix.solutionType = G2Solution::kNone;
    } else {
        fix.geodetic.latitude = latitude * angles::kDegreesPerRadian;
        fix.geodetic.longitude = longitude * angles::kDegreesPerRadian;
        fix.geodetic.height = height;
    }
    fix.antennaHeight = antennaHeight(CGPSConfig::kHeightPhaseCentre);
    fix.antennaHeightKind = 1;
    const double vn = b.F32(44), ve = b.F32(48), course = b.F32(56);
    fix.speed = SbfBlock::IsDoNotUse(vn) || SbfBlock::IsDoNotUse(ve) ? 0 : std::sqrt(vn * vn + ve * ve);
    fix.course = SbfBlock::IsDoNotUse(course) ? 0 : course;
    const std::uint16_t age = b.U16(78);
    correction.age = age == SbfBlock::kNoU16 ? -1.0 : age * 0.01;
    if (IsDataLinkStarted() == 1) {
        correction.linkStatus =
            correction.messagesReceived > lastCorrectionCount_ ? L"Receiving data" : L"No data";
        lastCorrectionCount_ = correction.messagesReceived;
    }
    lastPosition_.latitude = fix.geodetic.latitude;
    lastPosition_.longitude = fix.geodetic.longitude;
    lastPosition_.height = fix.geodetic.height;
    const std::uint16_t ppp = b.U16(86);
    WorkingData().lband.seedKind = ppp >> 13;
    WorkingData().lband.seedAge = (ppp >> 13) == 0 ? 0 : ppp & 0x0FFF;
}

void G2Altus2::cellularStatus(const SbfBlock& b) {
    if (b.Length() < 38) return ++droppedBlocks_, void();
    std::unique_lock<std::timed_mutex> lock(cellStatusMutex_, kCellStatusWait);
    if (!lock.owns_lock()) return;
    cellStatus_ = {b.U8(14), b.U8(15), b.U8(36), b.U8(37)};
}

int G2Altus2::GetCellStatus(std::array<std::uint8_t, 4>& status) {
    std::unique_lock<std::timed_mutex> lock(cellStatusMutex_, kCellStatusWait);
    if (!lock.owns_lock()) return 0;
    status = cellStatus_;
    return 1;
}

void G2Altus2::batteryStatus(const SbfBlock& b) {
    const std::size_t count = b.U8(14), size = b.U8(15);
    const std::size_t taken = std::min<std::size_t>(count, 2);
    if (b.Fits(20, taken, size) != 1 || (taken > 0 && size < 2)) return ++droppedBlocks_, void();
    for (std::size_t i = 0; i < taken; ++i) {
        const std::size_t at = 20 + i * size;
        const int charge = b.U8(at), status = b.U8(at + 1);
        CString text;
        if (charge != SbfBlock::kNoU8) text.Format(L"%d%%", charge);
        if ((status & 1) == 0)
            text = L"Not Present";
        else if (status & 4)
            text += L" - In Use";
        hardware.powerTexts[i] = text;
    }
}

// Text lines

int G2Altus2::ParseText(std::wstring_view line, int& verdict) {
    const std::wstring command = Widen(PendingCommand(), PendingLength());
    const bool sourcetable = Contains(command, L"lstNTRIPSourceTable, ");
    const bool hold = Contains(command, L"lstAntennaInfo, Main") || sourcetable;
    int state = replyState_;
    const int prompt = AltusReplyVerdict::JudgeAtPrompt(line, hold, state, verdict);
    replyState_ = state;
    if (prompt == 1) {
        if (connectionName_.empty()) connectionName_ = Narrow(Without(std::wstring(line), L">"));
        return 1;
    }
    if (Contains(line, L"NMEAOnce")) return 0;
    if (sourcetable) return sourcetableLine(line, verdict);
    queryLines(line, command);
    return 0;
}

int G2Altus2::sourcetableLine(std::wstring_view line, int& verdict) {
    if (BeginsWith(line, L"SOURCETABLE")) {
        sourcetable.RemoveAll();
    } else if (BeginsWith(line, L"STR;")) {
        G2DataNTRIPMountpoint mountPoint;
        if (G2Internet::ParseSourcetableEntry(CString(line), mountPoint) == 1)
            sourcetable.AddMountpoint(mountPoint);
    } else if (BeginsWith(line, L"ENDSOURCETABLE")) {
        verdict = kPass;
        return 1;
    }
    return 0;
}

void G2Altus2::queryLines(std::wstring_view line, std::wstring_view command) {
    if (Contains(line, L"ReceiverCapabilities,") && Contains(command, L"getReceiverCapabilities")) {
        std::uint32_t available = 0, switchable = 0;
        auto offer = [&](std::uint32_t bit, bool alsoSwitchable) {
            available |= bit;
            if (alsoSwitchable) switchable |= bit;
        };
        if (Contains(line, L"GPSL1")) offer(G2Constellation::kGps, false);
        if (Contains(line, L"GLOL1")) offer(G2Constellation::kGlonass, true);
        if (Contains(line, L"GALL1")) offer(G2Constellation::kGalileo, true);
        if (Contains(line, L"CMPL1") || Contains(line, L"BDSB1")) offer(G2Constellation::kBeiDou, true);
        if (Contains(line, L"GEOL1")) offer(G2Constellation::kSbas, true);
        constellationCapability_ = available;
        enabledConstellations_ = switchable;
    }
    if (Contains(line, L"DataInOut") && Contains(command, L"getDataInOut")) {
        const std::wstring connection = Field(line, 2);
        const bool com1 = Contains(connection, L"COM1"), bt01 = !com1 && Contains(connection, L"BT01");
        if (com1 || bt01) {
            (com1 ? com1InputModes_ : bt01InputModes_) = Narrow(Trim(Field(line, 3)), 99);
            (com1 ? com1OutputModes_ : bt01OutputModes_) = Narrow(Trim(Field(line, 4)), 99);
        }
    }
    AltusLBandService::ReadLine(line, command, lbandConfig,
                                ProfileSet() ? &ProfileSet()->CurrentModel() : nullptr);
    if (Contains(command, L"lstAntennaInfo, Main")) antennaLine(line);
    if (Contains(line, L"PVTMode") && Contains(command, L"getPVTMode")) {
        pvtModeList_ = Narrow(Trim(Field(line, 3)));
        lbandConfig.serviceEnabled = pvtModeList_.find("PPP") != std::string::npos ? 1 : 0;
    }
    if (Contains(line, L"StaticPosGeodetic") && Contains(command, L"getStaticPosGeodetic")) {
        staticPosition_.latitude = Number(line, 3);
        staticPosition_.longitude = Number(line, 4);
        staticPosition_.height = Number(line, 5);
    }
    if (Contains(line, L"SatelliteTracking") && Contains(command, L"getSatelliteTracking") &&
        HasField(line, 2)) {
        trackingList_ = Narrow(Trim(Field(line, 2)));
        // The list names satellites ("G01+G02+R01..."): each constellation shows as "+" and its
        // letter, the first one at the start.
        const std::wstring list = L"+" + Trim(Field(line, 2));
        std::uint32_t mask = 0;
        if (Contains(list, L"+G")) mask |= G2Constellation::kGps;
        if (Contains(list, L"+R")) mask |= G2Constellation::kGlonass;
        if (Contains(list, L"+E")) mask |= G2Constellation::kGalileo;
        if (Contains(list, L"+C")) mask |= G2Constellation::kBeiDou;
        if (Contains(list, L"+S")) mask |= G2Constellation::kSbas;
        reportedConstellations_ = mask;
    }
    if (Contains(command, L"lstInternalFile, ipparameters") && Contains(line, L"<")) ipParametersLine(line);
    if (Contains(line, L"FileNaming") && Contains(command, L"getFileNaming") && HasField(line, 3) &&
        HasField(line, 4)) {
        savedNamingType_ = Narrow(Without(Field(line, 3), L" "), 49);
        savedFileName_ = Narrow(Without(Field(line, 4), L" \""), 49);
    }
    storageLine(line);
}

void G2Altus2::antennaLine(std::wstring_view line) {
    if (Contains(line, L"<AntennaInfo")) {
        startAntennaInfo();
    } else if (Contains(line, L"Antenna ID=")) {
        std::wstring text(line);
        ReplaceAll(text, L"=", L",");
        firmwareAntennaId_ = Narrow(Field(Without(Trim(text, L"/>"), L"\""), 2));
    } else if (Contains(line, L"<offset north")) {
        std::wstring text = Trim(line, L" ");
        ReplaceAll(text, L"=", L",");
        ReplaceAll(text, L" ", L",");
        const double value = Number(Without(Trim(text, L"/>"), L"\""), 7);
        takeAntennaOffset(value);
    } else if (Contains(line, L"</AntennaInfo>")) {
        judgeAntennaInfo();
    }
}

void G2Altus2::ipParametersLine(std::wstring_view line) {
    ipParameters_ += Narrow(line) + "\n";
    if (!Contains(line, L"</ipparameters>")) return;
    const std::size_t cellular = ipParameters_.find("type=\"Cellular\"");
    if (cellular == std::string::npos || cellular < 1) return;
    const std::size_t address = ipParameters_.find("inet addr", cellular);
    if (address == std::string::npos) return;
    const std::size_t equals = ipParameters_.find('=', address);
    const std::size_t blank = equals == std::string::npos ? equals : ipParameters_.find(' ', equals);
    if (blank == std::string::npos) return;
    std::wstring part = Widen(ipParameters_.data() + address, int(blank - address));
    ReplaceAll(part, L"=", L",");
    G2DataCorrection& c = WorkingData().correction;
    c.receiverAddress = CString(Without(Field(part, 2), L"\""));
    c.receiverPort = Profile().networkPort;
}

void G2Altus2::storageLine(std::wstring_view line) {
    const bool disk = Contains(line, L"<Disk ");
    if (!disk && !Contains(line, L"<File ")) return;
    std::wstring text = Trim(line, L" ");
    ReplaceAll(text, L" ", L",");
    ReplaceAll(text, L"=", L",");
    text = Without(text, L"\"");
    // Whole kilobytes, at most as many as a count of bytes in 64 bits holds: a reply may give any
    // digits.
    auto kilobytes = [&](int n) {
        const unsigned long long bytes = std::wcstoull(Field(text, n).c_str(), nullptr, 10);
        return std::int64_t(std::min<unsigned long long>(bytes / 1024, INT64_MAX / 1024));
    };
    if (disk) {
        // Whole kilobytes, kept in the list as bytes.
        files.SetTotalSpace(kilobytes(5) * 1024);
        files.SetFreeSpace(kilobytes(7) * 1024);
        files.RemoveAll();
        return;
    }
    G2DataFile file;
    file.name = CString(Field(text, 3));
    file.size = int(std::min<std::int64_t>(kilobytes(5), INT32_MAX));
    file.current = Field(text, 7) == L"yes" ? 1 : 0;
    files.AddFile(file);
}

#include "program/gnss/drivers/AltusLBandService.h"

#include "program/gnss/drivers/AltusCommandText.h"
#include "program/gnss/drivers/AltusReplyText.h"
#include "program/gnss/framework/G2DataStatus.h"
#include "program/gnss/structModelG2.h"
#include "shared-library/computation/IntegerOf.h"

#include <cstdio>

using namespace AltusReplyText;

namespace {

constexpr const wchar_t* kUserBeams[] = {L"User1", L"User2", L"User3"};
constexpr std::uint32_t kLBandCapability = 0x200;

// The beam reply line: seven fields, "LBandBeams" and an id the command lists.
void readBeam(std::wstring_view reply, bool service, G2DataLBandConfig& config) {
    const std::wstring id = Without(Field(reply, 2), L" ");
    const bool user = id == kUserBeams[0] || id == kUserBeams[1] || id == kUserBeams[2];
    if (G2Codec::CountFields(reply) != 7 || Without(Field(reply, 1), L" ") != L"LBandBeams") return;
    if (service ? !Contains(id, L"LBAS1|") : !user) return;
    std::wstring baud = Without(Field(reply, 4), L" ");
    if (const auto at = baud.find(L"baud"); at != baud.npos) baud.erase(at, 4);
    // A rate no int holds is no rate: the line is not taken.
    const std::optional<int> rate = IntegerOf<int>(std::wcstod(baud.c_str(), nullptr));
    if (!rate) return;
    config.AddBeam(CString(Without(Field(reply, 5), L" \"")), Number(reply, 3), *rate, CString(id));
}

void readUserId(std::wstring_view reply, G2DataLBandConfig& config) {
    const std::size_t at = reply.find(L"userid=");
    if (at == reply.npos || at == 0) return;
    const std::size_t end = reply.find(L' ', at);
    if (end == reply.npos) return;
    std::wstring part(reply.substr(at, end - at));
    ReplaceAll(part, L"=", L",");
    config.userId = CString(Without(Field(part, 2), L"\""));
}

} // namespace

int AltusLBandService::Get(G2DataLBandConfig& config, const Send& send) {
    config.RemoveAllBeams();
    int failures = send("lstInternalFile, Identification");
    failures += send("lstInternalFile, LBAS1Access");
    send("getLBAS1AccessCtrl");
    for (const wchar_t* beam : kUserBeams) {
        const std::string id = Narrow(beam);
        failures += send("setLBandBeams, " + id + ", , baud1200, " + id + ", , Enabled");
    }
    for (const char* c :
         {"lstLBandBeams", "getLBandBeams", "getLBandSelectMode", "getPPPDatumOffset", "getPPPAutoSeed"})
        failures += send(c);
    return failures == 0 ? 1 : 0;
}

int AltusLBandService::Set(G2DataLBandConfig& config, const Send& send, const EditModes& editModes) {
    int failures = 0;
    char line[200];
    for (const wchar_t* id : kUserBeams) {
        for (int i = 0; i < config.GetBeamCount(); ++i) {
            if (config.GetBeam(i)->name != id) continue;
            std::snprintf(line, sizeof line, "SetLBandBeams, %ls, %.0f, baud1200, %ls, , Enabled", id,
                          config.GetBeam(i)->frequency, id);
            failures += send(line);
        }
    }
    const G2DataLBandBeamConfig* selected =
        config.selectedBeam >= 0 && config.selectedBeam < config.GetBeamCount()
            ? config.GetBeam(int(config.selectedBeam))
            : nullptr;
    const std::string beam = selected ? Narrow(selected->name.view(), 50) : std::string();
    if (selected && AltusCommandText::Check({{"Beam", beam}}, ",\"") == 1)
        failures += send("setLBandSelectMode, manual, LBAS1, " + beam);
    else
        ++failures;
    std::snprintf(line, sizeof line, "setPPPDatumOffset, manual, %.3f, %.3f, %.3f", config.datumOffsets[0],
                  config.datumOffsets[1], config.datumOffsets[2]);
    failures += send(line);
    static constexpr const char* kSeeds[] = {"none", "DGPS", "RTKFixed", "All"};
    const int seed = config.automaticSeedingMode;
    failures += send(std::string("setPPPAutoSeed, ") + kSeeds[seed >= 0 && seed <= 3 ? seed : 0]);
    failures += send("setLBAS1RefStations, RTCMV, \"all\"");
    if (config.serviceEnabled == 1)
        editModes("PPP", "");
    else
        editModes("", "PPP");
    const std::string access = Narrow(config.accessControl.view(), 20);
    if (AltusCommandText::Check({{"Access", access}}, ",\"") == 1) send("exeLBAS1AccessCtrl, " + access);
    return failures == 0 ? 1 : 0;
}

void AltusLBandService::ReadLine(std::wstring_view reply, std::wstring_view command,
                                 G2DataLBandConfig& config, structModelG2* model) {
    if (Contains(command, L"lstLBandBeams")) readBeam(reply, true, config);
    if (Contains(command, L"getLBandBeams")) readBeam(reply, false, config);
    if (Contains(reply, L"LBandSelectMode") && Contains(command, L"getLBandSelectMode")) {
        const CString id(Without(Field(reply, 4), L" "));
        for (int i = 0; i < config.GetBeamCount(); ++i)
            if (config.GetBeam(i)->name == id) config.selectedBeam = i;
    }
    if (Contains(reply, L"LBAS1PPPConfig") && Contains(command, L"getLBAS1PPPConfig")) {
        const std::wstring level = LowerNoBlanks(Field(reply, 2));
        config.pppServiceLevel = level == L"apex" ? 1 : level == L"standard" ? 2 : 0;
    }
    if (Contains(reply, L"PPPDatumOffset") && Contains(command, L"getPPPDatumOffset") && HasField(reply, 2)) {
        for (int k = 0; k < 3; ++k)
            G2Codec::GetFieldDouble(reply, 3 + k, config.datumOffsets[k]);
        const std::wstring mode = LowerNoBlanks(Field(reply, 2));
        config.datumOffsetMode = mode == L"auto" ? 1 : mode == L"manual" ? 2 : 0;
    }
    if (Contains(reply, L"PPPAutoSeed") && Contains(command, L"getPPPAutoSeed")) {
        const std::wstring mode = LowerNoBlanks(Field(reply, 2));
        config.automaticSeedingMode = mode == L"dgps"            ? 1
                                      : mode == L"rtkfixed"      ? 2
                                      : mode == L"dgps+rtkfixed" ? 3
                                                                 : 0;
    }
    if (Contains(reply, L"LBAS1AccessCtrl") && Contains(command, L"getLBAS1AccessCtrl"))
        config.accessControl = CString(Without(Field(reply, 2), L"\"")).Trim();
    if ((BeginsWith(reply, L"VeriposAccess,") || BeginsWith(reply, L"-LBAS1-Access,")) &&
        Contains(command, L"lstInternalFile, LBAS1Access")) {
        if (model) model->serviceBits |= kLBandCapability;
        config.accessControl = CString(Field(reply, 2)).Trim();
        const std::wstring expiry = Field(reply, 3);
        config.accessExpiry = Contains(expiry, L"/cpx") ? CString(L"None") : CString(expiry).Trim();
    }
    if (Contains(reply, L"augm_data_dec") && Contains(command, L"lstInternalFile, Identification"))
        readUserId(reply, config);
}

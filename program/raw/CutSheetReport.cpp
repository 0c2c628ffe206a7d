#include "program/raw/CutSheetReport.h"

#include "program/raw/CRawConsumerServices.h"
#include "program/raw/CReplayServices.h"
#include "program/raw/CTDSRaw.h"
#include "shared-library/appbase/CLoadStr.h"

namespace {

constexpr UINT kTitle = 20373;
constexpr UINT kFailed = 20937;

} // namespace

int RunCutSheetReport(CTDSRaw& raw, int kind) {
    CRawConsumerServices& services = CRawConsumerServices::Current();
    CString path;
    if (!services.ChooseOutputFile(CLoadStr(kTitle), L"Cut Sheet (*.csv)|*.csv||", &path)) return 0;
    if (raw.ReplayFile(CTDSRaw::ReplayStakeReport, path, kind) != 1) {
        CReplayServices::Current().ShowMessage(CLoadStr(kTitle), CLoadStr(kFailed));
        return 0;
    }
    services.ShowCsv(path);
    return 1;
}

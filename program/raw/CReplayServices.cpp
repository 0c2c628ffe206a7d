#include "program/raw/CReplayServices.h"

#include "program/geodesy/CGeodesyServices.h"
#include "program/ui/CPrompt.h"

#include <atomic>

namespace {

std::atomic<CReplayServices*> g_installed{nullptr};

} // namespace

CReplayServices& CReplayServices::Current() {
    static CReplayServices defaults;
    CReplayServices* installed = g_installed.load();
    return installed ? *installed : defaults;
}

void CReplayServices::Install(CReplayServices* services) {
    g_installed.store(services);
}

CGPSPosition* CReplayServices::GetEngine() {
    return CGeodesyServices::Current().GetEngine();
}

void CReplayServices::ShowMessage(const CString& title, const CString& text) {
    CPrompt box(title);
    box.ShowSingleChoice(text);
}

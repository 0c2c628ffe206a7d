#include "program/ui/CDialogServices.h"

#include "platform/framework/MessageBox.h"
#include "platform/system/Process.h"

namespace {

CDialogServices* g_installed = nullptr;

} // namespace

CDialogServices& CDialogServices::Current() {
    static CDialogServices defaults;
    return g_installed ? *g_installed : defaults;
}

void CDialogServices::Install(CDialogServices* services) {
    g_installed = services;
}

CString CDialogServices::GetPowerStatusText() {
    return CString(L"Battery status unknown");
}

void CDialogServices::ShowMessage(const CString& title, const CString& text) {
    ::MessageBox(nullptr, text, title, MB_OK);
}

bool CDialogServices::OpenDocument(const std::filesystem::path& file) {
    // An argument vector, never a shell: the path cannot become a command.
    HANDLE process = pl::sys::StartProcess("/usr/bin/xdg-open", {file.wstring()});
    if (!process) return false;
    ::CloseHandle(process);
    return true;
}

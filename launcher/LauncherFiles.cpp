#include "launcher/LauncherFiles.h"

#include "launcher/LauncherNames.h"
#include "platform/framework/WaitCursor.h"
#include "platform/system/DeviceRoot.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace launcher {

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// In size or last-write time; a file that cannot be read counts as differing.
bool Differ(const fs::path& a, const fs::path& b) {
    std::error_code e[4];
    const bool sameSize = fs::file_size(a, e[0]) == fs::file_size(b, e[1]);
    const bool sameTime = fs::last_write_time(a, e[2]) == fs::last_write_time(b, e[3]);
    for (const auto& ec : e)
        if (ec) return true;
    return !sameSize || !sameTime;
}

// The copy keeps the refresh copy's last-write time, so the next start finds the two the same.
bool CopyIntoSystemFolder(const fs::path& from, const fs::path& to, bool failIfExists) {
    CWaitCursor wait;
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    return pl::sys::CopyHostFile(from, to, failIfExists);
}

} // namespace

fs::path ProgramFolder(const fs::path& module) {
    return module.parent_path() / "";
}

void InstallInputMethod(const fs::path& folder) {
    const auto installed = DeviceRoot::ToHost(kInstalledInputMethod);
    const fs::path library = folder / kInputMethod;
    if (!installed || IsFile(*installed) || !IsFile(library)) return;
    CopyIntoSystemFolder(library, *installed, true);
}

ExecutableChoice ChooseExecutable(const fs::path& folder) {
    const fs::path beside = folder / kMainProgram;
    if (IsFile(beside)) return {beside, false};
    const fs::path refresh = folder / kRefreshCopy;
    const auto installed = DeviceRoot::ToHost(kInstalledProgram);
    if (!installed) return {};
    const bool hasRefresh = IsFile(refresh);
    if (IsFile(*installed)) {
        if (!hasRefresh || !Differ(refresh, *installed)) return {*installed, false};
        return {*installed, !CopyIntoSystemFolder(refresh, *installed, false)};
    }
    if (!hasRefresh) return {};
    if (!CopyIntoSystemFolder(refresh, *installed, false)) return {std::nullopt, true};
    return {*installed, false};
}

} // namespace launcher

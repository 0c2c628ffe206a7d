#include "program/app/AppPaths.h"

#include "platform/system/DeviceRoot.h"

#include <system_error>

namespace AppPaths {

std::filesystem::path ProgramHostFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

CString DeviceFolder(const std::filesystem::path& hostFolder) {
    const auto device = DeviceRoot::ToDevice(hostFolder);
    if (!device) return CString();
    CString folder = device->c_str();
    while (!folder.IsEmpty() && folder.Right(1) == L"\\")
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString InstallLocation(const CString& programFolder) {
    CString folder = programFolder;
    if (folder.Right(1) != L"\\") folder += L"\\";
    const int at = folder.Find(L"\\Programs\\");
    return at < 0 ? CString() : folder.Left(at + 1);
}

} // namespace AppPaths

#pragma once
// Where the program lives. The host folder of the running program comes from the process's own
// executable link; in the program's device form the program folder is that folder's place under
// the device root, or the root itself ("") when the program lies outside it, which is the usual
// case: the program's files ("\Pellaro.ini", "\Settings.xml") then sit in the device root.
#include "platform/framework/CString.h"

#include <filesystem>

namespace AppPaths {

// The folder of the running executable; the current folder when the link cannot be read.
std::filesystem::path ProgramHostFolder();
// The device form of a host folder, without a trailing backslash.
CString DeviceFolder(const std::filesystem::path& hostFolder);
// The install location written beside the running status: the folder cut after the backslash that
// begins its first "\Programs\" (case-sensitive), or empty when it holds none.
CString InstallLocation(const CString& programFolder);

} // namespace AppPaths

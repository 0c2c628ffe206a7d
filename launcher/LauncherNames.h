#pragma once
// The launcher's build constants.
namespace launcher {

inline constexpr const wchar_t* kProductName = L"Quovale";
// The main program beside the launcher, and its refresh copy.
inline constexpr const char* kMainProgram = "QVTervo";
inline constexpr const char* kRefreshCopy = "QVTervo.ex_";
// The installed copy in the system folder, as a device path.
inline constexpr const wchar_t* kInstalledProgram = L"\\Windows\\QVTervo";
inline constexpr const char* kInputMethod = "PellarinIM.dll";
inline constexpr const wchar_t* kInstalledInputMethod = L"\\Windows\\PellarinIM.dll";
inline constexpr const wchar_t* kAutostartList = L"\\NandFlash\\AutoInstall\\Shutcut.ini";

} // namespace launcher

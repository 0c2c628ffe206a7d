#pragma once
// Starting other programs: a program path and its arguments go to posix_spawn, never to a
// shell. The process handle is signalled when the program ends and gives its exit code.
#include "platform/system/Sync.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
};
using LPSTARTUPINFO = STARTUPINFO*;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr; // a second handle to the process: its main thread ends with it
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// As on the handheld, commandLine holds the arguments only when program is given; with no
// program, its first word names the program. Arguments are split by the quoting rules of
// SplitCommandLine. Creation flags, environment and folder are ignored.
BOOL CreateProcess(LPCTSTR program, LPTSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD flags,
                   LPVOID environment, LPCTSTR currentFolder, LPSTARTUPINFO startup,
                   LPPROCESS_INFORMATION info);
// STILL_ACTIVE (259) while running; 128 + the signal number for a program a signal ended.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);

inline BOOL CreateProcessW(LPCWSTR program, LPWSTR commandLine, LPSECURITY_ATTRIBUTES pa,
                           LPSECURITY_ATTRIBUTES ta, BOOL inherit, DWORD flags, LPVOID env, LPCWSTR folder,
                           LPSTARTUPINFO startup, LPPROCESS_INFORMATION info) {
    return CreateProcess(program, commandLine, pa, ta, inherit, flags, env, folder, startup, info);
}

namespace pl::sys {

// Words separated by blanks; double quotes group, a backslash before a quote escapes it
// (2n backslashes + quote: n backslashes and a grouping quote; 2n+1: n and a literal quote).
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

// Maps a program name as the code spells it ("\Program Files\X\Tool.exe") to a host program.
// The default takes the device path if it is an executable file under the device root, else the
// file of that name without ".exe" in this program's own folder.
using ProgramResolver = std::function<std::optional<std::filesystem::path>(std::wstring_view)>;
void SetProgramResolver(ProgramResolver resolver);

// Starts a host program with the arguments (argv[1] on); a process handle, or null with the
// last error set.
HANDLE StartProcess(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                    DWORD* processId = nullptr);

} // namespace pl::sys

#include "platform/system/Process.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/Threads.h"
#include "platform/system/WideText.h"

#include <csignal>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace pl::sys;

namespace {

class ProcessObject : public CompletionObject {
public:
    explicit ProcessObject(pid_t pid) : pid(pid) {}
    const pid_t pid;
};

bool IsExecutableFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::optional<fs::path> DefaultResolver(std::wstring_view name) {
    if (auto host = DeviceRoot::ToHost(name); host && IsExecutableFile(*host)) return host;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    std::wstring file(name.substr(
        name.find_last_of(L"\\/") == std::wstring_view::npos ? 0 : name.find_last_of(L"\\/") + 1));
    if (file.size() > 4 && EqualNoCase(std::wstring_view(file).substr(file.size() - 4), L".exe"))
        file.resize(file.size() - 4);
    if (file.empty()) return std::nullopt;
    fs::path candidate = self.parent_path() / ToUtf8(file);
    if (IsExecutableFile(candidate)) return candidate;
    return std::nullopt;
}

std::mutex& ResolverMutex() {
    static auto* m = new std::mutex;
    return *m;
}

ProgramResolver& Resolver() {
    static auto* r = new ProgramResolver(DefaultResolver);
    return *r;
}

std::optional<fs::path> Resolve(std::wstring_view name) {
    ProgramResolver resolver;
    {
        std::lock_guard lock(ResolverMutex());
        resolver = Resolver();
    }
    return resolver ? resolver(name) : std::nullopt;
}

DWORD ExitCodeOf(int status) {
    if (WIFEXITED(status)) return DWORD(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return DWORD(128 + WTERMSIG(status));
    return 1;
}

} // namespace

namespace pl::sys {

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == L' ' || line[i] == L'\t'))
            ++i;
        if (i >= line.size()) break;
        std::wstring word;
        bool quoted = false;
        for (; i < line.size(); ++i) {
            wchar_t c = line[i];
            if (!quoted && (c == L' ' || c == L'\t')) break;
            if (c == L'\\') {
                size_t run = 0;
                while (i < line.size() && line[i] == L'\\')
                    ++run, ++i;
                if (i < line.size() && line[i] == L'"') {
                    word.append(run / 2, L'\\');
                    if (run % 2) {
                        word += L'"';
                        continue;
                    }
                    quoted = !quoted;
                    continue;
                }
                word.append(run, L'\\');
                --i;
                continue;
            }
            if (c == L'"') {
                quoted = !quoted;
                continue;
            }
            word += c;
        }
        words.push_back(std::move(word));
    }
    return words;
}

void SetProgramResolver(ProgramResolver resolver) {
    std::lock_guard lock(ResolverMutex());
    Resolver() = std::move(resolver);
}

HANDLE StartProcess(const fs::path& program, const std::vector<std::wstring>& arguments, DWORD* processId) {
    std::vector<std::string> text{program.string()};
    for (const auto& a : arguments)
        text.push_back(ToUtf8(a));
    std::vector<char*> argv;
    for (auto& t : text)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int err = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        FailWithErrno(err);
        return nullptr;
    }
    auto object = std::make_shared<ProcessObject>(pid);
    // The reaper holds the object, so the process is waited for even when every handle is closed.
    std::thread([object] {
        int status = 0;
        while (::waitpid(object->pid, &status, 0) < 0 && errno == EINTR) {
        }
        object->Complete(ExitCodeOf(status));
    }).detach();
    if (processId) *processId = DWORD(pid);
    return NewHandle(object);
}

} // namespace pl::sys

BOOL CreateProcess(LPCTSTR program, LPTSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                   DWORD, LPVOID, LPCTSTR, LPSTARTUPINFO, LPPROCESS_INFORMATION info) {
    std::vector<std::wstring> arguments = SplitCommandLine(commandLine ? commandLine : L"");
    std::wstring name;
    if (program && *program) {
        name = program;
    } else if (!arguments.empty()) {
        name = arguments.front();
        arguments.erase(arguments.begin());
    }
    if (name.empty()) return Fail(ERROR_INVALID_PARAMETER);
    auto host = Resolve(name);
    if (!host) return Fail(ERROR_FILE_NOT_FOUND);
    DWORD pid = 0;
    HANDLE process = StartProcess(*host, arguments, &pid);
    if (!process) return FALSE;
    if (!info) {
        CloseHandle(process);
        return TRUE;
    }
    info->hProcess = process;
    info->hThread = NewHandle(ObjectOf(process));
    info->dwProcessId = pid;
    info->dwThreadId = pid;
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    auto object = ObjectAs<ProcessObject>(process);
    if (!object || !exitCode) return Fail(ERROR_INVALID_HANDLE);
    *exitCode = object->ExitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT) {
    auto object = ObjectAs<ProcessObject>(process);
    if (!object) return Fail(ERROR_INVALID_HANDLE);
    if (object->ExitCode() != STILL_ACTIVE) return Fail(ERROR_ACCESS_DENIED);
    if (::kill(object->pid, SIGKILL) != 0) return FailWithErrno(errno);
    return TRUE;
}

#pragma once
// The files the launcher puts in place before the main program starts: the input-method library
// in the system folder, and the main program's executable, beside the launcher or installed in the
// system folder ("\Windows\" of the device root) and refreshed there from its ".ex_" copy.
#include <filesystem>
#include <optional>

namespace launcher {

// The folder of the launcher's file, ending in a separator.
std::filesystem::path ProgramFolder(const std::filesystem::path& module);

// Copies the library from the folder to the system folder when it is there and not yet installed.
// Failures are silent: the main program runs without it.
void InstallInputMethod(const std::filesystem::path& folder);

struct ExecutableChoice {
    std::optional<std::filesystem::path> program; // none: not installed
    bool refreshFailed = false;                   // the refresh copy could not be copied into place
};
// The main program beside the launcher when it is there (nothing else is looked at). Otherwise the
// installed one, after the refresh copy is copied over it when it differs in size or last-write
// time, or is copied into place when only the refresh copy exists. The refresh copy itself is
// never chosen: when its copy fails, the installed program as it was, or none.
ExecutableChoice ChooseExecutable(const std::filesystem::path& folder);

} // namespace launcher

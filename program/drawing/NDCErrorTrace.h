#pragma once
// The graphics engine's errors, one line each, in a trace file that never grows past its cap: when
// it would, the file is moved to "<name>.old" and started again.
#include <filesystem>
#include <string>

namespace NDCErrorTrace {

inline constexpr std::uintmax_t kMaxBytes = 256 * 1024;
// No file set: the errors go nowhere but the count.
void SetFile(const std::filesystem::path& file);
std::filesystem::path File();
void Write(const std::string& line);
// Lines written since start (tests).
long Count();

} // namespace NDCErrorTrace

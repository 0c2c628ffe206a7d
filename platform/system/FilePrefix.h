#pragma once
// Reading a file whole when it is no larger than a limit: the room taken follows the file's size, so
// a small file does not cost the limit's room.
#include <cstddef>
#include <filesystem>
#include <string>

namespace pl::sys {

// Reads at most limit + 1 bytes (bytes) of the file into bytes, so that a caller can tell a file
// over the limit by its size; false when the file cannot be opened or read (a folder). Never
// throws.
bool ReadFilePrefix(const std::filesystem::path& file, std::size_t limit, std::string& bytes);

} // namespace pl::sys

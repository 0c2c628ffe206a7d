#include "platform/system/FilePrefix.h"

#include <algorithm>
#include <fstream>

namespace pl::sys {

bool ReadFilePrefix(const std::filesystem::path& file, std::size_t limit, std::string& bytes) {
    bytes.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // One more byte than the file holds shows its end; a size that cannot be told (a pipe) or a
    // file that grew since reads on in growing steps up to the limit.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const std::size_t first =
        error ? std::size_t(64 * 1024) : std::size_t(std::min<std::uintmax_t>(size, limit));
    bytes.resize(std::min(first, limit) + 1);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    std::size_t got = std::size_t(in.gcount());
    while (in && got == bytes.size() && bytes.size() < limit + 1) {
        bytes.resize(std::min(bytes.size() * 2, limit + 1));
        in.read(bytes.data() + got, std::streamsize(bytes.size() - got));
        got += std::size_t(in.gcount());
    }
    bytes.resize(got);
    // A file that opens but cannot be read (a folder, a failing disk) is no empty file.
    return !in.bad();
}

} // namespace pl::sys

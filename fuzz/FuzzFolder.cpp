/*
 * Gives a fuzz process one scratch folder and moves input and output bytes through it. The first
 * Get creates the folder and makes it the device root, so it must come before the target opens
 * files by device path. Empty clears the contents but keeps the root itself.
 */
#include "fuzz/FuzzFolder.h"

#include "platform/system/DeviceRoot.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Files are written and synced on every input: memory-backed storage keeps that fast.
std::filesystem::path scratchParent() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace

FuzzFolder& FuzzFolder::Get() {
    static FuzzFolder folder;
    return folder;
}

FuzzFolder::FuzzFolder() {
    std::string pattern = (scratchParent() / "pl-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's writable buffer.
    if (!mkdtemp(pattern.data())) std::abort();
    root_ = pattern;
    DeviceRoot::SetRoot(root_);
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path FuzzFolder::Write(const std::string& name, const std::uint8_t* data,
                                        std::size_t size) const {
    const std::filesystem::path path = root_ / name;
    // Rewritten in place on every input; its folders are made the first time only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A failed first open is taken to mean missing folders: for Job/Site_automap.csv, Job is made
    // and the open tried once more.
    if (fd < 0) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return path;
    // write may take fewer bytes than asked: if 4 of 10 are taken, the next call sends the other
    // 6.
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    return path;
}

std::filesystem::path FuzzFolder::Write(const std::string& name, const std::string& bytes) const {
    return Write(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void FuzzFolder::Empty() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string FuzzFolder::Read(const std::filesystem::path& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[1 << 14];
    // read gives 0 at the end and -1 on error; both stop the loop and keep the bytes read so far.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(n));
    ::close(fd);
    return bytes;
}

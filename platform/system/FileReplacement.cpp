#include "platform/system/FileReplacement.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace pl::sys {

namespace {

constexpr std::string_view kMarker = ".~tmp";

std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}

DurableFaultHook& hook() {
    static DurableFaultHook h;
    return h;
}

// The errno the test hook asks this step to fail with, 0 to go ahead.
int fault(DurableStep step, const fs::path& file) {
    DurableFaultHook h;
    {
        std::lock_guard lock(hookMutex());
        h = hook();
    }
    return h ? h(step, file) : 0;
}

bool hookSet() {
    std::lock_guard lock(hookMutex());
    return bool(hook());
}

// Fails a step with the hook's error or the call's own; answers whether it worked.
bool step(DurableStep s, const fs::path& file, const std::function<int()>& call) {
    if (const int injected = fault(s, file)) {
        errno = injected;
        return false;
    }
    return call() == 0;
}

struct LiveTemporaries {
    std::mutex mutex;
    std::set<std::string> names;
};

LiveTemporaries& live() {
    static LiveTemporaries l;
    return l;
}

bool isLive(const fs::path& temporary) {
    std::lock_guard lock(live().mutex);
    return live().names.count(temporary.string()) > 0;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "<pid>-<n>": the process number, nullopt for anything else.
std::optional<pid_t> processOf(std::string_view part) {
    const size_t dash = part.find('-');
    if (dash == std::string_view::npos || dash > 9 || !allDigits(part.substr(0, dash)) ||
        !allDigits(part.substr(dash + 1)))
        return std::nullopt;
    return pid_t(std::stol(std::string(part.substr(0, dash))));
}

// The longest file name the file systems take (NAME_MAX).
constexpr size_t kNameMax = 255;

// "<stem>.~tmp<middle><extension>", the stem cut at the start of a UTF-8 character where the whole
// name would be longer than a file name can be.
std::string temporaryName(std::string_view stem, std::string_view extension, std::string_view middle) {
    const size_t rest = kMarker.size() + middle.size() + extension.size();
    if (stem.size() + rest > kNameMax) {
        size_t keep = rest < kNameMax ? kNameMax - rest : 0;
        while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
            --keep;
        stem = stem.substr(0, keep);
    }
    std::string name(stem);
    name += kMarker;
    name += middle;
    name += extension;
    return name;
}

// The process of "<pid>-<n>", and of each "<pid>-<n>" after it in a temporary of a temporary (a
// table packed under a temporary name is itself written through one); nullopt for anything else.
std::optional<pid_t> middleOwner(std::string_view middle) {
    const std::optional<pid_t> owner = processOf(middle.substr(0, middle.find(kMarker)));
    for (size_t at; owner && (at = middle.find(kMarker)) != std::string_view::npos;) {
        middle.remove_prefix(at + kMarker.size());
        if (!processOf(middle.substr(0, middle.find(kMarker)))) return std::nullopt;
    }
    return owner;
}

// The process that made a temporary file of target with this name; nullopt when the name is not
// one of target's temporaries.
std::optional<pid_t> temporaryOwner(std::string_view name, const std::string& stem,
                                    const std::string& extension) {
    if (name.size() <= extension.size() || !name.ends_with(extension)) return std::nullopt;
    for (size_t at = name.find(kMarker); at != std::string_view::npos; at = name.find(kMarker, at + 1)) {
        // Only a part of the stem may stand before the marker: a stem that long was cut.
        if (at > stem.size() || name.substr(0, at) != std::string_view(stem).substr(0, at))
            return std::nullopt;
        const size_t from = at + kMarker.size();
        if (from + extension.size() > name.size()) return std::nullopt;
        const std::string_view middle = name.substr(from, name.size() - from - extension.size());
        if (temporaryName(stem, extension, middle) == name) return middleOwner(middle);
    }
    return std::nullopt;
}

bool isStale(const fs::path& temporary, pid_t owner) {
    if (owner == getpid()) return !isLive(temporary);
    return ::kill(owner, 0) != 0 && errno == ESRCH;
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The names in a folder that may be temporaries, as a listing gave them, and the folder's status
// just before it. Adding, removing or renaming an entry sets the folder's change time, so while
// that is the same a new listing would give the same names.
struct FolderListing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    std::vector<std::string> temporaries;
};

bool sameFolder(const FolderListing& listing, const struct stat& status) {
    return listing.device == status.st_dev && listing.inode == status.st_ino &&
           listing.changed.tv_sec == status.st_ctim.tv_sec &&
           listing.changed.tv_nsec == status.st_ctim.tv_nsec;
}

// A change time this close to the clock may be shared with a change still to come: time stamps
// advance by the clock's tick (10 ms at most) or a FAT card's 10 ms. Such a listing is not kept.
constexpr std::int64_t kSettledNanoseconds = 50'000'000;

bool settled(const struct stat& status) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto nanoseconds = [](const timespec& t) {
        return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return nanoseconds(now) - nanoseconds(status.st_ctim) > kSettledNanoseconds;
}

struct FolderListings {
    std::mutex mutex;
    std::map<std::string, FolderListing> byFolder;
};

FolderListings& listings() {
    static FolderListings l;
    return l;
}

// Every file open looks for its stale temporaries: a folder is listed again only when its entries
// have changed since the last listing. Nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> temporariesIn(const fs::path& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
    FolderListings& all = listings();
    {
        std::lock_guard lock(all.mutex);
        const auto kept = all.byFolder.find(folder.string());
        if (kept != all.byFolder.end() && sameFolder(kept->second, status)) return kept->second.temporaries;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    FolderListing listing{status.st_dev, status.st_ino, status.st_ctim, {}};
    while (const dirent* entry = ::readdir(dir))
        if (std::string_view(entry->d_name).find(kMarker) != std::string_view::npos)
            listing.temporaries.emplace_back(entry->d_name);
    ::closedir(dir);
    std::lock_guard lock(all.mutex);
    // A long run through many folders keeps no more than a few of them.
    if (all.byFolder.size() >= 64) all.byFolder.clear();
    if (settled(status))
        all.byFolder[folder.string()] = listing;
    else
        all.byFolder.erase(folder.string());
    return std::move(listing.temporaries);
}

} // namespace

void SetDurableFaultHook(DurableFaultHook h) {
    std::lock_guard lock(hookMutex());
    hook() = std::move(h);
}

int DurableFault(DurableStep s, const fs::path& file) {
    return fault(s, file);
}

bool SyncFileData(int fd, const fs::path& file) {
    return step(DurableStep::SyncFile, file, [fd] { return ::fdatasync(fd); });
}

bool SyncFolderOf(const fs::path& file) {
    return step(DurableStep::SyncFolder, file, [&] {
        const int dir = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return -1;
        const int synced = ::fsync(dir);
        const int error = errno;
        ::close(dir);
        errno = error;
        return synced;
    });
}

fs::path TemporaryPathFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    const std::string middle = std::to_string(getpid()) + "-" + std::to_string(counter++);
    temporary.replace_filename(temporaryName(target.stem().string(), target.extension().string(), middle));
    std::lock_guard lock(live().mutex);
    live().names.insert(temporary.string());
    return temporary;
}

void ReleaseTemporaryPath(const fs::path& temporary) {
    std::lock_guard lock(live().mutex);
    live().names.erase(temporary.string());
}

int RemoveStaleTemporaries(const fs::path& target) {
    const fs::path folder = folderOf(target);
    const std::optional<std::vector<std::string>> names = temporariesIn(folder);
    if (!names) return 0;
    const std::string stem = target.stem().string();
    const std::string extension = target.extension().string();
    int removed = 0;
    for (const std::string& name : *names) {
        const auto owner = temporaryOwner(name, stem, extension);
        if (!owner) continue;
        const fs::path path = folder / name;
        if (!isStale(path, *owner)) continue;
        std::error_code gone;
        if (fs::is_regular_file(path, gone) && fs::remove(path, gone)) ++removed;
    }
    return removed;
}

FileReplacement::FileReplacement(const fs::path& target, std::optional<mode_t> mode) : target_(target) {
    RemoveStaleTemporaries(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = TemporaryPathFor(target_);
        const bool created = step(DurableStep::CreateTemporary, temp_, [this] {
            // Read and write: a commit compares what was written with the target.
            fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd_ < 0 ? -1 : 0;
        });
        if (created) break;
        const int error = errno;
        ReleaseTemporaryPath(temp_);
        temp_.clear();
        // A file of that name is left from an earlier process of the same number.
        if (error == EEXIST) continue;
        error_ = error;
        return;
    }
    if (fd_ < 0) {
        error_ = EEXIST;
        return;
    }
    struct stat old {};
    if (!mode && ::stat(target_.c_str(), &old) == 0) mode = old.st_mode & 07777;
    if (mode && ::fchmod(fd_, *mode) != 0) Fail(errno);
}

FileReplacement::~FileReplacement() {
    Discard();
}

bool FileReplacement::Write(std::string_view bytes) {
    if (!IsGood()) return false;
    if (const int injected = fault(DurableStep::Write, temp_)) {
        Fail(injected);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : EIO);
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::FILE* FileReplacement::Stream() {
    if (!IsGood()) return nullptr;
    if (!stream_) stream_ = ::fdopen(fd_, "wb");
    if (!stream_) Fail(errno);
    return stream_;
}

void FileReplacement::Fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool FileReplacement::flushStream() {
    if (stream_ && error_ == 0 && !step(DurableStep::Write, temp_, [this] {
            return std::fflush(stream_) != 0 || std::ferror(stream_);
        }))
        Fail(errno);
    return error_ == 0;
}

// Whether the target is a file with the temporary file's permissions and bytes.
bool FileReplacement::targetHoldsTheSame() const {
    struct stat written {
    }, old{};
    if (::fstat(fd_, &written) != 0 || ::stat(target_.c_str(), &old) != 0) return false;
    if (!S_ISREG(old.st_mode) || old.st_size != written.st_size ||
        (old.st_mode & 07777) != (written.st_mode & 07777))
        return false;
    const int target = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (target < 0) return false;
    char mine[65536], theirs[sizeof mine];
    bool same = true;
    for (off_t at = 0; same && at < written.st_size;) {
        const ssize_t n = ::pread(fd_, mine, sizeof mine, at);
        same =
            n > 0 && ::pread(target, theirs, size_t(n), at) == n && std::memcmp(mine, theirs, size_t(n)) == 0;
        at += n;
    }
    ::close(target);
    return same;
}

// Flushes, syncs and closes the temporary file; false when any of it failed.
bool FileReplacement::closeFile() {
    flushStream();
    if (error_ == 0 && !step(DurableStep::SyncFile, temp_, [this] { return ::fsync(fd_); })) Fail(errno);
    const int closed = stream_ ? std::fclose(stream_) : ::close(fd_);
    if (closed != 0) Fail(errno);
    stream_ = nullptr;
    fd_ = -1;
    return error_ == 0;
}

bool FileReplacement::Commit(bool keepExisting) {
    if (temp_.empty()) {
        Fail(EBADF);
        return false;
    }
    // A target that holds these bytes already is left as it is, unsynced and unrenamed: a program
    // saving its unchanged settings does not wait for the storage.
    if (!keepExisting && !replaceAlways_ && flushStream() && targetHoldsTheSame()) {
        removeTemporary();
        return true;
    }
    if (!closeFile()) {
        Discard();
        return false;
    }
    const bool placed = step(DurableStep::Rename, target_, [&] {
        if (!keepExisting) return ::rename(temp_.c_str(), target_.c_str());
        // link() does not replace an existing target, which keeps it without a race.
        return ::link(temp_.c_str(), target_.c_str());
    });
    if (!placed || keepExisting) {
        if (!placed) Fail(errno);
        ::unlink(temp_.c_str());
    }
    ReleaseTemporaryPath(temp_);
    temp_.clear();
    if (!placed) return false;
    if (!SyncFolderOf(target_)) Fail(errno);
    return error_ == 0;
}

void FileReplacement::Discard() {
    if (removeTemporary()) Fail(ECANCELED);
}

bool FileReplacement::removeTemporary() {
    if (stream_)
        std::fclose(stream_);
    else if (fd_ >= 0)
        ::close(fd_);
    stream_ = nullptr;
    fd_ = -1;
    if (temp_.empty()) return false;
    ::unlink(temp_.c_str());
    ReleaseTemporaryPath(temp_);
    temp_.clear();
    return true;
}

namespace {

// Whether target is a regular file of exactly these bytes and (when one is asked for) this mode.
bool fileHolds(const fs::path& target, std::string_view bytes, std::optional<mode_t> mode) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || off_t(bytes.size()) != old.st_size)
        return false;
    if (mode && (old.st_mode & 07777) != (*mode & 07777)) return false;
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char theirs[65536];
    bool same = true;
    for (size_t at = 0; same && at < bytes.size();) {
        const size_t want = std::min(sizeof theirs, bytes.size() - at);
        same = ::pread(fd, theirs, want, off_t(at)) == ssize_t(want) &&
               std::memcmp(theirs, bytes.data() + at, want) == 0;
        at += want;
    }
    ::close(fd);
    return same;
}

} // namespace

bool MayCompareBeforeReplacing(const fs::path& target) {
    struct stat status {};
    return !hookSet() && ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool ReplaceFile(const fs::path& target, std::string_view bytes, std::optional<mode_t> mode) {
    // Unchanged content is compared before any temporary file is made: creating and removing one
    // costs the file system an inode for nothing. A test's fault hook sees every step as before.
    if (!hookSet() && fileHolds(target, bytes, mode)) {
        RemoveStaleTemporaries(target);
        return true;
    }
    FileReplacement replacement(target, mode);
    replacement.Write(bytes);
    return replacement.Commit();
}

bool ReplaceWithFile(const fs::path& written, const fs::path& target) {
    const bool synced = step(DurableStep::SyncFile, written, [&] {
        const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        const int result = ::fsync(fd);
        ::close(fd);
        return result;
    });
    const bool placed = synced && step(DurableStep::Rename, target,
                                       [&] { return ::rename(written.c_str(), target.c_str()); });
    if (!placed) ::unlink(written.c_str());
    ReleaseTemporaryPath(written);
    return placed && SyncFolderOf(target);
}

} // namespace pl::sys

/*
 * Carries out Win32 file calls on Linux file descriptors. Calls that take a path first turn it
 * into a host path through HostPath, which sets the last error when it cannot; calls that take a
 * handle look up the kernel object behind it. CreateFile wraps a descriptor in a FileObject, which
 * ReadFile and WriteFile reach through the virtual Read and Write, while seeks, sizes and times
 * need its descriptor through FileOf. FindFirstFile stores a whole sorted listing that
 * FindNextFile walks, and copies go through FileReplacement so that a target is replaced whole.
 * Errno values are turned into Win32 errors on the way out.
 */
#include "platform/system/Files.h"

#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace pl::sys;

namespace {

// Owns its descriptor: the destructor closes it when the last shared pointer goes, so a call that
// still holds the object from FileOf keeps the descriptor open.
class FileObject : public KernelObject {
public:
    explicit FileObject(int fd) : fd_(fd) {}
    ~FileObject() override { ::close(fd_); }
    int Fd() const { return fd_; }

    // Gathers short reads until size bytes are in or the file ends. The end is no error: the call
    // answers TRUE with a count below size, and 0 when it started there.
    BOOL Read(void* buffer, DWORD size, DWORD* got) override {
        DWORD total = 0;
        while (total < size) {
            ssize_t n = ::read(fd_, static_cast<char*>(buffer) + total, size - total);
            // A signal that came before any byte was read; trying again keeps the bytes already
            // counted in total.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // Bytes read before the error are in the buffer already, so their count is
                // reported with the failure.
                if (got) *got = total;
                return FailWithErrno(errno);
            }
            if (n == 0) break;
            total += DWORD(n);
        }
        if (got) *got = total;
        return TRUE;
    }

    // Goes on after a partial write: with size 10 and a first write of 4, the next one starts at
    // data + 4 and asks for 6.
    BOOL Write(const void* data, DWORD size, DWORD* written) override {
        DWORD total = 0;
        while (total < size) {
            ssize_t n = ::write(fd_, static_cast<const char*>(data) + total, size - total);
            if (n < 0 && errno == EINTR) continue;
            // A write of 0 bytes sets no errno and makes no progress. Counting it as progress
            // would loop forever, so it ends the call as a full disk.
            if (n <= 0) {
                if (written) *written = total;
                return FailWithErrno(n < 0 ? errno : ENOSPC);
            }
            total += DWORD(n);
        }
        if (written) *written = total;
        return TRUE;
    }

private:
    int fd_;
};

// The matches as they were when FindFirstFile ran; later changes to the folder do not show. next
// is the index of the entry that FindNextFile gives out.
class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATA> entries;
    size_t next = 0;
};

// The host path of a device path, or nullopt with the last error set.
std::optional<fs::path> HostPath(LPCTSTR path) {
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    auto host = DeviceRoot::ToHost(path);
    if (!host) SetLastError(ERROR_INVALID_NAME);
    return host;
}

// Compares the paths by their text, with "." and ".." folded away and no links followed.
// RemoveDirectory and MoveFile use it to refuse the device's root.
bool IsRoot(const fs::path& host) {
    return host.lexically_normal() == DeviceRoot::Root().lexically_normal();
}

// ERROR_PATH_NOT_FOUND when the folder is missing, ERROR_FILE_NOT_FOUND when only the name is.
BOOL FailNotFound(const fs::path& host) {
    struct stat st {};
    bool folder = ::stat(host.parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return Fail(folder ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
}

// ENOENT does not say whether the name or its folder is missing, so that case takes a second look
// at the parent; the other errors are mapped directly.
BOOL FailPath(const fs::path& host, int err) {
    if (err == ENOENT) return FailNotFound(host);
    return FailWithErrno(err);
}

FILETIME FromTimespec(const timespec& t) {
    return UnixTimeToFileTime(t.tv_sec, t.tv_nsec);
}

DWORD AttributesOf(const struct stat& st, std::wstring_view name) {
    DWORD a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    // The owner's write bit alone decides, the bit that SetFileAttributes sets again when it makes
    // a file writable.
    if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it stands in when no other bit is set: a
    // 0644 file gives NORMAL, a 0555 folder DIRECTORY and READONLY.
    return a ? a : FILE_ATTRIBUTE_NORMAL;
}

void FillAttributeData(const struct stat& st, std::wstring_view name, WIN32_FILE_ATTRIBUTE_DATA& d) {
    d.dwFileAttributes = AttributesOf(st, name);
    // Linux keeps no creation time in stat; the last change of the contents stands in for it.
    d.ftCreationTime = FromTimespec(st.st_mtim);
    d.ftLastAccessTime = FromTimespec(st.st_atim);
    d.ftLastWriteTime = FromTimespec(st.st_mtim);
    // What stat gives as a folder's size is the file system's own bookkeeping, so folders report
    // 0.
    std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : std::uint64_t(st.st_size);
    // The size is split into 32-bit halves: 5 GiB, 0x140000000, gives high 1 and low 0x40000000.
    d.nFileSizeHigh = DWORD(size >> 32);
    d.nFileSizeLow = DWORD(size);
}

bool FillFindData(const fs::path& host, const std::wstring& name, WIN32_FIND_DATA& d) {
    struct stat st {};
    // The name needs room for its closing zero in cFileName. stat follows links, so a link whose
    // target is gone fails here and FindFirstFile leaves it out.
    if (name.size() >= MAX_PATH || ::stat(host.c_str(), &st) != 0) return false;
    WIN32_FILE_ATTRIBUTE_DATA a;
    FillAttributeData(st, name, a);
    // Clearing the whole record also supplies the zero that ends the name, since the copy below
    // brings none.
    d = WIN32_FIND_DATA{};
    d.dwFileAttributes = a.dwFileAttributes;
    d.ftCreationTime = a.ftCreationTime;
    d.ftLastAccessTime = a.ftLastAccessTime;
    d.ftLastWriteTime = a.ftLastWriteTime;
    d.nFileSizeHigh = a.nFileSizeHigh;
    d.nFileSizeLow = a.nFileSizeLow;
    std::copy(name.begin(), name.end(), d.cFileName);
    return true;
}

std::shared_ptr<FileObject> FileOf(HANDLE handle) {
    auto file = ObjectAs<FileObject>(handle);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Works out the absolute position first, so that one before the start of the file gets its own
// error. FILE_END with distance -30 in a 100-byte file gives base 100 and position 70.
bool Seek(int fd, std::int64_t distance, DWORD method, std::int64_t& position) {
    // Indexed by method, so the order must follow FILE_BEGIN, FILE_CURRENT and FILE_END; the check
    // below keeps the index in range.
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (method > FILE_END) return Fail(ERROR_INVALID_PARAMETER);
    off_t base = method == FILE_BEGIN ? 0 : ::lseek(fd, 0, whence[method]);
    if (base < 0) return FailWithErrno(errno);
    if (base + distance < 0) return Fail(ERROR_NEGATIVE_SEEK);
    off_t at = ::lseek(fd, off_t(base + distance), SEEK_SET);
    if (at < 0) return FailWithErrno(errno);
    position = at;
    return true;
}

// Copies the contents, permissions and times of in over target; with keepExisting an existing
// target is refused. Sets the last error when it fails.
BOOL CopyOver(int in, const struct stat& st, const fs::path& target, bool keepExisting) {
    pl::sys::FileReplacement replacement(target, st.st_mode & 07777);
    // Without this, Commit would leave a target with equal bytes and permissions untouched, and
    // the source's times would not reach it.
    replacement.ReplaceAlways();
    char buffer[65536];
    // A failed Write records its error in the replacement, which turns IsGood false and ends the
    // loop.
    while (replacement.IsGood()) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0) {
            replacement.Fail(errno);
            break;
        }
        replacement.Write(std::string_view(buffer, size_t(n)));
    }
    const timespec times[2] = {st.st_atim, st.st_mtim};
    // The times go on after the last write, which would change them again, and before Commit,
    // which closes the descriptor.
    if (replacement.IsGood() && ::futimens(replacement.Fd(), times) != 0) replacement.Fail(errno);
    if (replacement.Commit(keepExisting)) return TRUE;
    const int err = replacement.Error();
    // With keepExisting, a target that appeared after the caller's own check makes the commit's
    // link() fail with EEXIST.
    return err == EEXIST ? Fail(ERROR_FILE_EXISTS) : FailPath(target, err);
}

// Answers the open() flags, or -1 for a combination that is refused. create is set only for the
// dispositions that can make a file and is otherwise left alone, so the caller starts it at 0.
int OpenFlags(DWORD access, DWORD disposition, DWORD flags, int& create) {
    int f = O_CLOEXEC;
    bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
    // Access that asks for neither reading nor writing, as for a query of size or times, opens
    // read-only.
    f |= read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    // With O_DSYNC each write returns only once its data has been handed to the storage.
    if (flags & FILE_FLAG_WRITE_THROUGH) f |= O_DSYNC;
    switch (disposition) {
    case CREATE_NEW:
        create = 1;
        return f | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        create = 1;
        return f | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return f;
    case OPEN_ALWAYS:
        create = 1;
        return f | O_CREAT;
    case TRUNCATE_EXISTING:
        // Truncating needs write access, so a read-only request is refused before the file is
        // touched.
        return write ? f | O_TRUNC : -1;
    default:
        return -1;
    }
}

} // namespace

namespace pl::sys {

// Matches greedily and goes back only to the latest star, letting it take one more character after
// each mismatch. "a*bc" on "abxbc": the star first takes nothing, "b" fits but "x" is not "c"; it
// then grows to "b" and "bx", after which "bc" fits and both ends are reached.
bool MatchesWildcard(std::wstring_view pattern, std::wstring_view name) {
    // In Win32 "*.*" means every name, also one without a dot, which a literal match would drop.
    if (pattern == L"*.*") pattern = L"*";
    size_t p = 0, n = 0;
    std::optional<size_t> star;
    size_t starName = 0;
    while (n < name.size()) {
        // The star is tested before plain equality; otherwise a "*" in a Linux file name would use
        // up the pattern's star as an ordinary character.
        if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == L'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
            ++p;
            ++n;
        } else if (star) {
            p = *star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "abc*" takes "abc".
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

} // namespace pl::sys

DWORD GetFileAttributes(LPCTSTR path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesEx(path, GetFileExInfoStandard, &data)) return INVALID_FILE_ATTRIBUTES;
    return data.dwFileAttributes;
}

BOOL GetFileAttributesEx(LPCTSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
    if (level != GetFileExInfoStandard || !info) return Fail(ERROR_INVALID_PARAMETER);
    auto host = HostPath(path);
    if (!host) return FALSE;
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0) return FailPath(*host, errno);
    FillAttributeData(st, path, *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info));
    return TRUE;
}

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes) {
    auto host = HostPath(path);
    if (!host) return FALSE;
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0) return FailPath(*host, errno);
    mode_t mode = st.st_mode & 07777;
    // Read-only takes the write bit from owner, group and others, but clearing it gives only the
    // owner's back: 0664 becomes 0444 and then 0644. Other attributes have no effect on the mode.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~mode_t(0222) : mode | S_IWUSR;
    if (::chmod(host->c_str(), mode) != 0) return FailWithErrno(errno);
    return TRUE;
}

BOOL CreateDirectory(LPCTSTR path, LPSECURITY_ATTRIBUTES) {
    auto host = HostPath(path);
    if (!host) return FALSE;
    // mkdir makes only the last folder of the path, so ENOENT here means that a folder above it is
    // missing.
    if (::mkdir(host->c_str(), 0777) != 0)
        return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : FailWithErrno(errno);
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR path) {
    auto host = HostPath(path);
    if (!host) return FALSE;
    if (IsRoot(*host)) return Fail(ERROR_ACCESS_DENIED);
    // rmdir answers ENOTDIR for a path that names a file, which has its own Win32 error.
    if (::rmdir(host->c_str()) != 0) return errno == ENOTDIR ? Fail(ERROR_DIRECTORY) : FailPath(*host, errno);
    return TRUE;
}

BOOL DeleteFile(LPCTSTR path) {
    auto host = HostPath(path);
    if (!host) return FALSE;
    struct stat st {};
    // lstat looks at a link itself, so a link is deleted as a file even when it leads to a folder
    // or nowhere.
    if (::lstat(host->c_str(), &st) != 0) return FailPath(*host, errno);
    if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(host->c_str()) != 0) return FailWithErrno(errno);
    return TRUE;
}

// Takes host paths, with no translation through the device root. The checks run before CopyOver
// makes its temporary file, so a refused copy leaves nothing beside the target.
BOOL pl::sys::CopyHostFile(const fs::path& from, const fs::path& to, bool failIfExists) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FailPath(from, errno);
    struct stat st {
    }, targetStat{};
    // Linux lets a folder be opened for reading, so a folder as source is caught here and not by
    // open().
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return Fail(ERROR_ACCESS_DENIED);
    }
    bool targetExists = ::stat(to.c_str(), &targetStat) == 0;
    if (targetExists && (S_ISDIR(targetStat.st_mode) || failIfExists)) {
        ::close(in);
        return Fail(S_ISDIR(targetStat.st_mode) ? ERROR_ACCESS_DENIED : ERROR_FILE_EXISTS);
    }
    // Equal inode and device mean one file under two names, through another spelling, a link or a
    // hard link.
    if (targetExists && targetStat.st_ino == st.st_ino && targetStat.st_dev == st.st_dev) {
        ::close(in);
        return Fail(ERROR_SHARING_VIOLATION);
    }
    // failIfExists is passed on so that a target created since the stat above is still refused.
    const BOOL copied = CopyOver(in, st, to, failIfExists);
    ::close(in);
    return copied;
}

BOOL CopyFile(LPCTSTR existing, LPCTSTR target, BOOL failIfExists) {
    auto from = HostPath(existing);
    if (!from) return FALSE;
    auto to = HostPath(target);
    if (!to) return FALSE;
    return pl::sys::CopyHostFile(*from, *to, failIfExists);
}

BOOL MoveFile(LPCTSTR existing, LPCTSTR target) {
    auto from = HostPath(existing);
    if (!from) return FALSE;
    auto to = HostPath(target);
    if (!to) return FALSE;
    // Moving the root would take away the folder that device paths are resolved against.
    if (IsRoot(*from)) return Fail(ERROR_ACCESS_DENIED);
    struct stat st {};
    if (::lstat(from->c_str(), &st) != 0) return FailPath(*from, errno);
    // The target matched the source without regard to case: a rename to the new spelling.
    if (*to == *from) {
        // Takes the new name from the caller's text, since the resolved path carries the old
        // spelling: moving "\Dir\name.txt" to "\Dir\NAME.TXT" keeps the source's folder and
        // appends "NAME.TXT".
        std::wstring_view spelled(target);
        size_t cut = spelled.find_last_of(L"\\/");
        *to = from->parent_path() / ToUtf8(spelled.substr(cut == std::wstring_view::npos ? 0 : cut + 1));
        // The spelling is the same too, so there is nothing to rename and the move counts as done.
        if (*to == *from) return TRUE;
    } else if (::lstat(to->c_str(), &st) == 0) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    // RENAME_NOREPLACE closes the gap after the lstat above: a target created in between is
    // refused, not overwritten. The source was found just before, so other errors are reported for
    // the target's path.
    if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) != 0)
        return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS) : FailPath(*to, errno);
    return TRUE;
}

// Reads and sorts the whole folder at once, hands out the first match and keeps the rest behind
// the handle. No match is a failure, so a find handle has at least one entry.
HANDLE FindFirstFile(LPCTSTR pattern, LPWIN32_FIND_DATA data) {
    if (!pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring_view text(pattern);
    size_t cut = text.find_last_of(L"\\/");
    // Splits at the last separator: "\Data\*.xml" gives folder "\Data" and name "*.xml". The
    // folder is copied because HostPath needs a string that ends in zero.
    std::wstring folder(cut == std::wstring_view::npos ? L"" : text.substr(0, cut));
    std::wstring_view name = cut == std::wstring_view::npos ? text : text.substr(cut + 1);
    // An empty folder part, from "*.xml" as well as "\*.xml", means the device's root.
    auto host = HostPath(folder.empty() ? L"\\" : folder.c_str());
    if (!host) return INVALID_HANDLE_VALUE;
    std::error_code ec;
    if (!fs::is_directory(*host, ec)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>();
    // The error_code forms of the constructor and increment report a folder that cannot be read
    // without throwing.
    for (fs::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        std::wstring entry = FromUtf8(it->path().filename().string());
        WIN32_FIND_DATA d;
        if (MatchesWildcard(name, entry) && FillFindData(it->path(), entry, d)) find->entries.push_back(d);
    }
    if (find->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // A directory gives its entries in no set order. Names equal but for case, which Linux allows
    // side by side, are ordered by their exact characters so that the result does not vary.
    std::sort(find->entries.begin(), find->entries.end(), [](const auto& a, const auto& b) {
        int c = CompareNoCase(a.cFileName, b.cFileName);
        return c != 0 ? c < 0 : std::wstring_view(a.cFileName) < std::wstring_view(b.cFileName);
    });
    *data = find->entries[0];
    // Entry 0 has just been handed out, so FindNextFile goes on from 1.
    find->next = 1;
    HANDLE handle = NewHandle(find);
    if (!handle) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

BOOL FindNextFile(HANDLE handle, LPWIN32_FIND_DATA data) {
    auto find = ObjectAs<FindObject>(handle);
    if (!find || !data) return Fail(ERROR_INVALID_HANDLE);
    if (find->next >= find->entries.size()) return Fail(ERROR_NO_MORE_FILES);
    *data = find->entries[find->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    // The type is checked first, so that a handle of another kind is refused here and not closed.
    if (!ObjectAs<FindObject>(handle)) return Fail(ERROR_INVALID_HANDLE);
    return CloseHandle(handle);
}

HANDLE CreateFile(LPCTSTR path, DWORD access, DWORD, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                  HANDLE) {
    auto host = HostPath(path);
    if (!host) return INVALID_HANDLE_VALUE;
    int create = 0;
    int openFlags = OpenFlags(access, disposition, flags, create);
    if (openFlags < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // Must come before open(), which may create the file and so hide whether it was there.
    bool existed = ::stat(host->c_str(), &st) == 0;
    // open() would accept a folder for reading, so folders are refused here.
    if (existed && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The attributes share the flags word. The mode counts only when open() creates the file, less
    // the umask; the new descriptor can write even to a file created as 0444.
    mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = ::open(host->c_str(), openFlags, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            FailPath(*host, errno);
        return INVALID_HANDLE_VALUE;
    }
    // The object owns fd from here on: when no handle can be had, releasing the object closes it.
    HANDLE handle = NewHandle(std::make_shared<FileObject>(fd));
    if (!handle) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return INVALID_HANDLE_VALUE;
    }
    // Opening with a creating disposition tells the caller whether the file was there before.
    SetLastError(create && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
    // Set first so that a call refused below reports 0 bytes.
    if (read) *read = 0;
    // Reads are synchronous, so an OVERLAPPED is refused. A null buffer is accepted only for a
    // size of 0.
    if (overlapped || (!buffer && size)) return Fail(ERROR_INVALID_PARAMETER);
    auto object = ObjectOf(file);
    if (!object) return Fail(ERROR_INVALID_HANDLE);
    return object->Read(buffer, size, read);
}

BOOL WriteFile(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    if (written) *written = 0;
    if (overlapped || (!data && size)) return Fail(ERROR_INVALID_PARAMETER);
    // Any kernel object will do, not just a file: the virtual Write decides what happens.
    auto object = ObjectOf(file);
    if (!object) return Fail(ERROR_INVALID_HANDLE);
    return object->Write(data, size, written);
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD method) {
    auto file = FileOf(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    // With a high part, the low half must be taken as unsigned, or its sign would overwrite the
    // high half: high -1 and low -16 join to 0xFFFFFFFFFFFFFFF0, which is -16. Without one,
    // distance is a signed 32-bit number.
    std::int64_t move = distanceHigh
                            ? std::int64_t((std::uint64_t(DWORD(*distanceHigh)) << 32) | DWORD(distance))
                            : std::int64_t(distance);
    std::int64_t position = 0;
    if (!Seek(file->Fd(), move, method, position)) return INVALID_SET_FILE_POINTER;
    if (distanceHigh) *distanceHigh = LONG(position >> 32);
    // The low half of a valid position, 0xFFFFFFFF, equals INVALID_SET_FILE_POINTER; a cleared
    // last error tells the caller that the seek worked.
    SetLastError(NO_ERROR);
    return DWORD(position);
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method) {
    auto file = FileOf(handle);
    if (!file) return FALSE;
    std::int64_t position = 0;
    if (!Seek(file->Fd(), distance.QuadPart, method, position)) return FALSE;
    if (newPosition) newPosition->QuadPart = position;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, PLARGE_INTEGER size) {
    auto file = FileOf(handle);
    if (!file || !size) return FALSE;
    struct stat st {};
    if (::fstat(file->Fd(), &st) != 0) return FailWithErrno(errno);
    size->QuadPart = st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
    if (sizeHigh) *sizeHigh = DWORD(std::uint64_t(size.QuadPart) >> 32);
    // A size whose low half is 0xFFFFFFFF looks like INVALID_FILE_SIZE, so the last error is
    // cleared to tell them apart.
    SetLastError(NO_ERROR);
    return DWORD(size.QuadPart);
}

BOOL SetEndOfFile(HANDLE handle) {
    auto file = FileOf(handle);
    if (!file) return FALSE;
    // A seek by 0 only asks for the current position. ftruncate then cuts the file there or, when
    // the position lies past the end, extends it with zeros.
    off_t at = ::lseek(file->Fd(), 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(file->Fd(), at) != 0) return FailWithErrno(errno);
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    auto file = FileOf(handle);
    if (!file) return FALSE;
    if (::fsync(file->Fd()) != 0) return FailWithErrno(errno);
    return TRUE;
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    auto file = FileOf(handle);
    if (!file) return FALSE;
    struct stat st {};
    if (::fstat(file->Fd(), &st) != 0) return FailWithErrno(errno);
    if (creation) *creation = FromTimespec(st.st_mtim);
    if (lastAccess) *lastAccess = FromTimespec(st.st_atim);
    if (lastWrite) *lastWrite = FromTimespec(st.st_mtim);
    return TRUE;
}

// The creation time is accepted and ignored, as there is nowhere to store it.
BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    auto file = FileOf(handle);
    if (!file) return FALSE;
    auto toTimespec = [](const FILETIME* t) {
        // UTIME_OMIT makes futimens leave that time as it is, which is what a null pointer asks
        // for.
        timespec ts{0, UTIME_OMIT};
        if (!t) return ts;
        std::int64_t ticks = FileTimeTicks(*t) - FileTimeTicks(UnixTimeToFileTime(0));
        // Rounds down also before 1970, because tv_nsec may not be negative: -1 tick gives second
        // -1 and 9,999,999 ticks, 999,999,900 ns, where plain division would give second 0 and
        // -100 ns.
        std::int64_t seconds = ticks >= 0 ? ticks / 10'000'000 : (ticks - 9'999'999) / 10'000'000;
        ts.tv_sec = time_t(seconds);
        ts.tv_nsec = long((ticks - seconds * 10'000'000) * 100);
        return ts;
    };
    timespec times[2] = {toTimespec(lastAccess), toTimespec(lastWrite)};
    if (::futimens(file->Fd(), times) != 0) return FailWithErrno(errno);
    return TRUE;
}

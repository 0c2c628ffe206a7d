/*
 * Writes a link's traffic as readable lines into a file that is opened and closed by the trace
 * setting. Follow() opens the file and gives it its header; WriteLine() formats a message, lets
 * rotateIfFull() start a new file when needed, and appends. Each trace's state is guarded by its
 * lock_, while the open lock is shared by all traces and is taken before lock_. Failures do not
 * reach the caller of WriteLine(): they are kept until TakeWriteFailure() is asked.
 */
#include "program/link/CLinkTrace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
std::atomic<long> sizeLimit{8L * 1024 * 1024};

// One lock for all links while a trace file is checked, opened and given its header.
std::mutex& openLock() {
    static std::mutex m;
    return m;
}

// Waits up to 100 ms for the open lock, as the handheld waited for its trace mutex.
std::unique_lock<std::mutex> takeOpenLock() {
    std::unique_lock lock(openLock(), std::try_to_lock);
    for (int i = 0; i < 100 && !lock.owns_lock(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.try_lock();
    }
    return lock;
}
} // namespace

CLinkTrace::~CLinkTrace() {
    Close();
}

void CLinkTrace::SetPath(const CString& path) {
    std::lock_guard guard(lock_);
    // An open file is not touched: the new path counts from the next opening, since rotation works
    // with hostPath_.
    path_ = path;
}

CString CLinkTrace::GetPath() const {
    std::lock_guard guard(lock_);
    return path_;
}

bool CLinkTrace::IsOpen() const {
    std::lock_guard guard(lock_);
    return file_ != nullptr;
}

void CLinkTrace::SetSizeLimit(long bytes) {
    sizeLimit = bytes;
}

long CLinkTrace::GetSizeLimit() {
    return sizeLimit;
}

void CLinkTrace::SetBinary(bool binary) {
    std::lock_guard guard(lock_);
    binary_ = binary;
}

// A file that cannot be opened counts as a failed write.
bool CLinkTrace::openFile() {
    const int fd = ::open(hostPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        failed_ = true;
        return false;
    }
    // A file of the trace's own is its owner's alone; a device named as the trace keeps its mode.
    struct stat st {};
    const bool known = fstat(fd, &st) == 0;
    regular_ = known && S_ISREG(st.st_mode);
    // The mode given to open() applies only to a file it creates, so one that already existed is
    // narrowed here.
    if (regular_) fchmod(fd, 0600);
    file_ = fdopen(fd, "a");
    if (!file_) {
        ::close(fd);
        failed_ = true;
        return false;
    }
    // Appending goes on after the earlier contents, so they count towards the size limit.
    size_ = known ? long(st.st_size) : 0;
    return true;
}

void CLinkTrace::append(const std::string& text, bool flush) {
    const bool written = fwrite(text.data(), 1, text.size(), file_) == text.size();
    // fwrite may only fill the buffer, so a full disk often shows first at the flush.
    if (!written || (flush && fflush(file_) != 0)) failed_ = true;
    if (written) size_ += long(text.size());
}

bool CLinkTrace::TakeWriteFailure() {
    std::lock_guard guard(lock_);
    if (!failed_ || failureTaken_) return false;
    failureTaken_ = true;
    return true;
}

int CLinkTrace::Follow(int setting, bool linkOpen, const std::function<std::string(const CString&)>& toHost,
                       const std::function<std::string()>& makeHeader, CLinkClock& clock) {
    if (setting == 0) {
        Close();
        return 0;
    }
    // A setting other than 0 and 1 leaves an open file as it is.
    if (setting != 1) return 0;
    const std::unique_lock global = takeOpenLock();
    if (!global.owns_lock()) return 0;
    std::lock_guard guard(lock_);
    // Repeated calls are harmless to an open trace: it gets no second header and its times run on.
    if (file_) return 1;
    if (path_.IsEmpty() || !linkOpen) return 0;
    // toHost and makeHeader run with both locks held, so they must not call back into this trace,
    // whose mutex cannot be taken twice by one thread.
    hostPath_ = toHost(path_);
    if (!openFile()) return 0;
    header_ = makeHeader ? makeHeader() : std::string();
    if (!header_.empty()) append(header_ + (binary_ ? "\n" : "\r\n"), true);
    startTick_ = lastTick_ = clock.Now();
    return 1;
}

// The bytes "A" and 0x0D, sent 1.5 s after the start and 0.25 s after the last line, give
// "TX:00001.50:00.25:A[0x0D]". A kind that is neither TX nor RX is shown as US.
std::string CLinkTrace::FormatLine(const BYTE* bytes, int length, int kind, double sinceStart,
                                   double sinceLast) {
    const char* direction = kind == TX ? "TX" : kind == RX ? "RX" : "US";
    std::string line = FormatTextA(std::string_view("%s:%08.2f:%05.2f:"), direction, sinceStart, sinceLast);
    line.reserve(line.size() + size_t(length) * 2);
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < length; ++i) {
        const BYTE b = bytes[i];
        if (b >= 0x20 && b <= 0x7E) {
            line += char(b);
            continue;
        }
        line += "[0x";
        line += hex[b >> 4];
        line += hex[b & 15];
        line += ']';
    }
    return line;
}

void CLinkTrace::rotateIfFull(size_t next) {
    // A line that brings the file exactly to the limit still fits. An empty file takes even a line
    // longer than the limit, as a new file would give it no more room.
    if (!regular_ || size_ + long(next) <= sizeLimit.load() || size_ == 0) return;
    fclose(file_);
    file_ = nullptr;
    const std::string old = hostPath_ + ".1";
    // The rename replaces an earlier ".1", so one old file is kept beside the current one.
    std::rename(hostPath_.c_str(), old.c_str());
    if (!openFile()) return;
    // No flush is needed here, because the line that follows flushes the header with it.
    if (!header_.empty()) append(header_ + (binary_ ? "\n" : "\r\n"), false);
}

void CLinkTrace::WriteLine(const BYTE* bytes, int length, int kind, bool secret, CLinkClock& clock) {
    if (length <= 0) return;
    std::lock_guard guard(lock_);
    if (!file_) return;
    const std::uint64_t now = clock.Now();
    const double sinceLast = std::min((now - lastTick_) * 0.001, 99.999);
    const double sinceStart = (now - startTick_) * 0.001;
    // A secret message shows as three stars whatever its length, so the line tells its time and
    // direction but not its size.
    static const BYTE masked[] = {'*', '*', '*'};
    std::string line = secret ? FormatLine(masked, 3, kind, sinceStart, sinceLast)
                              : FormatLine(bytes, length, kind, sinceStart, sinceLast);
    line += binary_ ? "\n" : "\r\n";
    rotateIfFull(line.size());
    // Rotation closes the file and may fail to open the next, which leaves file_ null.
    if (!file_) return;
    append(line, true);
    lastTick_ = now;
}

// The next opening is told its own failure.
void CLinkTrace::Close() {
    std::lock_guard guard(lock_);
    if (file_) fclose(file_);
    file_ = nullptr;
    failed_ = failureTaken_ = false;
}

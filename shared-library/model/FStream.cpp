#include "shared-library/model/FStream.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/WideText.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside the target that no other stream of this process or another one uses.
std::string tempNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".~" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

} // namespace

FStream::FStream(const CString& fileName) : fileName_(fileName) {
    buffer_.reserve(kBufferSize + 16);
    auto host = DeviceRoot::ToHost(fileName.view());
    if (fileName.IsEmpty() || !host) {
        failed_ = true;
        return;
    }
    target_ = host->string();
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = tempNameFor(target_);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temp_.clear();
        failed_ = true;
        return;
    }
    // A rewritten file keeps the permissions it had.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd_, old.st_mode & 07777);
}

FStream::~FStream() {
    Close();
}

void FStream::write(const wchar_t* text) {
    if (text) write(std::wstring_view(text));
}

void FStream::write(std::wstring_view text) {
    if (failed_ || closed_) return;
    for (wchar_t c : text)
        pl::sys::AppendUtf8(buffer_, char32_t(c));
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

void FStream::flushBuffer() {
    writeBytes(buffer_.data(), buffer_.size());
    buffer_.clear();
}

void FStream::writeBytes(const char* data, size_t size) {
    while (size > 0 && !failed_) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return;
        }
        data += n;
        size -= size_t(n);
    }
}

void FStream::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    failed_ = true;
}

int FStream::Close() {
    if (closed_) return result_;
    closed_ = true;
    if (!failed_) flushBuffer();
    if (failed_ || ::fsync(fd_) != 0) {
        discard();
        return result_ = 0;
    }
    int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        discard();
        return result_ = 0;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        discard();
        return result_ = 0;
    }
    // Make the rename itself survive a power loss.
    int dir = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result_ = 1;
}

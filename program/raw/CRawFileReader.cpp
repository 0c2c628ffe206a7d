#include "program/raw/CRawFileReader.h"

#include "platform/system/WideText.h"
#include "shared-library/computation/CBlowFish.h"
#include "shared-library/computation/HostPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr size_t kBufferSize = 64 * 1024;

// One UTF-16LE line (without its line end) as wide text; unpaired surrogates become U+FFFD.
std::wstring fromUtf16(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = char32_t(std::uint8_t(bytes[i])) | char32_t(std::uint8_t(bytes[i + 1])) << 8;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = char32_t(std::uint8_t(bytes[i + 2])) | char32_t(std::uint8_t(bytes[i + 3]))
                                                                            << 8;
            if (low >= 0xDC00 && low < 0xE000) {
                out += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        out += unit >= 0xD800 && unit < 0xE000 ? L'\xFFFD' : wchar_t(unit);
    }
    return out;
}

// An enciphered block holds whole cipher blocks and no more than a record can fill.
bool possibleBlockLength(size_t length) {
    return length <= size_t(CRawFileReader::kMaxBlock) && length % 8 == 0;
}

// Most records are plain ASCII, which every encoding but UTF-16 reads byte for character: the
// bytes widen as Latin-1 does (text keeps its room from line to line). false at the first byte
// that is not ASCII.
bool widenAscii(const std::string& bytes, std::wstring& text) {
    if (!pl::sys::IsAscii(bytes)) return false;
    pl::sys::FromLatin1(bytes, text);
    return true;
}

// The length of the line at start, up to its line feed, within size bytes (size when they hold
// none), and whether its bytes are ASCII: one walk, a block of bytes at a time, for both.
size_t lineLength(const char* start, size_t size, bool& ascii) {
    size_t at = 0;
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start + at));
        const auto feeds = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, feed)));
        // The movemask of the bytes is their top bits.
        const auto tops = unsigned(_mm_movemask_epi8(block));
        if (feeds) {
            const unsigned before = (feeds & -feeds) - 1;
            ascii = (high | (tops & before)) == 0;
            return at + unsigned(__builtin_ctz(feeds));
        }
        high |= tops;
    }
#endif
    for (; at < size && start[at] != '\n'; ++at)
        high |= static_cast<unsigned char>(start[at]) & 0x80u;
    ascii = high == 0;
    return at;
}

} // namespace

CRawFileReader::~CRawFileReader() {
    Close();
}

bool CRawFileReader::Open(const CString& path, CBlowFish* cipher) {
    Close();
    const auto host = HostPath(path.view());
    if (!host) return false;
    fd_ = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return false;
    cipher_ = cipher;
    buffer_.resize(kBufferSize);
    if (cipher_) return true;
    text_ = k8Bit;
    fill();
    const std::string_view start(buffer_.data(), end_);
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        text_ = kUtf8;
        next_ = 3;
    } else if (start.substr(0, 2) == "\xFF\xFE") {
        text_ = kUtf16;
        next_ = 2;
    }
    return true;
}

void CRawFileReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    next_ = end_ = 0;
    bufferStart_ = 0;
}

std::int64_t CRawFileReader::Size() const {
    struct stat status {};
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 ? std::int64_t(status.st_size) : 0;
}

std::int64_t CRawFileReader::WholeBlocksEnd(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return -1;
    const std::int64_t size = status.st_size;
    std::string window(kBufferSize, '\0');
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
    for (std::int64_t at = 0; at < size;) {
        if (size - at < 2) return at;
        if (at + 2 > windowEnd) {
            const ssize_t got = ::pread(fd, window.data(), window.size(), at);
            if (got < 2) return -1;
            windowStart = at;
            windowEnd = at + got;
        }
        const char* prefix = window.data() + (at - windowStart);
        const size_t length = size_t(std::uint8_t(prefix[0])) | size_t(std::uint8_t(prefix[1])) << 8;
        if (!possibleBlockLength(length)) return size;
        if (at + 2 + std::int64_t(length) > size) return at;
        at += 2 + std::int64_t(length);
    }
    return size;
}

// Reads on from the end of what was read; a file that grew since gives its new bytes.
bool CRawFileReader::fill() {
    bufferStart_ += std::int64_t(end_);
    next_ = end_ = 0;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        end_ = size_t(got);
        return true;
    }
}

int CRawFileReader::nextByte() {
    if (next_ >= end_ && !fill()) return -1;
    return std::uint8_t(buffer_[next_++]);
}

CRawFileReader::Result CRawFileReader::Read(CString& record) {
    record.Empty();
    if (fd_ < 0) return kEnd;
    return cipher_ ? readBlock(record) : readLine(record);
}

// The bytes of one line into line_, without its line feed; false at the end of the file. Only
// the first keep bytes are kept, and longLine tells that there were more.
bool CRawFileReader::lineBytes(size_t keep, bool& longLine) {
    line_.clear();
    longLine = false;
    bool any = false;
    if (text_ != kUtf16) {
        while (next_ < end_ || fill()) {
            any = true;
            const char* start = buffer_.data() + next_;
            const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - next_));
            const size_t count = feed ? size_t(feed - start) : end_ - next_;
            const size_t room = keep - std::min(keep, line_.size());
            line_.append(start, std::min(count, room));
            longLine = longLine || count > room;
            next_ += count + (feed ? 1 : 0);
            if (feed) break;
        }
        return any;
    }
    for (int first = nextByte(); first >= 0; first = nextByte()) {
        const int second = nextByte();
        if (second < 0) break;
        any = true;
        if (first == '\n' && second == 0) break;
        if (line_.size() >= keep) {
            longLine = true;
            continue;
        }
        line_ += char(first);
        line_ += char(second);
    }
    return any;
}

// The next line's bytes in line_ without its line end; false at the end of the file.
bool CRawFileReader::lineWithoutEnd(bool& longLine) {
    const size_t unit = text_ == kUtf16 ? 2 : 1;
    // Enough bytes for the limit in any encoding; the rest of a longer line is skipped.
    if (!lineBytes(size_t(kMaxRecord + 1) * 4, longLine)) return false;
    if (line_.size() >= unit && line_[line_.size() - unit] == '\r' && (unit == 1 || line_.back() == 0))
        line_.resize(line_.size() - unit);
    return true;
}

// Every record of the wide read is widened here: the function starts on a 32-byte boundary, so
// that its widening loop lies in one block of the processor's instruction fetch whatever code
// the program links before it (across two it runs a fifth slower and more).
[[gnu::aligned(32)]] CRawFileReader::Result CRawFileReader::decodeLine(bool longLine,
                                                                       std::wstring& text) const {
    if (text_ == kUtf16)
        text = fromUtf16(line_);
    else if (!widenAscii(line_, text))
        text = text_ == kUtf8 ? pl::sys::FromUtf8(line_) : pl::sys::FromCp1252(line_);
    const bool tooLong = longLine || text.size() > size_t(kMaxRecord);
    if (tooLong) text.resize(std::min(text.size(), size_t(kMaxRecord)));
    return tooLong ? kTooLong : kRecord;
}

CRawFileReader::Result CRawFileReader::readLine(CString& record) {
    bool longLine = false;
    if (!lineWithoutEnd(longLine)) return kEnd;
    return decodeLine(longLine, record.str());
}

CRawFileReader::Result CRawFileReader::ReadUtf8(std::string_view& record) {
    record = {};
    if (fd_ < 0) return kEnd;
    Result read = kEnd;
    if (cipher_) {
        read = readBlock(decoded_);
    } else {
        if (text_ != kUtf16 && lineInPlace(record)) return kRecord;
        bool longLine = false;
        if (!lineWithoutEnd(longLine)) return kEnd;
        if (text_ != kUtf16 && pl::sys::IsAscii(line_)) {
            record = std::string_view(line_).substr(0, size_t(kMaxRecord));
            return longLine || line_.size() > size_t(kMaxRecord) ? kTooLong : kRecord;
        }
        read = decodeLine(longLine, decoded_.str());
    }
    if (read != kRecord && read != kTooLong) return read;
    utf8_.clear();
    pl::sys::AppendUtf8(utf8_, decoded_.view());
    record = utf8_;
    return read;
}

// Nearly every line lies whole in the buffer: it is read where it stands, without a copy.
bool CRawFileReader::lineInPlace(std::string_view& record) {
    const char* start = buffer_.data() + next_;
    bool ascii = false;
    const size_t length = lineLength(start, end_ - next_, ascii);
    if (length == end_ - next_ || !ascii) return false;
    const size_t size = length - (length > 0 && start[length - 1] == '\r' ? 1 : 0);
    if (size > size_t(kMaxRecord)) return false;
    record = std::string_view(start, size);
    next_ += length + 1;
    return true;
}

CRawFileReader::Result CRawFileReader::readBlock(CString& record) {
    const int low = nextByte();
    if (low < 0) return kEnd;
    const int high = nextByte();
    if (high < 0) return kDamaged;
    const size_t length = size_t(low) | size_t(high) << 8;
    if (!possibleBlockLength(length)) return kDamaged;
    unsigned char block[kMaxBlock + 1];
    for (size_t have = 0; have < length;) {
        if (next_ >= end_ && !fill()) return kDamaged;
        const size_t take = std::min(length - have, end_ - next_);
        std::memcpy(block + have, buffer_.data() + next_, take);
        next_ += take;
        have += take;
    }
    cipher_->Decrypt(block, length, CBlowFish::ECB);
    block[length] = 0;
    // The text ends at its first zero byte, as the writer's text did.
    const int text =
        CBlowFish::PadRemove(block, int(std::char_traits<char>::length(reinterpret_cast<char*>(block))));
    record = CString(CBlowFish::Convert1(std::string_view(reinterpret_cast<char*>(block), size_t(text))));
    return kRecord;
}

#include "shared-library/computation/CTextFile.h"

#include "shared-library/computation/HostPath.h"

#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <iterator>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

void appendUtf16(std::string& out, unsigned unit, bool bigEndian) {
    const char low = char(unit & 0xff), high = char((unit >> 8) & 0xff);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// A UTF-16 unit at i in the file's byte order.
unsigned unitAt(const std::string& bytes, size_t i, bool bigEndian) {
    const unsigned first = static_cast<unsigned char>(bytes[i]);
    const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (first << 8) | second : first | (second << 8);
}

std::wstring decodeUtf16(const std::string& bytes, size_t start, bool bigEndian) {
    std::wstring text;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const unsigned unit = unitAt(bytes, i, bigEndian);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            const unsigned low = unitAt(bytes, i + 2, bigEndian);
            if (low >= 0xDC00 && low < 0xE000) {
                text += wchar_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A surrogate without its pair is no character: it reads as the replacement character,
        // as it would be written.
        text += unit >= 0xD800 && unit < 0xE000 ? L'\uFFFD' : wchar_t(unit);
    }
    return text;
}

// Reads on to the end of the file or a failed read, appending; false when a read failed.
bool readRest(int fd, std::string& bytes) {
    char more[4096];
    for (;;) {
        const ssize_t n = ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        bytes.append(more, size_t(n));
    }
}

// The file's bytes, read in one piece where its size is known, then on to its end as it comes;
// false when it cannot be opened or nothing of it can be read (a folder).
bool readWhole(const std::filesystem::path& host, std::string& bytes) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_size > 0) bytes.resize(size_t(status.st_size));
    size_t got = 0;
    bool failed = false;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += size_t(n);
    }
    bytes.resize(got);
    failed = failed || !readRest(fd, bytes);
    ::close(fd);
    return !failed || !bytes.empty();
}

bool startsWith(const std::string& bytes, const char* mark) {
    return bytes.rfind(mark, 0) == 0;
}

} // namespace

std::unique_ptr<CTextFile> CTextFile::Open(const wchar_t* deviceName, const wchar_t* mode, bool ownerOnly) {
    if (!deviceName) return nullptr;
    const auto host = HostPath(deviceName);
    if (!host) return nullptr;
    return OpenHost(*host, mode, ownerOnly);
}

std::unique_ptr<CTextFile> CTextFile::OpenHost(const std::filesystem::path& host, const wchar_t* mode,
                                               bool ownerOnly) {
    if (!mode || !*mode) return nullptr;
    const CString m(mode);
    std::unique_ptr<CTextFile> file(new CTextFile());
    if (m.Find(L"ccs=UTF-8") >= 0) file->encoding_ = Utf8;
    if (m.Find(L"ccs=UTF-16LE") >= 0) file->encoding_ = Utf16le;
    if (m.Find(L"ccs=UTF-16BE") >= 0) file->encoding_ = Utf16be;
    const CString letters = m.SpanExcluding(L",");
    // A rewrite's replacement removes them as it starts.
    if (letters.GetAt(0) != L'w') pl::sys::RemoveStaleTemporaries(host);
    file->commit_ = letters.Find(L'c') >= 0;
    file->binary_ = letters.Find(L'b') >= 0;
    file->ownerOnly_ = ownerOnly;
    bool ok = false;
    switch (letters.GetAt(0)) {
    case L'r':
        ok = file->openForRead(host);
        break;
    case L'w':
        file->atomic_ = true;
        ok = file->openForWrite(host, false);
        break;
    case L'a':
        ok = file->openForWrite(host, true);
        break;
    default:
        break;
    }
    if (!ok) return nullptr;
    // Update modes read what is there and write at the end.
    if (letters.GetAt(0) == L'r' && letters.Find(L'+') >= 0 && !file->openForWrite(host, true))
        return nullptr;
    return file;
}

std::unique_ptr<CTextFile> CTextFile::OpenHostByMark(const std::filesystem::path& host) {
    pl::sys::RemoveStaleTemporaries(host);
    std::unique_ptr<CTextFile> file(new CTextFile());
    if (!file->openForRead(host, true)) return nullptr;
    return file;
}

CTextFile::Encoding CTextFile::EncodingOfMark(std::string_view firstBytes) {
    if (firstBytes.starts_with("\xEF\xBB\xBF")) return Utf8;
    if (firstBytes.starts_with("\xFF\xFE")) return Utf16le;
    return Ansi;
}

CTextFile::~CTextFile() {
    Close();
}

bool CTextFile::openForRead(const std::filesystem::path& host, bool byMark) {
    std::string bytes;
    if (!readWhole(host, bytes)) return false;
    if (byMark) encoding_ = EncodingOfMark(bytes);
    std::wstring text;
    if (encoding_ == Utf16le) {
        text = decodeUtf16(bytes, startsWith(bytes, "\xFF\xFE") ? 2 : 0, false);
    } else if (encoding_ == Utf16be) {
        text = decodeUtf16(bytes, startsWith(bytes, "\xFE\xFF") ? 2 : 0, true);
    } else if (encoding_ == Utf8) {
        text = std::move(
            CString::FromUtf8(std::string_view(bytes).substr(startsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0))
                .str());
    } else {
        text = std::move(CString(bytes).str());
    }
    // Text mode (no "b"): a carriage return before a line feed is dropped. Most files hold none, or
    // lines that end in both: the text is searched for them rather than stepped through.
    size_t kept = binary_ ? std::wstring::npos : text.find(L"\r\n");
    if (kept != std::wstring::npos) {
        for (size_t from = kept + 1, next; from < text.size(); from = next + 1) {
            next = text.find(L"\r\n", from);
            const size_t end = next == std::wstring::npos ? text.size() : next;
            std::copy(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(end),
                      text.begin() + std::ptrdiff_t(kept));
            kept += end - from;
            if (next == std::wstring::npos) break;
        }
        text.resize(kept);
    }
    content_ = std::move(text);
    return true;
}

bool CTextFile::openForWrite(const std::filesystem::path& host, bool append) {
    target_ = host;
    // One status for both: anything there but a file has no size to read and counts as content.
    struct stat status {};
    const bool existed = ::stat(host.c_str(), &status) == 0;
    const bool hadContent = append && existed && (!S_ISREG(status.st_mode) || status.st_size > 0);
    if (atomic_) {
        // A rewrite of a file that may hold these bytes already makes its temporary file only
        // once they are known to differ: settings saved unchanged cost no file.
        deferred_ = pl::sys::MayCompareBeforeReplacing(host);
        if (!deferred_ && !makeReplacement()) return false;
    } else {
        out_ = std::fopen(host.c_str(), "ab");
        // A committed file must not lose its new name in a power loss either.
        if (out_ && commit_ && !existed && !pl::sys::SyncFolderOf(host)) {
            std::fclose(out_);
            out_ = nullptr;
        }
        if (!out_) return false;
    }
    // The mark goes in with the first text, so an emptied file stays empty.
    pendingMark_ = !hadContent && encoding_ != Ansi;
    return true;
}

bool CTextFile::makeReplacement() {
    replacement_ = std::make_unique<pl::sys::FileReplacement>(target_, replacementMode());
    return replacement_->IsGood();
}

std::optional<mode_t> CTextFile::replacementMode() const {
    return ownerOnly_ ? std::optional<mode_t>(0600) : std::nullopt;
}

void CTextFile::encode(std::wstring_view text) {
    encoded_.clear();
    if (encoding_ == Utf8) return pl::sys::AppendUtf8(encoded_, text);
    if (encoding_ == Ansi) return pl::sys::AppendCp1252(encoded_, text);
    const bool bigEndian = encoding_ == Utf16be;
    for (const wchar_t c : text) {
        const unsigned u = unsigned(c);
        if (u >= 0x10000) {
            appendUtf16(encoded_, 0xD800 + ((u - 0x10000) >> 10), bigEndian);
            appendUtf16(encoded_, 0xDC00 + ((u - 0x10000) & 0x3FF), bigEndian);
        } else {
            appendUtf16(encoded_, u, bigEndian);
        }
    }
}

bool CTextFile::ReadLine(CString& line, int maxChars) {
    std::wstring_view view;
    if (!ReadLineView(view, maxChars)) return false;
    line = CString(view);
    return true;
}

bool CTextFile::ReadLineView(std::wstring_view& line, int maxChars) {
    if (maxChars < 2 || position_ >= content_.size()) return false;
    // Only the piece that may be returned is searched: a long line read in short pieces would
    // otherwise be scanned to its end for every piece.
    const size_t piece = std::min(size_t(maxChars - 1), content_.size() - position_);
    const wchar_t* start = content_.data() + position_;
    const wchar_t* newline = std::wmemchr(start, L'\n', piece);
    const size_t end = newline ? size_t(newline - content_.data()) + 1 : position_ + piece;
    line = std::wstring_view(content_).substr(position_, end - position_);
    position_ = end;
    return true;
}

bool CTextFile::Write(const CString& text) {
    if (!isOpen()) return false;
    encode(text.view());
    return WriteEncoded(encoded_);
}

std::string_view CTextFile::byteOrderMark() const {
    return encoding_ == Utf8 ? "\xEF\xBB\xBF" : encoding_ == Utf16be ? "\xFE\xFF" : "\xFF\xFE";
}

// A rewrite's bytes gather in a block of their own; a piece as long as the block goes to the file
// as it stands, without a copy.
bool CTextFile::writeReplacement(std::string_view bytes) {
    if (pendingMark_) {
        pending_.append(byteOrderMark());
        pendingMark_ = false;
    }
    if (pending_.size() + bytes.size() > kPendingBytes) {
        if (!replacement_ && !makeReplacement()) failed_ = true;
        failed_ = !flushPending() || failed_;
        if (bytes.size() >= kPendingBytes) {
            failed_ = !replacement_->Write(bytes) || failed_;
            return !failed_;
        }
    }
    pending_.append(bytes);
    return !failed_;
}

bool CTextFile::flushPending() {
    const bool written = pending_.empty() || replacement_->Write(pending_);
    pending_.clear();
    return written;
}

bool CTextFile::WriteEncoded(std::string_view bytes) {
    if (replacement_ || deferred_) return writeReplacement(bytes);
    if (!out_) return false;
    const bool throughAppend = commit_ && !atomic_;
    struct stat before {};
    if (throughAppend && ::fstat(fileno(out_), &before) != 0) return false;
    bool ok = true;
    if (pendingMark_) {
        const std::string_view mark = byteOrderMark();
        if (std::fwrite(mark.data(), 1, mark.size(), out_) != mark.size()) ok = false;
        pendingMark_ = false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) ok = false;
    if (!throughAppend) {
        failed_ = failed_ || !ok;
        return !failed_;
    }
    // Write-through: the text is on storage before the write reports success. Each write reports
    // its own result: a failed one is taken back whole, so the next write neither carries its
    // bytes nor follows a torn piece of it.
    if (ok) ok = std::fflush(out_) == 0 && pl::sys::SyncFileData(fileno(out_), target_);
    if (!ok) {
        __fpurge(out_);
        std::clearerr(out_);
        if (::ftruncate(fileno(out_), before.st_size) != 0) failed_ = true;
        if (before.st_size == 0) pendingMark_ = encoding_ != Ansi;
    }
    return ok;
}

bool CTextFile::Close() {
    if (std::exchange(deferred_, false) && !replacement_) {
        // All of the text is still here: a target that holds it already is left as it is.
        failed_ = !pl::sys::ReplaceFile(target_, pending_, replacementMode()) || failed_;
        pending_.clear();
        return !failed_;
    }
    if (replacement_) {
        // The replacement syncs and puts the file in place, or discards it.
        failed_ = !flushPending() || failed_;
        if (failed_) replacement_->Fail(EIO);
        failed_ = !replacement_->Commit() || failed_;
        replacement_.reset();
        return !failed_;
    }
    if (!out_) return !failed_;
    std::FILE* out = out_;
    out_ = nullptr;
    // A committed file needs no sync here: each write was on storage before it reported success.
    if (std::fflush(out) != 0) failed_ = true;
    if (std::fclose(out) != 0) failed_ = true;
    return !failed_;
}

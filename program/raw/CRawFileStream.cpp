#include "program/raw/CRawFileStream.h"

#include "platform/system/FileReplacement.h"
#include "program/raw/CRawFileReader.h"
#include "shared-library/computation/HostPath.h"
#include "shared-library/computation/TextFunctions.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<CRawFileStream> CRawFileStream::Open(const CString& path, Form form, bool rewrite) {
    std::unique_ptr<CRawFileStream> stream(new CRawFileStream());
    if (form == Binary) return stream->openBinary(path, rewrite) ? std::move(stream) : nullptr;
    // An existing file keeps the encoding of its byte-order mark; a new one takes the setting.
    const int existing = HasContent(path) ? FILE_READ : 0;
    const int flags = rewrite ? (FILE_WRITE | FILE_TRUNCATE | existing) : (FILE_APPEND | existing);
    stream->rewriting_ = rewrite;
    if (!file_open(path.GetString(), flags, &stream->text_)) return nullptr;
    return stream;
}

bool CRawFileStream::HasContent(const CString& path) {
    const auto host = HostPath(path.view());
    // One status tells both whether it is a file and whether it holds anything.
    struct stat status {};
    return host && ::stat(host->c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

bool CRawFileStream::openBinary(const CString& path, bool rewrite) {
    const auto host = HostPath(path.view());
    if (!host) return false;
    endsWhole_ = rewrite;
    rewriting_ = rewrite;
    if (rewrite) {
        rewrite_ = std::make_unique<pl::sys::FileReplacement>(*host);
        binary_ = rewrite_->Stream();
    } else {
        // Read as well as appended: the end of the file is checked before the first append.
        binary_ = std::fopen(host->c_str(), "a+b");
    }
    return binary_ != nullptr;
}

// Only the torn block's own record is lost; the records appended from now on read back.
bool CRawFileStream::cutTornBlock() {
    const int fd = fileno(binary_);
    struct stat status {};
    const std::int64_t whole = CRawFileReader::WholeBlocksEnd(fd);
    if (whole < 0 || ::fstat(fd, &status) != 0) return false;
    if (whole < status.st_size && ::ftruncate(fd, off_t(whole)) != 0) return false;
    endsWhole_ = true;
    return true;
}

CRawFileStream::~CRawFileStream() {
    Close();
}

int CRawFileStream::GetEncoding() const {
    if (!text_) return 0;
    const CTextFile::Encoding encoding = text_->GetEncoding();
    return encoding == CTextFile::Ansi ? 1 : int(encoding);
}

bool CRawFileStream::Flush() {
    bool ok = true;
    if (text_ && !pendingText_.IsEmpty()) {
        ok = text_->Write(pendingText_);
        pendingText_.Empty();
    }
    if (binary_) ok = flushBinary() && ok;
    // A rewrite fails as a whole; an appended file reports each flush by itself, so a record
    // written after a failed one is reported written.
    if (rewriting_) failed_ = failed_ || !ok;
    return rewriting_ ? !failed_ : ok;
}

bool CRawFileStream::flushBinary() {
    bool ok = true;
    struct stat before {};
    bool sized = false;
    if (!pendingBytes_.empty()) {
        sized = (endsWhole_ || cutTornBlock()) && ::fstat(fileno(binary_), &before) == 0;
        ok = sized &&
             std::fwrite(pendingBytes_.data(), 1, pendingBytes_.size(), binary_) == pendingBytes_.size();
        pendingBytes_.clear();
    }
    if (std::fflush(binary_) != 0 || fdatasync(fileno(binary_)) != 0) ok = false;
    if (!ok && !rewriting_) {
        // What the failed write left is taken back; a block it tore that stays is cut off before
        // the next one.
        __fpurge(binary_);
        std::clearerr(binary_);
        endsWhole_ = endsWhole_ && sized && ::ftruncate(fileno(binary_), before.st_size) == 0;
    }
    return ok;
}

bool CRawFileStream::Close() {
    if (!text_ && !binary_) return !failed_;
    bool ok = Flush();
    if (text_) {
        ok = text_->Close() && ok;
        text_.reset();
    } else if (rewrite_) {
        return closeRewrite();
    } else {
        ok = std::fclose(binary_) == 0 && ok;
        binary_ = nullptr;
    }
    if (rewriting_) failed_ = failed_ || !ok;
    return ok && !failed_;
}

// The rewrite's stream belongs to its replacement, which puts the file in place only when every
// write worked, and syncs the folder as well.
bool CRawFileStream::closeRewrite() {
    binary_ = nullptr;
    if (failed_)
        rewrite_->Discard();
    else if (!rewrite_->Commit())
        failed_ = true;
    rewrite_.reset();
    return !failed_;
}

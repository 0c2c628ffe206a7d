#include "program/raw/CRawFileStream.h"

#include "platform/system/FileReplacement.h"
#include "program/raw/CRawFileReader.h"
#include "shared-library/computation/HostPath.h"
#include "shared-library/computation/TextFunctions.h"

#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<CRawFileStream> CRawFileStream::Open(const CString& path, Form form, bool rewrite) {
    std::unique_ptr<CRawFileStream> stream(new CRawFileStream());
    if (form == Binary) return stream->openBinary(path, rewrite) ? std::move(stream) : nullptr;
    // An existing file keeps the encoding of its byte-order mark; a new one takes the setting.
    const int existing = HasContent(path) ? FILE_READ : 0;
    const int flags = rewrite ? (FILE_WRITE | FILE_TRUNCATE | existing) : (FILE_APPEND | existing);
    if (!file_open(path.GetString(), flags, &stream->text_)) return nullptr;
    return stream;
}

bool CRawFileStream::HasContent(const CString& path) {
    const auto host = HostPath(path.view());
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec) && std::filesystem::file_size(*host, ec) > 0;
}

bool CRawFileStream::openBinary(const CString& path, bool rewrite) {
    const auto host = HostPath(path.view());
    if (!host) return false;
    endsWhole_ = rewrite;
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
    if (text_ && !pendingText_.IsEmpty()) {
        if (!text_->Write(pendingText_)) failed_ = true;
        pendingText_.Empty();
    }
    if (!binary_) return !failed_;
    if (!pendingBytes_.empty()) {
        if (!endsWhole_ && !cutTornBlock())
            failed_ = true;
        else if (std::fwrite(pendingBytes_.data(), 1, pendingBytes_.size(), binary_) != pendingBytes_.size())
            failed_ = true;
        pendingBytes_.clear();
    }
    if (std::fflush(binary_) != 0 || fdatasync(fileno(binary_)) != 0) failed_ = true;
    return !failed_;
}

bool CRawFileStream::Close() {
    if (!text_ && !binary_) return !failed_;
    Flush();
    if (text_) {
        if (!text_->Close()) failed_ = true;
        text_.reset();
        return !failed_;
    }
    if (rewrite_) return closeRewrite();
    if (std::fclose(binary_) != 0) failed_ = true;
    binary_ = nullptr;
    return !failed_;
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

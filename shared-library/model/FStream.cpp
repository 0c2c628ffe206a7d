#include "shared-library/model/FStream.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <string>

namespace {

// The buffer is put out once it holds this much; it has room for as much again.
constexpr size_t kBufferSize = 64 * 1024;
// The most bytes one character takes in UTF-8.
constexpr size_t kMostBytes = 4;

char* appendEncoded(char* out, wchar_t c) {
    std::string bytes;
    pl::sys::AppendUtf8(bytes, char32_t(c));
    return std::copy(bytes.begin(), bytes.end(), out);
}

} // namespace

FStream::FStream(const CString& fileName) : fileName_(fileName), buffer_(2 * kBufferSize, '\0') {
    auto host = DeviceRoot::ToHost(fileName.view());
    if (fileName.IsEmpty() || !host) {
        failed_ = true;
        return;
    }
    // A rewritten file keeps the permissions it had.
    replacement_ = std::make_unique<pl::sys::FileReplacement>(*host);
    failed_ = !replacement_->IsGood();
}

FStream::~FStream() {
    Close();
}

// Literals mostly: their ASCII is narrowed into the buffer as their end is looked for, in one
// pass; from a first other character on the rest goes as a measured text.
void FStream::write(const wchar_t* text) {
    if (!text || failed_ || closed_) return;
    char* out = buffer_.data() + used_;
    char* const end = buffer_.data() + buffer_.size();
    for (; *text && static_cast<char32_t>(*text) < 0x80 && out != end; ++text)
        *out++ = char(*text);
    used_ = size_t(out - buffer_.data());
    if (*text)
        write(std::wstring_view(text));
    else
        flushWhenFull();
}

// Most of a document is ASCII, narrowed straight into the buffer; the rest is encoded a
// character at a time. Each piece is as much as surely fits the buffer's room.
void FStream::write(std::wstring_view text) {
    while (!failed_ && !closed_ && !text.empty()) {
        const std::wstring_view piece = text.substr(0, (buffer_.size() - used_) / kMostBytes);
        char* out = buffer_.data() + used_;
        for (wchar_t c : piece)
            out = static_cast<char32_t>(c) < 0x80 ? (*out = char(c), out + 1) : appendEncoded(out, c);
        used_ = size_t(out - buffer_.data());
        text.remove_prefix(piece.size());
        flushWhenFull();
    }
}

void FStream::writeUtf8(std::string_view bytes) {
    while (!failed_ && !closed_ && !bytes.empty()) {
        const std::string_view piece = bytes.substr(0, buffer_.size() - used_);
        std::copy(piece.begin(), piece.end(), buffer_.data() + used_);
        used_ += piece.size();
        bytes.remove_prefix(piece.size());
        flushWhenFull();
    }
}

void FStream::flushWhenFull() {
    if (used_ >= kBufferSize) flushBuffer();
}

void FStream::flushBuffer() {
    if (!replacement_->Write(std::string_view(buffer_.data(), used_))) failed_ = true;
    used_ = 0;
}

int FStream::Close() {
    if (closed_) return result_;
    closed_ = true;
    if (!failed_) flushBuffer();
    if (failed_) {
        if (replacement_) replacement_->Discard();
        return result_ = 0;
    }
    return result_ = replacement_->Commit() ? 1 : 0;
}

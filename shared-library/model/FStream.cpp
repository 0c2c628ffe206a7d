#include "shared-library/model/FStream.h"

#include "platform/system/DeviceRoot.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <string>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

} // namespace

FStream::FStream(const CString& fileName) : fileName_(fileName) {
    buffer_.reserve(kBufferSize + 16);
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

void FStream::write(const wchar_t* text) {
    if (text) write(std::wstring_view(text));
}

// Most of a document is ASCII: the run of it up to the first other character is narrowed
// straight into the buffer, the rest encoded a character at a time.
void FStream::write(std::wstring_view text) {
    if (failed_ || closed_) return;
    const size_t start = buffer_.size();
    buffer_.resize(start + text.size());
    size_t ascii = 0;
    for (; ascii < text.size() && static_cast<char32_t>(text[ascii]) < 0x80; ++ascii)
        buffer_[start + ascii] = char(text[ascii]);
    buffer_.resize(start + ascii);
    for (wchar_t c : text.substr(ascii))
        pl::sys::AppendUtf8(buffer_, char32_t(c));
    flushWhenFull();
}

void FStream::writeUtf8(std::string_view bytes) {
    if (failed_ || closed_) return;
    buffer_ += bytes;
    flushWhenFull();
}

void FStream::flushWhenFull() {
    if (buffer_.size() >= kBufferSize) flushBuffer();
}

void FStream::flushBuffer() {
    if (!replacement_->Write(buffer_)) failed_ = true;
    buffer_.clear();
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

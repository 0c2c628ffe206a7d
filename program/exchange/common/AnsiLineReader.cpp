#include "program/exchange/common/AnsiLineReader.h"

#include "platform/system/FileReplacement.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cwchar>

AnsiLineReader::AnsiLineReader(std::size_t blockBytes) : blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

AnsiLineReader::~AnsiLineReader() {
    if (file_) std::fclose(file_);
}

bool AnsiLineReader::Open(const std::filesystem::path& host) {
    // As the text file layer does on every open: what an interrupted replacement left goes.
    pl::sys::RemoveStaleTemporaries(host);
    file_ = std::fopen(host.c_str(), "rb");
    return file_ != nullptr;
}

bool AnsiLineReader::fill() {
    if (atEnd_ || !file_) return false;
    text_.erase(0, position_);
    position_ = 0;
    bytes_.resize(blockBytes_);
    const std::size_t got = std::fread(bytes_.data(), 1, blockBytes_, file_);
    bytes_.resize(got);
    atEnd_ = got < blockBytes_;
    pl::sys::FromCp1252(bytes_, decoded_);
    text_ += decoded_;
    return true;
}

bool AnsiLineReader::ReadLine(std::wstring_view& line, int maxChars) {
    if (maxChars < 2) return false;
    const std::size_t most = std::size_t(maxChars - 1);
    // The piece is searched only once all of it is decoded, or the file is used up.
    while (text_.size() - position_ < most && fill()) {
    }
    if (position_ >= text_.size()) return false;
    const std::size_t piece = std::min(most, text_.size() - position_);
    const wchar_t* start = text_.data() + position_;
    const wchar_t* newline = std::wmemchr(start, L'\n', piece);
    const std::size_t length = newline ? std::size_t(newline - start) + 1 : piece;
    line = std::wstring_view(start, length);
    position_ += length;
    return true;
}

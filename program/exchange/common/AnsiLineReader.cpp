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
    const std::size_t held = bytes_.size();
    bytes_.resize(held + blockBytes_);
    const std::size_t got = std::fread(bytes_.data() + held, 1, blockBytes_, file_);
    bytes_.resize(held + got);
    atEnd_ = got < blockBytes_;
    // A carriage return at the block's end may come before the next block's line feed.
    const bool holdBack = !atEnd_ && !bytes_.empty() && bytes_.back() == '\r';
    pl::sys::FromCp1252(std::string_view(bytes_).substr(0, bytes_.size() - (holdBack ? 1 : 0)), decoded_);
    bytes_.clear();
    if (holdBack) bytes_ += '\r';
    // Text mode: a carriage return before a line feed is dropped, the runs between them copied.
    std::size_t from = 0;
    for (std::size_t pair = decoded_.find(L"\r\n"); pair != std::wstring::npos;
         pair = decoded_.find(L"\r\n", from)) {
        text_.append(decoded_, from, pair - from);
        from = pair + 1;
    }
    text_.append(decoded_, from);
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

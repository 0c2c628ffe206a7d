// One pass over each block; a line is looked at once, when its end arrives.
#include "program/gnss/framework/G2SourcetableReader.h"

#include "program/gnss/framework/G2Internet.h"

#include <algorithm>
#include <cctype>

void G2SourcetableReader::Feed(const std::uint8_t* bytes, std::size_t length) {
    // Header and body can share a block: readHeader returns how many bytes it took and the rest
    // goes to the body. While the header is still open it takes the whole block, so readBody isn't
    // called.
    const std::size_t used = inHeader_ ? readHeader(bytes, length) : 0;
    if (used < length) readBody(bytes + used, length - used);
}

std::size_t G2SourcetableReader::readHeader(const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t c = bytes[i];
        if (c == '\n') {
            // The blank line ends the header.
            if (headerLine_.empty()) {
                inHeader_ = false;
                return i + 1;
            }
            std::string lowered = headerLine_;
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char k) { return char(std::tolower(k)); });
            // Compared in lower case because header names and values may come in either case.
            if (lowered.find("chunked") != std::string::npos) chunked_ = true;
            headerLine_.clear();
            continue;
        }
        // CR is dropped here, so a line of just CR LF counts as blank. headerLine_ lives on
        // between calls, so a line may be split across blocks.
        if (c >= 0x20 && c <= 0x7E && headerLine_.size() < kMaxLine) headerLine_ += char(c);
        // A record before any blank line, or a header past all bounds: the table came without one.
        if (++headerBytes_ > G2Internet::kMaxReplyHeader || endsWith("STR;") || endsWith("ENDSOURCETABLE")) {
            inHeader_ = false;
            chunked_ = false;
            // The bytes already taken belong to the table. With "STR;ABC", "STR;" goes to line_
            // here, 4 is returned, and Feed then appends "ABC".
            readText(reinterpret_cast<const std::uint8_t*>(headerLine_.data()), headerLine_.size());
            return i + 1;
        }
    }
    return length;
}

bool G2SourcetableReader::endsWith(std::string_view tail) const {
    return std::string_view(headerLine_).ends_with(tail);
}

void G2SourcetableReader::readBody(const std::uint8_t* bytes, std::size_t length) {
    if (!chunked_) {
        readText(bytes, length);
        return;
    }
    std::string decoded;
    if (chunks_.Feed(bytes, length, decoded) != 1) broken_ = true;
    readText(reinterpret_cast<const std::uint8_t*>(decoded.data()), decoded.size());
}

void G2SourcetableReader::readText(const std::uint8_t* bytes, std::size_t length) {
    std::size_t i = 0;
    while (i < length && !done_) {
        // A run of printable bytes goes in at once.
        std::size_t end = i;
        while (end < length && bytes[end] >= 0x20 && bytes[end] <= 0x7E)
            ++end;
        // With 4090 characters held, a run of 20 adds 6 and loses the rest.
        const std::size_t room = kMaxLine > line_.size() ? kMaxLine - line_.size() : 0;
        line_.append(reinterpret_cast<const char*>(bytes + i), std::min(end - i, room));
        // The unfinished line stays in line_ for the next block; without its line end it is never
        // parsed.
        if (end == length) break;
        // CR LF calls endLine twice; the second call finds an empty line and does nothing. Other
        // unprintable bytes are skipped without ending the line.
        if (bytes[end] == '\r' || bytes[end] == '\n') endLine();
        i = end + 1;
    }
}

void G2SourcetableReader::endLine() {
    if (line_.find("ENDSOURCETABLE") != std::string::npos) done_ = true;
    const std::size_t record = line_.find("STR;");
    if (record != std::string::npos) {
        G2DataNTRIPMountpoint entry;
        // Text before "STR;" is cut off. A record that fails to parse sets the flag, but reading
        // goes on.
        if (G2Internet::ParseSourcetableEntry(std::string_view(line_).substr(record), entry) == 1)
            table_.AddMountpoint(std::move(entry));
        else
            bad_ = true;
    }
    line_.clear();
}

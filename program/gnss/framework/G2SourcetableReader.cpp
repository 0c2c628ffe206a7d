// One pass over each block; a line is looked at once, when its end arrives.
#include "program/gnss/framework/G2SourcetableReader.h"

#include "program/gnss/framework/G2Internet.h"

#include <algorithm>

void G2SourcetableReader::Feed(const std::uint8_t* bytes, std::size_t length) {
    std::size_t i = 0;
    while (i < length && !done_) {
        // A run of printable bytes goes in at once.
        std::size_t end = i;
        while (end < length && bytes[end] >= 0x20 && bytes[end] <= 0x7E)
            ++end;
        const std::size_t room = kMaxLine > line_.size() ? kMaxLine - line_.size() : 0;
        line_.append(reinterpret_cast<const char*>(bytes + i), std::min(end - i, room));
        if (end == length) break;
        if (bytes[end] == '\r' || bytes[end] == '\n') endLine();
        i = end + 1;
    }
}

void G2SourcetableReader::endLine() {
    if (line_.find("ENDSOURCETABLE") != std::string::npos) done_ = true;
    const std::size_t record = line_.find("STR;");
    if (record != std::string::npos) {
        G2DataNTRIPMountpoint entry;
        if (G2Internet::ParseSourcetableEntry(std::string_view(line_).substr(record), entry) == 1)
            table_.AddMountpoint(std::move(entry));
        else
            bad_ = true;
    }
    line_.clear();
}

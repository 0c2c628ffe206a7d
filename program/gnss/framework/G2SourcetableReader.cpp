// One pass over each block; a line is looked at once, when its end arrives.
#include "program/gnss/framework/G2SourcetableReader.h"

#include "program/gnss/framework/G2Internet.h"

void G2SourcetableReader::Feed(const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length && !done_; ++i) {
        const std::uint8_t c = bytes[i];
        if (c == '\r' || c == '\n') {
            endLine();
            continue;
        }
        if (c < 0x20 || c > 0x7E) continue;
        if (line_.size() < kMaxLine) line_ += char(c);
    }
}

void G2SourcetableReader::endLine() {
    if (line_.find("ENDSOURCETABLE") != std::string::npos) done_ = true;
    const std::size_t record = line_.find("STR;");
    if (record != std::string::npos) {
        G2DataNTRIPMountpoint entry;
        if (G2Internet::ParseSourcetableEntry(std::string_view(line_).substr(record), entry) == 1)
            table_.AddMountpoint(entry);
        else
            bad_ = true;
    }
    line_.clear();
}

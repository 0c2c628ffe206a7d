#pragma once
// A caster's source table read as it arrives: blocks of any size, printable bytes, CR and LF
// kept, every "STR;" line parsed once its line end has come, the table complete at the line
// holding "ENDSOURCETABLE".
#include "program/gnss/framework/G2DataStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>

class G2SourcetableReader {
public:
    // The longest line kept; a longer one is cut there (its record is still parsed).
    static constexpr std::size_t kMaxLine = 4096;

    explicit G2SourcetableReader(G2DataNTRIPSourcetable& table) : table_(table) {}
    void Feed(const std::uint8_t* bytes, std::size_t length);
    // The end of the table was seen.
    bool Done() const { return done_; }
    // A record without a mount point was met.
    bool BadRecord() const { return bad_; }

private:
    void endLine();

    G2DataNTRIPSourcetable& table_;
    std::string line_;
    bool done_ = false;
    bool bad_ = false;
};

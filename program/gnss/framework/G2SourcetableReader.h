#pragma once
// A caster's source table read as it arrives: blocks of any size, the reply header first (its
// lines are no records, but one may announce chunked transfer coding, which is then undone),
// printable bytes, CR and LF kept, every "STR;" line parsed once its line end has come, the table
// complete at the line holding "ENDSOURCETABLE".
#include "program/gnss/framework/G2ChunkDecoder.h"
#include "program/gnss/framework/G2DataStatus.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // The chunk coding the header announced is broken: nothing more is read.
    bool Broken() const { return broken_; }

private:
    std::size_t readHeader(const std::uint8_t* bytes, std::size_t length);
    bool endsWith(std::string_view tail) const;
    void readBody(const std::uint8_t* bytes, std::size_t length);
    void readText(const std::uint8_t* bytes, std::size_t length);
    void endLine();

    G2DataNTRIPSourcetable& table_;
    bool inHeader_ = true;
    std::size_t headerBytes_ = 0;
    std::string headerLine_;
    bool chunked_ = false;
    G2ChunkDecoder chunks_;
    std::string line_;
    bool done_ = false;
    bool bad_ = false;
    bool broken_ = false;
};

// The reader's UTF-8 records: lines read where the reader's buffer holds them and lines that
// run over its end, line ends of either kind, the record limit and text beyond ASCII.
#include "program/raw/CRawFileReader.h"
#include "RawTestSupport.h"

namespace {

using ReaderTest = RawFileTest;

struct Read {
    CRawFileReader::Result result;
    std::string record;
    bool operator==(const Read&) const = default;
};

std::vector<Read> readUtf8(const char* name) {
    CRawFileReader reader;
    EXPECT_TRUE(reader.Open(CString(L"\\") + CString(name), nullptr));
    std::vector<Read> reads;
    std::string_view record;
    for (auto result = reader.ReadUtf8(record); result != CRawFileReader::kEnd;
         result = reader.ReadUtf8(record))
        reads.push_back({result, std::string(record)});
    return reads;
}

// The records of lines written one after another, each over the one before by a byte, so that
// the buffer of 64 KiB ends within lines of every length and on every side of a line end.
TEST_F(ReaderTest, Utf8RecordsAreTheLinesWhereverTheBufferEnds) {
    std::string bytes = "\xEF\xBB\xBF";
    std::vector<Read> expected;
    for (size_t i = 0; bytes.size() < 3 * 64 * 1024; ++i) {
        std::string line = "GS,PN" + std::to_string(i) + "," + std::string(i % 700, 'x');
        // Now and then a character beyond ASCII, a lone carriage return kept inside the line and
        // an empty line.
        if (i % 97 == 0) line += "caf\xC3\xA9";
        if (i % 89 == 0) line += "\ra";
        expected.push_back({CRawFileReader::kRecord, line});
        bytes += line + (i % 2 ? "\r\n" : "\n");
        if (i % 83 == 0) bytes += "\r\n", expected.push_back({CRawFileReader::kRecord, ""});
    }
    bytes += "--last";
    expected.push_back({CRawFileReader::kRecord, "--last"});
    WriteBytes("lines.rw5", bytes);
    const std::vector<Read> reads = readUtf8("lines.rw5");
    ASSERT_EQ(reads.size(), expected.size());
    for (size_t i = 0; i < reads.size(); ++i)
        ASSERT_EQ(reads[i], expected[i]) << "line " << i;
}

TEST_F(ReaderTest, Utf8RecordsOverTheLimitAreToldAndCut) {
    const std::string limit(CRawFileReader::kMaxRecord, 'a');
    WriteBytes("long.rw5", limit + "\r\n" + limit + "b\r\n" + limit + "\xC3\xA9\nend\n");
    EXPECT_EQ(readUtf8("long.rw5"), (std::vector<Read>{{CRawFileReader::kRecord, limit},
                                                       {CRawFileReader::kTooLong, limit},
                                                       {CRawFileReader::kTooLong, limit},
                                                       {CRawFileReader::kRecord, "end"}}));
}

// An 8-bit file's characters beyond ASCII come as their UTF-8 bytes.
TEST_F(ReaderTest, Utf8RecordsOfAnEightBitFileAreDecoded) {
    WriteBytes("ansi.rw5", "GS,PN1,--caf\xE9\r\nGS,PN2\r\n");
    EXPECT_EQ(readUtf8("ansi.rw5"), (std::vector<Read>{{CRawFileReader::kRecord, "GS,PN1,--caf\xC3\xA9"},
                                                       {CRawFileReader::kRecord, "GS,PN2"}}));
}

} // namespace

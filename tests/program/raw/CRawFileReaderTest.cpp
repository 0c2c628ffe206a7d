// The reader's two forms of a record: the UTF-8 view gives the characters the wide text gives, with
// the same results, for lines across the read buffer's edge, beyond ASCII, too long, empty, with
// carriage returns and without a last line feed, in UTF-8 and in the 8-bit code page; and the
// UTF-8 records alone where the buffer ends, at the record limit and beyond ASCII.
#include "program/raw/CRawFileReader.h"
#include "RawTestSupport.h"
#include "platform/system/WideText.h"

#include <string>
#include <vector>

namespace {

class ReaderTest : public RawFileTest {
protected:
    // Each record as its result and its text in UTF-8, read either way.
    std::vector<std::pair<int, std::string>> Records(bool utf8) {
        CRawFileReader reader;
        EXPECT_TRUE(reader.Open(L"\\lines.raw", nullptr));
        std::vector<std::pair<int, std::string>> records;
        for (;;) {
            CRawFileReader::Result read;
            std::string text;
            if (utf8) {
                std::string_view view;
                read = reader.ReadUtf8(view);
                text = std::string(view);
            } else {
                CString wide;
                read = reader.Read(wide);
                text = pl::sys::ToUtf8(wide.view());
            }
            if (read == CRawFileReader::kEnd) return records;
            records.push_back({int(read), text});
        }
    }
};

TEST_F(ReaderTest, TheUtf8FormGivesTheCharactersOfTheWideForm) {
    std::string lines;
    // Short lines enough to cross the 64 KB buffer's edge several times at different places.
    for (int i = 0; i < 9000; ++i)
        lines += "SS,OP1,FP" + std::to_string(i) + ",AR1.0000\r\n";
    lines += "\r\n";
    lines += "\n";
    lines += "DE,PN1,EL1\r000,--caf\xC3\xA9\r\n";
    lines += std::string(1500, 'a') + "\r\n";
    lines += std::string(1200, 'b') + "\xC3\xA9" + "\r\n";
    lines += "--last without a line feed";
    for (const bool bom : {true, false}) {
        // Without a mark the bytes are the 8-bit code page's: "\xC3\xA9" reads as two characters.
        WriteBytes("lines.raw", (bom ? "\xEF\xBB\xBF" : "") + lines);
        const auto wide = Records(false);
        ASSERT_EQ(wide.size(), 9006u) << bom;
        EXPECT_EQ(Records(true), wide) << bom;
        EXPECT_EQ(wide[9002].second,
                  bom ? "DE,PN1,EL1\r000,--caf\xC3\xA9" : "DE,PN1,EL1\r000,--caf\xC3\x83\xC2\xA9");
        EXPECT_EQ(wide[9003].first, int(CRawFileReader::kTooLong));
        EXPECT_EQ(wide[9003].second, std::string(size_t(CRawFileReader::kMaxRecord), 'a'));
        EXPECT_EQ(wide[9004].first, int(CRawFileReader::kTooLong));
        EXPECT_EQ(wide.back().second, "--last without a line feed");
    }
}

} // namespace

namespace {

using Utf8ReaderTest = RawFileTest;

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
TEST_F(Utf8ReaderTest, Utf8RecordsAreTheLinesWhereverTheBufferEnds) {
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

TEST_F(Utf8ReaderTest, Utf8RecordsOverTheLimitAreToldAndCut) {
    const std::string limit(CRawFileReader::kMaxRecord, 'a');
    WriteBytes("long.rw5", limit + "\r\n" + limit + "b\r\n" + limit + "\xC3\xA9\nend\n");
    EXPECT_EQ(readUtf8("long.rw5"), (std::vector<Read>{{CRawFileReader::kRecord, limit},
                                                       {CRawFileReader::kTooLong, limit},
                                                       {CRawFileReader::kTooLong, limit},
                                                       {CRawFileReader::kRecord, "end"}}));
}

// An 8-bit file's characters beyond ASCII come as their UTF-8 bytes.
TEST_F(Utf8ReaderTest, Utf8RecordsOfAnEightBitFileAreDecoded) {
    WriteBytes("ansi.rw5", "GS,PN1,--caf\xE9\r\nGS,PN2\r\n");
    EXPECT_EQ(readUtf8("ansi.rw5"), (std::vector<Read>{{CRawFileReader::kRecord, "GS,PN1,--caf\xC3\xA9"},
                                                       {CRawFileReader::kRecord, "GS,PN2"}}));
}

} // namespace

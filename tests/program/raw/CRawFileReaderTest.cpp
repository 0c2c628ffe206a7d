// The reader's two forms of a record: the UTF-8 view gives the characters the wide text gives, with
// the same results, for lines across the read buffer's edge, beyond ASCII, too long, empty, with
// carriage returns and without a last line feed, in UTF-8 and in the 8-bit code page.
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

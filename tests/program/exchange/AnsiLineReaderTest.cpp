// The 8-bit line reader against the text file layer reading the whole file with its carriage
// returns: random files of line feeds, carriage returns, commas, NUL and code page 1252 bytes,
// read in blocks small enough to split every kind of line and carriage-return pair, in pieces
// long and short.
#include "ExchangeTestSupport.h"

#include "program/exchange/common/AnsiLineReader.h"
#include "shared-library/computation/CTextFile.h"

#include <random>

namespace {

using AnsiLineReaderTest = ExchangeTest;

std::vector<std::wstring> wholeFileLines(int maxChars) {
    std::vector<std::wstring> lines;
    const std::unique_ptr<CTextFile> file = CTextFile::Open(L"\\in.txt", L"rb");
    std::wstring_view line;
    while (file && file->ReadLineView(line, maxChars))
        lines.emplace_back(line);
    return lines;
}

std::vector<std::wstring> blockLines(const std::filesystem::path& host, size_t blockBytes, int maxChars) {
    std::vector<std::wstring> lines;
    AnsiLineReader reader(blockBytes);
    std::wstring_view line;
    if (!reader.Open(host)) return lines;
    while (reader.ReadLine(line, maxChars))
        lines.emplace_back(line);
    return lines;
}

TEST_F(AnsiLineReaderTest, ReadsTheLinesTheWholeFileGives) {
    std::mt19937 random(110);
    const char alphabet[] = {'\n', '\r', '\r', ',', 'a', '7', '\0', '\x80', '\x9f', '\xe9'};
    for (int round = 0; round < 300; ++round) {
        std::string bytes(random() % 200, ' ');
        for (char& c : bytes)
            c = alphabet[random() % sizeof alphabet];
        if (round % 3 == 0) bytes.insert(random() % (bytes.size() + 1), std::string(1500, 'x'));
        WriteFile("in.txt", bytes);
        for (const int maxChars : {999, 4, 2}) {
            const std::vector<std::wstring> expected = wholeFileLines(maxChars);
            for (const size_t block : {size_t(1), size_t(2), size_t(7), size_t(1) << 20})
                ASSERT_EQ(blockLines(root / "in.txt", block, maxChars), expected)
                    << "round " << round << ", block " << block << ", pieces of " << maxChars - 1;
        }
    }
}

TEST_F(AnsiLineReaderTest, MissingFileDoesNotOpen) {
    AnsiLineReader reader;
    EXPECT_FALSE(reader.Open(root / "missing.txt"));
    std::wstring_view line;
    EXPECT_FALSE(reader.ReadLine(line, 999));
}

} // namespace

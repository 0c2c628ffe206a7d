#pragma once
// The lines of an 8-bit text file (code page 1252) read a block at a time, as the text file layer
// gives them from the whole file opened with "rb": carriage returns kept, a line longer than a
// piece in pieces. For a reader of a large file that takes each line once: only the last line
// read stays valid.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

class AnsiLineReader {
public:
    explicit AnsiLineReader(std::size_t blockBytes = std::size_t(1) << 20);
    ~AnsiLineReader();
    AnsiLineReader(const AnsiLineReader&) = delete;
    AnsiLineReader& operator=(const AnsiLineReader&) = delete;

    // False when the file cannot be opened for reading.
    bool Open(const std::filesystem::path& host);
    // The next line with its line feed, or the next maxChars - 1 characters of a longer one; false
    // at the end.
    bool ReadLine(std::wstring_view& line, int maxChars);

private:
    // Decodes the next block behind what is left; false once the file is used up.
    bool fill();

    std::size_t blockBytes_;
    std::FILE* file_ = nullptr;
    bool atEnd_ = false;
    std::string bytes_;    // the block
    std::wstring decoded_; // the block decoded
    std::wstring text_;    // what is not yet read, from position_
    std::size_t position_ = 0;
};

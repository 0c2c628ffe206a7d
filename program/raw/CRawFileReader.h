#pragma once
// Reads the raw data file record by record for a replay pass, on a handle of its own, so that
// records appended while a pass runs land at the end of the file and are read there. Text files
// are decoded by their byte-order mark (UTF-8, UTF-16LE, else the 8-bit code page); enciphered
// files block by block. Lines are read whole: one over the record limit is reported, never cut
// into a buffer. An enciphered block of an impossible length or cut short ends the read as
// damaged.
#include "platform/framework/CString.h"

#include <cstdint>
#include <string>
#include <string_view>

class CBlowFish;

class CRawFileReader {
public:
    enum Result { kRecord, kEnd, kTooLong, kDamaged };
    static constexpr int kMaxRecord = 1023;
    static constexpr int kMaxBlock = 1024;

    CRawFileReader() = default;
    ~CRawFileReader();
    CRawFileReader(const CRawFileReader&) = delete;
    CRawFileReader& operator=(const CRawFileReader&) = delete;

    // Opens for reading from the start; a cipher makes it read enciphered blocks. False when the
    // file cannot be opened.
    bool Open(const CString& path, CBlowFish* cipher);
    void Close();
    // The next record without its line end. kTooLong gives the line's first characters.
    Result Read(CString& record);
    // The same record as UTF-8, a view valid until the next read: the line's own bytes when they
    // are ASCII (as they are in every encoding but UTF-16), else the characters Read gives.
    Result ReadUtf8(std::string_view& record);
    // The byte position of the next record.
    std::int64_t Tell() const { return bufferStart_ + std::int64_t(next_); }
    std::int64_t Size() const;

    // Where the enciphered file open for reading on fd stops holding whole blocks: the start of a
    // last block cut short (a write torn by a crash or power loss), else the file's size. A block
    // of impossible length is damage the read reports, not a torn end. -1 when it cannot be read.
    static std::int64_t WholeBlocksEnd(int fd);

private:
    enum Text { kUtf8, kUtf16, k8Bit };
    // The next byte, or -1 at the end.
    int nextByte();
    bool fill();
    bool lineBytes(size_t keep, bool& longLine);
    bool lineWithoutEnd(bool& longLine);
    // The next line without its line end as a view into the buffer, when the buffer holds it
    // whole and it is ASCII within the record limit; false, nothing read, for any other.
    bool lineInPlace(std::string_view& record);
    Result decodeLine(bool longLine, std::wstring& text) const;
    Result readLine(CString& record);
    Result readBlock(CString& record);

    int fd_ = -1;
    CBlowFish* cipher_ = nullptr;
    Text text_ = kUtf8;
    std::string buffer_;
    size_t next_ = 0;
    size_t end_ = 0;
    std::int64_t bufferStart_ = 0;
    std::string line_;
    // The UTF-8 read's decoded text and its bytes, kept from line to line.
    CString decoded_;
    std::string utf8_;
};

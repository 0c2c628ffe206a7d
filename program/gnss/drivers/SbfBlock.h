#pragma once
// One SBF block as the receiver streams it: the sync bytes "$@", a CRC-16 (CCITT, polynomial
// 0x1021, initial value 0) over everything from the ID to the block's end, the ID (block number
// in the low 13 bits, revision above), the whole length, then the body. All fields little-endian.
//
// A block is taken only when its length field matches the bytes given and the CRC holds; every
// read is bounded by the block's length (a field outside reads as 0 with ok false), and a list of
// sub-blocks is walked only as far as it lies wholly inside the block.
#include <cstddef>
#include <cstdint>
#include <string>

class SbfBlock {
public:
    static constexpr std::size_t kHeaderSize = 8;
    // Do-not-use values.
    static constexpr double kNoFloat = -2e10;
    static constexpr std::uint16_t kNoU16 = 65535;
    static constexpr std::uint8_t kNoU8 = 255;
    static constexpr int kNoI8 = -128;

    // The CRC-16 of the bytes.
    static std::uint16_t Crc16(const std::uint8_t* bytes, std::size_t length);
    // 1 when the bytes begin with the sync bytes (a block, whole or not).
    static int IsBlock(const std::uint8_t* bytes, std::size_t length);
    // A complete block from a framed message: 1 when its length field equals length and its CRC
    // holds.
    int Take(const std::uint8_t* bytes, std::size_t length);

    int Number() const { return id_ & 0x1FFF; }
    std::size_t Length() const { return length_; }
    const std::uint8_t* Bytes() const { return bytes_; }

    // Fields at an offset from the first sync byte.
    std::uint8_t U8(std::size_t offset, bool* ok = nullptr) const;
    std::int8_t I8(std::size_t offset, bool* ok = nullptr) const;
    std::uint16_t U16(std::size_t offset, bool* ok = nullptr) const;
    std::int16_t I16(std::size_t offset, bool* ok = nullptr) const;
    std::uint32_t U32(std::size_t offset, bool* ok = nullptr) const;
    // A value that is not finite reads as the do-not-use value.
    double F32(std::size_t offset, bool* ok = nullptr) const;
    double F64(std::size_t offset, bool* ok = nullptr) const;
    // Up to count bytes, cut at the first zero byte and at the block's end.
    std::string Text(std::size_t offset, std::size_t count) const;
    // 1 when count sub-blocks of size bytes from offset lie wholly inside the block (size 0 only
    // with count 0).
    int Fits(std::size_t offset, std::size_t count, std::size_t size) const;

    static bool IsDoNotUse(double value) { return value == kNoFloat; }

    // Builds a block with the ID and body (the bytes after the 8-byte header): sync, CRC and
    // length filled in, the length padded to a multiple of 4 as the receiver sends it.
    static std::string Build(std::uint16_t id, const std::string& body);

private:
    bool inside(std::size_t offset, std::size_t width) const {
        return offset <= length_ && width <= length_ - offset;
    }

    const std::uint8_t* bytes_ = nullptr;
    std::size_t length_ = 0;
    std::uint16_t id_ = 0;
};

#include "program/gnss/drivers/SbfBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

template <class T> T readLe(const std::uint8_t* at) {
    T value{};
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint16_t le16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

} // namespace

std::uint16_t SbfBlock::Crc16(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint16_t(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000 ? std::uint16_t(crc << 1 ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

int SbfBlock::IsBlock(const std::uint8_t* bytes, std::size_t length) {
    return length > 2 && bytes[0] == '$' && bytes[1] == '@' ? 1 : 0;
}

int SbfBlock::Take(const std::uint8_t* bytes, std::size_t length) {
    bytes_ = nullptr;
    length_ = 0;
    if (!bytes || length < kHeaderSize || IsBlock(bytes, length) != 1) return 0;
    if (le16(bytes + 6) != length) return 0;
    if (Crc16(bytes + 4, length - 4) != le16(bytes + 2)) return 0;
    bytes_ = bytes;
    length_ = length;
    id_ = le16(bytes + 4);
    return 1;
}

std::uint8_t SbfBlock::U8(std::size_t offset, bool* ok) const {
    const bool in = inside(offset, 1);
    if (ok) *ok = in;
    return in ? bytes_[offset] : 0;
}

std::int8_t SbfBlock::I8(std::size_t offset, bool* ok) const {
    return std::int8_t(U8(offset, ok));
}

std::uint16_t SbfBlock::U16(std::size_t offset, bool* ok) const {
    const bool in = inside(offset, 2);
    if (ok) *ok = in;
    return in ? readLe<std::uint16_t>(bytes_ + offset) : 0;
}

std::int16_t SbfBlock::I16(std::size_t offset, bool* ok) const {
    return std::int16_t(U16(offset, ok));
}

std::uint32_t SbfBlock::U32(std::size_t offset, bool* ok) const {
    const bool in = inside(offset, 4);
    if (ok) *ok = in;
    return in ? readLe<std::uint32_t>(bytes_ + offset) : 0;
}

double SbfBlock::F32(std::size_t offset, bool* ok) const {
    const bool in = inside(offset, 4);
    if (ok) *ok = in;
    if (!in) return kNoFloat;
    const double value = readLe<float>(bytes_ + offset);
    return std::isfinite(value) ? value : kNoFloat;
}

double SbfBlock::F64(std::size_t offset, bool* ok) const {
    const bool in = inside(offset, 8);
    if (ok) *ok = in;
    if (!in) return kNoFloat;
    const double value = readLe<double>(bytes_ + offset);
    return std::isfinite(value) ? value : kNoFloat;
}

std::string SbfBlock::Text(std::size_t offset, std::size_t count) const {
    if (offset >= length_) return {};
    count = std::min(count, length_ - offset);
    const auto* begin = reinterpret_cast<const char*>(bytes_ + offset);
    return std::string(begin, strnlen(begin, count));
}

int SbfBlock::Fits(std::size_t offset, std::size_t count, std::size_t size) const {
    if (count == 0) return 1;
    if (size == 0 || offset > length_) return 0;
    return count <= (length_ - offset) / size ? 1 : 0;
}

std::string SbfBlock::Build(std::uint16_t id, const std::string& body) {
    std::string block(kHeaderSize, '\0');
    block += body;
    block.resize((block.size() + 3) / 4 * 4, '\0');
    block[0] = '$';
    block[1] = '@';
    block[4] = char(id & 0xFF);
    block[5] = char(id >> 8);
    block[6] = char(block.size() & 0xFF);
    block[7] = char(block.size() >> 8);
    const std::uint16_t crc =
        Crc16(reinterpret_cast<const std::uint8_t*>(block.data()) + 4, block.size() - 4);
    block[2] = char(crc & 0xFF);
    block[3] = char(crc >> 8);
    return block;
}

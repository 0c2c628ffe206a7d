#include "program/geodesy/CRTCMBitReader.h"

CRTCMBitReader::CRTCMBitReader(const std::uint8_t* data, std::size_t bytes, std::uint64_t startBit)
    : m_data(data), m_limit(static_cast<std::uint64_t>(bytes) * 8), m_position(startBit) {}

std::int64_t CRTCMBitReader::ReadBitsAt(std::uint64_t bit, int width, bool isSigned) const {
    if (width < 1 || width > 64 || bit > m_limit || m_limit - bit < static_cast<std::uint64_t>(width))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i, ++bit)
        value = (value << 1) | ((m_data[bit / 8] >> (7 - bit % 8)) & 1u);
    if (isSigned && width < 64 && (value >> (width - 1)) != 0) value |= ~std::uint64_t{0} << width;
    return static_cast<std::int64_t>(value);
}

std::int64_t CRTCMBitReader::ReadBits(int width, bool isSigned) {
    if (width < 1 || width > 64 || m_position > m_limit ||
        m_limit - m_position < static_cast<std::uint64_t>(width)) {
        m_overrun = true;
        return 0;
    }
    const std::int64_t value = ReadBitsAt(m_position, width, isSigned);
    m_position += width;
    return value;
}

CString CRTCMBitReader::ReadText(int n) {
    std::wstring text;
    for (int i = 0; i < n && !m_overrun; ++i) {
        const auto byte = static_cast<wchar_t>(ReadBits(8));
        if (!m_overrun) text.push_back(byte);
    }
    return CString(text.c_str());
}

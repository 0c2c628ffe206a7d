#include "program/geodesy/CRTCMFramer.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint32_t kCrc24qPolynomial = 0x1864CFB;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            if (crc & 0x1000000) crc ^= kCrc24qPolynomial;
        }
        table[i] = crc & 0xFFFFFF;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::size_t bodyLengthOf(const std::uint8_t* frame) {
    return (static_cast<std::size_t>(frame[1] & 0x03) << 8) | frame[2];
}

} // namespace

std::uint32_t CRTCMFramer::Crc24q(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i)
        crc = ((crc << 8) & 0xFFFFFF) ^ kCrcTable[(crc >> 16) ^ data[i]];
    return crc;
}

int CRTCMFramer::AddData(const std::uint8_t* bytes, std::size_t n, const FrameHandler& handler) {
    bool clean = true;
    // Take the chunk in pieces that fit; framing after each piece leaves less than one frame held,
    // so no received byte is ever dropped for want of room.
    while (n > 0) {
        const std::size_t piece = n < kCapacity - m_fill ? n : kCapacity - m_fill;
        std::memcpy(m_buffer + m_fill, bytes, piece);
        m_fill += piece;
        bytes += piece;
        n -= piece;
        clean = frameHeld(handler) && clean;
    }
    return clean ? 1 : 0;
}

bool CRTCMFramer::frameHeld(const FrameHandler& handler) {
    bool clean = true;
    std::size_t start = 0;
    while (start < m_fill) {
        if (m_buffer[start] != kPreamble) {
            const void* next = std::memchr(m_buffer + start, kPreamble, m_fill - start);
            const std::size_t at = next ? static_cast<const std::uint8_t*>(next) - m_buffer : m_fill;
            m_skippedBytes += at - start;
            start = at;
            clean = false;
            continue;
        }
        if (m_fill - start < kHeaderBytes) break;
        const std::uint8_t* frame = m_buffer + start;
        const std::size_t length = bodyLengthOf(frame);
        const std::size_t frameBytes = kHeaderBytes + length + kParityBytes;
        if (m_fill - start < frameBytes) break;
        const std::size_t covered = kHeaderBytes + length;
        const std::uint32_t parity = (std::uint32_t{frame[covered]} << 16) |
                                     (std::uint32_t{frame[covered + 1]} << 8) | frame[covered + 2];
        if (Crc24q(frame, covered) != parity) {
            // Not a frame after all (or a damaged one): look for the next start inside it.
            ++m_badFrames;
            ++m_skippedBytes;
            ++start;
            clean = false;
            continue;
        }
        ++m_goodFrames;
        handler(frame, length);
        start += frameBytes;
    }
    std::memmove(m_buffer, m_buffer + start, m_fill - start);
    m_fill -= start;
    return clean;
}

#pragma once
// Reads the bit fields of one RTCM 3 message body (RTCM 10403.x): most significant bit first, bit
// p being bit 7 - p % 8 of byte p / 8. Every read is bounded by the bytes the frame declared; a
// read past them yields 0 and marks the reader overrun, so a short message is refused as a whole.
#include "platform/framework/CString.h"

#include <cstddef>
#include <cstdint>

class CRTCMBitReader {
public:
    // Bits from startBit up to (not including) bit 8 * bytes of data.
    CRTCMBitReader(const std::uint8_t* data, std::size_t bytes, std::uint64_t startBit);

    // A field of 1 to 64 bits; signed fields are two's complement.
    std::int64_t ReadBits(int width, bool isSigned = false);
    // n 8-bit characters of the single-byte (Latin-1) code page.
    CString ReadText(int n);
    // Without moving the position.
    std::int64_t ReadBitsAt(std::uint64_t bit, int width, bool isSigned) const;

    bool Overrun() const { return m_overrun; }
    std::uint64_t Position() const { return m_position; }

private:
    const std::uint8_t* m_data;
    std::uint64_t m_limit;
    std::uint64_t m_position;
    bool m_overrun = false;
};

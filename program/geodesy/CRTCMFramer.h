#pragma once
// Cuts RTCM 3 frames (RTCM 10403.x: preamble 0xD3, 6 reserved bits, 10-bit body length, body,
// CRC-24Q over header and body) out of a byte stream that arrives in chunks of any size. The
// CRC is checked before the body is looked at; a bad or cut frame is counted and the search goes
// on at the next 0xD3, so one damaged frame costs only itself. A stray 0xD3 is known false only
// once the length it declares has arrived: frames behind it wait for at most one frame's bytes.
#include <cstddef>
#include <cstdint>
#include <functional>

class CRTCMFramer {
public:
    static constexpr std::size_t kCapacity = 4000;
    static constexpr std::uint8_t kPreamble = 0xD3;
    static constexpr std::size_t kHeaderBytes = 3;
    static constexpr std::size_t kParityBytes = 3;

    // Called with the whole frame (header, body, parity) and its body length.
    using FrameHandler = std::function<void(const std::uint8_t* frame, std::size_t bodyLength)>;

    // Frames and hands on every complete frame of the held and the new bytes. 0 when bytes that
    // did not start a frame had to be skipped, else 1. Bytes of an incomplete frame stay held.
    int AddData(const std::uint8_t* bytes, std::size_t n, const FrameHandler& handler);

    static std::uint32_t Crc24q(const std::uint8_t* data, std::size_t n);

    std::size_t Held() const { return m_fill; }
    unsigned long long GoodFrames() const { return m_goodFrames; }
    unsigned long long BadFrames() const { return m_badFrames; }
    unsigned long long SkippedBytes() const { return m_skippedBytes; }

private:
    // Frames what is held; false when bytes were skipped.
    bool frameHeld(const FrameHandler& handler);

    std::uint8_t m_buffer[kCapacity] = {};
    std::size_t m_fill = 0;
    unsigned long long m_goodFrames = 0;
    unsigned long long m_badFrames = 0;
    unsigned long long m_skippedBytes = 0;
};

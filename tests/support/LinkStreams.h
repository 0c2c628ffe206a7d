#pragma once
// A receiver's stream for a framing mode: well-formed binary messages of the mode's protocol
// family with a text line after every third one (text lines only in the text modes). Shared by
// the framing test and the framing benchmark so both cut the same bytes.
#include <random>
#include <string>

namespace LinkStreams {

inline std::string le16(int v) {
    return {char(v & 0xFF), char(v >> 8)};
}

inline std::string filler(std::mt19937& rng, size_t n) {
    std::string s(n, 0);
    for (char& c : s)
        c = char(rng() & 0xFF);
    return s;
}

inline std::string novatel(std::mt19937& rng) {
    std::string s = {char(0xAA), 0x44, 0x12, 28};
    s += filler(rng, 4) + le16(72) + filler(rng, 18);
    return s + filler(rng, 72 + 4);
}

// One binary message of the mode's family.
inline std::string binaryMessage(int mode, std::mt19937& rng) {
    switch (mode) {
    case 16: {
        std::string s = {0x02, 0x40, 0x41, 20};
        return s + filler(rng, 21) + char(0x03);
    }
    case 32:
        return "$@" + filler(rng, 4) + le16(120) + filler(rng, 112);
    case 64: {
        std::string s = {'^', 7, char(248), 40};
        return s + filler(rng, 41);
    }
    case 256:
        return "[BINB]" + le16(100) + filler(rng, 100 + 3);
    case 2048: {
        std::string s = {0x55, char(0xAB), 60};
        return s + filler(rng, 60);
    }
    case 4096:
        return "$BIN" + le16(1) + le16(52) + filler(rng, 52) + "\x01\x02\r\n";
    case 8192: {
        std::string s = "$$" + filler(rng, 3) + char(20);
        std::string body = filler(rng, 20);
        for (char& c : body)
            if (c == '$' || c == '\n') c = 'x';
        return s + body + "\n";
    }
    case 16384: {
        std::string s = {'#', 9, char(246), 30};
        return s + filler(rng, 34);
    }
    case 128:
    case 1024:
        return novatel(rng);
    default:
        return filler(rng, 200);
    }
}

inline std::string textLine(int mode) {
    const std::string line = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    return line + (mode == 1024 || mode == 16384 ? "\r\n" : "\r");
}

// At least bytes bytes of the mode's stream, ending after a whole message.
inline std::string mixed(int mode, size_t bytes) {
    std::mt19937 rng(mode);
    std::string s;
    s.reserve(bytes + 4096);
    for (int i = 0; s.size() < bytes; ++i) {
        if (mode != 2 && mode != 4) s += binaryMessage(mode, rng);
        if (i % 3 == 0 || mode == 2 || mode == 4) s += textLine(mode);
    }
    return s;
}

} // namespace LinkStreams

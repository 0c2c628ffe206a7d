// A state machine over bytes: size line, data, the CR LF after the data, and after the last
// chunk the trailer lines up to an empty one.
#include "program/gnss/framework/G2ChunkDecoder.h"

#include <algorithm>

void G2ChunkDecoder::Reset() {
    state_ = State::Size;
    line_.clear();
    remaining_ = 0;
    lineEnd_ = 0;
}

int G2ChunkDecoder::endSizeLine() {
    // The size is the hexadecimal number before any ";" extension (and blanks around it).
    std::size_t at = 0;
    while (at < line_.size() && (line_[at] == ' ' || line_[at] == '\t'))
        ++at;
    std::uint64_t size = 0;
    int digits = 0;
    for (; at < line_.size(); ++at, ++digits) {
        const char c = line_[at];
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
        if (value < 0) break;
        if (digits >= 15) return 0; // no chunk of a correction stream comes near this
        size = size * 16 + std::uint64_t(value);
    }
    while (at < line_.size() && (line_[at] == ' ' || line_[at] == '\t'))
        ++at;
    if (digits == 0 || (at < line_.size() && line_[at] != ';')) return 0;
    line_.clear();
    remaining_ = size;
    state_ = size == 0 ? State::Trailer : State::Data;
    return 1;
}

int G2ChunkDecoder::Feed(const std::uint8_t* bytes, std::size_t length, std::string& out) {
    std::size_t at = 0;
    while (at < length) {
        switch (state_) {
        case State::Broken:
            return 0;
        case State::Done:
            return 1; // bytes after the body belong to nothing
        case State::Data: {
            const std::size_t take = std::size_t(std::min<std::uint64_t>(remaining_, length - at));
            out.append(reinterpret_cast<const char*>(bytes + at), take);
            at += take;
            remaining_ -= take;
            if (remaining_ == 0) state_ = State::DataEnd;
            break;
        }
        case State::DataEnd: {
            const char c = char(bytes[at++]);
            if (lineEnd_ == 0 && c == '\r') {
                lineEnd_ = 1;
                break;
            }
            lineEnd_ = 0;
            if (c != '\n') {
                state_ = State::Broken;
                return 0;
            }
            state_ = State::Size;
            break;
        }
        case State::Size:
        case State::Trailer: {
            const char c = char(bytes[at++]);
            if (c == '\r') break;
            if (c != '\n') {
                if (line_.size() >= kMaxSizeLine) {
                    state_ = State::Broken;
                    return 0;
                }
                line_ += c;
                break;
            }
            if (state_ == State::Trailer) {
                const bool last = line_.empty();
                line_.clear();
                if (last) state_ = State::Done;
                break;
            }
            if (endSizeLine() != 1) {
                state_ = State::Broken;
                return 0;
            }
            break;
        }
        }
    }
    return state_ == State::Broken ? 0 : 1;
}

#pragma once
// The chunked transfer coding of an HTTP reply body (RFC 7230 section 4.1) undone as a stream:
// blocks may hold any number of chunks, and a chunk's size line, data or line end may be split
// over blocks. Chunk extensions and the trailer are skipped.
#include <cstddef>
#include <cstdint>
#include <string>

class G2ChunkDecoder {
public:
    // The longest size line accepted (digits and extensions); longer ones are a broken body.
    static constexpr std::size_t kMaxSizeLine = 256;

    void Reset();
    // Appends the data of the block to out. 0 when the coding is broken (the rest of the stream is
    // refused from then on), else 1.
    int Feed(const std::uint8_t* bytes, std::size_t length, std::string& out);
    // The last chunk (size 0) and its trailer have been read.
    bool Finished() const { return state_ == State::Done; }

private:
    enum class State { Size, Data, DataEnd, Trailer, Done, Broken };
    int endSizeLine();

    State state_ = State::Size;
    std::string line_;
    std::uint64_t remaining_ = 0; // bytes of the current chunk still to come
    int lineEnd_ = 0;             // 1 after the CR of a data chunk's CR LF
};

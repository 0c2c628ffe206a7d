#pragma once
// The MD5 message digest (RFC 1321) that HTTP Digest authorization to a caster is built on.
#include <cstddef>
#include <cstdint>

struct MD5Context {
    std::uint32_t state[4];
    std::uint32_t bits[2]; // message length in bits, low word first
    std::uint8_t buffer[64];
};

void MD5Init(MD5Context& context);
// Any number of bytes, including none.
void MD5Update(MD5Context& context, const void* bytes, std::size_t length);
// Writes the 16-byte digest and clears the context; MD5Init it again before reuse.
void MD5Final(std::uint8_t digest[16], MD5Context& context);

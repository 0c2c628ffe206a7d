// MD5 as RFC 1321 describes it: 64-byte blocks, four rounds of sixteen steps.
#include "program/gnss/framework/MD5Context.h"

#include <cstring>

namespace {

// One additive constant per step, picked by the step number in transform, so the order matters as
// much as the values.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Rotation per step, one row per round. All amounts lie between 4 and 23, which rotate relies on.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must be 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit value.
std::uint32_t rotate(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

void transform(std::uint32_t state[4], const std::uint8_t block[64]) {
    std::uint32_t m[16];
    // Words are assembled low byte first whatever the machine's own byte order: 01 02 03 04
    // becomes 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
               std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        // The message word this step mixes in. Each round visits all sixteen in its own order:
        // round two starts 1, 6, 11, round three 5, 8, 11, round four 0, 7, 14.
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The four words shift by one place. The old d is saved first, and c takes b before b
        // changes; another order would lose a value.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + rotate(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    // Added to the incoming state, not stored over it, so each block's result depends on the
    // blocks before it. Overflow wraps, as the algorithm expects.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void MD5Init(MD5Context& context) {
    context.state[0] = 0x67452301;
    context.state[1] = 0xefcdab89;
    context.state[2] = 0x98badcfe;
    context.state[3] = 0x10325476;
    // A zero count also marks the buffer as empty, so the buffer itself needs no clearing.
    context.bits[0] = context.bits[1] = 0;
}

void MD5Update(MD5Context& context, const void* bytes, std::size_t length) {
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    // Bytes waiting in the buffer, derived from the bit count before it is advanced: after 70
    // bytes the count is 560, giving 70 and then 6.
    std::size_t held = (context.bits[0] >> 3) & 63;
    // Summed in 64 bits so that a carry out of the low word reaches the high one.
    const std::uint64_t total =
        (std::uint64_t(context.bits[1]) << 32 | context.bits[0]) + std::uint64_t(length) * 8;
    context.bits[0] = std::uint32_t(total);
    context.bits[1] = std::uint32_t(total >> 32);
    while (length > 0) {
        // With 6 held and 100 coming, 58 fill the block, which is transformed, and the last 42
        // stay in the buffer.
        const std::size_t take = held + length < 64 ? length : 64 - held;
        std::memcpy(context.buffer + held, in, take);
        held += take;
        in += take;
        length -= take;
        if (held < 64) break;
        transform(context.state, context.buffer);
        held = 0;
    }
}

void MD5Final(std::uint8_t digest[16], MD5Context& context) {
    std::uint8_t length[8];
    // The length must be saved before padding, because MD5Update counts the padding too.
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t((i < 4 ? context.bits[0] : context.bits[1]) >> (8 * (i % 4)));
    const std::size_t held = (context.bits[0] >> 3) & 63;
    static const std::uint8_t padding[64] = {0x80};
    // Pads to 56 bytes past a block boundary, leaving room for the 8 length bytes: 3 held takes
    // 53, 60 held takes 60 and spills into another block. The largest case, 56 held, uses all 64
    // bytes of the table.
    MD5Update(context, padding, held < 56 ? 56 - held : 120 - held);
    MD5Update(context, length, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = std::uint8_t(context.state[i / 4] >> (8 * (i % 4)));
    std::memset(&context, 0, sizeof context);
}

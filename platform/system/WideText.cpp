#include "platform/system/WideText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pl::sys {

namespace {

constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the sequence that starts with lead byte b, 0 when b cannot start one.
int SequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

} // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

wchar_t FromCp1252(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 0x80 && b < 0xA0) ? wchar_t(kCp1252High[b - 0x80]) : wchar_t(b);
}

char ToCp1252(wchar_t c) {
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (wchar_t(kCp1252High[i]) == c) return char(0x80 + i);
    return '?';
}

std::wstring FromCp1252(std::string_view text) {
    std::wstring out;
    FromCp1252(text, out);
    return out;
}

// Widened as Latin-1, from which the code page differs only in the bytes 0x80 to 0x9F; those are
// looked for eight bytes at a time from the first byte with its high bit set.
void FromCp1252(std::string_view text, std::wstring& out) {
    FromLatin1(text, out);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, in + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    for (; i < text.size(); ++i)
        if (in[i] >= 0x80 && in[i] < 0xA0) out[i] = wchar_t(kCp1252High[in[i] - 0x80]);
}

void FromLatin1(std::string_view text, std::wstring& out) {
    out.resize(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    wchar_t* to = out.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, zero-extended to the four-byte characters of the host.
    static_assert(sizeof(wchar_t) == 4);
    const auto widen16 = [&](std::size_t at) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
        auto* out16 = reinterpret_cast<__m128i*>(to + at);
        _mm_storeu_si128(out16, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(out16 + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(out16 + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(out16 + 3, _mm_unpackhi_epi16(high, zero));
    };
    if (text.size() >= 16) {
        for (; i + 16 <= text.size(); i += 16)
            widen16(i);
        // The rest as the last sixteen, overlapping what is done: no character-by-character tail.
        if (i < text.size()) widen16(text.size() - 16);
        return;
    }
#endif
    for (; i < text.size(); ++i)
        to[i] = wchar_t(in[i]);
}

std::string ToCp1252(std::wstring_view text) {
    std::string out;
    AppendCp1252(out, text);
    return out;
}

void AppendCp1252(std::string& out, std::wstring_view text) {
    const size_t at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen ASCII characters, most of any text, narrowed at a time; from the first block with
    // another character on, one at a time.
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i notAscii = _mm_set1_epi32(~0x7F);
    for (; i + 16 <= text.size(); i += 16) {
        const auto* in = reinterpret_cast<const __m128i*>(text.data() + i);
        const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
        const __m128i c = _mm_loadu_si128(in + 2), d = _mm_loadu_si128(in + 3);
        const __m128i high = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), notAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(high, zero)) != 0xFFFF) break;
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), bytes);
    }
#endif
    for (const wchar_t* in = text.data(); i < text.size(); ++i)
        to[i] = in[i] < 0x80 ? char(in[i]) : ToCp1252(in[i]);
}

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

// Runs of ASCII, most of any text, go in at once.
void AppendUtf8(std::string& out, std::wstring_view text) {
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size();) {
        size_t end = i;
        while (end < text.size() && unsigned(text[end]) < 0x80)
            ++end;
        if (end > i) {
            const size_t at = out.size();
            out.resize(at + (end - i));
            std::transform(text.begin() + std::ptrdiff_t(i), text.begin() + std::ptrdiff_t(end),
                           out.begin() + std::ptrdiff_t(at), [](wchar_t c) { return char(c); });
            i = end;
            continue;
        }
        AppendUtf8(out, char32_t(text[i++]));
    }
}

char32_t NextUtf8(std::string_view text, size_t& length) {
    length = 1;
    if (text.empty()) return 0;
    const unsigned char b = text[0];
    const int len = SequenceLength(b);
    if (len == 0 || size_t(len) > text.size()) return 0xFFFD;
    char32_t c = len == 1 ? b : (b & (0x7F >> len));
    for (int k = 1; k < len; ++k) {
        const unsigned char t = text[k];
        if ((t & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (t & 0x3F);
    }
    const bool overlong = (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    length = size_t(len);
    return c;
}

// Runs of ASCII go in at once; each other sequence is decoded.
std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0, length = 0; i < text.size(); i += length) {
        size_t end = i;
        while (end < text.size() && in[end] < 0x80)
            ++end;
        if (end > i) {
            out.append(in + i, in + end);
            length = end - i;
            continue;
        }
        out += wchar_t(NextUtf8(text.substr(i), length));
    }
    return out;
}

// ASCII, nearly every text of a file, is widened in the one pass that looks for other bytes.
void FromUtf8(std::string_view text, std::wstring& out) {
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            out = FromUtf8(text);
            return;
        }
        out[i] = wchar_t(c);
    }
}

wchar_t FoldCase(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return wchar_t(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return wchar_t(c + 32);
    return c;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
    return CompareNoCase(a, b) == 0;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        wchar_t x = FoldCase(a[i]);
        wchar_t y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool IsUtf8(std::string_view text) {
    // A byte the decoder takes alone for U+FFFD belongs to no sequence.
    for (size_t i = 0, length = 0; i < text.size(); i += length)
        if (NextUtf8(text.substr(i), length) == 0xFFFD && length == 1) return false;
    return true;
}

} // namespace pl::sys

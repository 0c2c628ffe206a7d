/*
 * Takes receiver messages apart and puts them together: delimited text, binary numbers in either
 * byte order, checksums, base64, GPS time and NMEA coordinates. Text follows one splitting rule,
 * in which separators inside braces or quotes do not count; the typed field getters build on
 * GetField, while G2Fields records the field ends in one pass. Reads and writes at an offset test
 * the range first and report a miss with 0 or through ok. DataGSA gathers satellite numbers and
 * DataGSV remembers when a constellation was last reported, both with tick counts that a caller
 * may pass in.
 */
#include "program/gnssdata/G2Codec.h"

#include "platform/system/Threads.h"
#include "program/gnssdata/G2DataSatelliteList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using namespace std::string_view_literals;

// The characters the tokenizer looks at: separators, braces and the double quote.
constexpr std::array<bool, 126> kTokenCharacter = [] {
    // The 126 entries reach just to '}', code 125, the highest of the six, so forEachField must
    // compare with '}' before it indexes.
    std::array<bool, 126> table{};
    for (char c : {',', ';', '*', '"', '{', '}'})
        table[std::size_t(c)] = true;
    return table;
}();

// Calls visit(view) for each field in order until it returns false.
template <class Visit> void forEachField(std::wstring_view text, Visit visit) {
    // An empty text has no fields, whereas any other has one more than its counted separators: a
    // lone comma gives two empty fields.
    if (text.empty()) return;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // Most characters are digits and letters: only six can matter.
        if (c > L'}' || !kTokenCharacter[std::size_t(c)]) continue;
        if (c == L'"') {
            // A quote toggles only outside braces, and between quotes braces and separators are
            // plain text. So a,{b,c},"d;e" has three fields, visited with their braces and quotes
            // still on.
            if (depth == 0) quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == L'{') {
            ++depth;
        } else if (c == L'}') {
            // An unmatched closing brace is ignored; a negative depth would stop later separators
            // from counting.
            if (depth > 0) --depth;
        } else if (depth == 0) {
            if (!visit(text.substr(start, i - start))) return;
            start = i + 1;
        }
    }
    // The last field has no separator behind it and is visited even when empty.
    visit(text.substr(start));
}

bool nonEmptyField(std::wstring_view text, int n, std::wstring_view& field) {
    return G2Codec::FieldView(text, n, field) && !field.empty();
}

// The field zero-terminated in a buffer on the stack, for the run-time library's conversions.
struct Terminated {
    explicit Terminated(std::wstring_view field) {
        // A view need not end in a zero, which the conversions require. Only the first 63
        // characters are kept, so a longer field is converted from its beginning.
        const std::size_t n = std::min(field.size(), sizeof(text) / sizeof(text[0]) - 1);
        std::wmemcpy(text, field.data(), n);
        text[n] = L'\0';
    }
    wchar_t text[64];
};

// The leading decimal number as the run-time library reads it (no number gives 0).
template <class T> T leadingInteger(std::wstring_view field) {
    const Terminated copy(field);
    // The unsigned 64-bit type needs its own conversion; the others go through long. Base 10 is
    // fixed, so a leading zero as in 08 does not mean octal.
    if constexpr (std::is_same_v<T, std::uint64_t>)
        return std::wcstoull(copy.text, nullptr, 10);
    else
        return T(std::wcstol(copy.text, nullptr, 10));
}

double leadingDouble(std::wstring_view field) {
    const Terminated copy(field);
    const double value = std::wcstod(copy.text, nullptr);
    // wcstod also accepts inf and nan and gives infinity on overflow; such values become 0 and do
    // not spread into later arithmetic.
    return std::isfinite(value) ? value : 0.0;
}

bool inside(std::size_t size, std::size_t offset, std::size_t count) {
    // Subtracting after the first test avoids offset + count, which could wrap around and pass as
    // a small number.
    return offset <= size && count <= size - offset;
}

std::uint64_t assemble(const std::uint8_t* bytes, std::size_t count, int big) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The most significant byte is taken first: the bytes 12 34 hex give 0x1234 when big is 1
        // and 0x3412 otherwise.
        const std::size_t at = big == 1 ? i : count - 1 - i;
        value = value << 8 | bytes[at];
    }
    return value;
}

void disassemble(std::uint8_t* bytes, std::size_t count, std::uint64_t value, int big) {
    for (std::size_t i = 0; i < count; ++i) {
        // The low byte of value is stored first, at the last position when big is 1, which makes
        // this the reverse of assemble.
        const std::size_t at = big == 1 ? count - 1 - i : i;
        bytes[at] = std::uint8_t(value >> (8 * i));
    }
}

// The bytes copied out and swapped when big is 1 (the host is little-endian).
template <class T>
T readSwapped(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big, bool* ok) {
    T value{};
    const bool fits = buffer && inside(size, offset, sizeof(T));
    if (ok) *ok = fits;
    if (!fits) return value;
    std::uint8_t bytes[sizeof(T)];
    // Copying instead of casting the pointer lets offset be unaligned for T and serves float and
    // double as well.
    std::memcpy(bytes, buffer + offset, sizeof(T));
    if (big == 1)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The hexadecimal number of the text's last digits, or -1 when one is no hexadecimal digit.
long long trailingHex(const char* text, std::size_t length, std::size_t digits) {
    // The caller must make sure that length is at least digits. Eight digits fit a long long
    // without turning negative, which keeps -1 free to mean a bad digit.
    long long value = 0;
    for (std::size_t i = length - digits; i < length; ++i) {
        const int digit = hexValue(text[i]);
        if (digit < 0) return -1;
        value = value << 4 | digit;
    }
    return value;
}

bool verifyFrame(const std::uint8_t* bytes, std::size_t length) {
    // The layout is 02, data, sum, 03, with the data summed modulo 256: 02 10 20 30 03 hex passes
    // because 10 + 20 = 30. Without data, 02 00 03 passes.
    if (length < 3 || bytes[0] != 0x02 || bytes[length - 1] != 0x03) return false;
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i + 2 < length; ++i)
        sum = std::uint8_t(sum + bytes[i]);
    return sum == bytes[length - 2];
}

bool verifyNmea(const char* text, std::size_t length) {
    // The star must stand third from the end, so a line end left on the text makes the check fail.
    // The sum is the exclusive or of what lies between '$' and '*'.
    if (length <= 9 || text[0] != '$' || text[length - 3] != '*') return false;
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < length - 3; ++i)
        sum ^= std::uint8_t(text[i]);
    return trailingHex(text, length, 2) == sum;
}

std::uint8_t rotateLeft2(std::uint8_t value) {
    return std::uint8_t(value << 2 | value >> 6);
}

bool verifyGreis(const char* text, std::size_t length) {
    if (length <= 9 || text[5] != ',' || text[length - 3] != '@') return false;
    std::uint8_t check = 0;
    // Unlike the NMEA sum, this one covers everything from the first character through '@', and it
    // is rotated once more after the last byte.
    for (std::size_t i = 0; i < length - 2; ++i)
        check = rotateLeft2(check) ^ std::uint8_t(text[i]);
    check = rotateLeft2(check);
    return trailingHex(text, length, 2) == check;
}

bool verifyNovatelAscii(const char* text, std::size_t length) {
    if (length <= 30 || text[0] != '#' || text[length - 9] != '*') return false;
    // The CRC covers what lies between '#' and '*': the length less these two characters and the
    // eight digits.
    const std::uint32_t crc =
        G2Codec::CalcCRC32(length - 10, reinterpret_cast<const std::uint8_t*>(text + 1));
    return trailingHex(text, length, 8) == crc;
}

const std::array<std::uint32_t, 256>& crcTable() {
    // Built once on first use; the initialization of a local static is thread-safe. 0xEDB88320 is
    // the bit-reversed CRC-32 polynomial, which is why the shifts go right.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

const COleDateTime& gpsEpoch() {
    static const COleDateTime epoch(1980, 1, 6, 0, 0, 0);
    return epoch;
}

struct Rate {
    int code;
    int milliseconds;
};
constexpr Rate kRates[] = {
    {1, 50},
    {2, 100},
    {4, 200},
    {8, 500},
    {16, 1000},
    {32, 2000},
    {64, 5000},
    {128, 10000},
    {256, 15000},
    {512, 30000},
    {1024, 60000},
    {0x10000, 120000},
    {0x20000, 180000},
    {0x40000, 240000},
    {0x80000, 300000},
    {0x100000, 360000},
    {0x200000, 600000},
    {0x400000, 720000},
    {0x800000, 900000},
    {0x1000000, 1200000},
    {0x2000000, 1800000},
    {0x4000000, 3600000},
};
constexpr int kLastShortRate = 1024;

int twoDigits(std::wstring_view text, std::size_t at) {
    // A text that ends too early gives -1 as well, so callers need no length test of their own.
    if (text.size() < at + 2) return -1;
    const wchar_t a = text[at], b = text[at + 1];
    if (a < L'0' || a > L'9' || b < L'0' || b > L'9') return -1;
    return (a - L'0') * 10 + (b - L'0');
}

// The fraction of a second after "hhmmss": a point and its digits, at most nine of them read.
double secondFraction(std::wstring_view time) {
    // Only a point at index 6 starts a fraction: 123519.25 gives 25 / 100 = 0.25. Digits after the
    // ninth are dropped.
    if (time.size() < 8 || time[6] != L'.') return 0.0;
    double value = 0.0, scale = 1.0;
    for (std::size_t k = 7; k < time.size() && k < 16 && time[k] >= L'0' && time[k] <= L'9'; ++k) {
        value = value * 10.0 + double(time[k] - L'0');
        scale *= 10.0;
    }
    return value / scale;
}

} // namespace

int G2Codec::CountFields(std::wstring_view text) {
    int count = 0;
    forEachField(text, [&](std::wstring_view) {
        ++count;
        return true;
    });
    return count;
}

double G2Codec::leadingDouble(std::wstring_view field) {
    // The :: is needed, since the bare name would find this member and the call would recurse
    // without end.
    return ::leadingDouble(field);
}

namespace {

// What the plain split looks at: 1 a separator, 2 a brace or double quote (the general tokenizer
// must run), 0 anything else below 128.
constexpr std::array<std::uint8_t, 128> kSplitClass = [] {
    std::array<std::uint8_t, 128> table{};
    for (char c : {',', ';', '*'})
        table[std::size_t(c)] = 1;
    for (char c : {'"', '{', '}'})
        table[std::size_t(c)] = 2;
    return table;
}();

// Where the fields of a text end: ends[k] := the index of separator k for k below last (the
// later ones go to slots from last on, so ends holds last + 64 slots); returns the separators counted,
// and special := whether a brace or a double quote was seen.
int scanSeparators(std::wstring_view text, std::uint32_t* ends, int last, bool& special) {
    int count = 0;
    std::size_t i = 0;
    unsigned kinds = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time, narrowed to bytes with saturation (nothing above 127 becomes
    // a separator), into one bit mask of the separators of up to 64 characters; the separators
    // are then taken from the mask lowest first, so that the loop runs once a separator rather
    // than once a character, and its end is mispredicted once per 64 characters at most.
    static_assert(sizeof(wchar_t) == 4);
    const auto set = [](char c) { return _mm_set1_epi8(c); };
    const __m128i comma = set(','), semicolon = set(';'), star = set('*');
    const __m128i quote = set('"'), open = set('{'), close = set('}');
    __m128i braces = _mm_setzero_si128();
    const auto load = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    };
    // The separators of the sixteen characters from at, as bits.
    const auto block = [&](std::size_t at) __attribute__((always_inline)) {
        const __m128i x = _mm_packs_epi16(_mm_packs_epi32(load(at), load(at + 4)),
                                          _mm_packs_epi32(load(at + 8), load(at + 12)));
        braces =
            _mm_or_si128(braces, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, open)),
                                              _mm_cmpeq_epi8(x, close)));
        const __m128i separator = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(x, comma), _mm_cmpeq_epi8(x, semicolon)), _mm_cmpeq_epi8(x, star));
        return std::uint64_t(unsigned(_mm_movemask_epi8(separator)));
    };
    const std::size_t size = text.size();
    // Shorter texts are left to the loop at the end, because block(size - 16) needs sixteen
    // characters to load.
    if (size >= 16) {
        for (; i < size; i += 64) {
            std::uint64_t mask = 0;
            for (std::size_t at = i; at < std::min(i + 64, size); at += 16) {
                // The rest of a text as its last sixteen characters, of which those seen already
                // are shifted out: no character-by-character tail.
                const std::uint64_t bits = at + 16 <= size ? block(at) : block(size - 16) >> (at + 16 - size);
                mask |= bits << (at - i);
            }
            // Unclamped stores: ends has room for a whole mask beyond slot last.
            std::uint32_t* const from = ends + std::min(count, last);
            std::uint32_t* out = from;
            // mask & (mask - 1) clears the lowest set bit, so each turn takes the next separator
            // in text order.
            for (; mask != 0; mask &= mask - 1)
                *out++ = std::uint32_t(i + std::size_t(std::countr_zero(mask)));
            // count stays the true total even after it passes last, when further blocks overwrite
            // one another from slot last on.
            count += int(out - from);
        }
        kinds = _mm_movemask_epi8(braces) ? 2 : 0;
        // The whole text is done, so the loop below must not count it again.
        i = size;
    }
#endif
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const unsigned kind = c >= 0 && c < 128 ? kSplitClass[std::size_t(c)] : 0;
        kinds |= kind;
        // The store is unconditional and count moves on only at a separator, so the positions of
        // other characters get overwritten. A stray position may remain in slot count; the
        // G2Fields constructor puts the end of the text there.
        ends[std::min(count, last)] = std::uint32_t(i);
        count += int(kind & 1);
    }
    special = (kinds & 2) != 0;
    return count;
}

#if defined(__SSE2__)
// Sixteen characters narrowed to bytes with saturation, as the split narrows them: nothing above
// 127 becomes a character the masks mark.
[[gnu::always_inline]] inline __m128i narrow16(const wchar_t* text) {
    static_assert(sizeof(wchar_t) == 4);
    const auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)); };
    return _mm_packs_epi16(_mm_packs_epi32(load(0), load(4)), _mm_packs_epi32(load(8), load(12)));
}
#endif

} // namespace

bool G2Codec::CharacterMasks(std::wstring_view text, G2CharacterMasks& out) {
    // Cleared before any test, so a refusal leaves empty masks. The caller needs another way to
    // split the text then, as it does in builds without SSE2.
    out = G2CharacterMasks();
#if defined(__SSE2__)
    const std::size_t size = text.size();
    // Loading the last sixteen characters needs a size of at least 16, and at / 64 must stay
    // inside the mask arrays; a change of either limit has to respect both.
    if (size < G2CharacterMasks::kMinLength || size > G2CharacterMasks::kMaxLength) return false;
    const auto set = [](char c) { return _mm_set1_epi8(c); };
    __m128i special = _mm_setzero_si128();
    for (std::size_t at = 0; at < size; at += 16) {
        // The rest of the text as its last sixteen characters, those seen already shifted out.
        const std::size_t from = std::min(at, size - 16), seen = at - from;
        const __m128i x = narrow16(text.data() + from);
        special = _mm_or_si128(
            special, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, set('"')), _mm_cmpeq_epi8(x, set('{'))),
                                  _mm_cmpeq_epi8(x, set('}'))));
        const __m128i separator =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, set(',')), _mm_cmpeq_epi8(x, set(';'))),
                         _mm_cmpeq_epi8(x, set('*')));
        // Signed byte comparisons suffice: large codes were narrowed to 127, above '9', and
        // negative ones lie below '0'.
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, set('0' - 1)), _mm_cmplt_epi8(x, set('9' + 1)));
        out.separators[at / 64] |= std::uint64_t(unsigned(_mm_movemask_epi8(separator)) >> seen) << (at % 64);
        out.digits[at / 64] |= std::uint64_t(unsigned(_mm_movemask_epi8(digit)) >> seen) << (at % 64);
    }
    // The separator mask also marks separators inside braces and quotes, so with special set it
    // does not give the field ends by itself.
    out.special = _mm_movemask_epi8(special) != 0;
    return true;
#else
    return false;
#endif
}

G2Fields::G2Fields(std::wstring_view text) : text_(text) {
    // Ends are kept in 32 bits, so a text too long for them is handled like an empty one.
    if (text.empty() || text.size() >= std::numeric_limits<std::uint32_t>::max()) return;
    bool special = false;
    const int separators = scanSeparators(text, ends_, kCapacity, special);
    if (!special) {
        // count_ is the true number of fields, kept_ the number whose end is stored. Three
        // separators fill slots 0 to 2, and the end of the text goes to slot 3 as the end of the
        // fourth field.
        count_ = separators + 1;
        if (separators < kCapacity) ends_[separators] = std::uint32_t(text.size());
        kept_ = unsigned(std::min(count_, kCapacity));
        return;
    }
    // Braces or quotes: the general tokenizer, whose fields also follow one another with one
    // separator between them.
    forEachField(text, [&](std::wstring_view f) {
        // This replaces the ends from the plain scan, which also took separators inside braces and
        // quotes. Fields beyond the capacity are counted but get no end.
        if (count_ < kCapacity) ends_[count_] = std::uint32_t(f.data() + f.size() - text.data());
        ++count_;
        return true;
    });
    kept_ = unsigned(std::min(count_, kCapacity));
}

bool G2Codec::FieldView(std::wstring_view text, int n, std::wstring_view& field) {
    // Fields are numbered from 1. field is set only when the field exists; an existing but empty
    // one still gives true, which nonEmptyField then rules out.
    if (n < 1) return false;
    int index = 0;
    bool found = false;
    forEachField(text, [&](std::wstring_view f) {
        if (++index < n) return true;
        field = f;
        found = true;
        return false;
    });
    return found;
}

int G2Codec::GetField(std::wstring_view text, int n, CString& out) {
    std::wstring_view field;
    // A missing and an empty field both give 0 and leave out as it was, so a caller can preset a
    // default.
    if (!nonEmptyField(text, n, field)) return 0;
    // One outer pair of braces comes off, so {a,b} becomes a,b and can be split again. A field {}
    // is not empty before this step and therefore gives an empty text with result 1.
    if (field.size() >= 2 && field.front() == L'{' && field.back() == L'}')
        field = field.substr(1, field.size() - 2);
    out = CString(field);
    return 1;
}

int G2Codec::GetFieldChars(std::wstring_view text, int n, char* buffer, std::size_t size) {
    CString field;
    // The length must be below size to leave room for the zero. A text that does not fit is
    // refused rather than cut, and buffer stays untouched.
    if (!buffer || !GetField(text, n, field) || std::size_t(field.GetLength()) >= size) return 0;
    for (int i = 0; i < field.GetLength(); ++i)
        buffer[i] = char(field[i] & 0xFF);
    buffer[field.GetLength()] = '\0';
    return 1;
}

int G2Codec::GetFieldDouble(std::wstring_view text, int n, double& out) {
    CString field;
    if (!GetField(text, n, field)) return 0;
    // The result 1 says that the field is not empty, not that it is a number: text without a
    // leading number gives 0, and 12abc gives 12. The integer getters behave alike.
    out = leadingDouble(field.view());
    return 1;
}

int G2Codec::GetFieldInt(std::wstring_view text, int n, int& out) {
    CString field;
    if (!GetField(text, n, field)) return 0;
    out = leadingInteger<int>(field.view());
    return 1;
}

int G2Codec::GetFieldLong(std::wstring_view text, int n, long& out) {
    CString field;
    if (!GetField(text, n, field)) return 0;
    out = leadingInteger<long>(field.view());
    return 1;
}

int G2Codec::GetFieldUInt64(std::wstring_view text, int n, std::uint64_t& out) {
    CString field;
    if (!GetField(text, n, field)) return 0;
    const std::wstring_view all = field.view();
    // The last nine characters are converted apart from the rest: 12345678901 splits into 12 and
    // 345678901, and 12 * 1000000000 + 345678901 joins them again. Up to nine characters go
    // through low alone.
    const std::size_t split = all.size() > 9 ? all.size() - 9 : 0;
    const std::uint64_t high = split ? leadingInteger<std::uint64_t>(all.substr(0, split)) : 0;
    const std::uint64_t low = leadingInteger<std::uint64_t>(all.substr(split));
    out = high * 1000000000ull + low;
    return 1;
}

int G2Codec::CopySubstring(const std::uint8_t* source, std::size_t sourceSize, char* destination,
                           std::size_t destinationSize, std::size_t start, std::size_t count) {
    // count must be below destinationSize so that a zero from memset ends the copy. The tests
    // precede the first write, so a refusal leaves destination alone.
    if (!source || !destination || count >= destinationSize || !inside(sourceSize, start, count)) return 0;
    std::memset(destination, 0, destinationSize);
    std::memcpy(destination, source + start, count);
    return 1;
}

int G2Codec::GetByte(const std::uint8_t* buffer, std::size_t size, std::size_t offset) {
    // A position outside the buffer reads as 0, just like a stored zero; ReadUInt8 tells the two
    // apart through ok.
    return buffer && offset < size ? buffer[offset] : 0;
}

int G2Codec::PutByte(std::uint8_t* buffer, std::size_t size, std::size_t offset, int value) {
    if (!buffer || offset >= size) return 0;
    buffer[offset] = std::uint8_t(value);
    return 1;
}

std::int16_t G2Codec::GetInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big) {
    return std::int16_t(GetUInt16(buffer, size, offset, big));
}

std::uint16_t G2Codec::GetUInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big) {
    // Only big equal to 1 selects big-endian; other values mean little-endian.
    return buffer && inside(size, offset, 2) ? std::uint16_t(assemble(buffer + offset, 2, big)) : 0;
}

int G2Codec::PutUInt16(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint16_t value,
                       int big) {
    if (!buffer || !inside(size, offset, 2)) return 0;
    disassemble(buffer + offset, 2, value, big);
    return 1;
}

std::uint32_t G2Codec::GetUInt32(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big) {
    return buffer && inside(size, offset, 4) ? std::uint32_t(assemble(buffer + offset, 4, big)) : 0;
}

int G2Codec::PutUInt32(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint32_t value,
                       int big) {
    if (!buffer || !inside(size, offset, 4)) return 0;
    disassemble(buffer + offset, 4, value, big);
    return 1;
}

std::uint64_t G2Codec::GetUInt64(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big) {
    return buffer && inside(size, offset, 8) ? assemble(buffer + offset, 8, big) : 0;
}

int G2Codec::PutUInt64(std::uint8_t* buffer, std::size_t size, std::size_t offset, std::uint32_t low,
                       std::uint32_t high, int big) {
    if (!buffer || !inside(size, offset, 8)) return 0;
    // The halves are joined first, and big then orders all eight bytes. high must be widened
    // before the shift, which is undefined for a 32-bit value.
    disassemble(buffer + offset, 8, std::uint64_t(high) << 32 | low, big);
    return 1;
}

std::uint8_t G2Codec::ReadUInt8(const std::uint8_t* buffer, std::size_t size, std::size_t offset, bool* ok) {
    return readSwapped<std::uint8_t>(buffer, size, offset, 0, ok);
}

std::uint16_t G2Codec::ReadUInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                  bool* ok) {
    return readSwapped<std::uint16_t>(buffer, size, offset, big, ok);
}

std::int16_t G2Codec::ReadInt16(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                bool* ok) {
    return readSwapped<std::int16_t>(buffer, size, offset, big, ok);
}

std::uint32_t G2Codec::ReadUInt32(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                                  bool* ok) {
    return readSwapped<std::uint32_t>(buffer, size, offset, big, ok);
}

float G2Codec::ReadFloat(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                         bool* ok) {
    bool read = false;
    // Bytes within range may still hold an infinity or NaN, which counts as a failed read and
    // gives 0. The local flag is needed because ok may be null.
    const float value = readSwapped<float>(buffer, size, offset, big, &read);
    const bool finite = read && std::isfinite(value);
    if (ok) *ok = finite;
    return finite ? value : 0.0f;
}

double G2Codec::ReadDouble(const std::uint8_t* buffer, std::size_t size, std::size_t offset, int big,
                           bool* ok) {
    bool read = false;
    const double value = readSwapped<double>(buffer, size, offset, big, &read);
    const bool finite = read && std::isfinite(value);
    if (ok) *ok = finite;
    return finite ? value : 0.0;
}

int G2Codec::ReadBytes(std::uint8_t* destination, std::size_t destinationSize, std::size_t count,
                       std::size_t offset, const std::uint8_t* buffer, std::size_t size, int reverse,
                       int terminate) {
    // The terminating zero takes one byte beyond count, so it belongs in the size test.
    const std::size_t needed = count + (terminate == 1 ? 1 : 0);
    if (!destination || !buffer || needed > destinationSize || !inside(size, offset, count)) return 0;
    for (std::size_t i = 0; i < count; ++i)
        destination[i] = buffer[offset + (reverse == 1 ? count - 1 - i : i)];
    if (terminate == 1) destination[count] = 0;
    return 1;
}

int G2Codec::WriteBytes(const std::uint8_t* source, std::size_t count, std::uint8_t* buffer, std::size_t size,
                        std::size_t offset, int reverse) {
    // The range test covers buffer only; the caller must provide count readable bytes at source.
    if (!source || !buffer || !inside(size, offset, count)) return 0;
    for (std::size_t i = 0; i < count; ++i)
        buffer[offset + i] = source[reverse == 1 ? count - 1 - i : i];
    return 1;
}

void G2Codec::AppendNMEAChecksum(std::string& text) {
    std::uint8_t sum = 0;
    // The first character, the '$', is left out of the sum. "$AB" gives 41 xor 42 = 03 hex and
    // becomes "$AB*03" with a line end.
    for (std::size_t i = 1; i < text.size(); ++i)
        sum ^= std::uint8_t(text[i]);
    static const char digits[] = "0123456789ABCDEF";
    text += '*';
    text += digits[sum >> 4];
    text += digits[sum & 15];
    text += "\r\n";
}

int G2Codec::VerifyChecksum(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length == 0) return 0;
    // The binary frame is tested over the full length because its data may contain zeros. The text
    // forms end at the first zero, which strnlen seeks without going past length.
    if (verifyFrame(bytes, length)) return 1;
    const char* text = reinterpret_cast<const char*>(bytes);
    const std::size_t textLength = strnlen(text, length);
    if (verifyNmea(text, textLength) || verifyGreis(text, textLength) || verifyNovatelAscii(text, textLength))
        return 1;
    return 0;
}

std::uint8_t G2Codec::ByteSum(const std::uint8_t* bytes, std::size_t size, std::size_t offset,
                              std::size_t count) {
    // A count of 0 is treated like 1: both return the byte at offset.
    if (count < 2) return std::uint8_t(GetByte(bytes, size, offset));
    if (!bytes || !inside(size, offset, count)) return 0;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum = std::uint8_t(sum + bytes[offset + i]);
    return sum;
}

std::uint32_t G2Codec::CalcCRC32(std::size_t count, const std::uint8_t* bytes) {
    if (!bytes) return 0;
    const auto& table = crcTable();
    // The register starts at 0 and is not inverted at the end, unlike the usual CRC-32 of zip
    // files, so a library routine with its defaults gives other values. verifyNovatelAscii depends
    // on this form.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::string G2Codec::Base64Encode(std::string_view text) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, text.size() - i);
        std::uint32_t group = 0;
        // The cast keeps a char above 127 from being sign-extended over the whole group; missing
        // bytes count as 0.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? std::uint8_t(text[i + k]) : 0);
        // n bytes fill n + 1 characters and the rest is padding: "A" makes the group 0x410000,
        // which gives Q, Q and two '='.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? alphabet[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

COleDateTime G2Codec::GPSTimeToDateTime(std::int32_t week, std::uint32_t secondsOfWeek) {
    // Weeks count on from the epoch without rollover, and no leap seconds are applied. Week 1 with
    // 43200 seconds is 7.5 days, thus 13 January 1980, 12:00.
    return gpsEpoch() + COleDateTimeSpan(double(week) * 7 + double(secondsOfWeek) / 86400.0);
}

void G2Codec::DateTimeToGPSTime(const COleDateTime& dateTime, std::int32_t& week,
                                std::uint32_t& secondsOfWeek) {
    // The difference is a fraction of days in a double; truncating instead of rounding could land
    // on the second before.
    const long long seconds = std::llround((dateTime - gpsEpoch()).GetTotalDays() * 86400.0);
    // Rounds down before the epoch too, so the seconds stay within 0 to 604799: -1 second gives
    // week (-1 - 604799) / 604800 = -1 and second 604799.
    const long long w = seconds >= 0 ? seconds / 604800 : (seconds - 604799) / 604800;
    week = std::int32_t(w);
    secondsOfWeek = std::uint32_t(seconds - w * 604800);
}

std::int32_t G2Codec::GetGPSWeek(const COleDateTime& dateTime) {
    std::int32_t week = 0;
    std::uint32_t seconds = 0;
    DateTimeToGPSTime(dateTime, week, seconds);
    return week;
}

std::uint32_t G2Codec::GetGPSSecondsOfWeek(const COleDateTime& dateTime) {
    std::int32_t week = 0;
    std::uint32_t seconds = 0;
    DateTimeToGPSTime(dateTime, week, seconds);
    return seconds;
}

int G2Codec::ParseDateTime(COleDateTime& out, std::wstring_view date, std::wstring_view time) {
    // Today stands in for an empty date and for each unusable part of a given one. An empty date
    // can still give 1, while a replaced part gives 0 although out is set.
    const COleDateTime today = COleDateTime::GetCurrentTime();
    int year = today.GetYear(), month = today.GetMonth(), day = today.GetDay();
    bool substituted = false;
    if (!date.empty()) {
        // The order is ddmmyy with years from 2000 to 2099: 150624 is 15 June 2024.
        const int d = twoDigits(date, 0), m = twoDigits(date, 2), y = twoDigits(date, 4);
        if (y >= 0)
            year = y + 2000;
        else
            substituted = true;
        if (m >= 1 && m <= 12)
            month = m;
        else
            substituted = true;
        if (d >= 1 && d <= 31)
            day = d;
        else
            substituted = true;
    }
    const int hour = twoDigits(time, 0), minute = twoDigits(time, 2), second = twoDigits(time, 4);
    // An unreadable time part arrives here as -1. Unlike the date parts it gets no substitute and
    // is left to the status test below.
    out = COleDateTime(year, month, day, hour, minute, second);
    if (out.GetStatus() != COleDateTime::valid) return 0;
    out += COleDateTimeSpan(secondFraction(time) / 86400.0);
    return substituted ? 0 : 1;
}

int G2Codec::ParseNMEACoordinate(std::wstring_view field, std::wstring_view hemisphere, double& degrees) {
    while (!field.empty() && std::iswspace(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && std::iswspace(field.back()))
        field.remove_suffix(1);
    // The point is the anchor: two digits before it are the minutes and whatever precedes them the
    // degrees, so two and three degree digits need no distinction. 4807.038 gives 48 + 7.038 / 60
    // = 48.1173.
    const std::size_t point = field.find(L'.');
    if (point == std::wstring_view::npos || point == 0) return 0;
    // With one or two digits before the point there are only minutes, and the degrees are 0.
    const std::size_t minutesAt = point >= 2 ? point - 2 : 0;
    const double whole = minutesAt ? double(leadingInteger<long>(field.substr(0, minutesAt))) : 0.0;
    const double wholeMinutes = double(leadingInteger<long>(field.substr(minutesAt, point - minutesAt)));
    std::wstring_view digits = field.substr(point + 1);
    std::size_t count = 0;
    // Numbers of up to 15 digits fit a double exactly; further digits are dropped.
    while (count < digits.size() && count < 15 && std::iswdigit(digits[count]))
        ++count;
    const double fraction =
        count ? double(leadingInteger<std::uint64_t>(digits.substr(0, count))) / std::pow(10.0, double(count))
              : 0.0;
    const double value = whole + (wholeMinutes + fraction) / 60.0;
    // Any hemisphere other than S or W, an empty one included, leaves the value positive.
    degrees = hemisphere == L"S"sv || hemisphere == L"W"sv ? -value : value;
    return 1;
}

int G2Codec::GetIntervalMs(int code) {
    for (const Rate& rate : kRates)
        if (rate.code == code) return rate.milliseconds;
    return 0;
}

int G2Codec::IntervalMsToCode(int milliseconds) {
    // Codes above 1024 are not given back: 60000 gives 1024, but 120000 gives 0, although
    // GetIntervalMs knows it under 0x10000.
    for (const Rate& rate : kRates)
        if (rate.code <= kLastShortRate && rate.milliseconds == milliseconds) return rate.code;
    return 0;
}

DataGSA::DataGSA() : m_changed(GetTickCount()) {}

void DataGSA::Reset() {
    Reset(GetTickCount());
}

void DataGSA::Reset(std::uint32_t now) {
    m_count = 0;
    m_changed = now;
}

void DataGSA::Add(int satellite) {
    Add(satellite, GetTickCount());
}

void DataGSA::Add(int satellite, std::uint32_t now) {
    // A full list ignores further satellites and keeps its change time. Duplicates are stored like
    // any other number.
    if (m_count >= kCapacity) return;
    m_satellites[m_count++] = satellite;
    m_changed = now;
}

int DataGSA::Get(int index) const {
    return Get(index, GetTickCount());
}

void DataGSA::MarkUsed(G2DataSatelliteList& list, int constellation) const {
    // This only sets marks; it does not clear those of satellites absent from the list.
    for (int i = 0; i < m_count; ++i)
        list.SetUsed(m_satellites[i], 1, constellation);
}

// The slot numbers must match the order of kBits in IsLatest, which turns a slot back into its
// constellation.
int DataGSV::slot(int constellation) {
    switch (constellation) {
    case G2Constellation::kGps:
        return 0;
    case G2Constellation::kGlonass:
        return 1;
    case G2Constellation::kGalileo:
        return 2;
    case G2Constellation::kBeiDou:
        return 3;
    case G2Constellation::kSbas:
        return 4;
    default:
        return -1;
    }
}

void DataGSV::RecordTime(int constellation) {
    RecordTime(constellation, GetTickCount());
}

void DataGSV::RecordTime(int constellation, std::uint32_t now) {
    // Two reports in a row within one tick would otherwise look equally old: the second at tick
    // 500 is recorded as 501.
    if (now == m_last) ++now;
    m_last = now;
    const int at = slot(constellation);
    // An unknown constellation has no slot, yet it has already moved m_last.
    if (at >= 0) m_recorded[at] = now;
}

int DataGSV::IsLatest(int constellation) const {
    return IsLatest(constellation, GetTickCount());
}

int DataGSV::IsLatest(int constellation, std::uint32_t now) const {
    static constexpr int kBits[5] = {G2Constellation::kGps, G2Constellation::kGlonass,
                                     G2Constellation::kGalileo, G2Constellation::kBeiDou,
                                     G2Constellation::kSbas};
    bool any = false;
    for (std::uint32_t tick : m_recorded)
        any = any || tick != 0;
    // Before the first report GPS counts as the latest, so there is an answer from the start.
    if (!any) return constellation == G2Constellation::kGps ? 1 : 0;
    int newest = 0;
    // Ages are unsigned differences and stay right when the tick count wraps: 0x10 less 0xFFFFFFF0
    // is 32. A tick of 0 means never reported, and between equal ages the lower slot wins.
    for (int i = 1; i < 5; ++i)
        if (m_recorded[i] != 0 && (m_recorded[newest] == 0 || now - m_recorded[i] < now - m_recorded[newest]))
            newest = i;
    return kBits[newest] == constellation ? 1 : 0;
}

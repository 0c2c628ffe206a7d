#include "platform/kits/CTextWidthCache.h"

#include "platform/framework/CDC.h"
#include "platform/framework/GdiTypes.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The characters that may stand beside digits in a number whose digits are taken as one.
constexpr std::wstring_view kNumberSigns = L" +-.,:/";

bool numberSign(wchar_t c) {
    return c == L' ' || c == L'+' || c == L'-' || c == L'.' || c == L',' || c == L':' || c == L'/';
}

int extent(const CDC& dc, const std::wstring& text) {
    return int(dc.GetTextExtent(CString(text.c_str())).cx);
}

// A text's width is its glyphs' advances and the kerning of neighbouring pairs; the digits are
// interchangeable when each alone, each pair of them and each beside each number sign measure as
// the same text with zeros.
bool measureDigitsInterchangeable(const CDC& dc) {
    const int one = extent(dc, L"0"), two = extent(dc, L"00");
    for (wchar_t a = L'0'; a <= L'9'; ++a) {
        if (extent(dc, std::wstring(1, a)) != one) return false;
        for (wchar_t b = L'0'; b <= L'9'; ++b)
            if (extent(dc, {a, b}) != two) return false;
        for (const wchar_t sign : kNumberSigns)
            if (extent(dc, {a, sign}) != extent(dc, {L'0', sign}) ||
                extent(dc, {sign, a}) != extent(dc, {sign, L'0'}))
                return false;
    }
    return true;
}

// Once per font for the process: the check takes a few hundred measurements.
bool digitsInterchangeable(const CDC& dc, const LOGFONT& font) {
    using Key = std::tuple<std::wstring, LONG, LONG, LONG, BYTE>;
    static std::mutex lock;
    static std::map<Key, bool> known;
    const Key key{font.lfFaceName, font.lfHeight, font.lfWidth, font.lfWeight, font.lfItalic};
    std::lock_guard hold(lock);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    return known[key] = measureDigitsInterchangeable(dc);
}

} // namespace

CTextWidthCache::CTextWidthCache(const CDC& dc, const LOGFONT& font)
    : dc_(dc), digitsInterchangeable_(digitsInterchangeable(dc, font)) {}

const std::wstring& CTextWidthCache::key(std::wstring_view text) {
    key_.assign(text);
    if (!digitsInterchangeable_) return key_;
    for (wchar_t& c : key_) {
        if (c >= L'0' && c <= L'9') {
            c = L'0';
        } else if (!numberSign(c)) {
            key_.assign(text);
            return key_;
        }
    }
    return key_;
}

// The text has the key of the text measured last, found without making its key. A pattern key
// holds only zeros and number signs, so a character other than a digit that equals its place in
// the key is a number sign: the text matches when its digits made zeros give the key.
bool CTextWidthCache::likeLast(const Last& last, std::wstring_view text) {
    if (last.width < 0 || text.size() != last.key.size()) return false;
    if (!last.pattern) return text == last.key;
    const wchar_t* key = last.key.data();
    size_t i = 0;
#if defined(__SSE2__)
    // Four characters at a time: a digit is one whose distance from '0', taken unsigned, is below
    // ten (compared signed with the sign bit flipped).
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_set1_epi32(L'0');
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    const __m128i ten = _mm_set1_epi32(INT32_MIN + 10);
    __m128i differ = _mm_setzero_si128();
    for (; i + 4 <= text.size(); i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + i));
        const __m128i digit = _mm_cmplt_epi32(_mm_xor_si128(_mm_sub_epi32(c, zero), flip), ten);
        const __m128i made = _mm_or_si128(_mm_and_si128(digit, zero), _mm_andnot_si128(digit, c));
        differ = _mm_or_si128(differ, _mm_xor_si128(made, k));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(differ, _mm_setzero_si128())) != 0xFFFF) return false;
#endif
    unsigned differs = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        differs |= unsigned((unsigned(c) - L'0' < 10u ? L'0' : c) ^ key[i]);
    }
    return differs == 0;
}

int CTextWidthCache::Width(std::wstring_view text, size_t lane) {
    if (lane >= lasts_.size()) lasts_.resize(lane + 1);
    Last& last = lasts_[lane];
    if (likeLast(last, text)) return last.width;
    const std::wstring& k = key(text);
    last.key = k;
    last.pattern = digitsInterchangeable_ && k != text;
    const auto found = widths_.find(k);
    if (found != widths_.end()) return last.width = found->second;
    const int width = int(dc_.GetTextExtent(CString(text)).cx);
    widths_.emplace(k, width);
    return last.width = width;
}

#include "platform/kits/CTextWidthCache.h"

#include "platform/framework/CDC.h"
#include "platform/framework/GdiTypes.h"

#include <map>
#include <mutex>
#include <tuple>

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

// The text has the key of the text measured last, found without making its key.
bool CTextWidthCache::likeLast(const Last& last, std::wstring_view text) {
    if (last.width < 0 || text.size() != last.key.size()) return false;
    if (!last.pattern) return text == last.key;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9' ? last.key[i] != L'0' : c != last.key[i] || !numberSign(c)) return false;
    }
    return true;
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

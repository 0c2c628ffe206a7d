#include "program/raw/RawFields.h"

#include "platform/system/CharacterType.h"
#include "platform/system/DecimalText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

namespace {

// The value without line ends.
std::wstring withoutLineEnds(std::wstring_view text) {
    std::wstring out;
    for (const wchar_t c : text)
        if (c != L'\r' && c != L'\n') out += c;
    return out;
}

// An optional minus, up to 15 digits and a point ending the text, a comma or a zero character,
// read from the wide characters as they stand: the digits over a power of ten, both exact, as
// the plain decimal reader takes them. False for any other text, which that reader is left.
bool readShortDecimal(std::wstring_view text, double& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text[0] == L'-';
    std::uint64_t digits = 0;
    size_t count = 0, decimals = 0, i = negative ? 1 : 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            digits = digits * 10 + std::uint64_t(c - L'0');
            ++count;
            decimals += point ? 1 : 0;
        } else if (c == L'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] != L',' && text[i] != L'\0') return false;
    if (count == 0 || count > 15) return false;
    const double value = double(digits) / kPowers[decimals];
    out = negative ? -value : value;
    return true;
}

// A decimal number at the start of the text, as wcstod reads it. Plain decimal forms are read
// without the locale; anything else (blanks, '+', hexadecimal, words) goes to wcstod.
bool readDouble(std::wstring_view text, double& out) {
    if (readShortDecimal(text, out)) return true;
    char digits[64];
    size_t n = 0;
    const auto plain = [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'e' || c == L'E';
    };
    for (; n < text.size() && n < sizeof digits && plain(text[n]); ++n)
        digits[n] = char(text[n]);
    const bool simple = n > 0 && n < sizeof digits && text[0] != L'e' && text[0] != L'E' &&
                        (n == text.size() || text[n] == L',' || text[n] == L'\0');
    if (simple && DecimalText::ParsePlainDecimal(std::string_view(digits, n), out)) return true;
    if (simple) {
        const auto read = std::from_chars(digits, digits + n, out);
        if (read.ec == std::errc() && read.ptr == digits + n) return std::isfinite(out);
    }
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    errno = 0;
    const double number = std::wcstod(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE || !std::isfinite(number)) return false;
    out = number;
    return true;
}

// Letter case ignored; plain ASCII tags, nearly all of them, without the locale.
bool sameTag(std::wstring_view a, std::wstring_view b) {
    const auto ascii = [](std::wstring_view t) {
        return std::all_of(t.begin(), t.end(), [](wchar_t c) { return c > 0 && c < 0x80; });
    };
    if (!ascii(a) || !ascii(b)) return pl::sys::CompareLowered(a, b) == 0;
    const auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

bool sameChars(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Tags are two characters or none: measured in place rather than by a library call per field.
std::wstring_view tagOf(const wchar_t* tag) {
    if (!tag || !tag[0]) return {};
    if (!tag[1]) return std::wstring_view(tag, 1);
    if (!tag[2]) return std::wstring_view(tag, 2);
    return std::wstring_view(tag);
}

} // namespace

RawFields::RawFields(const CString& record) : record_(record) {
    const std::wstring_view text = record.view();
    if (text.empty() || text[0] == L'\n' || text[0] == L'\r') {
        blank_ = true;
        return;
    }
    // Two characters compared in place, without a library call for every record.
    note_ = text.size() >= 2 && text[0] == L'-' && text[1] == L'-';
    if (note_) {
        lineEnds_ = text.find_first_of(L"\r\n") != std::wstring_view::npos;
        return;
    }
    // One walk over the characters: fields are short, and a search call for each costs more than
    // it finds.
    const wchar_t* const begin = text.data();
    const wchar_t* const end = begin + text.size();
    const wchar_t* start = begin;
    for (const wchar_t* at = begin; at != end; ++at) {
        const wchar_t c = *at;
        if (c > L',') continue;
        if (c == L'\r' || c == L'\n') lineEnds_ = true;
        if (c != L',') continue;
        if (at > start) add(std::wstring_view(start, size_t(at - start)));
        start = at + 1;
    }
    if (end > start) add(std::wstring_view(start, size_t(end - start)));
}

// The first block's fields, nearly all, are set in place; the overflow's growth stays out of the
// split's loop.
inline void RawFields::add(std::wstring_view field) {
    if (count_ < kInline)
        first_[count_] = Span{field.data(), field.size()};
    else
        addOverflow(field);
    ++count_;
}

void RawFields::addOverflow(std::wstring_view field) {
    overflow_.push_back(field);
}

bool RawFields::value(int index, const wchar_t* tag, int tagCheck, std::wstring_view& text,
                      int& matches) const {
    matches = 1;
    text = {};
    if (blank_) return true;
    if (note_) {
        text = index == 0 ? std::wstring_view(L"--") : record_.view().substr(2);
        return true;
    }
    if (index < 0 || size_t(index) >= count_) {
        matches = 0;
        return false;
    }
    const std::wstring_view field =
        size_t(index) < kInline ? std::wstring_view(first_[size_t(index)].data, first_[size_t(index)].size)
                                : overflow_[size_t(index) - kInline];
    if (tagCheck != 1) {
        text = field;
        return true;
    }
    text = field.size() > 2 ? field.substr(2) : std::wstring_view();
    // A two-character tag that stands as given, nearly every read, matches in two compares.
    if (tag && tag[0] && tag[1] && !tag[2] && field.size() >= 2 && field[0] == tag[0] && field[1] == tag[1])
        return true;
    const std::wstring_view wanted = tagOf(tag);
    if (!wanted.empty() && !sameChars(field.substr(0, 2), wanted)) {
        // Compared as texts that end at a zero character, without a text made for it.
        std::wstring_view found = field.substr(0, 2);
        found = found.substr(0, found.find(L'\0'));
        matches = sameTag(found, wanted) ? 1 : 0;
    }
    return true;
}

int RawFields::Text(int index, const wchar_t* tag, CString& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    // Assigned in place, so a reused text keeps its room.
    if (lineEnds_)
        out.str() = withoutLineEnds(text);
    else
        out.str().assign(text.data(), text.size());
    return matches;
}

int RawFields::TextView(int index, const wchar_t* tag, std::wstring_view& out, std::wstring& room) const {
    int matches = 0;
    value(index, tag, 1, out, matches);
    if (lineEnds_) {
        room = withoutLineEnds(out);
        out = room;
    }
    return matches;
}

int RawFields::Double(int index, const wchar_t* tag, double& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    double number = 0.0;
    if (!readDouble(lineEnds_ ? std::wstring_view(withoutLineEnds(text)) : text, number)) return 0;
    out = number;
    return matches;
}

int RawFields::Int(int index, const wchar_t* tag, int& out, int tagCheck) const {
    std::wstring_view text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    const std::wstring copy = lineEnds_ ? withoutLineEnds(text) : std::wstring(text);
    const wchar_t* start = copy.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long number = std::wcstol(start, &end, 10);
    if (end == start || errno == ERANGE || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    out = int(number);
    return matches;
}

CString RawFields::Code() const {
    CString code;
    Text(0, nullptr, code, 0);
    return code;
}

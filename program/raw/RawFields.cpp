#include "program/raw/RawFields.h"

#include "platform/system/CharacterType.h"
#include "platform/system/DecimalText.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

namespace {

// The text as wide characters, for the readers that only take those: a wide text stands as it
// is, UTF-8 bytes decode to the characters they were made from.
std::wstring wideOf(std::wstring_view text) {
    return std::wstring(text);
}

std::wstring wideOf(std::string_view text) {
    return pl::sys::FromUtf8(text);
}

// The value without line ends.
template <class Char> std::basic_string<Char> withoutLineEnds(std::basic_string_view<Char> text) {
    std::basic_string<Char> out;
    for (const Char c : text)
        if (c != Char('\r') && c != Char('\n')) out += c;
    return out;
}

// An optional minus, up to 15 digits and a point ending the text, a comma or a zero character,
// read from the characters as they stand: the digits over a power of ten, both exact, as the
// plain decimal reader takes them. False for any other text, which that reader is left.
template <class Char> bool readShortDecimal(std::basic_string_view<Char> text, double& out) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const Char* at = text.data();
    const Char* const end = at + text.size();
    const bool negative = at != end && *at == Char('-');
    at += negative ? 1 : 0;
    std::uint64_t digits = 0;
    // The whole part, then the decimals after a point: two runs of digits, each read without a
    // question per character of which run it is in.
    const auto run = [&] {
        const Char* const first = at;
        for (; at != end && unsigned(*at - Char('0')) < 10u; ++at)
            digits = digits * 10 + std::uint64_t(*at - Char('0'));
        return size_t(at - first);
    };
    size_t count = run(), decimals = 0;
    if (at != end && *at == Char('.')) {
        ++at;
        decimals = run();
        count += decimals;
    }
    if (at != end && *at != Char(',') && *at != Char('\0')) return false;
    if (count == 0 || count > 15) return false;
    const double value = double(digits) / kPowers[decimals];
    out = negative ? -value : value;
    return true;
}

// A decimal number at the start of the text, as wcstod reads it. Plain decimal forms are read
// without the locale; anything else (blanks, '+', hexadecimal, words) goes to wcstod.
template <class Char> bool readDouble(std::basic_string_view<Char> text, double& out) {
    if (readShortDecimal(text, out)) return true;
    char digits[64];
    size_t n = 0;
    const auto plain = [](Char c) {
        return (c >= Char('0') && c <= Char('9')) || c == Char('.') || c == Char('-') || c == Char('e') ||
               c == Char('E');
    };
    for (; n < text.size() && n < sizeof digits && plain(text[n]); ++n)
        digits[n] = char(text[n]);
    const bool simple = n > 0 && n < sizeof digits && text[0] != Char('e') && text[0] != Char('E') &&
                        (n == text.size() || text[n] == Char(',') || text[n] == Char('\0'));
    if (simple && DecimalText::ParsePlainDecimal(std::string_view(digits, n), out)) return true;
    if (simple) {
        const auto read = std::from_chars(digits, digits + n, out);
        if (read.ec == std::errc() && read.ptr == digits + n) return std::isfinite(out);
    }
    const std::wstring copy = wideOf(text);
    wchar_t* end = nullptr;
    errno = 0;
    const double number = std::wcstod(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE || !std::isfinite(number)) return false;
    out = number;
    return true;
}

template <class Char> bool isAscii(std::basic_string_view<Char> text) {
    return std::all_of(text.begin(), text.end(), [](Char c) { return c > 0 && c < 0x80; });
}

// Letter case ignored; plain ASCII tags, nearly all of them, without the locale.
template <class Char> bool sameTag(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (!isAscii(a) || !isAscii(b)) return pl::sys::CompareLowered(wideOf(a), wideOf(b)) == 0;
    const auto lower = [](Char c) { return c >= Char('A') && c <= Char('Z') ? Char(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](Char x, Char y) { return lower(x) == lower(y); });
}

template <class Char> bool sameChars(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Tags are two characters or none: measured in place rather than by a library call per field.
template <class Char> std::basic_string_view<Char> tagOf(const Char* tag) {
    if (!tag || !tag[0]) return {};
    if (!tag[1]) return std::basic_string_view<Char>(tag, 1);
    if (!tag[2]) return std::basic_string_view<Char>(tag, 2);
    return std::basic_string_view<Char>(tag);
}

// The length of the field's first two characters: in UTF-8 a character's continuation bytes
// come with it.
size_t tagLength(std::wstring_view field) {
    return std::min<size_t>(field.size(), 2);
}

size_t tagLength(std::string_view field) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(field[i]); };
    // Two ASCII characters not followed by a continuation byte, nearly every tag.
    if (field.size() >= 2 && (byte(0) | byte(1)) < 0x80 && (field.size() == 2 || (byte(2) & 0xC0) != 0x80))
        return 2;
    size_t length = 0;
    for (int character = 0; character < 2 && length < field.size(); ++character)
        for (++length; length < field.size() && (static_cast<unsigned char>(field[length]) & 0xC0) == 0x80;)
            ++length;
    return length;
}

} // namespace

// The first block's fields, nearly all, are set in place; the overflow's growth stays out of the
// split's loop.
template <class Char> [[gnu::always_inline]] inline void BasicRawFields<Char>::add(View field) {
    if (count_ < kInline)
        first_[count_] = Span{field.data(), field.size()};
    else
        addOverflow(field);
    ++count_;
}

template <class Char> void BasicRawFields<Char>::addOverflow(View field) {
    overflow_.push_back(field);
}

template <class Char> BasicRawFields<Char>::BasicRawFields(View record) : record_(record) {
    const View text = record;
    if (text.empty() || text[0] == Char('\n') || text[0] == Char('\r')) {
        blank_ = true;
        return;
    }
    // Two characters compared in place, without a library call for every record.
    note_ = text.size() >= 2 && text[0] == Char('-') && text[1] == Char('-');
    if (note_) {
        // One walk: a search for either of two characters looks each character up in the pair
        // with a library call.
        lineEnds_ =
            std::any_of(text.begin(), text.end(), [](Char c) { return c == Char('\r') || c == Char('\n'); });
        return;
    }
    // One walk over the characters, a block at a time.
    const Char* const begin = text.data();
    const Char* const end = begin + text.size();
    const Char* start = begin;
    lineEnds_ = ForEachComma(text, [&](const Char* at) {
        if (at > start) add(View(start, size_t(at - start)));
        start = at + 1;
    });
    if (end > start) add(View(start, size_t(end - start)));
}

template <class Char>
bool BasicRawFields<Char>::value(int index, const Char* tag, int tagCheck, View& text, int& matches) const {
    matches = 1;
    text = {};
    if (blank_) return true;
    if (note_) {
        static constexpr Char kNote[] = {Char('-'), Char('-')};
        text = index == 0 ? View(kNote, 2) : record_.substr(2);
        return true;
    }
    if (index < 0 || size_t(index) >= count_) {
        matches = 0;
        return false;
    }
    const View field = size_t(index) < kInline ? View(first_[size_t(index)].data, first_[size_t(index)].size)
                                               : overflow_[size_t(index) - kInline];
    if (tagCheck != 1) {
        text = field;
        return true;
    }
    // A two-character ASCII tag that stands as given matches in two compares (two UTF-8 bytes
    // over 0x7F are one character) and is the field's first two characters.
    if (taggedField(index, tag, text)) return true;
    const size_t tagSize = tagLength(field);
    text = tagSize < field.size() ? field.substr(tagSize) : View();
    const View wanted = tagOf(tag);
    if (!wanted.empty() && !sameChars(field.substr(0, tagSize), wanted)) {
        // Compared as texts that end at a zero character, without a text made for it.
        View found = field.substr(0, tagSize);
        found = found.substr(0, found.find(Char('\0')));
        matches = sameTag(found, wanted) ? 1 : 0;
    }
    return true;
}

template <class Char>
int BasicRawFields<Char>::Text(int index, const Char* tag, String& out, int tagCheck) const {
    View text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    // Assigned in place, so a reused text keeps its room.
    if (lineEnds_)
        out = withoutLineEnds(text);
    else
        out.assign(text.data(), text.size());
    return matches;
}

template <class Char>
int BasicRawFields<Char>::textView(int index, const Char* tag, View& out, String& room) const {
    int matches = 0;
    value(index, tag, 1, out, matches);
    if (lineEnds_) {
        room = withoutLineEnds(out);
        out = room;
    }
    return matches;
}

template <class Char>
int BasicRawFields<Char>::Double(int index, const Char* tag, double& out, int tagCheck) const {
    View text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    double number = 0.0;
    if (!readDouble(lineEnds_ ? View(withoutLineEnds(text)) : text, number)) return 0;
    out = number;
    return matches;
}

template <class Char>
int BasicRawFields<Char>::Int(int index, const Char* tag, int& out, int tagCheck) const {
    View text;
    int matches = 0;
    value(index, tag, tagCheck, text, matches);
    if (text.empty()) return 0;
    const std::wstring copy = wideOf(lineEnds_ ? View(withoutLineEnds(text)) : text);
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

template class BasicRawFields<wchar_t>;
template class BasicRawFields<char>;

CString RawFields::Code() const {
    CString code;
    Text(0, nullptr, code, 0);
    return code;
}

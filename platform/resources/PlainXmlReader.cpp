#include "platform/resources/PlainXmlReader.h"

#include <algorithm>
#include <cstring>

namespace {

// White space as the parser takes it, the C library's.
constexpr bool IsSpaceChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Names in ASCII: the parser takes any byte past it into a name, which the reader leaves to it.
constexpr bool IsNameStartChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

constexpr bool IsNameChar(char c) {
    return IsNameStartChar(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Looked up: the reader meets every character of every tag.
template <bool (*Test)(char)> constexpr std::array<bool, 256> Table() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] = Test(char(c));
    return table;
}
constexpr std::array<bool, 256> kSpaces = Table<IsSpaceChar>();
constexpr std::array<bool, 256> kNameStarts = Table<IsNameStartChar>();
constexpr std::array<bool, 256> kNameChars = Table<IsNameChar>();

bool In(const std::array<bool, 256>& table, char c) {
    return table[static_cast<unsigned char>(c)];
}

struct NamedEntity {
    std::string_view name; // between '&' and ';'
    char value;
};
constexpr std::array<NamedEntity, 5> kNamedEntities = {
    {{"quot", '"'}, {"amp", '&'}, {"apos", '\''}, {"lt", '<'}, {"gt", '>'}}};

// The parser's reading of a numeric reference: decimal, or hexadecimal after a small 'x'.
constexpr std::size_t kMostDecimalDigits = 7;
constexpr std::size_t kMostHexDigits = 6;
// The parser writes no byte for a character from here on, and a NUL for character 0.
constexpr char32_t kPastLastCharacter = 0x200000;

// The reference's character after "&#" and its length to the ';' included; none when it is not
// written as the reader takes one.
std::optional<std::pair<char32_t, std::size_t>> NumericReference(std::string_view rest) {
    const bool hex = rest.starts_with('x');
    const std::size_t first = hex ? 1 : 0;
    const std::size_t most = hex ? kMostHexDigits : kMostDecimalDigits;
    char32_t code = 0;
    std::size_t i = first;
    for (; i < rest.size() && i - first < most; ++i) {
        const char c = rest[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            break;
        code = code * (hex ? 16 : 10) + digit;
    }
    if (i == first || i >= rest.size() || rest[i] != ';' || code == 0 || code >= kPastLastCharacter)
        return std::nullopt;
    return std::pair(code, i + 1);
}

// The character in UTF-8 as the parser writes it; returns the place after it.
char* PutUtf8(char32_t code, char* out) {
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

const char* PlainXmlReader::Element::Value(std::string_view attribute) const {
    for (std::size_t k = 0; k < attributeCount; ++k)
        if (attributes[k].name == attribute) return attributes[k].value;
    return nullptr;
}

PlainXmlReader::PlainXmlReader(std::string_view text)
    : begin_(text.data()), end_(text.data() + text.size()), p_(begin_),
      values_(std::make_unique_for_overwrite<char[]>(text.size() + 1)), valuesEnd_(values_.get()) {
    // The parser rewrites line ends with a carriage return and stops at a NUL.
    failed_ = text.find('\r') != std::string_view::npos || text.find('\0') != std::string_view::npos;
}

void PlainXmlReader::SkipSpaces() {
    while (p_ < end_ && In(kSpaces, *p_))
        ++p_;
}

void PlainXmlReader::SkipPast(const char* from, std::string_view mark) {
    const std::string_view rest(from, std::size_t(end_ - from));
    const std::size_t found = rest.find(mark);
    if (found == std::string_view::npos) {
        Fail();
        p_ = end_;
        return;
    }
    p_ = from + found + mark.size();
}

void PlainXmlReader::SkipSpacesAndComments() {
    for (SkipSpaces(); !failed_ && StartsWith("<!--"); SkipSpaces())
        SkipPast(p_ + 4, "-->");
}

const PlainXmlReader::Element* PlainXmlReader::Root() {
    if (failed_ || p_ != begin_) return Fail();
    // The parser takes declarations only before any other node.
    for (SkipSpaces(); !failed_ && StartsWith("<?"); SkipSpaces())
        SkipPast(p_ + 2, "?>");
    SkipSpacesAndComments();
    return ReadElement();
}

const PlainXmlReader::Element* PlainXmlReader::Child() {
    if (failed_ || depth_ == 0) return Fail();
    SkipSpacesAndComments();
    if (StartsWith("</")) {
        ReadEndTag();
        return nullptr;
    }
    return ReadElement();
}

std::optional<std::string_view> PlainXmlReader::Text() {
    const char* const from = p_;
    const char* const to = failed_ || depth_ == 0
                               ? nullptr
                               : static_cast<const char*>(std::memchr(from, '<', std::size_t(end_ - from)));
    if (!to) {
        Fail();
        return std::nullopt;
    }
    p_ = to;
    if (StartsWith("</"))
        ReadEndTag();
    else
        Fail();
    if (failed_) return std::nullopt;
    // The parser skips white space before a node: white space alone before the end tag is no text.
    if (std::all_of(from, to, [](char c) { return In(kSpaces, c); })) return std::string_view();
    const char* const text = Resolved(from, to);
    if (!text) return std::nullopt;
    return std::string_view(text, std::size_t(valuesEnd_ - 1 - text)); // the NUL left out
}

bool PlainXmlReader::Finished() {
    if (failed_ || depth_ != 0) return false;
    SkipSpacesAndComments();
    return !failed_ && p_ == end_;
}

std::string_view PlainXmlReader::ReadName() {
    const char* const start = p_;
    if (p_ < end_ && In(kNameStarts, *p_))
        while (++p_ < end_ && In(kNameChars, *p_)) {
        }
    // A byte past ASCII would go on with the parser's name.
    if (p_ == start || (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80)) {
        Fail();
        return {};
    }
    return std::string_view(start, std::size_t(p_ - start));
}

const PlainXmlReader::Element* PlainXmlReader::ReadElement() {
    // An element's opening; the parser reads "<?" and "<!" as other nodes.
    if (failed_ || !At('<')) return Fail();
    ++p_;
    element_.name = ReadName();
    element_.attributeCount = 0;
    element_.closed = false;
    for (;;) {
        SkipSpaces();
        if (failed_ || p_ == end_) return Fail();
        if (*p_ == '>') {
            ++p_;
            break;
        }
        if (StartsWith("/>")) {
            p_ += 2;
            element_.closed = true;
            return &element_;
        }
        if (!ReadAttribute()) return Fail();
    }
    if (depth_ == kMostDepth) return Fail();
    open_[depth_++] = element_.name;
    return &element_;
}

bool PlainXmlReader::ReadAttribute() {
    const std::string_view name = ReadName();
    SkipSpaces();
    if (failed_ || !At('=')) return false;
    ++p_;
    SkipSpaces();
    if (!At('"') && !At('\'')) return false;
    const char* const from = p_ + 1;
    const char* const to = static_cast<const char*>(std::memchr(from, *p_, std::size_t(end_ - from)));
    if (!to) return false;
    p_ = to + 1;
    // The parser refuses an attribute given twice. Names are short and most differ in their first
    // character: compared so before the whole.
    const Attribute* const begin = element_.attributes.data();
    const Attribute* const end = begin + element_.attributeCount;
    if (element_.attributeCount == kMostAttributes || std::any_of(begin, end, [&](const Attribute& a) {
            return a.name.size() == name.size() && a.name[0] == name[0] && a.name == name;
        }))
        return false;
    const char* const value = Resolved(from, to);
    if (!value) return false;
    element_.attributes[element_.attributeCount++] = {name, value};
    return true;
}

void PlainXmlReader::ReadEndTag() {
    p_ += 2;
    const std::string_view name = ReadName();
    SkipSpaces();
    if (failed_ || depth_ == 0 || name != open_[depth_ - 1] || !At('>')) {
        Fail();
        return;
    }
    ++p_;
    --depth_;
}

const char* PlainXmlReader::Resolved(const char* from, const char* to) {
    char* const start = valuesEnd_;
    char* out = start;
    for (;;) {
        const char* const amp = static_cast<const char*>(std::memchr(from, '&', std::size_t(to - from)));
        const char* const plain = amp ? amp : to;
        std::memcpy(out, from, std::size_t(plain - from));
        out += plain - from;
        if (!amp) break;
        from = amp;
        const std::string_view rest(from + 1, std::size_t(to - from - 1));
        if (rest.starts_with('#')) {
            const auto reference = NumericReference(rest.substr(1));
            if (!reference) return Fail();
            out = PutUtf8(reference->first, out);
            from += 2 + reference->second;
            continue;
        }
        const auto named =
            std::find_if(kNamedEntities.begin(), kNamedEntities.end(), [&](const NamedEntity& e) {
                return rest.starts_with(e.name) && rest.substr(e.name.size()).starts_with(';');
            });
        if (named == kNamedEntities.end()) return Fail();
        *out++ = named->value;
        from += 2 + named->name.size();
    }
    *out++ = '\0';
    valuesEnd_ = out;
    return start;
}

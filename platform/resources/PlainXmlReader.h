#pragma once
// A reader of XML written plainly, as the resource library's own files are, that gives for such a
// text what the library's XML parser (tinyxml2, entities resolved, white space kept) gives, without
// building a document. Plainly means:
//   - declarations (<?...?>) only before anything else, then comments and white space between tags;
//   - one element at the top; element and attribute names in ASCII, each attribute once, its value
//     in double or single quotes;
//   - in values and texts only the five named entities and numeric references to characters from
//     U+0001 to U+1FFFFF;
//   - text only in an element without children; no carriage return and no NUL anywhere, no
//     byte-order mark, no character data sections and no document types.
// Whatever lies outside that makes the reader fail (Failed()), even where the parser would read
// it: the caller then leaves the text to the parser, which reads what it can and tells why.
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

class PlainXmlReader {
public:
    static constexpr std::size_t kMostAttributes = 16;
    static constexpr std::size_t kMostDepth = 8;

    struct Attribute {
        std::string_view name;
        const char* value = nullptr; // entities resolved, NUL-ended; lives as long as the reader
    };
    struct Element {
        std::string_view name;
        std::array<Attribute, kMostAttributes> attributes{};
        std::size_t attributeCount = 0;
        bool closed = false; // written <name .../>: no children and no end tag to come
        // The value of the attribute of that name; null when the element has none.
        const char* Value(std::string_view attribute) const;
    };

    // The text must outlive the reader.
    explicit PlainXmlReader(std::string_view text);

    // The element at the top, after the declarations, comments and white space before it; null when
    // the reader fails. The element returned by Root and Child is the reader's own: the next call
    // of either overwrites it.
    const Element* Root();
    // The next child element of the innermost element open (read and not closed); null at that
    // element's end tag, which is read, or when the reader fails.
    const Element* Child();
    // The text of the innermost element open, to its end tag, which is read; as the parser's
    // GetText gives it, an element that holds nothing but white space holds no text (empty).
    // None when the element holds anything but text or the reader fails.
    std::optional<std::string_view> Text();
    // True when the whole text was read plainly: every element closed and nothing but comments
    // and white space after the top one.
    bool Finished();
    bool Failed() const { return failed_; }
    // Bytes read from the text's start.
    std::size_t Offset() const { return std::size_t(p_ - begin_); }

private:
    template <std::size_t N> bool StartsWith(const char (&mark)[N]) const {
        return std::size_t(end_ - p_) >= N - 1 && std::memcmp(p_, mark, N - 1) == 0;
    }
    bool At(char c) const { return p_ < end_ && *p_ == c; }
    void SkipSpaces();
    // Past the first end mark from the place given; fails when there is none.
    void SkipPast(const char* from, std::string_view mark);
    void SkipSpacesAndComments();
    // A name as the parser reads one; empty (and failed) when it does not start one, or goes on in
    // characters the reader does not take.
    std::string_view ReadName();
    const Element* ReadElement();
    bool ReadAttribute();
    void ReadEndTag();
    // The raw value or text copied to the values, entities resolved and a NUL after it; null (and
    // failed) when it holds a reference the reader does not take.
    const char* Resolved(const char* from, const char* to);
    std::nullptr_t Fail() {
        failed_ = true;
        return nullptr;
    }

    const char* const begin_;
    const char* const end_;
    const char* p_;
    bool failed_ = false;
    // Resolved values and texts, each NUL-ended, never longer than the text they come from: one
    // buffer of the text's size holds them all.
    std::unique_ptr<char[]> values_;
    char* valuesEnd_;
    std::array<std::string_view, kMostDepth> open_{};
    std::size_t depth_ = 0;
    Element element_;
};

#pragma once
// The fields of one raw record, split once: field 0 is the record code, a run of commas is one
// separator. With the tag check a field's value is the field without its two-character tag, and
// the read matches only when the tag is empty or equal (letter case ignored); the value is filled
// either way. A note record ("--") gives "--" for field 0 and its text for any other; an empty
// record, or one that begins with a line end, gives empty values that match. Carriage returns
// and line feeds never reach a value. A number that cannot be read leaves its target unchanged
// and does not match. The rules are those of the record's characters: wide text, or its UTF-8
// bytes (a tag is two characters, of however many bytes), which read as the wide text would.
#include "platform/framework/CString.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

template <class Char> class BasicRawFields {
public:
    using View = std::basic_string_view<Char>;
    using String = std::basic_string<Char>;

    // The record must outlast the fields.
    explicit BasicRawFields(View record);

    // Calls comma with every comma of the text, in order, and answers whether the text holds a
    // line end: the split's walk, for a reader of a few fields of its own.
    template <class Comma> static bool ForEachComma(View text, Comma&& comma);

    int Text(int index, const Char* tag, String& out, int tagCheck = 1) const;
    // Text's value without a copy: a view into the record, or into room for a record with line
    // ends; valid while both last.
    int TextView(int index, const Char* tag, View& out, String& room) const {
        return taggedField(index, tag, out) ? 1 : textView(index, tag, out, room);
    }
    int Double(int index, const Char* tag, double& out, int tagCheck = 1) const;
    int Int(int index, const Char* tag, int& out, int tagCheck = 1) const;

private:
    // A two-character ASCII tag that stands as given at the start of a field of the first block of
    // a record without line ends, nearly every read: the rest of the field is the value. Read in
    // place, so that a literal tag is looked at when the program is built.
    bool taggedField(int index, const Char* tag, View& out) const {
        const auto ascii = [](Char c) { return c > 0 && c < 0x80; };
        if (lineEnds_ || note_ || blank_ || index < 0 || size_t(index) >= std::min(count_, kInline) || !tag ||
            !ascii(tag[0]) || !ascii(tag[1]) || tag[2])
            return false;
        const Span& field = first_[size_t(index)];
        if (field.size < 2 || field.data[0] != tag[0] || field.data[1] != tag[1]) return false;
        out = View(field.data + 2, field.size - 2);
        return true;
    }
    int textView(int index, const Char* tag, View& out, String& room) const;
    // The value's characters and whether the read matches; false when the field is missing. A
    // record has many fields and many reads, each a few compares: the split and the readers take
    // them in place of a call.
    [[gnu::always_inline]] inline void add(View field);
    void addOverflow(View field);
    [[gnu::always_inline]] inline bool value(int index, const Char* tag, int tagCheck, View& text,
                                             int& matches) const;

    View record_;
    bool blank_ = false;
    bool note_ = false;
    bool lineEnds_ = false;
    // Records rarely have more fields than the first block holds; the rest go to the overflow.
    static constexpr size_t kInline = 24;
    // A field's characters in the record; the block is left unset past the count, so that a split
    // costs the fields it finds rather than clearing the whole block.
    struct Span {
        const Char* data;
        size_t size;
    };
    Span first_[kInline];
    std::vector<View> overflow_;
    size_t count_ = 0;
};

// Calls comma with every comma of the text, in order, and answers whether the text holds a line
// end. Fields run a handful of characters: the search looks at a block of them at a time and takes
// each comma from the block's mask. The characters after the last whole block are looked at in
// the block that ends the text, its lanes already seen left out.
template <class Char>
template <class Comma>
bool BasicRawFields<Char>::ForEachComma(View text, Comma&& comma) {
    const Char* const begin = text.data();
    const Char* const end = begin + text.size();
    const Char* at = begin;
    bool lineEnds = false;
#if defined(__SSE2__)
    constexpr size_t kLanes = 16 / sizeof(Char);
    const auto masks = [&](const Char* from, unsigned& commas) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if constexpr (sizeof(Char) == 1) {
            commas = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(','))));
            lineEnds |= _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\r')),
                                                       _mm_cmpeq_epi8(block, _mm_set1_epi8('\n')))) != 0;
        } else {
            static_assert(sizeof(Char) == 4);
            const auto lanes = [](__m128i m) { return unsigned(_mm_movemask_ps(_mm_castsi128_ps(m))); };
            commas = lanes(_mm_cmpeq_epi32(block, _mm_set1_epi32(',')));
            lineEnds |= lanes(_mm_or_si128(_mm_cmpeq_epi32(block, _mm_set1_epi32('\r')),
                                           _mm_cmpeq_epi32(block, _mm_set1_epi32('\n')))) != 0;
        }
    };
    if (size_t(end - begin) >= kLanes) {
        unsigned commas = 0;
        for (; size_t(end - at) >= kLanes; at += kLanes)
            for (masks(at, commas); commas; commas &= commas - 1)
                comma(at + __builtin_ctz(commas));
        if (at == end) return lineEnds;
        const Char* const last = end - kLanes;
        masks(last, commas);
        for (commas &= ~0u << (at - last); commas; commas &= commas - 1)
            comma(last + __builtin_ctz(commas));
        return lineEnds;
    }
#endif
    for (; at != end; ++at) {
        if (*at == Char(',')) comma(at);
        lineEnds |= *at == Char('\r') || *at == Char('\n');
    }
    return lineEnds;
}

extern template class BasicRawFields<wchar_t>;
extern template class BasicRawFields<char>;

// A record's UTF-8 bytes, as a line consumer that reads bytes gets them.
using RawFieldsUtf8 = BasicRawFields<char>;

class RawFields : public BasicRawFields<wchar_t> {
public:
    explicit RawFields(const CString& record) : BasicRawFields(record.view()) {}

    using BasicRawFields::Text;
    int Text(int index, const wchar_t* tag, CString& out, int tagCheck = 1) const {
        return Text(index, tag, out.str(), tagCheck);
    }
    // The record code (field 0 without tag check).
    CString Code() const;
};

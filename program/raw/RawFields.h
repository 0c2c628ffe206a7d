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

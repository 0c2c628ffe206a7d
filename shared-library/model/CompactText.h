#pragma once
// A text held in one byte a character when every character fits in one (ids and time stamps
// nearly always do), else in its wide characters: a short id then needs no allocation of its own,
// and the text reads back exactly as it was set.
#include "platform/framework/CString.h"

#include <string>
#include <string_view>

class CompactText {
public:
    CompactText() = default;
    explicit CompactText(const CString& text) { Set(text); }

    void Set(const CString& text) {
        bytes_.clear();
        wide_ = Append(bytes_, text);
    }
    CString Get() const { return Read(bytes_, wide_); }
    bool IsEmpty() const { return bytes_.empty(); }
    // Without making the text.
    bool Is(const CString& text) const { return Matches(bytes_, wide_, text); }
    // A text has one form only, so equal forms are equal texts.
    bool operator==(const CompactText& other) const = default;

    // The form, for a holder of several texts: the text's bytes appended to bytes, and true when
    // they are its wide characters.
    static bool Append(std::string& bytes, const CString& text);
    static CString Read(std::string_view bytes, bool wide);
    // The same text into text, whose room is reused.
    static void ReadInto(std::string_view bytes, bool wide, std::wstring& text);
    static bool Matches(std::string_view bytes, bool wide, const CString& text);

private:
    std::string bytes_;
    bool wide_ = false;
};

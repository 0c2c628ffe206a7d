#pragma once
// A text held in one byte a character when every character fits in one (ids and time stamps
// nearly always do), else in its wide characters: a short id then needs no allocation of its own,
// and the text reads back exactly as it was set.
#include "platform/framework/CString.h"

#include <string>

class CompactText {
public:
    CompactText() = default;
    explicit CompactText(const CString& text) { Set(text); }

    void Set(const CString& text);
    CString Get() const;
    bool IsEmpty() const { return bytes_.empty(); }
    // Without making the text.
    bool Is(const CString& text) const;
    // A text has one form only, so equal forms are equal texts.
    bool operator==(const CompactText& other) const = default;

private:
    std::string bytes_;
    bool wide_ = false;
};

#pragma once
// A text by number asked for very often (once a point drawn): loaded as CLoadStr loads it and
// kept until the resource generation moves on, so it follows a language switch. One object
// serves one thread.
#include "platform/framework/CString.h"

#include <cstdint>
#include <string>

class CachedLoadStr {
public:
    CachedLoadStr(UINT id, const CString& fallback) : id_(id), fallback_(fallback) {}

    const CString& Text();
    // The same text in UTF-8.
    const std::string& Utf8();

private:
    void refresh();

    UINT id_;
    CString fallback_;
    std::uint64_t generation_ = 0; // none loaded yet: generations start above 0
    CString text_;
    std::string utf8_;
};

#pragma once
// The map's formatted texts: the program's type-checked formatter, passed on as UTF-8, in a string
// that grows with its text.
#include "platform/framework/CString.h"

#include <string>

template <class... A> std::string NDCFormat(const wchar_t* format, const A&... args) {
    CString text;
    text.Format(format, args...);
    return text.utf8();
}

#pragma once
// An element or attribute name in the narrow text a document holds, as CString::narrow gives it.
// The names the files use are short ASCII words given as literals: those are narrowed in place,
// without the wide and the narrow string a save or load of thousands of elements would make.
#include "platform/framework/CString.h"

#include <cstddef>
#include <string>
#include <string_view>

class XmlName {
public:
    XmlName(const wchar_t* name) { set(std::wstring_view(name ? name : L"")); }
    XmlName(const CString& name) { set(name.view()); }
    XmlName(const XmlName&) = delete;
    XmlName& operator=(const XmlName&) = delete;

    const char* c_str() const { return text_; }

private:
    void set(std::wstring_view name) {
        if (name.size() < sizeof short_) {
            size_t i = 0;
            for (; i < name.size() && name[i] >= 0 && name[i] < 0x80; ++i)
                short_[i] = char(name[i]);
            if (i == name.size()) {
                short_[i] = 0;
                text_ = short_;
                return;
            }
        }
        long_ = CString(name).narrow();
        text_ = long_.c_str();
    }

    char short_[48];
    std::string long_;
    const char* text_ = short_;
};

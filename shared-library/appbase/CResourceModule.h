#pragma once
// A resource library as the texts see it: a string table by number. One module is the
// current one, as the framework's current resource handle was.
#include "platform/framework/CString.h"

#include <optional>

class CResourceModule {
public:
    virtual ~CResourceModule() = default;
    virtual std::optional<CString> LoadString(UINT id) const = 0;

    // The module texts load from; when none was made current, the program's resource library
    // in its current language (over English).
    static CResourceModule* Current();
    // Makes a module current (null: back to the resource library); returns the previous one.
    static CResourceModule* SetCurrent(CResourceModule* module);
    // The resource library's English texts alone.
    static CResourceModule* English();
};

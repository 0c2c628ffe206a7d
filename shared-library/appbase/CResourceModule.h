#pragma once
// A resource library as the texts see it: a string table by number. One module is the
// current one, as the framework's current resource handle was.
#include "platform/framework/CString.h"

#include <cstdint>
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

    // Larger after every change that can change a loaded text: the library opened again or its
    // language switched, another module made current, an application made or gone. A text kept
    // with the generation it was loaded in is loaded again once the generation has moved on.
    static std::uint64_t Generation();
    // Tells of such a change outside the library and the current module.
    static void TextsChanged();
};

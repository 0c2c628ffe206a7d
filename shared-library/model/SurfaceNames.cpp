/*
 * Keeps a process-wide table from claimed library name to owning surface. A caller reduces its
 * name with SafeBase, claims the result and later releases exactly the text Claim returned.
 */
#include "shared-library/model/SurfaceNames.h"

#include <string>
#include <unordered_map>

namespace {

// The model lives on the user-interface thread, so the table needs no lock.
std::unordered_map<std::wstring, const void*>& claims() {
    static std::unordered_map<std::wstring, const void*> table;
    return table;
}

bool isSafeChar(wchar_t c) {
    // Explicit ASCII ranges keep the result independent of the locale and one byte per character.
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
           c == L'-';
}

} // namespace

CString SurfaceNames::SafeBase(const CString& name) {
    std::wstring safe;
    // "North Pad #2" becomes "NorthPad2"; a name of other characters alone becomes empty.
    for (wchar_t c : name.str())
        if (isSafeChar(c) && safe.size() < size_t(kMaxBaseLength)) safe += c;
    return CString(std::move(safe));
}

CString SurfaceNames::Claim(const CString& base, const void* owner) {
    std::wstring name = base.str();
    // With "Pad" and "Pad_2" both taken, a further claim on "Pad" gets "Pad_3".
    for (int n = 2; claims().count(name); ++n)
        name = base.str() + L"_" + std::to_wstring(n);
    claims().emplace(name, owner);
    return CString(std::move(name));
}

void SurfaceNames::Release(const CString& name, const void* owner) {
    auto found = claims().find(name.str());
    // The owner test keeps one surface from freeing a name that another holds.
    if (found != claims().end() && found->second == owner) claims().erase(found);
}

bool SurfaceNames::IsClaimed(const CString& name) {
    return claims().count(name.str()) != 0;
}

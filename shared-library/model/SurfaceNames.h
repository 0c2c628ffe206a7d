#pragma once
// The surface library names held by live surfaces. Two surfaces whose names reduce to the same
// safe text would share one library entry, so the second gets a numbered suffix instead.
#include "platform/framework/CString.h"

class SurfaceNames {
public:
    // The longest safe base; with a suffix the name still fits the library's 259 bytes.
    static constexpr int kMaxBaseLength = 250;

    // The name with only ASCII letters, digits, '_' and '-' kept, cut to kMaxBaseLength.
    static CString SafeBase(const CString& name);
    // Claims a name for the owner: the base when no one holds it, else base_2, base_3 ...
    static CString Claim(const CString& base, const void* owner);
    // Gives the name up when the owner holds it.
    static void Release(const CString& name, const void* owner);
    static bool IsClaimed(const CString& name);
};

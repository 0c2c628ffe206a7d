#include "platform/system/CharacterType.h"

#include <locale.h>
#include <wctype.h>

namespace pl::sys {

namespace {

locale_t characterLocale() {
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, locale_t(0))) return l;
        // Without a UTF-8 locale the classes stay those of ASCII.
        return newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return locale;
}

} // namespace

wchar_t ToLowerChar(wchar_t c) {
    return wchar_t(towlower_l(wint_t(c), characterLocale()));
}

wchar_t ToUpperChar(wchar_t c) {
    return wchar_t(towupper_l(wint_t(c), characterLocale()));
}

bool IsAlphaChar(wchar_t c) {
    return iswalpha_l(wint_t(c), characterLocale()) != 0;
}

bool IsUpperChar(wchar_t c) {
    return iswupper_l(wint_t(c), characterLocale()) != 0;
}

bool IsPrintChar(wchar_t c) {
    return iswprint_l(wint_t(c), characterLocale()) != 0;
}

// Characters that are the same need no lowering, most of those of texts compared.
int CompareLowered(std::wstring_view a, std::wstring_view b) {
    for (size_t i = 0;; ++i) {
        const wchar_t p = i < a.size() ? a.data()[i] : L'\0';
        const wchar_t q = i < b.size() ? b.data()[i] : L'\0';
        if (p == q) {
            if (p == L'\0') return 0;
            continue;
        }
        const wchar_t x = ToLowerChar(p), y = ToLowerChar(q);
        if (x != y || x == L'\0') return int(x) - int(y);
    }
}

} // namespace pl::sys

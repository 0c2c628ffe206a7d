/*
 * Maps a symbol index to its marker text; an index outside 0 to 26 gives the same square brackets
 * as index 10.
 */
#include "program/projectmodel/FeatureSettings.h"

namespace feature {

const wchar_t* symbolGlyph(int index) {
    static const wchar_t* const glyphs[kSymbolCount] = {
        L"*",    L"X",    L"+",    L".",   L"()",  L"(*)", L"(.)", L"(+)", L"(x)",
        L"(())", L"[]",   L"[*]",  L"[.]", L"[x]", L"<>",  L"<*>", L"<.>", L"<+>",
        L"/\\",  L"/*\\", L"/.\\", L"|>",  L"|*>", L"<|",  L"<*|", L"\\/", L"\\*/"};
    return index >= 0 && index < kSymbolCount ? glyphs[index] : L"[]";
}

} // namespace feature

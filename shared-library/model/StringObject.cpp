#include "shared-library/model/StringObject.h"

#include "shared-library/model/FStream.h"

#include <algorithm>
#include <string_view>

namespace {

// What a character becomes in XML text, or null for one that stands as it is. XML 1.0 cannot
// carry most control characters at all, and a parser folds tabs and line breaks in attribute
// values into blanks; so the first are replaced and the others kept as references.
const wchar_t* escapeOf(wchar_t c) {
    switch (c) {
    case L'&':
        return L"&amp;";
    case L'"':
        return L"&quot;";
    case L'\'':
        return L"&apos;";
    case L'>':
        return L"&gt;";
    case L'<':
        return L"&lt;";
    case L'\t':
        return L"&#9;";
    case L'\n':
        return L"&#10;";
    case L'\r':
        return L"&#13;";
    default:
        return c < 0x20 || c == 0xFFFE || c == 0xFFFF ? L"\uFFFD" : nullptr;
    }
}

// Hands the text on in order to put: each run of characters that stand as they are (the whole
// text when nothing is to be escaped), and each other character's escape.
template <class Put> void splitAtEscapes(std::wstring_view text, Put put) {
    while (!text.empty()) {
        size_t at = 0;
        while (at < text.size() && !escapeOf(text[at]))
            ++at;
        if (at > 0) put(text.substr(0, at));
        if (at == text.size()) return;
        put(escapeOf(text[at]));
        text.remove_prefix(at + 1);
    }
}

} // namespace

// No copy for the usual text with nothing to escape.
CString StringObject::MakeValid(const CString& text) {
    const std::wstring& in = text.str();
    if (std::none_of(in.begin(), in.end(), escapeOf)) return text;
    std::wstring out;
    out.reserve(in.size() + 16);
    splitAtEscapes(in, [&out](auto piece) { out += piece; });
    return CString(std::move(out));
}

// Straight to the stream, without an escaped copy: a save writes a text for every point.
void StringObject::streamOut(const CString& text, FStream& stream) {
    splitAtEscapes(text.view(), [&stream](auto piece) { stream.write(piece); });
}

#include "shared-library/model/StringObject.h"

#include "shared-library/model/FStream.h"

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

} // namespace

// One pass, and no copy for the usual text with nothing to escape.
CString StringObject::MakeValid(const CString& text) {
    const std::wstring& in = text.str();
    size_t at = 0;
    while (at < in.size() && !escapeOf(in[at]))
        ++at;
    if (at == in.size()) return text;
    std::wstring out(in, 0, at);
    out.reserve(in.size() + 16);
    for (; at < in.size(); ++at)
        if (const wchar_t* escape = escapeOf(in[at]))
            out += escape;
        else
            out += in[at];
    return CString(std::move(out));
}

void StringObject::streamOut(const CString& text, FStream& stream) {
    if (text.IsEmpty()) return;
    stream.write(MakeValid(text).view());
}

#include "shared-library/model/StringObject.h"

#include "shared-library/model/FStream.h"

namespace {

// XML 1.0 cannot carry most control characters at all, and a parser folds tabs and line breaks
// in attribute values into blanks; so the first are replaced and the others kept as references.
void escapeControls(CString& text) {
    std::wstring out;
    out.reserve(size_t(text.GetLength()));
    for (wchar_t c : text.str()) {
        if (c == L'\t')
            out += L"&#9;";
        else if (c == L'\n')
            out += L"&#10;";
        else if (c == L'\r')
            out += L"&#13;";
        else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            out += wchar_t(0xFFFD);
        else
            out += c;
    }
    text = CString(std::move(out));
}

bool hasControls(const CString& text) {
    for (wchar_t c : text.str())
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return true;
    return false;
}

} // namespace

CString StringObject::MakeValid(const CString& text) {
    CString valid = text;
    valid.Replace(L"&", L"&amp;");
    valid.Replace(L"\"", L"&quot;");
    valid.Replace(L"'", L"&apos;");
    valid.Replace(L">", L"&gt;");
    valid.Replace(L"<", L"&lt;");
    if (hasControls(valid)) escapeControls(valid);
    return valid;
}

void StringObject::streamOut(const CString& text, FStream& stream) {
    if (text.IsEmpty()) return;
    stream.write(MakeValid(text).view());
}

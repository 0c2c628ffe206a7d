#include "shared-library/model/fcode_brkDesc.h"

#include <cwchar>

namespace {

// Point descriptions hold at most 65 characters; the work copy keeps 79.
constexpr int kWorkLength = 79;

int leadingNumber(const CString& text) {
    return int(std::wcstol(text.GetString(), nullptr, 10));
}

} // namespace

void fcode_brkDesc(const CString& description, wchar_t codeSeparator, wchar_t numberSeparator, CString* code,
                   int* number, CString* text) {
    const wchar_t codeSep = codeSeparator ? codeSeparator : L':';
    const wchar_t numberSep = numberSeparator ? numberSeparator : L'~';
    const CString work = description.Left(kWorkLength);
    CString codePart, textPart;
    int numberPart = 0;

    const int colon = work.Find(codeSep);
    if (colon < 0) {
        textPart = work;
    } else {
        textPart = work.Mid(colon + 1);
        const CString head = work.Left(colon);
        const int tilde = head.Find(numberSep);
        if (tilde < 0) {
            codePart = head;
        } else {
            codePart = head.Left(tilde);
            numberPart = leadingNumber(head.Mid(tilde + 1));
        }
    }
    if (code) *code = codePart;
    if (number) *number = numberPart;
    if (text) *text = textPart;
}

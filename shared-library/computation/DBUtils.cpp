/*
 * Moves text between wide strings, 8-bit buffers and database fields. Reading into a wide string
 * splits by field type: wide fields arrive as Unicode, the others go through ConvertBytes, which
 * trims before it decodes. Both ways of writing a field end in Store, which reports losses as
 * bits, so a caller can add its own.
 */
#include "shared-library/computation/DBUtils.h"

#include "outside/pldatabase/Str4.h"
#include "platform/system/WideText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwctype>

int DBUtils::ConvertInteger(const CString& text) {
    const wchar_t* p = text.GetString();
    while (std::iswspace(*p))
        ++p;
    bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+') ++p;
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        // Stopping at the first value past INT_MAX keeps long digit runs from overflowing the sum.
        // For -2147483648 it stops here too, and INT_MIN is the exact answer.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

namespace {

// The blanks CString::TrimRight takes off.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

// Most fields end in spaces, taken eight at a time.
size_t DBUtils::TrimmedLength(std::string_view bytes) {
    size_t kept = bytes.size();
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    // AB with 18 spaces, 20 bytes, goes to 12 and 4 here, then to 2 in the byte loop. Other
    // blanks, such as a tab, end this loop and are left to that one.
    for (std::uint64_t eight = 0; kept >= 8; kept -= 8) {
        std::memcpy(&eight, bytes.data() + kept - 8, 8);
        if (eight != kEightSpaces) break;
    }
    while (kept > 0 && isBlank(bytes[kept - 1]))
        --kept;
    return kept;
}

void DBUtils::ConvertString(const CString* text, char* buffer, size_t size) {
    if (!buffer || size == 0) return;
    // One byte is kept back for the terminator; null text gives an empty string.
    size_t n = text ? std::min(size_t(text->GetLength()), size - 1) : 0;
    for (size_t i = 0; i < n; ++i)
        buffer[i] = char(text->GetAt(int(i)) & 0xFF);
    buffer[n] = '\0';
}

void DBUtils::ConvertString(const char* text, CString* out) {
    if (!out) return;
    std::wstring wide;
    // Through unsigned char, byte 0xE9 becomes U+00E9; a signed char would be sign-extended.
    for (const char* p = text; p && *p; ++p)
        wide += wchar_t((unsigned char)*p);
    *out = CString(std::move(wide));
}

void DBUtils::ConvertString(Field4* field, CString* out) {
    if (!field || !out || !field->isValid()) return;
    if (field->type() == 'W') {
        *out = CString(field->getUnicode());
        out->TrimRight();
        return;
    }
    ConvertBytes(static_cast<const Field4*>(field)->bytes(), out);
}

// Trimmed on the bytes, so only the text that stays is converted (the blanks are ASCII). The text
// is written into the caller's string, whose room a reused one keeps.
void DBUtils::ConvertBytes(std::string_view bytes, CString* out) {
    const size_t kept = TrimmedLength(bytes);
    std::wstring& wide = out->str();
    wide.resize(kept);
    for (size_t i = 0; i < kept; ++i)
        wide[i] = (unsigned char)bytes[i] < 0x80 ? wchar_t(bytes[i]) : pl::sys::FromCp1252(bytes[i]);
}

void DBUtils::ConvertString(Field4* field, char* buffer, int size) {
    if (!field || !buffer || size <= 0) return;
    unsigned long n = std::min<unsigned long>(field->len(), unsigned(size) - 1);
    std::memcpy(buffer, static_cast<const Field4*>(field)->ptr(), n);
    // Trimming after the cut also removes blanks that the cut left at the end.
    while (n > 0 && buffer[n - 1] == ' ')
        --n;
    buffer[n] = '\0';
}

unsigned DBUtils::ConvertString(const char* text, Field4* field) {
    return text && field ? Store(text, field) : 0;
}

unsigned DBUtils::ConvertString(const CString* text, Field4* field) {
    if (!text || !field) return 0;
    std::string bytes = text->narrow();
    unsigned lost = 0;
    // Relies on one byte per character. A '?' already in the text is no loss; one standing for
    // another character is.
    for (int i = 0; i < text->GetLength(); ++i)
        if (bytes[size_t(i)] == '?' && text->GetAt(i) != L'?') lost = kReplaced;
    return lost | Store(bytes, field);
}

// Through an engine string of at most 255 characters, as the field assignment expects.
unsigned DBUtils::Store(const std::string& bytes, Field4* field) {
    Str4large value;
    unsigned lost = 0;
    size_t n = bytes.size();
    if (n > Str4large::kMaximum) {
        // Only blanks may go unreported: 300 bytes ending in 45 spaces keep 255 without kCut.
        if (bytes.find_first_not_of(' ', Str4large::kMaximum) != std::string::npos) lost = kCut;
        n = Str4large::kMaximum;
    }
    value.setLen(n);
    value.set(' ');
    std::memcpy(value.ptr(), bytes.data(), n);
    if (field->assign(value) == r4truncated) lost |= kCut;
    return lost;
}

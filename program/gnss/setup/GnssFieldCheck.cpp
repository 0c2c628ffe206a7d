/*
 * Screens texts before they reach a profile or a device command; each check answers 1 or 0 and
 * leaves the text itself as it was. The first rule that fails supplies the reason, so the order of
 * the tests decides what the user reads. Command texts pass the check of G2Base first and the
 * 8-bit and length limits after it.
 */
#include "program/gnss/setup/GnssFieldCheck.h"

#include "program/gnss/framework/G2Base.h"

#include <cwctype>

namespace {

constexpr wchar_t kLastByte = 0xFF;
constexpr long kLastPort = 65535;

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

int GnssFieldCheck::IsDottedAddress(const CString& text) {
    int fields = 0;
    int digits = 0;
    int value = 0;
    for (wchar_t c : text.view()) {
        if (isDigit(c)) {
            value = value * 10 + (c - L'0');
            if (++digits > 3 || value > 255) return 0;
            continue;
        }
        if (c != L'.' || digits == 0 || ++fields > 3) return 0;
        digits = value = 0;
    }
    return fields == 3 && digits > 0 ? 1 : 0;
}

int GnssFieldCheck::CheckMountpoint(const CString& name, CString* why) {
    auto refuse = [why](const wchar_t* reason) {
        if (why) *why = reason;
        return 0;
    };
    if (name.IsEmpty()) return refuse(L"The mountpoint has no name.");
    if (name.GetLength() > kMountpointBytes)
        return refuse(L"The mountpoint name is longer than 99 characters.");
    for (wchar_t c : name.view()) {
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return refuse(L"The mountpoint name contains control characters.");
        if (c > kLastByte)
            return refuse(L"The mountpoint name contains characters the receiver cannot take.");
        if (c == L' ' || c == 0xA0) return refuse(L"The mountpoint name contains blanks.");
        if (c == L'/' || c == L'?') return refuse(L"The mountpoint name contains '/' or '?'.");
    }
    return 1;
}

int GnssFieldCheck::CheckCommandText(const CString& text, int maxLength, CString* why) {
    if (G2Base::CheckCommandText(text, nullptr, why) != 1) return 0;
    // 0x80 to 0x9F fit in 8 bits but are control codes, hence the second range.
    for (wchar_t c : text.view())
        if (c > kLastByte || (c >= 0x80 && c < 0xA0)) {
            if (why) *why = L"The text contains characters the receiver cannot take.";
            return 0;
        }
    if (maxLength > 0 && text.GetLength() > maxLength) {
        if (why) why->Format(L"The text is longer than %d characters.", maxLength);
        return 0;
    }
    return 1;
}

int GnssFieldCheck::ParsePort(const CString& text, GnssTcpPort& port, CString* why) {
    CString trimmed = text;
    trimmed.Trim();
    long value = 0;
    for (wchar_t c : trimmed.view()) {
        // Testing the range before adding a digit keeps value below 655360 however long the text
        // is. An empty text keeps 0, which means not set.
        if (!isDigit(c) || value > kLastPort) {
            value = kLastPort + 1;
            break;
        }
        value = value * 10 + (c - L'0');
    }
    if (value > kLastPort) {
        if (why) *why = L"A port is a number from 1 to 65535.";
        return 0;
    }
    port = GnssTcpPort(value);
    return 1;
}

CString GnssFieldCheck::PortText(GnssTcpPort port) {
    return port == 0 ? CString() : FormatText(L"%u", unsigned(port));
}

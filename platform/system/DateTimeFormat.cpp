#include "platform/system/DateTimeFormat.h"

#include "platform/system/LastError.h"
#include "platform/system/WideText.h"

#include <clocale>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <vector>

namespace {

// The environment's time form, once; "C" when the environment names none or an unknown one.
locale_t userTimeLocale() {
    static locale_t locale = [] {
        locale_t made = newlocale(LC_TIME_MASK, "", locale_t(0));
        return made ? made : newlocale(LC_TIME_MASK, "C", locale_t(0));
    }();
    return locale;
}

locale_t invariantLocale() {
    static locale_t locale = newlocale(LC_TIME_MASK, "C", locale_t(0));
    return locale;
}

std::tm toTm(const SYSTEMTIME& t) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_wday = t.wDayOfWeek;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    return tm;
}

std::wstring strftimeText(const char* format, const SYSTEMTIME& t, LCID lcid = LOCALE_USER_DEFAULT) {
    const std::tm tm = toTm(t);
    char text[256];
    const locale_t locale = lcid == LOCALE_INVARIANT ? invariantLocale() : userTimeLocale();
    const size_t n = strftime_l(text, sizeof text, format, &tm, locale);
    if (n == 0) return std::wstring();
    return pl::sys::FromUtf8(std::string_view(text, n));
}

// The record given, or now; false when a field is out of range. The weekday is worked out.
bool takeDate(const SYSTEMTIME* given, SYSTEMTIME* out) {
    if (!given) {
        GetLocalTime(out);
        return true;
    }
    SYSTEMTIME t = *given;
    t.wHour = 0, t.wMinute = 0, t.wSecond = 0, t.wMilliseconds = 0;
    FILETIME f;
    if (!SystemTimeToFileTime(&t, &f) || !FileTimeToSystemTime(&f, &t)) return false;
    *out = *given;
    out->wDayOfWeek = t.wDayOfWeek;
    return true;
}

bool takeTime(const SYSTEMTIME* given, SYSTEMTIME* out) {
    if (!given) {
        GetLocalTime(out);
        return true;
    }
    if (given->wHour > 23 || given->wMinute > 59 || given->wSecond > 59) return false;
    *out = *given;
    return true;
}

struct Token {
    wchar_t letter = 0; // 0: literal text
    int count = 0;
    std::wstring text;
};

// Runs of one letter become fields, quoted text and every other character literals.
std::vector<Token> tokenize(const wchar_t* picture, const wchar_t* letters) {
    std::vector<Token> tokens;
    auto literal = [&](wchar_t c) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(Token{});
        tokens.back().text += c;
    };
    for (const wchar_t* p = picture; *p;) {
        if (*p == L'\'') {
            ++p;
            while (*p) {
                if (*p == L'\'' && p[1] == L'\'') {
                    literal(L'\'');
                    p += 2;
                } else if (*p == L'\'') {
                    ++p;
                    break;
                } else {
                    literal(*p++);
                }
            }
            continue;
        }
        if (std::wcschr(letters, *p)) {
            Token field{*p, 0, {}};
            while (*p == field.letter)
                ++field.count, ++p;
            tokens.push_back(field);
            continue;
        }
        literal(*p++);
    }
    return tokens;
}

std::wstring number(int value, int width) {
    wchar_t text[16];
    std::swprintf(text, 16, width == 2 ? L"%02d" : L"%d", value);
    return text;
}

std::wstring dateField(const Token& f, const SYSTEMTIME& t, LCID locale) {
    switch (f.letter) {
    case L'd':
        if (f.count <= 2) return number(t.wDay, f.count);
        return strftimeText(f.count == 3 ? "%a" : "%A", t, locale);
    case L'M':
        if (f.count <= 2) return number(t.wMonth, f.count);
        return strftimeText(f.count == 3 ? "%b" : "%B", t, locale);
    case L'y':
        if (f.count <= 2) return number(t.wYear % 100, f.count);
        return number(t.wYear, 1);
    default: // the era
        return std::wstring();
    }
}

std::wstring timeField(const Token& f, const SYSTEMTIME& t) {
    const int width = f.count >= 2 ? 2 : 1;
    switch (f.letter) {
    case L'h':
        return number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, width);
    case L'H':
        return number(t.wHour, width);
    case L'm':
        return number(t.wMinute, width);
    case L's':
        return number(t.wSecond, width);
    default: {
        const std::wstring marker = t.wHour < 12 ? L"AM" : L"PM";
        return width == 1 ? marker.substr(0, 1) : marker;
    }
    }
}

// A field left out takes the separator before it along ("hh:mm:ss" without seconds is "hh:mm"),
// or the one after it when it leads.
void dropField(std::vector<Token>& tokens, wchar_t letter) {
    for (size_t i = 0; i < tokens.size();) {
        if (tokens[i].letter != letter) {
            ++i;
            continue;
        }
        tokens.erase(tokens.begin() + long(i));
        if (i > 0 && tokens[i - 1].letter == 0)
            tokens.erase(tokens.begin() + long(--i));
        else if (i < tokens.size() && tokens[i].letter == 0)
            tokens.erase(tokens.begin() + long(i));
    }
}

int deliver(const std::wstring& text, LPWSTR out, int size) {
    const int needed = int(text.size()) + 1;
    if (size < 0 || (size > 0 && !out)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (size == 0) return needed;
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return needed;
}

int fail() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// The environment's time form as a picture: 12 hours with a marker where the form has one.
std::wstring userTimePicture() {
    const char* form = nl_langinfo_l(T_FMT, userTimeLocale());
    const bool twelve =
        form && (std::strstr(form, "%I") || std::strstr(form, "%r") || std::strstr(form, "%p"));
    return twelve ? L"hh':'mm':'ss tt" : L"HH':'mm':'ss";
}

} // namespace

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size) {
    SYSTEMTIME t;
    if (!takeDate(date, &t)) return fail();
    if (picture) {
        if (flags != 0) return fail();
        std::wstring text;
        for (const Token& token : tokenize(picture, L"dMyg"))
            text += token.letter ? dateField(token, t, locale) : token.text;
        return deliver(text, out, size);
    }
    if ((flags & DATE_SHORTDATE) && (flags & DATE_LONGDATE)) return fail();
    const std::wstring text = strftimeText(flags & DATE_LONGDATE ? "%A %e %B %Y" : "%x", t);
    if (text.empty()) return fail();
    return deliver(text, out, size);
}

int GetTimeFormat(LCID, DWORD flags, const SYSTEMTIME* time, LPCWSTR picture, LPWSTR out, int size) {
    SYSTEMTIME t;
    if (!takeTime(time, &t)) return fail();
    const std::wstring form = picture ? std::wstring(picture) : userTimePicture();
    std::vector<Token> tokens = tokenize(form.c_str(), L"hHmst");
    if (flags & TIME_FORCE24HOURFORMAT) {
        for (Token& token : tokens)
            if (token.letter == L'h') token.letter = L'H';
        dropField(tokens, L't');
    }
    if (flags & TIME_NOTIMEMARKER) dropField(tokens, L't');
    if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) dropField(tokens, L's');
    if (flags & TIME_NOMINUTESORSECONDS) dropField(tokens, L'm');
    std::wstring text;
    for (const Token& token : tokens)
        text += token.letter ? timeField(token, t) : token.text;
    return deliver(text, out, size);
}

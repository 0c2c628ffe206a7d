#include "program/projectmodel/AutomapLine.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace automap {

const wchar_t* const kDefaultHeader =
    L"KEY,DESC TEXT,DESC LAYER,SYMBOL,SYM SCALE,SYM LAYER,SYM TRIM,MOVE DESC,MOVE NUM,MOVE ELEV,MOVE NODE,"
    L"CONNECT,LINE LAYER,LINE TYPE,COLOR,2D,LINES,PLINE WIDTH,LEGAL DESC\n";

namespace {

// Where field n starts, or -1 beyond the last comma.
int fieldStart(const CString& line, int n) {
    if (n == 0) return 0;
    for (int i = 0, commas = 0; i < line.GetLength(); ++i)
        if (line[i] == L',' && ++commas == n) return i + 1;
    return -1;
}

int fieldEnd(const CString& line, int start) {
    int end = start;
    while (end < line.GetLength() && line[end] != L',')
        ++end;
    return end;
}

} // namespace

int CommaCount(const CString& line) {
    return int(std::count(line.view().begin(), line.view().end(), L','));
}

std::vector<std::wstring_view> Spans(const CString& line) {
    std::vector<std::wstring_view> spans;
    spans.reserve(kFieldCount);
    std::wstring_view rest = line.view();
    for (;;) {
        const size_t comma = rest.find(L',');
        const std::wstring_view field = rest.substr(0, comma);
        const auto control = std::find_if(field.begin(), field.end(), [](wchar_t c) { return c <= 10; });
        spans.push_back(field.substr(0, size_t(control - field.begin())));
        if (comma == std::wstring_view::npos) return spans;
        rest.remove_prefix(comma + 1);
    }
}

CString Clean(std::wstring_view span, int width) {
    const auto trim = [](std::wstring_view v) {
        const size_t first = v.find_first_not_of(L' ');
        return first == std::wstring_view::npos ? std::wstring_view()
                                                : v.substr(first, v.find_last_not_of(L' ') - first + 1);
    };
    if (width > 0 && span.size() > size_t(width)) span = span.substr(0, size_t(width));
    span = trim(span);
    if (!span.empty() && span.front() == L'"')
        span = trim(span.substr(1, span.size() >= 2 ? span.size() - 2 : 0));
    return span == std::wstring_view(L"(null)") ? CString() : CString(span);
}

CString Field(const CString& line, int n, int width) {
    if (n < 0) return CString();
    const std::vector<std::wstring_view> spans = Spans(line);
    return size_t(n) < spans.size() ? Clean(spans[size_t(n)], width) : CString();
}

int IntValue(const CString& field) {
    const long value = std::wcstol(field.GetString(), nullptr, 10);
    return value > 2147483647L || value < -2147483647L ? 0 : int(value);
}

double NumberValue(const CString& field) {
    const double value = std::wcstod(field.GetString(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

int IntField(const CString& line, int n) {
    return IntValue(Field(line, n));
}

double NumberField(const CString& line, int n) {
    return NumberValue(Field(line, n));
}

CString Padded(const CString& line) {
    CString padded = line;
    padded.TrimRight(L"\r\n");
    for (int fields = CommaCount(padded) + 1; fields < kFieldCount; ++fields)
        padded += L',';
    return padded;
}

CString WithField(const CString& line, int n, const CString& value) {
    CString padded = line;
    while (fieldStart(padded, n) < 0)
        padded += L',';
    const int start = fieldStart(padded, n);
    const int end = fieldEnd(padded, start);
    CString safe = value;
    safe.Replace(L',', L' ');
    safe.Remove(L'\n');
    safe.Remove(L'\r');
    return padded.Left(start) + safe + padded.Mid(end);
}

} // namespace automap
